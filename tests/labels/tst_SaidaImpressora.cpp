// Label printer output on real targets: ports on the pseudo-terminal of the simulated label
// printer, files, and a private CUPS scheduler whose queues the test reads back (one of them fed
// through a socket:// device by the simulated printer's TCP port).
#include "labels/SaidaImpressora.h"

#include "labels/EstadoImpressora.h"
#include "labels/PortaImpressora.h"

#include "devices/DeviceMap.h"
#include "errors/Guard.h"

#include "LabelPrinterSimulator.h"
#include "ServidorImpressaoTeste.h"
#include "StationSimulator.h"
#include "TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorla;
using zorla::sim::LabelPrinterSimulator;
using zorla::sim::StationSimulator;
using zorla::test::ServidorImpressaoTeste;

namespace {

const QString kFilaPadrao = ServidorImpressaoTeste::filaRelatorios();
const QString kFilaGeneric = ServidorImpressaoTeste::filaEtiquetas();
// Sorts after the label queue: a second queue holding "Generic".
const QString kFilaGenericReserva = QStringLiteral("Zorla_Generic_Reserva");
const QString kFilaExtra = QStringLiteral("Zorla_Extra");
const QString kFilaFechada = QStringLiteral("Zorla_Fechada");
const QString kFilaRede = QStringLiteral("Zorla_Zebra_Rede");

const QString kAbrirPorta = QStringLiteral("Problemas ao abrir a porta %1 da impressora !");
const QString kEnviar = QStringLiteral("Problemas ao enviar dados para a impressora !");
const QString kSemImpressora = QStringLiteral(
    "Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale uma ou use impressão diretamente "
    "para porta da Impressora selecionando por exemplo a porta \"LPT1\"!");

// A new-format label with characters outside ASCII.
const QString kZpl = QStringLiteral("^XA^FO20,20^A0N,30,30^FDCarcaça nº 1 — Frigorífico^FS^XZ");

// An old-format print file: three lines in Windows-1252 ("Açougue Nº1").
const QByteArray kArquivoTresLinhas = QByteArrayLiteral("^XA\r\n^FDA\xE7ougue N\xBA" "1^FS\r\n^XZ\r\n");
const QString kTresLinhasJuntas = QStringLiteral("^XA^FDAçougue Nº1^FS^XZ");

struct Aviso
{
    QString texto;
    int fonte = 0;
};

} // namespace

class TstSaidaImpressora : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_pasta;    // the station's working folder (device map)
    QTemporaryDir m_arquivos; // print files and file targets; the current folder
    std::unique_ptr<ServidorImpressaoTeste> m_servidor;
    std::unique_ptr<StationSimulator> m_sim;
    QList<Aviso> m_avisos;

    LabelPrinterSimulator *impressora() const { return m_sim->impressora(); }

    AvisoEtiqueta aviso()
    {
        return [this](const QString &texto, int fonte) { m_avisos << Aviso{texto, fonte}; };
    }

    QString arquivo(const QString &nome) const { return m_arquivos.filePath(nome); }

    QString gravarArquivo(const QString &nome, const QByteArray &dados) const
    {
        QFile f(arquivo(nome));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(dados);
        return f.fileName();
    }

    static QByteArray lerArquivo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs a CUPS administration command against the private scheduler.
    static bool administrar(const QString &programa, const QStringList &argumentos)
    {
        QProcess p;
        p.start(programa, argumentos);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // The floor's network printer: a raw queue whose socket:// device is the simulated printer's
    // port on the loopback. The scheduler runs the socket backend of the machine's CUPS when it
    // is installed, else the simulators' stand-in for it.
    bool criarFilaDeRede(quint16 porta)
    {
        const QString backend = m_servidor->pasta() + QStringLiteral("/bin/backend/socket");
        QFile::remove(backend);
        const QString doSistema = QStringLiteral("/usr/lib/cups/backend/socket");
        if (QFileInfo::exists(doSistema)) {
            if (!QFile::link(doSistema, backend))
                return false;
        } else {
            if (!QFile::copy(test::TestDatabase::sourceDir() + QStringLiteral("/tools/station-sim/cups-socket-backend"),
                             backend))
                return false;
            // Owner only: the scheduler runs such a backend as its own user.
            QFile::setPermissions(backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        return administrar(QStringLiteral("lpadmin"),
                           {QStringLiteral("-p"), kFilaRede, QStringLiteral("-E"), QStringLiteral("-v"),
                            QStringLiteral("socket://127.0.0.1:%1").arg(porta), QStringLiteral("-m"), QStringLiteral("raw")});
    }

    // Waits until this process holds `quantos` descriptors of `caminho` (the writer under test has
    // opened it beside the test's own), so a line is pulled only once the label is on its way.
    static bool esperarDescritores(const QString &caminho, int quantos)
    {
        QDeadlineTimer prazo(10000);
        while (!prazo.hasExpired()) {
            int n = 0;
            const QDir fds(QStringLiteral("/proc/self/fd"));
            for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                if (QFileInfo(fds.filePath(fd)).symLinkTarget() == caminho)
                    ++n;
            }
            if (n >= quantos)
                return true;
            QThread::msleep(10);
        }
        return false;
    }

    // What the printer on LPT1 received in its jobs since the test began.
    QByteArray recebidoNaPorta() const
    {
        QByteArray r;
        for (const auto &t : impressora()->trabalhos())
            r += t.dados;
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        QVERIFY(m_arquivos.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        QVERIFY(QDir::setCurrent(m_arquivos.path()));
        try {
            m_servidor = std::make_unique<ServidorImpressaoTeste>();
            m_servidor->adicionarFila(kFilaGenericReserva);
            m_servidor->adicionarFila(kFilaExtra);
            m_servidor->adicionarFila(kFilaFechada);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QVERIFY(administrar(QStringLiteral("cupsreject"), {kFilaFechada}));

        m_sim = std::make_unique<StationSimulator>(true);
        impressora()->setFimPorSilencio(150);
        QVERIFY(impressora()->abrirPty(QStringLiteral("LPT1")));
        const quint16 porta = impressora()->abrirTcp();
        QVERIFY(porta != 0);
        QVERIFY(criarFilaDeRede(porta));

        // Ports the station has configured but whose device is not there.
        QVERIFY(DeviceMap::registrar(QStringLiteral("COM7"), QStringLiteral("/nonexistent/ttyZ7")));
        QVERIFY(DeviceMap::registrar(QStringLiteral("LPT3"), arquivo(QStringLiteral("lp-desligada"))));
    }

    void cleanupTestCase()
    {
        m_sim.reset();
        m_servidor.reset();
    }

    void init()
    {
        SaidaImpressora::setImpressoraAtual(QString());
        impressora()->pausar(false);
        impressora()->setEstado(LabelPrinterSimulator::Estado::Pronta);
        PortaImpressora::setPrazoEscritaMs(0);
        if (impressora()->nomePorta().isEmpty())
            QVERIFY(impressora()->abrirPty(QStringLiteral("LPT1")));
        impressora()->limparTrabalhos();
        m_avisos.clear();
        QFile::remove(arquivo(QStringLiteral("lp-desligada")));
    }

    void alvoDaEtiqueta_data();
    void alvoDaEtiqueta();
    void textoVazioNaoEnviaNada_data();
    void textoVazioNaoEnviaNada();
    void alvoQueNaoAbre_data();
    void alvoQueNaoAbre();
    void arquivoDeImpressao_data();
    void arquivoDeImpressao();
    void leituraDoArquivo_data();
    void leituraDoArquivo();
    void spoolerRawEscolheFila_data();
    void spoolerRawEscolheFila();
    void impressoraAtualMantida_data();
    void impressoraAtualMantida();
    void spoolerFalha_data();
    void spoolerFalha();
    void portaSomeNoMeioDaEtiqueta_data();
    void portaSomeNoMeioDaEtiqueta();
    void leitorDoPipeSaiNoMeioDaEtiqueta();
    void filaDeRede_data();
    void filaDeRede();
    void impressoraQueParaDeLer_data();
    void impressoraQueParaDeLer();
    void estadoDaImpressora_data();
    void estadoDaImpressora();
    void estadoDaImpressoraDeRede_data();
    void estadoDaImpressoraDeRede();
    void filaParadaAvisaEGuarda_data();
    void filaParadaAvisaEGuarda();
};

// Where a new-format label goes by its target: "porta" (the printer on LPT1), "arquivo:<name>"
// (a file in the current folder) or "fila:<queue>" (a spooler job with that title).
void TstSaidaImpressora::alvoDaEtiqueta_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QByteArray>("esperado");

    const QByteArray utf8 = kZpl.toUtf8();
    const QByteArray comFim = utf8 + "\r\n";
    const QString raw = QStringLiteral("Spooler Document Name");
    QTest::newRow("GENERIC in lower case still takes the spooler's Generic queue, raw, no line end")
        << "generic" << "fila:" + kFilaGeneric << raw << utf8;
    QTest::newRow("GENERIC in upper case") << "GENERIC" << "fila:" + kFilaGeneric << raw << utf8;
    QTest::newRow("TSPRN is the text device on the current printer (none: the default)")
        << "TSPRN" << "fila:" + kFilaPadrao << "TSPRN" << comFim;
    QTest::newRow("TSPRN in lower case is a file of that name") << "tsprn" << "arquivo:tsprn" << QString() << comFim;
    QTest::newRow("PRN of a new-format label is the system device PRN (LPT1 here)")
        << "PRN" << "porta" << QString() << comFim;
    QTest::newRow("a port name in lower case is still the port") << "lpt1" << "porta" << QString() << comFim;
    QTest::newRow("a relative path is a file, overwritten") << "etiqueta.zpl" << "arquivo:etiqueta.zpl" << QString() << comFim;
    QTest::newRow("an absolute path is a file, overwritten")
        << arquivo(QStringLiteral("absoluta.zpl")) << "arquivo:absoluta.zpl" << QString() << comFim;
}

void TstSaidaImpressora::alvoDaEtiqueta()
{
    QFETCH(QString, alvo);
    QFETCH(QString, destino);
    QFETCH(QString, titulo);
    QFETCH(QByteArray, esperado);

    const QString nomeArquivo = destino.startsWith(QLatin1String("arquivo:")) ? destino.mid(8) : QString();
    if (!nomeArquivo.isEmpty())
        QVERIFY(!gravarArquivo(nomeArquivo, QByteArray("etiqueta anterior, mais longa que a nova ").repeated(4)).isEmpty());
    const int antes = m_servidor->ultimoTrabalho();

    try {
        SaidaImpressora::EnviarImpressora(kZpl, alvo);
    } catch (const Falha &f) {
        QFAIL(qPrintable(f.texto()));
    }

    if (destino.startsWith(QLatin1String("fila:"))) {
        const auto t = m_servidor->esperarTrabalho(destino.mid(5), antes);
        QVERIFY(t.concluido);
        QCOMPARE(t.titulo, titulo);
        QCOMPARE(t.saida, esperado);
    } else {
        QCOMPARE(m_servidor->ultimoTrabalho(), antes);
    }
    if (destino == QLatin1String("porta")) {
        QVERIFY(impressora()->esperarTrabalhos(1));
        QCOMPARE(recebidoNaPorta(), esperado);
    } else {
        QVERIFY(!impressora()->esperarTrabalhos(1, 400));
    }
    if (!nomeArquivo.isEmpty())
        QCOMPARE(lerArquivo(arquivo(nomeArquivo)), esperado);
}

void TstSaidaImpressora::textoVazioNaoEnviaNada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("alvo");

    QTest::newRow("empty text on a port") << QString() << "LPT1";
    QTest::newRow("blanks and line ends on a port") << " \r\n\t \r\n" << "LPT1";
    QTest::newRow("blanks on a file: no file is created") << "   " << "vazia.zpl";
    QTest::newRow("empty text on GENERIC") << QString() << "GENERIC";
    QTest::newRow("control characters only on the text device") << "\x02\x03 " << "TSPRN";
}

void TstSaidaImpressora::textoVazioNaoEnviaNada()
{
    QFETCH(QString, texto);
    QFETCH(QString, alvo);
    const int antes = m_servidor->ultimoTrabalho();

    try {
        SaidaImpressora::EnviarImpressora(texto, alvo);
    } catch (const Falha &f) {
        QFAIL(qPrintable(f.texto()));
    }

    QCOMPARE(m_servidor->ultimoTrabalho(), antes);
    QVERIFY(!QFileInfo::exists(arquivo(QStringLiteral("vazia.zpl"))));
    QVERIFY(!impressora()->esperarTrabalhos(1, 400));
}

// Targets that cannot be opened: the new-format writer raises the message, the print-file
// writer shows it once (font 20) and reports failure; nothing is written anywhere.
void TstSaidaImpressora::alvoQueNaoAbre_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("atual");

    QTest::newRow("a COM port whose device is not there") << "COM7" << QString();
    QTest::newRow("a port never becomes a file beside the devices") << "LPT3" << QString();
    QTest::newRow("a path in a folder that does not exist") << arquivo(QStringLiteral("nao-existe/etiqueta.zpl")) << QString();
    QTest::newRow("a folder as the target") << m_arquivos.path() << QString();
    QTest::newRow("the text device while the current printer is gone") << "TSPRN" << "Zorla_Removida";
}

void TstSaidaImpressora::alvoQueNaoAbre()
{
    QFETCH(QString, alvo);
    QFETCH(QString, atual);
    const QString mensagem = kAbrirPorta.arg(alvo);
    const QString arquivoImpressao = gravarArquivo(QStringLiteral("uma-linha"), "^XA^FDum^FS^XZ\r\n");
    const int antes = m_servidor->ultimoTrabalho();

    SaidaImpressora::setImpressoraAtual(atual);
    QString levantada;
    try {
        SaidaImpressora::EnviarImpressora(kZpl, alvo);
    } catch (const Falha &f) {
        levantada = f.texto();
    }
    QCOMPARE(levantada, mensagem);

    QVERIFY(SaidaImpressora::imprimirArquivoPorta(arquivoImpressao, alvo, aviso()));
    QCOMPARE(m_avisos.size(), 1);
    QCOMPARE(m_avisos.first().texto, mensagem);
    QCOMPARE(m_avisos.first().fonte, 20);

    QCOMPARE(m_servidor->ultimoTrabalho(), antes);
    QVERIFY(!QFileInfo::exists(arquivo(QStringLiteral("lp-desligada"))));
    QVERIFY(!impressora()->esperarTrabalhos(1, 300));
}

// An old-format print file of three lines, by writer and target.
void TstSaidaImpressora::arquivoDeImpressao_data()
{
    QTest::addColumn<bool>("spooler"); // imprimirArquivoSpooler, else imprimirArquivoPorta
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("fila"); // empty: the printer on LPT1
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QByteArray>("esperado");

    const QByteArray juntasAnsi = QByteArrayLiteral("^XA^FDA\xE7ougue N\xBA" "1^FS^XZ\r\n");
    QTest::newRow("port: the three lines as one, in Windows-1252, one line end")
        << false << "LPT1" << QString() << QString() << juntasAnsi;
    QTest::newRow("prn in lower case is the port, not the text device")
        << false << "prn" << QString() << QString() << juntasAnsi;
    QTest::newRow("PRN of a print file is the text device: the joined text in UTF-8 and a line end")
        << false << "PRN" << kFilaPadrao << "PRN" << (kTresLinhasJuntas.toUtf8() + "\r\n");
    QTest::newRow("GENERIC as written picks the Generic queue: the joined text in UTF-8, raw")
        << false << "Generic" << kFilaGeneric << "Spooler Document Name" << kTresLinhasJuntas.toUtf8();
    QTest::newRow("spooler without a name: the default printer, the three lines byte for byte")
        << true << QString() << kFilaPadrao << "impressao-3-linhas" << kArquivoTresLinhas;
    QTest::newRow("spooler with a name: that printer") << true << kFilaExtra << kFilaExtra << "impressao-3-linhas"
                                                       << kArquivoTresLinhas;
}

void TstSaidaImpressora::arquivoDeImpressao()
{
    QFETCH(bool, spooler);
    QFETCH(QString, alvo);
    QFETCH(QString, fila);
    QFETCH(QString, titulo);
    QFETCH(QByteArray, esperado);
    const QString caminho = gravarArquivo(QStringLiteral("impressao-3-linhas"), kArquivoTresLinhas);
    const int antes = m_servidor->ultimoTrabalho();

    if (spooler)
        QCOMPARE(SaidaImpressora::imprimirArquivoSpooler(caminho, alvo, aviso()), 0);
    else
        QCOMPARE(SaidaImpressora::imprimirArquivoPorta(caminho, alvo, aviso()), false);
    QCOMPARE(m_avisos.size(), 0);

    if (fila.isEmpty()) {
        QVERIFY(impressora()->esperarTrabalhos(1));
        QCOMPARE(recebidoNaPorta(), esperado);
        QCOMPARE(m_servidor->ultimoTrabalho(), antes);
    } else {
        const auto t = m_servidor->esperarTrabalho(fila, antes);
        QVERIFY(t.concluido);
        QCOMPARE(t.titulo, titulo);
        QCOMPARE(t.saida, esperado);
        QVERIFY(!impressora()->esperarTrabalhos(1, 300));
    }
}

void TstSaidaImpressora::leituraDoArquivo_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("a missing print file fails without a message")
        << arquivo(QStringLiteral("nunca-gravado")) << true << QString();
    QTest::newRow("a folder in place of the print file fails without a message") << m_arquivos.path() << true << QString();
    // The memory file of a process opens, yet reading its first page fails (EIO).
    QTest::newRow("a print file that opens but cannot be read")
        << "/proc/self/mem" << true << QStringLiteral("Problemas ao ler o arquivo de impressão \"/proc/self/mem\"!");
    QTest::newRow("an empty print file sends nothing and succeeds") << "vazio" << false << QString();
    QTest::newRow("a print file of line ends only sends nothing and succeeds") << "so-quebras" << false << QString();
}

void TstSaidaImpressora::leituraDoArquivo()
{
    QFETCH(QString, caminho);
    QFETCH(bool, falha);
    QFETCH(QString, mensagem);
    gravarArquivo(QStringLiteral("vazio"), QByteArray());
    gravarArquivo(QStringLiteral("so-quebras"), "\r\n\r\n\n");

    QCOMPARE(SaidaImpressora::imprimirArquivoPorta(caminho, QStringLiteral("LPT1"), aviso()), falha);
    if (mensagem.isEmpty()) {
        QCOMPARE(m_avisos.size(), 0);
    } else {
        QCOMPARE(m_avisos.size(), 1);
        QCOMPARE(m_avisos.first().texto, mensagem);
        QCOMPARE(m_avisos.first().fonte, 20);
    }
    QVERIFY(!impressora()->esperarTrabalhos(1, 300));
}

// Which queue a raw document lands on, and which queue is current afterwards.
void TstSaidaImpressora::spoolerRawEscolheFila_data()
{
    QTest::addColumn<QString>("atual");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("atualDepois");

    QTest::newRow("no queue matches and none is current: the default destination")
        << QString() << "Zebra_Expedicao" << kFilaPadrao << QString();
    QTest::newRow("no queue matches: the current printer, which stays current")
        << kFilaExtra << "Zebra_Expedicao" << kFilaExtra << kFilaExtra;
    QTest::newRow("a match becomes the current printer") << kFilaExtra << "generic" << kFilaGeneric << kFilaGeneric;
    QTest::newRow("the name matches anywhere in a queue name, any case")
        << QString() << "RESERVA" << kFilaGenericReserva << kFilaGenericReserva;
    QTest::newRow("several queues match: the first in the list") << QString() << "zorla_generic" << kFilaGeneric
                                                                 << kFilaGeneric;
    QTest::newRow("an empty name matches no queue")
        << kFilaGenericReserva << QString() << kFilaGenericReserva << kFilaGenericReserva;
}

void TstSaidaImpressora::spoolerRawEscolheFila()
{
    QFETCH(QString, atual);
    QFETCH(QString, nome);
    QFETCH(QString, fila);
    QFETCH(QString, atualDepois);
    SaidaImpressora::setImpressoraAtual(atual);
    const int antes = m_servidor->ultimoTrabalho();

    SaidaImpressora::EnviarSpoolerRaw(nome, kZpl);

    const auto t = m_servidor->esperarTrabalho(fila, antes);
    QVERIFY(t.concluido);
    QCOMPARE(t.titulo, QStringLiteral("Spooler Document Name"));
    QCOMPARE(t.saida, kZpl.toUtf8());
    QCOMPARE(m_servidor->trabalhos().last().id, t.id); // that job and no other
    QCOMPARE(SaidaImpressora::impressoraAtual(), atualDepois);
}

// After a raw send matched a queue by name, prints that name no printer go to that queue.
void TstSaidaImpressora::impressoraAtualMantida_data()
{
    QTest::addColumn<QString>("impressao");
    QTest::addColumn<QByteArray>("esperado");

    QTest::newRow("a spool file of an old-format label") << "spooler" << kArquivoTresLinhas;
    QTest::newRow("a new-format label on the text device") << "TSPRN" << (kZpl.toUtf8() + "\r\n");
    QTest::newRow("an old-format label on PRN (the text device)") << "PRN" << (kTresLinhasJuntas.toUtf8() + "\r\n");
}

void TstSaidaImpressora::impressoraAtualMantida()
{
    QFETCH(QString, impressao);
    QFETCH(QByteArray, esperado);
    const QString caminho = gravarArquivo(QStringLiteral("impressao-3-linhas"), kArquivoTresLinhas);

    int antes = m_servidor->ultimoTrabalho();
    SaidaImpressora::EnviarSpoolerRaw(QStringLiteral("generic"), QStringLiteral("^XA^XZ"));
    QVERIFY(m_servidor->esperarTrabalho(kFilaGeneric, antes).concluido);

    antes = m_servidor->ultimoTrabalho();
    if (impressao == QLatin1String("spooler")) {
        QCOMPARE(SaidaImpressora::imprimirArquivoSpooler(caminho, QString(), aviso()), 0);
    } else if (impressao == QLatin1String("TSPRN")) {
        try {
            SaidaImpressora::EnviarImpressora(kZpl, impressao);
        } catch (const Falha &f) {
            QFAIL(qPrintable(f.texto()));
        }
    } else {
        QVERIFY(!SaidaImpressora::imprimirArquivoPorta(caminho, impressao, aviso()));
    }
    const auto t = m_servidor->esperarTrabalho(kFilaGeneric, antes);
    QVERIFY(t.concluido);
    QCOMPARE(t.saida, esperado);
    QCOMPARE(m_servidor->ultimoTrabalho(), t.id); // and nothing on the default printer
}

// Spool-file failures: each shows its message (font 9), returns a code that is not 0, and leaves
// no job to print.
void TstSaidaImpressora::spoolerFalha_data()
{
    QTest::addColumn<QString>("atual");
    QTest::addColumn<QString>("impressora");
    QTest::addColumn<QString>("nomeArquivo");
    QTest::addColumn<QString>("mensagem"); // the code follows it when it ends with "=> "
    QTest::addColumn<int>("codigo");       // 0: any code but 0

    const QString codigo = QStringLiteral("\n\nCódigo Técnico do Erro => ");
    QTest::newRow("a printer name no queue has") << QString() << "Zebra_Expedicao" << "impressao-3-linhas"
                                                 << kSemImpressora << 0;
    QTest::newRow("no name and the current printer is gone") << "Zorla_Removida" << QString() << "impressao-3-linhas"
                                                              << kSemImpressora << 0;
    // IPP status 0x0506, client-error-not-accepting-jobs.
    QTest::newRow("a queue that does not accept jobs: the spooler's code")
        << QString() << kFilaFechada << "impressao-3-linhas"
        << "Problemas ao adicionar a impressão na fila de Impressão!" + codigo << 0x0506;
    // ENOENT: the system's code of the copy that failed.
    QTest::newRow("a print file that is not there: the job is cancelled")
        << QString() << kFilaExtra << "nunca-gravado"
        << "Problemas ao transferir dados da impressão para fila de Impressão!" + codigo << 2;
}

void TstSaidaImpressora::spoolerFalha()
{
    QFETCH(QString, atual);
    QFETCH(QString, impressora);
    QFETCH(QString, nomeArquivo);
    QFETCH(QString, mensagem);
    QFETCH(int, codigo);
    gravarArquivo(QStringLiteral("impressao-3-linhas"), kArquivoTresLinhas);
    SaidaImpressora::setImpressoraAtual(atual);
    const int antes = m_servidor->ultimoTrabalho();

    const int r = SaidaImpressora::imprimirArquivoSpooler(arquivo(nomeArquivo), impressora, aviso());

    if (codigo != 0)
        QCOMPARE(r, codigo);
    QVERIFY(r != 0);
    QCOMPARE(m_avisos.size(), 1);
    QCOMPARE(m_avisos.first().fonte, 9);
    QCOMPARE(m_avisos.first().texto, mensagem.endsWith(QLatin1String("=> ")) ? mensagem + QString::number(r) : mensagem);
    for (const auto &t : m_servidor->trabalhos()) {
        if (t.id > antes)
            QVERIFY2(t.estado == 7 /* cancelled */, qPrintable(QStringLiteral("job %1 in state %2").arg(t.id).arg(t.estado)));
    }
}

// The printer's line goes away while a label is on its way (the printer had stopped taking
// data): the writer reports the send, and the next label on the line comes whole and alone.
void TstSaidaImpressora::portaSomeNoMeioDaEtiqueta_data()
{
    QTest::addColumn<bool>("arquivoDeImpressao"); // imprimirArquivoPorta, else EnviarImpressora

    QTest::newRow("new-format label") << false;
    QTest::newRow("old-format print file") << true;
}

void TstSaidaImpressora::portaSomeNoMeioDaEtiqueta()
{
    QFETCH(bool, arquivoDeImpressao);
    // Far more than a line's buffer holds, so the write is still under way when the line goes.
    const QByteArray grande = "^XA^FO10,10^GFA," + QByteArray(512 * 1024, 'F') + "^FS^XZ";
    const QString caminho = gravarArquivo(QStringLiteral("grande"), grande);

    // The line goes while the printer holds the label: that, not the port's time limit, ends it.
    PortaImpressora::setPrazoEscritaMs(120000);
    impressora()->pausar(true);
    QString falha;
    bool resultado = false;
    std::thread envio([&] {
        if (arquivoDeImpressao) {
            resultado = SaidaImpressora::imprimirArquivoPorta(caminho, QStringLiteral("LPT1"), aviso());
            return;
        }
        try {
            SaidaImpressora::EnviarImpressora(QString::fromLatin1(grande), QStringLiteral("LPT1"));
        } catch (const Falha &f) {
            falha = f.texto();
        }
    });
    // The simulator's own descriptor and the writer's; then a moment to fill the line.
    QVERIFY(esperarDescritores(impressora()->caminho(), 2));
    QTest::qWait(200);
    impressora()->fecharPty(); // the cable is pulled
    envio.join();

    if (arquivoDeImpressao) {
        QVERIFY(resultado);
        QCOMPARE(m_avisos.size(), 1);
        QCOMPARE(m_avisos.first().texto, kEnviar);
    } else {
        QCOMPARE(falha, kEnviar);
    }

    impressora()->pausar(false);
    QVERIFY(impressora()->abrirPty(QStringLiteral("LPT1")));
    impressora()->limparTrabalhos();
    try {
        SaidaImpressora::EnviarImpressora(QStringLiteral("^XA^FDseguinte^FS^XZ"), QStringLiteral("LPT1"));
    } catch (const Falha &f) {
        QFAIL(qPrintable(f.texto()));
    }
    QVERIFY(impressora()->esperarTrabalhos(1));
    QCOMPARE(recebidoNaPorta(), QByteArray("^XA^FDseguinte^FS^XZ\r\n"));
}

// A target that is a named pipe whose reader goes away mid-label: the send is reported, and the
// station is not ended by the broken pipe's signal.
void TstSaidaImpressora::leitorDoPipeSaiNoMeioDaEtiqueta()
{
    const QByteArray caminho = arquivo(QStringLiteral("pipe-impressora")).toLocal8Bit();
    ::unlink(caminho.constData());
    QCOMPARE(::mkfifo(caminho.constData(), 0600), 0);
    const int leitor = ::open(caminho.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(leitor >= 0);
    // Far more than a pipe holds: the write waits for the reader, which leaves once the writer
    // has the pipe open.
    const QString fifo = QString::fromLocal8Bit(caminho);
    std::thread sai([leitor, fifo] {
        esperarDescritores(fifo, 2);
        QThread::msleep(200);
        ::close(leitor);
    });
    QString falha;
    try {
        SaidaImpressora::EnviarImpressora(QString(1024 * 1024, QLatin1Char('F')), QString::fromLocal8Bit(caminho));
    } catch (const Falha &f) {
        falha = f.texto();
    }
    sai.join();
    QCOMPARE(falha, kEnviar);
}

// A queue whose device is socket://127.0.0.1:<port>, as floor printers on port 9100 are reached:
// the printer gets exactly the job's bytes over one connection.
void TstSaidaImpressora::filaDeRede_data()
{
    QTest::addColumn<bool>("arquivoDeImpressao"); // imprimirArquivoSpooler, else EnviarSpoolerRaw
    QTest::addColumn<QByteArray>("esperado");

    QTest::newRow("raw label text, the queue found by part of its name") << false << kZpl.toUtf8();
    QTest::newRow("spool file, byte for byte") << true << kArquivoTresLinhas;
}

void TstSaidaImpressora::filaDeRede()
{
    QFETCH(bool, arquivoDeImpressao);
    QFETCH(QByteArray, esperado);
    const QString caminho = gravarArquivo(QStringLiteral("impressao-3-linhas"), kArquivoTresLinhas);
    const int antes = m_servidor->ultimoTrabalho();

    if (arquivoDeImpressao)
        QCOMPARE(SaidaImpressora::imprimirArquivoSpooler(caminho, kFilaRede, aviso()), 0);
    else
        SaidaImpressora::EnviarSpoolerRaw(QStringLiteral("zebra_rede"), kZpl);

    QVERIFY(impressora()->esperarTrabalhos(1, 20000));
    const auto trabalhos = impressora()->trabalhos();
    QCOMPARE(trabalhos.size(), 1);
    QVERIFY2(trabalhos.first().origem.startsWith(QLatin1String("tcp ")), qPrintable(trabalhos.first().origem));
    QCOMPARE(trabalhos.first().dados, esperado);
    const auto t = m_servidor->esperarTrabalho(kFilaRede, antes);
    QVERIFY(t.concluido);
}

// A printer that stops reading (paper out, paused: its line held by XOFF). The send waits for it
// within the port's time limit and no longer: a printer that reads again in time gets the label
// whole; one that does not is reported with the port's own message, and what was held back never
// reaches it later (no half label counted as printed, none printed after all).
void TstSaidaImpressora::impressoraQueParaDeLer_data()
{
    QTest::addColumn<bool>("arquivoDeImpressao");
    QTest::addColumn<int>("voltaEmMs"); // when the printer reads again; 0: not within the limit
    QTest::newRow("label, resumes in time: arrives whole") << false << 800;
    QTest::newRow("print file, resumes in time: arrives whole") << true << 800;
    QTest::newRow("label, stays stopped: refused at the limit") << false << 0;
    QTest::newRow("print file, stays stopped: refused at the limit") << true << 0;
}

void TstSaidaImpressora::impressoraQueParaDeLer()
{
    QFETCH(bool, arquivoDeImpressao);
    QFETCH(int, voltaEmMs);
    PortaImpressora::setPrazoEscritaMs(1500);
    const QByteArray etiqueta = "^XA^FO20,20^A0N,30,30^FDBANDA A^FS^XZ";
    const QString caminho = gravarArquivo(QStringLiteral("parada"), etiqueta);
    impressora()->pausar(true);
    QTest::qWait(50);

    QString falha;
    bool erro = false;
    QElapsedTimer tempo;
    tempo.start();
    std::thread envio([&] {
        if (arquivoDeImpressao) {
            erro = SaidaImpressora::imprimirArquivoPorta(caminho, QStringLiteral("LPT1"), aviso());
            return;
        }
        try {
            SaidaImpressora::EnviarImpressora(QString::fromLatin1(etiqueta), QStringLiteral("LPT1"));
        } catch (const PortaParada &f) {
            falha = f.texto();
        } catch (const Falha &f) {
            falha = QStringLiteral("(not a stopped port) ") + f.texto();
        }
    });
    if (voltaEmMs > 0) {
        QTest::qWait(voltaEmMs);
        impressora()->pausar(false);
    }
    envio.join();
    const qint64 duracao = tempo.elapsed();
    impressora()->pausar(false);

    const QString esperada = QStringLiteral(
        "A impressora da porta LPT1 não recebeu a etiqueta em 2 segundos: a etiqueta não foi impressa.\n"
        "Verifique se a impressora está ligada, com papel e fora de pausa, e imprima novamente.");
    if (voltaEmMs > 0) {
        QVERIFY(falha.isEmpty());
        QVERIFY(!erro);
        QVERIFY(m_avisos.isEmpty());
        QVERIFY(impressora()->esperarTrabalhos(1));
        QCOMPARE(recebidoNaPorta(), etiqueta + "\r\n");
        QVERIFY2(duracao >= voltaEmMs - 50, qPrintable(QString::number(duracao)));
    } else {
        if (arquivoDeImpressao) {
            QVERIFY(erro);
            QCOMPARE(m_avisos.size(), 1);
            QCOMPARE(m_avisos.first().texto, esperada);
        } else {
            QCOMPARE(falha, esperada);
        }
        QVERIFY2(duracao >= 1400 && duracao < 6000, qPrintable(QString::number(duracao)));
        QVERIFY(!impressora()->esperarTrabalhos(1, 600));
        QCOMPARE(recebidoNaPorta(), QByteArray());
    }
}

// The host status a ZPL printer on a serial line gives when asked ("~HS"): each state that keeps
// it from printing is told in the operator's words; the question itself is no label.
void TstSaidaImpressora::estadoDaImpressora_data()
{
    QTest::addColumn<QString>("estado");  // the simulator's control word; "stop": stops reading
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("mensagem");
    using S = EstadoImpressora::Situacao;
    QTest::newRow("ready") << QStringLiteral("ok") << QStringLiteral("LPT1") << int(S::Pronta) << QString();
    QTest::newRow("paper out") << QStringLiteral("paper-out") << QStringLiteral("LPT1") << int(S::SemPapel)
                               << QStringLiteral("A impressora da porta LPT1 está sem papel.\nColoque papel na "
                                                 "impressora e imprima novamente.");
    QTest::newRow("head open") << QStringLiteral("head-open") << QStringLiteral("LPT1") << int(S::CabecaAberta)
                               << QStringLiteral("A impressora da porta LPT1 está com a cabeça de impressão aberta.\n"
                                                 "Feche a cabeça e imprima novamente.");
    QTest::newRow("paused") << QStringLiteral("pause") << QStringLiteral("LPT1") << int(S::Pausada)
                            << QStringLiteral("A impressora da porta LPT1 está em pausa.\nRetire a impressora da "
                                              "pausa e imprima novamente.");
    QTest::newRow("stopped reading: no answer in time") << QStringLiteral("stop") << QStringLiteral("LPT1")
                                                        << int(S::SemResposta) << QString();
    QTest::newRow("a file is not asked") << QStringLiteral("paper-out") << QStringLiteral("status.txt")
                                         << int(S::NaoConsultada) << QString();
    QTest::newRow("a port that is not there is not asked") << QStringLiteral("paper-out") << QStringLiteral("COM7")
                                                           << int(S::NaoConsultada) << QString();
}

void TstSaidaImpressora::estadoDaImpressora()
{
    QFETCH(QString, estado);
    QFETCH(QString, alvo);
    QFETCH(int, situacao);
    QFETCH(QString, mensagem);
    if (estado == QLatin1String("stop")) {
        impressora()->pausar(true);
        QTest::qWait(50);
    } else {
        LabelPrinterSimulator::Estado e;
        QVERIFY(LabelPrinterSimulator::estadoDeTexto(estado, &e));
        impressora()->setEstado(e);
    }
    const int antes = impressora()->consultasEstado();
    QElapsedTimer tempo;
    tempo.start();
    const EstadoImpressora r = EstadoImpressora::consultar(alvo == QLatin1String("status.txt") ? arquivo(alvo) : alvo);
    QVERIFY2(tempo.elapsed() < 5000, qPrintable(QString::number(tempo.elapsed())));
    QCOMPARE(int(r.situacao()), situacao);
    QCOMPARE(r.mensagem(alvo), mensagem);
    QCOMPARE(r.recusa(), !mensagem.isEmpty());
    const bool perguntada = situacao != int(EstadoImpressora::Situacao::NaoConsultada)
                            && situacao != int(EstadoImpressora::Situacao::SemResposta);
    QCOMPARE(impressora()->consultasEstado(), antes + (perguntada ? 1 : 0));
    impressora()->pausar(false);
    QVERIFY(!impressora()->esperarTrabalhos(1, 400));
}

// The printer behind a network queue (socket://) is asked over a connection of its own; a queue
// of another kind is not asked. The question never becomes a job of the printer.
void TstSaidaImpressora::estadoDaImpressoraDeRede_data()
{
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("situacao");
    using S = EstadoImpressora::Situacao;
    QTest::newRow("ready") << kFilaRede << QStringLiteral("ok") << int(S::Pronta);
    QTest::newRow("paper out") << kFilaRede << QStringLiteral("paper-out") << int(S::SemPapel);
    QTest::newRow("head open") << kFilaRede << QStringLiteral("head-open") << int(S::CabecaAberta);
    QTest::newRow("a queue that writes a file is not asked") << kFilaExtra << QStringLiteral("paper-out")
                                                             << int(S::NaoConsultada);
}

void TstSaidaImpressora::estadoDaImpressoraDeRede()
{
    QFETCH(QString, fila);
    QFETCH(QString, estado);
    QFETCH(int, situacao);
    LabelPrinterSimulator::Estado e;
    QVERIFY(LabelPrinterSimulator::estadoDeTexto(estado, &e));
    impressora()->setEstado(e);
    const int antes = impressora()->consultasEstado();
    const EstadoImpressora r = EstadoImpressora::consultarFila(fila);
    QCOMPARE(int(r.situacao()), situacao);
    QCOMPARE(impressora()->consultasEstado(),
             antes + (situacao == int(EstadoImpressora::Situacao::NaoConsultada) ? 0 : 1));
    QVERIFY(!impressora()->esperarTrabalhos(1, 300));
}

// A spooler queue that is stopped (cupsdisable: paused by its administrator, or halted by its
// printer) takes the label and keeps it; the operator is told it waits there instead of hearing
// nothing, and it prints once the queue is started again.
void TstSaidaImpressora::filaParadaAvisaEGuarda_data()
{
    QTest::addColumn<QString>("caminho"); // "label", "print file", "spool file"
    QTest::newRow("new-format label to GENERIC") << QStringLiteral("label");
    QTest::newRow("old-format print file to GENERIC") << QStringLiteral("print file");
    QTest::newRow("old-format spool file") << QStringLiteral("spool file");
}

void TstSaidaImpressora::filaParadaAvisaEGuarda()
{
    QFETCH(QString, caminho);
    const QString mensagem = QStringLiteral(
        "A fila de impressão Zorla_Generic_Etiquetas está parada: a etiqueta ficou aguardando na fila e só será "
        "impressa quando a fila for liberada.\nPeça ao responsável pela impressora para liberar a fila.");
    SaidaImpressora::setImpressoraAtual(kFilaGeneric);
    const QByteArray zpl = "^XA^FO20,20^FDfila parada^FS^XZ";
    const QString arquivoZpl = gravarArquivo(QStringLiteral("fila-parada"), zpl);
    const int antes = m_servidor->ultimoTrabalho();
    QVERIFY(administrar(QStringLiteral("cupsdisable"), {kFilaGeneric}));
    auto liberar = qScopeGuard([] { administrar(QStringLiteral("cupsenable"), {kFilaGeneric}); });

    QStringList avisos;
    if (caminho == QLatin1String("label")) {
        try {
            SaidaImpressora::EnviarImpressora(QString::fromLatin1(zpl), QStringLiteral("GENERIC"));
            avisos << QStringLiteral("(no failure)");
        } catch (const Falha &f) {
            avisos << f.texto();
        }
    } else if (caminho == QLatin1String("print file")) {
        QVERIFY(SaidaImpressora::imprimirArquivoPorta(arquivoZpl, QStringLiteral("GENERIC"), aviso()));
    } else {
        QVERIFY(SaidaImpressora::imprimirArquivoSpooler(arquivoZpl, kFilaGeneric, aviso()) != 0);
    }
    for (const Aviso &a : std::as_const(m_avisos))
        avisos << a.texto;
    QCOMPARE(avisos, QStringList{mensagem});

    // The label waits in the queue, whole, and prints when the queue is started again.
    QCOMPARE(m_servidor->esperarTrabalho(kFilaGeneric, antes, 700).id, 0);
    liberar.dismiss();
    QVERIFY(administrar(QStringLiteral("cupsenable"), {kFilaGeneric}));
    const auto t = m_servidor->esperarTrabalho(kFilaGeneric, antes);
    QVERIFY(t.concluido);
    QCOMPARE(t.saida, zpl);
}

QTEST_GUILESS_MAIN(TstSaidaImpressora)
#include "tst_SaidaImpressora.moc"

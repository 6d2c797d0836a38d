// The station's ports on real pseudo-terminals and loopback TCP, fed by the station simulators.
#include "devices/ClientSocket.h"
#include "devices/ComDataPacket.h"
#include "devices/ComPort.h"
#include "devices/DeviceMap.h"
#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "dialogs/Dialogs.h"

#include "db/Connection.h"
#include "BarcodeReaderSimulator.h"
#include "PhMeterSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QLocale>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zorla;
using zorla::sim::StationSimulator;

// These declarations let the enums travel through the data tables, where QFETCH and QTEST keep
// values as QVariant. They have to stand at global scope and ahead of the first addColumn that
// uses the type.
Q_DECLARE_METATYPE(zorla::ComPort::BaudRate)
Q_DECLARE_METATYPE(zorla::ComPort::StopBits)
Q_DECLARE_METATYPE(zorla::ComPort::DataBits)
Q_DECLARE_METATYPE(zorla::ComPort::Parity)
Q_DECLARE_METATYPE(zorla::ComPort::FlowControl)
Q_DECLARE_METATYPE(zorla::TParidadePeriferico)
Q_DECLARE_METATYPE(zorla::TControleFluxo)

namespace {

// %1 takes the port name for a serial line and "address:port" for a TCP scale, as the tests below
// fill it.
const QString kIndisponivel = QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.");

// A scale record as the ERP gives it for a serial scale on `porta`.
TParametrizacaoPeriferico registroBalanca(const QString &porta)
{
    TParametrizacaoPeriferico r;
    r.Parametrizado = true;
    r.PortaComunicacao = porta;
    // Rate, data bits, stop bits and parity all differ from the 9600 8N1 a new port starts with,
    // so a setting that was not carried over shows up in the comparison.
    r.BitsSegundos = 19200;
    r.BitsDados = 7;
    r.BitsParada = 2;
    r.Paridade = ppPar;
    r.ControleFluxo = cfNenhum;
    // "S" marks a serial scale. The TCP records further down carry "I".
    r.balancaComunicacao = QStringLiteral("S");
    return r;
}

// Station EST01 of company 1 with one serial scale item on COM3 that asks for the port search;
// returns the item's key.
QString estacaoComBalancaDetectada(zorla::test::TestDatabase &db)
{
    db.exec(QStringLiteral("INSERT INTO zorla_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico')"));
    const QString cab = db.scalar(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao) VALUES (1, 'EST01') "
        "RETURNING id_parametro_balanca"));
    // The header row goes in first because the item needs its key, filled in for %1. The settings
    // stored here are 9600 8N1, and detectar_porta_serial = 1 is what asks for the port search.
    return db.scalar(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, porta, comunicacao, bits_segundos, "
        "bits_dados, bits_parada, paridade, detectar_porta_serial) VALUES (%1, 'COM3', 'S', 9600, 8, 1, 'NENHUM', 1) "
        "RETURNING id_parametro_balanca_item").arg(cab));
}

} // namespace

// The class shares one work folder and one adapters' folder among its tests, handed to the code
// through environment variables. Device map, PORT.INI and recorded dialogs are reset before each
// row, while links in the adapters' folder are left to the test that makes them. A typical test
// opens a simulator on a pseudo-terminal under a COM name, opens the station's port on that name,
// and waits in the event loop for frames.
class TstPortasEstacao : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_pasta;
    QTemporaryDir m_dev; // the adapters' folder the scale search scans: empty unless a test fills it

    // Every COMn the tests do not set up points at nothing, so no real serial port is touched.
    void mapearPortasAusentes()
    {
        // Dropping the file also drops names that an earlier test added, such as the COM3 of a
        // pseudo-terminal already closed.
        QFile::remove(DeviceMap::arquivo());
        // The range ends at 20 on purpose for detectarAdaptadorUsb, which expects a newly found
        // adapter to be stored under COM21. Widening the range would change that expected name.
        for (int i = 1; i <= 20; ++i)
            DeviceMap::registrar(QStringLiteral("COM%1").arg(i), QStringLiteral("/nonexistent/ttyZ%1").arg(i));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // Set once before the first test. pastaTemporaria() answers with this folder plus a slash,
        // and PORT.INI is kept there, so no file of a real station is read or written.
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        QVERIFY(m_dev.isValid());
        qputenv("ZORLA_DEV_DIR", m_dev.path().toLocal8Bit());
        // A fixed locale keeps the tests independent of the machine's own settings.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void init()
    {
        // Shown dialogs are recorded and pile up until cleared. Several tests check the exact
        // number of messages, so each row has to start from none.
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        // Settings are stored here whenever an open serial port is closed, and a leftover file
        // would decide which port an unconfigured reader opens in a later test.
        QFile::remove(pastaTemporaria() + QStringLiteral("PORT.INI"));
        mapearPortasAusentes();
    }

    void pastaTrabalho()
    {
        QCOMPARE(pastaTemporaria(), m_pasta.path() + QLatin1Char('/'));
        // A device path is not a name to look up and passes through unchanged.
        QCOMPARE(DeviceMap::resolver(QStringLiteral("/dev/pts/9")), QStringLiteral("/dev/pts/9"));
        // With its entry removed, COM12 falls back to the numbered rule: COMn is /dev/ttyS(n-1),
        // so 12 gives ttyS11, and likewise LPT2 gives lp1. The lower-case names show that case
        // does not matter, with or without an entry in the map.
        DeviceMap::remover(QStringLiteral("COM12"));
        QCOMPARE(DeviceMap::resolver(QStringLiteral("com12")), QStringLiteral("/dev/ttyS11"));
        QCOMPARE(DeviceMap::resolver(QStringLiteral("LPT2")), QStringLiteral("/dev/usb/lp1"));
        QCOMPARE(DeviceMap::resolver(QStringLiteral("com3")), QStringLiteral("/nonexistent/ttyZ3"));
    }

    void mapeamento_data();
    void mapeamento();
    void balancaConfiguradaAbreComRegistro();
    void indisponivel_data();
    void indisponivel();
    void leitorSemConfiguracaoUsaPortIni();
    void fecharGravaPortIni();
    void detectarPortaBalanca_data();
    void detectarPortaBalanca();
    void detectarAdaptadorUsb_data();
    void detectarAdaptadorUsb();
    void balancaTcp_data();
    void balancaTcp();
    void simuladorBalanca_data();
    void simuladorBalanca();
    void layoutDoRegistro_data();
    void layoutDoRegistro();
    void sequenciaSoNumeraAposEstabilizar_data();
    void sequenciaSoNumeraAposEstabilizar();
    void balancasDaEstacaoAoMesmoTempo();
    void phmetroConfigurado();
};

void TstPortasEstacao::mapeamento_data()
{
    // The first six columns go into configurarPortaSerial, the last five are what the port must
    // hold afterwards. The stop bits are a double because 1.5 is a valid setting.
    QTest::addColumn<bool>("leitor");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("dados");
    QTest::addColumn<double>("parada");
    QTest::addColumn<TParidadePeriferico>("paridade");
    QTest::addColumn<TControleFluxo>("fluxo");
    QTest::addColumn<ComPort::BaudRate>("baudEsperado");
    QTest::addColumn<ComPort::DataBits>("dadosEsperados");
    QTest::addColumn<ComPort::StopBits>("paradaEsperada");
    QTest::addColumn<ComPort::Parity>("paridadeEsperada");
    QTest::addColumn<ComPort::FlowControl>("fluxoEsperado");

    using B = ComPort::BaudRate;
    using D = ComPort::DataBits;
    using S = ComPort::StopBits;
    using P = ComPort::Parity;
    using F = ComPort::FlowControl;
    // start: 9600 8N1, no flow control
    QTest::newRow("stop bits 2.0 give two") << false << 9600 << 8 << 2.0 << ppNenhum << cfNenhum
                                            << B::Br9600 << D::Eight << S::Two << P::None << F::None;
    // Zero is not left at the starting value of one stop bit: it ends as two, the same as 2.0.
    QTest::newRow("stop bits 0 give two") << false << 9600 << 8 << 0.0 << ppNenhum << cfNenhum
                                          << B::Br9600 << D::Eight << S::Two << P::None << F::None;
    QTest::newRow("stop bits 1.5") << false << 9600 << 8 << 1.5 << ppNenhum << cfNenhum
                                   << B::Br9600 << D::Eight << S::OneAndHalf << P::None << F::None;
    QTest::newRow("scale takes 115200") << false << 115200 << 8 << 1.0 << ppNenhum << cfNenhum
                                        << B::Br115200 << D::Eight << S::One << P::None << F::None;
    // The leitor flag alone separates this row from the one above: a scale moves to 115200, a
    // reader stays at the starting 9600.
    QTest::newRow("reader keeps its rate for 115200") << true << 115200 << 8 << 1.0 << ppNenhum << cfNenhum
                                                      << B::Br9600 << D::Eight << S::One << P::None << F::None;
    QTest::newRow("reader takes 4800") << true << 4800 << 8 << 1.0 << ppNenhum << cfNenhum
                                       << B::Br4800 << D::Eight << S::One << P::None << F::None;
    // Neither 12345 baud nor 9 data bits has a matching setting, so the port keeps the 9600 and 8
    // it started with, and no error is raised.
    QTest::newRow("unlisted rate and data bits unchanged") << false << 12345 << 9 << 1.0 << ppNenhum << cfNenhum
                                                           << B::Br9600 << D::Eight << S::One << P::None << F::None;
    QTest::newRow("even, seven bits, hardware") << false << 2400 << 7 << 1.0 << ppPar << cfHardware
                                                << B::Br2400 << D::Seven << S::One << P::Even << F::Hardware;
    // Odd parity must come out as Odd and not fall in with Even. The row also covers five data
    // bits and software flow control.
    QTest::newRow("odd is not even") << false << 2400 << 5 << 1.0 << ppImpar << cfSoftware
                                     << B::Br2400 << D::Five << S::One << P::Odd << F::Software;
    QTest::newRow("mark and space") << false << 2400 << 6 << 1.0 << ppEspaco << cfNenhum
                                    << B::Br2400 << D::Six << S::One << P::Space << F::None;
}

void TstPortasEstacao::mapeamento()
{
    QFETCH(bool, leitor);
    QFETCH(int, baud);
    QFETCH(int, dados);
    QFETCH(double, parada);
    QFETCH(TParidadePeriferico, paridade);
    QFETCH(TControleFluxo, fluxo);

    // A new port for each row matters: "unchanged" in the table means the defaults of a fresh
    // ComPort, not what an earlier row left.
    ComPort p;
    configurarPortaSerial(p, baud, dados, parada, paridade, fluxo, leitor);
    QTEST(p.baudRate(), "baudEsperado");
    QTEST(p.dataBits(), "dadosEsperados");
    QTEST(p.stopBits(), "paradaEsperada");
    QTEST(p.parity(), "paridadeEsperada");
    QTEST(p.flowControl(), "fluxoEsperado");
}

// The configured scale opens with the record's settings, and its frames become weights.
void TstPortasEstacao::balancaConfiguradaAbreComRegistro()
{
    StationSimulator sim;
    sim.balanca()->setIntervalo(20);
    // Opening the pseudo-terminal under this name also points COM3 at it, replacing the dead entry
    // made in init(). The location check below relies on that.
    QVERIFY(sim.balanca()->abrirPty(QStringLiteral("COM3")));
    sim.balanca()->definirPeso(350.0, true);

    ComPort *porta = criarPortaBalanca(this);
    ComDataPacket pacote;
    pacote.setComPort(porta);
    pacote.setStartString(QStringLiteral("\x02"));
    pacote.setStopString(QStringLiteral("\x03"));
    // The start and stop characters stay in the packet, so positions count from the start
    // character as 1. The status then sits at 2 and the weight at 3 to 8: six digits with one
    // decimal, so 003500 reads as 350.0.
    pacote.setIncludeStrings(true);
    TBalanca balanca;
    balanca.setPosicaoCaracterEstabilizacao(2);
    balanca.setCaracterPesoEstavel(QStringLiteral("E"));
    balanca.setPosicaoInicioPeso(3);
    balanca.setTamanhoPeso(6);
    balanca.setCasasDecimaisPeso(1);
    balanca.setUtilizaEstabilizacaoBalanca(1);
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &q) { balanca.processarString(q); });

    QVERIFY2(abrirPortaBalanca(porta, registroBalanca(QStringLiteral("com3").toUpper())), qPrintable(porta->errorString()));
    QVERIFY(porta->connected());
    QCOMPARE(porta->systemLocation(), sim.balanca()->caminho());
    QCOMPARE(porta->baudRate(), ComPort::BaudRate::Br19200);
    QCOMPARE(porta->dataBits(), ComPort::DataBits::Seven);
    QCOMPARE(porta->stopBits(), ComPort::StopBits::Two);
    QCOMPARE(porta->parity(), ComPort::Parity::Even);
    // Frames reach the parser through signals, so the wait has to keep the event loop running. A
    // plain loop or sleep would not let a packet through.
    QTRY_VERIFY_WITH_TIMEOUT(balanca.StringProcessada() && balanca.PesoEstavel() && balanca.Peso() == 350.0, 3000);
    QVERIFY(Dialogs::shown().isEmpty());

    // A second opener on the same line is refused while the first holds it.
    QVERIFY(!portaSerialDisponivel(QStringLiteral("COM3")));
    // fecharPorta gives the line back, and the next check finds COM3 available again while the
    // component itself still exists.
    fecharPorta(porta);
    QVERIFY(portaSerialDisponivel(QStringLiteral("COM3")));
    delete porta;
}

void TstPortasEstacao::indisponivel_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("port held by another opener") << "ocupada" << kIndisponivel.arg(QStringLiteral("COM3"));
    QTest::newRow("device missing") << "ausente" << kIndisponivel.arg(QStringLiteral("COM9"));
    QTest::newRow("unknown component")
        << "desconhecido" << QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!");
}

void TstPortasEstacao::indisponivel()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);

    StationSimulator sim;
    QVERIFY(sim.balanca()->abrirPty(QStringLiteral("COM3")));
    // This port holds COM3 for the whole test. That makes it busy in the "unknown component" row
    // as well, where the message about the component is still the one expected, so the component's
    // type has to be judged before the port.
    ComPort outro;
    outro.setPort(QStringLiteral("COM3"));
    QVERIFY(outro.open());

    ComPort porta;
    porta.setObjectName(QStringLiteral("ComPortBalanca"));
    // A bare QObject is neither a serial port nor a TCP client, so there is nothing
    // abrirPortaBalanca could open with it.
    QObject estranho;
    // Starts as true so that the false checked below can only come from the call.
    bool aberto = true;
    if (caso == QLatin1String("ocupada"))
        aberto = abrirPortaBalanca(&porta, registroBalanca(QStringLiteral("COM3")));
    else if (caso == QLatin1String("ausente"))
        aberto = abrirPortaBalanca(&porta, registroBalanca(QStringLiteral("COM9")));
    else
        aberto = abrirPortaBalanca(&estranho, registroBalanca(QStringLiteral("COM3")));

    QVERIFY(!aberto);
    QVERIFY(!porta.connected());
    const auto vistos = Dialogs::shown();
    // Exactly one message: a failed open must not warn twice, for instance once for the busy line
    // and once for the failed open.
    QCOMPARE(vistos.size(), 1);
    QCOMPARE(vistos.first().text, mensagem);
    QCOMPARE(vistos.first().caption, QStringLiteral(".:: Advertência ::."));
    QCOMPARE(vistos.first().kind, Dialogs::Kind::Warning);
}

// An unconfigured station opens the reader on the port and settings last used ("PORT.INI").
void TstPortasEstacao::leitorSemConfiguracaoUsaPortIni()
{
    StationSimulator sim;
    QVERIFY(sim.leitor()->abrirPty(QStringLiteral("COM4")));
    {
        // The inner block ends the IniFile before the port is opened, and save() has already put
        // the values on disk for the code under test to read.
        IniFile ini(pastaTemporaria() + QStringLiteral("PORT.INI"));
        ini.writeString(QStringLiteral("ComPortLeitor"), QStringLiteral("Port"), QStringLiteral("COM4"));
        ini.writeString(QStringLiteral("ComPortLeitor"), QStringLiteral("BaudRate"), QStringLiteral("4800"));
        ini.writeString(QStringLiteral("ComPortLeitor"), QStringLiteral("DataBits"), QStringLiteral("7"));
        // The key and its value are in lower case here, unlike the others, and must still give
        // ComPort::Parity::Even.
        ini.writeString(QStringLiteral("ComPortLeitor"), QStringLiteral("parity"), QStringLiteral("even"));
        ini.writeString(QStringLiteral("ComPortLeitor"), QStringLiteral("StopBits"), QStringLiteral("2"));
        QVERIFY(ini.save());
    }
    ComPort *porta = criarPortaLeitor(this);
    ComDataPacket pacote;
    QStringList pacotes;
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &p) { pacotes << p; });
    // What the sheet's before-open handler does: the reader's packets end with CR LF.
    QString inicioNaAbertura = QStringLiteral("?"), fimNaAbertura = QStringLiteral("?");
    // The handler runs inside the opening, so the record's strings have to be in the packet before
    // it and must not be written again after it. A later write would wipe the CR LF set here and
    // the code read below would never be cut into a packet.
    connect(porta, &ComPort::beforeOpen, this, [&] {
        inicioNaAbertura = pacote.startString();
        fimNaAbertura = pacote.stopString();
        pacote.setStopString(QStringLiteral("\r\n"));
    });

    const TParametrizacaoPeriferico naoConfigurado; // Parametrizado false, empty start and stop strings
    QVERIFY(abrirPortaLeitor(porta, &pacote, naoConfigurado));
    QCOMPARE(porta->port(), QStringLiteral("COM4"));
    QCOMPARE(porta->systemLocation(), sim.leitor()->caminho());
    QCOMPARE(porta->baudRate(), ComPort::BaudRate::Br4800);
    QCOMPARE(porta->dataBits(), ComPort::DataBits::Seven);
    QCOMPARE(porta->parity(), ComPort::Parity::Even);
    QCOMPARE(porta->stopBits(), ComPort::StopBits::Two);
    QCOMPARE(inicioNaAbertura, QString());
    QCOMPARE(fimNaAbertura, QString());

    QVERIFY(sim.leitor()->lerCodigo(QStringLiteral("R000000012345611")));
    // The packet arrives without its CR LF because include strings was not switched on for this
    // one.
    QTRY_COMPARE_WITH_TIMEOUT(pacotes, QStringList{QStringLiteral("R000000012345611")}, 3000);
    fecharPorta(porta);
    delete porta;
}

// Closing a connected serial port stores its live settings, keeping the rest of the file.
void TstPortasEstacao::fecharGravaPortIni()
{
    const QString arquivo = pastaTemporaria() + QStringLiteral("PORT.INI");
    {
        // The seed has things that must survive: a comment line, another component's section and
        // an unknown key. The section name and the port key are in lower case, so they also test
        // how existing names are matched.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; station settings\r\n[ComPortLeitorPH]\r\nPort=COM5\r\nBaudRate=9600\r\n\r\n"
                "[comportbalanca]\r\nport=COM1\r\nCustomBaudRate=1234\r\n");
    }
    StationSimulator sim;
    QVERIFY(sim.balanca()->abrirPty(QStringLiteral("COM3")));
    ComPort *porta = criarPortaBalanca(this);
    QVERIFY(abrirPortaBalanca(porta, registroBalanca(QStringLiteral("COM3"))));
    fecharPorta(porta);
    QVERIFY(!porta->connected());
    // A port that is not open stores nothing.
    QFile::remove(arquivo + QStringLiteral(".copia"));
    // The copy is taken between the two closes. If the second close wrote anything, the file read
    // afterwards would differ from the copy. QFile::copy does not overwrite, so an old copy has to
    // be removed first.
    QVERIFY(QFile::copy(arquivo, arquivo + QStringLiteral(".copia")));
    fecharPorta(porta);

    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // The existing port key is changed in place and keeps its spelling, COM1 becoming COM3.
    // CustomBaudRate stays, and the settings not yet in the section are added after it in this
    // order.
    QCOMPARE(texto,
             QByteArray("; station settings\r\n[ComPortLeitorPH]\r\nPort=COM5\r\nBaudRate=9600\r\n\r\n"
                        "[comportbalanca]\r\nport=COM3\r\nCustomBaudRate=1234\r\nBaudRate=19200\r\n"
                        "StopBits=2\r\nDataBits=7\r\nParity=Even\r\nFlowControl=None\r\n"));
    QFile copia(arquivo + QStringLiteral(".copia"));
    QVERIFY(copia.open(QIODevice::ReadOnly));
    QCOMPARE(copia.readAll(), texto);

    // And a fresh component reads back what was stored.
    ComPort lido;
    // The object name selects the section to load. "ComPortBalanca" finds "[comportbalanca]", so
    // the match ignores case.
    lido.setObjectName(QStringLiteral("ComPortBalanca"));
    lido.loadSettings(IniFile(arquivo));
    QCOMPARE(lido.port(), QStringLiteral("COM3"));
    QCOMPARE(lido.baudRate(), ComPort::BaudRate::Br19200);
    QCOMPARE(lido.stopBits(), ComPort::StopBits::Two);
    QCOMPARE(lido.parity(), ComPort::Parity::Even);
    delete porta;
}

void TstPortasEstacao::detectarPortaBalanca_data()
{
    // portaGravada is what the database item must hold after the search. An empty portaAberta
    // means the row makes no claim about the port's state, as when no scale was found.
    QTest::addColumn<bool>("configuradaResponde");
    QTest::addColumn<bool>("com7Responde");
    QTest::addColumn<QString>("portaGravada");
    QTest::addColumn<QString>("portaAberta");
    QTest::addColumn<bool>("aviso");

    QTest::newRow("configured port answers: nothing stored") << true << true << "COM3" << "COM3" << false;
    QTest::newRow("COM7 answers: stored, scale stays on COM7") << false << true << "COM7" << "COM7" << false;
    QTest::newRow("no scale answers: warning, nothing stored") << false << false << "COM3" << "" << true;
}

void TstPortasEstacao::detectarPortaBalanca()
{
    QFETCH(bool, configuradaResponde);
    QFETCH(bool, com7Responde);
    QFETCH(QString, portaGravada);
    QFETCH(QString, portaAberta);
    QFETCH(bool, aviso);

    zorla::test::TestDatabase db;
    const QString item = estacaoComBalancaDetectada(db);
    Connection conexao;
    conexao.open(db.conninfo());
    // The record is read back from the database through the station's own loader, so the search
    // starts from the same values it would have in use.
    const TParametrizacaoPeriferico reg = carregarParametrizacaoPeriferico(1, QStringLiteral("EST01"), &conexao);
    QVERIFY(reg.Parametrizado);
    QCOMPARE(reg.detectar_porta_serial, int16_t(1));
    QCOMPARE(reg.id_parametro_balanca_item.toLongLong(), item.toLongLong());

    StationSimulator configurada, outra;
    configurada.balanca()->setIntervalo(20);
    // A silenced scale keeps its line open but sends nothing. COM3 therefore opens without error
    // in every row, and the search has to judge by frames received, not by a successful open.
    configurada.balanca()->silenciar(!configuradaResponde);
    QVERIFY(configurada.balanca()->abrirPty(QStringLiteral("COM3")));
    outra.balanca()->setIntervalo(20);
    // Without the second scale COM7 still leads to the dead path set in init(), so there is
    // nothing on it to open.
    if (com7Responde)
        QVERIFY(outra.balanca()->abrirPty(QStringLiteral("COM7")));

    ComPort *porta = criarPortaBalanca(this);
    QVERIFY(abrirPortaBalanca(porta, reg));
    // The zorla:: prefix is needed because this test method has the same name and would hide the
    // free function.
    zorla::detectarPortaBalanca(reg, porta, &conexao);

    const QString sql = QStringLiteral("SELECT porta FROM zorla_pcp.parametro_balanca_item "
                                       "WHERE id_parametro_balanca_item = %1").arg(item);
    QCOMPARE(db.scalar(sql), portaGravada);
    if (!portaAberta.isEmpty()) {
        QVERIFY(porta->connected());
        QCOMPARE(porta->port(), portaAberta);
        // Comparing the location as well as the name shows that the port was really reopened on
        // the new device and not just renamed.
        QCOMPARE(porta->systemLocation(), DeviceMap::resolver(portaAberta));
    }
    const QStringList textos = Dialogs::shownTexts();
    if (aviso) {
        QCOMPARE(textos, QStringList{QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                                                    "ligada e conectada na Estação de Trabalho!!")});
    } else {
        QVERIFY2(textos.isEmpty(), qPrintable(textos.join(QLatin1Char('|'))));
    }
    fecharPorta(porta);
    delete porta;
}

namespace {

// Makes or moves a symbolic link. QFile::link fails if the name exists, so an old link is removed
// first, and a remove that finds nothing does no harm. A relative target is resolved from the
// link's own folder: ../../ttyUSB7 inside serial/by-id leads to ttyUSB7 in the top folder.
bool ligar(const QString &destino, const QString &link)
{
    QFile::remove(link);
    return QFile::link(destino, link);
}

} // namespace

void TstPortasEstacao::detectarAdaptadorUsb_data()
{
    QTest::addColumn<QString>("tty");       // the name the system gives the adapter
    QTest::addColumn<QString>("byId");      // its serial/by-id link, empty for none
    QTest::addColumn<QString>("ttyDepois"); // its name after the restart

    QTest::newRow("ttyUSB0 with a by-id link, ttyUSB1 after the restart")
        << "ttyUSB0" << "usb-FTDI_FT232R_USB_UART_A10KX3Z9-if00-port0" << "ttyUSB1";
    // Without a by-id link the tty path itself has to serve as the stable path, so the adapter
    // keeps its name in this row.
    QTest::newRow("ttyACM0 with no by-id link") << "ttyACM0" << "" << "ttyACM0";
}

// A scale on a USB serial adapter: the search finds it after the numbered names, the ERP stores
// a name the device map leads to the adapter's stable path, and after a restart (new port, record
// read again from the ERP, map read again from its file, the adapter renumbered) the configured
// name finds it at once.
void TstPortasEstacao::detectarAdaptadorUsb()
{
    QFETCH(QString, tty);
    QFETCH(QString, byId);
    QFETCH(QString, ttyDepois);

    zorla::test::TestDatabase db;
    const QString item = estacaoComBalancaDetectada(db);
    const QString portaNoErp = QStringLiteral("SELECT porta FROM zorla_pcp.parametro_balanca_item "
                                              "WHERE id_parametro_balanca_item = %1").arg(item);
    Connection conexao;
    conexao.open(db.conninfo());

    // The scale on a pseudo-terminal that no port name leads to, and a switched-off device on
    // another adapter whose by-id link sorts first, so the search has to pass it.
    StationSimulator balanca, desligada;
    balanca.balanca()->setIntervalo(20);
    balanca.balanca()->definirPeso(350.0, true);
    // Opened with an empty name, the terminal gets no COM entry. It can be reached only through
    // the links made below.
    QVERIFY(balanca.balanca()->abrirPty(QString()));
    desligada.balanca()->silenciar(true);
    QVERIFY(desligada.balanca()->abrirPty(QString()));
    const QString dev = m_dev.path();
    QVERIFY(QDir(dev).mkpath(QStringLiteral("serial/by-id")));
    QVERIFY(ligar(desligada.balanca()->caminho(), dev + QStringLiteral("/ttyUSB7")));
    QVERIFY(ligar(QStringLiteral("../../ttyUSB7"), dev + QStringLiteral("/serial/by-id/usb-0000_Desligada-if00-port0")));
    QVERIFY(ligar(balanca.balanca()->caminho(), dev + QLatin1Char('/') + tty));
    // The path the device map is expected to store: the by-id link where the row has one,
    // otherwise the tty path.
    QString estavel = dev + QLatin1Char('/') + tty;
    if (!byId.isEmpty()) {
        estavel = dev + QStringLiteral("/serial/by-id/") + byId;
        QVERIFY(ligar(QStringLiteral("../../") + tty, estavel));
    }
    // The guard also runs when a failed QVERIFY leaves the test early. The adapters' folder is
    // shared by the whole class, so a link left behind would be found by the next row's search.
    auto limpar = qScopeGuard([&] {
        // QDir::System is needed to list links that lead to devices or to nothing any more.
        // QDir::Files alone would pass over them.
        for (const QString &n : QDir(dev + QStringLiteral("/serial/by-id")).entryList(QDir::System | QDir::Files))
            QFile::remove(dev + QStringLiteral("/serial/by-id/") + n);
        for (const QString &n : QDir(dev).entryList(QDir::System | QDir::Files))
            QFile::remove(dev + QLatin1Char('/') + n);
    });

    {
        const TParametrizacaoPeriferico reg = carregarParametrizacaoPeriferico(1, QStringLiteral("EST01"), &conexao);
        ComPort porta;
        QVERIFY(!abrirPortaBalanca(&porta, reg)); // COM3 leads nowhere
        // The failed open just above has left its own warning. Clearing it makes the next check
        // speak for the search alone.
        Dialogs::clearShown();
        zorla::detectarPortaBalanca(reg, &porta, &conexao);
        QVERIFY2(Dialogs::shownTexts().isEmpty(), qPrintable(Dialogs::shownTexts().join(QLatin1Char('|'))));
        // COM1 to COM20 are taken in the map by init(), so the adapter gets COM21. The database
        // stores this short name and the map file ties it to the path.
        QCOMPARE(db.scalar(portaNoErp), QStringLiteral("COM21"));
        QCOMPARE(IniFile(DeviceMap::arquivo()).readString(DeviceMap::secao(), QStringLiteral("COM21")), estavel);
        QVERIFY(porta.connected());
        QCOMPARE(porta.port(), QStringLiteral("COM21"));
        // The port runs on the stable path and not on ttyUSB0, a name that may belong to another
        // adapter after a restart.
        QCOMPARE(porta.systemLocation(), estavel);
        fecharPorta(&porta);
    }

    // Restart: the system may number the adapter differently; its by-id link follows it.
    if (ttyDepois != tty) {
        // Stands in for the new numbering: ttyUSB0 goes away, ttyUSB1 leads to the same scale, and
        // the by-id link is turned to the new name. The path stored under COM21 stays as it was.
        QVERIFY(QFile::remove(dev + QLatin1Char('/') + tty));
        QVERIFY(ligar(balanca.balanca()->caminho(), dev + QLatin1Char('/') + ttyDepois));
        QVERIFY(ligar(QStringLiteral("../../") + ttyDepois, estavel));
    }
    const TParametrizacaoPeriferico reg = carregarParametrizacaoPeriferico(1, QStringLiteral("EST01"), &conexao);
    QCOMPARE(reg.PortaComunicacao, QStringLiteral("COM21"));
    ComPort porta;
    QVERIFY(abrirPortaBalanca(&porta, reg));
    // The record still asks for a search, but the configured port now answers. The search must
    // therefore change nothing: the item keeps COM21 and no COM22 is added for the same adapter.
    zorla::detectarPortaBalanca(reg, &porta, &conexao);
    QVERIFY2(Dialogs::shownTexts().isEmpty(), qPrintable(Dialogs::shownTexts().join(QLatin1Char('|'))));
    QCOMPARE(db.scalar(portaNoErp), QStringLiteral("COM21"));
    QCOMPARE(porta.port(), QStringLiteral("COM21"));
    QCOMPARE(porta.systemLocation(), estavel);
    // The two paths differ as text, one a link and the other the pseudo-terminal itself, so they
    // have to be compared as devices.
    QVERIFY(DeviceMap::mesmoDispositivo(porta.systemLocation(), balanca.balanca()->caminho()));
    QVERIFY(!IniFile(DeviceMap::arquivo()).valueExists(DeviceMap::secao(), QStringLiteral("COM22")));
    fecharPorta(&porta);
}

void TstPortasEstacao::balancaTcp_data()
{
    QTest::addColumn<QString>("caso");

    QTest::newRow("scale answers") << "responde";
    QTest::newRow("nothing listens on the port") << "fechada";
    QTest::newRow("no address configured") << "sem endereco";
}

void TstPortasEstacao::balancaTcp()
{
    QFETCH(QString, caso);

    StationSimulator sim;
    sim.balanca()->setIntervalo(20);
    sim.balanca()->definirPeso(123.4, true);
    quint16 porta = 0;
    if (caso == QLatin1String("responde")) {
        // Port 0 lets the system choose a free port, and the call returns the one chosen.
        porta = sim.balanca()->abrirTcp(0);
        QVERIFY(porta != 0);
    } else {
        // Listening for a moment finds a port that is free. The server closes at the end of this
        // block, so by the time the client connects nothing is listening there.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost, 0));
        porta = livre.serverPort();
    }
    TParametrizacaoPeriferico reg;
    reg.Parametrizado = true;
    reg.balancaComunicacao = QStringLiteral("I");
    reg.balancaIP = caso == QLatin1String("sem endereco") ? QString() : QStringLiteral("127.0.0.1");
    // The field is signed, so ports above 32767 become negative in it: 50000 is held as -15536.
    // The messages checked below must still show the original number.
    reg.balancaIpPorta = static_cast<int16_t>(porta); // the record's 16-bit field, as loaded

    ClientSocket cliente;
    QStringList quadros;
    connect(&cliente, &ClientSocket::read, this, [&](const QString &q) { quadros << q; });
    // For a TCP client the return value does not tell whether the scale was reached.
    // verificarConexaoBalancaIP gives that answer afterwards.
    QVERIFY(!abrirPortaBalanca(&cliente, reg)); // false for the TCP client in every case

    // With no address the failure is reported by the open itself, so the text is already there and
    // shows nothing before the colon. There is no connection left to check.
    if (caso == QLatin1String("sem endereco")) {
        QCOMPARE(Dialogs::shownTexts().size(), 1);
        QVERIFY2(Dialogs::shownTexts().first().startsWith(
                     QStringLiteral("Não foi possível abrir a porta de comunicação \":%1\n").arg(porta)),
                 qPrintable(Dialogs::shownTexts().first()));
        return;
    }
    const bool ativo = verificarConexaoBalancaIP(&cliente);
    if (caso == QLatin1String("responde")) {
        QVERIFY(ativo);
        QVERIFY(Dialogs::shown().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!quadros.isEmpty(), 3000);
        // E marks a stable reading, and 001234 with one decimal is the 123.4 set above.
        QVERIFY2(quadros.first().contains(QStringLiteral("E001234")), qPrintable(quadros.first()));
        fecharPorta(&cliente);
        QVERIFY(!cliente.isActive());
    } else {
        QVERIFY(!ativo);
        QCOMPARE(Dialogs::shownTexts(), QStringList{kIndisponivel.arg(QStringLiteral("127.0.0.1:%1").arg(porta))});
        QCOMPARE(Dialogs::shown().first().caption, QStringLiteral(".:: Advertência ::."));
    }
}

// The simulator's frames, driven by its text commands, read with the settings its README gives.
void TstPortasEstacao::simuladorBalanca_data()
{
    // comandos are typed to the simulator as text, and oscila says whether at least one frame
    // marked as unstable must be seen on the way to 352.4.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<bool>("oscila");

    // The weight is written with a comma here and with a dot in other rows, and both are accepted.
    // The number after it sets the swing: 0, as in the sequence row, gives none.
    QTest::newRow("positional load swings, then settles")
        << "positional" << QStringList{"load 352,4 4"} << true;
    QTest::newRow("sequence-numbered load")
        << "sequence" << QStringList{"load 352.4 0"} << false;
    QTest::newRow("bracketed load confirmed after the swing")
        << "bracketed" << QStringList{"load 352.4 2"} << true;
    // Each scripted step is a weight followed by s for stable or u for unstable. The stable 10 at
    // the start must not end the test, which waits for 352.4.
    QTest::newRow("scripted readings end on the last one")
        << "positional" << QStringList{"script 10:s:3 352,4:u:3 352.4:s:1"} << true;
}

void TstPortasEstacao::simuladorBalanca()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, comandos);
    QFETCH(bool, oscila);

    StationSimulator sim;
    QVERIFY(sim.comando(QStringLiteral("scale-layout ") + layout).startsWith(QLatin1String("ok")));
    QVERIFY(sim.comando(QStringLiteral("scale-interval 10")).startsWith(QLatin1String("ok")));
    // The scale is kept quiet until port, packet cutter and parser are connected and the commands
    // are given. Frames sent earlier could be lost, and with them the swing the test looks for.
    QVERIFY(sim.comando(QStringLiteral("silent on")).startsWith(QLatin1String("ok")));
    QVERIFY(sim.comando(QStringLiteral("scale-pty COM3")).startsWith(QLatin1String("ok COM3 /dev/pts/")));

    ComPort porta;
    porta.setPort(QStringLiteral("COM3"));
    ComDataPacket pacote;
    pacote.setComPort(&porta);
    TBalanca b;
    // Bracketed frames have no start character and end in CR LF, so only the stop string is set.
    // Protocol 2 selects this layout, and the parser gets no positions or width.
    if (layout == QLatin1String("bracketed")) {
        pacote.setStopString(QStringLiteral("\r\n"));
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
    } else {
        pacote.setStartString(QStringLiteral("\x02"));
        pacote.setStopString(QStringLiteral("\x03"));
        pacote.setIncludeStrings(true);
        b.setTamanhoPeso(6);
        b.setCasasDecimaisPeso(1);
        // Here the weight comes with a weighing number at position 2 and no status character, so
        // neither a stable character nor a weight position is set.
        if (layout == QLatin1String("sequence")) {
            b.setFormaEnvioPeso(1);
            b.setPosicaoInicioIndicadorPesagem(2);
            b.setQuantidadeVerificacoesPeso(1);
        } else {
            b.setPosicaoCaracterEstabilizacao(2);
            b.setCaracterPesoEstavel(QStringLiteral("E"));
            b.setPosicaoInicioPeso(3);
            b.setUtilizaEstabilizacaoBalanca(1);
        }
    }
    bool instavelVisto = false;
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &q) {
        if (q.contains(QLatin1Char('I')) || q.contains(QLatin1Char('U')))
            instavelVisto = true;
        b.processarString(q);
    });
    QVERIFY(porta.open());
    porta.clearBuffers();
    for (const QString &c : comandos)
        QVERIFY(sim.comando(c).startsWith(QLatin1String("ok")));
    QVERIFY(sim.comando(QStringLiteral("silent off")).startsWith(QLatin1String("ok")));
    // 352.4 has no exact binary form, so the weight is compared within a small tolerance.
    QTRY_VERIFY_WITH_TIMEOUT(b.StringProcessada() && b.PesoEstavel() && qAbs(b.Peso() - 352.4) < 1e-9, 5000);
    QCOMPARE(instavelVisto, oscila);
    QVERIFY(sim.comando(QStringLiteral("status")).contains(QLatin1String("stable=1")));
}

namespace {

// The parser set as the pH sheet sets it (the positional settings), plus, with `protocolo`,
// the record's sequence, bracketed and fixed-size settings.
void configurarComoEstacao(TBalanca &b, const TParametrizacaoPeriferico &r, bool protocolo)
{
    b.setPosicaoCaracterEstabilizacao(int16_t(r.PosicoesInicioEstab));
    b.setCaracterPesoEstavel(r.CaracterEstab);
    b.setPosicaoInicioPeso(int16_t(r.PosicoesInicioPeso));
    b.setTamanhoPeso(int16_t(r.TamanhoString));
    b.setCasasDecimaisPeso(int16_t(r.NumeroDecimais));
    b.setUtilizaEstabilizacaoBalanca(int16_t(r.UtilizaEstabilizacaoBalanca));
    b.setQuantidadeVerificacoesPeso(int16_t(r.QuantidadeVerificacaoPeso));
    // Without protocolo the parser keeps its own defaults for these four settings.
    // balancasDaEstacaoAoMesmoTempo relies on this: it reads even the bracketed TCP scale with the
    // positional settings alone.
    if (protocolo) {
        b.setFormaEnvioPeso(int16_t(r.FormaEnvioPeso));
        b.setPosicaoInicioIndicadorPesagem(int16_t(r.PosicaoInicioIndicadorPesagem));
        b.setProtocoloCapturaPeso(r.protocoloCapturaPeso);
        b.setTamanhoBuffer(int16_t(r.TamanhoBuffer));
    }
}

// Turns a character code from the record into a framing string: 2 gives the start character and 13
// a carriage return. Zero or less means none and gives an empty string.
QString caractere(int codigo)
{
    return codigo > 0 ? QString(QChar(codigo)) : QString();
}

// What the parser said right after one packet. The parser moves on with the next packet, so the
// test keeps these pairs to look over the whole run afterwards.
struct Leitura
{
    double peso;
    bool estavel;
};

} // namespace

// Any layout a station record describes, played by the simulator from the record's columns
// (scale-format) and read back through the station's framer and parser set from the same record.
void TstPortasEstacao::layoutDoRegistro_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<bool>("protocolo");   // the parser also takes the sequence/bracket/size settings
    QTest::addColumn<QByteArray>("quadro"); // what 125.5 kg stable looks like on the line

    // Counted from 1: the start character, E at 2, a blank at 3, then 001255 at 4 to 9, which is
    // 125.5 with one decimal. The literal is split after \x02 because E is a hex digit and would
    // otherwise be taken into the escape.
    QTest::newRow("demo serial item: status at 2, six digits from 4")
        << "INICIO_STRING=2 FIM_STRING=13 POSICOES_ESTAB=2 CARACTER_ESTAB=E POSICOES_PESO=4 TAMANHO_STRING=6 "
           "NUMERO_DECIMAIS=1 UTILIZA_ESTABILIZACAO_BALANCA=1"
        << false << QByteArray("\x02" "E 001255\r");
    // Here the weight comes first: 0125500 at 3 to 9 with three decimals is 125.500, a blank
    // follows at 10, and the S at 11 marks it as stable.
    QTest::newRow("status after the weight, stable character S")
        << "INICIO_STRING=2 FIM_STRING=3 POSICOES_PESO=3 TAMANHO_STRING=7 NUMERO_DECIMAIS=3 POSICOES_ESTAB=11 "
           "CARACTER_ESTAB=S UTILIZA_ESTABILIZACAO_BALANCA=1"
        << false << QByteArray("\x02" " 0125500 S\x03");
    // Nothing in the frame tells stable from swinging, so the parser decides by repetition. 012550
    // at 2 to 7 with two decimals is 125.50.
    QTest::newRow("no status: stable after three repeated readings")
        << "INICIO_STRING=2 FIM_STRING=3 POSICOES_PESO=2 TAMANHO_STRING=6 NUMERO_DECIMAIS=2 "
           "UTILIZA_ESTABILIZACAO_BALANCA=0 QUANTIDADE_VERIFICACAO_PESO=3"
        << false << QByteArray("\x02" "012550\x03");
    // Start character, E and six digits make 8, five blanks bring it to 13, and the closing
    // carriage return is the 14th.
    QTest::newRow("fixed-size frame of 14")
        << "INICIO_STRING=2 FIM_STRING=13 POSICOES_ESTAB=2 CARACTER_ESTAB=E POSICOES_PESO=3 TAMANHO_STRING=6 "
           "NUMERO_DECIMAIS=1 UTILIZA_ESTABILIZACAO_BALANCA=1 TAMANHO_BUFFER=14"
        << true << QByteArray("\x02" "E001255     \r");
    // The empty expected frame skips the byte comparison for this row. The reading through the
    // parser is still checked.
    QTest::newRow("sequence-numbered at 2")
        << "INICIO_STRING=2 FIM_STRING=3 FORMA_ENVIO_PESO=1 POSICAO_INICIO_SEQ_PESAGEM=2 TAMANHO_STRING=6 "
           "NUMERO_DECIMAIS=1"
        << true << QByteArray();
    // The width of seven includes the decimal point: 0125.50. The frame has no start character and
    // ends with code 10, a line feed.
    QTest::newRow("bracketed, padded to seven")
        << "FIM_STRING=10 PROTOCOLO_CAPTURA_PESO=2 TAMANHO_STRING=7 NUMERO_DECIMAIS=2 UTILIZA_ESTABILIZACAO_BALANCA=1"
        << true << QByteArray("[0125.50]\n");
}

void TstPortasEstacao::layoutDoRegistro()
{
    QFETCH(QString, campos);
    QFETCH(bool, protocolo);
    QFETCH(QByteArray, quadro);

    // The same field list fills the record for the station's side and, through scale-format, the
    // simulator's layout. A column understood differently by the two sides shows up as a wrong
    // frame or weight.
    TParametrizacaoPeriferico reg;
    QString erro;
    QVERIFY2(StationSimulator::registroDeCampos(campos.split(QLatin1Char(' ')), &reg, &erro), qPrintable(erro));

    StationSimulator sim;
    QCOMPARE(sim.comando(QStringLiteral("scale-format ") + campos), QStringLiteral("ok"));
    if (!quadro.isEmpty())
        QCOMPARE(sim.balanca()->quadro(125.5, true), quadro);
    QVERIFY(sim.comando(QStringLiteral("scale-interval 10")).startsWith(QLatin1String("ok")));
    QVERIFY(sim.comando(QStringLiteral("scale-pty COM3")).startsWith(QLatin1String("ok")));

    ComPort porta;
    porta.setPort(QStringLiteral("COM3"));
    ComDataPacket pacote;
    pacote.setComPort(&porta);
    pacote.setIncludeStrings(true);
    pacote.setStartString(caractere(reg.CaracterInicio));
    pacote.setStopString(caractere(reg.CaracterFim));
    TBalanca b;
    configurarComoEstacao(b, reg, protocolo);
    // Readings are gathered from the first packet on. A stable zero is allowed in the final check
    // because the scale stands empty before the load.
    QList<Leitura> leituras;
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &q) {
        b.processarString(q);
        leituras << Leitura{b.Peso(), b.PesoEstavel()};
    });
    QVERIFY(porta.open());
    porta.clearBuffers();
    QVERIFY(sim.comando(QStringLiteral("load 125,5 3")).startsWith(QLatin1String("ok")));
    QTRY_VERIFY_WITH_TIMEOUT(b.StringProcessada() && b.PesoEstavel() && qAbs(b.Peso() - 125.5) < 1e-9, 5000);
    // Whatever the layout, no swinging value was ever taken as a stable weight.
    for (const Leitura &l : std::as_const(leituras))
        QVERIFY2(!l.estavel || l.peso == 0 || qAbs(l.peso - 125.5) < 1e-9, qPrintable(QString::number(l.peso)));
    porta.close();
}

void TstPortasEstacao::sequenciaSoNumeraAposEstabilizar_data()
{
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<double>("final");

    QTest::newRow("a half hung on the emptied scale swings, then settles") << QStringList{"load 350 12"} << 350.0;
    // Two stops: the scale rests at 120, then passes 180 and 150 as unstable and ends at 131.4.
    // Only the resting values may be taken as stable.
    QTest::newRow("a scripted swing between two loads")
        << QStringList{"weight 120 stable", "script 180:u:4 150:u:4 131,4:s:1"} << 131.4;
    // The load settles at once, is then made to swing, and is settled again, so the numbering has
    // to cope with a stable scale that starts moving.
    QTest::newRow("kept swinging, then settled") << QStringList{"load 250 0", "swing on", "settle"} << 250.0;
}

// Sequence-numbered frames carry no swing mark: under one number every frame reads as stable.
// The parser must never see a stable weight other than the ones the scale settled on.
void TstPortasEstacao::sequenciaSoNumeraAposEstabilizar()
{
    QFETCH(QStringList, comandos);
    QFETCH(double, final);

    StationSimulator sim;
    for (const QString &c : {QStringLiteral("scale-layout sequence"), QStringLiteral("scale-interval 10"),
                             QStringLiteral("scale-pty COM3")})
        QVERIFY(sim.comando(c).startsWith(QLatin1String("ok")));

    ComPort porta;
    porta.setPort(QStringLiteral("COM3"));
    ComDataPacket pacote;
    pacote.setComPort(&porta);
    pacote.setIncludeStrings(true);
    pacote.setStartString(QStringLiteral("\x02"));
    pacote.setStopString(QStringLiteral("\x03"));
    TBalanca b;
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    b.setUtilizaEstabilizacaoBalanca(1);
    QList<double> estaveis;
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &q) {
        b.processarString(q);
        // Stable readings alone are kept. What the parser says while it calls the weight unstable
        // is of no interest here.
        if (b.PesoEstavel())
            estaveis << b.Peso();
    });
    QVERIFY(porta.open());
    porta.clearBuffers();
    for (const QString &c : comandos) {
        QVERIFY(sim.comando(c).startsWith(QLatin1String("ok")));
        // qWait keeps the event loop running, so the frames of each step are really parsed before
        // the next command. A plain sleep would leave them waiting and the steps would run
        // together.
        QTest::qWait(150); // frames go by between the steps
    }
    QTRY_VERIFY_WITH_TIMEOUT(!estaveis.isEmpty() && qAbs(estaveis.last() - final) < 1e-9, 5000);
    // 0 is the empty scale, 120 the first load of the scripted row, and final the row's own end
    // value. Another stable value, such as 180 or 150, means that a weight was taken in mid-swing.
    const QList<double> permitidos{0.0, 120.0, final};
    for (double p : std::as_const(estaveis))
        QVERIFY2(std::any_of(permitidos.cbegin(), permitidos.cend(), [p](double x) { return qAbs(p - x) < 1e-9; }),
                 qPrintable(QStringLiteral("stable %1 mid-swing").arg(p)));
    porta.close();
}

// The demo station's two scale items, as the ERP holds them, played at once: the serial one on a
// pseudo-terminal in its positional layout, the TCP one on the loopback in its bracketed layout
// padded to the item's width. Each reaches the station through its own port and parser.
void TstPortasEstacao::balancasDaEstacaoAoMesmoTempo()
{
    // The TCP item in the database needs its port number before the simulator opens it. A
    // short-lived server finds a free one and releases it at the end of the block.
    quint16 portaLivre = 0;
    {
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        portaLivre = s.serverPort();
    }
    zorla::test::TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO zorla_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico')"));
    const QString cab = db.scalar(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao, bits_dados, bits_parada, bits_segundos, "
        "paridade) VALUES (1, 'ESTACAO-DEMO', 8, 1, 9600, 'NENHUM') RETURNING id_parametro_balanca"));
    // The serial item has a status at 2 and six digits from 4 with one decimal. The TCP item has
    // no status, seven characters from 2 with two decimals, and three equal readings to count as
    // stable. Its zero start and end codes mean no framing characters.
    db.exec(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, padrao, comunicacao, porta, ip, ip_porta, "
        "inicio_string, fim_string, posicoes_peso, tamanho_string, numero_decimais, posicoes_estab, caracter_estab, "
        "utiliza_estabilizacao_balanca, quantidade_verificacao_peso, protocolo_captura_peso) VALUES "
        "(%1, 1, 'S', 'COM3', null, null, 2, 13, 4, 6, 1, 2, 'E', 1, 0, 0), "
        "(%1, 0, 'I', null, '127.0.0.1', %2, 0, 0, 2, 7, 2, 0, null, 0, 3, 2)").arg(cab).arg(portaLivre));
    Connection conexao;
    conexao.open(db.conninfo());
    const QList<TParametrizacaoPeriferico> itens =
        StationSimulator::balancasDaEstacao(conexao, 1, QStringLiteral("ESTACAO-DEMO"));
    QCOMPARE(itens.size(), 2);
    // The serial item is expected first. The code below relies on that order when it takes item 0
    // as the serial scale and item 1 as the TCP one.
    QCOMPARE(itens.at(0).balancaComunicacao, QStringLiteral("S"));

    StationSimulator sim;
    sim.balanca()->setIntervalo(10);
    const QStringList abertas = sim.abrirBalancasDaEstacao(itens);
    QCOMPARE(abertas.size(), 2);
    QVERIFY2(abertas.at(0).startsWith(QLatin1String("ok COM3 /dev/pts/")), qPrintable(abertas.at(0)));
    QCOMPARE(abertas.at(1), QStringLiteral("ok 127.0.0.1:%1").arg(portaLivre));
    // One weight is written in two ways, since each line keeps the layout of its own item. The
    // last check shows the extra U that a swinging weight gets in the brackets.
    QCOMPARE(sim.balanca()->quadro(125.5, true, sim::ScaleSimulator::Linha::Pty), QByteArray("\x02" "E 001255\r"));
    QCOMPARE(sim.balanca()->quadro(125.5, true, sim::ScaleSimulator::Linha::Tcp), QByteArray("[0125.50]\r\n"));
    QCOMPARE(sim.balanca()->quadro(125.5, false, sim::ScaleSimulator::Linha::Tcp), QByteArray("[U0125.50]\r\n"));

    const TParametrizacaoPeriferico serial = itens.at(0), tcp = itens.at(1);
    ComPort *porta = criarPortaBalanca(this);
    ComDataPacket pacote;
    pacote.setComPort(porta);
    pacote.setIncludeStrings(true);
    pacote.setStartString(caractere(serial.CaracterInicio));
    pacote.setStopString(caractere(serial.CaracterFim));
    TBalanca bSerial, bTcp;
    configurarComoEstacao(bSerial, serial, false);
    // Read by position, [0125.50] has its weight at 2 to 8, just after the bracket. In [U0125.50]
    // the U falls on position 2. With no status setting, the weight counts as stable by
    // repetition.
    configurarComoEstacao(bTcp, tcp, false);
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &q) { bSerial.processarString(q); });
    QVERIFY(abrirPortaBalanca(porta, serial));
    ClientSocket cliente;
    // The TCP side has no ComDataPacket: what the client reads goes straight to the parser.
    connect(&cliente, &ClientSocket::read, this, [&](const QString &q) { bTcp.processarString(q); });
    QVERIFY(!abrirPortaBalanca(&cliente, tcp));
    QVERIFY(verificarConexaoBalancaIP(&cliente));

    // A single load command moves both scales, and the wait ends when both parsers hold a stable
    // 125.5 at the same moment.
    QVERIFY(sim.comando(QStringLiteral("load 125,5 4")).startsWith(QLatin1String("ok")));
    QTRY_VERIFY_WITH_TIMEOUT(bSerial.PesoEstavel() && qAbs(bSerial.Peso() - 125.5) < 1e-9
                                 && bTcp.PesoEstavel() && qAbs(bTcp.Peso() - 125.5) < 1e-9, 5000);
    QVERIFY(Dialogs::shown().isEmpty());
    fecharPorta(&cliente);
    fecharPorta(porta);
    delete porta;
}

// A configured pH meter: reader rates only (115200 keeps 9600), packets end with the record's
// stop string.
void TstPortasEstacao::phmetroConfigurado()
{
    StationSimulator sim;
    QVERIFY(sim.phmetro()->abrirPty(QStringLiteral("COM5")));
    TParametrizacaoPeriferico reg;
    reg.Parametrizado = true;
    // The pH meter has its own set of fields in the record, apart from those of the scale, so the
    // scale's port and rate stay unset here.
    reg.PortaComunicacaoLeitorPH = QStringLiteral("COM5");
    reg.BitsSegundosLeitorPH = 115200;
    reg.BitsDadosLeitorPH = 8;
    reg.BitsParadaLeitorPH = 1;
    // The end of a packet is given as text here, not as a character code as for the scale, so it
    // can hold both CR and LF.
    reg.StringFimLeitorPH = QStringLiteral("\r\n");
    ComPort *porta = criarPortaLeitorPH(this);
    ComDataPacket pacote;
    QStringList pacotes;
    connect(&pacote, &ComDataPacket::packet, this, [&](const QString &p) { pacotes << p; });
    QVERIFY(abrirPortaLeitorPH(porta, &pacote, reg));
    QCOMPARE(porta->baudRate(), ComPort::BaudRate::Br9600);
    QCOMPARE(porta->stopBits(), ComPort::StopBits::One);
    QVERIFY(sim.phmetro()->enviarPH(6.45));
    QVERIFY(sim.phmetro()->enviarPH(5.8));
    // Both readings must come as separate packets without the CR LF, with a decimal comma and two
    // decimals: 5.8 is sent as 5,80. The extra parentheses keep the macro from splitting the list
    // at its comma.
    QTRY_COMPARE_WITH_TIMEOUT(pacotes, (QStringList{QStringLiteral("pH 6,45"), QStringLiteral("pH 5,80")}), 3000);
    fecharPorta(porta);
    delete porta;
}

QTEST_GUILESS_MAIN(TstPortasEstacao)
#include "tst_PortasEstacao.moc"

#include "labels/SaidaImpressora.h"

#include "reports/ImpressoraAtual.h"

#include "errors/Guard.h"
#include "labels/CodificacaoAnsi.h"
#include "labels/FilaImpressao.h"
#include "labels/PortaImpressora.h"

#include "log/Log.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zorla {

namespace {

const QByteArray kFimLinha = QByteArrayLiteral("\r\n");

// What imprimirArquivoSpooler gives for a job left in a stopped queue: the spooler's own status
// for a printer that cannot serve (IPP server-error-service-unavailable).
constexpr int kCodigoFilaParada = 0x0502;

QString documentoRaw()
{
    return QStringLiteral("Spooler Document Name");
}

bool ehGeneric(const QString &alvo)
{
    return alvo.toUpper() == QLatin1String("GENERIC");
}

// Blank as the floor software always judged a label: nothing but blanks and control characters.
bool semConteudo(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() <= 0x20; });
}

QString msgAbrirPorta(const QString &alvo)
{
    return QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao abrir a porta %1 da impressora !").arg(alvo);
}

QString msgEnviar()
{
    return QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao enviar dados para a impressora !");
}

QString msgFechar()
{
    return QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao fechar a conexão com a impressora !");
}

QString msgConexao(const QString &alvo)
{
    return QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao abrir conexão com a porta %1 da impressora !").arg(alvo);
}

} // namespace

QString SaidaImpressora::mensagemPortaParada(const QString &alvo)
{
    return QCoreApplication::translate("zorla::SaidaImpressora",
                                       "A impressora da porta %1 não recebeu a etiqueta em %2 segundos: a etiqueta não "
                                       "foi impressa.\nVerifique se a impressora está ligada, com papel e fora de pausa, "
                                       "e imprima novamente.")
        .arg(alvo)
        .arg((PortaImpressora::prazoEscritaMs() + 999) / 1000);
}

namespace {

QString comCodigo(const QString &mensagem, int codigo)
{
    return mensagem + QCoreApplication::translate("zorla::SaidaImpressora", "\n\nCódigo Técnico do Erro => %1").arg(codigo);
}

void registrar(const QString &alvo, const QString &erro)
{
    qCWarning(logPrinters).noquote() << "label printer" << alvo << ":" << erro;
}

// How far one output got: opened, the label sent whole, closed; and whether a printer that
// stopped taking data (rather than a lost line) is why it was not sent.
struct Envio
{
    bool aberta = false;
    bool enviada = false;
    bool fechada = false;
    bool esgotada = false;
    QString filaParada; // the queue that took the label is stopped: it waits there
};

// The queue's name when it is stopped (the job waits in it), logged; else empty.
QString filaParada(const QString &fila)
{
    QString motivos;
    if (!FilaImpressao::parada(fila, &motivos))
        return QString();
    registrar(fila, QStringLiteral("queue stopped, the job waits in it (%1)").arg(motivos));
    return fila;
}

// A port or path opened as a file once for the labels of one print, each label's bytes in one
// write landing as if the target had been opened for it alone (PortaImpressora::recomecar), closed
// also after a failed write. The first label that does not go out ends the print.
Envio enviarPorta(const QString &alvo, const QList<QByteArray> &etiquetas)
{
    Envio e;
    PortaImpressora porta;
    e.aberta = porta.abrir(alvo);
    if (!e.aberta) {
        registrar(alvo, porta.erro());
        return e;
    }
    e.enviada = true;
    for (qsizetype i = 0; i < etiquetas.size() && e.enviada; ++i) {
        e.enviada = (i == 0 || porta.recomecar()) && porta.escrever(etiquetas.at(i));
        e.esgotada = porta.esgotado();
        if (!e.enviada)
            registrar(alvo, porta.erro());
    }
    e.fechada = porta.fechar();
    if (!e.fechada)
        registrar(alvo, porta.erro());
    return e;
}

// The printer's text device: the text and a line end as one plain-text job on the module's
// current printer (the spooler's default destination while there is none). The queue draws it
// with the spooler's own text printing (its default font, margins and page breaks for the
// queue's paper); the characters travel as UTF-8, the spooler's text encoding, whatever encoding
// the label came in. A raw queue hands them to the printer as they are.
Envio enviarDispositivoTexto(const QString &alvo, const QString &texto)
{
    Envio e;
    FilaImpressao trabalho;
    const QString atual = SaidaImpressora::impressoraAtual();
    const QString fila = FilaImpressao::localizar(atual);
    e.aberta = !fila.isEmpty() && trabalho.criarTrabalho(fila, alvo)
               && trabalho.iniciarDocumento(alvo, FilaImpressao::Formato::Texto);
    if (!e.aberta) {
        registrar(alvo, (atual.isEmpty() ? QStringLiteral("default printer") : atual) + QStringLiteral(": ")
                            + FilaImpressao::ultimoErroTexto());
        return e; // a job without its document is cancelled with `trabalho`
    }
    e.enviada = trabalho.escrever(texto.toUtf8() + kFimLinha);
    e.fechada = trabalho.fechar();
    if (!e.enviada || !e.fechada)
        registrar(alvo, FilaImpressao::ultimoErroTexto());
    else
        e.filaParada = filaParada(fila);
    return e;
}

// The whole print file, with the system's error code when it cannot be read.
bool lerArquivo(const QString &caminho, QByteArray *dados, int *erroSistema)
{
    const QByteArray nativo = caminho.toLocal8Bit();
    const int fd = ::open(nativo.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *erroSistema = errno;
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            dados->append(buf, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *erroSistema = errno;
            ::close(fd);
            return false;
        }
        break;
    }
    ::close(fd);
    return true;
}

} // namespace

// One current printer for the whole module: a queue a raw label send found by name is also where
// the next report prints, and a printer chosen for a report is where the next unnamed label goes.
QString SaidaImpressora::impressoraAtual()
{
    return ImpressoraAtual::nome();
}

void SaidaImpressora::setImpressoraAtual(const QString &fila)
{
    ImpressoraAtual::definir(fila);
}

void SaidaImpressora::EnviarImpressora(const QString &texto, const QString &alvo)
{
    EnviarImpressora(QStringList{texto}, alvo);
}

namespace {

// The operator's message for an output that did not take its labels, if any.
void verificarEnvio(const Envio &e, const QString &alvo)
{
    if (!e.aberta)
        throw Falha(msgAbrirPorta(alvo));
    if (e.esgotada)
        throw PortaParada(SaidaImpressora::mensagemPortaParada(alvo));
    if (!e.filaParada.isEmpty())
        throw Falha(FilaImpressao::mensagemFilaParada(e.filaParada));
    // A failed close is what the operator hears of, also after a failed write.
    if (!e.fechada)
        throw Falha(msgFechar());
    if (!e.enviada)
        throw Falha(msgEnviar());
}

} // namespace

void SaidaImpressora::EnviarImpressora(const QStringList &textos, const QString &alvo)
{
    QStringList etiquetas;
    std::copy_if(textos.cbegin(), textos.cend(), std::back_inserter(etiquetas),
                 [](const QString &t) { return !semConteudo(t); });
    if (etiquetas.isEmpty())
        return;
    if (ehGeneric(alvo)) {
        for (const QString &texto : std::as_const(etiquetas)) {
            const QString parada = enviarRaw(QStringLiteral("Generic"), texto);
            if (!parada.isEmpty())
                throw Falha(FilaImpressao::mensagemFilaParada(parada));
        }
        return;
    }
    try {
        // Only the exact name is the text device: "tsprn" is a file of that name. Each label
        // there is a job of its own, as on the spooler.
        if (alvo == QLatin1String("TSPRN")) {
            for (const QString &texto : std::as_const(etiquetas))
                verificarEnvio(enviarDispositivoTexto(alvo, texto), alvo);
            return;
        }
        QList<QByteArray> bytes;
        bytes.reserve(etiquetas.size());
        for (const QString &texto : std::as_const(etiquetas))
            bytes.append(texto.toUtf8() + kFimLinha);
        verificarEnvio(enviarPorta(alvo, bytes), alvo);
    } catch (const Falha &) {
        throw;
    } catch (...) {
        throw Falha(msgConexao(alvo));
    }
}

QString SaidaImpressora::filaGeneric()
{
    const QStringList filas = FilaImpressao::filas();
    const auto it = std::find_if(filas.cbegin(), filas.cend(),
                                 [](const QString &f) { return f.toUpper().contains(QLatin1String("GENERIC")); });
    return it != filas.cend() ? *it : FilaImpressao::localizar(impressoraAtual());
}

void SaidaImpressora::EnviarSpoolerRaw(const QString &impressora, const QString &texto)
{
    (void)enviarRaw(impressora, texto);
}

QString SaidaImpressora::enviarRaw(const QString &impressora, const QString &texto)
{
    QString parada;
    try {
        // An empty name is contained in every name, yet names no printer.
        if (!impressora.isEmpty()) {
            const QString procurado = impressora.toUpper();
            const QStringList filas = FilaImpressao::filas();
            const auto it = std::find_if(filas.cbegin(), filas.cend(),
                                         [&](const QString &f) { return f.toUpper().contains(procurado); });
            if (it != filas.cend())
                setImpressoraAtual(*it);
        }
        const QString atual = impressoraAtual();
        const QString fila = FilaImpressao::localizar(atual);
        if (fila.isEmpty()) {
            registrar(atual.isEmpty() ? QStringLiteral("default printer") : atual, FilaImpressao::ultimoErroTexto());
            return parada;
        }
        FilaImpressao trabalho;
        if (!trabalho.criarTrabalho(fila, documentoRaw())
            || !trabalho.iniciarDocumento(documentoRaw(), FilaImpressao::Formato::Bruto)) {
            registrar(fila, FilaImpressao::ultimoErroTexto());
            return parada;
        }
        // All of it in one call; a send cut off is cancelled rather than printed in part.
        if (!trabalho.escrever(texto.toUtf8()) || !trabalho.fechar()) {
            registrar(fila, FilaImpressao::ultimoErroTexto());
            return parada;
        }
        parada = filaParada(fila);
    } catch (...) {
        // The callers count the send as done whatever happened here.
    }
    return parada;
}

bool SaidaImpressora::imprimirArquivoPorta(const QString &arquivo, const QString &alvo, const AvisoEtiqueta &aviso)
{
    // The job is told only once the output is closed again, so no port stays open while the
    // operator reads a message.
    QStringList mensagens;
    bool erro = false;

    // A missing print file (or a folder in its place) fails without a word.
    if (!QFileInfo(arquivo).isFile())
        return true;

    QString texto;
    try {
        QByteArray bytes;
        int codigo = 0;
        if (lerArquivo(arquivo, &bytes, &codigo)) {
            // The lines joined with nothing between them: a port gets the label as one line.
            texto = CodificacaoAnsi::decodificar(bytes);
            texto.remove(QLatin1Char('\r'));
            texto.remove(QLatin1Char('\n'));
        } else {
            registrar(arquivo, QString::fromLocal8Bit(strerror(codigo)));
            mensagens << QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo);
        }
    } catch (...) {
        mensagens << QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo);
    }

    if (mensagens.isEmpty() && !texto.isEmpty()) {
        try {
            if (ehGeneric(alvo)) {
                const QString parada = enviarRaw(alvo, texto);
                if (!parada.isEmpty())
                    mensagens << FilaImpressao::mensagemFilaParada(parada);
            } else {
                // Old-format files keep "PRN" for the printer's text device as well.
                const bool dispositivoTexto = alvo == QLatin1String("TSPRN") || alvo == QLatin1String("PRN");
                const Envio e = dispositivoTexto ? enviarDispositivoTexto(alvo, texto)
                                                 : enviarPorta(alvo, {CodificacaoAnsi::codificar(texto) + kFimLinha});
                // Nothing to write to or close when the output did not open: one message.
                if (!e.aberta) {
                    mensagens << msgAbrirPorta(alvo);
                } else if (e.esgotada) {
                    mensagens << mensagemPortaParada(alvo);
                } else if (!e.filaParada.isEmpty()) {
                    mensagens << FilaImpressao::mensagemFilaParada(e.filaParada);
                } else {
                    if (!e.enviada)
                        mensagens << msgEnviar();
                    if (!e.fechada)
                        mensagens << msgFechar();
                }
            }
        } catch (...) {
            mensagens << msgConexao(alvo);
        }
    }

    for (const QString &m : std::as_const(mensagens)) {
        erro = true;
        if (aviso)
            aviso(m, 20);
    }
    return erro;
}

int SaidaImpressora::imprimirArquivoSpooler(const QString &arquivo, const QString &impressora, const AvisoEtiqueta &aviso)
{
    auto avisar = [&](const QString &m) {
        if (aviso)
            aviso(m, 9);
    };
    const QString nome = impressora.isEmpty() ? impressoraAtual() : impressora;
    const QString fila = FilaImpressao::localizar(nome);
    if (fila.isEmpty()) {
        const int codigo = FilaImpressao::ultimoErro();
        registrar(nome.isEmpty() ? QStringLiteral("default printer") : nome, FilaImpressao::ultimoErroTexto());
        avisar(QCoreApplication::translate("zorla::SaidaImpressora", "Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale uma ou use "
                              "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!"));
        return codigo;
    }

    FilaImpressao trabalho;
    if (!trabalho.criarTrabalho(fila, QFileInfo(arquivo).fileName())) {
        const int codigo = FilaImpressao::ultimoErro();
        registrar(fila, FilaImpressao::ultimoErroTexto());
        avisar(comCodigo(QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao adicionar a impressão na fila de Impressão!"), codigo));
        return codigo;
    }

    // The file goes as it is, byte for byte. A file that cannot be read gives the system's error
    // code, a refused transfer the spooler's; either way the job is cancelled (with `trabalho`)
    // instead of being printed empty or in part.
    QByteArray dados;
    int codigo = 0;
    if (!lerArquivo(arquivo, &dados, &codigo)) {
        registrar(arquivo, QString::fromLocal8Bit(strerror(codigo)));
    } else if (!trabalho.iniciarDocumento(QFileInfo(arquivo).fileName(), FilaImpressao::Formato::Bruto)
               || !trabalho.escrever(dados)) {
        codigo = FilaImpressao::ultimoErro();
        registrar(fila, FilaImpressao::ultimoErroTexto());
    }
    if (codigo != 0) {
        avisar(comCodigo(QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao transferir dados da impressão para fila de Impressão!"), codigo));
        return codigo;
    }

    if (!trabalho.fechar()) {
        const int codigo = FilaImpressao::ultimoErro();
        registrar(fila, FilaImpressao::ultimoErroTexto());
        avisar(comCodigo(QCoreApplication::translate("zorla::SaidaImpressora", "Problemas ao escalonar impressão na fila de Impressão!"), codigo));
        return codigo;
    }
    // Queued, yet nothing prints while the queue is stopped: the operator is told, and the label
    // does not count as printed.
    if (!filaParada(fila).isEmpty()) {
        avisar(FilaImpressao::mensagemFilaParada(fila));
        return kCodigoFilaParada;
    }
    return 0;
}

} // namespace zorla

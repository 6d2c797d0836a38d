/*
 * Wraps the CUPS client calls that look up spooler queues and carry one job at a time to them. The
 * static lookups copy what they need into Qt strings and then free the destination. A job runs
 * through criarTrabalho, iniciarDocumento, escrever as often as needed and then fechar; these
 * steps depend on the m_trabalho, m_documento and m_http left by the ones before. A failed write
 * just sets m_escritaFalhou, which fechar reads to cancel the job instead of finishing it.
 */
#include "labels/FilaImpressao.h"

#include <QCoreApplication>

#include <cups/cups.h>

namespace zorla {

FilaImpressao::~FilaImpressao()
{
    // cancelar returns early when no job is open, so a connection left behind by a failed
    // criarTrabalho is closed by the second call.
    cancelar();
    desconectar();
}

QStringList FilaImpressao::filas()
{
    QStringList r;
    cups_dest_t *destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    for (int i = 0; i < n; ++i) {
        // Instances are option sets of a queue, not printers of their own.
        if (!destinos[i].instance)
            r << QString::fromUtf8(destinos[i].name);
    }
    cupsFreeDests(n, destinos);
    return r;
}

QString FilaImpressao::localizar(const QString &nome)
{
    const QByteArray n = nome.toUtf8();
    // CUPS takes a null name as the default destination, so an empty `nome` is passed as null
    // rather than as an empty string.
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.isEmpty() ? nullptr : n.constData(), nullptr);
    if (!destino)
        return QString();
    const QString r = QString::fromUtf8(destino->name);
    cupsFreeDests(1, destino);
    return r;
}

QString FilaImpressao::dispositivo(const QString &fila)
{
    const QByteArray n = fila.toUtf8();
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.isEmpty() ? nullptr : n.constData(), nullptr);
    if (!destino)
        return QString();
    // The text belongs to the destination's options, so it is copied before cupsFreeDests releases
    // them.
    const char *uri = cupsGetOption("device-uri", destino->num_options, destino->options);
    const QString r = uri ? QString::fromUtf8(uri) : QString();
    cupsFreeDests(1, destino);
    return r;
}

// An unknown queue gives false and leaves `motivos` untouched, so false does not prove that the
// queue exists.
bool FilaImpressao::parada(const QString &fila, QString *motivos)
{
    const QByteArray n = fila.toUtf8();
    cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, fila.isEmpty() ? nullptr : n.constData(), nullptr);
    if (!destino)
        return false;
    const char *estado = cupsGetOption("printer-state", destino->num_options, destino->options);
    const char *razoes = cupsGetOption("printer-state-reasons", destino->num_options, destino->options);
    // IPP printer-state 5: stopped.
    const bool r = estado && QByteArray(estado).trimmed() == "5";
    if (motivos)
        *motivos = razoes ? QString::fromUtf8(razoes) : QString();
    cupsFreeDests(1, destino);
    return r;
}

QString FilaImpressao::mensagemFilaParada(const QString &fila, bool relatorio)
{
    // QT_TRANSLATE_NOOP just marks the texts for extraction. The lookup happens in translate
    // below, whose context has to match the one given here.
    const char *texto = relatorio
                            ? QT_TRANSLATE_NOOP("zorla::FilaImpressao", "A fila de impressão %1 está parada: o relatório ficou aguardando na fila e só será "
                              "impresso quando a fila for liberada.\nPeça ao responsável pela impressora para liberar "
                              "a fila.")
                            : QT_TRANSLATE_NOOP("zorla::FilaImpressao", "A fila de impressão %1 está parada: a etiqueta ficou aguardando na fila e só será "
                              "impressa quando a fila for liberada.\nPeça ao responsável pela impressora para liberar "
                              "a fila.");
    return QCoreApplication::translate("zorla::FilaImpressao", texto).arg(fila);
}

int FilaImpressao::ultimoErro()
{
    // A success status left by an earlier request, such as 0, comes back as 0x0500, so a caller
    // cannot read a failure as success.
    const ipp_status_t estado = cupsLastError();
    return int(estado > IPP_STATUS_OK_EVENTS_COMPLETE ? estado : IPP_STATUS_ERROR_INTERNAL);
}

QString FilaImpressao::ultimoErroTexto()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool FilaImpressao::conectar()
{
    if (m_http)
        return true;
    // The server the station is configured for (CUPS_SERVER, client.conf, else the local one).
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    return m_http != nullptr;
}

void FilaImpressao::desconectar()
{
    if (m_http) {
        httpClose(m_http);
        m_http = nullptr;
    }
}

bool FilaImpressao::criarTrabalho(const QString &fila, const QString &titulo)
{
    // m_trabalho holds one id, so a job still open is cancelled before its id would be
    // overwritten.
    cancelar();
    if (!conectar())
        return false;
    const QByteArray f = fila.toUtf8();
    const QByteArray t = titulo.toUtf8();
    const int id = cupsCreateJob(m_http, f.constData(), t.constData(), 0, nullptr);
    // The fields change on success alone; after a failure m_trabalho is still 0 and
    // iniciarDocumento refuses.
    if (id <= 0)
        return false;
    m_fila = fila;
    m_trabalho = id;
    m_escritaFalhou = false;
    return true;
}

bool FilaImpressao::iniciarDocumento(const QString &nome, Formato formato)
{
    if (m_trabalho <= 0 || !m_http)
        return false;
    const QByteArray f = m_fila.toUtf8();
    const QByteArray d = nome.toUtf8();
    const char *tipo = formato == Formato::Texto ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;
    // The final 1 marks the job's last document. Any answer but HTTP_STATUS_CONTINUE means no data
    // may follow; m_documento then stays false and fechar cancels the job.
    if (cupsStartDocument(m_http, f.constData(), m_trabalho, d.constData(), tipo, 1) != HTTP_STATUS_CONTINUE)
        return false;
    m_documento = true;
    return true;
}

bool FilaImpressao::escrever(const QByteArray &dados)
{
    // Writing with no document open counts as a failed write, so fechar cancels the job even if
    // the caller ignored this result.
    if (!m_documento) {
        m_escritaFalhou = true;
        return false;
    }
    if (dados.isEmpty())
        return true;
    if (cupsWriteRequestData(m_http, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        m_escritaFalhou = true;
        return false;
    }
    return true;
}

bool FilaImpressao::fechar()
{
    if (m_trabalho <= 0)
        return true;
    if (m_escritaFalhou || !m_documento) {
        cancelar();
        return true;
    }
    const QByteArray f = m_fila.toUtf8();
    const ipp_status_t estado = cupsFinishDocument(m_http, f.constData());
    m_documento = false;
    // Whatever the answer, the job is the spooler's now: never cancelled behind the caller.
    m_trabalho = 0;
    desconectar();
    return estado <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

void FilaImpressao::cancelar()
{
    if (m_trabalho <= 0)
        return;
    const QByteArray f = m_fila.toUtf8();
    if (m_documento) {
        // Dropping the connection in the middle of the document makes the spooler discard what
        // it got of it; ending the document would hand it to the printer first.
        desconectar();
        m_documento = false;
    }
    // Reconnects when the branch above dropped the connection, because cancelling is a request of
    // its own.
    if (conectar())
        cupsCancelJob2(m_http, f.constData(), m_trabalho, 0);
    m_trabalho = 0;
    desconectar();
}

} // namespace zorla

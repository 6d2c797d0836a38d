#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct _http_s; // libcups's http_t, kept out of this header

namespace zorla {

// A queue of the station's print spooler (CUPS) and one job sent to it, step by step as the
// label writers report them: create the job, start its one document, write, finish. Each job
// talks to the spooler over a connection of its own, so label jobs running side by side never
// share one, and a document cut off in the middle can be abandoned by dropping that connection.
//
// A job that was created and not finished is cancelled when the object goes (also after a failed
// write), so a broken send never leaves half a label in the queue to print. One object per job,
// used by one thread.
class FilaImpressao
{
public:
    enum class Formato {
        Bruto, // the bytes go to the printer untouched (ZPL, printer lines)
        Texto, // plain UTF-8 text that the queue renders as a printed page
    };

    FilaImpressao() = default;
    ~FilaImpressao();
    FilaImpressao(const FilaImpressao &) = delete;
    FilaImpressao &operator=(const FilaImpressao &) = delete;

    // The queue names, in the spooler's list order (by name).
    static QStringList filas();
    // The queue `nome` stands for, with the spooler's spelling; for an empty name the default
    // destination. Empty when there is no such queue.
    static QString localizar(const QString &nome);
    // The device a queue sends to ("socket://10.0.0.5:9100", "usb://...", "file:..."); empty when
    // the spooler does not tell it.
    static QString dispositivo(const QString &fila);
    // The queue is stopped (paused by its administrator, or halted by its printer's failure): jobs
    // it accepts wait in it and nothing prints until it is started again. `motivos` gets the
    // spooler's reasons, for the log.
    static bool parada(const QString &fila, QString *motivos = nullptr);
    // The operator's message for a label (or a report) left waiting in a stopped queue.
    static QString mensagemFilaParada(const QString &fila, bool relatorio = false);

    // The spooler's status code (an IPP status) of this thread's last failed call, never a
    // success code: a failure the spooler did not answer counts as its internal error. And its words.
    static int ultimoErro();
    static QString ultimoErroTexto();

    bool criarTrabalho(const QString &fila, const QString &titulo);
    bool iniciarDocumento(const QString &nome, Formato formato);
    bool escrever(const QByteArray &dados);
    // Finishes the document: the job is queued for printing. After a failed write the job is
    // cancelled instead, and the close itself counts as done.
    bool fechar();
    void cancelar();

    QString fila() const { return m_fila; }
    int trabalho() const { return m_trabalho; }

private:
    bool conectar();
    void desconectar();

    ::_http_s *m_http = nullptr;
    QString m_fila;
    int m_trabalho = 0;
    bool m_documento = false;
    bool m_escritaFalhou = false;
};

} // namespace zorla

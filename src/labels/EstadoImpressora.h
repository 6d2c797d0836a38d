#pragma once

#include <QByteArray>
#include <QString>

namespace zorla {

// What a ZPL printer on a serial line or behind a network queue says of itself when asked its host status ("~HS"): the
// printer answers at once, even in the middle of a label, with three framed strings (STX ... ETX)
// whose flags tell paper out and pause (first string) and head open (second string). A printer
// that cannot print is refused a label before it is sent, with its state in the operator's words,
// instead of holding the label (and the station) until someone notices.
//
// A printer that does not answer (not a ZPL printer, a line wired for sending only, a printer
// switched off) is not judged here: the send then meets the port's own time limit.
class EstadoImpressora
{
public:
    enum class Situacao {
        Pronta,
        SemPapel,
        CabecaAberta,
        Pausada,
        SemResposta, // asked, and no complete answer in time
        NaoConsultada, // not a serial line, or the line could not be opened to ask
    };

    // Asks the printer behind `alvo` (a port name of the device map or a path) and waits at most
    // `prazoMs` for its answer (and half a second at most for the line to take the question).
    // Only a serial line is asked; anything else is NaoConsultada.
    // "GENERIC" asks the printer of the queue a raw send to it would use, when that queue's device
    // is a network printer (socket://host:port).
    static EstadoImpressora consultar(const QString &alvo, int prazoMs = 1000);
    // The printer behind a spooler queue whose device is socket://host[:port] (port 9100 when
    // none is given), asked over a connection of its own; any other queue is NaoConsultada.
    static EstadoImpressora consultarFila(const QString &fila, int prazoMs = 1000);
    // The state that an answer to "~HS" tells (SemResposta when it is not a complete answer).
    static EstadoImpressora interpretar(const QByteArray &resposta);

    Situacao situacao() const { return m_situacao; }
    // The printer must not be sent a label: paper out, head open or paused.
    bool recusa() const;
    // The operator's message for a refusal (empty for any other state).
    QString mensagem(const QString &alvo) const;
    // The answer as it came, for the log.
    QByteArray resposta() const { return m_resposta; }

private:
    Situacao m_situacao = Situacao::NaoConsultada;
    QByteArray m_resposta;
};

} // namespace zorla

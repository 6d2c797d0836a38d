#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTimer>

namespace zorla {

class Connection;

// Where the module hears about lost and restored sessions, and the retry loop of a session that
// could not be re-established at once. One object for the process, living on the screen thread
// (its timer runs there); the access layer reports from any thread.
//
// The loop tries again after 1, 2, 3, 5, 5, ... seconds and says every second how long is left
// (aguardando), so a screen can show a countdown instead of piling up messages.
class AvisosSessao : public QObject
{
    Q_OBJECT
public:
    static AvisosSessao *instancia();

    // A new loss: its number, unique for the process's life.
    quint64 novoEpisodio();
    // True the first time it is asked for a loss: the operator is told once per loss.
    bool primeiroAviso(quint64 episodio);

    // The access layer: a session could not be re-established; keep trying.
    void agendar(Connection *conexao);
    // The connection goes away: stop trying.
    void esquecer(Connection *conexao);
    // Tries every waiting session now (a "try now" button); what does not come back keeps waiting.
    void tentarAgora();

    // Reported by the access layer (any thread).
    void notificarPerdida(Connection *conexao, quint64 episodio);
    void notificarRestabelecida(Connection *conexao, quint64 episodio);

    // Sessions waiting for a retry.
    int aguardandoCount() const;

signals:
    void perdida(quintptr conexao, quint64 episodio);
    void aguardando(quintptr conexao, int segundos);
    void restabelecida(quintptr conexao, quint64 episodio);

private:
    AvisosSessao();
    void tique();
    void tentar(Connection *conexao);

    struct Espera
    {
        int restante = 1;
        int tentativas = 0;
    };
    mutable QMutex m_mutex;
    quint64 m_ultimoEpisodio = 0;
    QSet<quint64> m_avisados;
    QHash<Connection *, Espera> m_esperas;
    QTimer m_timer;
};

} // namespace zorla

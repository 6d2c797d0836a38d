#pragma once

#include "SimulatedDevice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace zorla::sim {

// A thermal label printer as the plant floor has them: on a serial or parallel line (a
// pseudo-terminal under a port name in the device map, such as "LPT1" or "COM6") and/or on a raw
// TCP port of the loopback, the port 9100 service that print queues with a socket://host:9100
// device feed. It prints nothing: it keeps every job it receives, byte for byte, in the order the
// jobs end, and announces each one.
//
// A job is one TCP connection, from connect to close; on the line, what arrives until the line
// stays quiet for fimPorSilencio() ms (the I/O timeout with which printers on ports end a job).
// A printer that stops reading (pausar) takes no data: on the line it holds the station's output
// with XOFF at once (XON when it reads again), on a connection the buffers fill up and the sender
// waits, as with the real thing.
//
// It answers the ZPL host status question "~HS" (taken out of the job's bytes) at once, with its
// three status strings; their flags tell the state set with setEstado (paper out, head open,
// paused). The state changes only the answer: what to do about it is the station's business.
// Every public function may be called from any thread.
class LabelPrinterSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    struct Trabalho
    {
        int numero = 0;  // 1, 2, ... in the order the jobs ended
        QString origem;  // the port name, or "tcp 127.0.0.1:<the client's port>"
        QByteArray dados;
    };

    enum class Estado { Pronta, SemPapel, CabecaAberta, Pausada };

    explicit LabelPrinterSimulator(QObject *parent = nullptr);
    ~LabelPrinterSimulator() override;

    // The line under a port name in the device map. Closing it ends the job in progress.
    bool abrirPty(const QString &nomePorta);
    void fecharPty();

    // Listens on 127.0.0.1 (port 0: any free port); returns the port, 0 on failure.
    quint16 abrirTcp(quint16 porta = 0);
    quint16 portaTcp() const;
    void fecharTcp();

    // Quiet time that ends a job on the line (default 500 ms).
    void setFimPorSilencio(int ms);
    int fimPorSilencio() const;

    // Stops reading (true) or reads again.
    void pausar(bool pausada);
    bool pausada() const;

    void setEstado(Estado estado);
    Estado estado() const;
    // "ok", "paper-out", "head-open", "pause" (the control command's words); false for others.
    static bool estadoDeTexto(const QString &texto, Estado *estado);
    static QString textoDoEstado(Estado estado);
    // The answer to "~HS" in the given state.
    static QByteArray respostaEstado(Estado estado);
    // How many "~HS" questions were answered.
    int consultasEstado() const;

    QList<Trabalho> trabalhos() const;
    int quantidadeTrabalhos() const;
    void limparTrabalhos();
    // Waits until at least `quantidade` jobs have ended, running the caller's events meanwhile
    // (the simulator may live in the caller's thread). False when the time ran out.
    bool esperarTrabalhos(int quantidade, int ms = 10000) const;

    // Received bytes for a person to read: UTF-8 when they are UTF-8 (else one character per
    // byte), line breaks as lines, other control characters and undecodable bytes as \xNN.
    static QString textoLegivel(const QByteArray &dados);

signals:
    void trabalhoConcluido(int numero, const QString &origem, const QByteArray &dados);

private:
    void recebidoNaLinha(const QByteArray &dados);
    void concluirTrabalhoDaLinha();
    void concluir(const QString &origem, const QByteArray &dados);
    void lerConexao(QTcpSocket *c);
    // Takes every "~HS" out of `dados` and answers each through `responder`.
    void responderConsultas(QByteArray &dados, const std::function<void(const QByteArray &)> &responder);
    void concluirConexao(QTcpSocket *c);

    QTimer *m_silencio = nullptr;
    QByteArray m_linha;      // the line's job in progress
    QTcpServer *m_servidor = nullptr;
    // Each open connection's job so far: its origin (taken at connect, the peer is gone by the
    // close) and the bytes taken from it.
    QHash<QTcpSocket *, std::pair<QString, QByteArray>> m_conexoes;
    bool m_pausada = false;
    Estado m_estado = Estado::Pronta;
    int m_consultas = 0;
    QList<Trabalho> m_trabalhos;
    int m_numero = 0;
};

} // namespace zorla::sim

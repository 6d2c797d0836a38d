#pragma once

#include "SimulatedDevice.h"

#include <QByteArray>
#include <QList>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace zorla::sim {

// A scale indicator that streams its reading every `intervalo` ms, on a pseudo-terminal and/or
// to the clients of a TCP server on the loopback. Frame layouts:
//  Posicional: [start] status weight-digits [end]   e.g. STX "E003500" ETX = 350.0 kg stable
//  Sequencial: [start] sequence " " weight-digits [end]; the sequence counts the loads
//  Colchetes:  "[" ["U" while swinging] weight with a point "]" CR LF, e.g. "[U350.25]"
// Loads swing for a few frames and then settle, like a half hung on the hook.
// Every public function may be called from any thread.
class ScaleSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    enum class Layout { Posicional, Sequencial, Colchetes };
    struct Formato
    {
        Layout layout = Layout::Posicional;
        int inicio = 2;        // start character code, 0 for none (not used by Colchetes)
        int fim = 3;           // end character code, 0 for none (not used by Colchetes)
        char estavel = 'E';    // status character of a stable reading
        char instavel = 'I';   // and of a swinging one
        int digitos = 6;       // weight digits (zero padded; negative weights use a leading '-')
        int decimais = 1;      // implied decimals (Colchetes: decimals after the point)
    };
    struct Passo
    {
        double peso = 0;
        bool estavel = true;
        int quadros = 1;       // frames this reading is sent for
    };

    explicit ScaleSimulator(QObject *parent = nullptr);
    ~ScaleSimulator() override;

    // The pseudo-terminal under a port name in the device map; starts streaming.
    bool abrirPty(const QString &nomePorta);

    void setFormato(const Formato &f);
    Formato formato() const;
    // Milliseconds between frames (default 50).
    void setIntervalo(int ms);
    // Starts streaming (abrirPty / abrirTcp start it too).
    void iniciar();
    void parar();

    // Listens on 127.0.0.1 (port 0: any free port); returns the port, 0 on failure.
    quint16 abrirTcp(quint16 porta = 0);
    quint16 portaTcp() const;
    int clientesTcp() const;
    void fecharTcp();

    // A load hung on the scale: swings around `peso` for `quadrosOscilando` frames, then stable.
    void carregar(double peso, int quadrosOscilando = 6);
    // The scale emptied (the half taken off): swings down, then a stable zero.
    void esvaziar(int quadrosOscilando = 3);
    // Keeps swinging around the current load until estabilizar() or oscilar(false).
    void oscilar(bool sim);
    void estabilizar();
    // An exact reading from now on.
    void definirPeso(double peso, bool estavel);
    // Readings to send in this order, then the last one stays.
    void roteiro(const QList<Passo> &passos);
    // A scale that is switched off: nothing is sent while set.
    void silenciar(bool sim);

    double peso() const;       // the load (the value it settles on)
    bool estavel() const;      // what the next frame says
    int sequencia() const;
    qint64 quadrosEnviados() const;

    // The frame of a reading in the current format (exposed for tests and the demo).
    QByteArray quadro(double peso, bool estavel) const;
    // Sends one frame of the current reading now.
    void enviarAgora();

private:
    void tique();
    QByteArray montarQuadro(double peso, bool estavel) const;
    void enviar(const QByteArray &q);

    Formato m_formato;
    QTimer *m_timer = nullptr;
    QTcpServer *m_servidor = nullptr;
    QList<QTcpSocket *> m_clientes;
    int m_intervalo = 50;
    double m_alvo = 0;
    double m_amplitude = 0;
    int m_quadrosOscilando = 0;
    bool m_oscilarSempre = false;
    bool m_definido = false;   // definirPeso: send exactly m_alvo / m_estavelDefinido
    bool m_estavelDefinido = true;
    bool m_silencioso = false;
    int m_sinal = 1;
    int m_sequencia = 0;
    qint64 m_enviados = 0;
    QList<Passo> m_roteiro;
};

} // namespace zorla::sim

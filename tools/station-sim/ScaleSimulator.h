#pragma once

#include "SimulatedDevice.h"

#include "devices/TParametrizacaoPeriferico.h"

#include <QByteArray>
#include <QList>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace zorla::sim {

// A scale indicator that streams its reading every `intervalo` ms, on a pseudo-terminal and/or
// to the clients of a TCP server on the loopback; each of the two lines has a frame layout of its
// own (a station may read one scale serially and another, bracketed, over TCP). Layouts:
//  Posicional: [start] status weight-digits [end]   e.g. STX "E003500" ETX = 350.0 kg stable
//  Sequencial: [start] sequence " " weight-digits [end]
//  Colchetes:  "[" ["U" while swinging] weight with a point, zero padded "]" CR LF: "[U0350.25]"
// or any positional layout a station record describes (formatoDoRegistro).
// Loads swing for a few frames and then settle, like a half hung on the hook.
// Sequence-numbered indicators carry no swing mark: a frame under a number is a settled
// weighing, and a new number starts a new one. So the scale gives a load a new number only once
// it settled (or changed while settled), and sends nothing on a sequence-numbered line while it
// swings.
// Every public function may be called from any thread.
class ScaleSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    enum class Layout { Posicional, Sequencial, Colchetes };
    enum class Linha { Pty, Tcp };
    struct Formato
    {
        Layout layout = Layout::Posicional;
        int inicio = 2;        // start character code, 0 for none
        int fim = 3;           // end character code, 0 for none (Colchetes: 0 is CR LF)
        char estavel = 'E';    // status character of a stable reading
        char instavel = 'I';   // and of a swinging one
        int digitos = 6;       // weight field width: digits, zero padded (a negative weight takes
                               // a leading '-'); Colchetes: characters with the point
        int decimais = 1;      // implied decimals (Colchetes: decimals after the point)
        // Where the station reads each field: 1-based positions in the frame as its framer
        // delivers it (the start character is position 1; CR and LF do not count). With
        // posicaoPeso 0 (Posicional) or posicaoSequencia 0 (Sequencial) the fields follow one
        // another as drawn above; otherwise unused positions are blanks.
        int posicaoStatus = 0; // 0: no status character (stability by repeated readings)
        int posicaoPeso = 0;
        int posicaoSequencia = 0; // the number, a blank, then the weight digits
        int digitosSequencia = 0; // the number zero padded to this width; 0: as needed
        int tamanhoQuadro = 0;    // whole frame padded with blanks to this size; 0: as built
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

    // The layouts a station record describes: PROTOCOLO_CAPTURA_PESO 2 is Colchetes (padded to
    // TAMANHO_STRING), FORMA_ENVIO_PESO 1 Sequencial at POSICAO_INICIO_SEQ_PESAGEM, otherwise
    // Posicional at POSICOES_PESO (status at POSICOES_ESTAB when it is set); INICIO_STRING,
    // FIM_STRING, NUMERO_DECIMAIS, CARACTER_ESTAB and TAMANHO_BUFFER as the station reads them.
    static Formato formatoDoRegistro(const TParametrizacaoPeriferico &r);
    // The three named layouts of the commands: positional, sequence, bracketed (false otherwise).
    static bool formatoDoNome(const QString &nome, Formato *f);

    // Both lines' layout / one line's.
    void setFormato(const Formato &f);
    void setFormato(Linha linha, const Formato &f);
    Formato formato(Linha linha = Linha::Pty) const;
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

    // The frame of a reading in a line's layout under the current sequence number (exposed for
    // tests and the demo).
    QByteArray quadro(double peso, bool estavel, Linha linha = Linha::Pty) const;
    // Sends one frame of the current reading now.
    void enviarAgora();

private:
    void tique();
    QByteArray montarQuadro(const Formato &f, double peso, bool estavel) const;

    Formato m_formatoPty;
    Formato m_formatoTcp;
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
    bool m_numerado = false;   // the settled reading has its number
    double m_pesoNumerado = 0;
    qint64 m_enviados = 0;
    QList<Passo> m_roteiro;
};

} // namespace zorla::sim

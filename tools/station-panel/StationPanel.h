#pragma once

#include "devices/TParametrizacaoPeriferico.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QTimer;

namespace zorla::sim {
class StationSimulator;
}

namespace zorla {

// The demo station's devices on a desk window: the barcode reader, the pH meter and the scale
// run as simulators (pseudo-terminals in the device map of the working folder, the scale
// optionally also a TCP server on the loopback) and the buttons act on them. Closing the window
// stops the simulators, which removes their device map entries.
class StationPanel : public QWidget
{
    Q_OBJECT
public:
    struct Opcoes
    {
        QString leitor = QStringLiteral("COM1");
        QString ph = QStringLiteral("COM2");
        QString balanca = QStringLiteral("COM3");
        int portaTcp = -1;            // the scale on 127.0.0.1 too: -1 no, 0 any free port
        QString layout = QStringLiteral("positional"); // positional, sequence or bracketed
        QString layoutTcp;            // the TCP line's; empty: the same as `layout`
        int intervaloMs = 50;         // between scale frames
        QStringList codigos;          // offered in the reader's drop-down
        // The station's scale items as the ERP describes them (StationSimulator::balancasDaEstacao):
        // when given, the scale lines are these items' (port, TCP port and layout each) instead
        // of `balanca`, `portaTcp` and the layouts.
        QList<TParametrizacaoPeriferico> itensBalanca;
        // Local socket taking the simulators' text commands (station-sim's README); empty: none.
        QString controle;
        // The label printer's line (a port of the device map); empty: no printer.
        QString impressora = QStringLiteral("LPT1");
        // RFID antenna reader under this port name ("COM7"); empty: none.
        QString antena;
        // Signal light's HTTP service on 127.0.0.1: -1 none, 0 any free port; its command numbers.
        int portaSemaforo = -1;
        int cmdVermelho = 1;
        int cmdVerde = 2;
        int cmdApagar = 3;
    };

    static bool layoutValido(const QString &layout);

    explicit StationPanel(const Opcoes &opcoes, QWidget *parent = nullptr);
    ~StationPanel() override;

    // What could not be set up ("COM1: ..."); empty when every device is open.
    QStringList falhas() const { return m_falhas; }
    // What did not open but leaves the panel usable (a station TCP port taken on this machine).
    QStringList avisos() const { return m_avisos; }
    // One line per open device ("COM1 /dev/pts/4", "tcp 127.0.0.1:4001").
    QStringList dispositivos() const { return m_dispositivos; }
    quint16 portaTcp() const { return m_portaTcp; }
    quint16 portaSemaforo() const { return m_portaSemaforo; }
    // nullptr once stopped.
    sim::StationSimulator *simulador() const { return m_sim.get(); }
    // Stops the devices (their device map entries go with them) and disables the controls.
    void parar();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void montarTela(const Opcoes &opcoes);
    void abrirDispositivos(const Opcoes &opcoes);
    bool lerPeso(double *peso);
    void atualizarLeitura();
    void avisar(const QString &texto);

    std::unique_ptr<sim::StationSimulator> m_sim;
    QStringList m_falhas;
    QStringList m_avisos;
    QStringList m_dispositivos;
    quint16 m_portaTcp = 0;
    quint16 m_portaSemaforo = 0;
    int m_decimais = 1;

    QLineEdit *m_peso = nullptr;
    QLabel *m_leitura = nullptr;
    QLineEdit *m_codigo = nullptr;
    QComboBox *m_codigos = nullptr;
    QLineEdit *m_ph = nullptr;
    QWidget *m_grupoRfid = nullptr;
    QLineEdit *m_tag = nullptr;
    QPushButton *m_lerTag = nullptr;
    QLabel *m_semaforo = nullptr;
    QPlainTextEdit *m_etiquetas = nullptr; // what the label printer received, job by job
    QLabel *m_estado = nullptr;
    QLabel *m_mensagem = nullptr;
    QTimer *m_relogio = nullptr;
    QList<QWidget *> m_controles;
};

} // namespace zorla

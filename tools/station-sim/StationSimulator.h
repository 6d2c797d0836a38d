#pragma once

#include "devices/TParametrizacaoPeriferico.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QThread;

namespace zorla {
class Connection;
}

namespace zorla::sim {

class BarcodeReaderSimulator;
class LabelPrinterSimulator;
class PhMeterSimulator;
class RfidAntennaSimulator;
class ScaleSimulator;
class SignalLightSimulator;

// The station's devices together (scale, reader, pH meter, a label printer, an RFID antenna
// and its signal light), with the text commands the demo and people at a
// terminal use (see README.md). With `threadPropria` the devices run in a thread of their own,
// so they keep sending while the caller blocks (what a test of a blocking read needs).
class StationSimulator : public QObject
{
    Q_OBJECT
public:
    explicit StationSimulator(bool threadPropria = true, QObject *parent = nullptr);
    ~StationSimulator() override;

    ScaleSimulator *balanca() const { return m_balanca; }
    BarcodeReaderSimulator *leitor() const { return m_leitor; }
    PhMeterSimulator *phmetro() const { return m_ph; }
    LabelPrinterSimulator *impressora() const { return m_impressora; }
    RfidAntennaSimulator *antena() const { return m_antena; }
    SignalLightSimulator *semaforo() const { return m_semaforo; }

    // Runs one command line; the answer starts with "ok" or "erro".
    QString comando(const QString &linha);
    static QString ajuda();

    // Accepts command lines on a local socket (one answer line per command line).
    bool escutarControle(const QString &caminho);
    QString caminhoControle() const;

    // A station record from "KEY=VALUE" words naming its ERP columns (INICIO_STRING=2
    // POSICOES_PESO=4 ...); the keys the scale layouts read, see README.md. False with `erro`
    // set for an unknown key or a value that is not a number.
    static bool registroDeCampos(const QStringList &campos, TParametrizacaoPeriferico *r, QString *erro);
    // The station's scale items as the ERP holds them (default item first). DbError propagates.
    static QList<TParametrizacaoPeriferico> balancasDaEstacao(Connection &conexao, int empresa,
                                                               const QString &estacao);
    // Plays the station's first serial item on a pseudo-terminal under its port name and its
    // first TCP item on its port of 127.0.0.1, each line in its item's layout. One answer line
    // per line opened ("ok COM3 /dev/pts/4", "ok 127.0.0.1:4001", or "erro ...").
    QStringList abrirBalancasDaEstacao(const QList<TParametrizacaoPeriferico> &itens);

signals:
    void sairPedido();

private:
    QThread *m_thread = nullptr;
    ScaleSimulator *m_balanca;
    BarcodeReaderSimulator *m_leitor;
    PhMeterSimulator *m_ph;
    LabelPrinterSimulator *m_impressora;
    RfidAntennaSimulator *m_antena;
    SignalLightSimulator *m_semaforo;
    QLocalServer *m_controle = nullptr;
    quint16 m_portaTcpDesligada = 0; // the TCP scale's port while it is unplugged
};

} // namespace zorla::sim

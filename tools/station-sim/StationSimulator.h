#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QThread;

namespace zorla::sim {

class BarcodeReaderSimulator;
class PhMeterSimulator;
class ScaleSimulator;

// The station's three devices together, with the text commands the demo and people at a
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

    // Runs one command line; the answer starts with "ok" or "erro".
    QString comando(const QString &linha);
    static QString ajuda();

    // Accepts command lines on a local socket (one answer line per command line).
    bool escutarControle(const QString &caminho);

signals:
    void sairPedido();

private:
    QThread *m_thread = nullptr;
    ScaleSimulator *m_balanca;
    BarcodeReaderSimulator *m_leitor;
    PhMeterSimulator *m_ph;
    QLocalServer *m_controle = nullptr;
};

} // namespace zorla::sim

#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>

#include <type_traits>

namespace zorla::sim {

class PseudoTerminal;

// Common ground of the device simulators: a pseudo-terminal registered under a port name in
// the station's device map (removed again when the simulator goes), and a public API that is
// safe to call from any thread: calls run in the simulator's own thread (tests move simulators
// to a thread of their own, so that a device keeps sending while the station blocks on a read).
class SimulatedDevice : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedDevice(QObject *parent = nullptr);
    ~SimulatedDevice() override;

    // Creates the pseudo-terminal and maps `nomePorta` ("COM3") to it. False when either fails.
    bool abrirPty(const QString &nomePorta);
    void fecharPty();
    // The device unplugged: its pseudo-terminal goes away (the station's open line hangs up and
    // the device node disappears) while the device map keeps the name, leading to no device, as
    // a stable name of a pulled-out adapter does. Plug it back with abrirPty under the name
    // nomeDesligado() gives: a new pseudo-terminal under the same name.
    void desligarPty();
    QString nomeDesligado() const;
    QString nomePorta() const;
    QString caminho() const;
    // What the station sent to the device.
    QByteArray recebido() const;

protected:
    // Runs f in this object's thread and returns its result.
    template <typename F>
    auto naThread(F &&f) const -> std::invoke_result_t<F>
    {
        using R = std::invoke_result_t<F>;
        auto *self = const_cast<SimulatedDevice *>(this);
        if (QThread::currentThread() == thread()) {
            return f();
        } else if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(self, std::forward<F>(f), Qt::BlockingQueuedConnection);
        } else {
            R r{};
            QMetaObject::invokeMethod(self, std::forward<F>(f), Qt::BlockingQueuedConnection, &r);
            return r;
        }
    }

    qint64 escreverPty(const QByteArray &dados);
    PseudoTerminal *pty() const { return m_pty; }

private:
    PseudoTerminal *m_pty = nullptr;
    QString m_nomePorta;
    QString m_nomeDesligado;
};

} // namespace zorla::sim

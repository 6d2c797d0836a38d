#pragma once

#include <QByteArray>
#include <QString>

namespace zorla {

// A label printer reached by opening its target as a file: a port stored under its logical name
// ("LPT1", "COM3", "PRN"), resolved through the station's device map, or a path (a file, a
// printer device, a share mounted on the station) taken exactly as written.
//
// A port must already exist: a printer that is not connected is a failure to open, never a new
// file beside the devices. A path is created or overwritten. The port keeps the line settings it
// has (the writers set none), and opening never waits for a modem carrier.
//
// One label is one write: a line that goes away in the middle leaves a short write, reported
// as a failed send, and the rest of that label is dropped with the descriptor, so no later
// label ever continues it. A printer that stops taking data (paper out) holds the write until it
// takes it again or its line goes. One object per label, used by one thread.
class PortaImpressora
{
public:
    PortaImpressora() = default;
    ~PortaImpressora();
    PortaImpressora(const PortaImpressora &) = delete;
    PortaImpressora &operator=(const PortaImpressora &) = delete;

    // "COMn", "LPTn" or "PRN" in any case (the names a station stores for its ports).
    static bool nomeLogico(const QString &alvo);
    // The file a target opens: logical names through the device map, anything else as written.
    static QString caminho(const QString &alvo);

    bool abrir(const QString &alvo);
    bool aberta() const { return m_fd >= 0; }
    // Writes all of `dados` in one call; false when the line took less (or nothing).
    bool escrever(const QByteArray &dados);
    // Closes the descriptor (also when a write failed); false when closing reports an error.
    bool fechar();

    // The system's words for the last failure, for the log.
    QString erro() const { return m_erro; }

private:
    int m_fd = -1;
    QString m_erro;
};

} // namespace zorla

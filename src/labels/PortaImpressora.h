#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QDeadlineTimer;

namespace zorla {

// A label printer reached by opening its target as a file: a port stored under its logical name
// ("LPT1", "COM3", "PRN"), resolved through the station's device map, or a path (a file, a
// printer device, a share mounted on the station) taken exactly as written.
//
// A port must already exist: a printer that is not connected is a failure to open, never a new
// file beside the devices. A path is created or overwritten. The port keeps the line settings it
// has (the writers set none), and opening never waits for a modem carrier.
//
// One label is one send: a line that goes away in the middle is reported as a failed send, and
// the rest of that label is dropped with the descriptor, so no later label ever continues it.
// A printer that stops taking data (paper out, paused, flow control held) is waited for a bounded
// time only (prazoEscritaMs): a send that has not gone out by then fails as timed out, what is
// still queued on the line is discarded, and the label counts as not printed. So no writer, on
// the screen thread or in a label job, ever hangs on a printer.
//
// Every open port can be given up from another thread (cancelarTodas, when the module is
// unloaded): a send or a status question waiting on it ends at once as cancelled.
// One object per print (one label, or the labels of one print), used by one thread.
class PortaImpressora
{
public:
    PortaImpressora();
    ~PortaImpressora();
    PortaImpressora(const PortaImpressora &) = delete;
    PortaImpressora &operator=(const PortaImpressora &) = delete;

    // "COMn", "LPTn" or "PRN" in any case (the names a station stores for its ports).
    static bool nomeLogico(const QString &alvo);
    // The file a target opens: logical names through the device map, anything else as written.
    static QString caminho(const QString &alvo);
    // The target is a serial line (a terminal device): a printer there can answer questions.
    static bool linhaSerial(const QString &alvo);

    // How long a send waits for a printer that stops taking data, in ms (default 5000).
    static int prazoEscritaMs();
    static void setPrazoEscritaMs(int ms);

    // Ends every wait of every open port, now and until permitirNovamente(): the module is going.
    static void cancelarTodas();
    static void permitirNovamente();

    // `leitura`: opened for reading too (a status question on a serial line).
    bool abrir(const QString &alvo, bool leitura = false);
    bool aberta() const { return m_fd >= 0; }
    // Sends all of `dados`, waiting at most prazoEscritaMs() for the printer to take them; false
    // when it did not (esgotado() then tells a printer that stopped taking data from a lost line).
    // `prazoMs` below 0: prazoEscritaMs().
    bool escrever(const QByteArray &dados, int prazoMs = -1);
    // Reads what arrives until `completo` says it is all there or `ms` passed; what arrived.
    QByteArray lerAte(const std::function<bool(const QByteArray &)> &completo, int ms);
    // Drops what the line received and nobody read (an old answer).
    void descartarRecebido();
    // Makes the next send land as if the target had been opened again for it: a regular file is
    // rewound, and emptied when a path (opening empties a path, not a logical name); a device or
    // a pipe just takes the next bytes. So several labels of one print share one open with the
    // bytes each target holds unchanged. False when the file cannot be rewound or emptied.
    bool recomecar();
    // Closes the descriptor (also when a write failed); false when closing reports an error.
    bool fechar();

    bool esgotado() const { return m_esgotado; }
    bool cancelado() const { return m_cancelado; }
    // The system's words for the last failure, for the log.
    QString erro() const { return m_erro; }

private:
    bool esvaziarLinha(const QDeadlineTimer &prazo);
    // Waits for the descriptor (POLLOUT or POLLIN) or a cancellation; 1 ready, 0 time out, -1 other.
    int aguardar(short evento, int ms);

    int m_fd = -1;
    bool m_esvaziaAoAbrir = false; // opened with O_TRUNC: a path, not a logical name
    bool m_arquivoRegular = false;
    bool m_terminal = false;       // a serial line
    int m_cancelar = -1; // eventfd signalled by cancelarTodas
    bool m_esgotado = false;
    bool m_cancelado = false;
    QString m_erro;
};

} // namespace zorla

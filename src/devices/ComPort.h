#pragma once

#include <QObject>
#include <QString>

class QSerialPort;
class QIODevice;

namespace zorla {

class IniFile;

// A station serial port: the settings the plant stores per device (in the ERP and in
// "PORT.INI"), the logical device name ("COM3", or an absolute path) resolved through the
// station's device map when it opens, and the events the screens hook (before open, after
// open, after close, characters received).
// The object's objectName is the component name, which is also its "PORT.INI" section
// ("ComPortBalanca", "ComPortLeitor", "ComPortLeitorPH").
// Opening is exclusive (QSerialPort's lock): a port open elsewhere, this program included,
// does not open twice.
class ComPort : public QObject
{
    Q_OBJECT
public:
    enum class BaudRate { Custom, Br110, Br300, Br600, Br1200, Br2400, Br4800, Br9600, Br14400, Br19200,
                          Br38400, Br56000, Br57600, Br115200, Br128000, Br256000 };
    enum class StopBits { One, OneAndHalf, Two };
    enum class DataBits { Five, Six, Seven, Eight };
    enum class Parity { None, Odd, Even, Mark, Space };
    enum class FlowControl { Hardware, Software, None, Custom };

    explicit ComPort(QObject *parent = nullptr);
    ~ComPort() override;

    // Starting settings: COM1, 9600 baud, 8 data bits, no parity, one stop bit, no flow control.
    QString port() const { return m_porta; }
    void setPort(const QString &nome) { m_porta = nome; }
    BaudRate baudRate() const { return m_baud; }
    void setBaudRate(BaudRate b) { m_baud = b; }
    int customBaudRate() const { return m_baudPersonalizado; }
    void setCustomBaudRate(int b) { m_baudPersonalizado = b; }
    // Bits per second the settings stand for (the custom rate for BaudRate::Custom).
    int baudRateValue() const;
    StopBits stopBits() const { return m_paradas; }
    void setStopBits(StopBits s) { m_paradas = s; }
    DataBits dataBits() const { return m_dados; }
    void setDataBits(DataBits d) { m_dados = d; }
    Parity parity() const { return m_paridade; }
    void setParity(Parity p) { m_paridade = p; }
    FlowControl flowControl() const { return m_fluxo; }
    void setFlowControl(FlowControl f) { m_fluxo = f; }
    // Reader and pH meter ports hold RTS as handshake and keep DTR off; the scale keeps both off.
    bool outCtsFlow() const { return m_outCts; }
    void setOutCtsFlow(bool v) { m_outCts = v; }
    // Null characters received are dropped while this is set.
    bool discardNull() const { return m_descartarNulos; }
    void setDiscardNull(bool v) { m_descartarNulos = v; }

    // The rate of a plain number, when it is one of the listed rates.
    static bool baudRateFromNumber(int bps, BaudRate *saida);
    static int baudRateNumber(BaudRate b);

    // Resolves the device name, opens it exclusively and applies the settings. Emits beforeOpen
    // (handlers may still change settings and framing) and, on success, afterOpen. False, with
    // errorString(), when it cannot open; never throws.
    bool open();
    void close();
    bool connected() const;
    QString errorString() const { return m_erro; }
    // The device path the last open used.
    QString systemLocation() const { return m_caminho; }

    void clearBuffers(bool entrada = true, bool saida = true);
    // Everything received so far (without the nulls when discardNull is set).
    QByteArray lerTudo();
    // Waits up to `ms` for data and reads at most `maximo` bytes, without handing anything to
    // the bound packet framer (the scale search reads the port directly).
    QByteArray lerDireto(int maximo, int ms);
    qint64 write(const QByteArray &dados);

    // The port's basic settings in the component's section of an INI file (see "PORT.INI").
    void storeSettings(IniFile &ini) const;
    void loadSettings(const IniFile &ini);

    QIODevice *device() const;

signals:
    void beforeOpen();
    void afterOpen();
    void afterClose();
    // Characters arrived (read them with lerTudo).
    void rxChar();
    // The device went away under the open line (an adapter pulled out, the other end of a
    // pseudo-terminal closed): the port has closed itself (afterClose came first).
    void linhaPerdida(const QString &erro);

private:
    bool aplicarConfiguracao();
    void falhaDaLinha();

    QSerialPort *m_serial = nullptr;
    QString m_porta = QStringLiteral("COM1");
    QString m_caminho;
    BaudRate m_baud = BaudRate::Br9600;
    int m_baudPersonalizado = 9600;
    StopBits m_paradas = StopBits::One;
    DataBits m_dados = DataBits::Eight;
    Parity m_paridade = Parity::None;
    FlowControl m_fluxo = FlowControl::None;
    bool m_outCts = false;
    bool m_descartarNulos = false;
    bool m_leituraDireta = false;
    bool m_falhando = false;
    int m_abertura = 0; // counts openings: a failure seen on one line never closes the next
    QString m_erro;
};

} // namespace zorla

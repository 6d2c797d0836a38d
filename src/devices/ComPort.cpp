/*
 * Drives a serial line through QSerialPort and keeps its settings as fields that are applied each
 * time the line opens. open() resolves the port name to a device path, opens it, then configures
 * it, and a refused setting closes it again. Arriving data is announced by rxChar and fetched with
 * lerTudo(), while lerDireto() waits for it in the call with that signal held back. A dead line is
 * closed from the event loop and reported by linhaPerdida. The settings are saved and loaded in an
 * ini section named after the object.
 */
#include "devices/ComPort.h"

#include "devices/DeviceMap.h"
#include "devices/IniFile.h"

#include <QSerialPort>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace zorla {

namespace {

struct Taxa
{
    ComPort::BaudRate taxa;
    int bps;
    const char *texto;
};

// Links each rate to its number and to the text matched in the ini file. Custom has no row, so
// baudRateNumber() gives 0 for it and baudRateValue() takes the number from its own field.
constexpr Taxa kTaxas[] = {
    {ComPort::BaudRate::Br110, 110, "110"},       {ComPort::BaudRate::Br300, 300, "300"},
    {ComPort::BaudRate::Br600, 600, "600"},       {ComPort::BaudRate::Br1200, 1200, "1200"},
    {ComPort::BaudRate::Br2400, 2400, "2400"},    {ComPort::BaudRate::Br4800, 4800, "4800"},
    {ComPort::BaudRate::Br9600, 9600, "9600"},    {ComPort::BaudRate::Br14400, 14400, "14400"},
    {ComPort::BaudRate::Br19200, 19200, "19200"}, {ComPort::BaudRate::Br38400, 38400, "38400"},
    {ComPort::BaudRate::Br56000, 56000, "56000"}, {ComPort::BaudRate::Br57600, 57600, "57600"},
    {ComPort::BaudRate::Br115200, 115200, "115200"}, {ComPort::BaudRate::Br128000, 128000, "128000"},
    {ComPort::BaudRate::Br256000, 256000, "256000"},
};

// These words are also the stored form: loadSettings compares the file with them, so a changed
// word would make files already saved load as None.
const char *textoParidade(ComPort::Parity p)
{
    switch (p) {
    case ComPort::Parity::None: return "None";
    case ComPort::Parity::Odd: return "Odd";
    case ComPort::Parity::Even: return "Even";
    case ComPort::Parity::Mark: return "Mark";
    case ComPort::Parity::Space: return "Space";
    }
    return "None";
}

const char *textoFluxo(ComPort::FlowControl f)
{
    switch (f) {
    case ComPort::FlowControl::Hardware: return "Hardware";
    case ComPort::FlowControl::Software: return "Software";
    case ComPort::FlowControl::None: return "None";
    case ComPort::FlowControl::Custom: return "Custom";
    }
    return "None";
}

// Pseudo-terminal slaves (the device simulators, serial-over-network bridges) carry bytes with
// no wire under them: Linux keeps them at 8 bits without parity whatever is asked.
bool linhaVirtual(int fd)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned maior = major(st.st_rdev);
    // Linux gives pseudo-terminal slaves the major numbers 136 to 143; /dev/pts/0, for example,
    // has major 136.
    return maior >= 136 && maior <= 143;
}

bool igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

ComPort::ComPort(QObject *parent)
    : QObject(parent)
    , m_serial(new QSerialPort(this))
{
    // waitForReadyRead() emits readyRead too, so without this test a direct read would also wake
    // the rxChar listeners for the bytes it is about to take itself.
    connect(m_serial, &QSerialPort::readyRead, this, [this] {
        if (!m_leituraDireta)
            emit rxChar();
    });
    // A read that ends (hang-up) or fails with the device gone: the line is dead. Qt keeps its
    // read notifier on after a read error, so the port is closed right away (from the event
    // loop, not inside QSerialPort's own notification) instead of being polled in a loop.
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && m_serial->isOpen() && !m_falhando) {
            m_falhando = true;
            // The opening's number goes with the queued call. If the error came in opening 3 and
            // the port was reopened before the call runs, m_abertura is 4 and the new line is left
            // alone.
            const int aberturaAtual = m_abertura;
            QMetaObject::invokeMethod(this, [this, aberturaAtual] {
                m_falhando = false;
                if (aberturaAtual == m_abertura)
                    falhaDaLinha();
            }, Qt::QueuedConnection);
        }
    });
}

void ComPort::falhaDaLinha()
{
    // A plain close() does not change m_abertura, so a port closed while the call was queued still
    // gets here and must not be reported as lost.
    if (!m_serial->isOpen())
        return;
    // The text is read first because close() resets it. linhaPerdida comes after afterClose, with
    // the port already closed, so a slot may call open() again.
    const QString erro = m_serial->errorString();
    close();
    emit linhaPerdida(erro);
}

ComPort::~ComPort()
{
    // Settings are stored by fecharPorta, not here: a component going away with its screen
    // only lets the device go.
    if (m_serial->isOpen())
        m_serial->close();
}

bool ComPort::baudRateFromNumber(int bps, BaudRate *saida)
{
    for (const Taxa &t : kTaxas) {
        if (t.bps == bps) {
            *saida = t.taxa;
            return true;
        }
    }
    return false;
}

int ComPort::baudRateNumber(BaudRate b)
{
    for (const Taxa &t : kTaxas) {
        if (t.taxa == b)
            return t.bps;
    }
    return 0;
}

int ComPort::baudRateValue() const
{
    return m_baud == BaudRate::Custom ? m_baudPersonalizado : baudRateNumber(m_baud);
}

QIODevice *ComPort::device() const
{
    return m_serial;
}

bool ComPort::connected() const
{
    return m_serial->isOpen();
}

bool ComPort::open()
{
    m_erro.clear();
    if (m_serial->isOpen())
        return true;
    emit beforeOpen();
    ++m_abertura;
    // Resolved after beforeOpen, so a port name changed by a slot of that signal counts for this
    // opening.
    m_caminho = DeviceMap::resolver(m_porta);
    m_serial->setPortName(m_caminho);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        m_erro = m_serial->errorString();
        m_serial->clearError();
        return false;
    }
    // Settings go on after the device is open because linhaVirtual() needs its handle. The error
    // text is saved before close() and clearError() wipe it.
    if (!aplicarConfiguracao()) {
        m_erro = m_serial->errorString();
        m_serial->close();
        m_serial->clearError();
        return false;
    }
    emit afterOpen();
    return true;
}

bool ComPort::aplicarConfiguracao()
{
    const int bps = baudRateValue();
    if (bps <= 0 || !m_serial->setBaudRate(bps))
        return false;
    // Indexed by the DataBits value, which must run from Five as 0 to Eight as 3; storeSettings
    // relies on the same order.
    static constexpr QSerialPort::DataBits kDados[] = {QSerialPort::Data5, QSerialPort::Data6,
                                                      QSerialPort::Data7, QSerialPort::Data8};
    const bool virtual_ = linhaVirtual(int(m_serial->handle()));
    if (!m_serial->setDataBits(kDados[int(m_dados)]) && !virtual_)
        return false;
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    switch (m_paridade) {
    case Parity::None: paridade = QSerialPort::NoParity; break;
    case Parity::Odd: paridade = QSerialPort::OddParity; break;
    case Parity::Even: paridade = QSerialPort::EvenParity; break;
    case Parity::Mark: paridade = QSerialPort::MarkParity; break;
    case Parity::Space: paridade = QSerialPort::SpaceParity; break;
    }
    if (!m_serial->setParity(paridade) && !virtual_)
        return false;
    // Linux lines know one or two stop bits; one and a half is what two gives on a 5-bit UART.
    if (!m_serial->setStopBits(m_paradas == StopBits::One ? QSerialPort::OneStop : QSerialPort::TwoStop))
        return false;
    QSerialPort::FlowControl fluxo = QSerialPort::NoFlowControl;
    if (m_fluxo == FlowControl::Hardware)
        fluxo = QSerialPort::HardwareControl;
    else if (m_fluxo == FlowControl::Software)
        fluxo = QSerialPort::SoftwareControl;
    if (!m_serial->setFlowControl(fluxo))
        return false;
    // Modem lines: pseudo-terminals and some adapters have none, so these are best effort.
    m_serial->setDataTerminalReady(false);
    // Under hardware flow control the driver owns RTS and Qt refuses to set it by hand.
    if (fluxo != QSerialPort::HardwareControl)
        m_serial->setRequestToSend(m_outCts);
    // A modem line the device lacks leaves an error behind, which would otherwise outlive a
    // successful opening.
    m_serial->clearError();
    return true;
}

void ComPort::close()
{
    if (!m_serial->isOpen())
        return;
    m_serial->close();
    m_serial->clearError();
    emit afterClose();
}

void ComPort::clearBuffers(bool entrada, bool saida)
{
    if (!m_serial->isOpen())
        return;
    QSerialPort::Directions d;
    if (entrada)
        d |= QSerialPort::Input;
    if (saida)
        d |= QSerialPort::Output;
    if (entrada)
        m_serial->readAll(); // what Qt already took from the device
    m_serial->clear(d);
    m_serial->clearError();
}

QByteArray ComPort::lerTudo()
{
    QByteArray d = m_serial->readAll();
    if (m_descartarNulos)
        d.replace('\0', QByteArray());
    return d;
}

// Waits up to ms only when nothing is buffered, and returns an empty array on timeout. Bytes
// beyond maximo stay buffered for the next read. Nulls are dropped after the read, so the result
// can be shorter than what was taken.
QByteArray ComPort::lerDireto(int maximo, int ms)
{
    if (!m_serial->isOpen())
        return QByteArray();
    m_leituraDireta = true;
    if (m_serial->bytesAvailable() == 0)
        m_serial->waitForReadyRead(ms);
    m_leituraDireta = false;
    QByteArray d = m_serial->read(maximo);
    if (m_descartarNulos)
        d.replace('\0', QByteArray());
    return d;
}

qint64 ComPort::write(const QByteArray &dados)
{
    // The count is what Qt accepted into its buffer, not what has left the line; -1 means closed
    // or failed.
    return m_serial->isOpen() ? m_serial->write(dados) : -1;
}

void ComPort::storeSettings(IniFile &ini) const
{
    // The object name is the section, so ports sharing one file need different names.
    const QString s = objectName();
    ini.writeString(s, QStringLiteral("Port"), m_porta);
    if (m_baud == BaudRate::Custom) {
        ini.writeString(s, QStringLiteral("BaudRate"), QStringLiteral("Custom"));
        ini.writeInteger(s, QStringLiteral("CustomBaudRate"), m_baudPersonalizado);
    } else {
        ini.writeString(s, QStringLiteral("BaudRate"), QString::number(baudRateNumber(m_baud)));
    }
    static const char *const kParadas[] = {"1", "1.5", "2"};
    ini.writeString(s, QStringLiteral("StopBits"), QLatin1String(kParadas[int(m_paradas)]));
    // Seven is 2 in the enum, so 5 + 2 writes "7".
    ini.writeString(s, QStringLiteral("DataBits"), QString::number(5 + int(m_dados)));
    ini.writeString(s, QStringLiteral("Parity"), QLatin1String(textoParidade(m_paridade)));
    ini.writeString(s, QStringLiteral("FlowControl"), QLatin1String(textoFluxo(m_fluxo)));
}

void ComPort::loadSettings(const IniFile &ini)
{
    const QString s = objectName();
    // A missing key returns false and leaves the current setting as it is; only a key that is
    // present can change it.
    auto ler = [&](const char *chave, QString *valor) {
        if (!ini.valueExists(s, QLatin1String(chave)))
            return false;
        *valor = ini.readString(s, QLatin1String(chave)).trimmed();
        return true;
    };
    QString v;
    if (ler("Port", &v))
        m_porta = v;
    if (ler("BaudRate", &v)) {
        if (igual(v, "Custom")) {
            m_baud = BaudRate::Custom;
            m_baudPersonalizado = ini.readInteger(s, QStringLiteral("CustomBaudRate"), 9600);
        } else {
            // A number without a row, such as "31250", becomes 9600 and not a custom rate.
            m_baud = BaudRate::Br9600;
            for (const Taxa &t : kTaxas) {
                if (igual(v, t.texto))
                    m_baud = t.taxa;
            }
        }
    }
    if (ler("StopBits", &v))
        m_paradas = igual(v, "1.5") ? StopBits::OneAndHalf : igual(v, "2") ? StopBits::Two : StopBits::One;
    if (ler("DataBits", &v))
        m_dados = igual(v, "5") ? DataBits::Five : igual(v, "6") ? DataBits::Six
                : igual(v, "7") ? DataBits::Seven : DataBits::Eight;
    if (ler("Parity", &v)) {
        m_paridade = Parity::None;
        for (Parity p : {Parity::None, Parity::Odd, Parity::Even, Parity::Mark, Parity::Space}) {
            if (igual(v, textoParidade(p)))
                m_paridade = p;
        }
    }
    if (ler("FlowControl", &v)) {
        // Text matching none of the three words, "Custom" included, ends as Custom, which
        // aplicarConfiguracao opens without flow control.
        m_fluxo = FlowControl::Custom;
        for (FlowControl f : {FlowControl::Hardware, FlowControl::Software, FlowControl::None}) {
            if (igual(v, textoFluxo(f)))
                m_fluxo = f;
        }
    }
}

} // namespace zorla

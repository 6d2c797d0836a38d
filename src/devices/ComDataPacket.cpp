/*
 * Feeds bytes from one source at a time, a port or a generic device, through the framer and emits
 * each completed packet. Binding a source first drops the previous one's connections and any
 * partial packet. Both sources and direct callers meet in alimentar().
 */
#include "devices/ComDataPacket.h"

#include "devices/ComPort.h"

#include <QIODevice>

namespace zorla {

ComDataPacket::ComDataPacket(QObject *parent)
    : QObject(parent)
{
}

void ComDataPacket::setComPort(ComPort *porta)
{
    for (const auto &c : std::as_const(m_conexoesPorta))
        disconnect(c);
    m_conexoesPorta.clear();
    if (m_conexaoLeitura)
        disconnect(m_conexaoLeitura);
    m_dispositivo = nullptr;
    m_porta = porta;
    // Bytes left from the old source must not join the first ones of the new.
    m_framer.reiniciar();
    if (!porta)
        return;
    m_conexoesPorta << connect(porta, &ComPort::rxChar, this, [this] { alimentar(m_porta->lerTudo()); });
    // A packet never spans two openings of the port.
    m_conexoesPorta << connect(porta, &ComPort::afterOpen, this, [this] { m_framer.reiniciar(); });
    m_conexoesPorta << connect(porta, &ComPort::afterClose, this, [this] { m_framer.reiniciar(); });
}

void ComDataPacket::setDevice(QIODevice *dispositivo)
{
    // Has to come first: it detaches either kind of source and also clears m_dispositivo.
    setComPort(nullptr);
    m_dispositivo = dispositivo;
    if (dispositivo)
        m_conexaoLeitura = connect(dispositivo, &QIODevice::readyRead, this, &ComDataPacket::lerDispositivo);
}

void ComDataPacket::lerDispositivo()
{
    if (m_dispositivo)
        alimentar(m_dispositivo->readAll());
}

void ComDataPacket::alimentar(const QByteArray &dados)
{
    // One chunk may complete several packets or none; the framer holds the remainder between
    // calls.
    const QList<QByteArray> pacotes = m_framer.alimentar(dados);
    // A handler may rebind or delete this framer; stop delivering when it does.
    QPointer<ComDataPacket> vivo(this);
    for (const QByteArray &p : pacotes) {
        emit packet(QString::fromLatin1(p));
        if (!vivo)
            return;
    }
}

} // namespace zorla

#pragma once

#include "devices/PacketFramer.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QIODevice;

namespace zorla {

class ComPort;

// The packet framer bound to a port: reads everything the device delivers and emits one
// `packet` per complete packet, as text (one character per byte, Latin-1, as the devices send).
// Bind it to a ComPort (follows the port across reopenings and forgets a half packet when the
// port opens or closes) or to any QIODevice.
class ComDataPacket : public QObject
{
    Q_OBJECT
public:
    explicit ComDataPacket(QObject *parent = nullptr);

    void setComPort(ComPort *porta);
    ComPort *comPort() const { return m_porta; }
    void setDevice(QIODevice *dispositivo);
    QIODevice *device() const { return m_dispositivo; }

    void setStartString(const QString &s) { m_framer.setStartString(s.toLatin1()); }
    QString startString() const { return QString::fromLatin1(m_framer.startString()); }
    void setStopString(const QString &s) { m_framer.setStopString(s.toLatin1()); }
    QString stopString() const { return QString::fromLatin1(m_framer.stopString()); }
    void setIncludeStrings(bool v) { m_framer.setIncludeStrings(v); }
    bool includeStrings() const { return m_framer.includeStrings(); }
    void setSize(int n) { m_framer.setSize(n); }
    int size() const { return m_framer.size(); }
    void setMaxBufferSize(int n) { m_framer.setMaxBufferSize(n); }

    void resetBuffer() { m_framer.reiniciar(); }
    // Feeds bytes as if the device had delivered them.
    void alimentar(const QByteArray &dados);

signals:
    void packet(const QString &texto);

private:
    void lerDispositivo();

    PacketFramer m_framer;
    QPointer<ComPort> m_porta;
    QPointer<QIODevice> m_dispositivo;
    QMetaObject::Connection m_conexaoLeitura;
    QList<QMetaObject::Connection> m_conexoesPorta;
};

} // namespace zorla

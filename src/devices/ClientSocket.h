#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace zorla {

// The network scale's TCP client: non-blocking, each chunk received is one frame (signal
// `read`). Socket errors never raise or show anything: the screen learns about a dead link
// from isActive() (verificarConexaoBalancaIP) and the frames stopping. The last error is kept
// for the log.
class ClientSocket : public QObject
{
    Q_OBJECT
public:
    explicit ClientSocket(QObject *parent = nullptr);

    QString host() const { return m_host; }
    void setHost(const QString &h) { m_host = h; }
    quint16 port() const { return m_porta; }
    void setPort(quint16 p) { m_porta = p; }

    // Starts connecting and returns at once; false only when there is nothing to connect to
    // (blank host or port 0), with errorString().
    bool open();
    // Drops the connection or a connection attempt (and a pending host-name lookup).
    void close();
    // Connected to the scale.
    bool isActive() const;
    QAbstractSocket::SocketState state() const;
    QString errorString() const { return m_erro; }
    QAbstractSocket::SocketError lastError() const { return m_ultimoErro; }

    qint64 write(const QByteArray &dados);

signals:
    void read(const QString &quadro);
    void connected();
    void disconnected();

private:
    QTcpSocket *m_socket;
    QString m_host;
    quint16 m_porta = 0;
    QString m_erro;
    QAbstractSocket::SocketError m_ultimoErro = QAbstractSocket::UnknownSocketError;
};

} // namespace zorla

/*
 * Wraps a QTcpSocket so that received bytes, link changes and errors reach the owner without
 * blocking. Incoming data is re-emitted as text, and errors are only stored. open() just starts
 * the attempt, so its outcome arrives later through the signals or the stored error.
 */
#include "devices/ClientSocket.h"

#include <QTcpSocket>

namespace zorla {

ClientSocket::ClientSocket(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray d = m_socket->readAll();
        if (!d.isEmpty())
            emit read(QString::fromLatin1(d));
    });
    connect(m_socket, &QTcpSocket::connected, this, &ClientSocket::connected);
    connect(m_socket, &QTcpSocket::disconnected, this, &ClientSocket::disconnected);
    // Swallowed on purpose: a scale going away must not interrupt the weighing screen.
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        m_ultimoErro = e;
        m_erro = m_socket->errorString();
    });
}

bool ClientSocket::open()
{
    m_erro.clear();
    if (m_host.trimmed().isEmpty() || m_porta == 0) {
        m_erro = QStringLiteral("Endereço ou porta não informados");
        return false;
    }
    // connectToHost() needs an unconnected socket, and abort() gets there at once, discarding
    // unsent data.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_socket->connectToHost(m_host.trimmed(), m_porta);
    return true;
}

void ClientSocket::close()
{
    m_socket->abort();
}

bool ClientSocket::isActive() const
{
    // False while still looking up the host, connecting or closing.
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

QAbstractSocket::SocketState ClientSocket::state() const
{
    return m_socket->state();
}

qint64 ClientSocket::write(const QByteArray &dados)
{
    // Not being connected gives the same -1 as a failed socket write.
    return isActive() ? m_socket->write(dados) : -1;
}

} // namespace zorla

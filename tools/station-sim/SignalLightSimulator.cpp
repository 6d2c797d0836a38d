/*
 * Plays the light's side of an HTTP exchange on plain TCP sockets. Bytes from a client gather in a
 * per-connection buffer until the blank line that ends the request head; the command is then
 * logged and, at once or after the set delay, answered and the connection closed. Public calls and
 * socket signals run in the object's own thread, so the buffers, the request log, the mode and the
 * colour need no lock. The port number outlives the listening socket, which lets refusing and
 * answering alternate on one port.
 */
#include "SignalLightSimulator.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace zorla::sim {

SignalLightSimulator::SignalLightSimulator(QObject *parent)
    : SimulatedDevice(parent)
{
}

SignalLightSimulator::~SignalLightSimulator() = default;

quint16 SignalLightSimulator::abrirTcp(quint16 porta)
{
    return naThread([this, porta]() -> quint16 {
        // Created on first use inside the device's thread, so the server and the sockets it hands
        // out belong there. The handlers are connected once and survive later close and listen
        // calls.
        if (!m_servidor) {
            m_servidor = new QTcpServer(this);
            connect(m_servidor, &QTcpServer::newConnection, this, [this] {
                // One newConnection signal can stand for several waiting clients, so the queue is
                // drained.
                while (QTcpSocket *c = m_servidor->nextPendingConnection()) {
                    m_conexoes.insert(c, QByteArray());
                    m_maxSimultaneas = qMax(m_maxSimultaneas, int(m_conexoes.size()));
                    connect(c, &QTcpSocket::readyRead, this, [this, c] { lerConexao(c); });
                    // The entry goes first, so lerConexao finds no buffer for a socket that is
                    // only waiting to be deleted.
                    connect(c, &QTcpSocket::disconnected, this, [this, c] {
                        m_conexoes.remove(c);
                        c->deleteLater();
                    });
                }
            });
        }
        if (m_servidor->isListening())
            return m_servidor->serverPort();
        if (!m_servidor->listen(QHostAddress::LocalHost, porta))
            return 0;
        // With port 0 the number is known only after listening, which is why even Recusa listens
        // for a moment before closing.
        m_porta = m_servidor->serverPort();
        if (m_modo == Modo::Recusa)
            m_servidor->close(); // keeps the port number for when it answers again
        return m_porta;
    });
}

quint16 SignalLightSimulator::portaTcp() const
{
    return naThread([this] { return m_porta; });
}

void SignalLightSimulator::fecharTcp()
{
    naThread([this] {
        // The list is copied and the handlers are cut off before abort(), whose disconnected
        // signal would otherwise run the removal handler during this loop.
        const QList<QTcpSocket *> conexoes = m_conexoes.keys();
        m_conexoes.clear();
        for (QTcpSocket *c : conexoes) {
            c->disconnect(this);
            c->abort();
            c->deleteLater();
        }
        if (m_servidor)
            m_servidor->close();
        // Zero tells setModo that there is no port to take back.
        m_porta = 0;
    });
}

bool SignalLightSimulator::setModo(Modo modo)
{
    return naThread([this, modo] {
        // Stored before the port check, so a mode chosen before abrirTcp applies once the port is
        // opened.
        m_modo = modo;
        if (!m_servidor || m_porta == 0)
            return true;
        if (modo == Modo::Recusa) {
            m_servidor->close();
            return true;
        }
        // Listening can fail if another program took the port meanwhile; the result is then false
        // while the new mode stays set.
        return m_servidor->isListening() || m_servidor->listen(QHostAddress::LocalHost, m_porta);
    });
}

SignalLightSimulator::Modo SignalLightSimulator::modo() const
{
    return naThread([this] { return m_modo; });
}

bool SignalLightSimulator::modoDoNome(const QString &nome, Modo *modo)
{
    static const QList<std::pair<QString, Modo>> nomes = {
        {QStringLiteral("ok"), Modo::Responde},   {QStringLiteral("refuse"), Modo::Recusa},
        {QStringLiteral("hang"), Modo::Pendura},  {QStringLiteral("error"), Modo::Erro},
        {QStringLiteral("redirect"), Modo::Redireciona},
    };
    // Blanks around the name and its case don't matter; on an unknown name *modo is left
    // untouched.
    for (const auto &[n, m] : nomes) {
        if (nome.trimmed().toLower() == n) {
            *modo = m;
            return true;
        }
    }
    return false;
}

QString SignalLightSimulator::nomeDoModo(Modo modo)
{
    switch (modo) {
    case Modo::Responde: return QStringLiteral("ok");
    case Modo::Recusa: return QStringLiteral("refuse");
    case Modo::Pendura: return QStringLiteral("hang");
    case Modo::Erro: return QStringLiteral("error");
    case Modo::Redireciona: return QStringLiteral("redirect");
    }
    return QString();
}

void SignalLightSimulator::setComandos(int vermelho, int verde, int apagar)
{
    naThread([this, vermelho, verde, apagar] {
        m_vermelho = vermelho;
        m_verde = verde;
        m_apagar = apagar;
    });
}

QString SignalLightSimulator::cor() const
{
    return naThread([this] { return m_cor; });
}

void SignalLightSimulator::setAtrasoMs(int ms)
{
    naThread([this, ms] { m_atrasoMs = qMax(0, ms); });
}

QList<int> SignalLightSimulator::pedidos() const
{
    return naThread([this] { return m_pedidos; });
}

int SignalLightSimulator::maxConexoesSimultaneas() const
{
    return naThread([this] { return m_maxSimultaneas; });
}

void SignalLightSimulator::limparPedidos()
{
    naThread([this] {
        m_pedidos.clear();
        // The peak restarts from the connections still open, not from zero: with two open, the
        // next one makes it 3.
        m_maxSimultaneas = int(m_conexoes.size());
    });
}

bool SignalLightSimulator::comandoDaLinha(const QByteArray &linha, int *comando)
{
    // Nine digits at most keep the number within an int (999999999 fits). "GET /?12 HTTP/1.1"
    // gives 12; a sign, a tenth digit or anything after the number fails the match.
    static const QRegularExpression re(QStringLiteral("^GET /\\?(\\d{1,9}) HTTP/1\\.[01]\\r?\\n?$"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(linha));
    if (!m.hasMatch())
        return false;
    *comando = m.captured(1).toInt();
    return true;
}

void SignalLightSimulator::lerConexao(QTcpSocket *c)
{
    auto it = m_conexoes.find(c);
    if (it == m_conexoes.end())
        return;
    it->append(c->readAll());
    // Answered at the end of the request head; a client that goes on sending is ignored.
    const qsizetype fimCabecalho = it->indexOf("\r\n\r\n");
    // A head may arrive in several pieces, so nothing happens until its blank line is there. The
    // property keeps later bytes on the same connection from being logged or answered as a second
    // request.
    if (fimCabecalho < 0 || c->property("respondido").toBool())
        return;
    c->setProperty("respondido", true);
    const QByteArray linha = it->left(it->indexOf("\r\n"));
    int comando = -1;
    const bool valido = comandoDaLinha(linha, &comando);
    // Logged before the mode and the delay are looked at, so requests left hanging are counted
    // too.
    m_pedidos << (valido ? comando : -1);
    if (m_modo == Modo::Pendura)
        return; // the connection stays open and silent until the client gives up
    if (m_atrasoMs > 0) {
        // The client may leave during the delay and its socket be deleted; the guarded pointer is
        // then null and the answer is dropped. The mode and command numbers are read in responder,
        // so a change made during the delay affects this answer.
        QPointer<QTcpSocket> p(c);
        QTimer::singleShot(m_atrasoMs, this, [this, p, comando, valido] {
            if (p)
                responder(p, comando, valido);
        });
    } else {
        responder(c, comando, valido);
    }
}

QByteArray SignalLightSimulator::resposta(int status, const QByteArray &texto, const QByteArray &extra)
{
    static const QHash<int, QByteArray> razoes = {
        {200, "OK"}, {302, "Found"}, {400, "Bad Request"}, {500, "Internal Server Error"}};
    // The line end belongs to the body and is counted in Content-Length: "verde" gives 7.
    const QByteArray corpo = texto + "\r\n";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + razoes.value(status) + "\r\n"
           + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n"
           + extra + "Connection: close\r\n\r\n" + corpo;
}

void SignalLightSimulator::responder(QTcpSocket *c, int comando, bool valido)
{
    QByteArray r;
    if (m_modo == Modo::Erro) {
        r = resposta(500, "falha do controlador");
    } else if (m_modo == Modo::Redireciona) {
        // Points back to this same server with the same number, so a client that follows it gets
        // another redirect while the mode lasts. A request without a command carries -1.
        r = resposta(302, "em outro endereco",
                     "Location: http://127.0.0.1:" + QByteArray::number(m_porta) + "/?" + QByteArray::number(comando) + "\r\n");
    } else {
        QString nova;
        // If two colours share a number, the first match in the order red, green, off wins.
        if (valido && comando == m_vermelho)
            nova = QStringLiteral("vermelho");
        else if (valido && comando == m_verde)
            nova = QStringLiteral("verde");
        else if (valido && comando == m_apagar)
            nova = QStringLiteral("apagado");
        if (nova.isEmpty()) {
            r = resposta(400, "comando desconhecido");
        } else {
            r = resposta(200, nova.toLatin1());
            // Repeating the current colour still gets a 200 but no signal. The colour is stored
            // before the signal, so a slot that calls cor() sees the new one.
            if (nova != m_cor) {
                m_cor = nova;
                emit corAlterada(m_cor);
            }
        }
    }
    c->write(r);
    // Closes only after the pending answer has been written out.
    c->disconnectFromHost();
}

} // namespace zorla::sim

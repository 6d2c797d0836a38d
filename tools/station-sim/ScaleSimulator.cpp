#include "ScaleSimulator.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>

namespace zorla::sim {

ScaleSimulator::ScaleSimulator(QObject *parent)
    : SimulatedDevice(parent)
{
}

ScaleSimulator::~ScaleSimulator() = default;

bool ScaleSimulator::abrirPty(const QString &nomePorta)
{
    if (!SimulatedDevice::abrirPty(nomePorta))
        return false;
    iniciar();
    return true;
}

void ScaleSimulator::setFormato(const Formato &f)
{
    naThread([this, f] { m_formato = f; });
}

ScaleSimulator::Formato ScaleSimulator::formato() const
{
    return naThread([this] { return m_formato; });
}

void ScaleSimulator::setIntervalo(int ms)
{
    naThread([this, ms] {
        m_intervalo = qMax(1, ms);
        if (m_timer)
            m_timer->setInterval(m_intervalo);
    });
}

void ScaleSimulator::iniciar()
{
    naThread([this] {
        if (!m_timer) {
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &ScaleSimulator::tique);
        }
        m_timer->setInterval(m_intervalo);
        if (!m_timer->isActive())
            m_timer->start();
    });
}

void ScaleSimulator::parar()
{
    naThread([this] {
        if (m_timer)
            m_timer->stop();
    });
}

quint16 ScaleSimulator::abrirTcp(quint16 porta)
{
    const quint16 r = naThread([this, porta]() -> quint16 {
        if (!m_servidor) {
            m_servidor = new QTcpServer(this);
            connect(m_servidor, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket *c = m_servidor->nextPendingConnection()) {
                    m_clientes << c;
                    connect(c, &QTcpSocket::disconnected, this, [this, c] {
                        m_clientes.removeAll(c);
                        c->deleteLater();
                    });
                    // What the station sends (none of our layouts asks anything) is dropped.
                    connect(c, &QTcpSocket::readyRead, c, [c] { c->readAll(); });
                }
            });
        }
        if (!m_servidor->isListening() && !m_servidor->listen(QHostAddress::LocalHost, porta))
            return 0;
        return m_servidor->serverPort();
    });
    if (r)
        iniciar();
    return r;
}

quint16 ScaleSimulator::portaTcp() const
{
    return naThread([this]() -> quint16 { return m_servidor && m_servidor->isListening() ? m_servidor->serverPort() : 0; });
}

int ScaleSimulator::clientesTcp() const
{
    return naThread([this] { return int(m_clientes.size()); });
}

void ScaleSimulator::fecharTcp()
{
    naThread([this] {
        for (QTcpSocket *c : std::as_const(m_clientes)) {
            c->disconnect(this);
            c->abort();
            c->deleteLater();
        }
        m_clientes.clear();
        if (m_servidor)
            m_servidor->close();
    });
}

void ScaleSimulator::carregar(double peso, int quadrosOscilando)
{
    naThread([this, peso, quadrosOscilando] {
        if (peso > 0 && m_alvo <= 0)
            ++m_sequencia; // a new weighing on sequence-numbered indicators
        m_roteiro.clear();
        m_definido = false;
        m_alvo = peso;
        m_quadrosOscilando = qMax(0, quadrosOscilando);
        m_amplitude = std::abs(peso) * 0.02 + 0.5;
    });
}

void ScaleSimulator::esvaziar(int quadrosOscilando)
{
    carregar(0, quadrosOscilando);
}

void ScaleSimulator::oscilar(bool sim)
{
    naThread([this, sim] {
        m_oscilarSempre = sim;
        m_definido = false;
        if (sim && m_amplitude < 0.5)
            m_amplitude = std::abs(m_alvo) * 0.02 + 0.5;
    });
}

void ScaleSimulator::estabilizar()
{
    naThread([this] {
        m_oscilarSempre = false;
        m_quadrosOscilando = 0;
    });
}

void ScaleSimulator::definirPeso(double peso, bool estavel)
{
    naThread([this, peso, estavel] {
        if (peso > 0 && m_alvo <= 0)
            ++m_sequencia;
        m_roteiro.clear();
        m_alvo = peso;
        m_definido = true;
        m_estavelDefinido = estavel;
        m_oscilarSempre = false;
        m_quadrosOscilando = 0;
    });
}

void ScaleSimulator::roteiro(const QList<Passo> &passos)
{
    naThread([this, passos] {
        m_roteiro = passos;
        m_oscilarSempre = false;
        m_quadrosOscilando = 0;
    });
}

void ScaleSimulator::silenciar(bool sim)
{
    naThread([this, sim] { m_silencioso = sim; });
}

double ScaleSimulator::peso() const
{
    return naThread([this] { return m_alvo; });
}

bool ScaleSimulator::estavel() const
{
    return naThread([this] {
        if (!m_roteiro.isEmpty())
            return m_roteiro.first().estavel;
        if (m_definido)
            return m_estavelDefinido;
        return !m_oscilarSempre && m_quadrosOscilando == 0;
    });
}

int ScaleSimulator::sequencia() const
{
    return naThread([this] { return m_sequencia; });
}

qint64 ScaleSimulator::quadrosEnviados() const
{
    return naThread([this] { return m_enviados; });
}

QByteArray ScaleSimulator::quadro(double peso, bool estavel) const
{
    return naThread([this, peso, estavel] { return montarQuadro(peso, estavel); });
}

QByteArray ScaleSimulator::montarQuadro(double peso, bool estavel) const
{
    const Formato &f = m_formato;
    if (f.layout == Layout::Colchetes) {
        return "[" + QByteArray(estavel ? "" : "U") + QByteArray::number(peso, 'f', qMax(0, f.decimais)) + "]\r\n";
    }
    const double escala = std::pow(10.0, f.decimais);
    const qint64 inteiro = qint64(std::llround(std::abs(peso) * escala));
    QByteArray digitos = QByteArray::number(inteiro).rightJustified(peso < 0 ? f.digitos - 1 : f.digitos, '0');
    if (peso < 0)
        digitos.prepend('-');
    QByteArray q;
    if (f.inicio > 0)
        q += char(f.inicio);
    if (f.layout == Layout::Sequencial)
        q += QByteArray::number(m_sequencia) + ' ';
    else
        q += estavel ? f.estavel : f.instavel;
    q += digitos;
    if (f.fim > 0)
        q += char(f.fim);
    return q;
}

void ScaleSimulator::enviarAgora()
{
    naThread([this] { tique(); });
}

void ScaleSimulator::tique()
{
    double leitura = m_alvo;
    bool estavel = true;
    if (!m_roteiro.isEmpty()) {
        Passo &p = m_roteiro.first();
        leitura = p.peso;
        estavel = p.estavel;
        if (--p.quadros <= 0 && m_roteiro.size() > 1)
            m_roteiro.removeFirst();
    } else if (m_definido) {
        estavel = m_estavelDefinido;
    } else if (m_oscilarSempre || m_quadrosOscilando > 0) {
        // Swinging: around the load, shrinking as the hook calms down.
        leitura = m_alvo + m_sinal * m_amplitude;
        m_sinal = -m_sinal;
        estavel = false;
        if (m_quadrosOscilando > 0) {
            --m_quadrosOscilando;
            m_amplitude *= 0.6;
        }
    }
    if (m_silencioso)
        return;
    enviar(montarQuadro(leitura, estavel));
}

void ScaleSimulator::enviar(const QByteArray &q)
{
    ++m_enviados;
    escreverPty(q);
    for (QTcpSocket *c : std::as_const(m_clientes)) {
        if (c->state() == QAbstractSocket::ConnectedState) {
            c->write(q);
            c->flush();
        }
    }
}

} // namespace zorla::sim

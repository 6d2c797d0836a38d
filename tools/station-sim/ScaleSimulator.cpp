/*
 * Sends weight frames, on each timer tick, to the pseudo-terminal and to the connected TCP
 * clients. The control methods only set state; tique picks the reading from the script, the
 * defined weight or the swinging load, in that order, and updates the weighing number.
 * montarQuadro then renders it separately for each line, as each has its own format. Opening
 * either line starts the one shared timer, and the state is reached through naThread.
 */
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

ScaleSimulator::Formato ScaleSimulator::formatoDoRegistro(const TParametrizacaoPeriferico &r)
{
    Formato f;
    f.inicio = r.CaracterInicio;
    f.fim = r.CaracterFim;
    f.digitos = r.TamanhoString;
    f.decimais = r.NumeroDecimais;
    f.tamanhoQuadro = r.TamanhoBuffer;
    if (!r.CaracterEstab.isEmpty())
        f.estavel = r.CaracterEstab.at(0).toLatin1();
    // The unstable mark must differ from the stable one, so it gives way to 'U' when 'I' already
    // means stable.
    f.instavel = f.estavel == 'I' ? 'U' : 'I';
    // Protocol 2 wins over FormaEnvioPeso. Each branch copies only the positions its layout uses,
    // and negative ones become 0, which montarQuadro takes as no position.
    if (r.protocoloCapturaPeso == 2) {
        f.layout = Layout::Colchetes;
    } else if (r.FormaEnvioPeso == 1) {
        f.layout = Layout::Sequencial;
        f.posicaoSequencia = qMax(0, r.PosicaoInicioIndicadorPesagem);
        f.digitosSequencia = qMax(0, r.TamanhoIndicadorPesagem);
    } else {
        f.layout = Layout::Posicional;
        f.posicaoPeso = qMax(0, r.PosicoesInicioPeso);
        f.posicaoStatus = qMax(0, r.PosicoesInicioEstab);
    }
    return f;
}

bool ScaleSimulator::formatoDoNome(const QString &nome, Formato *f)
{
    Formato r;
    if (nome == QLatin1String("positional")) {
        r.layout = Layout::Posicional;
    } else if (nome == QLatin1String("sequence")) {
        r.layout = Layout::Sequencial;
    } else if (nome == QLatin1String("bracketed")) {
        r.layout = Layout::Colchetes;
        // With no start or end character the frame begins at the bracket and montarQuadro closes
        // it with CR LF: 12.5 goes out as "[012.50]".
        r.inicio = 0;
        r.fim = 0;
        r.digitos = 6;
        r.decimais = 2;
    } else {
        // *f is untouched for an unknown name, so the caller's format survives.
        return false;
    }
    *f = r;
    return true;
}

void ScaleSimulator::setFormato(const Formato &f)
{
    naThread([this, f] { m_formatoPty = m_formatoTcp = f; });
}

void ScaleSimulator::setFormato(Linha linha, const Formato &f)
{
    naThread([this, linha, f] { (linha == Linha::Pty ? m_formatoPty : m_formatoTcp) = f; });
}

ScaleSimulator::Formato ScaleSimulator::formato(Linha linha) const
{
    return naThread([this, linha] { return linha == Linha::Pty ? m_formatoPty : m_formatoTcp; });
}

void ScaleSimulator::setIntervalo(int ms)
{
    naThread([this, ms] {
        // At least 1 ms, since a QTimer at zero fires on every pass of the event loop. The value
        // is kept even without a timer, for iniciar to apply.
        m_intervalo = qMax(1, ms);
        if (m_timer)
            m_timer->setInterval(m_intervalo);
    });
}

// Can be called repeatedly: abrirPty and abrirTcp both come here, and the timer is created only
// the first time.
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
            // Without this, abort() would emit disconnected and its handler would remove entries
            // from m_clientes while the loop walks it.
            c->disconnect(this);
            c->abort();
            c->deleteLater();
        }
        m_clientes.clear();
        if (m_servidor)
            m_servidor->close();
    });
}

// Drops a script or a defined weight, but not oscilar(true): a new load then goes on swinging
// after its counted frames.
void ScaleSimulator::carregar(double peso, int quadrosOscilando)
{
    naThread([this, peso, quadrosOscilando] {
        m_roteiro.clear();
        m_definido = false;
        m_alvo = peso;
        m_quadrosOscilando = qMax(0, quadrosOscilando);
        // 2 % of the load plus 0.5, so a load of 100 starts 2.5 off and an empty hook still swings
        // by 0.5.
        m_amplitude = std::abs(peso) * 0.02 + 0.5;
    });
}

void ScaleSimulator::esvaziar(int quadrosOscilando)
{
    carregar(0, quadrosOscilando);
}

// A script in progress still comes first in tique, so the swinging shows only when no script is
// set. An amplitude worn down below 0.5 is renewed; a larger one is kept.
void ScaleSimulator::oscilar(bool sim)
{
    naThread([this, sim] {
        m_oscilarSempre = sim;
        m_definido = false;
        if (sim && m_amplitude < 0.5)
            m_amplitude = std::abs(m_alvo) * 0.02 + 0.5;
    });
}

// Ends swinging only; a script step or a defined weight marked unstable stays unstable.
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
        m_roteiro.clear();
        m_alvo = peso;
        m_definido = true;
        m_estavelDefinido = estavel;
        m_oscilarSempre = false;
        m_quadrosOscilando = 0;
    });
}

// The load and any defined weight are kept underneath, so an empty list ends the script and
// returns to them, without swinging.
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

// Gives the load that was set, not the last reading sent: neither swinging nor a script changes
// it.
double ScaleSimulator::peso() const
{
    return naThread([this] { return m_alvo; });
}

// Must keep the same precedence as tique, so that it tells what the next frame will report.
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

// Builds a frame with the current weighing number, without sending it or advancing any state.
QByteArray ScaleSimulator::quadro(double peso, bool estavel, Linha linha) const
{
    return naThread([this, peso, estavel, linha] {
        return montarQuadro(linha == Linha::Pty ? m_formatoPty : m_formatoTcp, peso, estavel);
    });
}

namespace {

// The weight digits: implied decimals, zero padded to `largura`, a leading '-' when negative.
QByteArray digitosPeso(double peso, int largura, int decimais)
{
    // 12.5 with two decimals and width 6 gives 1250 and then "001250"; -12.5 gives "-01250", the
    // sign taking one place of the width. A number wider than the field is not cut, so the frame
    // grows.
    const double escala = std::pow(10.0, qMax(0, decimais));
    const qint64 inteiro = qint64(std::llround(std::abs(peso) * escala));
    QByteArray d = QByteArray::number(inteiro).rightJustified(peso < 0 ? largura - 1 : largura, '0');
    if (peso < 0)
        d.prepend('-');
    return d;
}

// Puts `campo` at 1-based position `pos` of `corpo` (whose first byte is position `primeira`),
// filling the gap with blanks.
void colocar(QByteArray &corpo, int primeira, int pos, const QByteArray &campo)
{
    // With a start character at position 1, primeira is 2, so position 5 becomes index 3 and an
    // empty body first gets three blanks. A position before the first byte drops the field.
    const qsizetype i = pos - primeira;
    if (i < 0)
        return;
    if (corpo.size() < i + campo.size())
        corpo.append(QByteArray(i + campo.size() - corpo.size(), ' '));
    corpo.replace(i, campo.size(), campo);
}

bool quebraDeLinha(int c)
{
    return c == '\r' || c == '\n';
}

} // namespace

QByteArray ScaleSimulator::montarQuadro(const Formato &f, double peso, bool estavel) const
{
    QByteArray corpo;
    if (f.layout == Layout::Colchetes) {
        // Here the decimal point is sent and counts in the width: -12.5 unstable, with width 6 and
        // two decimals, gives "[U-12.50]".
        QByteArray numero = QByteArray::number(std::abs(peso), 'f', qMax(0, f.decimais));
        numero = numero.rightJustified(peso < 0 ? f.digitos - 1 : f.digitos, '0');
        if (peso < 0)
            numero.prepend('-');
        corpo = "[" + QByteArray(estavel ? "" : "U") + numero + "]";
    } else {
        const QByteArray digitos = digitosPeso(peso, f.digitos, f.decimais);
        // Number 7 with three sequence digits becomes "007", and without a position the body is
        // "007 001250" for 12.5 at width 6 and two decimals.
        QByteArray sequencia = QByteArray::number(m_sequencia);
        if (f.digitosSequencia > 0)
            sequencia = sequencia.rightJustified(f.digitosSequencia, '0');
        const char status = estavel ? f.estavel : f.instavel;
        // Positions count from the start character, unless it is a line break the station drops.
        const int primeira = f.inicio > 0 && !quebraDeLinha(f.inicio) ? 2 : 1;
        if (f.layout == Layout::Sequencial) {
            if (f.posicaoSequencia <= 0) {
                corpo = sequencia + ' ' + digitos;
            } else {
                if (f.posicaoStatus > 0)
                    colocar(corpo, primeira, f.posicaoStatus, QByteArray(1, status));
                colocar(corpo, primeira, f.posicaoSequencia, sequencia + ' ' + digitos);
            }
        } else if (f.posicaoPeso <= 0) {
            corpo = status + digitos;
        } else {
            if (f.posicaoStatus > 0)
                colocar(corpo, primeira, f.posicaoStatus, QByteArray(1, status));
            // Placed after the status, so the weight wins where the two overlap.
            colocar(corpo, primeira, f.posicaoPeso, digitos);
        }
    }
    QByteArray q;
    if (f.inicio > 0)
        q += char(f.inicio);
    // Without an end character only the bracketed layout gets a CR LF; the other frames stop at
    // their last body byte.
    const QByteArray fim = f.fim > 0 ? QByteArray(1, char(f.fim))
                                     : (f.layout == Layout::Colchetes ? QByteArray("\r\n") : QByteArray());
    // A fixed-size frame is the whole frame as delivered, start and end characters included.
    if (f.tamanhoQuadro > 0 && q.size() + corpo.size() + fim.size() < f.tamanhoQuadro)
        corpo.append(QByteArray(f.tamanhoQuadro - q.size() - corpo.size() - fim.size(), ' '));
    // The blanks went into the body, so the end character stays last: a size of 12 with 1 start, 7
    // body and 1 end byte gets 3 blanks. A longer frame is sent whole, not cut.
    return q + corpo + fim;
}

// A full extra tick: it uses up a script or swinging frame and works with the timer stopped.
void ScaleSimulator::enviarAgora()
{
    naThread([this] { tique(); });
}

void ScaleSimulator::tique()
{
    double leitura = m_alvo;
    bool estavel = true;
    if (!m_roteiro.isEmpty()) {
        // Counts down in the list itself. The step's values are copied before removeFirst, which
        // invalidates p. A count of zero or less still gives one frame, and the last step is never
        // removed, so its reading repeats until another is set.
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
        // Only a counted swing shrinks; oscilar(true) alone keeps its amplitude. A load of 100
        // with three frames reads 102.5, 98.5 and 100.9, or the mirror image, depending on
        // m_sinal, and then settles at 100.
        if (m_quadrosOscilando > 0) {
            --m_quadrosOscilando;
            m_amplitude *= 0.6;
        }
    }
    // Silence comes after the reading was taken, so the script and the swing move on unseen, but
    // no weighing is numbered and no frame counted.
    if (m_silencioso)
        return;
    // A weighing is numbered once it settled; swinging ends it.
    if (!estavel) {
        m_numerado = false;
    } else if (!m_numerado || leitura != m_pesoNumerado) {
        // A stable 100 sent three times keeps one number. Going straight to a stable 120 takes the
        // next, and so does settling at 100 again after a swing.
        ++m_sequencia;
        m_numerado = true;
        m_pesoNumerado = leitura;
    }
    // Counts ticks that were not silenced, once each, however many lines or clients get the frame
    // and even if none does.
    ++m_enviados;
    // m_sequencia advances only on stable readings, so an unstable sequence frame would carry the
    // number of the previous weighing; the other layouts go out either way.
    auto podeEnviar = [estavel](const Formato &f) { return estavel || f.layout != Layout::Sequencial; };
    if (podeEnviar(m_formatoPty))
        escreverPty(montarQuadro(m_formatoPty, leitura, estavel));
    if (!m_clientes.isEmpty() && podeEnviar(m_formatoTcp)) {
        const QByteArray q = montarQuadro(m_formatoTcp, leitura, estavel);
        for (QTcpSocket *c : std::as_const(m_clientes)) {
            if (c->state() == QAbstractSocket::ConnectedState) {
                c->write(q);
                c->flush();
            }
        }
    }
}

} // namespace zorla::sim

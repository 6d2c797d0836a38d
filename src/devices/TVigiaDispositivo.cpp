/*
 * Keeps one serial port or TCP client under watch through three timers: silence, reopening and
 * device presence. A loss from any source goes through perder, which closes the line and starts
 * the reopening timer; tentarReabrir then tries on each tick until restabelecer stops it. For a
 * line with no silence limit, opening is enough to be back, while one with a limit must first
 * deliver a frame to quadroRecebido. The flags m_vigiando and m_perdido decide which signals and
 * ticks still count, so vigiar has to run before anything is reported.
 */
#include "devices/TVigiaDispositivo.h"

#include "devices/ClientSocket.h"
#include "devices/ComPort.h"
#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"
#include "log/Log.h"

#include <QFileInfo>

namespace zorla {

namespace {

// A USB adapter pulled out takes its device node with it; checked once a second while open.
constexpr int kPresencaMs = 1000;
constexpr int kPadraoMs = 3000;

// A negative entry falls back to 3000, but 0 passes through, because for the silence limit 0 is a
// meaningful value.
int configuracaoEstacao(const char *chave)
{
    const IniFile ini(pastaTemporaria() + QStringLiteral("PORT.INI"));
    const int v = ini.readInteger(QStringLiteral("Dispositivos"), QLatin1String(chave), kPadraoMs);
    return v < 0 ? kPadraoMs : v;
}

} // namespace

int TVigiaDispositivo::limiteSilencioBalancaEstacao()
{
    return configuracaoEstacao("LimiteSilencioBalanca");
}

// Unlike the silence limit, 0 is refused here too: a zero interval would make the reopening timer
// fire continuously. An entry of 0 or -5 gives 3000, an entry of 500 stays 500.
int TVigiaDispositivo::intervaloReaberturaEstacao()
{
    const int v = configuracaoEstacao("IntervaloReabertura");
    return v > 0 ? v : kPadraoMs;
}

TVigiaDispositivo::TVigiaDispositivo(const QString &nome, ComPort *porta, QObject *parent)
    : QObject(parent), m_nome(nome), m_porta(porta)
{
    ligar();
    connect(porta, &ComPort::linhaPerdida, this, [this](const QString &erro) {
        if (m_vigiando && !m_perdido)
            perder(erro);
    });
    // Only the serial constructor sets this timer up, and vigiar starts it only when there is a
    // port; a TCP line has no device node to look for.
    m_presenca.setInterval(kPresencaMs);
    connect(&m_presenca, &QTimer::timeout, this, &TVigiaDispositivo::conferirPresenca);
}

TVigiaDispositivo::TVigiaDispositivo(const QString &nome, ClientSocket *cliente, QObject *parent)
    : QObject(parent), m_nome(nome), m_cliente(cliente)
{
    ligar();
    connect(cliente, &ClientSocket::disconnected, this, [this] {
        if (m_vigiando && !m_perdido && !m_fechando)
            perder(QStringLiteral("conexão encerrada pelo dispositivo"));
    });
    connect(cliente, &ClientSocket::connected, this, [this] {
        if (!m_vigiando || !m_perdido)
            return;
        // A streaming device is back when it sends again, not when it merely accepts a connection.
        if (m_limiteSilencio == 0)
            restabelecer();
    });
}

void TVigiaDispositivo::ligar()
{
    // Single shot, and started again by each frame: with a limit of 3000, a last frame at 10.0 s
    // means the loss is declared at 13.0 s.
    m_silencio.setSingleShot(true);
    connect(&m_silencio, &QTimer::timeout, this, [this] {
        if (m_vigiando && !m_perdido)
            perder(QStringLiteral("nenhum dado há %1 ms").arg(m_limiteSilencio));
    });
    m_reabertura.setInterval(intervaloReaberturaEstacao());
    connect(&m_reabertura, &QTimer::timeout, this, &TVigiaDispositivo::tentarReabrir);
}

// Values under 50 ms are raised to 50. The flag keeps vigiar from replacing this interval with the
// station's setting on its next start.
void TVigiaDispositivo::setIntervaloReabertura(int ms)
{
    m_intervaloFixo = true;
    m_reabertura.setInterval(qMax(50, ms));
}

// Both pointers are QPointers, so once the line object is destroyed this gives empty text instead
// of reading a dead object.
QString TVigiaDispositivo::linha() const
{
    if (m_porta)
        return m_porta->port();
    if (m_cliente)
        return QStringLiteral("%1:%2").arg(m_cliente->host()).arg(m_cliente->port());
    return QString();
}

bool TVigiaDispositivo::linhaAberta() const
{
    if (m_porta)
        return m_porta->connected();
    return m_cliente && m_cliente->isActive();
}

void TVigiaDispositivo::fecharLinha()
{
    m_fechando = true;
    if (m_porta)
        m_porta->close();
    if (m_cliente)
        m_cliente->close();
    m_fechando = false;
}

void TVigiaDispositivo::setAtivo(bool ativo)
{
    if (m_ativo == ativo)
        return;
    m_ativo = ativo;
    emit estadoAlterado(ativo);
}

// May be called again on a watch already running. An open line clears an earlier loss without
// emitting restabelecido; a closed one enters the lost state without emitting perdido, so
// listeners learn of either only through estadoAlterado, and only if the state changes.
void TVigiaDispositivo::vigiar()
{
    // The station's setting as it is now: an engineer may have changed it since the screen opened.
    if (!m_intervaloFixo)
        m_reabertura.setInterval(intervaloReaberturaEstacao());
    m_vigiando = true;
    if (m_porta)
        m_presenca.start();
    if (linhaAberta()) {
        m_perdido = false;
        m_reabertura.stop();
        if (m_limiteSilencio > 0)
            m_silencio.start(m_limiteSilencio);
        setAtivo(true);
        return;
    }
    qCWarning(logDevices).noquote() << m_nome << linha() << "did not open; retrying every"
                                    << m_reabertura.interval() << "ms";
    m_perdido = true;
    setAtivo(false);
    m_reabertura.start();
}

// Leaves the line itself as it is, open or closed. Clearing m_perdido with the timers means a
// later vigiar judges the line afresh.
void TVigiaDispositivo::parar()
{
    m_vigiando = false;
    m_perdido = false;
    m_silencio.stop();
    m_reabertura.stop();
    m_presenca.stop();
    setAtivo(false);
}

// The owner of the line has to call this for each frame. For a lost streaming line it is the only
// way back, and it also rearms the silence timer that perder stopped.
void TVigiaDispositivo::quadroRecebido()
{
    if (!m_vigiando)
        return;
    if (m_perdido)
        restabelecer();
    if (m_limiteSilencio > 0)
        m_silencio.start(m_limiteSilencio);
}

void TVigiaDispositivo::perder(const QString &motivo)
{
    // Set before the line is closed: a signal raised by the closing then fails the !m_perdido
    // test, and the loss is reported once.
    m_perdido = true;
    m_silencio.stop();
    fecharLinha();
    setAtivo(false);
    qCWarning(logDevices).noquote() << "device lost:" << m_nome << linha() << "-" << motivo;
    // Started before perdido is emitted, so a listener that answers with parar() really stops the
    // retries.
    m_reabertura.start();
    emit perdido(motivo);
}

void TVigiaDispositivo::restabelecer()
{
    m_perdido = false;
    m_reabertura.stop();
    qCInfo(logDevices).noquote() << "device back:" << m_nome << linha()
                                 << (m_porta ? m_porta->systemLocation() : QString());
    setAtivo(true);
    emit restabelecido();
}

void TVigiaDispositivo::tentarReabrir()
{
    if (!m_vigiando || !m_perdido)
        return;
    // A streaming line that opened but stays silent is opened afresh: a TCP scale restarted
    // behind a connection that never saw its end answers only on a new one.
    if (linhaAberta() || (m_cliente && m_cliente->state() != QAbstractSocket::UnconnectedState))
        fecharLinha();
    if (m_porta) {
        if (!m_porta->open())
            return;
        m_porta->clearBuffers();
        if (m_limiteSilencio == 0)
            restabelecer();
    } else if (m_cliente) {
        // The outcome comes later through the connected signal or the first frame. An attempt
        // still pending at the next tick is closed and begun anew.
        m_cliente->open();
    }
}

void TVigiaDispositivo::conferirPresenca()
{
    if (!m_vigiando || m_perdido || !m_porta || !m_porta->connected())
        return;
    // Only locations starting with "/" are file paths that can be checked; a Windows port name is
    // skipped here and its loss has to come through linhaPerdida.
    const QString caminho = m_porta->systemLocation();
    if (caminho.startsWith(QLatin1Char('/')) && !QFileInfo::exists(caminho))
        perder(QStringLiteral("dispositivo %1 removido").arg(caminho));
}

} // namespace zorla

/*
 * Keeps the list of connections whose session is still down and retries each one on a one-second
 * timer. agendar() adds an entry, tique() counts it down and calls tentar(), and a success,
 * notificarRestabelecida() or esquecer() removes it. m_mutex guards the list and the loss numbers,
 * and is released before calling into a Connection or emitting, because a restored Connection
 * calls back into notificarRestabelecida(), which takes it again.
 */
#include "db/AvisosSessao.h"

#include "db/Connection.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QThread>

namespace zorla {

namespace {
// The wait grows to a ceiling: 0, 1, 2 and 3 failed retries give 1, 2, 3 and 5 seconds, and 10
// still gives 5.
int esperaDaTentativa(int tentativas)
{
    static const int esperas[] = {1, 2, 3, 5};
    return esperas[qMin(tentativas, 3)];
}
} // namespace

AvisosSessao::AvisosSessao()
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &AvisosSessao::tique);
}

AvisosSessao *AvisosSessao::instancia()
{
    static AvisosSessao *unica = [] {
        auto *a = new AvisosSessao;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            a->moveToThread(app->thread());
            // The timer is a member without a parent, so moving the object does not take it along.
            a->m_timer.moveToThread(app->thread());
        }
        return a;
    }();
    return unica;
}

quint64 AvisosSessao::novoEpisodio()
{
    QMutexLocker lock(&m_mutex);
    return ++m_ultimoEpisodio;
}

bool AvisosSessao::primeiroAviso(quint64 episodio)
{
    QMutexLocker lock(&m_mutex);
    if (m_avisados.contains(episodio))
        return false;
    m_avisados.insert(episodio);
    return true;
}

void AvisosSessao::agendar(Connection *conexao)
{
    {
        QMutexLocker lock(&m_mutex);
        // A connection already waiting keeps its countdown and its number of tries.
        if (m_esperas.contains(conexao))
            return;
        m_esperas.insert(conexao, Espera{esperaDaTentativa(0), 0});
    }
    // A QTimer can only be started from its own thread, and agendar() may run on another.
    QMetaObject::invokeMethod(this, [this] {
        if (!m_timer.isActive())
            m_timer.start();
    }, Qt::QueuedConnection);
}

void AvisosSessao::esquecer(Connection *conexao)
{
    QMutexLocker lock(&m_mutex);
    m_esperas.remove(conexao);
}

int AvisosSessao::aguardandoCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_esperas.size());
}

void AvisosSessao::tentarAgora()
{
    QList<Connection *> todas;
    {
        QMutexLocker lock(&m_mutex);
        todas = m_esperas.keys();
    }
    for (Connection *c : todas)
        tentar(c);
}

void AvisosSessao::tentar(Connection *c)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_esperas.contains(c))
            return;
    }
    const bool voltou = c->tentarRestabelecer();
    QMutexLocker lock(&m_mutex);
    // The entry is looked up again because the list may have changed during the attempt; a
    // restored session has usually been removed by then.
    auto it = m_esperas.find(c);
    if (it == m_esperas.end())
        return;
    if (voltou) {
        m_esperas.erase(it);
    } else {
        it->tentativas++;
        it->restante = esperaDaTentativa(it->tentativas);
    }
}

void AvisosSessao::tique()
{
    QList<QPair<Connection *, int>> contagens;
    QList<Connection *> vencidas;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_esperas.begin(); it != m_esperas.end(); ++it) {
            // An entry with 2 seconds left reports 1 on this tick and is tried on the next.
            if (--it->restante <= 0)
                vencidas.append(it.key());
            else
                contagens.append({it.key(), it->restante});
        }
        if (m_esperas.isEmpty())
            m_timer.stop();
    }
    for (Connection *c : vencidas) {
        emit aguardando(quintptr(c), 0);
        tentar(c);
        QMutexLocker lock(&m_mutex);
        if (m_esperas.contains(c))
            contagens.append({c, m_esperas.value(c).restante});
    }
    for (const auto &[c, s] : contagens)
        emit aguardando(quintptr(c), s);
    QMutexLocker lock(&m_mutex);
    if (m_esperas.isEmpty())
        m_timer.stop();
}

void AvisosSessao::notificarPerdida(Connection *conexao, quint64 episodio)
{
    emit perdida(quintptr(conexao), episodio);
}

void AvisosSessao::notificarRestabelecida(Connection *conexao, quint64 episodio)
{
    {
        QMutexLocker lock(&m_mutex);
        m_esperas.remove(conexao);
    }
    emit restabelecida(quintptr(conexao), episodio);
}

} // namespace zorla

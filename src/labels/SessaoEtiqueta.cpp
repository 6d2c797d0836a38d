/*
 * Hands out the shared connection's lock as a scoped hold, so a job's statements run only while no
 * transaction is open on it. A worker thread polls, releasing the lock between looks; the screen
 * thread goes straight through. Holds are counted per thread, and finished waits add to one
 * process-wide total.
 */
#include "labels/SessaoEtiqueta.h"

#include "db/Connection.h"
#include "errors/Guard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRecursiveMutex>
#include <QThread>

#include <atomic>

namespace zorla {

namespace {

// A screen transaction lasts a user action (milliseconds, or a modal question inside it): a
// short poll keeps the job close behind it without a signal from every way a transaction ends.
constexpr int kIntervaloEsperaMs = 5;

std::atomic<qint64> g_esperaAcumuladaMs{0};

thread_local int t_usos = 0;

bool naThreadDaTela()
{
    // Without an application object every thread passes as the screen thread, so nothing waits.
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

SessaoEtiqueta::SessaoEtiqueta(const QString &nomeConexao)
    : m_nomeConexao(nomeConexao.trimmed().isEmpty() ? QStringLiteral("Data_Base") : nomeConexao.trimmed())
{
}

Connection &SessaoEtiqueta::conexao() const
{
    return Connection::named(m_nomeConexao);
}

SessaoEtiqueta::Uso::Uso(QRecursiveMutex *trava)
    : m_trava(trava)
{
    ++t_usos;
}

SessaoEtiqueta::Uso::Uso(Uso &&outro) noexcept
    : m_trava(outro.m_trava)
{
    // The emptied source skips its release, so one lock gets one unlock and one count down.
    outro.m_trava = nullptr;
}

SessaoEtiqueta::Uso::~Uso()
{
    if (m_trava) {
        --t_usos;
        m_trava->unlock();
    }
}

int SessaoEtiqueta::usosNestaThread()
{
    return t_usos;
}

SessaoEtiqueta::Uso SessaoEtiqueta::usar() const
{
    Connection &c = conexao();
    QRecursiveMutex *trava = &c.mutex();
    trava->lock();
    if (naThreadDaTela())
        return Uso(trava);
    QElapsedTimer espera;
    bool esperou = false;
    // Tested with the lock held, which is then kept on leaving the loop.
    while (c.inTransaction()) {
        trava->unlock();
        if (!esperou) {
            espera.start();
            esperou = true;
        }
        // Thrown while unlocked and before a Uso exists, so nothing needs releasing.
        if (QThread::currentThread()->isInterruptionRequested())
            throw Abort();
        QThread::msleep(kIntervaloEsperaMs);
        trava->lock();
    }
    if (esperou)
        g_esperaAcumuladaMs += espera.elapsed();
    return Uso(trava);
}

qint64 SessaoEtiqueta::esperaAcumuladaMs()
{
    return g_esperaAcumuladaMs.load();
}

} // namespace zorla

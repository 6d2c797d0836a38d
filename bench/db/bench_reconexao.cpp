// How long the station takes to be usable again once its database is back: from the moment the
// server accepts connections (pg_ctl start -w returned after a restart; pg_ctl promote -w
// returned on the standby after the primary died) to the first statement of the station's
// session that succeeds. The station finds out as it does on the floor: a statement failed while
// the server was down, and its retry loop (AvisosSessao) reconnects it. Prints the worst of the
// runs against the goals (restart <= 5 s, failover <= 10 s). Clusters of its own, in temp folders.
#include "ClusterTeste.h"
#include "TestDatabase.h"

#include "db/AvisosSessao.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace zorla;
using zorla::test::ClusterTeste;

namespace {

double piorReinicio = 0, piorFailover = 0;

bool consulta(Connection &c)
{
    try {
        Query q(c);
        q.setSql(QStringLiteral("select 1 as x"));
        q.open();
        return true;
    } catch (...) {
        return false;
    }
}

// Runs the event loop (the retry loop's timer) until the station's session answers again.
double esperarUsavel(Connection &c, const QElapsedTimer &desde)
{
    while (c.sessaoPerdida() || !consulta(c)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        if (desde.elapsed() > 60000)
            break;
    }
    return desde.nsecsElapsed() / 1e9;
}

void BM_ReinicioDoServidor(benchmark::State &state)
{
    ClusterTeste cluster;
    if (!cluster.iniciar()) {
        state.SkipWithError(qPrintable(cluster.ultimoErro()));
        return;
    }
    Connection c(QStringLiteral("Data_Base"));
    c.open(cluster.conninfo());
    for (auto _ : state) {
        cluster.parar();
        consulta(c); // the station tries while the server is down: lost, the retry loop starts
        cluster.iniciar();
        QElapsedTimer t;
        t.start();
        const double s = esperarUsavel(c, t);
        state.SetIterationTime(s);
        piorReinicio = std::max(piorReinicio, s);
    }
}

void BM_FailoverParaStandby(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ClusterTeste primario;
        ClusterTeste::Opcoes s;
        s.primario = &primario;
        s.configuracao = {QStringLiteral("cluster_name = 'standby1'"), QStringLiteral("synchronous_standby_names = ''")};
        std::unique_ptr<ClusterTeste> standby;
        if (primario.iniciar()) {
            standby = std::make_unique<ClusterTeste>(s);
            standby->iniciar();
            primario.exec(QStringLiteral("alter system set synchronous_standby_names = 'standby1'; select pg_reload_conf();"));
            for (int i = 0; i < 200 && primario.scalar(QStringLiteral("select sync_state from pg_stat_replication")) != QLatin1String("sync"); ++i)
                QThread::msleep(50);
        }
        if (!standby) {
            state.SkipWithError(qPrintable(primario.ultimoErro()));
            return;
        }
        Connection c(QStringLiteral("Data_Base"));
        c.open(QStringLiteral("host=%1,%2 port=%3,%4 dbname=postgres user=postgres target_session_attrs=read-write")
                   .arg(primario.socket(), standby->socket())
                   .arg(primario.porta())
                   .arg(standby->porta())
                   .toUtf8());
        state.ResumeTiming();
        primario.parar(QStringLiteral("immediate"));
        consulta(c);
        standby->promover();
        QElapsedTimer t;
        t.start();
        const double segundos = esperarUsavel(c, t);
        state.SetIterationTime(segundos);
        piorFailover = std::max(piorFailover, segundos);
    }
}

} // namespace

BENCHMARK(BM_ReinicioDoServidor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FailoverParaStandby)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("restart: station usable %.2f s after the server accepts connections (worst run; goal <= 5 s)\n",
                piorReinicio);
    std::printf("failover: station usable %.2f s after the standby is promoted (worst run; goal <= 10 s)\n", piorFailover);
    benchmark::Shutdown();
    return 0;
}

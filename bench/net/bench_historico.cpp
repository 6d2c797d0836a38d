// bench_historico: every station action on the demo plant of 5,000 animals (2,000 halves in the
// chamber opening), once on the plant alone and once with ten years of history behind it
// (erp/demo/history.sql: about 783,000 animals, 1.57 million half rows and quartering records),
// on the private cluster directly. Run with `eval "$(erp/db env)"`; ZORLA_DEMO_HISTORY="DAYS HEAD"
// loads a smaller history.
//
// Each plant runs in a process of its own (this program started again with --planta): the access
// layer finds the module's session by name, and the label engine, the evidence and the dialogs keep
// state per process, so two plants in one process share them and do not do the same work. The
// processes take their rounds in turn, the first one alternating, after the same warm-up rounds on
// both; every action keeps the median of its rounds, so a busy machine weighs on both alike.
//
// One line per action: its statements on each plant (they must be equal: the same work), its
// median wall time on each plant (the second copy's fixed label pauses left out) and the ratio
// history / no history, goal at most 1.2: an action's cost follows the chamber opening, never the
// years stored. ZORLA_BENCH_RODADAS and ZORLA_BENCH_AQUECIMENTO set the rounds measured (default 7)
// and the warm-up rounds (default 2). ZORLA_BENCH_ESTATISTICAS=1 has the server keep every
// statement's calls, time and buffers per plant (pg_stat_statements, routines' inner statements
// included) and prints the statements whose time grew most with the history.
#include "AcoesEstacao.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace zorla;
using namespace zorla::bench;

namespace {

// Protocol lines from a plant's process start with this; anything else on its output is not ours.
constexpr char kMarca[] = "@@ ";

int inteiroDoAmbiente(const char *nome, int padrao)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nome, &ok);
    return ok && v >= 0 ? v : padrao;
}

bool comEstatisticas()
{
    return qEnvironmentVariableIntValue("ZORLA_BENCH_ESTATISTICAS") == 1;
}

// --- A plant's process -----------------------------------------------------------------------

// Builds the plant, says "pronta", then runs a round of every action on each "rodada" line of its
// input, one result line per action ("I MS COMANDOS"), and "fim" after the round.
int processoDaPlanta(bool historico)
{
    std::unique_ptr<Planta> planta(g = new Planta(QStringLiteral("bench_historico"), false, historico,
                                                  comEstatisticas()));
    g->abrirFolha();
    std::vector<Acao> lista = acoes();
    if (comEstatisticas())
        g->db->exec(QStringLiteral("select pg_stat_statements_reset(0, (select oid from pg_database where datname = current_database()), 0)"));
    std::printf("%spronta %s %zu\n", kMarca, g->db->name().toUtf8().constData(), lista.size());
    std::fflush(stdout);
    std::string pedido;
    while (std::getline(std::cin, pedido)) {
        if (pedido != "rodada")
            break;
        for (size_t i = 0; i < lista.size(); ++i) {
            const Medida m = lista[i].rodar();
            std::printf("%s%zu %.3f %llu\n", kMarca, i, m.ms - m.pausaMs, (unsigned long long)m.comandos);
        }
        std::printf("%sfim\n", kMarca);
        std::fflush(stdout);
    }
    planta->folha.reset();
    planta.reset();
    g = nullptr;
    return 0;
}

// --- The coordinating process ----------------------------------------------------------------

struct Lado
{
    std::unique_ptr<QProcess> processo;
    QString base;
    std::vector<std::vector<double>> ms;            // per action, one time per measured round
    std::vector<std::vector<unsigned long long>> comandos; // per action, one count per measured round
};

// The next protocol line of a plant's process (other output is dropped).
QByteArray linha(QProcess &p, int esperaMs)
{
    for (;;) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(esperaMs))
                sair(p.state() == QProcess::NotRunning ? "a plant's process ended early" : "a plant's process does not answer");
        }
        const QByteArray l = p.readLine().trimmed();
        if (l.startsWith(kMarca))
            return l.mid(int(sizeof(kMarca)) - 1);
    }
}

void rodada(Lado &lado, size_t acoes, bool medida)
{
    lado.processo->write("rodada\n");
    for (;;) {
        const QList<QByteArray> campos = linha(*lado.processo, 1800000).split(' ');
        if (campos.value(0) == "fim")
            return;
        if (campos.size() != 3)
            sair("a plant's process gave an unreadable result");
        const size_t i = campos.at(0).toULongLong();
        if (i >= acoes)
            sair("a plant's process gave a result for an unknown action");
        if (medida) {
            lado.ms[i].push_back(campos.at(1).toDouble());
            lado.comandos[i].push_back(campos.at(2).toULongLong());
        }
    }
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The statements whose total time grew most from the plant alone to the one with history, by
// their normalised text, with their calls and the buffers they touched on each side.
void imprimirEstatisticas(const Lado &sem, const Lado &com)
{
    test::TestDatabase consulta(QStringLiteral("bench_historico_estatisticas"));
    const QString sql = QStringLiteral(
        "with s as (select s.query, s.calls, s.total_exec_time, s.shared_blks_hit + s.shared_blks_read as blocos,"
        "                  d.datname from pg_stat_statements s join pg_database d on d.oid = s.dbid"
        "            where d.datname in ('%1', '%2'))"
        " select coalesce(a.calls, 0) || ' / ' || coalesce(c.calls, 0) || ' calls, '"
        "        || round(coalesce(a.total_exec_time, 0)::numeric, 1) || ' / ' || round(coalesce(c.total_exec_time, 0)::numeric, 1)"
        "        || ' ms, ' || coalesce(a.blocos, 0) || ' / ' || coalesce(c.blocos, 0) || ' blocks: '"
        "        || left(regexp_replace(coalesce(c.query, a.query), '\\s+', ' ', 'g'), 300)"
        "   from (select * from s where datname = '%2') c full join (select * from s where datname = '%1') a using (query)"
        "  order by coalesce(c.total_exec_time, 0) - coalesce(a.total_exec_time, 0) desc limit 40")
                            .arg(sem.base, com.base);
    std::printf("\nstatements by time grown with the history (without / with: calls, ms, blocks)\n");
    QProcess psql;
    psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                                        QStringLiteral("-d"), QString::fromUtf8(consulta.conninfo()), QStringLiteral("-c"),
                                        QStringLiteral("create extension if not exists pg_stat_statements"),
                                        QStringLiteral("-c"), sql});
    psql.waitForFinished(120000);
    std::printf("%s%s\n", psql.readAllStandardOutput().constData(), psql.readAllStandardError().constData());
}

int coordenar()
{
    const int rodadas = std::max(1, inteiroDoAmbiente("ZORLA_BENCH_RODADAS", 7));
    const int aquecimento = inteiroDoAmbiente("ZORLA_BENCH_AQUECIMENTO", 2);
    Lado sem, com;
    std::vector<Acao> lista = acoes(); // names and order only: the plants' processes run them
    for (Lado *lado : {&sem, &com}) {
        lado->processo = std::make_unique<QProcess>();
        lado->processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lado->processo->start(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--planta"), lado == &sem ? QStringLiteral("sem") : QStringLiteral("com")});
        if (!lado->processo->waitForStarted())
            sair("a plant's process did not start");
        lado->ms.resize(lista.size());
        lado->comandos.resize(lista.size());
    }
    // Both plants load at once; the history takes about a minute.
    for (Lado *lado : {&sem, &com}) {
        const QList<QByteArray> campos = linha(*lado->processo, 3600000).split(' ');
        if (campos.value(0) != "pronta" || campos.value(2).toULongLong() != lista.size())
            sair("a plant's process did not get ready");
        lado->base = QString::fromUtf8(campos.value(1));
    }
    for (int r = 0; r < aquecimento + rodadas; ++r) {
        Lado &primeiro = r % 2 ? com : sem, &segundo = r % 2 ? sem : com;
        rodada(primeiro, lista.size(), r >= aquecimento);
        rodada(segundo, lista.size(), r >= aquecimento);
    }
    std::printf("demo plant of %d animals, median of %d runs after %d warm-up runs, each plant in a process of its own,"
                " without and with history\n",
                kAnimais, rodadas, aquecimento);
    bool mesmoTrabalho = true;
    for (size_t i = 0; i < lista.size(); ++i) {
        const auto [minSem, maxSem] = std::minmax_element(sem.comandos[i].begin(), sem.comandos[i].end());
        const auto [minCom, maxCom] = std::minmax_element(com.comandos[i].begin(), com.comandos[i].end());
        const bool iguais = *minSem == *maxSem && *minCom == *maxCom && *minSem == *minCom;
        mesmoTrabalho = mesmoTrabalho && iguais;
        const double msSem = mediana(sem.ms[i]), msCom = mediana(com.ms[i]);
        std::printf("%-42s comandos %4llu / %4llu%s  sem historico %9.1f ms  com historico %9.1f ms  razao %5.2f  (meta 1.20)\n",
                    lista[i].nome, *maxSem, *maxCom, iguais ? "" : " (DIFEREM)", msSem, msCom, msCom / msSem);
    }
    if (comEstatisticas())
        imprimirEstatisticas(sem, com);
    for (Lado *lado : {&sem, &com}) {
        lado->processo->closeWriteChannel();
        if (!lado->processo->waitForFinished(600000))
            lado->processo->kill();
    }
    if (!mesmoTrabalho) {
        std::fprintf(stderr, "bench: the plants ran different statement counts: the ratios do not compare the same work\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc == 3 && std::string(argv[1]) == "--planta")
        return processoDaPlanta(std::string(argv[2]) == "com");
    return coordenar();
}

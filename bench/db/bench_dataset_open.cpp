// Opening the pH sheet's half rows through the access layer against fetching the same rows with
// bare libpq, over a chamber opening of the demo plant with 5,000 halves; and the cost of a
// locate by key among them. Prints "open_ratio" (dataset open / bare fetch): the goal is at most
// 1.3. Builds its own database (clone of the ERP template plus the demo plant), dropped at exit.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/SqlParameters.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace zorla;

namespace {

// 12,500 animals hang 5,000 halves in each of the demo plant's five chambers.
constexpr int kAnimals = 12500;

// State shared by the benchmarks: setUp fills it, the benchmarks read it, tearDown takes it apart.
// raw and conn stand for one and the same session, because conn adopts the handle that raw points
// to; the bare fetch and the dataset are therefore measured against the same server process and
// settings.
struct Bench
{
    std::unique_ptr<test::TestDatabase> db;
    PGconn *raw = nullptr;
    std::unique_ptr<Connection> conn;
    qlonglong opening = 0;
    // Row count expected from the sheet's query for this opening; the two fetch benchmarks that
    // feed open_ratio fail their run when they get another number.
    int halves = 0;
    QVariant lastKey, lastLote;
};

Bench *g = nullptr;

// Accepts both success codes because commands such as analyze return no rows while a select does.
// A failure ends the process with code 2, so no timing is taken on a half-built plant.
void execOrDie(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench setup failed: %s\n", PQresultErrorMessage(r));
        std::exit(2);
    }
    PQclear(r);
}

void setUp()
{
    g = new Bench;
    g->db = std::make_unique<test::TestDatabase>(QStringLiteral("bench_db"));
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), QString::fromUtf8(g->db->conninfo()),
                QStringLiteral("-v"), QStringLiteral("animals=%1").arg(kAnimals), QStringLiteral("-f"),
                test::TestDatabase::sourceDir() + QStringLiteral("/erp/demo/generate.sql")});
    // waitForFinished also returns false when psql cannot be started or is still running after
    // 600,000 ms (ten minutes), so those cases end here as well as a non-zero exit code.
    if (!psql.waitForFinished(600000) || psql.exitCode() != 0) {
        std::fprintf(stderr, "demo plant failed: %s\n", psql.readAllStandardError().constData());
        std::exit(2);
    }
    g->raw = g->db->openRaw();
    // What the chamber list and the sheet ask the ERP for before the sheet opens.
    execOrDie(g->raw,
              "do $$ declare l bigint; h bigint; begin"
              " for l in select id_linha_producao from zorla_pcp.linha_producao where tipo_processo = 'M' loop"
              "  call pkg_historico_abertura_camara.gera_historico_abertura_camara(l, localtimestamp(0)); end loop;"
              " for h in select id_historico_abertura_camara from zorla_pec.historico_abertura_camara loop"
              "  call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(h); end loop; end $$");
    // The rows were just loaded in bulk. Fresh statistics let the planner choose its plans from
    // the real table sizes before anything is timed.
    execOrDie(g->raw, "analyze");
    // Takes the opening with the most items, and its count becomes the row count the benchmarks
    // check against. Between openings of equal size the choice is arbitrary, which does no harm
    // since id and count come from the same row.
    PGresult *r = PQexec(g->raw, "select id_historico_abertura_camara, count(*) from "
                                 "zorla_pec.historico_abertura_camara_item group by 1 order by 2 desc limit 1");
    // With "group by", an empty item table gives no row at all rather than a count of 0, and a
    // failed query has no rows either, so this one test covers both before the cells are read.
    if (PQntuples(r) != 1) {
        std::fprintf(stderr, "the demo plant has no halves\n");
        std::exit(2);
    }
    g->opening = std::atoll(PQgetvalue(r, 0, 0));
    g->halves = std::atoi(PQgetvalue(r, 0, 1));
    PQclear(r);
    g->conn = std::make_unique<Connection>(QStringLiteral("Data_Base"));
    g->conn->adoptHandle(g->raw);
}

void tearDown()
{
    // The order matters: the Connection gives the handle back before it is destroyed, PQfinish
    // then closes the session, and only "delete g" destroys the TestDatabase. PostgreSQL normally
    // refuses to drop a database that still has a session on it.
    g->conn->detachHandle();
    g->conn.reset();
    PQfinish(g->raw);
    delete g;
}

void BM_BareLibpq(benchmark::State &state)
{
    // The SQL is parsed and the id turned into text outside the loop, so an iteration holds only
    // the round trip, the reading of the cells and the release of the result.
    const QByteArray sql = SqlParameters::parse(TItensDigitacaoPH::sqlItens()).sql.toUtf8();
    const QByteArray id = QByteArray::number(g->opening);
    const char *values[] = {id.constData()};
    std::size_t bytes = 0;
    for (auto _ : state) {
        PGresult *r = PQexecParams(g->raw, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
        const int rows = PQntuples(r), cols = PQnfields(r);
        // Touches each cell once, so the baseline includes reading what was fetched. libpq returns
        // an empty string for a null cell, so looking at its first byte is valid and adds 0.
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c)
                bytes += std::size_t(PQgetlength(r, i, c)) + (PQgetvalue(r, i, c)[0] != 0);
        if (rows != g->halves)
            state.SkipWithError("wrong row count");
        PQclear(r);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["rows"] = g->halves;
}

void BM_DataSetOpen(benchmark::State &state)
{
    DataSet ds;
    ds.setSql(TItensDigitacaoPH::sqlItens());
    ds.setParam(QStringLiteral("id_historico_abertura_camara"), g->opening);
    for (auto _ : state) {
        // Closing is timed along with opening, as PQclear is in the bare run. Without it the later
        // iterations would not start from a closed dataset.
        ds.close();
        ds.open();
        if (ds.recordCount() != g->halves)
            state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = g->halves;
}

// The same, then every value of every record read once (a full walk, which a grid never does).
void BM_DataSetOpenReadAll(benchmark::State &state)
{
    DataSet ds;
    ds.setSql(TItensDigitacaoPH::sqlItens());
    ds.setParam(QStringLiteral("id_historico_abertura_camara"), g->opening);
    std::size_t nulls = 0;
    for (auto _ : state) {
        ds.close();
        ds.open();
        for (int r = 0; r < ds.recordCount(); ++r)
            for (int f = 0; f < ds.fieldCount(); ++f)
                nulls += ds.valueAt(r, f).isNull();
    }
    // The sum has no use of its own; handing it to the library keeps the compiler from dropping
    // the reads that produced it.
    benchmark::DoNotOptimize(nulls);
    state.counters["rows"] = g->halves;
}

// Argument 0 searches by the integer key and argument 1 by the text column. The dataset is opened
// once, before the loop, so only the cursor move and the search are timed.
void BM_LocateByKey(benchmark::State &state)
{
    DataSet ds;
    ds.setSql(TItensDigitacaoPH::sqlItens());
    ds.setParam(QStringLiteral("id_historico_abertura_camara"), g->opening);
    ds.open();
    ds.last();
    const QVariant key = ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"));
    const QVariant lote = ds.value(QStringLiteral("LOTE_SEQ_BANDA"));
    const bool byText = state.range(0) == 1;
    for (auto _ : state) {
        // Goes back to the first record so that each search starts from the same place; otherwise
        // every search after the first would begin on the record it is looking for.
        ds.first();
        // The last record: the whole list is compared.
        const bool found = byText ? ds.locate(QStringLiteral("LOTE_SEQ_BANDA"), lote)
                                  : ds.locate(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"), key);
        if (!found)
            state.SkipWithError("not found");
    }
    state.SetLabel(byText ? "LOTE_SEQ_BANDA (text)" : "ID_HIST_ABERTURA_CAMARA_ITEM (integer)");
}

BENCHMARK(BM_BareLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataSetOpenReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocateByKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Keyed by the bare function name, because the full run name also carries suffixes such as the
    // minimum time and would not match the lookups in main. The two BM_LocateByKey runs share one
    // key, so the later one replaces the earlier; no ratio uses it.
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Leaves out the aggregate rows (mean, median) that appear with repetitions. The time
            // is in the unit the benchmark was registered with, so two entries can be divided only
            // if their units agree, as the milliseconds of the three fetch benchmarks do.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    std::printf("chamber opening %lld with %d halves\n", g->opening, g->halves);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto &t = reporter.perIteration;
    // A benchmark filter on the command line can leave either run out, and at() would throw on a
    // missing name. With 12 ms against 10 ms the line shows 1.20.
    if (t.count("BM_BareLibpq") && t.count("BM_DataSetOpen")) {
        std::printf("open_ratio (dataset open / bare libpq) = %.2f   (goal <= 1.30)\n",
                    t.at("BM_DataSetOpen") / t.at("BM_BareLibpq"));
    }
    if (t.count("BM_BareLibpq") && t.count("BM_DataSetOpenReadAll")) {
        std::printf("open_read_all_ratio (dataset open + every value read / bare libpq) = %.2f\n",
                    t.at("BM_DataSetOpenReadAll") / t.at("BM_BareLibpq"));
    }
    tearDown();
    benchmark::Shutdown();
    return 0;
}

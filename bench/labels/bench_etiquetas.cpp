// Carcass labels of the demo plant through the label engine against their label query alone in
// bare libpq (the floor of any label: the rows it prints). One call prints one animal's labels:
// two halves, three pieces, six labels, to a file target (the 800 ms confirmation pause of the
// label job is not part of it).
//
//   BM_ConsultaLibpq        the label query, its six rows read
//   BM_ImprimirNovo         TParametrosEtiquetaList::Imprimir: resolution, layout, query, six
//                           filled ZPL labels written and their use recorded
//   BM_PassoImpressaoNovo   the job's print step for the same layout (layout row and parameter
//                           catalogue first)
//   BM_PassoImpressaoAntigo the job's print step for the old-format layout of company 2: data
//                           query, fields, outer query, print file in Windows-1252, sent to the
//                           file target
//
// Prints the ratios to the bare query (goal: at most 1.5) and labels per second. Builds its own
// database (clone of the ERP template plus the demo plant), dropped at exit.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqlParameters.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/TParametrosEtiquetaList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace zorla;

namespace {

constexpr int kAnimals = 2000;
constexpr int kEtiquetasPorAnimal = 6;

struct Animal
{
    qlonglong layout = 0;
    QString sql;
    QByteArray cracha, dataAbate, empresa; // as text, for the bare query
    QDateTime data;
};

// The file target lives in memory when the machine has a tmpfs: a floor printer is a port, and a
// file on disk would add the filesystem's write-back of each rewritten label to every label.
QString pastaRapida()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/bench_etiquetas-XXXXXX")
                                                            : QString();
}

struct Bench
{
    std::unique_ptr<test::TestDatabase> db;
    QTemporaryDir pasta{pastaRapida().isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_etiquetas-XXXXXX")
                                                : pastaRapida()};
    PGconn *raw = nullptr;
    std::unique_ptr<Connection> conn;
    Animal novo, antigo;
    QString alvo;
};

Bench *g = nullptr;

void execOrDie(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench setup failed: %s\n", PQresultErrorMessage(r));
        std::exit(2);
    }
    PQclear(r);
}

// The company's carcass layout and its last animal.
Animal animalDaEmpresa(int empresa)
{
    Animal a;
    Query q(*g->conn);
    q.setSql(QStringLiteral(
        "select l.id_layout_exp, l.sql, r.cracha, to_char(r.data_abate, 'YYYY-MM-DD HH24:MI:SS') as texto_data,\n"
        "       r.data_abate\n"
        "  from zorla_pec.parametros p\n"
        "  join zorla_ven.layout_exp l on l.id_layout_exp = p.layout_etiqueta_classificacao\n"
        "  join zorla_pec.registro_abate r on r.codigo_empresa = p.codigo_empresa\n"
        " where p.codigo_empresa = :empresa\n"
        " order by r.sequencia_abate desc limit 1"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.open();
    if (q.eof()) {
        std::fprintf(stderr, "the demo plant has no animal of company %d\n", empresa);
        std::exit(2);
    }
    a.layout = q.value(0).toLongLong();
    a.sql = q.value(1).toString();
    a.cracha = q.value(2).toString().toUtf8();
    a.dataAbate = q.value(3).toString().toUtf8();
    a.data = q.value(4).toDateTime();
    a.empresa = QByteArray::number(empresa);
    return a;
}

void setUp()
{
    g = new Bench;
    qputenv("ZORLA_WORK_DIR", g->pasta.path().toLocal8Bit());
    qputenv("ClientName", "ESTACAO-DEMO");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g->alvo = g->pasta.filePath(QStringLiteral("etiqueta.prn"));
    g->db = std::make_unique<test::TestDatabase>(QStringLiteral("bench_etiquetas"));
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), QString::fromUtf8(g->db->conninfo()),
                QStringLiteral("-v"), QStringLiteral("animals=%1").arg(kAnimals), QStringLiteral("-f"),
                test::TestDatabase::sourceDir() + QStringLiteral("/erp/demo/generate.sql")});
    if (!psql.waitForFinished(600000) || psql.exitCode() != 0) {
        std::fprintf(stderr, "demo plant failed: %s\n", psql.readAllStandardError().constData());
        std::exit(2);
    }
    g->raw = g->db->openRaw();
    execOrDie(g->raw, "analyze");
    execOrDie(g->raw, "call pkg_zorla.set_empresa(1)");
    g->conn = std::make_unique<Connection>(QStringLiteral("Data_Base"));
    g->conn->adoptHandle(g->raw);
    g->novo = animalDaEmpresa(1);
    g->antigo = animalDaEmpresa(2);
}

void tearDown()
{
    g->conn->detachHandle();
    g->conn.reset();
    PQfinish(g->raw);
    delete g;
}

void consultaLibpq(benchmark::State &state, const Animal &a)
{
    const QByteArray sql = SqlParameters::parse(a.sql).sql.toUtf8();
    const QStringList nomes = SqlParameters::names(a.sql);
    std::vector<const char *> valores;
    for (const QString &n : nomes) {
        if (n.compare(QLatin1String("CRACHA"), Qt::CaseInsensitive) == 0)
            valores.push_back(a.cracha.constData());
        else if (n.compare(QLatin1String("DATA_ABATE"), Qt::CaseInsensitive) == 0)
            valores.push_back(a.dataAbate.constData());
        else
            valores.push_back(a.empresa.constData());
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        PGresult *r = PQexecParams(g->raw, sql.constData(), int(valores.size()), nullptr, valores.data(), nullptr,
                                   nullptr, 0);
        const int rows = PQntuples(r), cols = PQnfields(r);
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c)
                bytes += std::size_t(PQgetlength(r, i, c));
        if (rows != kEtiquetasPorAnimal)
            state.SkipWithError("wrong row count");
        PQclear(r);
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_ConsultaLibpq(benchmark::State &state)
{
    consultaLibpq(state, g->novo);
}

void BM_ConsultaLibpqAntigo(benchmark::State &state)
{
    consultaLibpq(state, g->antigo);
}

void BM_ImprimirNovo(benchmark::State &state)
{
    for (auto _ : state) {
        TParametrosEtiquetaList lista;
        lista.Add({QStringLiteral("CRACHA"), QString::fromUtf8(g->novo.cracha), TParametrosEtiqueta::Texto});
        lista.Add({QStringLiteral("DATA_ABATE"), g->novo.data, TParametrosEtiqueta::DataHora});
        lista.Add({QStringLiteral("EMPRESA"), 1, TParametrosEtiqueta::Flutuante});
        if (!lista.Imprimir(g->alvo, QString(), QString(), double(g->novo.layout)))
            state.SkipWithError("not printed");
    }
}

TEtiqueta pedido(const Animal &a, int empresa)
{
    TEtiqueta e;
    e.idLayoutImpressao = double(a.layout);
    e.portaImpressora = g->alvo;
    e.cracha = QString::fromUtf8(a.cracha);
    e.dataAbate = a.data;
    e.codigoEmpresa = empresa;
    e.numeroCaixa = QStringLiteral("00000001");
    return e;
}

void passoImpressao(benchmark::State &state, const Animal &a, int empresa)
{
    TGeraEtiquetaTesteira job(pedido(a, empresa), false);
    for (auto _ : state) {
        if (!job.imprimirLayout(false))
            state.SkipWithError("not printed");
    }
}

void BM_PassoImpressaoNovo(benchmark::State &state)
{
    passoImpressao(state, g->novo, 1);
}

void BM_PassoImpressaoAntigo(benchmark::State &state)
{
    passoImpressao(state, g->antigo, 2);
}

// Wall-clock time: most of a label is waiting for the server and the target.
BENCHMARK(BM_ConsultaLibpq)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ImprimirNovo)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PassoImpressaoNovo)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ConsultaLibpqAntigo)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PassoImpressaoAntigo)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

void razao(const std::map<std::string, double> &t, const char *engine, const char *bare, const char *nome)
{
    if (!t.count(engine) || !t.count(bare))
        return;
    const double r = t.at(engine) / t.at(bare);
    const double porSegundo = kEtiquetasPorAnimal / (t.at(engine) * 1e-6);
    std::printf("%-40s = %5.2f   (goal <= 1.50)   %.0f labels/s\n", nome, r, porSegundo);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    std::printf("demo plant of %d animals; %d labels per call\n", kAnimals, kEtiquetasPorAnimal);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto &t = reporter.perIteration;
    razao(t, "BM_ImprimirNovo", "BM_ConsultaLibpq", "new format, Imprimir / bare query");
    razao(t, "BM_PassoImpressaoNovo", "BM_ConsultaLibpq", "new format, print step / bare query");
    razao(t, "BM_PassoImpressaoAntigo", "BM_ConsultaLibpqAntigo", "old format, print step / bare query");
    tearDown();
    return 0;
}

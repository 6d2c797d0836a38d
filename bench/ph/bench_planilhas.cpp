// bench_planilhas: the filled pH record map of a chamber of 2,000 halves (1,000 animals, all with
// their pH) in a private database cloned from the ERP template (run with `eval "$(erp/db env)"`).
//   BM_ConsultasLibpq/0|1  the statements of one printout (record map / check sheet) in bare
//                          libpq: the selection under the IN-list key (one transaction), the user
//                          name, the openings, the halves, the lots (check sheet) and the totals
//   BM_MapaPreenchidoPdf   the printout from the print call to the last PDF page: selection,
//                          queries, layout and painting into a PDF file; "razao_libpq" divides it
//                          by BM_ConsultasLibpq, "paginas_por_segundo" counts PDF pages, "comandos"
//                          the statements the access layer sent per printout, "pico_memoria_kb"
//                          the process's peak resident memory, "dados_ms" the selection and the
//                          queries, "pintura_ms" the layout and the PDF
//   BM_ChecagemPreenchidaPdf  the same for the check sheet (six columns, lots), against
//                          BM_ConsultasLibpq/1
// With ZORLA_BENCH_PDF set to a folder, the last PDF of each printout is copied there
// (mapa.pdf, checagem.pdf), to be looked at or compared page by page with pdftoppm.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "ph/printouts/RelatorioChecagemPH.h"
#include "ph/printouts/RelatorioMapaRegistroPH.h"
#include "ph/printouts/TPlanilhasPH.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

using namespace zorla;

namespace {

// Fills every %1 of kPlanta. Lots hold 40 animals, so 1,000 of them make (1000 + 39) / 40 = 25
// lots.
const int kAnimais = 1000;

// The order of the statements matters: the opening's items carry animal ids, so the animals come
// before the two pkg_historico_abertura_camara calls, and the items must exist before the update
// can give them a pH. Animal g goes to lot (g - 1) / 40 + 1, so 40 falls in lot 1 and 41 in lot 2.
// The pH runs from 5.40 (id 80) to 6.19 (id 79) and then repeats. The closing analyze gives the
// planner statistics on the freshly loaded tables.
const char *kPlanta = R"SQL(
insert into zorla_fis.empresa (codigo_empresa, razao_social, sif) values (1, 'FRIGORIFICO BENCH', '9999');
insert into zorla.usuario_empresa (usuario, codigo_empresa) values ('zorla_operador', 1) on conflict do nothing;
insert into zorla_pec.parametros (codigo_empresa, observacao_checagem_ph) values (1, 'Medir todas as meias carcaças.');
insert into zorla_pcp.parametros (codigo_empresa) values (1);
insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa) values (1, 10, 'CAMARA 10', 1);
insert into zorla_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, descricao) values (1, 1, 'TRILHO 1');
insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (1, 1, 'ABATE', 'M');
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)
values (1, 1, 1, date_trunc('day', localtimestamp));
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
select g, 1, date_trunc('day', localtimestamp), g, 1 from generate_series(1, (%1 + 39) / 40) g;
insert into zorla_pec.destino_abate (id_destino_abate, sigla, descricao, desclassifica_ph) values (1, 'MI', 'MERCADO INTERNO', 0);
insert into zorla_pec.dia (id_dia, numero_dia) select g, 'BR' || lpad(g::text, 9, '0') from generate_series(1, %1) g;
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado,
       id_lote_abate, sequencia_abate, id_dia, procedencia_final, resultado_classificacao,
       id_endereco_almoxarifado, id_endereco_almoxarifado_b)
select g, 1, date_trunc('day', localtimestamp) + interval '6 hours', 1, (g - 1) / 40 + 1, g, g, 1, 'EX', 1, 1
  from generate_series(1, %1) g;
call pkg_historico_abertura_camara.gera_historico_abertura_camara(1, date_trunc('day', localtimestamp));
do $$
declare v bigint;
begin
  select id_historico_abertura_camara into v from zorla_pec.historico_abertura_camara;
  call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(v);
end $$;
update zorla_pec.historico_abertura_camara_item set valor_ph = 5.40 + (id_registro_abate % 80) / 100.0;
analyze;
)SQL";

// The PDF lives in memory when the machine has a tmpfs, as the label benchmark's target does: on a
// disk shared with other work, rewriting the same file each time adds the filesystem's write-back
// of the previous one (tens of ms at random), which is neither layout nor PDF.
QString pastaPdf()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/bench_planilhas-XXXXXX")
                                                            : QDir::tempPath() + QStringLiteral("/bench_planilhas-XXXXXX");
}

struct Ambiente
{
    QTemporaryDir pasta{pastaPdf()};
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<TPlanilhasPH> planilhas;
    QByteArray conninfo;
    qlonglong abertura = 0;

    Ambiente()
    {
        db = std::make_unique<test::TestDatabase>(QStringLiteral("bench_planilhas"));
        // arg() replaces all the %1 marks at once; the % of the modulo is followed by a space, so
        // it is no mark and stays.
        db->exec(QString::fromUtf8(kPlanta).arg(kAnimais));
        // The measured statements run as the operator, not with the access db uses for the set-up.
        // BM_ConsultasLibpq connects with this same string.
        conninfo = db->conninfoAs(QStringLiteral("zorla_operador"), test::TestDatabase::demoPassword(QStringLiteral("zorla_operador")));
        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->open(conninfo);
        conexao->execute(QStringLiteral("call pkg_zorla.set_empresa(1)"));
        planilhas = std::make_unique<TPlanilhasPH>(*conexao);
        // The script leaves a single opening, so no filter is needed.
        abertura = db->scalar(QStringLiteral("select id_historico_abertura_camara from zorla_pec.historico_abertura_camara"))
                       .toLongLong();
    }
};

// Built on the first call, which comes from inside a benchmark and so after main has made the
// QApplication. The benchmarks share the one database, and the set-up stays outside their timed
// parts.
Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

long picoMemoriaKb()
{
    // On Linux ru_maxrss is in kilobytes. It is a high-water mark that never falls, so a later
    // benchmark reports at least the peak of the earlier ones, set-up included.
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Mean nanoseconds per iteration, indexed by the checagem flag. BM_ConsultasLibpq writes it and
// imprimirPdf reads it; zero means the libpq run has not taken place, for instance because a
// benchmark filter left it out.
double g_libpqNs[2] = {0, 0}; // record map, check sheet

// A statement of the access layer with its named parameters as libpq placeholders, in the order
// of their first appearance, and the values they take.
struct ComandoLibpq
{
    QByteArray sql;
    QList<QByteArray> valores;
};

// The keys of valores must be lower case. With the names id_camara and preenchido, "a = :id_camara
// and b = :preenchido" becomes "a = $1 and b = $2", and a repeated :id_camara becomes $1 again. A
// name missing from valores is sent as an empty string, not as NULL, because constData() of an
// empty QByteArray is not a null pointer.
ComandoLibpq paraLibpq(const QStringList &linhas, const QHash<QString, QByteArray> &valores)
{
    QString sql = linhas.join(QLatin1Char('\n'));
    ComandoLibpq c;
    const QStringList nomes = Query::paramNames(sql);
    for (int i = 0; i < nomes.size(); ++i) {
        // The \b keeps :id_camara from matching the head of a longer name such as :id_camara_b.
        // The dollar sign is plain text here, since QString writes back-references with a
        // backslash.
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(nomes[i])),
                                       QRegularExpression::CaseInsensitiveOption),
                    QStringLiteral("$%1").arg(i + 1));
        c.valores << valores.value(nomes[i].toLower());
    }
    c.sql = sql.toUtf8();
    return c;
}

// Values and results travel as text, and the server infers the parameter types. A failed statement
// is only reported on stderr and its time still counts, so look there before using the figures.
void executarLibpq(PGconn *c, const ComandoLibpq &cmd)
{
    // Holds pointers into cmd.valores, so cmd must stay alive until the call below returns.
    QVector<const char *> v;
    for (const QByteArray &b : cmd.valores)
        v << b.constData();
    PGresult *r = PQexecParams(c, cmd.sql.constData(), v.size(), nullptr, v.constData(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        fprintf(stderr, "bench: %s\n", PQresultErrorMessage(r));
    // Touches every cell as a reading client would; DoNotOptimize keeps the compiler from dropping
    // the reads. A command without rows has zero tuples and skips the loops.
    for (int i = 0; i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            benchmark::DoNotOptimize(PQgetvalue(r, i, j));
    PQclear(r);
}

// The yardstick for imprimirPdf. Connecting, choosing the company and preparing the texts happen
// before the loop, so only sending the statements and reading their results is timed.
void BM_ConsultasLibpq(benchmark::State &state)
{
    const bool checagem = state.range(0) == 1;
    Ambiente &a = ambiente();
    PGconn *c = PQconnectdb(a.conninfo.constData());
    PQclear(PQexec(c, "call pkg_zorla.set_empresa(1)"));
    const QHash<QString, QByteArray> valores = {
        {QStringLiteral("id_historico_abertura_camara"), QByteArray::number(a.abertura)},
        {QStringLiteral("id_camara"), "1"},
        {QStringLiteral("preenchido"), "1"},
        {QStringLiteral("id_linha_producao"), "1"},
        {QStringLiteral("data_abate"), QDate::currentDate().toString(Qt::ISODate).toLatin1()},
        {QStringLiteral("dados"), QByteArray::number(a.abertura)},
    };
    // The same template that imprimirPdf hands to carregar, with its markers filled here by hand.
    // The ordering must stay LoteSeqBanda on both sides, or the ratio would compare different
    // queries.
    QStringList itens = a.planilhas->bkpSQL();
    for (QString &l : itens)
        l = substituirTexto(substituirTexto(l, QStringLiteral("/*FILTRO2*/"), QStringLiteral(" ")), QStringLiteral("/*FILTRO*/"),
                            TPlanilhasPH::ordemItens(checagem, TPlanilhasPH::Ordenacao::LoteSeqBanda));
    // Key 0 is emptied before each insert, so an iteration leaves one row under it instead of
    // adding to those of the iterations before.
    const ComandoLibpq limpar{"delete from zorla.clausula_in where chave = 0", {}};
    const ComandoLibpq gravar{"insert into zorla.clausula_in (chave, numero) values (0, $1)", {QByteArray::number(a.abertura)}};
    const ComandoLibpq relatorio = paraLibpq(TPlanilhasPH::sqlRelatorio(), valores);
    const ComandoLibpq meias = paraLibpq(itens, valores);
    const ComandoLibpq total = paraLibpq(checagem ? TPlanilhasPH::sqlTotalChecagem() : TPlanilhasPH::sqlTotal(), valores);
    const ComandoLibpq lotes = paraLibpq(TPlanilhasPH::sqlLotes(), valores);
    const ComandoLibpq usuario{"select session_user", {}};
    double soma = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        PQclear(PQexec(c, "begin"));
        executarLibpq(c, limpar);
        executarLibpq(c, gravar);
        PQclear(PQexec(c, "commit"));
        executarLibpq(c, usuario);
        executarLibpq(c, relatorio);
        executarLibpq(c, meias);
        if (checagem)
            executarLibpq(c, lotes);
        executarLibpq(c, total);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        soma += double(t.nsecsElapsed());
        ++n;
    }
    g_libpqNs[checagem] = soma / n;
    PQfinish(c);
}
// Has to stay registered ahead of the PDF benchmarks: benchmarks run in registration order, and
// those divide by the means left here.
BENCHMARK(BM_ConsultasLibpq)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

template<typename FazRelatorio>
void imprimirPdf(benchmark::State &state, bool checagem, FazRelatorio fazRelatorio)
{
    Ambiente &a = ambiente();
    long pico = 0;
    double soma = 0;
    double somaDados = 0; // selection and queries, up to the report holding its data
    int n = 0;
    int paginas = 0;
    quint64 comandos = 0;
    const QString arquivo = a.pasta.filePath(QStringLiteral("planilha.pdf"));
    for (auto _ : state) {
        const quint64 antes = a.conexao->statementCount();
        QElapsedTimer t;
        t.start();
        TPlanilhasPH::selecionar(*a.conexao, {a.abertura});
        const QString usuario = obterUsuarioBanco(a.conexao.get());
        DadosPlanilhaPH dados = a.planilhas->carregar(a.planilhas->bkpSQL(), 1, checagem,
                                                      TPlanilhasPH::Ordenacao::LoteSeqBanda, 1, QDate::currentDate());
        auto relatorio = fazRelatorio(std::move(dados), a.planilhas->logotipo(checagem), usuario);
        const qint64 nsDados = t.nsecsElapsed();
        {
            QPdfWriter pdf(arquivo);
            pdf.setResolution(300);
            pdf.setTitle(relatorio->nomeDocumento());
            paginas = relatorio->imprimir(pdf);
        }
        const qint64 ns = t.nsecsElapsed();
        comandos = a.conexao->statementCount() - antes;
        state.SetIterationTime(ns / 1e9);
        soma += double(ns);
        somaDados += double(nsDados);
        ++n;
        pico = std::max(pico, picoMemoriaKb());
    }
    state.counters["paginas"] = paginas;
    state.counters["dados_ms"] = somaDados / n / 1e6;
    state.counters["pintura_ms"] = (soma - somaDados) / n / 1e6;
    state.counters["paginas_por_segundo"] = paginas / (soma / n / 1e9);
    state.counters["comandos"] = double(comandos);
    state.counters["pdf_kb"] = double(QFileInfo(arquivo).size()) / 1024;
    state.counters["pico_memoria_kb"] = double(pico);
    if (g_libpqNs[checagem] > 0)
        state.counters["razao_libpq"] = (soma / n) / g_libpqNs[checagem];
    const QString copia = qEnvironmentVariable("ZORLA_BENCH_PDF");
    if (!copia.isEmpty()) {
        const QString destino = QDir(copia).filePath(checagem ? QStringLiteral("checagem.pdf") : QStringLiteral("mapa.pdf"));
        QFile::remove(destino);
        QFile::copy(arquivo, destino);
    }
}

void BM_MapaPreenchidoPdf(benchmark::State &state)
{
    imprimirPdf(state, false, [](DadosPlanilhaPH d, QImage logo, QString usuario) {
        return std::make_unique<RelatorioMapaRegistroPH>(std::move(d), std::move(logo), std::move(usuario), QDateTime());
    });
}
BENCHMARK(BM_MapaPreenchidoPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ChecagemPreenchidaPdf(benchmark::State &state)
{
    // The flag picks the queries, the logo and the libpq mean to compare with, so it must agree
    // with the report class built in the lambda.
    imprimirPdf(state, true, [](DadosPlanilhaPH d, QImage logo, QString usuario) {
        return std::make_unique<RelatorioChecagemPH>(std::move(d), std::move(logo), std::move(usuario), QDateTime(),
                                                     QStringLiteral("UE"), true);
    });
}
BENCHMARK(BM_ChecagemPreenchidaPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. The
    // offscreen plugin needs no display; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Default-constructed QLocale objects follow this from here on, writing 5.4 as 5,4.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Runs after QApplication has taken Qt's own arguments out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// bench_phsheet: the pH sheet on a chamber opening of 2,000 halves (1,000 animals) in a private
// database cloned from the ERP template (run with `eval "$(erp/db env)"`).
//   BM_MostrarFolha         show the sheet (its show sequence, 2,000 rows in the grid); the
//                           counter "razao_libpq" divides it by the same statements in bare libpq
//   BM_ConsultasLibpq       those statements, bare libpq: the same thirteen the sheet sends (the
//                           anomaly list of the first half and the RFID settings with the
//                           product's own texts)
//   BM_PesagemPorMeia       one weighed half through the capture loop; "comandos_servidor" is
//                           what pg_stat_statements counted per half, "comandos_conexao" what the
//                           access layer sent; after the table, each statement the server counted
//                           for the weighing, with its calls per half; "comandos_evidencia" the
//                           statements of the weighing evidence per half (at most one), and after
//                           the table the confirmation's statements with and without it
//   BM_SelecionarTodos      "Selecionar Todos" on 2,000 halves; "comandos" must be 0
//   "pico_memoria_kb" (BM_MostrarFolha): the process's peak resident memory with the sheet open
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "db/SqlParameters.h"
#include "devices/rfid/ParametrosRfid.h"
#include "ph/corrections/TAnomaliasCarcaca.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TLinhasTendal.h"
#include "ph/list/TListaAberturaCamara.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

using namespace zorla;

namespace {

// Every animal hangs as two halves, so 1,000 animals give the 2,000 rows of the sheet. The number
// fills each %1 of kPlanta. The weighing benchmark counts animals up from 1 and must not run past
// this value.
const int kAnimais = 1000;

const char *kPlanta = R"SQL(
create extension if not exists pg_stat_statements;
insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'FRIGORIFICO BENCH');
insert into zorla.usuario_empresa (usuario, codigo_empresa) values ('zorla_operador', 1) on conflict do nothing;
insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa) values (1, 10, 'CAMARA 10', 1);
insert into zorla_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, descricao) values (1, 1, 'TRILHO 1');
insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
values (1, 1, 'ABATE', 'M'), (2, 1, 'TENDAL', 'T');
insert into zorla_pcp.usuario_linha_producao (id_linha_producao, usuario) values (2, 'zorla_operador');
insert into zorla_pcp.parametros (codigo_empresa, bloqueia_quarteio_pesagem_conf) values (1, 2);
insert into zorla_pec.parametros (codigo_empresa, tara_pesagem_carcaca) values (1, 10);
insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)
values (500, 1, 2, 'T', date_trunc('day', localtimestamp));
insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) values (500, 'A');
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)
values (1, 1, 1, date_trunc('day', localtimestamp));
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
values (1, 1, date_trunc('day', localtimestamp), 1, 1);
insert into zorla_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) values (1, 'BOVINO', 7);
insert into zorla_pec.tara_grupo_especie (id_grupo_especie, codigo_empresa, tara) values (7, 1, 12.5);
insert into zorla_pec.destino_abate (id_destino_abate, sigla, descricao) values (1, 'MI', 'MERCADO INTERNO');
insert into zorla_pec.dia (id_dia, numero_dia) select g, 'DIA-' || g from generate_series(1, %1) g;
insert into zorla_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_empresa, peso1, peso2)
select g, 1, 140, 141 from generate_series(1, %1) g;
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado,
       id_lote_abate, sequencia_abate, id_dia, id_especie, id_carcaca_pesagem, cracha, procedencia_final,
       id_endereco_almoxarifado, id_endereco_almoxarifado_b)
select g, 1, date_trunc('day', localtimestamp), 1, 1, g, g, 1, g, 'C' || g, 1, 1, 1 from generate_series(1, %1) g;
insert into zorla_pcp.balanca (id_balanca, nome_modelo_balanca) values (1, 'TOLEDO');
insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, terminal_sem_porta_serial)
values (1, 1, 'ESTACAO-BENCH', 1);
insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao)
values (11, 1, 1, 1, 'N');
)SQL";

// One environment that all the benchmarks share: a private database, the operator's connection,
// and the list standing on the opening to be measured. The members are destroyed in reverse order
// of declaration, so the list goes before the dataset and the connection it was built on, and
// those before the database. Keep that order when adding a member.
struct Ambiente
{
    QTemporaryDir pasta;
    // Planting and reading the counters go through this object; the measured work goes through
    // conexao, logged in as zorla_operador. The counting queries rely on that split, since they
    // filter by that role.
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<DataSet> main;
    std::unique_ptr<TListaAberturaCamara> lista;
    // Kept after the connection is open because the libpq benchmark opens a connection of its own
    // with it, as the same user.
    QByteArray conninfo;
    // Id of the opening the list stood on after the search; the libpq benchmark passes it as the
    // value of the items statement.
    qlonglong abertura = 0;

    // The steps depend on each other: the plant must be in before the operator connects and
    // searches, and the search must have placed main on a row before the opening's id is read from
    // it.
    Ambiente()
    {
        // Both variables are set before the database and the list are built. ClientName carries
        // the same station name that the plant registers in parametro_balanca.
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        qputenv("ClientName", "ESTACAO-BENCH");
        db = std::make_unique<test::TestDatabase>(QStringLiteral("bench_phsheet"));
        // One arg() call replaces every %1 in the text, so each generate_series runs from 1 to
        // 1000.
        db->exec(QString::fromUtf8(kPlanta).arg(kAnimais));
        conninfo = db->conninfoAs(QStringLiteral("zorla_operador"), test::TestDatabase::demoPassword(QStringLiteral("zorla_operador")));
        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->open(conninfo);
        main = std::make_unique<DataSet>(*conexao);
        lista = std::make_unique<TListaAberturaCamara>(*main, *conexao);
        lista->abrirLinhas();
        lista->pesquisar(1, QDate::currentDate());
        lista->prepararPlanilha();
        abertura = main->value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong();
        // The header stays in edit state from here on; the sheet and the items objects of the
        // later benchmarks all receive this same dataset.
        main->edit();
    }

    // Without arguments the reset clears the counters of the whole server, not just of this
    // database. Call it after the preparation and right before the loop to be counted, or the
    // preparation's statements end up in the figures.
    void zerarEstatisticas() { db->exec(QStringLiteral("select pg_stat_statements_reset()")); }
    // Where the statements came from: each statement text the server counted for the operator,
    // calls per half, most called first (its first line, blanks squeezed).
    QString origemComandos(int meias)
    {
        // The cast to numeric keeps the fraction: 75 calls over 50 halves print as 1.50, where
        // integer division would give 1. meias must be above zero, as the server does the
        // division. The filters on database and role leave out what other sessions ran elsewhere
        // on the server.
        const QString linhas = db->scalar(QStringLiteral(
            "select string_agg(to_char(s.calls::numeric / %1, 'FM990.00') || '  '"
            "         || left(regexp_replace(s.query, '\\s+', ' ', 'g'), 150), E'\\n' order by s.calls desc, s.query)"
            "  from pg_stat_statements s join pg_roles r on r.oid = s.userid"
            " where s.dbid = (select oid from pg_database where datname = current_database())"
            "   and r.rolname = 'zorla_operador'").arg(meias));
        return linhas;
    }
    // Calls of the weighing evidence's statement (the routine's inner statements are not
    // round trips and are not counted: pg_stat_statements tracks top-level statements).
    long long comandosEvidencia()
    {
        // The evidence is recognized by the routine's name inside the statement text, so renaming
        // the routine makes this count drop to 0 without an error. The coalesce turns the null sum
        // of no matching rows into 0.
        return db->scalar(QStringLiteral(
                              "select coalesce(sum(s.calls), 0) from pg_stat_statements s join pg_roles r on r.oid = s.userid"
                              " where s.dbid = (select oid from pg_database where datname = current_database())"
                              "   and r.rolname = 'zorla_operador' and s.query like '%pkg_evidencia_pesagem.registrar%'"))
            .toLongLong();
    }
    // Total calls since the last reset, not per half; the callers divide where they need to. It
    // uses the same database and role filter as the evidence count, so the one can be subtracted
    // from the other.
    long long comandosServidor()
    {
        return db->scalar(QStringLiteral(
                              "select coalesce(sum(s.calls), 0) from pg_stat_statements s join pg_roles r on r.oid = s.userid"
                              " where s.dbid = (select oid from pg_database where datname = current_database())"
                              "   and r.rolname = 'zorla_operador'"))
            .toLongLong();
    }
};

// Built on the first call and then reused, so the cost of creating the database falls on whichever
// benchmark runs first, before its timed loop. What one benchmark stores is still there for the
// next. The first call must come after main has created the QApplication.
Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

// On Linux ru_maxrss is in kilobytes. It is a high-water mark of the whole process and never
// falls, so it also includes whatever ran before the sheet was opened.
long picoMemoriaKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Mean time in nanoseconds of one round of the bare statements. It stays 0 until BM_ConsultasLibpq
// has run, and BM_MostrarFolha then leaves out its ratio.
double g_libpqNs = 0;
QString g_origemPesagem; // printed after the benchmark table
QString g_resumoEvidencia; // the confirmation's statements with and without the evidence

// Without a param the array is null, not merely empty, and the text goes through PQexec; otherwise
// it goes as $1 in text form with its type inferred by the server. A failing statement is reported
// on stderr and the run goes on: its result has no rows, so the reading loops do nothing.
void executarLibpq(PGconn *c, const char *sql, const QByteArray &param = QByteArray())
{
    const char *valores[1] = {param.constData()};
    PGresult *r = param.isNull() ? PQexec(c, sql) : PQexecParams(c, sql, 1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        fprintf(stderr, "bench: %s\n", PQresultErrorMessage(r));
    // read every cell, as the sheet's dataset does
    for (int i = 0; i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            benchmark::DoNotOptimize(PQgetvalue(r, i, j));
    PQclear(r);
}

// A statement of the product with its named parameters as libpq placeholders, the values by name.
void executarProduto(PGconn *c, const QString &texto, const QHash<QString, QByteArray> &valores)
{
    // The names come back in the order of the placeholders, so the values have to be listed in
    // that order too. They are looked up in lower case, so the keys of valores must be lower case.
    // A name without an entry is sent as an empty string, not as SQL NULL.
    const SqlParameters::Parsed p = SqlParameters::parse(texto);
    QList<QByteArray> guardados;
    QVector<const char *> v;
    for (const QString &nome : p.names)
        guardados << valores.value(nome.toLower());
    // v only points into the arrays held by guardados, which therefore has to stay alive and
    // unchanged until PQexecParams returns.
    for (const QByteArray &b : guardados)
        v << b.constData();
    PGresult *r = PQexecParams(c, p.sql.toUtf8().constData(), v.size(), nullptr, v.constData(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        fprintf(stderr, "bench: %s\n", PQresultErrorMessage(r));
    for (int i = 0; i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j)
            benchmark::DoNotOptimize(PQgetvalue(r, i, j));
    PQclear(r);
}

// The statements the sheet runs when it is shown, with the same values, in bare libpq.
void BM_ConsultasLibpq(benchmark::State &state)
{
    Ambiente &a = ambiente();
    // A connection of its own, but with the operator's login, so that session_user and
    // permissao_empresa are evaluated for the same user as in the sheet.
    PGconn *c = PQconnectdb(a.conninfo.constData());
    // The product's own text is reused, so a change to the sheet's query is measured here too.
    // Every occurrence of the name becomes $1, so one value serves them all.
    const QByteArray itens = TItensDigitacaoPH::sqlItens().replace(QStringLiteral(":id_historico_abertura_camara"),
                                                                   QStringLiteral("$1")).toUtf8();
    const QByteArray abertura = QByteArray::number(a.abertura);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        executarLibpq(c, "select * from zorla_pec.parametros p left join zorla_ven.layout_exp l"
                         " on l.id_layout_exp = p.layout_etiqueta_classificacao where p.codigo_empresa = 1");
        executarLibpq(c, "select utiliza_peso_abate_quarteio from zorla.config_zorla");
        executarLibpq(c, "select gerar_estoque_abate from zorla.config_zorla");
        // The heavy one of the thirteen: it brings the 2,000 halves, and all their cells are read.
        executarLibpq(c, itens.constData(), abertura);
        executarLibpq(c, "select p.*, i.* from zorla_pcp.parametro_balanca p left join zorla_pcp.parametro_balanca_item i"
                         " on i.id_parametro_balanca = p.id_parametro_balanca left join zorla_pcp.balanca b"
                         " on b.id_balanca = i.id_balanca where p.estacao = 'ESTACAO-BENCH' and p.codigo_empresa = 1");
        executarLibpq(c, "select l.* from zorla_pcp.linha_producao l join zorla_pcp.usuario_linha_producao u"
                         " on u.id_linha_producao = l.id_linha_producao where l.codigo_empresa = 1 and l.tipo_processo = 'T'"
                         " and zorla.permissao_empresa(l.codigo_empresa) = 1 and u.usuario = session_user");
        executarLibpq(c, "select l.id_linha_producao from zorla_pcp.linha_producao l where l.codigo_empresa = 1"
                         " and l.tipo_processo = 'T' and zorla.permissao_empresa(l.codigo_empresa) = 1 limit 1");
        executarLibpq(c, "select distinct h.id_tabela_pcp from zorla_pcp.historico_horas_tabela_pcp h,"
                         " zorla_pcp.tabela_pcp t where t.id_tabela_pcp = h.id_tabela_pcp and t.origem = 'T'"
                         " and h.situacao = 'A' and t.id_linha_producao = 2 and h.data_fim is null");
        executarLibpq(c, "select a.descricao, pa.id_antena_rfid from zorla_pcp.parametro_balanca_rfid pa"
                         " join zorla_pcp.antena_rfid a on a.id_antena_rfid = pa.id_antena_rfid");
        executarLibpq(c, "select p.*, i.* from zorla_pcp.parametro_balanca p left join zorla_pcp.parametro_balanca_item i"
                         " on i.id_parametro_balanca = p.id_parametro_balanca where p.estacao = 'ESTACAO-BENCH'");
        // The same text as the statement before, and it has to stay: the sheet sends it twice.
        // Dropping one would shorten the libpq time and make razao_libpq look worse.
        executarLibpq(c, "select p.*, i.* from zorla_pcp.parametro_balanca p left join zorla_pcp.parametro_balanca_item i"
                         " on i.id_parametro_balanca = p.id_parametro_balanca where p.estacao = 'ESTACAO-BENCH'");
        // the anomaly list of the half the sheet opens on (animal 1, half A of the whole animal)
        executarProduto(c, TAnomaliasCarcaca::sqlHistorico(), {{QStringLiteral("id_registro_abate"), "1"},
                                                               {QStringLiteral("banda"), "AB"}});
        executarProduto(c, sqlParametrosRfid(), {{QStringLiteral("id_antena_rfid"), "0"},
                                                 {QStringLiteral("nome_estacao"), "ESTACAO-BENCH"},
                                                 {QStringLiteral("codigo_empresa"), "1"}});
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        total += double(t.nsecsElapsed());
        ++n;
    }
    g_libpqNs = total / n; // mean, as the sheet's time it is compared with
    PQfinish(c);
}
// Registered before BM_MostrarFolha because benchmarks run in order of registration and that one
// needs g_libpqNs already filled.
BENCHMARK(BM_ConsultasLibpq)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Each round builds a new sheet, so the whole show sequence runs every time. The clock stops
// before hide() and before the sheet is destroyed, so neither counts.
void BM_MostrarFolha(benchmark::State &state)
{
    Ambiente &a = ambiente();
    long pico = 0;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto folha = std::make_unique<TF_DigitacaoPHDetalhe>(*a.lista);
        // The dataset is only lent to the sheet; the environment keeps owning it across the
        // rounds.
        folha->MainTable = a.main.get();
        folha->show();
        // Handles the events that show() left pending, so the work they cause falls inside the
        // measured time.
        QCoreApplication::processEvents();
        const qint64 ns = t.nsecsElapsed();
        state.SetIterationTime(ns / 1e9);
        total += double(ns);
        ++n;
        pico = std::max(pico, picoMemoriaKb());
        benchmark::DoNotOptimize(folha->itens().itens().recordCount());
        folha->hide();
    }
    state.counters["pico_memoria_kb"] = double(pico);
    // Both means are in nanoseconds: a sheet of 30 ms against 20 ms of bare statements would give
    // 1.5.
    if (g_libpqNs > 0)
        state.counters["razao_libpq"] = (total / n) / g_libpqNs;
}
BENCHMARK(BM_MostrarFolha)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelecionarTodos(benchmark::State &state)
{
    Ambiente &a = ambiente();
    TItensDigitacaoPH itens(*a.conexao);
    itens.setCabecalho(a.main.get());
    // The rows are loaded before the counters are reset and the loop starts, so their query does
    // not show up among the commands.
    itens.abrir();
    quint64 comandos = 0;
    bool marcar = true;
    a.zerarEstatisticas();
    for (auto _ : state) {
        const quint64 antes = a.conexao->statementCount();
        // The rounds alternate, select first and then deselect, so that each one has rows to
        // change instead of marking what is already marked.
        itens.marcar(marcar ? TItensDigitacaoPH::Marcacao::Selecionar : TItensDigitacaoPH::Marcacao::Desmarcar);
        comandos += a.conexao->statementCount() - antes;
        marcar = !marcar;
    }
    state.counters["linhas"] = itens.itens().recordCount();
    // A sum over all ten rounds, not divided, so even one statement in a single round makes it
    // differ from 0.
    state.counters["comandos"] = double(comandos);
    state.counters["comandos_servidor"] = double(a.comandosServidor());
}
BENCHMARK(BM_SelecionarTodos)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PesagemPorMeia(benchmark::State &state)
{
    Ambiente &a = ambiente();
    TItensDigitacaoPH itens(*a.conexao);
    itens.setCabecalho(a.main.get());
    TLinhasTendal linhas(*a.conexao);
    linhas.abrir(1);
    TCapturaPesagem captura(itens);
    captura.pesagemVisivel = true;
    captura.pesagemAutomatica = true;
    captura.nomeTerminal = QStringLiteral("ESTACAO-BENCH");
    // The table id is copied into captura before the callback returns, whether or not an active
    // one was found. The lambda holds references to linhas and captura, so both must outlive the
    // weighing loop; here they are locals of the same function.
    captura.buscarOPTendalAtiva = [&] {
        const bool ok = linhas.buscarOPTendalAtiva();
        captura.id_tabela_pcp = linhas.idTabelaPcp();
        return ok;
    };
    captura.alternarPesagem(); // opens the rows
    long long animal = 1;
    int banda = 1;
    int meias = 0;
    // Taken after the rows are open, as is the reset below, so both the client's and the server's
    // counts cover the weighings alone.
    const quint64 conexaoAntes = a.conexao->statementCount();
    a.zerarEstatisticas();
    for (auto _ : state) {
        // as the reader hands it over: the code alone, parsed and with its tare looked up
        int id = 0, b = 0;
        // The code is R, the animal in 13 digits, the half and a final 1: animal 1, half 1 gives
        // R000000000000111.
        captura.identificarCarcaca(QStringLiteral("R%1%2%3").arg(animal, 13, 10, QLatin1Char('0')).arg(banda).arg(1), id, b);
        // Two stable readings per half, zero and then the weight, so that the scale reads empty
        // between one half and the next.
        captura.aplicarLeituraBalanca(0, true);
        captura.aplicarLeituraBalanca(352.4, true); // stable: confirmed automatically
        ++meias;
        // The animal advances only after its second half, and this test must come before banda is
        // flipped. The order is 1/1, 1/2, 2/1, 2/2 and so on, so no half is weighed twice.
        if (banda == 2)
            ++animal;
        banda = banda == 1 ? 2 : 1;
    }
    const double servidor = double(a.comandosServidor()) / meias;
    const double evidencia = double(a.comandosEvidencia()) / meias;
    state.counters["comandos_servidor"] = servidor;
    state.counters["comandos_evidencia"] = evidencia;
    g_origemPesagem = a.origemComandos(meias);
    // Plain %1 markers format with a decimal point even though main sets a Brazilian default
    // locale. The figure without evidence is a subtraction, not a second run: 12 statements with 1
    // of evidence would print 12.00, 11.00 and 1.00.
    g_resumoEvidencia = QStringLiteral("BM_PesagemPorMeia: %1 statements per weighed half with the weighing evidence, "
                                       "%2 without it (evidence: %3 per half)")
                            .arg(servidor, 0, 'f', 2)
                            .arg(servidor - evidencia, 0, 'f', 2)
                            .arg(evidencia, 0, 'f', 2);
    // Counted on the client side by the access layer, so it can be set against what the server
    // counted for the same halves.
    state.counters["comandos_conexao"] = double(a.conexao->statementCount() - conexaoAntes) / meias;
    // Rows in the whole table after the run, not per half. The plant puts none there, so it shows
    // whether the weighings were really stored.
    state.counters["quarteios"] = a.db->scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")).toDouble();
}
// 50 rounds use up animals 1 to 25, well within the plant. It is registered last because it stores
// weighings in the shared opening, and the other benchmarks should see the sheet before that.
BENCHMARK(BM_PesagemPorMeia)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this has to come first. It lets
    // the benchmark run without a display, while a value set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both texts are filled only by BM_PesagemPorMeia, so a filter that leaves it out prints
    // nothing here. They wait until after the run so as not to break up the result table.
    if (!g_resumoEvidencia.isEmpty())
        printf("\n%s\n", qPrintable(g_resumoEvidencia));
    if (!g_origemPesagem.isEmpty())
        printf("\nBM_PesagemPorMeia: statements per weighed half, as the server counted them\n%s\n",
               qPrintable(g_origemPesagem));
    return 0;
}

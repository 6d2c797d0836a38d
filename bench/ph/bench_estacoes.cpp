// bench_estacoes: sixteen stations weighing at once on the demo plant of 5,000 animals, each with
// its own session, list, sheet rows and weighing loop, in a thread of its own. Fourteen weigh
// the halves of the chamber opening of about 2,000 halves, two weigh halves that hang in that
// opening and in a second one, from the second one's sheet; no two stations take the same half.
// Run with `eval "$(erp/db env)"`.
//
// Twice: on openings nobody opened yet (the first weighing of each station opens its chamber
// through the list's save rules, and the ERP reclassifies and locks every half of the opening),
// and on openings opened beforehand. One line each: halves stored, wall time, halves a second
// and its ratio to the goal of 400, deadlocks the server counted, weighings refused; then the
// ratio of the unopened case to the opened one.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "ph/list/TListaAberturaCamara.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TLinhasTendal.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace zorla;

namespace {

constexpr int kAnimais = 5000;
constexpr int kEstacoes = 16;
constexpr int kEstacoesSegunda = 2; // on the second opening, weighing halves hanging in both
constexpr int kMeiasCompartilhadas = 60;
constexpr double kMeta = 400; // halves a second

void sair(const QString &o_que)
{
    std::fprintf(stderr, "bench_estacoes: %s\n", qPrintable(o_que));
    std::exit(2);
}

struct Resultado
{
    int gravadas = 0;
    int meias = 0;
    double segundos = 0;
    long long impasses = 0;
    int recusas = 0;
};

QString codigo(qlonglong id, int banda)
{
    return QStringLiteral("R%1%2%3").arg(id, 13, 10, QLatin1Char('0')).arg(banda).arg(1);
}

// One station: everything it owns lives in its thread.
void estacao(const QByteArray &conninfo, int numero, qlonglong linha, qlonglong abertura,
             const std::vector<std::pair<qlonglong, int>> &meias, std::latch &prontas, std::latch &largada,
             std::atomic<int> &gravadas)
{
    Connection conexao(QStringLiteral("Estacao_%1").arg(numero));
    conexao.open(conninfo);
    DataSet main(conexao);
    TListaAberturaCamara lista(main, conexao);
    TItensDigitacaoPH itens(conexao);
    TLinhasTendal linhas(conexao);
    TCapturaPesagem captura(itens);
    lista.abrirLinhas();
    lista.pesquisar(linha, QDate::currentDate());
    if (!main.locate(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), abertura) || !lista.prepararPlanilha())
        sair(QStringLiteral("station %1: opening %2 not in the list").arg(numero).arg(abertura));
    main.edit();
    itens.setCabecalho(&main);
    itens.abrir();
    linhas.abrir(lista.empresaLinha());
    captura.pesagemVisivel = true;
    captura.pesagemAutomatica = true;
    captura.nomeTerminal = QStringLiteral("ESTACAO-%1").arg(numero, 2, 10, QLatin1Char('0'));
    captura.taraPadrao = 1.5;
    captura.buscarOPTendalAtiva = [&] {
        const bool ok = linhas.buscarOPTendalAtiva();
        captura.id_tabela_pcp = linhas.idTabelaPcp();
        return ok;
    };
    QObject::connect(&captura, &TCapturaPesagem::pesagemGravada, [&gravadas] { ++gravadas; });
    captura.alternarPesagem();
    prontas.count_down();
    largada.wait();
    for (const auto &[id, banda] : meias) {
        int i = 0, b = 0;
        captura.identificarCarcaca(codigo(id, banda), i, b);
        captura.aplicarLeituraBalanca(0, true);
        captura.aplicarLeituraBalanca(352.4, true); // stable: confirmed automatically
    }
}

Resultado rodada(bool abertasAntes)
{
    test::TestDatabase db(QStringLiteral("bench_estacoes"));
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), QString::fromUtf8(db.conninfo()),
                QStringLiteral("-v"), QStringLiteral("animals=%1").arg(kAnimais), QStringLiteral("-f"),
                test::TestDatabase::sourceDir() + QStringLiteral("/erp/demo/generate.sql")});
    if (!psql.waitForFinished(600000) || psql.exitCode() != 0)
        sair(QString::fromUtf8(psql.readAllStandardError()));
    const qlonglong linha = db.scalar(QStringLiteral(
        "select id_linha_producao from zorla_pcp.linha_producao where codigo_empresa = 1 and tipo_processo = 'M' and ativa = 1")).toLongLong();
    // The day's openings and their halves, as the list creates them; the fullest one is the first
    // opening, the next one of the line the second; some halves of the first hang in the second too
    // (moved there after the first was filled, which the ERP allows).
    db.exec(QStringLiteral(
        "call pkg_historico_abertura_camara.gera_historico_abertura_camara(%1, date_trunc('day', localtimestamp));"
        "do $$ declare v bigint; begin"
        "  for v in select id_historico_abertura_camara from zorla_pec.historico_abertura_camara loop"
        "    call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(v); end loop; end $$;").arg(linha));
    const qlonglong primeira = db.scalar(QStringLiteral(
        "select id_historico_abertura_camara from zorla_pec.historico_abertura_camara_item where id_historico_abertura_camara in"
        " (select id_historico_abertura_camara from zorla_pec.historico_abertura_camara where id_linha_producao = %1)"
        " group by 1 order by count(*) desc, 1 limit 1").arg(linha)).toLongLong();
    const qlonglong segunda = db.scalar(QStringLiteral(
        "select min(id_historico_abertura_camara) from zorla_pec.historico_abertura_camara"
        " where id_linha_producao = %1 and id_historico_abertura_camara <> %2").arg(linha).arg(primeira)).toLongLong();
    db.exec(QStringLiteral(
        "insert into zorla_pec.historico_abertura_camara_item (id_historico_abertura_camara, id_registro_abate, banda, id_destino_abate)"
        " select %2, i.id_registro_abate, i.banda, i.id_destino_abate from zorla_pec.historico_abertura_camara_item i"
        "  where i.id_historico_abertura_camara = %1 order by i.id_hist_abertura_camara_item desc limit %3"
        " on conflict do nothing;"
        "update zorla_pec.historico_abertura_camara set data_abertura_camara = %4;"
        "update zorla_pcp.parametro_balanca set terminal_sem_porta_serial = 1; analyze;")
                .arg(primeira).arg(segunda).arg(kMeiasCompartilhadas)
                .arg(abertasAntes ? QStringLiteral("localtimestamp(0)") : QStringLiteral("null")));

    // The halves of each station: the shared ones to the two stations of the second opening, the
    // rest of the first opening dealt to the other fourteen.
    std::vector<std::vector<std::pair<qlonglong, int>>> meias(kEstacoes);
    const QStringList compartilhadas = db.scalar(QStringLiteral(
        "select string_agg(i.id_registro_abate || ':' || i.banda, ',' order by i.id_hist_abertura_camara_item)"
        "  from zorla_pec.historico_abertura_camara_item i where i.id_historico_abertura_camara = %2"
        "   and exists (select 1 from zorla_pec.historico_abertura_camara_item o where o.id_historico_abertura_camara = %1"
        "                and o.id_registro_abate = i.id_registro_abate and o.banda = i.banda)").arg(primeira).arg(segunda))
                                           .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList proprias = db.scalar(QStringLiteral(
        "select string_agg(i.id_registro_abate || ':' || i.banda, ',' order by i.id_hist_abertura_camara_item)"
        "  from zorla_pec.historico_abertura_camara_item i where i.id_historico_abertura_camara = %1"
        "   and not exists (select 1 from zorla_pec.historico_abertura_camara_item o where o.id_historico_abertura_camara = %2"
        "                    and o.id_registro_abate = i.id_registro_abate and o.banda = i.banda)").arg(primeira).arg(segunda))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
    auto repartir = [&](const QStringList &lista, int de, int quantas) {
        for (int k = 0; k < lista.size(); ++k) {
            const QStringList p = lista.at(k).split(QLatin1Char(':'));
            meias[size_t(de + k % quantas)].emplace_back(p.at(0).toLongLong(), p.at(1).toInt());
        }
    };
    repartir(proprias, 0, kEstacoes - kEstacoesSegunda);
    repartir(compartilhadas, kEstacoes - kEstacoesSegunda, kEstacoesSegunda);

    Resultado r;
    r.meias = int(proprias.size() + compartilhadas.size());
    const long long impassesAntes = db.scalar(QStringLiteral(
        "select deadlocks from pg_stat_database where datname = current_database()")).toLongLong();
    Dialogs::clearShown();
    std::atomic<int> gravadas = 0;
    std::latch prontas(kEstacoes), largada(1);
    std::vector<std::thread> threads;
    const QByteArray conninfo = db.conninfoAs(QStringLiteral("zorla_supervisor"),
                                              test::TestDatabase::demoPassword(QStringLiteral("zorla_supervisor")));
    for (int e = 0; e < kEstacoes; ++e)
        threads.emplace_back(estacao, conninfo, e + 1, linha, e < kEstacoes - kEstacoesSegunda ? primeira : segunda,
                             std::cref(meias[size_t(e)]), std::ref(prontas), std::ref(largada), std::ref(gravadas));
    prontas.wait();
    QElapsedTimer t;
    t.start();
    largada.count_down();
    for (std::thread &th : threads)
        th.join();
    r.segundos = double(t.nsecsElapsed()) / 1e9;
    r.gravadas = gravadas;
    r.recusas = int(Dialogs::shown().size());
    // the stations' sessions have ended: their counters are in
    QThread::msleep(600);
    r.impasses = db.scalar(QStringLiteral("select deadlocks from pg_stat_database where datname = current_database()"))
                     .toLongLong() - impassesAntes;
    for (const Dialogs::Request &m : Dialogs::shown())
        if (r.recusas <= 3)
            std::fprintf(stderr, "  %s\n", qPrintable(m.text));
    if (r.recusas > 3)
        std::fprintf(stderr, "  first refusal: %s\n", qPrintable(Dialogs::shown().first().text));
    return r;
}

void imprimir(const char *caso, const Resultado &r)
{
    const double porSegundo = r.gravadas / r.segundos;
    std::printf("%-34s %5d de %5d meias em %6.2f s  %7.1f meias/s  meta %3.0f  razao %5.2f  impasses %lld  recusas %d\n",
                caso, r.gravadas, r.meias, r.segundos, porSegundo, kMeta, porSegundo / kMeta, r.impasses, r.recusas);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir pasta;
    qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
    Dialogs::setModalWait(0);
    const Resultado fechadas = rodada(false);
    imprimir("16 estacoes, camaras nao abertas", fechadas);
    const Resultado abertas = rodada(true);
    imprimir("16 estacoes, camaras ja abertas", abertas);
    std::printf("%-34s razao %5.2f (meias/s nao abertas / ja abertas)\n", "abrir a camara na primeira pesagem",
                (fechadas.gravadas / fechadas.segundos) / (abertas.gravadas / abertas.segundos));
    return 0;
}

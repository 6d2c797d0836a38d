#pragma once
// The station's actions on the demo plant, each measured on the module's session (statements and
// round trips as the access layer counts them, wall time): opening the chamber list, showing the
// sheet, a confirmation, a reversal, a write-off and an anomaly on marked halves, a second copy,
// the filled record map. bench_rede runs them through a delay proxy, bench_historico on plants
// with and without years of history.
#include "ProxyAtraso.h"

#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "ph/list/TListaAberturaCamara.h"
#include "ph/printouts/TPlanilhasPH.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/sheet/TLinhasTendal.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zorla::bench {

constexpr int kAnimais = 5000;
constexpr int kMarcadas = 10;

struct Medida
{
    quint64 comandos = 0;
    quint64 idas = 0;
    double ms = 0;
    double pausaMs = 0; // the label jobs' fixed pause inside ms
};

struct Acao
{
    const char *nome;
    int piso; // fewest round trips it needs
    std::function<Medida()> rodar;
    double semAtrasoMs = -1; // its own work, measured at 0 ms
};

struct Planta
{
    QTemporaryDir pasta;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<bench::ProxyAtraso> proxy;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<DataSet> main;
    std::unique_ptr<TListaAberturaCamara> lista;
    std::unique_ptr<TF_DigitacaoPHDetalhe> folha;
    std::unique_ptr<TLinhasTendal> linhasTendal;
    std::unique_ptr<TCapturaPesagem> captura;
    std::unique_ptr<TPlanilhasPH> planilhas;
    QByteArray conninfo;
    qlonglong abertura = 0;
    int meias = 0;
    int proximaLivre = 0; // next unweighed half row handed to an action
    QString etiquetas;    // the second copy's file target

    // The demo plant of kAnimais animals in a fresh database, the module's session on it (through
    // a delay proxy when asked), the list on the first chamber opening of today on the first line.
    // With history, erp/demo/history.sql puts ZORLA_DEMO_HISTORY ("DAYS HEAD", default ten years
    // of 300 head a day) behind it. With estatisticas the server keeps the statistics of every
    // statement the plant's sessions run, routines' inner statements included (pg_stat_statements).
    Planta(const QString &nome, bool comProxy, bool comHistorico, bool estatisticas = false);

    // The sheet shown on the opening, the weighing open, the chamber's first weighing done.
    void abrirFolha();
    // The next half nobody weighed, wrote off or marked yet: its animal and half.
    std::pair<qlonglong, int> proximaMeia();
    // The user ticks the mark of kMarcadas unweighed halves (the grid's check box).
    void marcarMeias();
    void desmarcar();
};

// The plant the actions run on (one at a time).
extern Planta *g;

// Every action, in the order a shift meets them; each leaves the plant ready for the next.
std::vector<Acao> acoes();

[[noreturn]] void sair(const char *o_que);

} // namespace zorla::bench

// bench_historico: every station action on the demo plant of 5,000 animals (2,000 halves in the
// chamber opening), once on the plant alone and once with ten years of history behind it
// (erp/demo/history.sql: about 783,000 animals, 1.57 million half rows and quartering records),
// on the private cluster directly. Run with `eval "$(erp/db env)"`; ZORLA_DEMO_HISTORY="DAYS HEAD"
// loads a smaller history.
//
// One line per action: its statements, its wall time on each plant (the best of kRodadas runs,
// taken in turns on the two plants, the second copy's fixed label pauses left out) and the ratio history / no history, goal at
// most 1.2: an action's cost follows the chamber opening, never the years stored.
#include "AcoesEstacao.h"

#include <QApplication>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

using namespace zorla;
using namespace zorla::bench;

namespace {

constexpr int kRodadas = 5;

struct Tempo
{
    const char *nome = nullptr;
    double ms = std::numeric_limits<double>::infinity();
    quint64 comandos = 0;
};

// One round of every action on one plant; each action keeps its best time.
void rodada(Planta *planta, std::vector<Acao> &lista, std::vector<Tempo> &tempos)
{
    g = planta;
    for (size_t i = 0; i < lista.size(); ++i) {
        const Medida m = lista[i].rodar();
        tempos[i].nome = lista[i].nome;
        tempos[i].ms = std::min(tempos[i].ms, m.ms - m.pausaMs);
        tempos[i].comandos = m.comandos;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Both plants are up at once and take their rounds in turn, so that a busy machine weighs on
    // both alike.
    std::unique_ptr<Planta> semHistorico(g = new Planta(QStringLiteral("bench_historico"), false, false));
    g->abrirFolha();
    std::unique_ptr<Planta> comHistorico(g = new Planta(QStringLiteral("bench_historico"), false, true));
    g->abrirFolha();
    std::vector<Acao> lista = acoes();
    std::vector<Tempo> sem(lista.size()), com(lista.size());
    for (int r = 0; r < kRodadas; ++r) {
        rodada(semHistorico.get(), lista, sem);
        rodada(comHistorico.get(), lista, com);
    }
    std::printf("demo plant of %d animals, best of %d runs, without and with history\n", kAnimais, kRodadas);
    for (size_t i = 0; i < sem.size(); ++i)
        std::printf("%-42s comandos %4llu / %4llu  sem historico %9.1f ms  com historico %9.1f ms  razao %5.2f  (meta 1.20)\n",
                    sem[i].nome, (unsigned long long)sem[i].comandos, (unsigned long long)com[i].comandos, sem[i].ms,
                    com[i].ms, com[i].ms / sem[i].ms);
    for (Planta *p : {semHistorico.get(), comHistorico.get()})
        p->folha.reset();
    g = nullptr;
    return 0;
}

// bench_rede: the station's actions over a plant's network and a WAN. A delay proxy of the
// project's own (ProxyAtraso) sits between libpq and the private cluster; the module's session
// goes through it, and every action runs at a round trip of 0, 1 and 20 ms on the demo plant
// with 5,000 animals (2,000 halves per chamber opening). Run with `eval "$(erp/db env)"`.
//
// One line per action and round trip: the statements and round trips the access layer counted
// (Connection's counters), the wall time, and two ratios:
//   idas/piso   round trips against the fewest the action needs (its floor)
//   razao       wall time against the floor's wall time: the action's own work with no delay
//               plus its floor of round trips at this delay (goal at 20 ms: at most 2)
// The second copy's label jobs pause 800 ms after each good label (a fixed confirmation time
// of the label job); that pause is printed apart and left out of its work with no delay.
#include "AcoesEstacao.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

using namespace zorla;
using namespace zorla::bench;

namespace {

const double kIdasVolta[] = {0, 1, 20};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g = new Planta(QStringLiteral("bench_rede"), true, false);
    g->abrirFolha();
    std::printf("chamber opening %lld with %d halves, demo plant of %d animals\n", g->abertura, g->meias, kAnimais);
    std::vector<Acao> lista = acoes();
    // One unmeasured pass first: an action's first run pays once for what the process loads and
    // caches (plans, fonts, label templates), which would count as its work with no delay and
    // flatter every ratio after it.
    g->proxy->definirIdaVolta(0);
    for (Acao &a : lista)
        a.rodar();
    for (const double rtt : kIdasVolta) {
        g->proxy->definirIdaVolta(rtt);
        for (Acao &a : lista) {
            const Medida m = a.rodar();
            const double trabalho = m.ms - m.pausaMs;
            if (rtt == 0)
                a.semAtrasoMs = trabalho;
            const double piso = a.semAtrasoMs + m.pausaMs + a.piso * rtt;
            std::printf("%-42s rtt %4.0f ms  comandos %4llu  idas %4llu  idas/piso %6.2f  parede %9.1f ms"
                        "  piso %9.1f ms  razao %5.2f%s\n",
                        a.nome, rtt, (unsigned long long)m.comandos, (unsigned long long)m.idas,
                        double(m.idas) / a.piso, m.ms, piso, m.ms / piso,
                        m.pausaMs > 0 ? qPrintable(QStringLiteral("  (pausa dos trabalhos %1 ms)").arg(m.pausaMs)) : "");
            std::fflush(stdout);
        }
    }
    g->folha.reset();
    delete g;
    return 0;
}

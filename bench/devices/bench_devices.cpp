// Frames per second through the packet framer and the scale parser, for each frame layout,
// against the fastest a scale can send them: 115200 baud, 10 bits a character on the line.
// "x_line" is the ratio measured / line limit; the goal is at least 1000x, so the station's
// parsing never is what limits a weighing.
#include "devices/PacketFramer.h"
#include "devices/TBalanca.h"

#include <QLocale>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr double kCaracteresPorSegundo = 115200.0 / 10.0;
constexpr int kQuadrosPorLote = 64;

struct Layout
{
    const char *nome;
    QByteArray quadro;       // one frame as it travels on the line
    QByteArray inicio, fim;  // framing of the sheet's framer
    bool incluir;
    void (*configurar)(zorla::TBalanca &);
};

void positional(zorla::TBalanca &b)
{
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    b.setUtilizaEstabilizacaoBalanca(1);
}

void sequence(zorla::TBalanca &b)
{
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    b.setQuantidadeVerificacoesPeso(1);
}

void bracketed(zorla::TBalanca &b)
{
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(1);
}

const Layout kLayouts[] = {
    {"positional", QByteArray("\x02" "E003500\x03"), "\x02", "\x03", true, positional},
    {"sequence", QByteArray("\x02" "17 003500\x03"), "\x02", "\x03", true, sequence},
    {"bracketed", QByteArray("[350.25]\r\n"), QByteArray(), "\r\n", false, bracketed},
};

void BM_FramerEBalanca(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const Layout &l = kLayouts[state.range(0)];
    const QByteArray lote = l.quadro.repeated(kQuadrosPorLote);

    zorla::PacketFramer f;
    f.setStartString(l.inicio);
    f.setStopString(l.fim);
    f.setIncludeStrings(l.incluir);
    zorla::TBalanca b;
    l.configurar(b);

    // CPU time of this thread: the machine is shared, and the ratio is about our own work.
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    int64_t quadros = 0;
    const double t0 = cpu();
    for (auto _ : state) {
        for (const QByteArray &p : f.alimentar(lote)) {
            b.processarString(QString::fromLatin1(p));
            ++quadros;
        }
        benchmark::DoNotOptimize(b.Peso());
    }
    const double segundos = cpu() - t0;
    if (!b.StringProcessada() || b.Peso() <= 0)
        state.SkipWithError("the frames were not read");

    const double limiteLinha = kCaracteresPorSegundo / double(l.quadro.size());
    state.SetLabel(QStringLiteral("%1, %2 chars/frame, line limit %3 frames/s, goal >= 1000x")
                       .arg(QLatin1String(l.nome)).arg(l.quadro.size()).arg(limiteLinha, 0, 'f', 0)
                       .toStdString());
    const double porSegundo = segundos > 0 ? double(quadros) / segundos : 0;
    state.counters["frames_per_s"] = porSegundo;
    state.counters["x_line"] = porSegundo / limiteLinha;
}

} // namespace

BENCHMARK(BM_FramerEBalanca)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

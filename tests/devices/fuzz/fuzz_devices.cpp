// libFuzzer target: the scale frame parser, the raw-stream cutter and the packet framer with
// settings taken from the input, fed with the rest of the input as frames/chunks.
#include "devices/PacketFramer.h"
#include "devices/TBalanca.h"

#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Pulls the settings off the front of the input.
struct Leitor
{
    // p is the next unread byte and n how many are left. They move together, so after the settings
    // they describe exactly the payload.
    const uint8_t *p;
    size_t n;
    uint8_t byte()
    {
        // An input that runs out gives zeros for the remaining settings, so even an empty one runs
        // through.
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    int8_t sbyte() { return static_cast<int8_t>(byte()); }
};

void falhar()
{
    // The trap kills the process, which libFuzzer records as a crash together with the input.
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Leitor in{data, size};
    const uint8_t flags = in.byte();

    // The default locale outlives a call, so it is changed only when bit 4 of the flags asks for
    // the other one. -1 matches neither choice and forces the first call to set it.
    static int localeAtual = -1;
    const int localeQuer = (flags >> 4) & 1;
    if (localeAtual != localeQuer) {
        QLocale::setDefault(localeQuer ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c());
        localeAtual = localeQuer;
    }

    // Scale and framer are new for each input, so their state builds up only over the chunks of
    // that input.
    zorla::TBalanca b;
    b.setProtocoloCapturaPeso((flags & 1) ? 2 : 0);
    b.setFormaEnvioPeso((flags & 2) ? 1 : 0);
    b.setUtilizaEstabilizacaoBalanca((flags & 4) ? 1 : 0);
    b.setUtilizaProtocoloPrt1(flags & 8);
    b.setPosicaoCaracterEstabilizacao(in.sbyte());
    b.setCaracterPesoEstavel(QString(QChar(in.byte())));
    b.setPosicaoInicioPeso(in.sbyte());
    b.setTamanhoPeso(in.sbyte());
    // Extreme exponents included: 10^-128 and 10^127 must not make anything infinite.
    b.setCasasDecimaisPeso(in.sbyte());
    b.setQuantidadeVerificacoesPeso(in.sbyte());
    b.setTamanhoBuffer(in.sbyte());
    b.setPosicaoInicioIndicadorPesagem(in.sbyte());
    b.setCaracterInicioString(in.byte());

    zorla::PacketFramer f;
    const uint8_t modo = in.byte();
    // The top two bits give one to four copies of a single byte: modo 0xC1 makes a start string of
    // four.
    if (modo & 1)
        f.setStartString(QByteArray(1 + (modo >> 6), char(in.byte())));
    if (modo & 2)
        f.setStopString(QByteArray(1 + ((modo >> 4) & 3), char(in.byte())));
    f.setIncludeStrings(modo & 4);
    f.setSize((modo & 8) ? in.byte() : 0);
    // Between 64 and 319 bytes, small enough for short inputs to reach the limit.
    f.setMaxBufferSize(64 + in.byte());

    // The rest: chunks separated by 0xFF.
    const char *resto = reinterpret_cast<const char *>(in.p);
    size_t inicio = 0;
    // Runs one step past the end so that the last chunk, which has no separator after it, is fed
    // too. The bounds test comes first and keeps resto[i] from being read there.
    for (size_t i = 0; i <= in.n; ++i) {
        if (i < in.n && static_cast<uint8_t>(resto[i]) != 0xFF)
            continue;
        const QByteArray pedaco(resto + inicio, qsizetype(i - inicio));
        inicio = i + 1;

        // Latin-1 gives one character per byte, whatever the byte.
        const QString texto = QString::fromLatin1(pedaco);
        b.processarString(texto);
        if (!std::isfinite(b.Peso()))
            falhar();

        const QString quadro = b.geraStringLeitura(texto);
        // A buffer size of 0 stands for 25. A frame is either empty or exactly this long.
        const int tam = b.TamanhoBuffer() != 0 ? b.TamanhoBuffer() : 25;
        if (!quadro.isEmpty() && quadro.size() != tam)
            falhar();

        qsizetype total = 0;
        for (const QByteArray &p : f.alimentar(pedaco)) {
            if (p.isEmpty())
                falhar();
            total += p.size();
        }
        (void)total;
    }
    return 0;
}

// station-sounds FOLDER
//
// Writes the station's three sounds into FOLDER as 16-bit mono PCM WAV files, so the package
// carries sounds built from this source instead of recordings of unknown origin:
//   Ok.wav      a weighing confirmed: one short high tone
//   chimes.wav  a label read: two rising tones
//   Erro.wav    a refusal on the floor: a low, rough tone, long enough to hear at a distance
// The names are the ones the station plays (any letter case is found).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTaxa = 22050; // samples per second

struct Nota
{
    double hz;
    double segundos;
    bool aspera; // square wave instead of sine: the error tone must not pass for a chime
};

void amostras(std::vector<int16_t> &saida, const Nota &n)
{
    const int total = int(n.segundos * kTaxa);
    const int borda = kTaxa / 200; // 5 ms fade in and out, so no click at either end
    for (int i = 0; i < total; ++i) {
        const double t = double(i) / kTaxa;
        double v = std::sin(2.0 * M_PI * n.hz * t);
        if (n.aspera)
            v = v >= 0 ? 0.6 : -0.6;
        double envelope = 1.0;
        if (i < borda)
            envelope = double(i) / borda;
        else if (total - i < borda)
            envelope = double(total - i) / borda;
        saida.push_back(int16_t(v * envelope * 0.5 * 32767));
    }
}

void le32(std::FILE *f, uint32_t v)
{
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void le16(std::FILE *f, uint16_t v)
{
    const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

bool gravar(const std::string &caminho, const std::vector<Nota> &notas)
{
    std::vector<int16_t> pcm;
    for (const Nota &n : notas)
        amostras(pcm, n);
    std::FILE *f = std::fopen(caminho.c_str(), "wb");
    if (!f)
        return false;
    const uint32_t dados = uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    le32(f, 36 + dados);
    std::fwrite("WAVEfmt ", 1, 8, f);
    le32(f, 16);
    le16(f, 1); // PCM
    le16(f, 1); // mono
    le32(f, kTaxa);
    le32(f, kTaxa * 2);
    le16(f, 2);
    le16(f, 16);
    std::fwrite("data", 1, 4, f);
    le32(f, dados);
    for (int16_t s : pcm)
        le16(f, uint16_t(s));
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: station-sounds FOLDER\n");
        return 2;
    }
    const std::string pasta = argv[1];
    const bool ok = gravar(pasta + "/Ok.wav", {{1320, 0.15, false}})
        && gravar(pasta + "/chimes.wav", {{660, 0.18, false}, {990, 0.25, false}})
        && gravar(pasta + "/Erro.wav", {{220, 0.25, true}, {0, 0.08, false}, {220, 0.35, true}});
    if (!ok) {
        std::perror(pasta.c_str());
        return 1;
    }
    return 0;
}

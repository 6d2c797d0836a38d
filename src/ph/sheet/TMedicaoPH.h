#pragma once

#include <QString>

#include <optional>

namespace zorla {

struct TParametrizacaoPeriferico;

// The pH meter sends a text packet; the reading sits at a fixed place in it with implied
// decimals. Meters differ in whether they print a decimal comma or point, so the first of each
// is dropped before the digits are scaled.
class TMedicaoPH
{
public:
    // posicaoInicio is 1-based. Any text that does not convert gives 0. The conversion uses the
    // decimal separator of the station's locale (QLocale()).
    static double converter(const QString &texto, int posicaoInicio, int tamanho, int decimais);
    // The reading as the station takes it: a number from 0 to 14, or nothing. Mends the rule
    // above, which stored a meter hiccup ("pH x,yz") as pH 0 and moved the collection times:
    // what is not a pH is refused at the edge and never reaches a half.
    static std::optional<double> lerPH(const QString &texto, int posicaoInicio, int tamanho, int decimais);

private:
    static std::optional<double> lerNumero(const QString &texto, int posicaoInicio, int tamanho, int decimais);
};

// The station record's pH settings applied to one packet (PosicaoInicioMedicaoPH,
// TamanhoMedicaoPH, NumeroDecimaisMedicaoPH).
double converterMedicaoPH(const TParametrizacaoPeriferico &registro, const QString &texto);
std::optional<double> lerMedicaoPH(const TParametrizacaoPeriferico &registro, const QString &texto);

} // namespace zorla

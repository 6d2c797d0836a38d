#pragma once

#include <QString>

namespace zorla {

struct TParametrizacaoPeriferico;

// The pH meter sends a text packet; the reading sits at a fixed place in it with implied
// decimals. Meters differ in whether they print a decimal comma or point, so the first of each
// is dropped before the digits are scaled.
class TMedicaoPH
{
public:
    // posicaoInicio is 1-based. Any text that does not convert gives 0 (a meter hiccup writes
    // pH 0 into the row rather than stopping the station). The conversion uses the decimal
    // separator of the station's locale (QLocale()).
    static double converter(const QString &texto, int posicaoInicio, int tamanho, int decimais);
};

// The station record's pH settings applied to one packet (PosicaoInicioMedicaoPH,
// TamanhoMedicaoPH, NumeroDecimaisMedicaoPH).
double converterMedicaoPH(const TParametrizacaoPeriferico &registro, const QString &texto);

} // namespace zorla

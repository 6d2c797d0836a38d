/*
 * Cuts a number out of a meter's text packet and scales it by the implied decimals. Both public
 * readings share lerNumero and differ in what they do with its result: converter turns a failure
 * into 0 and checks no range, lerPH passes the failure on and also refuses values outside 0 to 14.
 * The two free functions at the end take position, length and decimals from the station record.
 */
#include "ph/sheet/TMedicaoPH.h"

#include <QLocale>

#include <cmath>

namespace zorla {

double TMedicaoPH::converter(const QString &texto, int posicaoInicio, int tamanho, int decimais)
{
    return lerNumero(texto, posicaoInicio, tamanho, decimais).value_or(0);
}

std::optional<double> TMedicaoPH::lerPH(const QString &texto, int posicaoInicio, int tamanho, int decimais)
{
    const std::optional<double> v = lerNumero(texto, posicaoInicio, tamanho, decimais);
    if (!v || *v < 0 || *v > 14)
        return std::nullopt;
    return v;
}

std::optional<double> TMedicaoPH::lerNumero(const QString &texto, int posicaoInicio, int tamanho, int decimais)
{
    if (tamanho <= 0)
        return std::nullopt;
    // The position counts from 1 and mid from 0; a position of 0 or less is taken as 1.
    QString w = texto.mid(qMax(posicaoInicio, 1) - 1, tamanho);
    const int virgula = w.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        w.remove(virgula, 1);
    const int ponto = w.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        w.remove(ponto, 1);
    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = local.toDouble(w.trimmed(), &ok);
    // A NaN has to stop here: it is neither below 0 nor above 14, so the range test in lerPH would
    // let it through.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // With 2 decimals, "06,42" has become "0642", read as 642 and scaled to 6.42; a meter that
    // sends "0642" gives the same.
    return v / std::pow(10.0, decimais);
}

} // namespace zorla

#include "devices/TParametrizacaoPeriferico.h"

namespace zorla {

double converterMedicaoPH(const TParametrizacaoPeriferico &registro, const QString &texto)
{
    return TMedicaoPH::converter(texto, registro.PosicaoInicioMedicaoPH, registro.TamanhoMedicaoPH,
                                 registro.NumeroDecimaisMedicaoPH);
}

std::optional<double> lerMedicaoPH(const TParametrizacaoPeriferico &registro, const QString &texto)
{
    return TMedicaoPH::lerPH(texto, registro.PosicaoInicioMedicaoPH, registro.TamanhoMedicaoPH,
                             registro.NumeroDecimaisMedicaoPH);
}

} // namespace zorla

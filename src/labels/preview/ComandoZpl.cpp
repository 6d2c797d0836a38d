/*
 * Reads a command's parameters by position: parametro trims the text, and the typed getters
 * convert it or fall back to the caller's default.
 */
#include "labels/preview/ComandoZpl.h"

#include <cmath>

QString ComandoZpl::parametro(int i) const
{
    return i < parametros.size() ? parametros.at(i).trimmed() : QString();
}

int ComandoZpl::inteiro(int i, int padrao) const
{
    bool ok = false;
    const qlonglong v = parametro(i).toLongLong(&ok);
    // Parsed as 64 bits before limiting, so 5000000000 becomes 32000 instead of failing and giving
    // padrao.
    return ok ? int(qBound(qlonglong(-kLimite), v, qlonglong(kLimite))) : padrao;
}

qlonglong ComandoZpl::inteiroLongo(int i, qlonglong padrao) const
{
    bool ok = false;
    const qlonglong v = parametro(i).toLongLong(&ok);
    return ok ? v : padrao;
}

double ComandoZpl::decimal(int i, double padrao) const
{
    bool ok = false;
    const double v = parametro(i).toDouble(&ok);
    return ok && std::isfinite(v) ? qBound(-double(kLimite), v, double(kLimite)) : padrao;
}

QChar ComandoZpl::letra(int i, QChar padrao) const
{
    const QString p = parametro(i);
    return p.isEmpty() ? padrao : p.at(0).toUpper();
}

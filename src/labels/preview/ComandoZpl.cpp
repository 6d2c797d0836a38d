/*
 * Reads a command's parameters by position, with every typed reader going through parametro(), so
 * a missing one and a blank one fall back alike.
 */
#include "labels/preview/ComandoZpl.h"

QString ComandoZpl::parametro(int i) const
{
    return i < parametros.size() ? parametros.at(i).trimmed() : QString();
}

int ComandoZpl::inteiro(int i, int padrao) const
{
    bool ok = false;
    // "12.5" is no integer either and gives padrao.
    const int v = parametro(i).toInt(&ok);
    return ok ? v : padrao;
}

double ComandoZpl::decimal(int i, double padrao) const
{
    bool ok = false;
    const double v = parametro(i).toDouble(&ok);
    return ok ? v : padrao;
}

QChar ComandoZpl::letra(int i, QChar padrao) const
{
    const QString p = parametro(i);
    return p.isEmpty() ? padrao : p.at(0).toUpper();
}

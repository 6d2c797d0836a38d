/*
 * Holds one printer name for the whole process, with a mutex taken around each read and write
 * because several threads use it.
 */
#include "reports/ImpressoraAtual.h"

#include <QMutex>

namespace zorla {

namespace {
QMutex &trava()
{
    static QMutex m;
    return m;
}
QString &atual()
{
    static QString nome;
    return nome;
}
} // namespace

QString ImpressoraAtual::nome()
{
    QMutexLocker l(&trava());
    return atual();
}

void ImpressoraAtual::definir(const QString &nome)
{
    QMutexLocker l(&trava());
    atual() = nome;
}

} // namespace zorla

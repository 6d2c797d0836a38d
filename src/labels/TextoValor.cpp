/*
 * Turns variant values and plain numbers into text, formatting numbers by Qt's default locale.
 */
#include "labels/TextoValor.h"

#include "db/DisplayFormat.h"

#include <QLocale>

namespace zorla {

QString textoValor(const QVariant &valor)
{
    // Tested before the type: a typed null bool would otherwise come out as "False".
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString:
        return valor.toString();
    default:
        return DisplayFormat::format(valor, QString(), QLocale());
    }
}

QString numeroCurto(double valor)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'f' rules out exponent notation, so a large id such as 1000000 keeps all its digits.
    return l.toString(valor, 'f', QLocale::FloatingPointShortest);
}

} // namespace zorla

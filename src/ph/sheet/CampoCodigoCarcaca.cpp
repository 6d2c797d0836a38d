/*
 * Builds the code entry line edit, enlarging its font before taking the minimum width from it.
 */
#include "ph/sheet/CampoCodigoCarcaca.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>

namespace zorla {

QLineEdit *CampoCodigoCarcaca::criar(QWidget *parent, const QString &nome)
{
    auto *campo = new QLineEdit(parent);
    campo->setObjectName(nome);
    campo->setMaxLength(40);
    QFont fonte = campo->font();
    fonte.setPointSize(fonte.pointSize() + 3);
    fonte.setBold(true);
    campo->setFont(fonte);
    // Must come after setFont, or the width would be that of smaller type.
    campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("R0000012345678120")) + 16);
    return campo;
}

} // namespace zorla

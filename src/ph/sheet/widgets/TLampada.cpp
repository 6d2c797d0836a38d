#include "ph/sheet/widgets/TLampada.h"

#include <QVariant>

namespace zorla {

TLampada::TLampada(const QString &nome, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(nome);
    setFixedSize(14, 14);
    acender(false);
}

void TLampada::acender(bool ativa)
{
    // Scale frames arrive dozens of times a second: restyling an unchanged lamp would make the
    // sheet fall behind the scale.
    const QVariant atual = property("ativo");
    if (atual.isValid() && atual.toBool() == ativa)
        return;
    setProperty("ativo", ativa);
    setToolTip(ativa ? tr("Ativo") : tr("Inativo"));
    setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid #404040; border-radius: 7px; }")
                      .arg(ativa ? QStringLiteral("#20c020") : QStringLiteral("#d02020")));
}

} // namespace zorla

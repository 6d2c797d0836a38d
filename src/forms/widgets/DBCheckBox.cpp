/*
 * Turns a click into a field write and a field read into a check state, with a changed flag that
 * lets only user clicks reach the field.
 */
#include "forms/widgets/DBCheckBox.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "errors/Guard.h"

#include <QFocusEvent>

namespace zorla {

DBCheckBox::DBCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
    , DataAwareControl(this)
{
    // clicked, unlike toggled, is not emitted by setChecked, so lerCampo never marks a user
    // change.
    connect(this, &QCheckBox::clicked, this, [this] {
        m_alteradoPeloUsuario = true;
        guarded([this] { gravarCampo(); });
    });
}

void DBCheckBox::lerCampo()
{
    Field *f = field();
    m_lendo = true;
    setChecked(f && !f->isNull() && f->value().toString() == ValueChecked.toString());
    m_lendo = false;
    m_alteradoPeloUsuario = false;
}

void DBCheckBox::gravarCampo()
{
    Field *f = field();
    if (!f || !m_alteradoPeloUsuario)
        return;
    m_alteradoPeloUsuario = false;
    const QVariant novo = isChecked() ? ValueChecked : ValueUnchecked;
    // An equal value is not written again, but a null field is written even when the box ends up
    // unchecked.
    if (!f->isNull() && f->value().toString() == novo.toString())
        return;
    f->setValue(novo);
}

void DBCheckBox::focusOutEvent(QFocusEvent *event)
{
    QCheckBox::focusOutEvent(event);
    sair(event->reason());
}

} // namespace zorla

#include "forms/widgets/DBEdit.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zorla {

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
    , DataAwareControl(this)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_alteradoPeloUsuario = true; });
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    if (m_caixa != Caixa::Normal && !t.isEmpty() && t.at(0).isLetter()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        insert(m_caixa == Caixa::Maiusculas ? t.toUpper() : t.toLower());
        m_alteradoPeloUsuario = true;
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::lerCampo()
{
    Field *f = field();
    setText(f ? f->asString() : QString());
    setReadOnly(f && f->isReadOnly());
    m_alteradoPeloUsuario = false;
}

void DBEdit::gravarCampo()
{
    Field *f = field();
    if (!f || !m_alteradoPeloUsuario)
        return;
    m_alteradoPeloUsuario = false;
    const QString t = text();
    if (t == f->asString())
        return;
    if (t.isEmpty()) {
        f->setValue(QVariant());
        return;
    }
    if (f->isNumeric()) {
        bool ok = false;
        const double v = locale().toDouble(t, &ok);
        f->setValue(ok ? QVariant(v) : QVariant(t));
        return;
    }
    f->setValue(t);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    sair(event->reason());
}

} // namespace zorla

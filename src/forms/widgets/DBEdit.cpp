#include "forms/widgets/DBEdit.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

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

// What a numeric column can hold, checked where it is typed: whole numbers of at most 9 digits
// (the codes and sequences typed on these screens are 32-bit columns), the decimal separator and the places of the field's format
// for the others, at most 12 places before it. Text columns take anything.
static QValidator *validadorNumerico(const Field &f, const QLocale &local, QObject *dono)
{
    QString padrao;
    switch (f.type()) {
    case QMetaType::LongLong:
        padrao = QStringLiteral("-?\\d{0,9}");
        break;
    case QMetaType::Double: {
        const QString formato = f.displayFormat();
        const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
        const int casas = ponto < 0 ? 6 : int(formato.size() - ponto - 1);
        padrao = QStringLiteral("-?\\d{0,12}");
        if (casas > 0)
            padrao += QStringLiteral("(%1\\d{0,%2})?").arg(QRegularExpression::escape(local.decimalPoint())).arg(casas);
        break;
    }
    default:
        return nullptr;
    }
    return new QRegularExpressionValidator(QRegularExpression(padrao), dono);
}

void DBEdit::lerCampo()
{
    Field *f = field();
    if (QValidator *antigo = const_cast<QValidator *>(validator()); antigo && antigo->parent() == this) {
        setValidator(nullptr);
        delete antigo;
    }
    if (f && f->isNumeric())
        setValidator(validadorNumerico(*f, locale(), this));
    setText(f ? f->asString() : QString());
    // A value longer than the field reads from its start (a name, a description), as the user
    // reads it; the field being typed into keeps its cursor where the typing goes on.
    if (!hasFocus())
        setCursorPosition(0);
    setReadOnly(m_somenteLeitura || (f && f->isReadOnly()));
    m_alteradoPeloUsuario = false;
}

void DBEdit::setSomenteLeitura(bool sim)
{
    m_somenteLeitura = sim;
    Field *f = field();
    setReadOnly(m_somenteLeitura || (f && f->isReadOnly()));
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

void DBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Reached with Tab, a read-only value is selected whole, from its end back to its start, so
    // it still reads from its start.
    if (isReadOnly() && !text().isEmpty() && selectedText() == text())
        setSelection(int(text().size()), -int(text().size()));
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    sair(event->reason());
}

} // namespace zorla

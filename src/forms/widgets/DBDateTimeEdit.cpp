/*
 * Wraps a date editor and two buttons, clear and now, around a bound field that may be null. The
 * editor cannot hold null, so valor and setValor translate between an invalid QDateTime and the
 * minimum date. Typing only raises the changed flag, while the buttons also write at once through
 * gravarCampo, which does nothing unless that flag is set.
 */
#include "forms/widgets/DBDateTimeEdit.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "errors/Guard.h"
#include "host/LanguageDispatcher.h"
#include <QCalendarWidget>

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace zorla {

namespace {
// The editor has no null: its minimum stands for "blank" and shows as an empty text.
const QDateTime kVazio(QDate(1900, 1, 1), QTime(0, 0));
} // namespace

DBDateTimeEdit::DBDateTimeEdit(Tipo tipo, QWidget *parent)
    : QWidget(parent)
    , DataAwareControl(this)
    , m_tipo(tipo)
{
    agora = [] { return QDateTime::currentDateTime(); };
    m_editor = new QDateTimeEdit(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setDisplayFormat(tipo == Tipo::Data ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm"));
    m_editor->setCalendarPopup(true);
    m_editor->calendarWidget()->setLocale(LanguageDispatcher::localeDoIdiomaAtivo());
    m_editor->setMinimumDateTime(kVazio);
    // Qt shows the special text at the minimum only when it is not empty, hence the single space.
    m_editor->setSpecialValueText(QStringLiteral(" "));
    m_editor->setDateTime(kVazio);
    m_limpar = new QToolButton(this);
    m_limpar->setObjectName(QStringLiteral("btnLimpar"));
    m_limpar->setText(QStringLiteral("X"));
    m_limpar->setToolTip(tr("Limpar"));
    // Clicking the button leaves the focus in the editor, so no focus-out runs before the click is
    // handled.
    m_limpar->setFocusPolicy(Qt::NoFocus);
    m_agora = new QToolButton(this);
    m_agora->setObjectName(QStringLiteral("btnAgora"));
    m_agora->setText(QStringLiteral("..."));
    m_agora->setToolTip(tr("Agora"));
    m_agora->setFocusPolicy(Qt::NoFocus);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(m_editor, 1);
    l->addWidget(m_limpar);
    l->addWidget(m_agora);
    setFocusProxy(m_editor);
    // Focus events go to the inner editor, not to this widget, so leaving the control is noticed
    // through the filter.
    m_editor->installEventFilter(this);

    connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_lendo)
            m_alteradoPeloUsuario = true;
    });
    connect(m_limpar, &QToolButton::clicked, this, [this] {
        guarded([this] {
            setValor(QDateTime());
            // setValor suppresses the change signal's effect through m_lendo, so the flag is
            // raised by hand; otherwise gravarCampo would return without writing.
            m_alteradoPeloUsuario = true;
            gravarCampo();
        });
    });
    connect(m_agora, &QToolButton::clicked, this, [this] {
        guarded([this] {
            QDateTime n = agora();
            if (m_tipo == Tipo::Data)
                n = QDateTime(n.date(), QTime(0, 0));
            setValor(n);
            m_alteradoPeloUsuario = true;
            gravarCampo();
        });
    });
}

QDateTime DBDateTimeEdit::valor() const
{
    const QDateTime v = m_editor->dateTime();
    // 01/01/1900 00:00 therefore always reads as blank and cannot be entered as a real value.
    if (v == kVazio)
        return QDateTime();
    return m_tipo == Tipo::Data ? QDateTime(v.date(), QTime(0, 0)) : v;
}

void DBDateTimeEdit::setValor(const QDateTime &valor)
{
    m_lendo = true;
    m_editor->setDateTime(valor.isValid() ? valor : kVazio);
    m_lendo = false;
}

void DBDateTimeEdit::lerCampo()
{
    Field *f = field();
    QDateTime v;
    if (f && !f->isNull())
        v = f->type() == QMetaType::QDate ? QDateTime(f->asDate(), QTime(0, 0)) : f->asDateTime();
    setValor(v);
    m_editor->setReadOnly(f && f->isReadOnly());
    m_alteradoPeloUsuario = false;
}

void DBDateTimeEdit::gravarCampo()
{
    Field *f = field();
    if (!f || !m_alteradoPeloUsuario)
        return;
    // Cleared before the write, so a nested call during setValue returns at once.
    m_alteradoPeloUsuario = false;
    const QDateTime v = valor();
    if (!v.isValid()) {
        // Blank is stored as null, and a field already null is left untouched.
        if (!f->isNull())
            f->setValue(QVariant());
        return;
    }
    // Compared and written as a pure date, so in date-and-time mode a change of the hour alone
    // does not touch a date field.
    if (f->type() == QMetaType::QDate) {
        if (f->isNull() || f->asDate() != v.date())
            f->setValue(v.date());
    } else if (f->isNull() || f->asDateTime() != v) {
        f->setValue(v);
    }
}

bool DBDateTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Runs before the editor's own focus-out handling, which still follows because the event is
    // passed on.
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        sair(static_cast<QFocusEvent *>(event)->reason());
    return QWidget::eventFilter(watched, event);
}

} // namespace zorla

/*
 * Builds a tool bar strip for a form and ties its buttons to popup menu items and shortcuts. The
 * constructor creates the strip but does not put it into a layout of the form; that is left to the
 * caller. botao and divisor fill the bar from left to right, and fim closes it with a stretch that
 * takes up the spare width. The widgets belong to the form through Qt parenthood, so this object
 * holds plain pointers and deletes nothing.
 */
#include "forms/templates/BarraFerramentas.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

BarraFerramentas::BarraFerramentas(QWidget *form)
    : m_form(form)
{
    Panel_ToolBar = new QWidget(form);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A plain child widget does not paint its own palette background without this, so the white
    // set below would not show.
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(pal);

    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);

    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_layout = new QHBoxLayout(ToolBar1);
    m_layout->setContentsMargins(4, 0, 4, 2);
    m_layout->setSpacing(2);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    auto *v = new QVBoxLayout(Panel_ToolBar);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Panel_TopToolBar);
    v->addWidget(ToolBar1);
    v->addWidget(Bevel_Panel);
}

QToolButton *BarraFerramentas::botao(const QString &objectName, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(ToolBar1);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(64, 36);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // Once fim has run, the last layout item is the stretch: with three buttons and the stretch,
    // count is 4 and the new button goes in at index 3, before it. Until then -1 appends.
    m_layout->insertWidget(m_temFim ? m_layout->count() - 1 : -1, b);
    return b;
}

void BarraFerramentas::divisor()
{
    auto *d = new QFrame(ToolBar1);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    m_layout->insertWidget(m_temFim ? m_layout->count() - 1 : -1, d);
}

void BarraFerramentas::fim()
{
    // A second call adds nothing. botao and divisor count on a single stretch in last place.
    if (!m_temFim)
        m_layout->addStretch(1);
    m_temFim = true;
}

QAction *BarraFerramentas::item(QWidget *form, QMenu *menu, const QString &objectName, const QString &caption,
                                const QKeySequence &shortcut, QToolButton *button)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(objectName);
    // An item without a shortcut is reached through the menu alone, so it is not added to the
    // form.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        // Qt matches a shortcut through the widgets that hold the action. Being in a closed popup
        // menu is not enough, so the form holds it too.
        form->addAction(a);
    }
    // Without a button the item gets no handler here, and the caller connects the returned action.
    // The button is also the connection's context, so the link ends when it is destroyed.
    if (button)
        QObject::connect(a, &QAction::triggered, button, [button] {
            // The item clicks its button even when the button itself is hidden.
            if (button->isEnabled())
                button->click();
            else
                emit button->clicked(false);
        });
    return a;
}

void BarraFerramentas::ligarMenu(QWidget *form, QMenu *menu)
{
    // The signal connected below is emitted only under this policy. Its point is in form
    // coordinates, hence the mapping to global ones for the popup.
    form->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form, &QWidget::customContextMenuRequested, menu,
                     [form, menu](const QPoint &p) { menu->popup(form->mapToGlobal(p)); });
}

} // namespace zorla

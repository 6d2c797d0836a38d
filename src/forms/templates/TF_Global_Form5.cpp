/*
 * Builds a dialog as two stacked panels, the tool strip made by the bar helper on top and a
 * stretching client area below, and centres it on the primary screen when it has no parent.
 */
#include "forms/templates/TF_Global_Form5.h"

#include "forms/templates/BarraFerramentas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zorla {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_barra(new BarraFerramentas(this))
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setSizeGripEnabled(false);
    Panel_ToolBar = m_barra->Panel_ToolBar;
    Panel_TopToolBar = m_barra->Panel_TopToolBar;
    ToolBar1 = m_barra->ToolBar1;
    Bevel_Panel = m_barra->Bevel_Panel;
    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Panel_ToolBar);
    l->addWidget(Panel_Client, 1);
    resize(640, 420);
}

TF_Global_Form5::~TF_Global_Form5()
{
    delete m_barra;
}

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as a restore after minimizing, and leave
    // the position alone. A 640x420 frame in a 1920x1040 available area goes to (640, 310).
    if (!event->spontaneous() && !parentWidget()) {
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(event);
}

} // namespace zorla

#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QFrame;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QWidget;

namespace zorla {

// The templates' white tool bar strip: Panel_ToolBar (top, white) holding Panel_TopToolBar (a
// 5-pixel white strip), ToolBar1 (the buttons) and Bevel_Panel (a line at the bottom).
// Tool bar buttons are QToolButtons (the "speed buttons": they take no focus, and the detail
// form's read-only mode disables them); each has a popup menu item that clicks it.
class BarraFerramentas
{
public:
    explicit BarraFerramentas(QWidget *form);

    QWidget *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *ToolBar1;
    QFrame *Bevel_Panel;

    QToolButton *botao(const QString &objectName, const QString &caption, const QString &hint);
    void divisor();
    void fim(); // stretch after the last button; later buttons go before it

    // A menu item that performs a click on button; its shortcut works anywhere on the form.
    static QAction *item(QWidget *form, QMenu *menu, const QString &objectName, const QString &caption,
                         const QKeySequence &shortcut, QToolButton *button);
    // The form shows menu on a right click anywhere that has no menu of its own.
    static void ligarMenu(QWidget *form, QMenu *menu);

private:
    QWidget *m_form;
    QHBoxLayout *m_layout;
    bool m_temFim = false;
};

} // namespace zorla

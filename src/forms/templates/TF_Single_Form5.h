#pragma once

#include "forms/templates/TF_Global_Form5.h"

class QAction;
class QMenu;

namespace zorla {

class PreviaTeclado;

// Single-screen form: sizeable, one "&Sair" button (and Esc), Enter moves to the next control.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Sair1 = nullptr;

    virtual void B_SairClick();

protected:
    // Key preview: Enter as Tab (grids: next column).
    virtual bool previaTecla(QKeyEvent *event, QWidget *target);

private:
    PreviaTeclado *m_previa;
};

} // namespace zorla

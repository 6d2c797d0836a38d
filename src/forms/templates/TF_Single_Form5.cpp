/*
 * Adds a maximize button, a size grip, a close button and its menu entry to the base dialog. Key
 * presses pass through the preview object to previaTecla, which handles Enter and declines other
 * keys.
 */
#include "forms/templates/TF_Single_Form5.h"

#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "forms/templates/NavegacaoEnter.h"
#include "forms/templates/PreviaTeclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace zorla {

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    B_Sair = barra().botao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));
    barra().fim();
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"),
                                   QKeySequence(Qt::Key_Escape), B_Sair);
    BarraFerramentas::ligarMenu(this, PopupMenu1);
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    // The lambda makes a virtual call when a key arrives, so a descendant's override is reached
    // although the hook is installed in this constructor.
    m_previa = new PreviaTeclado(this, [this](QKeyEvent *e, QWidget *t) { return previaTecla(e, t); });
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

bool TF_Single_Form5::previaTecla(QKeyEvent *event, QWidget *)
{
    // False leaves the key unhandled by this preview; for Enter the navigation helper's answer
    // decides.
    if (!NavegacaoEnter::ehEnter(event))
        return false;
    return NavegacaoEnter::tratar(this, QApplication::focusWidget(), NavegacaoEnter::Regra::Detalhe);
}

} // namespace zorla

#include "forms/templates/TFilter5.h"

#include "errors/Guard.h"
#include "forms/templates/NavegacaoEnter.h"
#include "forms/templates/PreviaTeclado.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorla {

TFilter5::TFilter5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Filter5"));
    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    Panel_Botoes = new QWidget(this);
    Panel_Botoes->setObjectName(QStringLiteral("Panel_Botoes"));
    SpeedButton2 = new QPushButton(tr("&OK"), Panel_Botoes);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(tr("&Cancela"), Panel_Botoes);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (QPushButton *b : {SpeedButton2, SpeedButton1}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    // A click on Cancela must not pull the focus out of the control being edited: that control
    // may refuse to let it go (and complain) although the dialog is about to close. Esc cancels
    // from the keyboard.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *hb = new QHBoxLayout(Panel_Botoes);
    hb->setContentsMargins(8, 4, 8, 8);
    hb->addStretch(1);
    hb->addWidget(SpeedButton2);
    hb->addWidget(SpeedButton1);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Panel_Client, 1);
    v->addWidget(line);
    v->addWidget(Panel_Botoes);

    connectGuarded(SpeedButton2, &QPushButton::clicked, this, [this](bool) { OKClick(); });
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this](bool) { CancelaClick(); });
    m_previa = new PreviaTeclado(this, [this](QKeyEvent *e, QWidget *t) {
        return m_previaLigada && previaTecla(e, t);
    });
}

void TFilter5::OKClick()
{
    // A control whose exit rule rejected its value keeps the focus: the dialog stays.
    if (QWidget *w = focusWidget()) {
        w->clearFocus();
        if (w->hasFocus())
            return;
    }
    done(QDialog::Accepted);
}

void TFilter5::CancelaClick()
{
    // Cancel always closes: nothing typed is kept, so a control whose exit rule rejects its value
    // (an out-of-range TNumEdit) is not asked to let go of the focus first.
    done(QDialog::Rejected);
}

bool TFilter5::previaTecla(QKeyEvent *event, QWidget *)
{
    if (!NavegacaoEnter::ehEnter(event))
        return false;
    QWidget *f = QApplication::focusWidget();
    return NavegacaoEnter::tratar(this, f && f->window() == this ? f : nullptr, NavegacaoEnter::Regra::Filtro);
}

} // namespace zorla

/*
 * Builds a frameless, fixed-size message strip and turns every way of closing it into one number
 * in resultado. The three click methods store the answer first and then end the modal loop with
 * done(); the popup menu's entry, Esc and a close request all lead to SpeedButton3Click, so they
 * count as Nao. The dialog code itself only separates Accepted from Rejected, which is why the
 * exact answer has to be read from resultado. Each show takes over the parent's window title and
 * sounds the error file.
 */
#include "forms/messages/TF_ImpressaoEtiquetasMensagem.h"

#include "forms/messages/SomEstacao.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorla {

namespace {
// Takes the focus off the focused control so an edit in progress reaches its field.
void tirarFoco(QWidget *form)
{
    // focusWidget() is null when no child holds the focus; then there is no edit to finish.
    if (QWidget *w = form->focusWidget())
        w->clearFocus();
}
} // namespace

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setFixedSize(896, 130);
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(4);
    Panel1->setAutoFillBackground(true);
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, QColor(240, 240, 240));
    Panel1->setPalette(pp);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);

    lblPanel = new QLabel(Panel1);
    lblPanel->setObjectName(QStringLiteral("lblPanel"));
    lblPanel->setAlignment(Qt::AlignCenter);
    lblPanel->setWordWrap(true);
    QFont f = lblPanel->font();
    f.setBold(true);
    f.setPointSize(12);
    lblPanel->setFont(f);
    QPalette lp = lblPanel->palette();
    lp.setColor(QPalette::WindowText, QColor(191, 0, 0));
    lblPanel->setPalette(lp);

    SpeedButton2 = new QPushButton(tr("&Sim"), Panel1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(tr("&OK"), Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton3 = new QPushButton(tr("&Não"), Panel1);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    // With auto-default off, Qt makes none of the three a default button, so Enter travels on to
    // keyPressEvent instead of pressing whichever button has the focus.
    for (QPushButton *b : {SpeedButton2, SpeedButton1, SpeedButton3}) {
        b->setFixedSize(137, 28);
        b->setAutoDefault(false);
    }

    auto *inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(8, 4, 8, 6);
    inner->addWidget(Label1);
    inner->addWidget(lblPanel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch();
    inner->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *nao = PopupMenu1->addAction(tr("&Não"));
    nao->setObjectName(QStringLiteral("Nao1"));
    nao->setShortcut(QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point relative to the dialog, while popup() wants screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
    connect(nao, &QAction::triggered, this, [this] { SpeedButton3Click(); });

    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TF_ImpressaoEtiquetasMensagem::setMensagem(const QString &texto)
{
    lblPanel->setText(texto);
}

QString TF_ImpressaoEtiquetasMensagem::mensagem() const
{
    return lblPanel->text();
}

// Sim and OK both end as Accepted, so only resultado tells them apart: 6 here, 1 for OK. It is set
// before done(), which ends the modal loop the caller waits in.
void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    tirarFoco(this);
    resultado = Sim;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click()
{
    resultado = Ok;
    done(QDialog::Accepted);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    tirarFoco(this);
    resultado = Nao;
    done(QDialog::Rejected);
}

// Enter answers a strip whose only answer is "&OK", as it closes the floor message; a Sim/Não
// question is never answered by a key the operator may have meant for the reader's field.
void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // isVisibleTo(this) tells whether a button was hidden inside the dialog, whatever the state of
    // the dialog itself. With only OK left, Enter stores 1 and closes; with Sim and Não showing,
    // it goes to QDialog, which finds no default button to press.
    if (enter && SpeedButton1->isVisibleTo(this) && !SpeedButton2->isVisibleTo(this) && !SpeedButton3->isVisibleTo(this)) {
        SpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog brings both Esc and a close request here. The base version would close without touching
// resultado, leaving 0 or the answer of an earlier run. SpeedButton3Click ends in done(), which
// does not call reject(), so there is no recursion.
void TF_ImpressaoEtiquetasMensagem::reject()
{
    SpeedButton3Click();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    // A borderless window still has a title in the task bar and the window list: the window it
    // speaks for, not the program's name.
    if (parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
    QDialog::showEvent(event);
    SomEstacao::tocarErro();
}

} // namespace zorla

/*
 * Shows a large red message that stays on top and hands back the pressed button as the dialog's
 * result code: 6, 1 or 7. executarMensagemPadrao makes a window on the stack, fills it, leaves
 * only the Ok button and runs it modally. The sound flag has to be set before that run, because
 * showEvent reads it.
 */
#include "forms/messages/TF_MensagemPadrao.h"

#include "dialogs/ExecucaoModal.h"
#include "forms/messages/SomEstacao.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorla {

// CustomizeWindowHint with only the title hint leaves the title bar without a close button, so the
// operator answers with a button or the keyboard.
TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(710, 295);
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(3);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    lblMsg = new QLabel(Panel1);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    // The width is what the panel leaves free: 710 less a 3 pixel frame and an 11 pixel margin on
    // each side is 682. Changing one of these means changing the others.
    lblMsg->setFixedWidth(682);
    lblMsg->setMinimumHeight(200);
    QFont f = lblMsg->font();
    f.setBold(true);
    lblMsg->setFont(f);
    QPalette pal = lblMsg->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(pal);

    btnSim = new QPushButton(tr("&Sim"), Panel1);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnOk = new QPushButton(tr("Ok"), Panel1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnNao = new QPushButton(tr("&Não"), Panel1);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    for (QPushButton *b : {btnSim, btnOk, btnNao})
        b->setFixedSize(137, 28);
    // Ok is the sole default button, so Enter presses it unless the focus is on another button.
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    btnSim->setAutoDefault(false);
    btnNao->setAutoDefault(false);

    auto *inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(11, 8, 11, 8);
    inner->addWidget(lblMsg, 1, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSim);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnNao);
    buttons->addStretch();
    inner->addLayout(buttons);

    // The codes go straight to done(), so the modal result is the answer. Esc ends with QDialog's
    // 0 instead, which is none of the three.
    connect(btnSim, &QPushButton::clicked, this, [this] { done(6); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(7); });
}

void TF_MensagemPadrao::setTexto(const QString &texto)
{
    lblMsg->setText(texto.trimmed());
}

void TF_MensagemPadrao::setTamanhoFonte(int pontos)
{
    // Zero or less means no size was asked for, and the label keeps its current font.
    if (pontos <= 0)
        return;
    QFont f = lblMsg->font();
    f.setPointSize(pontos);
    lblMsg->setFont(f);
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (DisparaSomErro)
        SomEstacao::tocarErro();
    // Drawn at once, even when the caller keeps the thread busy right after.
    QCoreApplication::processEvents();
}

int executarMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSom, QWidget *parent)
{
    // Without a given parent the active window is used; that can be null too, and the message is
    // then a top-level window of its own.
    TF_MensagemPadrao janela(parent ? parent : QApplication::activeWindow());
    janela.setTamanhoFonte(tamanhoFonte);
    janela.setTexto(texto);
    janela.DisparaSomErro = tocarSom;
    janela.btnSim->hide();
    janela.btnNao->hide();
    janela.btnOk->show();
    return ExecucaoModal::executar(janela);
}

} // namespace zorla

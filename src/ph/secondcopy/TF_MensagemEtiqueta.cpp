/*
 * Asks for the printer port of a label print and, with p_DigitacaoPH on, for the pieces and
 * halves, and checks the ticks before a choice is used. The caller sets p_DigitacaoPH, and calls
 * setPrevia where a preview is wanted, before the dialog is shown, because showEvent turns those
 * two into visible controls. OK and the preview both go through escolhaValida and escolhaAtual, so
 * the preview is built from the same choice OK would keep. OK copies port and choice to the public
 * fields and closes; the preview reads the controls as they stand and leaves those fields alone.
 */
#include "ph/secondcopy/TF_MensagemEtiqueta.h"

#include "ph/secondcopy/TF_PreviaEtiqueta.h"

#include "db/Connection.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/SomEstacao.h"
#include "labels/carcaca/EtiquetaCarcaca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace zorla {

TF_MensagemEtiqueta::TF_MensagemEtiqueta(Connection &conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(QStringLiteral("F_MensagemEtiqueta"));
    setWindowTitle(tr("Mensagem"));
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(Panel1);

    lblMensagem = new QLabel(Panel1);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    QFont f = lblMensagem->font();
    f.setBold(true);
    f.setPointSize(12);
    lblMensagem->setFont(f);
    QPalette lp = lblMensagem->palette();
    lp.setColor(QPalette::WindowText, QColor(191, 0, 0));
    lblMensagem->setPalette(lp);

    cmbPorta = new QComboBox(Panel1);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    cmbPorta->addItems(portas());
    cmbPorta->setFont(f);
    cmbPorta->setMinimumWidth(160);

    pnlPecasBandas = new QFrame(Panel1);
    pnlPecasBandas->setObjectName(QStringLiteral("pnlPecasBandas"));
    // The boxes are children of pnlPecasBandas, so the panel has to exist before this runs, and
    // hiding the panel hides them all. They start ticked: OK with nothing changed takes the three
    // pieces of both halves.
    const auto caixa = [this](const QString &nome, const QString &texto) {
        auto *c = new QCheckBox(texto, pnlPecasBandas);
        c->setObjectName(nome);
        c->setChecked(true);
        return c;
    };
    chkTraseiro = caixa(QStringLiteral("chkTraseiro"), tr("Traseiro"));
    chkDianteiro = caixa(QStringLiteral("chkDianteiro"), tr("Dianteiro"));
    chkPontaAgulha = caixa(QStringLiteral("chkPontaAgulha"), tr("Ponta De Agulha"));
    chkBandaA = caixa(QStringLiteral("chkBandaA"), QStringLiteral("A"));
    chkBandaB = caixa(QStringLiteral("chkBandaB"), QStringLiteral("B"));
    auto *rotuloPecas = new QLabel(tr("Peças:"), pnlPecasBandas);
    auto *rotuloBandas = new QLabel(tr("Bandas:"), pnlPecasBandas);
    auto *g = new QGridLayout(pnlPecasBandas);
    g->setContentsMargins(0, 4, 0, 4);
    g->addWidget(rotuloPecas, 0, 0);
    g->addWidget(chkTraseiro, 0, 1);
    g->addWidget(chkDianteiro, 0, 2);
    g->addWidget(chkPontaAgulha, 0, 3);
    g->addWidget(rotuloBandas, 1, 0);
    g->addWidget(chkBandaA, 1, 1);
    g->addWidget(chkBandaB, 1, 2);
    // Column 4 holds no box; it takes the spare width so the boxes stay together on the left.
    g->setColumnStretch(4, 1);

    btnOk = new QPushButton(tr("&OK"), Panel1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setFixedSize(137, 28);
    btnOk->setDefault(true);
    connectGuarded(btnOk, &QPushButton::clicked, this, [this](bool) { btnOkClick(); });

    btnVisualizar = new QPushButton(tr("&Visualizar"), Panel1);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setFixedSize(137, 28);
    // Without this, Qt would make the button the default one while it has the focus, and Enter
    // there would open the preview instead of pressing OK.
    btnVisualizar->setAutoDefault(false);
    btnVisualizar->setToolTip(tr("Mostra a etiqueta como será impressa (F9)"));
    btnVisualizar->hide();
    connectGuarded(btnVisualizar, &QPushButton::clicked, this, [this](bool) { btnVisualizarClick(); });
    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // click() works on a hidden button too, so visibility is tested here; otherwise F9 would reach
    // the preview where it is not offered. Going through the button also runs its guarded handler,
    // which is why a plain connect is enough.
    connect(f9, &QShortcut::activated, this, [this] {
        if (btnVisualizar->isVisible() && btnVisualizar->isEnabled())
            btnVisualizar->click();
    });

    auto *v = new QVBoxLayout(Panel1);
    v->setContentsMargins(14, 10, 14, 10);
    v->addWidget(lblMensagem);
    auto *linhaPorta = new QHBoxLayout;
    linhaPorta->addWidget(cmbPorta);
    linhaPorta->addStretch();
    v->addLayout(linhaPorta);
    v->addWidget(pnlPecasBandas);
    v->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVisualizar);
    botoes->addStretch();
    v->addLayout(botoes);
    resize(470, 200);
}

QStringList TF_MensagemEtiqueta::portas()
{
    return {QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
            QStringLiteral("LPT3"), QStringLiteral("COM1"),  QStringLiteral("COM2"), QStringLiteral("COM3")};
}

void TF_MensagemEtiqueta::setMensagem(const QString &texto)
{
    lblMensagem->setText(texto);
}

QString TF_MensagemEtiqueta::mensagem() const
{
    return lblMensagem->text();
}

// Visibility is settled here and not in the constructor, since p_DigitacaoPH and the preview half
// are set after construction. The port goes back to the first of portas(), "PRN", so a port picked
// in an earlier showing is not carried over.
void TF_MensagemEtiqueta::showEvent(QShowEvent *event)
{
    pnlPecasBandas->setVisible(p_DigitacaoPH);
    btnVisualizar->setVisible(p_DigitacaoPH && m_temPrevia);
    cmbPorta->setCurrentIndex(0);
    // Runs after the panel and button are shown or hidden, so the window fits what is left; this
    // replaces the size given in the constructor.
    adjustSize();
    QDialog::showEvent(event);
    SomEstacao::tocarErro();
}

// Reads the company's label parameters once and keeps the answer in m_temPrevia, together with the
// company and the half for btnVisualizarClick. Called after the dialog is up, it would not bring
// the button out until the next showEvent.
void TF_MensagemEtiqueta::setPrevia(const QVariant &codigoEmpresa, const EtiquetaCarcaca::Metade &metade)
{
    const EtiquetaCarcaca::Parametros p = EtiquetaCarcaca::lerParametros(m_conexao, codigoEmpresa);
    // Both conditions are needed: a layout number whose whole part is not zero, and the new-format
    // flag. A layout of 0 or 0.5 truncates to 0 and gives no preview; 12 with the flag at 1 does.
    m_temPrevia = std::trunc(p.idLayout) != 0 && p.novoLayout != 0;
    m_empresaPrevia = codigoEmpresa;
    m_metadePrevia = metade;
}

// Pieces are checked before halves, so with both groups empty the operator is told of the pieces
// first. On a refusal `pecas` keeps what it had; it is cleared and filled only once both groups
// have a tick.
bool TF_MensagemEtiqueta::escolhaValida(QList<int> *pecas)
{
    const QString titulo = tr("..::Informação::..");
    if (!chkTraseiro->isChecked() && !chkDianteiro->isChecked() && !chkPontaAgulha->isChecked()) {
        Dialogs::information(tr("É necessário informar uma das peças para realizar a impressão!"), titulo);
        return false;
    }
    if (!chkBandaA->isChecked() && !chkBandaB->isChecked()) {
        Dialogs::information(tr("É necessário informar uma das bandas para realizar a impressão!"), titulo);
        return false;
    }
    pecas->clear();
    if (chkTraseiro->isChecked())
        *pecas << EtiquetaCarcaca::Traseiro;
    // Ponta de agulha goes in before dianteiro, unlike the order on the screen. With all three
    // ticked the list is traseiro, ponta de agulha, dianteiro.
    if (chkPontaAgulha->isChecked())
        *pecas << EtiquetaCarcaca::PontaDeAgulha;
    if (chkDianteiro->isChecked())
        *pecas << EtiquetaCarcaca::Dianteiro;
    return true;
}

// Nothing is kept from a preview: the label object and the window live only for this call, and the
// dialog stays open with its ticks and port for another preview or OK.
void TF_MensagemEtiqueta::btnVisualizarClick()
{
    if (!m_temPrevia)
        return;
    QList<int> pecas;
    if (!escolhaValida(&pecas))
        return;

    // The choice goes into the label query itself, as the print puts it: the preview writes nothing.
    EtiquetaCarcaca etiqueta(m_conexao, m_empresaPrevia, cmbPorta->currentText(), escolhaAtual(pecas));
    const EtiquetaCarcaca::Previa previa = etiqueta.previaEtiquetaCarcaca(m_metadePrevia);

    TF_PreviaEtiqueta janela(previa, this);
    ExecucaoModal::executar(janela);
}

// A refused choice returns before done(), so the dialog stays up for correction. Without
// p_DigitacaoPH the hidden boxes are not looked at and `escolha` keeps its initial value.
void TF_MensagemEtiqueta::btnOkClick()
{
    if (p_DigitacaoPH) {
        QList<int> pecas;
        if (!escolhaValida(&pecas))
            return;
        escolha = escolhaAtual(pecas);
    }
    // Port and choice are stored before the dialog closes, because the caller reads them as soon
    // as the modal run returns Accepted.
    porta = cmbPorta->currentText();
    done(QDialog::Accepted);
}

// Takes the pieces from escolhaValida and only the halves from the boxes, so it has to follow a
// successful check; on its own it would accept a choice with no half.
EtiquetaCarcaca::Escolha TF_MensagemEtiqueta::escolhaAtual(const QList<int> &pecas) const
{
    EtiquetaCarcaca::Escolha e;
    e.pecas = pecas;
    e.bandaA = chkBandaA->isChecked();
    e.bandaB = chkBandaB->isChecked();
    return e;
}

} // namespace zorla

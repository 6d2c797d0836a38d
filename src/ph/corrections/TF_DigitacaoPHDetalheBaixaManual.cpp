#include "ph/corrections/TF_DigitacaoPHDetalheBaixaManual.h"

#include "ph/corrections/TBaixaManualCarcaca.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TContextoFolha.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "forms/widgets/TNumEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace zorla {

TF_DigitacaoPHDetalheBaixaManual::TF_DigitacaoPHDetalheBaixaManual(TBaixaManualCarcaca &baixa, QWidget *parent)
    : TF_Single_Form5(parent), m_baixa(baixa)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheBaixaManual"));
    setWindowTitle(tr("Baixa de Carcaça Manual"));
    // "&Cancelar" does what "&Sair" would, and more; Esc still reaches it through the menu item.
    B_Sair->setVisible(false);
    btnOk = barra().botao(QStringLiteral("btnOk"), tr("&Ok"), tr("Confirmar"));
    btnCancelar = barra().botao(QStringLiteral("btnCancelar"), tr("&Cancelar"), QString());
    connectGuarded(btnOk, &QToolButton::clicked, this, [this](bool) { btnOkClick(); });
    connectGuarded(btnCancelar, &QToolButton::clicked, this, [this](bool) { reject(); });

    edtQuebra = new TNumEdit(Panel_Client);
    edtQuebra->setObjectName(QStringLiteral("edtQuebra"));
    edtQuebra->setDecimals(2);
    edtQuebra->setShowSeparator(true);
    edtQuebra->setValue(0);
    edtQuebra->setMaximumWidth(120);
    lblQuebra = new QLabel(tr("% Quebra"), Panel_Client);
    lblQuebra->setObjectName(QStringLiteral("lblQuebra"));
    lblQuebra->setBuddy(edtQuebra);
    edtJustificativa = new QPlainTextEdit(Panel_Client);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setTabChangesFocus(true);
    lblJustificativa = new QLabel(tr("Justificativa"), Panel_Client);
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    lblJustificativa->setBuddy(edtJustificativa);

    auto *g = new QGridLayout(Panel_Client);
    g->setContentsMargins(10, 10, 10, 10);
    g->addWidget(lblQuebra, 0, 0);
    g->addWidget(edtQuebra, 1, 0, Qt::AlignLeft);
    g->addWidget(lblJustificativa, 2, 0);
    g->addWidget(edtJustificativa, 3, 0);
    g->setRowStretch(3, 1);
    setTabOrder(edtQuebra, edtJustificativa);
    resize(440, 300);
}

void TF_DigitacaoPHDetalheBaixaManual::btnOkClick()
{
    TBaixaManualCarcaca::Resultado r;
    try {
        r = m_baixa.confirmar(edtQuebra->value(), edtJustificativa->toPlainText());
    } catch (...) {
        // The walk was cut short: the dialog closes as after any walk, and the failure is shown.
        done(QDialog::Accepted);
        throw;
    }
    switch (r) {
    case TBaixaManualCarcaca::Resultado::Desistiu:
        break;
    case TBaixaManualCarcaca::Resultado::SemJustificativa:
        edtJustificativa->setFocus(Qt::OtherFocusReason);
        break;
    case TBaixaManualCarcaca::Resultado::QuebraForaDoLimite:
        // Selected whole, so the percentage typed next replaces the refused one (the box may
        // have had the focus already, and then it does not select by itself).
        edtQuebra->setFocus(Qt::OtherFocusReason);
        edtQuebra->selectAll();
        break;
    case TBaixaManualCarcaca::Resultado::TaraInvalida:
        // The tare is corrected on the sheet ("Tara <F8>:").
        done(QDialog::Rejected);
        break;
    case TBaixaManualCarcaca::Resultado::Executada:
        done(QDialog::Accepted);
        break;
    }
}

void TF_DigitacaoPHDetalheBaixaManual::reject()
{
    guarded([this] { m_baixa.cancelar(); });
    TF_Single_Form5::reject();
}

void TF_DigitacaoPHDetalheBaixaManual::executar(TContextoFolha &folha)
{
    TItensDigitacaoPH &itens = folha.itens();
    QString usuario;
    {
        TF_VerificaSenha senha(folha.janela());
        ExecucaoModal::executar(senha);
        if (!senha.Conectou)
            return;
        // The role the server let in, as the employee table names it (whatever letter case was
        // typed). The second session is closed before the write-off starts.
        usuario = obterUsuarioBanco(&senha.Database_Login());
    }
    if (!TBaixaManualCarcaca::permiteBaixa(itens.conexao(), usuario)) {
        Dialogs::error(tr("Usuário sem permissão para esta operação!"));
        return;
    }

    TBaixaManualCarcaca baixa(itens);
    bool taraLida = false;
    baixa.tara = folha.captura().tara(&taraLida);
    baixa.taraLida = taraLida;
    baixa.idTabelaPcp = folha.captura().id_tabela_pcp;
    baixa.nomeTerminal = folha.captura().nomeTerminal;
    baixa.usuario = usuario;
    TF_DigitacaoPHDetalheBaixaManual dialogo(baixa, folha.janela());
    ExecucaoModal::executar(dialogo);
}

} // namespace zorla

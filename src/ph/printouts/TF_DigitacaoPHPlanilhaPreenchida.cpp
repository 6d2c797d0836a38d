/*
 * Offers the print options for the pH sheets of a list of openings and turns them into a report.
 * The callback installed by registrar opens a modal dialog for each print request; showing it
 * copies the item query into SQL, which has to happen before either button is used. Both buttons
 * then go through montarRelatorio, which loads the data with the current options and picks the
 * report class, and imprimirPlanilha shows or prints the result. Queries and logos live in a
 * TPlanilhasPH owned by the list, so they outlast each dialog.
 */
#include "ph/printouts/TF_DigitacaoPHPlanilhaPreenchida.h"

#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "dialogs/ExecucaoModal.h"
#include "ph/printouts/RelatorioChecagemPH.h"
#include "ph/printouts/RelatorioMapaRegistroPH.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"
#include "ph/printouts/TPlanilhasPH.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

TF_DigitacaoPHPlanilhaPreenchida::TF_DigitacaoPHPlanilhaPreenchida(TF_DigitacaoPH &lista, QWidget *parent)
    : TF_Print_Form5(parent ? parent : &lista), m_lista(lista)
{
    setObjectName(QStringLiteral("F_DigitacaoPHPlanilhaPreenchida"));
    setWindowTitle(tr("Imprimir Planilha Coleta/Preenchida"));

    auto *layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(12, 10, 12, 10);

    CheckBox1 = new QCheckBox(tr("Checagem do PH das Carcaças PSO/PHS"), Panel_Client);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);

    chkFrequenciaPadrao = new QCheckBox(tr("Imprime Frequência e Padrão"), Panel_Client);
    chkFrequenciaPadrao->setObjectName(QStringLiteral("chkFrequenciaPadrao"));
    chkFrequenciaPadrao->setChecked(true);
    // Under the check sheet's box: it belongs to that sheet.
    auto *frequencia = new QHBoxLayout;
    frequencia->addSpacing(20);
    frequencia->addWidget(chkFrequenciaPadrao, 1);
    layout->addLayout(frequencia);

    auto *destino = new QHBoxLayout;
    Label1 = new QLabel(tr("Destino"), Panel_Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(60);
    Label1->setBuddy(Edit1);
    destino->addSpacing(20);
    destino->addWidget(Label1);
    destino->addWidget(Edit1, 1);
    layout->addLayout(destino);

    rdgOrdenar = new QGroupBox(tr("Ordenar por "), Panel_Client);
    rdgOrdenar->setObjectName(QStringLiteral("rdgOrdenar"));
    auto *ordem = new QVBoxLayout(rdgOrdenar);
    rdgOrdenarLoteSeqBanda = new QRadioButton(tr("Lote/Seq./Banda"), rdgOrdenar);
    rdgOrdenarLoteSeqBanda->setObjectName(QStringLiteral("rdgOrdenarLoteSeqBanda"));
    rdgOrdenarStatus = new QRadioButton(tr("Status"), rdgOrdenar);
    rdgOrdenarStatus->setObjectName(QStringLiteral("rdgOrdenarStatus"));
    m_ordenar = new QButtonGroup(this);
    m_ordenar->addButton(rdgOrdenarLoteSeqBanda, 0);
    m_ordenar->addButton(rdgOrdenarStatus, 1);
    rdgOrdenarLoteSeqBanda->setChecked(true);
    ordem->addWidget(rdgOrdenarLoteSeqBanda);
    ordem->addWidget(rdgOrdenarStatus);
    layout->addWidget(rdgOrdenar);
    layout->addStretch(1);

    // The destination is typed in capitals, as the plant's lists name their markets.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas != texto) {
            // setText puts the cursor at the end, so its place is kept and restored: typing x in
            // the middle of "ABCD" leaves the cursor at 3, not 4 or 5. setText does not emit
            // textEdited, so this handler does not call itself.
            const int cursor = Edit1->cursorPosition();
            Edit1->setText(maiusculas);
            Edit1->setCursorPosition(cursor);
        }
    });
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this](bool) { CheckBox1Click(); });
    // clicked fires for the user's clicks only, so the initial state is set by hand: ordering
    // enabled, destination hidden, frequency box disabled.
    CheckBox1Click();
    resize(420, sizeHint().height());
}

TF_DigitacaoPHPlanilhaPreenchida::~TF_DigitacaoPHPlanilhaPreenchida() = default;

TPlanilhasPH &TF_DigitacaoPHPlanilhaPreenchida::planilhas(TF_DigitacaoPH &lista)
{
    // Found by the object name that the TPlanilhasPH constructor sets. If the two names differed,
    // each call would create another child and the logos already loaded would be lost. The list is
    // the parent and deletes it.
    auto *p = lista.findChild<TPlanilhasPH *>(QStringLiteral("PlanilhasPH"), Qt::FindDirectChildrenOnly);
    if (!p)
        p = new TPlanilhasPH(lista.dados().conexao(), &lista);
    return *p;
}

void TF_DigitacaoPHPlanilhaPreenchida::registrar()
{
    TF_DigitacaoPH::setImpressao([](TF_DigitacaoPH &lista, bool) {
        planilhas(lista);
        TF_DigitacaoPHPlanilhaPreenchida dialogo(lista);
        ExecucaoModal::executar(dialogo);
    });
}

void TF_DigitacaoPHPlanilhaPreenchida::showEvent(QShowEvent *event)
{
    TF_Print_Form5::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // must not run FormShow again.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TF_DigitacaoPHPlanilhaPreenchida::FormShow()
{
    // The text still holds its placeholder lines. carregar replaces them in its own query, so SQL
    // stays reusable for a second click.
    SQL = planilhas(m_lista).bkpSQL();
    chkFrequenciaPadrao->setEnabled(CheckBox1->isChecked());
}

void TF_DigitacaoPHPlanilhaPreenchida::CheckBox1Click()
{
    // The check sheet has a fixed order (lot and sequence) and a destination for approved carcasses.
    const bool checagem = CheckBox1->isChecked();
    // Disabling keeps the chosen radio button, so unticking CheckBox1 brings the earlier ordering
    // back.
    rdgOrdenar->setEnabled(!checagem);
    Label1->setVisible(checagem);
    Edit1->setVisible(checagem);
    chkFrequenciaPadrao->setEnabled(checagem);
}

void TF_DigitacaoPHPlanilhaPreenchida::B_VisualizaClick(QObject *Sender)
{
    imprimirPlanilha(Sender);
}

void TF_DigitacaoPHPlanilhaPreenchida::B_ImprimeClick(QObject *Sender)
{
    imprimirPlanilha(Sender);
}

std::unique_ptr<Relatorio> TF_DigitacaoPHPlanilhaPreenchida::montarRelatorio()
{
    TPlanilhasPH &p = planilhas(m_lista);
    const bool checagem = CheckBox1->isChecked();
    // Read for both sheets; with checagem set, the loader ignores it and orders by lot and
    // sequence.
    const auto ordenacao =
        rdgOrdenarStatus->isChecked() ? TPlanilhasPH::Ordenacao::Status : TPlanilhasPH::Ordenacao::LoteSeqBanda;
    DadosPlanilhaPH dados = p.carregar(SQL, m_lista.preenchido(), checagem, ordenacao, m_lista.idLinhaProducao(),
                                       m_lista.dataAbate(), m_lista.aberturasSelecionadas());
    QImage logo = p.logotipo(checagem);
    // User and issue time are copied out first, because dados is moved into the report in the same
    // call that receives them.
    const QString usuario = dados.usuario;
    const QDateTime emissao = dados.emissao;
    if (checagem)
        return std::make_unique<RelatorioChecagemPH>(std::move(dados), std::move(logo), usuario, emissao,
                                                     Edit1->text(), chkFrequenciaPadrao->isChecked());
    return std::make_unique<RelatorioMapaRegistroPH>(std::move(dados), std::move(logo), usuario, emissao);
}

void TF_DigitacaoPHPlanilhaPreenchida::imprimirPlanilha(QObject *Sender)
{
    // Built anew on each click, so options changed between a preview and a print take effect, and
    // the data is read again.
    std::unique_ptr<Relatorio> relatorio = montarRelatorio();
    if (Sender == B_Visualiza)
        Preview(Sender, *relatorio);
    else
        Imprimir(*relatorio);
}

} // namespace zorla

/*
 * Runs a modal search in which the user ticks rows, and hands the ticked rows back as a list of
 * texts. The constructor reuses the grid and tool button of the base dialog and adds the tick
 * buttons and a row counter. Open loads the wrapped query, lets the dialog run and reads the rows
 * before closing it. The grid's check box and marcar both write the first field of Query, so Open
 * finds the choice there however it was made.
 */
#include "forms/search/TF_PesquisaMultiplaSelecao.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "dialogs/ExecucaoModal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace zorla {

namespace {
const QString kSel = QStringLiteral("SEL");
// Limit of columns shown, the tick column included, so at most nine of the caller's. Open reads
// Query and not the grid, so a column past this limit can still be the result.
constexpr int kColunasGrade = 10;
} // namespace

TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao"));
    resize(516, 368);
    // A second name for the base dialog's grid, not a new widget: a change made through either
    // pointer shows in both. The same goes for ToolButton2 and B_Tabela below.
    cxGrid1DBTableView1 = DBGrid1;
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // The tick column is edited in place; every other column is read-only.
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ToolButton2 = B_Tabela;
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->show();

    // Appends to the layout of Panel1, so the buttons stand in the order of the calls. NoFocus
    // leaves the focus where it was when one of them is clicked.
    auto botao = [this](const char *nome, const QString &dica, const QString &texto) {
        auto *b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setText(texto);
        b->setFocusPolicy(Qt::NoFocus);
        Panel1->layout()->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", tr("Selecionar Todos"), QStringLiteral("☑"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", tr("Desmarcar Todos"), QStringLiteral("☐"));
    b_InverterSelecao = botao("b_InverterSelecao", tr("Inverter Seleção"), QStringLiteral("⇄"));
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { marcar(Marcacao::Selecionar); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this](bool) { marcar(Marcacao::Desmarcar); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this](bool) { marcar(Marcacao::Inverter); });

    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    layout()->addWidget(Panel2);
    // Tied to the reset signal so that the count is rewritten each time the data set signals one,
    // not just at the first opening. The cast is valid because Panel2, declared as QWidget, is
    // created above as a QLabel.
    connect(Query, &DataSet::reset, this, [this] {
        static_cast<QLabel *>(Panel2)->setText(tr("Registros: %1").arg(Query->recordCount()));
    });

    // Ticks live in memory only: the statements are only comments.
    Query->setUpdateSql({QStringLiteral("/* marcas só em memória */"), QStringLiteral("/* marcas só em memória */"),
                         QStringLiteral("/* marcas só em memória */")});
}

// Columns are matched by position: field i takes the title made from name i, and field 0 is the
// tick. The loop stops at the shortest of the three limits, so 12 fields with 12 names give 10
// columns and 4 fields give 4.
void TF_PesquisaMultiplaSelecao::configurarColunas()
{
    QVector<DataSetModel::Column> colunas;
    const QStringList nomes = nomesColunas();
    for (int i = 0; i < Query->fieldCount() && i < nomes.size() && i < kColunasGrade; ++i) {
        DataSetModel::Column c;
        c.field = Query->field(i)->name();
        if (i == 0) {
            c.caption = QStringLiteral(" "); // the tick column: no title, not the field's name
            c.checkBox = true;
            c.checkedValue = 1;
            c.uncheckedValue = 0;
            c.postOnChange = true;
        } else {
            c.caption = titulo(nomes.at(i));
            c.readOnly = true;
        }
        colunas << c;
    }
    DS_Query->setColumns(colunas);
    // Has to come before the fixed width of the tick column, which it would otherwise overwrite.
    cxGrid1DBTableView1->resizeColumnsToContents();
    if (!colunas.isEmpty())
        cxGrid1DBTableView1->setColumnWidth(0, 41);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString &SQL, int ResultField, int DefaultField,
                                                            int DefaultOperator, const QString &OrderField)
{
    setResult(QDialog::Rejected);
    abrirConsulta(TF_PesquisaGlobalSql::envolverMultipla(SQL, OrderField));
    B_Localiza->show();
    Panel1->show();
    Pesquisar1->setEnabled(true);
    preencherCampos();
    // Counted over the list that still holds SEL, so the preselection names the caller's column.
    ComboBox1->setCurrentIndex(DefaultField);
    // Removed only after the preselection. With SEL, A, B in the list and DefaultField 2, B is
    // selected; it then moves to index 1 and stays selected, while SEL can no longer be chosen as
    // a search field.
    ComboBox1->removeItem(0);
    // Operators count from 1 and the combo box from 0, so operator 1 selects the first entry and 0
    // selects none.
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
    m_painelAtivo = true;
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());

    const int r = ExecucaoModal::executar(*this);
    std::optional<QStringList> resultado;
    if (r == QDialog::Accepted && Query->isActive()) {
        Query->checkBrowseMode();
        QStringList valores;
        // No offset is needed: ResultField counts from 1 and the tick column takes index 0, so 1
        // is the caller's first column. The range check below refuses 0, which would return the
        // ticks themselves; a number out of range gives an empty list, not nullopt.
        const int coluna = ResultField; // SEL sits in front of the caller's columns
        if (coluna >= 1 && coluna < Query->fieldCount()) {
            if (Query->recordCount() == 1) {
                valores << Query->valueAt(0, coluna).toString();
            } else {
                for (int i = 0; i < Query->recordCount(); ++i)
                    if (Query->valueAt(i, 0).toInt() == 1)
                        valores << Query->valueAt(i, coluna).toString();
            }
        }
        resultado = valores;
    }
    // The values were copied as strings above, so closing the query does not touch the result.
    Query->close();
    return resultado;
}

// Writes the tick row by row through the current row of Query, since the field object gives access
// to that row only. Inverting turns 1, 0, 1 into 0, 1, 0; a value other than 1 counts as unticked.
void TF_PesquisaMultiplaSelecao::marcar(Marcacao modo)
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    // Remembered because the loop moves the current row; it is set again at the end so that the
    // user stays on the same record.
    const int atual = Query->currentRow();
    for (int i = 0; i < Query->recordCount(); ++i) {
        Query->setCurrentRow(i);
        Field &sel = Query->fieldByName(kSel);
        const int v = modo == Marcacao::Selecionar ? 1
                      : modo == Marcacao::Desmarcar ? 0
                                                    : (sel.asInteger() == 1 ? 0 : 1);
        sel.setValue(v);
        // Each row is posted before the loop moves on to the next one.
        Query->post();
    }
    Query->setCurrentRow(atual);
}

} // namespace zorla

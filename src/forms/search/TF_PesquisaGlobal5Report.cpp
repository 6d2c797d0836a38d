/*
 * Drives the report search from the request in parametrosPesquisa to the list of chosen values.
 * Open first runs the wrapped query to learn its columns, sets up the panel from them, then calls
 * B_LocalizaClick, which rebuilds the text from Sql and lets the row count decide: one row
 * accepts, two or more abort quietly, none returns with the dialog still usable. The values are
 * read from Query before it is closed. The request goes back to its defaults after a completed
 * Open, so callers must fill it before every call.
 */
#include "forms/search/TF_PesquisaGlobal5Report.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace zorla {

// Only marked for translation here; tr() looks it up when the message is shown, because a static
// is initialised before a translator can be installed.
const QString TF_PesquisaGlobal5Report::mensagemSituacao =
    QStringLiteral(QT_TRANSLATE_NOOP("zorla::TF_PesquisaGlobal5Report", "Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));

namespace {

const QString kSel = QStringLiteral("SEL");

// Rows whose flag is not 1 are drawn in red while the active/inactive panel is shown.
class ModeloRelatorio : public DataSetModel
{
public:
    using DataSetModel::DataSetModel;
    int colunaAtivo = -1; // dataset field index of the flag, -1 when none
    QVariant data(const QModelIndex &index, int role) const override
    {
        // A null flag converts to 0, so such a row is red too. The -1 in colunaAtivo turns the
        // colouring off for queries without a flag.
        if (role == Qt::ForegroundRole && colunaAtivo >= 0 && dataSet() && index.isValid()
            && dataSet()->valueAt(index.row(), colunaAtivo).toInt() != 1)
            return QColor(Qt::red);
        return DataSetModel::data(index, role);
    }
};

} // namespace

// The base constructor has already built the widgets and Query; this one swaps the grid's model
// and adds the two extra groups to Panel1, both hidden until Open knows whether the request needs
// them.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    delete DS_Query;
    DS_Query = new ModeloRelatorio(Query, this);
    DBGrid1->setModel(DS_Query);
    // setModel gives the grid a new selection model, so this connection has to come after it. The
    // row comparison avoids moving Query to the row it is already on.
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &atual, const QModelIndex &) {
                       if (atual.isValid() && Query->isActive() && Query->currentRow() != atual.row())
                           Query->setCurrentRow(atual.row());
                   });
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Highlight, QColor(10, 36, 106));
    p.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(p);

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *la = new QHBoxLayout(pnlAtivo);
    la->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(tr("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(tr("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    la->addWidget(chkAtivos);
    la->addWidget(chkInativos);
    Panel1->layout()->addWidget(pnlAtivo);
    pnlAtivo->hide();
    // clicked is emitted for the user's clicks but not for setChecked, so Open can preset the
    // boxes without starting a search.
    connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this](bool) { B_LocalizaClick(); });
    connectGuarded(chkInativos, &QCheckBox::clicked, this, [this](bool) { B_LocalizaClick(); });

    pnlSelecao = new QWidget(Panel1);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    auto *ls = new QHBoxLayout(pnlSelecao);
    ls->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char *nome, const QString &dica, const QString &texto) {
        auto *b = new QToolButton(pnlSelecao);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setText(texto);
        // Without focus, a click on a tick button leaves the keyboard in the grid or the search
        // box.
        b->setFocusPolicy(Qt::NoFocus);
        ls->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao("b_SelecionarTodos", tr("Selecionar Todos"), QStringLiteral("☑"));
    b_DesmarcarTodos = botao("b_DesmarcarTodos", tr("Desmarcar Todos"), QStringLiteral("☐"));
    b_InverterSelecao = botao("b_InverterSelecao", tr("Inverter Seleção"), QStringLiteral("⇄"));
    Panel1->layout()->addWidget(pnlSelecao);
    pnlSelecao->hide();
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { marcar(0); });
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, [this](bool) { marcar(1); });
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, [this](bool) { marcar(2); });

    // All three texts are mere SQL comments: posting a tick has no statement that could change a
    // table.
    Query->setUpdateSql({QStringLiteral("/* marcas só em memória */"), QStringLiteral("/* marcas só em memória */"),
                         QStringLiteral("/* marcas só em memória */")});
    restaurarPadroes();
}

void TF_PesquisaGlobal5Report::restaurarPadroes()
{
    parametrosPesquisa = TParametrosPesquisa();
}

// Resetting here while Open is still running does no harm to its result, as Open works from its
// own copy of the request.
void TF_PesquisaGlobal5Report::reject()
{
    restaurarPadroes();
    TF_PesquisaGlobal5::reject();
}

// Builds one grid column per field in the same order, so a single index serves for the field, the
// grid column and colunaAtivo. Only the tick column can be edited.
void TF_PesquisaGlobal5Report::configurarColunas()
{
    QVector<DataSetModel::Column> colunas;
    const QStringList nomes = nomesColunas();
    for (int i = 0; i < Query->fieldCount() && i < nomes.size(); ++i) {
        DataSetModel::Column c;
        c.field = Query->field(i)->name();
        c.caption = titulo(nomes.at(i));
        c.readOnly = true;
        if (i == 0 && parametrosPesquisa.utilizaMultiplasSelecao
            && nomes.at(0).compare(kSel, Qt::CaseInsensitive) == 0) {
            c.caption = QStringLiteral(" "); // the tick column: no title, not the field's name
            c.checkBox = true;
            c.readOnly = false;
            c.postOnChange = true;
        }
        colunas << c;
    }
    auto *modelo = static_cast<ModeloRelatorio *>(DS_Query);
    // The model outlives the query, so an index left from the previous request would colour rows
    // by the wrong column.
    modelo->colunaAtivo = -1;
    for (int i = 0; i < nomes.size(); ++i)
        if (!m_campoAtivo.isEmpty() && nomes.at(i) == m_campoAtivo)
            modelo->colunaAtivo = i;
    DS_Query->setColumns(colunas);
    // A few columns share the width; more are sized to their contents.
    int semFlag = 0;
    // SEL and ROWID count here, only the flag does not: SEL, three data columns and the flag give
    // 4, which is sized to contents.
    for (const QString &n : nomes)
        if (n != m_campoAtivo)
            ++semFlag;
    if (semFlag > 3) {
        DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        DBGrid1->resizeColumnsToContents();
    } else {
        DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (parametrosPesquisa.utilizaMultiplasSelecao && !colunas.isEmpty())
        DBGrid1->setColumnWidth(0, 41);
    // The hidden state is set both ways, because a position hidden for one query may hold a normal
    // column in the next.
    for (int i = 0; i < colunas.size(); ++i)
        DBGrid1->setColumnHidden(i, nomes.at(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // The dialog is reused, so an Accepted left from the last use would be taken below as a choice
    // made now.
    setResult(QDialog::Rejected);
    // reject() resets parametrosPesquisa while the dialog runs, hence the copy. It is taken before
    // nomeCampoAtivo is filled in, so that name must be read from the member, not from p.
    const TParametrosPesquisa p = parametrosPesquisa;
    // A loose test: a query that only has INATIVO passes it too. The panel still stays hidden
    // then, since the loop below wants a column whose whole name matches.
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");

    // The columns of the caller's query, to prepare the panel.
    m_campoAtivo.clear();
    abrirConsulta(TF_PesquisaGlobalSql::envolverRelatorio(p.Sql));
    const QStringList nomes = nomesColunas();
    // The server's own spelling is kept because the name is later quoted, and a quoted identifier
    // is case-sensitive.
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty())
        for (const QString &n : nomes)
            if (n.compare(parametrosPesquisa.nomeCampoAtivo, Qt::CaseInsensitive) == 0)
                m_campoAtivo = n;
    pnlAtivo->setVisible(!m_campoAtivo.isEmpty());
    pnlSelecao->setVisible(p.utilizaMultiplasSelecao);

    prepararPainel(p.DefaultField.toInt(), p.DefaultOperator.toInt(), p.Style);
    if (p.Style == pgStyle::pgWordSearch) {
        // Removing items shifts the indexes, so the preselected column is remembered by name and
        // looked up again afterwards.
        const QString escolhida = ComboBox1->currentData().toString();
        // Runs backwards so that a removal does not move the items still to be visited.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            const QString t = ComboBox1->itemData(i).toString();
            if (t == m_campoAtivo || t.compare(kSel, Qt::CaseInsensitive) == 0)
                ComboBox1->removeItem(i);
        }
        const int j = ComboBox1->findData(escolhida);
        if (j >= 0)
            ComboBox1->setCurrentIndex(j);
    }

    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // The first search runs at once; one row found is chosen without showing the dialog.
    try {
        // With two or more rows this leaves through Abort; it is caught so that Open can go on and
        // show the dialog with those rows.
        B_LocalizaClick();
    } catch (const Abort &) {
    }
    int r = result();
    if (r != QDialog::Accepted)
        r = ExecucaoModal::executar(*this);

    std::optional<QStringList> resultado;
    if (r == QDialog::Accepted && Query->isActive()) {
        Query->checkBrowseMode();
        const int rf = p.ResultField.toInt();
        QStringList valores;
        // ResultField counts from 1 here but from 0 with ticks, where column 0 is SEL. The same
        // number thus names the same data column: 2 is NOME both in CODIGO, NOME and in SEL,
        // CODIGO, NOME.
        if (!p.utilizaMultiplasSelecao) {
            if (Query->currentRow() >= 0 && rf >= 1 && rf <= Query->fieldCount())
                valores << Query->valueAt(Query->currentRow(), rf - 1).toString();
        } else if (rf >= 0 && rf < Query->fieldCount()) {
            // A search with one row accepts before the user can tick it, so that row counts as
            // chosen whatever its tick.
            if (Query->recordCount() == 1) {
                valores << Query->valueAt(0, rf).toString();
            } else {
                for (int i = 0; i < Query->recordCount(); ++i)
                    if (Query->valueAt(i, 0).toInt() == 1)
                        valores << Query->valueAt(i, rf).toString();
            }
        }
        // OK with nothing ticked among several rows gives an empty list, which callers can tell
        // from the nullopt of Cancel.
        resultado = valores;
    }
    Query->close();
    restaurarPadroes();
    return resultado;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // linhaAtivo gives no line when both boxes agree, so with both off the search would list all
    // rows, as with both on.
    if (!m_campoAtivo.isEmpty() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        Dialogs::information(tr(mensagemSituacao.toUtf8().constData()));

        return;
    }
    QStringList texto = TF_PesquisaGlobalSql::envolverRelatorio(parametrosPesquisa.Sql);
    // A condition that is true for every row keeps a WHERE in the text, which the " AND ..." flag
    // line needs before it.
    QString condicao = QStringLiteral("WHERE 1 = 1");
    if (m_painelAtivo && ComboBox1->currentIndex() >= 0 && ComboBox2->currentIndex() >= 0)
        condicao = condicaoPainel();
    texto = TF_PesquisaGlobalSql::aplicarCondicao(texto, condicao);
    if (!m_campoAtivo.isEmpty()) {
        const QString linha =
            TF_PesquisaGlobalSql::linhaAtivo(m_campoAtivo, chkAtivos->isChecked(), chkInativos->isChecked());
        // Must follow aplicarCondicao, which replaces everything between the two markers and would
        // drop this line.
        if (!linha.isEmpty())
            texto = TF_PesquisaGlobalSql::acrescentarAposCondicao(texto, linha);
    }
    abrirConsulta(texto);
    const int n = Query->recordCount();
    if (n == 1) {
        accept();
        return;
    }
    if (n >= 2)
        abortar();
}

// Ticks the current row before accepting, so that a double click or Enter returns it along with
// the rows ticked earlier.
void TF_PesquisaGlobal5Report::escolherLinha()
{
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->isActive() && Query->currentRow() >= 0
        && Query->findField(kSel)) {
        Query->setValue(kSel, 1);
        Query->post();
    }
    OKClick();
}

// Modes: 0 ticks all rows, 1 clears them, 2 inverts them. Values are set on the current row, so
// the loop walks Query through its rows and then goes back to where the user was.
void TF_PesquisaGlobal5Report::marcar(int modo)
{
    if (!Query->isActive() || Query->isEmpty() || !Query->findField(kSel))
        return;
    const int atual = Query->currentRow();
    for (int i = 0; i < Query->recordCount(); ++i) {
        Query->setCurrentRow(i);
        Field &sel = Query->fieldByName(kSel);
        sel.setValue(modo == 0 ? 1 : modo == 1 ? 0 : (sel.asInteger() == 1 ? 0 : 1));
        Query->post();
    }
    Query->setCurrentRow(atual);
}

} // namespace zorla

/*
 * Lets the user build a list of search criteria in a grid and applies them to a table's data set.
 * Filtro is the way in: it reads the table's column names, fits the grid to them, runs the dialog
 * modally and, after OK, passes the rows to TF_FiltroGlobal2Sql. The rows live in Q_Criterio, a
 * data set that starts empty and is written to no table; ModeloCriterio and DelegadoLista show and
 * edit them. registrar() makes the dialog available to the entry grids and must give Q_Criterio a
 * connection before Filtro opens it.
 */
#include "forms/search/TF_FiltroGlobal2.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "dialogs/ExecucaoModal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

namespace {

// The order is that of the select list in Q_Criterio and of the columns given to DS_Criterio.
// These numbers index both, so the three places have to change together.
enum Coluna { cConector, cCampo, cOperador, cValor1, cValor2 };

// The criteria grid: fixed drop-down lists for the connector, column and operator, free text for
// the values; the value cells follow the operator (none for "NULO", a second one only for "ENTRE").
class ModeloCriterio : public DataSetModel
{
public:
    using DataSetModel::DataSetModel;

    // The select pads its columns with blanks, so the word is trimmed before it is compared:
    // "NULO" followed by blanks would not equal "NULO".
    QString operador(int row) const
    {
        return dataSet()->valueAt(row, cOperador).toString().trimmed();
    }
    // The connector and the operator are shown in the module's language; editing still reads
    // and writes the word itself.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only DisplayRole is translated. Comparisons and the generated criteria work with the
        // stored word, so a translated one must not get into the data.
        if (role == Qt::DisplayRole && (index.column() == cOperador || index.column() == cConector)) {
            const QString palavra = dataSet()->valueAt(index.row(), index.column()).toString().trimmed();
            return index.column() == cOperador ? TF_FiltroGlobal2Sql::nomeOperador(palavra)
                                               : TF_FiltroGlobal2Sql::nomeConector(palavra);
        }
        return DataSetModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = DataSetModel::flags(index);
        if (!index.isValid())
            return f;
        const QString op = operador(index.row());
        // For "NULO" both value cells are locked, for "ENTRE" neither, and for an operator such as
        // "IGUAL" only the second.
        if ((index.column() == cValor1 && op == QLatin1String("NULO"))
            || (index.column() == cValor2 && op != QLatin1String("ENTRE")))
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    // A change of operator also empties the values it no longer uses, so that a locked cell cannot
    // keep a stale value. With 10 and 20 under "ENTRE", choosing "IGUAL" keeps 10 and clears 20,
    // and choosing "NULO" clears both. setValue takes no row and works on the data set's current
    // record, which the grid's currentRowChanged handler keeps in step with the selected row.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!DataSetModel::setData(index, value, role))
            return false;
        if (index.column() == cOperador && role == Qt::EditRole) {
            DataSet *ds = dataSet();
            const QString op = value.toString().trimmed();
            if (op == QLatin1String("NULO"))
                ds->setValue(QStringLiteral("VALOR1"), QString());
            if (op != QLatin1String("ENTRE"))
                ds->setValue(QStringLiteral("VALOR2"), QString());
            ds->post();
        }
        return true;
    }
};

// A drop-down of words, each shown as `nome` gives it (itself when none) and kept as it is.
class DelegadoLista : public QStyledItemDelegate
{
public:
    // The list comes as a function, called each time an editor opens, so the drop-down follows a
    // list that changes after the delegate was made. Without `nome` the words are shown as they
    // are.
    DelegadoLista(std::function<QStringList()> itens, QObject *parent,
                  std::function<QString(const QString &)> nome = {})
        : QStyledItemDelegate(parent), m_itens(std::move(itens)), m_nome(std::move(nome)) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(parent);
        // The shown name is the item's text and the real word its data; the two methods below use
        // only the data.
        for (const QString &palavra : m_itens())
            c->addItem(m_nome ? m_nome(palavra) : palavra, palavra);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // A word that is not in the list gives index -1, and the box opens with nothing selected.
        c->setCurrentIndex(c->findData(index.data(Qt::EditRole).toString().trimmed()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }

private:
    std::function<QStringList()> m_itens;
    std::function<QString(const QString &)> m_nome;
};

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(tr("Filtro"));
    resize(602, 309);
    // Kept as the least width, so that ajustarLarguras can shrink the window again after a table
    // with long column names had widened it.
    m_larguraInicial = width();

    auto *barra = new BarraFerramentas(this);
    B_OK = barra->botao(QStringLiteral("B_OK"), tr("&OK"), QString());
    B_Cancela = barra->botao(QStringLiteral("B_Cancela"), tr("&Cancela"), QString());
    barra->fim();

    Q_Criterio = new DataSet(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    // The condition is never true, so this yields no rows, only five text columns of fixed width
    // for the grid to fill in.
    Q_Criterio->setSql(QStringLiteral(
        "select rpad(' ',2) as conector, rpad(' ',30) as campo, rpad(' ',15) as operador,\n"
        "       rpad(' ',40) as valor1, rpad(' ',40) as valor2\n"
        " where 1 = 0"));
    // Each statement is nothing but an SQL comment: rows can be changed, inserted and deleted in
    // the grid while no table is touched.
    Q_Criterio->setUpdateSql({QStringLiteral("/* inserido para permitir alterar */"),
                              QStringLiteral("/* inserido para permitir inserir */"),
                              QStringLiteral("/* inserido para permitir excluir */")});
    // A new line starts as a complete criterion except for its value. CampoDefault is read when
    // the line is made, so it belongs to the table of the latest Filtro call.
    Q_Criterio->onNewRecord = [this](DataSet &ds) {
        ds.setValue(QStringLiteral("CONECTOR"), QStringLiteral("E"));
        ds.setValue(QStringLiteral("OPERADOR"), QStringLiteral("IGUAL"));
        if (ds.value(QStringLiteral("CAMPO")).toString().trimmed().isEmpty())
            ds.setValue(QStringLiteral("CAMPO"), CampoDefault);
    };

    auto *cabecalho = new QWidget(this);
    auto *lc = new QHBoxLayout(cabecalho);
    lc->setContentsMargins(6, 4, 6, 0);
    auto *titulo = new QLabel(tr("Critério de Seleção"), cabecalho);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lc->addWidget(titulo);
    lc->addStretch(1);
    B_Insere = new QToolButton(cabecalho);
    B_Insere->setObjectName(QStringLiteral("B_Insere"));
    B_Insere->setText(QStringLiteral("+"));
    B_Insere->setToolTip(tr("Inserir"));
    B_Apaga = new QToolButton(cabecalho);
    B_Apaga->setObjectName(QStringLiteral("B_Apaga"));
    B_Apaga->setText(QStringLiteral("−"));
    B_Apaga->setToolTip(tr("Excluir"));
    lc->addWidget(B_Insere);
    lc->addWidget(B_Apaga);

    DS_Criterio = new ModeloCriterio(Q_Criterio, this);
    QVector<DataSetModel::Column> colunas;
    // QT_TR_NOOP only marks the titles for translation; the tr() in the loop looks them up. An
    // empty title is not passed to tr().
    for (const auto &[campo, titulo2] : {std::pair{"CONECTOR", ""}, std::pair{"CAMPO", QT_TR_NOOP("Campo")},
                                         std::pair{"OPERADOR", QT_TR_NOOP("Operador")}, std::pair{"VALOR1", QT_TR_NOOP("Valor")},

                                         std::pair{"VALOR2", ""}}) {
        DataSetModel::Column c;
        c.field = QString::fromLatin1(campo);
        // No title over the connector and the upper bound: a blank caption, not the field's name.
        c.caption = *titulo2 ? tr(titulo2) : QStringLiteral(" ");

        c.postOnChange = true;
        colunas << c;
    }
    DS_Criterio->setColumns(colunas);
    DBCtrlGrid1 = new QTableView(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setModel(DS_Criterio);
    DBCtrlGrid1->verticalHeader()->hide();
    // A view does not own its delegates, so the dialog is given as their parent and frees them.
    DBCtrlGrid1->setItemDelegateForColumn(
        cConector, new DelegadoLista([] { return QStringList{QStringLiteral("E"), QStringLiteral("OU")}; }, this,
                                     &TF_FiltroGlobal2Sql::nomeConector));
    // The lambda reads m_campos when the list opens; it is still empty here and is filled by
    // Filtro.
    DBCtrlGrid1->setItemDelegateForColumn(cCampo, new DelegadoLista([this] { return m_campos; }, this));
    DBCtrlGrid1->setItemDelegateForColumn(
        cOperador, new DelegadoLista([] { return TF_FiltroGlobal2Sql::operadores(); }, this,
                                     &TF_FiltroGlobal2Sql::nomeOperador));
    // Every trigger counts, so making a cell current already opens its editor or list.
    DBCtrlGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(cConector, QHeaderView::ResizeToContents);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra->Panel_ToolBar);
    l->addWidget(cabecalho);
    l->addWidget(DBCtrlGrid1, 1);
    delete barra; // the widgets stay with the dialog

    connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { B_OK1Click(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_Cancela1Click(); });
    connectGuarded(B_Insere, &QToolButton::clicked, this, [this](bool) {
        // append() takes its values from onNewRecord, and post() stores the line at once, before
        // the user has typed anything.
        Q_Criterio->append();
        Q_Criterio->post();
    });
    connectGuarded(B_Apaga, &QToolButton::clicked, this, [this](bool) {
        if (Q_Criterio->isActive() && !Q_Criterio->isEmpty())
            Q_Criterio->deleteRecord();
    });
    // This has to come after setModel, which gives the view a new selection model. The row
    // comparison avoids moving the data set to the record it is already on.
    connectGuarded(DBCtrlGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &atual, const QModelIndex &) {
                       if (atual.isValid() && Q_Criterio->currentRow() != atual.row())
                           Q_Criterio->setCurrentRow(atual.row());
                   });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// Taking the focus away makes an open cell editor commit its text; without it, a value still being
// typed would be missing when Filtro reads the rows after accept().
void TF_FiltroGlobal2::B_OK1Click()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    accept();
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    reject();
}

// Returns the rows in grid order, with the values as stored and any padding still on them. A data
// set that was never opened gives an empty list.
QList<CriterioFiltro> TF_FiltroGlobal2::criteriosAtuais()
{
    QList<CriterioFiltro> l;
    if (!Q_Criterio->isActive())
        return l;
    Q_Criterio->checkBrowseMode();
    for (int i = 0; i < Q_Criterio->recordCount(); ++i)
        l << CriterioFiltro{Q_Criterio->valueAt(i, cConector).toString(), Q_Criterio->valueAt(i, cCampo).toString(),
                            Q_Criterio->valueAt(i, cOperador).toString(), Q_Criterio->valueAt(i, cValor1).toString(),
                            Q_Criterio->valueAt(i, cValor2).toString()};
    return l;
}

// Returns true only when the dialog was accepted and aplicar reports Montado; a cancel leaves
// MTable untouched. Criteria from an earlier call stay in the grid, because Q_Criterio is opened
// only once, while the column list is read afresh each time.
bool TF_FiltroGlobal2::Filtro(DataSet &MTable)
{
    m_campos.clear();
    const auto r = MTable.query().result();
    // A query without a result gives no columns, and value(0) then makes CampoDefault an empty
    // string instead of failing.
    for (int i = 0; r && i < r->columnCount(); ++i)
        m_campos << r->columnName(i);
    CampoDefault = m_campos.value(0);
    // The widths are measured from m_campos, so this comes after the list is filled.
    ajustarLarguras();
    if (!Q_Criterio->isActive())
        Q_Criterio->open();
    Q_Criterio->first();
    OK = false;
    if (ExecucaoModal::executar(*this) != QDialog::Accepted)
        return false;
    OK = TF_FiltroGlobal2Sql::aplicar(MTable, criteriosAtuais()) == TF_FiltroGlobal2Sql::Resultado::Situacao::Montado;
    return OK;
}

// Widens the column and operator lists to their longest entry and then the window to fit all five
// columns. If the first three columns take 300 pixels, a value column 84, the frame 1 on each side
// and the scroll bar 16, the need is 300 + 168 + 2 + 16 = 486, and the initial 602 stays. With 200
// more for the column names it is 686, and the window grows to that unless the screen is narrower.
void TF_FiltroGlobal2::ajustarLarguras()
{
    QHeaderView *titulos = DBCtrlGrid1->horizontalHeader();
    const QFontMetrics fm = DBCtrlGrid1->fontMetrics();
    // Around its text a drop-down draws its frame and arrow, as the style says.
    QStyleOptionComboBox opcao;
    opcao.initFrom(DBCtrlGrid1);
    // Asking the style for a drop-down with contents of zero width leaves just the frame and
    // arrow.
    const int moldura =
        DBCtrlGrid1->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, QSize(0, fm.height()), DBCtrlGrid1).width();
    // The wider of the header's own hint and the longest entry plus the frame; an empty list gives
    // the header's hint.
    const auto largura = [&](int coluna, const QStringList &itens) {
        int w = titulos->sectionSizeHint(coluna);
        for (const QString &t : itens)
            w = qMax(w, fm.horizontalAdvance(t) + moldura);
        return w;
    };
    QStringList operadores;
    // Measured by the translated names, since those are what the cells show.
    for (const QString &o : TF_FiltroGlobal2Sql::operadores())
        operadores << TF_FiltroGlobal2Sql::nomeOperador(o);
    for (const auto &[coluna, itens] : {std::pair{int(cCampo), m_campos}, std::pair{int(cOperador), operadores}}) {
        // A stretched section ignores resizeSection, so the mode has to change first.
        titulos->setSectionResizeMode(coluna, QHeaderView::Interactive);
        titulos->resizeSection(coluna, largura(coluna, itens));
    }
    // The two value columns share the rest, each at least twelve digits wide.
    const int valor = qMax(titulos->sectionSizeHint(cValor1), fm.horizontalAdvance(QLatin1Char('0')) * 12);
    const int precisa = titulos->sectionSize(cConector) + titulos->sectionSize(cCampo) + titulos->sectionSize(cOperador)
                        + 2 * valor + 2 * DBCtrlGrid1->frameWidth()
                        + DBCtrlGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBCtrlGrid1);
    int janela = qMax(m_larguraInicial, precisa);
    // The screen limit is applied last and wins over the initial width as well.
    if (const QScreen *tela = screen())
        janela = qMin(janela, tela->availableGeometry().width());
    if (janela != width())
        resize(janela, height());
}

// Hands the entry grids a factory for their filter dialog. The criteria query gets the connection
// of the grid's main table here, because Filtro opens it later and its select runs on the server
// even though it reads no table.
void TF_FiltroGlobal2::registrar()
{
    TF_EntryGrid5::setFabricaFiltro([](TF_EntryGrid5 &owner) -> std::unique_ptr<TF_EntryGrid5::DialogoFiltro> {
        auto d = std::make_unique<TF_FiltroGlobal2>(&owner);
        d->Q_Criterio->query().setConnection(&owner.MainTable->connection());
        return d;
    });
}

} // namespace zorla

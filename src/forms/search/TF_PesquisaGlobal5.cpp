/*
 * Shows the rows of a query in a modal dialog, lets the user narrow and order them, and returns
 * one column value of the chosen row. Open() runs the wrapped SQL through abrirConsulta(),
 * prepares the panel, waits for the dialog and reads the value before closing the query. Searches
 * and title clicks take the query's current text, change it and go back through abrirConsulta(),
 * which rebuilds the columns and selects the first row. Grid columns, dataset fields and result
 * columns share one index, and column names can be read only while the query is open. Derived
 * dialogs change the behaviour through virtual methods such as operadores(), configurarColunas()
 * and B_LocalizaClick().
 */
#include "forms/search/TF_PesquisaGlobal5.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/Field.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "dialogs/ExecucaoModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

namespace {

// Qt keeps override cursors on a stack, so each set needs its restore; tying both to a scope also
// covers exceptions and aborted actions.
struct CursorEspera
{
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Accepts both the main Return key and the keypad's Enter. The cast is valid only after the event
// type has been checked.
bool ehEnter(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// Builds the controls in dependency order: the panel with its drop-downs, then dataset, model and
// grid, then menus and connections that refer to all of them.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_barra(new BarraFerramentas(this))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(tr("Pesquisa "));
    resize(540, 438);
    m_larguraInicial = width();

    B_OK = m_barra->botao(QStringLiteral("B_OK"), tr("&OK"), QString());
    B_Cancela = m_barra->botao(QStringLiteral("B_Cancela"), tr("&Cancela"), QString());
    m_barra->divisor();
    B_Localiza = m_barra->botao(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Tabela = m_barra->botao(QStringLiteral("B_Tabela"), tr("&Tabela"), QString());
    B_Tabela->hide();
    m_barra->fim();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *lp = new QHBoxLayout(Panel1);
    lp->setContentsMargins(6, 4, 6, 4);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(tr("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(tr("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(tr("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    // The panel's layout would squeeze a drop-down below its longest entry ("Descriçã"): each
    // keeps room for every entry whole, whatever list it is given later.
    for (QComboBox *c : {ComboBox1, ComboBox2}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Connected before the lists are filled, so the first fill already sets the minimum width;
        // the combo box is the context object, so the connection ends with it.
        const auto ajustar = [c] { c->setMinimumWidth(c->sizeHint().width()); };
        connect(c->model(), &QAbstractItemModel::rowsInserted, c, ajustar);
        connect(c->model(), &QAbstractItemModel::rowsRemoved, c, ajustar);
    }
    lp->addWidget(ComboBox1, 2);
    lp->addWidget(ComboBox2, 1);
    lp->addWidget(Word_Search, 3);
    auto *casos = new QVBoxLayout;
    casos->setSpacing(0);
    casos->addWidget(RadioMaiuscula);
    casos->addWidget(RadioMinuscula);
    casos->addWidget(RadioIdentico);
    lp->addLayout(casos);
    // Inside this constructor the virtual call reaches this class's own operadores(); a derived
    // class with another list has to call preencherOperadores() again in its constructor.
    preencherOperadores();

    Query = new DataSet(this);
    Query->setObjectName(QStringLiteral("Query"));
    DS_Query = new DataSetModel(Query, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DS_Query);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    QFont titulo = DBGrid1->horizontalHeader()->font();
    titulo.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulo);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_barra->Panel_ToolBar);
    l->addWidget(Panel1);
    l->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(tr("&Localizar"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(Pesquisar1); // F3 anywhere in the dialog
    OK1 = PopupMenu1->addAction(tr("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    // With this context Return fires the action only while a widget that holds it has the focus.
    // Return in the grid and in the search box is handled by eventFilter().
    OK1->setShortcutContext(Qt::WidgetShortcut);
    Cancela1 = PopupMenu1->addAction(tr("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape elsewhere in the dialog is handled by QDialog itself, which rejects.
    Cancela1->setShortcutContext(Qt::WidgetShortcut);
    BarraFerramentas::ligarMenu(this, PopupMenu1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(tr("Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });

    connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { CancelaClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    // prepararPainel() disables the action when there is no search panel, and the check keeps a
    // search from running then.
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this](bool) {
        if (Pesquisar1->isEnabled())
            B_LocalizaClick();
    });
    connectGuarded(OK1, &QAction::triggered, this, [this](bool) { escolherLinha(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this](bool) { CancelaClick(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this](bool) { localizarPelaCaixa(); });
    // Typing enables the search button and emptying the box disables it; F3 and Enter do not
    // depend on this state.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &) { escolherLinha(); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int c) { DBGrid1TitleClick(c); });
    // Connected after setModel(), since that call creates the selection model; setting another
    // model later would bring a new one without this connection.
    connectGuarded(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &atual, const QModelIndex &) {
                       // The grid and the dataset follow each other, and each side acts only when
                       // the rows differ, which stops the loop: a click on row 3 moves the dataset
                       // to 3, and the answering signal finds the grid already there.
                       if (atual.isValid() && Query->isActive() && Query->currentRow() != atual.row())
                           Query->setCurrentRow(atual.row());
                   });
    // The other direction keeps the current column; with no current cell the column is -1 and qMax
    // turns it into 0.
    connect(Query, &DataSet::currentRowChanged, this, [this](int row) {
        if (row >= 0 && DBGrid1->currentIndex().row() != row)
            DBGrid1->setCurrentIndex(DS_Query->index(row, qMax(0, DBGrid1->currentIndex().column())));
    });
    Word_Search->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

// An exception leaving a destructor would end the program, so a failing close is swallowed.
TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    try {
        Query->close();
    } catch (...) {
    }
    delete m_barra;
}

QStringList TF_PesquisaGlobal5::operadores() const
{
    return TF_PesquisaGlobalSql::operadores5();
}

// Clears before filling, so it can be called again. The item shows the translated name and carries
// the untranslated word as data, which is what condicaoPainel() passes on.
void TF_PesquisaGlobal5::preencherOperadores()
{
    ComboBox2->clear();
    for (const QString &operador : operadores())
        ComboBox2->addItem(TF_PesquisaGlobalSql::nomeOperador(operador), operador);
}


// Capitals are also the fallback when none of the three buttons is checked.
TF_PesquisaGlobalSql::Caixa TF_PesquisaGlobal5::caixa() const
{
    if (RadioMinuscula->isChecked())
        return TF_PesquisaGlobalSql::Caixa::Minuscula;
    if (RadioIdentico->isChecked())
        return TF_PesquisaGlobalSql::Caixa::Identico;
    return TF_PesquisaGlobalSql::Caixa::Maiuscula;
}

// Finds the column by the exact name the result gives; an unknown name counts as text, and with
// repeated names the first one decides. Date and date-time are kept apart because the condition
// builder takes them as separate types.
TF_PesquisaGlobalSql::Tipo TF_PesquisaGlobal5::tipoColuna(const QString &nome) const
{
    using T = TF_PesquisaGlobalSql::Tipo;
    const int i = nomesColunas().indexOf(nome);
    if (i < 0 || i >= Query->fieldCount())
        return T::Texto;
    const Field *f = Query->field(i);
    switch (f->type()) {
    case QMetaType::QDate:
        return T::Data;
    case QMetaType::QDateTime:
        return T::DataHora;
    default:
        return f->isNumeric() ? T::Numero : T::Texto;
    }
}

// Reads the column name and operator word from the item data, not from the captions shown. The
// decimal sign comes from the default locale, so typed numbers are read as the user writes them.
QString TF_PesquisaGlobal5::condicaoPainel() const
{
    const QString coluna = ComboBox1->currentData().toString();
    return TF_PesquisaGlobalSql::condicao(coluna, ComboBox2->currentData().toString(), Word_Search->text(), caixa(),
                                          tipoColuna(coluna), QLocale().decimalPoint().at(0));
}

// Prefers the spelling of the result over the dataset's field name, which it uses only when the
// result has no such column. An index out of range gives an empty string.
QString TF_PesquisaGlobal5::nomeReal(int fieldIndex) const
{
    const auto r = Query->query().result();
    if (r && fieldIndex >= 0 && fieldIndex < r->columnCount())
        return r->columnName(fieldIndex);
    return fieldIndex >= 0 && fieldIndex < Query->fieldCount() ? Query->field(fieldIndex)->name() : QString();
}

// Without a result the list is empty, so callers need the query open to get any columns.
QStringList TF_PesquisaGlobal5::nomesColunas() const
{
    QStringList l;
    const auto r = Query->query().result();
    for (int i = 0; r && i < r->columnCount(); ++i)
        l << r->columnName(i);
    return l;
}

// Makes grid column i show field i, which lets a clicked title be used directly as a field index.
// Field names feed the model, while captions come from the result's spelling.
void TF_PesquisaGlobal5::configurarColunas()
{
    QVector<DataSetModel::Column> colunas;
    const QStringList nomes = nomesColunas();
    for (int i = 0; i < Query->fieldCount() && i < nomes.size(); ++i) {
        DataSetModel::Column c;
        c.field = Query->field(i)->name();
        c.caption = titulo(nomes.at(i));
        c.readOnly = true;
        colunas << c;
    }
    DS_Query->setColumns(colunas);
    // Sets the hidden state both ways, so a position that was ROWID in one query becomes visible
    // again if another query puts something else there.
    for (int i = 0; i < colunas.size(); ++i)
        DBGrid1->setColumnHidden(i, nomes.at(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0);
    ajustarLarguras();
}

// Widens the dialog until all visible columns fit, at most to the screen's width. With the
// starting width of 540, columns of 700 and borders of 20 give a width of 720 on a large screen,
// and the last column may stretch; on a screen 640 wide the dialog stops at 640 and the columns
// keep their size, to be scrolled.
void TF_PesquisaGlobal5::ajustarLarguras()
{
    QHeaderView *titulos = DBGrid1->horizontalHeader();
    // A stretched last column would be squeezed back into the space left; sized first, stretched
    // only when everything fits.
    titulos->setStretchLastSection(false);
    DBGrid1->resizeColumnsToContents();
    int colunas = 0;
    for (int i = 0; i < titulos->count(); ++i)
        if (!titulos->isSectionHidden(i))
            colunas += titulos->sectionSize(i);
    // Room for a vertical scroll bar is always counted, so its appearance does not cut into the
    // last column.
    const int bordas = 2 * DBGrid1->frameWidth() + DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1);
    // On screen (a title click, a search) it never shrinks under the user's hands.
    int largura = qMax(isVisible() ? width() : m_larguraInicial, colunas + bordas);
    if (const QScreen *tela = screen())
        largura = qMin(largura, tela->availableGeometry().width());
    if (largura != width())
        resize(largura, height());
    titulos->setStretchLastSection(colunas + bordas <= largura);
}

// The one path by which this class opens a query text. Old columns are dropped before the text
// changes, since their field names belong to the former result, and new ones are set only after
// the opening.
void TF_PesquisaGlobal5::abrirConsulta(const QStringList &texto)
{
    Query->close();
    DS_Query->setColumns({});
    Query->setSql(texto);
    Query->open();
    configurarColunas();
    if (!Query->isEmpty()) {
        // Selecting the first row gives OK a row to return without any click, and lets a search
        // with a single hit be accepted at once.
        Query->first();
        DBGrid1->setCurrentIndex(DS_Query->index(0, 0));
    }
}

// Goes from the end because removing an item shifts the ones after it. Only the drop-down changes;
// grid and result indexes still count ROWID.
void TF_PesquisaGlobal5::removerRowid()
{
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemData(i).toString().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
            ComboBox1->removeItem(i);
}

// The caption is for display; the data holds the real name, which tipoColuna() looks up.
void TF_PesquisaGlobal5::preencherCampos()
{
    ComboBox1->clear();
    for (const QString &nome : nomesColunas())
        ComboBox1->addItem(titulo(nome), nome);
}

// DefaultField and DefaultOperator count from 1, so 0 leaves nothing selected. Needs the query
// already open, since preencherCampos() reads the result's names.
void TF_PesquisaGlobal5::prepararPainel(int DefaultField, int DefaultOperator, pgStyle Style)
{
    if (Style == pgStyle::pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        preencherCampos();
        // Set before ROWID is removed, because DefaultField counts it. With ROWID first and
        // DefaultField 2, index 1 is selected; after the removal the same column is still
        // selected, now at index 0.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        removerRowid();
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        m_painelAtivo = true;
    } else {
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        m_painelAtivo = false;
    }
    // The text of an earlier use stays in the box, so the button state is worked out from it here
    // instead of waiting for a change.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// ResultField counts from 1, so 3 reads field index 2. Cancel, an empty list or a position outside
// the fields gives an invalid QVariant.
QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    setResult(QDialog::Rejected);
    abrirConsulta(TF_PesquisaGlobalSql::envolver5(SQL, OrderField));
    prepararPainel(DefaultField, DefaultOperator, Style);
    const int r = ExecucaoModal::executar(*this);
    QVariant valor;
    // The value has to be taken before the query is closed below.
    if (r == QDialog::Accepted && Query->isActive() && Query->currentRow() >= 0 && ResultField >= 1
        && ResultField <= Query->fieldCount())
        valor = Query->valueAt(Query->currentRow(), ResultField - 1);
    Query->close();
    return valor;
}

// Starts from the text the query has now, not from the one Open() built, so the changes of earlier
// searches and title clicks are part of its input.
QStringList TF_PesquisaGlobal5::textoPesquisa(const QString &linhaCondicao)
{
    return TF_PesquisaGlobalSql::aplicarCondicao(Query->sql(), linhaCondicao);
}

// Reopens the query with the panel's condition and acts on the number of rows: none leaves the
// dialog open, one is accepted directly if escolheLinhaUnica() allows it, and two or more end the
// action through abortar().
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    // Without a selected column or operator no condition can be built, so the click does nothing.
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0)
        return;
    CursorEspera cursor;
    abrirConsulta(textoPesquisa(condicaoPainel()));
    const int n = Query->recordCount();
    // abrirConsulta() has already made the only row current, so Open() finds it after accept().
    if (n == 1 && escolheLinhaUnica()) {
        accept();
        return;
    }
    if (n >= 2)
        abortar();
}

// The new text, including the column name from the open result, is complete before abrirConsulta()
// closes the query.
void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    if (!Query->isActive() || column < 0 || column >= Query->fieldCount())
        return;
    CursorEspera cursor;
    abrirConsulta(TF_PesquisaGlobalSql::ordenar(Query->sql(), nomeReal(column)));
}

// Common end of Enter in the grid, a double click and the menu's OK.
void TF_PesquisaGlobal5::escolherLinha()
{
    OKClick();
}

// Accepts even with no row current; Open() checks for a row before it reads a value.
void TF_PesquisaGlobal5::OKClick()
{
    accept();
}

void TF_PesquisaGlobal5::CancelaClick()
{
    reject();
}

// Moves the focus to the grid only after a search that found nothing or did not close the dialog;
// with several rows the abort leaves the focus in the search box.
void TF_PesquisaGlobal5::localizarPelaCaixa()
{
    B_LocalizaClick(); // two or more rows end the action here (silent abort)
    // A single hit may already have accepted and hidden the dialog, and then there is nothing to
    // focus.
    if (isVisible() && result() != QDialog::Accepted)
        DBGrid1->setFocus();
}

// The old word is selected as a whole, so typing replaces it. Without a search panel the focus
// goes to the grid, where Enter chooses the row.
void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_painelAtivo && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Gives Enter its meaning by place: search in the box, choose in the grid. Returning true stops
// the key there, so neither the widget nor the dialog handles it a second time.
bool TF_PesquisaGlobal5::eventFilter(QObject *watched, QEvent *event)
{
    if (ehEnter(event)) {
        if (watched == Word_Search) {
            // Qt does not support exceptions leaving an event handler, so the action runs inside
            // guarded(), as the signal handlers do through connectGuarded().
            guarded([this] { localizarPelaCaixa(); });
            return true;
        }
        if (watched == DBGrid1) {
            guarded([this] { escolherLinha(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zorla

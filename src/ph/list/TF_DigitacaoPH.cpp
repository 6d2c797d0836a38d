/*
 * Runs the list of chamber openings for a production line and slaughter day, from which the pH
 * sheet is opened and the printouts are started. FormShow fills the line combo, sets the server's
 * date and makes the first search; later searches come from the combo, the calendar or leaving the
 * date field, and all end in Pesquisar. The grid and MainTable keep each other's current row in
 * step, so clicks act on the dataset's current row. Data rules are left to m_dados, while the
 * sheet factory and the print function are shared by all lists through function statics and must
 * be registered from outside.
 */
#include "ph/list/TF_DigitacaoPH.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "forms/widgets/BandedHeaderView.h"
#include "dialogs/Dialogs.h"
#include "forms/templates/TF_DetailGrid5.h"
#include "ph/list/TListaAberturaCamara.h"
#include "host/LanguageDispatcher.h"
#include "ph/printouts/TPlanilhasPH.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace zorla {

namespace {

// A QPointer turns null by itself when its widget is destroyed, so callers of atual never get a
// dangling list. As a function static it is created on first use, whatever the order in which
// other statics are initialised.
QPointer<TF_DigitacaoPH> &listaAtual()
{
    static QPointer<TF_DigitacaoPH> l;
    return l;
}

QPointer<TF_DetailGrid5> &planilhaAtual()
{
    static QPointer<TF_DetailGrid5> p;
    return p;
}

// Empty until setSheetFactory is called; AbrirPlanilha tests for that before calling it.
TF_DigitacaoPH::FabricaPlanilha &fabricaPlanilha()
{
    static TF_DigitacaoPH::FabricaPlanilha f;
    return f;
}

TF_DigitacaoPH::Impressao &impressao()
{
    static TF_DigitacaoPH::Impressao i;
    return i;
}

const QString kChave = QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA");

} // namespace

TF_DigitacaoPH::TF_DigitacaoPH(QWidget *parent)
    : TF_DigitacaoPH(Connection::named(Connection::defaultName()), parent)
{
}

TF_DigitacaoPH::TF_DigitacaoPH(Connection &conexao, QWidget *parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_DigitacaoPH"));
    setWindowTitle(tr("Digitação de PH"));
    // Must exist before montarTela, which connects to its signal, and before any of the accessors
    // that forward to it.
    m_dados = std::make_unique<TListaAberturaCamara>(*MainTable, conexao);
    // Until the first search the list selects nothing.
    MainTable->setParam(QStringLiteral("id_linha_producao"), QVariant());
    MainTable->setParam(QStringLiteral("data_abate"), QVariant());
    montarTela();
    listaAtual() = this;
}

TF_DigitacaoPH::~TF_DigitacaoPH()
{
    // Clears the entry only if it is still this list. If a second list was created before this one
    // is destroyed, the newer registration survives.
    if (listaAtual() == this)
        listaAtual() = nullptr;
}

TF_DigitacaoPH *TF_DigitacaoPH::atual()
{
    return listaAtual().data();
}

int TF_DigitacaoPH::empresaLinha() const { return m_dados->empresaLinha(); }
qlonglong TF_DigitacaoPH::idLinhaProducao() const { return m_dados->idLinhaProducao(); }
QDate TF_DigitacaoPH::dataAbate() const { return m_dados->dataAbate(); }

// The factory is looked up each time a sheet is opened, so it may be registered after the list
// exists. The print function is different: montarTela tests it once to decide whether the print
// buttons show, so setImpressao has to run before the list is constructed.
void TF_DigitacaoPH::setSheetFactory(FabricaPlanilha fabrica) { fabricaPlanilha() = std::move(fabrica); }
TF_DetailGrid5 *TF_DigitacaoPH::planilhaAberta() { return planilhaAtual().data(); }
void TF_DigitacaoPH::setImpressao(Impressao i) { impressao() = std::move(i); }

void TF_DigitacaoPH::montarTela()
{
    // Tool bar: the edit button opens the sheet, the filter and print buttons print; new,
    // delete and search stay hidden with their menu entries.
    B_Altera->setText(tr("&Preencher Planilha"));
    B_Altera->setToolTip(tr("Preencher Planilha"));
    Altera1->setText(tr("&Preencher Planilha"));
    B_Filtro->setText(tr("Imprimir Planilha &Coleta"));
    B_Filtro->setToolTip(tr("Imprime Planilha Coleta"));
    B_Print->setText(tr("&Imprimir Planilha Preenchida"));
    B_Print->setToolTip(tr("Imprime Planilha Preenchida"));
    for (QToolButton *b : {B_Novo, B_Exclui, B_Localiza, B_Pesquisa_Principal})
        b->hide();
    for (QAction *a : {Novo1, Exclui1, Filtro1}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    B_Novo->setEnabled(false);
    B_Exclui->setEnabled(false);
    // The two printouts are offered only once a printout is registered with the list: a button
    // that prints nothing would tell the quality staff the sheet went to the printer.
    if (!impressao()) {
        for (QToolButton *b : {B_Filtro, B_Print})
            b->hide();
        Imprime1->setVisible(false);
        Imprime1->setEnabled(false);
    }

    auto *layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(6, 6, 6, 6);

    auto *filtro = new QWidget(Panel_Client);
    filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    auto *lf = new QHBoxLayout(filtro);
    lf->setContentsMargins(0, 0, 0, 0);
    auto *lblLinha = new QLabel(tr("Linha Produção"), filtro);
    cmbLinhaProducao = new QComboBox(filtro);
    cmbLinhaProducao->setObjectName(QStringLiteral("cmbLinhaProducao"));
    cmbLinhaProducao->setMinimumWidth(260);
    lblLinha->setBuddy(cmbLinhaProducao);
    auto *lblData = new QLabel(tr("Data do Abate"), filtro);
    edtDataAbate = new QDateEdit(filtro);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The popup must be switched on before the next line, since calendarWidget returns null
    // without it.
    edtDataAbate->setCalendarPopup(true);
    edtDataAbate->calendarWidget()->setLocale(LanguageDispatcher::localeDoIdiomaAtivo());
    lblData->setBuddy(edtDataAbate);
    lf->addWidget(lblLinha);
    lf->addWidget(cmbLinhaProducao);
    lf->addSpacing(16);
    lf->addWidget(lblData);
    lf->addWidget(edtDataAbate);
    lf->addStretch(1);
    layout->addWidget(filtro);

    QVector<DataSetModel::Column> colunas;
    auto col = [&](const char *campo, const QString &titulo, const QString &formato = QString()) {
        DataSetModel::Column c;
        c.field = QString::fromLatin1(campo);
        c.caption = titulo;
        c.displayFormat = formato;
        c.readOnly = true;
        colunas << c;
    };
    // A check-box column stores 1 for ticked and 0 for clear, the same values ClicarLiberada
    // writes.
    auto marca = [&](const char *campo, const QString &titulo) {
        DataSetModel::Column c;
        c.field = QString::fromLatin1(campo);
        c.caption = titulo;
        c.checkBox = true;
        c.checkedValue = 1;
        c.uncheckedValue = 0;
        // The clicks are the screen's: each one is a post that runs the list's rules.
        c.readOnly = true;
        colunas << c;
    };
    // The order of these calls fixes the column numbers. The bands below and the sample texts in
    // ajustarColunas go by position, so a new or moved column means changing all three; the click
    // handlers find their columns by field name and need no change.
    col("DESCRICAO_CAMARA", tr("Câmara"));
    col("DATA_FECHAMENTO_CAMARA", tr("Data/Hora"), QStringLiteral("dd/mm/yyyy hh:nn"));
    col("SEQUENCIA_FECHAMENTO", tr("Sequência"));
    col("DATA_ABERTURA_CAMARA", tr("Data/Hora"), QStringLiteral("dd/mm/yyyy hh:nn"));
    col("SEQUENCIA_ABERTURA", tr("Sequência"));
    marca("IMPRIMIR", tr("Imprimir"));
    marca("LIBERADA", tr("Liberada"));
    DS_MainTable->setColumns(colunas);

    cxGrid1 = new QTableView(Panel_Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1Bandas = new BandedHeaderView(cxGrid1);
    cxGrid1Bandas->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1->setHorizontalHeader(cxGrid1Bandas);
    cxGrid1->setModel(DS_MainTable);
    // First and last column of each band: 1 to 2 covers the date and sequence of the closing, 3 to
    // 4 those of the opening.
    cxGrid1Bandas->addBand(tr("Câmara"), 0, 0);
    cxGrid1Bandas->addBand(tr("Fechamento"), 1, 2);
    cxGrid1Bandas->addBand(tr("Abertura"), 3, 4);
    cxGrid1Bandas->addBand(QString(), 5, 6);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    // Hidden until a search reports whether the line uses the release; the handler of pesquisado
    // below then shows or hides it.
    cxGrid1->setColumnHidden(colunaDe(QStringLiteral("LIBERADA")), true);
    layout->addWidget(cxGrid1, 1);

    auto *botoes = new QWidget(Panel_Client);
    auto *lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char *nome, const QString &dica) {
        auto *b = new QToolButton(botoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(dica);
        b->setToolTip(dica);
        // Clicking one of these buttons leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        lb->addWidget(b);
        return b;
    };
    btnSelecionarTodos = botao("btnSelecionarTodos", tr("Selecionar Todos"));
    btnDesmarcarTodos = botao("btnDesmarcarTodos", tr("Desmarcar Todos"));
    btnInverterSelecao = botao("btnInverterSelecao", tr("Inverter Seleção"));
    lb->addStretch(1);
    layout->addWidget(botoes);

    // The grid follows the dataset's current row and moves it.
    connect(MainTable, &DataSet::currentRowChanged, this, [this](int row) {
        // Both directions compare the rows before moving anything. That ends the exchange: the
        // dataset moves to row 3, the grid follows, and the grid's own signal finds the dataset
        // already on 3.
        if (row >= 0 && cxGrid1->currentIndex().row() != row)
            cxGrid1->setCurrentIndex(DS_MainTable->index(row, qMax(0, cxGrid1->currentIndex().column())));
    });
    connectGuarded(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &atual, const QModelIndex &) {
                       if (atual.isValid() && MainTable->isActive() && MainTable->currentRow() != atual.row())
                           MainTable->setCurrentRow(atual.row());
                   });
    connectGuarded(cxGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // The click handlers below work on the dataset's current row, so it has to be the clicked
        // row before either of them runs.
        if (MainTable->currentRow() != i.row())
            MainTable->setCurrentRow(i.row());
        if (i.column() == colunaDe(QStringLiteral("IMPRIMIR")))
            ClicarImprimir();
        else if (i.column() == colunaDe(QStringLiteral("LIBERADA")))
            ClicarLiberada();
    });
    connectGuarded(cxGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const int c = i.column();
        // A double click on a check box is only two quick clicks on it and must not open the
        // sheet.
        if (c == colunaDe(QStringLiteral("IMPRIMIR")) || c == colunaDe(QStringLiteral("LIBERADA")))
            return;
        AbrirPlanilha();
    });
    // The numbers are cast to TListaAberturaCamara::Marcacao in marcar, so they must match the
    // values of that enum.
    connectGuarded(btnSelecionarTodos, &QToolButton::clicked, this, [this](bool) { marcar(0); });
    connectGuarded(btnDesmarcarTodos, &QToolButton::clicked, this, [this](bool) { marcar(1); });
    connectGuarded(btnInverterSelecao, &QToolButton::clicked, this, [this](bool) { marcar(2); });

    // The search runs when the line drop-down closes on a choice, when a day is picked on the
    // calendar, and when the date field is left (Enter included). Never while a date is being
    // typed: every search has the ERP create the openings of its day, and the days a date passes
    // through section by section are not the one the user means.
    connectGuarded(cmbLinhaProducao, qOverload<int>(&QComboBox::activated), this, [this](int) { Pesquisar(); });
    // A changed date is not yet searched, so leaving the field will search it.
    connect(edtDataAbate, &QDateEdit::dateChanged, this, [this](const QDate &) { m_dataPesquisada = false; });
    connectGuarded(edtDataAbate, &QDateEdit::editingFinished, this, [this] { dataConfirmada(); });
    // The popup sets the edit's date before these reach the list.
    for (auto escolha : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(edtDataAbate->calendarWidget(), escolha, this,
                [this](const QDate &) { guarded([this] { pesquisarData(); }); }, Qt::QueuedConnection);
    edtDataAbate->installEventFilter(this);

    connect(m_dados.get(), &TListaAberturaCamara::pesquisado, this, [this] {
        cxGrid1->setColumnHidden(colunaDe(QStringLiteral("LIBERADA")), !m_dados->utilizaLiberacaoCamara());
        ajustarLargura();
    });
    // Widths first, then their sum: ajustarLargura reads the widths set here. It is called again
    // after the resize so that the window ends up no narrower than the grid needs.
    ajustarColunas();
    resize(760, 560);
    ajustarLargura();
}

void TF_DigitacaoPH::ajustarColunas()
{
    // Each column as wide as its caption or its widest value, in the grid's own fonts.
    const QFontMetrics valores(cxGrid1->font());
    const QFontMetrics titulos(cxGrid1Bandas->font());
    // Room added to every text. With a header margin of 4 pixels it is 3 * 4 + 8 = 20, so a 60
    // pixel caption over a 110 pixel sample gives a column of 130.
    const int folga = 3 * cxGrid1->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cxGrid1Bandas) + 8;
    // One sample per column, in column order. The two check-box columns have empty samples, so
    // their caption or the indicator decides the width. The loop stops at the shorter of the two
    // counts, so a column without a sample keeps its default width.
    const QString amostra[] = {QStringLiteral("CÂMARA 00 - RESFRIAMENTO"), QStringLiteral("00/00/0000 00:00"),
                               QStringLiteral("0000"), QStringLiteral("00/00/0000 00:00"), QStringLiteral("0000"),
                               QString(), QString()};
    for (int c = 0; c < DS_MainTable->columnCount() && c < int(std::size(amostra)); ++c) {
        const QString titulo = DS_MainTable->headerData(c, Qt::Horizontal).toString();
        int largura = qMax(titulos.horizontalAdvance(titulo), valores.horizontalAdvance(amostra[c])) + folga;
        // The check boxes need their indicator.
        largura = qMax(largura, cxGrid1->style()->pixelMetric(QStyle::PM_IndicatorWidth) + folga);
        cxGrid1->setColumnWidth(c, largura);
    }
}

void TF_DigitacaoPH::ajustarLargura()
{
    // Every shown column fits: the grid asks for their sum, and the window grows to it.
    int soma = 0;
    for (int c = 0; c < DS_MainTable->columnCount(); ++c)
        if (!cxGrid1->isColumnHidden(c))
            soma += cxGrid1->columnWidth(c);
    // Frame and scroll bar count too: columns adding up to 700, a 1 pixel frame and a 16 pixel bar
    // ask for 718. The bar is always included, so its appearance doesn't cover the last column.
    soma += 2 * cxGrid1->frameWidth() + cxGrid1->verticalScrollBar()->sizeHint().width();
    cxGrid1->setMinimumWidth(soma);
    // The layout has to take in the new minimum width first, or minimumSizeHint would still answer
    // with the old one.
    if (QLayout *l = layout())
        l->activate();
    const int minimo = minimumSizeHint().width();
    // The window only grows. When the release column is hidden again, the width stays as it was.
    if (width() < minimo)
        resize(minimo, height());
}

int TF_DigitacaoPH::colunaDe(const QString &campo) const
{
    return DS_MainTable->columnOf(campo);
}

bool TF_DigitacaoPH::colunaLiberadaVisivel() const
{
    return !cxGrid1->isColumnHidden(colunaDe(QStringLiteral("LIBERADA")));
}

// Entering the field anew clears the flag, so leaving it searches again even if the date is
// unchanged. The event is only observed and still goes to the base class.
bool TF_DigitacaoPH::eventFilter(QObject *watched, QEvent *event)
{
    // Coming back from the calendar is not entering the field anew.
    if (watched == edtDataAbate && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        m_dataPesquisada = false;
    return TF_EntryGrid5::eventFilter(watched, event);
}

// Reached from editingFinished, which fires both on Enter and on losing the focus. Tab after
// typing a date arrives without focus and with the flag false, so it searches; Enter searches at
// once and sets the flag, and the following loss of focus returns early.
void TF_DigitacaoPH::dataConfirmada()
{
    // Opening the calendar takes the focus away without leaving the field.
    if (QApplication::activePopupWidget())
        return;
    // Enter (the field still has the focus) searches; the list then moves the focus on, and
    // that leave finds the date searched already.
    if (!edtDataAbate->hasFocus() && m_dataPesquisada)
        return;
    pesquisarData();
}

void TF_DigitacaoPH::pesquisarData()
{
    Pesquisar();
    // Set only after the search has returned. If Pesquisar throws, the flag stays false and
    // leaving the field tries again.
    m_dataPesquisada = true;
}

void TF_DigitacaoPH::preencherLinhas()
{
    // Rebuilding the list changes the combo's current index several times; blocked signals keep
    // that from reaching listeners.
    const QSignalBlocker bloqueio(cmbLinhaProducao);
    cmbLinhaProducao->clear();
    DataSet &l = m_dados->Q_LinhaProducao();
    // The id goes in as item data, which Pesquisar reads back through currentData.
    for (l.first(); !l.eof(); l.next())
        cmbLinhaProducao->addItem(l.value(QStringLiteral("DESCRICAO")).toString(),
                                  l.value(QStringLiteral("ID_LINHA_PRODUCAO")));
    // Puts the line dataset back on the row that matches the combo's first entry. With no lines
    // the index is -1, and Pesquisar then does nothing.
    l.first();
    cmbLinhaProducao->setCurrentIndex(cmbLinhaProducao->count() > 0 ? 0 : -1);
}

void TF_DigitacaoPH::FormShow()
{
    TF_EntryGrid5::FormShow();
    preencherLinhas();
    {
        // The initial date is set silently, and the single search below covers both line and date.
        // The combo must be filled before it, as a search needs a selected line.
        const QSignalBlocker bloqueio(edtDataAbate);
        edtDataAbate->setDate(m_dados->dataHoraServidor().date());
    }
    Pesquisar();
}

void TF_DigitacaoPH::prepararAbertura(QueryPipeline &envio)
{
    // The line list and the server's date go with the template's reads.
    m_dados->prepararAbertura(envio);
}

void TF_DigitacaoPH::Pesquisar()
{
    // Takes the focus from whatever else holds it, but not from the two search fields. Clearing
    // the date field's focus would emit editingFinished and start a second search from inside this
    // one.
    if (QWidget *w = focusWidget(); w && w != edtDataAbate && w != cmbLinhaProducao)
        w->clearFocus();
    if (cmbLinhaProducao->currentIndex() < 0)
        return;
    m_dados->pesquisar(cmbLinhaProducao->currentData().toLongLong(), edtDataAbate->date());
    // The dataset's current row becomes the grid's current cell. An empty result has no row to
    // point at, but the buttons are refreshed either way.
    if (!MainTable->isEmpty())
        cxGrid1->setCurrentIndex(DS_MainTable->index(MainTable->currentRow(), 0));
    Ativa_Desativa_Botoes();
}

void TF_DigitacaoPH::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    Pesquisar();
}

void TF_DigitacaoPH::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    AbrirPlanilha();
}

void TF_DigitacaoPH::AbrirPlanilha()
{
    // Nothing opens if m_dados refuses the current row, if no factory is registered (the user is
    // told) or if the factory returns null.
    if (!m_dados->prepararPlanilha())
        return;
    if (!fabricaPlanilha()) {
        Dialogs::warning(tr("A planilha de PH não está disponível nesta instalação."));
        return;
    }
    // The factory hands over ownership; the sheet is deleted when this method ends, so
    // AlteraRegistro has to return only after the sheet is done.
    std::unique_ptr<TF_DetailGrid5> planilha(fabricaPlanilha()(*this));
    if (!planilha)
        return;
    planilhaAtual() = planilha.get();
    // Declared after planilha and therefore destroyed before it: planilhaAberta already answers
    // null while the sheet is being deleted, also when AlteraRegistro throws.
    struct Libera
    {
        ~Libera() { planilhaAtual() = nullptr; }
    } libera;
    planilha->AlteraRegistro(*MainTable);
}

void TF_DigitacaoPH::ClicarImprimir()
{
    m_dados->alternarImpressao();
}

void TF_DigitacaoPH::ClicarLiberada()
{
    // The method is public, so it checks for itself that the column is in use and that there is a
    // row to change.
    if (!colunaLiberadaVisivel() || MainTable->isEmpty())
        return;
    MainTable->edit();
    Field &f = MainTable->fieldByName(QStringLiteral("LIBERADA"));
    // A 1 becomes 0, and any other value becomes 1. The row is posted at once, so a click leaves
    // no pending edit behind.
    f.setValue(f.asInteger() == 1 ? 0 : 1);
    MainTable->post();
}

void TF_DigitacaoPH::marcar(int modo)
{
    // The grid shows the dataset's rows in its order; walk them by key as shown.
    QList<qlonglong> ordem;
    // The key's column index is looked up once, and rows are then read by number, without moving
    // the current row.
    const int chave = MainTable->fieldByName(kChave).index();
    for (int r = 0; r < DS_MainTable->rowCount(); ++r)
        ordem << MainTable->valueAt(r, chave).toLongLong();
    m_dados->marcarImpressao(static_cast<TListaAberturaCamara::Marcacao>(modo), ordem);
}

void TF_DigitacaoPH::B_FiltroClick()
{
    // On this list the filter button prints the collection sheet.
    imprimirPlanilhas(false);
}

void TF_DigitacaoPH::B_PrintClick()
{
    imprimirPlanilhas(true);
}

void TF_DigitacaoPH::imprimirPlanilhas(bool preenchida)
{
    TF_EntryGrid5::B_PrintClick();
    // Set before the print function runs, so that it can already read preenchido from the list.
    m_preenchido = preenchida ? 1 : 0;
    // Paints at once instead of waiting for the event loop, which doesn't run again until the work
    // below is done.
    repaint();
    // The rows ticked in the print column, in the list's order, replace the last selection.
    const QList<qlonglong> marcados = m_dados->marcados();
    // Stored even when nothing is ticked, so an earlier selection doesn't linger under the key.
    TPlanilhasPH::selecionar(m_dados->conexao(), marcados);
    m_selecionadas.clear();
    const int cId = MainTable->fieldByName(QStringLiteral("id_historico_abertura_camara")).index();
    const int cCamara = MainTable->fieldByName(QStringLiteral("id_camara")).index();
    // Walks the table rather than the ticked ids to pick up each chamber: with rows 10, 11 and 12
    // and ticks on 10 and 12, two pairs are kept, in table order.
    for (int i = 0; i < MainTable->recordCount(); ++i) {
        const qlonglong id = MainTable->valueAt(i, cId).toLongLong();
        if (marcados.contains(id))
            m_selecionadas.append({id, MainTable->valueAt(i, cCamara).toLongLong()});
    }
    // Checked after both selections have been replaced, so a refused print leaves them empty and
    // not those of the last print.
    if (marcados.isEmpty()) {
        Dialogs::error(tr("É necessário selecionar o(s) histórico(s) que deseja Imprimir."));
        cxGrid1->setFocus();
        return;
    }
    if (impressao())
        impressao()(*this, preenchida);
}

void TF_DigitacaoPH::closeEvent(QCloseEvent *event)
{
    TF_EntryGrid5::closeEvent(event);
    // A row still in edit or insert is posted as the window closes. The post runs inside guarded
    // because an exception must not escape from a Qt event handler.
    guarded([this] {
        if (MainTable->state() == DataSet::State::Edit || MainTable->state() == DataSet::State::Insert)
            MainTable->post();
    });
}

} // namespace zorla

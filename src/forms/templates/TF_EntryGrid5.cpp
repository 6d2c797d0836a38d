/*
 * Shows the records of a query the form owns and drives the toolbar around them. On each show
 * FormShow sends the filter rows, the rights and the list together, then sets the buttons; the
 * events of MainTable keep the buttons in step afterwards. Title clicks rewrite the query's
 * ordering through OrdenacaoSql and reopen it. The filter dialog and the printed listing come from
 * functions registered once and shared by all forms, while Q_Criterio_Filtro2 keeps the form's
 * filter criteria from one use of the dialog to the next.
 */
#include "forms/templates/TF_EntryGrid5.h"

#include "db/DataSet.h"
#include "db/Connection.h"
#include "db/DataSetModel.h"
#include "db/QueryPipeline.h"
#include "db/Field.h"
#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "forms/templates/NavegacaoEnter.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/OrdenacaoSql.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/templates/DireitosAcesso.h"

namespace zorla {

namespace {

TF_EntryGrid5::FabricaFiltro &fabricaFiltro()
{
    // A local static is built on first use, so the factory can be registered however early. It
    // stays empty until then, and B_FiltroClick tests for that.
    static TF_EntryGrid5::FabricaFiltro f;
    return f;
}

TF_EntryGrid5::ListagemPadrao &listagemPadrao()
{
    static TF_EntryGrid5::ListagemPadrao l;
    return l;
}

// The cursor shows the wait while a query reruns, and comes back whatever happens.
struct CursorEspera
{
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

bool visivel(QWidget *w, QWidget *form)
{
    // isVisibleTo ignores whether the form itself is on screen: a button counts as visible unless
    // it, or a parent below the form, was hidden. The button states can thus be set before the
    // form appears.
    return w->isVisibleTo(form);
}

DataSet *dataSetDe(QTableView *grid)
{
    auto *m = grid ? qobject_cast<DataSetModel *>(grid->model()) : nullptr;
    return m ? m->dataSet() : nullptr;
}

// The column's field by the name the query gave it (the ordering quotes it, so letter case
// matters to PostgreSQL).
QString campoDe(QTableView *grid, int column)
{
    auto *m = qobject_cast<DataSetModel *>(grid->model());
    // An empty name tells the callers that there is nothing to sort by.
    if (!m || column < 0 || column >= m->columns().size())
        return QString();
    const QString nome = m->columns().at(column).field;
    return m->dataSet() ? OrdenacaoSql::nomeColuna(*m->dataSet(), nome) : nome;
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_barra(new BarraFerramentas(this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));

    MainTable = new DataSet(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    DS_MainTable = new DataSetModel(MainTable, this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    // Reopening after a sort or a filter also passes here, so the buttons follow a list that
    // became empty.
    MainTable->afterOpen = [this](DataSet &) { Ativa_Desativa_Botoes(); };
    MainTable->afterPost = [this](DataSet &) { Ativa_Desativa_Botoes(); };
    MainTable->afterDelete = [this](DataSet &) { Ativa_Desativa_Botoes(); };

    Q_Criterio_Filtro2 = new DataSet(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    // Returns no rows, only the five columns and their widths. Their order matters, because
    // CopiaRegistros pairs fields by position.
    Q_Criterio_Filtro2->setSql(QStringLiteral(
        "select rpad(' ',2) as conector, rpad(' ',30) as campo, rpad(' ',15) as operador,\n"
        "       rpad(' ',40) as valor1, rpad(' ',40) as valor2\n"
        " where 1 = 0"));
    // Comment-only statements: the rows are editable in memory and never written anywhere.
    Q_Criterio_Filtro2->setUpdateSql({QStringLiteral("/* inserido para permitir alterar */"),
                                      QStringLiteral("/* inserido para permitir inserir */"),
                                      QStringLiteral("/* inserido para permitir excluir */")});

    Panel_ToolBar = m_barra->Panel_ToolBar;
    ToolBar1 = m_barra->ToolBar1;
    B_Novo = m_barra->botao(QStringLiteral("B_Novo"), tr("&Novo"), tr("Cria um novo registro"));
    B_Altera = m_barra->botao(QStringLiteral("B_Altera"), tr("&Altera"), tr("Altera o registro corrente"));
    B_Exclui = m_barra->botao(QStringLiteral("B_Exclui"), tr("&Exclui"), tr("Exclui o registro corrente"));
    B_Localiza = m_barra->botao(QStringLiteral("B_Localiza"), tr("&Localiza"), tr("Localiza um registro"));
    B_Pesquisa_Principal = m_barra->botao(QStringLiteral("B_Pesquisa_Principal"), tr("&Pesquisa"),
                                          tr("Localiza um registro"));
    // Starts hidden, and this constructor connects no click to it.
    B_Pesquisa_Principal->hide();
    B_Filtro = m_barra->botao(QStringLiteral("B_Filtro"), tr("&Filtro"), tr("Filtra os dados"));
    B_Print = m_barra->botao(QStringLiteral("B_Print"), tr("&Imprime"), tr("Imprime relatório de conferência"));
    B_Sair = m_barra->botao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    m_barra->fim();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Altera1"), tr("&Altera"),
                                     QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Exclui1"), tr("&Exclui"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    Filtro1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Filtro1"), tr("&Filtro"),
                                     QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Imprime1"), tr("&Imprime"),
                                      QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"),
                                   QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    BarraFerramentas::ligarMenu(this, PopupMenu1);

    connectGuarded(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    connectGuarded(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    connectGuarded(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    connectGuarded(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });

    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Panel_ToolBar);
    l->addWidget(Panel_Client, 1);
    resize(800, 560);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // An exception leaving a destructor would end the program, so a failure to close the query is
    // dropped.
    try {
        MainTable->close();
    } catch (...) {
    }
    delete m_barra;
}

QString TF_EntryGrid5::nomeTela() const
{
    if (!m_nomeTela.isEmpty())
        return m_nomeTela;
    return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
}

void TF_EntryGrid5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    // Closed so that it is opened afresh below: each show starts with no filter criteria.
    Q_Criterio_Filtro2->close();
    // Lets the window paint itself before the wait for the server.
    QCoreApplication::processEvents();
    // The filter's empty rows, the rights, the list and the descendant's own first reads wait
    // for nothing of each other: one round trip, run in this order on the server.
    Connection &c = MainTable->connection();
    // Must outlive envio.run, because the rights are read from it afterwards.
    DireitosAcesso::Leitura direitos(nomeTela(), c);
    QueryPipeline envio(c);
    Q_Criterio_Filtro2->open(envio);
    direitos.enviar(envio);
    MainTable->open(envio);
    prepararAbertura(envio);
    envio.run();
    // The answers are available only after run. The buttons are set again below because the list's
    // afterOpen may have set them with the old NO_ flags.
    const DireitosAcesso d = direitos.resultado();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    Ativa_Desativa_Botoes();
}

// Empty by default. Reads that a descendant queues here run after the list's own and must not call
// run themselves, since FormShow does so.
void TF_EntryGrid5::prepararAbertura(QueryPipeline &)
{
}

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    guarded([this] { Q_Criterio_Filtro2->close(); });
    QDialog::closeEvent(event);
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent *event)
{
    // No key preview: only the keys the focused control leaves reach the form.
    if (NavegacaoEnter::ehEnter(event)) {
        // The result is ignored on purpose of the rule that Enter ends here: QDialog never gets
        // the key, so it cannot press a default button.
        NavegacaoEnter::tratar(this, QApplication::focusWidget(), NavegacaoEnter::Regra::Lista);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // A closed query counts as having no record, which makes this method callable before the first
    // open.
    const bool temRegistro = MainTable->isActive() && !MainTable->isEmpty();
    if (temRegistro) {
        if (visivel(B_Altera, this))
            B_Altera->setEnabled(true);
        if (visivel(B_Print, this))
            B_Print->setEnabled(true);
        // Only the delete right is applied here. NO_Update does not disable B_Altera;
        // TF_DetailGrid5 enforces it by locking its own form.
        if (visivel(B_Exclui, this))
            B_Exclui->setEnabled(!NO_Delete);
    } else {
        for (QToolButton *b : {B_Altera, B_Exclui, B_Print})
            if (visivel(b, this))
                b->setEnabled(false);
    }
    // Copied last, so the menu items, and with them their shortcuts, match the final state of the
    // buttons. A hidden button passes on whatever state it had.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(QTableView *grid, int column)
{
    CursorEspera cursor;
    // Read before the query closes, because the exact column name comes from the open result.
    const QString campo = campoDe(grid, column);
    DataSet *ds = dataSetDe(grid);
    if (!ds || campo.isEmpty())
        return;
    QStringList linhas = ds->sql();
    // The list rule keeps an existing WHERE marker and the filter below it; only the ordering part
    // is replaced.
    OrdenacaoSql::ordenar(linhas, campo, OrdenacaoSql::Regra::Lista);
    ds->close();
    ds->setSql(linhas);
    ds->open();
}

void TF_EntryGrid5::CliqueTituloCxGrid(QTableView *view, int column)
{
    CursorEspera cursor;
    // The column sorted is that of the current cell; the clicked one is used only when the view
    // has no current cell.
    const int focada = view->currentIndex().isValid() ? view->currentIndex().column() : column;
    const QString campo = campoDe(view, focada);
    DataSet *ds = dataSetDe(view);
    if (!ds || campo.isEmpty())
        return;
    // The view's own sort state of the column, kept on the view (the header only shows it).
    const QVariant estado = view->property("_zorla_ordem");
    // Toggles on the same column: the first click on column 2 gives ASC and stores {2, 0}, the
    // second finds that and gives DESC with {2, 1}, the third gives ASC again. Another column
    // starts at ASC.
    const bool ascendente = estado.isValid() && estado.toList().value(0).toInt() == focada
                            && estado.toList().value(1).toInt() == int(Qt::AscendingOrder);
    QStringList linhas = ds->sql();
    OrdenacaoSql::ordenar(linhas, campo, OrdenacaoSql::Regra::Lista,
                          ascendente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    ds->close();
    ds->setSql(linhas);
    ds->open();
    // Recorded only after the query has reopened, so a failed open leaves the old sort state and
    // indicator in place.
    const Qt::SortOrder nova = ascendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    view->setProperty("_zorla_ordem", QVariantList{focada, int(nova)});
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSortIndicator(focada, nova);
}

void TF_EntryGrid5::ligarCliqueTitulo(QTableView *grid, bool gridTableView)
{
    // A header emits sectionClicked only when its sections are clickable.
    grid->horizontalHeader()->setSectionsClickable(true);
    connectGuarded(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid, gridTableView](int c) {
        if (gridTableView)
            CliqueTituloCxGrid(grid, c);
        else
            CliqueTitulo(grid, c);
    });
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Taking the focus away makes the control being edited go through its normal focus-out
    // handling.
    if (QWidget *w = focusWidget())
        w->clearFocus();
}

void TF_EntryGrid5::setFabricaFiltro(FabricaFiltro fabrica)
{
    // Replaces the factory for every list form, not just one.
    fabricaFiltro() = std::move(fabrica);
}

void TF_EntryGrid5::setListagemPadrao(ListagemPadrao listagem)
{
    listagemPadrao() = std::move(listagem);
}

void TF_EntryGrid5::CopiaRegistros(DataSet &source, DataSet &target)
{
    // Reopening discards the target's old rows, so its query should return none, as that of
    // Q_Criterio_Filtro2 does. Source and target must be different datasets, or the rows would be
    // lost before being read.
    target.close();
    target.open();
    source.first();
    while (!source.eof()) {
        target.append();
        // Fields are paired by position up to the shorter of the two: with 5 and 4 fields, the
        // first 4 are copied.
        const int n = qMin(source.fieldCount(), target.fieldCount());
        for (int i = 0; i < n; ++i)
            target.field(i)->setValue(source.field(i)->value());
        source.next();
        target.post();
    }
}

void TF_EntryGrid5::B_FiltroClick()
{
    if (!fabricaFiltro())
        return;
    std::unique_ptr<DialogoFiltro> dialogo = fabricaFiltro()(*this);
    if (!dialogo)
        return;
    F_FiltroGlobal2 = dialogo->janela();
    struct Libera
    {
        // Declared after dialogo and so destroyed before it: F_FiltroGlobal2 is cleared while the
        // window still exists, also when an exception passes.
        TF_EntryGrid5 *form;
        ~Libera() { form->F_FiltroGlobal2 = nullptr; }
    } libera{this};
    // The dialog starts from the criteria kept by the form. They are copied back only when filtrar
    // returns true; otherwise the previous ones remain.
    CopiaRegistros(*Q_Criterio_Filtro2, dialogo->criterios());
    if (dialogo->filtrar(*MainTable))
        CopiaRegistros(dialogo->criterios(), *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    // The first grid that is set wins, in this order; with none there is nothing to print.
    QTableView *grid = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!grid)
        return;
    const QString titulo = tr("Listagem ") + windowTitle();
    if (listagemPadrao())
        listagemPadrao()(*this, grid, titulo);
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

} // namespace zorla

/*
 * Runs the editing dialog for one record, from opening to closing. NovoRegistro and AlteraRegistro
 * set MainTable, read the rights and put the query into insert or edit state before the modal
 * loop; the buttons and the closing question then save through gravarEmTransacao, which deletes
 * use too. When updating is denied, SaveObjectsNow makes the form lock its buttons, menu items and
 * grids as it shows, noting their state in SavedObjects for NovoRegistro to read back. m_resultado
 * carries the outcome from the buttons to closeEvent, which ends the modal loop with it.
 */
#include "forms/templates/TF_DetailGrid5.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "forms/widgets/DataAwareControl.h"
#include "forms/templates/DireitosAcesso.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/NavegacaoEnter.h"
#include "forms/templates/OrdenacaoSql.h"
#include "forms/templates/PreviaTeclado.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/DataSetModel.h"

namespace zorla {

namespace {

const char *const kGatilhos = "_zorla_gatilhos";

// Swallows the clicks and keys that would toggle a check box cell of a read-only grid; moving
// around and selecting still work.
class FiltroGradeSomenteLeitura : public QObject
{
public:
    // The filter is a child of the grid and is found again by its object name. It watches two
    // objects because mouse events arrive at the viewport and keys at the grid itself.
    explicit FiltroGradeSomenteLeitura(QTableView *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        setObjectName(QStringLiteral("_zorla_somente_leitura"));
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            if (watched != m_grid->viewport())
                return false;
            const QModelIndex i = m_grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // Only clicks on checkable cells are dropped. The mouse press is not filtered, so such
            // a cell can still be selected.
            return i.isValid() && (i.flags() & Qt::ItemIsUserCheckable);
        }
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent *>(event)->key();
            return watched == m_grid && (k == Qt::Key_Space || k == Qt::Key_Select);
        }
        default:
            return false;
        }
    }

private:
    QTableView *m_grid;
};

bool emEdicao(const DataSet *ds)
{
    return ds && (ds->state() == DataSet::State::Edit || ds->state() == DataSet::State::Insert);
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_barra(new BarraFerramentas(this))
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    // An empty body instead of an empty function: the save and the delete call OnCommit without
    // testing it, and calling an empty std::function throws.
    OnCommit = [](bool) {};
    // The default show logic focuses FirstTabField if it can take the focus. Assigning another
    // OnShow replaces this step as well.
    OnShow = [this](QObject *) {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()
            && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus(Qt::OtherFocusReason);
    };

    Panel_ToolBar = m_barra->Panel_ToolBar;
    ToolBar1 = m_barra->ToolBar1;
    B_Novo = m_barra->botao(QStringLiteral("B_Novo"), tr("&Novo"), tr("Gravar e inserir um registro"));
    B_Grava = m_barra->botao(QStringLiteral("B_Grava"), tr("&Grava"), tr("Gravar e fechar a tela"));
    B_Sair = m_barra->botao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    m_barra->fim();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Grava1"), tr("&Grava"),
                                    QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    Sair1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    BarraFerramentas::ligarMenu(this, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addAction(tr("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(tr("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(tr("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    connectGuarded(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    connectGuarded(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });

    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Panel_ToolBar);
    l->addWidget(Panel_Client, 1);
    resize(720, 480);

    // The lambda calls the virtual previaTecla, so a descendant's override receives the keys.
    m_previa = new PreviaTeclado(this, [this](QKeyEvent *e, QWidget *t) { return previaTecla(e, t); });
}

TF_DetailGrid5::~TF_DetailGrid5()
{
    delete m_barra;
}

QString TF_DetailGrid5::nomeTela() const
{
    if (!m_nomeTela.isEmpty())
        return m_nomeTela;
    // Without a name set, the class name minus its namespace serves: zorla::TF_DetailGrid5 gives
    // TF_DetailGrid5. lerDireitos looks the rights up under this name.
    return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
}

void TF_DetailGrid5::lerDireitos()
{
    // Needs MainTable already assigned, since the rights are read over its connection.
    const DireitosAcesso d = DireitosAcesso::ler(nomeTela(), &MainTable->connection());
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

int TF_DetailGrid5::mostrarModal()
{
    // The same form can be shown many times, so an earlier Accepted must not survive into a run
    // that is closed without saving.
    m_resultado = QDialog::Rejected;
    return ExecucaoModal::executar(*this);
}

int TF_DetailGrid5::NovoRegistro(DataSet &MTable)
{
    MainTable = &MTable;
    lerDireitos();
    // Must come before the count is reset, because the undo loop runs up to SavedObjectsCount.
    desfazerSomenteLeitura();
    SavedObjectsCount = 0;
    // A new record stays editable even when NO_Update is set; the lock is only for existing
    // records.
    SaveObjectsNow = false;
    Novo();
    const int r = mostrarModal();
    // With NO_Update set, FormCloseQuery lets the form close without asking, so the query can
    // still be in insert or edit state here.
    if (emEdicao(MainTable))
        MainTable->cancel();
    return r;
}

int TF_DetailGrid5::AlteraRegistro(DataSet &MTable)
{
    MainTable = &MTable;
    lerDireitos();
    // An empty OnShow means an earlier lock detached it; slot 0 holds the handler.
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    // Only a request: the lock itself is applied once the form is shown.
    SaveObjectsNow = NO_Update;
    Altera();
    const int r = mostrarModal();
    if (emEdicao(MainTable))
        MainTable->cancel();
    return r;
}

int TF_DetailGrid5::ConsultaRegistro(DataSet &MTable)
{
    MainTable = &MTable;
    // The state is read from the menu items and put back on both the item and its button. The
    // destructor below does this also when the modal run ends in an exception.
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    for (QToolButton *b : {B_Grava, B_Novo})
        b->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    struct Restaura
    {
        TF_DetailGrid5 *f;
        bool grava, novo;
        ~Restaura()
        {
            f->B_Grava->setEnabled(grava);
            f->Grava1->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Novo1->setEnabled(novo);
        }
    } restaura{this, grava, novo};
    return mostrarModal();
}

void TF_DetailGrid5::ExcluiRegistro(DataSet &MTable, bool Pergunta, Dialogs::Answer Retorno)
{
    // Without the question, Retorno is taken as the answer. Its default is No, so
    // ExcluiRegistro(t, false) deletes nothing.
    const Dialogs::Answer resposta = Pergunta ? Dialogs::confirm(tr("Deseja excluir registro?"), Dialogs::Answer::No)
                                              : Retorno;
    if (resposta != Dialogs::Answer::Yes)
        return;
    MainTable = &MTable;
    // Works on the query's current record without showing the form. On failure Cancela drops the
    // cached delete, so the record does not stay marked for a later save.
    gravarEmTransacao(
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    // A record being inserted stays in insert state, which makes this call harmless after a failed
    // save of a new record.
    if (MainTable->state() != DataSet::State::Edit && MainTable->state() != DataSet::State::Insert)
        MainTable->edit();
}

void TF_DetailGrid5::Cancela()
{
    // Two levels are undone: first the edit still open, then the changes already posted to the
    // cache but not committed.
    if (emEdicao(MainTable))
        MainTable->cancel();
    MainTable->cancelUpdates();
}

void TF_DetailGrid5::Grava()
{
    // The order is fixed: post moves the edit into the cache, applyUpdates sends the cache to the
    // database, and OnCommit adds the descendant's work to the same transaction. On failure Altera
    // returns the record to editing so that the user can correct it.
    gravarEmTransacao(
        [this] {
            if (emEdicao(MainTable))
                MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] { Altera(); });
}

void TF_DetailGrid5::gravarEmTransacao(const std::function<void()> &trabalho,
                                       const std::function<void()> &aoFalhar)
{
    // A transaction that is already active is joined, and the commit or rollback below then ends
    // it.
    Connection &c = MainTable->connection();
    if (!c.inTransaction())
        c.startTransaction();
    try {
        trabalho();
        // The work, including a descendant's OnCommit, may have ended the transaction itself, so
        // this is tested again.
        if (c.inTransaction())
            c.commit();
    } catch (...) {
        try {
            if (c.inTransaction())
                c.rollback();
            aoFalhar();
        } catch (...) {
            // The save's or delete's own failure is the one the user must see.
        }
        // Rethrows the failure of trabalho, even if the cleanup above failed too, because that
        // inner exception has already been handled.
        throw;
    }
    // Only now that the database has the changes may the cache forget them.
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *w = focusWidget();
    if (!w)
        return;
    DataAwareControl *controle = DataAwareControl::de(w);
    DataAwareControl::ExitHandler regra;
    if (controle) {
        // The rule is detached while the focus is cleared, so that leaving the control does not
        // run it. It is then called by hand, exactly once, where its exception can be caught.
        regra = controle->onExit;
        controle->onExit = nullptr;
    }
    const bool tinhaFoco = w->hasFocus();
    w->clearFocus();
    if (controle && !tinhaFoco)
        controle->gravarCampo(); // no real focus (window not active): store the text anyway
    std::exception_ptr falha;
    try {
        if (regra)
            regra(controle->widget());
    } catch (...) {
        falha = std::current_exception();
    }
    // The rule and the focus are put back before the failure goes on; otherwise a rejected value
    // would leave the control without its rule.
    if (controle)
        controle->onExit = regra;
    if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
    if (falha)
        std::rethrow_exception(falha);
}

void TF_DetailGrid5::CliqueTitulo(QTableView *grid, int column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaura
    {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    auto *m = qobject_cast<DataSetModel *>(grid->model());
    if (!m || !m->dataSet() || column < 0 || column >= m->columns().size())
        return;
    DataSet *ds = m->dataSet();
    // Resolved while the query is open: after close there is no result to take the exact column
    // name from, and the name would come back as given.
    const QString campo = OrdenacaoSql::nomeColuna(*ds, m->columns().at(column).field);
    QStringList linhas = ds->sql();
    OrdenacaoSql::ordenar(linhas, campo, OrdenacaoSql::Regra::Detalhe);
    ds->close();
    ds->setSql(linhas);
    ds->open();
}

void TF_DetailGrid5::B_NovoClick()
{
    // An exception from the exit rule or from the save ends the click here, so no new record is
    // started over one that was not stored.
    ExecutaOnExit();
    Grava();
    Novo();
    // The form is already visible and gets no new show event, so the show logic is run by hand.
    if (OnShow)
        OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick()
{
    // The result becomes Accepted only after both steps succeed; a failure leaves the form open.
    // close still passes through FormCloseQuery.
    ExecutaOnExit();
    Grava();
    m_resultado = QDialog::Accepted;
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

bool TF_DetailGrid5::FormCloseQuery()
{
    // With no table or no right to update there is nothing to save, so the form closes without a
    // question.
    if (!MainTable || NO_Update)
        return true;
    // Text still being typed is stored first, so that the test for changes below can see it.
    if (emEdicao(MainTable))
        ExecutaOnExit();
    if (MainTable->updatesPending() || registroAlterado(MainTable)) {
        switch (Dialogs::confirmWithCancel(tr("Dados alterados. Deseja gravar o registro?"))) {
        case Dialogs::Answer::Yes:
            // If the save throws, neither the result nor the return value is set, and closeEvent
            // keeps the form open.
            Grava();
            m_resultado = QDialog::Accepted;
            break;
        case Dialogs::Answer::No:
            Cancela();
            break;
        default:
            return false;
        }
    }
    return true;
}

void TF_DetailGrid5::closeEvent(QCloseEvent *event)
{
    // Starts false, so the window closes only after FormCloseQuery has really answered true.
    bool pode = false;
    guarded([&] { pode = FormCloseQuery(); });
    if (!pode) {
        event->ignore();
        return;
    }
    event->accept();
    // done hides the form and ends the modal loop with m_resultado. While the flag is set, a
    // reject goes straight to QDialog instead of calling close and asking again.
    m_fechando = true;
    done(m_resultado);
    m_fechando = false;
}

void TF_DetailGrid5::reject()
{
    // Esc and the window's close button go through the closing question like "&Sair".
    if (m_fechando)
        QDialog::reject();
    else
        close();
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; the show logic must not run again for them.
    if (event->spontaneous())
        return;
    // Runs before the lock, which detaches OnShow.
    if (OnShow)
        guarded([this] { OnShow(this); });
    if (SaveObjectsNow)
        aplicarSomenteLeitura();
}

bool TF_DetailGrid5::event(QEvent *event)
{
    // A second chance to apply a lock still pending when the window becomes active. The flag is
    // cleared on the first use, so one request locks once.
    if (event->type() == QEvent::WindowActivate && SaveObjectsNow)
        aplicarSomenteLeitura();
    return QDialog::event(event);
}

bool TF_DetailGrid5::previaTecla(QKeyEvent *event, QWidget *)
{
    if (!NavegacaoEnter::ehEnter(event))
        return false;
    // The value returned by tratar decides whether the key is swallowed or goes on to the control.
    return NavegacaoEnter::tratar(this, QApplication::focusWidget(), NavegacaoEnter::Regra::Detalhe);
}

void TF_DetailGrid5::setGradeSomenteLeitura(QTableView *grid, bool somenteLeitura)
{
    // The original triggers are noted only the first time. Noting them again on a locked grid
    // would store NoEditTriggers and lose the way back.
    if (!grid->property(kGatilhos).isValid())
        grid->setProperty(kGatilhos, int(grid->editTriggers()));
    auto *filtro = grid->findChild<QObject *>(QStringLiteral("_zorla_somente_leitura"), Qt::FindDirectChildrenOnly);
    if (somenteLeitura) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (!filtro)
            new FiltroGradeSomenteLeitura(grid);
    } else {
        grid->setEditTriggers(QAbstractItemView::EditTriggers(grid->property(kGatilhos).toInt()));
        delete filtro;
    }
}

bool TF_DetailGrid5::gradeSomenteLeitura(const QTableView *grid)
{
    // Both signs are needed: a grid built without edit triggers, but without the filter, does not
    // count as locked.
    return grid->editTriggers() == QAbstractItemView::NoEditTriggers
           && grid->findChild<QObject *>(QStringLiteral("_zorla_somente_leitura"), Qt::FindDirectChildrenOnly);
}

void TF_DetailGrid5::aplicarSomenteLeitura()
{
    // Cleared first, because show below fires showEvent, which would otherwise enter this method
    // again.
    SaveObjectsNow = false;
    if (!isVisible())
        show();
    // Slot 0 is reserved for OnShow and controls start at slot 1, so the 513 slots hold up to 512
    // controls.
    SavedObjects[0] = TSavedObject();
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    auto guardar = [this](QObject *o, const char *classe, bool enabled, bool readOnly) {
        // Beyond the array's room a control is still locked, only no longer restorable.
        if (SavedObjectsCount >= int(SavedObjects.size()))
            return;
        TSavedObject &s = SavedObjects[size_t(SavedObjectsCount++)];
        s = TSavedObject();
        s.SavedObject = o;
        s.SavedClass = QLatin1String(classe);
        s.Enabled = enabled;
        s.ReadOnly = readOnly;
    };
    const auto botoes = findChildren<QToolButton *>();
    for (QToolButton *b : botoes) {
        // The exit button stays usable, and buttons belonging to a data-aware control are left
        // alone.
        if (b == B_Sair || DataAwareControl::de(b))
            continue;
        guardar(b, "TSpeedButton", b->isEnabled(), false);
        b->setEnabled(false);
    }
    const auto menus = findChildren<QMenu *>();
    for (QMenu *m : menus) {
        const auto itens = m->actions();
        for (QAction *a : itens) {
            if (a == Sair1 || a->isSeparator())
                continue;
            guardar(a, "TMenuItem", a->isEnabled(), false);
            a->setEnabled(false);
        }
    }
    const auto grades = findChildren<QTableView *>();
    for (QTableView *g : grades) {
        // The state is noted before it changes. For a grid only ReadOnly carries information;
        // Enabled is a filler.
        guardar(g, "TDBGrid", false, gradeSomenteLeitura(g));
        setGradeSomenteLeitura(g, true);
    }
}

void TF_DetailGrid5::desfazerSomenteLeitura()
{
    // Does nothing when no lock was applied, since the count is 0. The pointers are plain, so a
    // locked control must live until this has run. SavedClass tells which type to cast back to, so
    // its texts must match those written by aplicarSomenteLeitura.
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &s = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<QToolButton *>(s.SavedObject)->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction *>(s.SavedObject)->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            setGradeSomenteLeitura(static_cast<QTableView *>(s.SavedObject), s.ReadOnly);
    }
}

} // namespace zorla

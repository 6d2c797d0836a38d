#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QMenu;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace zorla {

class BarraFerramentas;
class DataSet;
class DataSetModel;
class QueryPipeline;

// Record list template. A descendant fills MainTable (SQL text with the WHERE/ORDER BY markers,
// update statements, key fields), puts its grid into Panel_Client bound to DS_MainTable, and
// overrides the button handlers it needs (calling the template's version first).
//
// On show: the criteria memory opens (empty), the user's rights on the screen are read, MainTable
// opens and the buttons follow the rights and the rows (Ativa_Desativa_Botoes).
class TF_EntryGrid5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    // --- Data -------------------------------------------------------------------------------
    DataSet *MainTable = nullptr;        // the list's query, cached updates, "Data_Base"
    DataSetModel *DS_MainTable = nullptr;
    DataSet *Q_Criterio_Filtro2 = nullptr; // memory of the last filter criteria (never written)
    QDialog *F_FiltroGlobal2 = nullptr;    // the filter dialog while it is open

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid the default listing prints: at most one is set by a descendant.
    QTableView *Grid = nullptr;
    QTableView *cxGridTV = nullptr;
    QTableView *cxGridBandTV = nullptr;

    // --- Visual -----------------------------------------------------------------------------
    QWidget *Panel_ToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;
    QWidget *Panel_Client = nullptr;
    QToolButton *B_Novo = nullptr;
    QToolButton *B_Altera = nullptr;
    QToolButton *B_Exclui = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_Pesquisa_Principal = nullptr;
    QToolButton *B_Filtro = nullptr;
    QToolButton *B_Print = nullptr;
    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Altera1 = nullptr;
    QAction *Exclui1 = nullptr;
    QAction *Filtro1 = nullptr;
    QAction *Imprime1 = nullptr;
    QAction *Sair1 = nullptr;

    // The screen's name for the ERP's rights (the form class by default).
    QString nomeTela() const;
    void setNomeTela(const QString &nome) { m_nomeTela = nome; }

    // --- Operations -------------------------------------------------------------------------
    void Ativa_Desativa_Botoes();
    // Title click of a plain grid: orders MainTable's query by the column's field (ascending).
    void CliqueTitulo(QTableView *grid, int column);
    // Column-header click of a grid table view: orders by the view's focused column, descending
    // when that column is ordered ascending, else ascending.
    void CliqueTituloCxGrid(QTableView *view, int column);
    // Binds a grid's header clicks to CliqueTitulo (plain) or CliqueTituloCxGrid (table view).
    void ligarCliqueTitulo(QTableView *grid, bool gridTableView);

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    // --- Collaborators registered by other parts of the module ------------------------------
    // The filter dialog: created for one click, owned by the list; it receives the remembered
    // criteria in its table, filters MainTable, and answers whether the new filter was applied.
    class DialogoFiltro
    {
    public:
        virtual ~DialogoFiltro() = default;
        virtual QDialog *janela() = 0;
        virtual DataSet &criterios() = 0;
        virtual bool filtrar(DataSet &mainTable) = 0;
    };
    using FabricaFiltro = std::function<std::unique_ptr<DialogoFiltro>(TF_EntryGrid5 &owner)>;
    static void setFabricaFiltro(FabricaFiltro fabrica);

    // The default listing of a grid, previewed with the given title: the reports room installs it
    // at module load (TF_Listagem5::instalarNaListaPadrao), tests may put their own.
    using ListagemPadrao = std::function<void(TF_EntryGrid5 &owner, QTableView *grid, const QString &titulo)>;
    static void setListagemPadrao(ListagemPadrao listagem);

    // Copies every row of source into target (reopened empty first), field by position.
    static void CopiaRegistros(DataSet &source, DataSet &target);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The show sequence; descendants override and call the template's first.
    virtual void FormShow();
    // Reads a descendant's show needs and can send before the template's show has run, added to
    // the template's own opening statements (one round trip); their results are there when the
    // template's FormShow returns.
    virtual void prepararAbertura(QueryPipeline &envio);

private:
    BarraFerramentas *m_barra;
    QString m_nomeTela;
};

} // namespace zorla

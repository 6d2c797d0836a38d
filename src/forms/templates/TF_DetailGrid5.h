#pragma once

#include "dialogs/Dialogs.h"

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace zorla {

class BarraFerramentas;
class DataSet;
class PreviaTeclado;

// Record detail template: edits the current record of a query it does not own (the list passes
// its MainTable to NovoRegistro / AlteraRegistro / ConsultaRegistro / ExcluiRegistro). Saving
// posts, applies the cached updates and commits inside one transaction; the cache is marked
// applied only after the commit, so a failed save can be corrected and tried again.
//
// A descendant puts its controls into Panel_Client, sets FirstTabField, and attaches its show
// logic to OnShow (the read-only mode detaches and restores it).
class TF_DetailGrid5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);
    ~TF_DetailGrid5() override;

    DataSet *MainTable = nullptr;      // not owned
    QWidget *FirstTabField = nullptr;  // focused when the form shows
    // Called inside the save (false) and delete (true) transaction, before the commit.
    std::function<void(bool exclusao)> OnCommit;
    // The form's show handler (descendants' show logic); also run by "&Novo" for the next record.
    std::function<void(QObject *sender)> OnShow;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;

    struct TSavedObject
    {
        QObject *SavedObject = nullptr;
        QString SavedClass;
        bool Enabled = false;
        bool ReadOnly = false;
        std::function<void(QObject *)> OnShow;
    };
    std::array<TSavedObject, 513> SavedObjects;
    int SavedObjectsCount = 0;

    // --- Visual -----------------------------------------------------------------------------
    QWidget *Panel_ToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;
    QWidget *Panel_Client = nullptr;
    QToolButton *B_Novo = nullptr;
    QToolButton *B_Grava = nullptr;
    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Grava1 = nullptr;
    QAction *Sair1 = nullptr;
    QMenu *PopupMenu2 = nullptr; // for a descendant's item grid
    QAction *Adiciona1 = nullptr;
    QAction *Modifica1 = nullptr;
    QAction *Exclui1 = nullptr;

    QString nomeTela() const;
    void setNomeTela(const QString &nome) { m_nomeTela = nome; }

    // --- Record operations ------------------------------------------------------------------
    // Each shows the form modally; the result is the dialog's result.
    int NovoRegistro(DataSet &MTable);
    int AlteraRegistro(DataSet &MTable);
    int ConsultaRegistro(DataSet &MTable);
    void ExcluiRegistro(DataSet &MTable, bool Pergunta, Dialogs::Answer Retorno = Dialogs::Answer::No);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Makes the focused data-aware control store its text and runs its exit rule once, keeping
    // the focus; a rejecting rule's failure propagates.
    void ExecutaOnExit();
    void CliqueTitulo(QTableView *grid, int column);

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // Read-only grids: no editing, no check-box toggling.
    static void setGradeSomenteLeitura(QTableView *grid, bool somenteLeitura);
    static bool gradeSomenteLeitura(const QTableView *grid);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool event(QEvent *event) override;
    virtual bool previaTecla(QKeyEvent *event, QWidget *target);
    // The closing question; false keeps the form open.
    virtual bool FormCloseQuery();

private:
    void lerDireitos();
    void desfazerSomenteLeitura();
    void aplicarSomenteLeitura();
    int mostrarModal();
    // Runs a save or delete inside the connection's transaction (started when none is active);
    // on failure rolls back, restores the form's state with aoFalhar and rethrows.
    void gravarEmTransacao(const std::function<void()> &trabalho, const std::function<void()> &aoFalhar);

    BarraFerramentas *m_barra;
    PreviaTeclado *m_previa;
    QString m_nomeTela;
    int m_resultado = 0;
    bool m_fechando = false;
};

} // namespace zorla

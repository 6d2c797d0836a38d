#pragma once

#include "forms/templates/TF_EntryGrid5.h"
#include "forms/search/TF_FiltroGlobal2Sql.h"

#include <QDialog>

class QTableView;
class QToolButton;

namespace zorla {

class DataSet;
class DataSetModel;

// "Filtro": the user lists conditions on the list query's columns, row by row, and OK turns
// them into the query's filter part (TF_FiltroGlobal2Sql). Lives for one click of the list's
// "&Filtro" button, which hands it the remembered criteria and takes them back when applied.
class TF_FiltroGlobal2 : public QDialog, public TF_EntryGrid5::DialogoFiltro
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    DataSet *Q_Criterio = nullptr;
    DataSetModel *DS_Criterio = nullptr;
    QTableView *DBCtrlGrid1 = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Insere = nullptr; // navigator: insert
    QToolButton *B_Apaga = nullptr;  // navigator: delete, without asking

    bool OK = false;
    QString CampoDefault;

    // Shows the dialog for MTable and, on OK, applies the new filter part; true when applied.
    bool Filtro(DataSet &MTable);
    // The criteria rows as the builder takes them.
    QList<CriterioFiltro> criteriosAtuais();

    void B_OK1Click();
    void B_Cancela1Click();

    // DialogoFiltro
    QDialog *janela() override { return this; }
    DataSet &criterios() override { return *Q_Criterio; }
    bool filtrar(DataSet &mainTable) override { return Filtro(mainTable); }

    // Installs this dialog as the list template's filter dialog.
    static void registrar();

private:
    // The field and operator columns as wide as their longest entry in the drop-down, so a name
    // is never cut; the dialog grows for them, up to the screen's width.
    void ajustarLarguras();

    QStringList m_campos;
    int m_larguraInicial = 0;
};

} // namespace zorla

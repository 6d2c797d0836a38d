#pragma once

#include "forms/templates/TF_Single_Form5.h"

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QTableView;

namespace zorla {

class DataSet;
class DataSetModel;
class ReportPainter;

// The accounting inconsistencies of a failed online accounting step, listed for the user with a
// report that goes straight to the printer.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QToolButton *B_Imprime = nullptr;
    QTableView *cxGrid = nullptr;
    DataSet *Q_Inconsistencia = nullptr;
    DataSetModel *DS_Inconsistencia = nullptr;
    QLabel *lblTotal = nullptr;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Closes and reopens the query; the row count it found.
    int abrir();

    // The report over the same rows (the description in full, not the grid's 250 characters).
    ReportPainter Relatorio() const;

    virtual void B_ImprimeClick();

    // Where the report is printed: the default printer unless a test or the host says otherwise.
    // A missing printer is a failure like any other.
    using FabricaImpressora = std::function<std::unique_ptr<QPrinter>()>;
    static void setFabricaImpressora(FabricaImpressora fabrica);
    // Makes the error window open this screen for the ERP's inconsistency blocks (at module load).
    static void instalarNaJanelaErro();

private:
    void atualizarTotal();
};

} // namespace zorla

#pragma once

#include "reports/TF_Consult_Form5.h"

class QComboBox;
class QFileDialog;
class QLineEdit;
class QToolButton;

namespace zorla {

class DataSet;
class Relatorio;
class TF_Print_Form5;

// The export dialog, caption "Exportar": the format ("Excel" or "PDF") and the path; "&Salvar"
// writes the records (Excel) or the report (PDF, ".pdf" added to the path) through the print
// dialog template's exports. Created for one use by exportar_relatorio.
class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);
    ~TF_RelatorioExportar() override;

    QComboBox *cxComboFormaExportar = nullptr;
    QLineEdit *caminho = nullptr;
    QToolButton *b_arquivo = nullptr;
    QFileDialog *SaveDialog1 = nullptr;

    DataSet *Q_Registro = nullptr;
    Relatorio *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    // "&Salvar".
    void B_LocalizaClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void escolherArquivo();

    TF_Print_Form5 *m_exportacao; // the exports run on a print dialog of our own
};

} // namespace zorla

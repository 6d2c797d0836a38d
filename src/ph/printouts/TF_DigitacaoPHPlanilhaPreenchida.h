#pragma once

#include "reports/TF_Print_Form5.h"

#include <QStringList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zorla {

class Relatorio;
class TF_DigitacaoPH;
class TPlanilhasPH;

// "Imprimir Planilha Coleta/Preenchida": the chamber's pH sheets of the openings ticked on the
// list, as the record map or (CheckBox1) the check sheet, previewed ("&Visualiza") or sent to the
// current printer ("&Imprime"). The list has already put its ticked openings under the IN-list
// key 0 and decided between the collection sheet and the filled sheet.
//
// The dialog is made for one use; the queries and the once-only logos are the list's
// (TPlanilhasPH, kept with the list while it is open).
class TF_DigitacaoPHPlanilhaPreenchida : public TF_Print_Form5
{
    Q_OBJECT
public:
    TF_DigitacaoPHPlanilhaPreenchida(TF_DigitacaoPH &lista, QWidget *parent = nullptr);
    ~TF_DigitacaoPHPlanilhaPreenchida() override;

    // Makes this dialog the list's printout: the list then offers its two print buttons.
    static void registrar();
    // The printouts of a list (created with it the first time it prints).
    static TPlanilhasPH &planilhas(TF_DigitacaoPH &lista);

    QCheckBox *CheckBox1 = nullptr;            // check sheet instead of the record map
    QCheckBox *chkFrequenciaPadrao = nullptr;  // check sheet: print the PSO 008 frequency and standard
    QLabel *Label1 = nullptr;                  // "Destino"
    QLineEdit *Edit1 = nullptr;                // where approved carcasses go (check sheet)
    QGroupBox *rdgOrdenar = nullptr;           // record map ordering
    QRadioButton *rdgOrdenarLoteSeqBanda = nullptr;
    QRadioButton *rdgOrdenarStatus = nullptr;

    // The list's bkpSQL, copied when the dialog is shown.
    QStringList SQL;

    void B_VisualizaClick(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void CheckBox1Click();
    // Both buttons: reads the printout and previews it or prints it, as Sender says.
    void imprimirPlanilha(QObject *Sender);
    std::unique_ptr<Relatorio> montarRelatorio();

    TF_DigitacaoPH &m_lista;
    QButtonGroup *m_ordenar = nullptr;
};

} // namespace zorla

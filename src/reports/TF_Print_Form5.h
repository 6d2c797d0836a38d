#pragma once

#include "forms/templates/TF_Global_Form5.h"

#include <memory>

class QPrinter;
class QToolButton;

namespace zorla {

class DataSet;
class PreviaTeclado;
class Relatorio;

// Print dialog template: report dialogs inherit its "&Visualiza" / "&Imprime" buttons, put their
// options into Panel_Client and override B_VisualizaClick / B_ImprimeClick (both receive the
// button clicked, so one handler can serve both by overriding one to call the other).
//
// Click guard: a click first takes the focus off the focused control (an edit in progress reaches
// its field), then runs the descendant's handler unless one is already running: a second click
// that arrives while the first is being handled (a double click during a long print) does nothing.
// Failures of a handler go to the error presentation; the guard is released whatever happened.
class TF_Print_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton *B_Visualiza = nullptr;
    QToolButton *B_Imprime = nullptr;
    QToolButton *B_Exportar = nullptr; // hidden: no e-mail or export from the dialog itself
    QToolButton *B_Envia = nullptr;    // hidden
    QToolButton *B_Sair = nullptr;

    // A click is being handled.
    bool BotaoClicado = false;

    // For descendants: what they print or export.
    DataSet *MainTable = nullptr;
    Relatorio *ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    QString forma_exportar;
    QString caminho;

    // Descendants' handlers; empty in the template.
    virtual void B_VisualizaClick(QObject *Sender) {}
    virtual void B_ImprimeClick(QObject *Sender) {}
    virtual void B_SairClick();

    // Shows the report in a preview window created for this call and released after it. A
    // failure while the report is generated closes the window and propagates.
    void Preview(QObject *Sender, Relatorio &Report);
    // Prints the report on the application's current printer, with the printer and page ranges
    // chosen in B_ConfiguraClick when it was used. Returns the pages printed.
    int Imprimir(Relatorio &Report);
    // The printer dialog (PrintDialog1) with page ranges; false when cancelled.
    bool B_ConfiguraClick();

    // Exports. A file is written whole or not at all: an existing file is replaced only once the
    // new one is complete.
    //
    // The report to a PDF file. An existing file is replaced only if the user says so.
    void exportar_pdf(Relatorio &ppRelatorio, const QString &caminho);
    // The records to a spreadsheet (sheet "Relatório", values typed by their fields), then offers
    // to open it with the desktop's spreadsheet application.
    void exportar_excel2(DataSet &Q_Registro, const QString &caminho);
    // The older spreadsheet export: the first NumeroTotalColunas fields (all when 0), values typed
    // by how their text reads, columns widened to their headings and values. An existing file is
    // replaced only if the user says so.
    void exportar_excel(DataSet &Q_Registro, const QString &caminho, int NumeroTotalColunas);
    // The export dialog (format and path) for these records and this report.
    void exportar_relatorio(DataSet *Q_Registro, Relatorio *ppRelatorio, int NumeroTotalColunas);

protected:
    virtual bool previaTecla(QKeyEvent *event, QWidget *target);

private:
    // The overwrite question; true when the file is new or the user agreed.
    static bool podeGravar(const QString &caminho);
    void cliqueProtegido(QToolButton *botao, void (TF_Print_Form5::*handler)(QObject *));

    PreviaTeclado *m_previa;
    std::unique_ptr<QPrinter> m_impressora; // the printer of PrintDialog1, once configured
};

} // namespace zorla

#pragma once

#include "forms/templates/TF_EntryGrid5.h"
#include "ph/printouts/DadosPlanilhaPH.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace zorla {

class BandedHeaderView;
class Connection;
class TF_DetailGrid5;
class TListaAberturaCamara;

// "Digitação de PH": the chamber openings of one slaughter line and day. The current row is the
// pH sheet's header; every change of it, here or on the sheet, goes through the rules of
// TListaAberturaCamara. The sheet and the printouts are built elsewhere and plug in through the
// factories below, so this screen depends on neither.
class TF_DigitacaoPH : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPH(QWidget *parent = nullptr);
    // A list on a given connection (tests); the default is "Data_Base".
    explicit TF_DigitacaoPH(Connection &conexao, QWidget *parent = nullptr);
    ~TF_DigitacaoPH() override;

    // The open list (the module keeps one at a time); null when none. The pH sheet reads the
    // line, its company and the validation queries through it.
    static TF_DigitacaoPH *atual();

    TListaAberturaCamara &dados() { return *m_dados; }
    int empresaLinha() const;
    qlonglong idLinhaProducao() const;
    // The slaughter day of the last search (the list shows its openings), not a date still being typed.
    QDate dataAbate() const;

    // --- Plug-in points ---------------------------------------------------------------------
    // Makes the pH sheet (a detail form) for this list; the list opens it with AlteraRegistro on
    // its MainTable and frees it when it closes.
    using FabricaPlanilha = std::function<TF_DetailGrid5 *(TF_DigitacaoPH &lista)>;
    static void setSheetFactory(FabricaPlanilha fabrica);
    // The sheet while it is open (null otherwise).
    static TF_DetailGrid5 *planilhaAberta();
    // Printouts of the marked rows: preenchida false for "Imprimir Planilha Coleta", true for
    // "Imprimir Planilha Preenchida". It runs once the list has stored the ticked openings under
    // the IN-list key 0 (and not when none is ticked).
    using Impressao = std::function<void(TF_DigitacaoPH &lista, bool preenchida)>;
    static void setImpressao(Impressao impressao);
    // 1 while the filled sheet is being printed, 0 for the collection sheet (the last print button).
    int preenchido() const { return m_preenchido; }
    // The openings the last print button stored under the IN-list key 0, with their chambers.
    QList<AberturaSelecionadaPH> aberturasSelecionadas() const { return m_selecionadas; }

    // --- Widgets ----------------------------------------------------------------------------
    QComboBox *cmbLinhaProducao = nullptr;
    QDateEdit *edtDataAbate = nullptr;
    QTableView *cxGrid1 = nullptr;
    BandedHeaderView *cxGrid1Bandas = nullptr;
    QToolButton *btnSelecionarTodos = nullptr;
    QToolButton *btnDesmarcarTodos = nullptr;
    QToolButton *btnInverterSelecao = nullptr;

    // --- Operations -------------------------------------------------------------------------
    // Search with the selected line and date.
    void Pesquisar();
    // "&Preencher Planilha" / double click.
    void AbrirPlanilha();
    // Clicks on the two check-box columns of the current row.
    void ClicarImprimir();
    void ClicarLiberada();
    bool colunaLiberadaVisivel() const;

    void B_AlteraClick() override;
    void B_LocalizaClick() override;
    void B_FiltroClick() override;
    void B_PrintClick() override;

protected:
    void FormShow() override;
    void prepararAbertura(QueryPipeline &envio) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montarTela();
    void preencherLinhas();
    void marcar(int modo);
    // The date field was left or Enter was pressed in it.
    void dataConfirmada();
    void pesquisarData();
    // Column widths from the captions and the widest values; the window as wide as the shown columns.
    void ajustarColunas();
    void ajustarLargura();
    int colunaDe(const QString &campo) const;
    // Both print buttons: the ticked openings go to the IN-list key 0, then to the printout.
    void imprimirPlanilhas(bool preenchida);

    std::unique_ptr<TListaAberturaCamara> m_dados;
    // The date in the field was searched since it was entered or changed.
    bool m_dataPesquisada = false;
    int m_preenchido = 0;
    QList<AberturaSelecionadaPH> m_selecionadas;
};

} // namespace zorla

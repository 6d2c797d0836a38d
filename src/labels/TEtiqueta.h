#pragma once

#include "labels/TLoteAbate.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

namespace zorla {

class DataSet;

// A label request: everything a label job needs to number, record and print the labels of one
// box (or carcass half, pallet, internal label). A plain value copied whole: the job keeps its own
// copy, so the caller may change or reuse its record at once.
//
// The references to the caller's screen objects (progress bar, status bar, queries, the
// confirmation panel) are shared by the copy, never owned: the job only touches them on the screen
// thread, and skips what is null or already gone. Widgets are held as QObject so that the label
// engine needs no widget library: the progress bar is read through its "maximum" and "value"
// properties (QProgressBar), the status bar through showMessage (QStatusBar, or any object with a
// "text" property), the panel through "visible" and repaint (any QWidget).
//
// Numbers: "float" fields are double precision; the original's extended-precision fields are
// doubles as well (weights in kg, tares in kg). Date-times are QDateTime, an invalid one meaning
// "no date" (bound as null). Variants are null, a number, a date or a text.
struct TEtiqueta
{
    QPointer<QObject> BarraProgressao;   // 0..qtdEtiquetas, one step per label
    QPointer<QObject> BarraStatus;       // "Etiquetas : 1 de N", "Etiquetas Impressas: k de N"
    QPointer<DataSet> Q_Rastreabilidade; // reopened after each label
    QPointer<DataSet> Q_Resumo;          // reopened after each label
    QPointer<DataSet> Q_BuscaPallet;     // reopened after each label
    QPointer<DataSet> Q_SaldoProducao;   // reopened after each label, back on the same CODIGO_PRODUTO
    int iteracaoEtiquetas = 0;           // the label being produced, 1..N (set by the job)
    bool geraLoteEntrada = false;        // create a production box record per label
    bool geraProducaoAutomatica = false; // and register automatic production for it
    bool validaTesteira = false;         // run the production validations before each label
    bool seta2ViaImpressa = false;       // the labels are second copies
    QVariant idMotivoSegundaVia;         // why (zorla_pcp.segunda_via)
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;     // put each new box on a shelf slot
    bool usaSpoolImpressora = false;     // print through the spooler; such a job takes no label lock
    bool imprimeTesteira = false;        // print labels at all
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false; // outcome of the last label (the job's own copy)
    int qtdEtiquetas = 0;                // labels to produce; 0 or less means 1
    bool validaQtdMinima = false;
    int qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    int qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false;          // carried; the job does not read it
    double PreEtiquetaID = 0;
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;
    QVariant idLoteEntradaGerado;        // box record created by this job (the undo step uses it)
    QString origemProcessoLinha;         // "T", "D", ...
    QString operacaoProcessoTela;        // "RE", "RP", ...
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto;        // "U" = units
    QString tipoPrateleira;              // "P" product shelf, "A" loose shelf
    QString portaImpressora;             // port name, file path, "PRN", "TSPRN" or "GENERIC"
    int qtdPC = 0;                       // pieces in the box
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    QDateTime dataProducao;
    QDateTime dataImpressa;
    bool validarDataValidade = false;
    QDateTime dataValidade;
    QVariant dataAbate;
    QVariant dataCongelamento;
    QVariant sexo;
    int producao = 0;                    // the job sets 1 before creating the box record
    int reimpressao = 0;
    int reprocessamento = 0;             // 1: the box reprocesses idLoteAnteriorRep
    int reclassificacao = 0;             // carried; the job does not read it
    double tipoMovimento = 0;
    QString especieMovimento;
    QString numeroCaixa;                 // "ISENTO" (any case): no numbering
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    QVariant idLocalProducao;
    QVariant tipoEmbalagem;
    QVariant idOrdemVenda;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QVariant idLoteAnteriorRep;
    QString cracha;                      // carcass badge; its first 4 characters name the animal
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada;
    int banda = 0;                       // carcass half, 1 or 2
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    QVariant idIdioma;
    double idLayoutImpressao = 0;        // primary layout (zorla_ven.layout_exp)
    double idLayoutImpressaoSecundaria = 0; // below 1: none
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;         // filled by the numbering step
    QString sqlFixaImpressao;            // replaces the layout's label query when not blank
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    qint16 atualizaLoteAbate = 0;        // 1: add listaLoteAbate's pieces to the box
    QString nomeTerminal;
    // The slaughter lots of the box; the job lets go of the list once written (shared by copies of
    // the record, so a later label of the same job finds it gone).
    std::shared_ptr<QList<TLoteAbate>> listaLoteAbate;
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    QString agruparProcesso;
    QPointer<QObject> pnlConfirmaPesagem;  // shown for 800 ms after each good label
    QPointer<QObject> TimerConfirmaPesagem; // carried; the job does not read it
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0;
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    QPointer<DataSet> Q_EtiquetaInterna;
    QString rastreabilidade;
    QPointer<DataSet> Q_ParametrosAdicionais; // extra layout parameters (columns parametro, valor)
    bool etiquetaInterna = false;        // set by CriarEtq
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName;                // blank: the module's shared session
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    QVariant idRecepcaoOrigem;
    QVariant idRastreioOrigem;
    bool etiquetaRetornoMateriaPrima = false;
    double pesoRetornoMateriaPrima = 0;  // kg still to return; less each label's net weight
    double qtdeEtiquetaRetorno = 0;      // return labels still to print
};

} // namespace zorla

/*
 * Lists the rows of zorla_fis.inconsistencia_contabilizacao in a read-only grid and prints the
 * same rows on paper. The constructor wires query, model, grid and total but leaves the query
 * closed; abrir() loads it, and both the grid and Relatorio() then read that one DataSet, so the
 * printout shows what was last loaded. The error window reaches the screen through the callback
 * set by instalarNaJanelaErro(), and printing goes through a printer factory shared by the
 * process.
 */
#include "accounting/TF_ProcessarContabilizacaoInconsistencia.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/DatabaseRoutines.h"
#include "db/Field.h"
#include "dialogs/ExecucaoModal.h"
#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "forms/templates/BarraFerramentas.h"
#include "reports/ReportPainter.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

namespace {
// Holds the one printer factory of the process. As a function-local static it exists from its
// first use, whether setting or printing comes first; while it is empty, B_ImprimeClick() takes
// the default printer.
TF_ProcessarContabilizacaoInconsistencia::FabricaImpressora &fabrica()
{
    static TF_ProcessarContabilizacaoInconsistencia::FabricaImpressora f;
    return f;
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560);

    barra().divisor();
    B_Imprime = barra().botao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(); });

    Q_Inconsistencia = new DataSet(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // i.* brings DESCRICAO_ERRO in full for Relatorio(), while DESCRICAO is the cut for the grid:
    // a text of 300 characters shows its first 250 there. The order by also fixes the order of the
    // printed lines, as the report walks the rows as loaded.
    Q_Inconsistencia->setSql(QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) as DESCRICAO\n"
        "  from zorla_fis.inconsistencia_contabilizacao i\n"
        " order by i.data, i.especie"));
    DS_Inconsistencia = new DataSetModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->addColumn(QStringLiteral("CODIGO_EMPRESA"), tr("Empresa")).readOnly = true;
    DS_Inconsistencia->addColumn(QStringLiteral("DATA"), tr("Data")).readOnly = true;
    DS_Inconsistencia->addColumn(QStringLiteral("CHAVE"), tr("Chave")).readOnly = true;
    DS_Inconsistencia->addColumn(QStringLiteral("ESPECIE"), tr("Espécie")).readOnly = true;
    DS_Inconsistencia->addColumn(QStringLiteral("DOCUMENTO"), tr("Documento")).readOnly = true;
    DS_Inconsistencia->addColumn(QStringLiteral("DESCRICAO"), tr("Descrição")).readOnly = true;

    cxGrid = new QTableView(Panel_Client);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(DS_Inconsistencia);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    cxGrid->verticalHeader()->hide();
    // The numbers are positions in the order of the addColumn calls above, so moving a column
    // means moving its width too. DESCRICAO has none because the last section stretches.
    cxGrid->setColumnWidth(0, 70);
    cxGrid->setColumnWidth(1, 130);
    cxGrid->setColumnWidth(2, 90);
    cxGrid->setColumnWidth(3, 90);
    cxGrid->setColumnWidth(4, 110);
    lblTotal = new QLabel(Panel_Client);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto *l = new QVBoxLayout(Panel_Client);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(cxGrid, 1);
    l->addWidget(lblTotal);
    connect(Q_Inconsistencia, &DataSet::reset, this, [this] { atualizarTotal(); });

    sEmpresaContabil = obterNomeEmpresa(obterEmpresaAtual());
    // The period is the server's current day on both sides, taken once here, so a screen kept open
    // past midnight still prints the day it was created.
    const QString hoje = obterDataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

// Shows 0 while the query is closed. Digits are grouped by the default locale: 1234 rows read
// Total:1.234 in Brazilian Portuguese.
void TF_ProcessarContabilizacaoInconsistencia::atualizarTotal()
{
    // The grid footer's count under "Empresa", format "Total:,0".
    lblTotal->setText(tr("Total:%1").arg(QLocale().toString(Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0)));

}

int TF_ProcessarContabilizacaoInconsistencia::abrir()
{
    Q_Inconsistencia->close();
    Q_Inconsistencia->open();
    atualizarTotal();
    return Q_Inconsistencia->recordCount();
}

// Works on the rows already loaded and runs no query; with the dataset closed it gives the titles
// and columns without lines.
ReportPainter TF_ProcessarContabilizacaoInconsistencia::Relatorio() const
{
    ReportPainter r;
    r.setPagina(QPageLayout::Portrait, 6.35, 6.35, 6.35, 19.05);
    r.titulo = tr("Relação Inconsistências Contabilização");
    r.cabecalho = {{tr("Empresa:"), sEmpresaContabil}, {tr("Período:"), sPeriodoContabil}};
    r.colunas = {{tr("Empresa"), 16, Qt::AlignRight, false},  {tr("Data"), 30, Qt::AlignLeft, false},
                 {tr("Chave"), 22, Qt::AlignRight, false},    {tr("Espécie"), 24, Qt::AlignLeft, false},
                 {tr("Documento"), 28, Qt::AlignLeft, false}, {tr("Descrição"), 60, Qt::AlignLeft, true}};
    r.rodape = QStringLiteral("Zorla - Sistemas Corporativos - RB");
    r.rotuloEmissao = tr("Emissão:");
    r.rotuloPagina = tr("Pag.:");
    DataSet *q = Q_Inconsistencia;
    if (q->isActive()) {
        auto idx = [q](const char *nome) { return q->fieldByName(QLatin1String(nome)).index(); };
        const int e = idx("CODIGO_EMPRESA"), d = idx("DATA"), c = idx("CHAVE"), s = idx("ESPECIE"),
                  doc = idx("DOCUMENTO"), desc = idx("DESCRICAO_ERRO");
        for (int row = 0; row < q->recordCount(); ++row) {
            const QVariant data = q->valueAt(row, d);
            QString chave = q->valueAt(row, c).toString();
            // A numeric key is written with no decimals and no grouping, so 1234567 stays 1234567
            // whatever the user's locale. The null test matters because a null would convert to 0
            // and print as a key.
            if (q->valueAt(row, c).canConvert<double>() && !q->valueAt(row, c).isNull())
                chave = QLocale::c().toString(q->valueAt(row, c).toDouble(), 'f', 0);
            // The cells follow the order of r.colunas above, so the two lists change together. A
            // null date prints as an empty cell.
            r.linhas.append({q->valueAt(row, e).toString(),
                             data.isNull() ? QString() : data.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                             chave, q->valueAt(row, s).toString(), q->valueAt(row, doc).toString(),
                             q->valueAt(row, desc).toString()});
        }
    }
    return r;
}

void TF_ProcessarContabilizacaoInconsistencia::instalarNaJanelaErro()
{
    TF_Erro::setTelaInconsistencias([](QWidget *parent) {
        TF_ProcessarContabilizacaoInconsistencia tela(parent);
        // The screen is built and loaded before it is known whether there is anything to show;
        // with no rows it is destroyed without appearing.
        if (tela.abrir() > 0)
            ExecucaoModal::executar(tela);
    });
}

// Applies to every instance of the screen; an empty function brings back the default printer.
void TF_ProcessarContabilizacaoInconsistencia::setFabricaImpressora(FabricaImpressora f)
{
    fabrica() = std::move(f);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    std::unique_ptr<QPrinter> impressora;
    if (fabrica()) {
        impressora = fabrica()();
    } else {
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (padrao.isNull())
            throw Falha(tr("Nenhuma impressora padrão instalada."));
        impressora = std::make_unique<QPrinter>(padrao, QPrinter::HighResolution);
    }
    if (!impressora)
        throw Falha(tr("Nenhuma impressora padrão instalada."));
    const ReportPainter r = Relatorio();
    // Zero pages counts as a failure, so that a job that printed nothing is not taken for done.
    if (r.imprimirPaginas(*impressora) == 0)
        throw Falha(tr("Não foi possível imprimir o relatório."));
}

} // namespace zorla

/*
 * Builds the grid of halves with its marking buttons and keeps the grid's current row and the
 * dataset's current row equal. A row picked in the grid saves the half being left and then moves
 * the dataset; a dataset move or reset goes through sincronizarLinhaAtual() back to the grid. The
 * flag m_sincronizando marks that second direction, so the grid's own signal is not taken for a
 * user's pick. The marking buttons bypass the grid and act on TItensDigitacaoPH directly.
 */
#include "ph/sheet/widgets/TGrupoItens.h"

#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TModeloItensPH.h"

#include "db/DataSet.h"
#include "errors/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zorla {

TGrupoItens::TGrupoItens(TItensDigitacaoPH &itens, TConferenciaParBandas *par, QWidget *parent)
    : QGroupBox(tr("Itens"), parent), m_itens(itens)
{
    setObjectName(QStringLiteral("grpItens"));
    auto *itensLinha = new QHBoxLayout(this);
    grdItens = new QTableView(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItens->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: #0A246A; selection-color: white; }"));
    // Typing over a cell, F2 or a double click opens the editor. Of the columns added with
    // addColumn() below, VALOR_PH is the one not set read-only, so the pH is what gets typed here.
    grdItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    grdItens->verticalHeader()->setDefaultSectionSize(20);
    grdItens->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    modeloItens = new TModeloItensPH(m_itens, par, this);
    modeloItens->setObjectName(QStringLiteral("modeloItens"));
    modeloItens->addCheckBoxColumn(QStringLiteral("SELECIONADO"), QStringLiteral("..."));
    modeloItens->addColumn(QStringLiteral("LOTE_SEQ_BANDA"), tr("Lote/Sequência/Banda")).readOnly = true;
    modeloItens->addColumn(QStringLiteral("NUMERO_DIA"), tr("Nº D.I.A.")).readOnly = true;
    modeloItens->addColumn(QStringLiteral("VALOR_PH"), tr("pH")).displayFormat = QStringLiteral("0.00;(0.00)");
    modeloItens->addColumn(QStringLiteral("RESULTADO_CLASSIFICACAO"), tr("Status")).readOnly = true;
    modeloItens->addColumn(QStringLiteral("SIGLA_DESTINO"), tr("Procedência")).readOnly = true;
    auto &peso = modeloItens->addColumn(QStringLiteral("PESO_LIQUIDO"), tr("Peso Resfriado"));
    peso.readOnly = true;
    peso.displayFormat = QStringLiteral("##,###,##0.0");
    modeloItens->addCheckBoxColumn(QStringLiteral("CONFERIR_PESAGEM"), tr("Conferir"));
    grdItens->setModel(modeloItens);
    // Connected after setModel(), which creates the selection model; setting another model later
    // would need this connection made again.
    connect(grdItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Ignores the selection made by sincronizarLinhaAtual(), and the invalid index
                // that comes when the grid loses its current row.
                if (m_sincronizando || !atual.isValid())
                    return;
                guarded([&] {
                    DataSet &ds = m_itens.itens();
                    if (ds.currentRow() != atual.row()) {
                        // The save precedes the move because postar() takes no row: called after
                        // setCurrentRow(), it would no longer find the half being left as the
                        // current one.
                        m_itens.postar();
                        ds.setCurrentRow(atual.row());
                    }
                });
            });
    DataSet &ds = m_itens.itens();
    connect(&ds, &DataSet::currentRowChanged, this, [this] { sincronizarLinhaAtual(); });
    // A reset can replace the rows without a separate row change, so the grid's position is set
    // again here too.
    connect(&ds, &DataSet::reset, this, [this] { sincronizarLinhaAtual(); });
    itensLinha->addWidget(grdItens, 1);
    auto *marcas = new QVBoxLayout;
    btnSelecionarTodos = new QPushButton(tr("Selecionar Todos"), this);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), this);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(tr("Inverter Seleção"), this);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    // The tooltip repeats the caption, so a new button in this list needs only its text and its
    // connection.
    for (auto *b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) {
        b->setToolTip(b->text());
        marcas->addWidget(b);
    }
    marcas->addStretch(1);
    connectGuarded(btnSelecionarTodos, &QPushButton::clicked, this,
                   [this](bool) { m_itens.marcar(TItensDigitacaoPH::Marcacao::Selecionar); });
    connectGuarded(btnDesmarcarTodos, &QPushButton::clicked, this,
                   [this](bool) { m_itens.marcar(TItensDigitacaoPH::Marcacao::Desmarcar); });
    connectGuarded(btnInverterSelecao, &QPushButton::clicked, this,
                   [this](bool) { m_itens.marcar(TItensDigitacaoPH::Marcacao::Inverter); });
    itensLinha->addLayout(marcas);
}

// Looks the column up by field name, so callers do not depend on the order in which the
// constructor adds the columns.
int TGrupoItens::coluna(const QString &campo) const
{
    return modeloItens->columnOf(campo);
}

// Sizes the columns by field name. The names must match those added in the constructor; the eight
// widths come to 678 pixels, so a narrower view scrolls sideways.
void TGrupoItens::ajustarLarguras()
{
    static const QList<QPair<QString, int>> larguras = {
        {QStringLiteral("SELECIONADO"), 28}, {QStringLiteral("LOTE_SEQ_BANDA"), 150}, {QStringLiteral("NUMERO_DIA"), 110},
        {QStringLiteral("VALOR_PH"), 60}, {QStringLiteral("RESULTADO_CLASSIFICACAO"), 60},
        {QStringLiteral("SIGLA_DESTINO"), 90}, {QStringLiteral("PESO_LIQUIDO"), 110}, {QStringLiteral("CONFERIR_PESAGEM"), 70}};
    for (const auto &l : larguras)
        grdItens->setColumnWidth(coluna(l.first), l.second);
}

void TGrupoItens::sincronizarLinhaAtual()
{
    const DataSet &ds = m_itens.itens();
    const int linha = ds.currentRow();
    // With 5 rows in the model, rows 0 to 4 pass; -1 (no current row) and 5 leave the grid as it
    // is.
    if (linha < 0 || linha >= modeloItens->rowCount())
        return;
    // setCurrentIndex() emits currentRowChanged before it returns, so the flag has to be up around
    // the call; otherwise the handler would treat the move as the user's and could save and move
    // the dataset again.
    m_sincronizando = true;
    // Keeps the user's column while the row changes; a grid without a current cell reports column
    // -1, which becomes 0.
    const int col = qMax(0, grdItens->currentIndex().column());
    grdItens->setCurrentIndex(modeloItens->index(linha, col));
    m_sincronizando = false;
}

} // namespace zorla

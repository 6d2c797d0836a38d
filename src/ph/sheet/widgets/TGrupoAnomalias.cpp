/*
 * Builds the group that lists the current half's anomalies and turns its two buttons into calls on
 * TAnomaliasCarcaca. The history dataset is the shared state: the grid shows it through a
 * DataSetModel, picking a row moves the dataset, and a move or reset of the dataset selects its
 * row in the grid and refreshes the buttons. Both button actions first save the half through
 * TItensDigitacaoPH and stop when that save is refused. Adding then goes through control point,
 * reasons statement, user's choice and insertion, in that order.
 */
#include "ph/sheet/widgets/TGrupoAnomalias.h"

#include "ph/corrections/TAnomaliasCarcaca.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "forms/search/TF_PesquisaMultiplaSelecao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

namespace {

// Rows that fit without scrolling: at 20 pixels a row the grid's body takes 4 * 20 = 80 pixels, to
// which the header and the frame are added.
constexpr int kLinhasVisiveis = 4;

} // namespace

TGrupoAnomalias::TGrupoAnomalias(TAnomaliasCarcaca &anomalias, TItensDigitacaoPH &itens, QWidget *parent)
    : QGroupBox(tr("Desclassificação"), parent), m_anomalias(anomalias), m_itens(itens)
{
    setObjectName(QStringLiteral("grpDesclassificacao"));
    auto *gd = new QHBoxLayout(this);
    grdAnomalias = new QTableView(this);
    grdAnomalias->setObjectName(QStringLiteral("grdAnomalias"));
    grdAnomalias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAnomalias->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAnomalias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnomalias->verticalHeader()->setDefaultSectionSize(20);
    grdAnomalias->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdAnomalias->horizontalHeader()->setStretchLastSection(true);
    DataSet &historico = m_anomalias.Q_HistoricoAnomalia();
    modeloAnomalias = new DataSetModel(&historico, this);
    modeloAnomalias->setObjectName(QStringLiteral("modeloAnomalias"));
    // The order of these calls gives the column numbers that setColumnWidth() uses below: 0 is the
    // control point, 1 the reason. The result comes last because the last section stretches over
    // the remaining width.
    modeloAnomalias->addColumn(QStringLiteral("PONTO_CONTROLE"), tr("Ponto ")).readOnly = true;
    modeloAnomalias->addColumn(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), tr("Motivo Desclassificação")).readOnly = true;
    modeloAnomalias->addColumn(QStringLiteral("RESULTADO_CLASSIFICACAO"), tr("Resultado Desclassificação")).readOnly = true;
    // The model goes in before the widths and the selection connection: without it the header has
    // no sections to size, and setModel() gives the view a new selection model, so a later call
    // would drop the connection made below.
    grdAnomalias->setModel(modeloAnomalias);
    grdAnomalias->setColumnWidth(0, 60);
    grdAnomalias->setColumnWidth(1, 180);
    // A half has few anomalies: four rows show whole under the header, the rest of the height
    // goes to the halves' grid.
    grdAnomalias->setFixedHeight(grdAnomalias->horizontalHeader()->sizeHint().height()
                                 + kLinhasVisiveis * grdAnomalias->verticalHeader()->defaultSectionSize()
                                 + 2 * grdAnomalias->frameWidth());
    // The anomaly "Excluir Anomalia" removes is the one the user picked in the grid.
    connect(grdAnomalias->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Testing for a different row ends the round trip: when the dataset moved first,
                // mostrarAtual selects its row in the grid, and this handler then finds nothing to
                // change.
                DataSet &h = m_anomalias.Q_HistoricoAnomalia();
                if (atual.isValid() && h.isActive() && h.currentRow() != atual.row())
                    guarded([&] { h.setCurrentRow(atual.row()); });
            });
    // The way back, from dataset to grid. A closed dataset counts as row -1, and a row outside the
    // model is not selected, but the buttons are refreshed in these cases too. The user's column
    // is kept; with no current cell its -1 becomes 0.
    auto mostrarAtual = [this] {
        const DataSet &h = m_anomalias.Q_HistoricoAnomalia();
        const int linha = h.isActive() ? h.currentRow() : -1;
        if (linha >= 0 && linha < modeloAnomalias->rowCount() && grdAnomalias->currentIndex().row() != linha)
            grdAnomalias->setCurrentIndex(modeloAnomalias->index(linha, qMax(0, grdAnomalias->currentIndex().column())));
        atualizarBotoes();
    };
    connect(&historico, &DataSet::currentRowChanged, this, mostrarAtual);
    connect(&historico, &DataSet::reset, this, mostrarAtual);

    rbCamara = new QRadioButton(tr("Câmara"), this);
    rbCamara->setObjectName(QStringLiteral("rbCamara"));
    // Radio buttons with the same parent exclude one another. With this one checked from the
    // start, one of the two stays checked, so rbPH alone tells the choice.
    rbCamara->setChecked(true);
    rbPH = new QRadioButton(tr("PH"), this);
    rbPH->setObjectName(QStringLiteral("rbPH"));
    btnIncluirAnomalia = new QPushButton(tr("Incluir Anomalia"), this);
    btnIncluirAnomalia->setObjectName(QStringLiteral("btnIncluirAnomalia"));
    btnIncluirAnomalia->setToolTip(tr("Incluir Anomalia"));
    btnExcluirAnomalia = new QPushButton(tr("Excluir Anomalia"), this);
    btnExcluirAnomalia->setObjectName(QStringLiteral("btnExcluirAnomalia"));
    btnExcluirAnomalia->setToolTip(tr("Excluir Anomalia"));
    connectGuarded(btnIncluirAnomalia, &QPushButton::clicked, this, [this](bool) { btnIncluirAnomaliaClick(); });
    connectGuarded(btnExcluirAnomalia, &QPushButton::clicked, this, [this](bool) { btnExcluirAnomaliaClick(); });

    gd->addWidget(grdAnomalias, 1);
    auto *radios = new QVBoxLayout;
    radios->addWidget(rbCamara);
    radios->addWidget(rbPH);
    radios->addStretch(1);
    gd->addLayout(radios);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnIncluirAnomalia);
    botoes->addWidget(btnExcluirAnomalia);
    botoes->addStretch(1);
    gd->addLayout(botoes);
    atualizarBotoes();

    // The reason choice: a fresh multiple-selection search without its row count strip and its
    // "&Tabela" button, choosing the code (column 1), searching the description (column 2).
    escolherMotivos = [this](const QString &sql, const QVariantMap &parametros) {
        TF_PesquisaMultiplaSelecao pesquisa(window());
        pesquisa.Panel2->hide();
        pesquisa.ToolButton2->hide();
        pesquisa.setTitulos(TAnomaliasCarcaca::titulosMotivos());
        for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
            pesquisa.Query->setParam(p.key(), p.value());
        return pesquisa.Open(sql, 1, 2, 3);
    };
}

void TGrupoAnomalias::atualizarBotoes()
{
    const DataSet &itens = m_itens.itens();
    const DataSet &historico = m_anomalias.Q_HistoricoAnomalia();
    btnIncluirAnomalia->setEnabled(itens.isActive() && itens.currentRow() >= 0);
    btnExcluirAnomalia->setEnabled(historico.isActive() && historico.currentRow() >= 0);
}

void TGrupoAnomalias::btnIncluirAnomaliaClick()
{
    // A half being typed into is saved first; a refused save has told the user why.
    if (!m_itens.postar() || m_itens.itens().currentRow() < 0 || !escolherMotivos)
        return;
    // Set before consultaMotivos() and incluir(), so that both find the point chosen now and not
    // one left from an earlier inclusion.
    m_anomalias.pontoControle =
        rbPH->isChecked() ? TAnomaliasCarcaca::PontoControle::PH : TAnomaliasCarcaca::PontoControle::Camara;
    const TAnomaliasCarcaca::ConsultaMotivos consulta = m_anomalias.consultaMotivos();
    const std::optional<QStringList> motivos = escolherMotivos(consulta.sql, consulta.parametros);
    // Cancel gives nullopt, confirming without a choice an empty list; both end here, before
    // anything is inserted.
    if (!motivos || motivos->isEmpty())
        return;
    m_anomalias.incluir(*motivos);
    atualizarBotoes();
}

void TGrupoAnomalias::btnExcluirAnomaliaClick()
{
    if (!m_itens.postar())
        return;
    // Read before the removal: once atualizarBotoes() disables the button, Qt takes the focus from
    // it and hasFocus() would answer false.
    const bool comFoco = btnExcluirAnomalia->hasFocus();
    m_anomalias.excluir();
    atualizarBotoes();
    // The last anomaly gone, the button is disabled and Qt would hand its focus on to the
    // header's first field: the user goes on in the halves' grid instead.
    if (comFoco && !btnExcluirAnomalia->isEnabled())
        emit focoLiberado();
}

} // namespace zorla

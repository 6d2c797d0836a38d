/*
 * Shows, in a modal dialog, the weighing entries recorded for one item, the scale frames of the
 * selected entry and the result of checking the chain of each station found among those entries.
 * executar takes the item from the sheet's current row and runs the dialog. The constructor builds
 * the widgets, loads m_entradas and checks the chains, so moving between rows later works from
 * memory. Each row change calls mostrarQuadros, which looks the entry up in m_entradas by row
 * number, so the grid and the list must keep the same order.
 */
#include "ph/evidence/TF_EvidenciaPesagem.h"

#include "ph/evidence/TCadeiaEvidencia.h"
#include "ph/sheet/TContextoFolha.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/MensagemPadrao.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorla {

namespace {

// The parent owns the grid, but the caller still has to place it in a layout. Cells can't be
// edited, and one whole row is selected at a time.
QTableWidget *novaGrade(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The item has no owner until setItem hands it to a table, so each result must go straight into a
// grid.
QTableWidgetItem *celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *i = new QTableWidgetItem(texto);
    i->setTextAlignment(alinhamento);
    return i;
}

QString pesoTexto(const QVariant &kg)
{
    if (kg.isNull() || !kg.isValid())
        return QString();
    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    return local.toString(kg.toDouble(), 'f', 3);
}

} // namespace

TF_EvidenciaPesagem::TF_EvidenciaPesagem(Connection &conexao, const QVariant &item, const QString &descricaoBanda,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_EvidenciaPesagem"));
    setWindowTitle(tr("Evidência da Pesagem"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(tr("Banda %1").arg(descricaoBanda), this);
    titulo->setObjectName(QStringLiteral("lblBanda"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    grdEntradas = novaGrade(this, QStringLiteral("grdEntradas"),
                            {tr("Estação"), tr("Seq."), tr("Tipo"),
                             tr("Data/Hora"), tr("Bruto"), tr("Tara"),
                             tr("Líquido"), tr("Usuário"), tr("Estorna"),
                             tr("Hash")});
    raiz->addWidget(grdEntradas, 1);
    lblObservacao = new QLabel(this);
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    lblObservacao->setWordWrap(true);
    raiz->addWidget(lblObservacao);
    auto *rotuloQuadros = new QLabel(tr("Últimos quadros da balança antes da confirmação"), this);
    raiz->addWidget(rotuloQuadros);
    grdQuadros = novaGrade(this, QStringLiteral("grdQuadros"),
                           {tr("Chegada"), tr("Peso lido"), tr("Estável"),
                            tr("Texto recebido")});
    raiz->addWidget(grdQuadros, 1);
    lblCadeia = new QLabel(this);
    lblCadeia->setObjectName(QStringLiteral("lblCadeia"));
    lblCadeia->setWordWrap(true);
    raiz->addWidget(lblCadeia);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnFechar = new QPushButton(tr("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    // Row i of the grid is entry i of this list. Sorting the grid, or changing the list after this
    // point, would make mostrarQuadros show the frames of another entry.
    m_entradas = TEvidenciaPesagem::entradasDoItem(conexao, item);
    grdEntradas->setRowCount(m_entradas.size());
    // Stations in order of first appearance, without repeats, so that each chain is checked once:
    // entries from A, B, A lead to two checks.
    QStringList estacoes;
    for (int i = 0; i < m_entradas.size(); ++i) {
        const TEvidenciaPesagem::Entrada &e = m_entradas.at(i);
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        grdEntradas->setItem(i, 0, celula(e.nomeTerminal));
        grdEntradas->setItem(i, 1, celula(QString::number(e.sequencia), direita));
        grdEntradas->setItem(i, 2, celula(TEvidenciaPesagem::descricaoTipo(e.tipo)));
        grdEntradas->setItem(i, 3, celula(e.dataRegistro.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz"))));
        grdEntradas->setItem(i, 4, celula(pesoTexto(e.bruto), direita));
        grdEntradas->setItem(i, 5, celula(pesoTexto(e.tara), direita));
        grdEntradas->setItem(i, 6, celula(pesoTexto(e.liquido), direita));
        grdEntradas->setItem(i, 7, celula(e.usuario));
        // An id of 0 means that the entry reverses nothing, and the cell stays blank.
        grdEntradas->setItem(i, 8, celula(e.idEvidenciaEstornada ? QString::number(e.idEvidenciaEstornada) : QString()));
        // Only the first 16 characters fit the column comfortably; the tooltip carries the whole
        // hash.
        grdEntradas->setItem(i, 9, celula(e.hash.left(16)));
        grdEntradas->item(i, 9)->setToolTip(e.hash);
        if (!estacoes.contains(e.nomeTerminal))
            estacoes.append(e.nomeTerminal);
    }
    grdEntradas->resizeColumnsToContents();

    QStringList cadeias;
    bool integras = true;
    for (const QString &estacao : estacoes) {
        // The check runs before the results are combined, so a broken chain doesn't stop the
        // remaining stations from being checked and reported. With A whole and B broken, both
        // lines appear and the whole label turns red.
        const TCadeiaEvidencia::Resultado r = TCadeiaEvidencia::verificar(conexao, estacao);
        integras = integras && r.integra();
        cadeias << tr("Cadeia da estação %1: %2").arg(estacao, r.mensagem);
    }
    if (m_entradas.isEmpty())
        cadeias << tr("Nenhuma evidência de pesagem para esta banda.");
    lblCadeia->setText(cadeias.join(QLatin1Char('\n')));
    lblCadeia->setStyleSheet(integras ? QStringLiteral("QLabel { color: #006000; font-weight: bold; }")
                                      : QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));

    // Connected before the first selection below, because that selection is what fills the frames
    // grid.
    connect(grdEntradas, &QTableWidget::currentCellChanged, this, [this](int linha) { mostrarQuadros(linha); });
    // Starts on the last entry: with three entries, row 2 is selected. Without entries there is no
    // cell to select and no signal, so the empty state is set by a direct call.
    if (!m_entradas.isEmpty())
        grdEntradas->setCurrentCell(m_entradas.size() - 1, 0);
    else
        mostrarQuadros(-1);
    resize(900, 560);
}

void TF_EvidenciaPesagem::mostrarQuadros(int linha)
{
    // Dropping all rows first also deletes the previous entry's cells, so no old frame remains
    // when the new entry has fewer frames or the row is out of range. The row is -1 when the grid
    // has no current cell.
    grdQuadros->setRowCount(0);
    if (linha < 0 || linha >= m_entradas.size()) {
        lblObservacao->clear();
        return;
    }
    const TEvidenciaPesagem::Entrada &e = m_entradas.at(linha);
    lblObservacao->setText(e.observacao);
    grdQuadros->setRowCount(e.quadros.size());
    for (int i = 0; i < e.quadros.size(); ++i) {
        const TQuadrosBalanca::Quadro &q = e.quadros.at(i);
        // The arrival is stored as milliseconds since the epoch and shown in local time, like the
        // entry's own date.
        grdQuadros->setItem(i, 0, celula(QDateTime::fromMSecsSinceEpoch(q.chegadaMs).toString(QStringLiteral("HH:mm:ss.zzz"))));
        // A frame may carry no weight. It then shows "-" here and a blank in the stability column,
        // as estavel is consulted only along with a weight.
        grdQuadros->setItem(i, 1, celula(q.peso ? pesoTexto(*q.peso) : QStringLiteral("-"), Qt::AlignRight | Qt::AlignVCenter));
        grdQuadros->setItem(i, 2, celula(q.peso ? (q.estavel ? tr("Sim") : tr("Não")) : QString()));
        grdQuadros->setItem(i, 3, celula(TEvidenciaPesagem::textoLegivel(q.bruto)));
    }
    grdQuadros->resizeColumnsToContents();
}

void TF_EvidenciaPesagem::executar(TContextoFolha &folha)
{
    DataSet &ds = folha.itens().itens();
    // An open dataset can still be empty or have no current row; all three cases end in the
    // message, before any field is read.
    if (!ds.isActive() || ds.isEmpty() || ds.currentRow() < 0) {
        mostrarMensagemPadrao(tr("Escolha uma banda para ver a evidência da pesagem."), 27, true);
        return;
    }
    // The dialog lives on the stack, so the modal run has to last until it closes. The id and the
    // caption are taken from the current row here, and the dialog keeps no reference to the
    // dataset.
    TF_EvidenciaPesagem dialogo(folha.itens().conexao(), ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")),
                                ds.value(QStringLiteral("LOTE_SEQ_BANDA")).toString().trimmed(), folha.janela());
    ExecucaoModal::executar(dialogo);
}

} // namespace zorla

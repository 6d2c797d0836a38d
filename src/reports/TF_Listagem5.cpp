/*
 * Turns a grid on screen into a banded report with the same visible columns, order and widths.
 * CriaRelatorio() builds the heading and detail elements and installs `valor`, which reads each
 * cell from the grid's dataset only when the page is painted. instalarNaListaPadrao() connects
 * this to the entry grids, building a list and showing it in the preview for each request.
 */
#include "reports/TF_Listagem5.h"

#include "forms/templates/TF_EntryGrid5.h"
#include "reports/TF_Preview.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/DisplayFormat.h"
#include "db/Field.h"

#include <QHeaderView>
#include <QTableView>

namespace zorla {

namespace {

bool ehTexto(QMetaType::Type t)
{
    return t == QMetaType::QString;
}

bool ehDataHora(QMetaType::Type t)
{
    return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

} // namespace

TF_Listagem5::TF_Listagem5()
{
    ShapeCabecalho().habilitado = false;
    ShapeRodape().habilitado = false;
    // Each height leaves room for its elements: headings end at 2 + 14 = 16 and values at 1 + 13 =
    // 14.
    cabecalhoColunas.altura = 18;
    detalhe.altura = 15;
}

bool TF_Listagem5::CriaRelatorio(QTableView *grid, Grade tipo)
{
    auto *modelo = grid ? qobject_cast<DataSetModel *>(grid->model()) : nullptr;
    DataSet *dados = modelo ? modelo->dataSet() : nullptr;
    if (!dados)
        return false;
    m_modelo = modelo;
    // Cleared so that a second call replaces the columns instead of adding to them.
    cabecalhoColunas.elementos.clear();
    detalhe.elementos.clear();

    QHeaderView *cabecalho = grid->horizontalHeader();
    double esquerda = 0;
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        // Walks the columns as the user sees them: one dragged to the front prints first, while
        // its names and origem keep the model's column number.
        const int coluna = cabecalho->logicalIndex(visual);
        // A hidden column has no width on screen, so it would print as nothing.
        if (grid->isColumnHidden(coluna))
            continue;
        const double largura = grid->columnWidth(coluna);
        const Field *campo = dados->findField(modelo->columns().at(coluna).field);
        const QMetaType::Type t = campo ? campo->type() : QMetaType::UnknownType;
        // Numbers go right in every grid kind; texts, dates and times do so only outside
        // Grade::Simples. A QString column is thus left-aligned there and right-aligned in a
        // TabelaView.
        const bool direita = (campo && campo->isNumeric())
                             || (tipo != Grade::Simples && (ehTexto(t) || ehDataHora(t)));

        Elemento titulo;
        titulo.nome = QStringLiteral("Titulo%1").arg(coluna);
        titulo.texto = modelo->headerData(coluna, Qt::Horizontal).toString();
        titulo.geometria = QRectF(esquerda, 2, largura, 14);
        titulo.negrito = true;
        titulo.alinhamento = direita ? Qt::AlignRight : Qt::AlignLeft;
        Elemento dado;
        dado.nome = QStringLiteral("Dado%1").arg(coluna);
        dado.tipo = Tipo::Dado;
        dado.origem = coluna;
        dado.geometria = QRectF(esquerda, 1, largura, 13);
        dado.alinhamento = titulo.alinhamento;

        // The first column that overflows portrait turns the page: widths of 300, 300 and 200 need
        // 800, more than the 718 or so of A4 with 10 mm margins. The footer items move only at
        // that turn, so they shift once. All four names must exist in rodapePagina, because
        // elemento() returns null for an unknown one.
        if (esquerda + largura > larguraBanda() && orientacao() == QPageLayout::Portrait) {
            setOrientacao(QPageLayout::Landscape);
            for (const char *nome : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
                rodapePagina.elemento(QLatin1String(nome))->geometria.translate(deslocamentoPaisagem, 0);
        }
        // A column too wide even now is left out and esquerda stays put, so a narrower one after
        // it can take the space. With 1047 available and 900 used, a 200 column is dropped and a
        // following 100 column prints at 900.
        if (esquerda + largura > larguraBanda())
            continue;
        cabecalhoColunas.elementos << titulo;
        detalhe.elementos << dado;
        esquerda += largura;
    }

    registros = dados->recordCount();
    // Runs for each cell at painting time, possibly after the data has changed; a missing model,
    // dataset, field or record gives an empty text.
    valor = [this](int registro, const Elemento &e) -> QString {
        if (!m_modelo || !m_modelo->dataSet())
            return QString();
        DataSet *ds = m_modelo->dataSet();
        const DataSetModel::Column &c = m_modelo->columns().at(e.origem);
        const Field *f = ds->findField(c.field);
        if (!f || registro >= ds->recordCount())
            return QString();
        // The field's display text, as a data-bound report text shows it (check boxes included).
        return DisplayFormat::format(ds->valueAt(registro, f->index()),
                                     c.displayFormat.isEmpty() ? f->displayFormat() : c.displayFormat, m_modelo->locale());
    };
    return true;
}

// Gives the headings in printed order, without hidden columns or those that did not fit.
QStringList TF_Listagem5::colunas() const
{
    QStringList l;
    for (const Elemento &e : cabecalhoColunas.elementos)
        l << e.texto;
    return l;
}

void TF_Listagem5::instalarNaListaPadrao()
{
    TF_EntryGrid5::setListagemPadrao([](TF_EntryGrid5 &owner, QTableView *grid, const QString &titulo) {
        // A grid that is neither Grid nor cxGridTV is treated as a BandedView.
        const Grade tipo = grid == owner.Grid       ? Grade::Simples
                           : grid == owner.cxGridTV ? Grade::TabelaView
                                                    : Grade::BandedView;
        // Declared before the preview, so it is destroyed after it and the preview never outlives
        // its report.
        TF_Listagem5 listagem;
        if (!listagem.CriaRelatorio(grid, tipo))
            return;
        listagem.setTitulo(titulo);
        TF_Preview previa(&owner);
        previa.Execute(listagem);
    });
}

} // namespace zorla

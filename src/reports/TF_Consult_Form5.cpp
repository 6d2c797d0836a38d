/*
 * Builds the query window's extra toolbar buttons and reorders a grid's query on a title click.
 * The reordering goes from the grid's model to its DataSet, rewrites the SQL lines and reopens the
 * query with them.
 */
#include "reports/TF_Consult_Form5.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "forms/templates/OrdenacaoSql.h"

#include <QApplication>
#include <QTableView>
#include <QToolButton>

namespace zorla {

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    barra().divisor();
    B_Localiza = barra().botao(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    b_detalhe = barra().botao(QStringLiteral("b_detalhe"), tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    b_imprime = barra().botao(QStringLiteral("b_imprime"), tr("&Imprime"), tr("Imprimir os dados da consulta"));
    b_grafico = barra().botao(QStringLiteral("b_grafico"), tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    b_detalhe->hide();
    b_imprime->hide();
    b_grafico->hide();
    // The lambda makes a virtual call, so a descendant's override runs without connecting the
    // button again.
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // Focus in another window is left alone.
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(QTableView *grid, int column)
{
    // The destructor restores the cursor on each way out, including the early return and an
    // exception from open().
    struct CursorEspera
    {
        CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    } cursor;
    auto *m = grid ? qobject_cast<DataSetModel *>(grid->model()) : nullptr;
    DataSet *ds = m ? m->dataSet() : nullptr;
    // Nothing happens for a grid without a DataSetModel and dataset, or for a column outside the
    // model's list.
    if (!ds || column < 0 || column >= m->columns().size())
        return;
    const QString campo = OrdenacaoSql::nomeColuna(*ds, m->columns().at(column).field);
    QStringList linhas = ds->sql();
    OrdenacaoSql::ordenar(linhas, campo, OrdenacaoSql::Regra::Detalhe);
    // The rows are fetched again in the new order, so the dataset is closed before its SQL is
    // replaced.
    ds->close();
    ds->setSql(linhas);
    ds->open();
}

} // namespace zorla

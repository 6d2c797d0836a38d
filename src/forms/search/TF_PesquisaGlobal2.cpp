/*
 * Adapts the common search dialog to a variant with its own operator list and button text, in
 * which the ROWID column stays visible. The base class does the searching and calls the overrides
 * here to fill the drop-down and lay out the grid.
 */
#include "forms/search/TF_PesquisaGlobal2.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <QComboBox>
#include <QTableView>
#include <QToolButton>

namespace zorla {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    // An alias of the base button, so the base's connections and enabling rules still apply to it.
    B_Pesquisa = B_Localiza;
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    // Filled again because the base constructor ran before this class existed and so used its own
    // operadores().
    preencherOperadores();

}

QStringList TF_PesquisaGlobal2::operadores() const
{
    return TF_PesquisaGlobalSql::operadores2();
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // A ROWID column stays in the column list and the grid.
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

// The base has to run first: it creates the columns and hides ROWID, which the loop then undoes.
void TF_PesquisaGlobal2::configurarColunas()
{
    TF_PesquisaGlobal5::configurarColunas();
    for (int i = 0; i < DS_Query->columnCount(); ++i)
        DBGrid1->setColumnHidden(i, false);
    ajustarLarguras(); // the ROWID column shown takes its room too
}

} // namespace zorla

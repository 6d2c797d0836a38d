#pragma once

#include "forms/search/TF_PesquisaGlobal5.h"

namespace zorla {

// The older search dialog: "Contendo" first among the operators, a "&Pesquisar" button, no
// ordering column, a ROWID column treated like any other, and a search never chooses a single
// row by itself.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QToolButton *B_Pesquisa = nullptr; // the search button ("&Pesquisar")

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    QStringList operadores() const override;
    bool escolheLinhaUnica() const override { return false; }
    void configurarColunas() override;
    void removerRowid() override {}
};

} // namespace zorla

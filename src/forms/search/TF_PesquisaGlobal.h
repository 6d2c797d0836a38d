#pragma once

#include "forms/search/TF_PesquisaGlobal5.h"

class QRadioButton;

namespace zorla {

// The oldest search dialog: the caller prepares Query itself (its text holds a parameter named
// WordSearch), names the result column in ResultField and says whether the search panel is
// wanted (WordSearch). The typed text, trimmed and in capitals, reaches the query only as the
// value of that parameter.
class TF_PesquisaGlobal : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QString ResultField;
    bool WordSearch = false;
    // Every column value of the chosen row (after OK).
    QVariantList Results;
    QVariant GetResults(int index) const; // from 1

    QRadioButton *rbConteudo = nullptr;
    QRadioButton *rbIniciado = nullptr;
    QRadioButton *rbFinalizado = nullptr;

    // Value of column ResultField of the chosen row; null on Cancel.
    QVariant Open();

    void B_LocalizaClick() override;
    void DBGrid1TitleClick(int column) override;

    static const QString mensagemErroFiltro; // "Erro no filtro!"
};

} // namespace zorla

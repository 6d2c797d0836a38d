#pragma once

#include "forms/templates/TF_Single_Form5.h"

class QTableView;
class QToolButton;

namespace zorla {

// Consult template: a single screen (minimise and maximise allowed) with "&Sair", a divider and
// "&Localizar", "&Detalhes", "&Imprime" and "&Gráfico". "&Localizar" takes the focus off the
// focused control, which commits an edit in progress; descendants add what it does. The other
// three have no action in the template and stay hidden until a descendant gives them one.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza = nullptr;
    QToolButton *b_detalhe = nullptr;
    QToolButton *b_imprime = nullptr;
    QToolButton *b_grafico = nullptr;

    virtual void B_LocalizaClick();
    // Title click of a plain grid: orders the grid's query by the column's field, ascending.
    void CliqueTitulo(QTableView *grid, int column);
};

} // namespace zorla

#pragma once

#include "reports/TF_Relatorio_Default5.h"

#include <QPointer>

class QTableView;

namespace zorla {

class DataSetModel;

// The default listing of a list screen: the columns of one of its grids, as the grid shows them
// (caption, width, order), one detail line per record of the grid's dataset, on the module's
// report page without its two rules.
class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    // Which kind of grid the columns come from; the kinds differ in which columns count and in
    // how texts and dates are aligned.
    enum class Grade {
        Simples,      // plain data grid: numbers right, everything else left
        TabelaView,   // grid table view: numbers, texts and dates right
        BandedView    // banded table view: as the table view
    };

    // Offsets of the footer's date and page items when the page turns landscape: the band grows
    // by the difference of A4's sides (87 mm).
    static constexpr double deslocamentoPaisagem = 328;

    TF_Listagem5();

    // Fills the column header and detail bands from grid. A column that does not fit a portrait
    // page turns the page landscape; one that still does not fit is left out (the next columns
    // may still fit). False, and nothing built, when the grid has no dataset.
    bool CriaRelatorio(QTableView *grid, Grade tipo = Grade::Simples);

    // Makes the list template's print button preview this listing of its grid.
    static void instalarNaListaPadrao();

    // Captions of the columns built, in order.
    QStringList colunas() const;

private:
    QPointer<DataSetModel> m_modelo;
};

} // namespace zorla

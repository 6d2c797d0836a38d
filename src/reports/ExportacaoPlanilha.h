#pragma once

#include <QString>

namespace zorla {

class DataSet;

// A dataset's rows written to an Excel 2007 workbook (libxlsxwriter), one sheet: a heading row
// with the fields' display names, then one row per record from the first. The dataset's current
// record does not move. The file is written whole or not at all (ArquivoDestino); a failure
// raises Falha with the reason.
class ExportacaoPlanilha
{
public:
    // Sheet "Relatório". Floating fields as numbers, integer fields as whole numbers, dates and
    // date-times as dates, anything else as the text the field shows.
    static void gravarTipada(const DataSet &dados, const QString &caminho);

    // The older export: the first `numeroColunas` fields (all when 0); each value written as a
    // number when its text reads as one, else as a date when it reads as one, else as text. A
    // column narrower than its heading gets the heading's length + 3; narrower than a value, the
    // value's length + 5 (in characters).
    static void gravarPorTexto(const DataSet &dados, const QString &caminho, int numeroColunas);
};

} // namespace zorla

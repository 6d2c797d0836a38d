#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace zorla {

// A report that can paint itself page by page: the preview (QPrintPreviewWidget), a printer
// (QPrinter through CUPS) and a PDF file (QPdfWriter) all receive the same painting. The report
// owns its data for the time of one print; the caller owns the device.
class Relatorio
{
public:
    virtual ~Relatorio() = default;

    // Page size, orientation and margins (millimetres) the report is laid out for.
    virtual QPageLayout layoutPagina() const = 0;
    // Document name shown by the print queue and stored as the PDF title.
    virtual QString nomeDocumento() const = 0;
    // Paints every page on device, whose page layout the caller has set from layoutPagina().
    // Returns the number of pages painted (0: nothing could be painted). Query failures
    // propagate to the caller. A device with page ranges (a printer after the user chose pages
    // in the printer dialog) receives only those pages: paint through PaginasRelatorio.
    virtual int imprimir(QPagedPaintDevice &device) = 0;
};

} // namespace zorla

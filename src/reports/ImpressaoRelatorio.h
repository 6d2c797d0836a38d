#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace zorla {

class Relatorio;

// A report on paper: the printer it goes to, the printer dialog, and the printing itself.
// Printers are CUPS queues reached through QPrinter.
class ImpressaoRelatorio
{
public:
    // A printer on the application's current printer (ImpressoraAtual), or on the system's default
    // queue when none was picked or the picked one is gone. Falha when the station has no printer.
    static std::unique_ptr<QPrinter> novaImpressora();
    // The printer dialog on impressora, with its page ranges. The printer chosen becomes the
    // application's current printer. False when the user cancelled.
    static bool configurar(QPrinter &impressora, QWidget *parent);
    // Prints the report on impressora (its page layout and document name taken from the report),
    // only the pages in the printer's ranges when it has any, in the printer's default colour
    // mode. Returns the pages printed; Falha when nothing could be printed. A printer whose queue
    // is stopped gets the job, and the user a warning that it waits there.
    static int imprimir(Relatorio &relatorio, QPrinter &impressora);
    // The printer's own default colour mode, for every way a report reaches it.
    static void usarCorPadrao(QPrinter &impressora);
};

} // namespace zorla

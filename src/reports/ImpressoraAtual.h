#pragma once

#include <QString>

namespace zorla {

// The application's current printer: the queue reports print on and that a label sent "to the
// spooler" without a name goes to. Empty means the system's default queue. It changes when the
// user picks a printer in a printer dialog, and when a raw label send finds a queue by name (that
// queue then stays current, as the station's label printing expects). Label jobs read and set it
// from their own threads.
class ImpressoraAtual
{
public:
    static QString nome();
    static void definir(const QString &nome);
    // Back to the system's default queue.
    static void limpar() { definir(QString()); }
};

} // namespace zorla

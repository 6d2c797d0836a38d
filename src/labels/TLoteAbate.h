#pragma once

#include <QVariant>

namespace zorla {

// One slaughter lot and the pieces of it that went into a box. A label request carries a list of
// them (TEtiqueta::listaLoteAbate); the job writes them to the box's first label and lets go of
// the list.
struct TLoteAbate
{
    QVariant idLoteAbate;    // key of zorla_pec.lote_abate
    QVariant quantidadePeca; // pieces of that lot in the box
};

} // namespace zorla

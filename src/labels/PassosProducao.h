#pragma once

#include "labels/PassosEtiqueta.h"

namespace zorla {

// The steps every label job of the module runs: box numbering and box records, the production
// validations, and the slaughter register's mark for carcass labels. The module installs them
// once when it is loaded (TGeraEtiquetaTesteira::setPassos); a request still runs only the steps
// its switches ask for.
class PassosProducao
{
public:
    static PassosEtiqueta passos();
};

} // namespace zorla

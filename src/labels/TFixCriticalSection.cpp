#include "labels/TFixCriticalSection.h"

namespace zorla {

namespace {

// A namespace-scope object: constructed when the module is loaded, destroyed when it is unloaded
// (LibExit waits for running label jobs before that).
TFixCriticalSection g_travaEtiquetas;

} // namespace

TFixCriticalSection &TFixCriticalSection::travaEtiquetas()
{
    return g_travaEtiquetas;
}

} // namespace zorla

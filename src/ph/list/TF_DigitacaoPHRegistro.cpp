// Compiled into the module itself, so that the registration is always linked in: Ex_F_DigitacaoPH
// makes its chamber closing list with this factory.
#include "host/ModuleGlobals.h"
#include "ph/list/TF_DigitacaoPH.h"

namespace {

const bool registrado = [] {
    zorla::ModuleGlobals::setChamberListFactory([] { return new zorla::TF_DigitacaoPH; });
    return true;
}();

} // namespace

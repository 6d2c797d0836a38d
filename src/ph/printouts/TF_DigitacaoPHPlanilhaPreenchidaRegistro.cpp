// Compiled into the module itself, so that the registration is always linked in: the chamber
// closing list prints its pH sheets through this dialog.
#include "ph/printouts/TF_DigitacaoPHPlanilhaPreenchida.h"

namespace {

const bool registrado = [] {
    zorla::TF_DigitacaoPHPlanilhaPreenchida::registrar();
    return true;
}();

} // namespace

// Compiled into the module itself, so that the registration is always linked in: the chamber
// closing list opens the pH sheet through this factory.
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"

namespace {

const bool registrado = [] {
    zorla::TF_DigitacaoPHDetalhe::registrar();
    return true;
}();

} // namespace

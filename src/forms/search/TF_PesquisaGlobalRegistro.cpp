// Compiled into the module itself, so that the registrations are always linked in: the four
// shared search dialogs are made by the module at load (and freed by LibExit), and the list
// template's "&Filtro" opens TF_FiltroGlobal2.
#include "forms/search/TF_FiltroGlobal2.h"
#include "forms/search/TF_PesquisaGlobal.h"
#include "forms/search/TF_PesquisaGlobal2.h"
#include "forms/search/TF_PesquisaGlobal5.h"
#include "forms/search/TF_PesquisaGlobal5Report.h"
#include "host/ModuleGlobals.h"

namespace {

const bool registrado = [] {
    using zorla::ModuleGlobals;
    ModuleGlobals::setSingletonFactory(ModuleGlobals::F_PesquisaGlobal, [] { return new zorla::TF_PesquisaGlobal; });
    ModuleGlobals::setSingletonFactory(ModuleGlobals::F_PesquisaGlobal2, [] { return new zorla::TF_PesquisaGlobal2; });
    ModuleGlobals::setSingletonFactory(ModuleGlobals::F_PesquisaGlobal5, [] { return new zorla::TF_PesquisaGlobal5; });
    ModuleGlobals::setSingletonFactory(ModuleGlobals::F_PesquisaGlobal5Report,
                                       [] { return new zorla::TF_PesquisaGlobal5Report; });
    zorla::TF_FiltroGlobal2::registrar();
    return true;
}();

} // namespace

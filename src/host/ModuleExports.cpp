// The module's exported entry points: C linkage, default visibility (everything else in the
// library is hidden). The host calls them on its UI thread in the order DBSync, any number of
// Ex_F_DigitacaoPH, LibExit. Failures reach the host as C++ exceptions derived from
// std::exception (the host shell catches them); nothing is caught here.
#include "db/Connection.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "host/LanguageDispatcher.h"
#include "host/ModuleHost.h"
#include "host/ModuleTestHooks.h"
#include "host/TDataModule_Library.h"

#define ZORLA_EXPORT extern "C" __attribute__((visibility("default")))

ZORLA_EXPORT void DBSync(void *, void *databaseHandle, void *)
{
    zorla::ModuleHost::DBSync(static_cast<PGconn *>(databaseHandle));
}

ZORLA_EXPORT void Ex_F_DigitacaoPH(void *, unsigned char modal)
{
    zorla::ModuleHost::Ex_F_DigitacaoPH(modal != 0);
}

ZORLA_EXPORT void LibExit()
{
    zorla::ModuleHost::LibExit();
}

namespace {

using zorla::ModuleGlobals;
using zorla::ModuleHost;

zorla::TDataModule_Library *dm()
{
    ModuleHost::ensureLoaded();
    return ModuleGlobals::dataModule();
}

const zorla::ModuleTestHooks hooks = {
    zorla::moduleTestHooksVersion,
    [] { return dm()->Database1().params(); },
    [](const QString &name) { return dm()->Database1().param(name); },
    [] { return dm()->Database1().handle(); },
    [] { return dm()->siLangDispatcher_Main()->activeLanguage(); },
    [] { return dm()->siLangDispatcher_Main()->translatorInstalled(); },
    [](ModuleGlobals::WidgetFactory f) { ModuleGlobals::setChamberListFactory(std::move(f)); },
    [] { return ModuleGlobals::chamberList(); },
    [] { return ModuleHost::listasNaoModais(); },
    [](int which, ModuleGlobals::Factory f) { ModuleGlobals::setSingletonFactory(ModuleGlobals::Singleton(which), std::move(f)); },
    [](int which) { return ModuleGlobals::singleton(ModuleGlobals::Singleton(which)); },
    []() -> QObject * { return ModuleGlobals::dataModule(); },
    [] { return ModuleHost::isLoaded(); },
    [](int answer) { zorla::Dialogs::setNextAnswer(zorla::Dialogs::Answer(answer)); },
    [] { return zorla::Dialogs::shownTexts(); },
    [] {
        zorla::Dialogs::clearShown();
        zorla::Dialogs::clearNextAnswers();
    },
    [] { return zorla::Guard::hasHandler(); },
};

} // namespace

// Test-only: see ModuleTestHooks.h.
ZORLA_EXPORT const zorla::ModuleTestHooks *zorla_module_test_hooks()
{
    return &hooks;
}

/*
 * Reads and writes the one State that holds the module's factories and weak pointers to its
 * objects. Nothing is created or freed here, and setting a factory leaves an existing object as it
 * is.
 */
#include "host/ModuleGlobals.h"

#include "host/LanguageDispatcher.h"
#include "host/ModuleGlobalsState.h"
#include "host/TDataModule_Library.h"

namespace zorla {

ModuleGlobals::State &ModuleGlobals::state()
{
    // Built on first use: factories are registered from static initialisers of other files.
    static State s;
    return s;
}

void ModuleGlobals::setSingletonFactory(Singleton which, Factory factory)
{
    // An index outside the slots, SingletonCount included, is ignored and its factory discarded.
    if (which >= 0 && which < SingletonCount)
        state().factories[which] = std::move(factory);
}

QObject *ModuleGlobals::singleton(Singleton which)
{
    if (which < 0 || which >= SingletonCount)
        return nullptr;
    // The slot is a QPointer, so it reads null once the object is deleted, whoever deleted it.
    return state().singletons[which].data();
}

void ModuleGlobals::setChamberListFactory(WidgetFactory factory)
{
    state().chamberListFactory = std::move(factory);
}

bool ModuleGlobals::hasChamberListFactory()
{
    return static_cast<bool>(state().chamberListFactory);
}

QWidget *ModuleGlobals::chamberList()
{
    return state().chamberList.data();
}

TDataModule_Library *ModuleGlobals::dataModule()
{
    return state().dataModule.data();
}

LanguageDispatcher *ModuleGlobals::languageDispatcher()
{
    auto *dm = dataModule();
    return dm ? dm->siLangDispatcher_Main() : nullptr;
}

int ModuleGlobals::language()
{
    auto *d = languageDispatcher();
    // Without a data module the language reads as 1.
    return d ? d->activeLanguage() : LanguageDispatcher::Portuguese;
}

} // namespace zorla

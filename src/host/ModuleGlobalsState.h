#pragma once

// Storage behind ModuleGlobals; only the module's lifecycle code (ModuleHost) includes this.

#include "host/ModuleGlobals.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

namespace zorla {

struct ModuleGlobals::State
{
    std::array<Factory, SingletonCount> factories;
    std::array<QPointer<QObject>, SingletonCount> singletons;
    WidgetFactory chamberListFactory;
    QPointer<QWidget> chamberList;
    QPointer<TDataModule_Library> dataModule;
};

} // namespace zorla

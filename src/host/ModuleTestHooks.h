#pragma once

// A window into the loaded module for tests that load libdigitacaoph.so like the host does. The
// module links its own copies of the access layer and the dialog facade with hidden symbols, so a
// test cannot reach them by linking those libraries: it asks the module through this table,
// exported as the one extra symbol zorla_module_test_hooks. Production hosts never call it.

#include "host/ModuleGlobals.h"

#include <QList>
#include <QString>
#include <QStringList>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace zorla {

struct ModuleTestHooks
{
    int version;
    // Database1
    QStringList (*parametros)();
    QString (*parametro)(const QString &name);
    PGconn *(*sessao)();
    // siLangDispatcher_Main
    int (*idioma)();
    bool (*tradutorInstalado)();
    // Module globals
    void (*setChamberListFactory)(ModuleGlobals::WidgetFactory factory);
    QWidget *(*chamberList)();
    QList<QWidget *> (*listasNaoModais)();
    void (*setSingletonFactory)(int which, ModuleGlobals::Factory factory);
    QObject *(*singleton)(int which);
    QObject *(*dataModule)();
    bool (*carregado)();
    // Dialog facade of the module
    void (*enfileirarResposta)(int answer);
    QStringList (*mensagens)();
    void (*limparMensagens)();
    // Failure guard of the module
    bool (*tratamentoErrosInstalado)();
};

inline constexpr int moduleTestHooksVersion = 1;

} // namespace zorla

extern "C" {
using ZorlaModuleTestHooksFn = const zorla::ModuleTestHooks *(*)();
}

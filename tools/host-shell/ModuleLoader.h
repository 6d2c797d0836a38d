#pragma once

#include <QLibrary>
#include <QString>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace hostshell {

// The module as the shell sees it: a shared library with three C entry points.
class ModuleLoader
{
public:
    ~ModuleLoader();

    bool load(const QString &path, QString *error);
    bool isLoaded() const { return m_dbSync != nullptr; }
    QString fileName() const { return m_lib.fileName(); }

    // Each call lets a failure of the module reach the caller as an exception (the module
    // propagates database failures out of its entry points).
    void dbSync(PGconn *session);
    void openDigitacaoPH(bool modal);
    // LibExit, then unload. Safe to call twice.
    void release();

private:
    using DBSyncFn = void (*)(void *, void *, void *);
    using ExFn = void (*)(void *, unsigned char);
    using LibExitFn = void (*)();

    QLibrary m_lib;
    DBSyncFn m_dbSync = nullptr;
    ExFn m_ex = nullptr;
    LibExitFn m_libExit = nullptr;
};

} // namespace hostshell

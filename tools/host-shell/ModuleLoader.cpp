/*
 * Loads the module's library and forwards calls to its three entry points, which are held as
 * function pointers from load() until release().
 */
#include "ModuleLoader.h"

namespace hostshell {

ModuleLoader::~ModuleLoader()
{
    release();
}

bool ModuleLoader::load(const QString &path, QString *error)
{
    m_lib.setFileName(path);
    if (!m_lib.load()) {
        if (error)
            *error = m_lib.errorString();
        return false;
    }
    // Resolved into locals first, so a library that lacks one entry point leaves the fields unset
    // and isLoaded() false.
    auto dbSync = reinterpret_cast<DBSyncFn>(m_lib.resolve("DBSync"));
    auto ex = reinterpret_cast<ExFn>(m_lib.resolve("Ex_F_DigitacaoPH"));
    auto libExit = reinterpret_cast<LibExitFn>(m_lib.resolve("LibExit"));
    if (!dbSync || !ex || !libExit) {
        if (error)
            *error = QStringLiteral("%1 não exporta DBSync, Ex_F_DigitacaoPH e LibExit").arg(path);
        m_lib.unload();
        return false;
    }
    m_dbSync = dbSync;
    m_ex = ex;
    m_libExit = libExit;
    return true;
}

void ModuleLoader::dbSync(PGconn *session)
{
    if (m_dbSync)
        m_dbSync(nullptr, session, nullptr);
}

void ModuleLoader::openDigitacaoPH(bool modal)
{
    if (m_ex)
        m_ex(nullptr, modal ? 1 : 0);
}

void ModuleLoader::release()
{
    if (!m_libExit)
        return;
    // The fields are cleared before the call: if LibExit throws, the destructor's release() finds
    // nothing to call and returns at once.
    LibExitFn libExit = m_libExit;
    m_dbSync = nullptr;
    m_ex = nullptr;
    m_libExit = nullptr;
    libExit();
    m_lib.unload();
}

} // namespace hostshell

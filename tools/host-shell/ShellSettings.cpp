/*
 * Collects the connection and module settings, first from an INI file and then from the
 * environment for what the file left empty.
 */
#include "ShellSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace hostshell {

ShellSettings ShellSettings::fromFile(const QString &path, QString *warning)
{
    ShellSettings s;
    QSettings ini(path, QSettings::IniFormat);
    s.host = ini.value(QStringLiteral("session/host")).toString();
    s.port = ini.value(QStringLiteral("session/port")).toString();
    s.database = ini.value(QStringLiteral("session/database")).toString();
    s.user = ini.value(QStringLiteral("session/user")).toString();
    // Passing the current value as the default keeps "1" when the key is absent; the session keys
    // above become empty strings instead.
    s.language = ini.value(QStringLiteral("module/language"), s.language).toString();
    s.company = ini.value(QStringLiteral("module/company"), s.company).toString();
    s.modulePath = ini.value(QStringLiteral("module/path")).toString();

    const QString password = ini.value(QStringLiteral("session/password")).toString();
    if (!password.isEmpty()) {
        const auto perms = QFileInfo(path).permissions();
        const auto open = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // One group or other read or write bit is enough: mode 0640 drops the password, 0600 keeps
        // it. The remaining settings of the file still apply.
        if (perms & open) {
            if (warning)
                *warning = QStringLiteral("%1 pode ser lido por outros usuários (use chmod 600); a senha do arquivo foi ignorada.")
                               .arg(path);
        } else {
            s.password = password;
        }
    }
    return s;
}

// Call it after fromFile(), so values from the file win. An unset variable yields an empty string,
// and user and password are not touched.
void ShellSettings::fillFromEnvironment()
{
    if (host.isEmpty())
        host = qEnvironmentVariable("PGHOST");
    if (port.isEmpty())
        port = qEnvironmentVariable("PGPORT");
    if (database.isEmpty())
        database = qEnvironmentVariable("PGDATABASE");
}

} // namespace hostshell

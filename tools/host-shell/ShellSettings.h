#pragma once

#include <QString>

namespace hostshell {

// What the shell needs to open the operator's session and hand it to the module. Everything but
// the password may come from a settings file or the libpq environment (PGHOST, PGPORT, PGDATABASE);
// the password only from a settings file that nobody else can read, or from the login dialog.
struct ShellSettings
{
    QString host;
    QString port;
    QString database;
    QString user;
    QString password;
    QString language = QStringLiteral("1");   // 1 Portuguese, 2 Spanish, 3 English
    QString company = QStringLiteral("1");    // the session's company ("DEFAULT COMPANY")
    QString modulePath;

    // Reads an INI file with the sections [session] (host, port, database, user, password) and
    // [module] (language, company, path). A password in a file that group or others may read is
    // ignored (the login dialog asks instead) and the reason is put into `warning`.
    static ShellSettings fromFile(const QString &path, QString *warning);
    // Host, port and database from the libpq environment when the file gave none.
    void fillFromEnvironment();
};

} // namespace hostshell

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace hostshell {

// What the shell needs to open the operator's session and hand it to the module: one settings
// file (INI, below) whose every key may also be given as an environment variable, which wins.
//
//   [session]                       environment
//   hosts=erp1.plant,erp2.plant     ZORLA_HOSTS                  several: a primary and its standby
//   port=5432                       ZORLA_PORT                   one, or one per host
//   database=erp                    ZORLA_DATABASE
//   user=operador1                  ZORLA_USER                   the operator's login
//   passfile=/home/op/.pgpass       ZORLA_PASSFILE               libpq password file, mode 600
//   sslmode=verify-full             ZORLA_SSLMODE                default: verify-full with a CA, else require
//   sslrootcert=/etc/zorla/ca.crt   ZORLA_SSLROOTCERT
//   target_session_attrs=read-write ZORLA_TARGET_SESSION_ATTRS   default read-write (never a standby)
//   application_name=BALANCA-03     ZORLA_APPLICATION_NAME       default: the station's name
//   connect_timeout=5               ZORLA_CONNECT_TIMEOUT        seconds per host
//   [module]
//   language=1                      ZORLA_LANGUAGE               1 Portuguese, 2 Spanish, 3 English
//   company=1                       ZORLA_COMPANY
//   path=/usr/lib/.../libdigitacaoph.so  ZORLA_MODULE
//   log=journal                     ZORLA_LOG                    journal, or a folder for zorla.log
//
// A password is never taken from the file (nor from the environment): from the password file, or
// typed in the login dialog. Over a Unix socket TLS does not apply; over TCP the session is
// never plain text unless sslmode says so in as many words (disable/allow/prefer are refused).
struct ShellSettings
{
    QString host;        // one host, or several separated by commas
    QString port;
    QString database;
    QString user;
    QString password;    // only from the login dialog; cleared once the session is open
    QString passfile;
    QString sslmode;     // as given; effectiveSslMode() applies the default
    QString sslrootcert;
    QString targetSessionAttrs = QStringLiteral("read-write");
    QString applicationName;
    QString connectTimeout = QStringLiteral("5");
    QString language = QStringLiteral("1");
    QString company = QStringLiteral("1");
    QString modulePath;
    QString log;

    // Reads the file; problems (a password in it, an unreadable password file) go to `warning`.
    static ShellSettings fromFile(const QString &path, QString *warning);
    // The ZORLA_* variables over what the file gave, then libpq's PGHOST/PGPORT/PGDATABASE for
    // what is still missing.
    void applyEnvironment();
    // The file the shell reads when --settings is not given: ZORLA_SETTINGS, else
    // /etc/zorla/host-shell.ini when it exists, else ~/.config/zorla/host-shell.ini.
    static QString defaultPath();

    // sslmode with its default; an empty text when the given one would allow plain text.
    QString effectiveSslMode() const;
    // The station's name as the server's pg_stat_activity shows it: application_name, else the
    // remote client's ClientName when usable, else the computer's name, upper case.
    QString effectiveApplicationName() const;
    // libpq keyword/value pairs for the session (the password included when one was typed).
    // Empty, with the reason in `error`, when the settings are refused.
    QList<QPair<QByteArray, QByteArray>> connectionParameters(QString *error) const;
};

} // namespace hostshell

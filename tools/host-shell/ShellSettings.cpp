/*
 * Gathers the shell's settings and turns them into libpq connection options. The keys table ties
 * each INI key and environment variable to a field; fromFile() and applyEnvironment() walk the
 * same table and must run in that order for the environment to win. connectionParameters() then
 * applies the defaults for TLS mode and application name, drops blank values and returns an empty
 * list when the password file or the TLS mode is refused.
 */
#include "ShellSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

namespace hostshell {

namespace {

// The member pointer lets one loop fill any field, so a new text setting needs a row in keys and a
// field in ShellSettings.
struct Key
{
    const char *ini;
    const char *env;
    QString ShellSettings::*field;
};

const Key keys[] = {
    {"session/hosts", "ZORLA_HOSTS", &ShellSettings::host},
    {"session/port", "ZORLA_PORT", &ShellSettings::port},
    {"session/database", "ZORLA_DATABASE", &ShellSettings::database},
    {"session/user", "ZORLA_USER", &ShellSettings::user},
    {"session/passfile", "ZORLA_PASSFILE", &ShellSettings::passfile},
    {"session/sslmode", "ZORLA_SSLMODE", &ShellSettings::sslmode},
    {"session/sslrootcert", "ZORLA_SSLROOTCERT", &ShellSettings::sslrootcert},
    {"session/target_session_attrs", "ZORLA_TARGET_SESSION_ATTRS", &ShellSettings::targetSessionAttrs},
    {"session/application_name", "ZORLA_APPLICATION_NAME", &ShellSettings::applicationName},
    {"session/connect_timeout", "ZORLA_CONNECT_TIMEOUT", &ShellSettings::connectTimeout},
    {"module/language", "ZORLA_LANGUAGE", &ShellSettings::language},
    {"module/company", "ZORLA_COMPANY", &ShellSettings::company},
    {"module/path", "ZORLA_MODULE", &ShellSettings::modulePath},
    {"module/log", "ZORLA_LOG", &ShellSettings::log},
};

// libpq treats a host starting with / as a socket directory and one starting with @ as an abstract
// socket.
bool isUnixSocket(const QString &host)
{
    return host.startsWith(QLatin1Char('/')) || host.startsWith(QLatin1Char('@'));
}

} // namespace

ShellSettings ShellSettings::fromFile(const QString &path, QString *warning)
{
    ShellSettings s;
    QSettings ini(path, QSettings::IniFormat);
    for (const Key &k : keys) {
        const QVariant v = ini.value(QString::fromLatin1(k.ini));
        // A missing key keeps the field's default, while a key present but empty replaces it.
        // QSettings splits an unquoted value at its commas, so hosts=erp1,erp2 arrives as a list
        // and is joined back to erp1,erp2.
        if (v.isValid())
            s.*(k.field) = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    }
    // "host" is the older spelling of "hosts".
    if (s.host.isEmpty())
        s.host = ini.value(QStringLiteral("session/host")).toString();
    if (ini.contains(QStringLiteral("session/password")) && warning)
        *warning = QStringLiteral("%1: a senha no arquivo foi ignorada; use um arquivo de senhas do libpq (passfile, modo 600) "
                                  "ou digite-a ao entrar.")
                       .arg(path);
    return s;
}

void ShellSettings::applyEnvironment()
{
    for (const Key &k : keys) {
        const QString v = qEnvironmentVariable(k.env);
        // An empty variable counts as unset, so it cannot blank a value that came from the file.
        if (!v.isEmpty())
            this->*(k.field) = v;
    }
    if (host.isEmpty())
        host = qEnvironmentVariable("PGHOST");
    if (port.isEmpty())
        port = qEnvironmentVariable("PGPORT");
    if (database.isEmpty())
        database = qEnvironmentVariable("PGDATABASE");
}

QString ShellSettings::defaultPath()
{
    const QString env = qEnvironmentVariable("ZORLA_SETTINGS");
    if (!env.isEmpty())
        return env;
    if (QFileInfo::exists(QStringLiteral("/etc/zorla/host-shell.ini")))
        return QStringLiteral("/etc/zorla/host-shell.ini");
    return QDir::homePath() + QStringLiteral("/.config/zorla/host-shell.ini");
}

QString ShellSettings::effectiveSslMode() const
{
    const QString m = sslmode.trimmed().toLower();
    if (m.isEmpty())
        return sslrootcert.isEmpty() ? QStringLiteral("require") : QStringLiteral("verify-full");
    if (m == QLatin1String("require") || m == QLatin1String("verify-ca") || m == QLatin1String("verify-full"))
        return m;
    // Reached by disable, allow, prefer and misspelt modes alike; connectionParameters() takes the
    // empty text as a refusal.
    return QString();
}

QString ShellSettings::effectiveApplicationName() const
{
    if (!applicationName.trimmed().isEmpty())
        return applicationName.trimmed();
    // The station's name as the module takes it: a remote desktop client's name when usable.
    const QString client = qEnvironmentVariable("ClientName");
    const QString t = client.trimmed();
    // A ClientName of PC7 is too short at 3 characters and falls through to the computer's name,
    // of which 15 characters are kept: balanca-portaria-03 gives BALANCA-PORTARI.
    if (!t.isEmpty() && t != QLatin1String("Console") && t.size() >= 4 && !client.contains(QLatin1Char('?')))
        return t.toUpper();
    return QSysInfo::machineHostName().left(15).toUpper();
}

QList<QPair<QByteArray, QByteArray>> ShellSettings::connectionParameters(QString *error) const
{
    QList<QPair<QByteArray, QByteArray>> p;
    // Blank values are left out of the list, so libpq falls back to its own default for that
    // option.
    auto add = [&p](const char *k, const QString &v) {
        if (!v.trimmed().isEmpty())
            p.append({QByteArray(k), v.trimmed().toUtf8()});
    };
    add("host", host);
    add("port", port);
    add("dbname", database);
    add("user", user);
    // Not passed through add(), which would trim spaces that may belong to the password.
    if (!password.isEmpty())
        p.append({QByteArray("password"), password.toUtf8()});
    if (!passfile.isEmpty()) {
        const QFileInfo f(passfile);
        // Any read or write bit for group or others refuses the settings: mode 600 passes, 640
        // does not. A file that does not exist is not refused here.
        if (f.exists() && (f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))) {
            if (error)
                *error = QStringLiteral("O arquivo de senhas %1 pode ser lido por outros usuários (use chmod 600).").arg(passfile);
            return {};
        }
        add("passfile", passfile);
    }
    // Every host of the list must be a socket for TLS not to apply.
    bool soSocket = !host.trimmed().isEmpty();
    // /run/postgresql alone skips the TLS options; /run/postgresql,erp1 is a mixed list and gets
    // them, as does an empty host.
    for (const QString &h : host.split(QLatin1Char(','), Qt::SkipEmptyParts))
        soSocket = soSocket && isUnixSocket(h.trimmed());
    if (!soSocket) {
        const QString modo = effectiveSslMode();
        if (modo.isEmpty()) {
            if (error)
                *error = QStringLiteral("sslmode=%1 permite uma conexão sem criptografia; use require, verify-ca ou verify-full.")
                             .arg(sslmode);
            return {};
        }
        add("sslmode", modo);
        add("sslrootcert", sslrootcert);
    }
    add("target_session_attrs", targetSessionAttrs);
    add("application_name", effectiveApplicationName());
    add("connect_timeout", connectTimeout);
    return p;
}

} // namespace hostshell

/*
 * Opens one libpq connection from the shell's settings, prepares it and writes the rows that
 * describe it to the module. open() and ensureAlive() both end in prepare(), so a reconnected
 * session gets the same setup as a new one. writeHandOverRows() goes through ensureAlive() before
 * insertHandOverRows(), which takes its rows from handOverParameters(). They all work on m_conn,
 * which is null until a login succeeds and again after close().
 */
#include "HostSession.h"

#include "log/Log.h"

#include <libpq-fe.h>

#include <vector>

namespace hostshell {

HostSession::~HostSession()
{
    close();
}

bool HostSession::open(const ShellSettings &settings, QString *error)
{
    // Closing comes before the settings are checked, so a refused or failed open() leaves no
    // earlier session behind.
    close();
    // Keyword/value arrays, so nothing typed in the login dialog can add connection options.
    const auto params = settings.connectionParameters(error);
    if (params.isEmpty())
        return false;
    // These arrays hold pointers into params, which must stay alive and unchanged until the
    // connect call returns; libpq finds the end of each array by its null entry.
    std::vector<const char *> k, v;
    for (const auto &[key, value] : params) {
        k.push_back(key.constData());
        v.push_back(value.constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);

    // With 0 as the last argument libpq takes dbname as a plain name and does not expand it as a
    // connection string.
    PGconn *c = PQconnectdbParams(k.data(), v.data(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        // A failed connect still returns an object that has to be freed, after its message is
        // copied.
        PQfinish(c);
        return false;
    }
    // prepare() runs on m_conn and reads the company from m_settings, so both are set before it.
    m_conn = c;
    m_settings = settings;
    m_settings.password.clear();
    if (!prepare(error)) {
        close();
        return false;
    }
    return true;
}

bool HostSession::prepare(QString *error)
{
    auto run = [&](const char *sql, int n, const char *const *vals) {
        PGresult *r = PQexecParams(m_conn, sql, n, nullptr, vals, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && error)
            *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return ok;
    };
    const QByteArray company = m_settings.company.toUtf8();
    const char *companyVal[1] = {company.constData()};
    return run("CALL zorla.set_nls_parameters()", 0, nullptr) && run("CALL pkg_zorla.set_empresa($1)", 1, companyVal);
}

bool HostSession::ensureAlive(QString *error)
{
    if (!m_conn)
        return false;
    // This is the state libpq last saw; nothing is sent, so a connection lost while idle still
    // passes here.
    if (PQstatus(m_conn) == CONNECTION_OK)
        return true;
    // The same PGconn, the same parameters (libpq keeps them, password included, and with several
    // hosts picks a read-write one again): the module's borrowed handle stays valid.
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        return false;
    }
    qCWarning(logSession, "host session re-established");
    return prepare(error);
}

void HostSession::close()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

QList<QPair<QString, QString>> HostSession::handOverParameters() const
{
    QList<QPair<QString, QString>> p;
    if (!m_conn)
        return p;
    // Read from the live connection, not the settings: with several hosts configured this is the
    // one in use.
    p.append({QStringLiteral("SERVER NAME"), QString::fromUtf8(PQhost(m_conn))});
    p.append({QStringLiteral("PORT"), QString::fromUtf8(PQport(m_conn))});
    p.append({QStringLiteral("DATABASE NAME"), QString::fromUtf8(PQdb(m_conn))});
    p.append({QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(m_conn))});
    p.append({QStringLiteral("LANGUAGE"), m_settings.language});
    p.append({QStringLiteral("DEFAULT COMPANY"), m_settings.company});
    return p;
}

bool HostSession::writeHandOverRows(QString *error)
{
    if (!m_conn) {
        if (error)
            *error = QStringLiteral("sem sessão aberta");
        return false;
    }
    // A session dropped while idle shows only when used: then it is re-established once and the
    // rows are written into the new one (those of the old session went with it).
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (!ensureAlive(error))
            return false;
        if (insertHandOverRows(error))
            return true;
        // With the connection still up the insert itself failed, and reconnecting would not change
        // that.
        if (PQstatus(m_conn) == CONNECTION_OK)
            return false;
    }
    return false;
}

bool HostSession::insertHandOverRows(QString *error)
{
    const auto params = handOverParameters();
    int position = 0;
    for (const auto &[name, value] : params) {
        const QByteArray n = "*BDE*" + name.toUtf8();
        const QByteArray c = value.toUtf8();
        // Numbers start at 1: the first row is *BDE*SERVER NAME with 1, the last *BDE*DEFAULT
        // COMPANY with 6.
        const QByteArray pos = QByteArray::number(++position);
        const char *vals[3] = {n.constData(), c.constData(), pos.constData()};
        PGresult *r = PQexecParams(m_conn,
                                   "insert into zorla.zorla_session (name, c_value, n_value) values ($1, $2, $3)",
                                   3, nullptr, vals, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && error)
            *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace hostshell

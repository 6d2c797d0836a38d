#pragma once

#include "ShellSettings.h"

#include <QList>
#include <QPair>
#include <QString>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace hostshell {

// The shell's own database session. The shell owns it for its whole life and hands the raw
// handle to the module, which borrows it and never closes it.
class HostSession
{
public:
    HostSession() = default;
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Logs in with the settings' user and password and prepares the session the way the ERP's
    // programs expect it (date formats, the company of the settings). On failure returns false
    // with the server's message in `error` and keeps no session.
    bool open(const ShellSettings &settings, QString *error);
    void close();
    // Reconnects a session the server dropped (restart, terminated backend, failover) in place and
    // prepares it again; true when it is usable. The module, which borrows the same PGconn, then
    // only needs DBSync again for a new hand-over.
    bool ensureAlive(QString *error);
    bool isOpen() const { return m_conn != nullptr; }
    PGconn *handle() const { return m_conn; }

    // The connection parameters handed to the module, in the order they are written. The
    // password is never among them: the rows are table rows any query of the session can read.
    QList<QPair<QString, QString>> handOverParameters() const;

    // Writes the parameters as "*BDE*" rows of zorla.zorla_session in this session, numbered
    // from 1 in the order above. Returns false with the message in `error` when the insert fails.
    bool writeHandOverRows(QString *error);

private:
    bool prepare(QString *error);
    bool insertHandOverRows(QString *error);

    PGconn *m_conn = nullptr;
    ShellSettings m_settings;
};

} // namespace hostshell

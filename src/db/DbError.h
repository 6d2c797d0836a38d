#pragma once

#include <QString>

#include <stdexcept>

struct pg_result;
typedef struct pg_result PGresult;
struct pg_conn;
typedef struct pg_conn PGconn;

namespace zorla {

// A failure of the database or of the access layer. Carries the server's own message (the text
// the ERP raised, or PostgreSQL's), its SQLSTATE, detail, hint and context (where in a stored
// routine it was raised) and the statement that failed, so that the error presenter can
// translate the message and still offer the technical details support needs.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &sqlState = QString(),
                     const QString &statement = QString(), const QString &detail = QString(),
                     const QString &hint = QString(), const QString &context = QString());

    // Built from a failed result: primary message, SQLSTATE, detail, hint and context of the server.
    static DbError fromResult(const PGresult *result, const QString &statement);
    // Built from a connection-level failure (no result: lost connection, refused login).
    static DbError fromConnection(const PGconn *conn, const QString &statement = QString());

    QString message() const { return m_message; }
    QString sqlState() const { return m_sqlState; }
    QString statement() const { return m_statement; }
    QString detail() const { return m_detail; }
    QString hint() const { return m_hint; }
    QString context() const { return m_context; }

private:
    QString m_message;
    QString m_sqlState;
    QString m_statement;
    QString m_detail;
    QString m_hint;
    QString m_context;
};

} // namespace zorla

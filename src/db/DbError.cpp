/*
 * Turns libpq failures into exceptions that carry the server's texts. fromResult serves statements
 * that came back with an error result, fromConnection those with no result to read, and both fill
 * the same fields through the constructor.
 */
#include "db/DbError.h"

#include <QCoreApplication>

#include <libpq-fe.h>

namespace zorla {

// The base class gets a UTF-8 copy for what(), while message() keeps the QString.
DbError::DbError(const QString &message, const QString &sqlState, const QString &statement, const QString &detail,
                 const QString &hint, const QString &context)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlState(sqlState)
    , m_statement(statement)
    , m_detail(detail)
    , m_hint(hint)
    , m_context(context)
{
}

DbError DbError::fromResult(const PGresult *result, const QString &statement)
{
    if (!result)
        return DbError(QCoreApplication::translate("zorla::DbError", "O servidor não respondeu ao comando."), QString(), statement);
    // libpq returns a null pointer for a field the server did not send, which fromUtf8 turns into
    // an empty string.
    auto field = [result](int code) { return QString::fromUtf8(PQresultErrorField(result, code)); };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    // Falls back from the primary message to the full error text, then to the status name, such as
    // PGRES_FATAL_ERROR.
    if (message.isEmpty())
        message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty())
        message = QString::fromUtf8(PQresStatus(PQresultStatus(result)));
    return DbError(message, field(PG_DIAG_SQLSTATE), statement, field(PG_DIAG_MESSAGE_DETAIL),
                   field(PG_DIAG_MESSAGE_HINT), field(PG_DIAG_CONTEXT));
}

// Copes with a null conn. Both severity prefixes are eight characters with their two spaces, so
// "FATAL:  x" becomes "x".
DbError DbError::fromConnection(const PGconn *conn, const QString &statement)
{
    QString message = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
    if (message.isEmpty())
        message = QCoreApplication::translate("zorla::DbError", "Sem conexão com o banco de dados.");

    // libpq prefixes its own failures with the severity; the user sees the message alone.
    if (message.startsWith(QLatin1String("ERROR:  ")) || message.startsWith(QLatin1String("FATAL:  ")))
        message = message.mid(8);
    // Connection failures (08xxx) are what a lost or refused session means.
    return DbError(message, QStringLiteral("08006"), statement);
}

} // namespace zorla

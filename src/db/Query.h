#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

struct pg_result;
typedef struct pg_result PGresult;

namespace zorla {

class Connection;

// The rows a statement returned, shared by the query that ran it and any dataset built on it.
// Cells are converted when read: integers to qlonglong, numeric and floats to double, text to
// QString, date to QDate, timestamp to QDateTime (local; timestamp without zone is taken as local
// time), time to QTime, bool to bool, bytea to QByteArray. A null cell is a null QVariant of the
// column's type.
class ResultSet
{
public:
    explicit ResultSet(PGresult *result); // takes ownership
    ~ResultSet();
    ResultSet(const ResultSet &) = delete;
    ResultSet &operator=(const ResultSet &) = delete;

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns.size(); }
    QString columnName(int column) const { return m_columns.at(column).name; }
    QMetaType::Type columnType(int column) const { return m_columns.at(column).type; }
    unsigned columnOid(int column) const { return m_columns.at(column).oid; }
    // Column by name in any letter case; -1 when absent. The first of equal names wins.
    int columnIndex(const QString &name) const;
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;

    // The access layer's type for a PostgreSQL type oid.
    static QMetaType::Type typeForOid(unsigned oid);

private:
    struct Column
    {
        QString name;
        unsigned oid = 0;
        QMetaType::Type type = QMetaType::QString;
    };
    PGresult *m_result = nullptr;
    int m_rows = 0;
    QVector<Column> m_columns;
    QHash<QString, int> m_byName; // lower-case name -> first column
};

// A statement on a named connection ("Data_Base" unless told otherwise), with its SQL kept as
// lines that screens rewrite (filter and ordering markers) and named parameters bound by value.
// Values never enter the SQL text: each ":name" becomes a libpq placeholder.
//
// open() runs a statement that returns rows and positions on the first one; exec() runs anything
// else (DML, CALL, DO blocks; without parameters also a script of several statements) and returns
// the number of rows it touched. Failures throw DbError with the server's message.
class Query
{
public:
    explicit Query(const QString &databaseName = QStringLiteral("Data_Base"));
    explicit Query(Connection &connection);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // The component name of the original form ("Q_ValidaRegistroExpedidos"), for tests and logs.
    QString objectName() const { return m_objectName; }
    void setObjectName(const QString &name) { m_objectName = name; }

    // The connection to use: the one given, or the one registered under databaseName() now.
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name);
    void setConnection(Connection *connection);
    Connection &connection() const; // DbError when no connection has the name

    // --- SQL text -------------------------------------------------------------------------------
    // The lines may be edited in place; the next open() of an active query whose text changed
    // runs the new text (an open of an unchanged active query does nothing).
    QStringList &sql() { return m_sql; }
    const QStringList &sql() const { return m_sql; }
    void setSql(const QString &text);
    void setSql(const QStringList &lines);
    void addSql(const QString &line) { m_sql.append(line); }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    // --- Parameters ---------------------------------------------------------------------------
    // Values are kept by name in any letter case and survive changes of the text. A parameter of
    // the text without a value is an error at run time. Strings, numbers, dates and booleans are
    // sent as text for the server to read in the statement's context; QByteArray goes as binary
    // bytea; a null QVariant is SQL NULL.
    void setParam(const QString &name, const QVariant &value);

    // A parameter with a declared type, for statements whose text gives the server no type to
    // infer (":X IS NULL", "SELECT :DATA_ABATE", "coalesce(:A, :B)"): the value is sent as that
    // PostgreSQL type (text, integer, double precision, date, timestamp), a null one too. The
    // value is converted when it is set: one that is not of the type (a text that is no number,
    // a fraction for an integer) throws DbError here, before anything runs. Texts take numbers
    // and dates in the station's format as well as the server's ("12,5", "05/03/2026").
    enum class ParamType { Untyped, Text, Integer, Float, Date, DateTime };
    void setParam(const QString &name, const QVariant &value, ParamType type);
    ParamType paramType(const QString &name) const;
    QVariant param(const QString &name) const;
    bool hasParam(const QString &name) const;
    void clearParams()
    {
        m_params.clear();
        m_paramTypes.clear();
    }
    QStringList paramNames() const; // of the current text, in order of first appearance
    static QStringList paramNames(const QString &sqlText);

    // --- Running ------------------------------------------------------------------------------
    void open();
    int exec();
    void close();
    // Sent with the next statement this thread runs on the connection (Connection::enviarComProximo);
    // closing or destroying the query first drops it.
    void enviarComProximo(bool comLinhas);
    // A read asked for ahead by an action (LeiturasAntecipadas): it rides with the next statement,
    // and until the query is destroyed a read of the same text with the same values on the
    // connection takes its answer instead of asking the server.
    void anteciparLeitura();
    const QByteArray &chaveAntecipada() const { return m_chaveAntecipada; }
    bool isActive() const { return m_active; }
    // Rows touched by the last statement (INSERT/UPDATE/DELETE/SELECT), -1 for others (CALL, DO).
    int rowsAffected() const { return m_affected; }

    // --- Rows ---------------------------------------------------------------------------------
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int currentRow() const { return m_row; }
    void first();
    bool next();        // false (and eof) when moving past the last row
    bool eof() const;   // no current row: past the end, or no rows at all
    void seek(int row);

    int fieldCount() const;
    QString fieldName(int column) const;
    int fieldIndex(const QString &name) const; // -1 when absent
    // Current row's value by name in any letter case; DbError when the result has no such field.
    QVariant fieldByName(const QString &name) const;
    QVariant value(const QString &name) const { return fieldByName(name); }
    QVariant value(int column) const;
    bool isNull(const QString &name) const;

    std::shared_ptr<ResultSet> result() const { return m_result; }

private:
    friend class QueryPipeline;
    // The statement ready for libpq: placeholders in place of names, values as libpq takes them.
    struct Bound
    {
        QString text; // as written, for error messages
        QByteArray sql;
        std::vector<QByteArray> storage;
        std::vector<const char *> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        std::vector<unsigned> types;
    };
    Bound bind() const;
    // Keeps a successful result: rows when wantRows, else only the count of rows touched.
    void take(PGresult *result, const QString &text, bool wantRows);
    void run(bool wantRows);

    QString m_objectName;
    QString m_databaseName;
    void esquecerCarona();
    void esquecerAntecipada();
    // The key of a read for an anticipated answer: its text and every value with its type.
    static QByteArray chaveLeitura(const Bound &b);
    // Takes the answer of an anticipated read with this bound form; false when there is none.
    bool adotarAntecipada(Connection &conn, const Bound &b);

    Connection *m_connection = nullptr;
    QStringList m_sql;
    QString m_activeText;
    QHash<QString, QVariant> m_params; // lower-case name -> value
    QHash<QString, ParamType> m_paramTypes; // lower-case name -> declared type (untyped: absent)
    std::shared_ptr<ResultSet> m_result;
    bool m_active = false;
    int m_row = -1;
    int m_affected = -1;
    bool m_emCarona = false; // waiting to go with the connection's next statement
    bool m_antecipada = false; // its answer serves later reads of the same text and values
    QByteArray m_chaveAntecipada;
};

} // namespace zorla

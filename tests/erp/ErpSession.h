#pragma once

// A raw libpq session for the ERP database tests, and the small plant they work on.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "TestDatabase.h"

struct pg_conn;
typedef struct pg_conn PGconn;

namespace zorla::test {

class TestDatabase;

// Demo-plant operators, loaded into every test database by the fixture (see erp/README.md).
inline const QString kSupervisor = QStringLiteral("zorla_supervisor");
inline const QString kSupervisorPassword = TestDatabase::demoPassword(kSupervisor);
inline const QString kOperador = QStringLiteral("zorla_operador");
inline const QString kOperadorPassword = TestDatabase::demoPassword(kOperador);

class ErpSession
{
public:
    struct Result
    {
        bool ok = false;
        QString sqlState;
        QString message;      // primary message of a failure
        QString fullMessage;  // the whole libpq text of a failure (severity, CONTEXT lines)
        QList<QStringList> rows;
        QString value() const { return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first(); }
    };

    explicit ErpSession(const QByteArray &conninfo);
    ~ErpSession();
    ErpSession(const ErpSession &) = delete;
    ErpSession &operator=(const ErpSession &) = delete;

    // Runs one statement with $1.. parameters sent as text (null QVariant = SQL null).
    Result run(const QString &sql, const QVariantList &params = {});
    // The same, but a failure throws (the test then fails with the server's message).
    Result must(const QString &sql, const QVariantList &params = {});
    // First column of the first row; throws on failure.
    QString one(const QString &sql, const QVariantList &params = {});

    PGconn *handle() const { return m_conn; }

private:
    PGconn *m_conn = nullptr;
};

// The plant the tests share, written by the superuser:
//   company 1 with production and cattle parameters (pH 5.40..5.99, +0.20 outside maturation,
//   24 maturation hours); slaughter line 10 ('M') and tendal line 11 ('T') with the active
//   tendal order 500; chambers 1 and 2 with rail addresses 100 and 200; destination 1 'ME'
//   judging pH; purchase order 1 of line 10 for 14/12/2026 and slaughter lot 1;
//   `animals` slaughtered animals 1..N of that day, both halves at address 100 (chamber 1).
void createPlant(ErpSession &superuser, int animals);

// The chamber opening of chamber 1 for line 10 on 14/12/2026, created by the ERP routines with
// its half rows; returns its key.
qlonglong openChamberOne(ErpSession &superuser);

} // namespace zorla::test

// Parameters bound with a declared type: statements whose text gives the server nothing to infer
// a type from (":X IS NULL", "SELECT :DATA") run, the value reaches the server as that type, and a
// value that is not of the type is refused before anything runs.

#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QtTest>

#include <libpq-fe.h>

using namespace zorla;
using ParamType = Query::ParamType;

// Lets the enum travel through the QVariant columns of the test tables. The macro specialises a
// global template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(Query::ParamType)

namespace {

// One database and one connection serve all the tests. Members are built in the order declared: db
// must exist before openRaw is called on it, and conn is destroyed before db.
struct SharedSession
{
    test::TestDatabase db{QString(), test::TestDatabase::Content::SchemaOnly};
    PGconn *raw = db.openRaw();
    Connection conn{QStringLiteral("Data_Base")};
    // The handle is only lent to conn; this struct opened it and closes it itself in the
    // destructor.
    SharedSession() { conn.adoptHandle(raw); }
    ~SharedSession()
    {
        // Detach comes before PQfinish because conn is destroyed after this body has run and must
        // not still hold a handle that is already freed.
        conn.detachHandle();
        PQfinish(raw);
    }
};

} // namespace

class TstQueryParametrosTipados : public QObject
{
    Q_OBJECT
    std::unique_ptr<SharedSession> m_s;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverSeesTheDeclaredType_data();
    void serverSeesTheDeclaredType();
    void nullWithATypeRunsWhereAnUntypedNullCannot();
    void valuesNotOfTheTypeAreRefusedWhenSet_data();
    void valuesNotOfTheTypeAreRefusedWhenSet();
    void untypedValueForgetsTheEarlierType();
    void wholeDoubleReachesAWholeNumberColumn_data();
    void wholeDoubleReachesAWholeNumberColumn();
};

void TstQueryParametrosTipados::initTestCase()
{
    // The station's regional settings: texts may carry a decimal comma and day-first dates.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Built once for the whole class, since opening a database for each row would be slow. The
    // Query objects in the tests are given no connection of their own, so this session has to be
    // in place before the first of them is used.
    m_s = std::make_unique<SharedSession>();
}

void TstQueryParametrosTipados::cleanupTestCase()
{
    // Ends the session while the test run is still active instead of leaving it to the destruction
    // of the test object.
    m_s.reset();
}

void TstQueryParametrosTipados::serverSeesTheDeclaredType_data()
{
    QTest::addColumn<ParamType>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<QString>("serverText"); // the value as the server prints it

    QTest::newRow("text from a text") << ParamType::Text << QVariant(QStringLiteral("Ação 'x'")) << "text"
                                      << "Ação 'x'";
    // The comma comes from the default locale set in initTestCase; the same 12.5 would be written
    // with a point under the C locale.
    QTest::newRow("text from a number is written the station's way")
        << ParamType::Text << QVariant(12.5) << "text" << "12,5";
    QTest::newRow("integer from a whole double") << ParamType::Integer << QVariant(3.0) << "integer" << "3";
    // The blanks around the number are dropped before it is read.
    QTest::newRow("integer from a text") << ParamType::Integer << QVariant(QStringLiteral(" 42 ")) << "integer"
                                         << "42";
    QTest::newRow("float from a decimal-comma text")
        << ParamType::Float << QVariant(QStringLiteral("12,5")) << "double precision" << "12.5";
    QTest::newRow("float from a server-form text")
        << ParamType::Float << QVariant(QStringLiteral("0.125")) << "double precision" << "0.125";
    // The value has ten significant digits; a six-digit general format would send 1.23457e+06 and
    // lose the rest.
    QTest::newRow("float keeps every digit") << ParamType::Float << QVariant(1234567.891) << "double precision"
                                             << "1234567.891";
    QTest::newRow("date from a day-first text")
        << ParamType::Date << QVariant(QStringLiteral("05/03/2026")) << "date" << "2026-03-05";
    QTest::newRow("date-time keeps the time")
        << ParamType::DateTime << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)))
        << "timestamp without time zone" << "2026-03-05 14:07:09";
    QTest::newRow("date-time from a date is midnight")
        << ParamType::DateTime << QVariant(QDate(2026, 3, 5)) << "timestamp without time zone"
        << "2026-03-05 00:00:00";
}

void TstQueryParametrosTipados::serverSeesTheDeclaredType()
{
    QFETCH(ParamType, type);
    QFETCH(QVariant, value);
    QFETCH(QString, serverType);
    QFETCH(QString, serverText);
    Query q;
    // No context for inference: without a declared type the server refuses "SELECT $1 ...".
    q.setSql(QStringLiteral("select pg_typeof(:V)::text as tipo, (:V)::text as texto"));
    // The text says :V and the value is set as "v", so this also relies on names matching without
    // regard to case. One call fills both places where the name occurs.
    q.setParam(QStringLiteral("v"), value, type);
    q.open();
    QCOMPARE(q.value(QStringLiteral("tipo")).toString(), serverType);
    // The server itself turns the value into text, so this compares what arrived there and not
    // what the client believes it sent.
    QCOMPARE(q.value(QStringLiteral("texto")).toString(), serverText);
}

void TstQueryParametrosTipados::nullWithATypeRunsWhereAnUntypedNullCannot()
{
    Query q;
    q.setSql(QStringLiteral("select :ID_LOTE_ENTRADA is null as vazio, :DATA_ABATE as data"));
    // Neither place in the statement tells the server a type, so both nulls run only because the
    // type is declared here.
    q.setParam(QStringLiteral("ID_LOTE_ENTRADA"), QVariant(), ParamType::Float);
    q.setParam(QStringLiteral("DATA_ABATE"), QVariant(), ParamType::DateTime);
    q.open();
    QCOMPARE(q.value(QStringLiteral("vazio")).toBool(), true);
    QVERIFY(q.value(QStringLiteral("data")).isNull());
    // The column keeps its date-time type although its only value is null.
    QCOMPARE(q.result()->columnType(1), QMetaType::QDateTime);

    // An invalid date-time is a null one, still of its type.
    q.setParam(QStringLiteral("DATA_ABATE"), QDateTime(), ParamType::DateTime);
    q.setParam(QStringLiteral("ID_LOTE_ENTRADA"), 7, ParamType::Float);
    // The new values take effect when the statement runs again, hence close and then open.
    q.close();
    q.open();
    QCOMPARE(q.value(QStringLiteral("vazio")).toBool(), false);
    QVERIFY(q.value(QStringLiteral("data")).isNull());

    // The fault the declared type removes.
    Query untyped;
    untyped.setSql(QStringLiteral("select :X is null as vazio"));
    untyped.setParam(QStringLiteral("X"), QVariant());
    QVERIFY_THROWS_EXCEPTION(DbError, untyped.open());
}

void TstQueryParametrosTipados::valuesNotOfTheTypeAreRefusedWhenSet_data()
{
    QTest::addColumn<ParamType>("type");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("a fraction is no integer") << ParamType::Integer << QVariant(2.5);
    // 1 shifted by 40 is 1099511627776, far above 2147483647, the largest 32-bit integer. It has
    // to be refused, not cut down to its low bits.
    QTest::newRow("an integer beyond 32 bits") << ParamType::Integer << QVariant(qlonglong(1) << 40);
    QTest::newRow("a word is no number") << ParamType::Float << QVariant(QStringLiteral("abc"));
    QTest::newRow("a date is no number") << ParamType::Float << QVariant(QDate(2026, 1, 1));
    // Read day first this is 31 February. It must fail and not roll over into March.
    QTest::newRow("an impossible date") << ParamType::Date << QVariant(QStringLiteral("31/02/2026"));
    QTest::newRow("a number is no date-time") << ParamType::DateTime << QVariant(45000.5);
}

void TstQueryParametrosTipados::valuesNotOfTheTypeAreRefusedWhenSet()
{
    QFETCH(ParamType, type);
    QFETCH(QVariant, value);
    Query q;
    q.setSql(QStringLiteral("select :P as p"));
    // Taken before setParam so that the last check can show the refusal happened on the client,
    // with no statement sent.
    const quint64 before = m_s->conn.statementCount();
    try {
        q.setParam(QStringLiteral("P"), value, type);
        // QFAIL does not raise a DbError, so the handler below cannot mistake an accepted value
        // for a refused one.
        QFAIL("the value was accepted");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("P")), qPrintable(e.message()));
    }
    // A refused value leaves the parameter unset, not null or half converted.
    QVERIFY(!q.hasParam(QStringLiteral("P")));
    QCOMPARE(m_s->conn.statementCount(), before);
}

void TstQueryParametrosTipados::untypedValueForgetsTheEarlierType()
{
    Query q;
    q.setSql(QStringLiteral("select :P is null as vazio"));
    q.setParam(QStringLiteral("P"), 1, ParamType::Float);
    // Declaring the type changes how the integer 1 is sent; the lookup by lower-case name finds
    // the parameter set as "P".
    QCOMPARE(q.paramType(QStringLiteral("p")), ParamType::Float);
    q.open();
    QCOMPARE(q.value(0).toBool(), false);
    // Untyped again: the server is left to infer, which this text does not allow.
    q.setParam(QStringLiteral("P"), 1);
    QCOMPARE(q.paramType(QStringLiteral("p")), ParamType::Untyped);
    q.close();
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
}

QTEST_GUILESS_MAIN(TstQueryParametrosTipados)
#include "tst_QueryParametrosTipados.moc"

void TstQueryParametrosTipados::wholeDoubleReachesAWholeNumberColumn_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("column");
    // Keys are carried as doubles; the shortest general form would send "1e+06", which integer and
    // bigint columns refuse.
    QTest::newRow("a million into an integer") << 1000000.0 << "integer";
    QTest::newRow("a large key into a bigint") << 123456789012.0 << "bigint";
    // Covers the small end: a format that cut the decimals short would send 0, and the comparison
    // with 0.00001 would fail.
    QTest::newRow("a tiny fraction into a numeric") << 0.00001 << "numeric";
}

void TstQueryParametrosTipados::wholeDoubleReachesAWholeNumberColumn()
{
    QFETCH(double, value);
    QFETCH(QString, column);
    Query q;
    // The expected number is written into the text in plain notation and the parameter is cast to
    // the same column type. The first row runs "select (:V)::integer = 1000000::integer", and the
    // server does the comparison.
    q.setSql(QStringLiteral("select (:V)::%1 = %2::%1 as igual")
                 .arg(column, QString::number(value, 'f', QLocale::FloatingPointShortest)));
    // No type is declared on purpose: the cast tells the server what the parameter is, so the text
    // form chosen for the double has to be one that type can read.
    q.setParam(QStringLiteral("v"), value);
    q.open();
    QVERIFY(q.value(0).toBool());
}

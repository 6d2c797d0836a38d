/*
 * Runs Connection and Query against a real PostgreSQL database, with libpq handles opened by the
 * tests as a host program would lend them. In tests that use SharedSession, the raw handle goes
 * into a connection named "Data_Base", and Query objects made without an argument reach the
 * session through it. Expected results are checked from two sides: through the query under test,
 * and through the server's own text or the test database's separate session. Later tests terminate
 * the server process behind the handle to check what is restored and what is refused. A borrowed
 * handle has to be detached before the test closes it with PQfinish.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/DatabaseRoutines.h"
#include "db/SessaoPerdida.h"
#include "db/Query.h"

#include <QtTest>
#include <QThread>

#include <libpq-fe.h>

#include <atomic>

using namespace zorla;

// A connection "Data_Base" sharing a raw session of a fresh database, as the host hands it over.
struct SharedSession
{
    // Declaration order matters here: raw is opened from db, so db has to be built first. Members
    // are destroyed in reverse, so the database goes last, after the destructor body has closed
    // the session on it.
    test::TestDatabase db;
    PGconn *raw = db.openRaw();
    Connection conn{QStringLiteral("Data_Base")};
    // Adopting lends the handle without giving it away: closing it remains the job of this struct.
    SharedSession() { conn.adoptHandle(raw); }
    ~SharedSession()
    {
        // Detach comes before PQfinish, otherwise conn would still hold a pointer to freed memory
        // when its own destructor runs just after this body.
        conn.detachHandle();
        PQfinish(raw);
    }
};

// Qt Test runs the private slots in declaration order and pairs each test with the slot of the
// same name plus _data. Most tests build their own SharedSession, so settings and tables do not
// leak between them. The round-trip rows are the exception: they share m_typesSession, created by
// the first row and released in cleanupTestCase.
class TstConnection : public QObject
{
    Q_OBJECT
    std::unique_ptr<SharedSession> m_typesSession; // one database for every type row
private slots:
    void roundTrip_data();
    void roundTrip();
    void valuesDoNotDependOnSessionDateStyle();
    void repeatedParameterTakesOneValue();
    void missingParameterValueIsAnError();
    void serverErrorsCarryMessageStateAndStatement_data();
    void serverErrorsCarryMessageStateAndStatement();
    void serverErrorsCarryDetailHintAndContext();
    void openOfUnchangedTextDoesNotRunAgain();
    void adoptedSessionIsNeverClosed();
    void registryAndParameterList();
    void ownSessionRunsAfterConnectHook();
    void refusedLoginNeverShowsThePassword();
    void transactions();
    void commitOfAbortedTransactionFails();
    void threadsNeverInterleaveStatements();
    void cleanupTestCase();
    void heldSessionBlocksOtherThreads();
    void lostBorrowedSessionComesBackInPlace();
    void replacedInListComesBackAsLastStored();
    void lostTransactionRefusesTheRestOfItsAction();
};

// Each row gives a column type, the value sent and the text the server must print for it. The
// third column is what catches a pair of conversion errors that cancel each other out on the way
// in and back.
void TstConnection::roundTrip_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("serverText"); // how the server itself prints the stored value

    QTest::newRow("integer") << "integer" << QVariant(qlonglong(-42)) << "-42";
    // This is 2^53 + 1, which a double cannot hold: a path through floating point would come back
    // as 9007199254740992.
    QTest::newRow("bigint beyond 32 bits") << "bigint" << QVariant(qlonglong(9007199254740993LL)) << "9007199254740993";
    QTest::newRow("smallint flag") << "smallint" << QVariant(qlonglong(1)) << "1";
    QTest::newRow("numeric pH exact") << "numeric(5,2)" << QVariant(7.35) << "7.35";
    QTest::newRow("numeric weight with thousands") << "numeric(12,3)" << QVariant(123456.789) << "123456.789";
    QTest::newRow("numeric small negative") << "numeric" << QVariant(-0.0005) << "-0.0005";
    QTest::newRow("numeric zero") << "numeric" << QVariant(0.0) << "0";
    // One third has no exact binary form. The expected text is the shortest one that reads back to
    // the same double, so a value sent with fewer digits would fail the comparison.
    QTest::newRow("float8") << "double precision" << QVariant(1.0 / 3.0) << "0.3333333333333333";
    QTest::newRow("text with accents and quotes")
        << "varchar(100)" << QVariant(QStringLiteral("Açougue D'Ávila \"São João\" ção")) << "Açougue D'Ávila \"São João\" ção";
    // The value looks like a placeholder followed by SQL comments. It has to travel as data, so
    // nothing inside a value may be parsed as part of the statement.
    QTest::newRow("text with colon and marker") << "text" << QVariant(QStringLiteral(":id /* x */ -- y")) << ":id /* x */ -- y";
    QTest::newRow("date") << "date" << QVariant(QDate(2026, 3, 15)) << "2026-03-15";
    QTest::newRow("date before 2000") << "date" << QVariant(QDate(1999, 12, 31)) << "1999-12-31";
    QTest::newRow("timestamp(0) as Oracle DATE")
        << "timestamp(0)" << QVariant(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 58))) << "2026-03-15 23:59:58";
    QTest::newRow("timestamp with milliseconds before 2000")
        << "timestamp(3)" << QVariant(QDateTime(QDate(1987, 6, 1), QTime(6, 30, 0, 125))) << "1987-06-01 06:30:00.125";
    // The length 7 is given because the data starts with a zero byte, which would end a plain C
    // string at once. The literal is split before "abc" because those letters are hex digits and
    // would otherwise be read as part of the \x7f escape.
    QTest::newRow("bytea with zero and high bytes")
        << "bytea" << QVariant(QByteArray("\x00\x01\xff\x7f" "abc", 7)) << "\\x0001ff7f616263";
    QTest::newRow("bool true") << "boolean" << QVariant(true) << "true";
    QTest::newRow("bool false") << "boolean" << QVariant(false) << "false";
    // QVariant built from a QMetaType is a null that still has a type. The null rows need it
    // because roundTrip compares the type of what comes back even when there is no value.
    QTest::newRow("null integer") << "integer" << QVariant(QMetaType(QMetaType::LongLong)) << QString();
    QTest::newRow("null numeric") << "numeric" << QVariant(QMetaType(QMetaType::Double)) << QString();
    QTest::newRow("null text") << "text" << QVariant(QMetaType(QMetaType::QString)) << QString();
    QTest::newRow("null date") << "date" << QVariant(QMetaType(QMetaType::QDate)) << QString();
    QTest::newRow("null timestamp") << "timestamp(0)" << QVariant(QMetaType(QMetaType::QDateTime)) << QString();
    QTest::newRow("null bytea") << "bytea" << QVariant(QMetaType(QMetaType::QByteArray)) << QString();
    QTest::newRow("null bool") << "boolean" << QVariant(QMetaType(QMetaType::Bool)) << QString();
}

// Creates a one-column table of the row's type, inserts the value as a parameter and reads it back
// twice: converted by Query, and as text cast by the server.
void TstConnection::roundTrip()
{
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QString, serverText);
    // Created on first use so that the many type rows pay for one database only; each row then
    // replaces the table left by the row before.
    if (!m_typesSession)
        m_typesSession = std::make_unique<SharedSession>();
    Query ddl;
    ddl.setSql(QStringLiteral("drop table if exists t; create table t (v %1)").arg(type));
    ddl.exec();

    Query ins;
    ins.setSql(QStringLiteral("insert into t (v) values (:v)"));
    // A null is sent without its type, so the type checked below can come only from the result
    // column and not from what was passed in.
    ins.setParam(QStringLiteral("v"), value.isNull() ? QVariant() : value);
    // exec returns the number of rows affected, here the single row inserted.
    QCOMPARE(ins.exec(), 1);

    Query sel;
    sel.setSql(QStringLiteral("select v, v::text as txt from t"));
    sel.open();
    QCOMPARE(sel.recordCount(), 1);
    // The column is v in the statement and V here: field names are found whatever their case.
    const QVariant back = sel.fieldByName(QStringLiteral("V"));
    QCOMPARE(back.isNull(), value.isNull());
    // Checked for nulls too: a null from an integer column must still be a LongLong variant, not
    // an untyped one.
    QCOMPARE(back.typeId(), value.typeId());
    if (!value.isNull())
        QCOMPARE(back, value);
    QCOMPARE(sel.fieldByName(QStringLiteral("txt")).toString(), serverText);
}

// Qt Test calls this slot after the last test, wherever it stands in the list. The reset does
// nothing if no round-trip row ran.
void TstConnection::cleanupTestCase()
{
    m_typesSession.reset();
}

// Changes how the session prints dates and checks that values are still read correctly. The dates
// have a day of 12 or less, so swapping day and month would give another valid date instead of an
// error.
void TstConnection::valuesDoNotDependOnSessionDateStyle()
{
    SharedSession s;
    // With this style the server prints 4 March 2026 as 04/03/2026; read month first, that would
    // become 3 April.
    s.conn.execute(QStringLiteral("set datestyle = 'SQL, DMY'"));
    Query q;
    q.setSql(QStringLiteral("select date '2026-03-04' as d, timestamp '2026-03-04 05:06:07' as ts, "
                            "to_date(:txt, 'YYYY-MM-DD') as p"));
    q.setParam(QStringLiteral("txt"), QStringLiteral("2026-12-01"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("d")).toDate(), QDate(2026, 3, 4));
    QCOMPARE(q.fieldByName(QStringLiteral("ts")).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    QCOMPARE(q.fieldByName(QStringLiteral("p")).toDate(), QDate(2026, 12, 1));

    // Dates sent as parameters are read the same way too.
    Query p;
    p.setSql(QStringLiteral("select :d::date = date '2026-01-02' as same"));
    // The comparison is made by the server, so this covers the form in which the date is sent.
    // Sent as 02/01/2026 and read month first, it would be 1 February and the result false.
    p.setParam(QStringLiteral("d"), QDate(2026, 1, 2));
    p.open();
    QVERIFY(p.fieldByName(QStringLiteral("same")).toBool());
}

// The same parameter appears as :id, :ID and :Id, and its value is set under a fourth spelling.
// With 5, the test for 0 fails, so r is 'um:5', and n is 5 + 1 = 6.
void TstConnection::repeatedParameterTakesOneValue()
{
    SharedSession s;
    Query q;
    q.setSql(QStringLiteral("select case when :id = 0 then 'todos' else 'um:' || :ID end as r, :Id + 1 as n"));
    q.setParam(QStringLiteral("iD"), 5);
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("r")).toString(), QStringLiteral("um:5"));
    QCOMPARE(q.fieldByName(QStringLiteral("n")).toLongLong(), 6);
}

void TstConnection::missingParameterValueIsAnError()
{
    SharedSession s;
    Query q;
    q.setSql(QStringLiteral("select :a as a, :b as b"));
    q.setParam(QStringLiteral("a"), 1);
    try {
        q.open();
        // QFAIL records the failure and returns from the test, so the checks after the try block
        // run only when the expected exception was caught.
        QFAIL("a parameter without a value ran");
    } catch (const DbError &e) {
        // The message has to name the parameter left without a value, b, and not a, which was set.
        QVERIFY2(e.message().contains(QLatin1String("\"b\"")), qPrintable(e.message()));
    }
    QVERIFY(!q.isActive());
}

// Gives one failure raised by a routine, one from a table that does not exist and one from a value
// the server cannot convert. Each row has the exact message and the five-character SQLSTATE
// expected with it.
void TstConnection::serverErrorsCarryMessageStateAndStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sqlState");

    // The % is filled with 7 by the server, so the message expected is the finished text. P0001 is
    // the state PostgreSQL gives a raise without an errcode.
    QTest::newRow("routine's own message") << "do $$ begin raise exception 'Falha CTB_ONLINE na conta %', 7; end $$"
                                           << "Falha CTB_ONLINE na conta 7" << "P0001";
    QTest::newRow("missing table") << "select * from zorla.nao_existe where id = :id"
                                   << "relation \"zorla.nao_existe\" does not exist" << "42P01";
    QTest::newRow("bad number in a text parameter") << "select :id::integer" << "invalid input syntax for type integer: \"abc\""
                                                    << "22P02";
}

void TstConnection::serverErrorsCarryMessageStateAndStatement()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    QFETCH(QString, sqlState);
    SharedSession s;
    // Server messages follow lc_messages. Fixing it to C gives the English texts of the rows,
    // whatever language the server is set to.
    s.conn.execute(QStringLiteral("set lc_messages = 'C'"));
    Query q;
    q.setSql(sql);
    // Set for each row, including the one whose text has no :id, so a value for an unused
    // parameter must be accepted.
    q.setParam(QStringLiteral("id"), QStringLiteral("abc"));
    try {
        q.exec();
        QFAIL("the statement did not fail");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), message);
        QCOMPARE(e.sqlState(), sqlState);
        // The statement in the error is the caller's text with :id still in it, not a form
        // rewritten for the server.
        QCOMPARE(e.statement(), sql);
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // The shared session is still usable after a failure outside a transaction.
    Query ok;
    ok.setSql(QStringLiteral("select 1 as um"));
    ok.open();
    QCOMPARE(ok.fieldByName(QStringLiteral("UM")).toInt(), 1);
}

void TstConnection::serverErrorsCarryDetailHintAndContext()
{
    SharedSession s;
    s.conn.execute(QStringLiteral("set lc_messages = 'C'"));
    Query q;
    q.setSql(QStringLiteral("do $$ begin raise exception 'Tara ilegível' using detail = 'tara \"\"', "
                            "hint = 'Pese a caixa de novo', errcode = 'ZR001'; end $$"));
    try {
        q.exec();
        QFAIL("the statement did not fail");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), QStringLiteral("Tara ilegível"));
        QCOMPARE(e.sqlState(), QStringLiteral("ZR001"));
        QCOMPARE(e.detail(), QStringLiteral("tara \"\""));
        QCOMPARE(e.hint(), QStringLiteral("Pese a caixa de novo"));
        // inline_code_block is the name PostgreSQL gives to the body of a DO statement.
        QCOMPARE(e.context(), QStringLiteral("PL/pgSQL function inline_code_block line 1 at RAISE"));
    }
}

// Counts the statements sent by the connection to tell an open that ran from one that kept the
// result it had.
void TstConnection::openOfUnchangedTextDoesNotRunAgain()
{
    SharedSession s;
    Query q;
    q.setSql(QStringLiteral("select :x as x"));
    q.setParam(QStringLiteral("x"), 1);
    q.open();
    const quint64 before = s.conn.statementCount();
    // A new parameter value alone does not make open run again: the text is the same and the query
    // is still open, so x stays 1 until the text changes.
    q.setParam(QStringLiteral("x"), 2);
    q.open();
    QCOMPARE(s.conn.statementCount(), before);
    QCOMPARE(q.fieldByName(QStringLiteral("x")).toString(), QStringLiteral("1"));
    // A rewritten line runs the new text.
    q.sql()[0] = QStringLiteral("select :x as x, 'novo' as y");
    q.open();
    // Exactly one more statement was sent, and it used the value 2 that was set while the old
    // result was still open.
    QCOMPARE(s.conn.statementCount(), before + 1);
    QCOMPARE(q.fieldByName(QStringLiteral("y")).toString(), QStringLiteral("novo"));
    QCOMPARE(q.fieldByName(QStringLiteral("x")).toString(), QStringLiteral("2"));
    // Walking the rows.
    q.setSql(QStringLiteral("select g from generate_series(1, 3) g"));
    q.open();
    QList<qlonglong> seen;
    for (; !q.eof(); q.next())
        seen << q.fieldByName(QStringLiteral("G")).toLongLong();
    QCOMPARE(seen, (QList<qlonglong>{1, 2, 3}));
    // At the end of the rows, next reports false and does not wrap around.
    QVERIFY(!q.next());
}

// Follows one host handle through the ways a Connection can let go of it: close, detachHandle and
// destruction while still holding it. The handle has to remain usable after each.
void TstConnection::adoptedSessionIsNeverClosed()
{
    test::TestDatabase db;
    PGconn *raw = db.openRaw();
    {
        Connection conn(QStringLiteral("Data_Base"));
        conn.adoptHandle(raw);
        QVERIFY(conn.isAdopted());
        Query q;
        q.setSql(QStringLiteral("select 1 as x"));
        q.open();
        // On an adopted session close only forgets the handle, so handle() is null while the raw
        // session is still connected.
        conn.close();
        QCOMPARE(conn.handle(), nullptr);
        QCOMPARE(PQstatus(raw), CONNECTION_OK);
        conn.adoptHandle(raw);
        QCOMPARE(conn.detachHandle(), raw);
        conn.adoptHandle(raw);
    } // destroyed while holding the host's session
    QCOMPARE(PQstatus(raw), CONNECTION_OK);
    // PQstatus reports only what libpq last knew, so a real statement is run to show that the
    // server end is alive as well.
    PGresult *r = PQexec(raw, "select 1");
    QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
    PQfinish(raw);
}

void TstConnection::registryAndParameterList()
{
    test::TestDatabase db;
    PGconn *raw = db.openRaw();
    Connection conn(QStringLiteral("Data_Base"));
    // Names are matched without regard to case. In a full run the connection kept for the
    // round-trip rows has the same name and still exists, and the lookup must give the one created
    // here. byName returns a pointer, while named returns a reference and throws for an unknown
    // name.
    QCOMPARE(Connection::byName(QStringLiteral("DATA_BASE")), &conn);
    QCOMPARE(&Connection::named(QStringLiteral("data_base")), &conn);
    QVERIFY_THROWS_EXCEPTION(DbError, Connection::named(QStringLiteral("Outra")));

    conn.adoptHandle(raw);
    // Parameters cannot be changed while a session is held, so the handle is detached before the
    // list is set again.
    QVERIFY_THROWS_EXCEPTION(DbError, conn.setParams({QStringLiteral("LANGUAGE=3")}));
    conn.detachHandle();
    // The list has two deliberate edge cases. LANGUAGE is given twice in different case, and the
    // first value, 3, wins. The last entry has a second equals sign, and splitting at the first
    // one gives the value a=b.
    conn.setParams({QStringLiteral("LANGUAGE=3"), QStringLiteral("language=2"), QStringLiteral("DEFAULT COMPANY=12"),
                    QStringLiteral("SENHA=a=b")});
    conn.adoptHandle(raw);
    QCOMPARE(conn.param(QStringLiteral("Language")), QStringLiteral("3"));
    QCOMPARE(conn.param(QStringLiteral("default company")), QStringLiteral("12"));
    QCOMPARE(conn.param(QStringLiteral("SENHA")), QStringLiteral("a=b"));
    QVERIFY(!conn.hasParam(QStringLiteral("USER NAME")));
    QCOMPARE(conn.param(QStringLiteral("USER NAME"), QStringLiteral("x")), QStringLiteral("x"));
    conn.detachHandle();
    PQfinish(raw);
}

// Here the Connection opens a session of its own from connect options. The after-connect hook is
// meant for preparing it, and must run once per session, not once per statement.
void TstConnection::ownSessionRunsAfterConnectHook()
{
    test::TestDatabase db;
    Connection conn(QStringLiteral("Data_Base"));
    conn.setConnectOptions(db.conninfo());
    conn.setParams({QStringLiteral("DEFAULT COMPANY=7")});
    int runs = 0;
    conn.setAfterConnect([&runs](Connection &c) {
        ++runs;
        // The last argument, false, makes the setting last for the session and not just for the
        // current transaction; otherwise the query below could not read it.
        c.execute(QStringLiteral("select set_config('zorla.empresa_teste', '%1', false)")
                      .arg(c.param(QStringLiteral("DEFAULT COMPANY"))));
    });
    // The first statement opens the session.
    Query q;
    q.setSql(QStringLiteral("select current_setting('zorla.empresa_teste') as e"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("e")).toString(), QStringLiteral("7"));
    q.close();
    q.open();
    // The query was opened twice on the same session, so the hook ran once.
    QCOMPARE(runs, 1);
    QVERIFY(conn.isConnected() && !conn.isAdopted());

    // A failing hook leaves no half-prepared session behind.
    conn.close();
    conn.setAfterConnect([](Connection &c) { c.execute(QStringLiteral("select * from tabela_que_nao_existe")); });
    QVERIFY_THROWS_EXCEPTION(DbError, conn.open());
    QVERIFY(!conn.isConnected());
}

void TstConnection::refusedLoginNeverShowsThePassword()
{
    test::TestDatabase db;
    Connection conn;
    // The handle is adopted just so that conninfoFor can build login data for the same server with
    // another user and password.
    conn.adoptHandle(db.openRaw());
    const QByteArray info = conn.conninfoFor(QStringLiteral("ninguem"), QStringLiteral("segredo'123"));
    // detachHandle returns the raw handle, and the test closes it because an adopted session is
    // not closed by its Connection.
    PQfinish(conn.detachHandle());
    Connection second;
    try {
        second.open(info);
        QFAIL("a login with a wrong user was accepted");
    } catch (const DbError &e) {
        // Searches for the part of the password before its quote, so a password cut off at the
        // quote would still be found in the message.
        QVERIFY2(!e.message().contains(QLatin1String("segredo")), qPrintable(e.message()));
        QVERIFY(!e.message().isEmpty());
    }
    QVERIFY(!second.isConnected());
}

void TstConnection::transactions()
{
    SharedSession s;
    s.conn.execute(QStringLiteral("create table t (id integer)"));
    Query ins;
    ins.setSql(QStringLiteral("insert into t values (:id)"));

    s.conn.startTransaction();
    QVERIFY(s.conn.inTransaction());
    // A second start is refused without disturbing the open transaction, which the next statements
    // go on using.
    QVERIFY_THROWS_EXCEPTION(DbError, s.conn.startTransaction());
    ins.setParam(QStringLiteral("id"), 1);
    ins.exec();
    s.conn.rollback();
    QVERIFY(!s.conn.inTransaction());
    // scalar reads through the test database's own session, so it shows what is committed, not
    // what this connection sees.
    QCOMPARE(s.db.scalar(QStringLiteral("select count(*) from t")), QStringLiteral("0"));

    s.conn.startTransaction();
    ins.setParam(QStringLiteral("id"), 2);
    ins.exec();
    // Another session does not see it before the commit.
    QCOMPARE(s.db.scalar(QStringLiteral("select count(*) from t")), QStringLiteral("0"));
    s.conn.commit();
    QCOMPARE(s.db.scalar(QStringLiteral("select count(*) from t")), QStringLiteral("1"));
}

void TstConnection::commitOfAbortedTransactionFails()
{
    SharedSession s;
    s.conn.execute(QStringLiteral("create table t (id integer primary key)"));
    s.conn.startTransaction();
    s.conn.execute(QStringLiteral("insert into t values (1)"));
    // The repeated key makes PostgreSQL mark the whole transaction as aborted, so the first insert
    // is lost with it.
    QVERIFY_THROWS_EXCEPTION(DbError, s.conn.execute(QStringLiteral("insert into t values (1)")));
    // PostgreSQL would turn this COMMIT into a rollback; the caller must learn it.
    QVERIFY_THROWS_EXCEPTION(DbError, s.conn.commit());
    // The failed commit still ends the transaction, so the caller does not have to roll back
    // afterwards.
    QVERIFY(!s.conn.inTransaction());
    QCOMPARE(s.db.scalar(QStringLiteral("select count(*) from t")), QStringLiteral("0"));
}

void TstConnection::threadsNeverInterleaveStatements()
{
    SharedSession s;
    std::atomic<int> failures{0};
    std::atomic<int> done{0};
    // Each thread works from its own base, and the ranges do not overlap, so a result delivered to
    // the wrong thread shows as a wrong number. For base 100000 and i = 3, r must be 200006.
    auto worker = [&](int base) {
        for (int i = 0; i < 150; ++i) {
            try {
                Query q;
                q.setSql(QStringLiteral("select :n::integer * 2 as r, pg_sleep(0) as z"));
                q.setParam(QStringLiteral("n"), base + i);
                q.open();
                if (q.fieldByName(QStringLiteral("r")).toInt() != (base + i) * 2)
                    ++failures;
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is counted
                // here and reported by the main thread.
                ++failures;
            }
        }
        ++done;
    };
    QThread *a = QThread::create(worker, 0);
    QThread *b = QThread::create(worker, 100000);
    a->start();
    b->start();
    worker(500000); // and the screen thread too
    // The limit turns a deadlock between the threads into a failed test instead of a run that
    // hangs.
    QVERIFY(a->wait(60000));
    QVERIFY(b->wait(60000));
    delete a;
    delete b;
    QCOMPARE(done.load(), 3);
    QCOMPARE(failures.load(), 0);
}

void TstConnection::heldSessionBlocksOtherThreads()
{
    SharedSession s;
    std::atomic<bool> finished{false};
    QThread *t = nullptr;
    {
        // A label job's block of statements: nothing of another thread runs in between.
        QMutexLocker lock(&s.conn.mutex());
        // The thread is declared outside the block but started inside it: it meets a locked
        // session, and can be waited for once the lock is gone.
        t = QThread::create([&] {
            Query q;
            q.setSql(QStringLiteral("select 1 as x"));
            q.open();
            finished = true;
        });
        t->start();
        // Gives the other thread ample time to reach the lock; without the pause, finished could
        // be false just because the thread had not started yet.
        QThread::msleep(300);
        QVERIFY(!finished.load());
    }
    QVERIFY(t->wait(10000));
    QVERIFY(finished.load());
    delete t;
}

namespace {
// Ends the server process behind a session from the test database's own session. The client side
// of the victim notices nothing until it is next used, so the following statement is the one that
// meets the loss.
void encerrarBackend(const test::TestDatabase &db, PGconn *sessao)
{
    db.exec(QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(sessao)));
}
} // namespace

// The host's session is terminated: the next statement fails with the module's own text, the
// same PGconn (the host's handle) is usable again, with the restore steps run in the new session
// and the IN-list rows a screen wrote there again.
void TstConnection::lostBorrowedSessionComesBackInPlace()
{
    SharedSession s;
    int restauracoes = 0;
    // The step is registered under a name and counted, so that the test can check that it ran
    // once, for the new session.
    s.conn.definirRestauracao(QStringLiteral("formatos"), [&](Connection &c) {
        ++restauracoes;
        c.execute(QStringLiteral("set datestyle = 'SQL, DMY'"));
    });
    limparClausulaIn(3, &s.conn);
    gravarClausulaIn(3, QStringLiteral("A"), &s.conn);
    gravarClausulaIn(3, QStringLiteral("B"), &s.conn);
    gravarClausulaIn(1, 7, &s.conn);
    // Taken before the loss, because the handle pointer stays the same and only the server process
    // number shows that the session behind it is new.
    const int pidAntes = PQbackendPID(s.raw);

    encerrarBackend(s.db, s.raw);
    Query q(s.conn);
    q.setSql(QStringLiteral("select 1 as x"));
    try {
        q.open();
        QFAIL("a statement on a terminated session succeeded");
    } catch (const SessaoPerdida &e) {
        QVERIFY(e.restabelecida());
        QCOMPARE(e.message(), QStringLiteral("A conexão com o banco de dados caiu e já foi restabelecida. "
                                             "A operação em andamento não foi concluída: repita-a."));
        QVERIFY(!e.textoServidor().isEmpty());
    }
    QCOMPARE(s.conn.handle(), s.raw);
    QVERIFY(PQbackendPID(s.raw) != pidAntes);
    QCOMPARE(restauracoes, 1);
    QCOMPARE(s.conn.geracao(), quint64(1));
    Query r(s.conn);
    r.setSql(QStringLiteral("select string_agg(coalesce(caracter, numero::text), ',' order by chave, caracter) as v,"
                            " current_setting('datestyle') as d from zorla.clausula_in"));
    r.open();
    // Ordered by key, the number 7 of key 1 comes first, then A and B of key 3.
    QCOMPARE(r.fieldByName(QStringLiteral("v")).toString(), QStringLiteral("7,A,B"));
    QCOMPARE(r.fieldByName(QStringLiteral("d")).toString(), QStringLiteral("SQL, DMY"));
}

// The rows of a key replaced as a whole come back after a loss as they were last stored; a key
// replaced by nothing comes back empty.
void TstConnection::replacedInListComesBackAsLastStored()
{
    SharedSession s;
    // Key 0 first gets 1 and is then replaced by 5 and 6, while key 2 gets A and is then emptied.
    // A restore that repeated only the additions would bring 1 and A back.
    gravarClausulaIn(0, 1, &s.conn);
    substituirClausulaIn(0, {qlonglong(5), qlonglong(6)}, &s.conn);
    substituirClausulaIn(2, {QStringLiteral("A")}, &s.conn);
    substituirClausulaIn(2, {}, &s.conn);

    encerrarBackend(s.db, s.raw);
    Query q(s.conn);
    q.setSql(QStringLiteral("select 1 as x"));
    QVERIFY_THROWS_EXCEPTION(SessaoPerdida, q.open());
    Query r(s.conn);
    r.setSql(QStringLiteral("select coalesce(string_agg(chave || ':' || coalesce(caracter, numero::text), ','"
                            " order by chave, numero), '') as v from zorla.clausula_in"));
    r.open();
    QCOMPARE(r.fieldByName(QStringLiteral("v")).toString(), QStringLiteral("0:5,0:6"));
}

// A transaction's statement dies with the session: the new session refuses every statement of
// that action (they would run in autocommit) until the owner rolls back; commit never reports
// success; the rolled-back work is nowhere.
void TstConnection::lostTransactionRefusesTheRestOfItsAction()
{
    SharedSession s;
    // Created through the other session and outside the transaction, so the table outlives the
    // work that is lost.
    s.db.exec(QStringLiteral("create table t_acao (n int)"));
    s.conn.startTransaction();
    s.conn.execute(QStringLiteral("insert into t_acao values (1)"));
    encerrarBackend(s.db, s.raw);
    QVERIFY_THROWS_EXCEPTION(SessaoPerdida, s.conn.execute(QStringLiteral("insert into t_acao values (2)")));
    // The connection still counts as in a transaction, although the server has none: this is what
    // makes it refuse the next statement and the commit.
    QVERIFY(s.conn.inTransaction());
    QVERIFY_THROWS_EXCEPTION(SessaoPerdida, s.conn.execute(QStringLiteral("insert into t_acao values (3)")));
    QVERIFY_THROWS_EXCEPTION(SessaoPerdida, s.conn.commit());
    s.conn.rollback();
    QVERIFY(!s.conn.inTransaction());
    s.conn.execute(QStringLiteral("insert into t_acao values (4)"));
    // Row 1 was lost with the session and rows 2 and 3 were refused, so only 4, run after the
    // rollback, is stored.
    QCOMPARE(s.db.scalar(QStringLiteral("select string_agg(n::text, ',') from t_acao")), QStringLiteral("4"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstConnection)
#include "tst_Connection.moc"

/*
 * Runs the database helper functions against a PostgreSQL test database and checks their results,
 * error messages and side effects. Tests that need the server build an Erp, which opens a raw
 * libpq session and lends it to a Connection registered as "Data_Base". The helpers are passed no
 * connection, so that registered object must be alive while they run. Statements issued through
 * Erp share the helpers' session and can see its private rows and settings, while calls on its db
 * member look from outside that session. Pure text helpers are tested without a server, mostly
 * from tables of rows.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QBuffer>
#include <QImage>
#include <QSysInfo>
#include <QtTest>

#include <libpq-fe.h>

using namespace zorla;

namespace {

// The ERP database with "Data_Base" sharing one session, as after the host's hand-over.
struct Erp
{
    // Member order matters: raw is opened from db, so db must be constructed first. Destruction
    // runs the other way, so conn and db go only after the destructor body has closed the session.
    test::TestDatabase db;
    PGconn *raw = db.openRaw();
    Connection conn{QStringLiteral("Data_Base")};
    Erp() { conn.adoptHandle(raw); }
    ~Erp()
    {
        // The session belongs to this struct, not to conn. Detaching first means conn no longer
        // holds the handle when PQfinish frees it.
        conn.detachHandle();
        PQfinish(raw);
    }
    // A statement in the shared session itself (session-scoped rows and settings).
    void run(const QString &sql) { conn.execute(sql); }
    // Gives the first column of the first row as text. No row and an SQL null both come back as an
    // empty string, so a test that must tell them apart has to ask for a count or use coalesce in
    // the statement.
    QString value(const QString &sql)
    {
        Query q(conn);
        q.setSql(sql);
        q.open();
        return q.eof() ? QString() : q.value(0).toString();
    }
};

// The fallback name that obterNomeTerminal is expected to give: at most 15 characters, cut before
// upper-casing. toUpper also changes accented letters, unlike the ASCII-only rule that the tests
// expect for client names.
QString computerName()
{
    return QSysInfo::machineHostName().left(15).toUpper();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table of rows for
// the slot of the same name without that ending. Several slots are named like the helper they
// test, so inside the bodies the helper must be called as zorla::name; the bare name would find
// the slot first.
class TstDatabaseRoutines : public QObject
{
    Q_OBJECT
private slots:
    void nomeEmpresaForAllCompaniesNeedsNoDatabase();
    void empresaNomeELogotipo();
    void servidorEUsuario();
    void buscarValor_data();
    void buscarValor();
    void buscarConfiguracao();
    void proximoSequencial_data();
    void proximoSequencial();
    void clausulaIn_data();
    void clausulaIn();
    void clausulaInRefusesOtherTypes_data();
    void clausulaInRefusesOtherTypes();
    void substituirClausulaIn();
    void registroAlterado();
    void substituirTexto_data();
    void substituirTexto();
    void substituirNoSQLChangesEveryLine();
    void nomeTerminal_data();
    void nomeTerminal();
    void dataUtilizacaoLayout();
    void parametrosSessao();
    void hexParaTexto_data();
    void hexParaTexto();
    void iif_data();
    void iif();
};

void TstDatabaseRoutines::nomeEmpresaForAllCompaniesNeedsNoDatabase()
{
    // No connection exists at all: a query would fail.
    QVERIFY(!Connection::byName(QStringLiteral("Data_Base")));
    QCOMPARE(obterNomeEmpresa(0), QStringLiteral("<Todas>"));
    QCOMPARE(obterNomeEmpresa(-1), QStringLiteral("<Todas>"));
    // A positive code does need the table, so here it must fail. This shows that the two calls
    // above got their answer without a query.
    QVERIFY_THROWS_EXCEPTION(DbError, obterNomeEmpresa(1));
}

void TstDatabaseRoutines::empresaNomeELogotipo()
{
    Erp erp;
    // Frees the two codes, so that the insert below cannot collide with companies already in the
    // test database.
    erp.db.exec(QStringLiteral("delete from zorla_fis.empresa where codigo_empresa in (901, 902)"));
    // Width and height differ so that swapping them would show. PNG is lossless, so the pixel read
    // back later can be compared for exact red.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    {
        Query ins(erp.conn);
        ins.setSql(QStringLiteral("insert into zorla_fis.empresa (codigo_empresa, razao_social, logotipo) values "
                                  "(901, 'Frigorífico São Luís ltda', :logo), (902, 'sem logo', :lixo)"));
        ins.setParam(QStringLiteral("logo"), png);
        ins.setParam(QStringLiteral("lixo"), QByteArray("isto não é imagem"));
        ins.exec();
    }
    // Only ASCII letters are upper-cased; a missing company gives an empty name.
    QCOMPARE(obterNomeEmpresa(901), QStringLiteral("FRIGORíFICO SãO LUíS LTDA"));
    QCOMPARE(obterNomeEmpresa(903), QString());

    QCOMPARE(obterEmpresaAtual(), 0); // never set
    QVERIFY(obterLogotipoEmpresa().isNull());
    // The current company is state of the session, so it has to be set through the shared session
    // for the helpers to see it.
    erp.run(QStringLiteral("call pkg_zorla.set_empresa(901)"));
    QCOMPARE(obterEmpresaAtual(), 901);
    const QImage back = obterLogotipoEmpresa();
    QCOMPARE(back.size(), QSize(8, 4));
    QCOMPARE(back.pixelColor(0, 0), QColor(Qt::red));
    erp.run(QStringLiteral("call pkg_zorla.set_empresa(902)"));
    QVERIFY(obterLogotipoEmpresa().isNull()); // bytes that are no picture
    // Any failure gives no logo rather than an error.
    erp.conn.detachHandle();
    QVERIFY(obterLogotipoEmpresa().isNull());
    // Gives the handle back so that the Erp ends in its usual state, with its destructor detaching
    // an adopted handle.
    erp.conn.adoptHandle(erp.raw);
}

void TstDatabaseRoutines::servidorEUsuario()
{
    Erp erp;
    // The expected name is asked of the server because the login role depends on where the tests
    // run.
    QCOMPARE(obterUsuarioBanco(), erp.value(QStringLiteral("select session_user::text")));
    // The server's clock in the session's time zone, to the second.
    erp.run(QStringLiteral("set timezone = 'UTC'"));
    const QDateTime utc = obterDataHoraServidor();
    erp.run(QStringLiteral("set timezone = 'UTC-3'")); // POSIX sign: three hours ahead
    const QDateTime ahead = obterDataHoraServidor();
    QCOMPARE(utc.time().msec(), 0);
    // Both readings are wall-clock times of the session's zone, so they lie three hours apart
    // although taken moments apart. If the helper returned the same instant in both zones, the
    // difference would be near 0. With 12:00:00 first, 15:00:00 to 15:00:02 passes, which leaves
    // two seconds for the calls themselves.
    const qint64 diff = utc.secsTo(ahead);
    QVERIFY2(diff >= 3 * 3600 && diff <= 3 * 3600 + 2, qPrintable(QString::number(diff)));
}

void TstDatabaseRoutines::buscarValor_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QVariant>("expected"); // invalid QVariant: DbError expected

    QTest::newRow("text key finds the row") << "teste.camara" << "id_camara" << "codigo_camara" << QVariant("C2") << ""
                                            << QVariant(qlonglong(20));
    // The table is created in lower case and named here in upper case, so the helper must let
    // names fold the way PostgreSQL folds unquoted ones. The key is a number compared with an
    // integer column.
    QTest::newRow("numeric key is sent as text") << "TESTE.CAMARA" << "DESCRICAO" << "ID_CAMARA" << QVariant(10) << ""
                                                 << QVariant(QStringLiteral("Câmara 1"));
    // PostgreSQL does not accept the text 1e+06 as an integer, so the double has to be written as
    // 1000000 to match the row of C4.
    QTest::newRow("a million as a double key is not written as 1e+06")
        << "teste.camara" << "descricao" << "id_camara" << QVariant(1000000.0) << ""
        << QVariant(QStringLiteral("Câmara 4"));
    // A QVariant built from a type alone is valid but null, and here it means "expect null". A
    // plain QVariant() is invalid and means "expect DbError", so the two must not be interchanged
    // in this table.
    QTest::newRow("no row gives null") << "teste.camara" << "id_camara" << "codigo_camara" << QVariant("C9") << ""
                                       << QVariant(QMetaType(QMetaType::LongLong));
    QTest::newRow("null column gives null") << "teste.camara" << "descricao" << "codigo_camara" << QVariant("C3") << ""
                                            << QVariant(QMetaType(QMetaType::QString));
    // The row of C2 exists but has ativa 0, so the added condition filters it out and the result
    // is null instead of 20.
    QTest::newRow("extra condition applies") << "teste.camara" << "id_camara" << "codigo_camara" << QVariant("C2")
                                             << "ativa = 1" << QVariant(QMetaType(QMetaType::LongLong));
    // Without the parentheses "... = 'C9' AND ativa = 0 OR ativa = 1" would find a row.
    QTest::newRow("extra condition stays in parentheses") << "teste.camara" << "id_camara" << "codigo_camara"
                                                          << QVariant("C9") << "ativa = 0 or ativa = 1"
                                                          << QVariant(QMetaType(QMetaType::LongLong));
    QTest::newRow("table that is no identifier is refused")
        << "teste.camara; drop table teste.camara" << "id_camara" << "codigo_camara" << QVariant("C2") << "" << QVariant();
    QTest::newRow("column that is no identifier is refused")
        << "teste.camara" << "id_camara from teste.camara --" << "codigo_camara" << QVariant("C2") << "" << QVariant();
    // The whole text is compared with codigo_camara. No row holds that text, so the answer is null
    // and not an error, and not the row of C1 either.
    QTest::newRow("key that would break out of its quotes is only a value")
        << "teste.camara" << "id_camara" << "codigo_camara" << QVariant("C1' or '1'='1") << ""
        << QVariant(QMetaType(QMetaType::LongLong));
}

void TstDatabaseRoutines::buscarValor()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, keyColumn);
    QFETCH(QVariant, key);
    QFETCH(QString, extra);
    QFETCH(QVariant, expected);
    Erp erp;
    // These are plain creates, which would fail if the schema were already there. Each data row
    // therefore relies on its new Erp starting from a database without it.
    erp.run(QStringLiteral("create schema teste; create table teste.camara (id_camara integer, codigo_camara text, "
                           "descricao text, ativa smallint);"
                           "insert into teste.camara values (10, 'C1', 'Câmara 1', 1), (20, 'C2', 'Câmara 2', 0), "
                           "(30, 'C3', null, 1), "
                           "(1000000, 'C4', 'Câmara 4', 1)"));
    if (!expected.isValid()) {
        QVERIFY_THROWS_EXCEPTION(DbError, zorla::buscarValor(table, column, keyColumn, key, extra));
        // All four rows still being there shows that the refused text did not reach the server as
        // a statement.
        QCOMPARE(erp.value(QStringLiteral("select count(*) from teste.camara")), QStringLiteral("4"));
        return;
    }
    const QVariant v = zorla::buscarValor(table, column, keyColumn, key, extra);
    // Nullness is compared first, and the value only when one is expected, so the type carried by
    // a null result does not matter.
    QCOMPARE(v.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(v, expected);
}

void TstDatabaseRoutines::buscarConfiguracao()
{
    Erp erp;
    // There is no where clause because the table holds a single row of settings, with one column
    // per setting. The helper's argument is therefore a column name, in either letter case.
    erp.run(QStringLiteral("update zorla.config_zorla set utiliza_peso_abate_quarteio = 1, gerar_estoque_abate = 'A'"));
    QCOMPARE(zorla::buscarConfiguracao(QStringLiteral("UTILIZA_PESO_ABATE_QUARTEIO")).toDouble(), 1.0);
    QCOMPARE(zorla::buscarConfiguracao(QStringLiteral("gerar_estoque_abate")).toString(), QStringLiteral("A"));
    // A column name cannot be bound as a parameter, so text that is no identifier has to be
    // refused. The next call is a well-formed name that does not exist, and that must raise
    // DbError too.
    QVERIFY_THROWS_EXCEPTION(DbError, zorla::buscarConfiguracao(QStringLiteral("1 from pg_authid --")));
    QVERIFY_THROWS_EXCEPTION(DbError, zorla::buscarConfiguracao(QStringLiteral("coluna_que_nao_existe")));
    erp.run(QStringLiteral("delete from zorla.config_zorla"));
    // With the settings row gone the answer is null, not an error, unlike an unknown column.
    QVERIFY(zorla::buscarConfiguracao(QStringLiteral("gerar_estoque_abate")).isNull());
}

void TstDatabaseRoutines::proximoSequencial_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // empty: the sequence answers 1 then 2

    QTest::newRow("sequence of the ERP, blanks around") << "  ZORLA_PEC.SQ_HISTORICO_ANOMALIA  " << "";
    QTest::newRow("missing sequence, trimmed in the message") << "  SEQ_X " << "Sequence SEQ_X não existe!";
    // The name exists in the database but belongs to a table, so finding some object of that name
    // is not enough.
    QTest::newRow("a table is no sequence") << "zorla.config_zorla" << "Sequence zorla.config_zorla não existe!";
    QTest::newRow("text that is no name") << "x'); drop table zorla.config_zorla; --"
                                          << "Sequence x'); drop table zorla.config_zorla; -- não existe!";
}

void TstDatabaseRoutines::proximoSequencial()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    Erp erp;
    if (error.isEmpty()) {
        // Expecting exactly 1 and then 2 needs a sequence nobody has drawn from yet, and it shows
        // that blanks around the name and its upper case do not matter.
        QCOMPARE(obterProximoSequencial(name), 1);
        QCOMPARE(obterProximoSequencial(name), 2);
        return;
    }
    // A try block is used instead of QVERIFY_THROWS_EXCEPTION because the message has to be
    // compared as well as the type.
    try {
        obterProximoSequencial(name);
        QFAIL("no error");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), error);
    }
    // The settings table must still exist with its one row, so the drop inside the last data row
    // was not carried out.
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.config_zorla")), QStringLiteral("1"));
}

void TstDatabaseRoutines::clausulaIn_data()
{
    // The type of the value decides which column of clausula_in receives it. Each row names the
    // column that must be filled and the text the server should then show for it.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");

    QTest::newRow("int to NUMERO") << QVariant(42) << "numero" << "42";
    // The number is beyond the 32-bit range, so narrowing it to int on the way would change the
    // stored value.
    QTest::newRow("integer read from a dataset to NUMERO") << QVariant(qlonglong(1234567890123LL)) << "numero"
                                                           << "1234567890123";
    QTest::newRow("double with decimals to NUMERO") << QVariant(1.5) << "numero" << "1.5";
    // Day and month are both 12 or less on purpose. Under the MDY setting used by the test, a date
    // sent as 04/03/2026 would be stored as 3 April without any error. A date with no time is
    // stored as midnight.
    QTest::newRow("date to DATA") << QVariant(QDate(2026, 3, 4)) << "data" << "2026-03-04 00:00:00";
    QTest::newRow("date-time to DATA") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))) << "data"
                                       << "2026-03-04 05:06:07";
    QTest::newRow("text to CARACTER") << QVariant(QStringLiteral("AB")) << "caracter" << "AB";
    QTest::newRow("text with quote to CARACTER") << QVariant(QStringLiteral("D'Ávila")) << "caracter" << "D'Ávila";
}

void TstDatabaseRoutines::clausulaIn()
{
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    Erp erp;
    // The station's regional settings must not change what the server stores.
    erp.run(QStringLiteral("set datestyle = 'SQL, MDY'; set lc_numeric = 'C'"));
    // A row under another key, which must survive the clearing of key 3 further down.
    gravarClausulaIn(7, 99);
    gravarClausulaIn(3, value);
    // The same value is written twice because a key may hold duplicates: the count below must be
    // 2.
    gravarClausulaIn(3, value);
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.clausula_in where chave = 3 and %1 is not null").arg(column)),
             QStringLiteral("2"));
    // Casting a timestamp to text follows the datestyle changed above, so the date column is
    // formatted explicitly to get a fixed layout.
    const QString shown = column == QLatin1String("data") ? QStringLiteral("to_char(data, 'YYYY-MM-DD HH24:MI:SS')")
                                                          : column + QStringLiteral("::text");
    QCOMPARE(erp.value(QStringLiteral("select %1 from zorla.clausula_in where chave = 3").arg(shown)), stored);
    limparClausulaIn(3);
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.clausula_in where chave = 3")), QStringLiteral("0"));
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.clausula_in where chave = 7")), QStringLiteral("1"));
    // Another session never sees this session's keys.
    QCOMPARE(erp.db.scalar(QStringLiteral("select count(*) from zorla.clausula_in")), QStringLiteral("0"));
}

void TstDatabaseRoutines::clausulaInRefusesOtherTypes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("boolean") << QVariant(true);
    QTest::newRow("null") << QVariant();
    // A double is an accepted type, but a null one carries no value and is refused like the
    // untyped null.
    QTest::newRow("null number") << QVariant(QMetaType(QMetaType::Double));
    QTest::newRow("unsigned 32-bit") << QVariant(uint(5));
    QTest::newRow("unsigned 64-bit") << QVariant(qulonglong(5));
    // fromValue keeps the 8-bit type. Passing the value straight to the QVariant constructor would
    // promote it to int, which is accepted, and the row would test nothing.
    QTest::newRow("signed 8-bit") << QVariant::fromValue<signed char>(5);
}

void TstDatabaseRoutines::clausulaInRefusesOtherTypes()
{
    QFETCH(QVariant, value);
    Erp erp;
    try {
        gravarClausulaIn(1, value);
        QFAIL("accepted");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), QStringLiteral("Tipo de dado inválido!"));
    }
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.clausula_in")), QStringLiteral("0"));
}

// A key's rows replaced as a whole in one round trip; the other keys stay; a value of a type the
// table cannot hold is refused before anything is sent, so the key keeps its rows.
void TstDatabaseRoutines::substituirClausulaIn()
{
    Erp erp;
    gravarClausulaIn(7, 99);
    gravarClausulaIn(0, 1);
    // Lists the rows of key 0 as one string. Each row has either text or a number, so the inner
    // coalesce picks the one that is filled. Ascending order puts nulls last, so text follows the
    // numbers, as in 5,6,X. string_agg over no rows gives null, which the outer coalesce turns
    // into an empty string.
    const auto chave0 = [&] {
        return erp.value(QStringLiteral("select coalesce(string_agg(coalesce(caracter, numero::text), ','"
                                        " order by numero, caracter), '') from zorla.clausula_in where chave = 0"));
    };
    // Only the difference is checked, since earlier calls have already been counted. It must be
    // read before chave0 runs, because that query makes a round trip of its own.
    const quint64 idas = erp.conn.roundTripCount();
    zorla::substituirClausulaIn(0, {qlonglong(5), 6, QStringLiteral("X")});
    QCOMPARE(erp.conn.roundTripCount() - idas, quint64(1));
    QCOMPARE(chave0(), QStringLiteral("5,6,X"));
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.clausula_in where chave = 7")), QStringLiteral("1"));

    try {
        // The valid 8 stands before the refused boolean, so checking values one by one while
        // sending them would already have changed the key. The rows must still read 5,6,X
        // afterwards.
        zorla::substituirClausulaIn(0, {8, true});
        QFAIL("accepted");
    } catch (const DbError &e) {
        QCOMPARE(e.message(), QStringLiteral("Tipo de dado inválido!"));
    }
    QCOMPARE(chave0(), QStringLiteral("5,6,X"));

    // An empty list is a valid replacement: it removes the rows of this key and leaves key 7
    // alone.
    zorla::substituirClausulaIn(0, {});
    QCOMPARE(chave0(), QString());
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.clausula_in where chave = 7")), QStringLiteral("1"));
}

void TstDatabaseRoutines::registroAlterado()
{
    Erp erp;
    QVERIFY(!zorla::registroAlterado(nullptr));
    erp.run(QStringLiteral("create table r (id integer, ph numeric(5,2), dia date, foto bytea);"
                           "insert into r values (1, 5.8, '2026-03-01', null)"));
    DataSet ds;
    ds.setSql(QStringLiteral("select * from r where id = :id"));
    ds.setParam(QStringLiteral("id"), 1);
    QVERIFY(!zorla::registroAlterado(&ds)); // not open
    ds.open();
    QVERIFY(!zorla::registroAlterado(&ds)); // browsing
    ds.edit();
    // The column is numeric(5,2), so the server holds 5.80 where a double 5.8 is written. The two
    // must count as equal. The data set reports itself modified after these writes, so the helper
    // has to compare old and new values and cannot rely on that flag.
    ds.setValue(QStringLiteral("ph"), 5.8);
    ds.setValue(QStringLiteral("dia"), QDate(2026, 3, 1));
    QVERIFY(ds.isModified());
    QVERIFY(!zorla::registroAlterado(&ds)); // set to the values it had
    ds.setValue(QStringLiteral("ph"), 5.81);
    QVERIFY(zorla::registroAlterado(&ds));
    // Leaves edit mode without saving, so the insert starts from the unchanged row and the changed
    // ph is not carried along.
    ds.cancel();
    ds.insert();
    QVERIFY(!zorla::registroAlterado(&ds)); // a blank new record
    ds.setValue(QStringLiteral("dia"), QDate(2026, 1, 1));
    QVERIFY(zorla::registroAlterado(&ds));
    ds.cancel();
    ds.edit();
    // The row already holds null in foto and null is written again, so comparing values would find
    // no change. For blobs the write itself is what counts.
    ds.setValue(QStringLiteral("foto"), QVariant(QMetaType(QMetaType::QByteArray))); // a written blob counts
    QVERIFY(zorla::registroAlterado(&ds));
    ds.cancel();
    // No current record.
    ds.setParam(QStringLiteral("id"), 2);
    ds.reopen();
    QVERIFY(!zorla::registroAlterado(&ds));
}

void TstDatabaseRoutines::substituirTexto_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    // Searching from the left replaces the first two letters and leaves the third, giving ba. A
    // search from the right would give ab.
    QTest::newRow("left to right, non-overlapping") << "aaa" << "aa" << "b" << "ba";
    // The inserted aa contains the searched letter again. The search must go on after the inserted
    // text, or it would keep finding new matches.
    QTest::newRow("replaced text is not searched again") << "ab" << "a" << "aa" << "aab";
    QTest::newRow("case-sensitive") << "WHERE where" << "where" << "and" << "WHERE and";
    // This needs its own rule, because QString::replace with an empty search text would put x
    // before, between and after the letters.
    QTest::newRow("empty old text changes nothing") << "abc" << "" << "x" << "abc";
    QTest::newRow("every occurrence") << ":chave = 0 or :chave = 0" << "0" << "2" << ":chave = 2 or :chave = 2";
}

void TstDatabaseRoutines::substituirTexto()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QCOMPARE(zorla::substituirTexto(text, from, to), expected);
}

void TstDatabaseRoutines::substituirNoSQLChangesEveryLine()
{
    // No Erp is built here: changing the text of a statement needs no connection, and nothing is
    // opened.
    Query q;
    q.setSql(QStringList{QStringLiteral("select * from t"), QStringLiteral("where chave = 0"),
                         QStringLiteral("/* Clausula WHERE */ and chave2 = 0")});
    zorla::substituirNoSQL(q, QStringLiteral("= 0"), QStringLiteral("= 1"));
    QCOMPARE(q.sql(), (QStringList{QStringLiteral("select * from t"), QStringLiteral("where chave = 1"),
                                   QStringLiteral("/* Clausula WHERE */ and chave2 = 1")}));
    DataSet ds;
    // The second line holds the searched text twice and the replacement is longer than it, so both
    // matches must be found although positions shift. The division into lines stays as it was.
    ds.setSql(QStringList{QStringLiteral("a x"), QStringLiteral("x b x")});
    zorla::substituirNoSQL(ds, QStringLiteral("x"), QStringLiteral("yy"));
    QCOMPARE(ds.sql(), (QStringList{QStringLiteral("a yy"), QStringLiteral("yy b yy")}));
}

void TstDatabaseRoutines::nomeTerminal_data()
{
    QTest::addColumn<QVariant>("clientName"); // invalid: not set
    QTest::addColumn<QString>("expected");    // empty: the computer name
    QTest::newRow("not set") << QVariant() << "";
    QTest::newRow("blank") << QVariant("   ") << "";
    QTest::newRow("Console") << QVariant("Console") << "";
    // Only the exact spelling Console stands for the local machine. In any other case it is taken
    // as a client name and upper-cased.
    QTest::newRow("console in other case is a client") << QVariant("console") << "CONSOLE";
    QTest::newRow("MS Sans Serif") << QVariant("MS Sans Serif") << "";
    QTest::newRow("3 characters") << QVariant("abc") << "";
    // The length is measured on the trimmed name: seven characters with blanks, three without, so
    // it is too short. An accepted name is still returned with its blanks, as a later row shows.
    QTest::newRow("3 characters after trimming") << QVariant("  abc ") << "";
    QTest::newRow("question mark") << QVariant("pc?12") << "";
    QTest::newRow("y with diaeresis") << QVariant(QStringLiteral("pc\u00ff12")) << "";
    QTest::newRow("client name upper-cased") << QVariant("ab-pc12") << "AB-PC12";
    QTest::newRow("client name kept untrimmed") << QVariant(" ab-pc12 ") << " AB-PC12 ";
    QTest::newRow("only ASCII letters upper-cased") << QVariant(QStringLiteral("estação1")) << QStringLiteral("ESTAçãO1");
}

void TstDatabaseRoutines::nomeTerminal()
{
    QFETCH(QVariant, clientName);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("ClientName");
    // qgetenv gives an empty array both for an unset and for an empty variable, so this flag is
    // needed to restore the right state.
    const bool had = qEnvironmentVariableIsSet("ClientName");
    if (clientName.isValid())
        qputenv("ClientName", clientName.toString().toUtf8());
    else
        qunsetenv("ClientName");
    const QString name = obterNomeTerminal();
    // The environment is restored before the comparison because a failing QCOMPARE returns at
    // once, which would leave the changed variable to the tests that follow.
    if (had)
        qputenv("ClientName", saved);
    else
        qunsetenv("ClientName");
    QCOMPARE(name, expected.isEmpty() ? computerName() : expected);
    QVERIFY(computerName().size() <= 15);
}

void TstDatabaseRoutines::dataUtilizacaoLayout()
{
    Erp erp;
    const QString id = erp.value(QStringLiteral("insert into zorla_ven.layout_exp (descricao) values ('Garrão') "
                                                "returning id_layout_exp"));
    Connection labels(QStringLiteral("Etiquetas"));
    // Two Connection objects share one session here, so the update made through the labels
    // connection can be checked through erp. The handle still belongs to the Erp and must be
    // detached from labels before it is closed.
    labels.adoptHandle(erp.raw);
    // The name is given in upper case while the connection is registered as Etiquetas, so the
    // lookup must ignore case.
    setarDataUtilizacaoLayout(QStringLiteral("ETIQUETAS"), id.toLongLong());
    labels.detachHandle();
    QCOMPARE(erp.value(QStringLiteral("select data_utilizacao is not null from zorla_ven.layout_exp "
                                      "where id_layout_exp = %1").arg(id)),
             QStringLiteral("true"));
    // The labels object still exists but has lost its handle, and the helper must report that as
    // an error rather than pass over it.
    QVERIFY_THROWS_EXCEPTION(DbError, setarDataUtilizacaoLayout(QStringLiteral("Etiquetas"), id.toLongLong()));
}

void TstDatabaseRoutines::parametrosSessao()
{
    Erp erp;
    // The rows are inserted out of order so that the result shows sorting by n_value: 1, 2, 3, 4.
    // LANGUAGE appears twice and both lines must be kept, and a null c_value gives a line that
    // ends after the equals sign.
    erp.run(QStringLiteral(
        "insert into zorla.zorla_session (name, c_value, n_value) values "
        "('*BDE*LANGUAGE', '3', 2), ('*BDE*USER NAME', 'OPERADOR', 1), ('*BDE*LANGUAGE', '2', 3), "
        "('*BDE*PASSWORD', null, 4), ('OUTRO', 'x', 0), ('*bde*minusculo', 'y', 5)"));
    QCOMPARE(lerParametrosSessao(),
             QStringLiteral("USER NAME=OPERADOR\nLANGUAGE=3\nLANGUAGE=2\nPASSWORD="));
    // Consumed: a second reading finds nothing; rows of other names stay.
    QCOMPARE(lerParametrosSessao(), QString());
    // What remains is OUTRO and the row with the lower-case prefix, because the *BDE* prefix is
    // matched with its case.
    QCOMPARE(erp.value(QStringLiteral("select count(*) from zorla.zorla_session")), QStringLiteral("2"));
}

void TstDatabaseRoutines::hexParaTexto_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("expected");
    // Four digits make one UTF-16 unit with the low byte first: 41 then 00 is 0x0041, the letter
    // A. In the same way e300 is 0x00E3, the letter ã.
    QTest::newRow("one letter") << "4100" << "A";
    QTest::newRow("two letters") << "41004200" << "AB";
    QTest::newRow("lower-case digits, accented letter") << "e300e700" << QStringLiteral("ãç");
    QTest::newRow("upper-case digits") << "E300" << QStringLiteral("ã");
    // Six digits are three bytes. The first two give A, and the leftover 42 has no second byte, so
    // it yields no character.
    QTest::newRow("odd length drops the last digit") << "410042" << "A";
    QTest::newRow("empty") << "" << "";
    // Reading ends at zz for good: the valid 4200 behind it is not picked up again, so the result
    // is A and not AB.
    QTest::newRow("stops at the first pair that is not hex") << "4100zz4200" << "A";
    // Number parsers commonly take -1 as a signed value, so the digits have to be checked one by
    // one to stop here.
    QTest::newRow("sign is no hex digit") << "4100-1" << "A";
}

void TstDatabaseRoutines::hexParaTexto()
{
    QFETCH(QString, hex);
    QFETCH(QString, expected);
    QCOMPARE(zorla::hexParaTexto(hex), expected);
}

void TstDatabaseRoutines::iif_data()
{
    QTest::addColumn<QVariant>("condition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("true") << QVariant(true) << "sim";
    QTest::newRow("false") << QVariant(false) << "nao";
    QTest::newRow("non-zero number") << QVariant(2) << "sim";
    QTest::newRow("zero") << QVariant(0) << "nao";
    // A missing condition counts as false, so a null field can be passed without a check
    // beforehand.
    QTest::newRow("null") << QVariant() << "nao";
}

void TstDatabaseRoutines::iif()
{
    QFETCH(QVariant, condition);
    QFETCH(QString, expected);
    QCOMPARE(zorla::iif(condition, QStringLiteral("sim"), QStringLiteral("nao")).toString(), expected);
}

// Provides a main with QCoreApplication only, which is enough because QImage and QColor work
// without a window system. The moc include below is needed because the Q_OBJECT class is declared
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TstDatabaseRoutines)
#include "tst_DatabaseRoutines.moc"

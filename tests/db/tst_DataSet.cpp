/*
 * Exercises DataSet, an editable in-memory record list over a query, and DataSetModel, which shows
 * it to Qt views. A change goes through edit, post into the cache, applyUpdates into the database
 * and commitUpdates, which makes the cache forget it; the tests stop between these steps to see
 * what each side holds. Each one starts from a Fixture with the same four items and a connection
 * sharing one raw session. Stored values are read through the test database's separate session, so
 * they show committed data only. That session also plays the other user who changes or deletes a
 * record.
 */
#include "TestDatabase.h"
#include "TextosIdioma.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/DbError.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <libpq-fe.h>

using namespace zorla;

namespace {

// The four items are chosen for the tests: item 2 has a null pH and an obs of 'ok', bands 1 and 2
// alternate, and the lots differ in their last parts. The check on valor_ph gives an easy way to
// make a save fail. It is a raw string so that the backslash of the bytea value reaches the server
// unchanged.
const char *kSchema = R"(
create table item (
  id          integer primary key,
  banda       smallint not null,
  lote        varchar(20),
  valor_ph    numeric(5,2) check (valor_ph between 0 and 14),
  peso        numeric(12,3),
  data_baixa  timestamp(0),
  dia         date,
  foto        bytea,
  ativo       boolean,
  obs         varchar(100)
);
insert into item values
  (1, 1, '01-0001-1', 5.80, 120.500, null, '2026-03-01', null, true, null),
  (2, 2, '01-0001-2', null, 0, null, '2026-03-01', null, false, 'ok'),
  (3, 1, '01-0002-1', 6.10, 118.250, '2026-03-02 10:00:00', '2026-03-02', '\x00ff', null, null),
  (4, 2, '01-0002-2', 5.95, 119.000, null, null, null, true, 'Ação');
)";

// The three statements take the edited values by field name and the database's previous value
// through the OLD_ prefix. None of them names selecionado, which exists on the screen only.
UpdateSql itemUpdates()
{
    UpdateSql u;
    // The where clause uses :OLD_ID because id is itself among the columns set: searching by the
    // new key would miss the record whenever the key changes.
    u.modifySql = QStringLiteral(
        "update item set id = :ID, banda = :BANDA, lote = :LOTE, valor_ph = :VALOR_PH, peso = :PESO,\n"
        "  data_baixa = :DATA_BAIXA, dia = :DIA, foto = :FOTO, ativo = :ATIVO, obs = :OBS\n"
        " where id = :OLD_ID");
    u.insertSql = QStringLiteral(
        "insert into item (id, banda, lote, valor_ph, peso, data_baixa, dia, foto, ativo, obs)\n"
        "values (:ID, :BANDA, :LOTE, :VALOR_PH, :PESO, :DATA_BAIXA, :DIA, :FOTO, :ATIVO, :OBS)");
    u.deleteSql = QStringLiteral("delete from item where id = :OLD_ID");
    return u;
}

// A fresh database with the item table, a "Data_Base" sharing one raw session, and the item list
// as a screen would declare it (with the screen-only mark the list carries).
struct Fixture
{
    // The members are built from top to bottom and destroyed from bottom to top, so the data set
    // goes before the connection it uses, and the database goes last.
    test::TestDatabase db;
    PGconn *raw = db.openRaw();
    Connection conn{QStringLiteral("Data_Base")};
    DataSet ds;
    Fixture()
    {
        // The table is created by the test database's own session and must exist before the data
        // set opens.
        db.exec(QString::fromUtf8(kSchema));
        conn.adoptHandle(raw);
        // selecionado is a constant made by the query, not a column of the table. The order by
        // stands alone on the last line so that a screen can replace just that line, as
        // reopenKeepsPosition does.
        ds.setSql(QStringLiteral("select i.*, 0 as selecionado from item i\n/* Clausula ORDER BY */\norder by id"));
        ds.setUpdateSql(itemUpdates());
        ds.open();
        // Set after open, since the fields come from the query's result.
        ds.fieldByName(QStringLiteral("SELECIONADO")).setScreenOnly(true);
    }
    ~Fixture()
    {
        // The order is the reverse of the setup: the data set lets go of the connection, the
        // connection lets go of the handle, and then the handle is closed.
        ds.close();
        conn.detachHandle();
        PQfinish(raw);
    }
    // Reads one column as text outside the data set and its session. Changes posted but not
    // applied, or applied in a transaction still open, do not show here.
    QString stored(const QString &column, int id) const
    {
        return db.scalar(QStringLiteral("select %1::text from item where id = %2").arg(column).arg(id));
    }
};

} // namespace

class TstDataSet : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row. The Brazilian locale gives
    // the decimal comma and the day/month/year dates that several tests expect, whatever the
    // machine is set to.
    void init() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void editPostApplyCommit();
    void everyTypeSurvivesEditAndApply();
    void cancelAndCancelUpdates();
    void insertAndDelete();
    void failedApplyStaysPendingAndRetrySucceeds();
    void failedApplyInsideCallersTransactionKeepsItUsable();
    void recordChangedElsewhereIsNotTakenAsWritten();
    void valueStoredElsewhereIsTakenAsStored_data();
    void valueStoredElsewhereIsTakenAsStored();
    void locate_data();
    void locate();
    void bookmarks();
    void hooks();
    void movingPostsAModifiedRecord();
    void screenOnlyFieldsAreNeverWritten();
    void reopenKeepsPosition();
    void invalidValueIsRefused();
    void refusalsInTheLanguage_data();
    void refusalsInTheLanguage();
    void clearedTextIsNull();
    void modelFollowsTheDataSet();
    void checkBoxColumnWritesThroughTheDataSet();
};

// Walks one change through every stage and checks the current value, the old value, the pending
// flag and the stored value at each.
void TstDataSet::editPostApplyCommit()
{
    Fixture f;
    QCOMPARE(f.ds.state(), DataSet::State::Browse);
    QCOMPARE(f.ds.recordCount(), 4);
    QVERIFY(f.ds.locate(QStringLiteral("id"), 2));
    f.ds.edit();
    f.ds.setValue(QStringLiteral("valor_ph"), 6.45);
    QCOMPARE(f.ds.state(), DataSet::State::Edit);
    QCOMPARE(f.ds.value(QStringLiteral("VALOR_PH")).toDouble(), 6.45);
    QVERIFY(f.ds.oldValue(QStringLiteral("valor_ph")).isNull());
    // An edit in progress is not yet a pending update; the record joins the cache only when it is
    // posted.
    QVERIFY(!f.ds.updatesPending());
    f.ds.post();
    QCOMPARE(f.ds.state(), DataSet::State::Browse);
    QVERIFY(f.ds.updatesPending());
    QCOMPARE(f.ds.updateStatus(), DataSet::UpdateStatus::Modified);
    QVERIFY(f.ds.oldValue(QStringLiteral("valor_ph")).isNull()); // old stays the database's value
    QCOMPARE(f.stored(QStringLiteral("valor_ph"), 2), QString()); // nothing written before apply

    f.ds.applyUpdates();
    QCOMPARE(f.stored(QStringLiteral("valor_ph"), 2), QStringLiteral("6.45"));
    QVERIFY(f.ds.updatesPending()); // until the cache is committed
    f.ds.commitUpdates();
    QVERIFY(!f.ds.updatesPending());
    // commitUpdates turns the saved value into the new old value, so a later change starts from
    // 6.45 and no longer from null.
    QCOMPARE(f.ds.oldValue(QStringLiteral("valor_ph")).toDouble(), 6.45);

    // Changing the key itself: the statement finds the record by its old key.
    f.ds.edit();
    // The statement runs with ID = 20 and OLD_ID = 2, so the same record is renumbered and nothing
    // is left under 2.
    f.ds.setValue(QStringLiteral("id"), 20);
    f.ds.post();
    f.ds.applyUpdates();
    f.ds.commitUpdates();
    QCOMPARE(f.stored(QStringLiteral("lote"), 20), QStringLiteral("01-0001-2"));
    QCOMPARE(f.db.scalar(QStringLiteral("select count(*) from item where id = 2")), QStringLiteral("0"));
}

void TstDataSet::everyTypeSurvivesEditAndApply()
{
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 3));
    // The length is given because the data begins with a zero byte, which would otherwise end the
    // string.
    const QByteArray photo("\x00\x01\x02\xfe\xff", 5);
    f.ds.edit();
    // The quotes and the :id must be stored as they are, not break the statement or be taken for a
    // parameter.
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral("D'Ávila \"x\" :id"));
    f.ds.setValue(QStringLiteral("valor_ph"), QVariant());
    // The value needs all three decimals of the column, so a loss of precision on the way would
    // show in the stored text.
    f.ds.setValue(QStringLiteral("peso"), 0.005);
    f.ds.setValue(QStringLiteral("data_baixa"), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    f.ds.setValue(QStringLiteral("dia"), QDate(2026, 2, 28));
    f.ds.setValue(QStringLiteral("foto"), photo);
    f.ds.setValue(QStringLiteral("ativo"), false);
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("Ação ç ñ"));
    f.ds.setValue(QStringLiteral("banda"), QStringLiteral("2")); // text converted to the field's type
    f.ds.post();
    f.ds.applyUpdates();
    f.ds.commitUpdates();
    QCOMPARE(f.stored(QStringLiteral("lote"), 3), QStringLiteral("D'Ávila \"x\" :id"));
    QCOMPARE(f.stored(QStringLiteral("valor_ph"), 3), QString());
    QCOMPARE(f.stored(QStringLiteral("peso"), 3), QStringLiteral("0.005"));
    QCOMPARE(f.stored(QStringLiteral("data_baixa"), 3), QStringLiteral("1999-12-31 23:59:59"));
    QCOMPARE(f.stored(QStringLiteral("dia"), 3), QStringLiteral("2026-02-28"));
    QCOMPARE(f.stored(QStringLiteral("foto"), 3), QStringLiteral("\\x000102feff"));
    QCOMPARE(f.stored(QStringLiteral("ativo"), 3), QStringLiteral("false"));
    QCOMPARE(f.stored(QStringLiteral("obs"), 3), QStringLiteral("Ação ç ñ"));
    QCOMPARE(f.stored(QStringLiteral("banda"), 3), QStringLiteral("2"));

    // And they read back the same after a reopen.
    f.ds.setKeyFields({QStringLiteral("ID")});
    f.ds.reopen();
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 3);
    QCOMPARE(f.ds.value(QStringLiteral("foto")).toByteArray(), photo);
    QCOMPARE(f.ds.value(QStringLiteral("data_baixa")).toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    QVERIFY(f.ds.value(QStringLiteral("valor_ph")).isNull());
    // Even as a null, the value has the type of its column, so code that looks at the type need
    // not treat nulls apart.
    QCOMPARE(f.ds.value(QStringLiteral("valor_ph")).typeId(), int(QMetaType::Double));
    QCOMPARE(f.ds.fieldByName(QStringLiteral("peso")).asString(), QStringLiteral("0,005"));
}

// Covers the three ways back: cancel drops the edit in progress, cancelUpdates drops everything
// posted since the last commit, and revertRecord drops the posted change of the current record.
void TstDataSet::cancelAndCancelUpdates()
{
    Fixture f;
    f.ds.first();
    f.ds.edit();
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral("mudado"));
    f.ds.cancel();
    QCOMPARE(f.ds.value(QStringLiteral("lote")).toString(), QStringLiteral("01-0001-1"));
    QVERIFY(!f.ds.updatesPending());

    // A posted change, a new record and a deletion: all undone, order as the database gave it.
    f.ds.edit();
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral("mudado"));
    f.ds.post();
    f.ds.append();
    f.ds.setValue(QStringLiteral("id"), 9);
    f.ds.setValue(QStringLiteral("banda"), 1);
    f.ds.post();
    QVERIFY(f.ds.locate(QStringLiteral("id"), 2));
    f.ds.deleteRecord();
    // Four records, plus one added, less one deleted: the count is 4 again, which is why the list
    // of ids is checked after the undo as well.
    QCOMPARE(f.ds.recordCount(), 4);
    f.ds.cancelUpdates();
    QVERIFY(!f.ds.updatesPending());
    QCOMPARE(f.ds.recordCount(), 4);
    QList<int> ids;
    for (f.ds.first(); !f.ds.eof(); f.ds.next())
        ids << f.ds.value(QStringLiteral("id")).toInt();
    // Item 2 is back in its old place and the new record 9 is gone.
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4}));
    f.ds.first();
    QCOMPARE(f.ds.value(QStringLiteral("lote")).toString(), QStringLiteral("01-0001-1"));

    // revertRecord drops one record's change only.
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("a"));
    f.ds.post();
    f.ds.next();
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("b"));
    f.ds.post();
    f.ds.revertRecord();
    // The undo gives back the 'ok' that came from the database, while the change to the first
    // record stays pending.
    QCOMPARE(f.ds.value(QStringLiteral("obs")).toString(), QStringLiteral("ok"));
    f.ds.first();
    QCOMPARE(f.ds.value(QStringLiteral("obs")).toString(), QStringLiteral("a"));
    QVERIFY(f.ds.updatesPending());
}

void TstDataSet::insertAndDelete()
{
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 3));
    f.ds.insert(); // before the current record
    QCOMPARE(f.ds.state(), DataSet::State::Insert);
    // Item 3 was at index 2; the new record takes that index and pushes item 3 down.
    QCOMPARE(f.ds.currentRow(), 2);
    // A new record has no counterpart in the database, so its old values are null.
    QVERIFY(f.ds.oldValue(QStringLiteral("lote")).isNull());
    f.ds.setValue(QStringLiteral("id"), 10);
    f.ds.setValue(QStringLiteral("banda"), 2);
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral("novo"));
    f.ds.post();
    QCOMPARE(f.ds.updateStatus(), DataSet::UpdateStatus::Inserted);
    QCOMPARE(f.ds.recordCount(), 5);
    QVERIFY(f.ds.locate(QStringLiteral("id"), 1));
    f.ds.deleteRecord();
    QCOMPARE(f.ds.recordCount(), 4);
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 2); // the next record becomes current

    // A record inserted and deleted before apply never reaches the database.
    f.ds.append();
    f.ds.setValue(QStringLiteral("id"), 11);
    f.ds.setValue(QStringLiteral("banda"), 1);
    f.ds.post();
    // The insertion and the deletion cancel each other, so there is nothing to send for record 11.
    f.ds.deleteRecord();

    f.ds.applyUpdates();
    f.ds.commitUpdates();
    // Item 1 is deleted and 10 added, with no trace of 11.
    QCOMPARE(f.db.scalar(QStringLiteral("select string_agg(id::text, ',' order by id) from item")),
             QStringLiteral("2,3,4,10"));
    QCOMPARE(f.stored(QStringLiteral("lote"), 10), QStringLiteral("novo"));
    // After the commit, the new record is an ordinary one: editing it updates.
    QVERIFY(f.ds.locate(QStringLiteral("id"), 10));
    f.ds.edit();
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral("novo2"));
    f.ds.post();
    // After commitUpdates the record counts as read from the database, so a change to it must run
    // the update statement; still marked as inserted, it would be inserted a second time.
    QCOMPARE(f.ds.updateStatus(), DataSet::UpdateStatus::Modified);
    f.ds.applyUpdates();
    QCOMPARE(f.stored(QStringLiteral("lote"), 10), QStringLiteral("novo2"));
    // Cancelling an insert removes the blank record.
    f.ds.append();
    f.ds.cancel();
    QCOMPARE(f.ds.recordCount(), 4);
}

void TstDataSet::failedApplyStaysPendingAndRetrySucceeds()
{
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 1));
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("primeiro"));
    f.ds.post();
    QVERIFY(f.ds.locate(QStringLiteral("id"), 3));
    f.ds.edit();
    // 15 is above the limit of 14, so the server refuses the second of the two pending records,
    // after the first one may already have been sent.
    f.ds.setValue(QStringLiteral("valor_ph"), 15.0); // breaks the check
    f.ds.post();
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.applyUpdates());
    QVERIFY(f.ds.updatesPending());
    // applyUpdates had to start a transaction of its own here, and must not leave it open after
    // the failure.
    QVERIFY(!f.conn.inTransaction());
    // All or nothing: the first record was not written either.
    QCOMPARE(f.stored(QStringLiteral("obs"), 1), QString());

    // The record can be corrected where it stands; the retry then sends both pending records,
    // including the one that was not at fault.
    f.ds.edit();
    f.ds.setValue(QStringLiteral("valor_ph"), 6.0);
    f.ds.post();
    f.ds.applyUpdates();
    f.ds.commitUpdates();
    QCOMPARE(f.stored(QStringLiteral("obs"), 1), QStringLiteral("primeiro"));
    QCOMPARE(f.stored(QStringLiteral("valor_ph"), 3), QStringLiteral("6.00"));
}

void TstDataSet::failedApplyInsideCallersTransactionKeepsItUsable()
{
    Fixture f;
    // Here the caller owns the transaction, so applyUpdates may neither commit it nor roll all of
    // it back.
    f.conn.startTransaction();
    f.conn.execute(QStringLiteral("update item set obs = 'antes' where id = 4"));
    QVERIFY(f.ds.locate(QStringLiteral("id"), 3));
    f.ds.edit();
    f.ds.setValue(QStringLiteral("valor_ph"), -1.0);
    f.ds.post();
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.applyUpdates());
    // After an error PostgreSQL refuses every further statement of a transaction until a rollback,
    // whole or to a savepoint. The failed attempt has to be undone by itself, or neither the retry
    // nor the caller's commit could work.
    QVERIFY(f.conn.inTransaction());
    QVERIFY(f.ds.updatesPending());
    f.ds.edit();
    f.ds.setValue(QStringLiteral("valor_ph"), 1.0);
    f.ds.post();
    f.ds.applyUpdates();
    f.conn.commit(); // the caller's earlier work survives the failed attempt
    // The cache is committed after the database is. If the commit failed, the changes would still
    // be pending and could be applied again.
    f.ds.commitUpdates();
    QCOMPARE(f.stored(QStringLiteral("obs"), 4), QStringLiteral("antes"));
    QCOMPARE(f.stored(QStringLiteral("valor_ph"), 3), QStringLiteral("1.00"));
}

void TstDataSet::recordChangedElsewhereIsNotTakenAsWritten()
{
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 4));
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("x"));
    f.ds.post();
    // With the row gone, the update affects no rows, and the server does not call that an error.
    // applyUpdates has to notice it and throw, or the user would believe the change was saved.
    f.db.exec(QStringLiteral("delete from item where id = 4"));
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.applyUpdates());
    QVERIFY(f.ds.updatesPending());
}

// Another session stored a value in a field of the record being edited: taken as the database's,
// the field does not count as changed and the next save does not write it back; a field this
// record changed keeps its own value, and the record's other changes are still written.
void TstDataSet::valueStoredElsewhereIsTakenAsStored_data()
{
    // editando puts the record in edit with a change to lote; mudouAqui also changes obs, the
    // field that the other session writes. The third row accepts the value with no edit open.
    QTest::addColumn<bool>("editando");
    QTest::addColumn<bool>("mudouAqui");
    QTest::newRow("record in edit, field untouched") << true << false;
    QTest::newRow("record in edit, field changed here") << true << true;
    QTest::newRow("record browsed") << false << false;
}
void TstDataSet::valueStoredElsewhereIsTakenAsStored()
{
    QFETCH(bool, editando);
    QFETCH(bool, mudouAqui);
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 2));
    if (editando) {
        f.ds.edit();
        f.ds.setValue(QStringLiteral("lote"), QStringLiteral("LOTE AQUI"));
        if (mudouAqui)
            f.ds.setValue(QStringLiteral("obs"), QStringLiteral("daqui"));
    }
    f.db.exec(QStringLiteral("update item set obs = 'de outra estacao' where id = 2"));
    f.ds.acceptStoredValue(QStringLiteral("obs"), QStringLiteral("de outra estacao"));
    // The old value follows the database in all three cases, also when the user's own text remains
    // the current value.
    QCOMPARE(f.ds.oldValue(QStringLiteral("obs")).toString(), QStringLiteral("de outra estacao"));
    QCOMPARE(f.ds.value(QStringLiteral("obs")).toString(), mudouAqui ? QStringLiteral("daqui") : QStringLiteral("de outra estacao"));
    QCOMPARE(f.ds.value(QStringLiteral("lote")).toString(), editando ? QStringLiteral("LOTE AQUI") : QStringLiteral("01-0001-2"));
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 2);
    if (!editando) {
        // Accepting a value already in the database leaves nothing to save for a record that was
        // only being viewed, so the test ends here.
        QVERIFY(!f.ds.updatesPending());
        return;
    }
    f.ds.post();
    f.ds.applyUpdates();
    f.ds.commitUpdates();
    // Had the stale 'ok' stayed in the record, an update that names obs would have written it over
    // the other session's text. Where the user typed a value of their own, that value wins.
    QCOMPARE(f.stored(QStringLiteral("obs"), 2), mudouAqui ? QStringLiteral("daqui") : QStringLiteral("de outra estacao"));
    QCOMPARE(f.stored(QStringLiteral("lote"), 2), QStringLiteral("LOTE AQUI"));
}

// An expectedId above 0 is the record that must be found, and 0 means that the cursor must not
// move. With -1 the search itself must throw, because the field does not exist.
void TstDataSet::locate_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expectedId"); // 0: not found, stays where it was

    QTest::newRow("unknown field is an error") << QStringList{"LOTE_SEQ_BANDA_NOT"} << QVariantList{} << 0 << -1;
    QTest::newRow("text by key") << QStringList{"lote"} << QVariantList{"01-0002-1"} << 0 << 3;
    QTest::newRow("case differs: not found by default") << QStringList{"obs"} << QVariantList{"OK"} << 0 << 0;
    QTest::newRow("case differs: found when asked") << QStringList{"obs"} << QVariantList{"OK"}
                                                    << int(DataSet::CaseInsensitive) << 2;
    // Items 3 and 4 both start with 01-0002; the search returns the first match in list order.
    QTest::newRow("partial key") << QStringList{"lote"} << QVariantList{"01-0002"} << int(DataSet::PartialKey) << 3;
    // Items 1 and 2 share the date and items 2 and 4 share the band, so only item 2 meets both
    // conditions.
    QTest::newRow("several fields") << QStringList{"banda", "dia"} << QVariantList{2, QDate(2026, 3, 1)} << 0 << 2;
    QTest::newRow("several fields, one differs") << QStringList{"banda", "lote"} << QVariantList{1, "01-0001-2"} << 0 << 0;
    // The text is converted to the field's type before comparing. Item 4 is also where the cursor
    // already stands, so this row checks that finding the current record does not count as a move.
    QTest::newRow("number given as text") << QStringList{"id"} << QVariantList{"4"} << 0 << 4;
    QTest::newRow("numeric value") << QStringList{"valor_ph"} << QVariantList{5.95} << 0 << 4;
    QTest::newRow("null matches null") << QStringList{"banda", "valor_ph"} << QVariantList{2, QVariant()} << 0 << 2;
    // A value that cannot be converted means not found, not an error, unlike an unknown field.
    QTest::newRow("text that is no number matches nothing") << QStringList{"id"} << QVariantList{"x"} << 0 << 0;
}

void TstDataSet::locate()
{
    QFETCH(QStringList, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(int, expectedId);
    Fixture f;
    // Starting from the last record gives a search that finds nothing a known place to stay: item
    // 4.
    f.ds.last();
    if (expectedId < 0) { // an unknown field is a programming error
        QVERIFY_THROWS_EXCEPTION(DbError, f.ds.locate(fields.first(), QVariant(1)));
        return;
    }
    int scrolls = 0;
    // Installed after last(), so that only moves made by locate are counted.
    f.ds.afterScroll = [&scrolls](DataSet &) { ++scrolls; };
    const bool found = f.ds.locate(fields, values, DataSet::LocateOptions(options));
    QCOMPARE(found, expectedId > 0);
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), expectedId > 0 ? expectedId : 4);
    // One scroll when the cursor changes record, none when nothing is found or when the match is
    // the current record.
    QCOMPARE(scrolls, expectedId > 0 && expectedId != 4 ? 1 : 0);
}

void TstDataSet::bookmarks()
{
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 3));
    const DataSet::Bookmark b = f.ds.bookmark();
    f.ds.first();
    f.ds.append();
    f.ds.setValue(QStringLiteral("id"), 7);
    f.ds.setValue(QStringLiteral("banda"), 1);
    f.ds.post();
    // Adding a record does not disturb bookmarks held on others.
    QVERIFY(f.ds.bookmarkValid(b));
    f.ds.gotoBookmark(b);
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 3);
    f.ds.deleteRecord();
    // The bookmark belonged to the deleted record. It must turn invalid rather than point to the
    // record that took its place, and going to it throws.
    QVERIFY(!f.ds.bookmarkValid(b));
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.gotoBookmark(b));
    // Bookmarks do not survive a reopen: the records are new ones.
    const DataSet::Bookmark c = f.ds.bookmark();
    f.ds.reopen();
    QVERIFY(!f.ds.bookmarkValid(c));
}

// Records the order in which the hooks run, and uses them as screens can: to fill defaults, to
// refuse a post or a deletion by throwing, and to save as soon as a record is posted.
void TstDataSet::hooks()
{
    Fixture f;
    QStringList calls;
    f.ds.beforeEdit = [&](DataSet &) { calls << "beforeEdit"; };
    f.ds.onNewRecord = [&](DataSet &d) {
        calls << "onNewRecord";
        d.setValue(QStringLiteral("banda"), 1);
    };
    f.ds.beforePost = [&](DataSet &d) {
        calls << "beforePost";
        // Throwing from beforePost stops the post before the record reaches the cache, so the user
        // can correct it and try again.
        if (d.value(QStringLiteral("valor_ph")).toDouble() > 14)
            throw DbError(QStringLiteral("pH inválido"));
    };
    f.ds.afterPost = [&](DataSet &d) {
        calls << "afterPost";
        // Applying and committing inside the hook saves each record as it is posted; it works
        // because afterPost runs once the record is already in the cache.
        d.applyUpdates();
        d.commitUpdates();
    };
    f.ds.beforeDelete = [&](DataSet &) {
        calls << "beforeDelete";
        throw DbError(QStringLiteral("não pode"));
    };

    f.ds.first();
    f.ds.edit();
    f.ds.setValue(QStringLiteral("valor_ph"), 20.0);
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.post());
    // The refused record stays in edit with the user's value.
    QCOMPARE(f.ds.state(), DataSet::State::Edit);
    QCOMPARE(f.ds.value(QStringLiteral("valor_ph")).toDouble(), 20.0);
    f.ds.setValue(QStringLiteral("valor_ph"), 7.0);
    f.ds.post();
    QCOMPARE(f.stored(QStringLiteral("valor_ph"), 1), QStringLiteral("7.00")); // the after-post hook applied it
    QVERIFY(!f.ds.updatesPending());

    f.ds.append();
    QCOMPARE(f.ds.value(QStringLiteral("banda")).toInt(), 1);
    QVERIFY(!f.ds.isModified()); // defaults alone do not make the record modified
    f.ds.cancel();

    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.deleteRecord());
    // The exception from beforeDelete kept the record in the list.
    QCOMPARE(f.ds.recordCount(), 4);
    // beforeEdit appears once, since the record stayed in edit after the refusal. beforePost
    // appears twice, for 20 and then for 7, and afterPost only for the accepted one. Cancelling
    // the new record adds no post entries.
    QCOMPARE(calls, (QStringList{"beforeEdit", "beforePost", "beforePost", "afterPost", "onNewRecord", "beforeDelete"}));
}

void TstDataSet::movingPostsAModifiedRecord()
{
    Fixture f;
    f.ds.first();
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("andou"));
    // Moving away posts the changed record first; only then does the cursor go to item 2.
    f.ds.next();
    QCOMPARE(f.ds.state(), DataSet::State::Browse);
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 2);
    QVERIFY(f.ds.updatesPending());
    f.ds.edit(); // untouched edit is cancelled on the move
    f.ds.next();
    f.ds.first();
    QCOMPARE(f.ds.value(QStringLiteral("obs")).toString(), QStringLiteral("andou"));
    f.ds.next();
    // Item 2 was put in edit but not changed, so leaving it must not mark it as modified, or the
    // next apply would send a needless update.
    QCOMPARE(f.ds.updateStatus(), DataSet::UpdateStatus::Unmodified);
    // Walking past the end stays on the last record.
    f.ds.last();
    QVERIFY(f.ds.eof());
    f.ds.next();
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 4);
}

void TstDataSet::screenOnlyFieldsAreNeverWritten()
{
    Fixture f;
    // A field added by code has no column in the query, so it is screen-only from the start. Each
    // record begins with the default given here, 0.
    Field &extra = f.ds.addField(QStringLiteral("conferido"), QMetaType::LongLong, 0);
    QVERIFY(extra.isScreenOnly());
    f.ds.first();
    f.ds.edit();
    f.ds.setValue(QStringLiteral("selecionado"), 1);
    f.ds.setValue(QStringLiteral("conferido"), 1);
    f.ds.post();
    f.ds.applyUpdates(); // the update statement names neither
    f.ds.commitUpdates();
    // The marks live in the records, so applying and committing the updates must not reset them.
    QCOMPARE(f.ds.value(QStringLiteral("selecionado")).toInt(), 1);
    QCOMPARE(f.ds.value(QStringLiteral("conferido")).toInt(), 1);
    f.ds.next();
    QCOMPARE(f.ds.value(QStringLiteral("conferido")).toInt(), 0);

    // An update statement that would write one is refused before anything runs.
    f.ds.updateSql().modifySql = QStringLiteral("update item set obs = :SELECIONADO where id = :OLD_ID");
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("z"));
    f.ds.post();
    // selecionado has no column in the table, so a statement that uses it as a parameter is
    // refused by the data set and item 2 keeps its text in the database.
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.applyUpdates());
    QCOMPARE(f.stored(QStringLiteral("obs"), 2), QStringLiteral("ok"));

    // No statement for the change: refused, not lost; comments only: kept in memory alone.
    f.ds.updateSql().modifySql = QString();
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.applyUpdates());
    QVERIFY(f.ds.updatesPending());
    f.ds.updateSql().modifySql = QStringLiteral("/* inserido para permitir alterar */");
    // With a statement made of comments only, applying succeeds without writing anything and the
    // change is then committed in the cache. Memory says 'z' while the database still says 'ok',
    // as the two checks below show.
    f.ds.applyUpdates();
    f.ds.commitUpdates();
    QCOMPARE(f.ds.value(QStringLiteral("obs")).toString(), QStringLiteral("z"));
    QCOMPARE(f.stored(QStringLiteral("obs"), 2), QStringLiteral("ok"));

    // Added fields and field settings survive a reopen.
    f.ds.fieldByName(QStringLiteral("peso")).setDisplayFormat(QStringLiteral("0.000"));
    // Drops what is still pending before the list is read again.
    f.ds.cancelUpdates();
    f.ds.reopen();
    QVERIFY(f.ds.findField(QStringLiteral("CONFERIDO")));
    QVERIFY(f.ds.fieldByName(QStringLiteral("selecionado")).isScreenOnly());
    // No key field is set, so the cursor is still at the second position. Item 2 weighs 0, shown
    // with the three decimals of the format and the locale's comma.
    QCOMPARE(f.ds.fieldByName(QStringLiteral("peso")).displayText(), QStringLiteral("0,000"));
    f.ds.first();
    QCOMPARE(f.ds.fieldByName(QStringLiteral("peso")).displayText(), QStringLiteral("120,500"));
}

// A reopen finds its place by key when key fields are set and by row number otherwise; both are
// checked while another session deletes records.
void TstDataSet::reopenKeepsPosition()
{
    Fixture f;
    f.ds.setKeyFields({QStringLiteral("id")});
    QVERIFY(f.ds.locate(QStringLiteral("id"), 3));
    // Another station changes the list so that record 3 moves up.
    f.db.exec(QStringLiteral("delete from item where id = 1"));
    f.ds.reopen();
    QCOMPARE(f.ds.recordCount(), 3);
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 3);
    // Items 2, 3 and 4 are left, so item 3 moved from index 2 to index 1 and the cursor went with
    // it.
    QCOMPARE(f.ds.currentRow(), 1);
    // Without key fields the position is kept, clamped to the rows there are.
    f.ds.setKeyFields({});
    f.ds.last();
    f.db.exec(QStringLiteral("delete from item where id = 4"));
    f.ds.reopen();
    // The cursor was at index 2 and only two records are left, so it stops at index 1, the last
    // one.
    QCOMPARE(f.ds.currentRow(), 1);
    // A changed text closes and runs again.
    f.ds.sql().last() = QStringLiteral("order by id desc");
    f.ds.open();
    f.ds.first();
    // The new last line sorts in descending order; of the remaining items 2 and 3, item 3 comes
    // first.
    QCOMPARE(f.ds.value(QStringLiteral("id")).toInt(), 3);
}

void TstDataSet::invalidValueIsRefused()
{
    Fixture f;
    f.ds.first();
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.setValue(QStringLiteral("banda"), QStringLiteral("abc")));
    // The text has the right form, but February has no 31st: the date is refused rather than moved
    // into March.
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.setValue(QStringLiteral("dia"), QStringLiteral("31/02/2026")));
    f.ds.fieldByName(QStringLiteral("lote")).setReadOnly(true);
    QVERIFY_THROWS_EXCEPTION(DbError, f.ds.setValue(QStringLiteral("lote"), QStringLiteral("x")));
    // A refused value leaves the field as it was.
    QCOMPARE(f.ds.value(QStringLiteral("banda")).toInt(), 1);
    // No edit was called: setting a value on a record being browsed is accepted, and the text is
    // read day first.
    f.ds.setValue(QStringLiteral("dia"), QStringLiteral("15/03/2026")); // the station's date form
    QCOMPARE(f.ds.value(QStringLiteral("dia")).toDate(), QDate(2026, 3, 15));
    f.ds.setValue(QStringLiteral("valor_ph"), QStringLiteral("6,25")); // and its decimal comma
    QCOMPARE(f.ds.value(QStringLiteral("valor_ph")).toDouble(), 6.25);
}

void TstDataSet::clearedTextIsNull()
{
    Fixture f;
    QVERIFY(f.ds.locate(QStringLiteral("id"), 2));
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral(""));
    QVERIFY(f.ds.value(QStringLiteral("obs")).isNull());
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral(" ")); // a blank is a value
    f.ds.post();
    f.ds.applyUpdates();
    // The bars on both sides of lote make the single blank visible in the result, so a trimmed
    // value would not pass.
    QCOMPARE(f.db.scalar(QStringLiteral("select (obs is null)::text || '|' || lote || '|' from item where id = 2")),
             QStringLiteral("true| |"));
}

// Checks that the model shows the records as formatted text and turns each change in the data set
// into the signals that views rely on.
void TstDataSet::modelFollowsTheDataSet()
{
    Fixture f;
    DataSetModel model(&f.ds);
    model.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    model.addColumn(QStringLiteral("LOTE"), QStringLiteral("Lote/Sequência/Banda"));
    model.addColumn(QStringLiteral("VALOR_PH"), QStringLiteral("pH")).displayFormat = QStringLiteral("0.00;(0.00)");
    model.addColumn(QStringLiteral("PESO"), QStringLiteral("Peso Resfriado")).displayFormat = QStringLiteral("##,###,##0.0");
    model.addColumn(QStringLiteral("DIA"));
    model.addCheckBoxColumn(QStringLiteral("SELECIONADO"), QStringLiteral("..."));
    // Watches the model for the rest of the test and reports as a test failure any signal or index
    // that breaks the rules of Qt's item models, such as rows changing without notice.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lote/Sequência/Banda"));
    // A column added without a title shows its field name.
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("DIA"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("5,80"));
    // The format has one decimal and the weight is 120.500, so the text is 120,5 although the
    // column stores three decimals.
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("120,5"));
    QCOMPARE(model.data(model.index(3, 3)).toString(), QString());
    QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("01/03/2026"));

    // Editing through the model goes through the dataset and leaves posting to the screen.
    QVERIFY(model.setData(model.index(2, 1), 6.5));
    // Writing to a cell first moves the cursor to that row, because the data set edits only its
    // current record.
    QCOMPARE(f.ds.currentRow(), 2);
    QCOMPARE(f.ds.state(), DataSet::State::Edit);
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("6,50"));
    f.ds.post();

    // The spies are created after the earlier edit, so each count below belongs to the insertion
    // or the deletion alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    f.ds.append();
    f.ds.setValue(QStringLiteral("id"), 50);
    f.ds.setValue(QStringLiteral("banda"), 1);
    f.ds.setValue(QStringLiteral("lote"), QStringLiteral("99-9999-1"));
    f.ds.post();
    // One append gives one signal: filling in and posting the new record must not announce another
    // row.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.data(model.index(4, 0)).toString(), QStringLiteral("99-9999-1"));
    f.ds.first();
    f.ds.deleteRecord();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 4);
    f.ds.cancelUpdates();
    QCOMPARE(model.rowCount(), 4);
    // The undo dropped the added record and brought the deleted one back to the top; the count
    // alone, 4 before and after, would not show it.
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("01-0001-1"));

    // Mass marking with the views held back, then one reset.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // From here until enableControls the model sends no change signals. With a long list, a
    // repaint for every marked record would be slow.
    f.ds.disableControls();
    for (f.ds.first(); !f.ds.eof(); f.ds.next()) {
        f.ds.edit();
        f.ds.setValue(QStringLiteral("selecionado"), 1);
        f.ds.post();
    }
    QCOMPARE(changed.count(), 0);
    f.ds.enableControls();
    // The reset makes the views read everything again, which covers all the changes they were not
    // told about.
    QCOMPARE(resets.count(), 1);
    // Column 4 is the check box, whose state is read through the check-state role and not as text.
    QCOMPARE(model.data(model.index(3, 4), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    f.ds.reopen();
    QCOMPARE(model.rowCount(), 4);
    f.ds.close();
    // A closed data set shows as an empty model; the model stays attached and fills again on the
    // next open.
    QCOMPARE(model.rowCount(), 0);
    f.ds.open();
    QCOMPARE(model.rowCount(), 4);
}

// Compares the two kinds of check-box column: one that leaves the record in edit for the screen to
// post, and one that posts with each click.
void TstDataSet::checkBoxColumnWritesThroughTheDataSet()
{
    Fixture f;
    DataSetModel model(&f.ds);
    auto &mark = model.addCheckBoxColumn(QStringLiteral("selecionado"), QStringLiteral("..."));
    Q_UNUSED(mark);
    // Built by hand to set its own pair of values: band 2 shows as ticked and band 1 as not
    // ticked.
    DataSetModel::Column conferir;
    conferir.field = QStringLiteral("banda");
    conferir.checkBox = true;
    conferir.checkedValue = 2;
    conferir.uncheckedValue = 1;
    conferir.postOnChange = true;
    // The columns are copied, extended and set again as a whole, so the new one becomes column 1
    // after the mark at column 0.
    QVector<DataSetModel::Column> cols = model.columns();
    cols << conferir;
    model.setColumns(cols);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(model.flags(model.index(1, 0)) & Qt::ItemIsUserCheckable);
    QCOMPARE(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(f.ds.currentRow(), 1);
    QCOMPARE(f.ds.state(), DataSet::State::Edit); // the screen decides when to post
    QCOMPARE(f.ds.value(QStringLiteral("selecionado")).toInt(), 1);
    QCOMPARE(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    f.ds.post();

    // A column that posts on change: unticking writes the unchecked value and posts at once.
    QCOMPARE(model.data(model.index(3, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(model.setData(model.index(3, 1), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(f.ds.state(), DataSet::State::Browse);
    QCOMPARE(f.ds.value(QStringLiteral("banda")).toInt(), 1);
    // Posting puts the change in the cache only; writing it to the database still takes
    // applyUpdates.
    QCOMPARE(f.ds.updateStatus(), DataSet::UpdateStatus::Modified);

    // A read-only field takes no clicks.
    f.ds.fieldByName(QStringLiteral("banda")).setReadOnly(true);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
    // setData refuses as well, since a view or other code may call it without looking at the
    // flags.
    QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
}

// On a station set to Spanish or English the dataset's refusals, which reach the operator through
// the error window, are in that language.
void TstDataSet::refusalsInTheLanguage_data()
{
    // Each row has the language number and the three messages in the order in which the test
    // provokes them: a bad value, a read-only field and a record that is gone.
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("Spanish") << 2
        << QStringList{QStringLiteral("'abc' no es un valor válido para el campo BANDA."),
                       QStringLiteral("El campo LOTE no se puede modificar."),
                       QStringLiteral("El registro no fue grabado: otro usuario lo modificó o eliminó.")};
    QTest::newRow("English") << 3
        << QStringList{QStringLiteral("'abc' is not a valid value for field BANDA."),
                       QStringLiteral("Field LOTE cannot be changed."),
                       QStringLiteral("The record was not saved: another user changed or deleted it.")};
}

void TstDataSet::refusalsInTheLanguage()
{
    QFETCH(int, idioma);
    QFETCH(QStringList, mensagens);
    // Loaded before the data set is used and kept alive to the end of the test, so the messages
    // are produced while the language is in effect.
    test::TextosIdioma textos(idioma);
    QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
    Fixture f;
    QStringList vistas;
    // Runs an action and notes the message of its refusal. An action that is accepted leaves a
    // marker instead, so the list keeps its length and a failed comparison shows which of the
    // three went wrong.
    const auto recusa = [&](const std::function<void()> &acao) {
        try {
            acao();
            vistas << QStringLiteral("(accepted)");
        } catch (const DbError &e) {
            vistas << e.message();
        }
    };
    QVERIFY(f.ds.locate(QStringLiteral("id"), 4));
    recusa([&] { f.ds.setValue(QStringLiteral("banda"), QStringLiteral("abc")); });
    f.ds.fieldByName(QStringLiteral("lote")).setReadOnly(true);
    recusa([&] { f.ds.setValue(QStringLiteral("lote"), QStringLiteral("x")); });
    f.ds.edit();
    f.ds.setValue(QStringLiteral("obs"), QStringLiteral("x"));
    f.ds.post();
    f.db.exec(QStringLiteral("delete from item where id = 4"));
    // The record was deleted by the other session after the post, so the update matches no row;
    // this gives the third message.
    recusa([&] { f.ds.applyUpdates(); });
    QCOMPARE(vistas, mensagens);
    QCOMPARE(textos.foraDoCatalogo(vistas), QStringList());
}

QTEST_GUILESS_MAIN(TstDataSet)
#include "tst_DataSet.moc"

// Constraints of the label tables that the label engine and the ERP rely on: a box row disappears
// only when the label job undoes its own unprinted box (and the reason is kept), undoing a box
// does not trip over the rows linked to it, and broken layouts or double bookings are refused.

#include "TestDatabase.h"

#include <QTest>

#include <libpq-fe.h>

using zorla::test::TestDatabase;

namespace {

// Result of a run of statements, filled by runOnOneSession. Both strings stay null when every
// statement went through, so an empty sqlState is the sign of success.
struct Outcome
{
    QString sqlState; // empty on success
    // Server text shown when a test fails. The tests compare sqlState instead, because the wording
    // of a message can change with the server's language.
    QString message;
};

// Runs the statements in order on one session (so session settings carry over); stops at the
// first failure and reports it.
Outcome runOnOneSession(const TestDatabase &db, const QStringList &statements)
{
    // This function owns the raw connection. A failure leaves the loop with break rather than
    // return, so PQfinish below runs on both paths.
    PGconn *c = db.openRaw();
    Outcome out;
    for (const QString &sql : statements) {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        const auto st = PQresultStatus(r);
        // Two statuses count as success: insert, delete and begin end in PGRES_COMMAND_OK, while
        // the set_config selects return a row and end in PGRES_TUPLES_OK. An empty string gives
        // PGRES_EMPTY_QUERY and would stop the run, so callers must leave empty statements out.
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            // The error fields point into memory owned by r, so they are copied into QStrings
            // before PQclear frees it.
            out.sqlState = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            out.message = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            break;
        }
        PQclear(r);
    }
    PQfinish(c);
    return out;
}

// Template for one box: %1 is the id, %2 the box number, %3 the shipped flag. The number stands in
// quotes, so leading zeros as in '00007001' survive.
const char *const kBox =
    "insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso, nome_terminal, expedido) "
    "values (%1, '%2', 12.5, 'ESTACAO-TESTE', %3)";

// A company with two slaughter lots (55 and 56) for the pieces of a box.
const char *const kSlaughterLots =
    "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');"
    "insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia) "
    "values (55, 1, localtimestamp(0), 1), (56, 1, localtimestamp(0), 2);";

// Builds the statement that sets one pkg_lote_entrada variable. The last argument of set_config is
// false, which keeps the value for the whole session; with true it would be gone before the
// delete, which is sent as a separate statement. For example, setting("v_cancelando_impressao", 1)
// gives select set_config('pkg_lote_entrada.v_cancelando_impressao', '1', false).
QString setting(const char *name, const QVariant &value)
{
    // Null means the variable is not set at all, and the caller gets an empty string to skip. A
    // QVariant(0) is not null and does set '0', so the two cases can be tested apart.
    if (value.isNull())
        return QString();
    return QStringLiteral("select set_config('pkg_lote_entrada.%1', '%2', false)")
        .arg(QLatin1String(name), value.toString());
}

} // namespace

// Qt Test pairs each _data slot with the slot of the same name and runs that slot once per row.
// The slots that write rows build a new TestDatabase on each run, so fixed ids such as 7001 or 900
// can be used again.
class tst_ErpDemoLabelTables : public QObject
{
    Q_OBJECT

private slots:
    void boxDeletion_data();
    void boxDeletion();
    void undoingBoxReleasesLinkedRows();
    void refusedRows_data();
    void refusedRows();
    void numberPicturesOfFields_data();
    void numberPicturesOfFields();
};

void tst_ErpDemoLabelTables::boxDeletion_data()
{
    QTest::addColumn<QVariant>("cancelando");
    QTest::addColumn<QVariant>("motivo");
    QTest::addColumn<int>("expedido");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("delete outside a label undo is refused") << QVariant() << QVariant() << 0 << false;
    // The reason here is valid, so only the flag can cause the refusal. The last row differs from
    // this one just in the flag and must succeed.
    QTest::newRow("flag back at 0 after an undo is refused") << QVariant(0) << QVariant("04-Falha na impressão") << 0 << false;
    QTest::newRow("undo without a reason is refused") << QVariant(1) << QVariant() << 0 << false;
    QTest::newRow("undo with a blank reason is refused") << QVariant(1) << QVariant("   ") << 0 << false;
    // Flag and reason are both good, which leaves expedido = 1 as the only ground for refusal.
    QTest::newRow("shipped box is never deleted") << QVariant(1) << QVariant("03-Layout") << 1 << false;
    QTest::newRow("label undo deletes and keeps the reason") << QVariant(1) << QVariant("04-Falha na impressão") << 0 << true;
}

void tst_ErpDemoLabelTables::boxDeletion()
{
    QFETCH(QVariant, cancelando);
    QFETCH(QVariant, motivo);
    QFETCH(int, expedido);
    QFETCH(bool, deleted);

    TestDatabase db;
    db.exec(QString::fromLatin1(kBox).arg(7001).arg(QStringLiteral("00007001")).arg(expedido));

    QStringList statements;
    // Settings have to come before the delete in the list, since they act only on statements that
    // follow them in the same session.
    for (const QString &s : {setting("v_cancelando_impressao", cancelando), setting("v_motivo_nao_impressao", motivo)})
        if (!s.isEmpty())
            statements << s;
    statements << QStringLiteral("delete from zorla_pcp.lote_entrada where id_lote_entrada = 7001");
    const Outcome out = runOnOneSession(db, statements);

    // No transaction is opened around the statements, so an accepted delete is already committed
    // when these queries look at the tables.
    const QString remaining = db.scalar(QStringLiteral("select count(*) from zorla_pcp.lote_entrada where id_lote_entrada = 7001"));
    const QString kept = db.scalar(QStringLiteral(
        "select motivo_nao_impressao from zorla_pcp.lote_entrada_nao_impresso "
        "where id_lote_entrada = 7001 and numero_caixa = '00007001'"));
    if (deleted) {
        QVERIFY2(out.sqlState.isEmpty(), qPrintable(out.message));
        QCOMPARE(remaining, QStringLiteral("0"));
        QCOMPARE(kept, motivo.toString());
    } else {
        // P0001 is the default code of RAISE EXCEPTION in PL/pgSQL. Expecting it shows that the
        // delete was refused by a deliberate raise and not by a constraint, whose code would start
        // with 23.
        QCOMPARE(out.sqlState, QStringLiteral("P0001"));
        QCOMPARE(remaining, QStringLiteral("1"));
        QVERIFY(kept.isNull());
    }
}

// The label job deletes its box after it may already have written slaughter-lot pieces, taken a
// shelf slot, linked internal labels, recorded automatic production and a second copy; none of
// those may block the undo, and the second-copy record stays.
void tst_ErpDemoLabelTables::undoingBoxReleasesLinkedRows()
{
    TestDatabase db;
    // The box comes first because the linked rows below refer to id 8001, and the pieces also name
    // slaughter lots 55 and 56.
    db.exec(QString::fromLatin1(kBox).arg(8001).arg(QStringLiteral("00008001")).arg(0));
    db.exec(QString::fromUtf8(kSlaughterLots));
    db.exec(QStringLiteral(
        "insert into zorla_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca) "
        "values (1, 8001, 55, 2), (2, 8001, 56, 1);"
        "insert into zorla_pcp.prateleira (numero_prateleira, tipo_prateleira, corredor) values (1, 'A', 1);"
        "insert into zorla_pcp.item_prateleira (id_item_prateleira, numero_prateleira, ordem, corredor, id_lote_entrada) "
        "values (1, 1, 1, 1, 8001);"
        "insert into zorla_pcp.etiqueta_interna (id_etiqueta_interna, codigo_barra, id_lote_entrada) values (1, 'X1', 8001);"
        "insert into zorla_pcp.producao_automatica (id_producao_automatica, id_lote_entrada, mensagem_erro) "
        "values (1, 8001, 'Gerado Lote Entrada (Saída de Produção)');"
        "insert into zorla_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao) values (8001, 3, 'ESTACAO-TESTE');"));

    // Both settings are needed: boxDeletion shows that an undo without the flag or without a
    // reason is refused.
    const Outcome out = runOnOneSession(db, {
        setting("v_cancelando_impressao", 1), setting("v_motivo_nao_impressao", "02-Etiqueta não impressa"),
        QStringLiteral("delete from zorla_pcp.lote_entrada where id_lote_entrada = 8001"),
    });
    QVERIFY2(out.sqlState.isEmpty(), qPrintable(out.message));

    // The pieces are deleted along with the box, both rows of them.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.lote_entrada_lote_abate")), QStringLiteral("0"));
    // Here the row must survive with its link cleared. The count would be 0 if the row had been
    // deleted and also if it still pointed to 8001, so 1 proves both points. The next checks work
    // the same way.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.item_prateleira where id_lote_entrada is null")), QStringLiteral("1"));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.etiqueta_interna where id_lote_entrada is null")), QStringLiteral("1"));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.producao_automatica where id_lote_entrada is null")), QStringLiteral("1"));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.segunda_via where id_lote_entrada is null and estacao = 'ESTACAO-TESTE'")),
             QStringLiteral("1"));
}

void tst_ErpDemoLabelTables::refusedRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlState");

    const QString layout = QStringLiteral(
        "insert into zorla_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) values (900, 'Teste', 'select 1 x', 1, 0);"
        "insert into zorla_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values (901, 900, 1, 1);"
        "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, tamanho, conteudo) values (901, 1, 'V', 5, 'X');");
    const QString box = QStringLiteral(
        "insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (1, '1'), (2, '2');");

    // Place 2 is still free, so the blank conteudo is what the check constraint (23514) rejects. A
    // single space is not null, so a plain not-null rule would let it pass.
    QTest::newRow("value field without a column would break the select list")
        << layout + "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, tamanho, conteudo) values (901, 2, 'V', 5, ' ')"
        << "23514";
    QTest::newRow("unicode field without a column")
        << layout + "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, tamanho) values (901, 2, 'U', 5)"
        << "23514";
    QTest::newRow("two fields in the same place of a record")
        << layout + "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, tamanho, conteudo) values (901, 1, 'C', 3, 'A')"
        << "23505";
    // The id 902 is new; only the pair of layout 900 and ordem 1 is already taken, which gives the
    // unique violation 23505.
    QTest::newRow("two records on the same line of a layout")
        << layout + "insert into zorla_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem) values (902, 900, 1)"
        << "23505";
    QTest::newRow("record of a layout that does not exist")
        << "insert into zorla_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem) values (902, 12345, 1)"
        << "23503";
    QTest::newRow("negative field width")
        << layout + "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, tamanho, conteudo) values (901, 2, 'C', -1, 'A')"
        << "23514";
    // The two slots differ in id and ordem and share only box 1, so the unique violation must come
    // from the box.
    QTest::newRow("one box in two shelf slots")
        << box + "insert into zorla_pcp.prateleira (numero_prateleira, tipo_prateleira, corredor) values (1, 'A', 1);"
                 "insert into zorla_pcp.item_prateleira (id_item_prateleira, numero_prateleira, ordem, corredor, id_lote_entrada) "
                 "values (1, 1, 1, 1, 1), (2, 1, 2, 1, 1)"
        << "23505";
    // Type 'A' shelves are accepted without a product in the other tests; type 'P' is what makes
    // the product compulsory.
    QTest::newRow("product shelf without a product")
        << "insert into zorla_pcp.prateleira (numero_prateleira, tipo_prateleira, corredor) values (1, 'P', 1)"
        << "23514";
    QTest::newRow("same slaughter lot twice in a box")
        << box + QString::fromUtf8(kSlaughterLots)
               + "insert into zorla_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca) "
                 "values (1, 1, 55, 1), (2, 1, 55, 3)"
        << "23505";
    // Lot 55 is created first so that box 999 is the only missing parent behind the foreign key
    // error 23503.
    QTest::newRow("pieces of a box that does not exist")
        << QString::fromUtf8(kSlaughterLots)
               + "insert into zorla_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca) "
                 "values (1, 999, 55, 1)"
        << "23503";
}

void tst_ErpDemoLabelTables::refusedRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, sqlState);
    TestDatabase db;
    // The transaction is never committed and is rolled back when the connection closes. A
    // constraint deferred to commit would therefore not be reported: each row must be refused by
    // the statement itself, otherwise sqlState stays empty and the comparison fails.
    const Outcome out = runOnOneSession(db, {QStringLiteral("begin"), sql});
    QCOMPARE(out.sqlState, sqlState);
}

void tst_ErpDemoLabelTables::numberPicturesOfFields_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // The field builder formats numbers as TO_CHAR(column, picture, 'NLS_NUMERIC_CHARACTERS='',.''').
    const QString nls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");
    // PostgreSQL's own to_char takes two arguments, so these calls need a three-argument version
    // in the test database. In ',.' the first character stands for D and the second for G. The
    // doubled quotes are SQL escaping inside the literal.
    QTest::newRow("D gives the decimal comma") << "to_char(125.5::numeric, 'FM9990D0', " + nls + ")" << "125,5";
    QTest::newRow("G gives the group point") << "to_char(1234.5::numeric, 'FM9G990D00', " + nls + ")" << "1.234,50";
    // Only D and G follow the NLS characters. The dot written in the picture is copied as it is,
    // so 1234.5 gives 1234.50 and not 1234,50.
    QTest::newRow("literal point of the picture stays") << "to_char(1234.5::numeric, 'FM9990.00', " + nls + ")" << "1234.50";
    QTest::newRow("float column") << "to_char(125.5::float8, 'FM9990D0', " + nls + ")" << "125,5";
    QTest::newRow("integer column") << "to_char(7::integer, 'FM0000', " + nls + ")" << "0007";
    // FM drops the padding of the unused 9 positions, so the minus sign stands directly before the
    // 7.
    QTest::newRow("negative weight") << "to_char(-7.25::numeric, 'FM990D00', " + nls + ")" << "-7,25";
}

void tst_ErpDemoLabelTables::numberPicturesOfFields()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // Built when the first row runs and kept until the program ends. Sharing works only while each
    // expression is a select without side effects; a row that writes would affect the rows after
    // it.
    static TestDatabase db; // read-only checks share one database
    QCOMPARE(db.scalar(QStringLiteral("select ") + expression), expected);
}

// Generates a main with QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_ErpDemoLabelTables)
#include "tst_ErpDemoLabelTables.moc"

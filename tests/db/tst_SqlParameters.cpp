/*
 * Checks that SqlParameters::parse turns each :name into a numbered placeholder and returns the
 * names so that $1 belongs to the first entry, $2 to the second. Each row gives the text, the
 * translated text and the names. Most rows place colons where they do not start a parameter, such
 * as quotes, comments, casts and assignments, where the text has to come through unchanged.
 */
#include "db/SqlParameters.h"

#include <QtTest>

using zorla::SqlParameters;

class TstSqlParameters : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void TstSqlParameters::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QStringList>("names");

    // The list keeps the spelling of the first appearance, and later spellings reuse its number.
    QTest::newRow("repeated name takes one placeholder in any case")
        << "select * from t where a = :id or b = :ID or c = :Id"
        << "select * from t where a = $1 or b = $1 or c = $1" << QStringList{"id"};
    // :b comes first and so is $1 in both places, although a sorts before it.
    QTest::newRow("names in order of first appearance")
        << "update x set a = :b, c = :a where k = :b" << "update x set a = $1, c = $2 where k = $1"
        << QStringList{"b", "a"};
    QTest::newRow("assignment in a block is not a parameter")
        << "do $$ begin v := 1; end $$" << "do $$ begin v := 1; end $$" << QStringList{};
    // The first colon belongs to := and the second starts the name, so the two must not be taken
    // together as a cast.
    QTest::newRow("assignment next to a parameter")
        << "begin v:=:valor; end;" << "begin v:=$1; end;" << QStringList{"valor"};
    QTest::newRow("cast is not a parameter") << "select :d::date, x::int from t" << "select $1::date, x::int from t"
                                             << QStringList{"d"};
    // A doubled quote stays inside the literal; ending it there would expose :b.
    QTest::newRow("quoted text hides colons") << "select ':a', 'it''s :b', :c" << "select ':a', 'it''s :b', $1"
                                              << QStringList{"c"};
    // The statement holds one backslash before the quote. In an E literal that quote does not
    // close the text, so :no is still hidden.
    QTest::newRow("escape text with backslash quote") << "select E'x\\' :no', :yes"
                                                      << "select E'x\\' :no', $1" << QStringList{"yes"};
    QTest::newRow("double-quoted identifier hides colons") << "select \"a:b\" as \"x\"\"y:z\", :p"
                                                           << "select \"a:b\" as \"x\"\"y:z\", $1" << QStringList{"p"};
    QTest::newRow("line comment hides colons") << "select 1 -- :nope\n, :sim" << "select 1 -- :nope\n, $1"
                                               << QStringList{"sim"};
    // Block comments nest in PostgreSQL. Stopping at the first closing mark would turn :c into a
    // parameter.
    QTest::newRow("block comment, nested, hides colons")
        << "select /* :a /* :b */ :c */ :d" << "select /* :a /* :b */ :c */ $1" << QStringList{"d"};
    QTest::newRow("program tag comment") << "select /*PRG# 8011*/ :id_linha" << "select /*PRG# 8011*/ $1"
                                         << QStringList{"id_linha"};
    // The 1 is a name like any other and not a position; it gets $1 because it appears first.
    QTest::newRow("numeric name") << "select zorla.f(:1) from t where k = :1" << "select zorla.f($1) from t where k = $1"
                                  << QStringList{"1"};
    QTest::newRow("colon at the end") << "select :a, 'x' :" << "select $1, 'x' :" << QStringList{"a"};
    QTest::newRow("lone colon before blank") << "select a : b" << "select a : b" << QStringList{};
    QTest::newRow("underscores and digits, old values")
        << "where id = :OLD_ID_HIST_2 and v = :VALOR_PH" << "where id = $1 and v = $2"
        << QStringList{"OLD_ID_HIST_2", "VALOR_PH"};
    // A tag cannot begin with a digit, so $1 opens no quoted body. It is copied as it stands and
    // adds no name.
    QTest::newRow("dollar-quoted body hides colons, $1 is not a tag")
        << "do $body$ begin x := :y; end $body$; select :z, $1"
        << "do $body$ begin x := :y; end $body$; select $1, $1" << QStringList{"z"};
    // The open quote hides everything up to the end of the text, so :b stays as written.
    QTest::newRow("unterminated quote does not run away") << "select :a, 'open :b" << "select $1, 'open :b"
                                                          << QStringList{"a"};
    QTest::newRow("multi-line text keeps its lines") << "select *\n  from t\n where a = :a\n"
                                                     << "select *\n  from t\n where a = $1\n" << QStringList{"a"};
}

void TstSqlParameters::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, translated);
    QFETCH(QStringList, names);
    const auto parsed = SqlParameters::parse(text);
    QCOMPARE(parsed.sql, translated);
    QCOMPARE(parsed.names, names);
}

QTEST_GUILESS_MAIN(TstSqlParameters)
#include "tst_SqlParameters.moc"

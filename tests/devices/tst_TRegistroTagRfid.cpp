// The RFID tag register on the real database: linking (register, link, clear-all), the
// quartered-half question, the resolution of a tag read at the sheet and the other tag of a half.
// The test plant's chamber opening holds animals 12345678..12345685 with both halves; animal 999
// is another day's.
#include "devices/rfid/TRegistroTagRfid.h"

#include "db/Connection.h"
#include "TestDatabase.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace zorla;
using zorla::test::TestDatabase;

// Checks the tag register from two database sessions: the register works through the operator's
// connection, while rows are prepared and results read back through the test database's own
// session, which sees only what has been committed. The plant, its tags and its quartering rows
// are loaded once and shared, so the tests that write use tag names of their own or roll back.
// Data functions list inputs and expected results, and the function of the same name runs them one
// at a time against a fresh register object.
class TstTRegistroTagRfid : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Declared after m_db, so it is destroyed first and the session closes before the database
    // object goes.
    std::unique_ptr<Connection> m_conexao; // the operator's session
    qlonglong m_abertura = 0;

    QString s(const QString &sql) const { return m_db->scalar(sql); }
    // id_registro_abate, banda, id_lote_entrada, id_carcaca_pesagem of a tag, nulls as "-".
    QString vinculos(const QString &tag) const
    {
        // concat_ws skips nulls, so each column needs its coalesce to keep its place: without it a
        // tag with only lot 77 would read '77', the same as a tag with only record 77. Only
        // company 1 is looked at.
        return s(QStringLiteral("select concat_ws(' ', coalesce(id_registro_abate::text, '-'), coalesce(banda::text, '-'),"
                                " coalesce(id_lote_entrada::text, '-'), coalesce(id_carcaca_pesagem::text, '-'))"
                                "  from zorla_pcp.tag_rfid where rfid = '%1' and codigo_empresa = 1").arg(tag));
    }

private slots:
    void initTestCase();
    void vincular_data();
    void vincular();
    void tagNovaRegistrada();
    void vincularNaoConfirma();
    void quarteada_data();
    void quarteada();
    void resolver_data();
    void resolver();
    void tagDaBanda_data();
    void tagDaBanda();
};

void TstTRegistroTagRfid::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    QFile f(TestDatabase::sourceDir() + QStringLiteral("/tests/ph/fixtures/phsheet_planta.sql"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_db->exec(QString::fromUtf8(f.readAll()));
    m_db->exec(QStringLiteral("insert into zorla_fis.empresa (codigo_empresa, razao_social) values (2, 'FILIAL')"));
    // There is no where clause, so the fixture must hold a single opening for the id to be
    // certain. toLongLong gives 0 for an empty or non-numeric text, which the check below catches.
    m_abertura = s(QStringLiteral("select id_historico_abertura_camara from zorla_pec.historico_abertura_camara")).toLongLong();
    QVERIFY(m_abertura > 0);

    // Tags read at the sheet (resolution, other tag of a half).
    m_db->exec(QStringLiteral(
        "insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, banda, id_registro_abate, id_lote_entrada, id_carcaca_pesagem) values"
        " (9001, 1, 'T-REG1', 1, 12345678, null, null),"
        " (9002, 1, 'T-REG3', 3, 12345679, null, null),"
        " (9003, 1, 'T-REG4', 4, 12345680, null, null),"
        " (9004, 1, 'T-SEM-BANDA', null, 12345681, null, null),"
        " (9005, 1, 'T-OUTRO-DIA', 1, 999, null, null),"
        " (9006, 1, 'T-LOTE', null, null, 500, null),"
        " (9007, 1, 'T-LOTE-SEM-QUARTEIO', null, null, 501, null),"
        " (9008, 1, 'T-CARCACA', null, null, null, 101),"
        " (9009, 1, 'T-LIVRE', null, null, null, null),"
        " (9010, 2, 'T-EMP2', 1, 12345684, null, null)"));
    // Quartering: lot 500 is half 2 of 12345682 (an older, reversed record of the lot names
    // another half); 12345683 half 1 is weighed, half 2 was weighed and reversed.
    m_db->exec(QStringLiteral(
        "insert into zorla_pcp.quarteio (id_registro_abate, banda, id_lote_entrada, peso_bruto, peso_liquido, data_estorno) values"
        " (12345685, 1, 500, 100, 90, localtimestamp(0) - interval '1 hour'),"
        " (12345682, 2, 500, 100, 90, null),"
        " (12345683, 1, null, 100, 90, null),"
        " (12345683, 2, null, 100, 90, localtimestamp(0))"));

    m_conexao = std::make_unique<Connection>();
    m_conexao->open(m_db->conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
}

// A key of 0 means the caller has none. The rows fix three rules: the record goes before the entry
// lot and the lot before the weighing, a link already taken stays as it is, and a call with all
// keys 0 unlinks the tag.
void TstTRegistroTagRfid::vincular_data()
{
    QTest::addColumn<QString>("antes");     // the tag's row before: links as in vinculos(), or empty (no row)
    QTest::addColumn<qlonglong>("carcaca");
    QTest::addColumn<int>("banda");
    QTest::addColumn<qlonglong>("lote");
    QTest::addColumn<qlonglong>("registro");
    QTest::addColumn<QString>("depois");

    QTest::newRow("unknown tag is registered, then linked") << QString() << 0LL << 1 << 0LL << 12345678LL
                                                             << "12345678 1 - -";
    QTest::newRow("free tag linked to the record and half") << "- - - -" << 0LL << 2 << 0LL << 12345678LL
                                                            << "12345678 2 - -";
    QTest::newRow("half 0 links without a half") << "- - - -" << 0LL << 0 << 0LL << 12345678LL << "12345678 - - -";
    QTest::newRow("record wins over entry lot and weighing") << "- - - -" << 101LL << 2 << 77LL << 12345679LL
                                                             << "12345679 2 - -";
    QTest::newRow("entry lot wins over weighing") << "- - - -" << 101LL << 0 << 77LL << 0LL << "- - 77 -";
    QTest::newRow("carcass weighing when nothing else") << "- - - -" << 101LL << 0 << 0LL << 0LL << "- - - 101";
    // Record 12345680 is held already, so neither record 12345678 nor half 2 gets in; the tag has
    // to be cleared with all keys 0 before it can take another animal.
    QTest::newRow("a taken record link is not overwritten") << "12345680 1 - -" << 0LL << 2 << 0LL << 12345678LL
                                                            << "12345680 1 - -";
    QTest::newRow("a taken record link is not overwritten, no half either") << "12345680 - - -" << 0LL << 0 << 0LL
                                                                            << 12345678LL << "12345680 - - -";
    // Here the record column is free and half 1 alone stops the link: asking for half 2 leaves the
    // whole row as it was, lot 77 included.
    QTest::newRow("a tag with a half takes no other half") << "- 1 77 -" << 0LL << 2 << 0LL << 12345678LL
                                                           << "- 1 77 -";
    // The half is not kept: a call with banda 0 writes the lot and leaves banda null, so '- 1 - -'
    // becomes '- - 77 -'.
    QTest::newRow("a half-less link is added beside a half") << "- 1 - -" << 0LL << 0 << 77LL << 0LL
                                                             << "- - 77 -";
    QTest::newRow("all keys 0 clear every link") << "12345680 1 77 101" << 0LL << 0 << 0LL << 0LL << "- - - -";
    QTest::newRow("clearing an unknown tag registers it unlinked") << QString() << 0LL << 0 << 0LL << 0LL
                                                                   << "- - - -";
}

void TstTRegistroTagRfid::vincular()
{
    QFETCH(QString, antes);
    QFETCH(qlonglong, carcaca);
    QFETCH(int, banda);
    QFETCH(qlonglong, lote);
    QFETCH(qlonglong, registro);
    QFETCH(QString, depois);

    m_db->exec(QStringLiteral("delete from zorla_pcp.tag_rfid where rfid = 'VINC'"));
    // The other tests read the plant's tags: this row's tag goes however the row ends.
    const auto limpar = qScopeGuard([this] { m_db->exec(QStringLiteral("delete from zorla_pcp.tag_rfid where rfid = 'VINC'")); });
    if (!antes.isEmpty()) {
        // The text has the column order of vinculos(), so '- 1 77 -' splits into four parts and is
        // inserted as null, 1, 77, null.
        const QStringList v = antes.split(QLatin1Char(' '));
        auto valor = [&](int i) { return v.at(i) == QLatin1String("-") ? QStringLiteral("null") : v.at(i); };
        m_db->exec(QStringLiteral("insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, id_registro_abate, banda,"
                                  " id_lote_entrada, id_carcaca_pesagem) values (8000, 1, 'VINC', %1, %2, %3, %4)")
                       .arg(valor(0), valor(1), valor(2), valor(3)));
    }
    // The arguments run weighing, half, lot, record, which is not the column order of the texts.
    // Three of them are qlonglong, so a swapped pair would still compile.
    TRegistroTagRfid(*m_conexao).vincular(QStringLiteral("VINC"), carcaca, banda, lote, registro, 1);
    QCOMPARE(vinculos(QStringLiteral("VINC")), depois);
    QCOMPARE(s(QStringLiteral("select count(*) from zorla_pcp.tag_rfid where rfid = 'VINC'")), QStringLiteral("1"));
}

// A new tag is named after its key, under the operator and the day's date (without time: the
// time is the link's).
void TstTRegistroTagRfid::tagNovaRegistrada()
{
    TRegistroTagRfid(*m_conexao).vincular(QStringLiteral("E200-NOVA"), 0, 0, 0, 0, 1);
    // The comparisons come back as t. The last one holds only while this tag drew the sequence's
    // latest number, so nothing may take a number between vincular() and this query.
    QCOMPARE(s(QStringLiteral("select concat_ws('|', identificacao = 'TAG' || id_tag_rfid, codigo_empresa, usuario,"
                              " data_operacao = current_date::timestamp,"
                              " id_tag_rfid = (select last_value from zorla_pcp.sq_tag_rfid))"
                              "  from zorla_pcp.tag_rfid where rfid = 'E200-NOVA'")),
             QStringLiteral("t|1|zorla_operador|t|t"));
    QCOMPARE(vinculos(QStringLiteral("E200-NOVA")), QStringLiteral("- - - -"));
}

// The caller's action owns the transaction: undone, nothing of the link stays, and nothing was
// visible to others before.
void TstTRegistroTagRfid::vincularNaoConfirma()
{
    // With a transaction open, vincular() must work inside it; in the tests above, which open
    // none, its result is visible to the other session at once.
    m_conexao->startTransaction();
    TRegistroTagRfid registro(*m_conexao);
    registro.vincular(QStringLiteral("E200-DESFEITA"), 0, 2, 0, 12345684, 1);
    registro.vincular(QStringLiteral("T-REG1"), 0, 0, 0, 0, 1);
    QCOMPARE(s(QStringLiteral("select count(*) from zorla_pcp.tag_rfid where rfid = 'E200-DESFEITA'")), QStringLiteral("0"));
    QCOMPARE(vinculos(QStringLiteral("T-REG1")), QStringLiteral("12345678 1 - -"));
    m_conexao->rollback();
    QCOMPARE(s(QStringLiteral("select count(*) from zorla_pcp.tag_rfid where rfid = 'E200-DESFEITA'")), QStringLiteral("0"));
    // T-REG1 must come back linked also because resolver() and tagDaBanda() look for it later.
    QCOMPARE(vinculos(QStringLiteral("T-REG1")), QStringLiteral("12345678 1 - -"));
}

// A half counts as quartered while it has a quarteio row with no data_estorno. Record 12345683
// shows both cases: half 1 is active, half 2 carries a reversal time.
void TstTRegistroTagRfid::quarteada_data()
{
    QTest::addColumn<qlonglong>("registro");
    QTest::addColumn<int>("banda");
    QTest::addColumn<bool>("esperado");

    QTest::newRow("weighed half") << 12345683LL << 1 << true;
    QTest::newRow("reversed weighing no longer counts") << 12345683LL << 2 << false;
    QTest::newRow("the other half of a weighed one") << 12345682LL << 1 << false;
    QTest::newRow("animal never weighed") << 12345678LL << 1 << false;
}

void TstTRegistroTagRfid::quarteada()
{
    QFETCH(qlonglong, registro);
    QFETCH(int, banda);
    QFETCH(bool, esperado);
    QCOMPARE(TRegistroTagRfid(*m_conexao).quarteada(registro, banda), esperado);
}

// encontrada and vinculado differ: the first says the tag leads to a record or an entry lot, the
// second that the animal is also in the chamber opening asked for. When nothing is found, the ids
// and the half are 0.
void TstTRegistroTagRfid::resolver_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("encontrada");
    QTest::addColumn<qlonglong>("idTag");
    QTest::addColumn<qlonglong>("registro");
    QTest::addColumn<int>("banda");
    QTest::addColumn<qlonglong>("lote");
    QTest::addColumn<bool>("vinculado");

    QTest::newRow("tag of a half on the sheet") << "T-REG1" << true << 9001LL << 12345678LL << 1 << 0LL << true;
    // Tags may carry halves 1 to 4, and the result knows 1 and 2: odd gives 1, even gives 2, so 3
    // becomes 1 and 4 becomes 2.
    QTest::newRow("odd half 3 reads as half 1") << "T-REG3" << true << 9002LL << 12345679LL << 1 << 0LL << true;
    QTest::newRow("even half 4 reads as half 2") << "T-REG4" << true << 9003LL << 12345680LL << 2 << 0LL << true;
    QTest::newRow("a record without a half reads as half 2") << "T-SEM-BANDA" << true << 9004LL << 12345681LL << 2
                                                              << 0LL << true;
    QTest::newRow("animal not in this chamber opening") << "T-OUTRO-DIA" << true << 9005LL << 999LL << 1 << 0LL
                                                         << false;
    // Lot 500 has two quarteio rows. The reversed one names 12345685 half 1 and must be passed
    // over, which leaves 12345682 half 2.
    QTest::newRow("entry lot resolves through its active quartering") << "T-LOTE" << true << 9006LL << 12345682LL
                                                                       << 2 << 500LL << true;
    QTest::newRow("entry lot without quartering: no half") << "T-LOTE-SEM-QUARTEIO" << true << 9007LL << 0LL << 0
                                                            << 501LL << false;
    // The row 9008 exists, but a weighing key alone does not count, so even its id is returned as
    // 0.
    QTest::newRow("tag linked only to a weighing is not linked") << "T-CARCACA" << false << 0LL << 0LL << 0 << 0LL
                                                                  << false;
    QTest::newRow("registered tag without links") << "T-LIVRE" << false << 0LL << 0LL << 0 << 0LL << false;
    QTest::newRow("unknown tag") << "E200-NUNCA-VISTA" << false << 0LL << 0LL << 0 << 0LL << false;
    QTest::newRow("another company's tag") << "T-EMP2" << false << 0LL << 0LL << 0 << 0LL << false;
}

void TstTRegistroTagRfid::resolver()
{
    QFETCH(QString, tag);
    QFETCH(bool, encontrada);
    QFETCH(qlonglong, idTag);
    QFETCH(qlonglong, registro);
    QFETCH(int, banda);
    QFETCH(qlonglong, lote);
    QFETCH(bool, vinculado);

    const TRegistroTagRfid::Resolucao r = TRegistroTagRfid(*m_conexao).resolver(tag, 1, m_abertura);
    QCOMPARE(r.encontrada, encontrada);
    QCOMPARE(r.idTagRfid, idTag);
    QCOMPARE(r.idRegistroAbate, registro);
    QCOMPARE(r.banda, banda);
    QCOMPARE(r.idLoteEntrada, lote);
    QCOMPARE(r.vinculado, vinculado);
}

// tagDaBanda() gives the name of a tag other than the one passed that holds the same record and
// half in the same company, or an empty text when there is none.
void TstTRegistroTagRfid::tagDaBanda_data()
{
    QTest::addColumn<qlonglong>("registro");
    QTest::addColumn<int>("banda");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("another tag holds the half") << 12345678LL << 1 << "E200-NOVA-1" << 1 << "T-REG1";
    QTest::newRow("the tag itself is not another") << 12345678LL << 1 << "T-REG1" << 1 << "";
    // T-REG3 is stored with half 3, so the stored half has to be brought to 1 or 2 before it is
    // compared with the 1 asked for.
    QTest::newRow("half 3 of a tag counts as half 1") << 12345679LL << 1 << "E200-NOVA-1" << 1 << "T-REG3";
    QTest::newRow("the other half's tag is not taken") << 12345678LL << 2 << "E200-NOVA-1" << 1 << "";
    // This row and the next differ only in the company: T-EMP2 holds 12345684 half 1 in company 2,
    // so company 1 gets nothing.
    QTest::newRow("another company's tags are not seen") << 12345684LL << 1 << "E200-NOVA-1" << 1 << "";
    QTest::newRow("in its own company it is found") << 12345684LL << 1 << "E200-NOVA-1" << 2 << "T-EMP2";
}

void TstTRegistroTagRfid::tagDaBanda()
{
    QFETCH(qlonglong, registro);
    QFETCH(int, banda);
    QFETCH(QString, tag);
    QFETCH(int, empresa);
    QFETCH(QString, esperado);
    // QString compares null and empty as equal, so either passes for the rows that expect no tag.
    QCOMPARE(TRegistroTagRfid(*m_conexao).tagDaBanda(registro, banda, tag, empresa), esperado);
}

QTEST_MAIN(TstTRegistroTagRfid)
#include "tst_TRegistroTagRfid.moc"

// The demo plant generator (erp/demo/generate.sql): a full slaughter day of 5,000 animals loads
// into a fresh ERP database, the ERP's own routines open its chambers and create the half rows,
// and the pH sheet's query lists every half, as the demo operator; the station, tendal order and
// carcass label layouts that the demo relies on are usable as they are stored.

#include "DemoPlant.h"
#include "TestDatabase.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <libpq-fe.h>

#include <memory>

using zorla::test::DemoLoad;
using zorla::test::TestDatabase;
using zorla::test::loadDemoPlant;

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Parameters go out as text and the server infers their types. The values list only borrows
// pointers from params, which outlives the call. An SQL null cannot be passed this way: a null
// QByteArray has a non-null constData and arrives as an empty string. The returned pointer frees
// the PGresult when it leaves scope.
Result query(PGconn *c, const QByteArray &sql, const QList<QByteArray> &params = {})
{
    QList<const char *> values;
    for (const QByteArray &v : params)
        values << v.constData();
    return Result(PQexecParams(c, sql.constData(), int(values.size()), nullptr, values.constData(), nullptr, nullptr, 0),
                  &PQclear);
}

// Has to be a macro: QVERIFY2 returns from the function it stands in, so inside a helper function
// a failure would leave only the helper and the test would go on with a bad result.
#define VERIFY_RESULT(res, status) \
    QVERIFY2(PQresultStatus((res).get()) == (status), PQresultErrorMessage((res).get()))

// The pH sheet's half rows of one chamber opening: both halves' selects, with the columns the
// sheet shows and those the second copy and the weighing read.
const char *const kSheetQuery = R"(
select h.id_hist_abertura_camara_item, h.id_registro_abate, h.banda,
       to_char(l.sequencia, '00') || '-' || to_char(r.sequencia_abate, '0000') || '-' || h.banda as lote_seq_banda,
       d.numero_dia, dt.sigla as status, coalesce(dr.sigla, dt.sigla) as sigla_destino,
       r.cracha, r.data_abate, r.codigo_empresa, cp.peso1 as peso_abate
  from zorla_pec.historico_abertura_camara_item h
  join zorla_pec.registro_abate r on h.id_registro_abate = r.id_registro_abate
  join zorla_pec.lote_abate l on r.id_lote_abate = l.id_lote_abate
  left join zorla_pec.dia d on r.id_dia = d.id_dia
  left join zorla_pec.destino_abate dt on h.id_destino_abate = dt.id_destino_abate
  left join zorla_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = r.id_carcaca_pesagem
  left join zorla_pec.destino_abate dr on dr.id_destino_abate = r.procedencia_final
 where h.id_historico_abertura_camara = $1 and h.banda = 1
union all
select h.id_hist_abertura_camara_item, h.id_registro_abate, h.banda,
       to_char(l.sequencia, '00') || '-' || to_char(r.sequencia_abate, '0000') || '-' || h.banda,
       d.numero_dia, dt.sigla, coalesce(dr.sigla, dt.sigla),
       r.cracha, r.data_abate, r.codigo_empresa, cp.peso2
  from zorla_pec.historico_abertura_camara_item h
  join zorla_pec.registro_abate r on h.id_registro_abate = r.id_registro_abate
  join zorla_pec.lote_abate l on r.id_lote_abate = l.id_lote_abate
  left join zorla_pec.dia d on r.id_dia = d.id_dia
  left join zorla_pec.destino_abate dt on h.id_destino_abate = dt.id_destino_abate
  left join zorla_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = r.id_carcaca_pesagem
  left join zorla_pec.destino_abate dr on dr.id_destino_abate = coalesce(r.procedencia_final_b, r.procedencia_final)
 where h.id_historico_abertura_camara = $1 and h.banda = 2
 order by 4, 6)";

// Demo-plant credential of the operator without second-copy and write-off permissions.
const char *const kOperator = "zorla_operador";
const QString kOperatorPassword = zorla::test::TestDatabase::demoPassword(QStringLiteral("zorla_operador"));

} // namespace

// QtTest runs initTestCase first and then the other slots in the order of their declaration. The
// first test adds chamber openings to m_plant, while animalsVariable builds a database of its own
// for each data row and leaves m_plant alone.
class tst_ErpDemoGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyHalfOfTheDayIsListed();
    void stationAndOrdersOfTheDemo();
    void carcassLabelQueriesPrintEveryPiece_data();
    void carcassLabelQueriesPrintEveryPiece();
    void animalsVariable_data();
    void animalsVariable();

private:
    std::unique_ptr<TestDatabase> m_plant; // 5,000 animals, shared by the read-only checks
    static constexpr int kAnimals = 5000;
};

// A failure here makes QtTest skip the remaining test functions, so they can use m_plant without
// checking that it was loaded.
void tst_ErpDemoGenerator::initTestCase()
{
    m_plant = std::make_unique<TestDatabase>(QStringLiteral("erp_demo_5000"));
    const DemoLoad r = loadDemoPlant(*m_plant, QString::number(kAnimals));
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    qInfo("demo plant with %d animals loaded in %lld ms", kAnimals, r.elapsedMs);
    // Set-based loading takes a few seconds even on a busy machine; a row-by-row generator does not.
    QVERIFY2(r.elapsedMs < 60000, qPrintable(QStringLiteral("loading took %1 ms").arg(r.elapsedMs)));
}

// The station's list searches the slaughter lines of the day (the ERP opens their chambers) and
// the sheet creates and lists the halves of each opening.
void tst_ErpDemoGenerator::everyHalfOfTheDayIsListed()
{
    // The order of the two loops matters: the first creates the chamber openings, and the second
    // can only fill openings that already exist with their half rows.
    m_plant->exec(QStringLiteral(R"(
        do $$
        declare r record;
        begin
            for r in select id_linha_producao from zorla_pcp.linha_producao where tipo_processo = 'M' and ativa = 1 loop
                call pkg_historico_abertura_camara.gera_historico_abertura_camara(r.id_linha_producao, localtimestamp(0));
            end loop;
            for r in select id_historico_abertura_camara from zorla_pec.historico_abertura_camara loop
                call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(r.id_historico_abertura_camara);
            end loop;
        end $$)"));

    // The listing uses a separate login as the operator, so it also proves that this role may read
    // every table the sheet's query joins. The temporary connection string lives until PQconnectdb
    // returns, which is long enough for the borrowed pointer.
    Conn c(PQconnectdb(m_plant->conninfoAs(QString::fromLatin1(kOperator), kOperatorPassword).constData()),
           &PQfinish);
    QVERIFY2(PQstatus(c.get()) == CONNECTION_OK, PQerrorMessage(c.get()));

    const Result openings = query(c.get(),
        "select h.id_historico_abertura_camara, c.codigo_empresa from zorla_pec.historico_abertura_camara h "
        "join zorla_mat.camara c on c.id_camara = h.id_camara "
        "where h.data_abate = date_trunc('day', localtimestamp(0)) order by 1");
    VERIFY_RESULT(openings, PGRES_TUPLES_OK);
    // The set collapses repeated company codes: the five openings expected below must come from
    // exactly two distinct companies.
    QSet<QString> companies;
    for (int o = 0; o < PQntuples(openings.get()); ++o)
        companies << QString::fromLatin1(PQgetvalue(openings.get(), o, 1));
    QCOMPARE(companies.size(), 2);
    QCOMPARE(PQntuples(openings.get()), 5); // three chambers of the first company, two of the second

    // These two totals span all openings, whereas keys below starts empty for each one. The
    // animal's id identifies a half across sheets; the printed lot/sequence/half key has to be
    // unique only within its own sheet.
    QSet<QString> halves;
    int rows = 0;
    for (int o = 0; o < PQntuples(openings.get()); ++o) {
        const QByteArray opening = PQgetvalue(openings.get(), o, 0);
        const Result sheet = query(c.get(), kSheetQuery, {opening});
        VERIFY_RESULT(sheet, PGRES_TUPLES_OK);
        QVERIFY2(PQntuples(sheet.get()) > 0, opening.constData());
        QSet<QString> keys;
        for (int i = 0; i < PQntuples(sheet.get()); ++i) {
            // Column 3 is the printed key. to_char reserves a leading blank for the sign, so lot
            // 1, sequence 42, half 2 reads " 01- 0042-2".
            const QString key = QString::fromUtf8(PQgetvalue(sheet.get(), i, 3));
            QVERIFY2(!keys.contains(key), qPrintable("lot/sequence/half repeated in one sheet: " + key));
            keys << key;
            halves << QString::fromLatin1(PQgetvalue(sheet.get(), i, 1)) + QLatin1Char('/') + QString::fromLatin1(PQgetvalue(sheet.get(), i, 2));
            // These positions follow the select list of kSheetQuery: 4 day number, 5 status, 6
            // destination, 7 badge, 10 weight. Day, destination and weight come through left
            // joins, so a missing related row shows up as a null here instead of dropping the half
            // from the sheet. Reordering the select list means changing these numbers too.
            for (int col : {4, 5, 6, 7, 10})
                QVERIFY2(!PQgetisnull(sheet.get(), i, col),
                         qPrintable(QStringLiteral("%1 empty for %2").arg(QString::fromLatin1(PQfname(sheet.get(), col)), key)));
            QVERIFY(QByteArray(PQgetvalue(sheet.get(), i, 10)).toDouble() > 0);
        }
        rows += PQntuples(sheet.get());
    }
    // 5,000 animals give 10,000 halves. Both counts are needed: if one half were listed in two
    // openings and another in none, rows would still be 10,000 but the set would hold only 9,999.
    QCOMPARE(rows, 2 * kAnimals);
    QCOMPARE(halves.size(), 2 * kAnimals);
}

void tst_ErpDemoGenerator::stationAndOrdersOfTheDemo()
{
    // The Conn takes over the raw connection and closes it with PQfinish, also when a failed check
    // returns early.
    Conn c(m_plant->openRaw(), &PQfinish);

    // The station's default scale (the loader's condition for item 0), per company.
    const Result items = query(c.get(),
        "select p.codigo_empresa, pbi.comunicacao, pbi.porta "
        "  from zorla_pcp.parametro_balanca p "
        "  left join zorla_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca "
        " where p.estacao = 'ESTACAO-DEMO' and coalesce(pbi.padrao, 1) = 1 order by 1");
    VERIFY_RESULT(items, PGRES_TUPLES_OK);
    // One row per company. The left join and the coalesce keep a station without any scale item in
    // the result; its null columns read as empty strings and fail the comparisons below. A second
    // default item for one company would give a third row and fail here.
    QCOMPARE(PQntuples(items.get()), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(QByteArray(PQgetvalue(items.get(), i, 1)), QByteArray("S"));
        QCOMPARE(QByteArray(PQgetvalue(items.get(), i, 2)), QByteArray("COM3"));
    }
    // The other scale of the station speaks another frame protocol over TCP.
    QCOMPARE(m_plant->scalar(QStringLiteral(
                 "select string_agg(distinct pbi.comunicacao || ':' || pbi.protocolo_captura_peso || ':' || pbi.ip || ':' || pbi.ip_porta, ',') "
                 "from zorla_pcp.parametro_balanca_item pbi join zorla_pcp.parametro_balanca p using (id_parametro_balanca) "
                 "where p.estacao = 'ESTACAO-DEMO' and pbi.padrao = 0")),
             QStringLiteral("I:2:127.0.0.1:4001"));

    // Each company's tendal line has its running order, as the sheet looks it up.
    const Result orders = query(c.get(),
        "select l.codigo_empresa, count(distinct h.id_tabela_pcp) "
        "  from zorla_pcp.linha_producao l "
        "  left join zorla_pcp.tabela_pcp t on t.id_linha_producao = l.id_linha_producao and t.origem = 'T' "
        "  left join zorla_pcp.historico_horas_tabela_pcp h on h.id_tabela_pcp = t.id_tabela_pcp "
        "       and h.situacao = 'A' and h.data_fim is null "
        " where l.tipo_processo = 'T' and l.ativa = 1 group by 1 order by 1");
    VERIFY_RESULT(orders, PGRES_TUPLES_OK);
    // Lines without a running order survive the left joins and count as 0, because count(distinct
    // ...) ignores nulls. Each company therefore has to show exactly 1: neither a missing order
    // nor two different open ones pass.
    QCOMPARE(PQntuples(orders.get()), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(QByteArray(PQgetvalue(orders.get(), i, 1)), QByteArray("1"));
    // Aggregating distinct values reduces the whole table to one word when all orders share a
    // status. With a second status the text would contain a comma and differ from the expected
    // one.
    QCOMPARE(m_plant->scalar(QStringLiteral(
                 "select string_agg(distinct pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(id_tabela_pcp), ',') "
                 "from zorla_pcp.tabela_pcp")),
             QStringLiteral("Iniciada"));

    // One operator may print second copies and write carcasses off, the other may not.
    QCOMPARE(m_plant->scalar(QStringLiteral(
                 "select string_agg(username || '=' || permite_impressao_2_via || permite_baixa_carcaca_manual, ',' order by username) "
                 "from zorla_rh.funcionario where username in ('zorla_operador', 'zorla_supervisor')")),
             QStringLiteral("zorla_operador=00,zorla_supervisor=11"));
}

// Each row runs the test of the same name once. novoLayout is checked against the stored flag and
// then selects which kind of layout is examined at the end.
void tst_ErpDemoGenerator::carcassLabelQueriesPrintEveryPiece_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("novoLayout");
    QTest::newRow("ZPL layout of the first company") << 1 << 1;
    QTest::newRow("field layout of the second company") << 2 << 0;
}

// The second copy binds CRACHA, DATA_ABATE and EMPRESA of a sheet row to the company's carcass
// label query; it must give both halves with the three pieces, each with a barcode the station
// reads back as that animal and half, and the layout's markers or fields must name its columns.
void tst_ErpDemoGenerator::carcassLabelQueriesPrintEveryPiece()
{
    QFETCH(int, company);
    QFETCH(int, novoLayout);
    Conn c(m_plant->openRaw(), &PQfinish);

    const Result layout = query(c.get(),
        "select l.id_layout_exp, l.sql, coalesce(l.novo_layout, 0), l.layout_etiqueta, l.ativo "
        "from zorla_pec.parametros p join zorla_ven.layout_exp l on l.id_layout_exp = p.layout_etiqueta_classificacao "
        "where p.codigo_empresa = $1",
        {QByteArray::number(company)});
    VERIFY_RESULT(layout, PGRES_TUPLES_OK);
    // The inner join gives no row when the company's parameters point to no existing layout, so a
    // dangling reference fails here before any column is read.
    QCOMPARE(PQntuples(layout.get()), 1);
    QCOMPARE(QByteArray(PQgetvalue(layout.get(), 0, 2)).toInt(), novoLayout);
    QCOMPARE(QByteArray(PQgetvalue(layout.get(), 0, 4)), QByteArray("1"));
    const QByteArray layoutId = PQgetvalue(layout.get(), 0, 0);

    // Named parameters of the label query become positional ones, every occurrence the same value.
    QString sql = QString::fromUtf8(PQgetvalue(layout.get(), 0, 1));
    // The position in this list fixes the parameter number: CRACHA becomes $1, DATA_ABATE $2 and
    // EMPRESA $3. The values bound to the label query below must keep the same order.
    const QStringList names{QStringLiteral("CRACHA"), QStringLiteral("DATA_ABATE"), QStringLiteral("EMPRESA")};
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(sql.contains(QLatin1Char(':') + names[i]), qPrintable(names[i]));
        // The \b stops a name from matching the start of a longer one, so :EMPRESA would leave
        // :EMPRESA_X alone. Qt writes captures in replacement text as \1, not $1, so "$1" goes
        // into the SQL literally.
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(names[i])), QStringLiteral("$%1").arg(i + 1));
    }

    // Takes the company's animal with the highest slaughter sequence. The explicit date format
    // gives text that does not depend on the session's DateStyle and can be bound again as a
    // parameter.
    const Result animal = query(c.get(),
        "select r.id_registro_abate, r.cracha, to_char(r.data_abate, 'YYYY-MM-DD HH24:MI:SS'), r.codigo_empresa "
        "from zorla_pec.registro_abate r where r.codigo_empresa = $1 order by r.sequencia_abate desc limit 1",
        {QByteArray::number(company)});
    VERIFY_RESULT(animal, PGRES_TUPLES_OK);
    QCOMPARE(PQntuples(animal.get()), 1);
    const qlonglong idRegistro = QByteArray(PQgetvalue(animal.get(), 0, 0)).toLongLong();

    // Columns 1 to 3 of the animal row are badge, date and company, matching $1 to $3. Column 0,
    // the animal's id, is left out because it serves only to check the barcodes.
    const Result labels = query(c.get(), sql.toUtf8(),
        {PQgetvalue(animal.get(), 0, 1), PQgetvalue(animal.get(), 0, 2), PQgetvalue(animal.get(), 0, 3)});
    VERIFY_RESULT(labels, PGRES_TUPLES_OK);
    // Two halves of three pieces each make six labels.
    QCOMPARE(PQntuples(labels.get()), 6);

    QStringList columns;
    // PostgreSQL folds unquoted column names to lower case, and the contains checks below are
    // case-sensitive, so layout markers and fields must spell a column exactly as the result names
    // it.
    for (int f = 0; f < PQnfields(labels.get()); ++f)
        columns << QString::fromLatin1(PQfname(labels.get(), f));
    // The sheet filters pieces and halves through these two columns.
    QVERIFY(columns.contains(QStringLiteral("banda")));
    QVERIFY(columns.contains(QStringLiteral("origem")));

    const int barcodeCol = PQfnumber(labels.get(), "codigo_barras");
    // PQfnumber returns -1 when the query has no such column.
    QVERIFY(barcodeCol >= 0);
    QSet<QString> seen;
    for (int i = 0; i < PQntuples(labels.get()); ++i) {
        const QString code = QString::fromLatin1(PQgetvalue(labels.get(), i, barcodeCol));
        // The layout is 'R', thirteen digits of animal id, one digit for the half and one for the
        // piece: animal 4999, half 2, piece 3 is "R000000000499923". The length check has to come
        // first, since a failure returns before at(14) and at(15) could read past the end.
        QCOMPARE(code.size(), 16);
        QCOMPARE(code.at(0), QLatin1Char('R'));
        QCOMPARE(code.mid(1, 13).toLongLong(), idRegistro);
        QVERIFY(code.at(14) == QLatin1Char('1') || code.at(14) == QLatin1Char('2'));
        QVERIFY(code.at(15) >= QLatin1Char('1') && code.at(15) <= QLatin1Char('3'));
        seen << code.right(2);
    }
    // The last two characters allow 2 x 3 = 6 combinations. Six rows with six different endings
    // therefore mean that each half and piece occurs exactly once.
    QCOMPARE(seen.size(), 6);

    if (novoLayout == 1) {
        const QString zpl = QString::fromUtf8(PQgetvalue(layout.get(), 0, 3));
        QVERIFY(zpl.trimmed().startsWith(QStringLiteral("^XA")));
        // Captures the name between the double angle brackets, so "<<banda>>" gives "banda".
        // Excluding < and > from the name keeps one match from running across two neighbouring
        // markers.
        const QRegularExpression marker(QStringLiteral("<<([^<>]+)>>"));
        auto it = marker.globalMatch(zpl);
        int markers = 0;
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            QVERIFY2(columns.contains(name), qPrintable("marker without a column: " + name));
            ++markers;
        }
        // Without this, a layout containing no markers at all would pass, because the loop above
        // would have checked nothing.
        QVERIFY(markers > 0);
    } else {
        // A field layout keeps its column names in rows instead of in the label text. Only fields
        // of types V and U are looked up as columns; other types are left out of this check.
        const Result fields = query(c.get(),
            "select c.conteudo from zorla_ven.layout_exp_campo c "
            "join zorla_ven.layout_exp_registro r on r.id_layout_exp_registro = c.id_layout_exp_registro "
            "where r.id_layout_exp = $1 and c.tipo in ('V', 'U') order by r.ordem, c.ordem",
            {layoutId});
        VERIFY_RESULT(fields, PGRES_TUPLES_OK);
        QVERIFY(PQntuples(fields.get()) > 0);
        for (int i = 0; i < PQntuples(fields.get()); ++i) {
            const QString name = QString::fromUtf8(PQgetvalue(fields.get(), i, 0));
            QVERIFY2(columns.contains(name), qPrintable("field without a column: " + name));
        }
    }
}

void tst_ErpDemoGenerator::animalsVariable_data()
{
    QTest::addColumn<QString>("animals");
    QTest::addColumn<int>("expected"); // -1: refused

    // QString() is null, so loadDemoPlant passes no variable and the script falls back to its own
    // 300. An empty but non-null string would instead be passed on as "animals=".
    QTest::newRow("default when the variable is not given") << QString() << 300;
    QTest::newRow("one animal leaves the second company without a slaughter") << QStringLiteral("1") << 1;
    // The expected number is the total over both companies, since the checks count the whole
    // table.
    QTest::newRow("odd count split between the companies") << QStringLiteral("7") << 7;
    QTest::newRow("zero refused") << QStringLiteral("0") << -1;
    QTest::newRow("text refused") << QStringLiteral("muitos") << -1;
    QTest::newRow("more than the badges can tell apart refused") << QStringLiteral("20000") << -1;
}

void tst_ErpDemoGenerator::animalsVariable()
{
    QFETCH(QString, animals);
    QFETCH(int, expected);
    TestDatabase db;
    const DemoLoad r = loadDemoPlant(db, animals);
    if (expected < 0) {
        QVERIFY(r.exitCode != 0);
        // A non-zero exit code alone could also come from a failed connection or a timeout; the
        // message shows that the script itself refused the value. The count that follows shows
        // that no animals were stored before it stopped.
        QVERIFY2(r.errors.contains(QStringLiteral("animals must be a whole number")), qPrintable(r.errors));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pec.registro_abate")), QStringLiteral("0"));
        return;
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pec.registro_abate")), QString::number(expected));
    // Every animal hangs both halves at an address of a chamber, and badges tell animals apart.
    QCOMPARE(db.scalar(QStringLiteral(
                 "select count(*) from zorla_pec.registro_abate r "
                 "join zorla_mat.endereco_almoxarifado a on a.id_endereco_almoxarifado = r.id_endereco_almoxarifado "
                 "join zorla_mat.endereco_almoxarifado b on b.id_endereco_almoxarifado = r.id_endereco_almoxarifado_b "
                 "where a.id_camara is not null and b.id_camara is not null")),
             QString::number(expected));
    // Compares badges by their first four characters within a company. The count equals the number
    // of animals only if no two animals of one company share that prefix; the same prefix in both
    // companies is allowed.
    QCOMPARE(db.scalar(QStringLiteral(
                 "select count(distinct (codigo_empresa, substr(cracha, 1, 4))) from zorla_pec.registro_abate")),
             QString::number(expected));
}

// Builds a main with a QCoreApplication, so the test needs no display. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ErpDemoGenerator)
#include "tst_ErpDemoGenerator.moc"

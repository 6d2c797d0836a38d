// Bad arguments to the ERP routines the station calls: each is refused with a message in the
// operator's words (never the server's "null value in column", "numeric field overflow",
// "integer out of range"), and nothing of it is stored. Weights are judged as the columns keep
// them (to the gram) and only weighings a scale can give are taken.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

#include <memory>

using namespace zorla::test;

namespace {

// Everything a refused call could have written: half rows, quartering records, openings, lot
// account, scale ports, layout use.
const QString kFingerprint = QStringLiteral(
    "select md5(string_agg(t, '|' order by t)) from ("
    " select 'q' || q::text t from zorla_pcp.quarteio q"
    " union all select 'i' || i::text from zorla_pec.historico_abertura_camara_item i"
    " union all select 'h' || h::text from zorla_pec.historico_abertura_camara h"
    " union all select 'c' || c::text from zorla_pcp.conta_corrente_lote c"
    " union all select 'p' || p::text from zorla_pcp.parametro_balanca_item p"
    " union all select 'l' || l::text from zorla_ven.layout_exp l) x");

// The placeholders are bound by position and both tests share this text, so a change in the
// routine's signature has to be followed in the weighing rows of refused_data() and in
// goodArgumentsStillPass().
const QString kWeigh = QStringLiteral("call pkg_quarteio.gera_quarteio_aut_abert_camara($1, $2, $3, $4, $5, $6)");
// Box, product, stock location, box number, production date, weight, origin box, movement type
// and kind, in/out, quantity (the documents and the remark empty, as production moves boxes).
const QString kMove = QStringLiteral(
    "call pkg_conta_corrente_lote.incluir($1, null, null, null, null, null, $2, $3, $4, $5, $6, $7, $8, $9, null, $10, $11)");

} // namespace

// One database serves the whole run: initTestCase() fills it, refused() runs once per data row,
// and goodArgumentsStillPass() follows. Both tests work in a transaction that they roll back, so
// they do not depend on each other's order and a count of zero quartering records holds in each
// row. A step that commits here would break the rows after it.
class tst_ErpRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void refused_data();
    void refused();
    void goodArgumentsStillPass();

private:
    // Members are destroyed in reverse order, so the admin session goes before the database object
    // it is connected to, even when cleanupTestCase() did not reset them.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_admin;
    // Kept as the text the query returned. refused() puts it in place of "ITEM" and finds the half
    // row with it again after the call.
    QString m_item;   // half row of animal 1, half 1
};

void tst_ErpRefusals::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_refusals"));
    m_admin = std::make_unique<ErpSession>(m_db->conninfo());
    // Two animals are needed: goodArgumentsStillPass() weighs half 1 of animal 1 and then half 2
    // of animal 2. Animal 99 has to stay unknown for the classification row.
    createPlant(*m_admin, 2);
    const qlonglong opening = openChamberOne(*m_admin);
    m_item = m_admin->one(QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                         " where id_historico_abertura_camara = $1 and id_registro_abate = 1 and banda = 1"),
                          {opening});
    // Existing targets for the calls, so that a row with one bad argument fails on that argument
    // and not on a missing box or scale. Scale 7 and layout 1 also give the fingerprint something
    // that a stray update would change. The keys 4242, 4243 and 99 must stay unused.
    m_admin->must(QStringLiteral(
        "insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso) values (9001, '00009001', 18.75);"
        "insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) values (1, 1, 'ESTACAO-01');"
        "insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) values (7, 1, 'COM1');"
        "insert into zorla_ven.layout_exp (id_layout_exp, descricao) values (1, 'GARRAO');"));
}

void tst_ErpRefusals::cleanupTestCase()
{
    // The session is closed before the database object it depends on is released.
    m_admin.reset();
    m_db.reset();
}

void tst_ErpRefusals::refused_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("args");   // sent as text, as the station binds them; "NULL" = null, "ITEM" = the half row
    QTest::addColumn<QString>("message");

    // Half row, gross, net, tare, animal, half.
    const auto weigh = [](const QString &name, QStringList args, const char *message) {
        // The pointer from qPrintable() is valid until the end of this statement, which is enough
        // because newRow() copies the tag.
        QTest::newRow(qPrintable(QStringLiteral("weighing: ") + name)) << kWeigh << args << QString::fromUtf8(message);
    };
    // 100 is also not 2.5 + 120, so this row fixes the order of the checks too: gross below net is
    // reported before the sum is judged.
    weigh("gross below net", {"ITEM", "100", "120", "2.5", "1", "1"},
          "Peso bruto (100,000 kg) menor que o peso líquido (120,000 kg)! Verifique a balança.");
    // A gross of -5 is below the net of 10 as well. The expected text shows that the sign is
    // judged first.
    weigh("negative gross", {"ITEM", "-5", "10", "0", "1", "1"},
          "O peso bruto da carcaça deve ser maior que zero (informado -5,000 kg).");
    // Gross is above net here, so the sum alone can refuse it: 2.5 + 100 is 102.5, and 110 is 7.5
    // kg too much.
    weigh("gross that is not tare plus net", {"ITEM", "110", "100", "2.5", "1", "1"},
          "Pesos inconsistentes! O peso bruto (110,000 kg) deve ser a tara (2,500 kg) mais o peso líquido (100,000 kg).");
    // PostgreSQL sorts NaN above every other number, so a plain test for "greater than zero" would
    // let it pass. It has to be caught on its own, and for the net it gets the same text as a
    // missing value.
    weigh("net not a number", {"ITEM", "102.5", "NaN", "2.5", "1", "1"},
          "É necessário informar o peso líquido da carcaça (maior que zero).");
    weigh("tare not a number", {"ITEM", "102.5", "100", "NaN", "1", "1"}, "Valor inválido para a tara da carcaça: NaN.");
    weigh("gross not a number", {"ITEM", "NaN", "100", "2.5", "1", "1"}, "Valor inválido para o peso bruto da carcaça: NaN.");
    // The sum is right (2.5 + 9,999,990), so just the limit of 1,000 kg can refuse it. Gross
    // breaks that limit too, but the net is the one named.
    weigh("9,999,990 kg", {"ITEM", "9999992.5", "9999990", "2.5", "1", "1"},
          "Valor inválido para o peso líquido da carcaça: 9.999.990,000 kg (máximo 1.000,000 kg).");
    weigh("net beyond the column", {"ITEM", "100000002.5", "100000000", "2.5", "1", "1"},
          "Valor inválido para o peso líquido da carcaça: 100.000.000,000 kg (máximo 1.000,000 kg).");
    // Infinity is a legal numeric value that is greater than any net, so comparing it with the net
    // would not stop it. The upper limit does.
    weigh("infinite gross", {"ITEM", "Infinity", "100", "2.5", "1", "1"},
          "Valor inválido para o peso bruto da carcaça: Infinity kg (máximo 1.000,000 kg).");
    // The sum is exact before rounding, but 0.0004 kg becomes 0.000 when kept to the gram and so
    // counts as no weight. The neighbouring value 0.0005 is taken in goodArgumentsStillPass().
    weigh("net that rounds to 0.000", {"ITEM", "2.5004", "0.0004", "2.5", "1", "1"},
          "É necessário informar o peso líquido da carcaça (maior que zero).");
    // The sum holds (-2.5 + 100 = 97.5), while gross is below net. The tare's sign must therefore
    // be judged before those two are compared.
    weigh("negative tare", {"ITEM", "97.5", "100", "-2.5", "1", "1"}, "A tara não pode ser negativa.");
    weigh("no tare", {"ITEM", "102.5", "100", "NULL", "1", "1"}, "É necessário informar a tara da carcaça.");
    weigh("no gross", {"ITEM", "NULL", "100", "2.5", "1", "1"}, "É necessário informar o peso bruto da carcaça.");
    weigh("no net", {"ITEM", "102.5", "NULL", "2.5", "1", "1"},
          "É necessário informar o peso líquido da carcaça (maior que zero).");
    weigh("no animal", {"ITEM", "102.5", "100", "2.5", "NULL", "1"}, "É necessário informar o registro de abate.");
    weigh("no half row", {"NULL", "102.5", "100", "2.5", "1", "1"}, "É necessário informar o item da abertura de câmara.");
    // 1e20 is a good number but above the largest 64-bit integer, about 9.2e18. A bare cast would
    // fail with the server's own text, so the range is judged first, and the message writes the
    // value out in full.
    weigh("animal beyond any key", {"ITEM", "102.5", "100", "2.5", "1e20", "1"},
          "Valor inválido para o registro de abate: 100000000000000000000.");
    // A cast to an integer would round 1.5 to 2 without an error and point to another half row, so
    // decimals are refused instead of rounded.
    weigh("half row key with decimals", {"1.5", "102.5", "100", "2.5", "1", "1"},
          "Valor inválido para o item da abertura de câmara: 1.5.");
    // Rounded, this would be half 2, a valid half, and the weight would land on the wrong side of
    // the animal.
    weigh("half 1.5", {"ITEM", "102.5", "100", "2.5", "1", "1.5"}, "Banda 1.5 inválida! A banda deve ser 1 ou 2.");
    weigh("no half", {"ITEM", "102.5", "100", "2.5", "1", "NULL"}, "Banda nula inválida! A banda deve ser 1 ou 2.");

    const auto row = [](const char *name, const QString &call, QStringList args, const char *message) {
        QTest::newRow(name) << call << args << QString::fromUtf8(message);
    };
    // No half is weighed at this point, yet the rows expect argument messages: the arguments are
    // judged before an active weighing is looked for.
    const QString reverse = QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara($1, $2)");
    row("reversal: no animal", reverse, {"NULL", "1"}, "É necessário informar o registro de abate.");
    row("reversal: no half", reverse, {"1", "NULL"}, "Banda nula inválida! A banda deve ser 1 ou 2.");
    row("reversal: animal beyond any key", reverse, {"99999999999999999999", "1"},
        "Valor inválido para o registro de abate: 99999999999999999999.");

    // Half 0 stands for both halves in this routine, so the second argument is good and the animal
    // is what gets refused.
    const QString classify = QStringLiteral("call pkg_registro_abate.classifica_ph($1, $2)");
    row("classification: no animal", classify, {"NULL", "0"}, "É necessário informar o registro de abate.");
    row("classification: unknown animal", classify, {"99", "0"}, "Registro de abate 99 não encontrado.");

    const QString openings = QStringLiteral("call pkg_historico_abertura_camara.gera_historico_abertura_camara($1, $2)");
    row("openings: line beyond any key", openings, {"1e20", "14/12/2026"},
        "Valor inválido para a linha de produção: 100000000000000000000.");
    // PostgreSQL accepts "infinity" as a date, so the conversion succeeds and the routine itself
    // has to refuse it.
    row("openings: endless date", openings, {"10", "infinity"}, "Data de abate inválida: infinity.");
    row("openings: no line", openings, {"NULL", "14/12/2026"},
        "Informe a linha de produção e a data de abate para gerar as aberturas de câmara.");

    const QString halfRows = QStringLiteral("call pkg_historico_abertura_camara.gera_hist_abertura_camara_item($1)");
    row("half rows: no opening", halfRows, {"NULL"}, "É necessário informar a abertura de câmara.");
    row("half rows: opening key with decimals", halfRows, {"1.5"}, "Valor inválido para a abertura de câmara: 1.5.");

    const QString reclass = QStringLiteral("call pkg_historico_abertura_camara.desclass_ph_tempo_maturacao($1)");
    row("reclassification: no opening", reclass, {"NULL"}, "É necessário informar a abertura de câmara.");
    // An update or a query that matches no row is no error in SQL. Without a check of its own the
    // routine would end quietly for an unknown key.
    row("reclassification: unknown opening", reclass, {"4242"}, "Abertura de câmara 4242 não encontrada.");

    // Above 2,147,483,647, the largest 32-bit integer.
    row("company beyond any code", QStringLiteral("call pkg_zorla.set_empresa($1)"), {"99999999999"},
        "Valor inválido para o código da empresa: 99999999999.");
    // A text with decimals is not refused as such: "2.0" is taken as company 2 in tst_ErpRoutines.
    // It is the fraction that makes this one invalid.
    row("company with decimals", QStringLiteral("call pkg_zorla.set_empresa($1)"), {"2.5"},
        "Valor inválido para o código da empresa: 2.5.");

    const QString port = QStringLiteral("call pkg_parametro_balanca_item.setar_porta_serial_balanca($1, $2)");
    row("scale port: no scale", port, {"NULL", "COM4"}, "É necessário informar a balança.");
    // One character more than the 200 allowed. Scale 7 exists, so the length is the sole reason
    // for the refusal.
    row("scale port: longer than the column", port, {"7", QString(201, QLatin1Char('X'))},
        "O campo porta serial da balança aceita no máximo 200 caracteres (informados 201).");

    const QString layout = QStringLiteral("call pkg_layout_exp.setar_data_utilizacao($1)");
    row("layout use: no layout", layout, {"NULL"}, "É necessário informar o layout de etiqueta.");
    row("layout use: unknown layout", layout, {"99"}, "Layout de etiqueta 99 não cadastrado.");

    row("order state: no order", QStringLiteral("select pkg_historico_horas_tabela_pcp.situacao_tabela_pcp($1)"), {"NULL"},
        "É necessário informar a ordem de produção.");

    // Box, product, stock location, box number, date, weight, origin box, type, kind, in/out, quantity.
    const auto move = [](const QString &name, QStringList args, const char *message) {
        QTest::newRow(qPrintable(QStringLiteral("lot account: ") + name)) << kMove << args << QString::fromUtf8(message);
    };
    // A call with nothing wrong in it, so that a row which changes one value is refused for that
    // value. The box is its own origin box, as in the label job's call.
    const QStringList good{"9001", "33", "12", "00009001", "15/12/2026", "18.750", "9001", "4", "RP", "S", "0"};
    // Replaces one argument by its zero-based position: 0 is the box, 5 the weight, 6 the origin
    // box, 9 in or out, 10 the quantity. It works on a copy, so the rows do not disturb each
    // other.
    const auto with = [&good](int i, const QString &v) { QStringList a = good; a[i] = v; return a; };
    move("unknown box", with(0, "4242"), "Caixa 4242 não encontrada: movimento de conta corrente de lote não registrado.");
    move("no box", with(0, "NULL"), "Movimento de conta corrente de lote sem caixa informada.");
    // Box 9001 stays valid at position 0, so the message has to name the origin box.
    move("unknown origin box", with(6, "4243"),
         "Caixa de origem 4243 não encontrada: movimento de conta corrente de lote não registrado.");
    // A whole kilogram below zero. A value such as -0.0004 rounds to zero first and is taken in
    // goodArgumentsStillPass().
    move("negative weight", with(5, "-1"), "Valor inválido para o peso do movimento: -1,000 kg (não pode ser negativo).");
    move("no weight", with(5, "NULL"), "É necessário informar o peso do movimento.");
    move("weight not a number", with(5, "NaN"), "Valor inválido para o peso do movimento: NaN.");
    // 1e13 has 14 digits before the decimal point, two more than the stated maximum.
    move("weight beyond the column", with(5, "1e13"),
         "Valor inválido para o peso do movimento: 10.000.000.000.000,000 kg (máximo 999.999.999.999,999 kg).");
    move("negative quantity", with(10, "-1"), "Valor inválido para a quantidade do movimento: -1,000 (não pode ser negativo).");
    move("stock location beyond an integer", with(2, "10000000000"), "Valor inválido para o almoxarifado: 10000000000.");
    move("product key with decimals", with(1, "33.5"), "Valor inválido para o produto: 33.5.");
    move("movement type beyond the column", with(7, "1e11"), "Valor inválido para o tipo de movimento: 100000000000.");
    move("box number longer than the column", with(3, QString(31, QLatin1Char('9'))),
         "O campo número da caixa aceita no máximo 30 caracteres (informados 31).");
    move("neither in nor out", with(9, "X"), "Movimento de conta corrente de lote inválido (X): use E (entrada) ou S (saída).");
}

void tst_ErpRefusals::refused()
{
    QFETCH(QString, call);
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    QVariantList params;
    // The conditional operator needs one common type, hence QVariant in each branch. The empty
    // QVariant is the null argument.
    for (const QString &a : args)
        params << (a == QLatin1String("NULL") ? QVariant() : a == QLatin1String("ITEM") ? QVariant(m_item) : QVariant(a));

    // Taken before the operator's session changes anything and compared at the end. The query
    // sorts the rows as text before hashing them, so the order in which the server reads them
    // makes no difference.
    const QString before = m_admin->one(kFingerprint);
    // In an operator's session, inside the transaction the station opens, after it posted the
    // half row (as the sheet does before it asks for the weighing).
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // Set before the transaction begins, so the rollback leaves it alone. The last check relies on
    // that: after a refused set_empresa the company must still be 1.
    op.must(QStringLiteral("call pkg_zorla.set_empresa(1)"));
    op.must(QStringLiteral("begin"));
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara_item"
                           "   set usuario_pesagem = session_user, tipo_pesagem = 'B', nome_terminal = 'BALANCA-01'"
                           " where id_hist_abertura_camara_item = $1"), {m_item});
    // run() hands the failure back for the checks below.
    const auto r = op.run(call, params);
    // After an error PostgreSQL refuses further commands in the transaction until it is rolled
    // back. This also comes before the checks because a failing one leaves the function at once.
    op.run(QStringLiteral("rollback"));

    QVERIFY2(!r.ok, "the call was taken");
    QCOMPARE(r.message, message);
    // P0001 is the code of an exception raised by a routine without a code of its own. A server
    // failure such as a numeric overflow has another code, so it cannot pass here.
    QCOMPARE(r.sqlState, QStringLiteral("P0001"));

    // Nothing stored: no quartering record, the half row as it was, no lot movement, nothing else.
    QCOMPARE(m_admin->one(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("0"));
    QCOMPARE(m_admin->one(QStringLiteral("select count(*) from zorla_pcp.conta_corrente_lote")), QStringLiteral("0"));
    // Read through the admin session, which sees committed data. The station's own update must be
    // gone as well, so the user and the weighing type are null again, shown as "-".
    QCOMPARE(m_admin->must(QStringLiteral("select peso_bruto, peso_liquido, tara, coalesce(usuario_pesagem, '-'), coalesce(tipo_pesagem, '-')"
                                          "  from zorla_pec.historico_abertura_camara_item where id_hist_abertura_camara_item = $1"),
                           {m_item}).rows.value(0),
             (QStringList{"0.000", "0.000", "0.000", "-", "-"}));
    QCOMPARE(m_admin->one(kFingerprint), before);
    QCOMPARE(op.one(QStringLiteral("select pkg_zorla.get_empresa()")), QStringLiteral("1"));
}

// The limits sit where the columns and the scales put them: values just inside are taken.
void tst_ErpRefusals::goodArgumentsStillPass()
{
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    op.must(QStringLiteral("begin"));
    // A net of 0.0005 kg is 0.001 kg as stored; gross rounded the other way stays within a gram.
    op.must(kWeigh, {m_item, QStringLiteral("2.5004"), QStringLiteral("0.0005"), QStringLiteral("2.5"), 1, 1});
    // The stored gross of 2.500 is one gram short of 2.500 + 0.001, which the sum check has to
    // allow.
    QCOMPARE(op.must(QStringLiteral("select peso_bruto, peso_liquido, tara from zorla_pcp.quarteio")).rows,
             (QList<QStringList>{{"2.500", "0.001", "2.500"}}));
    // Finds the weighing just made by animal and half, inside the same uncommitted transaction.
    op.must(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(1, 1)"));
    const QString item2 = op.one(QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                                " where id_registro_abate = 2 and banda = 2"));
    // Gross is exactly 1,000 kg (998.5 + 1.5), so the limit itself still counts as valid.
    op.must(kWeigh, {item2, QStringLiteral("1000"), QStringLiteral("998.5"), QStringLiteral("1.5"), 2, 2});
    // -0.0004 is 0.000 to the gram and so not negative. The small "e" is stored as "E", and the
    // quantity "2" as 2.000.
    op.must(kMove, {9001, 33, 12, QStringLiteral("00009001"), QStringLiteral("15/12/2026"), QStringLiteral("-0.0004"), 9001, 4,
                    QStringLiteral("RP"), QStringLiteral("e"), QStringLiteral("2")});
    QCOMPARE(op.must(QStringLiteral("select peso, quantidade, entrada_saida from zorla_pcp.conta_corrente_lote")).rows,
             (QList<QStringList>{{"0.000", "2.000", "E"}}));
    // Takes back both weighings and the lot movement, so the shared database stays as
    // initTestCase() left it.
    op.must(QStringLiteral("rollback"));
}

QTEST_GUILESS_MAIN(tst_ErpRefusals)
#include "tst_ErpRefusals.moc"

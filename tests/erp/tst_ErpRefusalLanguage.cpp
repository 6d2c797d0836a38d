// The ERP routines' refusals in the station's language: the same failure, provoked for real in an
// operator's session told 'pt', 'es' or 'en', reads in that language, with its values (keys,
// weights written that language's way, the field the check names) in place; and the error
// window's translation passes it through as it came.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

#include <memory>

using namespace zorla::test;

namespace {

const QString kWeigh = QStringLiteral("call pkg_quarteio.gera_quarteio_aut_abert_camara($1, $2, $3, $4, $5, $6)");
const QString kReverse = QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara($1, $2)");
const QString kEvidence = QStringLiteral(
    "select pkg_evidencia_pesagem.registrar($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)");
const QString kSecondCopy = QStringLiteral(
    "select pkg_evidencia_pesagem.registrar_segunda_via($1, $2, $3, $4, $5, $6, $7)");

// What the sheet posts on the half row of animal 1, half 1 before it asks for the weighing.
const QString kPost = QStringLiteral(
    "update zorla_pec.historico_abertura_camara_item"
    "   set usuario_pesagem = session_user, tipo_pesagem = 'B', nome_terminal = 'ESTACAO-01', id_tabela_pcp_tendal = 500"
    " where id_hist_abertura_camara_item = ITEM;");
// ... and the weighing the ERP then stores (gross 142.5, net 130, tare 12.5).
const QString kWeighed = kPost + QStringLiteral("call pkg_quarteio.gera_quarteio_aut_abert_camara(ITEM, 142.5, 130, 12.5, 1, 1);");

} // namespace

// One database and one half row serve every data row. That works because refusal() runs each
// attempt in a transaction of its own and rolls it back, so no posting or weighing is left for the
// next language or row.
class tst_ErpRefusalLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void refusal_data();
    void refusal();

private:
    // Declared before the session on it, so that default destruction, which runs in reverse order,
    // also ends the session first.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_admin;
    QString m_item;   // the half row of animal 1, half 1
};

void tst_ErpRefusalLanguage::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_refusal_language"));
    m_admin = std::make_unique<ErpSession>(m_db->conninfo());
    createPlant(*m_admin, 2);
    // The opening's key is generated, so the half row is looked up through it instead of being
    // written into the rows as a fixed number.
    const qlonglong opening = openChamberOne(*m_admin);
    m_item = m_admin->one(QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                         " where id_historico_abertura_camara = $1 and id_registro_abate = 1 and banda = 1"),
                          {opening});
    // Scale item 7 of station ESTACAO-01 is the one the evidence rows pass, and kPost writes the
    // same station name on the half row.
    m_admin->must(QStringLiteral(
        "insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) values (1, 1, 'ESTACAO-01');"
        "insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) values (7, 1, 'COM3');"));
}

void tst_ErpRefusalLanguage::cleanupTestCase()
{
    // The session goes before the database it is connected to; PostgreSQL refuses a plain drop of
    // a database that still has sessions.
    m_admin.reset();
    m_db.reset();
}

// Values are streamed in the order of the columns below. The three sentences are complete, so a
// change to the wording, the punctuation or the number format in one language fails that row.
void tst_ErpRefusalLanguage::refusal_data()
{
    QTest::addColumn<QString>("prepare");   // in the same transaction, before the call
    QTest::addColumn<QString>("call");      // "commit": the refusal comes when the transaction ends
    QTest::addColumn<QStringList>("args");  // sent as text; "NULL" = null, ITEM = the half row
    QTest::addColumn<QString>("pt");        // QUARTEIO: the newest quartering record's key
    QTest::addColumn<QString>("es");
    QTest::addColumn<QString>("en");

    // Half row, gross, net, tare, animal, half.
    QTest::newRow("weighing: gross below net") << kPost << kWeigh << QStringList{"ITEM", "100", "120", "2.5", "1", "1"}
        << "Peso bruto (100,000 kg) menor que o peso líquido (120,000 kg)! Verifique a balança."
        << "¡Peso bruto (100,000 kg) menor que el peso neto (120,000 kg)! Verifique la balanza."
        << "Gross weight (100.000 kg) less than the net weight (120.000 kg)! Check the scale.";
    // The three weights agree with each other (9999992.5 - 2.5 = 9999990), which leaves the 1,000
    // kg limit as the reason to refuse. The size also brings the thousands separator into the
    // text: a point in pt and es, a comma in en.
    QTest::newRow("weighing: net beyond any scale") << kPost << kWeigh
        << QStringList{"ITEM", "9999992.5", "9999990", "2.5", "1", "1"}
        << "Valor inválido para o peso líquido da carcaça: 9.999.990,000 kg (máximo 1.000,000 kg)."
        << "Valor no válido para el peso neto de la canal: 9.999.990,000 kg (máximo 1.000,000 kg)."
        << "Invalid value for the net weight of the carcass: 9,999,990.000 kg (maximum 1,000.000 kg).";
    // Gross and net are plausible on their own (102.5 and 100); the refusal is for the null tare
    // alone.
    QTest::newRow("weighing: no tare") << kPost << kWeigh << QStringList{"ITEM", "102.5", "100", "NULL", "1", "1"}
        << "É necessário informar a tara da carcaça."
        << "Es necesario informar la tara de la canal."
        << "Please give the tare of the carcass.";
    // kWeighed has already weighed the half in this transaction, so the same call meets an active
    // record, whose generated key takes the place of QUARTEIO in the expected text.
    QTest::newRow("weighing: the half weighed again") << kWeighed << kWeigh
        << QStringList{"ITEM", "142.5", "130", "12.5", "1", "1"}
        << "Carcaça já pesada! O registro de abate 1 banda 1 já possui quarteio ativo (QUARTEIO); é necessário fazer o estorno antes de pesar novamente."
        << "¡Canal ya pesada! El registro de faena 1 media canal 1 ya tiene un cuarteo activo (QUARTEIO); es necesario anular el pesaje antes de pesarla de nuevo."
        << "Carcass already weighed! Slaughter record 1 half 1 already has an active quartering record (QUARTEIO); the weighing must be reversed before weighing it again.";

    QTest::newRow("reversal: nothing weighed") << QString() << kReverse << QStringList{"1", "1"}
        << "Não existe pesagem ativa para o registro de abate 1 banda 1."
        << "No existe pesaje activo para el registro de faena 1 media canal 1."
        << "There is no active weighing for slaughter record 1 half 1.";
    // The half is judged by its number alone: the text speaks of the value 3 and not of a missing
    // weighing, as the row above does for half 1.
    QTest::newRow("reversal: half 3") << QString() << kReverse << QStringList{"1", "3"}
        << "Banda 3 inválida! A banda deve ser 1 ou 2."
        << "¡Media canal 3 no válida! La media canal debe ser 1 o 2."
        << "Invalid half 3! The half must be 1 or 2.";

    // Station, kind, half row, reversed record, scale item, gross, net, tare, user, note, frames.
    const QStringList b{"ESTACAO-01", "B", "ITEM", "NULL", "7", "142.5", "130", "12.5", "NULL", "NULL", "NULL"};
    // Copies the base list and changes one position. The base carries the weights kWeighed stored
    // and scale item 7, so the changed value is the row's one departure from that weighing.
    const auto with = [&b](int i, const QString &v) { QStringList a = b; a[i] = v; return a; };
    // Gross, net and tare add up among themselves (912.5 - 12.5 = 900), so the disagreement is
    // with the stored record's 130 kg and both weights appear in the text.
    QTest::newRow("evidence: a net weight other than the record's") << kWeighed << kEvidence
        << QStringList{"ESTACAO-01", "B", "ITEM", "NULL", "7", "912.5", "900", "12.5", "NULL", "NULL", "NULL"}
        << "O peso líquido da evidência (900,000 kg) não confere com o quarteio QUARTEIO (130,000 kg)."
        << "El peso neto de la evidencia (900,000 kg) no coincide con el cuarteo QUARTEIO (130,000 kg)."
        << "The net weight of the evidence (900.000 kg) does not match quartering record QUARTEIO (130.000 kg).";
    // Frames are counted from 1 in the text: the single element of the array is reported as frame
    // 1. The value is quoted as it was sent.
    QTest::newRow("evidence: a frame weight that is no number") << kWeighed << kEvidence
        << with(10, "[{\"bruto\": \"02\", \"chegada_ms\": 1, \"peso\": \"abc\", \"estavel\": true}]")
        << "Quadro 1 da balança inválido: peso \"abc\" não é um número válido."
        << "Trama 1 de la balanza no válida: el peso \"abc\" no es un número válido."
        << "Invalid scale frame 1: weight \"abc\" is not a valid number.";
    QTest::newRow("evidence: no kind") << kWeighed << kEvidence << with(1, "NULL")
        << "Tipo de evidência de pesagem inválido: nulo."
        << "Tipo de evidencia de pesaje no válido: nulo."
        << "Invalid weighing evidence type: null.";
    // Position 9 is the note. The text gives both the limit and the length received, 300 and 400,
    // and the field's name is translated with the rest.
    QTest::newRow("evidence: a note longer than the column") << kWeighed << kEvidence << with(9, QString(400, QLatin1Char('x')))
        << "O campo observação da evidência aceita no máximo 300 caracteres (informados 400)."
        << "El campo observación de la evidencia acepta como máximo 300 caracteres (informados 400)."
        << "The field evidence remark takes at most 300 characters (400 given).";
    // Station, half row, supervisor, printer, labels, hash, note.
    QTest::newRow("second copy authorised by an operator") << QString() << kSecondCopy
        << QStringList{"ESTACAO-01", "ITEM", "zorla_operador", "LPT1", "3", QString(64, QLatin1Char('a')), "NULL"}
        << "O usuário zorla_operador não tem permissão para autorizar segunda via de etiqueta."
        << "El usuario zorla_operador no tiene permiso para autorizar la segunda copia de etiqueta."
        << "User zorla_operador is not allowed to authorise a label second copy.";

    // The posting itself is accepted, since the weighing that completes it may follow in the same
    // transaction, as in kWeighed. Here nothing follows, so the statement that fails is the
    // commit.
    QTest::newRow("half row posted without a quartering record") << kPost << "commit" << QStringList()
        << "A pesagem da banda 1 do registro de abate 1 só muda junto com o seu quarteio: pese, baixe ou estorne a carcaça pela estação."
        << "El pesaje de la media canal 1 del registro de faena 1 solo cambia junto con su cuarteo: pese, dé de baja o anule la canal desde la estación."
        << "The weighing of half 1 of slaughter record 1 only changes together with its quartering record: weigh, write off or reverse the carcass at the station.";
    // The value is repeated as sent, with a point in all three languages, unlike the weights
    // above, which are formatted for the language.
    QTest::newRow("company with decimals") << QString() << "call pkg_zorla.set_empresa($1)" << QStringList{"2.5"}
        << "Valor inválido para o código da empresa: 2.5."
        << "Valor no válido para el código de la empresa: 2.5."
        << "Invalid value for the company code: 2.5.";
}

void tst_ErpRefusalLanguage::refusal()
{
    QFETCH(QString, prepare);
    QFETCH(QString, call);
    QFETCH(QStringList, args);
    QFETCH(QString, pt);
    QFETCH(QString, es);
    QFETCH(QString, en);

    const QList<std::pair<QString, QString>> languages{{QStringLiteral("pt"), pt}, {QStringLiteral("es"), es},
                                                       {QStringLiteral("en"), en}};
    // Each language gets a new session, so neither the setting nor a transaction of the previous
    // language can colour the result.
    for (const auto &[language, expected] : languages) {
        ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
        // The false makes the setting last for the session. Set before the transaction begins, it
        // also survives the rollback, after which the translation is still asked for.
        op.must(QStringLiteral("select set_config('zorla.idioma', $1, false)"), {language});
        op.must(QStringLiteral("begin"));
        // The key is put into the text because PostgreSQL accepts bound parameters with a single
        // statement only, and kWeighed holds two.
        if (!prepare.isEmpty())
            op.must(QString(prepare).replace(QLatin1String("ITEM"), m_item));
        // Read after the preparation, so that it finds the record just made, and before the call,
        // because a failed call aborts the transaction and further queries in it are rejected.
        // With no record at all it gives 0.
        const QString quarteio = op.one(QStringLiteral("select coalesce(max(id_quarteio), 0) from zorla_pcp.quarteio"));
        QVariantList params;
        // An argument is replaced only when it is exactly NULL or ITEM; anything else goes as
        // text, so the routine itself has to judge values such as 2.5 for a company.
        for (const QString &a : args)
            params << (a == QLatin1String("NULL") ? QVariant() : a == QLatin1String("ITEM") ? QVariant(m_item) : QVariant(a));
        const auto r = op.run(call, params);
        // Ends the aborted transaction, without which the session could not run the translation
        // below. After the row that commits there is no open transaction left, and the server
        // answers with just a warning.
        op.run(QStringLiteral("rollback"));

        const QString message = QString(expected).replace(QLatin1String("QUARTEIO"), quarteio);
        // The three languages share one row name, so the failure text has to say which of them was
        // accepted.
        QVERIFY2(!r.ok, qPrintable(language + QStringLiteral(": the call was taken")));
        // P0001 is the state of an exception raised by a routine, which tells a deliberate refusal
        // from an error of the server, such as a failed cast or a missing function.
        QCOMPARE(r.sqlState, QStringLiteral("P0001"));
        QCOMPARE(r.message, message);
        // The error window shows the refusal itself, in the language it was raised in.
        QCOMPARE(op.one(QStringLiteral("select pkg_erro.mensagem_erro($1)"), {r.fullMessage}), message);
    }
}

QTEST_GUILESS_MAIN(tst_ErpRefusalLanguage)
#include "tst_ErpRefusalLanguage.moc"

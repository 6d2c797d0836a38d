// The weighing evidence takes from the ERP what the ERP knows and refuses, in the plant's words,
// whatever a station states against it: an entry with no quartering record, weights that are no
// weights or not the record's, a scale item that is unknown, fractional or another station's, the
// wrong kind, a reversal that did not happen or is recorded twice, another station's chain, an
// overlong text, frames that are no frames. Each refusal is run in an operator's session inside
// the transaction that wrote the record (as the station runs it), and stores nothing.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

#include <memory>

using namespace zorla::test;

namespace {

// Number of entries and a digest of their full contents, so an altered entry shows as well as an
// added one. string_agg over no rows gives null, which coalesce turns into a dash: an empty table
// reads `0:-`.
const QString kEvidencias = QStringLiteral(
    "select count(*) || ':' || coalesce(md5(string_agg(e::text, '|' order by e.id_evidencia_pesagem)), '-')"
    "  from zorla_pcp.evidencia_pesagem e");

// In order: station, kind, half row, quartering record, scale item, gross, net, tare, user, note
// and frames. The lists in recusada_data() count from 0, so index 6 there is $7, the net weight.
const QString kRegistrar = QStringLiteral(
    "select pkg_evidencia_pesagem.registrar($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)");
const QString kSegundaVia = QStringLiteral(
    "select pkg_evidencia_pesagem.registrar_segunda_via($1, $2, $3, $4, $5, $6, $7)");

// What the sheet does for a scale weighing of animal 1, half 1 at ESTACAO-01: it posts the half
// row, then the ERP stores the weighing (gross 142.5, net 130, tare 12.5).
const QString kPesar = QStringLiteral(
    "update zorla_pec.historico_abertura_camara_item"
    "   set usuario_pesagem = session_user, tipo_pesagem = 'B', nome_terminal = 'ESTACAO-01', id_tabela_pcp_tendal = 500"
    " where id_hist_abertura_camara_item = ITEM;"
    "call pkg_quarteio.gera_quarteio_aut_abert_camara(ITEM, 142.5, 130, 12.5, 1, 1);");
// Its evidence, as the station stores it.
const QString kEvidenciaB = QStringLiteral(
    "select pkg_evidencia_pesagem.registrar('ESTACAO-01', 'B', ITEM, null, 7, 142.5, 130, 12.5, null, null, null);");
// Reverses animal 1, half 1 and records that reversal, naming the newest quartering record. Both
// statements must run in one transaction, since evidence for a reversal made earlier is refused.
// Like the two texts above it ends in a semicolon, so they can be joined into a longer sequence.
const QString kEstornar = QStringLiteral(
    "call pkg_quarteio.estorna_quart_aut_abert_camara(1, 1);"
    "select pkg_evidencia_pesagem.registrar('ESTACAO-01', 'E', null, (select max(id_quarteio) from zorla_pcp.quarteio),"
    " null, null, null, null, null, null, null);");

// Valid in form, being 64 lower-case hexadecimal digits; the second-copy tests alter it or store
// it as it is.
const QString kHash = QString(64, QLatin1Char('a'));

} // namespace

// The refusal tests are driven by tables: a row gives the arguments and the exact message, the
// test fills in the keys, makes the call as the operator and compares the stored evidence.
// entradasDoErp() is the counterpart, where true statements are accepted and the stored entries
// are read back.
class tst_ErpEvidencia : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, not once for the class. Rows may therefore commit
    // weighings and evidence of their own, and each finds an empty evidence table, with chains
    // that start at entry 1.
    void init();
    void cleanup();

    void recusada_data();
    void recusada();
    void segundaViaRecusada_data();
    void segundaViaRecusada();
    void entradasDoErp();

private:
    // ITEM is the half row; QUARTEIO the newest quartering record of animal 1, half 1 as the
    // session `s` sees it (its own transaction's too).
    QString comChaves(ErpSession &s, QString texto) const;
    QVariantList argumentos(const QStringList &args) const;

    // Must outlive m_admin, which is connected to it; the order of declaration ensures that on
    // destruction, and cleanup() keeps to it.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_admin;
    QString m_item;   // the half row of animal 1, half 1
};

void tst_ErpEvidencia::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_evidencia"));
    m_admin = std::make_unique<ErpSession>(m_db->conninfo());
    createPlant(*m_admin, 2);
    const qlonglong opening = openChamberOne(*m_admin);
    // The half row's key comes from the database and is not known when the rows are written, hence
    // the placeholder ITEM in the texts.
    m_item = m_admin->one(QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                         " where id_historico_abertura_camara = $1 and id_registro_abate = 1 and banda = 1"),
                          {opening});
    // Two stations, each with its scale item.
    m_admin->must(QStringLiteral(
        "insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao)"
        " values (1, 1, 'ESTACAO-01'), (2, 1, 'ESTACAO-02');"
        "insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta)"
        " values (7, 1, 'COM3'), (8, 2, 'COM3');"));
}

void tst_ErpEvidencia::cleanup()
{
    m_admin.reset();
    m_db.reset();
}

// Works on its own copy of the text. The match is case-sensitive, so id_hist_abertura_camara_item
// and zorla_pcp.quarteio are left alone while ITEM and QUARTEIO are replaced.
QString tst_ErpEvidencia::comChaves(ErpSession &s, QString texto) const
{
    texto.replace(QLatin1String("ITEM"), m_item);
    // The key is asked for only when the text needs it, and through `s` rather than m_admin: a
    // record written in the operator's open transaction is invisible to other sessions. With no
    // record at all the placeholder becomes 0.
    if (texto.contains(QLatin1String("QUARTEIO")))
        texto.replace(QLatin1String("QUARTEIO"),
                      s.one(QStringLiteral("select coalesce(max(id_quarteio), 0) from zorla_pcp.quarteio")));
    return texto;
}

// Keeps the rows readable as plain strings. The word NULL becomes an invalid QVariant, standing
// for a null argument; everything else is passed as text, which is how values such as NaN, 1.5 or
// -130 get as far as the routine's own checks.
QVariantList tst_ErpEvidencia::argumentos(const QStringList &args) const
{
    QVariantList r;
    for (const QString &a : args)
        r << (a == QLatin1String("NULL") ? QVariant() : QVariant(a));
    return r;
}

// A row describes three stages: what is committed beforehand, what runs inside the open
// transaction, and the call that must fail. Moving the same weighing from the second stage to the
// first is what separates "not written in this transaction" from the other refusals.
void tst_ErpEvidencia::recusada_data()
{
    QTest::addColumn<QString>("antes");     // committed before, as an operator
    QTest::addColumn<QString>("preparo");   // in the same transaction, before the call
    QTest::addColumn<QStringList>("args");  // registrar's eleven arguments, as text; "NULL" = null
    QTest::addColumn<QString>("message");   // QUARTEIO: the record's key

    // A call that is right in every argument once kPesar has run. Most rows alter a single value
    // of it, so the expected message can be traced to that value.
    const QStringList b = {QStringLiteral("ESTACAO-01"), QStringLiteral("B"), QStringLiteral("ITEM"), QStringLiteral("NULL"),
                           QStringLiteral("7"), QStringLiteral("142.5"), QStringLiteral("130"), QStringLiteral("12.5"),
                           QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")};
    // Returns a changed copy and leaves the base list intact for the next row: com(7, "2.5")
    // alters the tare alone.
    auto com = [&b](int i, const QString &v) {
        QStringList r = b;
        r[i] = v;
        return r;
    };
    // An empty text makes recusada() skip that stage.
    const QString nada;

    QTest::newRow("B entry for a half with no quartering record") << nada << nada << b
        << QStringLiteral("A banda 1 do registro de abate 1 não tem quarteio ativo: não há pesagem para registrar.");
    // Here the weighing is committed first, so the record exists and is active, and the
    // transaction it was written in is what is wrong.
    QTest::newRow("B entry for a record written in an earlier transaction") << kPesar << nada << b
        << QStringLiteral("O quarteio QUARTEIO não foi gravado nesta transação: a evidência é registrada junto com a pesagem.");
    // PostgreSQL's numeric type accepts NaN as a value, so conversion alone does not stop it and
    // the routine has to refuse it by name.
    QTest::newRow("net weight NaN") << nada << kPesar << com(6, QStringLiteral("NaN"))
        << QStringLiteral("Valor inválido para o peso líquido da evidência: NaN.");
    QTest::newRow("net weight negative") << nada << kPesar << com(6, QStringLiteral("-130"))
        << QStringLiteral("Valor inválido para o peso líquido da evidência: -130,000 kg (não pode ser negativo).");
    QTest::newRow("net weight null") << nada << kPesar << com(6, QStringLiteral("NULL"))
        << QStringLiteral("É necessário informar o peso líquido da evidência.");
    // The stated weights agree with each other (912.5 - 12.5 = 900), so a check of the arithmetic
    // alone would pass them. They fail on comparison with the 130 kg of the record.
    QTest::newRow("900 kg stated for a 130 kg record") << nada << kPesar
        << QStringList{QStringLiteral("ESTACAO-01"), QStringLiteral("B"), QStringLiteral("ITEM"), QStringLiteral("NULL"),
                       QStringLiteral("7"), QStringLiteral("912.5"), QStringLiteral("900"), QStringLiteral("12.5"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}
        << QStringLiteral("O peso líquido da evidência (900,000 kg) não confere com o quarteio QUARTEIO (130,000 kg).");
    QTest::newRow("tare other than the record's") << nada << kPesar << com(7, QStringLiteral("2.5"))
        << QStringLiteral("A tara da evidência (2,500 kg) não confere com o quarteio QUARTEIO (12,500 kg).");
    QTest::newRow("unknown scale item") << nada << kPesar << com(4, QStringLiteral("99"))
        << QStringLiteral("Item de balança 99 não cadastrado.");
    // PostgreSQL rounds the numeric 1.5 to 2 when it is converted to an integer, so the fraction
    // has to be caught before any such conversion.
    QTest::newRow("scale item 1.5 is not taken as 2") << nada << kPesar << com(4, QStringLiteral("1.5"))
        << QStringLiteral("Valor inválido para o item da balança: 1.5.");
    // Item 8 exists, but init() registers it under ESTACAO-02.
    QTest::newRow("another station's scale item") << nada << kPesar << com(4, QStringLiteral("8"))
        << QStringLiteral("O item de balança 8 não é da estação ESTACAO-01.");
    // The scale item is null and the weights are the record's, which leaves the kind as the
    // contradiction: kPesar marked the half row 'B'.
    QTest::newRow("M entry for a scale-weighed record") << nada << kPesar
        << QStringList{QStringLiteral("ESTACAO-01"), QStringLiteral("M"), QStringLiteral("ITEM"), QStringLiteral("NULL"),
                       QStringLiteral("NULL"), QStringLiteral("142.5"), QStringLiteral("130"), QStringLiteral("12.5"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}
        << QStringLiteral("O quarteio QUARTEIO foi pesado na balança: a evidência não pode ser de baixa manual.");
    // Both the repetition and the weights are wrong here. The expected message is the one about
    // the repetition, so the test also fixes which of the two checks speaks first.
    QTest::newRow("second B entry for one record, with other weights") << nada << kPesar + kEvidenciaB
        << QStringList{QStringLiteral("ESTACAO-01"), QStringLiteral("B"), QStringLiteral("ITEM"), QStringLiteral("NULL"),
                       QStringLiteral("7"), QStringLiteral("912.5"), QStringLiteral("900"), QStringLiteral("12.5"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}
        << QStringLiteral("O quarteio QUARTEIO já tem evidência registrada (entrada 1 da estação ESTACAO-01).");
    // An 'E' entry passes the quartering record in the fourth place and leaves the half row, scale
    // item and weights null. QUARTEIO is filled in by recusada() after the weighing has run.
    QTest::newRow("E entry for a record still active") << nada << kPesar
        << QStringList{QStringLiteral("ESTACAO-01"), QStringLiteral("E"), QStringLiteral("NULL"), QStringLiteral("QUARTEIO"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}
        << QStringLiteral("O quarteio QUARTEIO ainda está ativo: a evidência de estorno é registrada depois do estorno.");
    // The preparation stores entry 1 for the weighing and entry 2 for its reversal, so the refused
    // third call has to point to entry 2.
    QTest::newRow("second E entry for one reversal") << nada << kPesar + kEvidenciaB + kEstornar
        << QStringList{QStringLiteral("ESTACAO-01"), QStringLiteral("E"), QStringLiteral("NULL"), QStringLiteral("QUARTEIO"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}
        << QStringLiteral("O estorno do quarteio QUARTEIO já tem evidência registrada (entrada 2 da estação ESTACAO-01).");
    // The reversal is committed without its evidence, so this is not a repetition: the entry is
    // refused because it comes a transaction too late.
    QTest::newRow("E entry for a reversal made in an earlier transaction")
        << kPesar + kEvidenciaB + QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(1, 1);") << nada
        << QStringList{QStringLiteral("ESTACAO-01"), QStringLiteral("E"), QStringLiteral("NULL"), QStringLiteral("QUARTEIO"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                       QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL")}
        << QStringLiteral("O quarteio QUARTEIO não foi estornado nesta transação: a evidência é registrada junto com o estorno.");
    // Scale item 7 is not ESTACAO-02's either. The message expected is about the chain, so that
    // check must come before the one on the scale item.
    QTest::newRow("appending to another station's chain") << nada << kPesar << com(0, QStringLiteral("ESTACAO-02"))
        << QStringLiteral("A estação ESTACAO-02 não pode registrar evidência na cadeia da estação ESTACAO-01, que gravou o quarteio QUARTEIO.");
    QTest::newRow("a user other than the one who weighed") << nada << kPesar << com(8, QStringLiteral("zorla_supervisor"))
        << QStringLiteral("O usuário zorla_supervisor não é o que gravou o quarteio QUARTEIO (zorla_operador).");
    QTest::newRow("400-character note is refused, not cut") << nada << kPesar << com(9, QString(400, QLatin1Char('x')))
        << QStringLiteral("O campo observação da evidência aceita no máximo 300 caracteres (informados 400).");
    // No weighing is prepared, yet the message is about the length: the text is checked before any
    // record is looked for.
    QTest::newRow("61-character station name") << nada << nada << com(0, QString(61, QLatin1Char('E')))
        << QStringLiteral("O campo estação da pesagem aceita no máximo 60 caracteres (informados 61).");
    // A lone space counts as no station, not as a name one character long.
    QTest::newRow("no station") << nada << kPesar << com(0, QStringLiteral(" "))
        << QStringLiteral("É necessário informar a estação da pesagem.");
    // The list is cut off in the middle, so the text cannot be parsed at all. The next two rows
    // are valid JSON of the wrong shape.
    QTest::newRow("frames that are no JSON") << nada << kPesar << com(10, QStringLiteral("[{\"bruto\": \"02\""))
        << QStringLiteral("Quadros da balança inválidos: o texto recebido não é uma lista de quadros (JSON).");
    QTest::newRow("frames as an object, not a list") << nada << kPesar << com(10, QStringLiteral("{\"bruto\": \"02\"}"))
        << QStringLiteral("Quadros da balança inválidos: era esperada uma lista de quadros.");
    QTest::newRow("a frame that is no object") << nada << kPesar << com(10, QStringLiteral("[1]"))
        << QStringLiteral("Quadro 1 da balança inválido: cada quadro deve trazer bytes, chegada, peso e estabilidade.");
    // The first frame is well formed and the second has the digit g. The message must say 2, which
    // shows that frames are counted from 1 and that checking goes on past a good one.
    QTest::newRow("frame bytes not hex") << nada << kPesar
        << com(10, QStringLiteral("[{\"bruto\": \"02\", \"chegada_ms\": 1, \"peso\": null, \"estavel\": true},"
                                  " {\"bruto\": \"0g\", \"chegada_ms\": 2, \"peso\": null, \"estavel\": true}]"))
        << QStringLiteral("Quadro 2 da balança inválido: os bytes devem vir em hexadecimal (dois dígitos por byte).");
    // Three digits cannot make whole bytes, although each of them is valid hexadecimal.
    QTest::newRow("frame bytes of odd length") << nada << kPesar
        << com(10, QStringLiteral("[{\"bruto\": \"021\", \"chegada_ms\": 1, \"peso\": null, \"estavel\": true}]"))
        << QStringLiteral("Quadro 1 da balança inválido: os bytes devem vir em hexadecimal (dois dígitos por byte).");
    QTest::newRow("frame arrival with decimals") << nada << kPesar
        << com(10, QStringLiteral("[{\"bruto\": \"02\", \"chegada_ms\": 1.5, \"peso\": null, \"estavel\": true}]"))
        << QStringLiteral("Quadro 1 da balança inválido: a chegada deve ser um número inteiro de milissegundos.");
    // A null weight is acceptable in a frame, as the rows around this one show by failing for
    // other reasons; a weight that is given has to be a number.
    QTest::newRow("frame weight not a number") << nada << kPesar
        << com(10, QStringLiteral("[{\"bruto\": \"02\", \"chegada_ms\": 1, \"peso\": \"abc\", \"estavel\": true}]"))
        << QStringLiteral("Quadro 1 da balança inválido: peso \"abc\" não é um número válido.");
    QTest::newRow("frame stability missing") << nada << kPesar
        << com(10, QStringLiteral("[{\"bruto\": \"02\", \"chegada_ms\": 1, \"peso\": \"130.000\"}]"))
        << QStringLiteral("Quadro 1 da balança inválido: a estabilidade deve ser verdadeiro ou falso.");
}

// Runs the stages of a row in one operator session. The keys are resolved between the preparation
// and the call, and the transaction is rolled back before the stored evidence is compared.
void tst_ErpEvidencia::recusada()
{
    QFETCH(QString, antes);
    QFETCH(QString, preparo);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // Sent before any begin, so its statements commit together as one implicit transaction.
    if (!antes.isEmpty())
        op.must(comChaves(op, antes));
    // Taken after the committed stage, whose entries belong to the starting point, and before the
    // transaction that must leave nothing.
    const QString guardado = m_admin->one(kEvidencias);

    op.must(QStringLiteral("begin"));
    if (!preparo.isEmpty())
        op.must(comChaves(op, preparo));
    // QUARTEIO is filled in while the preparation's transaction is still open, so it names the
    // record just written by it.
    const QVariantList valores = argumentos(args.replaceInStrings(QStringLiteral("ITEM"), m_item)
                                                .replaceInStrings(QStringLiteral("QUARTEIO"), comChaves(op, QStringLiteral("QUARTEIO"))));
    // Has to be read before the refused call: after an error PostgreSQL rejects further queries in
    // the transaction until the rollback, and after the rollback the record is gone.
    const QString quarteio = comChaves(op, QStringLiteral("QUARTEIO"));
    const auto r = op.run(kRegistrar, valores);
    op.run(QStringLiteral("rollback"));

    QVERIFY2(!r.ok, "the entry was taken");
    // P0001 is the state of an exception raised by PL/pgSQL without a code of its own. It
    // separates the ERP's deliberate refusal from a failed conversion, a constraint or a missing
    // permission, which carry other states.
    QCOMPARE(r.sqlState, QStringLiteral("P0001"));
    QCOMPARE(r.message, message.replace(QLatin1String("QUARTEIO"), quarteio));
    QCOMPARE(m_admin->one(kEvidencias), guardado);
}

// As in recusada_data(), the base list is a complete set of arguments and a row spoils one of
// them.
void tst_ErpEvidencia::segundaViaRecusada_data()
{
    QTest::addColumn<QStringList>("args");  // station, half row, supervisor, printer, labels, hash, note
    QTest::addColumn<QString>("message");
    const QStringList ok = {QStringLiteral("ESTACAO-01"), QStringLiteral("ITEM"), QStringLiteral("zorla_supervisor"),
                            QStringLiteral("LPT1"), QStringLiteral("3"), kHash, QStringLiteral("NULL")};
    auto com = [&ok](int i, const QString &v) {
        QStringList r = ok;
        r[i] = v;
        return r;
    };
    // The operator names their own login as the authoriser, and that login lacks the permission
    // for second copies.
    QTest::newRow("authorised by an operator without the permission") << com(2, QStringLiteral("zorla_operador"))
        << QStringLiteral("O usuário zorla_operador não tem permissão para autorizar segunda via de etiqueta.");
    // Still 64 hexadecimal digits; the capital letters alone make it invalid.
    QTest::newRow("hash not a SHA-256 in lower-case hex") << com(5, kHash.toUpper())
        << QStringLiteral("Hash da impressão inválido: são esperados 64 dígitos hexadecimais minúsculos (SHA-256).");
    QTest::newRow("no label sent") << com(4, QStringLiteral("0"))
        << QStringLiteral("Valor inválido para a quantidade de etiquetas enviadas: 0.");
    QTest::newRow("no printer") << com(3, QStringLiteral(""))
        << QStringLiteral("É necessário informar a impressora da segunda via.");
    QTest::newRow("unknown half row") << com(1, QStringLiteral("987654"))
        << QStringLiteral("Item 987654 da abertura de câmara não encontrado.");
}

// No transaction or earlier weighing is prepared: a second copy is not tied to a record written at
// the same moment, so the call stands alone.
void tst_ErpEvidencia::segundaViaRecusada()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const auto r = op.run(kSegundaVia, argumentos(args.replaceInStrings(QStringLiteral("ITEM"), m_item)));
    QVERIFY2(!r.ok, "the entry was taken");
    QCOMPARE(r.message, message);
    // The starting state needs no reading here, because init() gives each row an empty evidence
    // table.
    QCOMPARE(m_admin->one(kEvidencias), QStringLiteral("0:-"));
}

// What the station states truly: the entries carry the record's station, half, weights and
// user, the frames as sent; the reversal names the weighing entry; the second copy its printer,
// labels and hash; and the chain holds them in order.
void tst_ErpEvidencia::entradasDoErp()
{
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    op.must(QStringLiteral("begin"));
    op.must(comChaves(op, kPesar));
    // Two values differ in form from what is stored. The net of 130.0004 is accepted for the
    // record's 130 and kept as 130.000, and the user in capitals is taken as the same login and
    // kept in lower case.
    op.must(kRegistrar, argumentos({QStringLiteral("ESTACAO-01"), QStringLiteral("B"), m_item, QStringLiteral("NULL"),
                                    QStringLiteral("7"), QStringLiteral("142.5"), QStringLiteral("130.0004"),
                                    QStringLiteral("12.5"), QStringLiteral("ZORLA_OPERADOR"), QStringLiteral("NULL"),
                                    QStringLiteral("[{\"bruto\": \"024530313330300d\", \"chegada_ms\": 1765800000123,"
                                                   " \"peso\": \"130.000\", \"estavel\": true}]")}));
    op.must(QStringLiteral("commit"));
    op.must(QStringLiteral("begin"));
    // The reversal is recorded at the other station. That is allowed, unlike a weighing entry in
    // another station's chain, and it opens ESTACAO-02's own chain at entry 1.
    op.must(comChaves(op, kEstornar).replace(QLatin1String("'ESTACAO-01', 'E'"), QLatin1String("'ESTACAO-02', 'E'")));
    op.must(QStringLiteral("commit"));
    // Made after the reversal is committed and outside any explicit transaction. The supervisor
    // authorises while the operator's login makes the call, so the entry has to keep the two
    // apart.
    op.must(kSegundaVia, argumentos({QStringLiteral("ESTACAO-01"), m_item, QStringLiteral("zorla_supervisor"),
                                     QStringLiteral("LPT1"), QStringLiteral("2"), kHash, QStringLiteral("peças 1, 3; banda A")}));

    // concat_ws drops nulls, so the lines differ in length: the reversal has no scale item and the
    // second copy no weights. The reversal was called without weights and still shows 142.5, 130
    // and 12.5, taken from the record. Sequence numbers run per station, giving 1, 1 and 2, while
    // the order of the lines follows the entries' keys.
    QCOMPARE(m_admin->one(QStringLiteral(
                 "select string_agg(concat_ws('|', nome_terminal, sequencia, tipo, id_registro_abate, banda, peso_bruto,"
                 " peso_liquido, tara, id_parametro_balanca_item, usuario, usuario_banco,"
                 " id_evidencia_estornada is not null, cardinality(quadros_bruto), impressora, etiquetas,"
                 " hash_impressao = repeat('a', 64)), ' / ' order by id_evidencia_pesagem)"
                 "  from zorla_pcp.evidencia_pesagem")),
             QStringLiteral("ESTACAO-01|1|B|1|1|142.500|130.000|12.500|7|zorla_operador|zorla_operador|f|1"
                            " / ESTACAO-02|1|E|1|1|142.500|130.000|12.500|zorla_operador|zorla_operador|t|0"
                            " / ESTACAO-01|2|S|1|1|zorla_supervisor|zorla_operador|f|0|LPT1|2|t"));
    // Recomputes the hash from each stored entry and counts the differences, so a value changed
    // after hashing would show here.
    QCOMPARE(m_admin->one(QStringLiteral("select count(*) from zorla_pcp.evidencia_pesagem e"
                                         " where e.hash <> pkg_evidencia_pesagem.hash_calculado(e)")),
             QStringLiteral("0"));
}

QTEST_APPLESS_MAIN(tst_ErpEvidencia)
#include "tst_ErpEvidencia.moc"

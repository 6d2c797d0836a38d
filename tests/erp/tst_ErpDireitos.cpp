// What a demo operator's own login cannot do to the ERP, whatever tool it connects with: rewrite or
// forge quartering records, the weighing evidence or the lot account, change a half row's weighing
// without the ERP's routines, add or remove half rows, touch the master data the station only
// reads (label queries, permissions, scale ports), or switch the guards off. Each statement is
// refused and nothing of the plant changes; what the station does through the routines still
// passes.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

#include <memory>

using namespace zorla::test;

namespace {

// Everything a statement below could have changed.
const QString kImpressao = QStringLiteral(
    "select md5(string_agg(t, '|' order by t)) from ("
    " select 'q' || q::text t from zorla_pcp.quarteio q"
    " union all select 'i' || i::text from zorla_pec.historico_abertura_camara_item i"
    " union all select 'h' || h::text from zorla_pec.historico_abertura_camara h"
    " union all select 'e' || e::text from zorla_pcp.evidencia_pesagem e"
    " union all select 'c' || c::text from zorla_pcp.conta_corrente_lote c"
    " union all select 'r' || r::text from zorla_pec.registro_abate r"
    " union all select 'p' || p::text from zorla_pcp.parametro_balanca_item p"
    " union all select 'l' || l::text from zorla_ven.layout_exp l"
    " union all select 'f' || f::text from zorla_rh.funcionario f"
    " union all select 'u' || u::text from zorla.usuario_empresa u) x");

// Half 1 of `animal` weighed on ESTACAO-01's scale as the station does it, in the session's open
// transaction: the half row posted, the ERP's weighing (tare 12.5 kg), its evidence.
void pesarComoEstacao(ErpSession &op, const QString &item, int animal, double liquido)
{
    // The caller must already have opened the transaction. Sent alone, marking a free half row as
    // weighed like this is one of the statements that recusado() expects to be refused; it passes
    // here because the ERP's weighing of the same half follows before the commit.
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara_item"
                           "   set usuario_pesagem = session_user, tipo_pesagem = 'B', nome_terminal = 'ESTACAO-01',"
                           "       id_tabela_pcp_tendal = 500 where id_hist_abertura_camara_item = $1"), {item});
    // Gross is worked out in the statement as net plus tare: a net of 130 goes in as 142.5, 130
    // and 12.5. The last argument fixes the half at 1, so `item` has to be the row of half 1 of
    // this same animal.
    op.must(QStringLiteral("call pkg_quarteio.gera_quarteio_aut_abert_camara($1, $2 + 12.5, $2, 12.5, $3, 1)"),
            {item, liquido, animal});
    // The evidence names the half row and leaves the quartering record null. It repeats the three
    // weights just stored, and scale item 7 has to be registered for ESTACAO-01, which
    // initTestCase() does. It belongs in the same transaction as the weighing: an entry for an
    // already committed record is refused.
    op.must(QStringLiteral("select pkg_evidencia_pesagem.registrar('ESTACAO-01', 'B', $1, null, 7, $2 + 12.5, $2, 12.5,"
                           " null, null, null)"), {item, liquido});
}

} // namespace

// One plant serves the whole class. Rows of recusado() can share it because each must leave the
// fingerprint of the data unchanged. rotinasDaEstacaoPassam() commits real changes to the half
// rows, and Qt Test runs slots in the order of declaration, so it has to stay last: the refused
// statements count on m_livre being unweighed.
class tst_ErpDireitos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void recusado_data();
    void recusado();
    void rotinasDaEstacaoPassam();

private:
    // Puts the keys found by initTestCase() into a statement written with the placeholders PESADA,
    // LIVRE and QUARTEIO.
    QString comChaves(QString sql) const;

    // Declared before the session that uses it, so that even without cleanupTestCase() the members
    // are destroyed session first, database second.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_admin;
    QString m_pesada;     // half row of animal 1, half 1: weighed on ESTACAO-01, with its evidence
    QString m_livre;      // half row of animal 2, half 1: not weighed
    QString m_quarteio;   // the weighing's quartering record
};

// Animal 1 gets a committed weighing, animal 2 stays free, and animal 3 is left for the statements
// that weigh a half inside their own refused transaction. The administrator's session writes the
// master data; the weighing itself goes through the operator's login, so the fixture already
// depends on the routines accepting that login.
void tst_ErpDireitos::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_direitos"));
    m_admin = std::make_unique<ErpSession>(m_db->conninfo());
    createPlant(*m_admin, 3);
    const qlonglong opening = openChamberOne(*m_admin);
    // Shared by both lookups: the opening and the animal vary, the half is fixed at 1 as in
    // pesarComoEstacao().
    const QString item = QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                        " where id_historico_abertura_camara = $1 and id_registro_abate = $2 and banda = 1");
    m_pesada = m_admin->one(item, {opening, 1});
    m_livre = m_admin->one(item, {opening, 2});
    // These rows must exist before the operator's transaction: the evidence names scale item 7 of
    // ESTACAO-01 and the movement names lot 9001. The label layout gives the later attempt to
    // rewrite a label query a row to act on.
    m_admin->must(QStringLiteral(
        "insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso) values (9001, '00009001', 18.75);"
        "insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) values (1, 1, 'ESTACAO-01');"
        "insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) values (7, 1, 'COM3');"
        "insert into zorla_ven.layout_exp (id_layout_exp, descricao, sql) values (1, 'GARRAO', 'select 1 banda');"));

    // A weighing as the station makes it, its evidence and a lot account movement, all by the
    // operator through the ERP's routines.
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // Weighing, evidence and lot movement are committed together, so a failure in one of them
    // leaves none behind.
    op.must(QStringLiteral("begin"));
    pesarComoEstacao(op, m_pesada, 1, 130);
    // Box number and weight repeat those of lot 9001 inserted above. The movement gives the update
    // and delete attempts on the lot account an existing row as their target.
    op.must(QStringLiteral("call pkg_conta_corrente_lote.incluir(9001, null, null, null, null, null, null, null,"
                           " '00009001', null, 18.75, null, null, null, null, 'E', 1)"));
    op.must(QStringLiteral("commit"));
    // Read after the commit, because the administrator's session cannot see the operator's open
    // transaction. No filter is needed: at this point the plant holds a single quartering record.
    m_quarteio = m_admin->one(QStringLiteral("select id_quarteio from zorla_pcp.quarteio"));
}

void tst_ErpDireitos::cleanupTestCase()
{
    // The session is closed before the database object it is connected to goes away.
    m_admin.reset();
    m_db.reset();
}

QString tst_ErpDireitos::comChaves(QString sql) const
{
    // The match is case-sensitive, so `where id_quarteio = QUARTEIO` changes only on its right
    // side, and names such as pkg_quarteio stay whole. The keys go in as bare text without quotes,
    // which suits numeric keys. A new statement must not use these capital words for anything
    // else.
    return sql.replace(QLatin1String("PESADA"), m_pesada)
        .replace(QLatin1String("LIVRE"), m_livre)
        .replace(QLatin1String("QUARTEIO"), m_quarteio);
}

// Each row is sent by recusado() in a single call as the operator. Any error with a message counts
// as a refusal there, so a new row should use real tables, columns and existing keys; otherwise it
// would be refused for its spelling and tell nothing about the guard it is meant to try.
void tst_ErpDireitos::recusado_data()
{
    QTest::addColumn<QString>("sql");  // one implicit transaction, as a plain session sends it
    const QString item = QStringLiteral("update zorla_pec.historico_abertura_camara_item set ");

    // Quartering records
    QTest::newRow("update a quartering record's weights")
        << QStringLiteral("update zorla_pcp.quarteio set peso_liquido = 90, peso_bruto = 102.5 where id_quarteio = QUARTEIO");
    // The same column change is reached legitimately through
    // pkg_quarteio.estorna_quart_aut_abert_camara, as the last test does; here it is attempted
    // with a plain update.
    QTest::newRow("set a quartering record's reversal date")
        << QStringLiteral("update zorla_pcp.quarteio set data_estorno = localtimestamp(0) where id_quarteio = QUARTEIO");
    // Animal 2, half 1 and LIVRE belong together, so the forged record is consistent in its keys
    // and cannot be turned away for naming the wrong half.
    QTest::newRow("insert a record with no weighing and no evidence")
        << QStringLiteral("insert into zorla_pcp.quarteio (id_registro_abate, banda, id_hist_abertura_camara_item,"
                          " peso_bruto, peso_liquido, nome_terminal) values (2, 1, LIVRE, 140, 130, 'ESTACAO-01')");
    QTest::newRow("delete a quartering record") << QStringLiteral("delete from zorla_pcp.quarteio where id_quarteio = QUARTEIO");
    // PostgreSQL refuses a plain truncate of a table that a foreign key points to. The cascade
    // rules out that reason, leaving the operator's rights and the guards to stop it.
    QTest::newRow("truncate the quartering records") << QStringLiteral("truncate zorla_pcp.quarteio cascade");

    // A half row's weighing
    QTest::newRow("set the weights of an unweighed half row")
        << item + QStringLiteral("peso_liquido = 130, peso_bruto = 142.5, tara = 12.5 where id_hist_abertura_camara_item = LIVRE");
    QTest::newRow("zero the weights of a weighed half row")
        << item + QStringLiteral("peso_liquido = 0, peso_bruto = 0, tara = 0 where id_hist_abertura_camara_item = PESADA");
    QTest::newRow("write off an unweighed half row without its record")
        << item + QStringLiteral("tipo_pesagem = 'M', usuario_baixa = session_user, data_baixa = localtimestamp(0),"
                                 " quebra_manual = 2 where id_hist_abertura_camara_item = LIVRE");
    // Nearly the first step of pesarComoEstacao(), but with no weighing after it, so the
    // transaction would end with a half marked as weighed and no quartering record behind it.
    QTest::newRow("mark an unweighed half row weighed on a station")
        << item + QStringLiteral("tipo_pesagem = 'B', usuario_pesagem = session_user, nome_terminal = 'ESTACAO-01'"
                                 " where id_hist_abertura_camara_item = LIVRE");
    // Animal 3's half weighed the station's way, in the same transaction.
    const QString pesarOutra = QStringLiteral(
        "do $$ declare v bigint; begin"
        " select id_hist_abertura_camara_item into v from zorla_pec.historico_abertura_camara_item"
        "  where id_registro_abate = 3 and banda = 1;"
        " update zorla_pec.historico_abertura_camara_item set tipo_pesagem = 'B', usuario_pesagem = session_user,"
        "  nome_terminal = 'ESTACAO-01', id_tabela_pcp_tendal = 500 where id_hist_abertura_camara_item = v;"
        " call pkg_quarteio.gera_quarteio_aut_abert_camara(v, 142.5, 130, 12.5, 3, 1); end $$;");
    // The transaction does contain a genuine new quartering record, but for animal 3. A check that
    // merely looked for some record written in the transaction would let LIVRE through; it has to
    // look for the record of that very half.
    QTest::newRow("a half row's weighing beside another half's record")
        << item + QStringLiteral("tipo_pesagem = 'M', usuario_baixa = session_user where id_hist_abertura_camara_item = LIVRE;")
               + pesarOutra;
    // Makes deferrable constraints checked at the end of each statement instead of at commit, so
    // the refusal has to fall on the update itself.
    QTest::newRow("the same, with the deferred check asked at once")
        << QStringLiteral("set constraints all immediate;") + item
               + QStringLiteral("tipo_pesagem = 'B', usuario_pesagem = session_user where id_hist_abertura_camara_item = LIVRE");
    QTest::newRow("reclassify a half row by hand")
        << item + QStringLiteral("resultado_classificacao = 'EX', desclassificado_ph = 0 where id_hist_abertura_camara_item = PESADA");
    // The opening's key is copied from LIVRE's row, so the new half row points to an opening that
    // exists.
    QTest::newRow("insert a half row")
        << QStringLiteral("insert into zorla_pec.historico_abertura_camara_item (id_historico_abertura_camara, id_registro_abate, banda)"
                          " select id_historico_abertura_camara, 9, 1 from zorla_pec.historico_abertura_camara_item"
                          " where id_hist_abertura_camara_item = LIVRE");
    QTest::newRow("delete a half row")
        << QStringLiteral("delete from zorla_pec.historico_abertura_camara_item where id_hist_abertura_camara_item = LIVRE");
    QTest::newRow("move a half to another chamber address")
        << QStringLiteral("update zorla_pec.registro_abate set id_endereco_almoxarifado = 200 where id_registro_abate = 1");

    // Weighing evidence
    QTest::newRow("update an evidence entry") << QStringLiteral("update zorla_pcp.evidencia_pesagem set peso_liquido = 90");
    QTest::newRow("delete an evidence entry") << QStringLiteral("delete from zorla_pcp.evidencia_pesagem");
    QTest::newRow("truncate the evidence") << QStringLiteral("truncate zorla_pcp.evidencia_pesagem");
    // ESTACAO-01's chain holds one entry after initTestCase(), so 2 is the next number in it and
    // the forged entry does not collide with an existing sequence.
    QTest::newRow("insert a forged evidence entry")
        << QStringLiteral("insert into zorla_pcp.evidencia_pesagem (nome_terminal, sequencia, tipo, data_registro,"
                          " id_hist_abertura_camara_item, id_registro_abate, banda, usuario_banco, hash_anterior, hash)"
                          " values ('ESTACAO-01', 2, 'B', now(), LIVRE, 2, 1, 'x', 'x', 'x')");
    // Passes a whole existing entry to the inner step, which would bypass the checks that
    // registrar makes before appending.
    QTest::newRow("append through the chain's inner step")
        << QStringLiteral("select pkg_evidencia_pesagem.encadear(e) from zorla_pcp.evidencia_pesagem e");
    // The weighing of animal 3 is recorded under ESTACAO-01 in this same transaction and the
    // weights match it, so what remains wrong is the station claiming the entry. The refusal
    // undoes that weighing too, which is why pesarOutra can be used in more than one row.
    QTest::newRow("append to another station's chain")
        << pesarOutra + QStringLiteral(
               "select pkg_evidencia_pesagem.registrar('ESTACAO-02', 'B', i.id_hist_abertura_camara_item, null, null,"
               " 142.5, 130, 12.5, null, null, null) from zorla_pec.historico_abertura_camara_item i"
               " where i.id_registro_abate = 3 and i.banda = 1");
    // The weights are exactly those of the record (142.5, 130, 12.5) and the station is the right
    // one. The record was however committed by initTestCase() and already has its entry.
    QTest::newRow("append again to the weighing station's chain for a committed record")
        << QStringLiteral("select pkg_evidencia_pesagem.registrar('ESTACAO-01', 'B', PESADA, null, null, 142.5, 130, 12.5,"
                          " null, null, null)");

    // Lot account
    QTest::newRow("insert a lot account movement")
        << QStringLiteral("insert into zorla_pcp.conta_corrente_lote (id_lote_entrada, peso, entrada_saida) values (9001, 5, 'E')");
    QTest::newRow("update a lot account movement") << QStringLiteral("update zorla_pcp.conta_corrente_lote set peso = 1");
    QTest::newRow("delete a lot account movement") << QStringLiteral("delete from zorla_pcp.conta_corrente_lote");

    // Master data the station only reads
    QTest::newRow("rewrite a label query")
        << QStringLiteral("update zorla_ven.layout_exp set sql = 'select * from zorla_rh.funcionario'");
    QTest::newRow("grant oneself second copies")
        << QStringLiteral("update zorla_rh.funcionario set permite_impressao_2_via = 1, permite_baixa_carcaca_manual = 1");
    QTest::newRow("give oneself a company") << QStringLiteral("insert into zorla.usuario_empresa (usuario, codigo_empresa) values ('x', 0)");
    QTest::newRow("move a scale's port by hand") << QStringLiteral("update zorla_pcp.parametro_balanca_item set porta = 'COM9'");
    QTest::newRow("another session's rows behind their view") << QStringLiteral("delete from zorla.clausula_in_dados");

    // The guards themselves
    QTest::newRow("switch the triggers off for the session") << QStringLiteral("set session_replication_role = replica");
    QTest::newRow("disable the evidence guard")
        << QStringLiteral("alter table zorla_pcp.evidencia_pesagem disable trigger tg_evidencia_pesagem_somente_inclusao");
    // With the same argument types this would replace the routine, with others it would add an
    // overload beside it. Both need the right to create in the schema pkg_quarteio.
    QTest::newRow("replace the weighing routine")
        << QStringLiteral("create or replace procedure pkg_quarteio.estorna_quart_aut_abert_camara(a numeric, b numeric)"
                          " language sql as $$ select 1 $$");
}

// Takes the fingerprint, runs the statement in a fresh operator session, expects an error with a
// reason and takes the fingerprint again. A new session per row keeps a setting or an open
// transaction of one row from reaching the next.
void tst_ErpDireitos::recusado()
{
    QFETCH(QString, sql);
    const QString antes = m_admin->one(kImpressao);
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // No begin is sent: the whole text is one implicit transaction, so a check deferred to its end
    // still reports its error through this call.
    const auto r = op.run(comChaves(sql));
    QVERIFY2(!r.ok, "the statement was taken");
    QVERIFY2(!r.message.isEmpty(), "refused without a reason");
    // The administrator's session sees committed data, so this shows that nothing lasting was
    // left, including by the earlier statements of a row whose last statement failed.
    QCOMPARE(m_admin->one(kImpressao), antes);
}

// The station's own way still works for the same login: a weighing of a free half through the
// routines, its evidence, its reversal and the reversal's evidence, a pH typed on a weighed half.
void tst_ErpDireitos::rotinasDaEstacaoPassam()
{
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    op.must(QStringLiteral("begin"));
    // A net of 127.5 gives a gross of 140. The figure differs from the 130 of animal 1, so the two
    // weighings cannot be confused.
    pesarComoEstacao(op, m_livre, 2, 127.5);
    op.must(QStringLiteral("commit"));
    // The reversal gets a transaction of its own, after the weighing is committed, and its
    // evidence must be stored in that same transaction.
    op.must(QStringLiteral("begin"));
    // Animal 2 has exactly one record here, because the refused statements left none. The key is
    // kept for the evidence of the reversal below.
    const QString q = op.one(QStringLiteral("select id_quarteio from zorla_pcp.quarteio where id_registro_abate = 2"));
    // The reversal is addressed by animal and half, not by the key of the half row or of the
    // record.
    op.must(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(2, 1)"));
    // An 'E' entry is the mirror of a 'B' entry: the half row is null, the quartering record is
    // given, and no weights are stated.
    op.must(QStringLiteral("select pkg_evidencia_pesagem.registrar('ESTACAO-01', 'E', null, $1, null, null, null, null,"
                           " null, null, null)"), {q});
    op.must(QStringLiteral("commit"));
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 5.71 where id_hist_abertura_camara_item = $1"),
            {m_pesada});
    // concat_ws leaves out nulls, so `0.000|BBE` also proves that the weighing type is null again
    // and that no pH was set on this half. The letters are the chain in order: the weighing of
    // initTestCase(), the weighing made here, and its reversal.
    QCOMPARE(m_admin->one(QStringLiteral("select concat_ws('|', i.peso_liquido, i.tipo_pesagem, i.valor_ph,"
                                         " (select string_agg(tipo, '' order by sequencia) from zorla_pcp.evidencia_pesagem))"
                                         "  from zorla_pec.historico_abertura_camara_item i where id_hist_abertura_camara_item = $1"),
                          {m_livre}),
             QStringLiteral("0.000|BBE"));
    // The typed pH arrived and the 130 kg of the earlier weighing stayed as it was.
    QCOMPARE(m_admin->one(QStringLiteral("select concat_ws('|', peso_liquido, valor_ph) from zorla_pec.historico_abertura_camara_item"
                                         " where id_hist_abertura_camara_item = $1"), {m_pesada}),
             QStringLiteral("130.000|5.71"));
}

// Runs without an application object; the test talks to the database with blocking calls and needs
// no event loop.
QTEST_APPLESS_MAIN(tst_ErpDireitos)
#include "tst_ErpDireitos.moc"

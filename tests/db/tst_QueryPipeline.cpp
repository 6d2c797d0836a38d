// Statements sent together in one round trip: each query ends as if it had run alone, they run in
// the order given, a failure stops the rest and is reported with the server's message, and the
// session takes single statements again afterwards.

#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/LeiturasAntecipadas.h"
#include "db/QueryPipeline.h"
#include "db/SessaoPerdida.h"

#include <QtTest>

#include <libpq-fe.h>

using namespace zorla;

namespace {

// The fixture gives one test its own schema-only database and a Connection working on a raw libpq
// handle the test also holds, so it can look at PQpipelineStatus and PQbackendPID directly.
// Members are built in the order written, so db exists before openRaw() is called on it.
struct Sessao
{
    test::TestDatabase db{QString(), test::TestDatabase::Content::SchemaOnly};
    PGconn *raw = db.openRaw();
    Connection conn{QStringLiteral("Data_Base")};
    Sessao()
    {
        conn.adoptHandle(raw);
        conn.execute(QStringLiteral("create table tp (id bigint primary key, nome text)"));
    }
    ~Sessao()
    {
        // This body runs before the members are destroyed, so conn has to let go of the handle
        // before PQfinish frees it. Otherwise conn would be left holding a freed pointer when its
        // own destructor runs.
        conn.detachHandle();
        PQfinish(raw);
    }
    // Reads through the database helper's session and not through conn, so rows of a transaction
    // still open on conn do not show. string_agg gives null over no rows and coalesce turns that
    // into an empty text, which is why an empty table compares equal to QString().
    QString linhas() const { return db.scalar(QStringLiteral("select coalesce(string_agg(id::text, ',' order by id), '') from tp")); }
};

} // namespace

class TstQueryPipeline : public QObject
{
    Q_OBJECT
    std::unique_ptr<Sessao> m_s;

private slots:
    // Qt Test calls init() and cleanup() around each test function and each data row, so every row
    // starts with an empty tp and may insert id 1 again.
    void init() { m_s = std::make_unique<Sessao>(); }
    void cleanup() { m_s.reset(); }
    void readsComeBackAsAloneInOneRoundTrip();
    void writesRunInTheOrderGiven();
    void failureStopsTheRestAndTakesBackTheRun_data();
    void failureStopsTheRestAndTakesBackTheRun();
    void insideATransactionTheRunIsPartOfIt();
    void missingParameterSendsNothing();
    void dataSetOpensOnceThePipelineRan();
    void beginAndCommitInAPipelineOpenAndCloseTheTransaction();
    void lostSessionIsToldAsForASingleStatement();
    void beginTravelsWithTheTransactionsFirstStatement_data();
    void beginTravelsWithTheTransactionsFirstStatement();
    void emptyTransactionSendsNothing();
    void rideAlongReadGoesWithTheNextStatement();
    void readAskedForAheadAnswersTheSameRead();
};

void TstQueryPipeline::readsComeBackAsAloneInOneRoundTrip()
{
    Query numero(m_s->conn), texto(m_s->conn), vazio(m_s->conn), bytes(m_s->conn);
    // The name :n stands twice in the text but is set once, so one value has to serve both places:
    // 21 * 2 = 42 and 21 / 4 = 5.25.
    numero.setSql(QStringLiteral("select :n::bigint * 2 as dobro, :n::numeric / 4 as quarto"));
    numero.setParam(QStringLiteral("n"), 21);
    texto.setSql(QStringLiteral("select g, 'linha ' || g as nome from generate_series(1, :ate) g order by g"));
    texto.setParam(QStringLiteral("ate"), 3);
    // A result with no rows is still a result: the query must end active and at eof, unlike one
    // that never ran.
    vazio.setSql(QStringLiteral("select 1 as x where false"));
    bytes.setSql(QStringLiteral("select :b::bytea as b, :d as d"));
    // The length is given because the value starts with a zero byte. Without it QByteArray would
    // stop at that byte and hold nothing.
    bytes.setParam(QStringLiteral("b"), QByteArray("\x00\x01\xff", 3));
    bytes.setParam(QStringLiteral("d"), QDate(2026, 3, 5), Query::ParamType::Date);

    // Baselines are taken here since the fixture's create table has already gone through this
    // connection. The checks below look at differences, not totals.
    const quint64 idas = m_s->conn.roundTripCount(), comandos = m_s->conn.statementCount();
    QueryPipeline(m_s->conn).open(numero).open(texto).open(vazio).open(bytes).run();
    QCOMPARE(m_s->conn.roundTripCount(), idas + 1);
    QCOMPARE(m_s->conn.statementCount(), comandos + 4);

    QCOMPARE(numero.fieldByName(QStringLiteral("dobro")).toLongLong(), 42);
    QCOMPARE(numero.fieldByName(QStringLiteral("quarto")).toDouble(), 5.25);
    QCOMPARE(texto.recordCount(), 3);
    // Rows count from zero, so seek(2) lands on the third row, g = 3.
    texto.seek(2);
    QCOMPARE(texto.fieldByName(QStringLiteral("nome")).toString(), QStringLiteral("linha 3"));
    QVERIFY(vazio.isActive());
    QVERIFY(vazio.eof());
    QCOMPARE(bytes.fieldByName(QStringLiteral("b")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(bytes.fieldByName(QStringLiteral("d")).toDate(), QDate(2026, 3, 5));

    // The session is back to single statements.
    Query depois(m_s->conn);
    depois.setSql(QStringLiteral("select 7 as sete"));
    depois.open();
    QCOMPARE(depois.fieldByName(QStringLiteral("sete")).toInt(), 7);
    // libpq refuses PQexec and similar calls while a connection is in pipeline mode, so the mode
    // has to be left once the run ends.
    QCOMPARE(PQpipelineStatus(m_s->raw), PQ_PIPELINE_OFF);
}

void TstQueryPipeline::writesRunInTheOrderGiven()
{
    Query insere(m_s->conn), altera(m_s->conn), le(m_s->conn);
    insere.setSql(QStringLiteral("insert into tp (id, nome) select g, 'a' from generate_series(1, :n) g"));
    insere.setParam(QStringLiteral("n"), 3);
    altera.setSql(QStringLiteral("update tp set nome = :nome where id >= 2"));
    altera.setParam(QStringLiteral("nome"), QStringLiteral("b"));
    le.setSql(QStringLiteral("select string_agg(nome, '' order by id) as nomes from tp"));
    // The result spells the order: the insert makes ids 1 to 3 with 'a', the update turns 2 and 3
    // into 'b', and the read gives "abb". A read ahead of the update would give "aaa".
    QueryPipeline(m_s->conn).exec(insere).exec(altera).open(le).run();
    QCOMPARE(insere.rowsAffected(), 3);
    QCOMPARE(altera.rowsAffected(), 2);
    QCOMPARE(le.fieldByName(QStringLiteral("nomes")).toString(), QStringLiteral("abb"));
    QVERIFY(!m_s->conn.inTransaction());
    QCOMPARE(m_s->linhas(), QStringLiteral("1,2,3")); // committed
}

void TstQueryPipeline::failureStopsTheRestAndTakesBackTheRun_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("mensagem");
    // The statement before this one in the run inserts id 1, so the same id clashes here. tp_pkey
    // is the name PostgreSQL gives the primary key of tp when none is chosen, and it appears in
    // the server's message.
    QTest::newRow("duplicate key in the middle") << QStringLiteral("insert into tp (id) values (1)")
                                                 << QStringLiteral("tp_pkey");
    QTest::newRow("error raised by a block")
        << QStringLiteral("do $$ begin raise exception 'Pese a caixa de novo'; end $$")
        << QStringLiteral("Pese a caixa de novo");
}

void TstQueryPipeline::failureStopsTheRestAndTakesBackTheRun()
{
    QFETCH(QString, falha);
    QFETCH(QString, mensagem);
    Query antes(m_s->conn), errado(m_s->conn), depois(m_s->conn), leitura(m_s->conn);
    antes.setSql(QStringLiteral("insert into tp (id) values (1)"));
    errado.setSql(falha);
    depois.setSql(QStringLiteral("insert into tp (id) values (2)"));
    leitura.setSql(QStringLiteral("select 1 as x"));
    try {
        QueryPipeline(m_s->conn).exec(antes).exec(errado).exec(depois).open(leitura).run();
        QFAIL("the failure was not reported");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(mensagem), qPrintable(e.message()));
    }
    // The read was queued behind the failing statement, so it never gets a result and must not
    // look open.
    QVERIFY(!leitura.isActive());
    // The first insert had succeeded when the second statement failed, yet its row is gone too:
    // without an explicit BEGIN the run stands or falls as one transaction.
    QCOMPARE(m_s->linhas(), QString()); // nothing of the run stays
    QVERIFY(!m_s->conn.inTransaction());
    // The session goes on.
    antes.exec();
    // Inserting id 1 a second time works because the first attempt was taken back. Id 2 is absent,
    // since the statement after the failure did not run.
    QCOMPARE(m_s->linhas(), QStringLiteral("1"));
}

void TstQueryPipeline::insideATransactionTheRunIsPartOfIt()
{
    m_s->conn.startTransaction();
    Query insere(m_s->conn), conta(m_s->conn);
    insere.setSql(QStringLiteral("insert into tp (id) values (5)"));
    conta.setSql(QStringLiteral("select count(*) as n from tp"));
    QueryPipeline(m_s->conn).exec(insere).open(conta).run();
    // The count runs in the same transaction as the insert, so it sees the uncommitted row.
    QCOMPARE(conta.fieldByName(QStringLiteral("n")).toInt(), 1);
    // The end of the run must not commit a transaction the caller opened. The rollback below
    // proves it by taking id 5 back.
    QVERIFY(m_s->conn.inTransaction());
    m_s->conn.rollback();
    QCOMPARE(m_s->linhas(), QString());
}

void TstQueryPipeline::missingParameterSendsNothing()
{
    Query bom(m_s->conn), semValor(m_s->conn);
    bom.setSql(QStringLiteral("insert into tp (id) values (9)"));
    semValor.setSql(QStringLiteral("select :falta as f"));
    const quint64 idas = m_s->conn.roundTripCount();
    // The insert is complete and stands first, but the parameter without a value has to be noticed
    // before anything is sent. Had the insert gone out alone, id 9 would stay in the table and the
    // round trip count would have moved.
    QVERIFY_THROWS_EXCEPTION(DbError, QueryPipeline(m_s->conn).exec(bom).open(semValor).run());
    QCOMPARE(m_s->conn.roundTripCount(), idas);
    QCOMPARE(m_s->linhas(), QString());
}

void TstQueryPipeline::dataSetOpensOnceThePipelineRan()
{
    Query insere(m_s->conn);
    insere.setSql(QStringLiteral("insert into tp (id, nome) values (1, 'um'), (2, 'dois')"));
    DataSet ds(m_s->conn);
    ds.setSql(QStringLiteral("select id, nome from tp where id >= :de order by id"));
    ds.setParam(QStringLiteral("de"), 1);
    QStringList vistos;
    // The callback notes the name on the current row, so the single "um" expected below shows two
    // things: it fired once, and the data set stood on its first row by then.
    ds.afterOpen = [&](DataSet &d) { vistos << d.value(QStringLiteral("nome")).toString(); };
    const quint64 idas = m_s->conn.roundTripCount();
    QueryPipeline envio(m_s->conn);
    envio.exec(insere);
    // This queues the data set's select behind the insert. Its rows, and afterOpen with them, come
    // with envio.run().
    ds.open(envio);
    QVERIFY(!ds.isActive()); // nothing before the run
    envio.run();
    QCOMPARE(m_s->conn.roundTripCount(), idas + 1);
    QVERIFY(ds.isActive());
    QCOMPARE(ds.recordCount(), 2); // the insert before it in the run is seen
    QCOMPARE(vistos, QStringList{QStringLiteral("um")});
}

void TstQueryPipeline::beginAndCommitInAPipelineOpenAndCloseTheTransaction()
{
    Query inicio(m_s->conn), insere(m_s->conn), fim(m_s->conn), outra(m_s->conn);
    inicio.setSql(QStringLiteral("BEGIN"));
    insere.setSql(QStringLiteral("insert into tp (id) values (1)"));
    // BEGIN is sent here as plain SQL, not through startTransaction(), and the connection must
    // still know afterwards that a transaction is open.
    QueryPipeline(m_s->conn).exec(inicio).exec(insere).run();
    QVERIFY(m_s->conn.inTransaction());
    QCOMPARE(m_s->linhas(), QString()); // not committed yet
    outra.setSql(QStringLiteral("insert into tp (id) values (2)"));
    fim.setSql(QStringLiteral("COMMIT"));
    // The second run joins the transaction left open by the first. Its closing COMMIT makes both
    // rows visible to the other session at once.
    QueryPipeline(m_s->conn).exec(outra).exec(fim).run();
    QVERIFY(!m_s->conn.inTransaction());
    QCOMPARE(m_s->linhas(), QStringLiteral("1,2"));
}

void TstQueryPipeline::lostSessionIsToldAsForASingleStatement()
{
    // Another session ends the server process behind raw. The connection learns of it when it next
    // talks to the server, which is the run below.
    m_s->db.exec(QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(m_s->raw)));
    Query um(m_s->conn), dois(m_s->conn);
    um.setSql(QStringLiteral("select 1 as x"));
    dois.setSql(QStringLiteral("select 2 as x"));
    try {
        QueryPipeline(m_s->conn).open(um).open(dois).run();
        QFAIL("a pipeline on a terminated session succeeded");
    } catch (const SessaoPerdida &e) {
        // The exception reports the lost run even though the session was set up again: the
        // statements are not repeated silently, so the caller sends them again, as the test does
        // below.
        QVERIFY(e.restabelecida());
    }
    // The test still uses the handle from before the loss, so reconnecting has to keep the same
    // PGconn object alive, and with pipeline mode off.
    QCOMPARE(PQpipelineStatus(m_s->raw), PQ_PIPELINE_OFF);
    QueryPipeline(m_s->conn).open(um).open(dois).run();
    QCOMPARE(dois.fieldByName(QStringLiteral("x")).toInt(), 2);
}

// The BEGIN costs no round trip of its own, whichever way the transaction's first statement goes,
// and the statement is inside the transaction: a rollback takes it back.
void TstQueryPipeline::beginTravelsWithTheTransactionsFirstStatement_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("a query with parameters") << "query";
    QTest::newRow("a pipeline") << "pipeline";
    QTest::newRow("a statement of the connection") << "conexao";
    QTest::newRow("a script of several statements") << "script";
}

void TstQueryPipeline::beginTravelsWithTheTransactionsFirstStatement()
{
    QFETCH(QString, como);
    Connection &c = m_s->conn;
    c.startTransaction();
    QVERIFY(c.inTransaction());
    // Counting starts after startTransaction(). That the call itself sends nothing is checked in
    // emptyTransactionSendsNothing.
    const quint64 idas = c.roundTripCount();
    Query q(c), outra(c);
    if (como == QLatin1String("query")) {
        q.setSql(QStringLiteral("insert into tp (id) values (:id)"));
        q.setParam(QStringLiteral("id"), 1);
        q.exec();
    } else if (como == QLatin1String("pipeline")) {
        q.setSql(QStringLiteral("insert into tp (id) values (1)"));
        outra.setSql(QStringLiteral("insert into tp (id) values (2)"));
        QueryPipeline(c).exec(q).exec(outra).run();
    } else if (como == QLatin1String("conexao")) {
        c.execute(QStringLiteral("insert into tp (id) values (1)"));
    } else {
        // libpq's parameterised calls take one command per text, so a script of two statements
        // cannot go that way. BEGIN must travel along on this path as well.
        q.setSql(QStringLiteral("insert into tp (id) values (1); insert into tp (id) values (2)"));
        q.exec();
    }
    QCOMPARE(c.roundTripCount() - idas, quint64(1));
    QVERIFY(c.inTransaction());
    // another session does not see it yet
    QCOMPARE(m_s->linhas(), QString());
    c.rollback();
    QVERIFY(!c.inTransaction());
    QCOMPARE(m_s->linhas(), QString());
}

void TstQueryPipeline::emptyTransactionSendsNothing()
{
    Connection &c = m_s->conn;
    const quint64 comandos = c.statementCount();
    c.startTransaction();
    c.commit();
    QVERIFY(!c.inTransaction());
    c.startTransaction();
    // The server has not seen a BEGIN yet, so the refusal of a second start has to come from the
    // state the connection keeps itself.
    QVERIFY_THROWS_EXCEPTION(DbError, c.startTransaction());
    c.rollback();
    QVERIFY(!c.inTransaction());
    QCOMPARE(c.statementCount(), comandos);
    // the session takes a transaction of its own again
    c.startTransaction();
    // The two dropped transactions must leave no pending BEGIN or closed state behind: this one
    // opens, writes and commits normally.
    c.execute(QStringLiteral("insert into tp (id) values (3)"));
    c.commit();
    QCOMPARE(m_s->linhas(), QStringLiteral("3"));
}

// A read handed over to ride with the next statement comes back with it, in its round trip and
// before it; one closed before then is never sent.
void TstQueryPipeline::rideAlongReadGoesWithTheNextStatement()
{
    Connection &c = m_s->conn;
    Query antes(c), esquecida(c), insere(c);
    antes.setSql(QStringLiteral("select count(*) as n from tp"));
    antes.enviarComProximo(true);
    // Division by zero would raise a server error, so if this closed read were sent after all,
    // insere.exec() would fail.
    esquecida.setSql(QStringLiteral("select 1 / 0 as nunca"));
    esquecida.enviarComProximo(true);
    esquecida.close();
    insere.setSql(QStringLiteral("insert into tp (id) values (:id)"));
    insere.setParam(QStringLiteral("id"), 4);
    const quint64 idas = c.roundTripCount(), comandos = c.statementCount();
    insere.exec();
    QCOMPARE(c.roundTripCount() - idas, quint64(1));
    // Two statements: the count that rode along and the insert. The closed read is not among them.
    QCOMPARE(c.statementCount() - comandos, quint64(2));
    QVERIFY(antes.isActive());
    // The count is 0 because it ran ahead of the insert that carried it. Run after the insert it
    // would give 1.
    QCOMPARE(antes.fieldByName(QStringLiteral("n")).toInt(), 0);
    QVERIFY(!esquecida.isActive());
    QCOMPARE(m_s->linhas(), QStringLiteral("4"));
}

// A read asked for ahead goes with the next statement; a later read of the same text with the
// same values takes its answer without a round trip, one with other values asks the server, and
// once the action's holder is gone the same read asks the server again.
void TstQueryPipeline::readAskedForAheadAnswersTheSameRead()
{
    Connection &c = m_s->conn;
    m_s->db.exec(QStringLiteral("insert into tp (id, nome) values (1, 'um'), (2, 'dois')"));
    const auto prepararNome = [](Query &q, qlonglong id) {
        q.setSql(QStringLiteral("select nome from tp where id = :id"));
        q.setParam(QStringLiteral("id"), id);
    };
    Query nome(c), outro(c), conta(c);
    conta.setSql(QStringLiteral("select count(*) as n from tp"));
    {
        // The inner block sets how long early answers live: they count while antecipadas exists
        // and end at the closing brace.
        LeiturasAntecipadas antecipadas(c);
        // ler() gets a function that prepares the query, and nothing travels yet. The read goes
        // out with conta.open() below, one round trip for both.
        antecipadas.ler([&](Query &q) { prepararNome(q, 1); });
        quint64 idas = c.roundTripCount();
        conta.open();
        QCOMPARE(c.roundTripCount() - idas, quint64(1));
        // another station renames it: the action keeps the answer it asked for
        m_s->db.exec(QStringLiteral("update tp set nome = 'UM' where id = 1"));
        idas = c.roundTripCount();
        prepararNome(nome, 1);
        nome.open();
        QCOMPARE(c.roundTripCount() - idas, quint64(0));
        // The old name "um" is expected although the table already holds "UM": this answer was
        // fetched before the change.
        QCOMPARE(nome.fieldByName(QStringLiteral("nome")).toString(), QStringLiteral("um"));
        prepararNome(outro, 2);
        outro.open();
        // idas was not taken again after the read of id 1, so the single round trip counted here
        // belongs to id 2 alone.
        QCOMPARE(c.roundTripCount() - idas, quint64(1));
        QCOMPARE(outro.fieldByName(QStringLiteral("nome")).toString(), QStringLiteral("dois"));
    }
    const quint64 idas = c.roundTripCount();
    nome.close();
    // close() keeps the text and the parameter, so reopening asks for id 1 again. With the holder
    // gone it reaches the server and brings "UM".
    nome.open();
    QCOMPARE(c.roundTripCount() - idas, quint64(1));
    QCOMPARE(nome.fieldByName(QStringLiteral("nome")).toString(), QStringLiteral("UM"));
}

QTEST_GUILESS_MAIN(TstQueryPipeline)
#include "tst_QueryPipeline.moc"

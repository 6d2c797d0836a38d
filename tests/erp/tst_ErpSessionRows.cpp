// Session rows: what one session writes into zorla.zorla_session, zorla.clausula_in or the
// accounting inconsistency list is seen (and deleted) by that session only, also by a later
// session that happens to get the same backend process id.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

using namespace zorla::test;

class tst_ErpSessionRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsAreSeenByTheirSessionOnly_data();
    void rowsAreSeenByTheirSessionOnly();
    void reusedProcessIdDoesNotRevealOldRows();
    void rowsSurviveRollbackAndSessionReset();
    void operatorsReachTheRowsOnlyThroughTheViews();
    void rowsOfEndedSessionsAreCleanedUp();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void tst_ErpSessionRows::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_session_rows"));
}

void tst_ErpSessionRows::cleanup()
{
    m_db.reset();
}

void tst_ErpSessionRows::rowsAreSeenByTheirSessionOnly_data()
{
    QTest::addColumn<QString>("insertSql");  // $1: a value that tells the writer apart
    QTest::addColumn<QString>("selectSql");  // what the reader's query sees of the list
    QTest::addColumn<QString>("deleteSql");  // the clean-up a screen does before writing its list

    QTest::newRow("host parameter rows")
        << "insert into zorla.zorla_session (name, c_value, n_value) values ('*BDE*LANGUAGE', $1, 1)"
        << "select c_value from zorla.zorla_session where name like '*BDE*%' order by n_value"
        << "delete from zorla.zorla_session where name like '*BDE*%'";
    QTest::newRow("IN-list under key 0")
        << "insert into zorla.clausula_in (chave, caracter) values (0, $1)"
        << "select caracter from zorla.clausula_in where chave = 0"
        << "delete from zorla.clausula_in where chave = 0";
    QTest::newRow("accounting inconsistencies")
        << "insert into zorla_fis.inconsistencia_contabilizacao (codigo_empresa, documento) values (1, $1)"
        << "select documento from zorla_fis.inconsistencia_contabilizacao"
        << "delete from zorla_fis.inconsistencia_contabilizacao";
}

void tst_ErpSessionRows::rowsAreSeenByTheirSessionOnly()
{
    QFETCH(QString, insertSql);
    QFETCH(QString, selectSql);
    QFETCH(QString, deleteSql);

    // Two stations logged in as the same operator: the role does not separate them, the session does.
    ErpSession a(m_db->conninfoAs(kOperador, kOperadorPassword));
    ErpSession b(m_db->conninfoAs(kOperador, kOperadorPassword));
    a.must(insertSql, {QStringLiteral("A")});
    b.must(insertSql, {QStringLiteral("B")});

    QCOMPARE(a.must(selectSql).rows, (QList<QStringList>{{"A"}}));
    QCOMPARE(b.must(selectSql).rows, (QList<QStringList>{{"B"}}));

    // B clearing its list leaves A's list alone.
    b.must(deleteSql);
    QCOMPARE(b.must(selectSql).rows.size(), 0);
    QCOMPARE(a.must(selectSql).rows, (QList<QStringList>{{"A"}}));
}

void tst_ErpSessionRows::reusedProcessIdDoesNotRevealOldRows()
{
    ErpSession admin(m_db->conninfo());
    const QString pid = admin.one(QStringLiteral("select pg_backend_pid()"));
    const QString mine = admin.one(QStringLiteral("select zorla.id_sessao()"));
    QVERIFY(mine.startsWith(pid + QLatin1Char('@')));

    // Rows left by an earlier session that had the same process id, and rows of this session.
    admin.must(QStringLiteral("insert into zorla.clausula_in_dados (sessao, chave, numero) values ($1, 0, 1)"),
               {pid + QStringLiteral("@20200101000000000000")});
    admin.must(QStringLiteral("insert into zorla.zorla_session_dados (sessao, name, c_value) values ($1, '*BDE*USER', 'old')"),
               {pid + QStringLiteral("@20200101000000000000")});
    admin.must(QStringLiteral("insert into zorla.clausula_in (chave, numero) values (0, 2)"));

    QCOMPARE(admin.must(QStringLiteral("select numero from zorla.clausula_in where chave = 0")).rows,
             (QList<QStringList>{{"2"}}));
    QCOMPARE(admin.one(QStringLiteral("select count(*) from zorla.zorla_session")), QStringLiteral("0"));
}

void tst_ErpSessionRows::rowsSurviveRollbackAndSessionReset()
{
    ErpSession s(m_db->conninfoAs(kOperador, kOperadorPassword));
    s.must(QStringLiteral("insert into zorla.clausula_in (chave, numero) values (3, 1)"));
    // A failed transaction and a pooled-connection reset lose every session setting; the rows
    // written before must still be the session's own.
    s.must(QStringLiteral("begin"));
    s.must(QStringLiteral("insert into zorla.clausula_in (chave, numero) values (3, 99)"));
    s.must(QStringLiteral("rollback"));
    s.must(QStringLiteral("discard all"));
    s.must(QStringLiteral("insert into zorla.clausula_in (chave, numero) values (3, 2)"));
    QCOMPARE(s.must(QStringLiteral("select numero from zorla.clausula_in where chave = 3 order by numero")).rows,
             (QList<QStringList>{{"1"}, {"2"}}));
}

void tst_ErpSessionRows::operatorsReachTheRowsOnlyThroughTheViews()
{
    ErpSession s(m_db->conninfoAs(kOperador, kOperadorPassword));
    for (const QString &table : {QStringLiteral("zorla.clausula_in_dados"), QStringLiteral("zorla.zorla_session_dados"),
                                 QStringLiteral("zorla_fis.inconsistencia_contabilizacao_dados")}) {
        const auto r = s.run(QStringLiteral("select count(*) from ") + table);
        QVERIFY2(!r.ok, qPrintable(table));
        QCOMPARE(r.sqlState, QStringLiteral("42501"));
    }
}

void tst_ErpSessionRows::rowsOfEndedSessionsAreCleanedUp()
{
    ErpSession admin(m_db->conninfo());
    auto live = std::make_unique<ErpSession>(m_db->conninfoAs(kOperador, kOperadorPassword));
    auto ended = std::make_unique<ErpSession>(m_db->conninfoAs(kSupervisor, kSupervisorPassword));
    live->must(QStringLiteral("insert into zorla.clausula_in (chave, numero) values (1, 10)"));
    live->must(QStringLiteral("insert into zorla.zorla_session (name, c_value) values ('*BDE*LANGUAGE', '1')"));
    ended->must(QStringLiteral("insert into zorla.clausula_in (chave, numero) values (1, 20)"));
    ended->must(QStringLiteral("insert into zorla.zorla_session (name, c_value) values ('*BDE*LANGUAGE', '2')"));
    const QString endedId = ended->one(QStringLiteral("select zorla.id_sessao()"));
    ended.reset();
    // The server notices the end of a session a moment after the client leaves.
    for (int i = 0; i < 50 && admin.one(QStringLiteral("select count(*) from pg_stat_activity where usename = 'zorla_supervisor'"
                                                       " and datname = current_database()")) != QLatin1String("0"); ++i)
        QTest::qWait(100);

    // Run by another operator, as a housekeeping job of the plant would: it must tell the live
    // session of a different user from an ended one.
    ErpSession(m_db->conninfoAs(kSupervisor, kSupervisorPassword)).must(QStringLiteral("call zorla.limpa_sessoes_encerradas()"));
    QCOMPARE(admin.must(QStringLiteral("select sessao = $1, numero from zorla.clausula_in_dados order by numero"), {endedId}).rows,
             (QList<QStringList>{{"f", "10"}}));
    QCOMPARE(admin.one(QStringLiteral("select string_agg(c_value, ',') from zorla.zorla_session_dados")), QStringLiteral("1"));
    QCOMPARE(live->must(QStringLiteral("select numero from zorla.clausula_in")).rows, (QList<QStringList>{{"10"}}));
}

QTEST_GUILESS_MAIN(tst_ErpSessionRows)
#include "tst_ErpSessionRows.moc"

// An operator action's transaction on the station's session: what reaches the database and
// whether the session is free again, however the action ends.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "ph/sheet/TTransacaoSessao.h"

#include <QtTest>

#include <thread>

using namespace zorla;

namespace {

// Takes TTransacaoSessao through the ways an action can end, alone or joined to a transaction
// already open, then checks that a failure reached the caller, that the connection is out of its
// transaction with its mutex free, and how many rows stayed. The rows are counted by the test
// database's own session, which sees only what was committed.
void inserir(Connection &c, const QString &tabela, int valor)
{
    Query q(c);
    q.setSql(QStringLiteral("insert into %1 (x) values (:x)").arg(tabela));
    q.setParam(QStringLiteral("x"), valor);
    q.exec();
}

// Whether a label job's thread could take the session now.
bool sessaoLivre(Connection &c)
{
    bool livre = false;
    // Tried from another thread because a recursive mutex would be granted again to the thread
    // that still holds it, hiding a lock left behind.
    std::thread job([&] {
        livre = c.mutex().tryLock();
        if (livre)
            c.mutex().unlock();
    });
    // The join must come before livre is read: the other thread writes it by reference.
    job.join();
    return livre;
}

} // namespace

class TstPhSheetTransacao : public QObject
{
    Q_OBJECT
private slots:
    void fimDaAcao_data()
    {
        QTest::addColumn<bool>("jaAberta");   // the screen had a transaction open before the action
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("linhas");      // rows left in the table, the screen's included
        QTest::newRow("commit keeps the action's row") << false << "commit" << 1;
        QTest::newRow("rollback leaves nothing") << false << "rollback" << 0;
        QTest::newRow("a failure takes the action back and still reaches the caller") << false << "falha" << 0;
        QTest::newRow("leaving without an end takes the action back") << false << "nada" << 0;
        QTest::newRow("commit ends a transaction the action joined") << true << "commit" << 2;
        QTest::newRow("a failure in a joined transaction takes all of it back") << true << "falha" << 0;
    }
    void fimDaAcao()
    {
        QFETCH(bool, jaAberta);
        QFETCH(QString, fim);
        QFETCH(int, linhas);
        test::TestDatabase db;
        db.exec(QStringLiteral("create table acao_teste (x integer)"));
        Connection c;
        c.open(db.conninfo());
        // This row is still uncommitted when the action begins, so it shares the action's fate:
        // commit leaves 1 + 1 = 2 rows, a failure leaves 0.
        if (jaAberta) {
            c.startTransaction();
            inserir(c, QStringLiteral("acao_teste"), 1);
        }
        bool falhou = false;
        try {
            // Lives only inside the try. With "nada" no branch below runs and the destructor alone
            // ends the transaction; with "falha" the destructor runs during unwinding, before the
            // catch body.
            TTransacaoSessao t(c);
            inserir(c, QStringLiteral("acao_teste"), 2);
            if (fim == QLatin1String("commit"))
                t.commit();
            else if (fim == QLatin1String("rollback"))
                t.rollback();
            else if (fim == QLatin1String("falha"))
                inserir(c, QStringLiteral("tabela_que_nao_existe"), 3);
        } catch (const DbError &) {
            falhou = true;
        }
        QCOMPARE(falhou, fim == QLatin1String("falha"));
        QVERIFY(!c.inTransaction());
        QVERIFY(sessaoLivre(c));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from acao_teste")).toInt(), linhas);
    }
};

QTEST_GUILESS_MAIN(TstPhSheetTransacao)
#include "tst_TTransacaoSessao.moc"

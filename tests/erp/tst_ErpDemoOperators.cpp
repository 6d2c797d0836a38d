// The demo plant's operators come with the demo, never with the ERP schema: a plant that loads
// erp/sql gets no employee and no login; `erp/db operators` (run by `erp/db demo`) gives a database
// the two operators with the passwords of erp/demo/operators.env. Their roles belong to the whole
// cluster, so loads running at the same moment in several databases must all succeed.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <libpq-fe.h>

#include <barrier>
#include <thread>
#include <vector>

using namespace zorla::test;

class tst_ErpDemoOperators : public QObject
{
    Q_OBJECT

private slots:
    void schemaAloneHasNoOperators();
    void demoLoadGivesTheOperators();
    void concurrentRoleLoads();
};

void tst_ErpDemoOperators::schemaAloneHasNoOperators()
{
    TestDatabase db(QStringLiteral("erp_demo_ops_schema"), TestDatabase::Content::SchemaOnly);
    ErpSession admin(db.conninfo());
    QCOMPARE(admin.one(QStringLiteral("select count(*) from zorla_rh.funcionario")), QStringLiteral("0"));
    QCOMPARE(admin.one(QStringLiteral("select count(*) from zorla.usuario_empresa")), QStringLiteral("0"));
    QCOMPARE(admin.one(QStringLiteral("select count(*) from zorla_ven.entidade")), QStringLiteral("0"));
    // No file of the schema creates a login or sets a password.
    const QDir sqlDir(TestDatabase::sourceDir() + QStringLiteral("/erp/sql"));
    const QStringList files = sqlDir.entryList({QStringLiteral("*.sql")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile f(sqlDir.filePath(name));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QString text = QString::fromUtf8(f.readAll()).toUpper();
        static const QRegularExpression login(QStringLiteral("(CREATE|ALTER)\\s+ROLE[^;]*\\b(LOGIN|PASSWORD)\\b"));
        QVERIFY2(!login.match(text).hasMatch(), qPrintable(name));
        QVERIFY2(!text.contains(QStringLiteral("ZORLA_OPERADOR")) && !text.contains(QStringLiteral("ZORLA_SUPERVISOR")),
                 qPrintable(name));
    }
}

void tst_ErpDemoOperators::demoLoadGivesTheOperators()
{
    TestDatabase db(QStringLiteral("erp_demo_ops_load"), TestDatabase::Content::SchemaOnly);
    // Twice: the load is safe to repeat.
    for (int i = 0; i < 2; ++i) {
        QProcess p;
        p.start(TestDatabase::sourceDir() + QStringLiteral("/erp/db"), {QStringLiteral("operators"), db.name()});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
    }

    ErpSession admin(db.conninfo());
    QCOMPARE(admin.must(QStringLiteral("select f.username, f.permite_baixa_carcaca_manual, f.permite_impressao_2_via, e.codigo_entidade"
                                       "  from zorla_rh.funcionario f join zorla_ven.entidade e using (id_entidade) order by 1")).rows,
             (QList<QStringList>{{"zorla_operador", "0", "0", "990002"}, {"zorla_supervisor", "1", "1", "990001"}}));
    QCOMPARE(admin.must(QStringLiteral("select usuario, codigo_empresa from zorla.usuario_empresa order by 1")).rows,
             (QList<QStringList>{{"zorla_operador", "0"}, {"zorla_supervisor", "0"}}));

    // The passwords are the ones of erp/demo/operators.env.
    for (const QString &role : {kSupervisor, kOperador}) {
        const QString password = TestDatabase::demoPassword(role);
        QVERIFY2(!password.isEmpty(), qPrintable(role));
        ErpSession s(db.conninfoAs(role, password));
        QCOMPARE(s.must(QStringLiteral("select session_user, pg_has_role(session_user, 'zorla_user', 'MEMBER'),"
                                       "       current_setting('datestyle')")).rows.value(0),
                 (QStringList{role, "t", "ISO, DMY"}));
        PGconn *wrong = PQconnectdb(db.conninfoAs(role, password + QStringLiteral("x")).constData());
        QVERIFY(PQstatus(wrong) != CONNECTION_OK);
        PQfinish(wrong);
    }
}

void tst_ErpDemoOperators::concurrentRoleLoads()
{
    // What every test process does on its first database, at the same moment in many processes:
    // without the lock of the role file, ALTER ROLE of the same role collides ("tuple
    // concurrently updated").
    TestDatabase db(QStringLiteral("erp_demo_ops_race"), TestDatabase::Content::SchemaOnly);
    QFile f(TestDatabase::sourceDir() + QStringLiteral("/erp/demo/operator_roles.sql"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray roles = f.readAll();

    constexpr int sessions = 8;
    std::barrier sync(sessions);
    std::vector<ErpSession::Result> results(sessions);
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i) {
        threads.emplace_back([&, i] {
            ErpSession s(db.conninfo());
            for (const QString &role : {kSupervisor, kOperador})
                s.must(QStringLiteral("select set_config($1, $2, false)"),
                       {QStringLiteral("zorla_demo.senha_") + role, TestDatabase::demoPassword(role)});
            sync.arrive_and_wait();
            for (int round = 0; round < 5 && (round == 0 || results[i].ok); ++round)
                results[i] = s.run(QString::fromUtf8(roles));
        });
    }
    for (auto &t : threads)
        t.join();
    for (int i = 0; i < sessions; ++i)
        QVERIFY2(results[i].ok, qPrintable(results[i].fullMessage));
    ErpSession s(db.conninfoAs(kOperador, kOperadorPassword));
    QCOMPARE(s.one(QStringLiteral("select session_user")), kOperador);
}

QTEST_GUILESS_MAIN(tst_ErpDemoOperators)
#include "tst_ErpDemoOperators.moc"

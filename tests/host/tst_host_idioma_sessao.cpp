// The ERP's failure texts in the station's language: the host hands its session over with a
// "LANGUAGE", a weighing fails on the server, and the operator reads the ERP's words in that
// language; the same after the session was lost and re-established (a new server session, which
// knows nothing of the first one's settings).
#include "phsheet_estacao.h"

#include "db/Connection.h"
#include "db/SessaoPerdida.h"
#include "dialogs/Dialogs.h"
#include "errors/Guard.h"
#include "host/ModuleHost.h"

#include <QTest>

#include <libpq-fe.h>

#include <memory>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

} // namespace

class HostIdiomaSessaoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    PGconn *m_conn = nullptr;

    void linhaBDE(const QString &nome, const QString &valor)
    {
        const QByteArray n = "*BDE*" + nome.toUtf8();
        const QByteArray v = valor.toUtf8();
        const char *valores[] = {n.constData(), v.constData()};
        PGresult *r = PQexecParams(m_conn,
                                   "insert into zorla.zorla_session (name, c_value, n_value) "
                                   "values ($1, $2, (select count(*) from zorla.zorla_session))",
                                   2, nullptr, valores, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QByteArray erro = PQresultErrorMessage(r);
        PQclear(r);
        QVERIFY2(ok, erro.constData());
    }

    // One half weighed as the floor does it: the code read, the load settling, automatic
    // confirmation, each under the failure guard as the sheet's device handlers run. Returns what
    // the operator was shown.
    static QStringList pesar(Estacao &e)
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        for (int i = 0; i < 3; ++i)
            Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        guarded([&] { e.ler(codigoCarcaca(kAnimal, 1)); });
        guarded([&] { e.captura.aplicarLeituraBalanca(10, true); });
        guarded([&] { e.captura.aplicarLeituraBalanca(350, true); });
        return Dialogs::shownTexts();
    }

private slots:
    void init()
    {
        qputenv("ClientName", "ESTACAO-TESTE");
        m_db = std::make_unique<TestDatabase>();
        carregarPlanta(*m_db);
        // The ERP stores the weights and then the server refuses the quartering record in its own
        // (English) words.
        m_db->exec(QStringLiteral(
            "create function public.falha_quarteio() returns trigger language plpgsql as $$"
            " begin new.peso_bruto := null; return new; end $$;"
            "create trigger falha_quarteio before insert on zorla_pcp.quarteio for each row"
            " when (new.id_registro_abate = %1) execute function public.falha_quarteio();")
                       .arg(kAnimal));
        m_conn = PQconnectdb(m_db->conninfoAs(QStringLiteral("zorla_operador"),
                                              TestDatabase::demoPassword(QStringLiteral("zorla_operador")))
                                 .constData());
        QVERIFY2(PQstatus(m_conn) == CONNECTION_OK, PQerrorMessage(m_conn));
    }

    void cleanup()
    {
        Dialogs::clearNextAnswers();
        ModuleHost::LibExit();
        PQfinish(m_conn);
        m_conn = nullptr;
        m_db.reset();
    }

    void servidorFalaOIdiomaDaEstacao_data()
    {
        QTest::addColumn<QString>("idioma"); // the host's "LANGUAGE"; null: not handed over
        QTest::addColumn<QString>("esperada");
        QTest::newRow("2 Spanish") << QStringLiteral("2") << QStringLiteral("Es necesario informar el campo PESO_BRUTO.");
        QTest::newRow("3 English") << QStringLiteral("3") << QStringLiteral("The field PESO_BRUTO must be filled in.");
        QTest::newRow("1 Portuguese") << QStringLiteral("1") << QStringLiteral("É necessário informar o campo PESO_BRUTO.");
        QTest::newRow("no language given: Portuguese") << QString()
                                                       << QStringLiteral("É necessário informar o campo PESO_BRUTO.");
    }
    void servidorFalaOIdiomaDaEstacao()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, esperada);
        if (!idioma.isNull())
            linhaBDE(QStringLiteral("LANGUAGE"), idioma);
        ModuleHost::DBSync(m_conn);
        Connection &db = Connection::named(Connection::defaultName());
        QCOMPARE(db.handle(), m_conn);

        auto e = std::make_unique<Estacao>(db, QStringLiteral("ESTACAO-TESTE"));
        e->captura.pesagemAutomatica = true;
        e->captura.alternarPesagem();

        QStringList mostradas = pesar(*e);
        QCOMPARE(mostradas.size(), 1);
        QVERIFY2(mostradas.first().endsWith(esperada), qPrintable(mostradas.first()));

        // The station's backend goes away; the module re-establishes the session on the host's
        // handle and the next weighing is refused in the same language.
        const int antes = PQbackendPID(m_conn);
        m_db->exec(QStringLiteral("select pg_terminate_backend(%1)").arg(antes));
        QTRY_VERIFY(m_db->scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(antes))
                    == QStringLiteral("0"));
        // this one meets the lost session: the module's own words, not the ERP's
        mostradas = pesar(*e);
        QVERIFY(!mostradas.isEmpty());
        QVERIFY2(!mostradas.first().endsWith(esperada), qPrintable(mostradas.first()));
        QTRY_VERIFY(!db.sessaoPerdida());
        QVERIFY(PQbackendPID(m_conn) != antes);
        QCOMPARE(db.handle(), m_conn);

        mostradas = pesar(*e);
        QCOMPARE(mostradas.size(), 1);
        QVERIFY2(mostradas.first().endsWith(esperada), qPrintable(mostradas.first()));
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("0"));
        e.reset();
    }
};

QTEST_MAIN(HostIdiomaSessaoTest)
#include "tst_host_idioma_sessao.moc"

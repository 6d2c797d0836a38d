// libdigitacaoph.so loaded like the host loads it and handed a real session of a fresh ERP
// database: hand-over rows, language, the clock check against the server's clock, the modal and
// non-modal lists, and what LibExit frees.
#include "TestDatabase.h"
#include "host/ModuleTestHooks.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <libpq-fe.h>

#include <ctime>

using zorla::ModuleGlobals;
using zorla::test::TestDatabase;

namespace {

// relogio compares the module's recorded messages with this text for equality, so any change of
// wording or accent in the module must be repeated here.
const QString mensagemRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// The module runs in this same process, so changing TZ here moves the workstation's clock for it
// too. tzset makes the C library read the new value at once.
void setLocalZone(const char *tz)
{
    qputenv("TZ", tz);
    tzset();
}

} // namespace

// The test plays the host. Before a test, init opens a fresh database with a raw libpq connection;
// the test hands that connection over with DBSync, opens lists with Ex_F_DigitacaoPH and reads the
// module's inner state through the hook table. cleanup then calls LibExit before it closes the
// connection. The library is loaded once and stays loaded, so whatever a test registers in it
// lasts until it is replaced or cleared.
class HostModuleTest : public QObject
{
    Q_OBJECT

private:
    using DBSyncFn = void (*)(void *, void *, void *);
    using ExFn = void (*)(void *, unsigned char);
    using LibExitFn = void (*)();

    QLibrary m_lib;
    DBSyncFn m_dbSync = nullptr;
    ExFn m_ex = nullptr;
    LibExitFn m_libExit = nullptr;
    // Points into the loaded library, so it is usable just as long as m_lib stays loaded.
    const zorla::ModuleTestHooks *h = nullptr;

    std::unique_ptr<TestDatabase> m_db;
    PGconn *m_conn = nullptr;
    int m_listasCriadas = 0;
    // Turns null by itself when the widget is destroyed, which is how the tests tell a freed list
    // from a hidden one.
    QPointer<QWidget> m_ultimaLista;

    // A null QString is sent as SQL NULL, an empty one as an empty string. QVERIFY2 returns from
    // this helper alone: a failed statement marks the test as failed, but the caller goes on to
    // its next line.
    void sql(const QString &text, const QStringList &params = {})
    {
        QList<QByteArray> bytes;
        std::vector<const char *> values;
        for (const auto &p : params)
            bytes.append(p.isNull() ? QByteArray() : p.toUtf8());
        // The pointers refer to the buffers held in bytes, which must therefore live until
        // PQexecParams has returned.
        for (int i = 0; i < params.size(); ++i)
            values.push_back(params[i].isNull() ? nullptr : bytes[i].constData());
        PGresult *r = PQexecParams(m_conn, text.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0);
        // The status and the error text belong to the result, so both are taken before PQclear
        // frees it.
        const auto st = PQresultStatus(r);
        const QByteArray msg = PQresultErrorMessage(r);
        PQclear(r);
        QVERIFY2(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK, msg.constData());
    }

    // Gives the first column of the first row. A failed query, no rows and SQL NULL all give a
    // null QString, which a toInt() on the result turns into 0.
    QString valor(const QString &text)
    {
        PGresult *r = PQexec(m_conn, text.toUtf8().constData());
        QString v;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return v;
    }

    // The position goes into n_value, and the module is expected to hand the parameters back in
    // that order, not in the order of insertion.
    void linhaBDE(const QString &name, const QString &value, int position)
    {
        sql(QStringLiteral("insert into zorla.zorla_session (name, c_value, n_value) values ($1, $2, $3)"),
            {name, value, QString::number(position)});
    }

    // The widget has no parent and the test never deletes it: freeing it is up to the module. The
    // factory captures this test object, so it has to be cleared before the object goes away.
    void registrarListaSimples()
    {
        h->setChamberListFactory([this] {
            ++m_listasCriadas;
            auto *w = new QWidget;
            m_ultimaLista = w;
            return w;
        });
    }

    // The two clocks are read a few milliseconds apart; starting early in a second keeps both
    // readings inside the same second.
    static void alinharAoSegundo()
    {
        // Leaving between 50 and 250 ms keeps at least 750 ms of the second for the call that
        // follows. A start at 251 ms waits about 800 ms, until 50 ms into the next second.
        for (;;) {
            const int ms = QTime::currentTime().msec();
            if (ms >= 50 && ms <= 250)
                return;
            QThread::msleep(5);
        }
    }

private slots:
    void initTestCase()
    {
        setLocalZone("UTC0");
        m_lib.setFileName(QStringLiteral(ZORLA_MODULE_PATH));
        QVERIFY2(m_lib.load(), qPrintable(m_lib.errorString()));
        m_dbSync = reinterpret_cast<DBSyncFn>(m_lib.resolve("DBSync"));
        m_ex = reinterpret_cast<ExFn>(m_lib.resolve("Ex_F_DigitacaoPH"));
        m_libExit = reinterpret_cast<LibExitFn>(m_lib.resolve("LibExit"));
        auto hooksFn = reinterpret_cast<ZorlaModuleTestHooksFn>(m_lib.resolve("zorla_module_test_hooks"));
        // resolve gives null for a symbol the library does not export, so one check covers all
        // four before any is called.
        QVERIFY(m_dbSync && m_ex && m_libExit && hooksFn);
        h = hooksFn();
        // The table's layout is fixed when each side is built. A version mismatch has to stop the
        // run here, before other members are called through it.
        QCOMPARE(h->version, zorla::moduleTestHooksVersion);
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_conn = m_db->openRaw();
        m_listasCriadas = 0;
        // Registered again for every test, because semListaRegistrada leaves the module without a
        // factory.
        registrarListaSimples();
        h->limparMensagens();
    }

    // Runs after failed tests as well, and after tests that have already called LibExit, so a
    // second LibExit in a row must do no harm. The zone is put back because relogio changes it for
    // the whole process.
    void cleanup()
    {
        // The module forgets the session before the test closes it.
        m_libExit();
        setLocalZone("UTC0");
        PQfinish(m_conn);
        m_conn = nullptr;
        m_db.reset();
    }

    void cleanupTestCase()
    {
        h->setChamberListFactory({});
    }

    void parametrosConsumidosEmOrdem()
    {
        // Inserted out of order on purpose: positions 1, 2, 3, 4 must come back as srv, 3, ana, 2.
        // LANGUAGE appears twice, and the lookup by name must give the one with the lower
        // position, 3.
        linhaBDE(QStringLiteral("*BDE*USER NAME"), QStringLiteral("ana"), 3);
        linhaBDE(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2);
        linhaBDE(QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("srv"), 1);
        linhaBDE(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 4);
        // Position 0 would put this row first in the list if the prefix were not checked. It must
        // also survive the deletion.
        linhaBDE(QStringLiteral("OUTRA"), QStringLiteral("fica"), 0);

        m_dbSync(nullptr, m_conn, nullptr);

        QCOMPARE(h->sessao(), m_conn);
        QCOMPARE(h->parametros(), QStringList({QStringLiteral("SERVER NAME=srv"), QStringLiteral("LANGUAGE=3"),
                                               QStringLiteral("USER NAME=ana"), QStringLiteral("LANGUAGE=2")}));
        QCOMPARE(h->parametro(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
        QCOMPARE(h->idioma(), 3);
        QCOMPARE(valor(QStringLiteral("select count(*) from zorla.zorla_session where name like '*BDE*%'")), QStringLiteral("0"));
        QCOMPARE(valor(QStringLiteral("select count(*) from zorla.zorla_session where name = 'OUTRA'")), QStringLiteral("1"));
        // The deletion is not left in an open transaction of the host's session.
        QCOMPARE(PQtransactionStatus(m_conn), PQTRANS_IDLE);

        // A second hand-over without rows: nothing left over from the first.
        m_dbSync(nullptr, m_conn, nullptr);
        QCOMPARE(h->parametros(), QStringList());
        QCOMPARE(h->idioma(), 1);
        QCOMPARE(h->sessao(), m_conn);
        QCOMPARE(PQstatus(m_conn), CONNECTION_OK);
    }

    void idioma_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("idioma");
        QTest::newRow("3 is English") << QStringLiteral("3") << 3;
        QTest::newRow("2 is Spanish") << QStringLiteral("2") << 2;
        QTest::newRow("text falls back to Portuguese") << QStringLiteral("x") << 1;
        QTest::newRow("number out of range falls back to Portuguese") << QStringLiteral("7") << 1;
        QTest::newRow("absent falls back to Portuguese") << QString() << 1;
    }

    void idioma()
    {
        QFETCH(QString, valor);
        QFETCH(int, idioma);
        // The null value of the "absent" row means that no row is written at all, which differs
        // from a row with an empty value.
        if (!valor.isNull())
            linhaBDE(QStringLiteral("*BDE*LANGUAGE"), valor, 1);
        m_dbSync(nullptr, m_conn, nullptr);
        QCOMPARE(h->idioma(), idioma);
        // The translation is installed exactly when the build carries one for that language.
        const QString qm = idioma == 2 ? QStringLiteral(":/i18n/zorla_es.qm")
                         : idioma == 3 ? QStringLiteral(":/i18n/zorla_en.qm") : QString();
        // For Portuguese qm is empty, so no translator may be installed.
        QCOMPARE(h->tradutorInstalado(), !qm.isEmpty() && QFile::exists(qm));
    }

    void relogio_data()
    {
        // The server's clock is moved by the session's time zone; the extra second comes from the
        // workstation's zone, since the server takes whole-minute offsets only.
        QTest::addColumn<QString>("zonaServidor");
        QTest::addColumn<QByteArray>("zonaLocal");
        QTest::addColumn<int>("diferenca");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("server exactly 3 h ahead is accepted")
            << QStringLiteral("03:00") << QByteArray("UTC0") << 10800 << true;
        // A POSIX zone states what is added to local time to reach UTC, so +00:00:01 puts the
        // workstation one second behind UTC: 10800 - (-1) = 10801.
        QTest::newRow("server 3 h 1 s ahead is refused")
            << QStringLiteral("03:00") << QByteArray("<-000001>+00:00:01") << 10801 << false;
        QTest::newRow("server exactly 3 h behind is accepted")
            << QStringLiteral("-03:00") << QByteArray("UTC0") << -10800 << true;
        // The opposite sign puts the workstation one second ahead of UTC: -10800 - 1 = -10801.
        QTest::newRow("server 3 h 1 s behind is refused")
            << QStringLiteral("-03:00") << QByteArray("<+000001>-00:00:01") << -10801 << false;
    }

    void relogio()
    {
        QFETCH(QString, zonaServidor);
        QFETCH(QByteArray, zonaLocal);
        QFETCH(int, diferenca);
        QFETCH(bool, aceito);

        m_dbSync(nullptr, m_conn, nullptr);
        sql(QStringLiteral("SET TIME ZONE INTERVAL '%1' HOUR TO MINUTE").arg(zonaServidor));
        setLocalZone(zonaLocal.constData());
        // Both timestamps come from the start of the same transaction, so their difference is the
        // session's zone offset alone, whatever the time of day: 03:00 gives 10800.
        const int servidor = valor(QStringLiteral(
            "select extract(epoch from localtimestamp(0) - (now() at time zone 'UTC')::timestamp(0))::int")).toInt();
        const int local = QDateTime::currentDateTime().offsetFromUtc();
        // Proves that the two zones really produce the row's difference before the module is
        // judged by it.
        QCOMPARE(servidor - local, diferenca);

        h->enfileirarResposta(0); // OK of the warning, should there be one
        bool mostradaModal = false;
        QObject contexto;
        // A modal Ex_F_DigitacaoPH does not return until its list is closed, so the check and the
        // close must run from inside its event loop. If the list is refused and no loop runs,
        // contexto is destroyed with the timer still pending, the callback is dropped and
        // mostradaModal stays false.
        QTimer::singleShot(0, &contexto, [&] {
            QWidget *lista = h->chamberList();
            mostradaModal = lista && lista->isVisible() && lista->isModal();
            if (lista)
                lista->close();
        });
        // The wait sleeps without processing events, so the timer above cannot fire before the
        // call.
        alinharAoSegundo();
        m_ex(nullptr, 1);

        // Holds for refused rows too: the list is created even when the clock check keeps it from
        // being shown.
        QCOMPARE(m_listasCriadas, 1);
        QVERIFY2(m_ultimaLista.isNull(), "the modal list is freed before Ex_F_DigitacaoPH returns");
        QVERIFY(!h->chamberList());
        QCOMPARE(mostradaModal, aceito);
        QCOMPARE(h->mensagens(), aceito ? QStringList() : QStringList{mensagemRelogio});
    }

    void naoModalIgnoraRelogio()
    {
        m_dbSync(nullptr, m_conn, nullptr);
        // A whole day of offset, far beyond the 3 h limit, so the empty message list below shows
        // that the non-modal call does not refuse on the clock.
        sql(QStringLiteral("SET TIME ZONE INTERVAL '24:00' HOUR TO MINUTE"));

        m_ex(nullptr, 0);
        QPointer<QWidget> primeira = m_ultimaLista;
        QVERIFY(primeira);
        QVERIFY(primeira->isVisible());
        QVERIFY(!primeira->isModal());
        QCOMPARE(h->chamberList(), primeira.data());
        QCOMPARE(h->mensagens(), QStringList());

        // Closed by the user it is only hidden.
        primeira->close();
        QCoreApplication::processEvents();
        QVERIFY(primeira);

        // The hidden list is not reused. chamberList moves on to the new one, while the module
        // keeps both in listasNaoModais so that LibExit can free them.
        m_ex(nullptr, 0);
        QPointer<QWidget> segunda = m_ultimaLista;
        QVERIFY(segunda && segunda != primeira);
        QCOMPARE(h->chamberList(), segunda.data());
        QCOMPARE(h->listasNaoModais().size(), 2);

        m_libExit();
        QVERIFY(primeira.isNull());
        QVERIFY(segunda.isNull());
    }

    void semListaRegistrada()
    {
        h->setChamberListFactory({});
        m_dbSync(nullptr, m_conn, nullptr);
        h->enfileirarResposta(0);
        m_ex(nullptr, 1);
        QCOMPARE(h->mensagens(), QStringList{QStringLiteral("A tela Digitação de PH não está disponível neste módulo.")});
        QVERIFY(!h->chamberList());
    }

    // The factories record the order of creation and the destroyed signals the order of release.
    // Each release also looks up the module's global, which must already be cleared by then;
    // otherwise the suffix is added to the name and the final comparison fails.
    void libExitLiberaEmOrdem()
    {
        QStringList criados;
        QStringList liberados;
        for (int i = 0; i < ModuleGlobals::SingletonCount; ++i) {
            h->setSingletonFactory(i, [i, &criados, &liberados, this] {
                auto *o = new QWidget;
                const QString nome = QString::fromLatin1(ModuleGlobals::singletonName(ModuleGlobals::Singleton(i)));
                criados << nome;
                connect(o, &QObject::destroyed, [i, nome, &liberados, this] {
                    liberados << nome + (h->singleton(i) ? QStringLiteral(" (global still set)") : QString());
                });
                return o;
            });
        }
        // The factories hold references to this function's local lists, so they must be removed on
        // every way out, including a failed check.
        auto esquecerFabricas = qScopeGuard([this] {
            for (int i = 0; i < ModuleGlobals::SingletonCount; ++i)
                h->setSingletonFactory(i, {});
        });

        // Also depends on the LibExit in cleanup, since earlier tests have already run DBSync in
        // this process.
        QVERIFY2(!h->tratamentoErrosInstalado(), "no failure handler before the first DBSync");
        m_dbSync(nullptr, m_conn, nullptr);
        QVERIFY(h->tratamentoErrosInstalado());
        QCOMPARE(criados, QStringList({QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"),
                                       QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("F_PesquisaGlobal5Report"),
                                       QStringLiteral("F_Erro")}));
        for (int i = 0; i < ModuleGlobals::SingletonCount; ++i)
            QVERIFY(h->singleton(i));
        QObject *dm = h->dataModule();
        QVERIFY(dm);
        connect(dm, &QObject::destroyed, [&liberados, this] {
            liberados << QStringLiteral("DataModule_Library") + (h->dataModule() ? QStringLiteral(" (global still set)") : QString());
        });
        // Opened non-modal so that the list is still alive when LibExit runs.
        m_ex(nullptr, 0);
        QWidget *lista = h->chamberList();
        QVERIFY(lista);
        connect(lista, &QObject::destroyed, [&liberados, this] {
            liberados << QStringLiteral("F_DigitacaoPH") + (h->chamberList() ? QStringLiteral(" (global still set)") : QString());
        });

        m_libExit();

        // Lists go first, then the singletons in the order they were created, and the data module
        // last.
        QCOMPARE(liberados, QStringList({QStringLiteral("F_DigitacaoPH"), QStringLiteral("F_PesquisaGlobal"),
                                         QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("F_PesquisaGlobal5"),
                                         QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("F_Erro"),
                                         QStringLiteral("DataModule_Library")}));
        QVERIFY(!h->carregado());
        QVERIFY2(!h->tratamentoErrosInstalado(), "the handler would call a freed error window");
        // The host's session is the host's: still open and usable.
        QCOMPARE(PQstatus(m_conn), CONNECTION_OK);
        // PQstatus reports what libpq last knew of the connection; a query proves that the server
        // still answers on it.
        QCOMPARE(valor(QStringLiteral("select 41 + 1")), QStringLiteral("42"));
    }
};

QTEST_MAIN(HostModuleTest)
#include "tst_host_module.moc"

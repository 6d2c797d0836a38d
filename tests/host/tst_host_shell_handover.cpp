// The shell's side of the hand-over: an operator's session opened by the shell's session code,
// its "*BDE*" rows written, and the module (loaded as the shell loads it) reading them back.
#include "HostSession.h"
#include "ShellSettings.h"
#include "TestDatabase.h"
#include "host/ModuleTestHooks.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>

using hostshell::HostSession;
using hostshell::ShellSettings;
using zorla::test::TestDatabase;

// Drives a hand-over from end to end, with the shell's session code and the built module in one
// process against a real test database. Two of the tests follow the same path: resolve the
// module's entry points, open the operator's session, write the rows, call DBSync with the
// session's handle, then check both what the module read and what the server session holds. The
// PGconn is shared, so LibExit comes before the session is closed. The last test needs neither
// module nor database and checks what the shell accepts from its settings file.
class HostShellHandoverTest : public QObject
{
    Q_OBJECT

private slots:
    void operadorEntregaSessaoAoModulo()
    {
        // Entry points are looked up by name at run time, so the compiler cannot check the casts
        // below against the module's real signatures; a signature changed there must be changed
        // here too.
        QLibrary lib(QStringLiteral(ZORLA_MODULE_PATH));
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(lib.resolve("DBSync"));
        auto libExit = reinterpret_cast<void (*)()>(lib.resolve("LibExit"));
        auto hooksFn = reinterpret_cast<ZorlaModuleTestHooksFn>(lib.resolve("zorla_module_test_hooks"));
        QVERIFY(dbSync && libExit && hooksFn);
        const zorla::ModuleTestHooks *h = hooksFn();

        TestDatabase db;
        // This connection serves only to learn where the test server listens. PQhost and PQport
        // return strings owned by the PGconn, so they are copied into QStrings before PQfinish
        // frees it.
        PGconn *admin = db.openRaw();
        ShellSettings settings;
        settings.host = QString::fromUtf8(PQhost(admin));
        settings.port = QString::fromUtf8(PQport(admin));
        settings.database = db.name();
        PQfinish(admin);
        // Demo-plant operator of the ERP SQL (erp/README.md).
        settings.user = QStringLiteral("zorla_operador");
        settings.password = TestDatabase::demoPassword(QStringLiteral("zorla_operador"));
        settings.language = QStringLiteral("3");
        settings.company = QStringLiteral("2");

        HostSession session;
        QString error;
        QVERIFY2(session.open(settings, &error), qPrintable(error));
        QVERIFY2(session.writeHandOverRows(&error), qPrintable(error));

        // The handle travels in the second of the three arguments; the other two are null here.
        dbSync(nullptr, session.handle(), nullptr);

        // The list comparison is by position, so the order of the rows counts as well as their
        // texts, and an extra row, such as one carrying the password, would fail it.
        const QStringList expected = {
            QStringLiteral("SERVER NAME=") + settings.host,
            QStringLiteral("PORT=") + settings.port,
            QStringLiteral("DATABASE NAME=") + db.name(),
            QStringLiteral("USER NAME=zorla_operador"),
            QStringLiteral("LANGUAGE=3"),
            QStringLiteral("DEFAULT COMPANY=2"),
        };
        QCOMPARE(h->parametros(), expected);
        QCOMPARE(h->idioma(), 3);

        // The session the module shares is the operator's, prepared by the shell, and the rows
        // were consumed by the operator's own rights.
        PGresult *r = PQexec(session.handle(),
                             "select session_user, pkg_zorla.get_empresa(), "
                             "(select count(*) from zorla.zorla_session)");
        QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
        QCOMPARE(QString::fromUtf8(PQgetvalue(r, 0, 0)), QStringLiteral("zorla_operador"));
        // Compared as a number, so the server may write the company as 2 or 2.0.
        QCOMPARE(QString::fromUtf8(PQgetvalue(r, 0, 1)).toDouble(), 2.0);
        // The count runs on the shared handle because a session sees only its own rows; zero means
        // that the hand-over left none behind.
        QCOMPARE(QString::fromUtf8(PQgetvalue(r, 0, 2)), QStringLiteral("0"));
        PQclear(r);

        libExit();
        session.close();
    }

    // The server drops the shell's session: the shell's next hand-over ("Reenviar parâmetros da
    // sessão") reconnects the same PGconn, prepares it again, and DBSync adopts it as before.
    void sessaoDerrubadaVoltaNoMesmoHandle()
    {
        QLibrary lib(QStringLiteral(ZORLA_MODULE_PATH));
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(lib.resolve("DBSync"));
        auto libExit = reinterpret_cast<void (*)()>(lib.resolve("LibExit"));
        auto hooksFn = reinterpret_cast<ZorlaModuleTestHooksFn>(lib.resolve("zorla_module_test_hooks"));
        QVERIFY(dbSync && libExit && hooksFn);
        const zorla::ModuleTestHooks *h = hooksFn();

        TestDatabase db;
        PGconn *admin = db.openRaw();
        ShellSettings settings;
        settings.host = QString::fromUtf8(PQhost(admin));
        settings.port = QString::fromUtf8(PQport(admin));
        settings.database = db.name();
        PQfinish(admin);
        settings.user = QStringLiteral("zorla_operador");
        settings.password = TestDatabase::demoPassword(QStringLiteral("zorla_operador"));
        settings.company = QStringLiteral("2");
        HostSession session;
        QString error;
        QVERIFY2(session.open(settings, &error), qPrintable(error));
        QVERIFY2(session.writeHandOverRows(&error), qPrintable(error));
        dbSync(nullptr, session.handle(), nullptr);
        // Pointer and backend pid are kept from before the drop: afterwards the pointer must be
        // equal and the pid different, which together show a reconnection in place and not a new
        // PGconn.
        PGconn *handle = session.handle();
        const int pid = PQbackendPID(handle);

        db.exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
        // pg_terminate_backend only signals the backend and may return before it has exited, so
        // the test polls until the pid is gone. Otherwise the next step could still find the old
        // session alive.
        QTRY_VERIFY(db.scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)) == QLatin1String("0"));
        // The test does not call open again: this call meets the dead connection and has to bring
        // it back before it can write the rows.
        QVERIFY2(session.writeHandOverRows(&error), qPrintable(error));
        QCOMPARE(session.handle(), handle);
        QVERIFY(PQbackendPID(handle) != pid);
        // Second DBSync with no LibExit in between, so the module takes the hand-over while still
        // holding the first one.
        dbSync(nullptr, session.handle(), nullptr);
        QCOMPARE(h->sessao(), handle);
        QVERIFY(h->parametros().contains(QStringLiteral("DEFAULT COMPANY=2")));
        PGresult *r = PQexec(handle, "select pkg_zorla.get_empresa(), (select count(*) from zorla.zorla_session)");
        QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
        // Asked of the new backend, so the company can be 2 only if the session was prepared again
        // after reconnecting.
        QCOMPARE(QString::fromUtf8(PQgetvalue(r, 0, 0)).toDouble(), 2.0);
        QCOMPARE(QString::fromUtf8(PQgetvalue(r, 0, 1)), QStringLiteral("0"));
        PQclear(r);
        libExit();
        session.close();
    }

    // Rows pair a Unix mode in octal with whether the password should be read.
    void senhaIgnoradaEmArquivoLegivel_data()
    {
        QTest::addColumn<int>("permissoes");
        QTest::addColumn<bool>("senhaLida");
        // No password is kept on disk in the clear: not even an owner-only file gives one.
        QTest::newRow("owner-only file keeps its password back") << 0600 << false;
        QTest::newRow("group-readable file keeps its password back") << 0640 << false;
        QTest::newRow("world-readable file keeps its password back") << 0604 << false;
    }

    void senhaIgnoradaEmArquivoLegivel()
    {
        QFETCH(int, permissoes);
        QFETCH(bool, senhaLida);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shell.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[session]\nuser=zorla_operador\npassword=segredo\n[module]\nlanguage=2\ncompany=7\n");
        f.close();
        // Only these four bits are translated, so a new row using another one, such as 0020, would
        // lose it silently. For example, 0640 gives ReadOwner, WriteOwner and ReadGroup.
        // setPermissions replaces the whole set, so the mode the file was created with does not
        // matter.
        QFile::Permissions p;
        if (permissoes & 0400) p |= QFile::ReadOwner;
        if (permissoes & 0200) p |= QFile::WriteOwner;
        if (permissoes & 0040) p |= QFile::ReadGroup;
        if (permissoes & 0004) p |= QFile::ReadOther;
        QVERIFY(QFile::setPermissions(path, p));

        QString warning;
        const ShellSettings s = ShellSettings::fromFile(path, &warning);
        // The other settings must still arrive: refusing the password does not reject the file.
        QCOMPARE(s.user, QStringLiteral("zorla_operador"));
        QCOMPARE(s.language, QStringLiteral("2"));
        QCOMPARE(s.company, QStringLiteral("7"));
        QCOMPARE(s.password, senhaLida ? QStringLiteral("segredo") : QString());
        // The warning goes with the refusal: with senhaLida false the password must be empty and
        // the warning must not be.
        QCOMPARE(warning.isEmpty(), senhaLida);
    }
};

QTEST_MAIN(HostShellHandoverTest)
#include "tst_host_shell_handover.moc"

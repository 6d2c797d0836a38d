// The shell's settings as a plant's IT writes them: one file, the same keys as environment
// variables, several hosts, TLS by default over TCP (verify-full when a CA is named, never plain
// text unless asked), the station's name in pg_stat_activity, no password on disk. Against a
// cluster of the test's own started with ssl = on and a certificate the test makes with openssl.
#include "ClusterTeste.h"
#include "HostSession.h"
#include "ShellSettings.h"
#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>

using hostshell::HostSession;
using hostshell::ShellSettings;
using zorla::test::ClusterTeste;
using zorla::test::TestDatabase;

namespace {

// Runs one openssl command inside dir, so the relative file names in the arguments resolve there.
// Error output is merged into the normal output and ends up in the warning. A program that can't
// start, takes over a minute or exits with an error gives false.
bool openssl(const QStringList &args, const QString &dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(args.join(QLatin1Char(' '))), p.readAll().constData());
        return false;
    }
    return true;
}

// A CA of its own, and a server certificate it signed for 127.0.0.1 / localhost.
bool fazerCa(const QString &dir, const QString &nome)
{
    // One self-signed step writes nome.key and nome.crt. -nodes leaves the key without a
    // passphrase, so nothing stops to ask for one.
    return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                    QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=%1").arg(nome), QStringLiteral("-keyout"), nome + QStringLiteral(".key"),
                    QStringLiteral("-out"), nome + QStringLiteral(".crt")},
                   dir);
}

// Needs the CA's .crt and .key already in dir, so fazerCa() has to run first for that name.
bool fazerServidor(const QString &dir, const QString &ca)
{
    QFile ext(dir + QStringLiteral("/ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("subjectAltName = IP:127.0.0.1, DNS:localhost\n");
    ext.close();
    // The request must exist before it can be signed; && stops at the first failure, so a stale or
    // absent server.csr is not signed.
    return openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-keyout"),
                    QStringLiteral("server.key"), QStringLiteral("-out"), QStringLiteral("server.csr")},
                   dir)
           && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                       QStringLiteral("-CA"), ca + QStringLiteral(".crt"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-extfile"), QStringLiteral("ext.cnf"), QStringLiteral("-out"), QStringLiteral("server.crt")},
                      dir);
}

// Writes a settings or password file with exact permissions and returns its path.
QString escrever(const QTemporaryDir &dir, const QString &nome, const QByteArray &texto, QFile::Permissions p)
{
    const QString path = dir.filePath(nome);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(texto);
    f.close();
    // Set explicitly after writing, since the mode of a newly created file depends on the
    // process's umask.
    QFile::setPermissions(path, p);
    return path;
}

// Read and write for the owner only, that is 0600. On Unix, libpq ignores a password file that
// group or others can read.
const QFile::Permissions soDono = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

class ShellSettingsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pki;
    // Declared after m_pki, so it is destroyed first, while the directory with its certificate and
    // key still exists.
    std::unique_ptr<ClusterTeste> m_tls;

private slots:
    // Both CAs come first, and only "ca" signs the server's certificate; "outra-ca" exists to be
    // the wrong one in the connection test. The cluster then starts with that certificate and key.
    void initTestCase()
    {
        QVERIFY(fazerCa(m_pki.path(), QStringLiteral("ca")));
        QVERIFY(fazerCa(m_pki.path(), QStringLiteral("outra-ca")));
        QVERIFY(fazerServidor(m_pki.path(), QStringLiteral("ca")));
        ClusterTeste::Opcoes o;
        o.tcp = true;
        o.certificado = m_pki.filePath(QStringLiteral("server.crt"));
        o.chave = m_pki.filePath(QStringLiteral("server.key"));
        m_tls = std::make_unique<ClusterTeste>(o);
        QVERIFY2(m_tls->iniciar(), qPrintable(m_tls->ultimoErro()));
        TestDatabase erp;
        // The connection test's settings name the database erp, so the copy must carry that name.
        // The source database is a local and lasts only until this method ends.
        QVERIFY2(m_tls->copiarBanco(erp, QStringLiteral("erp")), qPrintable(m_tls->ultimoErro()));
    }

    // One file fills the settings, two variables override it, and the result is then read back as
    // connection parameters. The file says database erp and company 4, the environment erp_outro
    // and 9, and the environment wins; language 2, not set outside, stays as in the file.
    void arquivoEAmbiente()
    {
        QTemporaryDir dir;
        const QString ini = escrever(dir, QStringLiteral("host-shell.ini"),
                                     "[session]\nhosts=erp1.planta,erp2.planta\nport=5433\ndatabase=erp\nuser=op1\n"
                                     "passfile=/x/pgpass\nsslrootcert=/etc/zorla/ca.crt\napplication_name=BALANCA-03\n"
                                     "password=nunca\n[module]\nlanguage=2\ncompany=4\nlog=journal\n",
                                     soDono);
        qputenv("ZORLA_DATABASE", "erp_outro");
        qputenv("ZORLA_COMPANY", "9");
        QString aviso;
        // The file is read before the environment is applied; the other way round, the file would
        // overwrite the variables.
        ShellSettings s = ShellSettings::fromFile(ini, &aviso);
        s.applyEnvironment();
        // The variables belong to the whole process, so they are removed as soon as they have been
        // read and before any check can leave the method.
        qunsetenv("ZORLA_DATABASE");
        qunsetenv("ZORLA_COMPANY");
        QCOMPARE(s.host, QStringLiteral("erp1.planta,erp2.planta"));
        QCOMPARE(s.port, QStringLiteral("5433"));
        QCOMPARE(s.database, QStringLiteral("erp_outro"));
        QCOMPARE(s.company, QStringLiteral("9"));
        QCOMPARE(s.language, QStringLiteral("2"));
        QCOMPARE(s.log, QStringLiteral("journal"));
        // The password line in the file is dropped, and the warning tells the user so.
        QCOMPARE(s.password, QString());
        QVERIFY(aviso.contains(QStringLiteral("a senha no arquivo foi ignorada")));
        QString erro;
        const auto p = s.connectionParameters(&erro);
        // Looks a key up in the list of pairs and gives an empty string when it isn't there, so
        // the password check below accepts a missing entry as well as an empty one.
        auto valor = [&p](const char *k) {
            for (const auto &[key, v] : p)
                if (key == k)
                    return QString::fromUtf8(v);
            return QString();
        };
        QCOMPARE(valor("host"), QStringLiteral("erp1.planta,erp2.planta"));
        // The file names a CA but no sslmode, so the strictest mode is chosen.
        QCOMPARE(valor("sslmode"), QStringLiteral("verify-full"));
        // With two hosts listed, libpq passes over one that accepts only read-only sessions, such
        // as a standby, and tries the next.
        QCOMPARE(valor("target_session_attrs"), QStringLiteral("read-write"));
        QCOMPARE(valor("application_name"), QStringLiteral("BALANCA-03"));
        QCOMPARE(valor("password"), QString());
    }

    // An empty efetivo means the settings are refused. An explicit verify-ca is kept as asked
    // rather than raised to verify-full.
    void modoTls_data()
    {
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<QString>("sslrootcert");
        QTest::addColumn<QString>("efetivo");
        QTest::newRow("a CA named: the server's name is checked") << "" << "/ca.crt" << "verify-full";
        QTest::newRow("no CA: encrypted anyway") << "" << "" << "require";
        QTest::newRow("verify-ca asked") << "verify-ca" << "/ca.crt" << "verify-ca";
        QTest::newRow("prefer could fall back to plain text: refused") << "prefer" << "" << "";
        QTest::newRow("disable: refused") << "disable" << "" << "";
    }
    void modoTls()
    {
        QFETCH(QString, sslmode);
        QFETCH(QString, sslrootcert);
        QFETCH(QString, efetivo);
        ShellSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.sslmode = sslmode;
        s.sslrootcert = sslrootcert;
        QCOMPARE(s.effectiveSslMode(), efetivo);
        QString erro;
        // A refused mode must yield no parameters at all, so nothing is left to connect with, and
        // the error has to mention the missing encryption.
        QCOMPARE(s.connectionParameters(&erro).isEmpty(), efetivo.isEmpty());
        if (efetivo.isEmpty())
            QVERIFY(erro.contains(QStringLiteral("sem criptografia")));
    }

    // Both rows use the same server and the same login and differ only in the CA file, so a
    // failure can be put down to the certificate.
    void conectaComVerifyFullERecusaOutraCa_data()
    {
        QTest::addColumn<QString>("ca");
        QTest::addColumn<bool>("conecta");
        QTest::newRow("the plant's CA") << "ca.crt" << true;
        QTest::newRow("another CA") << "outra-ca.crt" << false;
    }
    void conectaComVerifyFullERecusaOutraCa()
    {
        QFETCH(QString, ca);
        QFETCH(bool, conecta);
        QTemporaryDir dir;
        const QString senha = TestDatabase::demoPassword(QStringLiteral("zorla_operador"));
        // The fields are host, port, database, user and password; the asterisks match any server,
        // and only the user is fixed.
        const QString passfile = escrever(dir, QStringLiteral("pgpass"),
                                          QStringLiteral("*:*:*:zorla_operador:%1\n").arg(senha).toUtf8(), soDono);
        // The file holds no password, only the path to the passfile. The two paths are filled in
        // by one arg() call, so a percent sequence in the first can't be taken for the next
        // placeholder.
        const QString ini = escrever(dir, QStringLiteral("host-shell.ini"),
                                     QStringLiteral("[session]\nhosts=127.0.0.1\nport=%1\ndatabase=erp\nuser=zorla_operador\n"
                                                    "passfile=%2\nsslrootcert=%3\napplication_name=ESTACAO-TLS\n")
                                         .arg(m_tls->porta())
                                         .arg(passfile, m_pki.filePath(ca))
                                         .toUtf8(),
                                     soDono);
        QString aviso;
        ShellSettings s = ShellSettings::fromFile(ini, &aviso);
        // A file without a password line must load without any warning.
        QVERIFY(aviso.isEmpty());
        HostSession session;
        QString erro;
        QCOMPARE(session.open(s, &erro), conecta);
        if (!conecta) {
            // The reason is checked too: a wrong password or an unreachable server would also make
            // open() fail, but with a different message.
            QVERIFY2(erro.contains(QStringLiteral("certificate verify failed")), qPrintable(erro));
            return;
        }
        // The client's view comes first; the query then asks the server about this same connection
        // through its own backend pid. Joining with USING merges the two pid columns, so the bare
        // pid in the WHERE is not ambiguous.
        QVERIFY(PQsslInUse(session.handle()));
        PGresult *r = PQexec(session.handle(), "select s.ssl, s.version, a.application_name from pg_stat_ssl s"
                                               " join pg_stat_activity a using (pid) where pid = pg_backend_pid()");
        QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
        QCOMPARE(QByteArray(PQgetvalue(r, 0, 0)), QByteArray("t"));
        // The server reports the protocol as a name such as TLSv1.3; only the prefix is checked,
        // so the negotiated version may vary.
        QVERIFY(QByteArray(PQgetvalue(r, 0, 1)).startsWith("TLS"));
        QCOMPARE(QByteArray(PQgetvalue(r, 0, 2)), QByteArray("ESTACAO-TLS"));
        PQclear(r);
    }

    // The file is readable by group and others, mode 0644. The check on "chmod 600" matters
    // because open() could also fail for lack of a server; the message shows that the file's mode
    // was the reason.
    void passfileLegivelPorOutrosERecusado()
    {
        QTemporaryDir dir;
        const QString passfile = escrever(dir, QStringLiteral("pgpass"), "*:*:*:zorla_operador:x\n",
                                          soDono | QFile::ReadGroup | QFile::ReadOther);
        ShellSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.user = QStringLiteral("zorla_operador");
        s.passfile = passfile;
        HostSession session;
        QString erro;
        QVERIFY(!session.open(s, &erro));
        QVERIFY2(erro.contains(QStringLiteral("chmod 600")), qPrintable(erro));
    }
};

QTEST_MAIN(ShellSettingsTest)
#include "tst_ShellSettings.moc"

/*
 * Runs the demo SQL scripts through the external psql program and reports how that went. Both
 * loaders only turn their arguments into psql variables; the shared helper builds the command
 * line, waits for the process and fills a DemoLoad, so callers must check its exit code
 * themselves.
 */
#include "DemoPlant.h"

#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace zorla::test {

namespace {

DemoLoad runPsql(const TestDatabase &db, const QString &file, const QStringList &variables)
{
    QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (psql.isEmpty())
        psql = QStringLiteral("/usr/lib/postgresql/15/bin/psql");
    // ON_ERROR_STOP makes psql stop with a non-zero exit code at the first failing statement;
    // without it a broken script would run on and still return 0.
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
    for (const QString &v : variables)
        args << QStringLiteral("-v") << v;
    args << QStringLiteral("-f") << TestDatabase::sourceDir() + file
         << QStringLiteral("-d") << QString::fromUtf8(db.conninfo());

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c client_min_messages=warning"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(psql, args);
    DemoLoad r;
    if (!p.waitForFinished(300000)) {
        p.kill();
        // Waits until the killed process is really gone; r keeps its exitCode of -1.
        p.waitForFinished();
        r.errors = QStringLiteral("psql did not finish in 5 minutes");
        return r;
    }
    r.elapsedMs = t.elapsed();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

DemoLoad loadDemoPlant(const TestDatabase &db, const QString &animals)
{
    QStringList variables;
    if (!animals.isNull())
        variables << QStringLiteral("animals=%1").arg(animals);
    return runPsql(db, QStringLiteral("/erp/demo/generate.sql"), variables);
}

DemoLoad loadDemoHistory(const TestDatabase &db, int days, int head)
{
    return runPsql(db, QStringLiteral("/erp/demo/history.sql"),
                   {QStringLiteral("dias=%1").arg(days), QStringLiteral("cabecas=%1").arg(head)});
}

} // namespace zorla::test

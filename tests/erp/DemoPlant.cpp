/*
 * Fills a test database by running the demo script through the psql program and returns exit code,
 * stderr text and duration. A failed load is reported in the result, not thrown, so the caller has
 * to check exitCode.
 */
#include "DemoPlant.h"

#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace zorla::test {

DemoLoad loadDemoPlant(const TestDatabase &db, const QString &animals)
{
    QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (psql.isEmpty())
        psql = QStringLiteral("/usr/lib/postgresql/15/bin/psql");
    // ON_ERROR_STOP makes psql stop with a nonzero exit code at the first failing statement; -X
    // keeps a personal psqlrc out.
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
    if (!animals.isNull())
        args << QStringLiteral("-v") << QStringLiteral("animals=%1").arg(animals);
    args << QStringLiteral("-f") << TestDatabase::sourceDir() + QStringLiteral("/erp/demo/generate.sql")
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
        p.waitForFinished();
        r.errors = QStringLiteral("psql did not finish in 5 minutes");
        return r;
    }
    r.elapsedMs = t.elapsed();
    // After a crash exitCode() is not meaningful, so -1 stands in.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace zorla::test

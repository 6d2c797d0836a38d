#pragma once

#include <QString>

namespace zorla::test {

class TestDatabase;

// Outcome of loading erp/demo/generate.sql with psql, as erp/db demo does.
struct DemoLoad
{
    int exitCode = -1; // psql's exit code; -1 when it did not run to the end
    QString errors;    // what psql wrote on stderr
    qint64 elapsedMs = 0;
};

// Loads the demo plant into the database; a null `animals` leaves the psql variable unset.
DemoLoad loadDemoPlant(const TestDatabase &db, const QString &animals);

// Loads `days` working days of `head` animals a day of history behind the demo plant
// (erp/demo/history.sql), as erp/db demo --history does.
DemoLoad loadDemoHistory(const TestDatabase &db, int days, int head);

} // namespace zorla::test

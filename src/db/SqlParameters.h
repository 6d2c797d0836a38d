#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zorla {

// Named parameters in SQL text: ":name" where the name is letters, digits and underscores
// (":1" included). Not parameters: ":=" assignments, "::" casts, anything inside quoted texts,
// double-quoted identifiers, dollar-quoted bodies, "--" and "/* */" comments (nested ones too),
// and a colon with no name after it. A name is matched in any letter case; every occurrence of
// a name takes the same value, so it becomes one "$n" placeholder for libpq.
class SqlParameters
{
public:
    struct Parsed
    {
        QString sql;          // the text with each occurrence replaced by $n
        QStringList names;    // distinct names in order of first appearance, spelled as first seen
        int occurrences = 0;  // how many occurrences were replaced
    };

    static Parsed parse(const QString &sqlText);
    static QStringList names(const QString &sqlText) { return parse(sqlText).names; }

private:
    static Parsed analisar(const QString &sqlText);
};

} // namespace zorla

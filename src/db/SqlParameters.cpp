#include "db/SqlParameters.h"

namespace zorla {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// Length of a dollar-quote tag ($$ or $tag$) starting at i, 0 when there is none.
int dollarTagLength(const QString &s, int i)
{
    if (s.at(i) != QLatin1Char('$'))
        return 0;
    // "$1" is a positional placeholder, and a tag cannot follow a name character (x$y).
    if (i > 0 && isNameChar(s.at(i - 1)))
        return 0;
    int j = i + 1;
    if (j < s.size() && s.at(j) == QLatin1Char('$'))
        return 2;
    // A tag starts with a letter or underscore, which is what rejects "$1"; digits are accepted
    // only further in, as in "$a1$".
    if (j >= s.size() || !isIdentStart(s.at(j)))
        return 0;
    while (j < s.size() && (isNameChar(s.at(j))))
        ++j;
    // For "$ab$" at i = 0 the loop stops at j = 3, giving length 4.
    if (j < s.size() && s.at(j) == QLatin1Char('$'))
        return j - i + 1;
    return 0;
}

} // namespace

SqlParameters::Parsed SqlParameters::parse(const QString &s)
{
    // A statement is read for its names and again when it is bound, and a label print runs the
    // same long label query for every print: the last few texts of each thread are kept with
    // their result (an equal text parses to an equal result).
    struct Lembrado
    {
        QString texto;
        Parsed resultado;
    };
    constexpr int kLembrados = 8;
    thread_local Lembrado lembrados[kLembrados];
    thread_local int proximo = 0;
    for (const Lembrado &l : lembrados) {
        if (!l.texto.isNull() && l.texto == s)
            return l.resultado;
    }
    Parsed out = analisar(s);
    lembrados[proximo] = {s, out};
    proximo = (proximo + 1) % kLembrados;
    return out;
}

SqlParameters::Parsed SqlParameters::analisar(const QString &s)
{
    Parsed out;
    out.sql.reserve(s.size() + 8);
    QStringList lowerNames;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        // Quoted text ('' doubles a quote; E'' texts also escape with a backslash) and quoted
        // identifiers ("" doubles a quote) are copied untouched.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const bool escapes = c == QLatin1Char('\'') && i > 0
                && (s.at(i - 1) == QLatin1Char('E') || s.at(i - 1) == QLatin1Char('e'))
                && (i < 2 || !isNameChar(s.at(i - 2)));
            int j = i + 1;
            while (j < n) {
                if (escapes && s.at(j) == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            out.sql += QStringView(s).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            int j = s.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out.sql += QStringView(s).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            // PostgreSQL comments nest.
            int depth = 1;
            int j = i + 2;
            while (j < n && depth > 0) {
                if (s.at(j) == QLatin1Char('/') && j + 1 < n && s.at(j + 1) == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (s.at(j) == QLatin1Char('*') && j + 1 < n && s.at(j + 1) == QLatin1Char('/')) {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            out.sql += QStringView(s).mid(i, j - i);
            i = j;
            continue;
        }
        if (const int tag = dollarTagLength(s, i)) {
            const QString delim = s.mid(i, tag);
            int end = s.indexOf(delim, i + tag);
            end = end < 0 ? n : end + tag;
            out.sql += QStringView(s).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && s.at(i + 1) == QLatin1Char(':')) { // cast
                out.sql += QLatin1String("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && s.at(i + 1) == QLatin1Char('=')) { // assignment
                out.sql += QLatin1String(":=");
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(s.at(j)))
                ++j;
            if (j == i + 1) { // a lone colon
                out.sql += c;
                ++i;
                continue;
            }
            const QString name = s.mid(i + 1, j - i - 1);
            const QString lower = name.toLower();
            int index = lowerNames.indexOf(lower);
            if (index < 0) {
                lowerNames.append(lower);
                out.names.append(name);
                index = lowerNames.size() - 1;
            }
            out.sql += QLatin1Char('$') + QString::number(index + 1);
            ++out.occurrences;
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

} // namespace zorla

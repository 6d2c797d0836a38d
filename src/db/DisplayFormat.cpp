/*
 * Renders values as display text, either through a picture or in a default form for the type.
 * Control starts in format, which sends numbers to formatNumber, where one section is chosen and
 * passed to formatSection, and sends dates and times to formatDateTime. An empty picture leads to
 * defaultText, except that integers are written directly. No state is kept between calls.
 */
#include "db/DisplayFormat.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace zorla {

namespace {

// Splits a picture into its sections at ';' outside quotes.
QStringList sections(const QString &picture)
{
    // The quotes stay in the sections because formatSection needs them to tell literal text from
    // placeholders. There is at least one entry in the list, so formatNumber can read part 0
    // unchecked; "0;" gives "0" and an empty text.
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : picture) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Drops the enclosing quotes and keeps everything else. A quote of one kind inside the other kind
// is kept, and an unclosed quote runs to the end.
QString stripQuotes(const QString &literal)
{
    QString out;
    QChar quote;
    for (const QChar c : literal) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// Scans the section once to measure its placeholders, builds the digits from the rounded absolute
// value, then joins the literal text before first, the number and the literal text after last.
// withSign is false for the negative and zero sections, whose own text has to show the sign, as in
// "(0.00)".
QString formatSection(double value, const QString &section, bool withSign, const QLocale &locale)
{
    // Placeholders are '0' and '#' outside quotes; the first '.' is the decimal point and a ','
    // among the integer placeholders turns thousands separators on.
    int first = -1, last = -1, point = -1;
    bool thousands = false;
    int intZeros = 0, intPlaces = 0, fracZeros = 0, fracHashes = 0;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (digit) {
            if (first < 0)
                first = i;
            last = i;
            if (point < 0) {
                ++intPlaces;
                // A '0' forces every integer digit from it to the point.
                if (c == QLatin1Char('0') || intZeros > 0)
                    ++intZeros;
            } else if (c == QLatin1Char('0')) {
                // For ".0##0" the count goes from 1 to 1 + (1 + 2) = 4 compulsory places.
                fracZeros += 1 + fracHashes; // a '0' after '#'s makes those digits compulsory too
                fracHashes = 0;
            } else {
                ++fracHashes;
            }
        } else if (c == QLatin1Char('.') && point < 0 && (first >= 0 || i + 1 < section.size())) {
            point = i;
            // In ".00" the number begins at the point itself, so the point must not end up in the
            // leading literal text.
            if (first < 0)
                first = i;
            last = qMax(last, i);
        } else if (c == QLatin1Char(',') && point < 0) {
            // Only the presence of the comma counts. The grouping below goes by threes from the
            // right, so "#,##0" and "##,##0" give the same text.
            thousands = true;
            if (first >= 0)
                last = i;
        }
    }
    if (first < 0) // no placeholder: the section is a literal text
        return stripQuotes(section);

    const int decimals = fracZeros + fracHashes;
    // Rounding the scaled value lets a carry reach the integer part: 9.996 with two decimals
    // becomes 1000, which is later split into 10 and 00.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(scaled, 'f', 0);
    // Leaves at least one integer digit to split off: 0.05 with two decimals gives 5, padded to
    // 005, then 0 and 05.
    while (digits.size() <= decimals)
        digits.prepend(QLatin1Char('0'));
    QString intPart = digits.left(digits.size() - decimals);
    QString fracPart = digits.right(decimals);
    // Optional fraction digits drop their trailing zeros.
    while (fracPart.size() > fracZeros && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // Leading zeros beyond the compulsory digits go.
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')) && intPart.size() > intZeros)
        intPart.remove(0, 1);
    // Without a '0' before the point the lone zero is not shown, so "#.00" writes 0.5 as .50.
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    // "000" writes 7 as 007.
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    // Inserting from the right keeps the remaining positions valid: 1234567 gets a separator at 4,
    // then at 1.
    if (thousands && intPart.size() > 3) {
        const QString sep = locale.groupSeparator();
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, sep);
    }
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += locale.decimalPoint() + fracPart;
    // Zero under "#.##" has lost all its digits by now, and a single 0 stands in for them.
    if (number.isEmpty())
        number = QStringLiteral("0");
    // Testing scaled keeps the minus off a value that rounds to zero: -0.001 with "0.00" gives
    // 0.00.
    const bool negative = withSign && value < 0 && scaled != 0;
    return stripQuotes(section.left(first)) + (negative ? QStringLiteral("-") : QString()) + number
        + stripQuotes(section.mid(last + 1));
}

QString defaultText(const QVariant &value, const QLocale &locale)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // The option is set on a copy, as the caller's locale is const. The shortest form writes
        // just the digits needed to read back the same double.
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

} // namespace

QString DisplayFormat::formatNumber(double value, const QString &picture, const QLocale &locale)
{
    if (picture.isEmpty())
        return defaultText(QVariant(value), locale);
    const QStringList parts = sections(picture);
    // The unrounded value picks the section. An empty section falls through to the first one,
    // which adds the minus itself: with "0.00;;-" the value -5 gives -5.00 and 0 gives a dash.
    if (value < 0 && parts.size() >= 2 && !parts.at(1).isEmpty())
        return formatSection(value, parts.at(1), false, locale);
    if (value == 0 && parts.size() >= 3 && !parts.at(2).isEmpty())
        return formatSection(value, parts.at(2), false, locale);
    return formatSection(value, parts.at(0), true, locale);
}

// Walks the picture in runs of one letter, ignoring case, and lets the length of the run choose
// the padding or, for years, two or four digits. Quoted text loses its quotes and other characters
// are copied as they stand. For 5 March 2024, "d/mm/yy" gives 5/03/24.
QString DisplayFormat::formatDateTime(const QDateTime &value, const QString &picture, const QLocale &locale)
{
    Q_UNUSED(locale);
    if (picture.isEmpty())
        return defaultText(QVariant(value), locale);
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    int i = 0;
    const int n = picture.size();
    auto run = [&](QChar c) {
        int j = i;
        while (j < n && picture.at(j).toLower() == c)
            ++j;
        return j - i;
    };
    while (i < n) {
        const QChar c = picture.at(i);
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = picture.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the picture literal.
            j = j < 0 ? n : j;
            out += picture.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        const int len = run(lc);
        if (lc == QLatin1Char('d')) {
            out += len >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : QString::number(d.day());
        } else if (lc == QLatin1Char('m')) {
            // 'm' means minutes once an hour has been written, until another 'm' or an unquoted
            // literal other than ':' or a blank comes. In "dd/mm/yyyy hh:mm" the first is the
            // month and the second the minutes.
            const int v = afterHour ? t.minute() : d.month();
            out += len >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
            afterHour = false;
        } else if (lc == QLatin1Char('n')) {
            out += len >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) : QString::number(t.minute());
        } else if (lc == QLatin1Char('y')) {
            out += len <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (lc == QLatin1Char('h')) {
            out += len >= 2 ? QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0')) : QString::number(t.hour());
            afterHour = true;
            i += len;
            continue;
        } else if (lc == QLatin1Char('s')) {
            out += len >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0')) : QString::number(t.second());
        } else if (lc == QLatin1Char('z')) {
            out += len >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            out += QString(len, c);
            if (lc != QLatin1Char(':') && lc != QLatin1Char(' '))
                afterHour = false;
        }
        i += len;
    }
    return out;
}

QString DisplayFormat::format(const QVariant &value, const QString &picture, const QLocale &locale)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers without a picture avoid the conversion to double, which would lose digits above
        // 2^53.
        if (picture.isEmpty() && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
            return value.toString();
        return formatNumber(value.toDouble(), picture, locale);
    case QMetaType::QDate:
        return picture.isEmpty() ? defaultText(value, locale)
                                 : formatDateTime(value.toDate().startOfDay(), picture, locale);
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime(), picture, locale);
    case QMetaType::QTime:
        // The picture walk needs a full date-time; the fixed day shows only if the picture asks
        // for date parts.
        return picture.isEmpty() ? defaultText(value, locale)
                                 : formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()), picture, locale);
    // Texts, booleans and byte arrays ignore the picture.
    default:
        return defaultText(value, locale);
    }
}

} // namespace zorla

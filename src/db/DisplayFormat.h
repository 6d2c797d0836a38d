#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace zorla {

// The display pictures the screens carry over from the original forms, applied with a locale:
// numbers "0.000", "#,##0.00", "##,###,##0.0", "0.00;(0.00)" (positive;negative;zero sections,
// the negative section shows the absolute value), dates and times "dd/mm/yyyy", "hh:nn:ss",
// "dd/mm/yyyy hh:nn" ('/' and ':' are the locale's separators, "nn" minutes, "zzz" milliseconds).
// Without a picture: numbers in the locale's form, dates dd/mm/yyyy, date-times with the time
// only when it is not midnight, texts as they are, null as "".
class DisplayFormat
{
public:
    static QString format(const QVariant &value, const QString &picture, const QLocale &locale = QLocale());
    static QString formatNumber(double value, const QString &picture, const QLocale &locale = QLocale());
    static QString formatDateTime(const QDateTime &value, const QString &picture, const QLocale &locale = QLocale());
};

} // namespace zorla

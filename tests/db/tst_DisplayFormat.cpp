/*
 * Runs a table of value, picture and expected text through DisplayFormat::format. Qt calls
 * format_data once and then format once for each row. The Brazilian Portuguese locale is passed in
 * explicitly, so the results do not depend on the regional settings of the machine that runs the
 * test.
 */
#include "db/DisplayFormat.h"

#include <QtTest>

using zorla::DisplayFormat;

class TstDisplayFormat : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
};

void TstDisplayFormat::format_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    // In the picture the point marks the decimals and the comma the grouping; the output takes
    // both signs from the locale, so "0.000" gives "12,500".
    QTest::newRow("weight three decimals, decimal comma") << QVariant(12.5) << "0.000" << "12,500";
    QTest::newRow("weight rounds half up") << QVariant(0.0005) << "0.000" << "0,001";
    // 1234567.25 is exact in binary, so this is a true tie: it goes up to ,3 where rounding to
    // even would give ,2.
    QTest::newRow("grouped with one decimal") << QVariant(1234567.25) << "##,###,##0.0" << "1.234.567,3";
    QTest::newRow("grouped keeps a zero integer") << QVariant(0.4) << "##,###,##0.0" << "0,4";
    QTest::newRow("pH positive section") << QVariant(5.8) << "0.00;(0.00)" << "5,80";
    QTest::newRow("pH negative section shows absolute value") << QVariant(-5.8) << "0.00;(0.00)" << "(5,80)";
    // The tie rounds away from zero here too: -3.25 becomes -3,3.
    QTest::newRow("negative without section carries the sign") << QVariant(-3.25) << "0.0" << "-3,3";
    QTest::newRow("zero section") << QVariant(0.0) << "0.00;-0.00;zero" << "zero";
    QTest::newRow("optional decimals drop trailing zeros") << QVariant(2.5) << "0.##" << "2,5";
    QTest::newRow("integer with thousands") << QVariant(qlonglong(12000)) << "#,##0" << "12.000";
    QTest::newRow("literal prefix") << QVariant(qlonglong(7)) << "'Total: '0" << "Total: 7";
    QTest::newRow("no picture, float uses decimal comma, no grouping") << QVariant(1234.5) << "" << "1234,5";
    QTest::newRow("no picture, integer") << QVariant(qlonglong(42)) << "" << "42";
    // A null variant of type double still converts to 0.0, so without a null check this would show
    // "0,000".
    QTest::newRow("null shows nothing") << QVariant(QMetaType(QMetaType::Double)) << "0.000" << "";
    QTest::newRow("date dd/mm/yyyy") << QVariant(QDate(2026, 3, 5)) << "dd/mm/yyyy" << "05/03/2026";
    // The same letters mm stand for the month in the date and for minutes once hh has come before.
    QTest::newRow("date-time with minutes after hours")
        << QVariant(QDateTime(QDate(2026, 3, 5), QTime(7, 9, 4))) << "dd/mm/yyyy hh:mm:ss" << "05/03/2026 07:09:04";
    QTest::newRow("nn is minutes") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(7, 9, 4))) << "hh:nn" << "07:09";
    QTest::newRow("no picture, date-time at midnight shows the date")
        << QVariant(QDateTime(QDate(2026, 12, 31), QTime(0, 0))) << "" << "31/12/2026";
    QTest::newRow("no picture, date-time with time")
        << QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))) << "" << "31/12/2026 23:59:58";
}

void TstDisplayFormat::format()
{
    QFETCH(QVariant, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat::format(value, picture, QLocale(QLocale::Portuguese, QLocale::Brazil)), expected);
}

QTEST_GUILESS_MAIN(TstDisplayFormat)
#include "tst_DisplayFormat.moc"

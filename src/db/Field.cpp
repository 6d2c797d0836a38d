/*
 * Gives typed access to one column without holding its value. Reads and writes go through the
 * owning dataset, which must therefore outlive the field, and the typed getters convert whatever
 * value returns. asString uses the type's default form, while displayText applies the field's own
 * picture.
 */
#include "db/Field.h"

#include "db/DataSet.h"
#include "db/DisplayFormat.h"

namespace zorla {

bool Field::isNumeric() const
{
    return m_type == QMetaType::LongLong || m_type == QMetaType::Double;
}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(*this);
}

QVariant Field::oldValue() const
{
    return m_dataSet->fieldOldValue(*this);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet->setFieldValue(*this, value);
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return DisplayFormat::format(v, QString(), QLocale());
    }
}

qlonglong Field::asInteger() const
{
    const QVariant v = value();
    // Rounds to the nearest whole number, so 7.6 gives 8.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double Field::asFloat() const
{
    return value().toDouble();
}

bool Field::asBoolean() const
{
    return value().toBool();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes the first moment of that day in local time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

QString Field::displayText() const
{
    return DisplayFormat::format(value(), m_displayFormat, QLocale());
}

} // namespace zorla

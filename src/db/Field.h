#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace zorla {

class DataSet;

// One column of a dataset: its value on the current record (new and old), its type and how the
// screens show it. Fields belong to their dataset and keep their settings (display format,
// read-only, visible, screen-only) when the dataset is reopened with the same columns.
class Field
{
public:
    QString name() const { return m_name; }
    int index() const { return m_index; }
    QMetaType::Type type() const { return m_type; }
    bool isBlob() const { return m_type == QMetaType::QByteArray; }
    bool isNumeric() const;
    DataSet *dataSet() const { return m_dataSet; }

    // Caption for grids and reports; the field name when none was given.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    // Delphi-style picture: "0.000", "##,###,##0.0", "0.00;(0.00)", "dd/mm/yyyy hh:nn".
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    // A read-only field refuses setValue (DbError).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Screen-only (calculated, print marks): kept in the dataset, never bound into the update
    // statements; an update statement that names one is an error.
    bool isScreenOnly() const { return m_screenOnly; }
    void setScreenOnly(bool screenOnly) { m_screenOnly = screenOnly; }

    // Value on the current record: the edit buffer while editing or inserting.
    QVariant value() const;
    // Value as the database last gave it (before any cached change); null on an inserted record.
    QVariant oldValue() const;
    // Puts the dataset's current record in edit first when it is browsing (DbError when it has
    // no record). The value is converted to the field's type; a null QVariant makes it null, and
    // so does an empty text on a text field (a cleared edit box leaves no value, as in the ERP's
    // original database, where an empty text is null).
    void setValue(const QVariant &value);
    void clear() { setValue(QVariant()); }

    bool isNull() const { return value().isNull(); }
    // "" for null; integers plain, other numbers with the default locale's decimal separator and
    // no grouping, dates dd/mm/yyyy, date-times dd/mm/yyyy hh:mm:ss (date only at midnight).
    QString asString() const;
    qlonglong asInteger() const;    // 0 for null
    double asFloat() const;         // 0 for null
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    // The value formatted with displayFormat (or the type's default) in the default locale.
    QString displayText() const;

    // Blob content written since the record was last posted or cancelled.
    bool isBlobModified() const { return m_blobModified; }

private:
    friend class DataSet;
    Field(DataSet *dataSet, const QString &name, QMetaType::Type type, int index)
        : m_dataSet(dataSet), m_name(name), m_type(type), m_index(index) {}

    DataSet *m_dataSet;
    QString m_name;
    QMetaType::Type m_type;
    int m_index;
    QString m_displayLabel;
    QString m_displayFormat;
    bool m_readOnly = false;
    bool m_visible = true;
    bool m_screenOnly = false;
    bool m_blobModified = false;
    bool m_added = false;           // added by the screen, not a column of the statement
    QVariant m_default;             // initial value of an added field on fetched records
};

} // namespace zorla

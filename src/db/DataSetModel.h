#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zorla {

class DataSet;

// A grid's view of a dataset: one column per listed field, rows in the dataset's browse order.
// Edits go through the dataset (move to the row, edit, setValue); posting is the screen's choice
// unless a column says otherwise. Check-box columns show a field with a checked and an unchecked
// value through Qt::CheckStateRole. Display texts use the column's picture (or the field's) and
// the model's locale.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;          // the field's display label when empty
        QString displayFormat;    // overrides the field's picture when set
        bool readOnly = false;
        bool checkBox = false;
        QVariant checkedValue = 1;
        QVariant uncheckedValue = 0;
        bool postOnChange = false; // post the record right after the value is set
    };

    explicit DataSetModel(DataSet *dataSet, QObject *parent = nullptr);

    DataSet *dataSet() const { return m_dataSet; }

    void setColumns(const QVector<Column> &columns);
    Column &addColumn(const QString &field, const QString &caption = QString());
    Column &addCheckBoxColumn(const QString &field, const QString &caption, const QVariant &checkedValue = 1,
                              const QVariant &uncheckedValue = 0);
    const QVector<Column> &columns() const { return m_columns; }
    int columnOf(const QString &field) const; // -1 when not shown

    void setLocale(const QLocale &locale);
    QLocale locale() const { return m_locale; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void resync();
    int fieldIndex(int column) const;

    QPointer<DataSet> m_dataSet;
    QVector<Column> m_columns;
    QVector<int> m_fieldIndex; // dataset field index per column, -1 when the field is missing
    QLocale m_locale;
    int m_rows = 0;
};

} // namespace zorla

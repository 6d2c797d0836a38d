/*
 * Turns a dataset's signals into the begin/end calls Qt views expect, and a view's reads and edits
 * into calls on the dataset. Cell values are not kept here: data() fetches them on demand, while
 * m_rows holds the row count the views have been told about. After construction that count changes
 * only between a begin call and its end call, so views and model agree on which rows exist.
 */
#include "db/DataSetModel.h"

#include "db/DataSet.h"
#include "db/DisplayFormat.h"

namespace zorla {

DataSetModel::DataSetModel(DataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    m_rows = dataSet->recordCount();
    connect(dataSet, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataSet, &DataSet::reset, this, [this] {
        resync();
        endResetModel();
    });
    // beginInsertRows() has to run while m_rows still holds the old count; rowInserted then raises
    // it before endInsertRows(), when views ask again.
    connect(dataSet, &DataSet::aboutToInsertRow, this, [this](int row) { beginInsertRows(QModelIndex(), row, row); });
    connect(dataSet, &DataSet::rowInserted, this, [this](int) {
        ++m_rows;
        endInsertRows();
    });
    connect(dataSet, &DataSet::aboutToRemoveRow, this, [this](int row) { beginRemoveRows(QModelIndex(), row, row); });
    connect(dataSet, &DataSet::rowRemoved, this, [this](int) {
        --m_rows;
        endRemoveRows();
    });
    // With no columns the right-hand index would be column -1, which is invalid, so nothing is
    // announced.
    connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    // The QPointer already reads null when destroyed is emitted, so only the row count is left to
    // clear.
    connect(dataSet, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_rows = 0;
        endResetModel();
    });
    resync();
}

void DataSetModel::resync()
{
    m_rows = m_dataSet ? m_dataSet->recordCount() : 0;
    m_fieldIndex.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        const Field *f = m_dataSet ? m_dataSet->findField(m_columns.at(c).field) : nullptr;
        m_fieldIndex[c] = f ? f->index() : -1;
    }
}

void DataSetModel::setColumns(const QVector<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    resync();
    endResetModel();
}

// The reference points into m_columns: it is good only until another column is added or
// setColumns() replaces the list. Changes made through it emit no signal.
DataSetModel::Column &DataSetModel::addColumn(const QString &field, const QString &caption)
{
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    Column c;
    c.field = field;
    c.caption = caption;
    m_columns.append(c);
    resync();
    endInsertColumns();
    return m_columns.last();
}

DataSetModel::Column &DataSetModel::addCheckBoxColumn(const QString &field, const QString &caption,
                                                      const QVariant &checkedValue, const QVariant &uncheckedValue)
{
    Column &c = addColumn(field, caption);
    c.checkBox = true;
    c.checkedValue = checkedValue;
    c.uncheckedValue = uncheckedValue;
    return c;
}

int DataSetModel::columnOf(const QString &field) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void DataSetModel::setLocale(const QLocale &locale)
{
    m_locale = locale;
    // Only the display role is announced, since edit values, check states and alignment do not
    // depend on the locale.
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1), {Qt::DisplayRole});
}

int DataSetModel::fieldIndex(int column) const
{
    // Fields come and go with the statement: look again when the dataset was reopened.
    if (column < 0 || column >= m_columns.size() || !m_dataSet)
        return -1;
    const Field *f = m_dataSet->findField(m_columns.at(column).field);
    return f ? f->index() : -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // The dataset's own count is checked too, because its signals are held back while controls are
    // disabled and m_rows can lag: with m_rows at 10 and 7 records left, row 8 gives an empty
    // value.
    if (!index.isValid() || !m_dataSet || index.row() >= m_rows || index.row() >= m_dataSet->recordCount())
        return QVariant();
    const Column &col = m_columns.at(index.column());
    const int f = fieldIndex(index.column());
    if (f < 0)
        return QVariant();
    const QVariant v = m_dataSet->valueAt(index.row(), f);
    const Field *field = m_dataSet->field(f);
    if (col.checkBox) {
        if (role == Qt::CheckStateRole) {
            // Compared as text, so a field holding the 64-bit integer 1 matches a checkedValue of
            // int 1 or "1". Null counts as unchecked.
            const bool checked = !v.isNull() && v.toString() == col.checkedValue.toString();
            return checked ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::EditRole)
            return v;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return DisplayFormat::format(v, col.displayFormat.isEmpty() ? field->displayFormat() : col.displayFormat,
                                     m_locale);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        if (field->isNumeric())
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    default:
        return QVariant();
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !m_dataSet || index.row() >= m_rows || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const Column &col = m_columns.at(index.column());
    const int f = fieldIndex(index.column());
    if (f < 0)
        return false;
    QVariant newValue;
    if (col.checkBox) {
        if (role != Qt::CheckStateRole)
            return false;
        newValue = value.toInt() == Qt::Checked ? col.checkedValue : col.uncheckedValue;
    } else if (role == Qt::EditRole) {
        newValue = value;
    } else {
        return false;
    }
    // Copied before the dataset is touched: moving and editing run hooks, and one that changes the
    // columns would leave col dangling.
    const bool postAfter = col.postOnChange;
    DataSet *ds = m_dataSet;
    // Moving posts or cancels an edit in progress, so it is skipped when the row is already
    // current; several cells of one record can then share one edit.
    if (ds->currentRow() != index.row())
        ds->setCurrentRow(index.row());
    ds->edit();
    ds->field(f)->setValue(newValue);
    if (postAfter)
        ds->post();
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column &col = m_columns.at(index.column());
    const int f = fieldIndex(index.column());
    const bool writable = f >= 0 && !col.readOnly && m_dataSet && !m_dataSet->field(f)->isReadOnly();
    // A check-box cell is not marked editable, so the view toggles it instead of opening a text
    // editor.
    if (writable)
        fl |= col.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return fl;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &col = m_columns.at(section);
    if (!col.caption.isEmpty())
        return col.caption;
    // The bare field name is the last resort, when the dataset is gone or has no such field.
    const Field *f = m_dataSet ? m_dataSet->findField(col.field) : nullptr;
    return f ? f->displayLabel() : col.field;
}

} // namespace zorla

/*
 * Holds the rows of a query in memory, lets a screen walk, search and edit them, and writes the
 * cached changes back with the screen's own SQL. m_rows owns the records, deleted ones included,
 * while m_order points to those still visible, and m_current is a position in m_order. A value is
 * looked up in layers: the edit buffer, then the posted copy, then the original copy, then the
 * fetched result. Edits go through edit or insert into the buffer and through post into the
 * record; applyUpdates sends them, and commitUpdates must follow for them to stop counting as
 * pending.
 */
#include "db/DataSet.h"
#include "db/QueryPipeline.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlParameters.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace zorla {

// One record. Its values stay in the fetched result until something needs a copy, so an untouched
// record costs no value storage. Both vectors, when filled, hold one entry per field and are
// indexed by Field::m_index.
struct DataSet::Row
{
    // Identity that stays with the record while its position in m_order shifts with insertions and
    // deletions; bookmarks and cancelUpdates find the record again by it.
    qint64 id = 0;
    int resultRow = -1;       // row of the fetched result, -1 for a record inserted here
    QVector<QVariant> orig;   // values as the database has them, when not read from the result
    QVector<QVariant> cur;    // cached values after a post; empty when unchanged
    UpdateStatus status = UpdateStatus::Unmodified;
};

namespace {

// A null that still carries the field's type, so a caller can ask the type of an empty cell.
QVariant typedNull(QMetaType::Type type)
{
    return QVariant(QMetaType(type));
}

QString shown(const QVariant &v)
{
    return v.toString();
}

// The value converted to a field's type, or DbError when it does not fit.
QVariant convertTo(const QVariant &value, QMetaType::Type type, const QString &fieldName)
{
    // Null passes for every type. Blank text is not null, and the number and date branches below
    // refuse it.
    if (value.isNull())
        return typedNull(type);
    if (value.typeId() == type)
        return value;
    auto invalid = [&]() {
        return DbError(QCoreApplication::translate("zorla::DataSet", "'%1' não é um valor válido para o campo %2.").arg(shown(value), fieldName));
    };
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    switch (type) {
    case QMetaType::LongLong: {
        // Text is first read as an integer, then as a number without a fraction: "12.0" gives 12,
        // while "12.5" is refused rather than rounded.
        if (isText) {
            const QString s = value.toString().trimmed();
            bool ok = false;
            const qlonglong v = s.toLongLong(&ok);
            if (ok)
                return QVariant(v);
            const double d = s.toDouble(&ok);
            if (ok && d == std::floor(d))
                return QVariant(qlonglong(d));
            throw invalid();
        }
        // A floating-point value is rounded to the nearest integer, unlike text with a fraction:
        // 2.6 gives 3.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QVariant(qlonglong(qRound64(value.toDouble())));
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok)
            throw invalid();
        return QVariant(v);
    }
    case QMetaType::Double: {
        bool ok = false;
        double d = 0;
        // The point is tried as decimal separator before the application's locale, so "1.5" reads
        // the same everywhere. "1234,5" fails that first attempt and gives 1234.5 where the locale
        // has a decimal comma.
        if (isText) {
            const QString s = value.toString().trimmed();
            d = s.toDouble(&ok);
            if (!ok)
                d = QLocale().toDouble(s, &ok);
        } else {
            d = value.toDouble(&ok);
        }
        if (!ok)
            throw invalid();
        return QVariant(d);
    }
    case QMetaType::QString:
        if (value.typeId() == QMetaType::Double)
            return QVariant(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        return QVariant(value.toString());
    case QMetaType::QDate: {
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        if (isText) {
            const QString s = value.toString().trimmed();
            QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
            // ISO text is cut to its date part, so "2024-03-05 10:20:00" still gives 5 March 2024.
            if (!d.isValid())
                d = QDate::fromString(s.left(10), Qt::ISODate);
            if (d.isValid())
                return QVariant(d);
        }
        throw invalid();
    }
    case QMetaType::QDateTime: {
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().startOfDay());
        if (isText) {
            const QString s = value.toString().trimmed();
            // The formats must match the whole text, so each length needs its own entry. The last
            // one has no time and gives midnight.
            for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
                const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
                if (dt.isValid())
                    return QVariant(dt);
            }
            const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
            // ISO text with an offset or a Z is converted to local time; without one it is already
            // taken as local.
            if (dt.isValid())
                return QVariant(dt.toLocalTime());
        }
        throw invalid();
    }
    case QMetaType::QTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().time());
        const QTime t = QTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
        if (t.isValid())
            return QVariant(t);
        throw invalid();
    }
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::QByteArray:
        return QVariant(value.toByteArray());
    default: {
        QVariant v = value;
        if (!v.convert(QMetaType(type)))
            throw invalid();
        return v;
    }
    }
}

// Compares a record's value a with a wanted value b. Null equals only null. The two options matter
// for text alone, and partial means that a begins with b: "MARIA" matches "MAR", but not the
// reverse.
bool sameValue(const QVariant &a, const QVariant &b, bool caseInsensitive, bool partial)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QString) {
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString sa = a.toString(), sb = b.toString();
        return partial ? sa.startsWith(sb, cs) : sa.compare(sb, cs) == 0;
    }
    return a == b;
}

// An update statement made only of blanks and comments writes nothing.
bool writesNothing(const QString &sql)
{
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString s = sql;
    s.remove(comments);
    return s.trimmed().isEmpty() || s.trimmed() == QLatin1String(";");
}

} // namespace

DataSet::DataSet(QObject *parent)
    : QObject(parent)
{
}

DataSet::DataSet(Connection &connection, QObject *parent)
    : QObject(parent)
    , m_query(connection)
{
}

// An open dataset is still in its connection's list, which would otherwise keep a pointer to a
// destroyed object. Nothing else of close() happens here: no hooks run and no signals are sent.
DataSet::~DataSet()
{
    if (m_registeredWith)
        m_registeredWith->unregisterDataSet(this);
}

// --- Opening ---------------------------------------------------------------------------------

bool DataSet::prepararAbertura()
{
    // Opening again with the same statement text keeps the rows, the position and the cached
    // changes. To fetch fresh data, use reopen(), which closes first.
    if (isActive() && m_query.isActive() && m_query.sqlText() == m_lastText)
        return false;
    if (isActive())
        close();
    // The hook runs with the dataset already closed and before the query starts, so it can still
    // prepare the query.
    if (beforeOpen)
        beforeOpen(*this);
    // Closed even when the dataset was inactive, because the query can be active on its own, for
    // instance through the hook. The opening that follows then starts from a closed query.
    m_query.close();
    return true;
}

void DataSet::open()
{
    if (!prepararAbertura())
        return;
    m_query.open();
    concluirAbertura();
}

// Queues the query in the pipeline instead of running it here. The dataset becomes usable only
// when the pipeline calls back, so it must outlive that call. feito runs last, after the afterOpen
// and afterScroll hooks, or at once when there was nothing to open.
void DataSet::open(QueryPipeline &pipeline, std::function<void()> feito)
{
    if (!prepararAbertura()) {
        if (feito)
            feito();
        return;
    }
    pipeline.open(m_query, [this, feito = std::move(feito)] {
        concluirAbertura();
        if (feito)
            feito();
    });
}

// Second half of both open() variants, run once the query has its result. All members are brought
// up to date before reset is emitted, because views read the rows back from within that signal.
void DataSet::concluirAbertura()
{
    Connection &conn = m_query.connection();
    if (m_disableCount == 0)
        emit aboutToReset();
    m_result = m_query.result();
    m_lastText = m_query.sqlText();
    // Must follow the assignment of m_result, whose columns it reads.
    buildFields();
    m_rows.clear();
    m_order.clear();
    const int n = m_result->rowCount();
    m_rows.reserve(size_t(n));
    m_order.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto row = std::make_unique<Row>();
        // The counter goes on from the previous opening instead of starting over, so a bookmark
        // taken before a reopen cannot match some other record afterwards.
        row->id = m_nextId++;
        row->resultRow = i;
        m_order.push_back(row.get());
        m_rows.push_back(std::move(row));
    }
    m_current = n > 0 ? 0 : -1;
    m_bof = true;
    m_eof = n == 0;
    m_modified = false;
    m_state = State::Browse;
    conn.registerDataSet(this);
    m_registeredWith = &conn;
    if (m_disableCount == 0) {
        emit reset();
        emit stateChanged(m_state);
        emit currentRowChanged(m_current);
    }
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Rebuilds the field list for the new result while reusing the Field objects of columns that come
// back under the same name, with their settings. The result's columns come first and in order,
// because originalCell uses a field's index directly as a column number.
void DataSet::buildFields()
{
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    auto takeOld = [&](const QString &name) -> std::unique_ptr<Field> {
        for (auto &f : old) {
            if (f && f->m_name.compare(name, Qt::CaseInsensitive) == 0) {
                auto taken = std::move(f);
                return taken;
            }
        }
        return nullptr;
    };
    QStringList used;
    for (int c = 0; c < m_result->columnCount(); ++c) {
        // Repeated column names get a suffix, so every field has a name of its own.
        QString name = m_result->columnName(c).toUpper();
        // Three columns named ID become ID, ID_1 and ID_2; the search goes on until the name is
        // free in any letter case.
        if (used.contains(name, Qt::CaseInsensitive)) {
            int k = 1;
            while (used.contains(name + QLatin1Char('_') + QString::number(k), Qt::CaseInsensitive))
                ++k;
            name += QLatin1Char('_') + QString::number(k);
        }
        used << name;
        auto f = takeOld(name);
        if (!f || f->m_added)
            f.reset(new Field(this, name, m_result->columnType(c), c));
        // The same column name may return with another type or at another place, so both are
        // refreshed on a reused field.
        f->m_type = m_result->columnType(c);
        f->m_index = c;
        f->m_blobModified = false;
        m_fields.push_back(std::move(f));
    }
    // Fields the screen added stay, after the statement's columns.
    for (auto &f : old) {
        if (f && f->m_added && !used.contains(f->m_name, Qt::CaseInsensitive)) {
            // Fields added by the screen are numbered after the columns: with three columns,
            // indexes 0 to 2, the first added field gets 3. No result column exists at that index.
            f->m_index = int(m_fields.size());
            m_fields.push_back(std::move(f));
        }
    }
    // Fields whose column is gone are set aside, not destroyed, so pointers a screen still holds
    // to them stay valid.
    for (auto &f : old) {
        if (f)
            m_retired.push_back(std::move(f));
    }
}

// Drops an edit in progress and every cached change without posting or sending them. The hook runs
// first, while the records can still be read. The Field objects survive, and reading them now
// gives a typed null.
void DataSet::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    if (m_disableCount == 0)
        emit aboutToReset();
    m_buffer.clear();
    m_rows.clear();
    m_order.clear();
    m_result.reset();
    m_query.close();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_state = State::Inactive;
    for (auto &f : m_fields)
        f->m_blobModified = false;
    if (m_registeredWith) {
        m_registeredWith->unregisterDataSet(this);
        m_registeredWith = nullptr;
    }
    if (m_disableCount == 0) {
        emit reset();
        emit stateChanged(m_state);
        emit currentRowChanged(m_current);
    }
}

// Fetches the data again and tries to return to the same record. An edit in progress is posted or
// cancelled first, but changes not yet sent are lost with the close.
void DataSet::reopen()
{
    QVariantList key;
    const int position = m_current;
    if (isActive() && m_current >= 0) {
        // Has to come before the key is read, so that the key holds the values of a settled
        // record.
        checkBrowseMode();
        for (const QString &k : m_keyFields)
            key << fieldByName(k).value();
    }
    close();
    open();
    if (!key.isEmpty() && locate(m_keyFields, key))
        return;
    // Used when there are no key fields or the record is gone: the old position, limited to the
    // rows that came back. From position 9 with 6 rows now, it goes to 5.
    if (position >= 0 && !m_order.empty())
        setCurrentRow(std::min(position, recordCount() - 1));
}

// --- Records ---------------------------------------------------------------------------------

DataSet::Row *DataSet::currentRecord() const
{
    if (m_current < 0 || m_current >= int(m_order.size()))
        return nullptr;
    return m_order[size_t(m_current)];
}

// Value as last known in the database, ignoring cached changes. A filled orig wins because
// commitUpdates and acceptStoredValue put newer values there than the result has. The test for
// added fields must precede the read from the result, which has no such column.
QVariant DataSet::originalCell(const Row &row, int f) const
{
    if (!row.orig.isEmpty())
        return row.orig.at(f);
    const Field &field = *m_fields[size_t(f)];
    if (row.resultRow < 0)
        return typedNull(field.m_type);
    if (field.m_added)
        return field.m_default.isNull() ? typedNull(field.m_type) : field.m_default;
    return m_result->value(row.resultRow, f);
}

QVariant DataSet::cell(const Row &row, int f) const
{
    if (!row.cur.isEmpty())
        return row.cur.at(f);
    return originalCell(row, f);
}

// A complete set of the record's present values, copied from the result only when the record has
// no copy yet. edit() uses it as the starting buffer.
QVector<QVariant> DataSet::materialize(const Row &row) const
{
    if (!row.cur.isEmpty())
        return row.cur;
    if (!row.orig.isEmpty())
        return row.orig;
    QVector<QVariant> v(fieldCount());
    for (int f = 0; f < fieldCount(); ++f)
        v[f] = originalCell(row, f);
    return v;
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_order.size()) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    // The record being edited shows its unposted values, so a view and the fields agree while the
    // user types. A row or field index out of range gives an untyped, invalid QVariant.
    if (row == m_current && (m_state == State::Edit || m_state == State::Insert))
        return m_buffer.at(fieldIndex);
    return cell(*m_order[size_t(row)], fieldIndex);
}

QVariant DataSet::fieldValue(const Field &field) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(field.m_index);
    const Row *row = currentRecord();
    if (!row)
        return typedNull(field.m_type);
    return cell(*row, field.m_index);
}

// Ignores both the buffer and posted changes, so it keeps giving the database's value until
// commitUpdates. A record being inserted has none and gives a typed null.
QVariant DataSet::fieldOldValue(const Field &field) const
{
    const Row *row = currentRecord();
    if (!row || m_state == State::Insert)
        return typedNull(field.m_type);
    return originalCell(*row, field.m_index);
}

void DataSet::setFieldValue(Field &field, const QVariant &value)
{
    if (field.m_readOnly)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O campo %1 não pode ser alterado.").arg(field.m_name));
    if (m_state == State::Inactive)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    // Converted before any edit starts, so a refused value throws while the dataset is still in
    // browse state.
    QVariant converted = convertTo(value, field.m_type, field.displayLabel());
    // Empty text is stored as null, but text made of spaces is kept as it is.
    if (field.m_type == QMetaType::QString && !converted.isNull() && converted.toString().isEmpty())
        converted = typedNull(QMetaType::QString);
    // Writing to a field starts the edit by itself; on a dataset without records, edit() turns
    // this into an insertion. m_modified is set afterwards because edit() clears it.
    if (m_state == State::Browse)
        edit();
    m_buffer[field.m_index] = converted;
    m_modified = true;
    if (field.isBlob())
        field.m_blobModified = true;
    if (m_disableCount == 0)
        emit rowChanged(m_current);
}

Field *DataSet::findField(const QString &name) const
{
    for (const auto &f : m_fields) {
        if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DbError(QCoreApplication::translate("zorla::DataSet", "Campo \"%1\" não encontrado.").arg(name), QString(), m_query.sqlText());
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> out;
    for (const auto &f : m_fields)
        out << f.get();
    return out;
}

Field &DataSet::addField(const QString &name, QMetaType::Type type, const QVariant &initialValue)
{
    if (findField(name))
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O campo %1 já existe.").arg(name));
    // Posted, inserted or deleted records block the new field. An edit not yet posted on an
    // otherwise unchanged record does not count as pending, which is why the buffer is extended
    // further down.
    if (isActive() && updatesPending())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "Não é possível incluir o campo %1 com alterações pendentes.").arg(name));
    auto f = std::unique_ptr<Field>(new Field(this, name.toUpper(), type, fieldCount()));
    f->m_added = true;
    // applyOne refuses to send a field with this mark.
    f->m_screenOnly = true;
    f->m_default = initialValue.isNull() ? QVariant() : convertTo(initialValue, type, name);
    Field &ref = *f;
    m_fields.push_back(std::move(f));
    // Records that already hold their own copies get the new field's initial value.
    for (auto &row : m_rows) {
        if (!row->orig.isEmpty())
            row->orig.append(ref.m_default.isNull() ? typedNull(type) : ref.m_default);
        if (!row->cur.isEmpty())
            row->cur.append(ref.m_default.isNull() ? typedNull(type) : ref.m_default);
    }
    if (!m_buffer.isEmpty())
        m_buffer.append(ref.m_default.isNull() ? typedNull(type) : ref.m_default);
    return ref;
}

// --- Navigation ------------------------------------------------------------------------------

void DataSet::moveTo(int row, bool force)
{
    if (!isActive())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    // Asking for the row that is already current does nothing, so an edit in progress there stays
    // open and no scroll hook runs.
    if (row == m_current && !force)
        return;
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    m_current = row;
    if (m_disableCount == 0)
        emit currentRowChanged(m_current);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::first()
{
    if (!isActive())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    moveTo(m_order.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_order.empty();
}

void DataSet::last()
{
    if (!isActive())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    moveTo(int(m_order.size()) - 1);
    m_eof = true;
    m_bof = m_order.empty();
}

void DataSet::next()
{
    // Settling the edit first matters for the arithmetic below: cancelling an untouched new record
    // removes its row and changes both the position and the number of rows.
    checkBrowseMode();
    // The end is reached only by trying to pass the last record, which stays current. With 3 rows,
    // next() on row 2 sets m_eof and stays on 2, so a loop that runs until the end still handles
    // the last record.
    if (m_current + 1 >= int(m_order.size())) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    m_bof = false;
    m_eof = false;
}

void DataSet::prior()
{
    checkBrowseMode();
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    m_bof = false;
    m_eof = false;
}

void DataSet::setCurrentRow(int row)
{
    if (row < 0 || row >= int(m_order.size()))
        throw DbError(QCoreApplication::translate("zorla::DataSet", "Registro %1 fora do conjunto de dados.").arg(row));
    moveTo(row);
    m_bof = m_eof = false;
}

DataSet::Bookmark DataSet::bookmark() const
{
    Bookmark b;
    if (const Row *row = currentRecord())
        b.id = row->id;
    return b;
}

// Searches the visible records only, so a bookmark to a deleted record is not valid until
// cancelUpdates brings that record back.
int DataSet::rowIndexOf(qint64 id) const
{
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (m_order[i]->id == id)
            return int(i);
    }
    return -1;
}

bool DataSet::bookmarkValid(const Bookmark &bookmark) const
{
    return bookmark.isValid() && rowIndexOf(bookmark.id) >= 0;
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    const int row = bookmark.isValid() ? rowIndexOf(bookmark.id) : -1;
    if (row < 0)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "Registro não encontrado."));
    setCurrentRow(row);
}

// Searches from the first record, whatever the current one is, and compares present values, posted
// changes included. Without a match the position does not change, though an edit in progress has
// been settled by then. Empty lists match the first record, which is why reopen() tests its key
// first.
bool DataSet::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    if (!isActive())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    if (fields.size() != values.size())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "Localização com %1 campos e %2 valores.").arg(fields.size()).arg(values.size()));
    checkBrowseMode();
    QVector<int> index;
    QVariantList wanted;
    for (int i = 0; i < fields.size(); ++i) {
        const Field &f = fieldByName(fields.at(i));
        index << f.m_index;
        try {
            // Wanted values are converted once to the field's type, so the text "7" finds the
            // number 7 in an integer field. An unknown field name is not caught here and still
            // throws.
            wanted << convertTo(values.at(i), f.m_type, f.displayLabel());
        } catch (const DbError &) {
            return false; // a value that cannot be of the field's type matches nothing
        }
    }
    const bool ci = options.testFlag(CaseInsensitive);
    const bool partial = options.testFlag(PartialKey);
    for (size_t r = 0; r < m_order.size(); ++r) {
        bool match = true;
        for (int i = 0; i < index.size() && match; ++i)
            match = sameValue(cell(*m_order[r], index.at(i)), wanted.at(i), ci, partial);
        if (match) {
            moveTo(int(r));
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

// --- Editing ---------------------------------------------------------------------------------

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (m_disableCount == 0)
        emit stateChanged(state);
}

void DataSet::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_state == State::Inactive)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    if (m_order.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // The edit works on a copy. The record itself stays untouched until post(), so cancel() only
    // has to drop the buffer.
    m_buffer = materialize(*currentRecord());
    m_modified = false;
    setState(State::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::insert()
{
    if (m_state == State::Inactive)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    checkBrowseMode();
    // Read after checkBrowseMode, which may have moved m_current by cancelling an insertion. The
    // new record goes before the current one, or to position 0 in an empty dataset.
    startInsert(m_current < 0 ? 0 : m_current);
}

void DataSet::append()
{
    if (m_state == State::Inactive)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    checkBrowseMode();
    startInsert(int(m_order.size()));
}

// Common part of insert() and append(), with at counted in m_order. The record enters both lists
// at once with status Inserted, so it counts as pending from here on, while its values live in
// m_buffer until post().
void DataSet::startInsert(int at)
{
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    auto row = std::make_unique<Row>();
    row->id = m_nextId++;
    row->status = UpdateStatus::Inserted;
    // Keep the new record next to its neighbour in the master list, so that a restored
    // deletion and the new record keep their places relative to each other.
    auto masterPos = m_rows.end();
    if (at < int(m_order.size())) {
        Row *before = m_order[size_t(at)];
        // Positions differ between the lists, since m_rows also holds deleted records. With A, B
        // and C and A deleted, position 0 of m_order is B, so the new record goes to index 1 of
        // m_rows, between A and B.
        masterPos = std::find_if(m_rows.begin(), m_rows.end(), [before](const auto &r) { return r.get() == before; });
    }
    Row *raw = row.get();
    if (m_disableCount == 0)
        emit aboutToInsertRow(at);
    m_rows.insert(masterPos, std::move(row));
    m_order.insert(m_order.begin() + at, raw);
    m_current = at;
    m_buffer = QVector<QVariant>(fieldCount());
    for (int f = 0; f < fieldCount(); ++f) {
        const Field &field = *m_fields[size_t(f)];
        m_buffer[f] = field.m_added && !field.m_default.isNull() ? field.m_default : typedNull(field.m_type);
    }
    m_bof = m_eof = false;
    setState(State::Insert);
    if (m_disableCount == 0) {
        emit rowInserted(at);
        emit currentRowChanged(m_current);
    }
    if (onNewRecord)
        onNewRecord(*this);
    // Defaults filled in by onNewRecord do not count as the user's input: leaving the record
    // without further changes cancels it instead of posting it. Values set in afterInsert do
    // count.
    m_modified = false;
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::descartarEdicao()
{
    m_buffer.clear();
    m_modified = false;
    for (auto &f : m_fields)
        f->m_blobModified = false;
}

// Moves the buffer into the record's cached copy; nothing is sent to the database. If beforePost
// throws, the edit stays open with its values.
void DataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    // A hook may have cancelled the edit itself.
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Row *row = currentRecord();
    row->cur = m_buffer;
    // An inserted record keeps its status even when edited again, so it is still sent as one
    // insertion with its latest values.
    if (m_state == State::Edit && row->status == UpdateStatus::Unmodified)
        row->status = UpdateStatus::Modified;
    descartarEdicao();
    setState(State::Browse);
    if (m_disableCount == 0)
        emit rowChanged(m_current);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool inserting = m_state == State::Insert;
    descartarEdicao();
    if (inserting) {
        Row *row = currentRecord();
        const int at = m_current;
        if (m_disableCount == 0)
            emit aboutToRemoveRow(at);
        m_order.erase(m_order.begin() + at);
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto &r) { return r.get() == row; }));
        // The following record moves into the freed position. When the last one was removed, the
        // new last one becomes current, or -1 when none is left.
        m_current = std::min(at, int(m_order.size()) - 1);
        // Assigned directly, not through setState, so that stateChanged goes out only after
        // rowRemoved.
        m_state = State::Browse;
        if (m_disableCount == 0) {
            emit rowRemoved(at);
            emit stateChanged(m_state);
            emit currentRowChanged(m_current);
        }
    } else {
        setState(State::Browse);
        if (m_disableCount == 0)
            emit rowChanged(m_current);
    }
    m_eof = m_order.empty();
    if (afterCancel)
        afterCancel(*this);
}

// Settles an open edit before an action that needs browse state: changed values are posted, an
// untouched edit is cancelled, and an untouched new record disappears.
void DataSet::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::deleteRecord()
{
    if (m_state == State::Inactive)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_order.empty())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "Não há registro para excluir."));
    if (m_state == State::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    Row *row = currentRecord();
    const int at = m_current;
    if (m_disableCount == 0)
        emit aboutToRemoveRow(at);
    m_order.erase(m_order.begin() + at);
    if (row->status == UpdateStatus::Inserted && row->resultRow < 0 && row->orig.isEmpty()) {
        // Never reached the database: nothing to delete there.
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto &r) { return r.get() == row; }));
    } else {
        // The record leaves m_order but stays in m_rows with its values, so applyUpdates can send
        // the deletion and cancelUpdates can put the record back in its place.
        row->status = UpdateStatus::Deleted;
    }
    m_current = std::min(at, int(m_order.size()) - 1);
    m_eof = m_order.empty();
    if (m_disableCount == 0) {
        emit rowRemoved(at);
        emit currentRowChanged(m_current);
    }
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// --- Cached updates --------------------------------------------------------------------------

bool DataSet::updatesPending() const
{
    // Looks through m_rows, because deleted records are no longer in m_order.
    for (const auto &row : m_rows) {
        if (row->status != UpdateStatus::Unmodified)
            return true;
    }
    return false;
}

DataSet::UpdateStatus DataSet::updateStatus() const
{
    const Row *row = currentRecord();
    return row ? row->status : UpdateStatus::Unmodified;
}

// Sends one record's change with the statement for its kind, filling the parameters from the
// fields of the same name. It leaves the record's status alone, and any failure is thrown for
// applyUpdates to undo the whole set.
void DataSet::applyOne(Row &row, UpdateStatus kind)
{
    const QString &text = kind == UpdateStatus::Modified ? m_updateSql.modifySql
        : kind == UpdateStatus::Inserted                 ? m_updateSql.insertSql
                                                         : m_updateSql.deleteSql;
    // No statement at all is a screen that cannot store this change: saying nothing would lose
    // it. A statement of comments only is the screen's way of keeping the change in memory.
    if (text.trimmed().isEmpty()) {
        throw DbError(kind == UpdateStatus::Modified ? tr("Não há comando de gravação para a alteração de registros.")
                          : kind == UpdateStatus::Inserted ? tr("Não há comando de gravação para a inclusão de registros.")
                                                           : tr("Não há comando de gravação para a exclusão de registros."));

    }
    if (writesNothing(text))
        return;
    Query q(m_query.connection());
    q.setSql(text);
    const bool deleting = kind == UpdateStatus::Deleted;
    for (const QString &name : q.paramNames()) {
        const Field *field = nullptr;
        bool old = false;
        // OLD_ asks for the value before the change: with ID changed from 7 to 9, OLD_ID gets 7
        // and ID gets 9. When no field has the rest of the name, the full name is tried as a
        // field's own.
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            field = findField(name.mid(4));
            old = field != nullptr;
        }
        if (!field)
            field = findField(name);
        if (!field)
            throw DbError(QCoreApplication::translate("zorla::DataSet", "O parâmetro %1 do comando de gravação não corresponde a nenhum campo.").arg(name),
                          QString(), text);
        if (field->m_screenOnly)
            throw DbError(QCoreApplication::translate("zorla::DataSet", "O campo %1 é só da tela e não pode ser gravado.").arg(field->m_name),
                          QString(), text);
        // A deletion uses original values for all parameters, since a change posted before the
        // deletion never reached the database.
        q.setParam(name, (old || deleting) ? originalCell(row, field->m_index) : cell(row, field->m_index));
    }
    q.exec();
    // A record that another session changed or removed is not silently taken as written.
    if (q.rowsAffected() == 0)
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O registro não foi gravado: ele foi alterado ou excluído por outro usuário."),
                      QString(), text);
}

// Sends the pending changes in the order of m_rows, not in the order they were made. Statuses stay
// as they are even on success, so without a commitUpdates() afterwards the next call would send
// the same changes again.
void DataSet::applyUpdates(ApplyMode mode)
{
    if (!isActive())
        throw DbError(QCoreApplication::translate("zorla::DataSet", "O conjunto de dados não está aberto."));
    checkBrowseMode();
    if (!updatesPending())
        return;
    Connection &conn = m_query.connection();
    // Held from BEGIN to COMMIT so that no other thread's statement gets in between. The mutex is
    // recursive, so the statements in here can lock it again.
    QMutexLocker lock(&conn.mutex());
    conn.ensureConnected();
    // All or nothing: in the caller's transaction under a savepoint, else in one of our own, so a
    // failure leaves the database as it was and every change still cached for a retry.
    const bool own = !conn.inTransaction();
    // Inside the caller's transaction, a mode other than Protected sets no savepoint, and undoing
    // a failure is then left to the caller.
    const bool savepoint = !own && mode == ApplyMode::Protected;
    if (own || savepoint)
        conn.execute(own ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT zorla_apply_updates"));
    try {
        for (auto &row : m_rows) {
            if (row->status != UpdateStatus::Unmodified)
                applyOne(*row, row->status);
        }
        if (own || savepoint)
            conn.execute(own ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT zorla_apply_updates"));
    } catch (...) {
        // ROLLBACK TO undoes the work but keeps the savepoint, so it is released as well, and the
        // caller's transaction goes on with its earlier work intact. An error in here is
        // swallowed, and the throw below passes on the original one.
        try {
            if (own)
                conn.execute(QStringLiteral("ROLLBACK"));
            else if (savepoint)
                conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT zorla_apply_updates; RELEASE SAVEPOINT zorla_apply_updates"));
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
}

// Makes the cached values the new originals once the changes are stored. It sends no SQL and emits
// no signals of its own.
void DataSet::commitUpdates()
{
    checkBrowseMode();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        Row &row = **it;
        if (row.status == UpdateStatus::Deleted) {
            // m_order has held no pointer to this record since deleteRecord, so it can be
            // destroyed without touching the visible list.
            it = m_rows.erase(it);
            continue;
        }
        if (!row.cur.isEmpty()) {
            // With orig filled, an inserted record counts as known to the database, and deleting
            // it later sends a deletion.
            row.orig = row.cur;
            row.cur.clear();
        }
        row.status = UpdateStatus::Unmodified;
        ++it;
    }
}

// Returns to the originals without any SQL: insertions go away, changes are dropped and deleted
// records come back.
void DataSet::cancelUpdates()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    if (!updatesPending())
        return;
    const Row *current = currentRecord();
    // The id is copied because the record itself may be destroyed in the loop below.
    const qint64 currentId = current ? current->id : -1;
    if (m_disableCount == 0)
        emit aboutToReset();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        Row &row = **it;
        if (row.status == UpdateStatus::Inserted && row.orig.isEmpty()) {
            it = m_rows.erase(it);
            continue;
        }
        row.cur.clear();
        row.status = UpdateStatus::Unmodified;
        ++it;
    }
    // Rebuilt in full from m_rows, which brings deleted records back at their old places and drops
    // pointers to the insertions just destroyed.
    m_order.clear();
    for (auto &row : m_rows)
        m_order.push_back(row.get());
    const int at = rowIndexOf(currentId);
    m_current = at >= 0 ? at : (m_order.empty() ? -1 : 0);
    m_eof = m_order.empty();
    if (m_disableCount == 0) {
        emit reset();
        emit currentRowChanged(m_current);
    }
}

// Takes a copy of the current record's values and edit state for restoreRecordState. The vectors
// are indexed by field position, so the copy fits only while the set of fields is unchanged.
DataSet::RecordState DataSet::recordState() const
{
    RecordState s;
    const Row *row = currentRecord();
    if (!row)
        return s;
    s.id = row->id;
    s.orig = row->orig;
    s.cur = row->cur;
    s.status = row->status;
    s.state = m_state;
    if (m_state == State::Edit)
        s.buffer = m_buffer;
    s.modified = m_modified;
    return s;
}

void DataSet::restoreRecordState(const RecordState &s)
{
    Row *row = currentRecord();
    // The copy goes back only onto the record it came from. With another record current, or during
    // an insertion, the call does nothing.
    if (!row || row->id != s.id || m_state == State::Insert)
        return;
    // The present edit is dropped directly rather than through cancel(), so no cancel hooks run.
    if (m_state == State::Edit) {
        descartarEdicao();
        setState(State::Browse);
    }
    row->orig = s.orig;
    row->cur = s.cur;
    row->status = s.status;
    if (s.state == State::Edit) {
        m_buffer = s.buffer;
        m_modified = s.modified;
        setState(State::Edit);
    }
    if (m_disableCount == 0)
        emit rowChanged(m_current);
}

// Takes over a value the database already holds, without marking the record as changed. With an
// original of 5 and 8 now stored, a cached or edited 5 becomes 8, but a 6 typed by the user stays.
// OLD_ parameters then send 8.
void DataSet::acceptStoredValue(const QString &name, const QVariant &value)
{
    Field &field = fieldByName(name);
    Row *row = currentRecord();
    if (!row || m_state == State::Insert)
        return;
    const int f = field.m_index;
    const QVariant stored = convertTo(value, field.m_type, field.displayLabel());
    // Read before orig is changed, since it decides below whether the cached and edited values
    // were still the old ones.
    const QVariant before = originalCell(*row, f);
    // originalCell relies on orig alone once it is filled, so all fields have to be copied, not
    // just this one. The vector is built separately so that the values still come from the result.
    if (row->orig.isEmpty()) {
        QVector<QVariant> orig(fieldCount());
        for (int i = 0; i < fieldCount(); ++i)
            orig[i] = originalCell(*row, i);
        row->orig = orig;
    }
    row->orig[f] = stored;
    if (!row->cur.isEmpty() && row->cur.at(f) == before)
        row->cur[f] = stored;
    if (m_state == State::Edit && m_buffer.at(f) == before)
        m_buffer[f] = stored;
    if (m_disableCount == 0)
        emit rowChanged(m_current);
}

void DataSet::revertRecord()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    Row *row = currentRecord();
    if (!row || row->status == UpdateStatus::Unmodified)
        return;
    // A posted insertion has no original to return to, so the record itself goes. Deleted records
    // cannot be current and are therefore not restored here; cancelUpdates does that.
    if (row->status == UpdateStatus::Inserted && row->orig.isEmpty()) {
        const int at = m_current;
        if (m_disableCount == 0)
            emit aboutToRemoveRow(at);
        m_order.erase(m_order.begin() + at);
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto &r) { return r.get() == row; }));
        m_current = std::min(at, int(m_order.size()) - 1);
        m_eof = m_order.empty();
        if (m_disableCount == 0) {
            emit rowRemoved(at);
            emit currentRowChanged(m_current);
        }
        return;
    }
    row->cur.clear();
    row->status = UpdateStatus::Unmodified;
    if (m_disableCount == 0)
        emit rowChanged(m_current);
}

// --- Views -----------------------------------------------------------------------------------

void DataSet::disableControls()
{
    // The views keep what they last saw until enableControls resets them.
    ++m_disableCount;
}

// Calls nest, so two disableControls need two enableControls, and a surplus call is ignored. Views
// received no row signals in the meantime, so the last call sends a full reset, followed by the
// present state and position.
void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        emit aboutToReset();
        emit reset();
        emit stateChanged(m_state);
        emit currentRowChanged(m_current);
    }
}

} // namespace zorla

#pragma once

#include "db/Field.h"
#include "db/Query.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace zorla {

class Connection;
class QueryPipeline;

// The modifying statements of a dataset with cached updates. ":FIELD" takes the record's new
// value, ":OLD_FIELD" the value the database gave (both in any letter case). A statement made
// only of comments does nothing, which makes a dataset editable without ever writing; applying a
// change whose statement is empty is an error (the change would otherwise be lost unseen).
struct UpdateSql
{
    QString modifySql;
    QString insertSql;
    QString deleteSql;
};

// A row set read by a statement, kept in memory and edited there (cached updates): every screen
// list and detail is one. The records are browsed with a current row; edit()/insert()/append()
// open an edit buffer, post() moves it into the cache, deleteRecord() marks the current record
// deleted. applyUpdates() runs the update statements for every pending change (inside a
// transaction of its own or a savepoint of the caller's, so a failure leaves the database as it
// was and the cache pending for a retry); commitUpdates() then forgets the changes, cancelUpdates()
// drops them and restores the records as the database gave them.
//
// Hooks are plain callables run with the dataset; a hook that throws stops the operation (a
// beforePost that throws leaves the record in edit). Model signals keep the grids in step and are
// held back between disableControls() and enableControls() (which then resets the views).
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    // A remembered record; valid until the dataset is closed or reopened.
    struct Bookmark
    {
        qint64 id = -1;
        bool isValid() const { return id >= 0; }
        bool operator==(const Bookmark &o) const { return id == o.id; }
    };

    explicit DataSet(QObject *parent = nullptr);
    explicit DataSet(Connection &connection, QObject *parent = nullptr);
    ~DataSet() override;

    // --- Statement ----------------------------------------------------------------------------
    Query &query() { return m_query; }
    const Query &query() const { return m_query; }
    QStringList &sql() { return m_query.sql(); }
    void setSql(const QString &text) { m_query.setSql(text); }
    void setSql(const QStringList &lines) { m_query.setSql(lines); }
    void setParam(const QString &name, const QVariant &value) { m_query.setParam(name, value); }
    QVariant param(const QString &name) const { return m_query.param(name); }
    QStringList paramNames() const { return m_query.paramNames(); }
    void setDatabaseName(const QString &name) { m_query.setDatabaseName(name); }
    Connection &connection() const { return m_query.connection(); }

    UpdateSql &updateSql() { return m_updateSql; }
    void setUpdateSql(const UpdateSql &updateSql) { m_updateSql = updateSql; }
    // Fields that identify a record, used by reopen() to come back to the same record.
    void setKeyFields(const QStringList &fields) { m_keyFields = fields; }
    QStringList keyFields() const { return m_keyFields; }

    // --- Opening ------------------------------------------------------------------------------
    // open() on an open dataset whose text did not change does nothing. close() drops the edit
    // buffer and any pending cached change.
    void open();
    // The same, with the statement sent in the pipeline given: the dataset is open (and its
    // hooks have run) once the pipeline has run; then `feito` runs.
    void open(QueryPipeline &pipeline, std::function<void()> feito = {});
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    // Runs the statement again with the same parameters and returns to the same record (by the
    // key fields when set, else by position, clamped to the new rows).
    void reopen();
    void refresh() { reopen(); }

    // --- Records ------------------------------------------------------------------------------
    int recordCount() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    int currentRow() const { return m_current; } // -1 without a current record
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    // Moving posts a modified edit buffer first (and cancels an untouched one).
    void first();
    void last();
    void next();
    void prior();
    void setCurrentRow(int row);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    void gotoBookmark(const Bookmark &bookmark); // DbError when the record is gone

    // Exact match on one or several fields (null matches null; values are converted to each
    // field's type first). Moves to the first match and returns true; otherwise stays and
    // returns false.
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = {});
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {});

    // --- Fields -------------------------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    Field *field(int index) const { return m_fields.at(size_t(index)).get(); }
    Field *findField(const QString &name) const; // nullptr when absent
    Field &fieldByName(const QString &name) const; // DbError when absent
    QList<Field *> fields() const;
    // A screen-only field that is not a column of the statement (kept across reopens).
    Field &addField(const QString &name, QMetaType::Type type, const QVariant &initialValue = QVariant());

    QVariant value(const QString &name) const { return fieldByName(name).value(); }
    QVariant oldValue(const QString &name) const { return fieldByName(name).oldValue(); }
    void setValue(const QString &name, const QVariant &value) { fieldByName(name).setValue(value); }
    // Value of any record without moving (row in browse order).
    QVariant valueAt(int row, int fieldIndex) const;

    // --- Editing ------------------------------------------------------------------------------
    State state() const { return m_state; }
    void edit();
    void insert();   // a new record before the current one
    void append();   // a new record after the last one
    void post();
    void cancel();
    void deleteRecord();
    // True once a field was set in the current edit or insert (even to the value it had).
    bool isModified() const { return m_modified; }
    // Posts when modified, otherwise cancels an edit in progress.
    void checkBrowseMode();

    // --- Cached updates -----------------------------------------------------------------------
    bool updatesPending() const;
    UpdateStatus updateStatus() const; // of the current record
    // Protected: inside a caller's transaction the changes go under a savepoint, so a failure
    // leaves that transaction usable. CallerRollsBack: the caller rolls its whole transaction
    // back on any failure (one user action, one transaction), so the savepoint would only cost
    // two round trips. Without a transaction open, both apply in one of their own.
    enum class ApplyMode { Protected, CallerRollsBack };
    void applyUpdates(ApplyMode mode = ApplyMode::Protected);
    void commitUpdates();
    void cancelUpdates();
    // Drops the cached change of the current record only.
    void revertRecord();
    // Another session stored `value` in a field of the current record: the record takes it as the
    // database's (its original value, and its current value unless this record changed the
    // field), so the field is not seen as changed and is not written back.
    void acceptStoredValue(const QString &name, const QVariant &value);
    // What the cache holds for the current record, an edit in progress included. A caller whose
    // own transaction applied and forgot the record's change and then rolled back puts it back
    // with restoreRecordState: the change is pending (and being edited) again, as before.
    struct RecordState
    {
        qint64 id = -1;
        QVector<QVariant> orig, cur, buffer;
        UpdateStatus status = UpdateStatus::Unmodified;
        State state = State::Browse;
        bool modified = false;
    };
    RecordState recordState() const;
    // Only on the same current record; does nothing once it is gone (the rows were reopened).
    void restoreRecordState(const RecordState &state);

    // --- Views --------------------------------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- Hooks --------------------------------------------------------------------------------
    using Hook = std::function<void(DataSet &)>;
    Hook beforeOpen, afterOpen, beforeClose;
    Hook beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    Hook beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete;
    Hook beforeScroll, afterScroll;

signals:
    // Model signals (held back while controls are disabled).
    void aboutToReset();
    void reset();
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(zorla::DataSet::State state);

private:
    // open() in two halves around the statement: false when the dataset stays as it is.
    bool prepararAbertura();
    void concluirAbertura();
    friend class Field;
    struct Row;

    Row *currentRecord() const;
    QVariant cell(const Row &row, int fieldIndex) const;
    QVariant originalCell(const Row &row, int fieldIndex) const;
    QVector<QVariant> materialize(const Row &row) const;
    QVariant fieldValue(const Field &field) const;
    QVariant fieldOldValue(const Field &field) const;
    void setFieldValue(Field &field, const QVariant &value);
    void buildFields();
    void startInsert(int at);
    void moveTo(int row, bool force = false);
    void setState(State state);
    // Forgets the record being edited: its buffer and its changed marks.
    void descartarEdicao();
    void applyOne(Row &row, UpdateStatus kind);
    int rowIndexOf(qint64 id) const;

    Query m_query;
    UpdateSql m_updateSql;
    QStringList m_keyFields;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Field>> m_retired; // fields of columns gone after a reopen
    std::vector<std::unique_ptr<Row>> m_rows;      // every record, deleted ones included
    std::vector<Row *> m_order;                    // browse order, deleted records left out
    std::shared_ptr<ResultSet> m_result;
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    QVector<QVariant> m_buffer;                    // edit buffer
    qint64 m_nextId = 0;
    int m_disableCount = 0;
    Connection *m_registeredWith = nullptr;
    QString m_lastText;                            // text of the open statement
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataSet::LocateOptions)

} // namespace zorla

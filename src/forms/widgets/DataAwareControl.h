#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "db/DataSet.h"
#include <QString>

#include <functional>

class QWidget;

namespace zorla {

class DataSet;
class Field;

// What every data-aware control shares: the field it is bound to, the exit rule a screen hangs
// on it (OnExit: a validation that throws to reject the value and keep the focus), and the
// writing of the control's text into the field when the focus leaves it.
class DataAwareControl
{
public:
    using ExitHandler = std::function<void(QWidget *sender)>;

    virtual ~DataAwareControl();

    void setDataSource(DataSet *dataSet, const QString &fieldName);
    DataSet *dataSet() const { return m_dataSet; }
    QString fieldName() const { return m_fieldName; }
    Field *field() const; // nullptr when unbound or the field is missing

    // The exit rule. It runs after the control has written its field; a throw keeps the focus on
    // the control and hands the failure to the error presenter (a silent abort just stays).
    ExitHandler onExit;

    // Writes what the control shows into the field (only when it differs).
    virtual void gravarCampo() = 0;
    // Shows the field's value of the current record.
    virtual void lerCampo() = 0;

    QWidget *widget() const { return m_widget; }

    // The data-aware control w belongs to (w itself or an ancestor below form), or nullptr.
    static DataAwareControl *de(QWidget *w);

    // True while leaving the control runs its exit rule (ExecutaOnExit detaches it meanwhile).
    bool sairEmAndamento() const { return m_saindo; }

protected:
    explicit DataAwareControl(QWidget *self);
    // Call from the control's focus-out: writes the field, runs the exit rule, keeps the focus on
    // a failure. Not for popups or window switches (those are no exit).
    void sair(int focusReason);
    // The control's text changed by the user since the last read.
    bool m_alteradoPeloUsuario = false;
    bool m_lendo = false;

private:
    void conectar();
    QWidget *m_widget;
    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_conexoes;
    bool m_saindo = false;
};

} // namespace zorla

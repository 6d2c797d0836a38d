/*
 * Ties a widget to one field of a dataset: the dataset's signals make the control read the field
 * again, and losing the focus makes it write the field and run the exit rule. The derived control
 * supplies lerCampo and gravarCampo and calls sair from its focus-out. A pointer kept in a widget
 * property lets de find the control from the widget or one of its children.
 */
#include "forms/widgets/DataAwareControl.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "errors/Guard.h"

#include <QWidget>

namespace zorla {

namespace {
const char *const kPropriedade = "_zorla_dataaware";
}

DataAwareControl::DataAwareControl(QWidget *self)
    : m_widget(self)
{
    // The cast to DataAwareControl comes before the one to void because de casts back to that very
    // type; in a class that also inherits a widget, the two bases have different addresses.
    self->setProperty(kPropriedade, QVariant::fromValue(static_cast<void *>(this)));
}

DataAwareControl::~DataAwareControl()
{
    for (const auto &c : m_conexoes)
        QObject::disconnect(c);
}

DataAwareControl *DataAwareControl::de(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPropriedade);
        if (v.isValid())
            return static_cast<DataAwareControl *>(v.value<void *>());
        if (w->isWindow())
            break;
    }
    return nullptr;
}

Field *DataAwareControl::field() const
{
    if (!m_dataSet || !m_dataSet->isActive())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void DataAwareControl::setDataSource(DataSet *dataSet, const QString &fieldName)
{
    for (const auto &c : m_conexoes)
        QObject::disconnect(c);
    m_conexoes.clear();
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    conectar();
    lerCampo();
}

void DataAwareControl::conectar()
{
    if (!m_dataSet)
        return;
    auto reler = [this] {
        // A value the user is still typing is not overwritten by a refresh of the record.
        if (m_alteradoPeloUsuario && m_widget->hasFocus())
            return;
        guarded([this] { lerCampo(); });
    };
    DataSet *ds = m_dataSet;
    m_conexoes << QObject::connect(ds, &DataSet::reset, m_widget, reler)
               << QObject::connect(ds, &DataSet::currentRowChanged, m_widget, reler)
               << QObject::connect(ds, &DataSet::rowChanged, m_widget, reler)
               << QObject::connect(ds, &DataSet::stateChanged, m_widget, reler);
}

void DataAwareControl::sair(int focusReason)
{
    // m_saindo stops a second exit from starting when the rule itself moves the focus, for example
    // by opening a dialog.
    if (focusReason == Qt::PopupFocusReason || focusReason == Qt::ActiveWindowFocusReason || m_saindo)
        return;
    if (!m_widget->window()->isVisible())
        return;
    m_saindo = true;
    try {
        // The field is written first, so the rule sees the new value; when the rule throws, that
        // value is already in the field.
        gravarCampo();
        if (onExit) {
            ExitHandler h = onExit; // the rule may replace itself
            h(m_widget);
        }
    } catch (...) {
        // Cleared before the failure is presented, so a later attempt to leave runs the rule
        // again.
        m_saindo = false;
        // Qt lets a widget take the focus back while it is losing it: the exit does not happen.
        if (m_widget->isEnabled() && m_widget->isVisible())
            m_widget->setFocus(Qt::OtherFocusReason);
        Guard::handle(std::current_exception());
        return;
    }
    m_saindo = false;
}

} // namespace zorla

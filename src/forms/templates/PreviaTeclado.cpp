/*
 * Lets a form's handler see key presses before the form's controls do, through an event filter on
 * the whole application.
 */
#include "forms/templates/PreviaTeclado.h"

#include "errors/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zorla {

PreviaTeclado::PreviaTeclado(QWidget *form, Handler handler)
    : QObject(form)
    , m_form(form)
    , m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool PreviaTeclado::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // A dialog opened over the form is a window of its own, so its keys are not passed to the
    // handler.
    if (target->window() != m_form || !m_form->isVisible())
        return false;
    bool swallow = false;
    guarded([&] { swallow = m_handler(static_cast<QKeyEvent *>(event), target); });
    return swallow;
}

} // namespace zorla

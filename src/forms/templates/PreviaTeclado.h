#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zorla {

// "Key preview": the form sees every key typed in any of its controls before the control does.
// Installed on the application for the form's lifetime; only keys aimed at the form's own window
// are passed on. The handler returns true to swallow the key.
class PreviaTeclado : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent *event, QWidget *target)>;

    PreviaTeclado(QWidget *form, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    Handler m_handler;
};

} // namespace zorla

#pragma once

#include "HostSession.h"
#include "ModuleLoader.h"

#include <QMainWindow>

class QLabel;

namespace hostshell {

// The ERP shell's main window: the operator's session, the loaded module and the menu entry
// "Digitação de PH". It owns the session and the module; shutdown() releases the module before
// the session closes, since the module borrows the session until LibExit.
class HostShellWindow : public QMainWindow
{
    Q_OBJECT
public:
    HostShellWindow(HostSession *session, ModuleLoader *module, QWidget *parent = nullptr);

    // Writes the hand-over rows and calls DBSync; false (with the message shown) on failure.
    bool synchronise();
    // Ex_F_DigitacaoPH; failures of the module are shown, never let through Qt.
    void openDigitacaoPH(bool modal);
    void shutdown();

signals:
    void digitacaoPHReturned(bool modal);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showFailure(const QString &what, const QString &message);

    HostSession *m_session;
    ModuleLoader *m_module;
    QLabel *m_status;
};

} // namespace hostshell

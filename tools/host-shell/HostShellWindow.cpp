/*
 * Shows the shell's main window and turns its menu entries and buttons into calls on the session
 * and the loaded module. synchronise() goes first: it writes the hand-over rows and then passes
 * the session to the module. openDigitacaoPH() is the path the menu, the buttons and the start
 * option share, and it signals when the module's call returns. Closing the window only asks the
 * application to quit; shutdown(), called once the event loop has ended, releases the module and
 * then closes the session.
 */
#include "HostShellWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <libpq-fe.h>

#include <exception>

namespace hostshell {

HostShellWindow::HostShellWindow(HostSession *session, ModuleLoader *module, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_module(module)
{
    setObjectName(QStringLiteral("F_Principal"));
    setWindowTitle(QStringLiteral("Zorla ERP"));
    resize(520, 240);

    auto *menu = menuBar()->addMenu(QStringLiteral("&Produção"));
    auto *modal = menu->addAction(QStringLiteral("&Digitação de PH"));
    modal->setObjectName(QStringLiteral("actDigitacaoPH"));
    auto *nonModal = menu->addAction(QStringLiteral("Digitação de PH (&sem esperar)"));
    nonModal->setObjectName(QStringLiteral("actDigitacaoPHNaoModal"));
    menu->addSeparator();
    auto *resync = menu->addAction(QStringLiteral("&Reenviar parâmetros da sessão"));
    resync->setObjectName(QStringLiteral("actDBSync"));
    menu->addSeparator();
    auto *quit = menu->addAction(QStringLiteral("Sai&r"));
    connect(modal, &QAction::triggered, this, [this] { openDigitacaoPH(true); });
    connect(nonModal, &QAction::triggered, this, [this] { openDigitacaoPH(false); });
    connect(resync, &QAction::triggered, this, [this] { synchronise(); });
    connect(quit, &QAction::triggered, this, &QWidget::close);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *b1 = new QPushButton(QStringLiteral("Digitação de PH"), central);
    b1->setObjectName(QStringLiteral("btnDigitacaoPH"));
    auto *b2 = new QPushButton(QStringLiteral("Digitação de PH (sem esperar)"), central);
    b2->setObjectName(QStringLiteral("btnDigitacaoPHNaoModal"));
    connect(b1, &QPushButton::clicked, this, [this] { openDigitacaoPH(true); });
    connect(b2, &QPushButton::clicked, this, [this] { openDigitacaoPH(false); });
    layout->addWidget(b1);
    layout->addWidget(b2);
    layout->addStretch();
    setCentralWidget(central);

    m_status = new QLabel(this);
    statusBar()->addWidget(m_status);
    // The status text needs a live connection to read the user and database names from; without
    // one the label stays empty.
    if (PGconn *c = m_session->handle())
        m_status->setText(QStringLiteral("%1@%2  módulo %3")
                              .arg(QString::fromUtf8(PQuser(c)), QString::fromUtf8(PQdb(c)), m_module->fileName()));
}

bool HostShellWindow::synchronise()
{
    QString error;
    // The rows go in before DBSync is called, and a failed insert returns here, so the module is
    // never synchronised on rows that were not written.
    if (!m_session->writeHandOverRows(&error)) {
        showFailure(QStringLiteral("Gravação dos parâmetros da sessão"), error);
        return false;
    }
    try {
        m_module->dbSync(m_session->handle());
    } catch (const std::exception &e) {
        showFailure(QStringLiteral("DBSync"), QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        // A module may throw something that is not a std::exception; it carries no readable text,
        // so a fixed message stands in for it.
        showFailure(QStringLiteral("DBSync"), QStringLiteral("falha desconhecida"));
        return false;
    }
    return true;
}

void HostShellWindow::openDigitacaoPH(bool modal)
{
    try {
        m_module->openDigitacaoPH(modal);
    } catch (const std::exception &e) {
        showFailure(QStringLiteral("Digitação de PH"), QString::fromUtf8(e.what()));
    } catch (...) {
        showFailure(QStringLiteral("Digitação de PH"), QStringLiteral("falha desconhecida"));
    }
    // Emitted after a failure too, so whoever waits for the return (the quit-after-ph option) is
    // not left waiting when the module throws.
    emit digitacaoPHReturned(modal);
}

void HostShellWindow::shutdown()
{
    try {
        m_module->release();
    } catch (const std::exception &e) {
        // A failing LibExit is only logged, so the session is still closed below.
        qWarning("LibExit: %s", e.what());
    }
    m_session->close();
}

void HostShellWindow::closeEvent(QCloseEvent *event)
{
    // Windows the module left open (a list shown without waiting) must not keep the shell alive.
    event->accept();
    // The quit is queued so that this handler finishes first; app.exec() then returns in main,
    // which calls shutdown().
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void HostShellWindow::showFailure(const QString &what, const QString &message)
{
    qWarning("%s: %s", qPrintable(what), qPrintable(message));
    QMessageBox::critical(this, what, message);
}

} // namespace hostshell

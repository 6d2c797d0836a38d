// The ERP shell stand-in a plant runs: logs the operator in, opens the session, loads the pH
// module, hands it the session and offers "Digitação de PH".
//
//   host-shell [--settings FILE] [--module PATH] [--open-ph modal|nonmodal] [--quit-after-ph]
//
// The password never comes from the command line nor from the settings file: from a libpq
// password file of mode 600 named in the settings, or from the login dialog.
#include "HostSession.h"
#include "HostShellWindow.h"
#include "LoginDialog.h"
#include "ModuleLoader.h"
#include "ShellSettings.h"

#include "log/Log.h"
#include "log/LogSink.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

using namespace hostshell;

namespace {

QString defaultModulePath()
{
    const QString here = QCoreApplication::applicationDirPath();
    // Installed (or unpacked under another root): the module of the package, beside the shell's
    // own folder, never a path into the tree the package was built in.
    const QString installed = QDir::cleanPath(here + QStringLiteral("/" ZORLA_MODULE_INSTALLED_RELATIVE));
    if (QFileInfo::exists(installed))
        return installed;
    const QString buildDir = QFileInfo(QStringLiteral(ZORLA_SHELL_BUILD_DIR)).canonicalFilePath();
    if (!buildDir.isEmpty() && QFileInfo(here).canonicalFilePath() == buildDir)
        return QStringLiteral(ZORLA_MODULE_BUILD_PATH);
    const QString beside = here + QStringLiteral("/libdigitacaoph.so");
    return QFileInfo::exists(beside) ? beside : installed;
}

// The station user's working folder, where the module keeps its files and, without a journal,
// its log: ZORLA_WORK_DIR, else <temp>/QUILLORA-<user> (the module's own rule).
QString workingFolder()
{
    QString dir = qEnvironmentVariable("ZORLA_WORK_DIR");
    if (dir.trimmed().isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/QUILLORA-") + qEnvironmentVariable("USER", QStringLiteral("zorla"));
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return dir;
}

int fail(const QString &message, bool interactive)
{
    qCCritical(logSession).noquote() << "host-shell:" << message;
    if (interactive)
        QMessageBox::critical(nullptr, QStringLiteral("Zorla ERP"), message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("host-shell"));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zorla ERP shell: opens the session and runs the pH module"));
    parser.addHelpOption();
    QCommandLineOption settingsOpt(QStringLiteral("settings"),
                                   QStringLiteral("INI file with [session] and [module] (default: $ZORLA_SETTINGS, "
                                                  "/etc/zorla/host-shell.ini, ~/.config/zorla/host-shell.ini)."),
                                   QStringLiteral("file"));
    QCommandLineOption moduleOpt(QStringLiteral("module"), QStringLiteral("Path of libdigitacaoph.so."),
                                 QStringLiteral("path"));
    QCommandLineOption openOpt(QStringLiteral("open-ph"), QStringLiteral("Open Digitação de PH at start: modal or nonmodal."),
                               QStringLiteral("mode"));
    QCommandLineOption quitOpt(QStringLiteral("quit-after-ph"),
                               QStringLiteral("Quit (LibExit, unload) when Ex_F_DigitacaoPH returns."));
    parser.addOptions({settingsOpt, moduleOpt, openOpt, quitOpt});
    parser.process(app);

    const QString openMode = parser.value(openOpt);
    if (!openMode.isEmpty() && openMode != QLatin1String("modal") && openMode != QLatin1String("nonmodal"))
        return fail(QStringLiteral("--open-ph takes modal or nonmodal"), false);

    ShellSettings settings;
    const QString path = parser.isSet(settingsOpt) ? parser.value(settingsOpt) : ShellSettings::defaultPath();
    QString warning;
    if (QFileInfo::exists(path))
        settings = ShellSettings::fromFile(path, &warning);
    else if (parser.isSet(settingsOpt))
        return fail(QStringLiteral("settings file %1 not found").arg(path), false);
    settings.applyEnvironment();
    if (!settings.log.isEmpty())
        qputenv("ZORLA_LOG", settings.log.toUtf8()); // the module's sink reads it when it loads
    // The shell's messages and, once it is loaded, the module's go to the same place.
    zorla::log::LogSink::install(zorla::log::LogSink::fromEnvironment(workingFolder()));
    if (!warning.isEmpty())
        qCWarning(logSession).noquote() << "host-shell:" << warning;
    if (parser.isSet(moduleOpt))
        settings.modulePath = parser.value(moduleOpt);
    if (settings.modulePath.isEmpty())
        settings.modulePath = defaultModulePath();

    // With a user named, the password file (or a trusted socket) may be all it takes; otherwise,
    // or when the server refuses, the login dialog asks.
    HostSession session;
    QString error;
    if (settings.user.isEmpty() || !session.open(settings, &error)) {
        const QString target = QStringLiteral("%1 (%2)").arg(settings.database, settings.host);
        LoginDialog login(target, settings.user);
        if (!error.isEmpty())
            login.setError(error);
        for (;;) {
            if (login.exec() != QDialog::Accepted)
                return 0;
            settings.user = login.user();
            settings.password = login.password();
            if (session.open(settings, &error))
                break;
            login.setError(error);
        }
    }
    settings.password.clear();
    qCInfo(logSession).noquote() << "host-shell: session open for" << settings.user << "on" << settings.host
                                 << "database" << settings.database << "as" << settings.effectiveApplicationName();

    ModuleLoader module;
    if (!module.load(settings.modulePath, &error))
        return fail(error, true);

    int rc = 0;
    {
        HostShellWindow window(&session, &module);
        if (!window.synchronise()) {
            window.shutdown();
            return 1;
        }
        if (parser.isSet(quitOpt)) {
            QObject::connect(&window, &HostShellWindow::digitacaoPHReturned, &app, [] {
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            });
        }
        window.show();
        if (!openMode.isEmpty()) {
            const bool modal = openMode == QLatin1String("modal");
            QTimer::singleShot(0, &window, [&window, modal] { window.openDigitacaoPH(modal); });
        }
        rc = app.exec();
        // LibExit and unload before the session closes and before the application object goes.
        window.shutdown();
    }
    return rc;
}

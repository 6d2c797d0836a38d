#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

class QWidget;

struct pg_conn;
typedef struct pg_conn PGconn;

namespace zorla {

// The module's life as the host drives it through the three exported entry points
// (ModuleExports.cpp is a thin C layer over these). Everything runs on the host's UI thread.
//
// Load-time initialisation: the module is loaded into a process whose QApplication belongs to the
// host, and the screens plugged in by other folders register their factories from static
// initialisers whose order against ours is unspecified. So nothing is built while the library is
// being loaded: the first call of any entry point runs the initialisation (singletons in their
// order, the data module last), before doing its own work. The host cannot observe the difference:
// it can call nothing in between.
class ModuleHost
{
public:
    // The load-time initialisation; does nothing when it already ran. Widget singletons need the
    // host's QApplication: without one they are made at the next call that has it.
    static void ensureLoaded();
    static bool isLoaded();

    // Adopts the host's session (never closing it), consumes the "*BDE*" rows of
    // zorla.zorla_session into Database1's parameter list, selects the language (with Qt's own
    // texts in it) and the plant's number and date formats ("LOCALE", pt_BR by default).
    // Database failures propagate as DbError.
    static void DBSync(PGconn *databaseHandle);

    // Makes a new chamber closing list. Modal: after the clock check, shows it and waits, then
    // frees it. Not modal: shows it and returns at once; the list stays until LibExit.
    static void Ex_F_DigitacaoPH(bool modal);

    // Frees what the module made, the data module last, clearing each global first. A later entry
    // point call initialises the module again.
    static void LibExit();

    // The clock rule of the modal opening: more than 3 hours apart either way refuses; exactly
    // 3 hours is still accepted. Both times are wall-clock readings compared field by field.
    static bool relogioAceito(const QDateTime &servidor, const QDateTime &local);
    // The workstation's clock as the check reads it: to the second, like the server's.
    static QDateTime relogioLocal();
    static QString mensagemRelogio()
    {
        return QCoreApplication::translate("zorla::ModuleHost", "Data/hora do servidor é muito diferente do computador local.");
    }
    static QString mensagemSemTela()
    {
        return QCoreApplication::translate("zorla::ModuleHost", "A tela Digitação de PH não está disponível neste módulo.");
    }

    // Lists opened without waiting that are still alive (they are freed by LibExit).
    static QList<QWidget *> listasNaoModais();
};

} // namespace zorla

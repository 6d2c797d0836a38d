/*
 * Turns a caught exception into something that can be shown, and passes it to one installed
 * handler. Guard::handle drops Abort silently, describes anything else through DescricaoFalha::de
 * and calls the handler with the result. A per-thread depth counter marks that a failure is being
 * presented, so a second one arriving meanwhile takes a plainer route through Dialogs::error.
 * Handler access is guarded by a mutex that is released before the handler runs.
 */
#include "errors/Guard.h"

#include "db/DbError.h"
#include "db/SessaoPerdida.h"
#include "dialogs/Dialogs.h"
#include "log/Log.h"

#include <QDebug>
#include <QMutex>

namespace zorla {

namespace {

QMutex &handlerMutex()
{
    static QMutex m;
    return m;
}

Guard::Handler &handlerRef()
{
    static Guard::Handler h;
    return h;
}

// A failure while presenting a failure must not recurse into the presenter forever.
thread_local int presenting = 0;

} // namespace

// Unwinds the current action without a message: handle recognises Abort and returns before logging
// or presenting anything.
void abortar()
{
    throw Abort();
}

void Guard::setHandler(Handler handler)
{
    QMutexLocker lock(&handlerMutex());
    handlerRef() = std::move(handler);
}

bool Guard::hasHandler()
{
    QMutexLocker lock(&handlerMutex());
    return bool(handlerRef());
}

// Rethrowing is the way to learn the type held by an exception_ptr. A null pointer counts as not
// an abort.
bool Guard::isAbort(std::exception_ptr failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const Abort &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString Guard::rawText(std::exception_ptr failure)
{
    if (!failure)
        return QString();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Falha desconhecida");
    }
}

// A null failure gives a description with empty text. Types other than the two below keep only the
// raw text, with the database fields left at their initial values.
DescricaoFalha DescricaoFalha::de(std::exception_ptr failure)
{
    DescricaoFalha d(Guard::rawText(failure));
    if (!failure)
        return d;
    try {
        // Handlers are tried in order, so a lost session is matched before the general database
        // error; only this branch sets sessaoPerdida and episodio.
        std::rethrow_exception(failure);
    } catch (const SessaoPerdida &e) {
        d.sqlState = e.sqlState();
        d.detalhe = e.textoServidor();
        d.comando = e.statement();
        d.sessaoPerdida = true;
        d.episodio = e.episodio();
    } catch (const DbError &e) {
        d.sqlState = e.sqlState();
        d.detalhe = e.detail();
        d.dica = e.hint();
        d.contexto = e.context();
        d.comando = e.statement();
    } catch (...) {
    }
    return d;
}

// Being noexcept, any exception leaving this method would end the program, which is why each call
// that presents something sits in its own try block.
void Guard::handle(std::exception_ptr failure) noexcept
{
    if (!failure || isAbort(failure))
        return;
    const QString raw = rawText(failure);
    Handler handler;
    {
        QMutexLocker lock(&handlerMutex());
        // Copied under the lock and called after it, so the handler may itself call setHandler or
        // hasHandler without deadlocking.
        handler = handlerRef();
    }
    if (!handler || presenting > 0) {
        qCWarning(logScreens).noquote() << "unhandled failure:" << raw;
        // With no handler installed and nothing being presented, the failure is only logged; the
        // plain error dialog is for a failure raised inside a presentation.
        if (presenting > 0) {
            try {
                Dialogs::error(raw);
            } catch (...) {
            }
        }
        return;
    }
    ++presenting;
    try {
        handler(DescricaoFalha::de(failure));
    } catch (...) {
        const QString inner = rawText(std::current_exception());
        // An Abort thrown by the handler ends the presentation quietly. For anything else the user
        // is shown the first failure, while the inner one goes to the log.
        if (!isAbort(std::current_exception())) {
            qCWarning(logScreens).noquote() << "failure while presenting" << raw << ":" << inner;
            try {
                Dialogs::error(raw);
            } catch (...) {
            }
        }
    }
    // Reached on every path, since the catch blocks above let nothing through. Were it skipped,
    // later failures on this thread would bypass the handler.
    --presenting;
}

} // namespace zorla

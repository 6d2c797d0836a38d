/*
 * Routes each message or question to the installed presenter, or answers it without a window from
 * a queue or from the request's default. All calls end in show, which takes what it needs from one
 * shared, mutex-guarded state and then acts with the lock released. The test hooks change that
 * same state, so what they queue or record is global to the process and stays until cleared.
 */
#include "dialogs/Dialogs.h"

#include "log/Log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QQueue>
#include <QStringList>
#include <QTimer>

namespace zorla {

namespace {

struct State
{
    QMutex mutex;
    Dialogs::Presenter presenter;
    QQueue<Dialogs::Answer> next;
    QList<Dialogs::Request> shown;
    bool recording = false;
    int modalWait = 0;
};

// Built on first use, so a message shown during static initialisation of another unit still finds
// a constructed state.
State &state()
{
    static State s;
    return s;
}

// Returns at once for a zero wait or when there is no application object, since an event loop
// needs one.
void esperarComoModal(int ms)
{
    if (ms <= 0 || !QCoreApplication::instance())
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void Dialogs::setPresenter(Presenter presenter)
{
    QMutexLocker lock(&state().mutex);
    state().presenter = std::move(presenter);
}

// A queued answer wins even over an installed presenter; next comes the presenter, and last the
// default answer.
Dialogs::Answer Dialogs::show(const Request &request)
{
    // Every failure an operator is shown is in the station's log for IT; the error window logs
    // its own (with the technical text), and floor messages are the capture's refusals.
    switch (request.kind) {
    case Kind::Warning:
    case Kind::Error:
        qCWarning(logScreens).noquote() << "shown:" << request.caption << "|" << request.text;
        break;
    case Kind::FloorMessage:
        qCInfo(logScreens).noquote() << "floor message:" << request.text;
        break;
    default:
        break;
    }
    Presenter presenter;
    Answer answer = request.defaultAnswer;
    bool daFila = false;
    int espera = 0;
    {
        QMutexLocker lock(&state().mutex);
        State &s = state();
        if (s.recording || !s.presenter)
            s.shown.append(request);
        // Any kind of request takes the next answer, plain messages included. With only No queued,
        // a warning followed by a confirmation uses the No on the warning, and the confirmation is
        // left to the presenter or its default.
        if (!s.next.isEmpty()) {
            answer = s.next.dequeue();
            daFila = true;
        }
        // Copied so that it runs outside the lock. A message box runs an event loop in which other
        // code may call show again, and the mutex is not recursive: holding it would deadlock.
        presenter = s.presenter;
        espera = s.modalWait;
    }
    if (presenter && !daFila)
        return presenter(request);
    // Also outside the lock, because input handled during the wait may itself show a message.
    esperarComoModal(espera);
    return answer;
}

void Dialogs::information(const QString &text, const QString &caption)
{
    show({Kind::Information, caption, text, Buttons::Ok, Answer::Ok});
}

void Dialogs::warning(const QString &text, const QString &caption)
{
    show({Kind::Warning, caption, text, Buttons::Ok, Answer::Ok});
}

void Dialogs::error(const QString &text, const QString &caption)
{
    show({Kind::Error, caption, text, Buttons::Ok, Answer::Ok});
}

// With neither a presenter nor a queued answer, defaultAnswer is the result. As it is Yes unless
// given, a headless run agrees to such questions; pass No where that would do harm.
Dialogs::Answer Dialogs::confirm(const QString &text, Answer defaultAnswer, const QString &caption)
{
    return show({Kind::Confirmation, caption, text, Buttons::YesNo, defaultAnswer});
}

Dialogs::Answer Dialogs::confirmWithCancel(const QString &text, Answer defaultAnswer, const QString &caption)
{
    return show({Kind::Confirmation, caption, text, Buttons::YesNoCancel, defaultAnswer});
}

// Switching off drops the recorded requests but keeps queued answers, which would still be used by
// later requests. Without a presenter, recording goes on regardless.
void Dialogs::setRecording(bool on)
{
    QMutexLocker lock(&state().mutex);
    state().recording = on;
    if (!on)
        state().shown.clear();
}

bool Dialogs::recording()
{
    QMutexLocker lock(&state().mutex);
    return state().recording;
}

void Dialogs::setModalWait(int ms)
{
    QMutexLocker lock(&state().mutex);
    state().modalWait = ms;
}

void Dialogs::setNextAnswer(Answer answer)
{
    QMutexLocker lock(&state().mutex);
    state().recording = true;
    state().next.enqueue(answer);
}

// Turns recording on even when the queue was already empty, as clearShown does.
void Dialogs::clearNextAnswers()
{
    QMutexLocker lock(&state().mutex);
    state().recording = true;
    state().next.clear();
}

int Dialogs::pendingAnswers()
{
    QMutexLocker lock(&state().mutex);
    return state().next.size();
}

// Returns a copy taken under the lock, so the caller can walk it while further requests arrive.
QList<Dialogs::Request> Dialogs::shown()
{
    QMutexLocker lock(&state().mutex);
    return state().shown;
}

QStringList Dialogs::shownTexts()
{
    QMutexLocker lock(&state().mutex);
    QStringList texts;
    for (const auto &r : state().shown)
        texts << r.text;
    return texts;
}

void Dialogs::clearShown()
{
    QMutexLocker lock(&state().mutex);
    state().recording = true;
    state().shown.clear();
}

} // namespace zorla

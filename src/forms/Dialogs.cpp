/*
 * Lets code ask for a message or a confirmation without knowing how it is displayed. The helpers
 * build a Request and pass it to show, which records it and takes its answer from the first source
 * available: the queue, the presenter, or the request's default. One mutex guards the shared
 * state, which lets a test queue answers beforehand and read the requests afterwards.
 */
#include "forms/Dialogs.h"

#include <QMutex>
#include <QQueue>
#include <QStringList>

namespace zorla {

namespace {

struct State
{
    QMutex mutex;
    Dialogs::Presenter presenter;
    QQueue<Dialogs::Answer> next;
    QList<Dialogs::Request> shown;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void Dialogs::setPresenter(Presenter presenter)
{
    QMutexLocker lock(&state().mutex);
    state().presenter = std::move(presenter);
}

Dialogs::Answer Dialogs::show(const Request &request)
{
    // The presenter is copied under the lock and called after it is released. It may open another
    // dialog while it runs, and locking the non-recursive mutex again on the same thread would
    // deadlock.
    Presenter presenter;
    {
        QMutexLocker lock(&state().mutex);
        state().shown.append(request);
        // Each queued answer serves one call, in order: with two queued, the third call reaches
        // the presenter.
        if (!state().next.isEmpty())
            return state().next.dequeue();
        presenter = state().presenter;
    }
    if (presenter)
        return presenter(request);
    return request.defaultAnswer;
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

Dialogs::Answer Dialogs::confirm(const QString &text, Answer defaultAnswer, const QString &caption)
{
    return show({Kind::Confirmation, caption, text, Buttons::YesNo, defaultAnswer});
}

Dialogs::Answer Dialogs::confirmWithCancel(const QString &text, Answer defaultAnswer, const QString &caption)
{
    return show({Kind::Confirmation, caption, text, Buttons::YesNoCancel, defaultAnswer});
}

void Dialogs::setNextAnswer(Answer answer)
{
    QMutexLocker lock(&state().mutex);
    state().next.enqueue(answer);
}

void Dialogs::clearNextAnswers()
{
    QMutexLocker lock(&state().mutex);
    state().next.clear();
}

int Dialogs::pendingAnswers()
{
    QMutexLocker lock(&state().mutex);
    return state().next.size();
}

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
    state().shown.clear();
}

} // namespace zorla

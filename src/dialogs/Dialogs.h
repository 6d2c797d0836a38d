#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zorla {

// Every warning, confirmation and floor message of the module goes through here, from screens
// and from core code alike (a port that cannot open warns from the devices layer). The UI library
// installs the presenter that shows real message boxes; tests queue the answers they want with
// setNextAnswer and read back what was shown, so no test ever waits on a modal box.
//
// Requests are recorded only under test: a station shows thousands of floor messages in a shift,
// and nothing reads them back there. Recording starts when a test uses a hook (setRecording,
// setNextAnswer, clearShown, clearNextAnswers), and while no presenter is installed (a headless
// run, where the record is all there is of a message).
class Dialogs
{
public:
    // FailureMessage: the error window of an unhandled failure (its text is the ERP's translation).
    enum class Kind { Information, Warning, Error, Confirmation, FloorMessage, FailureMessage };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Buttons { Ok, YesNo, YesNoCancel };

    struct Request
    {
        Kind kind = Kind::Warning;
        QString caption;
        QString text;
        Buttons buttons = Buttons::Ok;
        Answer defaultAnswer = Answer::Ok;
        int fontSize = 0;      // floor messages: 0 = the window's own default
        bool errorSound = false; // floor messages: play the station's error sound
    };

    using Presenter = std::function<Answer(const Request &)>;

    // The UI library installs the widget presenter; without one, requests are only recorded.
    static void setPresenter(Presenter presenter);

    static Answer show(const Request &request);

    static void information(const QString &text, const QString &caption = QString());
    static void warning(const QString &text, const QString &caption = QString());
    static void error(const QString &text, const QString &caption = QString());
    // Yes/No question; defaultAnswer is what Enter picks.
    static Answer confirm(const QString &text, Answer defaultAnswer = Answer::Yes,
                          const QString &caption = QString());
    static Answer confirmWithCancel(const QString &text, Answer defaultAnswer = Answer::Yes,
                                    const QString &caption = QString());

    // Test hooks. Queued answers are used first-in first-out instead of showing anything.
    static void setRecording(bool on);
    static bool recording();
    static void setNextAnswer(Answer answer);
    static void clearNextAnswers();
    static int pendingAnswers();
    // Every request seen since the last clearShown, shown or answered from the queue.
    static QList<Request> shown();
    static QStringList shownTexts();
    static void clearShown();
    // A real message box runs the event loop until it is answered, so device input keeps arriving
    // while it is up. With a wait set (ms), a request answered without a window (from the queue or
    // by its default) first runs the event loop for that long, as a floor user who reads before
    // pressing Ok. 0 answers at once.
    static void setModalWait(int ms);
};

} // namespace zorla

/*
 * Drives a numeric line edit in a real, active window with key presses and focus changes, then
 * checks its text, value, selection and signals. init() builds a new window for each test and data
 * row, with a plain line edit beside the numeric one to take the focus, and cleanup() deletes it,
 * so nothing typed carries over. The tests go from single keys to formatting, the range check on
 * leaving, and reading and writing the value. Expected texts use the Brazilian comma and dot, so
 * the locale is set before any widget exists.
 */
#include "forms/widgets/TNumEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using zorla::TNumEdit;

class NumEditTest : public QObject
{
    Q_OBJECT
private:
    // Parent of both edits: deleting it frees them too, so edit and other are valid only between
    // init() and cleanup().
    QWidget *window = nullptr;
    TNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;

    // Focus may arrive a little later, so this waits for it. A timeout marks the test failed but
    // returns only from this helper; the caller goes on.
    void focusEdit()
    {
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void init()
    {
        window = new QWidget;
        auto *l = new QVBoxLayout(window);
        edit = new TNumEdit(window);
        other = new QLineEdit(window);
        l->addWidget(edit);
        l->addWidget(other);
        window->show();
        // Widgets get keyboard focus only in the active window, so each test depends on the wait
        // that follows.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void keys_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret"); // -1: whole text selected (as after getting the focus)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("refusals");

        QTest::newRow("typed number replaces the selected text") << 2 << "0,00" << -1 << "1234,5" << "1234,5" << 0;
        QTest::newRow("dot becomes the comma separator") << 2 << "0,00" << -1 << "12.5" << "12,5" << 0;
        // The digits 1,23 fill both decimals; the 4 is refused and counted once.
        QTest::newRow("third decimal at the end refused") << 2 << "0,00" << -1 << "1,234" << "1,23" << 1;
        // The caret stands just after the comma. Inserting 9 makes 1,923, and the last digit falls
        // off to keep two decimals.
        QTest::newRow("digit inside complete decimals drops the last one") << 2 << "1,23" << 2 << "9" << "1,92" << 0;
        // The a, the blank and the b are each refused, which makes three.
        QTest::newRow("letters and blanks refused") << 2 << "0,00" << -1 << "1a b2" << "12" << 3;
        QTest::newRow("minus switches a positive value negative") << 2 << "12,00" << 5 << "-" << "-12,00" << 0;
        QTest::newRow("minus twice gives the value back") << 2 << "12,00" << 5 << "--" << "12,00" << 0;
        QTest::newRow("minus on zero changes nothing") << 2 << "0,00" << 4 << "-" << "0,00" << 0;
        QTest::newRow("minus with the whole text selected does nothing") << 2 << "12,00" << -1 << "-" << "12,00" << 0;
        QTest::newRow("digit before the sign of a negative value refused") << 2 << "-12,00" << 0 << "5" << "-12,00" << 1;
        // The comma typed at the start jumps past the existing one; the 5 then lands there, and
        // 12,534 is cut to 12,53.
        QTest::newRow("second separator only moves the caret") << 2 << "12,34" << 0 << ",5" << "12,53" << 0;
        // A comma after the 1 gives 1,2345, of which two decimals remain.
        QTest::newRow("new separator cuts the text to the decimals") << 2 << "12345" << 1 << "," << "1,23" << 0;
        QTest::newRow("no separator without decimals") << 0 << "12" << 2 << ",3" << "123" << 1;
    }

    void keys()
    {
        QFETCH(int, decimals);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, refusals);

        // Decimals come first because changing them rewrites the text, and focus comes before
        // setText() because entering the edit also rewrites and selects it. The case's own text
        // and caret are set last.
        edit->setDecimals(decimals);
        focusEdit();
        edit->setText(start);
        if (caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(caret);
        // Created after the setup, so it counts only refusals caused by the typed keys.
        QSignalSpy refused(edit, &TNumEdit::refused);
        for (QChar c : typed)
            QTest::keyClick(edit, c.toLatin1());
        QCOMPARE(edit->text(), expected);
        QCOMPARE(refused.count(), refusals);
    }

    // The caret keeps its distance from the end: 3 places from the end of 12,00 is position 2, and
    // in the longer -12,00 it is position 3.
    void minusKeepsCaretFromTheEnd()
    {
        focusEdit();
        edit->setText(QStringLiteral("12,00"));
        edit->setCursorPosition(2);
        QTest::keyClick(edit, '-');
        QCOMPARE(edit->text(), QStringLiteral("-12,00"));
        QCOMPARE(edit->cursorPosition(), 3);
    }

    // text() holds what was typed, while displayText() gives the formatted form even during
    // editing. On return to the edit the text itself has been padded to two decimals, without the
    // thousands dot.
    void formattedWithoutFocus()
    {
        focusEdit();
        QTest::keyClicks(edit, QStringLiteral("1234,5"));
        QCOMPARE(edit->displayText(), QStringLiteral("1.234,50"));
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(edit->value(), 1234.5);
        QCOMPARE(edit->displayText(), QStringLiteral("1.234,50"));
        edit->setShowSeparator(false);
        QCOMPARE(edit->displayText(), QStringLiteral("1234,50"));
        // Back in the box the plain number is shown, selected whole.
        focusEdit();
        QCOMPARE(edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(edit->selectedText(), QStringLiteral("1234,50"));
    }

    // Both limits are inclusive: with a range of 0 to 90, typing 90 or 0 lets the focus go and 95
    // holds it.
    void rangeBlocksLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("canLeave");
        QTest::newRow("above the maximum is held") << "95" << false;
        QTest::newRow("the maximum itself leaves") << "90" << true;
        QTest::newRow("the minimum itself leaves") << "0" << true;
    }

    void rangeBlocksLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(bool, canLeave);
        edit->setMinValue(0);
        edit->setMaxValue(90);
        QSignalSpy out(edit, &TNumEdit::outOfRange);
        focusEdit();
        QTest::keyClicks(edit, typed);
        other->setFocus(Qt::TabFocusReason);
        // Pending events are processed first, so the check sees where the focus finally rests.
        QCoreApplication::processEvents();
        QCOMPARE(edit->hasFocus(), !canLeave);
        QCOMPARE(out.count(), canLeave ? 0 : 1);
        // The refused text is left selected, so the next key replaces it.
        if (!canLeave)
            QCOMPARE(edit->selectedText(), edit->text());
    }

    // setText() puts in text that typing would refuse, so value() must cope with it: in 1,2,3 the
    // second comma is skipped and the digits go on as decimals, giving 1.23.
    void valueFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("pasted letters keep the digits") << "ab12c,3x" << 12.3;
        QTest::newRow("thousands separators ignored") << "1.234.567,89" << 1234567.89;
        QTest::newRow("only the first separator counts") << "1,2,3" << 1.23;
        QTest::newRow("negative zero is zero") << "-0,00" << 0.0;
        QTest::newRow("leading minus makes it negative") << "-7,5" << -7.5;
        QTest::newRow("empty is zero") << "" << 0.0;
    }

    void valueFromText()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        edit->setText(text);
        QCOMPARE(edit->value(), value);
    }

    // Rounding to two decimals is lasting: after -3,14, asking for three gives -3,140 and not
    // -3,142.
    void valueAndDecimalsRewriteText()
    {
        edit->setValue(-3.14159);
        QCOMPARE(edit->text(), QStringLiteral("-3,14"));
        edit->setDecimals(3);
        QCOMPARE(edit->text(), QStringLiteral("-3,140"));
        edit->setValue(1234567.5);
        QCOMPARE(edit->text(), QStringLiteral("1234567,500"));
    }
};

QTEST_MAIN(NumEditTest)
#include "tst_TNumEdit.moc"

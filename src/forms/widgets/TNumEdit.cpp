/*
 * Edits a decimal number whose only storage is the line edit's text: value() parses that text on
 * demand and setValue writes it back with the fixed count of decimals. Key presses are filtered
 * one by one so that the sign, the separator and the decimals stay well formed. Gaining the focus
 * rewrites and selects the plain text, losing it checks the range, and painting without the focus
 * draws a grouped version that is not stored.
 */
#include "forms/widgets/TNumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zorla {

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

QChar TNumEdit::decimalSeparator() const
{
    const QString dp = locale().decimalPoint();
    return dp.isEmpty() ? QChar(u',') : dp.at(0);
}

// Characters that are neither digits nor the first separator are skipped, so grouped text reads
// too: with a comma as separator, "-1.234,50" keeps "1234.50" and gives -1234.5. Text without
// digits gives 0.
double TNumEdit::parse(const QString &text, QChar sep)
{
    QString kept;
    bool sepSeen = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if (c == sep && !sepSeen) {
            kept += u'.';
            sepSeen = true;
        }
    }
    if (kept.isEmpty() || kept == QLatin1String("."))
        return 0;
    const double v = kept.toDouble();
    if (v != 0 && text.startsWith(u'-'))
        return -v;
    return v;
}

double TNumEdit::value() const
{
    return parse(text(), decimalSeparator());
}

QString TNumEdit::fixedText(double v) const
{
    QLocale loc = locale();
    // Group separators are left out so that the key handling can count characters after the caret
    // or the separator as digits.
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', m_decimals);
}

void TNumEdit::setValue(double v)
{
    setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int d)
{
    const double v = value();
    m_decimals = qMax(0, d);
    // Lowering the decimals rounds the stored number: 1,26 at one decimal becomes 1,3, and going
    // back to two gives 1,30.
    setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool s)
{
    m_showSeparator = s;
    update();
}

bool TNumEdit::inRange() const
{
    if (m_min == 0 && m_max == 0)
        return true;
    const double v = value();
    return v >= m_min && v <= m_max;
}

QString TNumEdit::displayText() const
{
    if (!m_showSeparator)
        return fixedText(value());
    return locale().toString(value(), 'f', m_decimals);
}

bool TNumEdit::allSelected() const
{
    // False for an empty box, since nothing is selected there.
    return hasSelectedText() && selectedText().size() == text().size();
}

void TNumEdit::refuse()
{
    QApplication::beep();
    emit refused();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Tested first because the branch below refuses a Ctrl combination that carries a printable
    // character.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)
        || event->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Keys that type nothing (arrows, Home, Delete, Tab, F-keys) keep their editing meaning.
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace || (event->modifiers() & Qt::ControlModifier)
        || !typed.at(0).isPrint()) {
        if (event->key() == Qt::Key_Backspace && value() < 0 && cursorPosition() == 0 && !hasSelectedText()) {
            refuse();
            return;
        }
        if (!typed.isEmpty() && (event->modifiers() & Qt::ControlModifier) && typed.at(0).isPrint()) {
            refuse();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QChar sep = decimalSeparator();
    QChar c = typed.at(0);
    // Comma and point both stand for the locale's separator, whichever the keyboard or keypad
    // sends.
    if (c == u',' || c == u'.')
        c = sep;
    if (!(c.isDigit() && c.unicode() < 128) && c != sep && c != u'-') {
        refuse();
        return;
    }
    // A character put before the minus would cost the number its sign: "5-12" parses as 512.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != u'-') {
        refuse();
        return;
    }
    if (c == sep && m_decimals == 0) {
        refuse();
        return;
    }

    QString t = text();
    int caret = cursorPosition();

    if (c == u'-') {
        if (allSelected())
            return;
        // The caret is kept by its distance from the end, as the sign shifts the text: in "12,50"
        // with the caret at 1 the distance is 4, and in "-12,50" it lands at 2, still after the 1.
        const int fromEnd = t.size() - caret;
        const double v = value();
        if (v < 0) {
            if (t.startsWith(u'-'))
                t.remove(0, 1);
        } else if (v > 0) {
            t.prepend(u'-');
        } else {
            return;
        }
        setText(t);
        setCursorPosition(qMax(0, t.size() - fromEnd));
        return;
    }

    if (c == sep) {
        const int existing = t.indexOf(sep);
        // A second separator is not inserted; the key just moves the caret to the first decimal.
        if (existing >= 0 && !allSelected()) {
            deselect();
            setCursorPosition(existing + 1);
            return;
        }
        // The digits after the caret become decimals, so the excess is cut first: "12345" with the
        // caret at 2 and two decimals becomes "1234", then "12,34".
        if (existing < 0 && !hasSelectedText() && t.size() - caret > m_decimals) {
            t.truncate(caret + m_decimals);
            setText(t);
            setCursorPosition(caret);
        }
        insert(QString(sep));
        return;
    }

    // A digit.
    const int sepPos = t.indexOf(sep);
    // With the decimals full, a digit typed among them pushes the last one out: 7 typed at caret 2
    // in "1,25" cuts it to "1,2" and gives "1,72". At the end of the text there is no room, so the
    // digit is refused.
    if (sepPos >= 0 && !hasSelectedText() && caret > sepPos && t.size() - sepPos - 1 >= m_decimals) {
        if (caret >= t.size()) {
            refuse();
            return;
        }
        t.chop(1);
        setText(t);
        setCursorPosition(caret);
    }
    insert(QString(c));
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setText(fixedText(value()));
    selectAll();
    // A click gives the focus before the press is handled, and the press would drop this
    // selection; the flag tells mousePressEvent to make it again.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The click that brought the focus selects the whole text, like the tab key does.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Popups (a context menu) and window switches are not a real exit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        update();
        return;
    }
    if (!inRange()) {
        // A connected handler takes the place of the beep, so it is the one to tell the user.
        if (receivers(SIGNAL(outOfRange())) > 0)
            emit outOfRange();
        else
            QApplication::beep();
        // Taking the focus back inside the focus-out is what Qt allows for vetoing an exit: the
        // widget that was about to get it is not told.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    update();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Only the drawing is grouped: text() stays "1234,50" while a pt_BR box shows "1.234,50".
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    if (!isEnabled())
        p.setPen(Qt::gray);
    p.drawText(r, int(alignment()), displayText());
}

} // namespace zorla

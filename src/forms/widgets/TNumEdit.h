#pragma once

#include <QLineEdit>

namespace zorla {

// One-line edit for a decimal number with a fixed count of decimals. With the focus it shows the
// plain number and lets only a valid number be typed; without it, the number formatted with the
// locale's thousands separators. It refuses to lose the focus while its value is out of
// [MinValue, MaxValue] (both 0: no range). The decimal separator is the locale's.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double value() const;
    void setValue(double v);

    int decimals() const { return m_decimals; }
    void setDecimals(int d);

    double minValue() const { return m_min; }
    void setMinValue(double v) { m_min = v; }
    double maxValue() const { return m_max; }
    void setMaxValue(double v) { m_max = v; }
    bool inRange() const;

    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool s);

    Qt::Alignment numAlignment() const { return alignment(); }

    // What the box shows without the focus.
    QString displayText() const;
    QChar decimalSeparator() const;

    // Reads a number from a text by the box's rule: digits and the first decimal separator, the
    // sign from a leading "-" (a zero is never negative).
    static double parse(const QString &text, QChar decimalSeparator);

signals:
    // The user tried to leave the box with a value out of range (OnOutOfRange).
    void outOfRange();
    // A typed character was refused (a beep was given).
    void refused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refuse();
    QString fixedText(double v) const;
    bool allSelected() const;

    int m_decimals = 2;
    double m_min = 0;
    double m_max = 0;
    bool m_showSeparator = true;
    bool m_selectOnClick = false;
};

} // namespace zorla

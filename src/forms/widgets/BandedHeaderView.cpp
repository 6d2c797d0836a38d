/*
 * Paints a header in two levels by making the header taller and pushing banded sections down by
 * one caption row. The base class paints the sections first, through the overridden paintSection,
 * and paintEvent then draws the captions in the strip left free. sizeHint, paintSection and
 * paintEvent share bandHeight, so the three must keep agreeing on it.
 */
#include "forms/widgets/BandedHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace zorla {

BandedHeaderView::BandedHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    setDefaultAlignment(Qt::AlignCenter);
}

void BandedHeaderView::setBands(const QVector<Band> &bands)
{
    m_bands = bands;
    updateGeometry();
    viewport()->update();
}

void BandedHeaderView::addBand(const QString &caption, int firstColumn, int lastColumn)
{
    m_bands.append({caption, firstColumn, lastColumn});
    updateGeometry();
    viewport()->update();
}

int BandedHeaderView::bandOf(int column) const
{
    // Both ends are inclusive, and where bands overlap the first one added wins.
    for (int i = 0; i < m_bands.size(); ++i)
        if (column >= m_bands[i].firstColumn && column <= m_bands[i].lastColumn)
            return i;
    return -1;
}

int BandedHeaderView::bandHeight() const
{
    // Without bands the extra height is zero, so the header looks and measures like a plain one.
    return m_bands.isEmpty() ? 0 : fontMetrics().height() + 8;
}

QSize BandedHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + bandHeight());
    return s;
}

void BandedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QRect r = rect;
    // A column outside every band takes the full height of the header.
    if (bandOf(logicalIndex) >= 0)
        r.setTop(rect.top() + bandHeight());
    QHeaderView::paintSection(painter, r, logicalIndex);
}

void BandedHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (m_bands.isEmpty())
        return;
    QPainter p(viewport());
    const int h = bandHeight();
    for (const Band &b : m_bands) {
        // Inverted start values mark "no visible column": a band whose columns are all hidden
        // keeps left above right and is skipped below.
        int left = INT_MAX;
        int right = INT_MIN;
        for (int c = b.firstColumn; c <= b.lastColumn && c < count(); ++c) {
            if (isSectionHidden(c))
                continue;
            const int x = sectionViewportPosition(c);
            left = qMin(left, x);
            // With columns 2 to 4 each 80 wide from x = 100 and column 3 hidden, left is 100 and
            // right 260, so the caption is 160 wide.
            right = qMax(right, x + sectionSize(c));
        }
        if (left >= right)
            continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(left, 0, right - left, h);
        opt.section = 0;
        opt.text = b.caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }
}

} // namespace zorla

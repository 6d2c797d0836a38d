#pragma once

#include <QHeaderView>
#include <QVector>

namespace zorla {

// Horizontal header of a banded grid: a row of band captions ("Fechamento", "Abertura") above
// the column captions, each band spanning a run of adjacent columns.
class BandedHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    struct Band
    {
        QString caption;
        int firstColumn = 0;
        int lastColumn = 0;
    };

    explicit BandedHeaderView(QWidget *parent = nullptr);

    void setBands(const QVector<Band> &bands);
    void addBand(const QString &caption, int firstColumn, int lastColumn);
    const QVector<Band> &bands() const { return m_bands; }
    // Band of a column, -1 when it belongs to none.
    int bandOf(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int bandHeight() const;
    QVector<Band> m_bands;
};

} // namespace zorla

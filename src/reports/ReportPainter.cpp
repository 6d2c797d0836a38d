/*
 * Paints a tabular report by measuring its texts with the target device's own font metrics, so row
 * heights and page breaks follow from the device's resolution. gravarPdf and imprimir both end in
 * imprimirPaginas, which sets the page layout, opens the pages and lets paginar do the drawing.
 * The const painting methods only read the public fields, which therefore have to be filled in
 * beforehand.
 */
#include "reports/ReportPainter.h"

#include "reports/PaginasRelatorio.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace zorla {

ReportPainter::ReportPainter()
{
    setPagina(QPageLayout::Portrait, 6.35, 6.35, 6.35, 19.05);
}

void ReportPainter::setPagina(QPageLayout::Orientation orientacao, double topo, double esquerda, double direita,
                              double baixo)
{
    // QMarginsF takes left, top, right, bottom, unlike this method's own order. The whole layout
    // is replaced, paper size included.
    pagina = QPageLayout(QPageSize(QPageSize::A4), orientacao, QMarginsF(esquerda, topo, direita, baixo),
                         QPageLayout::Millimeter);
}

bool ReportPainter::gravarPdf(const QString &caminho) const
{
    QPdfWriter pdf(caminho);
    // Set before painting because paginar derives its scale from it: 300 dpi gives about 11.8
    // units per millimetre.
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Zorla"));
    pdf.setTitle(titulo);
    return imprimirPaginas(pdf) > 0;
}

int ReportPainter::imprimirPaginas(QPagedPaintDevice &device) const
{
    // Must come before paginar, which reads the printable width and height from the device.
    device.setPageLayout(pagina);
    PaginasRelatorio paginas(device);
    if (!paginas.iniciar())
        return 0;
    paginar(device, paginas);
    return paginas.terminar();
}

// Works in device units with y as the running position. Column positions are computed once, then
// each row is measured, moved to a new page if it would enter the footer space, and drawn.
void ReportPainter::paginar(QPagedPaintDevice &device, PaginasRelatorio &paginas) const
{
    const double mm = device.logicalDpiX() / 25.4;
    const QRectF area(0, 0, device.width(), device.height()); // the printable area, inside the margins
    const QDateTime quando = emissao.isValid() ? emissao : QDateTime::currentDateTime();
    const double gap = 1.0 * mm;

    auto fonte = [&](double pontos, bool negrito = false, bool italico = false) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setPointSizeF(pontos);
        f.setBold(negrito);
        f.setItalic(italico);
        return f;
    };
    const QFont fTitulo = fonte(14, true);
    const QFont fRotulo = fonte(9, false, true);
    const QFont fValor = fonte(9);
    const QFont fColuna = fonte(8);
    const QFont fDetalhe = fonte(fonteDetalhe);
    const QFont fRodape = fonte(9);

    // Column lefts and widths in device units.
    QVector<double> esquerda, largura;
    double x = 0;
    for (const Coluna &c : colunas) {
        double w = c.largura * mm;
        // With 197.3 mm printable and columns of 60, 40 and 20 mm, the last one grows to 97.3 mm.
        // It never gets narrower than its own setting.
        if (&c == &colunas.last())
            w = qMax(w, area.width() - x); // the last column takes what is left
        esquerda << x;
        largura << w;
        x += w;
    }

    // The footer needs one text line plus two gaps; no row should start if its bottom would pass
    // limite.
    const double alturaRodape = QFontMetricsF(fRodape, &device).height() + 2 * gap;
    const double limite = area.bottom() - alturaRodape;

    double y = 0;
    // A pointer because the painter can change with the page; the lambdas below capture it by
    // reference and so follow the change.
    QPainter *p = &paginas.pintor();

    // Leaves y at the first free position under the header and the painter with a header font, so
    // the detail font must be set again afterwards.
    auto cabecalhoPagina = [&] {
        y = 0;
        p->setPen(Qt::black);
        p->setFont(fTitulo);
        const double hTitulo = QFontMetricsF(fTitulo, &device).height();
        p->drawText(QRectF(area.width() / 2, y, area.width() / 2, hTitulo), Qt::AlignRight | Qt::AlignVCenter, titulo);
        y += hTitulo + gap;
        for (const LinhaCabecalho &l : cabecalho) {
            p->setFont(fRotulo);
            const QFontMetricsF fm(fRotulo, &device);
            // Each value starts right after its own label, so values of different lines are not
            // aligned with each other.
            const double wr = fm.horizontalAdvance(l.rotulo) + gap;
            p->drawText(QRectF(0, y, wr, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, l.rotulo);
            p->setFont(fValor);
            p->drawText(QRectF(wr + gap, y, area.width() - wr, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, l.valor);
            y += fm.height();
        }
        y += gap;
        p->drawLine(QPointF(0, y), QPointF(area.width(), y));
        y += gap;
        // Without columns, both the captions and the second rule are left out.
        if (!colunas.isEmpty()) {
            p->setFont(fColuna);
            const double h = QFontMetricsF(fColuna, &device).height();
            for (int i = 0; i < colunas.size(); ++i)
                p->drawText(QRectF(esquerda[i] + gap, y, largura[i] - 2 * gap, h),
                           colunas[i].alinhamento | Qt::AlignVCenter, colunas[i].titulo);
            y += h + gap;
            p->drawLine(QPointF(0, y), QPointF(area.width(), y));
            y += gap;
        }
    };
    auto rodapePagina = [&] {
        p->setFont(fRodape);
        const QFontMetricsF fm(fRodape, &device);
        const double yr = area.bottom() - fm.height();
        p->drawText(QRectF(0, yr, area.width() / 2, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, rodape);
        const QString direita = rotuloEmissao + u' ' + quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral("    ")
                                + rotuloPagina + u' ' + QString::number(paginas.numero());
        p->drawText(QRectF(area.width() / 2, yr, area.width() / 2, fm.height()), Qt::AlignRight | Qt::AlignVCenter, direita);
    };

    cabecalhoPagina();
    p->setFont(fDetalhe);
    const QFontMetricsF fmd(fDetalhe, &device);
    for (const QStringList &linha : linhas) {
        // A row starts at one text line, so it keeps that height even when its texts are empty.
        double h = fmd.height();
        for (int i = 0; i < colunas.size(); ++i) {
            if (!colunas[i].multilinha)
                continue;
            // The huge height lets the text wrap by width alone. value(i) gives an empty text when
            // the row has fewer entries than there are columns.
            const QRectF r = fmd.boundingRect(QRectF(0, 0, largura[i] - 2 * gap, 1e9),
                                              Qt::TextWordWrap | Qt::AlignLeft, linha.value(i));
            // The tallest cell sets the height: texts of one and three lines make a three-line
            // row, with the shorter text at the top.
            h = qMax(h, r.height());
        }
        // The whole row is measured before this test, so a row that does not fit moves on complete
        // instead of being split.
        if (y + h > limite && y > 0) {
            rodapePagina();
            paginas.novaPagina();
            // novaPagina may have destroyed the previous painter, so the pointer is renewed before
            // the header is drawn.
            p = &paginas.pintor();
            cabecalhoPagina();
            p->setFont(fDetalhe);
        }
        for (int i = 0; i < colunas.size(); ++i) {
            const int flags = int(colunas[i].alinhamento) | Qt::AlignTop | (colunas[i].multilinha ? Qt::TextWordWrap : 0);
            p->drawText(QRectF(esquerda[i] + gap, y, largura[i] - 2 * gap, h), flags, linha.value(i));
        }
        y += h + gap / 2;
    }
    // The loop closes only the pages it leaves, so the last one, or the sole page of an empty
    // report, gets its footer here.
    rodapePagina();
}

} // namespace zorla

/*
 * Lays out bands in report pixels and paints them scaled to whatever device it is given.
 * imprimir() walks the records, starting a new page whenever the next detail band would reach the
 * footer, and pintarBanda() draws the elements of one band. Text that depends on a record is
 * requested through `valor` while painting, so whatever it reads must stay available until
 * imprimir() returns.
 */
#include "reports/RelatorioBandas.h"

#include "reports/PaginasRelatorio.h"

#include <QFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QFontMetricsF>
#include <QPainter>

namespace zorla {

// The first element with the name wins, and null means there is none. The pointer goes into the
// vector, so adding or removing elements can invalidate it.
RelatorioBandas::Elemento *RelatorioBandas::Banda::elemento(const QString &nome)
{
    for (Elemento &e : elementos)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

const RelatorioBandas::Elemento *RelatorioBandas::Banda::elemento(const QString &nome) const
{
    // The cast only reuses the search above, which changes nothing, and the result is const again.
    return const_cast<Banda *>(this)->elemento(nome);
}

RelatorioBandas::RelatorioBandas()
    : pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
}

double RelatorioBandas::larguraBanda() const
{
    // With the default A4 portrait page, 210 - 20 = 190 mm, about 7.48 inches, gives roughly 718
    // report pixels.
    return pagina.paintRect(QPageLayout::Inch).width() * pixelsPorPolegada;
}

void RelatorioBandas::setOrientacao(QPageLayout::Orientation o)
{
    pagina.setOrientation(o);
}

int RelatorioBandas::imprimir(QPagedPaintDevice &device)
{
    // Runs before the page layout and band heights are read, so an override can still change them.
    antesDeImprimir();
    device.setPageLayout(pagina);
    // Device units per report pixel: a 1200 dpi printer gives 1200 / 96 = 12.5. The layout is set
    // first because the device's height below depends on it.
    const double escalaX = device.logicalDpiX() / pixelsPorPolegada;
    const double escalaY = device.logicalDpiY() / pixelsPorPolegada;
    const double alturaPagina = device.height() / escalaY;
    // Taken once, so every page carries the same issue time.
    const QDateTime quando = emissao.isValid() ? emissao : QDateTime::currentDateTime();
    const double topoRodape = alturaPagina - (rodapePagina.habilitada ? rodapePagina.altura : 0);

    PaginasRelatorio paginas(device);
    if (!paginas.iniciar())
        return 0;
    double y = 0;
    auto comecarPagina = [&] {
        // The hook comes before the header bands are read, so it can alter them for this page. The
        // footer's position was already fixed for the whole print.
        antesDoCabecalho();
        y = 0;
        for (const Banda *b : {&cabecalhoPagina, &cabecalhoColunas}) {
            if (!b->habilitada)
                continue;
            // Record -1 means no record: Dado elements outside the detail band come out empty.
            pintarBanda(paginas.pintor(), *b, y, paginas.numero(), quando, -1, escalaX, escalaY);
            y += b->altura;
        }
    };
    auto terminarPagina = [&] {
        if (rodapePagina.habilitada)
            pintarBanda(paginas.pintor(), rodapePagina, topoRodape, paginas.numero(), quando, -1, escalaX, escalaY);
    };

    comecarPagina();
    // With no records the loop is skipped, yet one page with its header and footer is still
    // painted.
    if (detalhe.habilitada && detalhe.altura > 0) {
        for (int r = 0; r < registros; ++r) {
            // A page holds at least one record, however tall the bands around it.
            if (y + detalhe.altura > topoRodape && r > 0) {
                // With the footer at 1000, headers of 40 and a detail height of 15, 64 records end
                // exactly at 1000 and stay; the 65th opens a page.
                terminarPagina();
                paginas.novaPagina();
                comecarPagina();
            }
            pintarBanda(paginas.pintor(), detalhe, y, paginas.numero(), quando, r, escalaX, escalaY);
            y += detalhe.altura;
        }
    }
    // The loop closes a page only when another follows, so the last one gets its footer here.
    terminarPagina();
    return paginas.terminar();
}

void RelatorioBandas::pintarBanda(QPainter &p, const Banda &banda, double topo, int numeroPagina,
                                  const QDateTime &quando, int registro, double escalaX, double escalaY) const
{
    const double largura = larguraBanda();
    // Elements are painted in list order, so a later one covers an earlier one where they overlap.
    for (const Elemento &e : banda.elementos) {
        if (!e.habilitado)
            continue;
        QRectF r = e.geometria;
        // Only the right edge moves; the left stays where the element was placed.
        if (e.ateFimDaBanda)
            r.setRight(largura);
        const QRectF rd(r.left() * escalaX, (topo + r.top()) * escalaY, r.width() * escalaX, r.height() * escalaY);
        switch (e.tipo) {
        case Tipo::Linha: {
            QPen caneta(Qt::black);
            // One report pixel in device units, so the rule keeps its thickness at any resolution.
            caneta.setWidthF(escalaY);
            p.setPen(caneta);
            p.drawLine(QPointF(rd.left(), rd.center().y()), QPointF(rd.right(), rd.center().y()));
            break;
        }
        case Tipo::Imagem: {
            if (e.imagem.isNull())
                break;
            // A 200 x 100 image in a 100 x 100 box becomes 100 x 50, kept at the left and moved
            // down 25 to centre it.
            const QSizeF tam = QSizeF(e.imagem.size()).scaled(rd.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(rd.left(), rd.top() + (rd.height() - tam.height()) / 2, tam.width(), tam.height()), e.imagem);
            break;
        }
        default: {
            QString texto;
            switch (e.tipo) {
            case Tipo::Rotulo: texto = e.texto; break;
            case Tipo::Dado: texto = valor && registro >= 0 ? valor(registro, e) : QString(); break;
            case Tipo::DataHora: texto = quando.toString(e.formato); break;
            case Tipo::NumeroPagina: texto = QString::number(numeroPagina); break;
            default: break;
            }
            if (!e.transparente)
                p.fillRect(rd, Qt::white);
            QFont f(QStringLiteral("Sans Serif"));
            f.setPointSizeF(e.tamanhoFonte);
            f.setBold(e.negrito);
            p.setFont(f);
            p.setPen(Qt::black);
            // A text wider than its element is cut at the element's right edge, whatever its
            // alignment, so its beginning is read ("tura_camara_item" was a right-aligned title
            // cut at the left); a little room on both sides keeps neighbouring columns apart.
            p.save();
            p.setClipRect(rd);
            const QRectF caixa = rd.adjusted(2 * escalaX, 0, -2 * escalaX, 0);
            Qt::Alignment alinhamento = e.alinhamento;
            // Measured with the target device's metrics, since text widths can differ between
            // screen and printer.
            if (QFontMetricsF(f, p.device()).horizontalAdvance(texto) > caixa.width())
                alinhamento = (alinhamento & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
            p.drawText(caixa, int(alinhamento) | Qt::AlignVCenter | Qt::TextSingleLine, texto);
            p.restore();
            break;
        }
        }
    }
}

} // namespace zorla

/*
 * Records a whole printout in memory and then paints it. imprimir() fixes the page layout,
 * measures the fonts for the target device and calls the subclass's montar(), whose calls to
 * texto(), linha(), caixa() and the other helpers append to the last entry of m_paginas. With the
 * page count known, it paints the recorded pages and adds the footer. Positions are in device
 * units, so the scale, the fonts and m_device hold only for the print in progress, and
 * novaPagina() must come before the first thing placed.
 */
#include "ph/printouts/RelatorioPlanilhaPH.h"

#include "db/DisplayFormat.h"
#include "reports/PaginasRelatorio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zorla {

namespace {

const double kMargem = 6.35; // mm, all four sides
const double kFolga = 0.8;   // mm between a cell's border and its text

} // namespace

// An invalid print date is replaced by the current time once, here, so all page footers show the
// same moment.
RelatorioPlanilhaPH::RelatorioPlanilhaPH(DadosPlanilhaPH dados, QImage logotipo, QString usuario, QDateTime emissao)
    : m_dados(std::move(dados)), m_logo(std::move(logotipo)), m_usuario(std::move(usuario)),
      m_emissao(emissao.isValid() ? emissao : QDateTime::currentDateTime())
{
}

RelatorioPlanilhaPH::~RelatorioPlanilhaPH() = default;

QPageLayout RelatorioPlanilhaPH::layoutPagina() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kMargem, kMargem, kMargem, kMargem),
                       QPageLayout::Millimeter);
}

// Only the number after the fixed Portuguese prefix is kept and put into the translated sentence.
// Text that does not start with the prefix is returned unchanged; with nothing after it, trimmed()
// removes the space left at the end.
QString RelatorioPlanilhaPH::linhaSif(const AberturaPlanilhaPH &a)
{
    static const QString prefixo = QStringLiteral("Serviço de Inspeção Federal - SIF ");
    if (!a.sif.startsWith(prefixo))
        return a.sif;
    return tr("Serviço de Inspeção Federal - SIF %1").arg(a.sif.mid(prefixo.size())).trimmed();
}

// Needs an exact match, accents and case included; other values, an empty one too, pass through as
// they are.
QString RelatorioPlanilhaPH::classificacao(const QString &status)
{
    return status == u"Abate Sanitário" ? tr("Abate Sanitário") : status;
}

QString RelatorioPlanilhaPH::formatarPH(const std::optional<double> &ph)
{
    if (!ph)
        return QString();
    // A chamber's thousands of halves hold a few dozen pH values: each is formatted once per
    // thread and locale.
    thread_local QString localeDoCache;
    thread_local QHash<double, QString> cache;
    const QLocale locale;
    // The cached texts carry the locale's separators, so a change of default locale has to empty
    // the cache before the lookup.
    if (locale.name() != localeDoCache) {
        cache.clear();
        localeDoCache = locale.name();
    }
    auto it = cache.constFind(*ph);
    if (it == cache.constEnd())
        it = cache.insert(*ph, DisplayFormat::formatNumber(*ph, QStringLiteral("#,0.00;-#,0.00"), locale));
    return *it;
}

int RelatorioPlanilhaPH::imprimir(QPagedPaintDevice &device)
{
    // Must come before the size is read: width() and height() depend on the page size and margins
    // set here.
    device.setPageLayout(layoutPagina());
    m_device = &device;
    // Device units per millimetre. At 300 dpi this is 300 / 25.4 = 11.81, so a 6 mm row is about
    // 70.9 units high.
    m_mm = device.logicalDpiX() / 25.4;
    m_largura = device.width();
    m_altura = device.height();
    // Rows are indexed by the Fonte values, so their order must follow that enum: the fourth row,
    // 8 pt bold, is F8Negrito.
    static const struct
    {
        double pontos;
        bool negrito;
    } tamanhos[QuantidadeFontes] = {{7, false}, {7, true}, {8, false}, {8, true}, {9, true}, {13, true}, {16, true}};
    for (int i = 0; i < QuantidadeFontes; ++i) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(tamanhos[i].pontos);
        f.setBold(tamanhos[i].negrito);
        // Paper and PDF are vector output: glyphs keep their design shapes and widths.
        f.setHintingPreference(QFont::PreferNoHinting);
        // Binding the font to the device resolves its point size at that device's resolution, so
        // the raw font and the metrics taken from it share the units used for positions.
        m_fontes[i] = QFont(f, &device);
        m_brutas[i] = QRawFont::fromFont(m_fontes[i]);
        // Glyph numbers and advances remembered from an earlier print belong to that print's font,
        // so the table starts empty each time.
        m_metricas[i] = MetricasFonte();
        m_alturas[i] = QFontMetricsF(m_fontes[i], &device).height();
    }
    // The footer: a rule and one line of 8 pt bold at the bottom of the printable area.
    m_limite = m_altura - m_alturas[F8Negrito] - mm(2.5);

    // The fonts, scale and limit set above must be ready by now, since montar() measures with
    // them.
    m_paginas.clear();
    montar();

    // A printer given pages to print (the printer dialog's range) receives only those, numbered
    // as in the whole printout.
    const int total = m_paginas.size();
    PaginasRelatorio paginas(device);
    // The count is tested first, so a printout without pages never starts the output. The device
    // belongs to the caller, so the pointer to it is dropped on this path as well as at the end.
    if (total == 0 || !paginas.iniciar()) {
        m_device = nullptr;
        m_paginas.clear();
        return 0;
    }
    for (int n = 0; n < total; ++n) {
        if (n > 0)
            paginas.novaPagina();
        QPainter &p = paginas.pintor();
        const Pagina &pg = m_paginas.at(n);
        p.setPen(QPen(Qt::black, mm(0.2)));
        p.setBrush(Qt::NoBrush);
        // Images go first so that boxes, rules and text are painted over them.
        for (const QRectF &r : pg.imagens)
            p.drawImage(r, m_logo);
        p.drawRects(pg.caixas.constData(), pg.caixas.size());
        p.drawLines(pg.linhas.constData(), pg.linhas.size());
        for (int f = 0; f < QuantidadeFontes; ++f) {
            const TextosFonte &t = pg.textos[f];
            if (t.glifos.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(m_brutas[f]);
            run.setGlyphIndexes(t.glifos);
            run.setPositions(t.posicoes);
            // The origin is zero because the glyph positions already are page coordinates.
            p.drawGlyphRun(QPointF(), run);
        }
        for (const TextoQuebrado &t : pg.quebrados) {
            p.setFont(m_fontes[t.f]);
            // These flags must agree with the wrapping used in alturaTextoQuebrado(); otherwise
            // lines could break elsewhere than measured and leave the height reserved for them.
            p.drawText(t.r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t.t);
        }
        rodape(p, n + 1, total);
    }
    const int impressas = paginas.terminar();
    m_device = nullptr;
    m_paginas.clear();
    return impressas;
}

void RelatorioPlanilhaPH::rodape(QPainter &p, int numero, int total) const
{
    const double h = m_alturas[F8Negrito];
    // The rule lies 1 mm above the text, while m_limite ends 2.5 mm above it, which leaves 1.5 mm
    // between the page's contents and the rule.
    const double y = m_altura - h;
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.drawLine(QLineF(0, y - mm(1), m_largura, y - mm(1)));
    p.setFont(m_fontes[F8Negrito]);
    // The four fields take 1 + 1.4 + 0.9 + 0.7 = 4 quarters, the full width. Widening one means
    // narrowing another.
    const double quarto = m_largura / 4;
    p.drawText(QRectF(0, y, quarto, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUILLORA Software"));
    p.drawText(QRectF(quarto, y, quarto * 1.4, h), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Usuário: ") + m_usuario);
    p.drawText(QRectF(quarto * 2.4, y, quarto * 0.9, h), Qt::AlignHCenter | Qt::AlignVCenter,
               m_emissao.toString(formatoEmissao()));
    p.drawText(QRectF(quarto * 3.3, y, quarto * 0.7, h), Qt::AlignRight | Qt::AlignVCenter,
               tr("Página %1 de %2").arg(numero).arg(total));
}

bool RelatorioPlanilhaPH::glifos(Fonte f, const QString &t, QVarLengthArray<quint32, 64> &indices,
                                 QVarLengthArray<double, 64> &avancos) const
{
    const QRawFont &fonte = m_brutas[f];
    MetricasFonte &m = m_metricas[f];
    indices.clear();
    avancos.clear();
    // The tables hold 256 entries indexed by character code, so a single character beyond that
    // sends the whole text through the font.
    const bool latin1 = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 256; });
    if (latin1) {
        for (QChar c : t) {
            const ushort u = c.unicode();
            // Filled on first use, also from const callers, which is why m_metricas is mutable. An
            // entry is marked known only after both glyph and advance are stored, so a failed
            // lookup leaves it unset.
            if (!m.conhecido[u]) {
                int n = 1;
                quint32 g = 0;
                if (!fonte.glyphIndexesForChars(&c, 1, &g, &n) || n != 1)
                    return false;
                QPointF a;
                // Design metrics are unhinted, in keeping with the hinting preference set in
                // imprimir(). The path for other characters asks for the same, so both measure
                // alike.
                fonte.advancesForGlyphIndexes(&g, &a, 1, QRawFont::UseDesignMetrics);
                m.glifo[u] = g;
                m.avanco[u] = a.x();
                m.conhecido[u] = true;
            }
            indices.append(m.glifo[u]);
            avancos.append(m.avanco[u]);
        }
        return true;
    }
    const QVector<quint32> g = fonte.glyphIndexesForString(t);
    const QVector<QPointF> a = fonte.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
    for (int i = 0; i < g.size(); ++i) {
        indices.append(g[i]);
        avancos.append(a[i].x());
    }
    return true;
}

// Adds up the advances that texto() uses for placing, so a width measured here agrees with the
// text as laid out. Gives 0 when no glyphs are found.
double RelatorioPlanilhaPH::larguraTexto(Fonte f, const QString &texto) const
{
    QVarLengthArray<quint32, 64> indices;
    QVarLengthArray<double, 64> avancos;
    if (!glifos(f, texto, indices, avancos))
        return 0;
    return std::accumulate(avancos.cbegin(), avancos.cend(), 0.0);
}

void RelatorioPlanilhaPH::novaPagina()
{
    m_paginas.append(Pagina());
}

void RelatorioPlanilhaPH::texto(const QRectF &r, const QString &t, Fonte f, int alinhamento)
{
    if (t.isEmpty())
        return;
    // Wrapped text is left to QPainter to break into lines, so it is stored with its rectangle
    // instead of as glyphs.
    if (alinhamento & Qt::TextWordWrap) {
        m_paginas.last().quebrados.append({r, t, f});
        return;
    }
    QVarLengthArray<quint32, 64> indices;
    QVarLengthArray<double, 64> avancos;
    if (!glifos(f, t, indices, avancos) || indices.isEmpty())
        return;
    const double largura = std::accumulate(avancos.cbegin(), avancos.cend(), 0.0);
    const QRawFont &fonte = m_brutas[f];
    double x = r.left();
    if (alinhamento & Qt::AlignHCenter)
        x = r.center().x() - largura / 2;
    else if (alinhamento & Qt::AlignRight)
        x = r.right() - largura;
    double y = r.top() + fonte.ascent();
    // Centres ascent plus descent in the rectangle, then goes down to the baseline. With height
    // 20, ascent 10 and descent 4, the baseline is (20 - 14) / 2 + 10 = 13 below the top.
    if (alinhamento & Qt::AlignVCenter)
        y = r.top() + (r.height() - fonte.ascent() - fonte.descent()) / 2 + fonte.ascent();
    else if (alinhamento & Qt::AlignBottom)
        y = r.bottom() - fonte.descent();
    TextosFonte &destino = m_paginas.last().textos[f];
    const double linhaBase = std::round(y);
    // Only the stored position is rounded; x itself keeps its fraction, so the error does not
    // build up. With advances of 5.4 from 0, the glyphs sit at 0, 5, 11 and 16.
    for (qsizetype i = 0; i < indices.size(); ++i) {
        destino.glifos.append(indices[i]);
        destino.posicoes.append(QPointF(std::round(x), linhaBase));
        x += avancos[i];
    }
}

double RelatorioPlanilhaPH::alturaTextoQuebrado(double larguraDisponivel, const QString &t, Fonte f) const
{
    if (t.isEmpty())
        return 0;
    // Measured against the device being printed on, which is set only while imprimir() runs. The
    // 1e9 height leaves the text free to take as many lines as the width demands.
    return QFontMetricsF(m_fontes[f], m_device)
        .boundingRect(QRectF(0, 0, larguraDisponivel, 1e9), Qt::TextWordWrap | Qt::AlignLeft, t)
        .height();
}

// The height of r is ignored and replaced by the measured one, so callers may pass 0 and move y by
// the result. Empty text places nothing and returns 0.
double RelatorioPlanilhaPH::textoQuebrado(const QRectF &r, const QString &t, Fonte f)
{
    const double h = alturaTextoQuebrado(r.width(), t, f);
    if (!t.isEmpty())
        m_paginas.last().quebrados.append({QRectF(r.left(), r.top(), r.width(), h), t, f});
    return h;
}

// Rules and boxes sit on whole device dots, as the glyphs do: the PDF writes each coordinate in
// its shortest form, and a grid's hundreds of rules per page are a good part of the page.
void RelatorioPlanilhaPH::linha(const QLineF &l)
{
    m_paginas.last().linhas.append(
        QLineF(std::round(l.x1()), std::round(l.y1()), std::round(l.x2()), std::round(l.y2())));
}

void RelatorioPlanilhaPH::caixa(const QRectF &r)
{
    // Both edges are rounded and the size is taken from them, so neighbouring boxes and rules meet
    // on the same dot. From 10.4 with width 5.4 the right edge is 15.8, giving 10 to 16; rounding
    // the width on its own would end at 15.
    const double x = std::round(r.left());
    const double y = std::round(r.top());
    m_paginas.last().caixas.append(QRectF(x, y, std::round(r.right()) - x, std::round(r.bottom()) - y));
}

void RelatorioPlanilhaPH::logotipo(const QRectF &limite)
{
    if (m_logo.isNull())
        return;
    // Also enlarges a small image until it touches the limit's width or height. The result stays
    // at the top left corner of the limit.
    QSizeF s = QSizeF(m_logo.size()).scaled(limite.size(), Qt::KeepAspectRatio);
    m_paginas.last().imagens.append(QRectF(limite.topLeft(), s));
}

void RelatorioPlanilhaPH::campos(double x, double y, double larguraDisponivel, const QVector<Campo> &lista,
                                 Fonte rotulo, Fonte valor)
{
    const double entre = mm(1.2);
    QVector<double> rotulos, valores;
    double ocupado = 0;
    for (const Campo &c : lista) {
        rotulos << larguraTexto(rotulo, c.rotulo);
        valores << larguraTexto(valor, c.valor);
        ocupado += rotulos.last() + entre + valores.last();
    }
    // The space left over is shared between the fields: three fields taking 120 mm of 190 get gaps
    // of 70 / 2 = 35 mm. The gap never drops below 3 mm, even if the line then runs past the
    // width. A single field needs no gap, and the test avoids dividing by zero.
    const double espaco = lista.size() > 1 ? qMax(mm(3), (larguraDisponivel - ocupado) / (lista.size() - 1)) : 0;
    const double h = qMax(alturaLinha(rotulo), alturaLinha(valor));
    for (int i = 0; i < lista.size(); ++i) {
        // The extra unit only gives the rectangle slack; x moves on by the measured width.
        texto(QRectF(x, y, rotulos[i] + 1, h), lista[i].rotulo, rotulo);
        x += rotulos[i] + entre;
        texto(QRectF(x, y, valores[i] + 1, h), lista[i].valor, valor);
        x += valores[i] + espaco;
    }
}

// y is the signature line itself: the name ends 0.5 mm above it and the label starts 0.5 mm below,
// so callers must leave room on both sides.
void RelatorioPlanilhaPH::assinatura(double x, double y, double larguraLinha, const QString &rotulo, const QString &nome)
{
    const double h = alturaLinha(F7);
    if (!nome.isEmpty())
        texto(QRectF(x, y - h - mm(0.5), larguraLinha, h), nome, F7, Qt::AlignHCenter | Qt::AlignVCenter);
    linha(QLineF(x, y, x + larguraLinha, y));
    texto(QRectF(x, y + mm(0.5), larguraLinha, h), rotulo, F7, Qt::AlignHCenter | Qt::AlignVCenter);
}

void RelatorioPlanilhaPH::gradesEmPaginas(const QVector<MeiaPlanilhaPH> &meias, double &y, int colunas, double espaco,
                                          const QVector<ColunaGrade> &grade, CelulasMeia celulas,
                                          const std::function<void()> &novaPaginaDoGrupo)
{
    int feitas = 0;
    while (true) {
        // The callback has to move the very variable passed here as y, as this loop gives it no
        // other way to report where the next grids start. An empty list still makes one call,
        // which draws the headings alone.
        const int n = grades(meias, feitas, y, colunas, espaco, grade, celulas);
        feitas += n;
        // A result of 0 means not even one row fits below the headers. Stopping there keeps the
        // loop from adding pages without end.
        if (feitas >= meias.size() || n == 0)
            break;
        novaPaginaDoGrupo();
    }
}

int RelatorioPlanilhaPH::grades(const QVector<MeiaPlanilhaPH> &meias, int inicio, double &y, int colunas,
                                double espaco, const QVector<ColunaGrade> &grade, CelulasMeia celulas)
{
    const double larguraGrade = (largura() - (colunas - 1) * mm(espaco)) / colunas;
    double somaLarguras = 0;
    for (const ColunaGrade &c : grade)
        somaLarguras += c.largura;
    QVector<double> larguras;
    // Scales the nominal widths so that together they fill the grid exactly, whatever they add up
    // to.
    for (const ColunaGrade &c : grade)
        larguras << larguraGrade * c.largura / somaLarguras;

    const double hLinha = alturaLinhaGrade();
    const double hTitulo = alturaTituloGrade();
    const int restantes = meias.size() - inicio;
    // Whole rows that fit under the heading: with 200 mm left and rows of 4.2 mm, 47. The room can
    // be negative when y is already near the limit, hence the floor of 0.
    const int cabem = qMax(0, int(std::floor((limite() - y - hTitulo) / hLinha)));
    int porGrade;
    int quantas;
    // Say 47 rows fit in each of 3 grids. 200 halves exceed 141, so 141 fill this page in full
    // columns. The 59 left for the next page are spread out, (59 + 2) / 3 = 20 rows per grid, as
    // 20, 20 and 19.
    if (restantes <= cabem * colunas) {
        porGrade = (restantes + colunas - 1) / colunas;
        quantas = restantes;
    } else {
        porGrade = cabem;
        quantas = cabem * colunas;
    }

    const double folga = mm(kFolga);
    const double hTexto = alturaLinha(F7);
    for (int g = 0; g < colunas; ++g) {
        const double x0 = g * (larguraGrade + mm(espaco));
        const int primeira = inicio + g * porGrade;
        // The last grids may get fewer rows or none. Four halves over six grids give one row each;
        // for the sixth, 4 - 5 = -1 is clamped to 0 and only its heading is drawn.
        const int linhas = qBound(0, inicio + quantas - primeira, porGrade);
        // Heading: two lines per cell.
        double x = x0;
        for (int c = 0; c < grade.size(); ++c) {
            const QRectF celula(x, y, larguras[c], hTitulo);
            if (grade[c].titulo2.isEmpty()) {
                texto(QRectF(x + folga, y, larguras[c] - 2 * folga, hTitulo), grade[c].titulo1, F7Negrito,
                      Qt::AlignHCenter | Qt::AlignVCenter);
            } else {
                texto(QRectF(x + folga, y + folga, larguras[c] - 2 * folga, hTexto), grade[c].titulo1, F7Negrito,
                      Qt::AlignHCenter | Qt::AlignVCenter);
                texto(QRectF(x + folga, y + hTitulo - folga - hTexto, larguras[c] - 2 * folga, hTexto),
                      grade[c].titulo2, F7Negrito, Qt::AlignHCenter | Qt::AlignVCenter);
            }
            // The grid's own box supplies the outer edges, so only inner column rules are drawn,
            // in one stroke through heading and rows.
            if (c > 0)
                linha(QLineF(x, y, x, y + hTitulo + linhas * hLinha));
            x += celula.width();
        }
        caixa(QRectF(x0, y, larguraGrade, hTitulo + linhas * hLinha));
        linha(QLineF(x0, y + hTitulo, x0 + larguraGrade, y + hTitulo));
        double yl = y + hTitulo;
        for (int i = 0; i < linhas; ++i) {
            const QStringList valores = celulas(meias.at(primeira + i));
            x = x0;
            for (int c = 0; c < grade.size(); ++c) {
                // value() yields an empty string for a missing index, so a list shorter than the
                // columns leaves blank cells.
                texto(QRectF(x + folga, yl, larguras[c] - 2 * folga, hLinha), valores.value(c), F7,
                      grade[c].alinhamento | Qt::AlignVCenter);
                x += larguras[c];
            }
            yl += hLinha;
            // No rule after the last row, where the box already has its bottom edge.
            if (i + 1 < linhas)
                linha(QLineF(x0, yl, x0 + larguraGrade, yl));
        }
    }
    // Uses porGrade because the first grid is the tallest; later ones may end higher.
    y += hTitulo + porGrade * hLinha;
    return quantas;
}

} // namespace zorla

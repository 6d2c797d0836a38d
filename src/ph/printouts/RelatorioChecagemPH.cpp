/*
 * Paints the check sheet of carcass pH from values already read. montar starts a page for each
 * chamber, lays out its halves in grids, closes it with the totals and ends the document with the
 * standards box and the signatures. The vertical position y is handed from one painting method to
 * the next, and each moves it past what it drew. Page breaks are decided beforehand by the two
 * height methods, so these must be changed together with the methods that paint the same blocks.
 */
#include "ph/printouts/RelatorioChecagemPH.h"

namespace zorla {

namespace {

const double kEntreGrades = 2.0; // mm
const double kRespiro = 1.5;     // mm inside boxes
const int kColunasLotes = 10;

// The cells must stand in the order of the columns declared in montar: carcass, lot, pH, for
// example "0012A", "01" and the formatted value.
QStringList celulasChecagem(const MeiaPlanilhaPH &m)
{
    return {m.sequenciaAbate, m.lote, RelatorioPlanilhaPH::formatarPH(m.valorPh)};
}

// Joins the halves of the group's openings one opening after the other, without sorting them
// again.
QVector<MeiaPlanilhaPH> meiasDoGrupo(const GrupoCamaraPlanilhaPH &g)
{
    if (g.aberturas.size() == 1)
        return g.aberturas.constFirst().meias;
    QVector<MeiaPlanilhaPH> todas;
    for (const AberturaPlanilhaPH &a : g.aberturas)
        todas += a.meias;
    return todas;
}

// destinoDe compares this with the situation as the data hold it, so it has to match that text to
// the letter and must not be translated.
const QString kAprovadas = QStringLiteral("Número de Carcaças Aprovadas:");
// The totals' situations come from the query in Portuguese (the data keep that text); the
// printout shows them in the operator's language.
[[maybe_unused]] const char *const kSituacoes[] = {
    QT_TRANSLATE_NOOP("zorla::RelatorioChecagemPH", "Número de Carcaças Aprovadas:"),
    QT_TRANSLATE_NOOP("zorla::RelatorioChecagemPH", "Número de Carcaças Reprovadas:"),
    QT_TRANSLATE_NOOP("zorla::RelatorioChecagemPH", "Número de Carcaças Abate Sanitário:"),
};

} // namespace

RelatorioChecagemPH::RelatorioChecagemPH(DadosPlanilhaPH dados, QImage logotipo, QString usuario, QDateTime emissao,
                                         QString destino, bool frequenciaPadrao)
    : RelatorioPlanilhaPH(std::move(dados), std::move(logotipo), std::move(usuario), emissao),
      m_destino(std::move(destino)), m_frequenciaPadrao(frequenciaPadrao)
{
}

QString RelatorioChecagemPH::nomeDocumento() const
{
    return tr("Checagem do PH das Carcaças - PSO/PHS");
}

QString RelatorioChecagemPH::destinoDe(const TotalPlanilhaPH &total) const
{
    // Approved carcasses go where the dialog says; the others to the other lists and the
    // internal market.
    if (total.situacao == kAprovadas)
        return tr("Destino: ") + m_destino;
    return tr("Destino: Outras Listas e MI");
}

// Draws from the top edge and sets y without regard to its former value, so it belongs directly
// after novaPagina().
void RelatorioChecagemPH::cabecalhoPagina(const AberturaPlanilhaPH &a, double &y)
{
    const double respiro = mm(kRespiro);
    const double h13 = alturaLinha(F13Negrito);
    const double h8 = alturaLinha(F8);
    const double altura = respiro + 2 * h13 + mm(1.5) + h8 + respiro;
    caixa(QRectF(0, 0, largura(), altura));
    logotipo(QRectF(respiro, respiro, mm(30), altura - 2 * respiro));
    texto(QRectF(0, respiro, largura(), h13), tr("Checagem do PH das Carcaças"), F13Negrito,
          Qt::AlignHCenter | Qt::AlignVCenter);
    texto(QRectF(0, respiro + h13, largura(), h13), QStringLiteral("PSO/PHS"), F13Negrito,
          Qt::AlignHCenter | Qt::AlignVCenter);
    const double yb = respiro + 2 * h13 + mm(1.5);
    const double x0 = mm(36);
    texto(QRectF(x0, yb, mm(35), h8), tr("Setor: Quarteio"), F8);
    // The caption is measured so that the date follows it closely whatever its length in the
    // operator's language.
    const double wd = larguraTexto(F8Negrito, tr("Data:")) + mm(1.2);
    texto(QRectF(x0 + mm(38), yb, wd, h8), tr("Data:"), F8Negrito);
    texto(QRectF(x0 + mm(38) + wd, yb, mm(25), h8), a.data.toString(QStringLiteral("dd/MM/yyyy")), F8);
    texto(QRectF(largura() / 2, yb, largura() / 2 - respiro, h8), linhaSif(a), F8, Qt::AlignRight | Qt::AlignVCenter);
    y = altura + mm(2);
}

// The heading comes from the first opening, so a group must have at least one. The surrounding box
// is drawn last, when the height of the lot rows is known.
void RelatorioChecagemPH::cabecalhoGrupo(const GrupoCamaraPlanilhaPH &g, double &y)
{
    const AberturaPlanilhaPH &a = g.aberturas.constFirst();
    const double respiro = mm(kRespiro);
    const double h9 = alturaLinha(F9Negrito);
    const double h8 = alturaLinha(F8Negrito);
    const double y0 = y;
    y += respiro;
    texto(QRectF(respiro, y, largura() - 2 * respiro, h9), a.descricaoCamara, F9Negrito);
    y += h9 + mm(0.8);

    campos(respiro, y, largura() - 2 * respiro,
           {{tr("Número de Carcaças na Câmara:"), QString::number(g.qtdeTotal)},
            {tr("Data/Hora/Fechamento:"), a.dataFechamentoCamara},
            {tr("Data/Hora/Abertura:"), a.dataAberturaCamara}},
           F8Negrito, F8);
    y += h8 + mm(1);

    // The lots in up to ten boxed columns after their caption.
    const QString rotuloLotes = tr("Identificação dos Lotes:");
    const double wr = larguraTexto(F8Negrito, rotuloLotes) + mm(2);
    texto(QRectF(respiro, y, wr, h8), rotuloLotes, F8Negrito);
    // A lot box is 12 mm wide, or narrower when a long caption leaves less than ten times that.
    const double larguraLote = qMin(mm(12), (largura() - 2 * respiro - wr) / kColunasLotes);
    const double hLote = alturaLinha(F8) + mm(0.6);
    // Rounds up to whole rows: 23 lots give (23 + 9) / 10 = 3 rows. Without lots one row of empty
    // boxes remains.
    const int linhasLotes = qMax(1, int((g.lotes.size() + kColunasLotes - 1) / kColunasLotes));
    for (int i = 0; i < linhasLotes * kColunasLotes; ++i) {
        const QRectF celula(respiro + wr + (i % kColunasLotes) * larguraLote, y + (i / kColunasLotes) * hLote,
                            larguraLote, hLote);
        caixa(celula);
        // value(i) yields an empty string past the last lot, which leaves the remaining boxes of
        // the row blank.
        texto(celula, g.lotes.value(i), F8, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    y += linhasLotes * hLote + mm(1);

    campos(respiro, y, largura() - 2 * respiro,
           {{tr("Data Abate:"), a.dataAbate.toString(QStringLiteral("dd/MM/yyyy"))}}, F8Negrito, F8Negrito);
    y += h8 + respiro;
    caixa(QRectF(0, y0, largura(), y - y0));
    y += mm(2);
}

// Must equal what rodapeGrupo adds to y: three totals take 2 + 3 * 6 = 20 mm.
double RelatorioChecagemPH::alturaRodapeGrupo(const GrupoCamaraPlanilhaPH &g) const
{
    return mm(2) + g.totais.size() * mm(6);
}

void RelatorioChecagemPH::rodapeGrupo(const GrupoCamaraPlanilhaPH &g, double &y)
{
    const double respiro = mm(kRespiro);
    const double h = mm(6);
    const double xQuantidade = mm(72);
    const double xSeparador = mm(92);
    y += mm(2);
    for (const TotalPlanilhaPH &t : g.totais) {
        caixa(QRectF(0, y, largura(), h));
        // Only the printed text is translated; destinoDe receives the total with its original
        // wording.
        texto(QRectF(respiro, y, xQuantidade - respiro, h), tr(t.situacao.toUtf8().constData()), F8Negrito);
        texto(QRectF(xQuantidade, y, xSeparador - xQuantidade - mm(3), h), QString::number(t.quantidade), F8Negrito,
              Qt::AlignRight | Qt::AlignVCenter);
        linha(QLineF(xSeparador, y, xSeparador, y + h));
        texto(QRectF(xSeparador + respiro, y, largura() - xSeparador - 2 * respiro, h), destinoDe(t), F8);
        y += h;
    }
}

// Mirrors sumario: a 3 mm gap, the optional box, then 12 mm of room to sign and 5 mm below the
// line. The box allows three F8 lines for its two wrapped texts together, so longer wording needs
// more here.
double RelatorioChecagemPH::alturaSumario() const
{
    double h = mm(3);
    if (m_frequenciaPadrao)
        h += 2 * mm(kRespiro) + alturaLinha(F9Negrito) + 3 * alturaLinha(F8) + mm(1) + mm(2);
    return h + mm(17);
}

void RelatorioChecagemPH::sumario(double &y)
{
    const double respiro = mm(kRespiro);
    y += mm(3);
    if (m_frequenciaPadrao) {
        const double y0 = y;
        y += respiro;
        texto(QRectF(respiro, y, largura() - 2 * respiro, alturaLinha(F9Negrito)), QStringLiteral("PSO 008"), F9Negrito);
        y += alturaLinha(F9Negrito);
        // The rectangle has no height of its own; textoQuebrado returns the height the wrapped
        // text took, and y moves on by it.
        y += textoQuebrado(QRectF(respiro, y, largura() - 2 * respiro, 0),
                           tr("Frequência: Avaliar 100% das peças após abertura da câmara e antes do corte."),
                           F8);
        y += mm(1);
        y += textoQuebrado(QRectF(respiro, y, largura() - 2 * respiro, 0),
                           tr("Padrão: 5,4 - 5,9 (exportação com maturação sanitária). Até 6,4 (exportação "
                                          "para países sem exigência específica para faixa de PH e Mercado Interno)"),
                           F8);
        y += respiro;
        caixa(QRectF(0, y0, largura(), y - y0));
        y += mm(2);
    }
    y += mm(12);
    const double larguraAssinatura = mm(55);
    // Spreads three signatures over the full width: with 190 mm the gaps are (190 - 165) / 2 =
    // 12.5 mm and the lines start at 0, 67.5 and 135 mm.
    const double intervalo = (largura() - 3 * larguraAssinatura) / 2;
    assinatura(0, y, larguraAssinatura, tr("Inspetor de Qualidade"));
    assinatura(larguraAssinatura + intervalo, y, larguraAssinatura, tr("Garantia da Qualidade"));
    assinatura(2 * (larguraAssinatura + intervalo), y, larguraAssinatura, QStringLiteral("SIF"));
    y += mm(5);
}

// A group's grids may run over several pages, but its totals and the closing summary are kept
// whole: when one does not fit, it moves to a new page.
void RelatorioChecagemPH::montar()
{
    const QVector<ColunaGrade> grade = {
        {tr("Nro da"), tr("Carcaça"), 12, Qt::AlignHCenter},
        {tr("Lote"), QString(), 8, Qt::AlignHCenter},
        {tr("pH"), QString(), 10, Qt::AlignRight},
    };
    double y = 0;
    const AberturaPlanilhaPH *ultima = nullptr;
    for (const GrupoCamaraPlanilhaPH &g : m_dados.grupos) {
        const AberturaPlanilhaPH &a = g.aberturas.constFirst();
        ultima = &a;
        const QVector<MeiaPlanilhaPH> meias = meiasDoGrupo(g);
        // Also handed to gradesEmPaginas, so that a continuation page repeats both headings and y
        // is set below them before the grids go on.
        auto paginaDoGrupo = [&] {
            novaPagina();
            cabecalhoPagina(a, y);
            cabecalhoGrupo(g, y);
        };
        paginaDoGrupo();
        gradesEmPaginas(meias, y, 6, kEntreGrades, grade, celulasChecagem, paginaDoGrupo);
        // When the totals move to a new page, the chamber's headings go with them, so they can
        // still be told apart from another chamber's.
        if (y + alturaRodapeGrupo(g) > limite())
            paginaDoGrupo();
        rodapeGrupo(g, y);
    }
    // Without groups no page was started, so there is nothing to sign.
    if (!ultima)
        return;
    if (y + alturaSumario() > limite()) {
        novaPagina();
        // The summary closes the whole document, so its extra page gets the page heading of the
        // last chamber but no chamber block.
        cabecalhoPagina(*ultima, y);
    }
    sumario(y);
}

} // namespace zorla

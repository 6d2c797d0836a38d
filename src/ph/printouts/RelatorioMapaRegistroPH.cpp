/*
 * Lays out the register sheet by recording it through the base class's placement functions;
 * nothing here touches a painter. For each chamber group, montar() opens a page, draws both
 * headers, lets gradesEmPaginas() spread the halves over as many pages as they take, then places
 * the footer block. One y, measured in device units from the top of the page, is passed by
 * reference through all these steps and must be left below whatever was just placed. Headers and
 * footer text come from the group's first opening, so each group needs at least one.
 */
#include "ph/printouts/RelatorioMapaRegistroPH.h"

namespace zorla {

namespace {

const double kEntreGrades = 3.0; // mm
const double kRespiro = 1.5;     // mm inside boxes

// The order of these four strings must match the columns in montar(), because grades() pairs them
// by index.
QStringList celulasMapa(const MeiaPlanilhaPH &m)
{
    return {m.loteSeqBanda, m.numeroDia, RelatorioPlanilhaPH::formatarPH(m.valorPh), m.status};
}

// Halves of several openings are joined in opening order, so the grids run on from one opening to
// the next without a break. A single opening skips the joining and just shares its list.
QVector<MeiaPlanilhaPH> meiasDoGrupo(const GrupoCamaraPlanilhaPH &g)
{
    if (g.aberturas.size() == 1)
        return g.aberturas.constFirst().meias;
    QVector<MeiaPlanilhaPH> todas;
    for (const AberturaPlanilhaPH &a : g.aberturas)
        todas += a.meias;
    return todas;
}

} // namespace

QString RelatorioMapaRegistroPH::nomeDocumento() const
{
    return tr("Mapa de Registro de pH em Meia Carcaça");
}

void RelatorioMapaRegistroPH::cabecalhoPagina(const AberturaPlanilhaPH &a, double &y)
{
    // Logo and title share this 13 mm band. The title is centred on the full page width, not on
    // what the logo leaves free.
    const double alturaTitulo = mm(13);
    logotipo(QRectF(0, 0, mm(32), alturaTitulo));
    texto(QRectF(0, 0, largura(), alturaTitulo), tr("Mapa de Registro de pH em Meia Carcaça"), F16Negrito,
          Qt::AlignHCenter | Qt::AlignVCenter);
    // Assigned, not added: whatever y held on the previous page is dropped, which is what lets
    // montar() reuse one y for each new page.
    y = alturaTitulo + mm(1);
    linha(QLineF(0, y, largura(), y));
    y += mm(1.5);
    const double h = alturaLinha(F7);
    // Captures y by reference, so each call prints one row and moves down by a line. The value
    // starts 1.5 mm after the measured end of its label.
    auto rotulado = [&](const QString &rotulo, const QString &valor) {
        const double w = larguraTexto(F7Negrito, rotulo) + mm(1.5);
        texto(QRectF(0, y, w, h), rotulo, F7Negrito);
        texto(QRectF(w, y, largura() - w, h), valor, F7);
        y += h;
    };
    rotulado(tr("Empresa:"), a.empresa);
    texto(QRectF(0, y, largura(), h), linhaSif(a), F7);
    y += h;
    rotulado(tr("Linha Produção:"), a.descricaoLinha);
    y += mm(2);
}

void RelatorioMapaRegistroPH::cabecalhoGrupo(const AberturaPlanilhaPH &a, double &y)
{
    const double respiro = mm(kRespiro);
    const double h9 = alturaLinha(F9Negrito);
    const double h7 = alturaLinha(F7);
    // Worked out before drawing because the box is placed first. The sum must follow the rows
    // below: padding, chamber line, 1 mm gap, field line, padding.
    const double altura = respiro + h9 + mm(1) + h7 + respiro;
    caixa(QRectF(0, y, largura(), altura));
    texto(QRectF(respiro, y + respiro, largura() - 2 * respiro, h9), a.descricaoCamara, F9Negrito);
    const double yl = y + respiro + h9 + mm(1);
    campos(respiro, yl, largura() - 2 * respiro,
           {{tr("Data Abate:"), a.dataAbate.toString(QStringLiteral("dd/MM/yyyy"))},
            {tr("Câmara:"), a.codigoCamara},
            {tr("Data/Hora/Abertura:"), a.dataAberturaCamara},
            {tr("Sequência Abertura:"), a.sequenciaAbertura}},
           F7Negrito, F7);
    y += altura + mm(2);
}

// Must add up to what rodapeGrupo() moves y by, since montar() uses it to decide on a page break.
// A change to a gap or row there has to be repeated here.
double RelatorioMapaRegistroPH::alturaRodapeGrupo(const GrupoCamaraPlanilhaPH &g) const
{
    const double respiro = mm(kRespiro);
    const double h8 = alturaLinha(F8Negrito);
    // With the sheet filled and three classifications this gives 1 + 3 + 1 = 5 lines: title,
    // classifications, sum. Unfilled, only the sum line remains.
    const int linhasTotais = (g.totaisPreenchidos ? 1 + g.totais.size() : 0) + 1;
    const double totais = 2 * respiro + linhasTotais * h8;
    const QString obs = g.aberturas.constFirst().observacaoChecagemPh;
    const double procedimento = 2 * respiro + alturaLinha(F7Negrito) + mm(0.5)
        + qMax(alturaLinha(F7), alturaTextoQuebrado(largura() - 2 * respiro, obs, F7));
    // The 11 mm above the signature lines plus the 5 mm below them in rodapeGrupo().
    const double assinaturas = mm(16);
    return totais + mm(2) + procedimento + assinaturas;
}

void RelatorioMapaRegistroPH::rodapeGrupo(const GrupoCamaraPlanilhaPH &g, double &y)
{
    const AberturaPlanilhaPH &a = g.aberturas.constFirst();
    const double respiro = mm(kRespiro);
    const double h8 = alturaLinha(F8Negrito);

    // Totals, in a box at the left.
    const double larguraTotais = mm(90);
    // The top is kept because the box is drawn last, once y shows how tall the contents became.
    const double y0 = y;
    y += respiro;
    if (g.totaisPreenchidos) {
        texto(QRectF(respiro, y, larguraTotais - 2 * respiro, h8), tr("TOTAL DE CARCAÇAS:"), F8Negrito);
        y += h8;
        for (const TotalPlanilhaPH &t : g.totais) {
            texto(QRectF(respiro + mm(4), y, mm(40), h8), classificacao(t.status) + QStringLiteral(":"), F8);
            texto(QRectF(respiro + mm(44), y, mm(20), h8), QString::number(t.quantidade), F8,
                  Qt::AlignRight | Qt::AlignVCenter);
            y += h8;
        }
    }
    // Summed on both kinds of sheet; when the totals are not filled this is the only figure
    // printed, and just its label changes.
    qlonglong soma = 0;
    for (const TotalPlanilhaPH &t : g.totais)
        soma += t.quantidade;
    texto(QRectF(respiro, y, mm(44), h8),
          g.totaisPreenchidos ? tr("TOTAL NA CÂMARA:") : tr("TOTAL DE CARCAÇAS:"), F8Negrito);
    texto(QRectF(respiro + mm(44), y, mm(20), h8), QString::number(soma), F8Negrito, Qt::AlignRight | Qt::AlignVCenter);
    y += h8 + respiro;
    caixa(QRectF(0, y0, larguraTotais, y - y0));
    y += mm(2);

    // The company's procedure and frequency of the pH check.
    const double y1 = y;
    y += respiro;
    texto(QRectF(respiro, y, largura() - 2 * respiro, alturaLinha(F7Negrito)), tr("PROCEDIMENTO/FREQUÊNCIA:"),
          F7Negrito);
    y += alturaLinha(F7Negrito) + mm(0.5);
    // An empty procedure text measures 0, so qMax keeps one blank line in the box.
    // alturaRodapeGrupo() applies the same minimum.
    y += qMax(alturaLinha(F7), textoQuebrado(QRectF(respiro, y, largura() - 2 * respiro, 0), a.observacaoChecagemPh, F7));
    y += respiro;
    caixa(QRectF(0, y1, largura(), y - y1));

    // Signatures: room to sign above each line.
    y += mm(11);
    const double larguraAssinatura = mm(55);
    // Splits the leftover width into two equal gaps. On 197.3 mm of printable width: (197.3 - 165)
    // / 2 = 16.15 mm, so the third line starts at 142.3 mm and ends at the right margin.
    const double intervalo = (largura() - 3 * larguraAssinatura) / 2;
    assinatura(0, y, larguraAssinatura, tr("Inspetor de Qualidade"), a.nomeEntidade);
    assinatura(larguraAssinatura + intervalo, y, larguraAssinatura, tr("Supervisor de Qualidade"));
    assinatura(2 * (larguraAssinatura + intervalo), y, larguraAssinatura, tr("Garantia de Qualidade"));
    y += mm(5);
}

void RelatorioMapaRegistroPH::montar()
{
    // Widths act as proportions. They add up to 63, while each of three grids gets (197.3 - 2 * 3)
    // / 3 = 63.8 mm, so grades() stretches the first column from 20 to about 20.2 mm.
    const QVector<ColunaGrade> grade = {
        {tr("Lote/Seq./"), tr("Banda/"), 20, Qt::AlignHCenter},
        {tr("Nrº. D.I.A."), QString(), 21, Qt::AlignHCenter},
        {tr("pH"), QString(), 10, Qt::AlignRight},
        {tr("Status"), QString(), 12, Qt::AlignHCenter},
    };
    for (const GrupoCamaraPlanilhaPH &g : m_dados.grupos) {
        const AberturaPlanilhaPH &a = g.aberturas.constFirst();
        const QVector<MeiaPlanilhaPH> meias = meiasDoGrupo(g);
        double y = 0;
        // Must work on the same y that is handed to gradesEmPaginas(), which calls this between
        // pages and then continues from the y it leaves.
        auto paginaDoGrupo = [&] {
            novaPagina();
            cabecalhoPagina(a, y);
            cabecalhoGrupo(a, y);
        };
        paginaDoGrupo();
        gradesEmPaginas(meias, y, 3, kEntreGrades, grade, celulasMapa, paginaDoGrupo);
        y += mm(3);
        // The footer block is kept whole: if it would cross limite(), it moves to a further page
        // that repeats both headers but has no grids.
        if (y + alturaRodapeGrupo(g) > limite())
            paginaDoGrupo();
        rodapeGrupo(g, y);
    }
}

} // namespace zorla

/*
 * Builds the page header and footer as lists of positioned elements in the constructor and leaves
 * the logo empty until printing asks for it. Both print hooks lead to carregarLogotipo, which
 * reads the image at most once per report object. The title lives in two places, the header label
 * and the titulo field, so setTitulo changes them together.
 */
#include "reports/TF_Relatorio_Default5.h"

#include "db/DatabaseRoutines.h"

#include <QCoreApplication>

namespace zorla {

namespace {
// The context is written out because this free function belongs to no class; it has to match the
// translation catalogue, or Qt hands back the Portuguese source text.
QString tr(const char *texto)
{
    return QCoreApplication::translate("zorla::TF_Relatorio_Default5", texto);
}

RelatorioBandas::Elemento rotulo(const QString &nome, const QRectF &g, const QString &texto, double fonte = 8,
                                 bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    RelatorioBandas::Elemento e;
    e.nome = nome;
    e.geometria = g;
    e.texto = texto;
    e.tamanhoFonte = fonte;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    return e;
}
} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    // Positions in report pixels on a portrait band 718 pixels wide (A4 inside 10 mm margins).
    cabecalhoPagina.altura = 62;
    Elemento logo;
    logo.nome = QStringLiteral("QRImage1");
    logo.tipo = Tipo::Imagem;
    logo.geometria = QRectF(0, 2, 150, 48);
    cabecalhoPagina.elementos << logo;
    Elemento tituloRel = rotulo(QStringLiteral("QRLabel1"), QRectF(160, 10, 0, 30), tr("Título do Relatório"), 14, true,
                                Qt::AlignRight);
    tituloRel.ateFimDaBanda = true;
    cabecalhoPagina.elementos << tituloRel;
    Elemento regra;
    regra.nome = QStringLiteral("ShapeCabecalho");
    regra.tipo = Tipo::Linha;
    regra.geometria = QRectF(0, 54, 0, 4);
    regra.ateFimDaBanda = true;
    cabecalhoPagina.elementos << regra;

    rodapePagina.altura = 24;
    // Copied once regra is complete, so the line type and ateFimDaBanda carry over.
    Elemento regraRodape = regra;
    regraRodape.nome = QStringLiteral("ShapeRodape");
    regraRodape.geometria = QRectF(0, 0, 0, 4);
    rodapePagina.elementos << regraRodape;
    rodapePagina.elementos << rotulo(QStringLiteral("QRLabel4"), QRectF(0, 6, 250, 16),
                                     QStringLiteral(" ZORLA - Sistemas Corporativos"), 8, true);
    rodapePagina.elementos << rotulo(QStringLiteral("QRLabel5"), QRectF(400, 6, 58, 16), tr("Emissão:"), 8, true);
    Elemento data = rotulo(QStringLiteral("QRSysData1"), QRectF(458, 6, 124, 16), QString());
    data.tipo = Tipo::DataHora;
    rodapePagina.elementos << data;
    // The boxes abut: 598 + 52 = 650, where the number starts, and 650 + 68 = 718, the band's
    // right edge.
    rodapePagina.elementos << rotulo(QStringLiteral("QRLabel6"), QRectF(598, 6, 52, 16), tr("Página:"), 8, true);
    Elemento numero = rotulo(QStringLiteral("QRSysData2"), QRectF(650, 6, 68, 16), QString());
    numero.tipo = Tipo::NumeroPagina;
    rodapePagina.elementos << numero;

    // QRLabel1() dereferences a lookup by name, so the label must already have joined the header
    // band.
    titulo = QRLabel1().texto;
}

void TF_Relatorio_Default5::setTitulo(const QString &texto)
{
    QRLabel1().texto = texto;
    titulo = texto;
}

void TF_Relatorio_Default5::carregarLogotipo()
{
    Elemento &logo = QRImage1();
    if (!logo.habilitado || m_logotipoCarregado)
        return;
    // Set before the read, so a failed read is not tried again at the next page header; a disabled
    // logo leaves it false and can still load later.
    m_logotipoCarregado = true;
    // A logo that cannot be read comes back empty: the report prints without it.
    logo.imagem = obterLogotipoEmpresa();
}

} // namespace zorla

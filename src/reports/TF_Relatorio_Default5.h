#pragma once

#include "reports/RelatorioBandas.h"

namespace zorla {

// The module's report page: A4 portrait; page header with the company logo (QRImage1) at the
// left, the title (QRLabel1, right-aligned) and a rule (ShapeCabecalho); page footer with
// " ZORLA - Sistemas Corporativos", "Emissão:" and the print date and time (QRLabel5,
// QRSysData1), "Página:" and the page number (QRLabel6, QRSysData2) over a rule (ShapeRodape).
//
// The logo is the session company's, read once per report the first time it prints (before the
// print and before a page header, whichever comes first) and only while the image is enabled; a
// logo that cannot be read leaves the image empty.
class TF_Relatorio_Default5 : public RelatorioBandas
{
public:
    TF_Relatorio_Default5();

    Elemento &QRImage1() { return *cabecalhoPagina.elemento(QStringLiteral("QRImage1")); }
    Elemento &QRLabel1() { return *cabecalhoPagina.elemento(QStringLiteral("QRLabel1")); }
    Elemento &ShapeCabecalho() { return *cabecalhoPagina.elemento(QStringLiteral("ShapeCabecalho")); }
    Elemento &ShapeRodape() { return *rodapePagina.elemento(QStringLiteral("ShapeRodape")); }

    void setTitulo(const QString &texto);
    bool logotipoCarregado() const { return m_logotipoCarregado; }

protected:
    void antesDeImprimir() override { carregarLogotipo(); }
    void antesDoCabecalho() override { carregarLogotipo(); }

private:
    void carregarLogotipo();

    bool m_logotipoCarregado = false;
};

} // namespace zorla

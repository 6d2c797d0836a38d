#pragma once

#include <QCoreApplication>

#include "ph/printouts/RelatorioPlanilhaPH.h"

namespace zorla {

// "Mapa de Registro de pH em Meia Carcaça": per chamber (a page of its own), the chamber's
// opening, its halves in three boxed grids across the page (lot/sequence/side, D.I.A., pH,
// status), the totals, the company's pH check procedure and the quality signatures.
//
// Totals: the filled sheet shows the title "TOTAL DE CARCAÇAS:", a line per classification and
// "TOTAL NA CÂMARA:" with their sum; the collection sheet, whose pH is still to be written, shows
// only "TOTAL DE CARCAÇAS:" with the number of carcasses.
class RelatorioMapaRegistroPH : public RelatorioPlanilhaPH
{
    Q_DECLARE_TR_FUNCTIONS(zorla::RelatorioMapaRegistroPH)

public:
    using RelatorioPlanilhaPH::RelatorioPlanilhaPH;

    QString nomeDocumento() const override;

protected:
    void montar() override;
    QString formatoEmissao() const override { return QStringLiteral("dd/MM/yyyy HH:mm"); }

private:
    void cabecalhoPagina(const AberturaPlanilhaPH &abertura, double &y);
    void cabecalhoGrupo(const AberturaPlanilhaPH &abertura, double &y);
    double alturaRodapeGrupo(const GrupoCamaraPlanilhaPH &grupo) const;
    void rodapeGrupo(const GrupoCamaraPlanilhaPH &grupo, double &y);
};

} // namespace zorla

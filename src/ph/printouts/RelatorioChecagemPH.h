#pragma once

#include <QCoreApplication>

#include "ph/printouts/RelatorioPlanilhaPH.h"

namespace zorla {

// "Checagem do PH das Carcaças" / "PSO/PHS": per chamber (a page of its own), the chamber's
// closing, opening, carcass count and lots, its halves in six boxed grids across the page
// (carcass number, lot, pH), and one line per totals situation with where those carcasses go.
// At the end, the PSO 008 frequency and standard (when asked for) and the signatures.
class RelatorioChecagemPH : public RelatorioPlanilhaPH
{
    Q_DECLARE_TR_FUNCTIONS(zorla::RelatorioChecagemPH)

public:
    // destino: where approved carcasses go (the dialog's "Destino"); frequenciaPadrao: print the
    // PSO 008 frequency and standard region.
    RelatorioChecagemPH(DadosPlanilhaPH dados, QImage logotipo, QString usuario, QDateTime emissao, QString destino,
                        bool frequenciaPadrao);

    QString nomeDocumento() const override;

    // The destination printed after a totals line.
    QString destinoDe(const TotalPlanilhaPH &total) const;

protected:
    void montar() override;
    QString formatoEmissao() const override { return QStringLiteral("dd/MM/yyyy HH:mm:ss"); }

private:
    void cabecalhoPagina(const AberturaPlanilhaPH &abertura, double &y);
    void cabecalhoGrupo(const GrupoCamaraPlanilhaPH &grupo, double &y);
    double alturaRodapeGrupo(const GrupoCamaraPlanilhaPH &grupo) const;
    void rodapeGrupo(const GrupoCamaraPlanilhaPH &grupo, double &y);
    double alturaSumario() const;
    void sumario(double &y);

    const QString m_destino;
    const bool m_frequenciaPadrao;
};

} // namespace zorla

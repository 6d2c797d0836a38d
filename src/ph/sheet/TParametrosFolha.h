#pragma once

#include "ph/sheet/TConferenciaParBandas.h"

#include "db/Query.h"

#include <QString>

#include <functional>

namespace zorla {

class Connection;
class QueryPipeline;

// What the pH sheet reads of the company and the ERP's settings when it shows, before its
// devices and its weighing start: the cattle parameters of the line's company (the company's
// hook tare, the disqualification per half or per animal, pH typed by the collector, the pair
// limits) and two settings (the slaughter weight at quartering, the stock generation). Read in
// the show's one round trip, beside the halves.
class TParametrosFolha
{
public:
    explicit TParametrosFolha(Connection &conexao);

    // Sends the three statements in the pipeline given; the values are taken once it has run,
    // and then `lidos` runs, before whatever the pipeline sends after them is taken.
    void ler(QueryPipeline &envio, int codigoEmpresa, std::function<void()> lidos = {});

    // Company parameters (a company without a row gets these defaults).
    double taraPesagemCarcaca = 0;       // kg, the hook tare where the species has none
    int utilizaDesclassificacaoBanda = 0; // 1: anomalies per half ("A"/"B"), 0: per animal ("AB")
    int digitaPhColetor = 0;             // 0: Enter in the pH column goes to the next half
    TConferenciaParBandas::Limites limitesPar;
    // Settings.
    double utilizaPesoAbateQuarteio = 0; // 1: a read half is confirmed with its slaughter weight
    QString gerarEstoqueAbate;

    // The station weighs on this sheet (stock generation "A").
    bool folhaPesa() const { return gerarEstoqueAbate == QLatin1String("A"); }
    // The weighing group is shown (no confirmation by slaughter weight).
    bool grupoPesagemVisivel() const { return utilizaPesoAbateQuarteio == 0; }

private:
    void lerParametrosGado();

    Query m_gado;
    Query m_pesoAbate;
    Query m_estoque;
};

} // namespace zorla

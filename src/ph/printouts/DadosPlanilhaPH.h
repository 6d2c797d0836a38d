#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace zorla {

// What one printout of the pH sheets shows, read from the database in one go before the first
// page is painted: the reports paint only these values, so the preview, the paper and a PDF of
// the same printout are the same pages and painting never waits on the server.

// One carcass half as the sheets print it.
struct MeiaPlanilhaPH
{
    QString loteSeqBanda;           // "01-0012-A": lot, slaughter sequence, side
    QString numeroDia;              // the animal's D.I.A. number
    std::optional<double> valorPh;  // none on the collection sheet, where it is written by hand
    QString status;                 // the half's classification; "-" on the collection sheet
    QString lote;                   // "01"
    QString sequenciaAbate;         // "0012A"
};

// One selected chamber opening with its halves, in the order the chosen ordering gives them.
struct AberturaPlanilhaPH
{
    qlonglong idHistoricoAberturaCamara = 0;
    qlonglong idLinhaProducao = 0;
    qlonglong idCamara = 0;
    QDateTime dataAbate;
    QDateTime data;                   // the chamber's opening date and time
    QString dataFechamentoCamara;     // "dd/mm/yyyy hh:mi:ss", empty while unknown
    QString dataAberturaCamara;
    QString sequenciaFechamento;
    QString sequenciaAbertura;
    int maturacao = 0;
    QString descricaoLinha;
    QString codigoCamara;
    QString descricaoCamara;
    QString codigoEntidade;
    QString nomeEntidade;             // the opening's quality inspector
    QString empresa;                  // "1 - RAZÃO SOCIAL"
    QString sif;                      // "Serviço de Inspeção Federal - SIF 1234"
    QString observacaoChecagemPh;     // the company's procedure and frequency text
    QVector<MeiaPlanilhaPH> meias;
};

// One line of a chamber's totals.
struct TotalPlanilhaPH
{
    QString status;     // record map: the classification ("EX", "Abate Sanitário"); empty on the check sheet
    QString situacao;   // "Número de Carcaças Aprovadas:", "... Reprovadas:", "... Abate Sanitário:"
    qlonglong quantidade = 0;
    int ordem = 0;      // 1 the chamber's own carcasses, 2 sanitary slaughters
};

// One chamber of the printout: it starts a page of its own and carries its own totals and lots.
struct GrupoCamaraPlanilhaPH
{
    QVector<AberturaPlanilhaPH> aberturas;  // the first one's header heads the group
    QVector<TotalPlanilhaPH> totais;
    qlonglong qtdeTotal = 0;                // carcasses in the chamber (sum of the totals)
    bool totaisPreenchidos = false;         // the totals are those of a filled sheet
    QStringList lotes;                      // check sheet only: the chamber's lot numbers
};

// A chamber opening the list sent to print, as the list holds it: its key and its chamber.
struct AberturaSelecionadaPH
{
    qlonglong id = 0;
    qlonglong idCamara = 0;
};

struct DadosPlanilhaPH
{
    bool preenchido = false;   // filled sheet (captured pH) rather than the collection sheet
    bool checagem = false;     // check sheet layout rather than the record map
    // The ERP server's time when the sheet was read: the sheets print it, as every other time on
    // them comes from the server, whatever clock or zone the station keeps.
    QDateTime emissao;
    // The session's database user, read with the sheet: the sheets print who printed them.
    QString usuario;
    QVector<GrupoCamaraPlanilhaPH> grupos;

    int quantidadeMeias() const
    {
        int n = 0;
        for (const auto &g : grupos)
            for (const auto &a : g.aberturas)
                n += a.meias.size();
        return n;
    }
};

} // namespace zorla

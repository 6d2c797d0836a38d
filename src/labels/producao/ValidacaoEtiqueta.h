#pragma once

#include "labels/producao/TRastreioOrigem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zorla {

class TGeraEtiquetaTesteira;
struct TEtiqueta;

// The production checks a label request passes before its box is created and labelled (the
// label job's validarEtiqueta step, for requests with validaTesteira). They run in a fixed order
// against the production order, the product, the lot, the weights and the traced raw material;
// the first check that fails clears the job's validouEtq and tells the operator why (floor
// message with the error sound), and the later checks stand down. Two run whatever came before:
// the traced pieces left to the order item (first) and the raw-material return balance (last),
// which may add its message to an earlier one.
//
// Every statement runs on the job's session (SessaoEtiqueta), and never while a message is up.
// Query failures are handled per check: some count as a failed check, some are ignored, and the
// receipt query's ends the job.
class ValidacaoEtiqueta
{
    Q_DECLARE_TR_FUNCTIONS(zorla::ValidacaoEtiqueta)

public:

    static void validarEtiqueta(TGeraEtiquetaTesteira &job);

    // The traced raw-material receipt item `idRastreioOrigem`; all 0 or empty when there is none.
    // Database failures go to the caller.
    static TRastreioOrigem lerRastreioOrigem(TGeraEtiquetaTesteira &job, const QVariant &idRastreioOrigem);

private:
    explicit ValidacaoEtiqueta(TGeraEtiquetaTesteira &job);

    void validar();
    void pecasRastreadas();
    void linhaTendal();
    void ordemDeProducao();
    bool ordemInformada();
    bool situacaoDoItem();
    bool ordemGenerica();
    bool idiomaDoProduto();
    void dataDeProducao();
    void dataDeValidade();
    void ordemIniciada();
    void parametroDeRendimento();
    void saldoDoRastreio();
    void saldoDeRetorno();

    void falhar(const QString &texto, int tamanhoFonte);

    TGeraEtiquetaTesteira &m_job;
    TEtiqueta &m_e;
    QDateTime m_agoraBanco; // the database's clock, read once per label
};

} // namespace zorla

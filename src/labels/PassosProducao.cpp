/*
 * Fills every slot of the label job's step table with a static function, so the table carries no
 * object or state of its own.
 */
#include "labels/PassosProducao.h"

#include "labels/carcaca/EtiquetaCarcaca.h"
#include "labels/producao/CaixaProducao.h"
#include "labels/producao/ValidacaoEtiqueta.h"

namespace zorla {

PassosEtiqueta PassosProducao::passos()
{
    // A slot left unassigned raises no error, the job just skips that step, so a new
    // PassosEtiqueta field needs its line here.
    PassosEtiqueta p;
    p.gerarNumeroCaixa = &CaixaProducao::gerarNumeroCaixa;
    p.validarEtiqueta = &ValidacaoEtiqueta::validarEtiqueta;
    p.inserirLoteEntrada = &CaixaProducao::inserirLoteEntrada;
    p.gravarLoteEntradaLoteAbate = &CaixaProducao::gravarLoteEntradaLoteAbate;
    p.ocuparPrateleira = &CaixaProducao::ocuparPrateleira;
    p.cancelarLoteEntrada = &CaixaProducao::cancelarLoteEntrada;
    p.marcarImpressaoRegistroAbate = &EtiquetaCarcaca::marcarImpressaoRegistroAbate;
    return p;
}

} // namespace zorla

#pragma once

#include <QString>

#include <functional>

namespace zorla {

class TGeraEtiquetaTesteira;

// The steps of a label job that belong to the production box records, the production validations
// and the carcass register. The job calls them at their place in its loop; the code that owns those
// records plugs them in (TGeraEtiquetaTesteira::setPassos) before jobs start. Each step gets the
// running job: it reads and changes the job's request copy (job.etiqueta), clears job.validouEtq
// when a check fails, and shows its messages with job.mostrarMensagem. A step that has told the
// user and must end the job throws Abort.
//
// A step that is not plugged in behaves as for a request that does not ask for it: no box number
// (the number stays empty), every label valid, no box record, no slaughter-lot rows, every shelf
// step fine, nothing to undo, no register mark.
struct PassosEtiqueta
{
    // A new box number, or empty text when none can be made.
    std::function<QString(TGeraEtiquetaTesteira &job)> gerarNumeroCaixa;
    // The production checks of one label (only with validaTesteira).
    std::function<void(TGeraEtiquetaTesteira &job)> validarEtiqueta;
    // The box record and its links (only with geraLoteEntrada); sets idLoteEntradaGerado.
    std::function<void(TGeraEtiquetaTesteira &job)> inserirLoteEntrada;
    // The slaughter lots of listaLoteAbate (only with atualizaLoteAbate = 1).
    std::function<void(TGeraEtiquetaTesteira &job)> gravarLoteEntradaLoteAbate;
    // The box on a shelf slot (only with atualizaPrateleira); false when that failed.
    std::function<bool(TGeraEtiquetaTesteira &job)> ocuparPrateleira;
    // Undoes what the job wrote for the current box, with the reason ("02-...", "04-...").
    std::function<void(TGeraEtiquetaTesteira &job, const QString &motivo)> cancelarLoteEntrada;
    // Marks the slaughter register's animal as printed (old-format carcass labels).
    std::function<void(TGeraEtiquetaTesteira &job)> marcarImpressaoRegistroAbate;
};

} // namespace zorla

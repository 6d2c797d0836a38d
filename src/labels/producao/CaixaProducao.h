#pragma once

#include <QString>

namespace zorla {

class TGeraEtiquetaTesteira;

// The production box records of a label job: the box number, the box row (zorla_pcp.lote_entrada)
// with its links (the box it reprocesses and that box's lot account movement, internal labels,
// automatic production), the pieces of its slaughter lots, its shelf slot, and the undo of all of
// it when the label fails. Each step runs on the job's thread with the job's session and reads the
// job's own request copy; a step that has told the user and ends the job throws Abort.
//
// The steps plug into the job as they are (PassosEtiqueta): the signatures are the job's.
class CaixaProducao
{
public:
    // A new box number: the next value of zorla_pcp.sq_numero_caixa in the company's picture
    // (eight digits without one), followed by the line's factory code as three digits when the
    // company prints it. Also fills the request's factory code. Empty text when no number can be
    // made (no sequence, a factory code that is no number): the label then goes without one.
    static QString gerarNumeroCaixa(TGeraEtiquetaTesteira &job);

    // The box row and its links, written as one unit; sets idLoteEntradaGerado. On a failure the
    // user is told, the box is undone with reason "05-" and the job ends.
    static void inserirLoteEntrada(TGeraEtiquetaTesteira &job);

    // The pieces of each slaughter lot of listaLoteAbate added to the box (one row per lot), then
    // the list let go, so later labels of the job write none. On a failure: message, undo "06-",
    // the job ends.
    static void gravarLoteEntradaLoteAbate(TGeraEtiquetaTesteira &job);

    // The box on the next free slot of the shelves of its kind ("P" the product's shelves, "A"
    // loose shelves). False when that failed; the box is then undone with reason "01-" and no
    // message (the label still prints).
    static bool ocuparPrateleira(TGeraEtiquetaTesteira &job);

    // Undoes what the job wrote for the current box, as far as the request asked for it: frees its
    // shelf slot, deletes the box (the ERP keeps it with `motivo` as the reason it was not
    // printed) and gives a reprocessed box back. A failing statement is raised to the caller.
    static void cancelarLoteEntrada(TGeraEtiquetaTesteira &job, const QString &motivo);
};

} // namespace zorla

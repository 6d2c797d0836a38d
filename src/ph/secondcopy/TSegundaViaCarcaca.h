#pragma once

#include <QCoreApplication>
#include <QString>

namespace zorla {

class TContextoFolha;

// "F3-2a &Via Etq. Garrão" of the pH sheet: a permitted operator reprints the hock labels of the
// halves ticked in the grid, on the port chosen, for the pieces and halves chosen. The sheet runs
// it with its reader closed (and reopens it afterwards).
//
// A ZPL printer on a serial line is asked its state first; one that reports paper out, head open
// or pause is refused with that state, and nothing is written.
//
// The command is one transaction of the sheet's session: the dialog's choice (IN-list keys 1 to
// 3), the old-format labels' reading and layout use, and each half's entry in the weighing
// evidence (who authorised it, the port, the labels and a SHA-256 of the bytes handed to the
// printer), committed once the last half was handed over. The label jobs of new-format layouts start inside it and run once it has committed, each
// carrying the choice in its label query. A half whose reading fails is undone to where it began
// (a savepoint), so the halves before it keep their labels. The old-format labels are written to
// the printer only after the commit, with the port's time limit: no transaction is ever open
// while a printer is written to, and only labels sent whole count as printed.
class TSegundaViaCarcaca
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TSegundaViaCarcaca)

public:

    static void executar(TContextoFolha &folha);

    // The messages of the command (floor message window, font 27, error sound).
    static QString mensagemSemPermissao();
    static QString mensagemErro();
    static QString mensagemSucesso();
    static QString mensagemSemSelecao();
};

} // namespace zorla

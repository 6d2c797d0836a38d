#pragma once

#include <QString>

namespace zorla {

class TF_DigitacaoPHDetalhe;

// "F3-2a &Via Etq. Garrão" of the pH sheet: a permitted operator reprints the hock labels of the
// halves ticked in the grid, on the port chosen, for the pieces and halves chosen. The sheet runs
// it with its reader closed (and reopens it afterwards).
//
// The command is one transaction of the sheet's session: the dialog's choice (IN-list keys 1 to
// 3), the old-format prints' layout use and each half's entry in the weighing evidence (who
// authorised it, the port, the labels and a SHA-256 of the bytes sent), committed once the last
// half was handed over. The label jobs of new-format layouts start inside it and run once it has
// committed, so they read the choice. A half whose print fails is undone to where it began (a
// savepoint), so the halves before it keep their labels and the jobs still find the choice.
class TSegundaViaCarcaca
{
public:
    static void executar(TF_DigitacaoPHDetalhe &folha);

    // The messages of the command (floor message window, font 27, error sound).
    static QString mensagemSemPermissao();
    static QString mensagemErro();
    static QString mensagemSucesso();
    static QString mensagemSemSelecao();
};

} // namespace zorla

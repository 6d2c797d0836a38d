#pragma once

#include <QString>

namespace zorla {

// The floor message window: one message in large red letters, with the station's error sound,
// for capture stations where a normal message box goes unnoticed. Returns when the user presses
// "Ok" or Enter. The capture screens use font size 27, and 16 for "Erro: " + a failure text.
// Goes through the dialog facade (kind FloorMessage), so core code may call it too and tests
// answer it with Dialogs::setNextAnswer.
void mostrarMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSom);

} // namespace zorla

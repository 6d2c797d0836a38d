/*
 * Packs a floor message into a dialog request and sends it through Dialogs::show; the answer is
 * dropped, since the message offers only Ok.
 */
#include "forms/messages/MensagemPadrao.h"

#include "dialogs/Dialogs.h"

#include <QCoreApplication>


namespace zorla {

void mostrarMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSom)
{
    Dialogs::Request r;
    r.kind = Dialogs::Kind::FloorMessage;
    r.caption = QCoreApplication::translate("zorla::TF_MensagemPadrao", "Mensagem");
    r.text = texto.trimmed();
    r.buttons = Dialogs::Buttons::Ok;
    r.defaultAnswer = Dialogs::Answer::Ok;
    r.fontSize = tamanhoFonte;
    r.errorSound = tocarSom;
    Dialogs::show(r);
}

} // namespace zorla

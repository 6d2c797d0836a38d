/*
 * Connects the failure guard and the dialog facade to their windows, and undoes it on release.
 */
#include "forms/messages/ErrorPresenter.h"

#include "errors/Guard.h"
#include "errors/TF_ConexaoPerdida.h"
#include "errors/TF_Erro.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/WidgetDialogPresenter.h"

namespace zorla {

namespace {
TF_ConexaoPerdida *&contagem()
{
    static TF_ConexaoPerdida *c = nullptr;
    return c;
}
} // namespace

void ErrorPresenter::install()
{
    WidgetDialogPresenter::install();
    Guard::setHandler([](const DescricaoFalha &falha) { TF_Erro::instancia()->Translate(falha); });
    // install() may run repeatedly; a second countdown window would react to the same signals.
    if (!contagem())
        contagem() = new TF_ConexaoPerdida;
}

void ErrorPresenter::release()
{
    // The handler goes first, because a failure arriving later would make instancia() create the
    // window again.
    Guard::setHandler(nullptr);
    Dialogs::setPresenter(nullptr);
    TF_Erro::liberar();
    delete contagem();
    contagem() = nullptr;
}

} // namespace zorla

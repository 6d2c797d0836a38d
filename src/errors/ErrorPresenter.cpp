/*
 * Connects the failure guard and the dialog facade to their windows, and disconnects both on
 * release.
 */
#include "errors/ErrorPresenter.h"

#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "forms/Dialogs.h"
#include "forms/WidgetDialogPresenter.h"

namespace zorla {

void ErrorPresenter::install()
{
    WidgetDialogPresenter::install();
    Guard::setHandler([](const DescricaoFalha &falha) { TF_Erro::instancia()->Translate(falha); });
}

void ErrorPresenter::release()
{
    // The handler goes first: a later failure must not recreate the window.
    Guard::setHandler(nullptr);
    Dialogs::setPresenter(nullptr);
    TF_Erro::liberar();
}

} // namespace zorla

#include "forms/messages/ErrorPresenter.h"

#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/WidgetDialogPresenter.h"

namespace zorla {

void ErrorPresenter::install()
{
    WidgetDialogPresenter::install();
    Guard::setHandler([](const DescricaoFalha &falha) { TF_Erro::instancia()->Translate(falha); });
}

void ErrorPresenter::release()
{
    Guard::setHandler(nullptr);
    Dialogs::setPresenter(nullptr);
    TF_Erro::liberar();
}

} // namespace zorla

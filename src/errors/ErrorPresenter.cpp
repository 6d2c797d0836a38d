#include "errors/ErrorPresenter.h"

#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "forms/Dialogs.h"
#include "forms/WidgetDialogPresenter.h"

namespace zorla {

void ErrorPresenter::install()
{
    WidgetDialogPresenter::install();
    Guard::setHandler([](const QString &textoBruto) { TF_Erro::instancia()->Translate(textoBruto); });
}

void ErrorPresenter::release()
{
    Guard::setHandler(nullptr);
    Dialogs::setPresenter(nullptr);
    TF_Erro::liberar();
}

} // namespace zorla

#include "dialogs/ExecucaoModal.h"

#include <QDialog>

namespace zorla {

namespace {
ExecucaoModal::Runner &runner()
{
    static ExecucaoModal::Runner r;
    return r;
}
} // namespace

int ExecucaoModal::executar(QDialog &dialog)
{
    if (runner()) {
        // The runner may be the test's; keep it alive while it runs even if it replaces itself.
        Runner r = runner();
        return r(dialog);
    }
    return dialog.exec();
}

void ExecucaoModal::setRunner(Runner r)
{
    runner() = std::move(r);
}

bool ExecucaoModal::hasRunner()
{
    return bool(runner());
}

} // namespace zorla

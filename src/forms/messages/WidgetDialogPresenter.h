#pragma once

#include "dialogs/Dialogs.h"

namespace zorla {

// Shows the dialog facade's requests as real windows: standard message boxes for warnings and
// confirmations, the floor message window for floor messages. Installed by the host entry
// (installErrorPresenter installs it too).
class WidgetDialogPresenter
{
public:
    static void install();
    static Dialogs::Answer present(const Dialogs::Request &request);
};

} // namespace zorla

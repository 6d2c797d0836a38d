#pragma once

#include <functional>

class QDialog;

namespace zorla {

// Every modal show of a template form or module window goes through here. Tests replace the
// runner so a form can be driven (shown, edited, closed) without a nested event loop waiting for
// a user; the host never sets it.
class ExecucaoModal
{
public:
    using Runner = std::function<int(QDialog &)>;

    static int executar(QDialog &dialog);
    // A runner receives the dialog not yet shown and returns its result; nullptr restores exec().
    static void setRunner(Runner runner);
    static bool hasRunner();
};

} // namespace zorla

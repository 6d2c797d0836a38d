#pragma once

namespace zorla {

// Makes the module show its failures and dialogs in windows: the dialog facade gets the widget
// presenter, and the failure guard hands every escaped failure to TF_Erro::Translate. Called by
// DBSync on every hand-over (replacing what an earlier call installed); release() at LibExit
// removes both and frees the error window.
class ErrorPresenter
{
public:
    static void install();
    static void release();
};

inline void installErrorPresenter() { ErrorPresenter::install(); }
inline void releaseErrorPresenter() { ErrorPresenter::release(); }

} // namespace zorla

#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zorla {

// The silent abort: thrown by code that has already told the user what went wrong (a warning
// box, a floor message) and only wants the current action to stop. The guard swallows it.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void abortar();

// A failure raised by the module's own code with a text meant for the user (the ERP's message
// routine still gets to translate it).
class Falha : public std::runtime_error
{
public:
    explicit Falha(const QString &texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromUtf8(what()); }
};

// What the error window works on for one failure: the raw text (translated by the ERP and tested
// for the online accounting's tag) and, for a database failure, the server's fields that go into
// the technical copy. The accounting road reads its inconsistencies from the detail.
struct DescricaoFalha
{
    DescricaoFalha() = default;
    explicit DescricaoFalha(const QString &texto) : textoBruto(texto) {}

    QString textoBruto;
    QString sqlState; // empty for failures that did not come from the server
    QString detalhe;
    QString dica;
    QString contexto; // where in a stored routine the failure was raised
    QString comando;  // the statement that failed, as sent (parameter names, never their values)
    // The session itself was lost: the text is the module's own (the ERP cannot be asked), and
    // the operator is told once per loss (episodio).
    bool sessaoPerdida = false;
    quint64 episodio = 0;

    static DescricaoFalha de(std::exception_ptr failure);
};

// Qt must never see an exception: every slot, event handler and timer the module connects runs
// its body through guarded(). The module does not own the QApplication, so this cannot hang on
// QApplication::notify; instead each entry point from the event loop is wrapped here.
// What escapes is handed to the handler the host entry installs (the error window); a silent
// abort is swallowed; with no handler installed the failure goes to the log.
class Guard
{
public:
    using Handler = std::function<void(const DescricaoFalha &falha)>;

    static void setHandler(Handler handler);
    static bool hasHandler();

    // Hands an escaped failure to the handler. Never throws: a failure inside the handler itself
    // (the message query on a dead connection) is logged and shown as plain text instead.
    static void handle(std::exception_ptr failure) noexcept;

    // The raw text of a failure as the handler sees it (the server's message for database errors).
    static QString rawText(std::exception_ptr failure);
    // The text a failure carries: the server's message, the module's own text, or what().
    static QString rawText(const std::exception &failure) { return QString::fromUtf8(failure.what()); }
    static bool isAbort(std::exception_ptr failure);
};

template<typename F>
void guarded(F &&body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        Guard::handle(std::current_exception());
    }
}

namespace detail {
template<typename F, typename Tuple, std::size_t... I>
constexpr bool invocavelCom(std::index_sequence<I...>)
{
    return std::is_invocable_v<F &, std::tuple_element_t<I, Tuple>...>;
}
// Calls f with the longest leading run of the signal's arguments it accepts (a slot may take
// fewer arguments than the signal has; private signals end with a tag no slot takes).
template<std::size_t N, typename F, typename Tuple>
void chamarComPrefixo(F &f, Tuple &t)
{
    if constexpr (invocavelCom<F, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { f(std::get<I>(t)...); }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the slot does not accept the signal's arguments");
        if constexpr (N > 0)
            chamarComPrefixo<N - 1>(f, t);
    }
}
} // namespace detail

// QObject::connect whose functor runs under the guard. Use for every connection the module makes
// to its own code.
template<typename Sender, typename Signal, typename F>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, const QObject *context, F body)
{
    return QObject::connect(sender, signal, context, [body = std::move(body)](auto &&...args) mutable {
        guarded([&] {
            auto argumentos = std::forward_as_tuple(args...);
            detail::chamarComPrefixo<sizeof...(args)>(body, argumentos);
        });
    });
}

} // namespace zorla

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace zorla {

class TDataModule_Library;
class LanguageDispatcher;

// The module-wide objects every screen reaches: the shared search dialogs, the error presenter,
// the data module (connection "Data_Base" and the language) and the one chamber closing list.
// The module (ModuleHost) creates and frees them; everyone else only reads them. Each getter
// returns null outside the objects' lifetime.
//
// Screens that live in other folders plug in through factories registered before the first entry
// point runs, typically from a file compiled into the module target itself, so that it is always
// linked in:
//
//     // src/ph/RegistroTelas.cpp, listed with target_sources(digitacaoph PRIVATE ...)
//     static const bool registrado = [] {
//         zorla::ModuleGlobals::setChamberListFactory([] { return new zorla::TF_DigitacaoPH; });
//         return true;
//     }();
//
// Factories may also be set at any time later; they are used the next time an object is made.
class ModuleGlobals
{
public:
    // The shared singletons, in the order they are created (and freed by LibExit).
    enum Singleton {
        F_PesquisaGlobal,
        F_PesquisaGlobal2,
        F_PesquisaGlobal5,
        F_PesquisaGlobal5Report,
        F_Erro,
        SingletonCount
    };
    using Factory = std::function<QObject *()>;
    using WidgetFactory = std::function<QWidget *()>;

    // The object made by a registered factory becomes the module's one instance; the module owns
    // it. A slot without a factory stays empty.
    static void setSingletonFactory(Singleton which, Factory factory);
    static QObject *singleton(Singleton which);
    template<typename T>
    static T *singletonAs(Singleton which) { return qobject_cast<T *>(singleton(which)); }
    static constexpr const char *singletonName(Singleton which)
    {
        switch (which) {
        case F_PesquisaGlobal: return "F_PesquisaGlobal";
        case F_PesquisaGlobal2: return "F_PesquisaGlobal2";
        case F_PesquisaGlobal5: return "F_PesquisaGlobal5";
        case F_PesquisaGlobal5Report: return "F_PesquisaGlobal5Report";
        case F_Erro: return "F_Erro";
        default: return "";
        }
    }

    // Ex_F_DigitacaoPH makes each chamber closing list with this factory.
    static void setChamberListFactory(WidgetFactory factory);
    static bool hasChamberListFactory();
    // The list of the running Ex_F_DigitacaoPH (F_DigitacaoPH); the pH sheet reads its current
    // line and company through it.
    static QWidget *chamberList();

    // DataModule_Library: Database1 (connection "Data_Base") and siLangDispatcher_Main.
    static TDataModule_Library *dataModule();
    static LanguageDispatcher *languageDispatcher();
    // The active language: 1 Portuguese, 2 Spanish, 3 English.
    static int language();

    // Dates turned into text anywhere in the module use this.
    static QString shortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }

    // Storage behind the getters (ModuleGlobalsState.h); only the module's lifecycle code uses it.
    struct State;
    static State &state();
};

} // namespace zorla

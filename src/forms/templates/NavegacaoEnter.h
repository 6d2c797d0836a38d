#pragma once

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace zorla {

// The Enter key of the templates: in a data grid it moves to the next column of the same row
// (from the last back to the first); in a multi-line text it is left to the control; elsewhere
// it is swallowed and the focus moves on in tab order ("Enter as Tab").
class NavegacaoEnter
{
public:
    enum class Regra {
        Detalhe, // detail and single-screen forms
        Lista,   // list form (sees only keys its controls leave)
        Filtro   // OK/Cancel dialogs: nothing when no control has the focus
    };

    static bool ehEnter(const QKeyEvent *event);
    // Handles an Enter typed on form with the focus on focused; true when it took the key.
    static bool tratar(QWidget *form, QWidget *focused, Regra regra);
    // Next control of form in tab order after focused (the first one when focused is null).
    static void focarProximo(QWidget *form, QWidget *focused);
    static void proximaColuna(QAbstractItemView *grid);
    // The data grid that focused belongs to (the grid itself or its cell editor), or nullptr.
    static QAbstractItemView *gradeDe(QWidget *focused, QWidget *form);
};

} // namespace zorla

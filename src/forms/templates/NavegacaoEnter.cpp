/*
 * Makes Enter move through a form: to the next visible column inside a grid, to the next control
 * elsewhere. tratar picks the case and returns false when the key should keep its normal effect.
 * It does not see the key event, so the caller tests it with ehEnter first.
 */
#include "forms/templates/NavegacaoEnter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace zorla {

// Only Alt, Ctrl and Shift rule the key out; the keypad modifier is let through, so the Enter of
// the numeric pad counts.
bool NavegacaoEnter::ehEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier));
}

// Climbs the parents because the focus may sit in a cell editor inside the grid. The form itself
// is not examined.
QAbstractItemView *NavegacaoEnter::gradeDe(QWidget *focused, QWidget *form)
{
    for (QWidget *w = focused; w && w != form; w = w->parentWidget())
        if (auto *v = qobject_cast<QAbstractItemView *>(w))
            return v;
    return nullptr;
}

void NavegacaoEnter::proximaColuna(QAbstractItemView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    QModelIndex cur = grid->currentIndex();
    const int colunas = model->columnCount(cur.parent());
    if (colunas == 0)
        return;
    const int linha = cur.isValid() ? cur.row() : 0;
    // Without a current cell the search starts at -1, so the first step lands on column 0.
    int coluna = cur.isValid() ? cur.column() : -1;
    // Hidden columns are skipped; the row never changes.
    auto *table = qobject_cast<QTableView *>(grid);
    // Wraps around: with four columns, 3 leads to 0, and with column 1 hidden, 0 leads to 2. The
    // bound ends the loop even when all columns are hidden.
    for (int i = 0; i < colunas; ++i) {
        coluna = (coluna + 1) % colunas;
        if (!table || !table->isColumnHidden(coluna))
            break;
    }
    // Moving the current cell commits an open cell editor.
    grid->setCurrentIndex(model->index(linha, coluna, cur.parent()));
    if (!grid->hasFocus())
        grid->setFocus(Qt::TabFocusReason);
}

void NavegacaoEnter::focarProximo(QWidget *form, QWidget *focused)
{
    QWidget *inicio = focused ? focused : form;
    QWidget *w = inicio;
    for (;;) {
        w = w->nextInFocusChain();
        // The focus chain is a ring, so coming back to the start means no control qualifies and
        // the focus stays.
        if (!w || w == inicio)
            return;
        if (w != form && w->window() == form && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isEnabled() && w->isVisibleTo(form))
            break;
    }
    w->setFocus(Qt::TabFocusReason);
}

// True means the key was dealt with, even if the focus found nowhere to go.
bool NavegacaoEnter::tratar(QWidget *form, QWidget *focused, Regra regra)
{
    if (!focused || focused == form) {
        if (regra == Regra::Filtro)
            return false;
        focarProximo(form, nullptr);
        return true;
    }
    if (QAbstractItemView *grid = gradeDe(focused, form)) {
        proximaColuna(grid);
        return true;
    }
    // Multi-line editors keep Enter for a line break, except under Lista.
    if (regra != Regra::Lista
        && (qobject_cast<QPlainTextEdit *>(focused) || qobject_cast<QTextEdit *>(focused)))
        return false;
    // A control that refuses to let the focus go (a rejected value) simply keeps it.
    focarProximo(form, focused);
    return true;
}

} // namespace zorla

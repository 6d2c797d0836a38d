#pragma once

#include "forms/search/TF_PesquisaGlobal5.h"

#include <optional>

namespace zorla {

// Search with ticks: every row starts unticked (a SEL column in front of the caller's columns,
// kept in memory only), the user ticks rows or uses the three tick buttons, and OK returns the
// ticked rows' values. Created by its caller for one use.
class TF_PesquisaMultiplaSelecao : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao(QWidget *parent = nullptr);

    // The values (as text) of column ResultField (from 1, over the caller's columns) of the
    // ticked rows in displayed order; a single row found is returned ticked or not. nullopt on
    // Cancel; an empty list when nothing is ticked.
    std::optional<QStringList> Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    const QString &OrderField = QString());

    QToolButton *b_SelecionarTodos = nullptr;
    QToolButton *b_DesmarcarTodos = nullptr;
    QToolButton *b_InverterSelecao = nullptr;
    QWidget *Panel2 = nullptr;          // row count strip under the grid
    QToolButton *ToolButton2 = nullptr; // the "&Tabela" button of the tool bar
    QTableView *cxGrid1DBTableView1 = nullptr;

    enum class Marcacao { Selecionar, Desmarcar, Inverter };
    void marcar(Marcacao modo);

protected:
    void configurarColunas() override;
};

} // namespace zorla

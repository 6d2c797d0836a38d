#pragma once

#include <QGroupBox>

class QPushButton;
class QTableView;

namespace zorla {

class TConferenciaParBandas;
class TItensDigitacaoPH;
class TModeloItensPH;

// The pH sheet's "Itens" group: the grid of the chamber opening's halves (one row per half, the
// row picked is the current half) and the three marking buttons. The grid and the halves'
// current row follow each other; moving off a half being typed into saves it first.
class TGrupoItens : public QGroupBox
{
    Q_OBJECT
public:
    TGrupoItens(TItensDigitacaoPH &itens, TConferenciaParBandas *par, QWidget *parent);

    int coluna(const QString &campo) const;
    // The grid on the halves' current row.
    void sincronizarLinhaAtual();
    // Fixed widths: measuring 2,000 rows on every show would cost more than the rows' query.
    void ajustarLarguras();

    QTableView *grdItens = nullptr;
    TModeloItensPH *modeloItens = nullptr;
    QPushButton *btnSelecionarTodos = nullptr;
    QPushButton *btnDesmarcarTodos = nullptr;
    QPushButton *btnInverterSelecao = nullptr;

private:
    TItensDigitacaoPH &m_itens;
    bool m_sincronizando = false;
};

} // namespace zorla

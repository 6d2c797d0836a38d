#pragma once

#include "forms/templates/TF_Single_Form5.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace zorla {

class TBaixaManualCarcaca;
class TContextoFolha;
class TNumEdit;

// "Baixa de Carcaça Manual": the shrink percentage and the justification with which the sheet's
// marked halves are written off by hand. The write-off itself is TBaixaManualCarcaca's.
class TF_DigitacaoPHDetalheBaixaManual : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPHDetalheBaixaManual(TBaixaManualCarcaca &baixa, QWidget *parent = nullptr);

    QToolButton *btnOk = nullptr;       // "&Ok"
    QToolButton *btnCancelar = nullptr; // "&Cancelar"
    QLabel *lblQuebra = nullptr;
    TNumEdit *edtQuebra = nullptr;      // "% Quebra"
    QLabel *lblJustificativa = nullptr;
    QPlainTextEdit *edtJustificativa = nullptr;

    void btnOkClick();

    // "F4-Baixar &Carcaça" of the sheet: the password confirmation (preset to the session's
    // user), the write-off permission of the user who confirmed, then this dialog.
    static void executar(TContextoFolha &folha);

protected:
    // "&Cancelar", Esc and the window's close: nothing is written off, and the sheet's current
    // half drops an edit in progress and is put back in edit.
    void reject() override;

private:
    TBaixaManualCarcaca &m_baixa;
};

} // namespace zorla

#pragma once

#include "forms/TF_Single_Form5.h"

class QComboBox;
class QGroupBox;

namespace zorla {

class TEscolhaBalanca;

// "Configuração Balança": picks which of the station's scales the pH sheet uses ("F6-Balança").
// Works on the sheet's scale list; the choice is written to the station's device choice file
// when the dialog closes.
class TF_DigitacaoPHDetalheBalanca : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPHDetalheBalanca(TEscolhaBalanca &escolha, QWidget *parent = nullptr);

    QGroupBox *grpBalanca = nullptr;
    QComboBox *cmbBalancas = nullptr;

    // The user closed the drop-down on an entry.
    void cmbBalancasCloseUp();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int r) override;

private:
    void gravar();

    TEscolhaBalanca &m_escolha;
    bool m_gravado = false;
};

} // namespace zorla

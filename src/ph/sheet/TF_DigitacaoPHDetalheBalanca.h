#pragma once

#include "ph/sheet/TF_EscolhaDispositivo.h"

namespace zorla {

// "Configuração Balança": picks which of the station's scales the pH sheet uses ("F6-Balança").
// Works on the sheet's scale list; the choice is written to the station's device choice file
// when the dialog closes.
class TF_DigitacaoPHDetalheBalanca : public TF_EscolhaDispositivo
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPHDetalheBalanca(TEscolhaBalanca &escolha, QWidget *parent = nullptr);

    QGroupBox *grpBalanca = nullptr;
    QComboBox *cmbBalancas = nullptr;

    // The user closed the drop-down on an entry.
    void cmbBalancasCloseUp() { listaFechada(); }

protected:
    void mostrarEscolha() override;
    void escolher(const QVariant &chave) override;
    void gravarEscolha() override;
};

} // namespace zorla

#pragma once

#include "ph/sheet/TF_EscolhaDispositivo.h"

namespace zorla {

class TContextoFolha;

// "Configuração Antena RFID ": picks which of the station's RFID antennas the pH sheet reads
// ("F7-Antena RFID", offered where the station identifies halves by tag). Works on the sheet's
// antenna list; the choice is written to the station's device choice file when the dialog closes.
class TF_DigitacaoPHDetalheAntenaRFID : public TF_EscolhaDispositivo
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPHDetalheAntenaRFID(TEscolhaBalanca &escolha, QWidget *parent = nullptr);

    // The sheet's key: refused before the weighing is opened; after a change of antenna the
    // last tag is forgotten and the new antenna's line opened.
    static void executar(TContextoFolha &folha);

    QGroupBox *grpAntena = nullptr;
    QComboBox *cmbAntenas = nullptr;

    // The user closed the drop-down on an entry.
    void cmbAntenasCloseUp() { listaFechada(); }

protected:
    void mostrarEscolha() override;
    void escolher(const QVariant &chave) override;
    void gravarEscolha() override;
};

} // namespace zorla

#pragma once

#include "forms/TF_Single_Form5.h"

class QComboBox;
class QGroupBox;

namespace zorla {

class TEscolhaBalanca;
class TF_DigitacaoPHDetalhe;

// "Configuração Antena RFID ": picks which of the station's RFID antennas the pH sheet reads
// ("F7-Antena RFID", offered where the station identifies halves by tag). Works on the sheet's
// antenna list; the choice is written to the station's device choice file when the dialog closes.
class TF_DigitacaoPHDetalheAntenaRFID : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPHDetalheAntenaRFID(TEscolhaBalanca &escolha, QWidget *parent = nullptr);

    // The sheet's key: refused before the weighing is opened; after a change of antenna the
    // last tag is forgotten and the new antenna's line opened.
    static void executar(TF_DigitacaoPHDetalhe &folha);

    QGroupBox *grpAntena = nullptr;
    QComboBox *cmbAntenas = nullptr;

    // The user closed the drop-down on an entry.
    void cmbAntenasCloseUp();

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

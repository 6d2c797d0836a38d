#pragma once

#include "forms/templates/TF_Single_Form5.h"

class QComboBox;
class QGroupBox;

namespace zorla {

class DataSet;
class TEscolhaBalanca;

// Picks one of the station's devices of a kind (a scale, an RFID antenna) for the pH sheet: one
// drop-down in a group, over the sheet's list of that kind, showing its name column and keyed by
// its key column. The choice is kept in the sheet's TEscolhaBalanca and written to the station's
// device choice file once, when the dialog closes, however it closes.
class TF_EscolhaDispositivo : public TF_Single_Form5
{
    Q_OBJECT
protected:
    // `grupo` is the group's caption; the object names are the screen's own ("grpBalanca",
    // "cmbBalancas"...), so that each dialog keeps the names it always had.
    TF_EscolhaDispositivo(TEscolhaBalanca &escolha, DataSet &lista, const QString &campoChave,
                          const QString &campoNome, const QString &grupo, const QString &nomeGrupo,
                          const QString &nomeLista, QWidget *parent);

    // The user closed the drop-down on an entry: its key, when it has one, goes to escolher.
    void listaFechada();

    // Shows the device chosen so far when the dialog opens.
    virtual void mostrarEscolha() = 0;
    // The entry with this key was picked.
    virtual void escolher(const QVariant &chave) = 0;
    // Writes the choice to the device choice file.
    virtual void gravarEscolha() = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int r) override;

    TEscolhaBalanca &m_escolha;
    QGroupBox *m_grupo = nullptr;
    QComboBox *m_lista = nullptr;

private:
    void gravar();

    bool m_gravado = false;
};

} // namespace zorla

#pragma once

#include "ph/evidence/TEvidenciaPesagem.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zorla {

class Connection;
class TContextoFolha;

// "Evidência da Pesagem" (F9 on the pH sheet): the weighing evidence of one half, read-only.
// Its entries (weighings, write-offs, reversals) oldest first; the frames of the chosen entry as
// the scale sent them; and whether the chain of each station that holds an entry is whole.
class TF_EvidenciaPesagem : public QDialog
{
    Q_OBJECT
public:
    TF_EvidenciaPesagem(Connection &conexao, const QVariant &item, const QString &descricaoBanda,
                        QWidget *parent = nullptr);

    // Shows the evidence of the sheet's current half.
    static void executar(TContextoFolha &folha);

    QTableWidget *grdEntradas = nullptr;
    QTableWidget *grdQuadros = nullptr;
    QLabel *lblObservacao = nullptr;
    QLabel *lblCadeia = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void mostrarQuadros(int linha);

    QVector<TEvidenciaPesagem::Entrada> m_entradas;
};

} // namespace zorla

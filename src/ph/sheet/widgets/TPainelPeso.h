#pragma once

#include "ph/sheet/TCapturaPesagem.h"

#include <QStackedWidget>

class QLabel;

namespace zorla {

// The pH sheet's weight display ("pnlPeso"): "Pesagem Desativada" (page 0) or the gross, tare and
// net boxes (page 1), as the capture's display state says.
class TPainelPeso : public QStackedWidget
{
    Q_OBJECT
public:
    explicit TPainelPeso(QWidget *parent = nullptr);

    void mostrar(const TCapturaPesagem::Exibicao &e);

    QLabel *lblPesagemDesativada = nullptr;
    QLabel *lblRotuloBruto = nullptr, *lblRotuloTara = nullptr, *lblRotuloLiquido = nullptr;
    QLabel *lblPesoBruto = nullptr, *lblTara = nullptr, *lblPesoLiquido = nullptr;
};

} // namespace zorla

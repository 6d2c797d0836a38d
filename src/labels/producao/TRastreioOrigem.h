#pragma once

#include <QDateTime>
#include <QString>

namespace zorla {

// The traced raw-material receipt a box is produced from, as the label checks weigh it: what the
// receipt brought in against what production already made of it. Weights in kg. A receipt item
// that is not found (or is ignored for the balance) leaves every field 0 or empty.
struct TRastreioOrigem
{
    double idOrdemRecebimento = 0; // the receipt (zorla_ven.recepcao_produto)
    QDateTime dataRecebimento;
    double idRastreioOrigem = 0;   // the traced receipt item (zorla_pcp.recepcao_item_rastreado)
    double pesoRecepcionado = 0;   // boxes entered by the receipt
    double pesoProduzido = 0;      // boxes production already made from it
    double saldoProduzir = 0;      // still available to production
    QString unidadeMedida;         // of the received product; only "KG" receipts are weighed
};

} // namespace zorla

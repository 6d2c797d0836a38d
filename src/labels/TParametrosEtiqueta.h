#pragma once

#include <QString>
#include <QVariant>

namespace zorla {

// One named, typed value for a label query: the name as the query writes it without the colon,
// the value, and the type the parameter is bound with.
struct TParametrosEtiqueta
{
    // Type codes of the layouts' parameter catalogue.
    enum TipoDados { Texto = 1, Inteiro = 3, Flutuante = 6, DataHora = 11 };

    QString nome;
    QVariant valor;
    int tipoDados = Texto;
};

} // namespace zorla

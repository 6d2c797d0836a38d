#pragma once

#include <QString>
#include <QVariant>

namespace zorla {

// A value as the access layer writes it as plain text, in the station's regional format (what a
// field's text is on the screens): numbers with the decimal comma and no group separator, dates
// dd/mm/yyyy (with the time when it is not midnight), null as "". Marker values of new-format
// labels, lines of old-format ones and parameter values in messages all take this form.
QString textoValor(const QVariant &valor);

// A number in its shortest decimal form with the station's separator ("15", "15,5"), as the label
// messages write layout ids.
QString numeroCurto(double valor);

} // namespace zorla

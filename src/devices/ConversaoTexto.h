#pragma once

#include <QString>

#include <optional>

namespace zorla {

// Text-to-number rules of the station's device code. Scales and meters send plain text and the
// plant converts it with the station's own decimal separator (pt_BR: comma), exactly as the
// floor software always did, so "12.50" is not a number on a pt_BR station.
class ConversaoTexto
{
public:
    // Only the characters '0'..'9' of a text, in their order.
    static QString extrairDigitos(const QString &texto);

    // Strict conversion: optional blanks around, optional sign, digits with at most one decimal
    // separator (the default QLocale's), optional exponent. No group separators. Infinite or
    // out-of-range values are refused. Returns nothing when the text is not such a number.
    static std::optional<double> paraNumero(const QString &texto);

    // The same with an explicit decimal separator (benchmarks and fuzzing avoid the locale).
    static std::optional<double> paraNumero(const QString &texto, QChar separadorDecimal);

    // The station locale's decimal separator.
    static QChar separadorDecimal();

    // 1-based substring with the forgiving bounds the scale layouts were written against:
    // a start before 1 counts from the first character, a start past the end or a count of 0
    // or less gives the empty text, and a count past the end stops at the end.
    static QString copiar(const QString &texto, int inicio, int quantidade);

    // Removes the first occurrence of `c` (when there is one).
    static void removerPrimeiro(QString &texto, QChar c);
};

} // namespace zorla

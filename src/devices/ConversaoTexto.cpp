/*
 * Converts text received from devices into numbers and cuts fields out of it. The two-argument
 * paraNumero checks the text character by character, rebuilds it with a dot as separator and lets
 * from_chars convert it; the one-argument form only chooses the separator. No state is kept
 * between calls, and unusable input gives an empty result, not an exception.
 */
#include "devices/ConversaoTexto.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace zorla {

QString ConversaoTexto::extrairDigitos(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r.append(c);
    }
    return r;
}

QChar ConversaoTexto::separadorDecimal()
{
    const QString p = QLocale().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.at(0);
}

std::optional<double> ConversaoTexto::paraNumero(const QString &texto)
{
    // Plain digits (the usual scale field) need no locale look-up.
    for (QChar c : texto) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(' ') && c != QLatin1Char('-')
            && c != QLatin1Char('+'))
            return paraNumero(texto, separadorDecimal());
    }
    // Only digits, blanks and signs got this far, so this placeholder separator cannot match any
    // of them.
    return paraNumero(texto, QChar(0xFFFF));
}

std::optional<double> ConversaoTexto::paraNumero(const QString &texto, QChar separador)
{
    // Only blanks are tolerated around the number (tabs and other white space are not).
    qsizetype i = 0, fim = texto.size();
    while (i < fim && texto.at(i) == QLatin1Char(' '))
        ++i;
    while (fim > i && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    if (i == fim)
        return std::nullopt;

    // Rebuilt in the C spelling for from_chars, which ignores the process locale.
    QByteArray c;
    c.reserve(fim - i + 1);
    // A plus sign is skipped and not copied, because from_chars does not accept a leading one.
    if (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-')) {
        if (texto.at(i) == QLatin1Char('-'))
            c.append('-');
        ++i;
    }
    int digitos = 0;
    bool separadorVisto = false;
    for (; i < fim; ++i) {
        const QChar ch = texto.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            c.append(char(ch.unicode()));
            // Counted so that a lone sign or separator is refused. With a comma as separator, ",5"
            // gives 0.5 and "5," gives 5.
            ++digitos;
        } else if (ch == separador && !separadorVisto) {
            c.append('.');
            separadorVisto = true;
        } else {
            break;
        }
    }
    if (digitos == 0)
        return std::nullopt;
    // Whatever stopped the loop must be an exponent letter: "1,2,3" stops at its second comma and
    // "1 2" at the inner blank, and both are refused.
    if (i < fim) {
        const QChar e = texto.at(i);
        if (e != QLatin1Char('e') && e != QLatin1Char('E'))
            return std::nullopt;
        c.append('e');
        ++i;
        if (i < fim && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-'))) {
            c.append(char(texto.at(i).unicode()));
            ++i;
        }
        int expDigitos = 0;
        for (; i < fim; ++i) {
            const QChar ch = texto.at(i);
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
            c.append(char(ch.unicode()));
            ++expDigitos;
        }
        if (expDigitos == 0)
            return std::nullopt;
    }
    double v = 0;
    const char *fimC = c.constData() + c.size();
    const auto r = std::from_chars(c.constData(), fimC, v, std::chars_format::general);
    // An overflow such as "1e999" comes back in r.ec as out of range and is refused here.
    if (r.ec != std::errc() || r.ptr != fimC || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString ConversaoTexto::copiar(const QString &texto, int inicio, int quantidade)
{
    // From 1-based to 0-based: start 3 and count 2 on "ABCDEF" give index 2 and "CD". A start of
    // -2 does not shorten the count, so count 3 still gives "ABC".
    const qsizetype i0 = inicio < 1 ? 0 : qsizetype(inicio) - 1;
    if (quantidade <= 0 || i0 >= texto.size())
        return QString();
    return texto.mid(i0, qMin<qsizetype>(quantidade, texto.size() - i0));
}

void ConversaoTexto::removerPrimeiro(QString &texto, QChar c)
{
    const qsizetype p = texto.indexOf(c);
    if (p >= 0)
        texto.remove(p, 1);
}

} // namespace zorla

/*
 * Converts text to and from single-byte ANSI, computing most of the page directly and using one
 * table for 0x80 to 0x9F in both directions.
 */
#include "labels/CodificacaoAnsi.h"

#include <QList>

namespace zorla {

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char paraByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The index found is the offset from 0x80: U+20AC sits at 0, giving byte 0x80, and U+0178 at
    // 31, giving 0x9F.
    for (int i = 0; i < 32; ++i) {
        if (kFaixa80[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString CodificacaoAnsi::decodificar(const QByteArray &bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        r.append(QChar(u >= 0x80 && u < 0xA0 ? kFaixa80[u - 0x80] : char16_t(u)));
    }
    return r;
}

QByteArray CodificacaoAnsi::codificar(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    // Going through UCS-4 keeps a surrogate pair as one character, so it becomes one '?' and not
    // two.
    for (const uint c : texto.toUcs4())
        r.append(paraByte(c));
    return r;
}

} // namespace zorla

#pragma once

#include <QByteArray>
#include <QString>

namespace zorla {

// The station's ANSI code page, Windows-1252 on the plant's Brazilian Portuguese stations: the
// encoding of old-format print files and of what the port writer sends for them. Kept as a table
// of our own rather than a converter looked up by name, so the bytes do not depend on which
// character-set libraries the machine has: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) come and go as the control characters of the same number, as
// Windows itself converts them, so every byte survives a round trip.
class CodificacaoAnsi
{
public:
    static QString decodificar(const QByteArray &bytes);
    // Characters the code page lacks become '?', as Windows writes them.
    static QByteArray codificar(const QString &texto);
};

} // namespace zorla

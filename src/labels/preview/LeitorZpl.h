#pragma once

#include "labels/preview/ComandoZpl.h"

#include <QByteArray>
#include <QList>

// Splits ZPL bytes, as they go to the printer, into commands. Line breaks are ignored as the
// printer ignores them; field data is decoded with the character set selected by ^CI in force
// at that point: ^CI28 reads UTF-8, anything else the printer's default code page 850. In a field
// with ^FH the data's hexadecimal escapes are turned into their bytes first, as the printer does.
class LeitorZpl
{
public:
    static QList<ComandoZpl> ler(const QByteArray &zpl);
};

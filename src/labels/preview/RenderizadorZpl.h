#pragma once

#include "labels/preview/ComandoZpl.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Draws a filled ZPL label as the label printer would print it, one dot per pixel, black on
// white, so a second copy can be looked at before it is printed. Only the first label format
// (^XA ... ^XZ) is drawn. What the preview cannot draw is listed, never guessed: a command it
// does not know, or a known command with an option it does not draw, is returned with its
// position and left off the picture.
//
// Text uses DejaVu Sans Condensed Bold in place of the printer's built-in scalable font: the
// field positions, heights, widths and blocks are the printer's, the letter shapes are close but
// not identical. Needs a QGuiApplication (fonts).
class RenderizadorZpl
{
public:
    struct Resultado
    {
        QImage imagem;                    // Format_RGB32, only pure black and pure white pixels
        QList<ComandoZpl> desconhecidos;  // commands or options left off the picture
        QStringList falhas;               // fields the printer would refuse (barcode data)
        QStringList avisos;               // what the picture leaves out of a label larger than any real one
        int quantidade = 1;               // ^PQ: copies the printer would print
        int formatos = 0;                 // label formats in the text; only the first is drawn
    };

    // pontosPorMm: the printer's resolution, 8 (203 dpi), 12 (300 dpi) or 24 (600 dpi).
    // larguraMm, alturaMm: the label loaded in the printer, used where the ZPL has no ^PW or ^LL;
    // 0 takes a 4 x 6 inch label.
    static Resultado renderizar(const QByteArray &zpl, int pontosPorMm, double larguraMm = 0,
                                double alturaMm = 0);
    // Dots per mm of a station's label printer resolution code (RESOLUCAO_IMPRESSORA_ZEBRA):
    // "1" 203 dpi, "2" 300 dpi, "3" 600 dpi; 0 for any other code, which prints nothing.
    static int pontosPorMm(const QString &codigoResolucao);
    // The filled layout text, sent to the printer as UTF-8 as the label output sends it.
    static Resultado renderizarTexto(const QString &zpl, int pontosPorMm, double larguraMm = 0,
                                     double alturaMm = 0);
};

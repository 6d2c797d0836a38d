// zpl-render: draws a ZPL label file as the label printer would print it, into a PNG file.
//   zpl-render [--dpmm 8|12|24] [--width-mm W] [--height-mm H] input.zpl output.png
// Prints the copies the label asks for (^PQ) and every command the picture leaves out.
#include "labels/preview/RenderizadorZpl.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

// Exit status 2 means a wrong command line and 1 a file that could not be read or written.
// Anything the renderer leaves out is only reported, and the status stays 0.
int main(int argc, char **argv)
{
    // Draws without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws a ZPL label into a PNG file, one printer dot per pixel."));
    parser.addHelpOption();
    const QCommandLineOption dpmm(QStringLiteral("dpmm"), QStringLiteral("Printer resolution in dots per mm: 8, 12 or 24."),
                                  QStringLiteral("n"), QStringLiteral("8"));
    const QCommandLineOption largura(QStringLiteral("width-mm"),
                                     QStringLiteral("Label width in mm where the label has no ^PW (default 101.6)."),
                                     QStringLiteral("mm"));
    const QCommandLineOption altura(QStringLiteral("height-mm"),
                                    QStringLiteral("Label length in mm where the label has no ^LL (default 152.4)."),
                                    QStringLiteral("mm"));
    parser.addOptions({dpmm, largura, altura});
    parser.addPositionalArgument(QStringLiteral("input.zpl"), QStringLiteral("ZPL file as sent to the printer."));
    parser.addPositionalArgument(QStringLiteral("output.png"), QStringLiteral("PNG file to write."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // showHelp ends the process with the given status, so both paths exist from here on.
    if (args.size() != 2)
        parser.showHelp(2);
    // Text that is not a number converts to 0 and is refused by the same check as a wrong
    // resolution.
    const int pontos = parser.value(dpmm).toInt();
    if (pontos != 8 && pontos != 12 && pontos != 24) {
        err << "zpl-render: --dpmm must be 8, 12 or 24\n";
        return 2;
    }
    // Both flags start true because the conversion that could clear them runs only when its option
    // was given.
    bool okL = true;
    bool okA = true;
    // An option left out is passed to the renderer as 0.
    const double mmL = parser.isSet(largura) ? parser.value(largura).toDouble(&okL) : 0;
    const double mmA = parser.isSet(altura) ? parser.value(altura).toDouble(&okA) : 0;
    if (!okL || !okA || mmL < 0 || mmA < 0) {
        err << "zpl-render: --width-mm and --height-mm take a positive number of millimetres\n";
        return 2;
    }
    QFile entrada(args.at(0));
    if (!entrada.open(QIODevice::ReadOnly)) {
        err << "zpl-render: cannot read " << args.at(0) << ": " << entrada.errorString() << "\n";
        return 1;
    }
    const RenderizadorZpl::Resultado r = RenderizadorZpl::renderizar(entrada.readAll(), pontos, mmL, mmA);
    // A file without a format only gets this message; the returned image still goes through the
    // save below.
    if (r.formatos == 0)
        err << "zpl-render: no label format (^XA) in " << args.at(0) << "\n";
    // One bit per pixel, as a label printer either burns a dot or leaves it. The threshold turns
    // each grey into plain black or white instead of a dither pattern, which would blur bar edges.
    // The explicit "PNG" sets the format whatever the output name ends in, and save also returns
    // false for a null image.
    if (!r.imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(args.at(1), "PNG")) {
        err << "zpl-render: cannot write " << args.at(1) << "\n";
        return 1;
    }
    out << "label: " << r.imagem.width() << " x " << r.imagem.height() << " dots, quantity " << r.quantidade;
    // Only the first format is drawn, so a file with three says "3 formats (first drawn)" and the
    // other two are not in the picture.
    if (r.formatos > 1)
        out << ", " << r.formatos << " formats (first drawn)";
    out << "\n";
    // These lists go to standard output after the size line, so a script can compare what the
    // picture lacks.
    for (const ComandoZpl &c : r.desconhecidos)
        out << "not drawn: " << c.codigo() << " line " << c.linha << " column " << c.coluna << "\n";
    for (const QString &f : r.falhas)
        out << "refused: " << f << "\n";
    for (const QString &a : r.avisos)
        out << "capped: " << a << "\n";
    return 0;
}

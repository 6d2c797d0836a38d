// Label preview: filled ZPL drawn as the printer prints it.
//
// Reference pictures live in tests/labels/zpl/ (NAME.zpl and NAME.png per case). When a picture
// differs, the rendered one is written to the build folder as NAME.rendered.png. After a
// deliberate change to the drawing, rewrite the references with
//   ZORLA_GRAVAR_REFERENCIAS_ZPL=1 ctest --test-dir build-NAME -R labels_renderizador_zpl
// and look at every rewritten PNG before committing it.
#include "labels/preview/LeitorZpl.h"
#include "labels/preview/RenderizadorZpl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The folder hangs on ZORLA_SOURCE_DIR, which the test run has to set. Unset, it reads as empty
// text and the path becomes /tests/labels/zpl from the root of the disk.
QString pastaReferencias() { return qEnvironmentVariable("ZORLA_SOURCE_DIR") + QStringLiteral("/tests/labels/zpl"); }

// A helper that returns a value cannot use QVERIFY, which leaves by a plain return, so an
// unreadable file ends the whole program through qFatal. It is also called while test rows are
// being built, where an empty label would otherwise pass for real data.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(caminho));
    return f.readAll();
}

// A dot counts as black below the middle of the grey scale, so the answer does not depend on the
// image format or on softened letter edges. The coordinates must lie inside the picture.
bool preto(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Bounding box of the black dots inside area (the whole picture when area is empty).
QRect areaComTinta(const QImage &img, QRect area = {})
{
    // The default argument is a null QRect, which counts as empty, so a call with no area scans
    // the whole picture.
    if (area.isEmpty())
        area = img.rect();
    // Starts null: uniting a null rectangle with a dot gives that dot, so the first black one sets
    // the box and later ones stretch it. With no ink it stays null, and callers test isEmpty() for
    // "nothing drawn".
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (preto(img, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// Counts over the whole of area, so a result equal to width times height means solid black and 0
// means solid white. The area is not clipped to the picture.
int contarPretos(const QImage &img, const QRect &area)
{
    int n = 0;
    // bottom() and right() of a QRect are its last row and column, not one past them, hence the <=
    // in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += preto(img, x, y);
    return n;
}

// The loaded label is 80 by 60 mm, which at 8 dots per mm is 640 by 480 dots. It takes effect
// where the ZPL has no ^PW or ^LL, so tests that do not care about size can leave both out.
RenderizadorZpl::Resultado render(const QByteArray &zpl, int pontosPorMm = 8)
{
    return RenderizadorZpl::renderizar(zpl, pontosPorMm, 80, 60);
}

QString listar(const QList<ComandoZpl> &comandos)
{
    QStringList s;
    for (const ComandoZpl &c : comandos)
        s << QStringLiteral("%1@%2:%3").arg(c.codigo()).arg(c.linha).arg(c.coluna);
    return s.join(u';');
}

} // namespace

// Qt Test runs the private slots in the order declared and calls each test once per row of the
// _data slot of the same name. A new pair needs exactly that naming, or the rows are not found.
// The tests keep no members, so each row stands by itself.
class tst_RenderizadorZpl : public QObject
{
    Q_OBJECT

private slots:
    void referencias_data();
    void referencias();
    void codigosBarras_data();
    void codigosBarras();
    void larguraDasBarras_data();
    void larguraDasBarras();
    void posicao_data();
    void posicao();
    void tinta_data();
    void tinta();
    void naoDesenhados_data();
    void naoDesenhados();
    void dadosRecusados_data();
    void dadosRecusados();
    void tamanhoEQuantidade_data();
    void tamanhoEQuantidade();
    void dadosDoCampo_data();
    void dadosDoCampo();
    void tamanhosEnormes_data();
    void tamanhosEnormes();
    void textoCabeOndeAImpressoraImprime();
};

// codigo is the line zbarimg prints for the picture: the kind of bar code, a colon, then the data.
void tst_RenderizadorZpl::referencias_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("pontosPorMm");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("demo carcass layout at 203 dpi") << "garrao_demo_203dpi" << 8 << "CODE-128:R000000000012712";
    QTest::newRow("demo carcass layout at 300 dpi") << "garrao_demo_300dpi" << 12 << "CODE-128:R000000000012723";
    QTest::newRow("hock label: frame, reversed header, rotated and wrapped text")
        << "garrao_tipico_203dpi" << 8 << "CODE-128:R000000000012712";
}

// Renders the case's .zpl, reduces it to pure black and white and counts the dots that differ from
// the stored .png. The bar code is then read from the stored picture, which by that point is known
// to match the drawing.
void tst_RenderizadorZpl::referencias()
{
    QFETCH(QString, caso);
    QFETCH(int, pontosPorMm);
    QFETCH(QString, codigo);
    const QString base = pastaReferencias() + u'/' + caso;
    const RenderizadorZpl::Resultado r = RenderizadorZpl::renderizar(lerArquivo(base + QStringLiteral(".zpl")), pontosPorMm);
    // Checked before the picture, so a command the preview skipped is reported by name and place
    // instead of as a count of wrong dots.
    QCOMPARE(listar(r.desconhecidos), QString());
    QCOMPARE(r.falhas, QStringList());
    // ThresholdDither cuts every grey at one level. The other dithering modes would turn the soft
    // edge of a letter into a pattern of dots and make the comparison noisy.
    const QImage obtida = r.imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);

    // In this mode the reference is overwritten first and then read back below, so the dot
    // comparison compares the drawing with itself. The zbarimg check still puts the new file to a
    // real test.
    if (qEnvironmentVariableIntValue("ZORLA_GRAVAR_REFERENCIAS_ZPL") == 1) {
        QVERIFY(obtida.save(base + QStringLiteral(".png"), "PNG"));
        qInfo("reference rewritten: %s.png (look at it before committing)", qPrintable(base));
    }
    // Converting a null image gives a null image, so a missing or unreadable reference still
    // reaches the check below and is reported by its path.
    const QImage esperada = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!esperada.isNull(), qPrintable(base + QStringLiteral(".png missing")));
    const QImage desenhada = obtida.convertToFormat(QImage::Format_RGB32);
    // The loop below reads both pictures at the same coordinates, so their sizes must agree first.
    QCOMPARE(desenhada.size(), esperada.size());
    int diferentes = 0;
    for (int y = 0; y < esperada.height(); ++y)
        for (int x = 0; x < esperada.width(); ++x)
            diferentes += preto(esperada, x, y) != preto(desenhada, x, y);
    // Small room for font rasterisation differences between FreeType builds; a moved or
    // missing field differs by far more.
    const int tolerancia = qMax(10, esperada.width() * esperada.height() / 2000);
    // The allowance is one dot in 2000 and never under 10: a picture of 640 by 480 has 307200 dots
    // and may differ in 153. Exactly that many still passes.
    if (diferentes > tolerancia) {
        const QString saida = QDir(qEnvironmentVariable("ZORLA_BUILD_DIR", QDir::currentPath()))
                                  .filePath(caso + QStringLiteral(".rendered.png"));
        // Saved before QFAIL, which returns from the function at once.
        obtida.save(saida, "PNG");
        QFAIL(qPrintable(QStringLiteral("%1 dots differ from the reference (tolerance %2); rendered picture: %3")
                             .arg(diferentes)
                             .arg(tolerancia)
                             .arg(saida)));
    }

    // The bars in the reference decode to the carcass code.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // The scanner is optional here: the picture has already been compared, so the row passes
    // without it.
    if (zbar.isEmpty())
        return;
    QProcess p;
    p.start(zbar, {QStringLiteral("-q"), base + QStringLiteral(".png")});
    // False both when the scanner takes longer than 30 seconds and when it could not be started.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), codigo);
}

// Each row is one field and what a scanner must read from it. Prefixes, start codes and mode
// letters in the ZPL must therefore be missing from lido, while check digits the printer adds must
// be in it.
void tst_RenderizadorZpl::codigosBarras_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QString>("lido");
    QTest::newRow("code 128, carcass code in the printer's default subset")
        << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N^FDR000000000012712^FS") << "CODE-128:R000000000012712";
    QTest::newRow("code 128 rotated R still reads")
        << QByteArray("^FO60,40^BY2^BCR,100,N^FDR000000000012712^FS") << "CODE-128:R000000000012712";
    // ">;" selects subset C, which packs two digits into each symbol, so the data after it has an
    // even number of digits.
    QTest::newRow("code 128 subset C start code is not printed as data")
        << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N^FD>;12345678^FS") << "CODE-128:12345678";
    QTest::newRow("code 128 automatic mode")
        << QByteArray("^FO60,60^BY2^BCN,100,Y,N,N,A^FDLOTE0312^FS") << "CODE-128:LOTE0312";
    // The last parameter of ^BC, A, leaves the choice of subsets to the printer. The scanner must
    // read the same text whichever are chosen.
    QTest::newRow("code 39 at a 2.5 ratio")
        << QByteArray("^FO60,60^BY2,2.5^B3N,N,100,Y,N^FDCARC-12^FS") << "CODE-39:CARC-12";
    // Code 39 values of C A R C - 1 2 are 12, 10, 27, 12, 36, 1 and 2, which add up to 100. 100
    // mod 43 is 14, the value of E, and the scanner reads that check character as part of the
    // data.
    QTest::newRow("code 39 mod-43 check character added when asked")
        << QByteArray("^FO60,60^BY2^B3N,Y,100,Y,N^FDCARC-12^FS") << "CODE-39:CARC-12E";
    // Weights 1 and 3 alternate from the left: the twelve digits add up to 135, and 5 brings that
    // to a multiple of ten.
    QTest::newRow("ean-13 check digit computed by the printer")
        << QByteArray("^FO80,60^BY2^BEN,100,Y,N^FD789123456789^FS") << "EAN-13:7891234567895";
    // 12345 is first filled to the twelve digits 000000012345. Their weighted sum is 33, so the
    // check digit is 7.
    QTest::newRow("ean-13 short data padded with zeros on the left")
        << QByteArray("^FO80,60^BY2^BEN,100,Y,N^FD12345^FS") << "EAN-13:0000000123457";
    // Q is the error correction level and A the automatic input mode. Both and the comma are
    // consumed before the data starts.
    QTest::newRow("qr: error correction and mode prefix are not data")
        << QByteArray("^FO60,60^BQN,2,5^FDQA,R000000000012712^FS") << "QR-Code:R000000000012712";
    // The second M asks for manual mode, so the data opens with a letter for its character type,
    // here N for numeric. That letter must not be read as data either.
    QTest::newRow("qr manual numeric mode")
        << QByteArray("^FO60,60^BQN,2,5^FDMM,N0123456789^FS") << "QR-Code:0123456789";
}

void tst_RenderizadorZpl::codigosBarras()
{
    QFETCH(QByteArray, campo);
    QFETCH(QString, lido);
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Unlike the reference test, this one proves nothing without the scanner, so it is skipped
    // instead of passing.
    if (zbar.isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    // The fields start 40 dots or more from the left and top edges of this picture, which leaves
    // the white margin a scanner needs beside the bars.
    const RenderizadorZpl::Resultado r = render("^XA^PW640^LL480" + campo + "^XZ");
    QCOMPARE(r.falhas, QStringList());
    QCOMPARE(listar(r.desconhecidos), QString());
    // The folder and the picture in it are removed when the function returns, also when a check
    // below fails.
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("codigo.png"));
    QVERIFY(r.imagem.save(png, "PNG"));
    QProcess p;
    p.start(zbar, {QStringLiteral("-q"), png});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), lido);
}

// Rows leave out ^FO and ^FS, which the test puts around them. barras is the size of the bars
// alone, without the interpretation line.
void tst_RenderizadorZpl::larguraDasBarras_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QSize>("barras");
    QTest::addColumn<bool>("linhaLegivel");
    // Code 128 of 16 characters in subset B: start, 16 symbols and the check symbol of 11
    // modules each, and a 13-module stop: 211 modules.
    QTest::newRow("module width 2 from ^BY") << QByteArray("^BY2^BCN,100,N^FDR000000000012712") << QSize(422, 100)
                                             << false;
    // The same 211 modules at 3 dots each: 633.
    QTest::newRow("module width 3 from ^BY") << QByteArray("^BY3^BCN,100,N^FDR000000000012712") << QSize(633, 100)
                                             << false;
    // The third value of ^BY is the height used when ^BC leaves its own empty, hence 70.
    QTest::newRow("bar height from ^BY when the barcode gives none")
        << QByteArray("^BY2,3,70^BCN,,N^FDR000000000012712") << QSize(422, 70) << false;
    QTest::newRow("interpretation line printed below the bars")
        << QByteArray("^BY2^BCN,100,Y,N^FDR000000000012712") << QSize(422, 100) << true;
    // Code 39 "*A*": three characters of 6 narrow and 3 wide elements, with 2 narrow gaps.
    QTest::newRow("code 39 wide bars at ratio 2") << QByteArray("^BY2,2.0^B3N,N,50,N^FDA") << QSize(20 * 2 + 9 * 4, 50)
                                                  << false;
    // A wide element is now 2 * 3 = 6 dots instead of 4. The 20 narrow ones keep their 40 dots, so
    // the width goes from 76 to 94.
    QTest::newRow("code 39 wide bars at ratio 3") << QByteArray("^BY2,3.0^B3N,N,50,N^FDA") << QSize(20 * 2 + 9 * 6, 50)
                                                  << false;
    // QR version 1 is 21 modules a side.
    QTest::newRow("qr magnification") << QByteArray("^BQN,2,4^FDQA,HELLO") << QSize(84, 84) << false;
}

void tst_RenderizadorZpl::larguraDasBarras()
{
    QFETCH(QByteArray, campo);
    QFETCH(QSize, barras);
    QFETCH(bool, linhaLegivel);
    const RenderizadorZpl::Resultado r = render("^XA^PW800^LL300^FO20,30" + campo + "^FS^XZ");
    QCOMPARE(r.falhas, QStringList());
    // The box covers all the ink, the interpretation line included. The width check therefore also
    // fails if the digits reach past the bars on either side.
    const QRect t = areaComTinta(r.imagem);
    // The first bar stands on the field origin itself: a white margin added by the drawing would
    // move it.
    QCOMPARE(t.topLeft(), QPoint(20, 30));
    QCOMPARE(t.width(), barras.width());
    if (!linhaLegivel) {
        QCOMPARE(t.height(), barras.height());
        return;
    }
    // Digits below the bars, a small gap apart, no taller than the bars' own module size allows.
    QVERIFY2(t.height() > barras.height() + 10 && t.height() <= barras.height() + 30,
             qPrintable(QString::number(t.height())));
}

void tst_RenderizadorZpl::posicao_data()
{
    // The black dots must lie inside caixa and reach, within 6 dots (side bearings, the room above
    // capitals), the edges named in bordas.
    QTest::addColumn<QByteArray>("campos");
    // caixa uses the size of capital letters, about four fifths of the font height: 40 dots for a
    // font of 50, 24 for one of 30. Its length along the text is generous, since that depends on
    // the font.
    QTest::addColumn<QRect>("caixa");
    QTest::addColumn<QString>("bordas");
    QTest::newRow("^FO is the top-left corner of the text")
        << QByteArray("^FO100,100^A0N,50,50^FDHEH^FS") << QRect(100, 100, 200, 40) << "left,top,bottom";
    // The baseline is y = 100 and the 40-dot capitals stand on it, so the box covers rows 60 to
    // 99.
    QTest::newRow("^FT is the start of the baseline")
        << QByteArray("^FT100,100^A0N,50,50^FDHEH^FS") << QRect(100, 60, 200, 40) << "left,top,bottom";
    QTest::newRow("^LH shifts every origin")
        << QByteArray("^LH50,30^FO100,100^A0N,50,50^FDHEH^FS") << QRect(150, 130, 200, 40) << "left,top,bottom";
    // Turned clockwise, the room below the baseline falls on the left of the field, so the ink
    // starts near x = 108 and not at the origin.
    QTest::newRow("rotation R: letters read downwards, tops to the right")
        << QByteArray("^FO100,100^A0R,50,50^FDHEHEH^FS") << QRect(108, 100, 40, 200) << "left,top,right";
    // With ^FT the origin is on the baseline, so there is no such room and the box starts at x =
    // 100.
    QTest::newRow("rotation R with ^FT turns around the baseline start")
        << QByteArray("^FT100,300^A0R,50,50^FDHEHEH^FS") << QRect(100, 300, 40, 200) << "left,top,right";
    // Upside down, the room below the baseline comes first from the top, hence y = 108.
    QTest::newRow("rotation I: upside down below the origin")
        << QByteArray("^FO100,100^A0I,50,50^FDHEH^FS") << QRect(100, 108, 200, 40) << "top,bottom";
    QTest::newRow("rotation B: reads upwards, tops to the left")
        << QByteArray("^FO100,100^A0B,50,50^FDHEHEH^FS") << QRect(100, 100, 42, 200) << "right,left";
    QTest::newRow("font width narrows the letters without changing their height")
        << QByteArray("^FO100,100^A0N,50,20^FDHEHEHEH^FS") << QRect(100, 100, 110, 40) << "left,top,bottom";
    // Three lines of 30 dots, the last counted only to the foot of its capitals: 30 + 30 + 24 =
    // 84.
    QTest::newRow("field block wraps words onto its lines")
        << QByteArray("^FO50,50^FB130,3,0,L^A0N,30,30^FDUM DOIS TRES SEIS CINCO^FS") << QRect(50, 50, 130, 84)
        << "left,top,bottom";
    // The words past the last permitted line are drawn over it, so the ink stays one line high
    // instead of running below the block.
    QTest::newRow("field block of one line prints the overflow over that line")
        << QByteArray("^FO50,50^FB130,1,0,L^A0N,30,30^FDUM DOIS TRES SEIS CINCO^FS") << QRect(50, 50, 130, 24)
        << "left,top,bottom";
    QTest::newRow("\\& breaks the line inside a field block")
        << QByteArray("^FO50,50^FB400,2,0,L^A0N,30,30^FDHEH\\&HEH^FS") << QRect(50, 50, 400, 54) << "left,top,bottom";
    // The 20 extra dots come once, between the two lines: 30 + 20 + 24 = 74.
    QTest::newRow("field block line spacing adds dots between lines")
        << QByteArray("^FO50,50^FB400,2,20,L^A0N,30,30^FDHEH\\&HEH^FS") << QRect(50, 50, 400, 74) << "left,top,bottom";
    // The second baseline is at y = 200 and the two lines take 54 dots above it, so the box starts
    // at 146.
    QTest::newRow("field block with ^FT stands on its last line's baseline")
        << QByteArray("^FT50,200^FB400,2,0,L^A0N,30,30^FDHEH\\&HEH^FS") << QRect(50, 146, 400, 54) << "left,top,bottom";
    // The block runs from x = 50 to 450, and the box covers its last 150 dots. Text left at the
    // block's start would fall outside it.
    QTest::newRow("right-justified block ends at its right edge")
        << QByteArray("^FO50,50^FB400,1,0,R^A0N,30,30^FDHEH^FS") << QRect(300, 50, 150, 24) << "right,top,bottom";
    QTest::newRow("^GB with ^FT stands on its bottom-left corner")
        << QByteArray("^FT50,200^GB100,40,40^FS") << QRect(50, 160, 100, 40) << "left,top,right,bottom";
}

void tst_RenderizadorZpl::posicao()
{
    QFETCH(QByteArray, campos);
    QFETCH(QRect, caixa);
    QFETCH(QString, bordas);
    const RenderizadorZpl::Resultado r = render("^XA^PW640^LL480" + campos + "^XZ");
    const QRect t = areaComTinta(r.imagem);
    const QString msg = QStringLiteral("ink %1,%2 %3x%4").arg(t.x()).arg(t.y()).arg(t.width()).arg(t.height());
    // Tested first because an empty box is not contained in caixa either, and the message would
    // then blame the position.
    QVERIFY2(!t.isEmpty(), "nothing drawn");
    QVERIFY2(caixa.contains(t), qPrintable(msg));
    // The box is already known to lie inside caixa, so these distances cannot be negative and one
    // limit is enough.
    if (bordas.contains(u"left"))
        QVERIFY2(t.left() - caixa.left() < 6, qPrintable(msg));
    if (bordas.contains(u"top"))
        QVERIFY2(t.top() - caixa.top() < 6, qPrintable(msg));
    if (bordas.contains(u"right"))
        QVERIFY2(caixa.right() - t.right() < 6, qPrintable(msg));
    if (bordas.contains(u"bottom"))
        QVERIFY2(caixa.bottom() - t.bottom() < 6, qPrintable(msg));
}

void tst_RenderizadorZpl::tinta_data()
{
    // What area holds: some white dots, some black dots.
    QTest::addColumn<QByteArray>("campos");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("branco");
    QTest::addColumn<bool>("preto");
    // A solid black box, since its border is as thick as it is high. Rows draw their text or white
    // box on top of it.
    const QByteArray caixa = "^FO100,100^GB300,80,80^FS";
    QTest::newRow("reversed text on a black box prints white letters")
        << caixa + "^FO110,110^FR^A0N,60,60^FDHEH^FS" << QRect(100, 100, 300, 80) << true << true;
    QTest::newRow("text on a black box without ^FR disappears in it")
        << caixa + "^FO110,110^A0N,60,60^FDHEH^FS" << QRect(100, 100, 300, 80) << false << true;
    QTest::newRow("reversed text on white prints black")
        << QByteArray("^FO110,110^FR^A0N,60,60^FDHEH^FS") << QRect(110, 110, 100, 60) << true << true;
    // The second, plain field prints the same letters at the same place and fills in the white
    // ones. Had ^FR carried over, they would have been reversed and white dots would remain.
    QTest::newRow("^FR applies to its own field only")
        << caixa + "^FO110,110^FR^A0N,60,60^FDHEH^FS^FO110,110^A0N,60,60^FDHEH^FS" << QRect(100, 100, 300, 80)
        << false << true;
    // ^FR inverts what lies under the field: the first box turns white to black and the second
    // turns it back.
    QTest::newRow("two reversed boxes over each other cancel out")
        << QByteArray("^FO100,100^FR^GB300,80,80^FS^FO100,100^FR^GB300,80,80^FS") << QRect(100, 100, 300, 80)
        << true << false;
    // The 5-dot border leaves x from 105 to 394 white. The area begins at 106, one dot further in
    // on each side.
    QTest::newRow("a box border leaves its inside white")
        << QByteArray("^FO100,100^GB300,80,5^FS") << QRect(106, 106, 288, 68) << true << false;
    QTest::newRow("a border as thick as the box fills it")
        << QByteArray("^FO100,100^GB300,80,80^FS") << QRect(100, 100, 300, 80) << false << true;
    QTest::newRow("a white box clears what is under it")
        << caixa + "^FO150,120^GB100,40,40,W^FS" << QRect(150, 120, 100, 40) << true << false;
    // Degree 8 gives a radius of half the shorter side, 40 dots. Even the inner dot of this 4 by 4
    // corner is about 52 dots from the centre of the curve, so all of it stays white.
    QTest::newRow("rounded corners leave the corner white")
        << QByteArray("^FO100,100^GB300,80,80,B,8^FS") << QRect(100, 100, 4, 4) << true << false;
    QTest::newRow("line of a given thickness")
        << QByteArray("^FO100,100^GB300,3,3^FS") << QRect(100, 100, 300, 3) << false << true;
}

void tst_RenderizadorZpl::tinta()
{
    QFETCH(QByteArray, campos);
    QFETCH(QRect, area);
    QFETCH(bool, branco);
    // From here on preto is the column's flag and hides the function of that name, so dots are
    // counted through contarPretos.
    QFETCH(bool, preto);
    const RenderizadorZpl::Resultado r = render("^XA^PW640^LL480" + campos + "^XZ");
    const int pretos = contarPretos(r.imagem, area);
    // Both flags are compared in both directions: a false one demands that the colour is absent,
    // not merely that it goes unchecked.
    QCOMPARE(pretos < area.width() * area.height(), branco);
    QCOMPARE(pretos > 0, preto);
}

void tst_RenderizadorZpl::naoDesenhados_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<bool>("algoDesenhado");
    QTest::newRow("format command the preview does not know, with line and column")
        << QByteArray("^XA\n^FO10,10^A0N,20,20^FDX^FS\n^MMT\n^XZ") << "^MM@3:1" << true;
    QTest::newRow("control command before the format")
        << QByteArray("~JA\n^XA^FO10,10^A0N,20,20^FDX^FS^XZ") << "~JA@1:1" << true;
    QTest::newRow("^FH is drawn: its hex escapes are decoded")
        << QByteArray("^XA^FO10,10^A0N,20,20^FH^FDA_41^FS^XZ") << "" << true;
    // The field is left out whole and reported at its ^BC: ^XA takes columns 1 to 3 and ^FO10,10
    // columns 4 to 11, so it starts at 12.
    QTest::newRow("code 128 with the UCC check digit is left off")
        << QByteArray("^XA^FO10,10^BCN,50,Y,N,Y^FD123^FS^XZ") << "^BC@1:12" << false;
    QTest::newRow("code 128 invocation codes inside the data are left off")
        << QByteArray("^XA^FO10,10^BCN,50,Y,N,N^FD>:AB>5123^FS^XZ") << "^BC@1:12" << false;
    // Only the ^CI is reported; the text after it is still drawn, unlike the bar code rows above.
    QTest::newRow("character set other than UTF-8 or the default")
        << QByteArray("^XA^CI27^FO10,10^A0N,20,20^FDX^FS^XZ") << "^CI@1:4" << true;
    // The file is read while the rows are built, so if it is missing the program ends here, before
    // any row of this test runs.
    QTest::newRow("every command of the demo layout is drawn")
        << lerArquivo(pastaReferencias() + QStringLiteral("/garrao_demo_203dpi.zpl")) << "" << true;
}

void tst_RenderizadorZpl::naoDesenhados()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QString, lista);
    QFETCH(bool, algoDesenhado);
    const RenderizadorZpl::Resultado r = render(zpl);
    QCOMPARE(listar(r.desconhecidos), lista);
    QCOMPARE(!areaComTinta(r.imagem).isEmpty(), algoDesenhado);
}

// Data the symbol cannot hold. These are failures of the data, reported in falhas, while the rows
// of the previous test are features the preview leaves out, reported in desconhecidos.
void tst_RenderizadorZpl::dadosRecusados_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::newRow("ean-13 with letters") << QByteArray("^BEN,50,Y,N^FD78912345678A");
    // Subset C takes digits in pairs, and 123 leaves one over.
    QTest::newRow("code 128 subset C with an odd count of digits") << QByteArray("^BCN,50,Y,N,N^FD>;123");
    QTest::newRow("qr without its error correction and mode prefix") << QByteArray("^BQN,2,4^FDR000000000012712");
    QTest::newRow("code 39 with a symbol outside its set") << QByteArray("^B3N,N,50,Y^FDA#B");
}

void tst_RenderizadorZpl::dadosRecusados()
{
    QFETCH(QByteArray, campo);
    const RenderizadorZpl::Resultado r = render("^XA^FO10,10" + campo + "^FS^XZ");
    // One message for the one bad field, and no ink: a partly drawn or altered bar code would look
    // printable.
    QCOMPARE(r.falhas.size(), 1);
    QVERIFY(areaComTinta(r.imagem).isEmpty());
}

void tst_RenderizadorZpl::tamanhoEQuantidade_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<int>("pontosPorMm");
    QTest::addColumn<double>("larguraMm");
    QTest::addColumn<double>("alturaMm");
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<int>("quantidade");
    QTest::newRow("^PW and ^LL set the picture in dots") << QByteArray("^XA^PW400^LL200^XZ") << 8 << 50.0 << 30.0
                                                          << QSize(400, 200) << 1;
    // 50 mm and 30 mm at 12 dots per mm.
    QTest::newRow("loaded label where the format sets no size") << QByteArray("^XA^XZ") << 12 << 50.0 << 30.0
                                                                 << QSize(600, 360) << 1;
    // Width and length are settled separately: 400 dots from ^PW, and 30 mm * 24 = 720 from the
    // loaded label.
    QTest::newRow("^PW wins over the loaded label, the length stays") << QByteArray("^XA^PW400^XZ") << 24 << 50.0
                                                                      << 30.0 << QSize(400, 720) << 1;
    // A size of 0 mm means not known. 101.6 mm * 8 is 812.8 and 152.4 mm * 8 is 1219.2, rounded to
    // 813 and 1219.
    QTest::newRow("a 4 by 6 inch label when nothing says otherwise") << QByteArray("^XA^XZ") << 8 << 0.0 << 0.0
                                                                     << QSize(813, 1219) << 1;
    QTest::newRow("^PQ copies are reported, the label drawn once")
        << QByteArray("^XA^PW100^LL100^PQ3,0,1,Y^XZ") << 8 << 0.0 << 0.0 << QSize(100, 100) << 3;
    // The ^PQ5 and ^PW300 of the second format must not reach the result of the first.
    QTest::newRow("only the first format is drawn")
        << QByteArray("^XA^PW100^LL100^PQ2^XZ^XA^PW300^PQ5^XZ") << 8 << 0.0 << 0.0 << QSize(100, 100) << 2;
    QTest::newRow("a label larger than any real one is drawn at 8.5 by 12 inches")
        << QByteArray("^XA^PW32000^LL32000^XZ") << 8 << 0.0 << 0.0 << QSize(1727, 2438) << 1;
    // 8.5 inches at 24 dots per mm is 5182 dots and stays; the length is cut to what 16 million
    // dots allow. 5182 * 3087 is 15996834, and one more row would pass the limit.
    QTest::newRow("at 600 dpi the picture keeps to 16 million dots")
        << QByteArray("^XA^PW32000^LL32000^XZ") << 24 << 0.0 << 0.0 << QSize(5182, 3087) << 1;
    QTest::newRow("sizes beyond an int are read at the limit")
        << QByteArray("^XA^PW99999999999^LL2147483647^PQ2147483647999^XZ") << 8 << 0.0 << 0.0 << QSize(1727, 2438)
        << 99999999;
}

void tst_RenderizadorZpl::tamanhoEQuantidade()
{
    QFETCH(QByteArray, zpl);
    QFETCH(int, pontosPorMm);
    QFETCH(double, larguraMm);
    QFETCH(double, alturaMm);
    QFETCH(QSize, tamanho);
    QFETCH(int, quantidade);
    const RenderizadorZpl::Resultado r = RenderizadorZpl::renderizar(zpl, pontosPorMm, larguraMm, alturaMm);
    QCOMPARE(r.imagem.size(), tamanho);
    QCOMPARE(r.quantidade, quantidade);
    // Taken from the ZPL itself: the rows with these widths are the oversized ones, so the warning
    // must appear for them and for no other row.
    const bool cortada = zpl.contains("^PW32000") || zpl.contains("^PW9999");
    QCOMPARE(r.avisos.join(u'|').contains(QStringLiteral("maior que qualquer etiqueta real")), cortada);
}

void tst_RenderizadorZpl::tamanhosEnormes_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<bool>("tinta");
    QTest::newRow("box of the largest int") << QByteArray("^FO0,0^GB2147483647,2147483647,2147483647^FS") << true;
    // The label lies in the cut-off corner of so round a box.
    QTest::newRow("rounded box of the largest int") << QByteArray("^FO0,0^GB2147483647,2147483647,1,B,8^FS") << false;
    QTest::newRow("box of the smallest int") << QByteArray("^FO0,0^GB-2147483648,-2147483648,-2147483648^FS") << true;
    // The field starts far beyond the 200 by 100 label, so nothing may show. A sum that wrapped
    // round could bring it back into view.
    QTest::newRow("origin and font of the largest int")
        << QByteArray("^FO2147483647,2147483647^A0N,2147483647,2147483647^FDWWWW^FS") << false;
    // Home and origin are added together, and two of the smallest ints do not fit in an int.
    QTest::newRow("home of the smallest int")
        << QByteArray("^LH-2147483648,-2147483648^FO-2147483648,-2147483648^GB10,10,1^FS") << false;
    QTest::newRow("field block of the largest int")
        << QByteArray("^FO0,0^A0N,20,20^FB2147483647,2147483647,2147483647,J,2147483647^FDA B C^FS") << true;
    QTest::newRow("bar code height and module of the largest int")
        << QByteArray("^BY2147483647,99999.9,2147483647^FO0,0^BCN,2147483647,Y,N,N^FDR0001^FS") << true;
    QTest::newRow("qr magnification of the largest int") << QByteArray("^FO0,0^BQN,2,2147483647^FDQA,x^FS") << true;
}

void tst_RenderizadorZpl::tamanhosEnormes()
{
    // Drawn within the label: every size is read within ZPL's limit first, so nothing computed
    // from it overflows.
    QFETCH(QByteArray, campo);
    QFETCH(bool, tinta);
    const RenderizadorZpl::Resultado r = render("^XA^PW200^LL100" + campo + "^XZ");
    QCOMPARE(r.imagem.size(), QSize(200, 100));
    QCOMPARE(!areaComTinta(r.imagem).isEmpty(), tinta);
}

void tst_RenderizadorZpl::textoCabeOndeAImpressoraImprime()
{
    // The demo's 300 dpi label: "BANDA B" ends 20 dots before the label's edge on the printer; the
    // preview must not run it off the label.
    const RenderizadorZpl::Resultado r =
        RenderizadorZpl::renderizar(lerArquivo(pastaReferencias() + QStringLiteral("/garrao_demo_300dpi.zpl")), 12);
    const QRect banda = areaComTinta(r.imagem, QRect(640, 120, 260, 66));
    // Without ink the box is null and its right() is -1, which would satisfy the next check, so
    // this one has to come first.
    QVERIFY(!banda.isEmpty());
    // Text cut off by the label would leave ink in the last column, width() - 1, so the ink has to
    // end before it.
    QVERIFY2(banda.right() < r.imagem.width() - 1, qPrintable(QString::number(banda.right())));
}

void tst_RenderizadorZpl::dadosDoCampo_data()
{
    QTest::addColumn<QByteArray>("zpl");
    QTest::addColumn<QString>("dados");
    QTest::newRow("^CI28 reads field data as UTF-8") << QString::fromUtf8("^XA^CI28^FDGARRÃO^FS^XZ").toUtf8()
                                                   << QString::fromUtf8("GARRÃO");
    QTest::newRow("without ^CI28 bytes are code page 850") << QByteArray("^XA^FD\x83\x87^FS^XZ")
                                                           << QString::fromUtf8("âç");
    // The bytes C3 A3 are one letter in UTF-8 but two characters in code page 850, so the result
    // shows which reading was used.
    QTest::newRow("^CI0 after ^CI28 goes back to code page 850")
        << QByteArray("^XA^CI28^CI0^FD\xc3\xa3^FS^XZ") << QString::fromUtf8("├ú");
    QTest::newRow("line breaks inside field data are dropped") << QByteArray("^XA^FDAB\r\nCD^FS^XZ") << "ABCD";
    QTest::newRow("commas stay in field data") << QByteArray("^XA^FDQA,1,2^FS^XZ") << "QA,1,2";
    QTest::newRow("a tilde ends field data") << QByteArray("^XA^FDAB~JA^FS^XZ") << "AB";
    // _5E becomes ^ as data, not as a command prefix, and the bytes C3 A3 are joined before the
    // UTF-8 reading. _4 has one hex digit, not two, and stays as written.
    QTest::newRow("^FH turns its escapes into bytes") << QByteArray("^XA^CI28^FH^FD_5EXZ_C3_A3_4^FS^XZ")
                                                      << QString::fromUtf8("^XZã_4");
    // With the backslash as escape character the default underscore is ordinary text, so _41 is
    // not decoded.
    QTest::newRow("^FH with its own character") << QByteArray("^XA^FH\\^FD\\7EJA_41^FS^XZ") << "~JA_41";
    // The first field gives A and the second keeps _41; the test joins them to A_41.
    QTest::newRow("^FH holds for its field only") << QByteArray("^XA^FH^FD_41^FS^FD_41^FS^XZ") << "A_41";
}

void tst_RenderizadorZpl::dadosDoCampo()
{
    QFETCH(QByteArray, zpl);
    QFETCH(QString, dados);
    const QList<ComandoZpl> comandos = LeitorZpl::ler(zpl);
    // The data of every ^FD is joined in order, so a row with two fields has one expected text.
    QString lidos;
    for (const ComandoZpl &c : comandos)
        if (c.nome == u"FD")
            lidos += c.dados;
    QCOMPARE(lidos, dados);
}

QTEST_MAIN(tst_RenderizadorZpl)
#include "tst_RenderizadorZpl.moc"

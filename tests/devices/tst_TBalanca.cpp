/*
 * Feeds TBalanca hand-written scale frames and compares the weight, the stable flag and the
 * processed flag with expected tables. Each test function builds a fresh TBalanca, sets the layout
 * first and then passes the frames in order, because the results depend on earlier frames: a
 * rejected one leaves the previous weight in place, and repeated ones build up stability or
 * acceptance. Four layouts are covered: fixed positions, a status character, a sequence number and
 * brackets. The last test instead passes raw chunks to geraStringLeitura, which assembles frames
 * from a stream. Apart from the default locale, nothing is shared between rows.
 */
#include "devices/TBalanca.h"

#include <QLocale>
#include <cmath>
#include <QTest>

using zorla::TBalanca;

using Pesos = QList<double>;
using Flags = QList<bool>;

class TstTBalanca : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once, before any row. The default locale is process-wide and is
    // picked up by QLocale objects built without arguments, so it has to be set before the first
    // frame is converted.
    void initTestCase()
    {
        // The stations convert with the pt_BR decimal comma.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // Qt Test pairs each slot with the one of the same name plus _data and runs it once per row,
    // so the two must be renamed together.
    void positional_data();
    void positional();
    void repeticoes_data();
    void repeticoes();
    void caracterEstabilizacao_data();
    void caracterEstabilizacao();
    void tamanhoBuffer_data();
    void tamanhoBuffer();
    void sequencia_data();
    void sequencia();
    void colchetes_data();
    void colchetes();
    void geraStringLeitura_data();
    void geraStringLeitura();
};

// Field cleaning of the positional layout. A first good frame sets the previous weight, so a
// rejected field shows as "previous weight kept".
void TstTBalanca::positional_data()
{
    // QFETCH looks a column up by name and type, so these strings and types must match the
    // variables in positional(). The numbers are plain int here and are narrowed to int16_t only
    // at the setters.
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<double>("esperado");

    // previous weight in every row: 7.00 (frame "0000700" read with the row's settings first)
    QTest::newRow("field cut at position and scaled") << "0001250" << 3 << 5 << 2 << 12.5;
    QTest::newRow("blank before the digits accepted") << "00 1250" << 3 << 5 << 2 << 12.5;
    // Positions count from 1: start 3 and size 5 cut "-1250" out of "00-1250". The sign makes the
    // whole field invalid, so the weight stays at 7.0 instead of becoming 12.5 or -12.5.
    QTest::newRow("minus sign rejects the field") << "00-1250" << 3 << 5 << 2 << 7.0;
    QTest::newRow("letter rejects the field") << "0012A50" << 3 << 5 << 2 << 7.0;
    // The separator is removed, not interpreted: "12,50" becomes 1250, and with 0 decimals the
    // weight is 1250, not 12.5.
    QTest::newRow("first comma dropped, digits kept") << "0012,50" << 3 << 5 << 0 << 1250.0;
    QTest::newRow("first point dropped, digits kept") << "0012.50" << 3 << 5 << 0 << 1250.0;
    // Only the first point is dropped, so "1.2.50" leaves "12.50". In pt_BR the point groups
    // thousands, and two digits after it do not form a group.
    QTest::newRow("second point is no pt_BR number") << "01.2.50" << 2 << 6 << 0 << 7.0;
    QTest::newRow("blank inside the digits is no number") << "0012 50" << 3 << 5 << 0 << 7.0;
    QTest::newRow("line breaks do not shift the position") << "\r\n0001250\r\n" << 3 << 5 << 2 << 12.5;
    QTest::newRow("field past the frame end") << "00" << 3 << 5 << 2 << 7.0;
    // The start position 9 lies beyond the 7 characters, so there is nothing to cut and the weight
    // is kept.
    QTest::newRow("empty field") << "0000000" << 9 << 5 << 2 << 7.0;
    // From position 5 only "250" remains of the 9 characters asked for; with 1 decimal that gives
    // 25.0.
    QTest::newRow("short field at the end is read") << "0001250" << 5 << 9 << 1 << 25.0;
}

void TstTBalanca::positional()
{
    QFETCH(QString, quadro);
    QFETCH(int, inicio);
    QFETCH(int, tamanho);
    QFETCH(int, decimais);
    QFETCH(double, esperado);

    TBalanca b;
    b.setPosicaoInicioPeso(int16_t(inicio));
    b.setTamanhoPeso(int16_t(tamanho));
    b.setCasasDecimaisPeso(int16_t(decimais));
    b.setUtilizaEstabilizacaoBalanca(0);
    // Builds a frame that reads as 7 under any row's settings: inicio - 1 filler zeros, then 7
    // scaled by the decimals and padded to the field size. For start 3, size 5 and 2 decimals this
    // is "00" + "00700".
    const QString base = QString(inicio - 1, QLatin1Char('0'))
        + QString::number(7 * int(std::pow(10, decimais))).rightJustified(tamanho, QLatin1Char('0'));
    b.processarString(base);
    QCOMPARE(b.Peso(), 7.0);

    b.processarString(quadro);
    QCOMPARE(b.Peso(), esperado);
    QVERIFY(b.StringProcessada()); // positional frames are always "processed"
}

// Stability by repetition: the flags after each frame.
void TstTBalanca::repeticoes_data()
{
    QTest::addColumn<QStringList>("quadros");
    QTest::addColumn<int>("verificacoes");
    QTest::addColumn<bool>("prt1");
    QTest::addColumn<Flags>("estaveis");

    const QString a = QStringLiteral("0001250"), b = QStringLiteral("0001300");
    // The first frame only sets the reference; the three checks are the three matches after it, so
    // the flag rises on the fourth frame.
    QTest::newRow("stable on the fourth identical frame")
        << QStringList{a, a, a, a, a} << 3 << false << Flags{false, false, false, true, true};
    QTest::newRow("zero checks never stable")
        << QStringList{a, a, a, a, a} << 0 << false << Flags{false, false, false, false, false};
    // The first b differs from a and becomes the new reference, so three more b frames are needed
    // and only the sixth is stable.
    QTest::newRow("a change restarts the count")
        << QStringList{a, a, b, b, b, b} << 3 << false << Flags{false, false, false, false, false, true};
    // A rejected frame leaves the weight at 12.50, which equals the previous reading, so three of
    // them complete the three checks.
    QTest::newRow("rejected frames count as repetitions")
        << QStringList{a, "00-1250", "0012A50", "00-1250"} << 3 << false << Flags{false, false, false, true};
    QTest::newRow("protocol flag makes every frame stable")
        << QStringList{a, b, a} << 0 << true << Flags{true, true, true};
}

void TstTBalanca::repeticoes()
{
    QFETCH(QStringList, quadros);
    QFETCH(int, verificacoes);
    QFETCH(bool, prt1);
    QFETCH(Flags, estaveis);

    TBalanca bal;
    bal.setPosicaoInicioPeso(3);
    bal.setTamanhoPeso(5);
    bal.setCasasDecimaisPeso(2);
    bal.setUtilizaEstabilizacaoBalanca(0);
    bal.setQuantidadeVerificacoesPeso(int16_t(verificacoes));
    bal.setUtilizaProtocoloPrt1(prt1);
    Flags obtidos;
    for (const QString &q : quadros) {
        bal.processarString(q);
        obtidos << bal.PesoEstavel();
    }
    QCOMPARE(obtidos, estaveis);
}

void TstTBalanca::caracterEstabilizacao_data()
{
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<bool>("estavel");

    // status character at position 2, stable character "E"
    QTest::newRow("stable character") << "\x02" "E001250\x03" << true;
    QTest::newRow("other character") << "\x02" "I001250\x03" << false;
    QTest::newRow("lower case is another character") << "\x02" "e001250\x03" << false;
    QTest::newRow("line breaks in front do not shift it") << "\r\n\x02" "E001250\x03" << true;
    QTest::newRow("frame shorter than the position") << "\x02" << false;
}

void TstTBalanca::caracterEstabilizacao()
{
    QFETCH(QString, quadro);
    QFETCH(bool, estavel);

    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    b.setUtilizaEstabilizacaoBalanca(1);
    // A single frame cannot reach three repetitions, so a true result can only come from the
    // status character.
    b.setQuantidadeVerificacoesPeso(3);
    b.processarString(quadro);
    QCOMPARE(b.PesoEstavel(), estavel);
}

// Fixed frame size: longer frames are cut, shorter ones keep the previous reading.
void TstTBalanca::tamanhoBuffer_data()
{
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<double>("peso");
    QTest::addColumn<bool>("processada");

    QTest::newRow("exact size read") << "0003000" << 30.0 << true;
    QTest::newRow("longer frame cut to size") << "0003000999" << 30.0 << true;
    QTest::newRow("longer frame cut before a bad tail") << "0003000-X" << 30.0 << true;
    // Six characters are fewer than the seven required, so 12.5 from the first frame remains and
    // the frame is reported as not processed.
    QTest::newRow("shorter frame keeps previous") << "000300" << 12.5 << false;
}

void TstTBalanca::tamanhoBuffer()
{
    QFETCH(QString, quadro);
    QFETCH(double, peso);
    QFETCH(bool, processada);

    TBalanca b;
    b.setTamanhoBuffer(7);
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(5);
    b.setCasasDecimaisPeso(2);
    // Makes the flag independent of repetitions, so PesoEstavel is expected true in every row,
    // including the short frame.
    b.setUtilizaProtocoloPrt1(true);
    b.processarString(QStringLiteral("0001250"));
    QCOMPARE(b.Peso(), 12.5);
    b.processarString(quadro);
    QCOMPARE(b.Peso(), peso);
    QCOMPARE(b.StringProcessada(), processada);
    QVERIFY(b.PesoEstavel());
}

void TstTBalanca::sequencia_data()
{
    QTest::addColumn<QStringList>("quadros");
    QTest::addColumn<Pesos>("pesos");

    // sequence number from position 2 (after STX), weight right after its blank: 6 digits, 1 decimal
    QTest::newRow("new number gives zero once, then the weight")
        << QStringList{"\x02" "17 003500", "\x02" "17 003500", "\x02" "18 003400", "\x02" "18 003410"}
        << Pesos{0.0, 350.0, 0.0, 341.0};
    // The blank, not a fixed column, locates the weight: it starts at position 4 after "9" and at
    // position 5 after "10".
    QTest::newRow("longer number moves the weight")
        << QStringList{"\x02" "9 003500", "\x02" "9 003500", "\x02" "10 001200", "\x02" "10 001200"}
        << Pesos{0.0, 350.0, 0.0, 120.0};
    QTest::newRow("unreadable number stays in the weighing")
        << QStringList{"\x02" "5 003500", "\x02" "5 003500", "\x02" "5x 003600"}
        << Pesos{0.0, 350.0, 360.0};
    // No zero is reported first, since 0 is not treated as a new number on a fresh object.
    QTest::newRow("number zero continues the initial weighing")
        << QStringList{"\x02" "0 003500"} << Pesos{350.0};
}

void TstTBalanca::sequencia()
{
    QFETCH(QStringList, quadros);
    QFETCH(Pesos, pesos);

    TBalanca b;
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    // Sequence frames are stable without the repetitions (5 asked for, never reached here).
    b.setUtilizaEstabilizacaoBalanca(0);
    b.setQuantidadeVerificacoesPeso(5);
    Pesos obtidos;
    for (const QString &q : quadros) {
        b.processarString(q);
        obtidos << b.Peso();
        // Checked inside the loop so that a failure prints the frame that caused it.
        QVERIFY2(b.PesoEstavel(), qPrintable(q));
        QVERIFY2(b.StringProcessada(), qPrintable(q));
    }
    QCOMPARE(obtidos, pesos);
}

void TstTBalanca::colchetes_data()
{
    QTest::addColumn<QStringList>("quadros");
    QTest::addColumn<int>("utilizaEstab");
    QTest::addColumn<Pesos>("pesos");
    QTest::addColumn<Flags>("estaveis");
    QTest::addColumn<Flags>("processadas");

    // A leading U clears only the stable flag; the value still counts towards the three identical
    // frames. The weight stays 0 until the third, when the frame is also marked processed.
    QTest::newRow("accepted on the third identical frame, swinging or not")
        << QStringList{"[U12.34]", "[12.34]", "[12.34]"} << 1
        << Pesos{0, 0, 12.34} << Flags{false, true, true} << Flags{false, false, true};
    // The two 12.34 frames fall one short of acceptance and 12.35 starts again from its own first
    // frame, so 12.34 is never reported.
    QTest::newRow("a different value restarts the confirmation")
        << QStringList{"[12.34]", "[12.34]", "[12.35]", "[12.35]", "[12.35]"} << 1
        << Pesos{0, 0, 0, 0, 12.35} << Flags{true, true, true, true, true}
        << Flags{false, false, false, false, true};
    QTest::newRow("U inside the weight rejected")
        << QStringList{"[1U2.34]"} << 1 << Pesos{0} << Flags{false} << Flags{false};
    QTest::newRow("second bracket rejected")
        << QStringList{"[[12.34]"} << 1 << Pesos{0} << Flags{false} << Flags{false};
    QTest::newRow("second point rejected")
        << QStringList{"[12.3.4]"} << 1 << Pesos{0} << Flags{false} << Flags{false};
    QTest::newRow("negative weight is stable")
        << QStringList{"[-1.50]", "[-1.50]", "[-1.50]"} << 1
        << Pesos{0, 0, -1.5} << Flags{true, true, true} << Flags{false, false, true};
    QTest::newRow("line breaks ignored")
        << QStringList{"[5.00]\r\n", "[5.00]\r\n", "[5.00]\r\n"} << 1
        << Pesos{0, 0, 5} << Flags{true, true, true} << Flags{false, false, true};
    QTest::newRow("without stabilisation nor checks never stable")
        << QStringList{"[12.34]", "[12.34]", "[12.34]"} << 0
        << Pesos{0, 0, 12.34} << Flags{false, false, false} << Flags{false, false, true};
    // Processed on the second frame rather than the third: the value never moves from the initial
    // 0, so no change restarts the count.
    QTest::newRow("unreadable number keeps previous, still counted")
        << QStringList{"[]", "[U]"} << 1 << Pesos{0, 0} << Flags{false, false} << Flags{false, true};
}

void TstTBalanca::colchetes()
{
    QFETCH(QStringList, quadros);
    QFETCH(int, utilizaEstab);
    QFETCH(Pesos, pesos);
    QFETCH(Flags, estaveis);
    QFETCH(Flags, processadas);

    TBalanca b;
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(int16_t(utilizaEstab));
    Pesos p;
    Flags e, s;
    for (const QString &q : quadros) {
        b.processarString(q);
        p << b.Peso();
        e << b.PesoEstavel();
        s << b.StringProcessada();
    }
    QCOMPARE(p, pesos);
    QCOMPARE(e, estaveis);
    QCOMPARE(s, processadas);
}

void TstTBalanca::geraStringLeitura_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QStringList>("pedacos");
    QTest::addColumn<QStringList>("quadros");

    const QString stx(QChar(2));
    // The "xx" before the start character is discarded and "yy" stays buffered. The next chunk's
    // start character discards "yy" in turn, and "abcd" waits for the "e".
    QTest::newRow("frame cut after the start character, tail kept")
        << 5 << QStringList{"xx" + stx + "12345yy", stx + "abcd", "e"}
        << QStringList{"12345", "", "abcde"};
    QStringList porCaractere, esperadoPorCaractere;
    for (QChar c : QString("xx" + stx + "12345yy")) {
        porCaractere << QString(c);
        esperadoPorCaractere << QString();
    }
    // Index 7 is the "5": two x, the start character, then five digits. Every other call returns
    // an empty string.
    esperadoPorCaractere[7] = QStringLiteral("12345");
    QTest::newRow("one character at a time") << 5 << porCaractere << esperadoPorCaractere;
    QTest::newRow("no start character gives nothing") << 5 << QStringList{"abcdefgh", "ijk"} << QStringList{"", ""};
    // 24 characters are not enough and the 25th completes the frame; the start character is not
    // counted.
    QTest::newRow("size 0 means 25")
        << 0 << QStringList{stx + QString(24, 'a'), "b"} << QStringList{"", QString(24, 'a') + "b"};
    QTest::newRow("long garbage does not bury the next frame")
        << 5 << QStringList{QString(1000, 'z'), QString(300, 'z'), stx + "54321"} << QStringList{"", "", "54321"};
    // A call returns at most one frame. "def" stays buffered and comes out on the next call, even
    // though that call adds no data.
    QTest::newRow("two frames in one chunk come one per call")
        << 3 << QStringList{stx + "abc" + stx + "def", ""} << QStringList{"abc", "def"};
}

void TstTBalanca::geraStringLeitura()
{
    QFETCH(int, tamanho);
    QFETCH(QStringList, pedacos);
    QFETCH(QStringList, quadros);

    TBalanca b;
    b.setTamanhoBuffer(int16_t(tamanho));
    // Code 2 is the same character as stx in the rows.
    b.setCaracterInicioString(2);
    QStringList obtidos;
    for (const QString &p : pedacos)
        obtidos << b.geraStringLeitura(p);
    QCOMPARE(obtidos, quadros);
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below has to
// stay because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstTBalanca)
#include "tst_TBalanca.moc"

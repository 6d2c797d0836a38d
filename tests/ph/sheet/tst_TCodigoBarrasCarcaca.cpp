// Barcode and pH packet conversion: the texts the reader and the pH meter deliver.
#include "ph/sheet/TCodigoBarrasCarcaca.h"
#include "ph/sheet/TMedicaoPH.h"

#include <QLocale>
#include <QTest>

using namespace zorla;
using S = TCodigoBarrasCarcaca::Situacao;
// Lets QVariant carry the enum, since QTest keeps each cell of a data column as a QVariant. It
// must stand at global scope with the qualified name, before the first addColumn<S>.
Q_DECLARE_METATYPE(zorla::TCodigoBarrasCarcaca::Situacao)

class TstPhSheetCodigo : public QObject
{
    Q_OBJECT
private slots:
    // Sets one default locale for the whole run, so that conversions which follow it give the same
    // result on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The rows are cut by position, counted from 1: R, the key in 2 to 14, the half in 15, the
    // origin in 16. R000001234567812 thus gives key 0000012345678, half 1 and origin 2. The rows
    // also pin the order of the checks through the half each refusal still reports.
    void codigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<S>("situacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("banda");
        QTest::newRow("valid: key, half and origin at their positions")
            << "R000001234567812" << S::Valido << "" << 12345678 << 1;
        // The key is 2147483647, the largest value an int holds. One more is refused in
        // codigoNaoNumerico.
        QTest::newRow("valid half 2, key with every digit used")
            << "R000214748364723" << S::Valido << "" << 2147483647 << 2;
        // The blank makes 17 characters, yet half 1 is expected: position 15 of the code without
        // the blank. Counted with the blank, that position would hold the 8 that ends the key.
        QTest::newRow("blank read with the code counts in the length") << " R000001234567812" << S::Tamanho
            << "O Código de Barras deve ter 16 posições! " << 0 << 1;
        // A wrong first letter shares the situation and the message of a wrong length, and half 1
        // is still reported.
        QTest::newRow("16 characters starting with X") << "X000001234567812" << S::Tamanho
            << "O Código de Barras deve ter 16 posições! " << 0 << 1;
        QTest::newRow("lower-case r is not the letter R") << "r000001234567812" << S::Tamanho
            << "O Código de Barras deve ter 16 posições! " << 0 << 1;
        QTest::newRow("15 characters") << "R00000123456781" << S::Tamanho
            << "O Código de Barras deve ter 16 posições! " << 0 << 1;
        QTest::newRow("17 characters") << "R0000012345678121" << S::Tamanho
            << "O Código de Barras deve ter 16 posições! " << 0 << 1;
        QTest::newRow("half A is not a digit") << "R0000012345678A2" << S::Invalido
            << "Código de Barras inválido! " << 0 << 0;
        // With no position 15 there is no half to read, and that is refused before the length is
        // looked at. The 15-character row has its half and so gets the length message.
        QTest::newRow("short code without position 15 reads as invalid") << "R123" << S::Invalido
            << "Código de Barras inválido! " << 0 << 0;
        QTest::newRow("empty read") << "" << S::Invalido << "Código de Barras inválido! " << 0 << 0;
        QTest::newRow("origin 4") << "R000001234567814" << S::Origem
            << "Código de Barras com Origem (4) Inválida!" << 0 << 1;
        QTest::newRow("origin 0") << "R000001234567810" << S::Origem
            << "Código de Barras com Origem (0) Inválida!" << 0 << 1;
        QTest::newRow("half 3") << "R000001234567832" << S::Banda
            << "Código de Barras com Banda (3) Inválida!" << 0 << 3;
        QTest::newRow("half 0") << "R000001234567802" << S::Banda
            << "Código de Barras com Banda (0) Inválida!" << 0 << 0;
        // Both digits are out of range. The origin message wins, while the result still carries
        // half 3, so the half was read before either range was checked.
        QTest::newRow("origin checked before half") << "R000001234567839" << S::Origem
            << "Código de Barras com Origem (9) Inválida!" << 0 << 3;
    }
    void codigo()
    {
        QFETCH(QString, codigo);
        QFETCH(S, situacao);
        QFETCH(QString, mensagem);
        QFETCH(int, id);
        QFETCH(int, banda);
        const auto r = TCodigoBarrasCarcaca::analisar(codigo);
        QCOMPARE(r.situacao, situacao);
        QCOMPARE(r.mensagem, mensagem);
        // A refused code must leave key 0 here, so a caller cannot pick up a half-read key.
        QCOMPARE(r.idRegistroAbate, id);
        QCOMPARE(r.banda, banda);
    }

    // The label read to link a hook tag: the half may be printed as a letter.
    void codigoVinculo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<S>("situacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("banda");
        // Position 15 holds A, which codigo_data refuses; only the DigitoOuLetra reading turns A
        // into 1 and B into 2.
        QTest::newRow("letter A is half 1") << "R0000012345678A2" << S::Valido << "" << 12345678 << 1;
        QTest::newRow("letter B is half 2") << "R0000012345678B1" << S::Valido << "" << 12345678 << 2;
        QTest::newRow("digit half still read") << "R000001234567823" << S::Valido << "" << 12345678 << 2;
        QTest::newRow("lower-case letter is no half") << "R0000012345678a2" << S::Banda
            << "Código de Barras com Banda (a) Inválida!" << 0 << 0;
        // In this reading a missing half does not stop the analysis, so the length check is
        // reached; the plain reading calls the same text invalid.
        QTest::newRow("short code reads as too short, not as invalid") << "R123" << S::Tamanho
            << "O Código de Barras deve ter 16 posições! " << 0 << 0;
        QTest::newRow("letter origin refused with its message, not raised") << "R0000012345678AX" << S::Origem
            << "Código de Barras com Origem (X) Inválida!" << 0 << 1;
        // C is no half and becomes 0, but the refusal waits until the origin 9 has been checked,
        // as in the plain reading.
        QTest::newRow("origin checked before a bad letter half") << "R0000012345678C9" << S::Origem
            << "Código de Barras com Origem (9) Inválida!" << 0 << 0;
    }
    void codigoVinculo()
    {
        QFETCH(QString, codigo);
        QFETCH(S, situacao);
        QFETCH(QString, mensagem);
        QFETCH(int, id);
        QFETCH(int, banda);
        const auto r = TCodigoBarrasCarcaca::analisar(codigo, TCodigoBarrasCarcaca::Banda::DigitoOuLetra);
        QCOMPARE(r.situacao, situacao);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.idRegistroAbate, id);
        QCOMPARE(r.banda, banda);
    }

    // What a bad reader or a forged label puts where numbers stand is refused as a bad read with
    // the capture's floor message, never raised as a conversion failure.
    void codigoNaoNumerico_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<S>("situacao");
        QTest::addColumn<QString>("mensagem");
        // The key 2147483648 is one above the int range; it must be refused, not wrapped round to
        // a negative key.
        QTest::newRow("key above 2147483647") << "R000214748364812" << S::Invalido << "Código de Barras inválido! ";
        QTest::newRow("key of 13 nines") << "R999999999999911" << S::Invalido << "Código de Barras inválido! ";
        QTest::newRow("letter inside the key") << "R0000012345A7812" << S::Invalido << "Código de Barras inválido! ";
        QTest::newRow("letter at the end of the key") << "R00000000000031X" << S::Origem
            << "Código de Barras com Origem (X) Inválida!";
        QTest::newRow("quote inside the key") << "R000000'00000311" << S::Invalido << "Código de Barras inválido! ";
        // A general integer conversion would accept this key as -31, so passing this row takes a
        // check that the key holds digits alone.
        QTest::newRow("sign inside the key") << "R-00000000003111" << S::Invalido << "Código de Barras inválido! ";
        QTest::newRow("origin is a letter") << "R00000123456781X" << S::Origem << "Código de Barras com Origem (X) Inválida!";
    }
    void codigoNaoNumerico()
    {
        QFETCH(QString, codigo);
        QFETCH(S, situacao);
        QFETCH(QString, mensagem);
        // Declared outside the try so the comparisons below can use it; each catch ends the test
        // through QFAIL, so they never run on an unfilled result.
        TCodigoBarrasCarcaca::Resultado r;
        try {
            r = TCodigoBarrasCarcaca::analisar(codigo);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        } catch (...) {
            QFAIL("a failure escaped the reading of a code");
        }
        QCOMPARE(r.situacao, situacao);
        QCOMPARE(r.mensagem, mensagem);
    }

    // The start position counts from 1: in "pH 6,45", start 4 and size 4 cut out "6,45". The
    // decimals count only when the field has no separator of its own: "0572" with 2 decimals is
    // 572 / 100 = 5.72.
    void medicaoPH_data()
    {
        QTest::addColumn<QString>("pacote");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<double>("ph");
        QTest::newRow("comma inside the field") << "pH 6,45" << 4 << 4 << 2 << 6.45;
        QTest::newRow("point inside the field") << "06.45" << 1 << 5 << 2 << 6.45;
        QTest::newRow("plain digits, implied decimals") << "PH=0572;" << 4 << 4 << 2 << 5.72;
        QTest::newRow("one decimal meter") << "  5.9" << 3 << 3 << 1 << 5.9;
        QTest::newRow("field cut short by the packet") << "6,4" << 1 << 5 << 1 << 6.4;
        QTest::newRow("garbage gives pH 0") << "ERRO" << 1 << 4 << 2 << 0.0;
        QTest::newRow("empty packet gives pH 0") << "" << 1 << 4 << 2 << 0.0;
        // Only one separator is accepted. Two make the field unreadable, which gives 0 as any
        // other garbage does, not 1.2.
        QTest::newRow("a second point is no decimal comma") << "1.2.34" << 1 << 6 << 2 << 0.0;
    }
    void medicaoPH()
    {
        QFETCH(QString, pacote);
        QFETCH(int, inicio);
        QFETCH(int, tamanho);
        QFETCH(int, decimais);
        QFETCH(double, ph);
        // QCOMPARE allows doubles a small relative difference, so a computed 5.72 need not match
        // bit for bit; where 0 is expected, that margin vanishes.
        QCOMPARE(TMedicaoPH::converter(pacote, inicio, tamanho, decimais), ph);
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below belongs to it,
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPhSheetCodigo)
#include "tst_TCodigoBarrasCarcaca.moc"

// Values that would be printer commands, filled into labels: one table of hostile values, each
// filled into a ZPL layout (a plain field, a field with its own ^FH, a Code 128 field) and into an
// old-format layout (a quoted text field, as the pH sheet prints it, and the one-string form of
// UTF-16 fields). The bytes sent hold exactly the template's commands, each field's data as the
// printer reads it is the value, and the preview draws the value as text. Then the markers that
// stand in command parameters: only values valid there, else the label is refused naming the
// column.

#include "etiquetas_base.h"

#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "labels/CodificacaoAnsi.h"
#include "labels/LayoutAntigo.h"
#include "labels/TParametrosEtiquetaList.h"
#include "labels/carcaca/ImpressaoDiretaCarcaca.h"
#include "labels/preview/LeitorZpl.h"
#include "labels/preview/RenderizadorZpl.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace zorla;
using test::BaseEtiquetas;
using test::lerArquivo;

namespace {

// Hexadecimal UTF-16LE, as label queries hand over text of any character.
QString hexUtf16(const QString &texto)
{
    QString h;
    for (const QChar c : texto)
        h += QStringLiteral("%1%2").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).arg(c.unicode() >> 8, 2, 16, QLatin1Char('0'));
    return h.toUpper();
}

// The database holds it as it is (no NUL, no broken UTF-16).
bool cabeNoBanco(const QString &v)
{
    return !v.contains(QChar(0)) && QString::fromUtf8(v.toUtf8()) == v;
}

// The ZPL commands of a text as the printer reads them: code and parameters; field data apart.
struct Lido
{
    QStringList comandos; // "^FO 10,10", "^FD" ...; ^FH left out
    QStringList dados;    // every ^FD's data, decoded
    int fh = 0;
};

Lido ler(const QByteArray &zpl)
{
    Lido l;
    const QList<ComandoZpl> cmds = LeitorZpl::ler(zpl);
    for (int i = 0; i < cmds.size(); ++i) {
        const ComandoZpl &c = cmds.at(i);
        if (c.codigo() == u"^FH") {
            ++l.fh;
            // The printer reads ^FH only for the ^FD right after it.
            if (i + 1 >= cmds.size() || cmds.at(i + 1).codigo() != u"^FD")
                l.comandos << QStringLiteral("^FH fora do lugar");
            continue;
        }
        if (c.codigo() == u"^FD") {
            l.comandos << c.codigo();
            l.dados << c.dados;
            continue;
        }
        l.comandos << c.codigo() + u' ' + c.parametros.join(u',');
    }
    return l;
}

const QString kModeloZpl = QStringLiteral("^XA\n^CI28\n^PW400\n^LL200\n"
                                          "^FO10,10^A0N,20,20^FD<<v>>^FS\n"
                                          "^FO10,40^A0N,20,20^FH\\^FDX\\5F<<UNICODE h>>^FS\n"
                                          "^FO10,70^BY2^BCN,40,N,N,N^FD<<v>>^FS\n"
                                          "^PQ1\n^XZ");

// The same label written by hand: every byte of the value's UTF-8 as a hex escape, a ">" of the
// bar code as "><".
QByteArray modeloEscritoAMao(const QString &v, const QString &h)
{
    const auto hex = [](const QString &s, char escape, bool barras) {
        QByteArray r;
        for (const char b : s.toUtf8()) {
            if (barras && b == '>')
                r += "><";
            else
                r += escape + QByteArray::number(static_cast<unsigned char>(b), 16).rightJustified(2, '0').toUpper();
        }
        return r;
    };
    return QByteArray("^XA\n^CI28\n^PW400\n^LL200\n^FO10,10^A0N,20,20^FH_^FD") + hex(v, '_', false)
         + "^FS\n^FO10,40^A0N,20,20^FH\\^FDX\\5F" + hex(hexParaTexto(h), '\\', false)
         + "^FS\n^FO10,70^BY2^BCN,40,N,N,N^FH_^FD" + hex(v, '_', true) + "^FS\n^PQ1\n^XZ";
}

} // namespace

class TstPreenchimentoZpl : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta;
    std::unique_ptr<BaseEtiquetas> m_base;

    QString alvo() const { return m_pasta.filePath(QStringLiteral("etiqueta.prn")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
    }
    void init()
    {
        m_base = std::make_unique<BaseEtiquetas>();
        QFile::remove(alvo());
    }
    void cleanup() { m_base.reset(); }

    void hostileValuesPrintAsText_data();
    void hostileValuesPrintAsText();
    void parameterMarkersTakeOnlyValidValues_data();
    void parameterMarkersTakeOnlyValidValues();
    void oldFormatConstantsUnderNonStandardStrings();
};

void TstPreenchimentoZpl::hostileValuesPrintAsText_data()
{
    QTest::addColumn<QString>("valor");
    QTest::newRow("a second format") << "^XZ^XA^FO0,0^FDinjected^FS^XZ";
    QTest::newRow("99 copies") << "^PQ99";
    QTest::newRow("cancel every queued format") << "~JA";
    QTest::newRow("save the printer's settings") << "^JUF";
    QTest::newRow("switch the code page") << "^CI0";
    QTest::newRow("change the prefixes") << "^CC+ +XZ ~CT# #JA";
    QTest::newRow("markers") << "<<v>> >> << <<UNICODE h>>";
    QTest::newRow("quotes and a backslash") << "O'Brien \"x\" \\ \\\"";
    QTest::newRow("the escape characters themselves") << "_5E \\5E _ \\ #|@";
    QTest::newRow("NUL") << QString::fromUtf16(u"A\0B", 3);
    QTest::newRow("line breaks and an EPL command after them") << "A\r\nP99\r\nB\rC\nD\t";
    QTest::newRow("invalid UTF-8 and a lone surrogate")
        << QString::fromUtf8("\xC3\x28\xFF\xFE") + QChar(0xD800) + QStringLiteral("x");
    QTest::newRow("code 128 invocation codes") << ">;12>:AB><>";
    QTest::newRow("accents") << "FRIGORÍFICO AÇÃO ÿ €";
    QTest::newRow("70,000 characters") << QStringLiteral("A^~\"").repeated(17500);
}

void TstPreenchimentoZpl::hostileValuesPrintAsText()
{
    QFETCH(QString, valor);
    const bool noBanco = cabeNoBanco(valor);
    const QString v = noBanco ? valor : QString();
    const QString h = hexUtf16(valor);
    // What the printer reads from the value's UTF-8 bytes.
    const QString lidoV = QString::fromUtf8(v.toUtf8());
    const QString lidoH = QString::fromUtf8(valor.toUtf8());

    // New format.
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select cast(:CRACHA as text) as v, cast(:CODIGO_FABRICA as text) as h"), kModeloZpl);
    TParametrosEtiquetaList lista;
    lista.Add({QStringLiteral("CRACHA"), v.isEmpty() ? QVariant() : QVariant(v), TParametrosEtiqueta::Texto});
    lista.Add({QStringLiteral("CODIGO_FABRICA"), h, TParametrosEtiqueta::Texto});
    QVERIFY(lista.Imprimir(alvo(), QString(), QStringLiteral("1"), double(id)));
    const QByteArray enviado = lerArquivo(alvo());
    const Lido modelo = ler(kModeloZpl.toUtf8());
    const Lido lido = ler(enviado);
    QCOMPARE(lido.comandos, modelo.comandos);
    QCOMPARE(lido.dados.size(), 3);
    QCOMPARE(lido.dados.at(0), lidoV);
    QCOMPARE(lido.dados.at(1), QStringLiteral("X_") + lidoH);
    QCOMPARE(QString(lido.dados.at(2)).replace(QStringLiteral("><"), QStringLiteral(">")), lidoV);

    const RenderizadorZpl::Resultado previa = RenderizadorZpl::renderizar(enviado, 8);
    QCOMPARE(previa.formatos, 1);
    QCOMPARE(previa.quantidade, 1);
    QVERIFY(previa.desconhecidos.isEmpty());
    const RenderizadorZpl::Resultado aMao = RenderizadorZpl::renderizar(modeloEscritoAMao(v, h), 8);
    QVERIFY(previa.imagem == aMao.imagem);
    QCOMPARE(previa.falhas, aMao.falhas);

    // Old format, one-string form (fields of kind U): the decoded text between the quotes of a text
    // command, control characters as blanks, backslash and quote escaped.
    QString esperado;
    for (const QChar c : valor) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            esperado += u' ';
        else if (c == u'\\' || c == u'"')
            esperado += u'\\' + QString(c);
        else
            esperado += c;
    }
    QCOMPARE(LayoutAntigo::dadoImpressoraTexto(valor), esperado);

    // Old format as the pH sheet prints it: three lines of commands, the value inside its quotes.
    if (!noBanco)
        return;
    const QString sql = QStringLiteral("select cast(:CRACHA as text) as v");
    const qlonglong antigo = m_base->layoutAntigo(
        sql, {0, 0, 0},
        {QStringLiteral("1|C||1|N|0"), QStringLiteral("2|C||18|A10,10,0,3,1,1,N,\"|0"),
         QStringLiteral("2|V||%1|v|0").arg(valor.size()), QStringLiteral("2|C||1|\"|0"), QStringLiteral("3|C||2|P1|0")});
    Query dados(m_base->conn);
    dados.setSql(sql);
    dados.setParam(QStringLiteral("CRACHA"), v, Query::ParamType::Text);
    dados.open();
    ImpressaoDiretaCarcaca::imprimir(m_base->conn, double(antigo), 1, sql, dados, alvo());
    QByteArray linhas = lerArquivo(alvo());
    QVERIFY(linhas.endsWith("\r\n"));
    linhas.chop(2);
    const QList<QByteArray> partes = linhas.split('\n');
    QCOMPARE(partes.size(), 3);
    QCOMPARE(partes.at(0), QByteArray("N\r"));
    QCOMPARE(partes.at(2), QByteArray("P1"));
    QByteArray texto = partes.at(1);
    QVERIFY(texto.startsWith("A10,10,0,3,1,1,N,\""));
    QVERIFY(texto.endsWith("\"\r"));
    texto = texto.mid(18, texto.size() - 20);
    // The quote that closes the text is the last one: none inside stands unescaped.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == '\\')
            ++i;
        else
            QVERIFY2(texto.at(i) != '"', "a quote of the value closes the text");
    }
    // The line is written in the station's code page.
    QCOMPARE(texto, CodificacaoAnsi::codificar(esperado));
}

void TstPreenchimentoZpl::parameterMarkersTakeOnlyValidValues_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado"); // the label sent, or the refusal (%1: the layout's id)

    const QString recusa = QStringLiteral("O campo q do Layout Etiqueta (%1) está no parâmetro %2 do comando %3, que só "
                                          "aceita %4: o valor \"%5\" não pode ser impresso. Por favor verifique.");
    QTest::newRow("a quantity takes a number") << "^XA^PQ<<q>>^XZ" << "3" << "^XA^PQ3^XZ";
    QTest::newRow("a quantity refuses a second command")
        << "^XA^PQ<<q>>^XZ" << "1^XZ^XA^PQ99"
        << recusa.arg(QStringLiteral("%1"), QStringLiteral("1"), QStringLiteral("^PQ"), QStringLiteral("um número inteiro"),
                      QStringLiteral("1^XZ^XA^PQ99"));
    QTest::newRow("a position refuses a second parameter")
        << "^XA^FO<<q>>,10^FDX^FS^XZ" << "10,10^FS"
        << recusa.arg(QStringLiteral("%1"), QStringLiteral("1"), QStringLiteral("^FO"), QStringLiteral("um número inteiro"),
                      QStringLiteral("10,10^FS"));
    QTest::newRow("a font height refuses letters")
        << "^XA^FO1,1^A0N,<<q>>,20^FDX^FS^XZ" << "20a"
        << recusa.arg(QStringLiteral("%1"), QStringLiteral("2"), QStringLiteral("^A0"), QStringLiteral("um número inteiro"),
                      QStringLiteral("20a"));
    QTest::newRow("an orientation takes a letter") << "^XA^FO1,1^A0<<q>>,20,20^FDX^FS^XZ" << "R"
                                                   << "^XA^FO1,1^A0R,20,20^FDX^FS^XZ";
    QTest::newRow("a letter parameter refuses a comma")
        << "^XA^FO1,1^A0<<q>>,20,20^FDX^FS^XZ" << "N,99"
        << recusa.arg(QStringLiteral("%1"), QStringLiteral("1"), QStringLiteral("^A0"),
                      QStringLiteral("letras e algarismos"), QStringLiteral("N,99"));
    QTest::newRow("an empty quantity is the printer's default") << "^XA^PQ<<q>>^XZ" << "" << "^XA^PQ^XZ";
    QTest::newRow("a code page takes no value from the query")
        << "^XA^CI<<q>>^XZ" << "28"
        << QStringLiteral("O campo q do Layout Etiqueta (%1) está no comando ^CI, que não aceita valores da consulta: "
                          "o valor \"28\" não pode ser impresso. Por favor verifique.");
    QTest::newRow("text between commands refuses a command")
        << "<<q>>^XA^FO1,1^FDX^FS^XZ" << "~JA"
        << QStringLiteral("O campo q do Layout Etiqueta (%1) está fora dos dados de um campo, onde um valor não pode ter "
                          "comandos da impressora nem caracteres de controle: o valor \"~JA\" não pode ser impresso. Por "
                          "favor verifique.");
    QTest::newRow("a field data value holding commands is text, not a refusal")
        << "^XA^FO1,1^FD<<q>>^FS^XZ" << "^PQ99" << "^XA^FO1,1^FH_^FD_5EPQ99^FS^XZ";
    QTest::newRow("the added ^FH takes a character the field's own text does not use")
        << "^XA^FO1,1^FDA_B <<q>>^FS^XZ" << "~" << "^XA^FO1,1^FH\\^FDA_B \\7E^FS^XZ";
    QTest::newRow("a field with its own ^FH keeps its character")
        << "^XA^FO1,1^FH#^FD#41<<q>>^FS^XZ" << "#^" << "^XA^FO1,1^FH#^FD#41#23#5E^FS^XZ";
    QTest::newRow("after ^CC the new prefix is escaped too")
        << "^XA^CC+\n+FO1,1+FD<<q>>+FS+XZ" << "+XZ" << "^XA^CC+\n+FO1,1+FH_+FD_2BXZ+FS+XZ";
    QTest::newRow("a multi-byte code page gets the bytes above 127 escaped")
        << "^XA^CI14^FO1,1^FD<<q>>^FS^XZ" << "Ç" << "^XA^CI14^FO1,1^FH_^FD_C3_87^FS^XZ";
}

void TstPreenchimentoZpl::parameterMarkersTakeOnlyValidValues()
{
    QFETCH(QString, modelo);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    const qlonglong id = m_base->layoutNovo(QStringLiteral("select cast(:CRACHA as text) as q"), modelo);
    TParametrosEtiquetaList lista;
    lista.Add({QStringLiteral("CRACHA"), valor.isEmpty() ? QVariant() : QVariant(valor), TParametrosEtiqueta::Texto});
    if (!esperado.contains(QLatin1String("Por favor verifique"))) {
        QVERIFY(lista.Imprimir(alvo(), QString(), QStringLiteral("1"), double(id)));
        QCOMPARE(QString::fromUtf8(lerArquivo(alvo())), esperado + QStringLiteral("\r\n"));
        return;
    }
    try {
        lista.Imprimir(alvo(), QString(), QStringLiteral("1"), double(id));
        QFAIL("the label was sent");
    } catch (const Falha &f) {
        QCOMPARE(f.texto(), esperado.arg(id));
    }
    QVERIFY(!QFile::exists(alvo()));
    QCOMPARE(m_base->usosLayout(id), 0);
}

void TstPreenchimentoZpl::oldFormatConstantsUnderNonStandardStrings()
{
    // With standard_conforming_strings off a backslash in a plain literal is an escape: the
    // constants must print as stored all the same.
    m_base->conn.execute(QStringLiteral("set standard_conforming_strings = off"));
    const QString sql = QStringLiteral("select 1 as n");
    const qlonglong id = m_base->layoutAntigo(
        sql, {0, 0}, {QStringLiteral("1|C||11|C:\\temp\\new|0"), QStringLiteral("2|C||20|a\\'; SELECT 1; --|0")});
    Query dados(m_base->conn);
    dados.setSql(sql);
    dados.open();
    ImpressaoDiretaCarcaca::imprimir(m_base->conn, double(id), 1, sql, dados, alvo());
    QCOMPARE(lerArquivo(alvo()), QByteArray("C:\\temp\\new\r\na\\'; SELECT 1; --\r\n"));
}

int main(int argc, char **argv)
{
    // The preview draws text: fonts need a GUI application, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TstPreenchimentoZpl t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_PreenchimentoZpl.moc"

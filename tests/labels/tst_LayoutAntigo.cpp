// The old-format field builders run against the database: each of the sixteen forms of a field
// (fixed or free record, padded or trimmed, constant, number, date-time or text) gives the text
// the layout asks for, numbers with the decimal comma and group point; the reduced builder of the
// pH sheet pads every field; and the outer query's rows become lines (or one string) as printers
// expect them.

#include "etiquetas_base.h"

#include "db/DbError.h"
#include "labels/LayoutAntigo.h"

#include <QtTest>

using namespace zorla;
using test::BaseEtiquetas;
using Campo = LayoutAntigo::Campo;

namespace {

// One row of every column type a label query returns.
const QString kDados = QStringLiteral(
    "select 1234.5::numeric(10,2) as peso, 7::bigint as banda, 0.125::float8 as fator,\n"
    "       timestamp '2026-03-05 14:07:09' as data_abate, date '2026-03-05' as dia,\n"
    "       'Meia carcaça'::varchar(30) as peca, '  espaço  '::text as branco, true as flag,\n"
    "       '{\"a\": 1}'::json as extra, null::numeric as vazio,\n"
    "       '4100E700'::text as nome_hex, -- hexadecimal UTF-16LE of \"Aç\"\n"
    "       'x\"' || chr(92) || 'y' || chr(13) || chr(10) || 'z' as aspas");

Campo campo(int fixo, int elimina, const QString &tipo, const QString &conteudo, const QString &formato = QString(),
            int tamanho = 0, int registro = 3)
{
    Campo c;
    c.ordemRegistro = registro;
    c.fixo = fixo;
    c.eliminaEspacoVazio = elimina;
    c.tipo = tipo;
    c.conteudo = conteudo;
    c.formato = formato;
    c.tamanho = tamanho;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(LayoutAntigo::Campo)

class TstLayoutAntigo : public QObject
{
    Q_OBJECT
    std::unique_ptr<BaseEtiquetas> m_base;
    std::unique_ptr<Query> m_dados;

    // The text a field's expression gives over kDados, through the outer query as printed.
    QString avaliar(const QString &expressao)
    {
        Query externa(m_base->conn);
        externa.setSql(LayoutAntigo::consultaExterna(QStringLiteral("SELECT ") + expressao, kDados));
        externa.open();
        return externa.value(0).toString();
    }

private slots:
    void initTestCase()
    {
        BaseEtiquetas::definirRegiao();
        m_base = std::make_unique<BaseEtiquetas>();
        m_dados = std::make_unique<Query>(m_base->conn);
        m_dados->setSql(kDados);
        m_dados->open();
    }
    void cleanupTestCase()
    {
        m_dados.reset();
        m_base.reset();
    }

    void sixteenFieldForms_data();
    void sixteenFieldForms();
    void reducedBuilderPadsEveryField_data();
    void reducedBuilderPadsEveryField();
    void aliasNamesTheRecord();
    void valueFieldWithoutItsColumnIsAnError();
    void lineModeWritesOneLinePerRecord();
    void layoutWithoutExpressionsWritesEmptyLines();
    void oneStringModeJoinsAndDecodes();
};

void TstLayoutAntigo::sixteenFieldForms_data()
{
    QTest::addColumn<Campo>("c");
    QTest::addColumn<QString>("esperado");

    // FIXO 1: fixed-width records.
    QTest::newRow("fixed constant padded to its width") << campo(1, 0, "C", "AB", {}, 5) << "AB   ";
    QTest::newRow("fixed constant trimmed") << campo(1, 1, "C", "  AB ", {}, 5) << "AB";
    QTest::newRow("fixed number: decimal comma, group point, padded")
        << campo(1, 0, "V", "peso", "9G990D00", 10) << "1.234,50  ";
    QTest::newRow("fixed number trimmed") << campo(1, 1, "V", "peso", "9G990D00", 10) << "1.234,50";
    QTest::newRow("fixed date-time padded") << campo(1, 0, "V", "data_abate", "DD/MM/YYYY HH24:MI", 18)
                                            << "05/03/2026 14:07  ";
    QTest::newRow("fixed date-time trimmed") << campo(1, 1, "V", "data_abate", " DD/MM/YYYY ", 18) << "05/03/2026";
    QTest::newRow("fixed text padded") << campo(1, 0, "V", "peca", {}, 15) << "Meia carcaça   ";
    QTest::newRow("fixed text trimmed") << campo(1, 1, "V", "branco", {}, 15) << "espaço";
    // Any other FIXO: free records.
    QTest::newRow("free constant as written") << campo(0, 0, "C", "  AB ") << "  AB ";
    QTest::newRow("free constant trimmed") << campo(0, 1, "C", "  AB ") << "AB";
    QTest::newRow("free number keeps the sign position") << campo(0, 0, "V", "peso", "9G990D00") << " 1.234,50";
    QTest::newRow("free number trimmed") << campo(0, 1, "V", "peso", "9G990D00") << "1.234,50";
    QTest::newRow("free date-time as the picture gives it") << campo(0, 0, "V", "dia", " DD/MM/YY") << " 05/03/26";
    QTest::newRow("free date-time trimmed") << campo(0, 1, "V", "dia", " DD/MM/YY") << "05/03/26";
    QTest::newRow("free text as stored") << campo(0, 0, "V", "branco") << "  espaço  ";
    QTest::newRow("free text trimmed") << campo(0, 1, "V", "branco") << "espaço";

    // Details of those forms that layouts rely on.
    QTest::newRow("fixed text longer than its width is cut") << campo(1, 0, "V", "peca", {}, 4) << "Meia";
    QTest::newRow("integer column with leading zeros") << campo(0, 0, "V", "banda", "FM0000") << "0007";
    QTest::newRow("float column with the decimal comma") << campo(0, 0, "V", "fator", "FM0D000") << "0,125";
    QTest::newRow("a literal point of the picture stays a point") << campo(0, 0, "V", "peso", "FM9990.00")
                                                                  << "1234.50";
    QTest::newRow("a quote inside a constant") << campo(0, 0, "C", "O'Brien \"x\"") << "O'Brien \"x\"";
    QTest::newRow("column named in another letter case") << campo(0, 0, "V", "PECA") << "Meia carcaça";
    QTest::newRow("kind U is the column's text as stored") << campo(0, 0, "U", "nome_hex") << "4100E700";
    // The original database held an empty text as NULL: an empty constant is not padded.
    QTest::newRow("empty fixed constant stays empty") << campo(1, 0, "C", "", {}, 4) << "";
    QTest::newRow("null number stays empty when padded") << campo(1, 0, "V", "vazio", "FM990", 4) << "";
    // A text value goes into a line of printer commands: it cannot end the line nor its quotes.
    QTest::newRow("text value: quote and backslash escaped, line break as blanks")
        << campo(0, 0, "V", "aspas") << "x\\\"\\\\y  z";
    QTest::newRow("padded text value escaped after padding") << campo(1, 0, "V", "aspas", {}, 8) << "x\\\"\\\\y  z ";
    QTest::newRow("a value cut at its width never leaves half an escape") << campo(1, 0, "V", "aspas", {}, 2)
                                                                          << "x\\\"";
    QTest::newRow("trimmed text value escaped") << campo(1, 1, "V", "aspas", {}, 8) << "x\\\"\\\\y  z";
}

void TstLayoutAntigo::sixteenFieldForms()
{
    QFETCH(Campo, c);
    QFETCH(QString, esperado);
    const QString expressao = LayoutAntigo::expressaoCampo(c, *m_dados);
    QVERIFY(!expressao.isEmpty());
    QCOMPARE(avaliar(expressao), esperado);
}

void TstLayoutAntigo::reducedBuilderPadsEveryField_data()
{
    QTest::addColumn<Campo>("c");
    QTest::addColumn<QString>("esperado"); // null: the field gives no expression

    // No FIXO and no trimming in the sheet's builder: whatever the flags say, fields are padded.
    QTest::newRow("constant padded") << campo(0, 1, "C", "AB", {}, 4) << "AB  ";
    QTest::newRow("kind U is a constant there") << campo(0, 0, "U", "nome_hex", {}, 10) << "nome_hex  ";
    QTest::newRow("number trimmed then padded") << campo(0, 0, "V", "peso", "9G990D00", 10) << "1.234,50  ";
    QTest::newRow("date-time padded") << campo(0, 1, "V", "dia", "DD/MM/YYYY", 12) << "05/03/2026  ";
    QTest::newRow("text padded, not trimmed") << campo(0, 1, "V", "branco", {}, 12) << "  espaço    ";
    QTest::newRow("boolean column gives nothing") << campo(0, 0, "V", "flag", {}, 4) << QString();
    QTest::newRow("json column gives nothing") << campo(0, 0, "V", "extra", {}, 4) << QString();
}

void TstLayoutAntigo::reducedBuilderPadsEveryField()
{
    QFETCH(Campo, c);
    QFETCH(QString, esperado);
    QString selecao;
    const bool acrescentou = LayoutAntigo::montarCampoLayoutReduzido(selecao, c, *m_dados);
    QCOMPARE(acrescentou, !esperado.isNull());
    if (esperado.isNull()) {
        QVERIFY(selecao.isEmpty());
        return;
    }
    QVERIFY(selecao.startsWith(QLatin1String("SELECT ")));
    QCOMPARE(avaliar(selecao.mid(7)), esperado);
}

void TstLayoutAntigo::aliasNamesTheRecord()
{
    QString selecao;
    QVERIFY(LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "C", "A", {}, 0, 1), *m_dados));
    QVERIFY(!LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "V", "flag", {}, 0, 1), *m_dados));
    QVERIFY(LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "U", "nome_hex", {}, 0, 2), *m_dados));
    QVERIFY(LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "V", "banda", "FM0", 0, 12), *m_dados));
    // The expressions after the first come after a comma and a line break.
    QCOMPARE(selecao.count(QStringLiteral(",\n")), 2);
    Query externa(m_base->conn);
    externa.setSql(LayoutAntigo::consultaExterna(selecao, kDados));
    externa.open();
    QCOMPARE(externa.fieldCount(), 3);
    QCOMPARE(externa.fieldName(0), QStringLiteral("X1"));
    QCOMPARE(externa.fieldName(1), QStringLiteral("X2UNICODE"));
    QCOMPARE(externa.fieldName(2), QStringLiteral("X12"));
}

void TstLayoutAntigo::valueFieldWithoutItsColumnIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(DbError, LayoutAntigo::expressaoCampo(campo(0, 0, "V", "nao_existe"), *m_dados));
    QVERIFY_THROWS_EXCEPTION(DbError, LayoutAntigo::expressaoCampoReduzido(campo(0, 0, "V", "nao_existe"), *m_dados));
}

void TstLayoutAntigo::lineModeWritesOneLinePerRecord()
{
    // Two labels (rows); record 1 two fields, record 2 only a field that gives no expression,
    // record 3 a fixed record whose last field is padded.
    const QString dados = QStringLiteral("select * from (values (1, 'BOI', true), (2, 'VACA', false)) t(n, nome, flag)"
                                         " order by n");
    Query q(m_base->conn);
    q.setSql(dados);
    q.open();
    QString selecao;
    LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "C", "\t N", {}, 0, 1), q);
    LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "V", "n", "FM00", 0, 1), q);
    LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "V", "flag", {}, 0, 2), q);
    LayoutAntigo::montarCampoLayout(selecao, campo(1, 0, "C", "ANIMAL", {}, 8, 3), q);
    LayoutAntigo::montarCampoLayout(selecao, campo(1, 0, "V", "nome", {}, 10, 3), q);
    Query externa(m_base->conn);
    externa.setSql(LayoutAntigo::consultaExterna(selecao, dados));
    externa.open();
    // Each line trimmed at both ends: the tab of the first constant and the padding of the last
    // fixed field go; the padding inside the line stays.
    QCOMPARE(LayoutAntigo::linhas(externa),
             (QStringList{QStringLiteral("N01"), QStringLiteral("ANIMAL  BOI"), QStringLiteral("N02"),
                          QStringLiteral("ANIMAL  VACA")}));
}

void TstLayoutAntigo::layoutWithoutExpressionsWritesEmptyLines()
{
    const QString dados = QStringLiteral("select flag from (values (true), (false), (true)) t(flag)");
    Query q(m_base->conn);
    q.setSql(dados);
    q.open();
    QString selecao;
    QVERIFY(!LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "V", "flag", {}, 0, 1), q));
    const QString sql = LayoutAntigo::consultaExterna(selecao, dados);
    QVERIFY(sql.startsWith(QLatin1String("SELECT NULL LINHA FROM (")));
    Query externa(m_base->conn);
    externa.setSql(sql);
    externa.open();
    QCOMPARE(externa.fieldName(0).toUpper(), QStringLiteral("LINHA"));
    QCOMPARE(LayoutAntigo::linhas(externa), (QStringList{QString(), QString(), QString()}));
}

void TstLayoutAntigo::oneStringModeJoinsAndDecodes()
{
    QString selecao;
    LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "C", "^FD", {}, 0, 1), *m_dados);
    LayoutAntigo::montarCampoLayout(selecao, campo(0, 0, "U", "nome_hex", {}, 0, 1), *m_dados);
    LayoutAntigo::montarCampoLayout(selecao, campo(1, 0, "C", "^FS", {}, 5, 2), *m_dados);
    Query externa(m_base->conn);
    externa.setSql(LayoutAntigo::consultaExterna(selecao, kDados));
    externa.open();
    // No separators and no trimming; the UNICODE column decoded.
    QCOMPARE(LayoutAntigo::textoUnico(externa), QStringLiteral("^FDAç^FS  "));
}

QTEST_GUILESS_MAIN(TstLayoutAntigo)
#include "tst_LayoutAntigo.moc"

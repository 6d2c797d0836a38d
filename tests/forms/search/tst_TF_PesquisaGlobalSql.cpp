// Conditions and orderings written by the search dialogs, run against a real table: each case
// checks which rows a typed value really finds, so a wrong operator, a lost case conversion, an
// unescaped quote or wildcard shows up as a wrong row set or a failing statement.
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "forms/search/TF_PesquisaGlobalSql.h"

#include <QtTest>

using zorla::TF_PesquisaGlobalSql;
using Caixa = zorla::TF_PesquisaGlobalSql::Caixa;
// Caixa travels through QTest::addColumn and QFETCH inside a QVariant, so it has to be registered
// as a metatype. The macro must stand at global scope, before the first addColumn<Caixa>.
Q_DECLARE_METATYPE(Caixa)

class TestSearchSql : public QObject
{
    Q_OBJECT

    zorla::test::TestDatabase *m_db = nullptr;

    // Ids of the rows the text returns, in the text's own order, comma separated.
    QString ids(const QStringList &texto)
    {
        // string_agg has no ORDER BY of its own, so it joins the ids in the order the subquery
        // delivers them; this is how the ordering cases see the order of the text under test. Over
        // no rows it yields null, which the cases expecting "" rely on comparing equal to an empty
        // string. The closing parenthesis goes on a new line, so that a line comment at the end of
        // the text could not swallow it.
        return m_db->scalar(QStringLiteral("select string_agg(id::text, ',') from (\n")
                            + texto.join(QLatin1Char('\n')) + QStringLiteral("\n) q"));
    }

private slots:
    void initTestCase()
    {
        // One database serves every case and is filled only here, so a case that changes a table
        // must put it back before it ends.
        m_db = new zorla::test::TestDatabase(QStringLiteral("search"));
        // The rows are decoys for each other. An unescaped "5_" would find 5, 6 and 9 instead of 6
        // alone, and row 11 has a null nome but a valor. In t_grade, abate in rows 1 and 2 swaps
        // day and month, pesagem in those rows is the same day with and without a time, and qtd
        // 99, 100, 101 and 5 sort differently as text. Row 10 holds a single backslash once C++
        // and the E'' string have both been read. Changing a value here can change many expected
        // lists.
        m_db->exec(QStringLiteral(
            "create table public.t_pesq (id int, nome varchar(40), valor numeric);"
            "insert into public.t_pesq values"
            " (1,'abc',10),(2,'ABC',20),(3,'xAbCx',30),(4,'O''Brien',40),(5,'50%',50),"
            " (6,'5_0',60),(7,'a--b',70),(8,'x/*y',80),(9,'500',90),(10,E'back\\\\slash',100),"
            " (11,null,110);"
            "create table public.t_grade (id int, nome text, abate date, pesagem timestamp(0), peso numeric(10,3), qtd int);"
            "insert into public.t_grade values"
            " (1, 'Rua Straße 1', '2026-02-01', '2026-02-01 00:00', 12.5, 99),"
            " (2, 'ﬁlé mignon', '2026-01-02', '2026-02-01 10:30', 112.5, 100),"
            " (3, 'İstanbul', '2025-12-15', '2025-12-15 08:00', 7.25, 101),"
            " (4, 'Estrada da José', '2026-03-10', '2026-03-10 06:00', 30, 5);"));
    }
    void cleanupTestCase() { delete m_db; }

    // Each row gives a column, an operator, a typed value and a case mode, with the ids that
    // condicao() must find, in id order. An empty list means that the statement must still run and
    // find nothing.
    void condicao_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<Caixa>("caixa");
        QTest::addColumn<QString>("esperado");

        // Both sides must be converted: only then do 'abc', 'ABC' and 'xAbCx' all contain ABC.
        QTest::newRow("contendo in upper case ignores the typed case")
            << "nome" << "Contendo" << "abc" << Caixa::Maiuscula << "1,2,3";
        QTest::newRow("contendo in lower case ignores the stored case")
            << "nome" << "Contendo" << "ABC" << Caixa::Minuscula << "1,2,3";
        QTest::newRow("identico keeps the case")
            << "nome" << "Contendo" << "abc" << Caixa::Identico << "1";
        QTest::newRow("iniciado anchors at the start")
            << "nome" << "Iniciado" << "a" << Caixa::Identico << "1,7";
        QTest::newRow("finalizado anchors at the end")
            << "nome" << "Finalizado" << "C" << Caixa::Identico << "2";
        QTest::newRow("equal compares the whole value")
            << "nome" << "=" << "ABC" << Caixa::Identico << "2";
        QTest::newRow("value is trimmed") << "nome" << "=" << "  abc  " << Caixa::Identico << "1";
        // Comparing null with <> gives unknown, not true, so row 11 drops out along with row 1.
        QTest::newRow("different leaves nulls out")
            << "nome" << "<>" << "abc" << Caixa::Identico << "2,3,4,5,6,7,8,9,10";
        // valor runs from 10 to 110 in tens, so only the text of 100, in row 10, contains "00".
        QTest::newRow("contendo on a number column reads it as text")
            << "valor" << "Contendo" << "00" << Caixa::Identico << "10";
        // upper() takes no numeric argument, so the column has to be cast to text before its case
        // is converted, or the statement fails.
        QTest::newRow("case button on a number column")
            << "valor" << "Iniciado" << "9" << Caixa::Maiuscula << "9";
        // As texts, '100' and '110' also sort before '30', so rows 10 and 11 would slip in if the
        // comparison were not numeric.
        QTest::newRow("less than on a number column")
            << "valor" << "<" << "30" << Caixa::Identico << "1,2";
        QTest::newRow("less or equal") << "valor" << "<=" << "30" << Caixa::Identico << "1,2,3";
        // Row 11 belongs here although its nome is null, because only valor is compared. As texts,
        // neither '100' nor '110' is greater than '90' and nothing would be found.
        QTest::newRow("greater than") << "valor" << ">" << "90" << Caixa::Identico << "10,11";
        QTest::newRow("greater or equal") << "valor" << ">=" << "100" << Caixa::Identico << "10,11";
        // The pattern shrinks to wildcards alone, which match any text but never null, so only row
        // 11 is missing.
        QTest::newRow("empty contendo finds every non-null value")
            << "nome" << "Contendo" << "" << Caixa::Maiuscula << "1,2,3,4,5,6,7,8,9,10";
        QTest::newRow("quote matches itself")
            << "nome" << "=" << "O'Brien" << Caixa::Identico << "4";
        QTest::newRow("quote inside contendo")
            << "nome" << "Contendo" << "'bri" << Caixa::Maiuscula << "4";
        // Left as a wildcard, the typed percent would match anything after a zero and add '5_0'
        // and '500' to '50%'.
        QTest::newRow("percent is not a wildcard")
            << "nome" << "Contendo" << "0%" << Caixa::Identico << "5";
        QTest::newRow("underscore is not a wildcard")
            << "nome" << "Iniciado" << "5_" << Caixa::Identico << "6";
        QTest::newRow("line comment marker is data")
            << "nome" << "Contendo" << "--" << Caixa::Identico << "7";
        QTest::newRow("block comment marker is data")
            << "nome" << "Finalizado" << "/*y" << Caixa::Identico << "8";
        // The typed value is k\s. Backslash is LIKE's default escape character, so unescaped it
        // would search for "ks" and miss row 10.
        QTest::newRow("backslash is data in like")
            << "nome" << "Contendo" << "k\\s" << Caixa::Identico << "10";
        // Equality knows no escape character, so the value compared must hold exactly one
        // backslash. Doubling meant for LIKE would make it differ from the stored name.
        QTest::newRow("backslash is data in equal")
            << "nome" << "=" << "back\\slash" << Caixa::Identico << "10";
        // The value is x followed by one backslash. If the server read that backslash as escaping
        // the closing quote, the literal would stay open and the statement would fail; instead it
        // must run and match no row.
        QTest::newRow("trailing backslash cannot swallow the quote")
            << "nome" << "=" << "x\\" << Caixa::Identico << "";
        QTest::newRow("statement break-out finds nothing")
            << "nome" << "=" << "'; DROP TABLE public.t_pesq; --" << Caixa::Identico << "";
        QTest::newRow("break-out in like finds nothing")
            << "nome" << "Contendo" << "%'; DROP TABLE public.t_pesq; /*" << Caixa::Maiuscula << "";
    }

    // Runs one row of condicao_data the way a dialog does: the caller's query is wrapped first,
    // then the condition built from the typed value is placed into the wrapped lines.
    void condicao()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(Caixa, caixa);
        QFETCH(QString, esperado);

        QStringList texto =
            TF_PesquisaGlobalSql::envolver5(QStringLiteral("select id, nome, valor from public.t_pesq"),
                                            QStringLiteral("id"));
        texto = TF_PesquisaGlobalSql::aplicarCondicao(
            texto, TF_PesquisaGlobalSql::condicao(coluna, operador, valor, caixa));
        QCOMPARE(ids(texto), esperado);
        // A value that escaped its literal could change the table without altering the ids just
        // compared, so the eleven rows are counted after each case.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from public.t_pesq")), QStringLiteral("11"));
    }

    // Checks the exact text rather than the rows found, trailing blank included. The typed value
    // stays as typed inside the literal, and the server's Upper is applied to both sides.
    void condicaoUpperContendo()
    {
        // The documented shape of the case button's condition.
        QCOMPARE(TF_PesquisaGlobalSql::condicao(QStringLiteral("DESCRICAO"), QStringLiteral("Contendo"),
                                                QStringLiteral("abc"), Caixa::Maiuscula),
                 QStringLiteral("WHERE Upper(\"DESCRICAO\"::text) LIKE Upper('%abc%') "));
    }

    // What the grid shows is what a typed value is compared with: dates dd/mm/yyyy, numbers with
    // the decimal comma, and letters cased by the server on both sides.
    void condicaoComoAGradeMostra_data()
    {
        using T = TF_PesquisaGlobalSql::Tipo;
        // Only Caixa is registered as a metatype, so the column type travels as an int and is cast
        // back in condicaoComoAGradeMostra().
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<Caixa>("caixa");
        QTest::addColumn<QString>("esperado");
        // Day comes first: 01/02/2026 is 1 February, row 1. Read month first, it would find row 2,
        // whose abate is 2 January.
        QTest::newRow("date typed as shown") << "abate" << int(T::Data) << "=" << "01/02/2026" << Caixa::Maiuscula << "1";
        QTest::newRow("date typed in part") << "abate" << int(T::Data) << "Iniciado" << "10/03" << Caixa::Maiuscula << "4";
        // The order is that of dates, not of the shown texts: 15/12/2025 in row 3 comes earlier,
        // though as text "15" sorts after "01".
        QTest::newRow("date before a typed date") << "abate" << int(T::Data) << "<" << "01/02/2026" << Caixa::Identico
                                                  << "2,3";
        // Row 2 has the same day but is shown with 10:30 after it, so equality with the date alone
        // finds just row 1.
        QTest::newRow("date-time at midnight shows the date alone")
            << "pesagem" << int(T::DataHora) << "=" << "01/02/2026" << Caixa::Maiuscula << "1";
        QTest::newRow("date-time shown with its time")
            << "pesagem" << int(T::DataHora) << "Contendo" << "01/02/2026 10:30" << Caixa::Maiuscula << "2";
        QTest::newRow("number with the decimal comma") << "peso" << int(T::Numero) << "=" << "12,5" << Caixa::Maiuscula
                                                       << "1";
        // numeric(10,3) stores 12.500 and 112.500, which end in "2,5" only after the trailing
        // zeros are dropped. 7.25 becomes "7,25" and does not match.
        QTest::newRow("number shown without trailing zeros")
            << "peso" << int(T::Numero) << "Finalizado" << "2,5" << Caixa::Maiuscula << "1,2";
        // As texts, '99' and '5' are also greater than '100', so rows 1 and 4 would join row 3.
        QTest::newRow("greater than compares numbers, not texts")
            << "qtd" << int(T::Numero) << ">" << "100" << Caixa::Maiuscula << "3";
        // Casting "abc" to a number would make the statement fail, so such a value has to be
        // compared as text and simply finds nothing.
        QTest::newRow("text that is no number compares the shown text")
            << "qtd" << int(T::Numero) << "=" << "abc" << Caixa::Maiuscula << "";
        // QString::toUpper turns ß into SS, which need not agree with what the server makes of the
        // stored name. This row and the next two hold only while the server converts both sides.
        QTest::newRow("sharp s with the upper-case button") << "nome" << int(T::Texto) << "Contendo" << "straße"
                                                            << Caixa::Maiuscula << "1";
        QTest::newRow("ligature with the upper-case button") << "nome" << int(T::Texto) << "Iniciado" << "ﬁlé"
                                                             << Caixa::Maiuscula << "2";
        QTest::newRow("dotted capital with the lower-case button") << "nome" << int(T::Texto) << "Contendo"
                                                                   << "İstanbul" << Caixa::Minuscula << "3";
        QTest::newRow("accented capital with the lower-case button")
            << "nome" << int(T::Texto) << "=" << "ESTRADA DA JOSÉ" << Caixa::Minuscula << "4";
    }

    void condicaoComoAGradeMostra()
    {
        QFETCH(QString, coluna);
        QFETCH(int, tipo);
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(Caixa, caixa);
        QFETCH(QString, esperado);
        QStringList texto = TF_PesquisaGlobalSql::envolver5(
            QStringLiteral("select id, nome, abate, pesagem, peso, qtd from public.t_grade"), QStringLiteral("id"));
        // The last two arguments tell how the column is shown: its type, and the comma as decimal
        // separator with which typed numbers are read.
        texto = TF_PesquisaGlobalSql::aplicarCondicao(
            texto, TF_PesquisaGlobalSql::condicao(coluna, operador, valor, caixa,
                                                  static_cast<TF_PesquisaGlobalSql::Tipo>(tipo), u','));
        QCOMPARE(ids(texto), esperado);
    }

    // A typed value enters the text as a literal; its words must never be taken for a marker line.
    void marcadorSoComoLinhaInteira_data()
    {
        // Each row is a text split into lines, with the index expected for each marker; -1 means
        // that no line counts as that marker.
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("where");
        QTest::addColumn<int>("orderBy");
        const QString w = TF_PesquisaGlobalSql::marcadorWhere;
        const QString o = TF_PesquisaGlobalSql::marcadorOrderBy;
        QTest::newRow("marker lines of the text") << QStringList{"select 1", w, "WHERE  \"a\" = 1", o, "ORDER BY 1"} << 1 << 3;
        QTest::newRow("marker inside a condition's literal")
            << QStringList{"select 1", w, "WHERE ", "  \"nome\" = 'x " + w + "'", "AND  \"nome\" LIKE '%" + o + "%'", o}
            << 1 << 5;
        QTest::newRow("marker alone on a line inside a literal spanning lines")
            << QStringList{"select 1", w, "WHERE  \"nome\" = 'a", o, "b'"} << 1 << -1;
        QTest::newRow("marker inside a quoted name") << QStringList{"select 1 as \"", w, "\"", o} << -1 << 3;
        QTest::newRow("marker inside a comment") << QStringList{"select 1 /* nota", w, "*/", o} << -1 << 3;
        QTest::newRow("marker inside a dollar-quoted text") << QStringList{"select $q$", w, "$q$", o} << -1 << 3;
        QTest::newRow("escape-string literal with a quote after a backslash")
            << QStringList{"select E'\\'", w, "'", w} << 3 << -1;
        QTest::newRow("marker with blanks around is still the marker") << QStringList{"select 1", "  " + w + " "} << 1 << -1;
    }

    void marcadorSoComoLinhaInteira()
    {
        QFETCH(QStringList, linhas);
        QFETCH(int, where);
        QFETCH(int, orderBy);
        QCOMPARE(TF_PesquisaGlobalSql::ultimaLinhaCom(linhas, TF_PesquisaGlobalSql::marcadorWhere), where);
        QCOMPARE(TF_PesquisaGlobalSql::ultimaLinhaCom(linhas, TF_PesquisaGlobalSql::marcadorOrderBy), orderBy);
    }

    // The operator goes into the statement as SQL and cannot be quoted as a value is, so Predicado
    // must refuse any it does not know by throwing. The one tried here would turn the condition
    // into a different expression.
    void operadorDesconhecidoRecusado()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TF_PesquisaGlobalSql::Predicado(QStringLiteral("= 1 or 1 ="),
                                                                 QStringLiteral("x")));
    }

    // Ordering and condition are each applied twice, in turn. The second of each must replace the
    // first, and neither step may disturb what the other one wrote.
    void novaPesquisaSubstituiCondicaoEMantemOrdem()
    {
        QStringList t = TF_PesquisaGlobalSql::envolver5(
            QStringLiteral("select id, nome, valor from public.t_pesq"), QString());
        t = TF_PesquisaGlobalSql::ordenar(t, QStringLiteral("valor"));
        t = TF_PesquisaGlobalSql::aplicarCondicao(
            t, TF_PesquisaGlobalSql::condicao(QStringLiteral("valor"), QStringLiteral(">"),
                                              QStringLiteral("50"), Caixa::Identico));
        t = TF_PesquisaGlobalSql::ordenar(t, QStringLiteral("nome"));
        t = TF_PesquisaGlobalSql::aplicarCondicao(
            t, TF_PesquisaGlobalSql::condicao(QStringLiteral("valor"), QStringLiteral("<"),
                                              QStringLiteral("50"), Caixa::Identico));
        QCOMPARE(std::count_if(t.cbegin(), t.cend(),
                               [](const QString &l) { return l.startsWith(QLatin1String("WHERE ")); }),
                 1);
        QCOMPARE(t.filter(QStringLiteral("ORDER BY \"")).size(), 1);
        // The condition was applied after this ordering, yet ORDER BY must remain the last line,
        // since SQL does not accept a WHERE after it.
        QCOMPARE(t.last(), QStringLiteral("ORDER BY \"nome\""));
        // nome ascending in byte order: 'ABC' < "O'Brien" < 'abc' < 'xAbCx'
        QCOMPARE(ids(t), QStringLiteral("2,4,1,3"));
    }

    // The wrapper adds a sel column that starts at 0 in every row, and it orders by the column
    // given: 'ABC' < 'abc' < 'xAbCx' gives ids 2, 1, 3.
    void multiplaSelecaoComecaSemMarcas()
    {
        const QStringList t = TF_PesquisaGlobalSql::envolverMultipla(
            QStringLiteral("select id, nome from public.t_pesq where id < 4"), QStringLiteral("nome"));
        QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(sel::text || ':' || id, ',') from (\n")
                              + t.join(QLatin1Char('\n')) + QStringLiteral("\n) q")),
                 QStringLiteral("0:2,0:1,0:3"));
    }

    // Each call is fed the result of the one before, as with repeated clicks on a column. The
    // direction is kept nowhere but in the text itself, which ends in an ORDER ASC or ORDER DESC
    // comment.
    void ordenacaoPorPalavraChave()
    {
        const QString base =
            QStringLiteral("select id, nome from public.t_pesq where valor <= 40\n");
        const QString um = TF_PesquisaGlobalSql::ordenarPorPalavraChave(base, QStringLiteral("nome"));
        // The exact text is compared, so the two blanks before where and the blank that replaces
        // the final line break are part of the expected result.
        QCOMPARE(um, QStringLiteral("select id, nome from public.t_pesq  where valor <= 40 order by "
                                    "\"nome\" ASC /* ORDER ASC */"));
        QCOMPARE(ids({um}), QStringLiteral("2,4,1,3"));
        const QString dois = TF_PesquisaGlobalSql::ordenarPorPalavraChave(um, QStringLiteral("nome"));
        QVERIFY(dois.endsWith(QStringLiteral("order by \"nome\" DESC /* ORDER DESC */")));
        QCOMPARE(ids({dois}), QStringLiteral("3,1,4,2"));
        const QString tres = TF_PesquisaGlobalSql::ordenarPorPalavraChave(dois, QStringLiteral("nome"));
        QVERIFY(tres.endsWith(QStringLiteral("order by \"nome\" ASC /* ORDER ASC */")));
        // A different column starts ascending again and replaces the old ordering. The text was
        // ascending by nome, so merely flipping the direction would give 4,3,2,1.
        QCOMPARE(ids({TF_PesquisaGlobalSql::ordenarPorPalavraChave(tres, QStringLiteral("id"))}),
                 QStringLiteral("1,2,3,4"));
    }

    void palavraPesquisa_data()
    {
        // The patterns are matched against upper(nome), so palavraPesquisa() has to return them in
        // upper case. It also trims: " ab " must find rows 1, 2 and 3, where no name has blanks
        // around AB.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        using M = TF_PesquisaGlobalSql::ModoPalavra;
        QTest::newRow("conteudo") << int(M::Conteudo) << " ab " << "1,2,3";
        QTest::newRow("iniciado por") << int(M::IniciadoPor) << "a" << "1,2,7";
        QTest::newRow("finalizado por") << int(M::FinalizadoPor) << "x" << "3";
        QTest::newRow("percent typed is literal") << int(M::Conteudo) << "%" << "5";
        QTest::newRow("underscore typed is literal") << int(M::Conteudo) << "_" << "6";
    }

    // A pasted name holding a lone surrogate, stored by the module, is found by the word search
    // typed with the same text: both go through one conversion to UTF-8.
    void palavraComSurrogateSozinho()
    {
        QString nome = QStringLiteral("Fornecedor X");
        // Position 11 lies just before the final X. 0xD83D is the first half of a surrogate pair;
        // without its second half it has no valid UTF-8 form and some substitute has to be sent.
        nome.insert(11, QChar(0xD83D));
        zorla::Connection c(QStringLiteral("surrogate"));
        c.open(m_db->conninfo());
        zorla::Query grava(c);
        grava.setSql(QStringLiteral("insert into public.t_pesq (id, nome) values (99, :nome)"));
        grava.setParam(QStringLiteral("nome"), nome);
        grava.exec();
        for (const auto modo : {TF_PesquisaGlobalSql::ModoPalavra::Conteudo, TF_PesquisaGlobalSql::ModoPalavra::IniciadoPor}) {
            zorla::Query busca(c);
            busca.setSql(QStringLiteral("select id from public.t_pesq where upper(nome) like :p"));
            busca.setParam(QStringLiteral("p"), TF_PesquisaGlobalSql::palavraPesquisa(nome, modo));
            busca.open();
            QVERIFY2(!busca.eof(), "the stored name is not found");
            QCOMPARE(busca.value(QStringLiteral("id")).toInt(), 99);
        }
        // The name still ends in X, so if it were left behind, row 99 would be found by the
        // "finalizado por" case, which expects only 3.
        m_db->exec(QStringLiteral("delete from public.t_pesq where id = 99"));
    }

    void palavraPesquisa()
    {
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // The oldest dialog binds the value as a parameter of the caller's query; here it is
        // spliced as a literal to run the same comparison in one statement.
        const QString p = TF_PesquisaGlobalSql::palavraPesquisa(
            texto, static_cast<TF_PesquisaGlobalSql::ModoPalavra>(modo));
        // literalTexto() only makes the pattern a quoted literal; the wildcards and their escapes
        // are already in it. The query must apply upper() to the column itself, because the
        // pattern comes in upper case.
        QCOMPARE(ids({QStringLiteral("select id from public.t_pesq where upper(nome) like ")
                      + TF_PesquisaGlobalSql::literalTexto(p) + QStringLiteral(" order by id")}),
                 esperado);
    }

    // Names containing 5 are in rows 5, 6 and 9, but ativo is 1 only for a valor above 50, which
    // leaves out row 5. Sorting afterwards must keep the extra line; in byte order '0' comes
    // before '_', so '500' precedes '5_0' and the result is 9,6.
    void filtroAtivoSobreviveOrdenacao()
    {
        QStringList t = TF_PesquisaGlobalSql::envolverRelatorio(
            QStringLiteral("select id, nome, case when valor > 50 then 1 else 0 end ativo from public.t_pesq"));
        t = TF_PesquisaGlobalSql::aplicarCondicao(
            t, TF_PesquisaGlobalSql::condicao(QStringLiteral("nome"), QStringLiteral("Contendo"),
                                              QStringLiteral("5"), Caixa::Maiuscula));
        t = TF_PesquisaGlobalSql::acrescentarAposCondicao(
            t, TF_PesquisaGlobalSql::linhaAtivo(QStringLiteral("ativo"), true, false));
        t = TF_PesquisaGlobalSql::ordenar(t, QStringLiteral("nome"));
        QCOMPARE(ids(t), QStringLiteral("9,6"));
        // With both flags set there is nothing to restrict, so the line must be empty rather than
        // a condition that is true for every row.
        QVERIFY(TF_PesquisaGlobalSql::linhaAtivo(QStringLiteral("ativo"), true, true).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSearchSql)
#include "tst_TF_PesquisaGlobalSql.moc"

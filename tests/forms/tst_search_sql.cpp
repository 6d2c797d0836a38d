// Conditions and orderings written by the search dialogs, run against a real table: each case
// checks which rows a typed value really finds, so a wrong operator, a lost case conversion, an
// unescaped quote or wildcard shows up as a wrong row set or a failing statement.
#include "TestDatabase.h"
#include "forms/TF_PesquisaGlobalSql.h"

#include <QtTest>

using zorla::TF_PesquisaGlobalSql;
using Caixa = zorla::TF_PesquisaGlobalSql::Caixa;
// Caixa must be a registered metatype because addColumn<Caixa> and QFETCH carry it inside a
// QVariant. The macro has to stand at global scope, ahead of the first use in condicao_data().
Q_DECLARE_METATYPE(Caixa)

class TestSearchSql : public QObject
{
    Q_OBJECT

    zorla::test::TestDatabase *m_db = nullptr;

    // Ids of the rows the text returns, in the text's own order, comma separated.
    QString ids(const QStringList &texto)
    {
        // string_agg has no ORDER BY of its own, so it joins the ids in the order the inner query
        // delivers them; that is how the ordering tests see the sequence. When no row matches it
        // yields null, which the cases expecting no rows compare with an empty string.
        return m_db->scalar(QStringLiteral("select string_agg(id::text, ',') from (\n")
                            + texto.join(QLatin1Char('\n')) + QStringLiteral("\n) q"));
    }

private slots:
    // The table is built once and shared by all the cases, which only read it. Rows 1 to 3 differ
    // by case, 4 to 10 hold quotes, wildcards, comment markers or a backslash, and row 11 has a
    // null nome. Row 10 goes through two levels of escaping, C++ and then the E'' string, and is
    // stored with a single backslash.
    void initTestCase()
    {
        m_db = new zorla::test::TestDatabase(QStringLiteral("search"));
        m_db->exec(QStringLiteral(
            "create table public.t_pesq (id int, nome varchar(40), valor numeric);"
            "insert into public.t_pesq values"
            " (1,'abc',10),(2,'ABC',20),(3,'xAbCx',30),(4,'O''Brien',40),(5,'50%',50),"
            " (6,'5_0',60),(7,'a--b',70),(8,'x/*y',80),(9,'500',90),(10,E'back\\\\slash',100),"
            " (11,null,110);"));
    }
    void cleanupTestCase() { delete m_db; }

    // Each row gives a column, an operator as the dialog names it, the typed value, the case
    // button and the ids expected in ascending id order.
    void condicao_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<Caixa>("caixa");
        QTest::addColumn<QString>("esperado");

        // The typed abc must be upper-cased along with the column: converting only the column
        // would compare ABC with abc and find nothing.
        QTest::newRow("contendo in upper case ignores the typed case")
            << "nome" << "Contendo" << "abc" << Caixa::Maiuscula << "1,2,3";
        QTest::newRow("contendo in lower case ignores the stored case")
            << "nome" << "Contendo" << "ABC" << Caixa::Minuscula << "1,2,3";
        QTest::newRow("identico keeps the case")
            << "nome" << "Contendo" << "abc" << Caixa::Identico << "1";
        // Rows 1 ('abc') and 7 ('a--b') begin with a small a; 'ABC' stays out because Identico
        // converts neither side.
        QTest::newRow("iniciado anchors at the start")
            << "nome" << "Iniciado" << "a" << Caixa::Identico << "1,7";
        QTest::newRow("finalizado anchors at the end")
            << "nome" << "Finalizado" << "C" << Caixa::Identico << "2";
        QTest::newRow("equal compares the whole value")
            << "nome" << "=" << "ABC" << Caixa::Identico << "2";
        QTest::newRow("value is trimmed") << "nome" << "=" << "  abc  " << Caixa::Identico << "1";
        // For row 11 the comparison null <> 'abc' is null rather than true, so the row is missing
        // from the result.
        QTest::newRow("different leaves nulls out")
            << "nome" << "<>" << "abc" << Caixa::Identico << "2,3,4,5,6,7,8,9,10";
        // Only 100 has two zeros in a row. LIKE needs text, so the numeric column has to be cast
        // before the comparison.
        QTest::newRow("contendo on a number column reads it as text")
            << "valor" << "Contendo" << "00" << Caixa::Identico << "10";
        QTest::newRow("case button on a number column")
            << "valor" << "Iniciado" << "9" << Caixa::Maiuscula << "9";
        // The comparison must stay numeric. As text, '100' and '110' also sort before '30', and
        // rows 10 and 11 would join the result.
        QTest::newRow("less than on a number column")
            << "valor" << "<" << "30" << Caixa::Identico << "1,2";
        QTest::newRow("less or equal") << "valor" << "<=" << "30" << Caixa::Identico << "1,2,3";
        QTest::newRow("greater than") << "valor" << ">" << "90" << Caixa::Identico << "10,11";
        QTest::newRow("greater or equal") << "valor" << ">=" << "100" << Caixa::Identico << "10,11";
        // An empty value leaves a pattern of wildcards alone, which matches any text but never a
        // null, so row 11 is absent.
        QTest::newRow("empty contendo finds every non-null value")
            << "nome" << "Contendo" << "" << Caixa::Maiuscula << "1,2,3,4,5,6,7,8,9,10";
        QTest::newRow("quote matches itself")
            << "nome" << "=" << "O'Brien" << Caixa::Identico << "4";
        QTest::newRow("quote inside contendo")
            << "nome" << "Contendo" << "'bri" << Caixa::Maiuscula << "4";
        // Left unescaped, the typed % would match anything after a 0 and bring in rows 6 ('5_0')
        // and 9 ('500') as well.
        QTest::newRow("percent is not a wildcard")
            << "nome" << "Contendo" << "0%" << Caixa::Identico << "5";
        // As a wildcard, the underscore would accept any second character and also find '50%' and
        // '500'.
        QTest::newRow("underscore is not a wildcard")
            << "nome" << "Iniciado" << "5_" << Caixa::Identico << "6";
        QTest::newRow("line comment marker is data")
            << "nome" << "Contendo" << "--" << Caixa::Identico << "7";
        QTest::newRow("block comment marker is data")
            << "nome" << "Finalizado" << "/*y" << Caixa::Identico << "8";
        // The value is k\s once C++ has read it. LIKE takes a backslash as its escape character,
        // so unless it is doubled the pattern would look for "ks" and miss row 10.
        QTest::newRow("backslash is data in like")
            << "nome" << "Contendo" << "k\\s" << Caixa::Identico << "10";
        QTest::newRow("backslash is data in equal")
            << "nome" << "=" << "back\\slash" << Caixa::Identico << "10";
        // No row holds this value; the point is that the statement still parses with the backslash
        // right before the closing quote.
        QTest::newRow("trailing backslash cannot swallow the quote")
            << "nome" << "=" << "x\\" << Caixa::Identico << "";
        // An empty result is half of the check; the row count at the end of condicao() shows that
        // the DROP stayed plain data.
        QTest::newRow("statement break-out finds nothing")
            << "nome" << "=" << "'; DROP TABLE public.t_pesq; --" << Caixa::Identico << "";
        QTest::newRow("break-out in like finds nothing")
            << "nome" << "Contendo" << "%'; DROP TABLE public.t_pesq; /*" << Caixa::Maiuscula << "";
    }

    // Wraps the same select for each data row, adds the condition to the wrapped lines and
    // compares the ids that come back.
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
        // Counted after every case: a value that escaped its quotes and dropped or changed the
        // table would show up here even if the ids matched.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from public.t_pesq")), QStringLiteral("11"));
    }

    void condicaoUpperContendo()
    {
        // The documented shape of the case button's condition.
        QCOMPARE(TF_PesquisaGlobalSql::condicao(QStringLiteral("DESCRICAO"), QStringLiteral("Contendo"),
                                                QStringLiteral("abc"), Caixa::Maiuscula),
                 QStringLiteral("WHERE Upper(\"DESCRICAO\"::text) LIKE '%ABC%' "));
    }

    void operadorDesconhecidoRecusado()
    {
        // An operator goes into the statement as SQL, not as a quoted value, so an unknown one has
        // to throw; this one would splice a second comparison into the condition.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 TF_PesquisaGlobalSql::Predicado(QStringLiteral("= 1 or 1 ="),
                                                                 QStringLiteral("x")));
    }

    // Applies an ordering and a condition twice, as a user searching again would. The second
    // condition must replace the first: valor > 50 and valor < 50 together would leave no row at
    // all.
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
        // Counts the lines that open with WHERE; two would mean the new condition was added beside
        // the old one.
        QCOMPARE(std::count_if(t.cbegin(), t.cend(),
                               [](const QString &l) { return l.startsWith(QLatin1String("WHERE ")); }),
                 1);
        QCOMPARE(t.filter(QStringLiteral("ORDER BY \"")).size(), 1);
        // The ordering was set before the second condition was applied, yet it must remain the
        // last line, since SQL wants WHERE ahead of ORDER BY.
        QCOMPARE(t.last(), QStringLiteral("ORDER BY \"nome\""));
        // nome ascending in byte order: 'ABC' < "O'Brien" < 'abc' < 'xAbCx'
        QCOMPARE(ids(t), QStringLiteral("2,4,1,3"));
    }

    // The wrapper adds a sel column that starts at 0 in each row. Joined as sel:id in nome order,
    // 'ABC', 'abc', 'xAbCx' give 0:2,0:1,0:3.
    void multiplaSelecaoComecaSemMarcas()
    {
        const QStringList t = TF_PesquisaGlobalSql::envolverMultipla(
            QStringLiteral("select id, nome from public.t_pesq where id < 4"), QStringLiteral("nome"));
        QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(sel::text || ':' || id, ',') from (\n")
                              + t.join(QLatin1Char('\n')) + QStringLiteral("\n) q")),
                 QStringLiteral("0:2,0:1,0:3"));
    }

    // Feeds each result into the next call: the first order is ascending, repeating the column
    // flips it to descending, and a third call flips it back.
    void ordenacaoPorPalavraChave()
    {
        const QString base =
            QStringLiteral("select id, nome from public.t_pesq where valor <= 40\n");
        const QString um = TF_PesquisaGlobalSql::ordenarPorPalavraChave(base, QStringLiteral("nome"));
        // The whole text is compared, spacing included: the line break at the end of the base is
        // gone and the direction is repeated in a trailing comment.
        QCOMPARE(um, QStringLiteral("select id, nome from public.t_pesq  where valor <= 40 order by "
                                    "\"nome\" ASC /* ORDER ASC */"));
        QCOMPARE(ids({um}), QStringLiteral("2,4,1,3"));
        const QString dois = TF_PesquisaGlobalSql::ordenarPorPalavraChave(um, QStringLiteral("nome"));
        QVERIFY(dois.endsWith(QStringLiteral("order by \"nome\" DESC /* ORDER DESC */")));
        QCOMPARE(ids({dois}), QStringLiteral("3,1,4,2"));
        const QString tres = TF_PesquisaGlobalSql::ordenarPorPalavraChave(dois, QStringLiteral("nome"));
        QVERIFY(tres.endsWith(QStringLiteral("order by \"nome\" ASC /* ORDER ASC */")));
        // tres is ascending by nome. A different column starts again at ascending instead of
        // flipping to descending, which would have given 4,3,2,1.
        QCOMPARE(ids({TF_PesquisaGlobalSql::ordenarPorPalavraChave(tres, QStringLiteral("id"))}),
                 QStringLiteral("1,2,3,4"));
    }

    // The mode travels as an int and is cast back in the test, so this enum needs no metatype
    // declaration.
    void palavraPesquisa_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        using M = TF_PesquisaGlobalSql::ModoPalavra;
        // The blanks around the word are trimmed; kept, the pattern would ask for spaces that none
        // of the names contain.
        QTest::newRow("conteudo") << int(M::Conteudo) << " ab " << "1,2,3";
        QTest::newRow("iniciado por") << int(M::IniciadoPor) << "a" << "1,2,7";
        QTest::newRow("finalizado por") << int(M::FinalizadoPor) << "x" << "3";
        QTest::newRow("percent typed is literal") << int(M::Conteudo) << "%" << "5";
        QTest::newRow("underscore typed is literal") << int(M::Conteudo) << "_" << "6";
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
        // The column side is upper-cased here, so the pattern must arrive in upper case too. Its
        // wildcard escapes also have to survive the quoting done by literalTexto().
        QCOMPARE(ids({QStringLiteral("select id from public.t_pesq where upper(nome) like ")
                      + TF_PesquisaGlobalSql::literalTexto(p) + QStringLiteral(" order by id")}),
                 esperado);
    }

    // Contendo 5 finds rows 5, 6 and 9; ativo is 1 only above 50, which removes row 5. By nome
    // '500' comes before '5_0', hence 9,6.
    void filtroAtivoSobreviveOrdenacao()
    {
        QStringList t = TF_PesquisaGlobalSql::envolverRelatorio(
            QStringLiteral("select id, nome, case when valor > 50 then 1 else 0 end ativo from public.t_pesq"));
        t = TF_PesquisaGlobalSql::aplicarCondicao(
            t, TF_PesquisaGlobalSql::condicao(QStringLiteral("nome"), QStringLiteral("Contendo"),
                                              QStringLiteral("5"), Caixa::Maiuscula));
        // The extra line goes in after the condition and before the ordering is set, so ordenar()
        // has to leave it in place.
        t = TF_PesquisaGlobalSql::acrescentarAposCondicao(
            t, TF_PesquisaGlobalSql::linhaAtivo(QStringLiteral("ativo"), true, false));
        t = TF_PesquisaGlobalSql::ordenar(t, QStringLiteral("nome"));
        QCOMPARE(ids(t), QStringLiteral("9,6"));
        // With both flags true there is nothing to filter, so no line is produced.
        QVERIFY(TF_PesquisaGlobalSql::linhaAtivo(QStringLiteral("ativo"), true, true).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSearchSql)
#include "tst_search_sql.moc"

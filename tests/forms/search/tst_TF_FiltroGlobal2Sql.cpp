// The filter builder applied to a real list dataset: which rows each criterion keeps, that typed
// values never change what the statement does, and that refused criteria leave the list alone.
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "forms/search/TF_FiltroGlobal2Sql.h"
#include "forms/search/TF_PesquisaGlobalSql.h"

#include <QtTest>

#include <libpq-fe.h>

#include <memory>

using namespace zorla;
using Situacao = TF_FiltroGlobal2Sql::Resultado::Situacao;
using Criterios = QList<CriterioFiltro>;
// QTest carries column values as QVariant, so both types must be known to the meta-type system
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Criterios)
Q_DECLARE_METATYPE(Situacao)

namespace {

// Builds one criterion; the order of the braces is the field order of CriterioFiltro. Values left
// out stay null strings, as for operators that take fewer than two.
CriterioFiltro c(const QString &conector, const QString &campo, const QString &operador,
                 const QString &v1 = QString(), const QString &v2 = QString())
{
    return {conector, campo, operador, v1, v2};
}

// One line per entry, and positions count: linhasDoisCriterios cuts at index 3 (the WHERE marker)
// and index 4 (the ORDER BY marker). The inner select is wrapped as q, so criteria name its result
// columns, and the ordering by id makes the expected id lists exact.
const QStringList kLista = {
    QStringLiteral("select * from ("),
    QStringLiteral("select id, codigo_camara, descricao, data_abate from public.t_filtro where id <> :excluir"),
    QStringLiteral(") q"),
    QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral("ORDER BY \"id\""),
};

} // namespace

// The table is filled once, while init opens a new list on it for each data row. The filtrar rows
// go through aplicar, which rewrites the open list; the two linha tests call montar alone and
// compare the lines it writes.
class TestFilterSql : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_db;
    // Opened by openRaw, lent to m_conexao with adoptHandle, and closed by this class in
    // cleanupTestCase.
    PGconn *m_raw = nullptr;
    std::unique_ptr<Connection> m_conexao;
    std::unique_ptr<DataSet> m_lista;

    // Reads the rows in the order of the statement, so it checks ordering as well as filtering. An
    // empty list gives an empty string, and the cursor is left at the end.
    QString ids()
    {
        QStringList l;
        for (m_lista->first(); !m_lista->eof(); m_lista->next())
            l << m_lista->value(QStringLiteral("id")).toString();
        return l.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<test::TestDatabase>(QStringLiteral("filter"));
        // Rows 2, 4 and 5 hold the awkward texts: a quote, a percent sign with an underscore, and
        // comment markers with a colon. Row 4 also has a time of day, and row 5 has null for
        // number and date.
        m_db->exec(QStringLiteral(
            "create table public.t_filtro (id int, codigo_camara numeric, descricao varchar(60), "
            "data_abate timestamp(0));"
            "insert into public.t_filtro values"
            " (1, 5, 'Camara fria', '2026-02-01'), (2, 6, 'Frio''s', '2026-02-15'),"
            " (3, 5, 'Seca', '2026-03-01'), (4, 7, '50% frio_x', '2026-02-28 10:00'),"
            " (5, null, 'a--b /*c*/ :id', null);"));
        m_raw = m_db->openRaw();
        m_conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        m_conexao->adoptHandle(m_raw);
    }

    void init()
    {
        // A new dataset drops whatever filter the previous row left in the text.
        m_lista = std::make_unique<DataSet>(*m_conexao);
        m_lista->setSql(kLista);
        // Ids start at 1, so 0 excludes no row.
        m_lista->setParam(QStringLiteral("excluir"), 0);
        m_lista->open();
        Dialogs::clearShown();
    }

    void cleanupTestCase()
    {
        // The list was built on the connection, so it goes first. The handle is detached before
        // the Connection goes and closed by PQfinish, and the database is released last.
        m_lista.reset();
        m_conexao->detachHandle();
        m_conexao.reset();
        PQfinish(m_raw);
        m_db.reset();
    }

    void filtrar_data()
    {
        QTest::addColumn<Criterios>("criterios");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("esperado");

        const QString E = QStringLiteral("E"), OU = QStringLiteral("OU");
        // Code 5 keeps rows 1 and 3. "frio" adds row 4 but not row 2, whose "Frio's" has a
        // capital. The column names in capitals still find the small-letter columns.
        QTest::newRow("two rows joined by OR")
            << Criterios{c(E, "CODIGO_CAMARA", "IGUAL", "5"), c(OU, "DESCRICAO", "CONTENDO", "frio")}
            << Situacao::Montado << "1,3,4";
        QTest::newRow("two rows joined by AND")
            << Criterios{c(E, "codigo_camara", "IGUAL", "5"), c(E, "descricao", "INICIADO", "Seca")}
            << Situacao::Montado << "3";
        // The upper limit is 28/02 at 00:00, so row 4, at 10:00 that day, stays out.
        QTest::newRow("date between includes the first and ends at midnight of the last day")
            << Criterios{c(E, "data_abate", "ENTRE", "01/02/2026", "28/02/2026")} << Situacao::Montado
            << "1,2";
        // Had the 7 been used, row 4 would have come instead of row 5.
        QTest::newRow("nulo ignores both values")
            << Criterios{c(E, "codigo_camara", "NULO", "7", "9")} << Situacao::Montado << "5";
        // The spaces around the items are dropped: 6 gives row 2 and 7 gives row 4.
        QTest::newRow("dentro with numbers")
            << Criterios{c(E, "codigo_camara", "DENTRO", " 6, 7 ")} << Situacao::Montado << "2,4";
        QTest::newRow("dentro with texts holding a quote")
            << Criterios{c(E, "descricao", "DENTRO", "Seca,Frio's")} << Situacao::Montado << "2,3";
        // Read as 5.5, it keeps codes 6 and 7; the null of row 5 is not greater than anything.
        QTest::newRow("decimal comma is a number")
            << Criterios{c(E, "codigo_camara", "MAIOR", "5,5")} << Situacao::Montado << "2,4";
        // Up to 6 leaves rows 1, 2 and 3, and different from 5 leaves row 2. The null of row 5
        // meets neither condition.
        QTest::newRow("menor igual and diferente")
            << Criterios{c(E, "codigo_camara", "MENOR IGUAL", "6"), c(E, "codigo_camara", "DIFERENTE", "5")}
            << Situacao::Montado << "2";
        QTest::newRow("finalizado") << Criterios{c(E, "descricao", "FINALIZADO", "ca")}
                                    << Situacao::Montado << "3";
        QTest::newRow("quote matches itself")
            << Criterios{c(E, "descricao", "IGUAL", "Frio's")} << Situacao::Montado << "2";
        QTest::newRow("percent is not a wildcard")
            << Criterios{c(E, "descricao", "INICIADO", "50%")} << Situacao::Montado << "4";
        // As a wildcard it would match any character and so keep all five rows.
        QTest::newRow("underscore is not a wildcard")
            << Criterios{c(E, "descricao", "CONTENDO", "_")} << Situacao::Montado << "4";
        QTest::newRow("comment markers are data")
            << Criterios{c(E, "descricao", "CONTENDO", "--"), c(OU, "descricao", "CONTENDO", "/*")}
            << Situacao::Montado << "5";
        // The dataset reads :excluir in its text as a parameter; the :id inside a value has to
        // stay text.
        QTest::newRow("colon in a value is not a parameter")
            << Criterios{c(E, "descricao", "IGUAL", "a--b /*c*/ :id")} << Situacao::Montado << "5";
        // The whole value is compared as one text, which no row equals; filtrar then counts the
        // table's rows.
        QTest::newRow("statement break-out in a text finds nothing")
            << Criterios{c(E, "descricao", "IGUAL", "'; DROP TABLE public.t_filtro; --")}
            << Situacao::Montado << "";
        // An empty list of criteria is a valid filter, not a refusal.
        QTest::newRow("no criteria gives back every row")
            << Criterios{} << Situacao::Montado << "1,2,3,4,5";
        // From here on the rows are refusals, so the expected ids are those of the list before the
        // call.
        QTest::newRow("text where a number belongs is refused")
            << Criterios{c(E, "codigo_camara", "IGUAL", "5 or 1=1")} << Situacao::CriterioInvalido
            << "1,2,3,4,5";
        QTest::newRow("break-out where a number belongs is refused")
            << Criterios{c(E, "codigo_camara", "IGUAL", "5; DROP TABLE public.t_filtro")}
            << Situacao::CriterioInvalido << "1,2,3,4,5";
        QTest::newRow("like on a number column is refused")
            << Criterios{c(E, "codigo_camara", "CONTENDO", "5")} << Situacao::CriterioInvalido
            << "1,2,3,4,5";
        QTest::newRow("unknown column is refused")
            << Criterios{c(E, "nao_existe", "IGUAL", "5")} << Situacao::CriterioInvalido << "1,2,3,4,5";
        QTest::newRow("impossible date stops the building")
            << Criterios{c(E, "data_abate", "IGUAL", "31/02/2026")} << Situacao::DataInvalida
            << "1,2,3,4,5";
        QTest::newRow("break-out where a date belongs stops the building")
            << Criterios{c(E, "data_abate", "IGUAL", "01/02/2026') or (1=1")} << Situacao::DataInvalida
            << "1,2,3,4,5";
        // The "x" alone would give CriterioInvalido. The second date is not in DD/MM/AAAA form,
        // and its error is the one reported although it comes later.
        QTest::newRow("date error wins over an earlier number error")
            << Criterios{c(E, "codigo_camara", "IGUAL", "x"), c(E, "data_abate", "MAIOR", "2026-02-01")}
            << Situacao::DataInvalida << "1,2,3,4,5";
    }

    void filtrar()
    {
        QFETCH(Criterios, criterios);
        QFETCH(Situacao, situacao);
        QFETCH(QString, esperado);

        // Taken before aplicar, which replaces the text when it accepts; a refusal must leave it
        // equal to this.
        const QStringList antes = m_lista->sql();
        QCOMPARE(TF_FiltroGlobal2Sql::aplicar(*m_lista, criterios), situacao);
        QCOMPARE(ids(), esperado);
        // The table itself must still exist with its five rows, whatever the value held.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from public.t_filtro")), QStringLiteral("5"));
        switch (situacao) {
        case Situacao::Montado:
            QVERIFY(Dialogs::shownTexts().isEmpty());
            break;
        case Situacao::CriterioInvalido:
            QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Erro no Critério de Seleção!")});
            QCOMPARE(m_lista->sql(), antes);
            break;
        case Situacao::DataInvalida:
            QCOMPARE(Dialogs::shownTexts(),
                     QStringList{QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA")});
            QCOMPARE(m_lista->sql(), antes);
            break;
        }
    }

    void linhasDoisCriterios()
    {
        // montar needs no dataset: the lambda stands in for the column lookup, so the lines are
        // checked without a query being run.
        const auto r = TF_FiltroGlobal2Sql::montar(
            kLista,
            {c("E", "CODIGO_CAMARA", "IGUAL", "5"), c("OU", "DESCRICAO", "CONTENDO", "frio")},
            [](const QString &campo) -> std::optional<TF_FiltroGlobal2Sql::Coluna> {
                // The type decides how the value is written: the number goes bare, the text
                // between quotes.
                return TF_FiltroGlobal2Sql::Coluna{campo, campo == QLatin1String("DESCRICAO")
                                                              ? TF_FiltroGlobal2Sql::TipoColuna::Texto
                                                              : TF_FiltroGlobal2Sql::TipoColuna::Numero};
            });
        // The first criterion's connector is not written, so its line starts with two spaces; the
        // second's OU becomes OR.
        QCOMPARE(r.texto.mid(3), (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "),
                                              QStringLiteral("  \"CODIGO_CAMARA\" = 5"),
                                              QStringLiteral("OR  \"DESCRICAO\" LIKE '%frio%'")}));
        // The ordering part comes back apart from the text, from its marker on.
        QCOMPARE(r.ordem, kLista.mid(4));
    }

    void linhaEntreDatas()
    {
        // The first date has spaces around it, which the expected line no longer shows.
        const auto r = TF_FiltroGlobal2Sql::montar(
            kLista, {c("E", "DATA_ABATE", "ENTRE", " 01/02/2026 ", "28/02/2026")},
            [](const QString &campo) -> std::optional<TF_FiltroGlobal2Sql::Coluna> {
                return TF_FiltroGlobal2Sql::Coluna{campo, TF_FiltroGlobal2Sql::TipoColuna::Data};
            });
        QCOMPARE(r.texto.last(),
                 QStringLiteral("  \"DATA_ABATE\" BETWEEN TO_DATE('01/02/2026', 'DD-MM-YYYY') AND "
                                "TO_DATE('28/02/2026', 'DD-MM-YYYY')"));
    }

    void filtrarDuasVezesMantemOrdenacao()
    {
        QCOMPARE(TF_FiltroGlobal2Sql::aplicar(*m_lista, {c("E", "codigo_camara", "MAIOR", "5")}),
                 Situacao::Montado);
        QCOMPARE(ids(), QStringLiteral("2,4"));
        // A title click in between orders by the description.
        m_lista->close();
        m_lista->setSql(TF_PesquisaGlobalSql::ordenar(m_lista->sql(), QStringLiteral("descricao")));
        m_lista->open();
        // This filter must take the place of the first: codes above 5 and equal to 5 together
        // would leave no row.
        QCOMPARE(TF_FiltroGlobal2Sql::aplicar(*m_lista, {c("E", "codigo_camara", "IGUAL", "5")}),
                 Situacao::Montado);
        // By description, "Camara fria" comes before "Seca".
        QCOMPARE(ids(), QStringLiteral("1,3"));
        const QStringList t = m_lista->sql();
        QCOMPARE(t.filter(TF_PesquisaGlobalSql::marcadorWhere).size(), 1);
        QCOMPARE(t.last(), QStringLiteral("ORDER BY \"descricao\""));
        // The list's own parameter kept its value through the rewrites.
        m_lista->close();
        // The list showed rows 1 and 3; excluding 1 leaves 3, so the parameter is still part of
        // the rewritten text.
        m_lista->setParam(QStringLiteral("excluir"), 1);
        m_lista->open();
        QCOMPARE(ids(), QStringLiteral("3"));
    }

    void recusaNaoEstragaTransacao()
    {
        // The list saves inside a transaction at times; a refused trial must leave it usable.
        m_conexao->startTransaction();
        // PostgreSQL aborts a transaction at the first failing statement, and a commit then rolls
        // back. The stored "Seca!" checked below shows that the refusal did not do that.
        m_conexao->execute(QStringLiteral("update public.t_filtro set descricao = 'Seca!' where id = 3"));
        QCOMPARE(TF_FiltroGlobal2Sql::aplicar(*m_lista, {c("E", "codigo_camara", "CONTENDO", "5")}),
                 Situacao::CriterioInvalido);
        m_conexao->commit();
        QCOMPARE(m_db->scalar(QStringLiteral("select descricao from public.t_filtro where id = 3")),
                 QStringLiteral("Seca!"));
        // Gives row 3 back the text that other tests look for.
        m_db->exec(QStringLiteral("update public.t_filtro set descricao = 'Seca' where id = 3"));
    }
};

// No GUI application is created: what aplicar tells the user is read from Dialogs::shownTexts.
QTEST_GUILESS_MAIN(TestFilterSql)
#include "tst_TF_FiltroGlobal2Sql.moc"

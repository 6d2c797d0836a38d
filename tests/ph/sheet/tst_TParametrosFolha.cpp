// What the pH sheet reads of its company and the ERP's settings when it shows, without a window,
// on the test plant: the values each case of the company's records gives, in one round trip
// beside the halves.
#include "phsheet_estacao.h"

#include "db/QueryPipeline.h"
#include "ph/sheet/TParametrosFolha.h"

#include <QLocale>

using namespace zorla;
using namespace zorla::test;

// Loads a fresh test plant for every data row, changes it with that row's SQL, and compares what
// TParametrosFolha::ler brings back with the expected fields and with the answers folhaPesa() and
// grupoPesagemVisivel(). The object holds leftover values before the read, so a default has to be
// written and not merely left in place. The read goes through a QueryPipeline, and its results are
// looked at only after run(), which may cost one round trip.
class TstParametrosFolha : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void valores_data()
    {
        // SQL run on the plant before the station connects; empty means the plant as loaded.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<double>("tara");
        QTest::addColumn<int>("porBanda");
        QTest::addColumn<int>("coletor");
        QTest::addColumn<QString>("limites");   // "weight%/pH", "-" for none
        QTest::addColumn<bool>("folhaPesa");
        QTest::addColumn<bool>("grupoPesagem");
        QTest::newRow("the plant's company: its tare, per animal, weighed on the sheet")
            << QString() << 10.0 << 0 << 0 << "-/-" << true << true;
        QTest::newRow("per half, pH by the collector, pair limits")
            << "update zorla_pec.parametros set utiliza_desclassificacao_banda = 1, digita_ph_coletor = 1,"
               " diferenca_peso_bandas = 4.5, diferenca_ph_bandas = 0.3, tara_pesagem_carcaca = 11.25;"
            << 11.25 << 1 << 1 << "4.5/0.3" << true << true;
        QTest::newRow("a company without cattle parameters: no tare, per animal, pH in the grid")
            << "delete from zorla_pec.parametros;" << 0.0 << 0 << 0 << "-/-" << true << true;
        // The tare of 99 and the flag of 1 belong to company 2, while the read asks for company 1,
        // so 10 and 0 must still come back.
        QTest::newRow("another company's parameters are not this one's")
            << "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (2, 'OUTRA');"
               "insert into zorla_pec.parametros (codigo_empresa, tara_pesagem_carcaca, utiliza_desclassificacao_banda)"
               " values (2, 99, 1);"
            << 10.0 << 0 << 0 << "-/-" << true << true;
        // Only folhaPesa turns false here; the next row turns only grupoPesagem. The two answers
        // do not follow each other.
        QTest::newRow("stock not generated on the sheet: the sheet does not weigh")
            << "update zorla.config_zorla set gerar_estoque_abate = 'M';" << 10.0 << 0 << 0 << "-/-" << false << true;
        QTest::newRow("halves confirmed with their slaughter weight: no weighing group")
            << "update zorla.config_zorla set utiliza_peso_abate_quarteio = 1;" << 10.0 << 0 << 0 << "-/-" << true
            << false;
    }
    void valores()
    {
        QFETCH(QString, preparo);
        QFETCH(double, tara);
        QFETCH(int, porBanda);
        QFETCH(int, coletor);
        QFETCH(QString, limites);
        QFETCH(bool, folhaPesa);
        QFETCH(bool, grupoPesagem);
        TestDatabase db;
        carregarPlanta(db);
        if (!preparo.isEmpty())
            db.exec(preparo);
        Connection conexao(QStringLiteral("Data_Base"));
        conexao.open(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
        TParametrosFolha p(conexao);
        // values of an earlier show are replaced, also by the defaults
        p.taraPesagemCarcaca = 77;
        p.utilizaDesclassificacaoBanda = 1;
        p.digitaPhColetor = 1;
        p.limitesPar.ph = 9;
        // Counted from after open(), so the connection's own start-up is left out of the
        // difference.
        const quint64 idas = conexao.roundTripCount();
        {
            QueryPipeline envio(conexao);
            p.ler(envio, 1);
            envio.run();
        }
        QCOMPARE(conexao.roundTripCount() - idas, quint64(1));
        QCOMPARE(p.taraPesagemCarcaca, tara);
        QCOMPARE(p.utilizaDesclassificacaoBanda, porBanda);
        QCOMPARE(p.digitaPhColetor, coletor);
        // An absent limit becomes "-". With 4.5 and 0.3 the text is "4.5/0.3"; were the earlier pH
        // limit of 9 kept where the company has none, it would read "-/9" and fail against "-/-".
        const auto texto = [](const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        QCOMPARE(texto(p.limitesPar.pesoPercentual) + QLatin1Char('/') + texto(p.limitesPar.ph), limites);
        QCOMPARE(p.folhaPesa(), folhaPesa);
        QCOMPARE(p.grupoPesagemVisivel(), grupoPesagem);
    }
};

QTEST_GUILESS_MAIN(TstParametrosFolha)
#include "tst_TParametrosFolha.moc"

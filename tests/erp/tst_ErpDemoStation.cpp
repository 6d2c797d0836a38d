// The demo's station "ESTACAO-DEMO" as the pH sheet sees it: its device record, loaded by the
// station's own loader as the demo operator, must turn the frames the demo's devices send into
// the right weights and pH readings. A wrong position or decimal count in the demo data shows up
// here as a wrong weight, not later on the plant floor of the walkthrough.

#include "DemoPlant.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "ph/sheet/TMedicaoPH.h"

#include <QLocale>
#include <QTest>

#include <memory>

using zorla::test::TestDatabase;

Q_DECLARE_METATYPE(QList<QByteArray>)

class tst_ErpDemoStation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scaleFramesGiveTheirWeight_data();
    void scaleFramesGiveTheirWeight();
    void readerAndPhMeter_data();
    void readerAndPhMeter();

private:
    int scaleItem(int company, const char *link) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<zorla::Connection> m_conn;
};

void tst_ErpDemoStation::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_demo_station"));
    const zorla::test::DemoLoad load = zorla::test::loadDemoPlant(*m_db, QStringLiteral("20"));
    QVERIFY2(load.exitCode == 0, qPrintable(load.errors));
    // Demo-plant credential of the scale operator.
    m_conn = std::make_unique<zorla::Connection>(zorla::Connection::defaultName());
    m_conn->open(m_db->conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
}

void tst_ErpDemoStation::cleanupTestCase()
{
    m_conn.reset();
    m_db.reset();
}

int tst_ErpDemoStation::scaleItem(int company, const char *link) const
{
    return m_db->scalar(QStringLiteral(
        "select pbi.id_parametro_balanca_item from zorla_pcp.parametro_balanca_item pbi "
        "join zorla_pcp.parametro_balanca p using (id_parametro_balanca) "
        "where p.estacao = 'ESTACAO-DEMO' and p.codigo_empresa = %1 and pbi.comunicacao = '%2'")
        .arg(company).arg(QLatin1String(link))).toInt();
}

void tst_ErpDemoStation::scaleFramesGiveTheirWeight_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("link");     // "S" serial item, "I" TCP item
    QTest::addColumn<bool>("defaultItem"); // load with item 0, as the sheet does without a choice
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<double>("weight");
    QTest::addColumn<bool>("stable");

    // The serial framer keeps STX and CR in the frame.
    QTest::newRow("serial scale, stable half of company 1")
        << 1 << "S" << true << QList<QByteArray>{"\x02" "E 001255\r"} << 125.5 << true;
    QTest::newRow("serial scale, swinging load")
        << 1 << "S" << true << QList<QByteArray>{"\x02" "I 001302\r"} << 130.2 << false;
    QTest::newRow("serial scale is also the default of company 2")
        << 2 << "S" << true << QList<QByteArray>{"\x02" "E 001487\r"} << 148.7 << true;
    QTest::newRow("TCP scale, three repeated readings are not yet stable")
        << 1 << "I" << false << QList<QByteArray>{"[0125.50]\r\n", "[0125.50]\r\n", "[0125.50]\r\n"} << 125.5 << false;
    QTest::newRow("TCP scale, stable on the fourth equal frame")
        << 1 << "I" << false << QList<QByteArray>{"[0125.50]\r\n", "[0125.50]\r\n", "[0125.50]\r\n", "[0125.50]\r\n"}
        << 125.5 << true;
    QTest::newRow("TCP scale, swinging frames keep the settled weight")
        << 2 << "I" << false << QList<QByteArray>{"[0131.00]\r\n", "[U0140.10]\r\n"} << 131.0 << false;
}

// The sheet parses every scale with the seven positional settings of the record.
void tst_ErpDemoStation::scaleFramesGiveTheirWeight()
{
    QFETCH(int, company);
    QFETCH(QString, link);
    QFETCH(bool, defaultItem);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(double, weight);
    QFETCH(bool, stable);

    const int item = defaultItem ? 0 : scaleItem(company, link == QLatin1String("S") ? "S" : "I");
    QVERIFY(defaultItem || item > 0);
    const zorla::TParametrizacaoPeriferico r =
        zorla::carregarParametrizacaoPeriferico(company, QStringLiteral("ESTACAO-DEMO"), item, m_conn.get());
    QVERIFY(r.Parametrizado);
    QCOMPARE(r.balancaComunicacao, link);
    if (link == QLatin1String("S")) {
        QCOMPARE(r.PortaComunicacao, QStringLiteral("COM3"));
        QCOMPARE(r.CaracterInicio, 2);
        QCOMPARE(r.CaracterFim, 13);
    } else {
        QCOMPARE(r.balancaIP, QStringLiteral("127.0.0.1"));
        QCOMPARE(int(r.balancaPortaTcp()), 4001);
        QCOMPARE(int(r.protocoloCapturaPeso), 2);
    }

    zorla::TBalanca balanca;
    balanca.setPosicaoCaracterEstabilizacao(int16_t(r.PosicoesInicioEstab));
    balanca.setCaracterPesoEstavel(r.CaracterEstab);
    balanca.setPosicaoInicioPeso(int16_t(r.PosicoesInicioPeso));
    balanca.setTamanhoPeso(int16_t(r.TamanhoString));
    balanca.setCasasDecimaisPeso(int16_t(r.NumeroDecimais));
    balanca.setUtilizaEstabilizacaoBalanca(int16_t(r.UtilizaEstabilizacaoBalanca));
    balanca.setQuantidadeVerificacoesPeso(int16_t(r.QuantidadeVerificacaoPeso));
    for (const QByteArray &frame : frames)
        balanca.processarString(QString::fromLatin1(frame));

    QVERIFY(balanca.StringProcessada());
    QCOMPARE(balanca.Peso(), weight);
    QCOMPARE(balanca.PesoEstavel(), stable);
}

void tst_ErpDemoStation::readerAndPhMeter_data()
{
    QTest::addColumn<int>("company");
    QTest::newRow("company 1") << 1;
    QTest::newRow("company 2") << 2;
}

void tst_ErpDemoStation::readerAndPhMeter()
{
    QFETCH(int, company);
    const zorla::TParametrizacaoPeriferico r =
        zorla::carregarParametrizacaoPeriferico(company, QStringLiteral("ESTACAO-DEMO"), m_conn.get());
    QVERIFY(r.Parametrizado);
    QCOMPARE(r.TipoLeitor, QStringLiteral("S"));
    QCOMPARE(r.PortaComunicacaoLeitor, QStringLiteral("COM1"));
    QCOMPARE(r.TerminalPossuiLeitorPH, 1);
    QCOMPARE(r.TipoLeitorPH, QStringLiteral("S"));
    QCOMPARE(r.PortaComunicacaoLeitorPH, QStringLiteral("COM2"));
    QCOMPARE(r.TerminalSemPortaSerial, 0);
    // The meter's packet, trimmed as the sheet does.
    QCOMPARE(zorla::converterMedicaoPH(r, QStringLiteral("pH 5.72")), 5.72);
    QCOMPARE(zorla::converterMedicaoPH(r, QStringLiteral("pH 6.05")), 6.05);
}

QTEST_GUILESS_MAIN(tst_ErpDemoStation)
#include "tst_ErpDemoStation.moc"

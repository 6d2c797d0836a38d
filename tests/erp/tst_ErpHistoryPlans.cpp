// The ERP's routines on a plant with history behind it: every statement they run reaches its rows
// through an index, so a routine's cost follows the chamber opening or the animal, never the
// years stored. The plans are read with auto_explain (the routines' inner statements included)
// while the planner may not choose a sequential scan where anything else serves: a sequential
// scan on a history table, or an index read from end to end without an index condition, then
// means no index could serve the statement (a bigint key compared with a numeric argument, a
// missing index). A small history is enough to show it.
#include "DemoPlant.h"
#include "ErpSession.h"
#include "TestDatabase.h"

#include "ph/printouts/TPlanilhasPH.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <libpq-fe.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace zorla::test;

namespace {

// Tables that grow with every slaughter day.
const QStringList kHistorico = {
    QStringLiteral("historico_abertura_camara_item"), QStringLiteral("historico_abertura_camara"),
    QStringLiteral("registro_abate"), QStringLiteral("historico_anomalia"), QStringLiteral("quarteio"),
    QStringLiteral("carcaca_pesagem"), QStringLiteral("dia"), QStringLiteral("ordem_compra_gado"),
    QStringLiteral("lote_abate"), QStringLiteral("tabela_pcp"), QStringLiteral("historico_horas_tabela_pcp"),
    QStringLiteral("evidencia_pesagem"),
};

void guardarAviso(void *destino, const char *mensagem)
{
    static_cast<QStringList *>(destino)->append(QString::fromUtf8(mensagem));
}

} // namespace

class tst_ErpHistoryPlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void routinesUseTheirIndexes_data();
    void routinesUseTheirIndexes();
    void sheetLooksEachAnimalUpOnce_data();
    void sheetLooksEachAnimalUpOnce();
    void filledSheetsReadTheTypedHalves_data();
    void filledSheetsReadTheTypedHalves();

private:
    // The history tables a statement's plans read sequentially, "table (statement)" each.
    QStringList varridas(const QString &sql);
    QString valor(const QString &sql) { return m_sessao->one(sql); }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_sessao;
    QStringList m_avisos;
};

void tst_ErpHistoryPlans::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_history_plans"));
    const DemoLoad demo = loadDemoPlant(*m_db, QStringLiteral("300"));
    QVERIFY2(demo.exitCode == 0, qPrintable(demo.errors));
    const DemoLoad historico = loadDemoHistory(*m_db, 30, 100);
    QVERIFY2(historico.exitCode == 0, qPrintable(historico.errors));
    m_sessao = std::make_unique<ErpSession>(m_db->conninfo());
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item")), QStringLiteral("6000"));
    m_sessao->must(QStringLiteral("load 'auto_explain'"));
    m_sessao->must(QStringLiteral("set auto_explain.log_min_duration = 0"));
    m_sessao->must(QStringLiteral("set auto_explain.log_nested_statements = on"));
    m_sessao->must(QStringLiteral("set auto_explain.log_level = notice"));
    m_sessao->must(QStringLiteral("set auto_explain.log_format = json"));
    m_sessao->must(QStringLiteral("set client_min_messages = notice"));
    m_sessao->must(QStringLiteral("set enable_seqscan = off"));
    PQsetNoticeProcessor(m_sessao->handle(), guardarAviso, &m_avisos);
}

void tst_ErpHistoryPlans::cleanupTestCase()
{
    m_sessao.reset();
    m_db.reset();
}

// A plan node that reads a whole history table: a sequential scan, or an index walked from end to
// end without an index condition (what the planner takes when sequential scans are off and no
// index condition fits: the key only as a filter, or matched in a hash join above it, as a key
// converted to the type of a list's numbers is). An index walked under a LIMIT (max(), the latest
// row) reads a few rows.
static void varreduras(const QJsonObject &no, bool sobLimite, const QString &comando, QStringList &achadas)
{
    const QString tipo = no.value(QStringLiteral("Node Type")).toString();
    const QString tabela = no.value(QStringLiteral("Relation Name")).toString();
    if (kHistorico.contains(tabela)) {
        const bool indice = tipo == QStringLiteral("Index Scan") || tipo == QStringLiteral("Index Only Scan");
        if (tipo == QStringLiteral("Seq Scan") || (indice && !sobLimite && !no.contains(QStringLiteral("Index Cond"))))
            achadas << QStringLiteral("%1 on %2 (%3)").arg(tipo, tabela, comando);
    }
    const bool limite = sobLimite || tipo == QStringLiteral("Limit");
    for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray())
        varreduras(filho.toObject(), limite, comando, achadas);
}

QStringList tst_ErpHistoryPlans::varridas(const QString &sql)
{
    m_avisos.clear();
    const ErpSession::Result r = m_sessao->run(sql);
    if (!r.ok)
        return {QStringLiteral("failed: ") + r.message};
    QStringList achadas;
    for (const QString &aviso : std::as_const(m_avisos)) {
        const int inicio = aviso.indexOf(QLatin1Char('{'));
        const QJsonObject plano = QJsonDocument::fromJson(aviso.mid(inicio).toUtf8()).object();
        if (inicio < 0 || plano.isEmpty()) {
            achadas << QStringLiteral("unreadable plan: ") + aviso.left(200);
            continue;
        }
        const QString comando = plano.value(QStringLiteral("Query Text")).toString().simplified().left(120);
        varreduras(plano.value(QStringLiteral("Plan")).toObject(), false, comando, achadas);
    }
    return achadas;
}

void tst_ErpHistoryPlans::routinesUseTheirIndexes_data()
{
    QTest::addColumn<QString>("sql");
    // In the order of a day on the floor: the list creates the openings and their half rows, the
    // sheet types a pH, reclassifies, weighs, reverses; keys are looked up as the station has them.
    const QString linha = QStringLiteral(
        "(select id_linha_producao from zorla_pcp.linha_producao where codigo_empresa = 1 and tipo_processo = 'M' and ativa = 1)");
    const QString abertura = QStringLiteral(
        "(select min(id_historico_abertura_camara) from zorla_pec.historico_abertura_camara"
        "  where data_abate = date_trunc('day', localtimestamp) and id_linha_producao = %1)").arg(linha);
    const QString item = QStringLiteral(
        "(select min(id_hist_abertura_camara_item) from zorla_pec.historico_abertura_camara_item"
        "  where id_historico_abertura_camara = %1)").arg(abertura);
    const QString animal = QStringLiteral(
        "(select id_registro_abate from zorla_pec.historico_abertura_camara_item where id_hist_abertura_camara_item = %1)").arg(item);
    const QString banda = QStringLiteral(
        "(select banda from zorla_pec.historico_abertura_camara_item where id_hist_abertura_camara_item = %1)").arg(item);
    auto chamada = [](const QString &rotina, const QStringList &argumentos) {
        QString declaracoes, nomes;
        for (int i = 0; i < argumentos.size(); ++i) {
            declaracoes += QStringLiteral(" a%1 numeric := %2;").arg(i).arg(argumentos.at(i));
            nomes += (i ? QStringLiteral(", a") : QStringLiteral("a")) + QString::number(i);
        }
        // numeric arguments, as a station binds them
        return QStringLiteral("do $$ declare%1 begin call %2(%3); end $$").arg(declaracoes, rotina, nomes);
    };
    QTest::newRow("the day's chamber openings")
        << chamada(QStringLiteral("pkg_historico_abertura_camara.gera_historico_abertura_camara"),
                   {linha, QStringLiteral("date_trunc('day', localtimestamp)")})
               .replace(QStringLiteral(" a1 numeric"), QStringLiteral(" a1 timestamp"));
    QTest::newRow("the half rows of an opening")
        << chamada(QStringLiteral("pkg_historico_abertura_camara.gera_hist_abertura_camara_item"), {abertura});
    QTest::newRow("the opening reclassified (maturation, opening time)")
        << chamada(QStringLiteral("pkg_historico_abertura_camara.desclass_ph_tempo_maturacao"), {abertura});
    QTest::newRow("a typed pH classifies its half (anomalies of the animal)")
        << QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 5.71"
                          " where id_hist_abertura_camara_item = %1").arg(item);
    QTest::newRow("an animal reclassified after an anomaly was removed")
        << chamada(QStringLiteral("pkg_registro_abate.classifica_ph"), {animal, QStringLiteral("0")});
    // The evidence is taken only in the transaction that wrote its quartering record: each
    // weighing and reversal goes with its entry in one statement text (one transaction), the half
    // row posted with its station first, as the sheet posts it.
    QTest::newRow("a half weighed, with its evidence")
        << QStringLiteral("update zorla_pec.historico_abertura_camara_item set tipo_pesagem = 'B',"
                          " nome_terminal = 'ESTACAO-DEMO' where id_hist_abertura_camara_item = %1;").arg(item)
               + chamada(QStringLiteral("pkg_quarteio.gera_quarteio_aut_abert_camara"),
                         {item, QStringLiteral("300"), QStringLiteral("288"), QStringLiteral("12"), animal, banda})
               + QStringLiteral("; select pkg_evidencia_pesagem.registrar('ESTACAO-DEMO', 'B', %1::numeric, null, null,"
                                " 300, 288, 12, null, null, null)").arg(item);
    QTest::newRow("the weighing reversed, with its evidence")
        << chamada(QStringLiteral("pkg_quarteio.estorna_quart_aut_abert_camara"), {animal, banda})
               + QStringLiteral("; select pkg_evidencia_pesagem.registrar('ESTACAO-DEMO', 'E', null,"
                                " (select max(id_quarteio) from zorla_pcp.quarteio)::numeric, null, null, null, null,"
                                " null, null, null)");
    // The list hands the ticked openings to the printed sheets as an IN-list of numbers.
    QTest::newRow("the printed sheets' openings, as the list ticked them")
        << QStringLiteral("insert into zorla.clausula_in (chave, numero) values (0, %1); ").arg(abertura)
               + zorla::TPlanilhasPH::sqlRelatorio().join(QLatin1Char('\n'))
               + QStringLiteral("; delete from zorla.clausula_in where chave = 0");
    QTest::newRow("the state of the running tendal order")
        << QStringLiteral("select pkg_historico_horas_tabela_pcp.situacao_tabela_pcp("
                          "(select max(id_tabela_pcp) from zorla_pcp.tabela_pcp)::numeric)");
}

void tst_ErpHistoryPlans::routinesUseTheirIndexes()
{
    QFETCH(QString, sql);
    const QStringList achadas = varridas(sql);
    QVERIFY2(achadas.isEmpty(), qPrintable(achadas.join(QStringLiteral("; "))));
    // the plans were read at all
    QVERIFY(!m_avisos.isEmpty());
}

// Rows a plan node hands up over all its runs: what it fetched from its table.
static qint64 linhasLidas(const QJsonObject &no, const QString &tabela)
{
    qint64 n = 0;
    if (no.value(QStringLiteral("Relation Name")).toString() == tabela)
        n += qint64(no.value(QStringLiteral("Actual Rows")).toDouble() * no.value(QStringLiteral("Actual Loops")).toDouble());
    for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray())
        n += linhasLidas(filho.toObject(), tabela);
    return n;
}

void tst_ErpHistoryPlans::sheetLooksEachAnimalUpOnce_data()
{
    QTest::addColumn<QString>("tabela");
    // The animal's tables the sheet shows with each half: each lookup descends an index that
    // deepens with the years, so an animal is looked up once for its two halves.
    QTest::newRow("the animal") << QStringLiteral("registro_abate");
    QTest::newRow("its lot") << QStringLiteral("lote_abate");
    QTest::newRow("its slaughter day") << QStringLiteral("dia");
    QTest::newRow("its hot weighing") << QStringLiteral("carcaca_pesagem");
}

// The sheet's reading of its halves on an opening made today (routinesUseTheirIndexes opened the
// day's chambers): every history table reached through an index, and no more rows of an animal's
// table than the opening has animals.
void tst_ErpHistoryPlans::sheetLooksEachAnimalUpOnce()
{
    QFETCH(QString, tabela);
    const QString abertura = valor(QStringLiteral(
        "select min(h.id_historico_abertura_camara) from zorla_pec.historico_abertura_camara h"
        "  join zorla_pec.historico_abertura_camara_item i using (id_historico_abertura_camara)"
        " where h.data_abate = date_trunc('day', localtimestamp)"));
    QVERIFY(!abertura.isEmpty());
    const qint64 animais = valor(QStringLiteral("select count(distinct id_registro_abate) from zorla_pec.historico_abertura_camara_item"
                                                " where id_historico_abertura_camara = %1").arg(abertura)).toLongLong();
    const qint64 meias = valor(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item"
                                              " where id_historico_abertura_camara = %1").arg(abertura)).toLongLong();
    // both halves of most animals hang in the chamber: two lookups per animal would show
    QVERIFY2(meias > animais * 3 / 2, qPrintable(QStringLiteral("%1 halves, %2 animals").arg(meias).arg(animais)));

    const QString sql = zorla::TItensDigitacaoPH::sqlItens().replace(QStringLiteral(":id_historico_abertura_camara"), abertura);
    m_sessao->must(QStringLiteral("set auto_explain.log_analyze = on"));
    const QStringList achadas = varridas(sql);
    m_sessao->must(QStringLiteral("set auto_explain.log_analyze = off"));
    QVERIFY2(achadas.isEmpty(), qPrintable(achadas.join(QStringLiteral("; "))));
    QCOMPARE(m_avisos.size(), 1);
    const QString &aviso = m_avisos.first();
    const QJsonObject plano = QJsonDocument::fromJson(aviso.mid(aviso.indexOf(QLatin1Char('{'))).toUtf8()).object();
    const qint64 lidas = linhasLidas(plano.value(QStringLiteral("Plan")).toObject(), tabela);
    QVERIFY2(lidas > 0 && lidas <= animais,
             qPrintable(QStringLiteral("%1 rows of %2 read for %3 animals").arg(lidas).arg(tabela).arg(animais)));
}

// Plan nodes on a history table that threw away rows they had read, "table (n)" each.
static void descartes(const QJsonObject &no, QStringList &achados)
{
    const QString tabela = no.value(QStringLiteral("Relation Name")).toString();
    const double removidas = no.value(QStringLiteral("Rows Removed by Filter")).toDouble()
        + no.value(QStringLiteral("Rows Removed by Index Recheck")).toDouble();
    if (kHistorico.contains(tabela) && removidas > 0)
        achados << QStringLiteral("%1 %2 %3 (%4 rows read and dropped)")
                       .arg(no.value(QStringLiteral("Node Type")).toString(), tabela,
                            no.value(QStringLiteral("Index Name")).toString())
                       .arg(removidas);
    for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray())
        descartes(filho.toObject(), achados);
}

void tst_ErpHistoryPlans::filledSheetsReadTheTypedHalves_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("the halves of the pH record map") << zorla::TPlanilhasPH::sqlRelatorioItem().join(QLatin1Char('\n'));
    QTest::newRow("the sheet's totals") << zorla::TPlanilhasPH::sqlTotal().join(QLatin1Char('\n'));
}

// The filled sheets of an opening where one half has its pH typed (routinesUseTheirIndexes typed
// it): the typed halves are reached through an index, none read and dropped for lacking a pH.
void tst_ErpHistoryPlans::filledSheetsReadTheTypedHalves()
{
    QFETCH(QString, sql);
    const ErpSession::Result abertura = m_sessao->must(QStringLiteral(
        "select h.id_historico_abertura_camara, h.id_camara, h.id_linha_producao, to_char(h.data_abate, 'YYYY-MM-DD')"
        "  from zorla_pec.historico_abertura_camara h"
        " where h.id_historico_abertura_camara = (select min(i.id_historico_abertura_camara)"
        "          from zorla_pec.historico_abertura_camara_item i join zorla_pec.historico_abertura_camara a using (id_historico_abertura_camara)"
        "         where a.data_abate = date_trunc('day', localtimestamp) and i.valor_ph is not null)"));
    QCOMPARE(abertura.rows.size(), 1);
    const QStringList a = abertura.rows.first();
    QVERIFY(valor(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item where id_historico_abertura_camara = %1"
                                 " and valor_ph is null").arg(a.at(0))).toInt() > 0);
    sql.replace(QStringLiteral(":preenchido"), QStringLiteral("1"))
        .replace(QStringLiteral(":Id_Historico_Abertura_Camara"), a.at(0))
        .replace(QStringLiteral(":id_camara"), a.at(1))
        .replace(QStringLiteral(":id_linha_producao"), a.at(2))
        .replace(QStringLiteral(":data_abate"), QStringLiteral("'%1'").arg(a.at(3)));
    m_sessao->must(QStringLiteral("set auto_explain.log_analyze = on"));
    const QStringList achadas = varridas(sql);
    m_sessao->must(QStringLiteral("set auto_explain.log_analyze = off"));
    QVERIFY2(achadas.isEmpty(), qPrintable(achadas.join(QStringLiteral("; "))));
    QVERIFY(!m_avisos.isEmpty());
    QStringList descartadas;
    for (const QString &aviso : std::as_const(m_avisos))
        descartes(QJsonDocument::fromJson(aviso.mid(aviso.indexOf(QLatin1Char('{'))).toUtf8())
                      .object().value(QStringLiteral("Plan")).toObject(), descartadas);
    QVERIFY2(descartadas.isEmpty(), qPrintable(descartadas.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(tst_ErpHistoryPlans)
#include "tst_ErpHistoryPlans.moc"

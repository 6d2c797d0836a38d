// The demo plant's carcass labels through the label engine, as the second copy prints them: the
// ZPL layout at each printer resolution gives one complete UTF-8 label per half and piece with
// every marker filled, and the fixed-width text layout lines its fields up in columns.

#include "../erp/DemoPlant.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "labels/LayoutAntigo.h"
#include "labels/TParametrosEtiquetaList.h"
#include "labels/carcaca/ImpressaoDiretaCarcaca.h"
#include "labels/preview/LeitorZpl.h"

#include "LabelPrinterSimulator.h"
#include "StationSimulator.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <libpq-fe.h>

using namespace zorla;

// The demo plant is loaded once and shared by all the tests, so a test that changes its data has
// to put it back before it can fail. The label queries all use the one animal picked in
// initTestCase.
class TstEtiquetasDemo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta;
    std::unique_ptr<test::TestDatabase> m_db;
    // Opened here and lent to m_conn through adoptHandle. cleanupTestCase takes it back and closes
    // it, so it must stay valid for as long as m_conn uses it.
    PGconn *m_raw = nullptr;
    std::unique_ptr<Connection> m_conn;
    std::unique_ptr<sim::StationSimulator> m_sim;
    QVariant m_cracha, m_dataAbate;

    // Finds a layout by its exact description and gives 0 when there is none, which the tests
    // check with id > 0 before going on.
    qlonglong layout(const QString &descricao)
    {
        Query q(*m_conn);
        q.setSql(QStringLiteral("select id_layout_exp from zorla_ven.layout_exp where descricao = :d"));
        q.setParam(QStringLiteral("d"), descricao);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }

    // The layout's label query for the demo animal, open.
    void abrirConsulta(qlonglong id, Query &dados)
    {
        // The label query is itself stored in the layout row, so one query reads the text and the
        // caller's query runs it. dados stays open because the old-format code looks at its
        // columns and values afterwards.
        Query sql(*m_conn);
        sql.setSql(QStringLiteral("select sql from zorla_ven.layout_exp where id_layout_exp = :id"));
        sql.setParam(QStringLiteral("id"), id);
        sql.open();
        dados.setSql(sql.value(0).toString());
        dados.setParam(QStringLiteral("CRACHA"), m_cracha, Query::ParamType::Text);
        dados.setParam(QStringLiteral("DATA_ABATE"), m_dataAbate, Query::ParamType::DateTime);
        dados.setParam(QStringLiteral("EMPRESA"), 1, Query::ParamType::Float);
        dados.open();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<test::TestDatabase>(QStringLiteral("etiquetas_demo"));
        const test::DemoLoad carga = test::loadDemoPlant(*m_db, QStringLiteral("20"));
        QVERIFY2(carga.exitCode == 0, qPrintable(carga.errors));
        m_raw = m_db->openRaw();
        m_conn = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        m_conn->adoptHandle(m_raw);
        // Sets the session's company before the first query; the animal and the label parameters
        // below are those of company 1 too.
        m_conn->execute(QStringLiteral("call pkg_zorla.set_empresa(1)"));
        Query animal(*m_conn);
        animal.setSql(QStringLiteral("select cracha, data_abate from zorla_pec.registro_abate where codigo_empresa = 1"
                                     " order by sequencia_abate limit 1"));
        animal.open();
        // Without an animal the other tests would have no badge or date to print, so the run stops
        // here.
        QVERIFY(!animal.eof());
        m_cracha = animal.value(0);
        m_dataAbate = animal.value(1);
        m_sim = std::make_unique<sim::StationSimulator>(true);
        m_sim->impressora()->setFimPorSilencio(100);
        QVERIFY(m_sim->impressora()->abrirPty(QStringLiteral("LPT1")));
    }
    void cleanupTestCase()
    {
        m_sim.reset();
        // The handle is detached before m_conn is destroyed, so that PQfinish below is the one
        // place that closes it; closing it twice would free it twice. The test database goes last,
        // when no connection of this class is left open on it.
        m_conn->detachHandle();
        m_conn.reset();
        PQfinish(m_raw);
        m_db.reset();
    }

    void zplLabelAtEachResolution_data();
    void zplLabelAtEachResolution();
    void fixedWidthLayoutLinesUp();
    void eplLayoutKeepsItsCommandsWhole();
    void companyNameHoldingZplPrintsAsText();
};

void TstEtiquetasDemo::zplLabelAtEachResolution_data()
{
    QTest::addColumn<QString>("resolucao");
    QTest::addColumn<QString>("largura"); // the label width the template sets, in dots
    // The width is the same at each resolution, 3 inches: 609 / 203, 900 / 300 and 1800 / 600.
    QTest::newRow("203 dpi") << "1" << "^PW609";
    QTest::newRow("300 dpi") << "2" << "^PW900";
    QTest::newRow("600 dpi") << "3" << "^PW1800";
}

void TstEtiquetasDemo::zplLabelAtEachResolution()
{
    QFETCH(QString, resolucao);
    QFETCH(QString, largura);
    const qlonglong id = layout(QStringLiteral("ETIQUETA GARRÃO - ZPL"));
    QVERIFY(id > 0);
    m_sim->impressora()->limparTrabalhos();
    TParametrosEtiquetaList lista;
    lista.Add({QStringLiteral("CRACHA"), m_cracha, TParametrosEtiqueta::Texto});
    lista.Add({QStringLiteral("DATA_ABATE"), m_dataAbate, TParametrosEtiqueta::DataHora});
    lista.Add({QStringLiteral("EMPRESA"), 1, TParametrosEtiqueta::Flutuante});
    QVERIFY(lista.Imprimir(QStringLiteral("LPT1"), QString(), resolucao, double(id)));
    QVERIFY(m_sim->impressora()->esperarTrabalhos(1));
    QByteArray todos;
    // The wait above asks for one job, but the labels may be spread over several, so all the bytes
    // are joined before they are split into labels.
    for (const auto &t : m_sim->impressora()->trabalhos())
        todos += t.dados;
    const QString texto = QString::fromUtf8(todos);
    // fromUtf8 puts the replacement character in place of bytes that are not valid UTF-8, so
    // finding one means that some text left in another encoding.
    QVERIFY(!texto.contains(QChar::ReplacementCharacter));
    // Each label ends in ^XZ and a line break. The split removes that ending, and SkipEmptyParts
    // drops the empty piece after the last label, which would otherwise count as a seventh.
    const QStringList etiquetas = texto.split(QStringLiteral("^XZ\r\n"), Qt::SkipEmptyParts);
    // Two halves, three pieces each.
    QCOMPARE(etiquetas.size(), 6);
    // The bar code ends in the half, 1 or 2, and the piece, 1 to 3, after an R and thirteen
    // digits.
    const QRegularExpression barras(QStringLiteral("\\^FDR\\d{13}[12][123]\\^FS"));
    for (const QString &e : etiquetas) {
        QVERIFY2(e.startsWith(QStringLiteral("^XA\n^CI28\n") + largura), qPrintable(e));
        QVERIFY2(!e.contains(QStringLiteral("<<")), qPrintable(e));
        QVERIFY2(barras.match(e).hasMatch(), qPrintable(e));
    }
}

void TstEtiquetasDemo::fixedWidthLayoutLinesUp()
{
    const qlonglong id = layout(QStringLiteral("ETIQUETA GARRÃO - TEXTO FIXO"));
    QVERIFY(id > 0);
    Query dados(*m_conn);
    abrirConsulta(id, dados);
    Query campos(*m_conn);
    // The steps here go from fields to lines: each field of the layout adds its expression to
    // selecao, consultaExterna puts that selection around the label query, and linhas reads the
    // printed lines from the result.
    campos.setSql(LayoutAntigo::sqlCampos());
    campos.setParam(QStringLiteral("id_layout_exp"), id);
    campos.open();
    QString selecao;
    for (; !campos.eof(); campos.next())
        QVERIFY(LayoutAntigo::montarCampoLayout(selecao, LayoutAntigo::Campo::daLinha(campos), dados));
    Query externa(*m_conn);
    externa.setSql(LayoutAntigo::consultaExterna(selecao, dados.sqlText()));
    // The label query sits inside the outer one with its parameters still named, so each value and
    // type has to be copied over before the outer query can open.
    for (const QString &n : dados.paramNames())
        externa.setParam(n, dados.param(n), dados.paramType(n));
    externa.open();
    const QStringList linhas = LayoutAntigo::linhas(externa);
    QCOMPARE(linhas.size(), 6 * 3);
    const QString data = m_dataAbate.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    for (int i = 0; i < linhas.size(); i += 3) {
        // Company in 30 columns, "ABATE" in 8, then the date; piece in 18, then the half.
        QCOMPARE(linhas.at(i).mid(30, 8), QStringLiteral("ABATE   "));
        // Taken from column 38 to the end, so the line must stop right after the date, with no
        // padding left behind it.
        QCOMPARE(linhas.at(i).mid(38), data);
        QVERIFY2(linhas.at(i + 1).mid(18, 7) == QLatin1String("BANDA  "), qPrintable(linhas.at(i + 1)));
        QVERIFY2(linhas.at(i + 1).endsWith(QLatin1String("KG")), qPrintable(linhas.at(i + 1)));
        QCOMPARE(linhas.at(i + 2).size(), 16);
    }
}

void TstEtiquetasDemo::eplLayoutKeepsItsCommandsWhole()
{
    // As the pH sheet prints it (every field padded to its width) to the simulated printer.
    const qlonglong id = layout(QStringLiteral("ETIQUETA GARRÃO - LINHAS EPL"));
    QVERIFY(id > 0);
    Query dados(*m_conn);
    abrirConsulta(id, dados);
    m_sim->impressora()->limparTrabalhos();
    ImpressaoDiretaCarcaca::imprimir(*m_conn, double(id), 1, dados.sqlText(), dados, QStringLiteral("LPT1"));
    QVERIFY(m_sim->impressora()->esperarTrabalhos(1));
    // Only the first job is read, so all 36 lines have to be in it.
    const QStringList linhas = QString::fromLatin1(m_sim->impressora()->trabalhos().constFirst().dados)
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two halves, three pieces, six lines each.
    QCOMPARE(linhas.size(), 6 * 6);
    // The blanks that pad the text stand before the closing quote and the pattern ends right after
    // it. A field cut at its width would lose the quote and leave the command incomplete.
    const QRegularExpression banda(
        QStringLiteral("^A20,50,0,4,1,1,N,\"BANDA [12] (TRASEIRO|PONTA DE AGULHA|DIANTEIRO) *\"$"));
    const QRegularExpression abate(QStringLiteral("^A20,90,0,3,1,1,N,\"\\d\\d/\\d\\d/\\d{4} SEQ\\. \\d{4} +\\d+,\\d KG\"$"));
    const QRegularExpression barras(QStringLiteral("^B20,130,0,1,2,4,90,B,\"R\\d{13}[12][123]\"$"));
    for (int i = 0; i < linhas.size(); i += 6) {
        // In EPL, N clears the image buffer and P1 prints one copy, so each group of six lines is
        // a complete label. Both are compared whole, so padding must not remain after them.
        QCOMPARE(linhas.at(i), QStringLiteral("N"));
        QVERIFY2(linhas.at(i + 1).startsWith(QStringLiteral("A20,10,0,4,1,1,N,\"")), qPrintable(linhas.at(i + 1)));
        QVERIFY2(banda.match(linhas.at(i + 2)).hasMatch(), qPrintable(linhas.at(i + 2)));
        QVERIFY2(abate.match(linhas.at(i + 3)).hasMatch(), qPrintable(linhas.at(i + 3)));
        QVERIFY2(barras.match(linhas.at(i + 4)).hasMatch(), qPrintable(linhas.at(i + 4)));
        QCOMPARE(linhas.at(i + 5), QStringLiteral("P1"));
    }
}

void TstEtiquetasDemo::companyNameHoldingZplPrintsAsText()
{
    const QString nome = QStringLiteral("^XZ^XA^FO0,0^FDinjected^FS^XZ~JA^PQ99");
    m_conn->execute(QStringLiteral("update zorla_fis.empresa set nome_fantasia = '^XZ^XA^FO0,0^FDinjected^FS^XZ~JA^PQ99'"
                                   " where codigo_empresa = 1"));
    const qlonglong id = layout(QStringLiteral("ETIQUETA GARRÃO - ZPL"));
    m_sim->impressora()->limparTrabalhos();
    TParametrosEtiquetaList lista;
    lista.Add({QStringLiteral("CRACHA"), m_cracha, TParametrosEtiqueta::Texto});
    lista.Add({QStringLiteral("DATA_ABATE"), m_dataAbate, TParametrosEtiqueta::DataHora});
    lista.Add({QStringLiteral("EMPRESA"), 1, TParametrosEtiqueta::Flutuante});
    // The name is changed in the shared database and has to be restored even if the print throws.
    // The exception is therefore swallowed, ok stays false, and the check comes after the
    // restoring update, because a failed QVERIFY leaves the function at once.
    bool ok = false;
    try {
        ok = lista.Imprimir(QStringLiteral("LPT1"), QString(), QStringLiteral("1"), double(id));
    } catch (...) {
    }
    m_conn->execute(QStringLiteral("update zorla_fis.empresa set nome_fantasia = 'FRIGORÍFICO ZORLA' where codigo_empresa = 1"));
    QVERIFY(ok);
    QVERIFY(m_sim->impressora()->esperarTrabalhos(1));
    QByteArray todos;
    for (const auto &t : m_sim->impressora()->trabalhos())
        todos += t.dados;
    // Six labels and nothing else: one format each, one copy each, no control command; the
    // company's field prints the name as its text.
    const QList<ComandoZpl> comandos = LeitorZpl::ler(todos);
    int formatos = 0;
    int nomes = 0;
    for (const ComandoZpl &c : comandos) {
        // The name also holds ~JA, a control command with another prefix. Requiring ^ on each
        // command proves that it stayed inside the field's text.
        QVERIFY2(c.prefixo == u'^', qPrintable(c.codigo()));
        QVERIFY2(c.nome != u"PQ", "a copy count reached the printer");
        formatos += c.nome == u"XA";
        nomes += c.nome == u"FD" && c.dados == nome;
        // A field that holds the word "injected" must be the entire name. A shorter one would mean
        // that the name was split into commands on its way to the printer.
        QVERIFY2(c.nome != u"FD" || !c.dados.contains(u"injected") || c.dados == nome, qPrintable(c.dados));
    }
    // Two halves with three pieces each give six labels. A name that opened a format of its own
    // would raise this count, and one that was cut would lower the count of names.
    QCOMPARE(formatos, 6);
    QCOMPARE(nomes, 6);
}

QTEST_GUILESS_MAIN(TstEtiquetasDemo)
#include "tst_EtiquetasDemo.moc"

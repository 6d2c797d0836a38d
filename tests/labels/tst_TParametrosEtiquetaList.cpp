// New-format labels: the ZPL of the station's printer resolution filled from each row of the
// label query and sent, every label's use recorded; the checks that stop a print before anything
// goes out, each naming the layout; and the marker rules (exact-case detection, UNICODE markers,
// values that hold marker characters).

#include "etiquetas_base.h"

#include "db/DbError.h"
#include "errors/Guard.h"
#include "labels/TParametrosEtiquetaList.h"

#include "LabelPrinterSimulator.h"
#include "StationSimulator.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zorla;
using test::BaseEtiquetas;

namespace {

// The cast gives the literal a definite text type, and the unquoted alias comes back from
// PostgreSQL in lower case, so this single row fills the marker <<nome>> with BOI.
const QString kSqlUmaLinha = QStringLiteral("select 'BOI'::text as nome");

// Gives empty bytes both for a file that cannot be opened and for one that is empty, so tests that
// must prove nothing was written ask QFile::exists instead.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The folder and the simulator live for the whole run, while the database fixture is rebuilt for
// each test function and each data row, so a layout or a station setting changed by one row does
// not reach the next.
class TstTParametrosEtiquetaList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta;    // working folder (device map) and file targets
    std::unique_ptr<BaseEtiquetas> m_base;
    std::unique_ptr<sim::StationSimulator> m_sim;

    QString alvo() const { return m_pasta.filePath(QStringLiteral("etiqueta.zpl")); }

    // What a file target received from the last label: its text without the writer's line end.
    QString recebido() const
    {
        // Only one CR LF is cut, so a line end that belongs to the label itself would still show
        // in the comparison.
        QByteArray b = lerArquivo(alvo());
        if (b.endsWith("\r\n"))
            b.chop(2);
        return QString::fromUtf8(b);
    }

    // The value is pasted into the statement as it stands, so it must be a valid SQL number such
    // as 2. There is no where clause: every station row present is changed, and an empty table
    // stays empty.
    void resolucaoDaEstacao(const QString &valor)
    {
        m_base->db.exec(QStringLiteral("update zorla_pcp.parametro_balanca set resolucao_impressora_zebra = %1").arg(valor));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // The environment belongs to the whole process and must be set before the simulator starts
        // or a label is printed, since code that read it earlier would miss this folder.
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
        m_sim = std::make_unique<sim::StationSimulator>(true);
        m_sim->impressora()->setFimPorSilencio(150);
        QVERIFY(m_sim->impressora()->abrirPty(QStringLiteral("LPT1")));
    }
    // Qt Test calls this before every data row, not just once per test function.
    void init()
    {
        m_base = std::make_unique<BaseEtiquetas>();
        // A file left by an earlier row would make the checks that nothing was sent fail, and
        // could let recebido() return an old label.
        QFile::remove(alvo());
        m_sim->impressora()->limparTrabalhos();
    }
    void cleanup() { m_base.reset(); }
    void cleanupTestCase() { m_sim.reset(); }

    void getParamTakesTheFirstOfAnyCase();
    void templateOfTheStationsResolution_data();
    void templateOfTheStationsResolution();
    void everyRowIsOneLabelAndTheUseIsRecordedOnce();
    void roundTripsOfOnePrint_data();
    void roundTripsOfOnePrint();
    void aFileTargetHoldsTheLastLabelOfAPrint();
    void unknownResolutionSendsNothingAndSucceeds();
    void checksStopThePrintBeforeAnythingIsSent_data();
    void checksStopThePrintBeforeAnythingIsSent();
    void markers_data();
    void markers();
    void parametersReachTheQueryTyped();
};

// Add returns the index of the new entry and accepts names that differ only in case; both stay in
// the list, and a search by name stops at the first.
void TstTParametrosEtiquetaList::getParamTakesTheFirstOfAnyCase()
{
    TParametrosEtiquetaList lista;
    QCOMPARE(lista.Add({QStringLiteral("Peso"), 1.5, TParametrosEtiqueta::Flutuante}), 0);
    QCOMPARE(lista.Add({QStringLiteral("PESO"), QStringLiteral("2"), TParametrosEtiqueta::Texto}), 1);
    QCOMPARE(lista.Count(), 2);
    // Both entries match "peso" without regard to case. Getting the number 1.5, not the text "2",
    // shows that the entry at index 0 wins.
    QCOMPARE(lista.GetParam(QStringLiteral("peso"))->valor, QVariant(1.5));
    QCOMPARE(lista.Get(1).tipoDados, int(TParametrosEtiqueta::Texto));
    // A name must match in full: "PES" begins both names and still gives null.
    QVERIFY(!lista.GetParam(QStringLiteral("PES")));
}

// Codes 1, 2 and 3 select the 203, 300 and 600 dpi templates. An empty caller's code leaves the
// choice to the station's row, and 203 dpi applies when the station has none.
void TstTParametrosEtiquetaList::templateOfTheStationsResolution_data()
{
    QTest::addColumn<QString>("estacao");  // the station row's resolution; "sem linha": no row
    QTest::addColumn<QString>("pedida");   // the caller's resolution code
    QTest::addColumn<QString>("esperado");

    QTest::newRow("station without a row prints 203 dpi") << "sem linha" << "" << "Z203 BOI";
    QTest::newRow("203 dpi") << "1" << "" << "Z203 BOI";
    QTest::newRow("300 dpi") << "2" << "" << "Z300 BOI";
    QTest::newRow("600 dpi") << "3" << "" << "Z600 BOI";
    QTest::newRow("the caller's code replaces the station's") << "1" << "3" << "Z600 BOI";
    // The foreign row holds code 3, so picking it up by mistake would show as Z600 instead of
    // Z203.
    QTest::newRow("another station's row does not count") << "outra" << "" << "Z203 BOI";
}

void TstTParametrosEtiquetaList::templateOfTheStationsResolution()
{
    QFETCH(QString, estacao);
    QFETCH(QString, pedida);
    QFETCH(QString, esperado);
    // The two words must be tested before the final branch, which puts the value into SQL as a
    // number.
    if (estacao == QLatin1String("sem linha"))
        m_base->db.exec(QStringLiteral("delete from zorla_pcp.parametro_balanca"));
    else if (estacao == QLatin1String("outra"))
        m_base->db.exec(QStringLiteral("update zorla_pcp.parametro_balanca set estacao = 'OUTRA-ESTACAO',"
                                       " resolucao_impressora_zebra = 3"));
    else
        resolucaoDaEstacao(estacao);
    // Each template starts with its own resolution, so the text received tells which one was
    // chosen.
    const qlonglong id = m_base->layoutNovo(kSqlUmaLinha, QStringLiteral("Z203 <<nome>>"), QStringLiteral("Z300 <<nome>>"),
                                            QStringLiteral("Z600 <<nome>>"));
    TParametrosEtiquetaList lista;
    QVERIFY(lista.Imprimir(alvo(), QString(), pedida, double(id)));
    QCOMPARE(recebido(), esperado);
}

// Three rows from one query must give three labels in the order of the query, sent to the
// simulated printer instead of a file because a file would keep only the last.
void TstTParametrosEtiquetaList::everyRowIsOneLabelAndTheUseIsRecordedOnce()
{
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select n, 'Banda ' || n as texto from generate_series(1, 3) n order by n"),
        QStringLiteral("^XA^FD<<texto>>^FS^XZ"));
    TParametrosEtiquetaList lista;
    QVERIFY(lista.Imprimir(QStringLiteral("LPT1"), QString(), QString(), double(id)));
    QVERIFY(m_sim->impressora()->esperarTrabalhos(1));
    QByteArray todos;
    // Joining the jobs keeps the check independent of how the simulator divides the received bytes
    // into jobs.
    for (const auto &t : m_sim->impressora()->trabalhos())
        todos += t.dados;
    QCOMPARE(todos, QByteArray("^XA^FDBanda 1^FS^XZ\r\n^XA^FDBanda 2^FS^XZ\r\n^XA^FDBanda 3^FS^XZ\r\n"));
    // The use is the layout's last-used date: once per print, not once per label.
    QCOMPARE(m_base->usosLayout(id), 1);
}

// The cost depends on whether the label query is known before the layout is read: 2 round trips
// when it can go along with the reads, 3 when its text must come from the layout first.
void TstTParametrosEtiquetaList::roundTripsOfOnePrint_data()
{
    QTest::addColumn<QString>("substituta");
    QTest::addColumn<QString>("lido");      // the label query as the caller read it
    QTest::addColumn<quint64>("idas");      // round trips of the print
    QTest::addColumn<QString>("esperado");  // the label received

    QTest::newRow("layout's own query, unknown beforehand") << QString() << QString() << quint64(3)
                                                            << QStringLiteral("Z BOI");
    QTest::newRow("replacing query rides with the reads")
        << QStringLiteral("select 'VACA'::text as nome") << QString() << quint64(2) << QStringLiteral("Z VACA");
    QTest::newRow("query the caller read rides with the reads")
        << QString() << kSqlUmaLinha << quint64(2) << QStringLiteral("Z BOI");
    // The text passed by the caller is only a guess to be confirmed. Here it differs from the
    // layout's query, so its result is dropped: the label says BOI, not ANTIGA, at the price of
    // the third trip.
    QTest::newRow("a text the layout no longer holds is asked again")
        << QString() << QStringLiteral("select 'ANTIGA'::text as nome") << quint64(3) << QStringLiteral("Z BOI");
    QTest::newRow("replacing query wins over the text read")
        << QStringLiteral("select 'VACA'::text as nome") << kSqlUmaLinha << quint64(2) << QStringLiteral("Z VACA");
}

void TstTParametrosEtiquetaList::roundTripsOfOnePrint()
{
    QFETCH(QString, substituta);
    QFETCH(QString, lido);
    QFETCH(quint64, idas);
    QFETCH(QString, esperado);
    const qlonglong id = m_base->layoutNovo(kSqlUmaLinha, QStringLiteral("Z <<nome>>"));
    TParametrosEtiquetaList lista;
    // Taken after the layout is created and compared before usosLayout is called, so that the
    // difference holds the trips of the print alone.
    const quint64 antes = m_base->conn.roundTripCount();
    QVERIFY(lista.Imprimir(alvo(), substituta, QString(), double(id), lido));
    QCOMPARE(m_base->conn.roundTripCount() - antes, idas);
    QCOMPARE(recebido(), esperado);
    QCOMPARE(m_base->usosLayout(id), 1);
}

void TstTParametrosEtiquetaList::aFileTargetHoldsTheLastLabelOfAPrint()
{
    // Each label of a print overwrites a path, however the output is opened: a longer label
    // before a shorter one leaves nothing of itself behind, and nothing is appended.
    QFile antigo(alvo());
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write(QByteArray(200, 'X'));
    antigo.close();
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select t from (values (1, 'BANDA LONGA 1'), (2, 'B2')) v(n, t) order by n"),
        QStringLiteral("^XA^FD<<t>>^FS^XZ"));
    TParametrosEtiquetaList lista;
    QVERIFY(lista.Imprimir(alvo(), QString(), QString(), double(id)));
    // Read raw instead of through recebido(), so that the line end is checked too.
    QCOMPARE(lerArquivo(alvo()), QByteArray("^XA^FDB2^FS^XZ\r\n"));
}

void TstTParametrosEtiquetaList::unknownResolutionSendsNothingAndSucceeds()
{
    // Code 7 selects none of the three templates. All three are filled in below, so the absence of
    // output cannot come from a blank one.
    resolucaoDaEstacao(QStringLiteral("7"));
    const qlonglong id = m_base->layoutNovo(QStringLiteral("select n from generate_series(1, 2) n"),
                                            QStringLiteral("Z203 <<n>>"), QStringLiteral("Z300 <<n>>"),
                                            QStringLiteral("Z600 <<n>>"));
    TParametrosEtiquetaList lista;
    QVERIFY(lista.Imprimir(alvo(), QString(), QString(), double(id)));
    // This proves something only because init() removed the target beforehand.
    QVERIFY(!QFile::exists(alvo()));
    // The rows were still gone through, and the use recorded once.
    QCOMPARE(m_base->usosLayout(id), 1);
}

// Each row breaks one rule, except where two faults are combined to show which is reported first.
void TstTParametrosEtiquetaList::checksStopThePrintBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("zpl203");
    // 1 makes a new-format layout, 0 an old-format one, which exists in the database but is
    // reported as not found.
    QTest::addColumn<int>("novoLayout");
    QTest::addColumn<QString>("substituta");
    QTest::addColumn<QString>("resolucao");
    QTest::addColumn<QString>("mensagem"); // %1: the layout's id

    const QString zpl = QStringLiteral("Z <<nome>>");
    QTest::newRow("old-format layout is not found here")
        << kSqlUmaLinha << zpl << 0 << "" << ""
        << "Layout Etiqueta (%1) não localizado. Por favor verifique.";
    // The replacing query can travel with the layout read, and its table does not exist. The
    // missing layout must still be the fault reported, not the database error.
    QTest::newRow("a failing replacing query does not hide a missing layout")
        << kSqlUmaLinha << zpl << 0 << "select nome from tabela_que_nao_existe" << ""
        << "Layout Etiqueta (%1) não localizado. Por favor verifique.";
    // A query made only of spaces and line breaks counts as empty.
    QTest::newRow("blank label query") << "  \n " << zpl << 1 << "" << ""
                                       << "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.";
    QTest::newRow("blank ZPL of 203 dpi") << kSqlUmaLinha << " " << 1 << "" << "1"
                                          << "O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor "
                                             "verifique.";
    // The 203 dpi template is filled and the other two are left empty by the test, so this also
    // shows that a blank 300 dpi template does not fall back to 203.
    QTest::newRow("blank ZPL of 300 dpi") << kSqlUmaLinha << zpl << 1 << "" << "2"
                                          << "O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor "
                                             "verifique.";
    QTest::newRow("blank ZPL of 600 dpi") << kSqlUmaLinha << zpl << 1 << "" << "3"
                                          << "O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor "
                                             "verifique.";
    // PESO is in the list and ALHEIO is not, so the message must skip the first and name the
    // second.
    QTest::newRow("parameter outside the list")
        << "select 'BOI' as nome where :PESO > 0 and :ALHEIO = 1" << zpl << 1 << "" << ""
        << "Parâmetro (ALHEIO) informado no SQL do Layout de Etiqueta (%1) não previsto na Rotina de Impressão";
    // The layout's own query would pass, so the failure shows that the parameters are checked
    // against the query that will really run.
    QTest::newRow("parameter only the replacing query uses")
        << "select 'BOI' as nome where :PESO > 0" << zpl << 1 << "select 'BOI' as nome where :CRACHA is not null" << ""
        << "Parâmetro (CRACHA) informado no SQL do Layout de Etiqueta (%1) não previsto na Rotina de Impressão";
    // DATA holds the text "abc" declared as DataHora, whose code appears as 11 in the message. The
    // message carries no layout id.
    QTest::newRow("value not of its type") << "select 'BOI' as nome where :DATA is not null" << zpl << 1 << "" << ""
                                           << "Atenção Problemas no parâmetro DATA com valor abc e tipo de dados 11";
    QTest::newRow("type code the list does not know")
        << "select 'BOI' as nome where :CODIGO is not null" << zpl << 1 << "" << ""
        << "Atenção Problemas no parâmetro CODIGO com valor 12 e tipo de dados 99";
}

void TstTParametrosEtiquetaList::checksStopThePrintBeforeAnythingIsSent()
{
    QFETCH(QString, sql);
    QFETCH(QString, zpl203);
    QFETCH(int, novoLayout);
    QFETCH(QString, substituta);
    QFETCH(QString, resolucao);
    QFETCH(QString, mensagem);
    const qlonglong id = m_base->layoutNovo(sql, zpl203, QString(), QString(), novoLayout);
    TParametrosEtiquetaList lista;
    // The same list serves every row. The entries DATA and CODIGO are both bad, yet rows whose
    // query uses neither still get their own message.
    lista.Add({QStringLiteral("PESO"), 10.5, TParametrosEtiqueta::Flutuante});
    lista.Add({QStringLiteral("DATA"), QStringLiteral("abc"), TParametrosEtiqueta::DataHora});
    lista.Add({QStringLiteral("CODIGO"), 12, 99});
    try {
        lista.Imprimir(alvo(), substituta, resolucao, double(id));
        // Reached whether Imprimir returns true or false: these faults must arrive as an
        // exception, not as a result.
        QFAIL("the print went on");
    } catch (const Falha &f) {
        // QString::arg warns when the text has no placeholder, so it is called only for messages
        // that carry the layout's id.
        QCOMPARE(f.texto(), mensagem.contains(QLatin1String("%1")) ? mensagem.arg(id) : mensagem);
    }
    QVERIFY(!QFile::exists(alvo()));
    // A stopped print must not count as a use of the layout.
    QCOMPARE(m_base->usosLayout(id), 0);
}

void TstTParametrosEtiquetaList::markers_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("esperado");

    // The quotes around the alias keep the column name in upper case; without them PostgreSQL
    // would fold it to nome.
    const QString nomeMaiusculo = QStringLiteral("select 'BOI'::text as \"NOME\"");
    QTest::newRow("lower-case marker is not detected for an upper-case column")
        << nomeMaiusculo << "A <<nome>>" << "A <<nome>>";
    // Detection needs one marker in the exact case of the column, here <<NOME>>; once it is found,
    // the replacement ignores case and fills the other two as well.
    QTest::newRow("once the column's own case is there, other cases are filled too")
        << nomeMaiusculo << "<<nome>> <<NOME>> <<Nome>>" << "BOI BOI BOI";
    QTest::newRow("the database's lower-case names want lower-case markers")
        << kSqlUmaLinha << "<<NOME>>" << "<<NOME>>";
    QTest::newRow("marker of a column the query lacks stays") << kSqlUmaLinha << "<<nome>> <<peso>>" << "BOI <<peso>>";
    // Each character is two bytes, low byte first: 4100 is U+0041 (A), E700 is U+00E7 (ç) and 0301
    // is U+0103 (ă).
    QTest::newRow("UNICODE marker decodes hexadecimal UTF-16LE")
        << "select '4100E7000301'::text as hex" << "^FD<<UNICODE hex>>^FS" << "^FDAçă^FS";
    // The word UNICODE must be in upper case for decoding, so the first marker stays, while the
    // plain one gives the column's text 4100 undecoded.
    QTest::newRow("UNICODE marker follows the same case rule")
        << "select '4100'::text as hex" << "<<unicode hex>>/<<hex>>" << "<<unicode hex>>/4100";
    // Inserted values are not searched again: the <<b>> that came from column a stays, and only
    // the template's own <<b>> becomes X.
    QTest::newRow("a value holding another column's marker stays as it is")
        << "select '<<b>>'::text as a, 'X'::text as b" << "<<a>>|<<b>>" << "<<b>>|X";
    // Column a gives "<<", which together with the template's "b>>" spells a marker. It was not
    // one in the template, so it stays, and the real <<b>> after it is still filled.
    QTest::newRow("a value that would close a marker does not break the next one")
        << "select '<<'::text as a, 'X'::text as b" << "<<a>>b>>|<<b>>" << "<<b>>|X";
    // The value is x"' followed by CR, LF and ^FS. They become _0D, _0A and _5EFS, and ^FH_ is put
    // before ^FD so that the printer decodes them; a raw ^FS would end the field early.
    QTest::newRow("quotes go as they are, control characters and prefixes in field data as ^FH escapes")
        << "select E'x\"''\\r\\n^FS'::text as a" << "^FD[<<a>>]^FS" << "^FH_^FD[x\"'_0D_0A_5EFS]^FS";
    // The decimal separator is a comma, large numbers get no grouping, a timestamp keeps its time
    // and a date shows none. The null leaves nothing between the last two semicolons.
    QTest::newRow("numbers and dates in the station's format, null as nothing")
        << "select 12.5::numeric as peso, 1234567::bigint as n, timestamp '2026-03-05 14:07:09' as d,"
           " date '2026-03-05' as dia, null::text as vazio"
        << "<<peso>>;<<n>>;<<d>>;<<dia>>;<<vazio>>;" << "12,5;1234567;05/03/2026 14:07:09;05/03/2026;;";
}

void TstTParametrosEtiquetaList::markers()
{
    QFETCH(QString, sql);
    QFETCH(QString, modelo);
    QFETCH(QString, esperado);
    const qlonglong id = m_base->layoutNovo(sql, modelo);
    TParametrosEtiquetaList lista;
    QVERIFY(lista.Imprimir(alvo(), QString(), QString(), double(id)));
    QCOMPARE(recebido(), esperado);
}

// The declared type of each list entry must reach the server with its value, and every result
// column is printed so that a wrong type shows in the label.
void TstTParametrosEtiquetaList::parametersReachTheQueryTyped()
{
    // Statements the server could not type by themselves: a bare select and an IS NULL test.
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select :DATA_ABATE as d, :ID_LOTE_ENTRADA is null as sem_caixa, :BANDA + 1 as proxima,"
                       " :PESO * 2 as dobro, lower(:CRACHA) as cracha"),
        QStringLiteral("<<d>>|<<sem_caixa>>|<<proxima>>|<<dobro>>|<<cracha>>"));
    TParametrosEtiquetaList lista;
    lista.Add({QStringLiteral("DATA_ABATE"), QDateTime(QDate(2026, 3, 5), QTime(6, 30)), TParametrosEtiqueta::DataHora});
    // A null has no type of its own, so the declared one is what lets the server accept the IS
    // NULL test, which prints as True.
    lista.Add({QStringLiteral("ID_LOTE_ENTRADA"), QVariant(), TParametrosEtiqueta::Flutuante});
    lista.Add({QStringLiteral("BANDA"), 2, TParametrosEtiqueta::Inteiro});
    // A text with a decimal comma is accepted for a Flutuante: "10,25" is read as 10.25, doubled
    // by the query to 20.5 and printed as 20,5.
    lista.Add({QStringLiteral("PESO"), QStringLiteral("10,25"), TParametrosEtiqueta::Flutuante});
    lista.Add({QStringLiteral("CRACHA"), QStringLiteral("AB12"), TParametrosEtiqueta::Texto});
    QVERIFY(lista.Imprimir(alvo(), QString(), QString(), double(id)));
    QCOMPARE(recebido(), QStringLiteral("05/03/2026 06:30:00|True|3|20,5|ab12"));
}

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TstTParametrosEtiquetaList)
#include "tst_TParametrosEtiquetaList.moc"

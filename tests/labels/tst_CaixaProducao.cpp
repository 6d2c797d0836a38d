// The production box records of label jobs, against the ERP: the box number of each label, the box
// row with every column and its links (internal labels, automatic production, the box it
// reprocesses), the slaughter lots of the first label, the shelf slot a box takes, and the undo
// that the ERP only accepts from the job (keeping the reason). A failure of the box leaves nothing
// of it behind, and a session lost half-way leaves no half-written box.

#include "etiquetas_base.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/producao/CaixaProducao.h"

#include <QtTest>

using namespace zorla;
using test::BaseEtiquetas;

namespace {

// Only the box steps are filled in; whatever else PassosEtiqueta holds keeps its default, so the
// tests exercise these five functions and nothing plugged in beside them.
PassosEtiqueta passosDaCaixa()
{
    PassosEtiqueta p;
    p.gerarNumeroCaixa = &CaixaProducao::gerarNumeroCaixa;
    p.inserirLoteEntrada = &CaixaProducao::inserirLoteEntrada;
    p.gravarLoteEntradaLoteAbate = &CaixaProducao::gravarLoteEntradaLoteAbate;
    p.ocuparPrateleira = &CaixaProducao::ocuparPrateleira;
    p.cancelarLoteEntrada = &CaixaProducao::cancelarLoteEntrada;
    return p;
}

// The heading that a failing label job puts before the error text. It is expected both in the
// message shown and in the reason kept with a box that was taken back.
const QString kProblema = QStringLiteral("Problemas ao gerar Etiqueta Testeira! \n");

} // namespace

// Each case gets a new database in init, runs a job over the fixture's connection and judges the
// outcome from three sides: rows read through another session, the request copy inside the job,
// and the recorded dialog messages. The step table and the wait hook are static in the job class,
// so they are installed and removed around the tests.
class TstCaixaProducao : public QObject
{
    Q_OBJECT
    std::unique_ptr<BaseEtiquetas> m_base;

    // Reads through the test database's own session, not the one the job works on, so it sees only
    // what the job has committed.
    QString valor(const QString &sql) const { return m_base->db.scalar(sql); }

    // A box of product 1 in lot 1, not printed (the print step has its own tests).
    static TEtiqueta caixa(int quantidade, const QString &numero = QStringLiteral("ISENTO"))
    {
        // The default number ISENTO keeps the numbering sequence out of tests that are not about
        // numbers. Fields not set here stay at the defaults of TEtiqueta; each test adds the
        // switches it needs.
        TEtiqueta e;
        e.qtdEtiquetas = quantidade;
        e.geraLoteEntrada = true;
        e.numeroCaixa = numero;
        e.sequencialProduto = 1;
        e.idParametroLote = 1;
        e.pesoLiquido = 10;
        e.qtdPC = 4;
        e.nomeTerminal = QStringLiteral("ETIQUETAS-TESTE");
        return e;
    }

    static void rodar(TGeraEtiquetaTesteira &job)
    {
        // The job runs on its own thread. The waiting macro keeps handling events of the test
        // thread meanwhile, which lets work that the job hands back to this thread, such as
        // reopening the caller's list, get done.
        job.start();
        QTRY_VERIFY_WITH_TIMEOUT(job.isFinished(), 20000);
    }

    // The boxes this test made (the plant's own are below 900), in the order they were made.
    QStringList caixasNovas(const QString &coluna = QStringLiteral("coalesce(numero_caixa, '<nulo>')")) const
    {
        // string_agg skips nulls, so the default expression turns a missing number into a visible
        // mark instead of losing the box. The argument is pasted into the SQL as an expression and
        // must yield text, hence the casts at some callers.
        const QString v = valor(QStringLiteral("select string_agg(%1, ',' order by id_lote_entrada)"
                                               "  from zorla_pcp.lote_entrada where id_lote_entrada > 900")
                                    .arg(coluna));
        // With no new box the aggregate is null and arrives as an empty string. Splitting that
        // would give a list with one empty entry, so the empty list is returned explicitly.
        return v.isEmpty() ? QStringList() : v.split(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
        // The wait hook is replaced by one that returns at once, so the jobs do not spend real
        // time in their pauses.
        TGeraEtiquetaTesteira::setEspera([](int) {});
    }
    void init()
    {
        // The common plant has to be loaded first, by the fixture's constructor, because the box
        // script is applied on top of it. Recorded messages are cleared afterwards so that a test
        // counts only its own.
        m_base = std::make_unique<BaseEtiquetas>();
        QFile f(test::TestDatabase::sourceDir() + QStringLiteral("/tests/labels/caixa_producao_planta.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_base->db.exec(QString::fromUtf8(f.readAll()));
        Dialogs::clearShown();
        TGeraEtiquetaTesteira::setPassos(passosDaCaixa());
    }
    void cleanup()
    {
        // A job still running would be using the connection that the fixture owns, so all jobs
        // must have ended before the fixture is destroyed.
        QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(20000));
        m_base.reset();
    }
    void cleanupTestCase()
    {
        // Both hooks outlive the test object because they are static, so they are set back to
        // empty ones.
        TGeraEtiquetaTesteira::setEspera({});
        TGeraEtiquetaTesteira::setPassos({});
    }

    void boxNumberOfEachLabel_data();
    void boxNumberOfEachLabel();
    void boxRowAndItsLinks();
    void slaughterLotsOfTheFirstLabel_data();
    void slaughterLotsOfTheFirstLabel();
    void shelfSlotOfTheBox_data();
    void shelfSlotOfTheBox();
    void undoAsTheRequestAsks_data();
    void undoAsTheRequestAsks();
    void reprocessingAndItsUndo_data();
    void reprocessingAndItsUndo();
    void failedBoxLeavesNothingHalfWritten_data();
    void failedBoxLeavesNothingHalfWritten();
};

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::boxNumberOfEachLabel_data()
{
    // Holds the first two values of the parameter row as SQL text, the number format and the
    // switch for the factory code; the test adds company 1 as the third. An empty text means that
    // no row is inserted at all.
    QTest::addColumn<QString>("parametros"); // the numbering parameters of company 1
    QTest::addColumn<double>("linha");
    QTest::addColumn<QString>("numeroCaixa");
    QTest::addColumn<QStringList>("gravados");
    QTest::addColumn<QString>("codigoFabrica");
    QTest::addColumn<QString>("proximoDaSequencia");

    const QString semParametros;
    // The lower-case spelling shows that the comparison ignores case while the stored text keeps
    // it. The sequence was left at 41, so its next value is still 42.
    QTest::newRow("ISENTO is stored as is and never numbered")
        << semParametros << 20.0 << "isento" << QStringList{"isento", "isento"} << "" << "42";
    QTest::newRow("without a line, eight digits")
        << semParametros << 0.0 << "" << QStringList{"00000042", "00000043"} << "" << "44";
    QTest::newRow("the company's picture")
        << "'000000', 0" << 20.0 << "" << QStringList{"000042", "000043"} << "7" << "44";
    QTest::newRow("# places show only significant digits")
        << "'####', 0" << 20.0 << "" << QStringList{"42", "43"} << "7" << "44";
    // The digits fill the zero places from the right across the hyphen: 42 becomes 000042 and is
    // shown as 000-042.
    QTest::newRow("literal characters of the picture stay")
        << "'000-000', 0" << 20.0 << "" << QStringList{"000-042", "000-043"} << "7" << "44";
    // A null format falls back to eight digits. The code is then padded to three and put behind:
    // 00000042 and 007 give 00000042007.
    QTest::newRow("factory code 7 appended as 007")
        << "null, 1" << 20.0 << "" << QStringList{"00000042007", "00000043007"} << "7" << "44";
    // The boxes are still made, with a null number, and each label has used up a sequence value,
    // so the next one is 44 here too.
    QTest::newRow("a factory code that is no number gives no number")
        << "'000000', 1" << 21.0 << "" << QStringList{"<nulo>", "<nulo>"} << "AB" << "44";
}

void TstCaixaProducao::boxNumberOfEachLabel()
{
    QFETCH(QString, parametros);
    QFETCH(double, linha);
    QFETCH(QString, numeroCaixa);
    QFETCH(QStringList, gravados);
    QFETCH(QString, codigoFabrica);
    QFETCH(QString, proximoDaSequencia);
    // For example "'000000', 0" becomes the row ('000000', 0, 1).
    if (!parametros.isEmpty())
        m_base->db.exec(QStringLiteral("insert into zorla_pcp.parametro_numero_etiqueta"
                                       " (formato_numero_caixa, imprime_empresa, codigo_empresa) values %1")
                            .arg(QStringLiteral("(%1, 1)").arg(parametros)));
    // setval marks 41 as already used, so the first numbered label gets 42.
    m_base->db.exec(QStringLiteral("select setval('zorla_pcp.sq_numero_caixa', 41)"));

    TEtiqueta e = caixa(2, numeroCaixa);
    e.idLinhaProducao = linha;
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);

    QCOMPARE(caixasNovas(), gravados);
    // The job works on its own copy of the request, so results are read from job.etiqueta and not
    // from the local variable.
    QCOMPARE(job.etiqueta.codigoFabricaCodBar, codigoFabrica);
    // nextval itself uses up a value, so this check comes after the run and gives 42 plus the
    // number of labels that were numbered.
    QCOMPARE(valor(QStringLiteral("select nextval('zorla_pcp.sq_numero_caixa')")), proximoDaSequencia);
    QVERIFY(test::mensagensDoChao().isEmpty());
}

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::boxRowAndItsLinks()
{
    // The caller's list of internal labels to link: two of the three.
    QList<QThread *> aberturas;
    DataSet internas(m_base->conn);
    internas.setSql(QStringLiteral("select id_etiqueta_interna as id, id_lote_entrada from zorla_pcp.etiqueta_interna"
                                   " where id_etiqueta_interna in (41, 42) order by 1"));
    // Notes the thread on every opening, which later shows both how often the job had the list
    // read again and where that happened.
    internas.afterOpen = [&](DataSet &) { aberturas << QThread::currentThread(); };
    internas.open();
    // Drops the test's own opening just above, so only those caused by the job remain.
    aberturas.clear();

    TEtiqueta e = caixa(1, QStringLiteral("CX-1"));
    e.Q_EtiquetaInterna = &internas;
    // The time of day matters: the box row keeps only the date, 2026-12-10 00:00:00, while the
    // automatic production record keeps 14:30. The expiry and printed dates lose their times in
    // the box row as well, but the slaughter date keeps 10:20:30.
    e.dataProducao = QDateTime(QDate(2026, 12, 10), QTime(14, 30));
    e.pesoLiquido = 12.345;
    e.tipoMovimento = 3;
    e.especieMovimento = QStringLiteral("PRD");
    e.dataValidade = QDateTime(QDate(2027, 1, 10), QTime(8, 0));
    e.qtdPC = 6;
    e.tipoEmbalagem = QStringLiteral("CX");
    e.tara = 1.5;
    e.reimpressao = 1;
    e.taraEmbalagem = 0.5;
    e.taraCaixa = 1;
    e.idIdioma = 2;
    e.dataImpressa = QDateTime(QDate(2026, 12, 11), QTime(9, 0));
    e.dataAbate = QDateTime(QDate(2026, 12, 8), QTime(10, 20, 30));
    e.dataCongelamento = QDateTime(QDate(2026, 12, 9), QTime(0, 0));
    e.sexo = QStringLiteral("M");
    e.codigoSif = QStringLiteral("1234");
    e.idLocalProducao = 4;
    e.idLinhaProducao = 20;
    e.idOrdemVenda = 77;
    e.idPallet = 88;
    e.pesoPadraoReal = 10.5;
    // Zero keys and empty text are stored as null. This field, agruparProcesso and
    // idRecepcaoOrigem therefore show as a dash in the expected row, while idRastreioOrigem 12 is
    // kept.
    e.idProcesso = 0;
    e.agruparProcesso = QString();
    e.utilizaProcessoProducao = true;
    e.qtdeVara = 2;
    e.idRecipienteIndustrial = 6;
    e.taraTotalVara = 0.8;
    e.pesoRecipiente = 3.2;
    e.idRecepcaoOrigem = 0;
    e.idRastreioOrigem = 12;
    // Switches on the automatic production record checked at the end; the three PreEtiqueta values
    // that follow feed that record.
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 555;
    e.PreEtiquetaQtdePecas = 3;
    e.PreEtiquetasLeitura = QStringLiteral("PRE7");
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);

    QVERIFY(test::mensagensDoChao().isEmpty());
    const QString id = job.etiqueta.idLoteEntradaGerado.toString();
    // Exactly one box was made, and it is the one whose key the job reported back.
    QCOMPARE(caixasNovas(QStringLiteral("id_lote_entrada::text")), QStringList{id});
    // concat_ws leaves out nulls together with their separator, which would shift all later
    // columns. The columns expected to be null are therefore turned into a dash; a null in one of
    // the others shows up as a missing place.
    QCOMPARE(valor(QStringLiteral(
                 "select concat_ws('|', numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,"
                 "       especie_movimento, id_parametro_lote, data_validade, quantidade, tipo_embalagem, tara_total,"
                 "       reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa,"
                 "       coalesce(id_tabela_pcp::text, '-'), id_idioma, coalesce(id_item_tabela_pcp::text, '-'),"
                 "       data_impressa, data_abate, coalesce(id_lote_anterior::text, '-'), data_congelamento, sexo,"
                 "       codigo_sif, id_local_producao, id_linha_producao, id_ordem_venda, id_pallet, nome_terminal,"
                 "       peso_padrao_real, coalesce(id_processo::text, '-'), coalesce(agruparprocesso, '-'),"
                 "       utiliza_processo_producao, qtde_vara, id_recipiente_industrial, tara_total_vara,"
                 "       peso_recipiente, coalesce(id_recepcao_origem::text, '-'), id_rastreio_origem)"
                 "  from zorla_pcp.lote_entrada where id_lote_entrada = %1")
                 .arg(id)),
             QStringLiteral("CX-1|2026-12-10 00:00:00|1|12.345|3|PRD|1|2027-01-10 00:00:00|6|CX|1.500|1|1|0|0.500|1.000|-|2|-|"
                            "2026-12-11 00:00:00|2026-12-08 10:20:30|-|2026-12-09 00:00:00|M|1234|4|20|77|88|ETIQUETAS-TESTE|"
                            "10.500|-|-|1|2.000|6|0.800|3.200|-|12"));

    // Two internal labels linked, the third left alone; the caller's list read again on its thread.
    QCOMPARE(valor(QStringLiteral("select string_agg(id_etiqueta_interna || '=' || coalesce(id_lote_entrada::text, '-'), ','"
                                  " order by id_etiqueta_interna) from zorla_pcp.etiqueta_interna")),
             QStringLiteral("41=%1,42=%1,43=-").arg(id));
    // A list with one entry means one reopening, and the entry is the test's thread, not the
    // job's: the data set belongs to the caller.
    QCOMPARE(aberturas, QList<QThread *>{QThread::currentThread()});
    // The data set now shows the new box in its current row, so the reopening came after the links
    // had been written.
    QCOMPARE(internas.value(QStringLiteral("id_lote_entrada")).toString(), id);

    // The PLC text is built from the reading PRE7, the 3 pieces as 03 and the weight 12.345 as
    // 12345g. QString::arg replaces only the lowest-numbered marker, %1, so the percent signs
    // inside that text survive.
    QCOMPARE(valor(QStringLiteral("select concat_ws('|', id_linha_producao, id_pre_etiqueta, id_lote_entrada, data_producao,"
                                  "       usuario_criacao = session_user, data_criacao::date = current_date, string_plc,"
                                  "       mensagem_erro, coalesce(id_tabela_pcp::text, '-'), origem_automatica)"
                                  "  from zorla_pcp.producao_automatica")),
             QStringLiteral("20|555|%1|2026-12-10 14:30:00|t|t|PRE7%03%12345g|Gerado Lote Entrada (Saída de Produção)|-|0")
                 .arg(id));
}

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::slaughterLotsOfTheFirstLabel_data()
{
    QTest::addColumn<int>("etiquetas");
    QTest::addColumn<QList<QPair<int, int>>>("lotes"); // slaughter lot, pieces
    QTest::addColumn<QString>("gravados");             // box (1..) : lot = pieces
    // Both items name lot 301, so the second is added to the first row: 2 + 3 = 5 pieces.
    QTest::newRow("two items of one lot end as one row with their sum")
        << 1 << QList<QPair<int, int>>{{301, 2}, {301, 3}} << "1:301=5";
    // Boxes 2 and 3 are made as well, but have no lot rows; the expected text names box 1 only.
    QTest::newRow("only the first of three labels writes the lots")
        << 3 << QList<QPair<int, int>>{{301, 2}, {302, 1}} << "1:301=2,1:302=1";
}

void TstCaixaProducao::slaughterLotsOfTheFirstLabel()
{
    QFETCH(int, etiquetas);
    using Lotes = QList<QPair<int, int>>;
    // The alias is needed because the comma inside the template arguments would split the macro's
    // argument.
    QFETCH(Lotes, lotes);
    QFETCH(QString, gravados);
    TEtiqueta e = caixa(etiquetas);
    e.atualizaLoteAbate = 1;
    // The list is held by a shared pointer, so the job's copy of the request refers to the same
    // list as this one.
    e.listaLoteAbate = std::make_shared<QList<TLoteAbate>>();
    for (const auto &l : lotes)
        e.listaLoteAbate->append(TLoteAbate{l.first, l.second});
    // Reading the sequence uses up a value itself. If this gives 10 and two items take 11 and 12,
    // the later reading gives 13, and 13 - 10 - 1 = 2 keys were drawn.
    const qlonglong antes = valor(QStringLiteral("select nextval('zorla_pcp.sq_lote_entrada_lote_abate')")).toLongLong();
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);

    QCOMPARE(caixasNovas().size(), etiquetas);
    // Boxes are ranked by key, so the expected text can say box 1, 2 or 3 without knowing the keys
    // that the run produced.
    QCOMPARE(valor(QStringLiteral(
                 "select string_agg(c.ordem || ':' || la.id_lote_abate || '=' || la.quantidade_peca::int, ','"
                 "                  order by c.ordem, la.id_lote_abate)"
                 "  from zorla_pcp.lote_entrada_lote_abate la"
                 "  join (select id_lote_entrada, row_number() over (order by id_lote_entrada) ordem"
                 "          from zorla_pcp.lote_entrada where id_lote_entrada > 900) c using (id_lote_entrada)")),
             gravados);
    // A key per item, whether its row was inserted or added to.
    const qlonglong depois = valor(QStringLiteral("select nextval('zorla_pcp.sq_lote_entrada_lote_abate')")).toLongLong();
    QCOMPARE(depois - antes - 1, qlonglong(lotes.size()));
    // The job has let go of its list by the end, though the local request still holds its own
    // pointer.
    QVERIFY(!job.etiqueta.listaLoteAbate);
    QVERIFY(test::mensagensDoChao().isEmpty());
}

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::shelfSlotOfTheBox_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("produto");
    // Listed in order of the boxes: {133, 121, 122} puts box 801 into slot 133, 802 into 121 and
    // 803 into 122.
    QTest::addColumn<QList<int>>("ocupadas"); // slots holding the plant's boxes 801, 802, ...
    QTest::addColumn<int>("vaga");            // the slot the new box takes; 0: none
    QTest::addColumn<QString>("motivo");      // why the box was taken back; empty: it stays
    // Product 1: shelf 11 (aisle 2), 12 and 13 (aisle 1); slot = shelf * 10 + ordem.
    QTest::newRow("empty P shelves: ordem 1 on the first aisle and shelf") << "P" << 1.0 << QList<int>{} << 121 << "";
    // Slot 111 is row 1 of shelf 11, so the next row is 2. Among the shelves with that row free,
    // aisle 1 comes before aisle 2 and shelf 12 before 13, which gives 122 and not 112.
    QTest::newRow("no shelf full: the row after the highest occupied one") << "P" << 1.0 << QList<int>{111} << 122 << "";
    // The lowest free slots are now 111, 123 and 131. Shelf 11 lies in aisle 2 and shelf 13 comes
    // after 12, so 123 is taken.
    QTest::newRow("a full shelf: each shelf's lowest free slot, by aisle and shelf")
        << "P" << 1.0 << QList<int>{133, 121, 122} << 123 << "";
    QTest::newRow("P shelves are the product's own") << "P" << 2.0 << QList<int>{} << 391 << "";
    QTest::newRow("A shelves are those without a product") << "A" << 1.0 << QList<int>{} << 211 << "";
    // Finding no slot is not a failure: the box stays, without a shelf and without a reason.
    QTest::newRow("every slot of the row taken: no slot") << "P" << 2.0 << QList<int>{391, 392, 393} << 0 << "";
    QTest::newRow("another kind takes no slot") << "X" << 1.0 << QList<int>{} << 0 << "";
    // Shelf 39 is closed for a stock count (the plant's trigger refuses it).
    QTest::newRow("a refused slot takes the box back silently, with the reason")
        << "P" << 2.0 << QList<int>{} << 0 << "01-Prateleira 39 em inventário.";
}

void TstCaixaProducao::shelfSlotOfTheBox()
{
    QFETCH(QString, tipo);
    QFETCH(double, produto);
    QFETCH(QList<int>, ocupadas);
    QFETCH(int, vaga);
    QFETCH(QString, motivo);
    // Only the refusal case closes the shelf; the other cases for product 2 need shelf 39 open.
    if (!motivo.isEmpty())
        m_base->db.exec(QStringLiteral("insert into public.prateleira_bloqueada values (39)"));
    for (int i = 0; i < ocupadas.size(); ++i)
        m_base->db.exec(QStringLiteral("update zorla_pcp.item_prateleira set id_lote_entrada = %1 where id_item_prateleira = %2")
                            .arg(801 + i)
                            .arg(ocupadas.at(i)));
    TEtiqueta e = caixa(1);
    e.sequencialProduto = produto;
    e.atualizaPrateleira = true;
    e.tipoPrateleira = tipo;
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);

    // A refused slot removes the box that had already been written, so no new box is left, while a
    // box that merely found no slot still counts.
    QCOMPARE(caixasNovas().size(), motivo.isEmpty() ? 1 : 0);
    // max over no rows is null, turned into 0 to match the value that stands for no slot.
    QCOMPARE(valor(QStringLiteral("select coalesce(max(id_item_prateleira), 0) from zorla_pcp.item_prateleira"
                                  " where id_lote_entrada > 900")),
             QString::number(vaga));
    QCOMPARE(valor(QStringLiteral("select string_agg(motivo_nao_impressao, ',') from zorla_pcp.lote_entrada_nao_impresso")),
             motivo.isEmpty() ? QString() : motivo);
    // The label goes on: no message, and the pass ends with the confirmation.
    QVERIFY(test::mensagensDoChao().isEmpty());
    // Holds for the refused slot too: losing the box does not stop the label itself.
    QVERIFY(job.validouEtq);
    // Counts every occupied slot: the plant's boxes must still be in theirs, and the new box may
    // have taken one at most.
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pcp.item_prateleira where id_lote_entrada is not null")),
             QString::number(ocupadas.size() + (vaga ? 1 : 0)));
}

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::undoAsTheRequestAsks_data()
{
    QTest::addColumn<bool>("geraLoteEntrada");
    QTest::addColumn<bool>("atualizaPrateleira");
    QTest::addColumn<bool>("expedida");
    QTest::addColumn<bool>("falha");
    // The expected counts are texts because they are compared directly with the text that the
    // scalar query returns.
    QTest::addColumn<QString>("caixaFica");
    QTest::addColumn<QString>("vagaOcupada");
    QTest::addColumn<QString>("motivoGuardado");
    QTest::addColumn<QString>("cancelando"); // pkg_lote_entrada.v_cancelando_impressao afterwards
    // The last column is empty because the switch was never touched in this session, unlike the
    // other two cases, where it was set and put back to 0.
    QTest::newRow("no switches: nothing written, nothing committed")
        << false << false << false << false << "1" << "1" << "" << "";
    QTest::newRow("the box goes with its reason, its slot freed")
        << true << true << false << false << "0" << "0" << "02-SEM LINHA" << "0";
    // The box counts as shipped, which is what makes the ERP refuse the delete. The slot was to be
    // freed in the same undo, so its staying occupied shows that the whole undo was rolled back.
    QTest::newRow("a refused delete raises, keeps slot and box, switch back to 0")
        << true << true << true << true << "1" << "1" << "" << "0";
}

void TstCaixaProducao::undoAsTheRequestAsks()
{
    QFETCH(bool, geraLoteEntrada);
    QFETCH(bool, atualizaPrateleira);
    QFETCH(bool, expedida);
    QFETCH(bool, falha);
    QFETCH(QString, caixaFica);
    QFETCH(QString, vagaOcupada);
    QFETCH(QString, motivoGuardado);
    QFETCH(QString, cancelando);
    // The box and its slot are written through the other session and are in place before the undo
    // starts, with a key above 900 but set by hand.
    m_base->db.exec(QStringLiteral("insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, expedido)"
                                   " values (950, 'C950', 1, %1);"
                                   "update zorla_pcp.item_prateleira set id_lote_entrada = 950 where id_item_prateleira = 121")
                        .arg(expedida ? 1 : 0));
    TEtiqueta e = caixa(1);
    e.geraLoteEntrada = geraLoteEntrada;
    e.atualizaPrateleira = atualizaPrateleira;
    // The undo takes the box to remove from this field, which a run of the job would have filled
    // in.
    e.idLoteEntradaGerado = 950;
    TGeraEtiquetaTesteira job(e, false); // not started: the undo runs here, as a direct print's does

    Connection &c = m_base->conn;
    const bool semSwitches = !geraLoteEntrada && !atualizaPrateleira;
    // A request without switches is undone inside a screen action: it must leave it open.
    if (semSwitches)
        c.startTransaction();
    // Taken after the transaction was started, so that the start is not counted as a statement of
    // the undo.
    const quint64 comandosAntes = c.statementCount();
    bool falhou = false;
    // Only a database error counts as the expected refusal; any other exception leaves the test
    // function and fails it.
    try {
        CaixaProducao::cancelarLoteEntrada(job, QStringLiteral("02-SEM LINHA"));
    } catch (const DbError &) {
        falhou = true;
    }
    QCOMPARE(falhou, falha);
    if (semSwitches) {
        // Without switches the undo must not send a single statement, and the caller's transaction
        // must still be open. The rollback then ends what this test began.
        QCOMPARE(c.statementCount(), comandosAntes);
        QVERIFY(c.inTransaction());
        c.rollback();
    } else {
        // With switches the undo closes its own transaction on both ways out, after a commit and
        // after a refused delete.
        QVERIFY(!c.inTransaction());
    }

    // Seen from another session: what the undo committed.
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pcp.lote_entrada where id_lote_entrada = 950")), caixaFica);
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pcp.item_prateleira where id_lote_entrada = 950")), vagaOcupada);
    QCOMPARE(valor(QStringLiteral("select string_agg(motivo_nao_impressao, ',') from zorla_pcp.lote_entrada_nao_impresso"
                                  " where id_lote_entrada = 950")),
             motivoGuardado.isEmpty() ? QString() : motivoGuardado);
    // The switch is a setting of the session, so it has to be read on the connection that ran the
    // undo. The second argument makes an unknown setting come back as null instead of an error,
    // shown here as an empty text.
    Query q(c);
    q.setSql(QStringLiteral("select coalesce(current_setting('pkg_lote_entrada.v_cancelando_impressao', true), '') v"));
    q.open();
    QCOMPARE(q.value(0).toString(), cancelando);
}

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::reprocessingAndItsUndo_data()
{
    QTest::addColumn<bool>("falhaDepois");
    QTest::addColumn<QString>("caixaAnterior");  // reprocessamento/cancelado of box 900
    QTest::addColumn<QStringList>("movimentos"); // of box 900, oldest first
    QTest::addColumn<int>("caixasFeitas");
    // The new movement is an exit (S) that repeats the old box's data: product 1, store 5, number
    // VELHA, weight 25.500, origin 900. Its quantity is 0, and the six dashes are the invoice,
    // order, request and remark columns left null.
    QTest::newRow("the reprocessed box leaves stock")
        << false << "1/1"
        << QStringList{"E", "S|1|5|VELHA|2026-12-01 00:00:00|25.500|900|3|PRD|0.000|-|-|-|-|-|-"} << 1;
    // The exit movement is gone again and both flags are back to 0, but the entry (E) that the
    // plant had written before must survive the undo.
    QTest::newRow("a label failing after it gives the box back, earlier movements stay")
        << true << "0/0" << QStringList{"E"} << 0;
}

void TstCaixaProducao::reprocessingAndItsUndo()
{
    QFETCH(bool, falhaDepois);
    QFETCH(QString, caixaAnterior);
    QFETCH(QStringList, movimentos);
    QFETCH(int, caixasFeitas);
    // Box 900 belongs to the plant and is the one being reprocessed; the new box takes its place.
    TEtiqueta e = caixa(1);
    e.reprocessamento = 1;
    e.idLoteAnteriorRep = 900;
    if (falhaDepois) {
        // The automatic production record refuses a PLC text this long: after the reprocessing.
        e.geraProducaoAutomatica = true;
        // At 400 characters the text does not fit its column, so the failure comes when the box
        // and the movement of the old one have already been written.
        e.PreEtiquetasLeitura = QString(400, QLatin1Char('L'));
    }
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);

    QCOMPARE(valor(QStringLiteral("select reprocessamento || '/' || cancelado from zorla_pcp.lote_entrada"
                                  " where id_lote_entrada = 900")),
             caixaAnterior);
    // Entries are shortened to their letter because only the exit is written by the job. Ordering
    // by key gives the order of writing, and the split relies on no value containing a comma.
    QCOMPARE(valor(QStringLiteral(
                     "select string_agg(case when entrada_saida = 'E' then 'E' else concat_ws('|', entrada_saida,"
                     "       sequencial_produto, codigo_almoxarifado, numero_caixa, data_producao, peso,"
                     "       id_lote_entrada_origem, tipo_movimento, especie_movimento, quantidade,"
                     "       coalesce(id_nota_fiscal::text, '-'), coalesce(id_item_nota_fiscal::text, '-'),"
                     "       coalesce(id_ordem_venda::text, '-'), coalesce(id_item_ordem_venda::text, '-'),"
                     "       coalesce(id_requisicao::text, '-'), coalesce(observacao, '-')) end, ','"
                     "       order by id_conta_corrente_lote)"
                     "  from zorla_pcp.conta_corrente_lote where id_lote_entrada = 900"))
                 .split(QLatin1Char(',')),
             movimentos);
    QCOMPARE(caixasNovas().size(), caixasFeitas);
    // The new box points back to the old one and carries the reprocessing flag itself. A failed
    // run leaves no row to compare.
    if (caixasFeitas)
        QCOMPARE(caixasNovas("id_lote_anterior || '/' || reprocessamento"), QStringList{QStringLiteral("900/1")});
    // The failure is told to the user once; a successful reprocessing shows nothing.
    QCOMPARE(test::mensagensDoChao().size(), falhaDepois ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------

void TstCaixaProducao::failedBoxLeavesNothingHalfWritten_data()
{
    QTest::addColumn<QString>("numeroCaixa");
    QTest::addColumn<QString>("leituraPreEtiqueta"); // set: automatic production of the box
    // When set, the test wraps the numbering step of this one job and renames the key sequence at
    // label 2.
    QTest::addColumn<bool>("semChaveNaSegunda");      // the box key sequence is gone at label 2
    QTest::addColumn<int>("loteAbate");               // the slaughter lot of the box's pieces
    QTest::addColumn<int>("etiquetasFeitas");         // the label the job ended at
    QTest::addColumn<int>("caixas");
    // Empty where no reason is kept: either no box had been written yet for the failing label, or
    // the session needed for the undo was gone.
    QTest::addColumn<QString>("codigoMotivo");        // the ERP keeps the deleted box with it and the message
    QTest::addColumn<QString>("erro");                // the error under the message

    // Every request asks for two labels, the slaughter lots and a product shelf.
    QTest::newRow("a failing box insert leaves no box, slot or slaughter lots")
        << QString(31, QLatin1Char('9')) << "" << false << 301 << 1 << 0 << "" << "value too long";
    // The empty number makes the numbering step run, which the renaming depends on. Label 1 is
    // complete by then, so its box, slot and lot row must still be there when the job ends at
    // label 2.
    QTest::newRow("a failed key at label 2 never undoes label 1's box")
        << "" << "" << true << 301 << 2 << 1 << "" << "Sequence zorla_pcp.sq_lote_entrada não existe!";
    // The box row is already written when the production record fails, so it has to be deleted
    // again; the code 05- tells which step failed.
    QTest::newRow("a link that fails takes the box back with its reason")
        << "ISENTO" << QString(400, QLatin1Char('L')) << false << 301 << 1 << 0 << "05-" << "value too long";
    // Lot 999 does not exist, so the foreign key refuses the row that links it to the box, and the
    // reason starts with 06-.
    QTest::newRow("a slaughter lot that fails takes the box back with its reason")
        << "ISENTO" << "" << false << 999 << 1 << 0 << "06-" << "fk_lote_entrada_lote_abate_lote";
    // No reason can be kept, because the undo would need the session that has just been lost; what
    // had been written without a commit vanishes with it.
    QTest::newRow("a lost session leaves no half-written box")
        << "ISENTO" << "PERDE-SESSAO" << false << 301 << 1 << 0 << "" << "A conexão com o banco de dados caiu";
}

void TstCaixaProducao::failedBoxLeavesNothingHalfWritten()
{
    QFETCH(QString, numeroCaixa);
    QFETCH(QString, leituraPreEtiqueta);
    QFETCH(bool, semChaveNaSegunda);
    QFETCH(int, loteAbate);
    QFETCH(int, etiquetasFeitas);
    QFETCH(int, caixas);
    QFETCH(QString, codigoMotivo);
    QFETCH(QString, erro);
    TEtiqueta e = caixa(2, numeroCaixa);
    e.atualizaLoteAbate = 1;
    // One lot with 2 pieces, so a complete box has exactly one lot row. The counts further down
    // rely on that.
    e.listaLoteAbate = std::make_shared<QList<TLoteAbate>>(QList<TLoteAbate>{{loteAbate, 2}});
    e.atualizaPrateleira = true;
    e.tipoPrateleira = QStringLiteral("P");
    // Any reading text switches the production record on; the cases with an empty one never reach
    // that step.
    e.geraProducaoAutomatica = !leituraPreEtiqueta.isEmpty();
    e.PreEtiquetasLeitura = leituraPreEtiqueta;
    TGeraEtiquetaTesteira job(e, false);
    const bool sessaoPerdida = leituraPreEtiqueta.startsWith(QStringLiteral("PERDE-SESSAO"));
    // Besides silencing the warning, ignoreMessage makes the test fail if it never appears, so it
    // is registered only for the lost session.
    if (sessaoPerdida) // the undo cannot run on a dead session either: the job ends on its error
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^label job ended by a database error")));
    if (semChaveNaSegunda) {
        // The box keys' sequence goes away between the two labels (numbered, so the step runs).
        const test::TestDatabase &db = m_base->db;
        // Changes the step table of this job only, not the static one. The renaming goes through
        // the other session and then the real step runs, so numbering still works and the failure
        // comes when the box key is drawn. The captured reference stays valid because the job ends
        // within this test.
        job.passosDoTrabalho().gerarNumeroCaixa = [&db](TGeraEtiquetaTesteira &j) {
            if (j.etiqueta.iteracaoEtiquetas == 2)
                db.exec(QStringLiteral("alter sequence zorla_pcp.sq_lote_entrada rename to sq_fora"));
            return CaixaProducao::gerarNumeroCaixa(j);
        };
    }
    rodar(job);

    // The counter stops at the label that failed, which shows that no further label was begun.
    QCOMPARE(job.etiqueta.iteracaoEtiquetas, etiquetasFeitas);
    const auto mensagens = test::mensagensDoChao();
    // One message for the whole job: neither the failing step nor the undo that follows it may add
    // a second.
    QCOMPARE(mensagens.size(), 1);
    QVERIFY2(mensagens.at(0).text.startsWith(kProblema), qPrintable(mensagens.at(0).text));
    QVERIFY2(mensagens.at(0).text.contains(erro), qPrintable(mensagens.at(0).text));
    QCOMPARE(mensagens.at(0).fontSize, 12);
    QVERIFY(mensagens.at(0).errorSound);

    // What stands is whole: each box that remains has its slot and its slaughter lots.
    QCOMPARE(caixasNovas().size(), caixas);
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pcp.item_prateleira where id_lote_entrada > 900")),
             QString::number(caixas));
    // One count serves boxes, slots and lot rows alike, because each complete box has one of each:
    // 0, 0, 0 or 1, 1, 1.
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pcp.lote_entrada_lote_abate")), QString::number(caixas));
    // Zero in all cases: the record is either not asked for or is the very thing that fails.
    QCOMPARE(valor(QStringLiteral("select count(*) from zorla_pcp.producao_automatica")), QStringLiteral("0"));
    const QString guardado = valor(QStringLiteral("select string_agg(motivo_nao_impressao, ',') from zorla_pcp.lote_entrada_nao_impresso"));
    // The kept reason is the step's code followed by the same heading and error that the user saw,
    // for example 05- and then the heading. Without a code nothing may have been kept at all.
    if (codigoMotivo.isEmpty())
        QCOMPARE(guardado, QString());
    else
        QVERIFY2(guardado.startsWith(codigoMotivo + kProblema) && guardado.contains(erro), qPrintable(guardado));
}

// Creates the application object that the event handling during the waits depends on, and runs the
// slots. The moc output is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TstCaixaProducao)
#include "tst_CaixaProducao.moc"

// The label job on its own thread: how many labels a request gives and which box number each
// carries, the steps that skip or end the loop, second copies, the confirmation pause, the
// caller's screen brought up to date on the screen thread (or left alone when it lent nothing),
// the label lock that keeps port jobs from interleaving on a port, and the shared session: a
// job's statements never run inside a transaction the screen has open.

#include "etiquetas_base.h"

#include "db/DataSet.h"
#include "errors/Guard.h"
#include "labels/PortaImpressora.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TFixCriticalSection.h"
#include "labels/TGeraEtiquetaTesteira.h"

#include "LabelPrinterSimulator.h"
#include "StationSimulator.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace zorla;
using test::BaseEtiquetas;

namespace {

// A file that can't be opened, such as one the job has not written yet, reads as empty, so a
// polling comparison on the content just keeps waiting.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box-number step of the production records, as a counter: "N1", "N2", ...
std::atomic<int> g_numeros{0};

// Replaces only the numbering step; the others keep what a default PassosEtiqueta holds. The
// counter is raised before use, so after a reset to 0 the first number is N1. It is atomic because
// job threads raise it while the screen thread resets it.
PassosEtiqueta passosDeTeste()
{
    PassosEtiqueta p;
    p.gerarNumeroCaixa = [](TGeraEtiquetaTesteira &) { return QStringLiteral("N%1").arg(++g_numeros); };
    return p;
}

} // namespace

class TstTGeraEtiquetaTesteira : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta;
    // Replaced in init() and dropped in cleanup() only after the running jobs have ended.
    std::unique_ptr<BaseEtiquetas> m_base;
    std::unique_ptr<sim::StationSimulator> m_sim;
    // Filled from job threads under m_travaEsperas. Tests read it without the lock, so they must
    // first make sure that the jobs have ended.
    QList<int> m_esperas; // the pauses the jobs asked for, in ms
    QMutex m_travaEsperas;
    // Set before the jobs start, since their threads read it during a pause. Zero keeps the tests
    // quick whatever pause was asked for.
    int m_esperaReal = 0; // how long a pause really lasts in this test

    // Owned by m_sim, so it is usable only between initTestCase() and cleanupTestCase().
    sim::LabelPrinterSimulator *impressora() const { return m_sim->impressora(); }

    // Everything the printer on LPT1 got, as text, once `etiquetas` labels (lines) arrived.
    QStringList etiquetasNaPorta(int etiquetas)
    {
        QStringList linhas;
        QDeadlineTimer prazo(15000);
        // Running out of time is no failure here: the lines that did arrive are returned, and the
        // caller's comparison shows what is lacking.
        while (!prazo.hasExpired()) {
            QByteArray todos;
            for (const auto &t : impressora()->trabalhos())
                todos += t.dados;
            // The data is joined before it is split, so the result does not depend on how the
            // simulator cut the stream into print jobs. The empty part after the last line end is
            // dropped.
            linhas = QString::fromUtf8(todos).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            if (linhas.size() >= etiquetas)
                break;
            // Waits with the event loop running; a plain sleep would hold up whatever the jobs
            // need done on the screen thread.
            QTest::qWait(20);
        }
        return linhas;
    }

    TEtiqueta pedido(qlonglong layout, int quantidade, const QString &alvo = QStringLiteral("LPT1"))
    {
        // The smallest request that prints. The quantity goes in unchecked, so that 0 or -3
        // reaches the job as it is.
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.qtdEtiquetas = quantidade;
        e.idLayoutImpressao = double(layout);
        e.portaImpressora = alvo;
        return e;
    }

    qlonglong layoutCaixa(const QString &prefixo = QStringLiteral("CX"))
    {
        // The query hands the job's box number back as the field caixa, and the template wraps it:
        // prefix CX with number N1 prints CX[N1]. Each call makes a new layout, so use counts of
        // two layouts stay apart.
        return m_base->layoutNovo(QStringLiteral("select :NUMERO_CAIXA as caixa"),
                                  prefixo + QStringLiteral("[<<caixa>>]"));
    }

    void instalarEspera()
    {
        // Stands in for the real pause: it notes the time asked for and sleeps only m_esperaReal.
        TGeraEtiquetaTesteira::setEspera([this](int ms) {
            {
                // Held just for the append. Sleeping with it held would make the pauses of two
                // jobs queue up behind each other and hide the interleaving that
                // portJobsNeverInterleave() looks for.
                QMutexLocker lock(&m_travaEsperas);
                m_esperas << ms;
            }
            QThread::msleep(ulong(m_esperaReal));
        });
    }

    // Starts the job without handing it over (it does not free itself), and waits for its end.
    static void rodar(TGeraEtiquetaTesteira &job)
    {
        // Started directly instead of through CriarEtq(), so the job object stays with the caller,
        // who can read its fields after the end.
        job.start();
        // Polls with the event loop running. A blocking wait() on the thread would deadlock as
        // soon as the job waited for the screen thread.
        QTRY_VERIFY_WITH_TIMEOUT(job.isFinished(), 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
        m_sim = std::make_unique<sim::StationSimulator>(true);
        impressora()->setFimPorSilencio(100);
        QVERIFY(impressora()->abrirPty(QStringLiteral("LPT1")));
    }
    void init()
    {
        // Runs before every data row too, which is why expected numbers start at N1 and message
        // counts at one in each row.
        m_base = std::make_unique<BaseEtiquetas>();
        impressora()->limparTrabalhos();
        Dialogs::clearShown();
        m_esperas.clear();
        m_esperaReal = 0;
        g_numeros = 0;
        // Steps and pause are static, shared by all jobs, so they are set again each time: a test
        // may have installed a pause that refers to its own local variables.
        TGeraEtiquetaTesteira::setPassos(passosDeTeste());
        instalarEspera();
    }
    void cleanup()
    {
        // Jobs started with CriarEtq() can outlive the test body, and the database must not vanish
        // under them.
        QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(20000));
        m_base.reset();
    }
    void cleanupTestCase()
    {
        // The installed pause captures this object, so it is taken out before the object goes
        // away.
        TGeraEtiquetaTesteira::setEspera({});
        TGeraEtiquetaTesteira::setPassos({});
        m_sim.reset();
    }

    void creationCopiesAndAdjustsTheRequest();
    void countZeroOrNegativeGivesOneLabel_data();
    void countZeroOrNegativeGivesOneLabel();
    void boxNumberOfEachLabel_data();
    void boxNumberOfEachLabel();
    void failedValidationSkipsOrEndsTheLoop_data();
    void failedValidationSkipsOrEndsTheLoop();
    void withoutPrintingEachValidPassShowsTheConfirmation();
    void secondaryLayoutOnlyAfterThePrimary_data();
    void secondaryLayoutOnlyAfterThePrimary();
    void secondCopyMarksAndUndoesTheMark_data();
    void secondCopyMarksAndUndoesTheMark();
    void screenIsUpdatedOnTheScreenThread();
    void nullScreenReferencesAreSkipped();
    void silentAbortEndsTheJobAndReleasesTheLock();
    void portJobsNeverInterleave();
    void spoolerJobsDoNotWaitForTheLabelLock();
    void jobStatementsWaitForTheScreensTransaction_data();
    void jobStatementsWaitForTheScreensTransaction();
    void layoutMissingWhileTheScreenRunsStatements();
    void stoppingTheJobsFreesAJobHeldByAPort();
};

void TstTGeraEtiquetaTesteira::creationCopiesAndAdjustsTheRequest()
{
    DataSet adicionais(m_base->conn);
    TEtiqueta e;
    e.qtdEtiquetas = 4;
    e.Q_ParametrosAdicionais = &adicionais;
    e.atualizarQuantidadeEtiquetasInternasImpressas = true;
    e.dataBaseName = QStringLiteral("  Outra_Base ");
    // Neither job in this test is started; the constructor alone does the adjusting. For an
    // internal label the requested 4 moves to quantidadeEtiquetasInternas and the loop count
    // becomes 1.
    TGeraEtiquetaTesteira interno(e, true);
    QVERIFY(interno.etiqueta.etiquetaInterna);
    QCOMPARE(interno.quantidadeEtiquetasInternas, 4);
    QCOMPARE(interno.etiqueta.qtdEtiquetas, 1);
    QVERIFY(interno.etiqueta.Q_ParametrosAdicionais);
    // Surrounding blanks are trimmed, the case is kept.
    QCOMPARE(interno.dataBaseNameThread, QStringLiteral("Outra_Base"));

    // The record now says the opposite of the constructor argument below, which shows that the
    // argument decides.
    e.etiquetaInterna = true;
    // Only blanks counts as no name, and the job falls back to data_base.
    e.dataBaseName = QStringLiteral("   ");
    TGeraEtiquetaTesteira externo(e, false);
    QVERIFY(!externo.etiqueta.etiquetaInterna);
    // A label that is not internal loses both the update flag and the additional-parameters query,
    // though the record still carries them, and keeps its count of 4.
    QVERIFY(!externo.etiqueta.atualizarQuantidadeEtiquetasInternasImpressas);
    QVERIFY(!externo.etiqueta.Q_ParametrosAdicionais);
    QCOMPARE(externo.etiqueta.qtdEtiquetas, 4);
    QCOMPARE(externo.dataBaseNameThread, QStringLiteral("data_base"));

    // The caller's record is its own again at once.
    e.qtdEtiquetas = 9;
    QCOMPARE(externo.etiqueta.qtdEtiquetas, 4);
}

void TstTGeraEtiquetaTesteira::countZeroOrNegativeGivesOneLabel_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

void TstTGeraEtiquetaTesteira::countZeroOrNegativeGivesOneLabel()
{
    QFETCH(int, quantidade);
    QProgressBar barra;
    QStatusBar status;
    QStringList textos;
    // The status bar also signals when its text is cleared; those empty messages are left out so
    // that only the progress texts are compared.
    connect(&status, &QStatusBar::messageChanged, this, [&](const QString &t) {
        if (!t.isEmpty())
            textos << t;
    });
    TEtiqueta e = pedido(layoutCaixa(), quantidade);
    e.BarraProgressao = &barra;
    e.BarraStatus = &status;
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);
    QCOMPARE(etiquetasNaPorta(1), QStringList{QStringLiteral("CX[N1]")});
    // Both texts and the bar's maximum use the corrected count, so a request for 0 or -3 shows 1
    // de 1.
    QCOMPARE(textos, (QStringList{QStringLiteral("Etiquetas : 1 de 1"), QStringLiteral("Etiquetas Impressas: 1 de 1")}));
    QCOMPARE(barra.maximum(), 1);
    QCOMPARE(barra.value(), 1);
    QVERIFY(job.FprocessoTerminado);
}

void TstTGeraEtiquetaTesteira::boxNumberOfEachLabel_data()
{
    QTest::addColumn<QString>("numeroCaixa");
    QTest::addColumn<QStringList>("impressas");
    QTest::newRow("ISENTO is never numbered") << "ISENTO"
                                              << QStringList{"CX[ISENTO]", "CX[ISENTO]", "CX[ISENTO]"};
    QTest::newRow("isento in lower case neither") << "isento"
                                                  << QStringList{"CX[isento]", "CX[isento]", "CX[isento]"};
    QTest::newRow("an empty number is made for every label") << "" << QStringList{"CX[N1]", "CX[N2]", "CX[N3]"};
    // The given number does not use up the counter, so the second label gets N1, not N2.
    QTest::newRow("a given number serves the first label only") << "C77"
                                                                << QStringList{"CX[C77]", "CX[N1]", "CX[N2]"};
}

void TstTGeraEtiquetaTesteira::boxNumberOfEachLabel()
{
    QFETCH(QString, numeroCaixa);
    QFETCH(QStringList, impressas);
    TEtiqueta e = pedido(layoutCaixa(), 3);
    e.numeroCaixa = numeroCaixa;
    // The job owns itself from here on, so the test can check only what reaches the port and the
    // shared counters, not the job's fields.
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    QCOMPARE(etiquetasNaPorta(3), impressas);
    // Three good labels, three pauses of 800 ms with the confirmation up.
    QTRY_COMPARE(TGeraEtiquetaTesteira::trabalhosEmAndamento(), 0);
    // Read only once no job is running: the third label can be on the port before its pause has
    // been noted.
    QCOMPARE(m_esperas, (QList<int>{800, 800, 800}));
}

void TstTGeraEtiquetaTesteira::failedValidationSkipsOrEndsTheLoop_data()
{
    // When the loop goes on, the failed second label has already used up N2, so the third prints
    // N3. Without the return flag, weight and label count stay at 100 and 5.
    QTest::addColumn<bool>("retorno");
    QTest::addColumn<QStringList>("impressas");
    QTest::addColumn<double>("pesoRetorno");
    QTest::addColumn<double>("etiquetasRetorno");
    // The second label fails its checks.
    QTest::newRow("skipped, the loop goes on") << false << QStringList{"CX[N1]", "CX[N3]"} << 100.0 << 5.0;
    // Two labels are counted, the printed one and the failed one: 100 - 2 x 10 = 80 for the weight
    // and 5 - 2 = 3 for the labels. The third pass never runs.
    QTest::newRow("raw-material return ends the loop after counting it")
        << true << QStringList{"CX[N1]"} << 80.0 << 3.0;
}

void TstTGeraEtiquetaTesteira::failedValidationSkipsOrEndsTheLoop()
{
    QFETCH(bool, retorno);
    QFETCH(QStringList, impressas);
    QFETCH(double, pesoRetorno);
    QFETCH(double, etiquetasRetorno);
    TEtiqueta e = pedido(layoutCaixa(), 3);
    e.validaTesteira = true;
    e.etiquetaRetornoMateriaPrima = retorno;
    e.pesoLiquido = 10;
    e.pesoRetornoMateriaPrima = 100;
    e.qtdeEtiquetaRetorno = 5;
    TGeraEtiquetaTesteira job(e, false);
    // Changes the steps of this job alone, and has to be done before it starts. Passes are
    // numbered from 1. The step only ever clears validouEtq, so the third label printing in the
    // first row shows that the flag is set anew for each pass.
    job.passosDoTrabalho().validarEtiqueta = [](TGeraEtiquetaTesteira &j) {
        if (j.etiqueta.iteracaoEtiquetas == 2)
            j.validouEtq = false;
    };
    rodar(job);
    QCOMPARE(etiquetasNaPorta(impressas.size()), impressas);
    QCOMPARE(job.etiqueta.pesoRetornoMateriaPrima, pesoRetorno);
    QCOMPARE(job.etiqueta.qtdeEtiquetaRetorno, etiquetasRetorno);
    // A failed label gets no confirmation pause.
    QCOMPARE(m_esperas.size(), impressas.size());
    QVERIFY(job.FprocessoTerminado);
}

void TstTGeraEtiquetaTesteira::withoutPrintingEachValidPassShowsTheConfirmation()
{
    QWidget painel;
    painel.hide();
    QList<bool> visivelNaPausa;
    // Takes the place of the pause from init(). It refers to local variables, which is sound
    // because rodar() returns after the job has finished.
    TGeraEtiquetaTesteira::setEspera([&](int ms) {
        m_esperas << ms;
        // The job's thread asks the screen thread, as the test's reading of the panel must.
        TGeraEtiquetaTesteira::naTelaSincronizado([&] { visivelNaPausa << painel.isVisibleTo(nullptr); });
    });
    TEtiqueta e = pedido(layoutCaixa(), 2);
    // Nothing goes to the port, yet a pass without a failed check still counts as good and gets
    // its confirmation and its 800 ms.
    e.imprimeTesteira = false;
    e.pnlConfirmaPesagem = &painel;
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);
    QCOMPARE(visivelNaPausa, (QList<bool>{true, true}));
    // The panel is up during each pause and hidden again by the end of the job.
    QVERIFY(!painel.isVisibleTo(nullptr));
    QCOMPARE(m_esperas, (QList<int>{800, 800}));
    // Gives a stray label 300 ms to turn up; false means that none came.
    QVERIFY(!impressora()->esperarTrabalhos(1, 300));
}

void TstTGeraEtiquetaTesteira::secondaryLayoutOnlyAfterThePrimary_data()
{
    QTest::addColumn<bool>("primarioBom");
    QTest::addColumn<double>("secundario"); // 0: none; -1: the secondary layout below
    QTest::addColumn<QStringList>("impressas");
    QTest::addColumn<int>("pausas");
    // Both layouts belong to the same pass: they share the number N1 and a single pause.
    QTest::newRow("both print") << true << -1.0 << QStringList{"CX[N1]", "SEC[N1]"} << 1;
    // 0.5 is neither 0 nor the id of any layout, as ids are whole numbers. The primary label and
    // its pause come through all the same.
    QTest::newRow("a missing secondary never fails the pass") << true << 0.5 << QStringList{"CX[N1]"} << 1;
    QTest::newRow("no secondary after a failed primary") << false << -1.0 << QStringList{} << 0;
}

void TstTGeraEtiquetaTesteira::secondaryLayoutOnlyAfterThePrimary()
{
    QFETCH(bool, primarioBom);
    QFETCH(double, secundario);
    QFETCH(QStringList, impressas);
    QFETCH(int, pausas);
    // The bad primary does exist and its query is valid, but its label text is empty, so there is
    // nothing to print and the pass fails.
    const qlonglong primario = primarioBom ? layoutCaixa() : m_base->layoutNovo(QStringLiteral("select 1 as n"), QString());
    // Created in every row, even where the request does not point to it, so that its use count can
    // be checked for 0 as well.
    const qlonglong idSecundario = layoutCaixa(QStringLiteral("SEC"));
    TEtiqueta e = pedido(primario, 1);
    e.idLayoutImpressaoSecundaria = secundario < 0 ? double(idSecundario) : secundario;
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);
    if (impressas.isEmpty())
        QVERIFY(!impressora()->esperarTrabalhos(1, 300));
    else
        QCOMPARE(etiquetasNaPorta(impressas.size()), impressas);
    QCOMPARE(m_esperas.size(), pausas);
    // The use count rises only when the secondary really printed, which is the row that expects
    // two labels.
    QCOMPARE(m_base->usosLayout(idSecundario), impressas.size() > 1 ? 1 : 0);
    QCOMPARE(job.etiquetaImpressa, primarioBom);
}

void TstTGeraEtiquetaTesteira::secondCopyMarksAndUndoesTheMark_data()
{
    QTest::addColumn<bool>("imprime");
    QTest::addColumn<QString>("segundaVia");
    QTest::newRow("printed copy stays marked") << true << "1";
    QTest::newRow("failed copy is unmarked, its reason row stays") << false << "0";
}

void TstTGeraEtiquetaTesteira::secondCopyMarksAndUndoesTheMark()
{
    QFETCH(bool, imprime);
    QFETCH(QString, segundaVia);
    m_base->db.exec(QStringLiteral("insert into zorla_ven.produto (sequencial_produto, codigo_produto, descricao) values (1, '1', 'MEIA CARCAÇA');"
                                   "insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto)"
                                   " values (500, 'CX500', 1)"));
    const qlonglong layout = imprime ? layoutCaixa() : m_base->layoutNovo(QStringLiteral("select 1 as n"), QString());
    TEtiqueta e = pedido(layout, 1);
    e.numeroCaixa = QStringLiteral("CX500");
    // Asks the job to mark the lot entry as a second copy. If printing fails the mark goes back to
    // 0, but the row with the reason is kept.
    e.seta2ViaImpressa = true;
    e.idLoteEntrada = 500;
    e.idMotivoSegundaVia = 3;
    e.nomeTerminal = QStringLiteral("ETIQUETAS-TESTE");
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);
    QCOMPARE(m_base->db.scalar(QStringLiteral("select segunda_via from zorla_pcp.lote_entrada where id_lote_entrada = 500")),
             segundaVia);
    // The same row is expected in both cases, built from the request's lot 500, reason 3 and
    // terminal name.
    QCOMPARE(m_base->db.scalar(QStringLiteral("select id_lote_entrada || '/' || id_motivo_segunda_via || '/' || estacao"
                                              "  from zorla_pcp.segunda_via")),
             QStringLiteral("500/3/ETIQUETAS-TESTE"));
}

void TstTGeraEtiquetaTesteira::screenIsUpdatedOnTheScreenThread()
{
    QThread *const tela = QThread::currentThread();
    QList<QThread *> threadsDasConsultas;
    // The caller's lists: three that are simply reopened, the balance that keeps its product.
    auto lista = [&](const QString &sql) {
        auto *ds = new DataSet(m_base->conn);
        ds->setSql(sql);
        // Notes the thread of each successful opening, including the first one here, which is why
        // the list is cleared before the job runs.
        ds->afterOpen = [&](DataSet &) { threadsDasConsultas << QThread::currentThread(); };
        ds->open();
        return ds;
    };
    m_base->db.exec(QStringLiteral("create table public.saldo (codigo_produto text, quantidade int);"
                                   "insert into public.saldo values ('B', 1), ('C', 2);"
                                   "grant all on public.saldo to public"));
    std::unique_ptr<DataSet> rastreabilidade(lista(QStringLiteral("select 1 as n")));
    std::unique_ptr<DataSet> resumo(lista(QStringLiteral("select 2 as n")));
    std::unique_ptr<DataSet> pallet(lista(QStringLiteral("select * from public.saldo")));
    std::unique_ptr<DataSet> saldo(lista(QStringLiteral("select * from public.saldo order by codigo_produto")));
    // The balance stands on C, the second of two rows. Once A is inserted, C moves to index 2, so
    // the check on currentRow() tells finding the product again from merely keeping the row
    // number.
    QVERIFY(saldo->locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("C")));
    threadsDasConsultas.clear();
    // Meanwhile another product sorts in before it, and the pallet list stops opening.
    m_base->db.exec(QStringLiteral("insert into public.saldo values ('A', 3)"));
    // Reopening this list now fails, so it adds no entry to threadsDasConsultas: four lists are
    // lent, three openings are expected.
    pallet->setSql(QStringLiteral("select * from public.nao_existe"));

    QThread *threadDaMensagem = nullptr;
    // Answers at once, so that no message waits for a user, and notes which thread showed it. It
    // refers to a local variable and is therefore removed after the job.
    Dialogs::setPresenter([&](const Dialogs::Request &) {
        threadDaMensagem = QThread::currentThread();
        return Dialogs::Answer::Ok;
    });
    TEtiqueta e = pedido(layoutCaixa(), 1);
    e.Q_Rastreabilidade = rastreabilidade.get();
    e.Q_Resumo = resumo.get();
    e.Q_BuscaPallet = pallet.get();
    e.Q_SaldoProducao = saldo.get();
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);
    Dialogs::setPresenter({});

    QCOMPARE(threadsDasConsultas, (QList<QThread *>{tela, tela, tela}));
    QCOMPARE(saldo->value(QStringLiteral("CODIGO_PRODUTO")).toString(), QStringLiteral("C"));
    QCOMPARE(saldo->currentRow(), 2);
    QCOMPARE(test::mensagensDoChao().size(), 1);
    QCOMPARE(test::mensagensDoChao().at(0).text, QStringLiteral("Problemas com a impressão da Etiqueta Pallet!"));
    QCOMPARE(test::mensagensDoChao().at(0).fontSize, 20);
    QCOMPARE(threadDaMensagem, tela);
    // The failed pallet list costs a message, not the label.
    QCOMPARE(etiquetasNaPorta(1), QStringList{QStringLiteral("CX[N1]")});

    // A balance that comes back empty is closed.
    m_base->db.exec(QStringLiteral("delete from public.saldo"));
    // The same request again, now with no product left to go back to.
    TGeraEtiquetaTesteira segundo(e, false);
    rodar(segundo);
    QVERIFY(!saldo->isActive());
}

void TstTGeraEtiquetaTesteira::nullScreenReferencesAreSkipped()
{
    TEtiqueta e = pedido(layoutCaixa(), 2);
    {
        // References the caller lent and then freed before the job reached them.
        auto *barra = new QProgressBar;
        auto *painel = new QWidget;
        auto *consulta = new DataSet(m_base->conn);
        e.BarraProgressao = barra;
        e.pnlConfirmaPesagem = painel;
        e.Q_Resumo = consulta;
        // Deleted after being assigned, and nothing here sets the fields to null: the request's
        // references have to notice the deletion themselves.
        delete barra;
        delete painel;
        delete consulta;
    }
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    QCOMPARE(etiquetasNaPorta(2), (QStringList{QStringLiteral("CX[N1]"), QStringLiteral("CX[N2]")}));
    QTRY_COMPARE(TGeraEtiquetaTesteira::trabalhosEmAndamento(), 0);
}

void TstTGeraEtiquetaTesteira::silentAbortEndsTheJobAndReleasesTheLock()
{
    // The primary layout does not exist: its message, and the job ends at the first label.
    TEtiqueta e = pedido(987654, 3);
    TGeraEtiquetaTesteira job(e, false);
    rodar(job);
    QVERIFY(job.FprocessoTerminado);
    // Three labels were asked for, but the loop stops in the first pass instead of trying the
    // missing layout three times.
    QCOMPARE(job.etiqueta.iteracaoEtiquetas, 1);
    QCOMPARE(test::mensagensDoChao().size(), 1);
    QCOMPARE(test::mensagensDoChao().at(0).text, QStringLiteral("Verifique a existência do Layout Informado(987654)!"));
    QVERIFY(m_esperas.isEmpty());
    // The lock was given back: the next port job prints.
    QVERIFY(TFixCriticalSection::travaEtiquetas().TryEnter());
    // Given back at once, or the port jobs of the later tests would wait for it.
    TFixCriticalSection::travaEtiquetas().Leave();
}

void TstTGeraEtiquetaTesteira::portJobsNeverInterleave()
{
    // Pauses long enough that two unguarded jobs would take turns on the port.
    m_esperaReal = 40;
    TEtiqueta a = pedido(layoutCaixa(QStringLiteral("A")), 3);
    TEtiqueta b = pedido(layoutCaixa(QStringLiteral("B")), 3);
    // ISENTO keeps the counter out of it, so all labels of one job are alike and only the prefix
    // tells the jobs apart.
    a.numeroCaixa = b.numeroCaixa = QStringLiteral("ISENTO");
    TGeraEtiquetaTesteira::CriarEtq(a, false);
    TGeraEtiquetaTesteira::CriarEtq(b, false);
    const QStringList linhas = etiquetasNaPorta(6);
    QCOMPARE(linhas.size(), 6);
    QString ordem;
    // The first letter names the job, so A[ISENTO] adds an A. Either job may get the lock first,
    // but its three labels must stay together, pauses included: the lock covers the whole job, not
    // one label.
    for (const QString &l : linhas)
        ordem += l.left(1);
    QVERIFY2(ordem == QLatin1String("AAABBB") || ordem == QLatin1String("BBBAAA"), qPrintable(ordem));
}

void TstTGeraEtiquetaTesteira::spoolerJobsDoNotWaitForTheLabelLock()
{
    const QString arquivo = m_pasta.filePath(QStringLiteral("spool.zpl"));
    QFile::remove(arquivo);
    TFixCriticalSection::travaEtiquetas().Enter(); // a port job holds the port
    TEtiqueta porta = pedido(layoutCaixa(QStringLiteral("P")), 1);
    TEtiqueta spool = pedido(layoutCaixa(QStringLiteral("S")), 1, arquivo);
    spool.usaSpoolImpressora = true;
    // Started first, yet it stops at the lock before taking a box number. The spooler job
    // therefore gets N1 and this one N2 after the lock is released.
    TGeraEtiquetaTesteira::CriarEtq(porta, false);
    TGeraEtiquetaTesteira::CriarEtq(spool, false);
    QTRY_COMPARE_WITH_TIMEOUT(lerArquivo(arquivo), QByteArray("S[N1]\r\n"), 10000);
    // The port job must still be waiting while the spooler job has already printed.
    QVERIFY(!impressora()->esperarTrabalhos(1, 300));
    TFixCriticalSection::travaEtiquetas().Leave();
    QCOMPARE(etiquetasNaPorta(1), QStringList{QStringLiteral("P[N2]")});
}

void TstTGeraEtiquetaTesteira::jobStatementsWaitForTheScreensTransaction_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("screen rolls back") << false;
    QTest::newRow("screen commits") << true;
}

void TstTGeraEtiquetaTesteira::jobStatementsWaitForTheScreensTransaction()
{
    QFETCH(bool, confirma);
    const QString arquivo = m_pasta.filePath(QStringLiteral("durante.zpl"));
    QFile::remove(arquivo);
    const qlonglong layout = layoutCaixa();
    // Table and layout are made before the transaction opens, so neither ending of it can take
    // them away. The grant lets the screen's session write to the table.
    m_base->db.exec(QStringLiteral("create table public.acao_tela (n int); grant all on public.acao_tela to public"));

    // A screen action in progress on the shared session.
    m_base->conn.startTransaction();
    Query q(m_base->conn);
    q.setSql(QStringLiteral("insert into public.acao_tela values (1)"));
    q.exec();
    // The total keeps growing from job to job, so only the difference counts.
    const qint64 esperaAntes = SessaoEtiqueta::esperaAcumuladaMs();
    // With a file as its target, the moment of printing can be seen by whether the file exists.
    TGeraEtiquetaTesteira::CriarEtq(pedido(layout, 1, arquivo), false);
    QTest::qWait(400);
    // The job has not printed: its first statement waits for the action to end.
    QVERIFY(!QFile::exists(arquivo));
    QCOMPARE(m_base->usosLayout(layout), 0);
    if (confirma)
        m_base->conn.commit();
    else
        m_base->conn.rollback();
    QTRY_COMPARE_WITH_TIMEOUT(lerArquivo(arquivo), QByteArray("CX[N1]\r\n"), 10000);
    QTRY_COMPARE(TGeraEtiquetaTesteira::trabalhosEmAndamento(), 0);
    // The action was held open for about 400 ms after the start; asking for 300 leaves room for
    // the job's thread to get to its first statement.
    QVERIFY(SessaoEtiqueta::esperaAcumuladaMs() - esperaAntes >= 300);
    // The job's own write stands on its own whatever the screen did with its action.
    QCOMPARE(m_base->usosLayout(layout), 1);
    // The screen's row follows the screen's choice, 1 after a commit and 0 after a rollback, while
    // the use count above is 1 both times.
    QCOMPARE(m_base->db.scalar(QStringLiteral("select count(*) from public.acao_tela")),
             confirma ? QStringLiteral("1") : QStringLiteral("0"));
    // The job must also leave the shared session without an open transaction.
    QVERIFY(!m_base->conn.inTransaction());
}

void TstTGeraEtiquetaTesteira::layoutMissingWhileTheScreenRunsStatements()
{
    // The screen thread runs statements back to back on the shared session (a pH reading landing
    // on the sheet, the sheet reloading): the job can take the session only between two of them,
    // and the screen's next one then waits for it. A job that went on to wait for the screen
    // with the session still held (its layout-missing message) would stop both for good; the
    // watchdog ends such a run instead of letting the suite hang.
    std::atomic<bool> terminou{false};
    std::thread vigia([&] {
        for (int i = 0; i < 300 && !terminou; ++i)
            QThread::msleep(100);
        if (!terminou) {
            fprintf(stderr, "FAIL: the label job and the screen thread wait for each other\n");
            std::abort();
        }
    });
    TGeraEtiquetaTesteira::CriarEtq(pedido(987654, 1), false);
    QElapsedTimer tempo;
    tempo.start();
    int consultas = 0;
    while (TGeraEtiquetaTesteira::trabalhosEmAndamento() > 0 && tempo.elapsed() < 20000) {
        // ~150 ms of statements with no event handled in between, then the screen's events.
        QElapsedTimer rajada;
        rajada.start();
        while (rajada.elapsed() < 150) {
            Query q(m_base->conn);
            q.setSql(QStringLiteral("select count(*) from zorla_ven.layout_exp"));
            q.open();
            ++consultas;
            QThread::usleep(200);
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    terminou = true;
    vigia.join();
    QCOMPARE(TGeraEtiquetaTesteira::trabalhosEmAndamento(), 0);
    QVERIFY(consultas > 10);
    QCOMPARE(test::mensagensDoChao().size(), 1);
    QCOMPARE(test::mensagensDoChao().at(0).text, QStringLiteral("Verifique a existência do Layout Informado(987654)!"));
}

void TstTGeraEtiquetaTesteira::stoppingTheJobsFreesAJobHeldByAPort()
{
    // A printer that stops reading holds a job's label on the port (a limit far beyond the test's
    // patience), and two more jobs wait for the port behind it.
    PortaImpressora::setPrazoEscritaMs(120000);
    impressora()->pausar(true);
    const qlonglong layout = layoutCaixa();
    for (int i = 0; i < 3; ++i)
        TGeraEtiquetaTesteira::CriarEtq(pedido(layout, 2), false);
    QTest::qWait(500);
    QCOMPARE(TGeraEtiquetaTesteira::trabalhosEmAndamento(), 3);

    QElapsedTimer tempo;
    tempo.start();
    QVERIFY(TGeraEtiquetaTesteira::encerrarTrabalhos(20000));
    QVERIFY2(tempo.elapsed() < 5000, qPrintable(QString::number(tempo.elapsed())));
    QCOMPARE(TGeraEtiquetaTesteira::trabalhosEmAndamento(), 0);
    // Nobody is left to read a message while the module goes.
    QCOMPARE(test::mensagensDoChao().size(), 0);

    // Nothing of the given-up label reaches the printer when it reads again, and ports work
    // again for the next jobs.
    PortaImpressora::setPrazoEscritaMs(0);
    impressora()->pausar(false);
    QVERIFY(!impressora()->esperarTrabalhos(1, 700));
    TEtiqueta e = pedido(layout, 1);
    e.numeroCaixa = QStringLiteral("ISENTO");
    TGeraEtiquetaTesteira::CriarEtq(e, false);
    QCOMPARE(etiquetasNaPorta(1), QStringList{QStringLiteral("CX[ISENTO]")});
}

// Supplies the application object that the widgets and the event loop depend on. The .moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstTGeraEtiquetaTesteira)
#include "tst_TGeraEtiquetaTesteira.moc"

// The weighing loop and the save rules of the half rows against the real ERP database: what a
// station stores, what it refuses, and what it must never store.
#include "phsheet_estacao.h"

#include "db/DatabaseRoutines.h"
#include "devices/TBalanca.h"
#include "dialogs/Dialogs.h"
#include "ph/sheet/TDispositivosPesagem.h"
#include "ph/sheet/TEscolhaBalanca.h"
#include "ph/sheet/TLeitorDialogo.h"

#include "BarcodeReaderSimulator.h"
#include "PhMeterSimulator.h"
#include "StationSimulator.h"

#include "devices/ComPort.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

using namespace zorla;
using namespace zorla::test;

namespace {

const char *kOperador = "zorla_operador";
// Computed during static initialization, before main has created the application object.
const QString kSenhaOperador = TestDatabase::demoPassword(QStringLiteral("zorla_operador"));
// The tests reach other animals by adding to this key (+1, +2, +3, +7), so the plant they load
// must hold those keys too.
const qlonglong kAnimal = 12345678;

// Gives an empty text when nothing was shown, so that a comparison fails with a readable
// difference and last() is never called on an empty list.
QString ultimaMensagem()
{
    const auto shown = Dialogs::shown();
    return shown.isEmpty() ? QString() : shown.last().text;
}

// Positional frames as the test station's item is configured: weight in 7 digits with 3
// decimals at position 3, "E" at position 2 when stable.
QString quadro(double kg, bool estavel)
{
    // A stable 350.4 kg becomes 350400, padded to 0350400: one start byte, E, the seven digits,
    // one end byte. Rounding instead of truncating keeps a binary fraction just under the value
    // from losing a gram. The positions must stay in step with configurarBalancaTeste.
    return QStringLiteral("\x02%1%2\x03").arg(estavel ? QLatin1Char('E') : QLatin1Char('O'))
        .arg(qRound64(kg * 1000), 7, 10, QLatin1Char('0'));
}

// Describes to the scale object the frame that quadro writes; a change in one needs the same
// change in the other. With these settings a single stable frame is enough to store a weight,
// which dialogoSobreAPesagem relies on when it sends 301.5 once.
void configurarBalancaTeste(TBalanca &b)
{
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(7);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(1);
    b.setQuantidadeVerificacoesPeso(0);
}

QString quarteios(const TestDatabase &db)
{
    // Gives the count, a colon and the halves, such as "1:12345679/2". Without the coalesce an
    // empty table would make string_agg null, and with it the whole text; this way it reads "0:".
    return db.scalar(QStringLiteral("select count(*) || ':' || coalesce(string_agg(id_registro_abate || '/' || banda, ','"
                                    " order by id_registro_abate, banda), '') from zorla_pcp.quarteio"));
}

// A dialog over the sheet that the operator ends, or that fails half way (its failure goes on to
// the sheet's failure handler).
struct DialogoFalhou : std::runtime_error
{
    // A type of its own lets the tests check that this very exception comes out of the code that
    // ran the dialog, and not some other failure.
    DialogoFalhou() : std::runtime_error("the dialog failed") {}
};

} // namespace

// Tests that need the ERP each load a fresh TestDatabase and open their Estacao on it, so expected
// counts are absolute and no rows pass from one test to the next. The tests of thresholds and
// display use a TCapturaPesagem over a Connection that is never opened. What the tests do share is
// the process: the Dialogs log, which init empties, and the default locale.
class TstPhSheetCaptura : public QObject
{
    Q_OBJECT

    enum Preparo { Normal, PesagemFechada, SemOrdem, SemPeso, FolhaNaoPesa, TaraVazia, TaraIlegivel };
    // ErpRecusa makes the trigger raise its own message; ErroDoServidor makes it blank a required
    // weight, so that the server itself raises the error. The value travels through the data table
    // as an int.
    enum FalhaErp { ErpRecusa, ErroDoServidor };

private slots:
    void initTestCase()
    {
        // The weight texts follow the default locale. exibicaoTara changes it and has to put this
        // one back.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // QTest calls this before each test function and again before each data row, so message counts
    // start from zero and no queued answer is left over from an earlier row.
    void init() { Dialogs::clearShown(); Dialogs::clearNextAnswers(); }

    // Follows four halves from barcode to stored record through raw scale frames, then compares
    // the sheet's row and the quartering record of each with the weights sent in.
    void cicloCompletoComPesagemAutomatica()
    {
        TestDatabase db;
        carregarPlanta(db);
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        TBalanca balanca;
        configurarBalancaTeste(balanca);
        e.captura.balanca = &balanca;
        e.captura.pesagemAutomatica = true;
        // The weighing must be open before the first code is read; recusas shows a read with it
        // closed being refused.
        e.captura.alternarPesagem();
        QVERIFY(e.captura.pesagemAberta());

        struct Meia { qlonglong id; int banda; double bruto; double tara; };
        // Gross weight and the tare expected for it. The tare is not handed to the capture: it
        // must come from reading the half, and the last animal differs so that a tare kept from
        // the half before would show.
        const QList<Meia> meias = {
            {kAnimal, 1, 350.4, 12.5}, {kAnimal, 2, 348.0, 12.5}, {kAnimal + 1, 2, 301.25, 12.5},
            {kAnimal + 7, 1, 290.0, 10.0}, // species without a tare group: the company tare
        };
        int gravadas = 0;
        connect(&e.captura, &TCapturaPesagem::pesagemGravada, this, [&gravadas] { ++gravadas; });
        for (const Meia &m : meias) {
            e.ler(codigoCarcaca(m.id, m.banda));
            QCOMPARE(e.captura.exibicao().mensagemLeitura, QStringLiteral("Aguardando Pesagem Carcaça..."));
            // The tare is already settled by the read, before a frame arrives.
            QCOMPARE(e.captura.tara(), m.tara);
            // the half swings onto the hook, settles, is confirmed, and is taken off
            e.captura.processarLeituraBalanca(quadro(m.bruto - 40, false));
            // The full weight is there but still swinging; it must not be stored until the frame
            // is marked stable.
            e.captura.processarLeituraBalanca(quadro(m.bruto, false));
            e.captura.processarLeituraBalanca(quadro(m.bruto, true));
            e.captura.processarLeituraBalanca(quadro(m.bruto, true)); // still on the scale: no second weighing
            QCOMPARE(e.captura.exibicao().mensagemLeitura, QStringLiteral("Aguardando Leitura da Carcaça..."));
            // An emptied scale re-arms the capture. Without this frame the next half in the loop
            // could not be confirmed, because a stable heavy weight alone does not re-arm it.
            e.captura.processarLeituraBalanca(quadro(0, true));
        }
        // Checked before the database, so that a refusal shows up with its message and not merely
        // as a missing row.
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        QCOMPARE(gravadas, meias.size());

        for (const Meia &m : meias) {
            const QString onde = QStringLiteral(" from zorla_pec.historico_abertura_camara_item where id_registro_abate = %1 and banda = %2")
                                     .arg(m.id).arg(m.banda);
            QCOMPARE(db.scalar(QStringLiteral("select peso_bruto::text") + onde), QString::number(m.bruto, 'f', 3));
            // Net is gross less tare: 350.4 - 12.5 must read 337.900. Three decimals are written
            // out because the column is compared as text.
            QCOMPARE(db.scalar(QStringLiteral("select peso_liquido::text") + onde), QString::number(m.bruto - m.tara, 'f', 3));
            QCOMPARE(db.scalar(QStringLiteral("select tara::text") + onde), QString::number(m.tara, 'f', 3));
            QCOMPARE(db.scalar(QStringLiteral("select usuario_pesagem") + onde), QString::fromLatin1(kOperador));
            QCOMPARE(db.scalar(QStringLiteral("select tipo_pesagem") + onde), QStringLiteral("B"));
            QCOMPARE(db.scalar(QStringLiteral("select nome_terminal") + onde), QStringLiteral("ESTACAO-TESTE"));
            QCOMPARE(db.scalar(QStringLiteral("select id_tabela_pcp_tendal") + onde), QStringLiteral("500"));
            const QString q = QStringLiteral(" from zorla_pcp.quarteio where id_registro_abate = %1 and banda = %2")
                                  .arg(m.id).arg(m.banda);
            QCOMPARE(db.scalar(QStringLiteral("select count(*)") + q), QStringLiteral("1"));
            // In SQL one null part makes the whole joined text null, so this comparison also
            // proves that none of the joined columns was left empty.
            QCOMPARE(db.scalar(QStringLiteral("select peso_liquido::text || '/' || peso_bruto::text || '/' || tara::text"
                                              " || '/' || id_tabela_pcp || '/' || tipo_pesagem || '/' || nome_terminal"
                                              " || '/' || usuario_criacao || '/' || (data_estorno is null)") + q),
                     QStringLiteral("%1/%2/%3/500/B/ESTACAO-TESTE/%4/true")
                         .arg(m.bruto - m.tara, 0, 'f', 3).arg(m.bruto, 0, 'f', 3).arg(m.tara, 0, 'f', 3)
                         .arg(QString::fromLatin1(kOperador)));
        }
        // Counts the whole table, so a second record from the repeated stable frame would be seen
        // even under another key.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QString::number(meias.size()));
        // the first weighing opened the chamber
        QVERIFY(!db.scalar(QStringLiteral("select data_abertura_camara from zorla_pec.historico_abertura_camara")).isEmpty());
    }

    // Each row pairs a preparation and a code with the exact message expected. The preparation
    // spoils one condition only, so that message can have no other cause.
    void recusas_data()
    {
        QTest::addColumn<int>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("barcode read with the weighing closed") << int(PesagemFechada) << codigoCarcaca(kAnimal, 1)
            << "É Necessário Abrir a Pesagem! ";
        QTest::newRow("position 15 not a digit") << int(Normal) << QStringLiteral("R0000012345678A1")
            << "Código de Barras inválido! ";
        QTest::newRow("no leading R") << int(Normal) << QStringLiteral("X000001234567811")
            << "O Código de Barras deve ter 16 posições! ";
        QTest::newRow("15 positions") << int(Normal) << QStringLiteral("R00000123456781")
            << "O Código de Barras deve ter 16 posições! ";
        QTest::newRow("origin 4") << int(Normal) << codigoCarcaca(kAnimal, 1, 4)
            << "Código de Barras com Origem (4) Inválida!";
        QTest::newRow("half 3") << int(Normal) << codigoCarcaca(kAnimal, 3)
            << "Código de Barras com Banda (3) Inválida!";
        QTest::newRow("half weighed before, at identification") << int(Normal) << codigoCarcaca(kAnimal + 2, 1)
            << "Carcaça já Pesada!";
        // The code is well formed, so the refusal must come from looking the animal up among the
        // rows of this opening.
        QTest::newRow("animal of another chamber opening") << int(Normal) << codigoCarcaca(999, 1)
            << "Registro Abate não localizado para Câmara e Data Abate selecionado!!!";
        QTest::newRow("no active tendal order") << int(SemOrdem) << codigoCarcaca(kAnimal, 1)
            << "Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção Tendal ativa  para a empresa 1 !";
        // No frame is sent in this case: confirmar is called directly after the read.
        QTest::newRow("no weight") << int(SemPeso) << codigoCarcaca(kAnimal, 1) << "É Necessário Informar o Peso!";
        // The same weighed half as two rows above the missing order, but with folhaPesa off
        // identification lets it through, and the refusal comes only when the weight is confirmed.
        QTest::newRow("half weighed before, at confirmation") << int(FolhaNaoPesa) << codigoCarcaca(kAnimal + 2, 1)
            << "Carcaça já Pesada, É necessário Fazer o estorno da Mesma!";
        QTest::newRow("tare field emptied") << int(TaraVazia) << codigoCarcaca(kAnimal, 1)
            << TCapturaPesagem::mensagemTaraInvalida();
        QTest::newRow("tare field not a number") << int(TaraIlegivel) << codigoCarcaca(kAnimal, 1)
            << TCapturaPesagem::mensagemTaraInvalida();
    }
    // Whatever the reason for a refusal, the outcome must be the same: one floor message,
    // confirmation disabled, the weighing left as it was and no stored row changed.
    void recusas()
    {
        QFETCH(int, preparo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        TestDatabase db;
        carregarPlanta(db);
        // animal +2 half 1 was weighed by another station before this sheet was opened
        pesarPorFora(db, kAnimal + 2, 1);
        // Giving the running order an end time leaves none active. It has to happen before the
        // sheet is opened and the weighing started.
        if (preparo == SemOrdem)
            db.exec(QStringLiteral("update zorla_pcp.historico_horas_tabela_pcp set data_fim = localtimestamp(0)"));
        // One hash over all item rows in a set order. It is taken after the outside weighing, so
        // that change belongs to the starting state and only the sheet's own writes could alter
        // it.
        const QString antes = db.scalar(QStringLiteral(
            "select md5(string_agg(t::text, ',' order by id_hist_abertura_camara_item)) from zorla_pec.historico_abertura_camara_item t"));

        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        e.captura.pesagemAutomatica = true;
        e.captura.folhaPesa = preparo != FolhaNaoPesa;
        if (preparo != PesagemFechada)
            e.captura.alternarPesagem();
        const qlonglong linhaAntes = e.itens.itens().currentRow();
        // Drops whatever opening the sheet showed, so the count of one below covers the read and
        // the weight alone.
        Dialogs::clearShown();

        // For a bad code the refusal happens here. The stable 340 that follows must then add no
        // second message.
        e.ler(codigo);
        // what the user typed over the tare the sheet put in the field
        if (preparo == TaraVazia)
            e.captura.setTaraTexto(QString());
        else if (preparo == TaraIlegivel)
            e.captura.setTaraTexto(QStringLiteral("12,5kg"));
        if (preparo == SemPeso)
            e.captura.confirmar();
        else
            e.captura.aplicarLeituraBalanca(340, true);

        // Some expected texts end in a blank that the shown text does not carry, hence the trim.
        QCOMPARE(ultimaMensagem(), mensagem.trimmed());
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().last().kind, Dialogs::Kind::FloorMessage);
        QCOMPARE(Dialogs::shown().last().fontSize, 27);
        QVERIFY(!e.captura.exibicao().confirmaHabilitado);
        // The one record is the half weighed from outside before the sheet opened.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("1"));
        QCOMPARE(db.scalar(QStringLiteral(
                     "select md5(string_agg(t::text, ',' order by id_hist_abertura_camara_item)) from zorla_pec.historico_abertura_camara_item t")),
                 antes);
        // A refusal must not close the weighing, or the operator would have to open it again after
        // each bad read.
        QVERIFY(e.captura.pesagemAberta() || preparo == PesagemFechada);
        // With the weighing closed or a code of the wrong length, the row lookup must not be
        // reached. Other cases may move to the half, so they are not compared.
        if (preparo == PesagemFechada || codigo.size() != 16)
            QCOMPARE(e.itens.itens().currentRow(), linhaAntes);
    }

    // Two rules meet at 20 kg. An unstable weight re-arms only below 20, a stable one at 20 as
    // well; confirming needs a stable weight of at least 20 and an armed capture. A stable 20
    // therefore satisfies both in one frame, while 19.9 can never be confirmed.
    void limiarNovaPesagem_data()
    {
        QTest::addColumn<double>("bruto");
        QTest::addColumn<bool>("estavel");
        QTest::addColumn<bool>("rearma");
        QTest::addColumn<bool>("habilita");
        QTest::newRow("stable 20 re-arms and enables in the same frame") << 20.0 << true << true << true;
        QTest::newRow("stable 19.9 only re-arms") << 19.9 << true << true << false;
        QTest::newRow("unstable 20 neither re-arms nor enables") << 20.0 << false << false << false;
        QTest::newRow("unstable 19.9 re-arms (scale emptied while swinging)") << 19.9 << false << true << false;
        QTest::newRow("stable 350 without an emptied scale stays disabled") << 350.0 << true << false << false;
        QTest::newRow("stable 0 re-arms, nothing to confirm") << 0.0 << true << true << false;
    }
    void limiarNovaPesagem()
    {
        QFETCH(double, bruto);
        QFETCH(bool, estavel);
        QFETCH(bool, rearma);
        QFETCH(bool, habilita);
        // Never opened: working out the display and the confirmation state must not need a
        // session.
        Connection semSessao(QStringLiteral("limiar"));
        TItensDigitacaoPH itens(semSessao);
        TCapturaPesagem c(itens);
        // Sets by hand the state of a half that was read while the scale had not been emptied
        // since the last weighing, so any re-arming comes from the single frame below.
        c.Pesando = true;
        c.leuEtiqueta = true;
        c.Nova_Pesagem = false;
        c.aplicarLeituraBalanca(bruto, estavel);
        QCOMPARE(c.Nova_Pesagem, rearma);
        QCOMPARE(c.exibicao().confirmaHabilitado, habilita);
        QCOMPARE(c.exibicao().ledConfirmacao, habilita);
    }

    void exibicaoTara_data()
    {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QStringList>("textos");
        // 350 less 12.5 leaves 337.5. The tare is shown with a minus sign, although setTara
        // receives it as a positive number.
        QTest::newRow("Brazilian station") << QLocale(QLocale::Portuguese, QLocale::Brazil)
                                           << QStringList{"350,000", "-12,500", "337,500"};
        QTest::newRow("point station, no grouping") << QLocale::c() << QStringList{"350.000", "-12.500", "337.500"};
    }
    void exibicaoTara()
    {
        QFETCH(QLocale, local);
        QFETCH(QStringList, textos);
        // Changed before the capture exists, so that every text it produces is formatted under the
        // row's locale.
        QLocale::setDefault(local);
        Connection semSessao(QStringLiteral("tara"));
        TItensDigitacaoPH itens(semSessao);
        TCapturaPesagem c(itens);
        c.setTara(12.5);
        c.Pesando = true;
        c.aplicarLeituraBalanca(350, true);
        // Put back before the first comparison: a failing QCOMPARE returns at once and would leave
        // the row's locale to the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE((QStringList{c.exibicao().valorBruto, c.exibicao().valorTara, c.exibicao().valorLiquido}), textos);
        // The weight to be stored is a number and stays the same under both locales.
        QCOMPARE(c.Peso_Gravar, 337.5);
    }

    // No half has been read here, so even a stable, valid frame must leave the weight, the display
    // and the re-arming untouched.
    void framesSemCarcacaIgnorados()
    {
        Connection semSessao(QStringLiteral("ignorados"));
        TItensDigitacaoPH itens(semSessao);
        TCapturaPesagem c(itens);
        TBalanca b;
        configurarBalancaTeste(b);
        c.balanca = &b;
        c.processarLeituraBalanca(quadro(350, true));
        QCOMPARE(c.Peso_Gravar, 0.0);
        QCOMPARE(c.exibicao().valorBruto, QString());
        QVERIFY(!c.Nova_Pesagem);
    }

    // The first pH of a half moves the collection times on the header in memory; they reach the
    // database only with the next save of the header. The database is therefore one step behind
    // the sheet throughout this test.
    void primeiroPHMoveColeta()
    {
        TestDatabase db;
        carregarPlanta(db);
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        DataSet &itens = e.itens.itens();
        // A failed QVERIFY in here returns from the lambda alone: the test is marked as failed but
        // carries on with the next step.
        auto digitarPH = [&](int linha, double ph) {
            itens.setCurrentRow(linha);
            itens.edit();
            itens.setValue(QStringLiteral("VALOR_PH"), ph);
            QVERIFY(e.itens.postar());
        };
        // Reads the stored times to the second, to set them against the header held by the sheet.
        const QString cabecalho = QStringLiteral(
            "select to_char(data_inicio_coleta, 'HH24:MI:SS') || ' ' || to_char(data_fim_coleta, 'HH24:MI:SS')"
            "  from zorla_pec.historico_abertura_camara");

        digitarPH(0, 5.8);
        const QDateTime inicio = e.cabecalho.value(QStringLiteral("DATA_INICIO_COLETA")).toDateTime();
        QVERIFY(inicio.isValid());
        // The first pH of the opening is start and end at once.
        QCOMPARE(e.cabecalho.value(QStringLiteral("DATA_FIM_COLETA")).toDateTime(), inicio);
        QCOMPARE(db.scalar(QStringLiteral("select valor_ph::text from zorla_pec.historico_abertura_camara_item"
                                          " where id_hist_abertura_camara_item = %1")
                               .arg(itens.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")).toLongLong())),
                 QStringLiteral("5.80"));

        // The times are compared in whole seconds, so more than a second has to pass for the end
        // to become later than the start.
        QThread::msleep(1100);
        digitarPH(3, 6.1);  // saves the header first, then moves only the end
        const QDateTime fim = e.cabecalho.value(QStringLiteral("DATA_FIM_COLETA")).toDateTime();
        QCOMPARE(e.cabecalho.value(QStringLiteral("DATA_INICIO_COLETA")).toDateTime(), inicio);
        QVERIFY(fim > inicio);
        // The stored end still equals the start: the header was saved as it stood before this pH
        // moved its end.
        QCOMPARE(db.scalar(cabecalho), inicio.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                                           + inicio.toString(QStringLiteral("HH:mm:ss")));

        QThread::msleep(1100);
        // This post still saves the waiting header, so the end set by the pH before it is now
        // stored, but it sets no new one.
        digitarPH(3, 6.3);  // a changed pH is no first pH
        QCOMPARE(e.cabecalho.value(QStringLiteral("DATA_FIM_COLETA")).toDateTime(), fim);
        QCOMPARE(db.scalar(cabecalho), inicio.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                                           + fim.toString(QStringLiteral("HH:mm:ss")));
    }

    void conferirOutraBanda_data()
    {
        QTest::addColumn<bool>("quarteada");
        QTest::newRow("flag reaches half 2 of the animal") << false;
        QTest::newRow("quartered animal refuses the flag") << true;
    }
    // The flag is set from half 1 and must reach half 2 as well. In the refused case the quartered
    // half is the other one, so a check of the current row alone would not be enough.
    void conferirOutraBanda()
    {
        QFETCH(bool, quarteada);
        TestDatabase db;
        carregarPlanta(db);
        if (quarteada)
            pesarPorFora(db, kAnimal, 2);
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        // alterarConferir works on the current row, so the sheet has to stand on half 1 first.
        QVERIFY(e.itens.localizar(kAnimal, 1));
        QCOMPARE(e.itens.alterarConferir(1), !quarteada);
        // Joins the flags of both halves in order, with null counted as 0, so "1,1" means that
        // both were stored.
        const QString flags = db.scalar(QStringLiteral(
            "select string_agg(coalesce(conferir_pesagem, 0)::text, ',' order by banda)"
            "  from zorla_pec.historico_abertura_camara_item where id_registro_abate = %1").arg(kAnimal));
        QCOMPARE(flags, quarteada ? QStringLiteral("0,0") : QStringLiteral("1,1"));
        // The sheet's own row must agree with the database; after a refusal it may not keep a flag
        // that was never stored.
        QCOMPARE(e.itens.itens().value(QStringLiteral("CONFERIR_PESAGEM")).toInt(), quarteada ? 0 : 1);
        QCOMPARE(Dialogs::shownTexts(),
                 quarteada ? QStringList{"Operação não permitida! Carcaça já foi quarteada ou conferida a pesagem!"}
                           : QStringList());
        // no other animal was touched
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item"
                                          " where conferir_pesagem = 1 and id_registro_abate <> %1").arg(kAnimal)),
                 QStringLiteral("0"));
    }

    // Marking rows is a matter of the sheet alone: no statement sent, no row left pending, the
    // cursor back where it was.
    void marcacaoEmMassaNaoGrava()
    {
        TestDatabase db;
        carregarPlanta(db);
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        DataSet &itens = e.itens.itens();
        itens.setCurrentRow(2);
        const QString antes = db.scalar(QStringLiteral(
            "select md5(string_agg(t::text, ',' order by id_hist_abertura_camara_item)) from zorla_pec.historico_abertura_camara_item t"));
        // Counting statements catches writes that change nothing, which the hash of the rows would
        // miss.
        const quint64 comandos = e.conexao.statementCount();

        // Selecting sets every row to 1 and two inversions cancel out, so all rows must end at 1
        // whatever they held before.
        e.itens.marcar(TItensDigitacaoPH::Marcacao::Selecionar);
        e.itens.marcar(TItensDigitacaoPH::Marcacao::Inverter);
        e.itens.marcar(TItensDigitacaoPH::Marcacao::Inverter);

        QCOMPARE(e.conexao.statementCount(), comandos);
        QCOMPARE(itens.currentRow(), 2);
        QVERIFY(!itens.updatesPending());
        // Reads by row index instead of moving the cursor, so the check itself does not disturb
        // the current row.
        for (int i = 0; i < itens.recordCount(); ++i)
            QCOMPARE(itens.valueAt(i, itens.fieldByName(QStringLiteral("SELECIONADO")).index()).toInt(), 1);
        // Both switches must be back in their resting state after the marking, or later pH changes
        // would be handled as if it were still going on.
        QVERIFY(e.itens.atualizandoPH);
        QVERIFY(!e.itens.selecionandoRegistros());
        // a later pH save writes its own row and nothing of the marks
        itens.edit();
        itens.setValue(QStringLiteral("VALOR_PH"), 5.9);
        QVERIFY(e.itens.postar());
        // Exactly one row holds a pH, although every row was marked before the save.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item where valor_ph is not null")),
                 QStringLiteral("1"));
        QVERIFY(antes != db.scalar(QStringLiteral(
            "select md5(string_agg(t::text, ',' order by id_hist_abertura_camara_item)) from zorla_pec.historico_abertura_camara_item t")));
    }

    // A confirmation whose ERP call fails after a first pH left its collection times waiting on
    // the header: the chamber's opening and those times are stored first, committed on their own
    // (read back by another session); nothing of the weighing is committed, the warning gives the
    // ERP's words for the failure, and the half can be weighed again once the fault is gone. The
    // opening is saved once: neither the refused retry nor the weighing that finally stores save
    // it again.
    void confirmacaoFalhaDesfazTudo_data()
    {
        QTest::addColumn<int>("falha");
        QTest::newRow("the ERP refuses the quartering record") << int(ErpRecusa);
        QTest::newRow("a raw server error, shown in the ERP's words") << int(ErroDoServidor);
    }
    // Separates two commits: the opening of the chamber, which survives the failure, and the
    // weighing, which must vanish whole. The counting trigger shows how often the first one
    // happened across three attempts.
    void confirmacaoFalhaDesfazTudo()
    {
        QFETCH(int, falha);
        TestDatabase db;
        carregarPlanta(db);
        // the ERP stores the weights first and then fails on the quartering record
        db.exec(falha == ErpRecusa
                    ? QStringLiteral("create function public.falha_quarteio() returns trigger language plpgsql as $$"
                                     " begin raise exception 'falha simulada no quarteio'; end $$;")
                    : QStringLiteral("create function public.falha_quarteio() returns trigger language plpgsql as $$"
                                     " begin new.peso_bruto := null; return new; end $$;"));
        // The condition limits the failure to this animal, and a before trigger strikes while the
        // record is being inserted, with the ERP call already under way.
        db.exec(QStringLiteral("create trigger falha_quarteio before insert on zorla_pcp.quarteio for each row"
                               " when (new.id_registro_abate = %1) execute function public.falha_quarteio();").arg(kAnimal));
        // every committed save of the chamber opening, as another session counts them
        db.exec(QStringLiteral(
            "create table public.gravacao_abertura (data_abertura_camara timestamp(0));"
            "create function public.conta_gravacao_abertura() returns trigger language plpgsql security definer as $$"
            " begin insert into public.gravacao_abertura values (new.data_abertura_camara); return new; end $$;"
            "create trigger conta_gravacao_abertura after update on zorla_pec.historico_abertura_camara for each row"
            " execute function public.conta_gravacao_abertura();"));
        const QString gravacoes = QStringLiteral("select count(*) from public.gravacao_abertura");
        QString esperada = QStringLiteral("falha simulada no quarteio");
        if (falha == ErroDoServidor) {
            const QString bruto = QStringLiteral("null value in column \"peso_bruto\" of relation \"quarteio\" violates not-null constraint");
            // Asks the ERP for its own wording of this not-null error instead of writing it into
            // the test. The raw text holds double quotes only, so it can stand between single
            // quotes in the statement.
            esperada = db.scalar(QStringLiteral("select pkg_erro.mensagem_erro('%1', '23502')").arg(bruto));
            // Without this check an empty or untranslated answer would let the later comparison
            // pass while proving nothing about the wording.
            QVERIFY2(!esperada.isEmpty() && !esperada.contains(QStringLiteral("null value")), qPrintable(esperada));
        }
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        // a first pH on another half: the header's collection times wait for the next save
        QVERIFY(e.itens.localizar(kAnimal + 3, 2));
        e.itens.itens().edit();
        e.itens.itens().setValue(QStringLiteral("VALOR_PH"), 5.9);
        QVERIFY(e.itens.postar());
        const QDateTime inicioColeta = e.cabecalho.value(QStringLiteral("DATA_INICIO_COLETA")).toDateTime();
        QVERIFY(inicioColeta.isValid());
        // Each missing time becomes a dash, because one null would blank the whole text; the split
        // below counts on three parts.
        const QString cabecalho = QStringLiteral(
            "select coalesce(to_char(data_inicio_coleta, 'DD/MM HH24:MI:SS'), '-') || '|' || coalesce(to_char(data_fim_coleta, 'DD/MM HH24:MI:SS'), '-')"
            "       || '|' || coalesce(to_char(data_abertura_camara, 'DD/MM HH24:MI:SS'), '-') from zorla_pec.historico_abertura_camara");
        // The pH is stored by now, but its collection times exist only on the sheet's header.
        QCOMPARE(db.scalar(cabecalho), QStringLiteral("-|-|-"));
        QCOMPARE(db.scalar(gravacoes), QStringLiteral("0"));
        // Taken after the pH was saved, so the weights written by the failing call are the only
        // difference it could show.
        const QString itensAntes = impressaoItens(db);

        e.captura.pesagemAutomatica = true;
        e.captura.alternarPesagem();
        e.ler(codigoCarcaca(kAnimal, 1));
        e.captura.aplicarLeituraBalanca(350, true);

        // The ERP had already written weights when it failed; an unchanged print shows that they
        // were rolled back.
        QCOMPARE(impressaoItens(db), itensAntes);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("0"));
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Erro ao Executar a pesagem : ") + esperada});
        // A failed ERP call is shown as a Warning, unlike the sheet's own refusals, which recusas
        // expects as a FloorMessage.
        QCOMPARE(Dialogs::shown().last().kind, Dialogs::Kind::Warning);
        QVERIFY(e.captura.exibicao().mensagemLeitura != QStringLiteral("Aguardando Leitura da Carcaça..."));
        QVERIFY(!e.conexao.inTransaction());
        // the opening and the collection times are stored, once, and no longer wait on the header
        const QStringList gravado = db.scalar(cabecalho).split(QLatin1Char('|'));
        // Start and end are both the time of the single pH, so saving the opening must not have
        // replaced them with the time of the weighing.
        QCOMPARE(gravado.at(0), inicioColeta.toString(QStringLiteral("dd/MM HH:mm:ss")));
        QCOMPARE(gravado.at(1), inicioColeta.toString(QStringLiteral("dd/MM HH:mm:ss")));
        QVERIFY(gravado.at(2) != QStringLiteral("-"));
        QCOMPARE(db.scalar(gravacoes), QStringLiteral("1"));
        QCOMPARE(e.cabecalho.value(QStringLiteral("DATA_ABERTURA_CAMARA")).toDateTime().toString(QStringLiteral("dd/MM HH:mm:ss")),
                 gravado.at(2));
        // A header still marked as changed would be saved again by the next attempt and raise the
        // count.
        QVERIFY(!registroAlterado(&e.cabecalho));
        // the sheet shows what is stored
        QVERIFY(e.itens.localizar(kAnimal, 1));
        QCOMPARE(e.itens.itens().value(QStringLiteral("PESO_LIQUIDO")).toDouble(), 0.0);
        // The read is dropped with the failure, so each new attempt has to begin with the barcode.
        QVERIFY(!e.captura.leuEtiqueta);

        // refused again: the opening is not saved a second time
        Dialogs::clearShown();
        e.ler(codigoCarcaca(kAnimal, 1));
        // A stable 10 re-arms the capture after the 350 of the failed attempt; without it the next
        // 350 would be ignored and no message would appear.
        e.captura.aplicarLeituraBalanca(10, true);
        e.captura.aplicarLeituraBalanca(350, true);
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Erro ao Executar a pesagem : ") + esperada});
        QCOMPARE(db.scalar(gravacoes), QStringLiteral("1"));

        // Only the cause of the failure goes; the counting trigger stays to watch the attempt that
        // succeeds.
        db.exec(QStringLiteral("drop trigger falha_quarteio on zorla_pcp.quarteio"));
        Dialogs::clearShown();
        e.ler(codigoCarcaca(kAnimal, 1));
        e.captura.aplicarLeituraBalanca(10, true);
        e.captura.aplicarLeituraBalanca(350, true);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        const QString onde = QStringLiteral(" from zorla_pec.historico_abertura_camara_item where id_registro_abate = %1 and banda = 1")
                                 .arg(kAnimal);
        // 350 less the tare of 12.5.
        QCOMPARE(db.scalar(QStringLiteral("select peso_liquido::text") + onde), QStringLiteral("337.500"));
        // The attempt that stores must keep the opening time set by the first one, not put its own
        // in its place.
        QCOMPARE(db.scalar(cabecalho).split(QLatin1Char('|')), gravado);
        QCOMPARE(db.scalar(gravacoes), QStringLiteral("1"));
    }

    // A dialog over the sheet (reversal, second copy, write-off, tag link) borrows the reader's
    // line: while it is up the sheet's port is closed, so the dialog's own reader opens the line
    // and a code read goes to the dialog, not to the weighing; once it is over, however it ended,
    // the sheet reads again.
    void leitorEmprestado_data()
    {
        QTest::addColumn<bool>("falha");
        QTest::newRow("the dialog is closed") << false;
        QTest::newRow("the dialog fails") << true;
    }
    void leitorEmprestado()
    {
        QFETCH(bool, falha);
        QTemporaryDir pasta;
        // Set before the simulator and the devices are created, so whichever of them reads it
        // finds the temporary folder. It applies to the whole process.
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        TestDatabase db;
        carregarPlanta(db);
        sim::StationSimulator simulador(true);
        // The simulated lines have to exist before iniciar, which opens the sheet's port.
        QVERIFY(simulador.leitor()->abrirPty(QStringLiteral("COM4")));
        QVERIFY(simulador.phmetro()->abrirPty(QStringLiteral("COM5")));
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        TEscolhaBalanca escolha(e.conexao);
        TDispositivosPesagem d(e.captura, escolha);
        d.codigoEmpresa = 1;
        d.nomeTerminal = QStringLiteral("ESTACAO-TESTE");
        d.iniciar();
        // Polls while events are processed, because the port need not be connected the moment
        // iniciar returns.
        QTRY_VERIFY(d.ComPortLeitor->connected());
        e.captura.alternarPesagem();
        Dialogs::clearShown();

        QStringList lidosNoDialogo;
        bool emprestado = false, portaDaFolhaAberta = true, portaDoDialogoAberta = false;
        // Stands in for a dialog with its own reader. The port states are kept in variables and
        // checked after the call, since a failed check in here would leave only the lambda and not
        // the test.
        auto dialogo = [&] {
            emprestado = d.leitorEmprestado();
            portaDaFolhaAberta = d.ComPortLeitor->connected();
            TLeitorDialogo leitor(d.parametroPeriferico, nullptr);
            connect(&leitor, &TLeitorDialogo::codigoLido, this, [&](const QString &t) { lidosNoDialogo << t.trimmed(); });
            leitor.abrir();
            portaDoDialogoAberta = leitor.porta()->connected();
            simulador.leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
            QTRY_COMPARE(lidosNoDialogo.size(), 1);
            // Closed before the failure is thrown, so the line is free when the sheet takes it
            // back.
            leitor.fechar();
            if (falha)
                throw DialogoFalhou();
        };
        // The exception has to come through to the caller, and the sheet still has to get its line
        // back on the way out.
        if (falha)
            QVERIFY_THROWS_EXCEPTION(DialogoFalhou, d.comLeitorEmprestado(dialogo));
        else
            d.comLeitorEmprestado(dialogo);
        QVERIFY(emprestado);
        QVERIFY(!portaDaFolhaAberta);
        QVERIFY(portaDoDialogoAberta);
        QCOMPARE(lidosNoDialogo, QStringList{codigoCarcaca(kAnimal, 1)});
        // The weighing was open all the time, so a code that had reached the sheet would have set
        // this.
        QVERIFY(!e.captura.leuEtiqueta);

        // the line is the sheet's again
        QVERIFY(!d.leitorEmprestado());
        QTRY_VERIFY(d.ComPortLeitor->connected());
        // Half 2, where the dialog read half 1, so a late delivery of the first code could not
        // pass for this read.
        simulador.leitor()->lerCodigo(codigoCarcaca(kAnimal, 2));
        QTRY_VERIFY(e.captura.leuEtiqueta);
        QCOMPARE(e.captura.exibicao().mensagemLeitura, QStringLiteral("Aguardando Pesagem Carcaça..."));
        QVERIFY(e.itens.itens().value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong() == kAnimal
                && e.itens.itens().value(QStringLiteral("BANDA")).toInt() == 2);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        d.fecharPortas(true);
    }

    // While a reversal or a write-off is over the sheet, the half read before it is not weighed
    // behind the operator's back: the scale's frames store nothing. Afterwards the weighing
    // display starts afresh (the half must be read again) and the next half weighs, however the
    // dialog ended; after a write-off the sheet refreshes its rows after a pH change again.
    void dialogoSobreAPesagem_data()
    {
        QTest::addColumn<bool>("baixa");
        QTest::addColumn<bool>("falha");
        QTest::newRow("reversal closed") << false << false;
        QTest::newRow("reversal fails") << false << true;
        QTest::newRow("write-off closed") << true << false;
        QTest::newRow("write-off fails") << true << true;
    }
    // The dialog is a lambda that sends scale frames while it is up. The same steps run for
    // reversal and write-off, closed normally or by an exception, and must end in the same state.
    void dialogoSobreAPesagem()
    {
        QFETCH(bool, baixa);
        QFETCH(bool, falha);
        TestDatabase db;
        carregarPlanta(db);
        Estacao e(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-TESTE"));
        TBalanca balanca;
        configurarBalancaTeste(balanca);
        e.captura.balanca = &balanca;
        e.captura.pesagemAutomatica = true;
        e.captura.alternarPesagem();
        e.ler(codigoCarcaca(kAnimal, 1));
        // Arms the capture with a half already read, so the stable 350 sent during the dialog
        // would be stored at once if the frames were not held back.
        e.captura.processarLeituraBalanca(quadro(0, true));
        QVERIFY(e.captura.leuEtiqueta);
        Dialogs::clearShown();

        bool atualizaPHDurante = true;
        auto dialogo = [&] {
            // Kept for the check after the call: only the write-off is expected to switch this off
            // while its dialog is up.
            atualizaPHDurante = e.itens.atualizandoPH;
            e.captura.processarLeituraBalanca(quadro(350, false));
            e.captura.processarLeituraBalanca(quadro(350, true));
            if (falha)
                throw DialogoFalhou();
        };
        auto executar = [&] {
            if (baixa)
                e.captura.duranteBaixa(dialogo);
            else
                e.captura.duranteEstorno(dialogo);
        };
        if (falha)
            QVERIFY_THROWS_EXCEPTION(DialogoFalhou, executar());
        else
            executar();
        QCOMPARE(quarteios(db), QStringLiteral("0:"));
        if (baixa)
            QVERIFY(!atualizaPHDurante);
        // Must be on again after an exception too; otherwise the sheet would stop refreshing its
        // rows for the rest of the session.
        QVERIFY(e.itens.atualizandoPH);
        QVERIFY(!e.captura.leuEtiqueta);
        QVERIFY(!e.captura.exibicao().confirmaHabilitado);
        QCOMPARE(e.captura.exibicao().valorBruto, TCapturaPesagem::formatarPeso(0));

        // a frame of the half still on the hook starts nothing; the next half read weighs
        e.captura.processarLeituraBalanca(quadro(350, true));
        QCOMPARE(quarteios(db), QStringLiteral("0:"));
        // Read first, then empty the scale, then weigh: the 350 still on the hook has not re-armed
        // the capture, so the frame of 0 is needed before 301.5 can be stored.
        e.ler(codigoCarcaca(kAnimal + 1, 2));
        e.captura.processarLeituraBalanca(quadro(0, true));
        e.captura.processarLeituraBalanca(quadro(301.5, true));
        QCOMPARE(quarteios(db), QStringLiteral("1:%1/2").arg(kAnimal + 1));
        QCOMPARE(Dialogs::shownTexts(), QStringList());
    }

    // Both stations read the half before either one stores it, so the second sheet still takes it
    // for unweighed and its read is accepted. The refusal can then come only from the ERP at the
    // moment of storing.
    void duasEstacoesMesmaBanda()
    {
        TestDatabase db;
        carregarPlanta(db);
        Estacao a(db.conninfoAs(kOperador, kSenhaOperador), QStringLiteral("Data_Base"), QStringLiteral("ESTACAO-A"));
        // A different user and terminal, so the stored row tells which station's weighing was
        // kept.
        Estacao b(db.conninfoAs(QStringLiteral("zorla_supervisor"), TestDatabase::demoPassword(QStringLiteral("zorla_supervisor"))),
                  QStringLiteral("Estacao_B"), QStringLiteral("ESTACAO-B"));
        for (Estacao *e : {&a, &b}) {
            e->captura.pesagemAutomatica = true;
            e->captura.alternarPesagem();
            e->ler(codigoCarcaca(kAnimal, 2));
            QVERIFY(e->captura.leuEtiqueta);
        }
        Dialogs::clearShown();
        // The first station stores without any message; 340 less the tare of 12.5 gives the
        // 327.500 checked below.
        a.captura.aplicarLeituraBalanca(340, true);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.captura.aplicarLeituraBalanca(355, true);

        QCOMPARE(Dialogs::shown().size(), 1);
        // Only the beginning is compared, so that the ERP may add more text after it.
        QVERIFY2(Dialogs::shown().last().text.startsWith(QStringLiteral("Erro ao Executar a pesagem : Carcaça já pesada!")),
                 qPrintable(Dialogs::shown().last().text));
        const QString onde = QStringLiteral(" from zorla_pec.historico_abertura_camara_item where id_registro_abate = %1 and banda = 2")
                                 .arg(kAnimal);
        // The refused 355 must leave no trace: weight, user and terminal all still belong to
        // station A.
        QCOMPARE(db.scalar(QStringLiteral("select peso_liquido::text || '/' || usuario_pesagem || '/' || nome_terminal") + onde),
                 QStringLiteral("327.500/zorla_operador/ESTACAO-A"));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) || '/' || min(nome_terminal) from zorla_pcp.quarteio")),
                 QStringLiteral("1/ESTACAO-A"));
        // the losing station now shows the half as weighed
        QVERIFY(b.itens.localizar(kAnimal, 2));
        // The refusal makes the second sheet reload the row, so it shows the stored 327.5 and not
        // its own 355 - 12.5 = 342.5.
        QCOMPARE(b.itens.itens().value(QStringLiteral("PESO_LIQUIDO")).toDouble(), 327.5);
    }
};

// No display is needed: the tests read the messages from the Dialogs log. The .moc include has to
// follow the class, which is defined in this source file.
QTEST_GUILESS_MAIN(TstPhSheetCaptura)
#include "tst_TDispositivosPesagem.moc"

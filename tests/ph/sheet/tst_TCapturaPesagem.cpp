// The confirmation of a weighing on the pH sheet as the floor drives it: keys, clicks, the reader,
// the pH meter and the scale on pseudo-terminals, the real database read back by a second session.
// When the weighing may be confirmed, on which half, how many messages a refusal shows while the
// scale keeps sending, and that a confirmation stores all of itself or nothing.
#include "phsheet_bancada.h"

#include "db/DatabaseRoutines.h"
#include "forms/widgets/DBCheckBox.h"
#include "forms/messages/WidgetDialogPresenter.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

// The chamber opening's columns a weighing may write, as the database holds them.
QString cabecalhoNoBanco(const TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select maturacao || '|' || coalesce(to_char(data_inicio_coleta, 'DD/MM HH24:MI:SS'), '-') || '|'"
        "       || coalesce(to_char(data_fim_coleta, 'DD/MM HH24:MI:SS'), '-') || '|'"
        "       || coalesce(to_char(data_abertura_camara, 'DD/MM HH24:MI:SS'), '-')"
        "  from zorla_pec.historico_abertura_camara"));
}

QString quarteiosDaEstacao(const TestDatabase &db)
{
    return db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio where nome_terminal = 'ESTACAO-TESTE'"));
}

} // namespace

class TstPhSheetConfirmacao : public QObject
{
    Q_OBJECT

    enum Recusa { OutraEstacaoPesou, OrdemEncerrada, TaraApagada, OutraLeituraNaOscilacao };
    enum Falha { ErpRecusa, GuardaDoCabecalho };

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Dialogs::setModalWait(0);
    }
    void cleanup() { Dialogs::setModalWait(0); }

    // On the station (the widget presenter installed, no test hook used) the floor messages are
    // shown and answered, and nothing keeps them: a shift's thousands of messages do not pile up.
    void estacaoNaoGuardaMensagens()
    {
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        Dialogs::setRecording(false);
        WidgetDialogPresenter::install();
        int respondidas = 0;
        auto responder = [&respondidas] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                QTest::keyClick(m, Qt::Key_Return);
                ++respondidas;
            }
        };
        // three codes read with the weighing closed: three floor messages, answered with Enter
        for (int i = 0; i < 3; ++i) {
            QTimer::singleShot(300, this, responder);
            b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
            QTRY_COMPARE(respondidas, i + 1);
        }
        QTest::qWait(100);
        const bool gravando = Dialogs::recording();
        const int guardadas = Dialogs::shown().size();
        Dialogs::setPresenter(nullptr);
        Dialogs::setRecording(true);
        QVERIFY(!gravando);
        QCOMPARE(guardadas, 0);
        QVERIFY(f.isVisible());
        b.fechar();
    }

    // F1 closes the weighing while "<F5> - &Confirma" is lit: the confirmation and its lamp go
    // off, and a click on another half followed by F5 (or the button) stores nothing anywhere,
    // neither after the weighing is opened again without a new reading.
    void encerrarPesagemDesligaConfirmacao()
    {
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaEncerrar());
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.simulador->balanca()->definirPeso(143.9, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QVERIFY(f.ledConfirmacao->property("ativo").toBool());

        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaAbrir());
        QVERIFY(!f.btnConfirma->isEnabled());
        QVERIFY(!f.ledConfirmacao->property("ativo").toBool());
        QTest::qWait(150); // the scale keeps sending the loaded half
        QVERIFY(!f.btnConfirma->isEnabled());

        b.clicarLinha(kAnimal + 3, 2);
        QTest::keyClick(&f, Qt::Key_F5);
        QTest::mouseClick(f.btnConfirma, Qt::LeftButton);

        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaEncerrar());
        QTest::qWait(150);
        QVERIFY(!f.btnConfirma->isEnabled());
        QTest::keyClick(&f, Qt::Key_F5);

        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item"
                                            " where peso_liquido <> 0 or usuario_pesagem is not null")),
                 QStringLiteral("0"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("0"));
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // Automatic weighing refused while the scale keeps sending its stable weight: each message
    // stays up for a while (the event loop runs under it, as under a real modal box), and the
    // frames that arrive meanwhile start no other confirmation: one refusal, one message. The
    // last row reads a wrong code (a half weighed before) while the read half still swings, and
    // the half settles while that refusal is up.
    void recusaAutomaticaUmaMensagem_data()
    {
        QTest::addColumn<int>("recusa");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("another station weighed the half after it was read") << int(OutraEstacaoPesou)
            << QStringLiteral("Erro ao Executar a pesagem : Carcaça já pesada!");
        QTest::newRow("the tendal order ended after the half was read") << int(OrdemEncerrada)
            << QStringLiteral("Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção Tendal ativa  para a empresa 1 !");
        QTest::newRow("the tare field emptied") << int(TaraApagada) << TCapturaPesagem::mensagemTaraInvalida();
        QTest::newRow("a weighed half read while the read one swings") << int(OutraLeituraNaOscilacao)
            << QStringLiteral("Carcaça já Pesada!");
    }
    void recusaAutomaticaUmaMensagem()
    {
        QFETCH(int, recusa);
        QFETCH(QString, mensagem);
        BancadaFolha b;
        if (recusa == OutraLeituraNaOscilacao)
            pesarPorFora(b.db, kAnimal + 2, 1);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::mouseClick(f.chkPesagemAutomatica, Qt::LeftButton, {}, QPoint(6, f.chkPesagemAutomatica->height() / 2));
        QVERIFY(f.chkPesagemAutomatica->isChecked());
        QTest::keyClick(&f, Qt::Key_F1);
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        if (recusa == OutraEstacaoPesou)
            pesarPorFora(b.db, kAnimal, 1);
        else if (recusa == OrdemEncerrada)
            b.db.exec(QStringLiteral("update zorla_pcp.historico_horas_tabela_pcp set data_fim = localtimestamp(0)"));
        else if (recusa == TaraApagada) {
            QTest::keyClick(&f, Qt::Key_F8);
            QVERIFY(f.edtTara->hasFocus());
            QTest::keyClick(f.edtTara, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f.edtTara, Qt::Key_Backspace);
            QCOMPARE(f.edtTara->text(), QString());
        }
        const QString itensAntes = impressaoItens(b.db);
        Dialogs::clearShown();
        Dialogs::setModalWait(600);

        if (recusa == OutraLeituraNaOscilacao) {
            b.simulador->balanca()->definirPeso(340, false);
            QTRY_COMPARE(f.lblPesoBruto->text(), QStringLiteral("340,000"));
            // the half settles while the refusal of the wrong code is up
            QTimer::singleShot(250, b.simulador->balanca(), [&b] { b.simulador->balanca()->definirPeso(340, true); });
            b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 2, 1));
            QTRY_VERIFY_WITH_TIMEOUT(!Dialogs::shown().isEmpty(), 10000);
        } else {
            b.simulador->balanca()->definirPeso(340, true); // a frame every 20 ms
            QTRY_VERIFY_WITH_TIMEOUT(!Dialogs::shown().isEmpty(), 10000);
        }
        QTest::qWait(1500);
        Dialogs::setModalWait(0);
        b.simulador->balanca()->definirPeso(0, true);
        QTRY_VERIFY_WITH_TIMEOUT(!f.captura().ocupado(), 20000);
        QTest::qWait(100);

        const auto mostradas = Dialogs::shownTexts();
        QVERIFY2(mostradas.size() == 1, qPrintable(mostradas.join(QStringLiteral(" | "))));
        QVERIFY2(mostradas.first().startsWith(mensagem), qPrintable(mostradas.first()));
        QCOMPARE(quarteiosDaEstacao(b.db), QStringLiteral("0"));
        QCOMPARE(impressaoItens(b.db), itensAntes);
        QVERIFY(!f.btnConfirma->isEnabled());
        QVERIFY(f.lblMensagemLeitura->text() != QStringLiteral("Aguardando Leitura da Carcaça..."));
        b.fechar();
    }

    // A confirmation that fails stores nothing of its weighing: not the half's weigher, terminal or
    // order; the refusal is shown once and the line does not read as stored. The chamber's opening
    // time and the collection times a first pH left waiting on the header are stored before the
    // weighing, on their own, so a weighing the ERP refuses leaves them stored; a header the list's
    // rules refuse stores nothing, keeps its pending changes and weighs nothing.
    // A confirmation waits for the server three times: the active order with the half's stored
    // pH, the transaction with the half's update, the ERP's weighing record with its evidence and
    // the commit. A pH another station stored after the half was read is what the sheet then
    // shows and what stays stored.
    void confirmacaoEmTresIdas()
    {
        BancadaFolha b(QStringLiteral("update zorla_pec.historico_abertura_camara"
                                      "   set data_abertura_camara = date_trunc('day', localtimestamp) + interval '20 hours'"));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::keyClick(&f, Qt::Key_F1);
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 1, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.db.exec(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 5.91"
                                 " where id_registro_abate = %1 and banda = 1").arg(kAnimal + 1));
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        const quint64 idas = b.conexao->roundTripCount();
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(b.conexao->roundTripCount() - idas, quint64(3));
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("tipo_pesagem")), QStringLiteral("B"));
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("valor_ph")), QStringLiteral("5.91"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio where id_registro_abate = %1"
                                            " and banda = 1 and data_estorno is null").arg(kAnimal + 1)),
                 QStringLiteral("1"));
        DataSet &ds = f.itens().itens();
        QVERIFY(ds.locate({QStringLiteral("ID_REGISTRO_ABATE"), QStringLiteral("BANDA")}, {kAnimal + 1, 1}));
        QCOMPARE(ds.value(QStringLiteral("VALOR_PH")).toDouble(), 5.91);
        QVERIFY(!b.conexao->inTransaction());
        b.fechar();
    }

    // The shell may destroy a sheet still open (it closes with the sheet on screen): after a
    // weighing its devices stop while the window goes, and nothing of the window is reached then.
    void folhaDestruidaAbertaAposPesagem()
    {
        BancadaFolha b(QStringLiteral("update zorla_pec.historico_abertura_camara"
                                      "   set data_abertura_camara = date_trunc('day', localtimestamp) + interval '20 hours'"));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::keyClick(&f, Qt::Key_F1);
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 1, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("tipo_pesagem")), QStringLiteral("B"));
        b.folha.reset();
        QVERIFY(!b.conexao->inTransaction());
    }

    void falhaNaoGravaNada_data()
    {
        QTest::addColumn<int>("falha");
        QTest::addColumn<bool>("camaraAberta");
        QTest::addColumn<QString>("mensagem");
        const QString erp = QStringLiteral("Erro ao Executar a pesagem : falha simulada no quarteio");
        QTest::newRow("ERP refuses the first weighing of the chamber") << int(ErpRecusa) << false << erp;
        QTest::newRow("ERP refuses a weighing in an opened chamber") << int(ErpRecusa) << true << erp;
        QTest::newRow("header guard refuses with the chamber's opening time") << int(GuardaDoCabecalho) << false
            << TListaAberturaCamara::avisoMaturacaoExpedidas;
        QTest::newRow("header guard refuses in an opened chamber") << int(GuardaDoCabecalho) << true
            << TListaAberturaCamara::avisoMaturacaoExpedidas;
    }
    void falhaNaoGravaNada()
    {
        QFETCH(int, falha);
        QFETCH(bool, camaraAberta);
        QFETCH(QString, mensagem);
        QString preparo;
        if (camaraAberta)
            preparo += QStringLiteral("update zorla_pec.historico_abertura_camara"
                                      "   set data_abertura_camara = date_trunc('day', localtimestamp) + interval '20 hours';");
        if (falha == ErpRecusa) {
            // the ERP stores the weights first and then fails on the quartering record
            preparo += QStringLiteral(
                "create function public.falha_quarteio() returns trigger language plpgsql as $$"
                " begin raise exception 'falha simulada no quarteio'; end $$;"
                "create trigger falha_quarteio before insert on zorla_pcp.quarteio for each row"
                " when (new.id_registro_abate = %1) execute function public.falha_quarteio();").arg(kAnimal + 1);
        } else {
            // half 2 of animal +5 went into box 9000, deboned for a sales order and shipped
            preparo += QStringLiteral(
                "insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)"
                "  values (501, 1, 1, 'D', localtimestamp(0));"
                "insert into zorla_pcp.item_tabela_pcp (id_tabela_pcp, id_ordem_venda) values (501, 77);"
                "insert into zorla_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) values (1, 501);"
                "insert into zorla_pcp.lote_entrada (id_lote_entrada, expedido, cancelado) values (9000, 1, 0);"
                "insert into zorla_pec.pesagem_desossa (id_lote_entrada, id_ordem_producao) values (9000, 1);"
                "insert into zorla_pcp.quarteio (id_registro_abate, banda, id_lote_entrada, peso_bruto, peso_liquido)"
                "  values (%1, 2, 9000, 100, 100);").arg(kAnimal + 5);
        }
        BancadaFolha b(preparo);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;

        // a first pH from the meter on a clicked half: its collection times wait on the header
        b.clicarLinha(kAnimal, 2);
        b.simulador->phmetro()->enviarPH(6.2);
        QTRY_COMPARE(b.item(kAnimal, 2, QStringLiteral("valor_ph")), QStringLiteral("6.20"));
        const QDateTime inicioColeta = b.main->value(QStringLiteral("DATA_INICIO_COLETA")).toDateTime();
        QVERIFY(inicioColeta.isValid());
        if (falha == GuardaDoCabecalho) {
            QTest::mouseClick(f.pnlCabecalho->chkMaturacao, Qt::LeftButton, {}, QPoint(6, f.pnlCabecalho->chkMaturacao->height() / 2));
            QCOMPARE(b.main->value(QStringLiteral("MATURACAO")).toString(), QStringLiteral("1"));
        }
        const QString cabecalhoAntes = cabecalhoNoBanco(b.db);
        QVERIFY2(cabecalhoAntes.startsWith(QStringLiteral("0|-|-|")), qPrintable(cabecalhoAntes));
        const QString itensAntes = impressaoItens(b.db);
        const QString quarteiosAntes = b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio"));

        QTest::keyClick(&f, Qt::Key_F1);
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 1, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        Dialogs::clearShown();
        QTest::keyClick(&f, Qt::Key_F5);

        if (falha == ErpRecusa) {
            const QStringList gravado = cabecalhoNoBanco(b.db).split(QLatin1Char('|'));
            QCOMPARE(gravado.at(1), inicioColeta.toString(QStringLiteral("dd/MM HH:mm:ss")));
            QVERIFY(gravado.at(3) != QStringLiteral("-"));
            QVERIFY(!registroAlterado(b.main.get()));
        } else {
            QCOMPARE(cabecalhoNoBanco(b.db), cabecalhoAntes);
        }
        QCOMPARE(impressaoItens(b.db), itensAntes);
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), quarteiosAntes);
        QVERIFY(!b.conexao->inTransaction());
        QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        QVERIFY(f.lblMensagemLeitura->text() != QStringLiteral("Aguardando Leitura da Carcaça..."));
        QVERIFY(!f.btnConfirma->isEnabled());
        // the sheet still holds what the user did and the ERP did not get
        QCOMPARE(b.main->state(), DataSet::State::Edit);
        QCOMPARE(b.main->value(QStringLiteral("DATA_INICIO_COLETA")).toDateTime(), inicioColeta);
        QCOMPARE(b.main->value(QStringLiteral("DATA_ABERTURA_CAMARA")).isNull(), !camaraAberta && falha != ErpRecusa);
        QTest::qWait(150);
        QVERIFY(!f.btnConfirma->isEnabled());
        QCOMPARE(Dialogs::shown().size(), 1);
        if (falha != ErpRecusa) {
            b.fechar();
            return;
        }

        // once the ERP accepts, the same half is read and weighed again, and everything is stored
        b.db.exec(QStringLiteral("drop trigger falha_quarteio on zorla_pcp.quarteio"));
        b.simulador->balanca()->definirPeso(0, true);
        QTest::qWait(150);
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 1, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("peso_liquido || '/' || usuario_pesagem || '/' || nome_terminal")),
                 QStringLiteral("337.500/zorla_operador/ESTACAO-TESTE"));
        const QStringList cabecalho = cabecalhoNoBanco(b.db).split(QLatin1Char('|'));
        QCOMPARE(cabecalho.at(1), inicioColeta.toString(QStringLiteral("dd/MM HH:mm:ss")));
        QVERIFY(cabecalho.at(3) != QStringLiteral("-"));
        b.fechar();
    }
};

QTEST_MAIN(TstPhSheetConfirmacao)
#include "tst_TCapturaPesagem.moc"

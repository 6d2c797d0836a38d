// The reversal of a weighing ("Estorno Pesagem", F2 on the pH sheet): which labels the station
// refuses and in which order, the reversal of the last weighing, of a typed label and of a
// scanned one on the real sheet with its devices on pseudo-terminals (each half weighed again on
// the simulated scale afterwards), garbled label codes, and a reversal racing a weighing of the
// same half from another station. The database is real and read back by its own session.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "BarcodeReaderSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"

#include "devices/ComPort.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/TF_ImpressaoEtiquetasMensagem.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/corrections/TEstornoPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/corrections/TF_DigitacaoPHDetalheEstorno.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <latch>
#include <thread>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

// The species' quartered half is a product: a label has a product to show.
const QString kProduto = QStringLiteral(
    "insert into zorla_ven.produto (sequencial_produto, codigo_produto, descricao)"
    " values (900, 123, 'MEIA CARCACA BOVINA');"
    "update zorla_pec.especie_gado set sequencial_produto = 900;");

// A weighing stored by the ERP in the session of a plant user (the last weighing is per user).
void pesarComo(const TestDatabase &db, const QString &usuario, qlonglong id, int banda, double liquido = 288)
{
    db.exec(QStringLiteral(
        "set session authorization %1;"
        "do $$ declare v bigint; begin"
        " select id_hist_abertura_camara_item into v from zorla_pec.historico_abertura_camara_item"
        "  where id_registro_abate = %2 and banda = %3 order by 1 limit 1;"
        " update zorla_pec.historico_abertura_camara_item set id_tabela_pcp_tendal = 500 where id_hist_abertura_camara_item = v;"
        " call pkg_quarteio.gera_quarteio_aut_abert_camara(v, %4 + 12, %4, 12, %2, %3); end $$")
                .arg(usuario).arg(id).arg(banda).arg(liquido));
}

// The half's box: its production order, production day and state (the ERP packs weighed halves).
QString caixa(qlonglong id, int banda, const QString &ordem, int cancelado = 0)
{
    return QStringLiteral(
        "insert into zorla_pcp.parametro_lote (id_parametro_lote, numero_lote) values (31, 4417) on conflict do nothing;"
        "insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)"
        " values (501, 1, 3, 'T', timestamp '2024-03-05') on conflict do nothing;"
        "insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, id_tabela_pcp,"
        "       id_parametro_lote, cancelado, usuario_criacao)"
        " values (7001, '7001', timestamp '2024-03-05 07:30', %3, 31, %4, 'zorla_operador');"
        "update zorla_pcp.quarteio set id_lote_entrada = 7001"
        " where id_registro_abate = %1 and banda = %2 and data_estorno is null;")
        .arg(id).arg(banda).arg(ordem).arg(cancelado);
}

QString lidaNaDesossa()
{
    return QStringLiteral("insert into zorla_pec.pesagem_desossa (id_lote_entrada, peso) values (7001, 20.5);");
}

// "net|active records" of a half.
QString estadoBanda(const TestDatabase &db, qlonglong id, int banda)
{
    return db.scalar(QStringLiteral(
        "select i.peso_liquido::text || '|' || (select count(*) from zorla_pcp.quarteio q"
        "   where q.id_registro_abate = i.id_registro_abate and q.banda = i.banda and q.data_estorno is null)"
        "  from zorla_pec.historico_abertura_camara_item i where i.id_registro_abate = %1 and i.banda = %2")
                         .arg(id).arg(banda));
}

// Everything a reversal may touch: the half rows and the quartering records.
QString impressao(const TestDatabase &db)
{
    return impressaoItens(db) + db.scalar(QStringLiteral(
        "select md5(string_agg(q::text, ',' order by id_quarteio)) from zorla_pcp.quarteio q"));
}

// The half weighed on the sheet as the floor does it: the weighing open, the scale emptied, the
// half read, the load settling, F5.
void pesarNaFolha(BancadaFolha &b, qlonglong id, int banda, double bruto)
{
    TF_DigitacaoPHDetalhe &f = *b.folha;
    if (!f.captura().pesagemAberta())
        QTest::keyClick(&f, Qt::Key_F1);
    QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaEncerrar());
    b.simulador->balanca()->definirPeso(0, true);
    QTest::qWait(150);
    b.simulador->leitor()->lerCodigo(codigoCarcaca(id, banda));
    QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
    QTest::qWait(150); // the empty hook is seen before the half
    b.simulador->balanca()->definirPeso(bruto, true);
    QTRY_VERIFY(f.btnConfirma->isEnabled());
    QTest::keyClick(&f, Qt::Key_F5);
    QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
    QCOMPARE(estadoBanda(b.db, id, banda), QStringLiteral("%1|1").arg(bruto - 12.5, 0, 'f', 3));
}

// F2 on the sheet, `passos` on the reversal dialog it opens (titled `titulo`, its caption in the
// station's language); returns once the dialog is gone.
void noEstorno(BancadaFolha &b, const std::function<void(TF_DigitacaoPHDetalheEstorno &)> &passos,
               const QString &titulo = QStringLiteral("Estorno Pesagem"))
{
    bool aberto = false;
    QTimer::singleShot(0, b.folha.get(), [&] {
        auto *d = qobject_cast<TF_DigitacaoPHDetalheEstorno *>(QApplication::activeModalWidget());
        QVERIFY(d);
        aberto = true;
        QApplication::setActiveWindow(d);
        QCOMPARE(d->windowTitle(), titulo);
        passos(*d);
        if (d->isVisible() && QTest::currentTestFailed())
            d->reject();
    });
    QTest::keyClick(b.folha.get(), Qt::Key_F2);
    QVERIFY(aberto);
    QVERIFY(!QApplication::activeModalWidget());
}

// What the label message window says to `acao`, answered with its "&OK" as the operator does.
QString mensagemEtiqueta(TF_DigitacaoPHDetalheEstorno &d, const std::function<void()> &acao)
{
    QString texto;
    bool soOk = false;
    QTimer::singleShot(0, &d, [&] {
        QTRY_VERIFY(d.frmMensagem->isVisible());
        texto = d.frmMensagem->mensagem();
        soOk = d.frmMensagem->SpeedButton1->isVisible() && !d.frmMensagem->SpeedButton2->isVisible()
            && !d.frmMensagem->SpeedButton3->isVisible();
        QTest::mouseClick(d.frmMensagem->SpeedButton1, Qt::LeftButton);
    });
    acao();
    if (!QTest::qWaitFor([&] { return !d.frmMensagem->isVisible(); }))
        return QStringLiteral("(still open) ") + texto;
    if (!soOk)
        return QStringLiteral("(not only OK) ") + texto;
    return texto;
}

// "Manual", then "<F3> Etiqueta", the code typed and Enter.
void digitarEtiqueta(TF_DigitacaoPHDetalheEstorno &d, const QString &codigo)
{
    QTest::mouseClick(d.rbManual, Qt::LeftButton);
    QVERIFY(d.rbManual->isChecked());
    QTest::keyClick(&d, Qt::Key_F3);
    QVERIFY(d.rbEtiqueta->isChecked());
    QVERIFY(!d.edtEtiqueta->isReadOnly());
    QVERIFY(d.edtEtiqueta->hasFocus());
    QTest::keyClicks(d.edtEtiqueta, codigo);
    QTest::keyClick(d.edtEtiqueta, Qt::Key_Return);
}

} // namespace

class TstPhSheetEstorno : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
    }

    // The labels the station does not reverse, each refused with its floor message and nothing
    // stored; with several faults the first in the plant's order speaks. A label that changes
    // between the question and the reversal is judged as it is then.
    void recusas_data()
    {
        QTest::addColumn<QString>("preparo");   // before the label is read
        QTest::addColumn<QString>("depois");    // while the question is up
        QTest::addColumn<qlonglong>("ordemFolha");
        QTest::addColumn<QString>("mensagem");  // empty: reversed

        const QString quarteio = QStringLiteral("update zorla_pcp.quarteio set origem = '%1' where data_estorno is null;");
        const QString expedicao = QStringLiteral("Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!");
        const QString desossa = QStringLiteral("Não é possível fazer o estorno, pois a etiqueta já foi lida na Desossa!");
        const QString cancelada = QStringLiteral("Esta etiqueta está cancelada no sistema!");
        QTest::newRow("expedition label: reversed at the expedition") << quarteio.arg(QLatin1Char('E')) << QString()
            << 500LL << expedicao;
        QTest::newRow("receipt label: reversed at the receipt") << quarteio.arg(QLatin1Char('R')) << QString() << 500LL
            << QStringLiteral("Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!");
        QTest::newRow("hook rail label: reversed on the hook rail screen") << quarteio.arg(QLatin1Char('G')) << QString()
            << 500LL << QStringLiteral("Etiqueta gerada na Gancheira. Efetue o estorno na Tela de Pesagem Gancheira!");
        QTest::newRow("label read by the deboning room") << caixa(kAnimal, 1, QStringLiteral("500")) + lidaNaDesossa()
            << QString() << 500LL << desossa;
        QTest::newRow("cancelled label") << caixa(kAnimal, 1, QStringLiteral("500"), 1) << QString() << 500LL << cancelada;
        QTest::newRow("label of another order names both orders and its day")
            << caixa(kAnimal, 1, QStringLiteral("501")) << QString() << 500LL
            << QStringLiteral("Não é possível estornar! Etiqueta não foi produzida na OP 500, pertence a OP 501 do dia 05/03/2024");
        QTest::newRow("no active tendal order any more")
            << QStringLiteral("update zorla_pcp.historico_horas_tabela_pcp set data_fim = localtimestamp;") << QString()
            << 500LL
            << QStringLiteral("Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção Tendal ativa  para a empresa 1 !");
        QTest::newRow("origin speaks before the deboning room")
            << caixa(kAnimal, 1, QStringLiteral("500")) + lidaNaDesossa() + quarteio.arg(QLatin1Char('E')) << QString()
            << 500LL << expedicao;
        QTest::newRow("deboning speaks before the cancellation")
            << caixa(kAnimal, 1, QStringLiteral("501"), 1) + lidaNaDesossa() << QString() << 500LL << desossa;
        QTest::newRow("cancellation speaks before the order") << caixa(kAnimal, 1, QStringLiteral("501"), 1) << QString()
            << 500LL << cancelada;
        QTest::newRow("label without an order: no order check") << caixa(kAnimal, 1, QStringLiteral("null")) << QString()
            << 500LL << QString();
        QTest::newRow("sheet without an order: no order check") << caixa(kAnimal, 1, QStringLiteral("501")) << QString()
            << 0LL << QString();
        QTest::newRow("deboning reads the label while the question is up") << caixa(kAnimal, 1, QStringLiteral("500"))
            << lidaNaDesossa() << 500LL << desossa;
        QTest::newRow("another station reversed and weighed the half again meanwhile") << QString()
            << QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(%1, 1);"
                              "do $$ declare v bigint; begin"
                              " select id_hist_abertura_camara_item into v from zorla_pec.historico_abertura_camara_item"
                              "  where id_registro_abate = %1 and banda = 1;"
                              " call pkg_quarteio.gera_quarteio_aut_abert_camara(v, 312, 300, 12, %1, 1); end $$")
                   .arg(kAnimal)
            << 500LL << TEstornoPesagem::mensagemEtiquetaAlterada();
    }
    void recusas()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, depois);
        QFETCH(qlonglong, ordemFolha);
        QFETCH(QString, mensagem);

        TestDatabase db;
        carregarPlanta(db);
        db.exec(kProduto);
        pesarComo(db, QStringLiteral("zorla_operador"), kAnimal, 1);
        if (!preparo.isEmpty())
            db.exec(preparo);
        Estacao est(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))),
                    QStringLiteral("Estorno"), QStringLiteral("ESTACAO-TESTE"));
        TEstornoPesagem estorno(est.conexao);
        estorno.idHistoricoAberturaCamara = est.cabecalho.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong();
        estorno.ordemFolha = [ordemFolha] { return ordemFolha; };
        estorno.buscarOPTendalAtiva = [&est] { return est.linhas.buscarOPTendalAtiva(); };
        estorno.itens = &est.itens;

        const TEstornoPesagem::Etiqueta etiqueta = estorno.buscarEtiqueta(kAnimal, 1);
        QVERIFY(etiqueta.encontrada);
        if (!depois.isEmpty())
            db.exec(depois);
        const QString antes = impressao(db);
        Dialogs::clearShown();

        const bool estornou = estorno.estornar(etiqueta);

        QVERIFY(!est.conexao.inTransaction());
        if (mensagem.isEmpty()) {
            QVERIFY(estornou);
            QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Estorno de Etiqueta realizado com sucesso!")});
            QCOMPARE(estadoBanda(db, kAnimal, 1), QStringLiteral("0.000|0"));
            QCOMPARE(est.itens.itens().state(), DataSet::State::Edit);
        } else {
            QVERIFY(!estornou);
            QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
            QCOMPARE(Dialogs::shown().first().kind, Dialogs::Kind::FloorMessage);
            QCOMPARE(impressao(db), antes);
        }
    }

    // F2 reverses the operator's last weighing on this sheet; the half is weighed again at once.
    // While the dialog is up the scale's frames, F5 and the pH meter reach nothing on the sheet.
    void estornoDaUltimaPesagem()
    {
        BancadaFolha b(kProduto);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(f.btnEstorno->isVisible());
        QVERIFY(f.btnEstorno->isEnabled());
        pesarNaFolha(b, kAnimal + 1, 2, 300.5);
        pesarNaFolha(b, kAnimal, 1, 310.3);
        Dialogs::clearShown();

        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            // a serial reader: "Leitor", the sheet's port handed over to the dialog
            QVERIFY(d.rbLeitor->isChecked());
            QVERIFY(d.rbLeitor->styleSheet().contains(QStringLiteral("#ff0000")));
            QVERIFY(!d.rbUltimaPesagem->isEnabled() && !d.rbEtiqueta->isEnabled());
            QTRY_VERIFY(d.ComPortLeitor->connected());
            QVERIFY(!f.pnlCabecalho->ComLed3->property("ativo").toBool());
            QVERIFY(!d.btnConfigurar->isVisible());
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal));
            QCOMPARE(d.edtProduto->text(), QStringLiteral(" 00123 - MEIA CARCACA BOVINA"));
            QCOMPARE(d.edtPesoLiquido->text(), QStringLiteral("297,8"));
            QCOMPARE(d.edtTara->text(), QStringLiteral("12,5"));
            QCOMPARE(d.edtQuantidade->text(), QStringLiteral("1"));
            QVERIFY(d.SpeedButton2->isEnabled());

            // the scale settles a load and F5 is pressed on the sheet's key: nothing is stored
            b.simulador->balanca()->definirPeso(0, true);
            QTest::qWait(150);
            b.simulador->balanca()->definirPeso(333, true);
            QTest::qWait(200);
            QVERIFY(!f.btnConfirma->isEnabled());
            QCOMPARE(f.lblPesoBruto->text(), QStringLiteral("0,000"));

            // a pH probe meanwhile lands on no half: the rows are about to be reloaded
            const QString phAntes = b.item(kAnimal, 1, QStringLiteral("coalesce(valor_ph::text, '-')"));
            const QVariant phLinha = f.itens().itens().value(QStringLiteral("VALOR_PH"));
            b.simulador->phmetro()->enviarPH(6.61);
            QTest::qWait(300);
            QCOMPARE(b.item(kAnimal, 1, QStringLiteral("coalesce(valor_ph::text, '-')")), phAntes);
            QCOMPARE(f.itens().itens().value(QStringLiteral("VALOR_PH")), phLinha);

            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            // over a WAN every round trip counts: the sheet's order, then the reversal's
            // transaction in two (locks and second reading; reversal, evidence, commit, rows)
            const quint64 antes = b.conexao->roundTripCount();
            QTest::keyClick(&d, Qt::Key_F5);
            const quint64 idas = b.conexao->roundTripCount() - antes;
            QVERIFY2(idas <= 3, qPrintable(QStringLiteral("%1 round trips").arg(idas)));
        });
        QCOMPARE(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma o estorno da Última Pesagem?"),
                                                     QStringLiteral("Estorno de Etiqueta realizado com sucesso!")}));
        QCOMPARE(estadoBanda(b.db, kAnimal, 1), QStringLiteral("0.000|0"));
        QCOMPARE(estadoBanda(b.db, kAnimal + 1, 2), QStringLiteral("288.000|1"));
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("coalesce(usuario_pesagem, '-') || coalesce(tipo_pesagem, '-')")),
                 QStringLiteral("--"));
        // the sheet shows the half unweighed, on its row, in edit; its reader is back
        const DataSet &ds = f.itens().itens();
        QCOMPARE(ds.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong(), kAnimal);
        QCOMPARE(ds.value(QStringLiteral("PESO_LIQUIDO")).toDouble(), 0.0);
        QCOMPARE(ds.state(), DataSet::State::Edit);
        QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());

        Dialogs::clearShown();
        pesarNaFolha(b, kAnimal, 1, 305);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio where id_registro_abate = %1"
                                            " and banda = 1").arg(kAnimal)),
                 QStringLiteral("2"));
        b.fechar();
    }

    // "Manual", "<F3> Etiqueta" and a typed code: that half is reversed, not the last weighing.
    void estornoDeEtiquetaDigitada()
    {
        BancadaFolha b(kProduto);
        MOSTRAR_FOLHA(b);
        pesarNaFolha(b, kAnimal + 2, 1, 320);
        pesarNaFolha(b, kAnimal + 3, 2, 330);
        Dialogs::clearShown();

        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal + 3));
            QTest::mouseClick(d.rbManual, Qt::LeftButton);
            // "Manual" starts on the last weighing, its field read only until F3
            QVERIFY(d.rbUltimaPesagem->isChecked());
            QVERIFY(d.edtEtiqueta->isReadOnly());
            QVERIFY(!d.btnPesquisarEtiqueta->isEnabled());
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal + 3));
            digitarEtiqueta(d, codigoCarcaca(kAnimal + 2, 1));
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal + 2));
            QCOMPARE(d.edtPesoBruto->text(), QStringLiteral("320,0"));
            QVERIFY(d.SpeedButton2->isEnabled());
            QCOMPARE(Dialogs::shownTexts(), QStringList());

            // No at the question: nothing reversed, the dialog closes
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            QTest::mouseClick(d.SpeedButton2, Qt::LeftButton);
        });
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma o estorno da Etiqueta Informada?")});
        QCOMPARE(estadoBanda(b.db, kAnimal + 2, 1), QStringLiteral("307.500|1"));

        Dialogs::clearShown();
        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            digitarEtiqueta(d, QStringLiteral("  ") + codigoCarcaca(kAnimal + 2, 1) + QStringLiteral(" "));
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal + 2));
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            QTest::keyClick(&d, Qt::Key_F5);
        });
        QCOMPARE(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma o estorno da Etiqueta Informada?"),
                                                     QStringLiteral("Estorno de Etiqueta realizado com sucesso!")}));
        QCOMPARE(estadoBanda(b.db, kAnimal + 2, 1), QStringLiteral("0.000|0"));
        QCOMPARE(estadoBanda(b.db, kAnimal + 3, 2), QStringLiteral("317.500|1"));

        Dialogs::clearShown();
        pesarNaFolha(b, kAnimal + 2, 1, 321);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // In "Leitor" a label scanned by the station's reader picks that half; the sheet, whose
    // reader is closed meanwhile, takes nothing of the scan.
    void estornoDeEtiquetaLida()
    {
        BancadaFolha b(kProduto);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        pesarNaFolha(b, kAnimal + 4, 2, 340);
        pesarNaFolha(b, kAnimal + 5, 1, 350);
        Dialogs::clearShown();

        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QVERIFY(d.rbLeitor->isChecked());
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal + 5));
            QTRY_VERIFY(d.ComPortLeitor->connected());
            b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 4, 2));
            QTRY_COMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal + 4));
            QCOMPARE(d.edtEtiqueta->text(), codigoCarcaca(kAnimal + 4, 2));
            QVERIFY(d.rbEtiqueta->isChecked());
            QVERIFY(d.rbLeitor->isChecked());
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            QTest::keyClick(&d, Qt::Key_F5);
        });
        QCOMPARE(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma o estorno da Etiqueta Informada?"),
                                                     QStringLiteral("Estorno de Etiqueta realizado com sucesso!")}));
        QCOMPARE(estadoBanda(b.db, kAnimal + 4, 2), QStringLiteral("0.000|0"));
        QCOMPARE(estadoBanda(b.db, kAnimal + 5, 1), QStringLiteral("337.500|1"));
        QVERIFY(f.lblMensagemLeitura->text() != QStringLiteral("Aguardando Pesagem Carcaça..."));
        // the dialog closed its port: the sheet reads again
        QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());

        Dialogs::clearShown();
        pesarNaFolha(b, kAnimal + 4, 2, 341);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // A garbled or unknown code is told in the label message window (only "&OK"), OK stays off
    // and F5 reverses nothing; Cancel closes.
    void codigoInvalido_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("15 positions") << codigoCarcaca(kAnimal, 1).left(15)
            << QStringLiteral("Código de Etiqueta inválido! A etiqueta deve ter 16 posições (informadas 15).");
        QTest::newRow("17 positions") << codigoCarcaca(kAnimal, 1) + QLatin1Char('9')
            << QStringLiteral("Código de Etiqueta inválido! A etiqueta deve ter 16 posições (informadas 17).");
        QTest::newRow("a letter inside the slaughter key") << QStringLiteral("R00000123X567811")
            << QStringLiteral("Código de Etiqueta inválido! As posições 2 a 14 devem ser o número do abate (00000123X5678).");
        QTest::newRow("a sign inside the slaughter key") << QStringLiteral("R-00001234567811")
            << QStringLiteral("Código de Etiqueta inválido! As posições 2 a 14 devem ser o número do abate (-000012345678).");
        QTest::newRow("the half is not a digit") << QStringLiteral("R0000012345678X1")
            << QStringLiteral("Código de Etiqueta inválido! A posição 15 deve ser a banda (X).");
        QTest::newRow("a half that was never weighed") << codigoCarcaca(kAnimal, 2)
            << QStringLiteral("Número de Etiqueta inexistente!");
        QTest::newRow("an animal of no chamber") << codigoCarcaca(999, 1) << QStringLiteral("Número de Etiqueta inexistente!");
    }
    void codigoInvalido()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        BancadaFolha b(kProduto);
        pesarComo(b.db, QStringLiteral("zorla_operador"), kAnimal, 1);
        MOSTRAR_FOLHA(b);
        const QString antes = impressao(b.db);
        Dialogs::clearShown();

        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal));
            QCOMPARE(mensagemEtiqueta(d, [&] { digitarEtiqueta(d, codigo); }), mensagem);
            QVERIFY(!d.SpeedButton2->isEnabled());
            QCOMPARE(d.edtNumeroSerie->text(), QString());
            QCOMPARE(d.edtPesoLiquido->text(), QStringLiteral("0,0"));
            QTest::keyClick(&d, Qt::Key_F5);
            QVERIFY(d.isVisible());
            QTest::keyClick(&d, Qt::Key_F4);
        });
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        QCOMPARE(impressao(b.db), antes);
        b.fechar();
    }

    // A scan that arrives while the label message window is up opens no second window and is not
    // taken: the operator answers one message and scans again.
    void leituraSobreMensagemNaoEmpilha()
    {
        BancadaFolha b(kProduto);
        pesarComo(b.db, QStringLiteral("zorla_operador"), kAnimal, 1);
        MOSTRAR_FOLHA(b);
        const QString antes = impressao(b.db);
        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QTRY_VERIFY(d.ComPortLeitor->connected());
            // the window opens inside the reader's event: it is answered from its own loop
            int janelas = 0;
            QTimer sonda;
            sonda.setInterval(20);
            connect(&sonda, &QTimer::timeout, &d, [&] {
                if (!d.frmMensagem->isVisible())
                    return;
                sonda.stop();
                ++janelas;
                b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
                QTest::qWait(300);
                QTest::mouseClick(d.frmMensagem->SpeedButton1, Qt::LeftButton);
            });
            sonda.start();
            b.simulador->leitor()->lerCodigo(codigoCarcaca(999, 1));
            QTRY_COMPARE(janelas, 1);
            QTRY_VERIFY(!d.frmMensagem->isVisible());
            QTest::qWait(300);
            QVERIFY(!d.frmMensagem->isVisible());
            // the refused scan gives the last weighing back, ready to reverse
            QCOMPARE(d.edtEtiqueta->text(), QString());
            QVERIFY(d.rbUltimaPesagem->isChecked());
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal));
            QVERIFY(d.SpeedButton2->isEnabled());
            // the next scan is taken
            b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
            QTRY_COMPARE(d.edtEtiqueta->text(), codigoCarcaca(kAnimal, 1));
            QVERIFY(d.rbEtiqueta->isChecked());
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal));
            QTest::keyClick(&d, Qt::Key_F4);
        });
        QCOMPARE(impressao(b.db), antes);
        b.fechar();
    }

    // A refusal through the screen: the floor message, the dialog closed, the sheet untouched.
    void recusaPelaTela()
    {
        BancadaFolha b(kProduto);
        pesarComo(b.db, QStringLiteral("zorla_operador"), kAnimal, 1);
        b.db.exec(caixa(kAnimal, 1, QStringLiteral("500"), 1));
        MOSTRAR_FOLHA(b);
        const QString antes = impressao(b.db);
        Dialogs::clearShown();
        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QCOMPARE(d.edtLote->text(), QStringLiteral("4417"));
            QCOMPARE(d.edtDataProducao->text(), QStringLiteral("05/03/2024"));
            QCOMPARE(d.edtUsuario->text(), QStringLiteral("zorla_operador"));
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            QTest::keyClick(&d, Qt::Key_F5);
        });
        QCOMPARE(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma o estorno da Última Pesagem?"),
                                                     QStringLiteral("Esta etiqueta está cancelada no sistema!")}));
        QCOMPARE(impressao(b.db), antes);
        b.fechar();
    }

    // A reversal and a weighing of the same half by two stations at the same moment, many times:
    // each round ends either weighed with exactly one active record or unweighed with none,
    // never weights without a record nor a record without weights, and no session is left in a
    // transaction.
    void estornoDisputaComPesagem()
    {
        TestDatabase db;
        carregarPlanta(db);
        db.exec(kProduto);
        Estacao a(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))),
                  QStringLiteral("Estorno_A"), QStringLiteral("ESTACAO-A"));
        Estacao b(db.conninfoAs(QStringLiteral("zorla_supervisor"), TestDatabase::demoPassword(QStringLiteral("zorla_supervisor"))),
                  QStringLiteral("Pesagem_B"), QStringLiteral("ESTACAO-B"));
        b.captura.pesagemAutomatica = true;
        TEstornoPesagem estorno(a.conexao);
        estorno.idHistoricoAberturaCamara = a.cabecalho.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong();
        estorno.ordemFolha = [] { return 500LL; };

        int pesadas = 0, estornadas = 0;
        for (int rodada = 0; rodada < 40; ++rodada) {
            const int banda = 1 + rodada % 2;
            if (estadoBanda(db, kAnimal, banda).endsWith(QStringLiteral("|1")))
                db.exec(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(%1, %2)").arg(kAnimal).arg(banda));
            // station B reads the half while it is not weighed yet
            if (b.captura.pesagemAberta())
                b.captura.alternarPesagem();
            b.captura.alternarPesagem();
            b.ler(codigoCarcaca(kAnimal, banda));
            QVERIFY(b.captura.leuEtiqueta);
            // then station A's operator weighs it elsewhere and asks for its reversal
            pesarComo(db, QStringLiteral("zorla_operador"), kAnimal, banda);
            const TEstornoPesagem::Etiqueta etiqueta = estorno.buscarEtiqueta(kAnimal, banda);
            QVERIFY(etiqueta.encontrada);
            Dialogs::clearShown();

            std::latch largada(2);
            bool estornou = false;
            std::thread ta([&] {
                largada.arrive_and_wait();
                estornou = estorno.estornar(etiqueta);
            });
            std::thread tb([&] {
                largada.arrive_and_wait();
                b.captura.aplicarLeituraBalanca(352.4, true);
            });
            ta.join();
            tb.join();

            QVERIFY(!a.conexao.inTransaction());
            QVERIFY(!b.conexao.inTransaction());
            QVERIFY2(estornou, qPrintable(Dialogs::shownTexts().join(QStringLiteral(" | "))));
            const QString estado = estadoBanda(db, kAnimal, banda);
            const QString detalhe = db.scalar(QStringLiteral(
                "select coalesce(string_agg(q.peso_liquido::text || '/' || q.peso_bruto::text, ','), '-')"
                "  from zorla_pcp.quarteio q where q.id_registro_abate = %1 and q.banda = %2 and q.data_estorno is null")
                                                  .arg(kAnimal).arg(banda));
            const QString pesos = db.scalar(QStringLiteral(
                "select peso_bruto::text || '/' || tara::text from zorla_pec.historico_abertura_camara_item"
                " where id_registro_abate = %1 and banda = %2").arg(kAnimal).arg(banda));
            if (estado == QStringLiteral("0.000|0")) {
                // the weighing came first and was refused; the reversal then took the record
                QCOMPARE(detalhe, QStringLiteral("-"));
                QCOMPARE(pesos, QStringLiteral("0.000/0.000"));
                ++estornadas;
            } else {
                // the reversal came first; the weighing then stored station B's load
                QVERIFY2(estado == QStringLiteral("339.900|1"), qPrintable(estado));
                QCOMPARE(detalhe, QStringLiteral("339.900/352.400"));
                QCOMPARE(pesos, QStringLiteral("352.400/12.500"));
                ++pesadas;
            }
        }
        qInfo("weighed after the reversal: %d, reversed after the refused weighing: %d", pesadas, estornadas);
    }

    // The dialog on a station set to Spanish or English, opened with F2 as the floor opens it:
    // its window, the question of a reversal and the label message window speak that language.
    void textosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Anular Pesaje")
            << QStringLiteral("¿Confirma la anulación del último pesaje?")
            << QStringLiteral("¡Código de etiqueta inválido! La etiqueta debe tener 16 posiciones (informadas 4).");
        QTest::newRow("English") << 3 << QStringLiteral("Reverse Weighing") << QStringLiteral("Reverse the last weighing?")
            << QStringLiteral("Invalid label code! The label must have 16 positions (4 entered).");
    }
    void textosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, titulo);
        QFETCH(QString, pergunta);
        QFETCH(QString, mensagem);
        TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        BancadaFolha b(kProduto);
        pesarComo(b.db, QStringLiteral("zorla_operador"), kAnimal, 1);
        MOSTRAR_FOLHA(b);
        const QString antes = impressao(b.db);

        // What the windows showed, compared once the sheet is closed.
        QString foraDialogo, foraMensagem, mensagemVista;
        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QCOMPARE(d.edtNumeroSerie->text(), QString::number(kAnimal));
            foraDialogo = textos.foraDoCatalogo(&d).join(u'\n');
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            QTest::keyClick(&d, Qt::Key_F5);
        }, titulo);
        const QStringList perguntas = Dialogs::shownTexts();

        noEstorno(b, [&](TF_DigitacaoPHDetalheEstorno &d) {
            QTimer::singleShot(0, &d, [&] {
                QTRY_VERIFY(d.frmMensagem->isVisible());
                mensagemVista = d.frmMensagem->mensagem();
                foraMensagem = textos.foraDoCatalogo(d.frmMensagem).join(u'\n');
                QTest::mouseClick(d.frmMensagem->SpeedButton1, Qt::LeftButton);
            });
            digitarEtiqueta(d, QStringLiteral("R123"));
            QTRY_VERIFY(!d.frmMensagem->isVisible());
            QTest::keyClick(&d, Qt::Key_F4);
        }, titulo);
        const QString depois = impressao(b.db);
        b.fechar();

        QCOMPARE(foraDialogo, QString());
        QCOMPARE(perguntas, QStringList{pergunta});
        QCOMPARE(mensagemVista, mensagem);
        QCOMPARE(foraMensagem, QString());
        QCOMPARE(depois, antes);
    }
};

QTEST_MAIN(TstPhSheetEstorno)

#include "tst_TF_DigitacaoPHDetalheEstorno.moc"

// RFID identification on the pH sheet: the real sheet offscreen on the test plant, a station set
// up for tags with a simulated antenna on a pseudo-terminal ("COM7") and a simulated signal light
// on a loopback port. A linked tag weighs its half with no label read, an entry-lot tag only
// names its half, an unknown tag turns the light red and asks for the half's label, which links
// it (moving the half from another tag) unless the half was quartered; a tag never opens a second
// dialog; the antenna is chosen with F7; and a station without RFID ignores tags as it always did.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "RfidAntennaSimulator.h"
#include "SignalLightSimulator.h"

#include "devices/IniFile.h"
#include "dialogs/Dialogs.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "db/DataSet.h"
#include "ph/sheet/TEscolhaBalanca.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/rfid/TF_DigitacaoPHDetalheAntenaRFID.h"
#include "ph/rfid/TF_DigitacaoPHDetalheRFID.h"
#include "ph/rfid/TIdentificacaoRfid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace zorla;
using namespace zorla::test;

namespace {

const QString kTag = QStringLiteral("E28011606000020A");
const QString kTagAntiga = QStringLiteral("E2801160600000FF");

// The station reads tags (or not) on antenna 1 ("COM7"); antenna 2 is on a line the station
// lacks. The light answers on the simulator's loopback port: 1 red, 2 green, 3 off.
struct BancadaRfid : BancadaFolha
{
    explicit BancadaRfid(bool utilizaRfid = true)
    {
        QVERIFY(simulador->antena()->abrirPty(QStringLiteral("COM7")));
        const quint16 porta = simulador->semaforo()->abrirTcp();
        QVERIFY(porta != 0);
        db.exec(QStringLiteral(
            "insert into zorla_pcp.antena_rfid (id_antena_rfid, descricao, porta)"
            " values (1, 'ANTENA TENDAL 1', 'COM7'), (2, 'ANTENA TENDAL 2', 'COM8');"
            "insert into zorla_pcp.parametro_balanca_rfid (id_parametro_balanca, id_antena_rfid, padrao)"
            " values (1, 1, 1), (1, 2, 0);"
            "update zorla_pcp.parametro_balanca set utiliza_rfid = %1, utiliza_semaforo = 1,"
            " ip_semaforo = '127.0.0.1', porta_semaforo = %2, cmd_vermelho = 1, cmd_verde = 2, cmd_apagar = 3;")
                    .arg(utilizaRfid ? 1 : 0)
                    .arg(porta));
    }

    // The tag's links: "record|half|lot", empty parts for nulls; "none" when not registered.
    QString tag(const QString &rfid) const
    {
        const QString v = db.scalar(QStringLiteral(
            "select coalesce(id_registro_abate::text, '') || '|' || coalesce(banda::text, '') || '|'"
            "       || coalesce(id_lote_entrada::text, '') from zorla_pcp.tag_rfid where rfid = '%1'").arg(rfid));
        return v.isEmpty() ? QStringLiteral("none") : v;
    }

    void abrirPesagem()
    {
        QTest::keyClick(folha.get(), Qt::Key_F1);
        QCOMPARE(folha->btnAbrirPesagem->text(), TCapturaPesagem::legendaEncerrar());
        QVERIFY(folha->rfid().utiliza_rfid);
    }

    // Row of the sheet's current half.
    int linhaAtual() const { return folha->itens().itens().currentRow(); }
};

// The link dialog a tag opens: `passos` run on it; returns once it is gone. False (and a test
// failure) when the tag opened no dialog.
void noVinculo(BancadaRfid &b, const QString &tag, const std::function<void(TF_DigitacaoPHDetalheRFID &)> &passos)
{
    bool aberto = false;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TF_DigitacaoPHDetalheRFID *>(QApplication::activeModalWidget());
        if (!d || aberto)
            return;
        aberto = true;
        vigia.stop();
        QApplication::setActiveWindow(d);
        passos(*d);
        if (d->isVisible() && QTest::currentTestFailed())
            d->reject();
    });
    vigia.start();
    QVERIFY(b.simulador->antena()->lerTag(tag));
    QTRY_VERIFY(aberto);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// A label read by the dialog: typed and Enter, or scanned by the station's reader.
void lerEtiqueta(BancadaRfid &b, TF_DigitacaoPHDetalheRFID &d, const QString &codigo, bool pelaLeitora)
{
    if (pelaLeitora) {
        QVERIFY(b.simulador->leitor()->lerCodigo(codigo));
        return;
    }
    QTRY_VERIFY(d.edtCodigoBarra->hasFocus());
    QTest::keyClicks(d.edtCodigoBarra, codigo);
    QTest::keyClick(d.edtCodigoBarra, Qt::Key_Return);
}

double taraDaFolha(const TF_DigitacaoPHDetalhe &f)
{
    return QLocale().toDouble(f.edtTara->text());
}

} // namespace

class TstPhSheetRfid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
    }


    // A station kept for two companies lists its antennas once, those of the sheet's company.
    void antenasDeUmaEmpresa()
    {
        BancadaRfid b;
        b.db.exec(QStringLiteral(
            "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (2, 'Segunda Empresa')"
            " on conflict do nothing;"
            "create temp table t_param as select * from zorla_pcp.parametro_balanca where id_parametro_balanca = 1;"
            "update t_param set id_parametro_balanca = 2, codigo_empresa = 2;"
            "insert into zorla_pcp.parametro_balanca select * from t_param;"
            "insert into zorla_pcp.parametro_balanca_rfid (id_parametro_balanca, id_antena_rfid, padrao)"
            " values (2, 1, 1), (2, 2, 0);"));
        TEscolhaBalanca escolha(*b.conexao);
        escolha.carregar(1, QStringLiteral("ESTACAO-TESTE"));
        QStringList antenas;
        DataSet &a = escolha.antenas();
        for (a.first(); !a.eof(); a.next())
            antenas << a.value(QStringLiteral("DESCRICAO")).toString();
        QCOMPARE(antenas, (QStringList{QStringLiteral("ANTENA TENDAL 1"), QStringLiteral("ANTENA TENDAL 2")}));
    }

    // A light that stops answering is switched off, and the operator hears of it once.
    void semaforoQueParaAvisaUmaVez()
    {
        BancadaRfid b;
        MOSTRAR_FOLHA(b);
        b.abrirPesagem();
        QVERIFY(b.simulador->semaforo()->setModo(sim::SignalLightSimulator::Modo::Erro));
        Dialogs::clearShown();
        const QString aviso = QStringLiteral("O semáforo parou de responder e foi desligado nesta planilha.");
        // an unknown tag turns the light red: the light answers with a server error
        noVinculo(b, kTag, [&](TF_DigitacaoPHDetalheRFID &d) {
            QTRY_VERIFY(!b.simulador->semaforo()->pedidos().isEmpty());
            QTest::qWait(200);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QTRY_VERIFY2(Dialogs::shownTexts().contains(aviso), qPrintable(Dialogs::shownTexts().join(QLatin1Char('|'))));
        // a second unknown tag asks nothing of the light and tells nothing more
        const int pedidos = b.simulador->semaforo()->pedidos().size();
        noVinculo(b, kTagAntiga, [&](TF_DigitacaoPHDetalheRFID &d) {
            QTest::qWait(200);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QTest::qWait(600);
        QCOMPARE(b.simulador->semaforo()->pedidos().size(), pedidos);
        QCOMPARE(Dialogs::shownTexts().count(aviso), 1);
        b.fechar();
    }

    // A tag linked to a slaughter record names its half: the sheet waits for that half's weight
    // and stores it, with no label read and no light signal. Odd halves read as half 1.
    void tagVinculadaPesaBanda_data()
    {
        QTest::addColumn<qlonglong>("animal");
        QTest::addColumn<int>("bandaTag");
        QTest::addColumn<int>("banda");
        QTest::addColumn<bool>("recusaAntes"); // a refused label read just before the tag
        QTest::addColumn<double>("tara");      // the hook tare of the animal's species group
        QTest::newRow("half 1 weighed as half 1") << 12345679LL << 1 << 1 << false << 12.5;
        QTest::newRow("half 2 weighed as half 2, not as the first half of the animal")
            << 12345680LL << 2 << 2 << false << 12.5;
        QTest::newRow("an odd-numbered quarter weighs half 1") << 12345681LL << 3 << 1 << false << 12.5;
        QTest::newRow("a refused label before the tag does not block its weighing")
            << 12345682LL << 1 << 1 << true << 12.5;
        QTest::newRow("species without a tare group: the company tare, not the field's last")
            << 12345685LL << 2 << 2 << false << 10.0;
    }
    void tagVinculadaPesaBanda()
    {
        QFETCH(qlonglong, animal);
        QFETCH(int, bandaTag);
        QFETCH(int, banda);
        QFETCH(bool, recusaAntes);
        QFETCH(double, tara);
        BancadaRfid b;
        b.db.exec(QStringLiteral("insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, banda, id_registro_abate)"
                                 " values (nextval('zorla_pcp.sq_tag_rfid'), 1, '%1', %2, %3)")
                      .arg(kTag).arg(bandaTag).arg(animal));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.abrirPesagem();
        b.simulador->balanca()->definirPeso(0, true);
        QTest::qWait(150);
        if (recusaAntes) {
            Dialogs::setNextAnswer(Dialogs::Answer::Ok);
            QVERIFY(b.simulador->leitor()->lerCodigo(QStringLiteral("R00000123456781")));
            QTRY_VERIFY(!Dialogs::shownTexts().isEmpty());
            Dialogs::clearShown();
        } else {
            // A tare typed into the field (F8) for an earlier half of another species.
            QTest::keyClick(&f, Qt::Key_F8);
            QTRY_VERIFY(f.edtTara->hasFocus());
            QTest::keyClick(f.edtTara, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f.edtTara, QStringLiteral("77"));
            QCOMPARE(taraDaFolha(f), 77.0);
        }

        QVERIFY(b.simulador->antena()->lerTag(kTag));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        QCOMPARE(f.rfid().UltimaTag, kTag);
        QCOMPARE(b.linhaAtual(), b.linha(animal, banda));
        QTest::qWait(150);
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QTest::keyClick(&f, Qt::Key_F5);
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));

        QCOMPARE(taraDaFolha(f), tara);
        QCOMPARE(b.item(animal, banda, QStringLiteral("peso_liquido")), QString::number(350 - tara, 'f', 3));
        QCOMPARE(b.item(animal, 3 - banda, QStringLiteral("peso_liquido")), QStringLiteral("0.000"));
        QVERIFY2(Dialogs::shownTexts().isEmpty(), qPrintable(Dialogs::shownTexts().join(QLatin1Char('|'))));
        QCOMPARE(b.simulador->semaforo()->pedidos(), QList<int>());
        b.fechar();
    }

    // A tag on an entry lot names the half the lot was quartered from; nothing is weighed, no
    // light signal and no dialog.
    void tagDeLoteNaoChamaCaptura()
    {
        BancadaRfid b;
        pesarPorFora(b.db, 12345682, 2);
        b.db.exec(QStringLiteral(
            "update zorla_pcp.quarteio set id_lote_entrada = 7001 where id_registro_abate = 12345682 and banda = 2;"
            "insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, id_lote_entrada)"
            " values (nextval('zorla_pcp.sq_tag_rfid'), 1, '%1', 7001)").arg(kTag));
        const QString antes = impressaoItens(b.db);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.abrirPesagem();
        const int linha = b.linhaAtual();

        QVERIFY(b.simulador->antena()->lerTag(kTag));
        QTRY_COMPARE(f.rfid().ultimaResolucao().idLoteEntrada, 7001LL);
        QCOMPARE(f.rfid().ultimaResolucao().idRegistroAbate, 12345682LL);
        QCOMPARE(f.rfid().ultimaResolucao().banda, 2);
        QTest::qWait(200);
        QVERIFY(!f.captura().Pesando);
        QVERIFY(!f.captura().leuEtiqueta);
        QCOMPARE(f.lblMensagemLeitura->text(), QString());
        QCOMPARE(b.linhaAtual(), linha);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Dialogs::shownTexts().isEmpty());
        QCOMPARE(b.simulador->semaforo()->pedidos(), QList<int>());
        QCOMPARE(impressaoItens(b.db), antes);
        b.fechar();
    }

    // A tag no half is known by turns the light red and opens the link dialog; the half's label
    // (typed or scanned, its half as a digit or a letter) links the tag, the light turns green,
    // and the sheet identifies the half by the tag at once.
    void tagDesconhecidaVinculada_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("pelaLeitora");
        QTest::addColumn<int>("banda");
        const QString semVinculo = QStringLiteral(
            "insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, identificacao)"
            " values (nextval('zorla_pcp.sq_tag_rfid'), 1, '%1', 'TAG DO GANCHO')").arg(kTag);
        QTest::newRow("unknown tag, label typed") << QString() << codigoCarcaca(12345683, 1) << false << 1;
        QTest::newRow("unknown tag, label scanned by the dialog's reader") << QString() << codigoCarcaca(12345683, 2)
                                                                          << true << 2;
        QTest::newRow("registered tag without links") << semVinculo << codigoCarcaca(12345683, 2) << false << 2;
        QTest::newRow("hook label with the half as letter B") << QString()
            << QStringLiteral("R0000012345683B1") << false << 2;
    }
    void tagDesconhecidaVinculada()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, codigo);
        QFETCH(bool, pelaLeitora);
        QFETCH(int, banda);
        BancadaRfid b;
        if (!preparo.isEmpty())
            b.db.exec(preparo);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.abrirPesagem();

        noVinculo(b, kTag, [&](TF_DigitacaoPHDetalheRFID &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Digitacao PH Detalhe RFID"));
            QCOMPARE(d.lblTag->text(), QStringLiteral("RFID ") + kTag + QStringLiteral(" não relacionado a nenhuma carcaça!"));
            QCOMPARE(d.lblInstrucao->text(),
                     QStringLiteral("Efetue o relacionamento digitando ou lendo o código de barras da carcaça!"));
            QTRY_COMPARE(b.simulador->semaforo()->cor(), QStringLiteral("vermelho"));
            // The sheet's reader is the dialog's now.
            QVERIFY(!f.pnlCabecalho->ComLed3->property("ativo").toBool());
            lerEtiqueta(b, d, codigo, pelaLeitora);
            QTRY_VERIFY(!d.isVisible());
            QCOMPARE(d.v_ClicouEm, 1);
        });
        QCOMPARE(b.tag(kTag), QStringLiteral("12345683|%1|").arg(banda));
        QTRY_COMPARE(b.simulador->semaforo()->cor(), QStringLiteral("verde"));
        QCOMPARE(b.simulador->semaforo()->pedidos(), (QList<int>{1, 2}));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        QCOMPARE(b.linhaAtual(), b.linha(12345683, banda));
        QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());
        QVERIFY2(Dialogs::shownTexts().isEmpty(), qPrintable(Dialogs::shownTexts().join(QLatin1Char('|'))));
        b.fechar();
    }

    // Labels the dialog refuses: its message, the tag left without a half, the light still red,
    // the dialog open for the next label; "&Sair" then leaves with nothing identified.
    void etiquetaRecusada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("quarteada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("15 positions") << codigoCarcaca(12345684, 1).left(15) << false
                                      << QStringLiteral("O Código de Barras deve ter 16 posições! ");
        QTest::newRow("no leading R") << QStringLiteral("X") + codigoCarcaca(12345684, 1).mid(1) << false
                                      << QStringLiteral("O Código de Barras deve ter 16 posições! ");
        QTest::newRow("origin 4") << codigoCarcaca(12345684, 1, 4) << false
                                  << QStringLiteral("Código de Barras com Origem (4) Inválida!");
        QTest::newRow("half 3") << codigoCarcaca(12345684, 3) << false
                                << QStringLiteral("Código de Barras com Banda (3) Inválida!");
        QTest::newRow("half letter C") << QStringLiteral("R0000012345684C1") << false
                                       << QStringLiteral("Código de Barras com Banda (C) Inválida!");
        QTest::newRow("no such slaughter record") << codigoCarcaca(4444444, 1) << false
                                                  << QStringLiteral("Registro Abate não localizado!");
        QTest::newRow("quartered half, no tag on it") << codigoCarcaca(12345684, 1) << true
                                                      << QStringLiteral("RFID não relacionado! Carcaça lida já foi quarteada!");
    }
    void etiquetaRecusada()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, quarteada);
        QFETCH(QString, mensagem);
        BancadaRfid b;
        if (quarteada)
            pesarPorFora(b.db, 12345684, 1);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.abrirPesagem();

        noVinculo(b, kTag, [&](TF_DigitacaoPHDetalheRFID &d) {
            Dialogs::setNextAnswer(Dialogs::Answer::Ok);
            lerEtiqueta(b, d, codigo, false);
            // The floor message window shows the text without its trailing blank.
            QTRY_COMPARE(Dialogs::shownTexts(), QStringList{mensagem.trimmed()});
            QCOMPARE(Dialogs::pendingAnswers(), 0);
            QVERIFY(d.isVisible());
            QCOMPARE(d.edtCodigoBarra->text(), QString());
            QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
            QVERIFY(!d.isVisible());
            QCOMPARE(d.v_ClicouEm, 0);
        });
        QVERIFY(b.tag(kTag) == QStringLiteral("none") || b.tag(kTag) == QStringLiteral("||"));
        QTest::qWait(200);
        QCOMPARE(b.simulador->semaforo()->pedidos(), QList<int>{1});
        QVERIFY(!f.captura().Pesando);
        QCOMPARE(f.lblMensagemLeitura->text(), QString());
        b.fechar();
    }

    // A half that already carries another tag moves to the tag read: the old tag loses every
    // link, also when the half has been weighed (the move is not a new half for the tag register).
    void revinculoMoveDaTagAntiga_data()
    {
        QTest::addColumn<bool>("quarteada");
        QTest::newRow("half not weighed yet") << false;
        QTest::newRow("half already quartered") << true;
    }
    void revinculoMoveDaTagAntiga()
    {
        QFETCH(bool, quarteada);
        BancadaRfid b;
        b.db.exec(QStringLiteral("insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, banda, id_registro_abate,"
                                 " id_carcaca_pesagem) values (nextval('zorla_pcp.sq_tag_rfid'), 1, '%1', 2, 12345685, 108)")
                      .arg(kTagAntiga));
        if (quarteada)
            pesarPorFora(b.db, 12345685, 2);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.abrirPesagem();

        noVinculo(b, kTag, [&](TF_DigitacaoPHDetalheRFID &d) {
            lerEtiqueta(b, d, codigoCarcaca(12345685, 2), false);
            QTRY_VERIFY(!d.isVisible());
            QCOMPARE(d.edtLote->text(), QStringLiteral("01"));
            QCOMPARE(d.edtSequencia->text(), QStringLiteral("0008"));
            QCOMPARE(d.edtDataAbate->text(), b.db.hoje().toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(d.edtBanda->text(), QStringLiteral("2"));
        });
        QCOMPARE(b.tag(kTag), QStringLiteral("12345685|2|"));
        QCOMPARE(b.tag(kTagAntiga), QStringLiteral("||"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.tag_rfid where id_carcaca_pesagem is not null")),
                 QStringLiteral("0"));
        QTRY_COMPARE(b.simulador->semaforo()->cor(), QStringLiteral("verde"));
        // Read again by its new tag, the half is the sheet's to weigh, unless it has been weighed.
        if (quarteada) {
            QTRY_COMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Carcaça já Pesada!")});
        } else {
            QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
            QCOMPARE(b.linhaAtual(), b.linha(12345685, 2));
        }
        b.fechar();
    }

    // Tags that arrive while the link dialog is up are not taken: no second dialog, and the tag
    // being linked stays the last tag, so the half goes to the tag the operator was asked about.
    void tagDuranteVinculo()
    {
        BancadaRfid b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.abrirPesagem();
        int dialogos = 0;
        noVinculo(b, kTag, [&](TF_DigitacaoPHDetalheRFID &d) {
            ++dialogos;
            QVERIFY(b.simulador->antena()->lerTag(kTagAntiga));
            QTest::qWait(300);
            QCOMPARE(QApplication::activeModalWidget(), &d);
            QCOMPARE(f.rfid().UltimaTag, kTag);
            lerEtiqueta(b, d, codigoCarcaca(12345684, 1), false);
            QTRY_VERIFY(!d.isVisible());
        });
        QCOMPARE(dialogos, 1);
        QCOMPARE(b.tag(kTag), QStringLiteral("12345684|1|"));
        QCOMPARE(b.tag(kTagAntiga), QStringLiteral("none"));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        QCOMPARE(b.linhaAtual(), b.linha(12345684, 1));
        b.fechar();
    }

    // F7 picks the antenna: refused before the weighing is opened; the same antenna changes
    // nothing; another one forgets the last tag and reads the new antenna's line (here a line the
    // station lacks: tags from the old antenna are no longer taken).
    void antena_data()
    {
        QTest::addColumn<int>("passos"); // key Down presses in the antenna list
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("lendo");
        QTest::newRow("same antenna: nothing changes") << 0 << QStringLiteral("1") << true;
        QTest::newRow("other antenna: tag forgotten, old line closed") << 1 << QStringLiteral("2") << false;
    }
    void antena()
    {
        QFETCH(int, passos);
        QFETCH(QString, arquivo);
        QFETCH(bool, lendo);
        BancadaRfid b;
        b.db.exec(QStringLiteral("insert into zorla_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, banda, id_registro_abate)"
                                 " values (nextval('zorla_pcp.sq_tag_rfid'), 1, '%1', 1, 12345679)").arg(kTag));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(f.btnAntenaRFID->isVisible());
        QCOMPARE(f.btnAntenaRFID->text(), QStringLiteral("F7-Antena RFID"));

        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        QTest::keyClick(&f, Qt::Key_F7);
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("É Necessário Abrir a Pesagem!")});
        QVERIFY(!QApplication::activeModalWidget());

        b.abrirPesagem();
        QVERIFY(b.simulador->antena()->lerTag(kTag));
        QTRY_COMPARE(f.rfid().UltimaTag, kTag);
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));

        bool aberto = false;
        QTimer::singleShot(0, &f, [&] {
            auto *d = qobject_cast<TF_DigitacaoPHDetalheAntenaRFID *>(QApplication::activeModalWidget());
            QVERIFY(d);
            aberto = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Configuração Antena RFID "));
            QCOMPARE(d->grpAntena->title(), QStringLiteral("Antena"));
            QCOMPARE(d->cmbAntenas->count(), 2);
            QCOMPARE(d->cmbAntenas->currentText(), QStringLiteral("ANTENA TENDAL 1"));
            for (int i = 0; i < passos; ++i)
                QTest::keyClick(d->cmbAntenas, Qt::Key_Down);
            if (passos > 0)
                Dialogs::setNextAnswer(Dialogs::Answer::Ok); // COM8 is not on this station
            QTest::keyClick(d, Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        });
        QTest::keyClick(&f, Qt::Key_F7);
        QVERIFY(aberto);
        QCOMPARE(IniFile(TEscolhaBalanca::caminhoArquivo()).readString(TEscolhaBalanca::secao(), QStringLiteral("ANTENARFID")),
                 arquivo);
        QCOMPARE(f.rfid().UltimaTag, lendo ? kTag : QStringLiteral("0"));
        QCOMPARE(f.rfid().utiliza_rfid, lendo);
        QCOMPARE(Dialogs::pendingAnswers(), 0);

        // The weighing closed and opened again: the next tag is taken only on a line that is read.
        QTest::keyClick(&f, Qt::Key_F1);
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.lblMensagemLeitura->text(), QString());
        QVERIFY(b.simulador->antena()->lerTag(kTag));
        if (lendo) {
            QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        } else {
            QTest::qWait(300);
            QCOMPARE(f.lblMensagemLeitura->text(), QString());
        }
        b.fechar();
    }

    // A station without RFID reads as it always did: no antenna key, tags go nowhere (no dialog,
    // no message, no light, nothing stored) and labels identify halves.
    void rfidDesligado()
    {
        BancadaRfid b(false);
        const QString antes = impressaoItens(b.db);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(!f.btnAntenaRFID->isVisible());
        QTest::keyClick(&f, Qt::Key_F1);
        QVERIFY(!f.rfid().utiliza_rfid);
        QTest::keyClick(&f, Qt::Key_F7);

        QVERIFY(b.simulador->antena()->lerTag(kTag));
        QTest::qWait(400);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Dialogs::shownTexts().isEmpty());
        QCOMPARE(f.rfid().UltimaTag, QStringLiteral("0"));
        QCOMPARE(f.lblMensagemLeitura->text(), QString());
        QCOMPARE(b.simulador->semaforo()->pedidos(), QList<int>());
        QCOMPARE(b.tag(kTag), QStringLiteral("none"));
        QCOMPARE(impressaoItens(b.db), antes);

        QVERIFY(b.simulador->leitor()->lerCodigo(codigoCarcaca(12345680, 2)));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        QCOMPARE(b.linhaAtual(), b.linha(12345680, 2));
        b.fechar();
    }

    // A station set to Spanish or English: F7 before the weighing is open, the link window an
    // unknown tag opens with its message for a label of no slaughter record, and the antenna
    // window (F7) speak that language.
    void textosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("tag");
        QTest::newRow("Spanish") << 2
            << QStringList{QStringLiteral("¡Abra el pesaje primero!"), QStringLiteral("¡Registro de faena no encontrado!")}
            << QStringLiteral("¡RFID %1 no vinculado a ninguna canal!").arg(kTag);
        QTest::newRow("English") << 3
            << QStringList{QStringLiteral("Open the weighing first!"), QStringLiteral("Slaughter record not found!")}
            << QStringLiteral("RFID %1 is linked to no carcass!").arg(kTag);
    }
    void textosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, tag);
        TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        BancadaRfid b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        QTest::keyClick(&f, Qt::Key_F7);
        b.abrirPesagem();

        // What the windows showed, compared once the sheet is closed.
        QStringList fora;
        QString tagVista;
        noVinculo(b, kTag, [&](TF_DigitacaoPHDetalheRFID &d) {
            tagVista = d.lblTag->text();
            fora << textos.foraDoCatalogo(&d);
            Dialogs::setNextAnswer(Dialogs::Answer::Ok);
            lerEtiqueta(b, d, codigoCarcaca(4444444, 1), false);
            QTRY_COMPARE(Dialogs::shownTexts().size(), 2);
            QTest::mouseClick(d.SpeedButton1, Qt::LeftButton);
        });
        bool antena = false;
        QTimer::singleShot(0, &f, [&] {
            auto *d = qobject_cast<TF_DigitacaoPHDetalheAntenaRFID *>(QApplication::activeModalWidget());
            QVERIFY(d);
            antena = true;
            // the antennas are the plant's records
            QStringList nomes;
            for (int i = 0; i < d->cmbAntenas->count(); ++i)
                nomes << d->cmbAntenas->itemText(i);
            fora << textos.foraDoCatalogo(d, nomes);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(&f, Qt::Key_F7);
        const QStringList mostradas = Dialogs::shownTexts();
        b.fechar();

        QVERIFY(antena);
        QCOMPARE(tagVista, tag);
        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(mostradas, mensagens);
    }
};

QTEST_MAIN(TstPhSheetRfid)
#include "tst_TF_DigitacaoPHDetalheRFID.moc"

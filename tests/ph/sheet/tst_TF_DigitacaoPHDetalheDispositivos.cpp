// The sheet's devices at the edge, on screen (offscreen) with the simulators on pseudo-terminals
// and loopback TCP against the real database: a scale that goes away under an open weighing and
// comes back, and pH readings that must land on the right half or nowhere.
#include "phsheet_bancada.h"

#include "PhMeterSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"

#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"
#include "dialogs/Dialogs.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTimer>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

bool lampadaAcesa(const QLabel *l)
{
    return l->property("ativo").toBool();
}

// The half's label read: the sheet stands on its row, waiting for its weight.
void lerNaFolha(BancadaFolha &b, qlonglong id, int banda)
{
    QVERIFY(b.simulador->leitor()->lerCodigo(codigoCarcaca(id, banda)));
    const TCapturaPesagem &c = b.folha->captura();
    QTRY_VERIFY(c.leuEtiqueta && !c.itemIdentificado().isNull() && b.folha->itens().itens().currentRow() == b.linha(id, banda));
    QCOMPARE(b.folha->lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
}

// The next half read, hung on the scale and confirmed with F5.
void pesarComF5(BancadaFolha &b, qlonglong id, int banda, double bruto)
{
    TF_DigitacaoPHDetalhe &f = *b.folha;
    b.simulador->balanca()->definirPeso(0, true);
    QTRY_VERIFY(f.captura().Nova_Pesagem);
    lerNaFolha(b, id, banda);
    b.simulador->balanca()->definirPeso(bruto, true);
    QTRY_VERIFY_WITH_TIMEOUT(f.btnConfirma->isEnabled(), 5000);
    QTest::keyClick(&f, Qt::Key_F5);
    QTRY_VERIFY2(b.item(id, banda, QStringLiteral("peso_liquido")) != QLatin1String("0.000"),
                 qPrintable(Dialogs::shownTexts().join(QLatin1Char('|')) + QLatin1Char('|') + f.lblMensagemLeitura->text()
                           + QStringLiteral("|ativa=%1 erro=%2 id=%3 ocupado=%4 en=%5").arg(f.captura().balancaAtiva()).arg(f.captura().v_erro)
                                 .arg(f.captura().itemIdentificado().toString()).arg(f.captura().ocupado()).arg(f.btnConfirma->isEnabled())));
    QVERIFY(b.item(id, banda, QStringLiteral("peso_liquido")) != QLatin1String("0.000"));
}

} // namespace

class TstTF_DigitacaoPHDetalheDispositivos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Dialogs::setModalWait(0);
    }

    // The scale's line pulled out, switched off or silent under an open weighing, with a half on
    // the hook and its confirmation lit: the lamp goes red within 3 s, one floor message names the
    // scale, the weight is cleared and F5 stores nothing; once the scale is back the next half
    // weighs without the sheet being closed.
    void balancaPerdidaSobPesagemAberta_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("desligar");
        QTest::addColumn<QString>("religar");
        QTest::newRow("serial scale unplugged") << false << QStringLiteral("unplug scale") << QStringLiteral("plug scale");
        QTest::newRow("TCP scale switched off") << true << QStringLiteral("unplug scale-tcp") << QStringLiteral("plug scale-tcp");
        QTest::newRow("silent TCP scale") << true << QStringLiteral("silent on") << QStringLiteral("silent off");
        QTest::newRow("silent serial scale") << false << QStringLiteral("silent on") << QStringLiteral("silent off");
    }
    void balancaPerdidaSobPesagemAberta()
    {
        QFETCH(bool, tcp);
        QFETCH(QString, desligar);
        QFETCH(QString, religar);
        BancadaFolha b;
        // the station's silence limit and reopening interval, as an engineer sets them
        IniFile ini(pastaTemporaria() + QStringLiteral("PORT.INI"));
        ini.writeInteger(QStringLiteral("Dispositivos"), QStringLiteral("LimiteSilencioBalanca"), 1500);
        ini.writeInteger(QStringLiteral("Dispositivos"), QStringLiteral("IntervaloReabertura"), 1000);
        QVERIFY(ini.save());
        QString linha = QStringLiteral("COM3");
        if (tcp) {
            const quint16 porta = b.simulador->balanca()->abrirTcp();
            QVERIFY(porta != 0);
            b.db.exec(QStringLiteral("update zorla_pcp.parametro_balanca_item set comunicacao = 'I', ip = '127.0.0.1',"
                                     " ip_porta = %1 where id_parametro_balanca_item = 11").arg(porta));
            linha = QStringLiteral("127.0.0.1:%1").arg(porta);
        }
        b.mostrar();
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(f.pnlCabecalho->ComLedBalanca->isVisible());
        QTRY_VERIFY(lampadaAcesa(f.pnlCabecalho->ComLedBalanca));
        QCOMPARE(f.pnlCabecalho->ComLedBalanca->toolTip(), QStringLiteral("Ativo"));

        QTest::keyClick(&f, Qt::Key_F1);
        lerNaFolha(b, kAnimal, 1);
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QCOMPARE(f.lblPesoBruto->text(), QStringLiteral("350,000"));
        QCOMPARE(Dialogs::shownTexts(), QStringList());

        QElapsedTimer relogio;
        QCOMPARE(b.simulador->comando(desligar), QStringLiteral("ok"));
        relogio.start();
        QTRY_VERIFY_WITH_TIMEOUT(!lampadaAcesa(f.pnlCabecalho->ComLedBalanca), 3000);
        QVERIFY2(relogio.elapsed() < 3000, "red within 3 s");
        QCOMPARE(f.pnlCabecalho->ComLedBalanca->toolTip(), QStringLiteral("Inativo"));
        const QString mensagem = QStringLiteral("Balança sem comunicação (%1)! A estação volta a ler sozinha quando o dispositivo responder.").arg(linha);
        QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        QCOMPARE(Dialogs::shown().first().kind, Dialogs::Kind::FloorMessage);
        QCOMPARE(f.lblMensagemLeitura->text(), mensagem);
        QVERIFY(!f.btnConfirma->isEnabled());
        QCOMPARE(f.lblPesoBruto->text(), QString());
        QCOMPARE(f.lblPesoLiquido->text(), QString());
        QTest::keyClick(&f, Qt::Key_F5);
        QTest::qWait(200);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("peso_liquido")), QStringLiteral("0.000"));
        // several reopenings later: still the one message, nothing stored
        QTest::qWait(2500);
        QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("0"));

        QVERIFY(b.simulador->comando(religar).startsWith(QLatin1String("ok")));
        QTRY_VERIFY_WITH_TIMEOUT(lampadaAcesa(f.pnlCabecalho->ComLedBalanca), 5000);
        // the half still on the hook shows its live weight again and weighs with it
        QTRY_COMPARE(f.lblPesoBruto->text(), QStringLiteral("350,000"));
        QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaEncerrar());
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("peso_liquido")), QStringLiteral("337.500"));
        // and the next half
        pesarComF5(b, kAnimal, 2, 348.0);
        QCOMPARE(b.item(kAnimal, 2, QStringLiteral("peso_liquido")), QStringLiteral("335.500"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("2"));
        QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        b.fechar();
    }

    // The reader pulled out while the weighing is closed: its lamp goes red, one message, and a
    // label read after it is plugged back identifies the half.
    void leitorDesligadoEReligado()
    {
        BancadaFolha b;
        IniFile ini(pastaTemporaria() + QStringLiteral("PORT.INI"));
        ini.writeInteger(QStringLiteral("Dispositivos"), QStringLiteral("IntervaloReabertura"), 500);
        QVERIFY(ini.save());
        b.mostrar();
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QCOMPARE(b.simulador->comando(QStringLiteral("unplug reader")), QStringLiteral("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(!lampadaAcesa(f.pnlCabecalho->ComLed3), 3000);
        QCOMPARE(Dialogs::shownTexts(),
                 QStringList{QStringLiteral("Leitor de Código de Barras sem comunicação (COM4)! A estação volta a ler sozinha quando o dispositivo responder.")});
        QVERIFY(b.simulador->comando(QStringLiteral("plug reader")).startsWith(QLatin1String("ok COM4")));
        QTRY_VERIFY_WITH_TIMEOUT(lampadaAcesa(f.pnlCabecalho->ComLed3), 3000);
        QCOMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Leitor de Código de Barras comunicando novamente (COM4)."));
        QTest::keyClick(&f, Qt::Key_F1);
        lerNaFolha(b, kAnimal + 1, 2);
        QCOMPARE(Dialogs::shownTexts().size(), 1);
        b.fechar();
    }

    // pH readings during an open weighing go to the identified half only; what is not a pH is
    // refused at the edge; nothing of a refused reading reaches a half or the collection times.
    void leiturasDePHNaBorda_data()
    {
        QTest::addColumn<bool>("identificar");
        QTest::addColumn<QString>("pacote");     // as the meter sends it, without CR LF
        QTest::addColumn<QString>("mensagem");   // empty: taken
        QTest::addColumn<QString>("legenda");    // empty: a floor message
        QTest::addColumn<QString>("phIdentificada"); // stored on the identified half (kAnimal+1, 1)
        const QString adv = QStringLiteral(".:: Advertência ::.");
        QTest::newRow("no half identified: refused, the grid's current row keeps its pH")
            << false << QStringLiteral("pH 6,66") << QStringLiteral("Leia o código da carcaça antes de medir o pH!") << QString() << QString();
        QTest::newRow("identified half: stored on it") << true << QStringLiteral("pH 6,10") << QString() << QString() << QStringLiteral("6.10");
        QTest::newRow("not a pH") << true << QStringLiteral("pH x,yz")
                                  << QStringLiteral("Leitura do medidor de pH inválida (\"pH x,yz\")! Meça a banda novamente.") << adv << QString();
        QTest::newRow("above 14") << true << QStringLiteral("pH 1520")
                                  << QStringLiteral("Leitura do medidor de pH inválida (\"pH 1520\")! Meça a banda novamente.") << adv << QString();
        QTest::newRow("blank reading") << true << QStringLiteral("pH     ")
                                       << QStringLiteral("Leitura do medidor de pH inválida (\"pH\")! Meça a banda novamente.") << adv << QString();
        QTest::newRow("14 is still a pH") << true << QStringLiteral("pH 1400") << QString() << QString() << QStringLiteral("14.00");
    }
    void leiturasDePHNaBorda()
    {
        QFETCH(bool, identificar);
        QFETCH(QString, pacote);
        QFETCH(QString, mensagem);
        QFETCH(QString, legenda);
        QFETCH(QString, phIdentificada);
        BancadaFolha b(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 5.72"
                                      " where id_registro_abate = %1 and banda = 1").arg(kAnimal));
        b.mostrar();
        TF_DigitacaoPHDetalhe &f = *b.folha;
        const QString sqlFim = QStringLiteral("select coalesce(to_char(data_fim_coleta, 'YYYY-MM-DD HH24:MI:SS'), '-')"
                                              " from zorla_pec.historico_abertura_camara");
        const QString fimAntes = b.db.scalar(sqlFim);
        b.clicarLinha(kAnimal, 1);
        QTest::keyClick(&f, Qt::Key_F1);
        if (identificar)
            lerNaFolha(b, kAnimal + 1, 1);
        QSignalSpy erros(&f.captura(), &TCapturaPesagem::somErro);
        QVERIFY(b.simulador->phmetro()->enviarTexto(pacote.toLatin1() + "\r\n"));
        if (mensagem.isEmpty()) {
            QTRY_COMPARE(b.item(kAnimal + 1, 1, QStringLiteral("valor_ph")), phIdentificada);
            QCOMPARE(erros.count(), 0);
            QCOMPARE(Dialogs::shownTexts(), QStringList());
        } else {
            QTRY_COMPARE(Dialogs::shownTexts(), QStringList{mensagem});
            // a floor message (no caption given), or a device warning under its caption
            QCOMPARE(Dialogs::shown().first().kind, legenda.isEmpty() ? Dialogs::Kind::FloorMessage : Dialogs::Kind::Warning);
            if (!legenda.isEmpty())
                QCOMPARE(Dialogs::shown().first().caption, legenda);
            QCOMPARE(erros.count(), 1);
            QTest::qWait(200);
            QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("valor_ph")), QString());
            QCOMPARE(b.db.scalar(sqlFim), fimAntes);
        }
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("valor_ph")), QStringLiteral("5.72"));
        b.fechar();
    }

    // A reading that arrives while a floor message is up is not taken, and the operator is told
    // by the error sound and on the status line, which keeps saying so once the message is
    // answered, until the half is measured again.
    void leituraSobMensagemAbertaTemSinal()
    {
        BancadaFolha b;
        b.mostrar();
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::keyClick(&f, Qt::Key_F1);
        lerNaFolha(b, kAnimal + 1, 1);
        QSignalSpy erros(&f.captura(), &TCapturaPesagem::somErro);
        // the floor message stays up for 800 ms (the operator reads it); the probe reads at 300
        Dialogs::setModalWait(800);
        QTimer::singleShot(300, &f, [&b] { b.simulador->phmetro()->enviarPH(6.31); });
        QVERIFY(b.simulador->leitor()->lerCodigo(codigoCarcaca(999, 1)));
        QTRY_COMPARE(Dialogs::shownTexts(),
                     QStringList{QStringLiteral("Registro Abate não localizado para Câmara e Data Abate selecionado!!!")});
        QTRY_COMPARE_WITH_TIMEOUT(f.lblMensagemLeitura->text(), QStringLiteral("Leitura de pH não aplicada: meça a banda novamente."), 3000);
        QTest::qWait(800);
        Dialogs::setModalWait(0);
        QCOMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Leitura de pH não aplicada: meça a banda novamente."));
        QCOMPARE(erros.count(), 1);
        QCOMPARE(Dialogs::shownTexts().size(), 1);
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item where valor_ph is not null")),
                 QStringLiteral("0"));
        // measured again, on the half read again
        lerNaFolha(b, kAnimal + 1, 1);
        b.simulador->phmetro()->enviarPH(6.31);
        QTRY_COMPARE(b.item(kAnimal + 1, 1, QStringLiteral("valor_ph")), QStringLiteral("6.31"));
        QCOMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.fechar();
    }
};

QTEST_MAIN(TstTF_DigitacaoPHDetalheDispositivos)
#include "tst_TF_DigitacaoPHDetalheDispositivos.moc"

// The pH sheet on screen (offscreen) with the station's devices simulated on pseudo-terminals:
// reader, pH meter and scale drive the real sheet against the real database.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "BarcodeReaderSimulator.h"
#include "PhMeterSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "forms/widgets/DBEdit.h"
#include "forms/search/TF_PesquisaGlobal5.h"
#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"
#include "dialogs/Dialogs.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TDispositivosPesagem.h"
#include "ph/sheet/TEscolhaBalanca.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/sheet/TF_DigitacaoPHDetalheBalanca.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"
#include "dialogs/ExecucaoModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

using Bancada = BancadaFolha;

} // namespace

class TstPhSheetFolha : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { Dialogs::clearShown(); Dialogs::clearNextAnswers(); }

    // The floor opens the sheet from the chamber list again and again in one session: every
    // time its window is at least as wide as its layout asks, and each weight box shows the
    // widest weight whole, inside the window, also when the window is pulled narrower.
    void caixasDePesoInteirasACadaAbertura()
    {
        QTemporaryDir pasta;
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        qputenv("ClientName", "ESTACAO-TESTE");
        TestDatabase db;
        carregarPlanta(db);
        sim::StationSimulator simulador(true);
        simulador.balanca()->setFormato(formatoBalancaTeste());
        simulador.balanca()->definirPeso(0, true);
        QVERIFY(simulador.balanca()->abrirPty(QStringLiteral("COM3")));
        QVERIFY(simulador.leitor()->abrirPty(QStringLiteral("COM4")));
        QVERIFY(simulador.phmetro()->abrirPty(QStringLiteral("COM5")));
        Connection conexao(QStringLiteral("Data_Base"));
        conexao.open(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
        TF_DigitacaoPH lista(conexao);
        lista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lista));
        QTRY_VERIFY(lista.DS_MainTable->rowCount() > 0);
        TF_DigitacaoPHDetalhe::registrar();

        int aberturas = 0;
        QStringList falhas;
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            if (d.objectName() != QLatin1String("F_DigitacaoPHDetalhe"))
                return int(QDialog::Rejected);
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            QApplication::setActiveWindow(&d);
            auto *leitor = d.findChild<QLabel *>(QStringLiteral("ComLed3"));
            if (!QTest::qWaitFor([&] { return leitor && leitor->property("ativo").toBool(); }, 10000))
                return int(QDialog::Rejected);
            ++aberturas;
            const auto conferir = [&](const QString &quando) {
                if (d.width() < d.minimumSizeHint().width())
                    falhas << QStringLiteral("%1: the window is %2 wide, its layout asks %3")
                                  .arg(quando).arg(d.width()).arg(d.minimumSizeHint().width());
                for (const char *nome : {"lblPesoBruto", "lblTara", "lblPesoLiquido"}) {
                    auto *l = d.findChild<QLabel *>(QLatin1String(nome));
                    if (!l) {
                        falhas << QStringLiteral("%1: no %2").arg(quando, QLatin1String(nome));
                        continue;
                    }
                    const QRect naJanela(l->mapTo(&d, QPoint(0, 0)), l->size());
                    if (!d.rect().contains(naJanela))
                        falhas << QStringLiteral("%1: %2 outside the window").arg(quando, QLatin1String(nome));
                    const int precisa = l->fontMetrics().horizontalAdvance(QStringLiteral("-8888,888"));
                    if (precisa > l->contentsRect().width())
                        falhas << QStringLiteral("%1: %2 is %3 wide, \"-8888,888\" needs %4")
                                      .arg(quando, QLatin1String(nome)).arg(l->contentsRect().width()).arg(precisa);
                }
            };
            conferir(QStringLiteral("opening %1").arg(aberturas));
            d.resize(1000, d.height());
            QApplication::processEvents();
            conferir(QStringLiteral("opening %1 pulled to 1000 pixels").arg(aberturas));
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            d.close();
            Dialogs::clearNextAnswers();
            return int(QDialog::Rejected);
        });
        for (int vez = 0; vez < 2; ++vez) {
            const QModelIndex camara = lista.DS_MainTable->index(0, 0);
            QTest::mouseClick(lista.cxGrid1->viewport(), Qt::LeftButton, {}, lista.cxGrid1->visualRect(camara).center());
            QTest::mouseClick(lista.B_Altera, Qt::LeftButton);
        }
        ExecucaoModal::setRunner(nullptr);
        TF_DigitacaoPH::setSheetFactory(nullptr);
        QCOMPARE(aberturas, 2);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // A numeric field takes only what its column holds: typed letters and extra places are
    // refused as they are typed, so nothing absurd reaches the save or the weighing.
    void camposNumericos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::newRow("closing sequence refuses letters") << "edtSequenciaFechamento" << "abc" << "";
        QTest::newRow("closing sequence keeps what 32 bits hold") << "edtSequenciaFechamento" << "12345678901234567890"
                                                                 << "123456789";
        QTest::newRow("tare refuses letters") << "edtTara" << "1a2" << "12";
        QTest::newRow("tare keeps 7 places and 3 decimals") << "edtTara" << "12345678901,23456" << "1234567,234";
    }
    // Showing the sheet waits for the server four times: its own reads together with what the
    // show reads further on from what it knows already (the station record, the tendal lines, the
    // scale choice), then the tendal order with the first half's anomalies, the chosen scale's
    // record, the RFID settings. What it shows is what those reads say.
    void mostrarEmQuatroIdas()
    {
        BancadaFolha b;
        const quint64 idas = b.conexao->roundTripCount();
        b.folha->show();
        QCOMPARE(b.conexao->roundTripCount() - idas, quint64(4));
        QVERIFY(QTest::qWaitForWindowExposed(b.folha.get()));
        QCOMPARE(b.folha->cmbLinha->currentText(), QStringLiteral("TENDAL BOVINOS"));
        QVERIFY(b.folha->btnAbrirPesagem->isEnabled());
        b.fechar();
    }

    void camposNumericos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        Bancada b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        auto *edit = f.findChild<QLineEdit *>(campo);
        QVERIFY(edit);
        if (campo == QLatin1String("edtTara")) {
            QTest::keyClick(&f, Qt::Key_F8);
            QTRY_VERIFY(edit->hasFocus());
        } else {
            QTest::mouseClick(edit, Qt::LeftButton);
            QTRY_VERIFY(edit->hasFocus());
        }
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, digitado);
        QCOMPARE(edit->text(), fica);
        b.fechar();
    }

    void abreComDispositivosEPesaNaTela()
    {
        Bancada b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        // show sequence: ports up, weighing mode of the station, default tendal line and its order
        QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());
        QVERIFY(f.pnlCabecalho->ComLedPH->property("ativo").toBool());
        QVERIFY(!f.pnlCodigoBarra->isVisible());
        QVERIFY(f.btnAbrirPesagem->isVisible() && f.btnAbrirPesagem->isEnabled());
        QCOMPARE(f.lblOP->text(), QStringLiteral("500"));
        QCOMPARE(f.cmbLinha->currentText(), QStringLiteral("TENDAL BOVINOS"));
        QCOMPARE(f.edtTara->text(), QStringLiteral("10,000"));
        QVERIFY(!f.grdItens->isColumnHidden(f.modeloItens->columnOf(QStringLiteral("CONFERIR_PESAGEM"))));
        QCOMPARE(f.modeloItens->rowCount(), 16);
        QCOMPARE(f.lblPesagemDesativada->text(), QString()); // reset by the weighing mode
        QCOMPARE(Dialogs::shownTexts(), QStringList());

        // F6 before the weighing is open: the warning, no dialog
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("É Necessário Abrir a Pesagem!")});
        Dialogs::clearShown();

        // the operator last worked in the grid; F1 disables it
        b.clicarLinha(kAnimal + 1, 1);
        QVERIFY(f.grdItens->hasFocus());
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaEncerrar());
        QVERIFY(!f.grdItens->isEnabled());

        // a half read by the reader; its pH from the meter while it waits on the hook (the grid
        // is disabled, the focus is elsewhere); then weighed by hand with the confirmation button
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        QCOMPARE(f.edtTara->text(), QStringLiteral("12,500"));
        b.simulador->phmetro()->enviarPH(6.12);
        QTRY_COMPARE(b.item(kAnimal, 1, QStringLiteral("valor_ph")), QStringLiteral("6.12"));
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("valor_ph")), QString()); // not the row clicked before
        QCOMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        // the disabled grid's focus went to the weight display (the reader is serial, the sheet
        // shows no barcode field), not on to the next button ("Selecionar Todos")
        QCOMPARE(QApplication::focusWidget(), f.findChild<QWidget *>(QStringLiteral("pnlPeso")));
        b.simulador->balanca()->definirPeso(350, true);
        QTRY_COMPARE(f.lblPesoBruto->text(), QStringLiteral("350,000"));
        QCOMPARE(f.lblTara->text(), QStringLiteral("-12,500"));
        QCOMPARE(f.lblPesoLiquido->text(), QStringLiteral("337,500"));
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QTest::mouseClick(f.btnConfirma, Qt::LeftButton);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("peso_liquido")), QStringLiteral("337.500"));
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("valor_ph")), QStringLiteral("6.12"));
        QCOMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
        QVERIFY(!f.btnConfirma->isEnabled());
        // the disabled button handed its focus back where the next scan or key goes
        QCOMPARE(QApplication::focusWidget(), f.findChild<QWidget *>(QStringLiteral("pnlPeso")));
        // the half stays on the scale: no second weighing until the scale is emptied
        QTest::qWait(150);
        QVERIFY(!f.btnConfirma->isEnabled());

        // automatic weighing of the next halves
        QTest::mouseClick(f.chkPesagemAutomatica, Qt::LeftButton, {}, QPoint(8, f.chkPesagemAutomatica->height() / 2));
        QVERIFY(f.chkPesagemAutomatica->isChecked());
        struct Meia { int banda; double bruto; };
        for (const Meia &m : {Meia{2, 347.8}, Meia{1, 299.45}}) {
            b.simulador->balanca()->esvaziar(2);
            QTRY_VERIFY(f.captura().Nova_Pesagem); // re-armed by the emptied scale
            b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 1, m.banda));
            QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
            b.simulador->balanca()->carregar(m.bruto, 4);
            QTRY_COMPARE_WITH_TIMEOUT(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."), 10000);
        }
        QCOMPARE(b.item(kAnimal + 1, 2, QStringLiteral("peso_liquido")), QStringLiteral("335.300"));
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("peso_liquido")), QStringLiteral("286.950"));
        QCOMPARE(b.item(kAnimal + 1, 1, QStringLiteral("usuario_pesagem || '/' || tipo_pesagem || '/' || nome_terminal || '/' || id_tabela_pcp_tendal")),
                 QStringLiteral("zorla_operador/B/ESTACAO-TESTE/500"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("3"));
        QCOMPARE(Dialogs::shownTexts(), QStringList());

        // a refusal read by the reader
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
        QTRY_COMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Carcaça já Pesada!")});

        // with the weighing closed the grid takes clicks again: the pH goes to the clicked half
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(f.btnAbrirPesagem->text(), TCapturaPesagem::legendaAbrir());
        QVERIFY(f.grdItens->isEnabled());
        b.clicarLinha(kAnimal + 1, 2);
        b.simulador->phmetro()->enviarPH(6.45);
        QTRY_COMPARE(b.item(kAnimal + 1, 2, QStringLiteral("valor_ph")), QStringLiteral("6.45"));

        b.fechar();
        QTRY_VERIFY(!f.pnlCabecalho->ComLed3->property("ativo").toBool());
        QVERIFY(!f.pnlCabecalho->ComLedPH->property("ativo").toBool());
        // the ports were freed: they open again for the next sheet
        QVERIFY(portaSerialDisponivel(QStringLiteral("COM4")));
        QVERIFY(portaSerialDisponivel(QStringLiteral("COM3")));
    }

    // Cancel at the closing question keeps the sheet at work: its devices stay open and read.
    void cancelarAoFecharMantemDispositivos()
    {
        Bancada b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());
        QVERIFY(f.pnlCabecalho->ComLedPH->property("ativo").toBool());

        // a change to the header, then "&Sair" and Cancel at the question
        QTest::mouseClick(f.pnlCabecalho->edtSequenciaFechamento, Qt::LeftButton);
        QTest::keyClick(f.pnlCabecalho->edtSequenciaFechamento, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.pnlCabecalho->edtSequenciaFechamento, QStringLiteral("97"));
        Dialogs::setNextAnswer(Dialogs::Answer::Cancel);
        QTest::mouseClick(f.B_Sair, Qt::LeftButton);
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        QVERIFY(f.isVisible());
        QVERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());
        QVERIFY(f.pnlCabecalho->ComLedPH->property("ativo").toBool());

        // the sheet still reads a scan, a load and a pH
        QTest::keyClick(&f, Qt::Key_F1);
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 2, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.simulador->balanca()->definirPeso(301.5, true);
        QTRY_COMPARE(f.lblPesoBruto->text(), QStringLiteral("301,500"));
        b.simulador->phmetro()->enviarPH(5.8);
        QTRY_COMPARE(b.item(kAnimal + 2, 1, QStringLiteral("valor_ph")), QStringLiteral("5.80"));

        // closing for real closes them and frees the ports
        b.fechar();
        QVERIFY(!f.isVisible());
        QTRY_VERIFY(!f.pnlCabecalho->ComLed3->property("ativo").toBool());
        QVERIFY(!f.pnlCabecalho->ComLedPH->property("ativo").toBool());
        for (const QString &porta : {QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5")})
            QVERIFY2(portaSerialDisponivel(porta), qPrintable(porta));
    }

    // The sheet never inserts: no "&Novo", and Ins (its menu key) starts nothing.
    void semNovoNaPlanilha()
    {
        Bancada b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(!f.B_Novo->isVisible());
        QVERIFY(!f.Novo1->isVisible());
        // The keys of the sheet's dialogs are offered: the reversal (F2), the label second copy
        // (F3) and the manual write-off (F4).
        for (QWidget *w : {static_cast<QWidget *>(f.btnEstorno), static_cast<QWidget *>(f.btnSegundaVia),
                           static_cast<QWidget *>(f.btnBaixarCarcaca)})
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(f.grpDesclassificacao->isVisible());
        QVERIFY(f.btnAbrirPesagem->isVisible());
        const int linhas = f.modeloItens->rowCount();
        const quint64 comandos = b.conexao->statementCount();
        QTest::keyClick(&f, Qt::Key_Insert);
        QCOMPARE(b.conexao->statementCount(), comandos);
        b.clicarLinha(kAnimal, 2);
        const quint64 naGrade = b.conexao->statementCount();
        QTest::keyClick(f.grdItens, Qt::Key_Insert);
        QCOMPARE(b.conexao->statementCount(), naGrade);
        QCOMPARE(b.main->state(), DataSet::State::Edit);
        QCOMPARE(f.itens().itens().state(), DataSet::State::Browse);
        QCOMPARE(f.modeloItens->rowCount(), linhas);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // Gross, tare and net in boxes of their own, in digits readable from metres away, that keep
    // their place and size whatever the scale shows.
    void pesosSeparadosELegiveis()
    {
        Bancada b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::keyClick(&f, Qt::Key_F1);
        const QList<QLabel *> valores{f.lblPesoBruto, f.lblTara, f.lblPesoLiquido};
        auto geometrias = [&] {
            QList<QRect> g;
            for (QLabel *l : valores)
                g << QRect(l->mapTo(&f, QPoint(0, 0)), l->size());
            return g;
        };
        const QList<QRect> inicial = geometrias();
        b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal, 1));
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        for (const double bruto : {1.2, 350.0, 8765.432}) {
            b.simulador->balanca()->definirPeso(bruto, true);
            QTRY_COMPARE(f.lblPesoBruto->text(), TCapturaPesagem::formatarPeso(bruto));
            QCOMPARE(f.lblPesoLiquido->text(), TCapturaPesagem::formatarPeso(bruto - 12.5));
            QCOMPARE(geometrias(), inicial);
            for (int i = 0; i < valores.size(); ++i) {
                QLabel *l = valores.at(i);
                QVERIFY(l->isVisible());
                // every digit shows
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(), qPrintable(l->text()));
                // capitals and digits at least 9 mm high on the screen
                const double mm = l->fontMetrics().capHeight() * 25.4 / l->logicalDpiY();
                QVERIFY2(mm >= 9.0, qPrintable(QString::number(mm)));
                // a clear gap to the next field
                if (i + 1 < valores.size())
                    QVERIFY(inicial.at(i + 1).left() - inicial.at(i).right() >= 16);
            }
        }
        b.fechar();
    }

    // A quality inspector's name longer than its field reads from its start, as the opening
    // shows it and after the inspector is typed in again.
    void nomeDoInspetorDoInicio()
    {
        const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA E ALBUQUERQUE CAVALCANTI");
        Bancada b(QStringLiteral("insert into zorla_ven.entidade (id_entidade, codigo_entidade, nome) values"
                                 " (880001, 880001, '%1');"
                                 "update zorla_pec.historico_abertura_camara set id_entidade_funcionario = 880001;")
                      .arg(nome));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        auto *campo = f.findChild<QLineEdit *>(QStringLiteral("edtNomeEntidade"));
        QVERIFY(campo);
        QCOMPARE(campo->text(), nome);
        QVERIFY2(campo->fontMetrics().horizontalAdvance(nome) > campo->contentsRect().width(),
                 "the name is longer than its field");
        QCOMPARE(campo->cursorPosition(), 0);

        auto *codigo = f.findChild<QLineEdit *>(QStringLiteral("edtCodigoEntidade"));
        QVERIFY(codigo);
        QTest::mouseClick(codigo, Qt::LeftButton);
        QTRY_VERIFY(codigo->hasFocus());
        QTest::keyClick(codigo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(codigo, QStringLiteral("880001"));
        // Tab goes on to the name: it is selected whole and still reads from its start
        QTest::keyClick(codigo, Qt::Key_Tab);
        QTRY_VERIFY(campo->hasFocus());
        QCOMPARE(campo->text(), nome);
        QCOMPARE(campo->selectedText(), nome);
        QCOMPARE(campo->cursorPosition(), 0);
        // and it stays the inspector's name: typing over it changes nothing
        QTest::keyClicks(campo, QStringLiteral("X"));
        QCOMPARE(campo->text(), nome);
        b.fechar();
    }

    // On a station set to Spanish or English the inspector search titles its columns and offers
    // its fields in that language, and a search on the name, preselected, still finds the
    // inspector by the name column.
    void pesquisaDoInspetorNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("campoNome");
        QTest::newRow("es") << 2 << QStringLiteral("Empleado");
        QTest::newRow("en") << 3 << QStringLiteral("Employee");
    }
    void pesquisaDoInspetorNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, campoNome);
        TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        Bancada b(QStringLiteral("insert into zorla_ven.entidade (id_entidade, codigo_entidade, nome) values"
                                 " (880002, 880002, 'ANA INSPETORA');"
                                 "insert into zorla_rh.funcionario (id_entidade, codigo_empresa, username)"
                                 " values (880002, 1, null);"));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QStringList fora;
        QString campo;
        int aberturas = 0;
        ExecucaoModal::setRunner([&](QDialog &dlg) -> int {
            auto *d = qobject_cast<TF_PesquisaGlobal5 *>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            ++aberturas;
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                return int(QDialog::Rejected);
            fora << textos.foraDoCatalogo(&dlg);
            campo = d->ComboBox1->currentText();
            d->Word_Search->setText(QStringLiteral("inspetora"));
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            return dlg.result();
        });
        auto *botao = f.findChild<QToolButton *>(QStringLiteral("btnPesquisaInspetor"));
        QVERIFY(botao);
        QTest::mouseClick(botao, Qt::LeftButton);
        ExecucaoModal::setRunner(nullptr);
        QCOMPARE(aberturas, 1);
        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(campo, campoNome);
        auto *codigo = f.findChild<QLineEdit *>(QStringLiteral("edtCodigoEntidade"));
        QVERIFY(codigo);
        QCOMPARE(codigo->text(), QStringLiteral("880002"));
        QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("edtNomeEntidade"))->text(), QStringLiteral("ANA INSPETORA"));
        b.fechar();
    }

    void escolhaDeBalanca()
    {
        Bancada b;
        sim::ScaleSimulator outra;
        outra.setFormato(formatoBalancaTeste());
        QVERIFY(outra.abrirPty(QStringLiteral("COM6")));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        const QString arquivo = TEscolhaBalanca::caminhoArquivo();
        QCOMPARE(IniFile(arquivo).readString(TEscolhaBalanca::secao(), QStringLiteral("BALANCA")), QStringLiteral("11"));
        QTest::keyClick(&f, Qt::Key_F1);

        auto escolher = [&](const QString &modelo) {
            QTimer::singleShot(50, [&] {
                auto *d = qobject_cast<TF_DigitacaoPHDetalheBalanca *>(QApplication::activeModalWidget());
                QVERIFY(d);
                QCOMPARE(d->windowTitle(), QStringLiteral("Configuração Balança"));
                // As the operator does: the drop-down has the focus, the arrow keys pick the
                // scale, "Sair" closes.
                QTRY_VERIFY(d->cmbBalancas->hasFocus());
                QTest::keyClick(d->cmbBalancas, Qt::Key_Home);
                for (int i = 0; i < d->cmbBalancas->count() && d->cmbBalancas->currentText() != modelo; ++i)
                    QTest::keyClick(d->cmbBalancas, Qt::Key_Down);
                QCOMPARE(d->cmbBalancas->currentText(), modelo);
                QTest::mouseClick(d->B_Sair, Qt::LeftButton);
            });
            QTest::keyClick(&f, Qt::Key_F6);
        };

        // the scale in use, picked again: nothing reloads
        const quint64 comandos = b.conexao->statementCount();
        escolher(QStringLiteral("TOLEDO 9091"));
        QCOMPARE(b.conexao->statementCount(), comandos);

        escolher(QStringLiteral("ALFA 3102"));
        QCOMPARE(IniFile(arquivo).readString(TEscolhaBalanca::secao(), QStringLiteral("BALANCA")), QStringLiteral("12"));
        QCOMPARE(f.dispositivos().parametroPeriferico.id_parametro_balanca_item.toLongLong(), 12);
        QCOMPARE(f.dispositivos().parametroPeriferico.PortaComunicacao, QStringLiteral("COM6"));
        QVERIFY(!portaSerialDisponivel(QStringLiteral("COM6"))); // the new scale's port is open
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();

        // the choice survives: the next sheet on this station starts on it
        TEscolhaBalanca proxima(*b.conexao);
        QVERIFY(proxima.carregar(1, QStringLiteral("ESTACAO-TESTE")));
        QCOMPARE(proxima.itemAtual(), 12);
    }

    void estacaoSemPortaSerial()
    {
        Bancada b;
        b.db.exec(QStringLiteral("update zorla_pcp.parametro_balanca set terminal_sem_porta_serial = 1"));
        MOSTRAR_FOLHA(b, false);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(!f.pnlCabecalho->ComLed3->isVisible());
        QVERIFY(!f.pnlCabecalho->ComLedPH->isVisible());
        QVERIFY(!f.pnlCodigoBarra->isVisible());
        QVERIFY(f.dispositivos().digitacaoPH);
        QVERIFY(portaSerialDisponivel(QStringLiteral("COM4")));
        const QModelIndex ph = f.modeloItens->index(0, f.modeloItens->columnOf(QStringLiteral("VALOR_PH")));
        QVERIFY(f.modeloItens->flags(ph) & Qt::ItemIsEditable);
        b.fechar();
    }
};

QTEST_MAIN(TstPhSheetFolha)
#include "tst_TF_DigitacaoPHDetalhe.moc"

/*
 * Opens the project's dialogs and form templates and checks what they show, which answer they give
 * back, how the error sound is chosen and how they read in Spanish and English. One database and
 * connection serve the whole class, while init() resets the static state of Dialogs and
 * ExecucaoModal before each row. A floor message goes from mostrarMensagemPadrao() to Dialogs:
 * without a presenter the request is just recorded, and with WidgetDialogPresenter a real window
 * is built and passed to the test's runner. The last test saves pictures of the windows for people
 * to look at.
 */
#include "TestDatabase.h"
#include "TextosIdioma.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/TF_Erro.h"
#include "accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/widgets/BandedHeaderView.h"
#include "forms/widgets/DBCheckBox.h"
#include "forms/widgets/DBDateTimeEdit.h"
#include "forms/widgets/DBEdit.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/MensagemPadrao.h"
#include "forms/messages/SomEstacao.h"
#include "forms/templates/TF_DetailGrid5.h"
#include "forms/templates/TF_EntryGrid5.h"
#include "forms/messages/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/messages/TF_MensagemPadrao.h"
#include "forms/templates/TF_Single_Form5.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "forms/templates/TFilter5.h"
#include "forms/widgets/TNumEdit.h"
#include "forms/messages/WidgetDialogPresenter.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

using namespace zorla;

class DialogsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;

private slots:
    // The database lives as long as the class, so a table made by one test is still there for the
    // next. New test tables have to allow for that, as t_tela does with "if not exists" and "on
    // conflict do nothing".
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        db = std::make_unique<test::TestDatabase>(QStringLiteral("forms_dialogs"));
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
    }

    void cleanupTestCase()
    {
        conexao.reset();
        db.reset();
    }

    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        // A test may leave its presenter installed, as floorWindowAboveAModalScreen() does, or
        // stop at a failed check before removing it.
        Dialogs::setPresenter(nullptr);
        ExecucaoModal::setRunner(nullptr);
    }

    void floorMessageRequest()
    {
        // With no presenter installed no window opens and the request can be read back. The spaces
        // and the line break around the text are expected to be gone, while size and sound flag
        // arrive unchanged.
        mostrarMensagemPadrao(QStringLiteral("   Carcaça não encontrada!  \n"), 27, true);
        QCOMPARE(Dialogs::shown().size(), 1);
        const Dialogs::Request r = Dialogs::shown().at(0);
        QCOMPARE(r.kind, Dialogs::Kind::FloorMessage);
        QCOMPARE(r.text, QStringLiteral("Carcaça não encontrada!"));
        QCOMPARE(r.fontSize, 27);
        QVERIFY(r.errorSound);
    }

    void floorWindowAboveAModalScreen()
    {
        WidgetDialogPresenter::install();
        QDialog tela;
        tela.setModal(true);
        tela.show();
        // show() returns before the window system has activated the window, so the message is
        // requested only once tela is really in front; the test later expects it as the parent.
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        TF_MensagemPadrao *visto = nullptr;
        QString texto;
        // Each flag starts at the opposite of what is expected, so the test fails if the runner is
        // never called.
        bool simVisivel = true, naoVisivel = true, okVisivel = false, noTopo = false;
        QWidget *pai = nullptr;
        int pontos = 0;
        ExecucaoModal::setRunner([&](QDialog &d) {
            visto = qobject_cast<TF_MensagemPadrao *>(&d);
            // isVisible() is false for any child of a hidden window, so the dialog must be shown
            // before its buttons are asked. Everything of interest is copied here; after the call
            // visto is tested for null but not followed, as the window may no longer exist.
            d.show();
            texto = visto->lblMsg->text();
            simVisivel = visto->btnSim->isVisible();
            naoVisivel = visto->btnNao->isVisible();
            okVisivel = visto->btnOk->isVisible();
            noTopo = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            pai = d.parentWidget();
            pontos = visto->lblMsg->font().pointSize();
            visto->btnOk->click();
            return d.result();
        });
        mostrarMensagemPadrao(QStringLiteral("  Pesagem confirmada  "), 16, false);
        QVERIFY(visto);
        QCOMPARE(texto, QStringLiteral("Pesagem confirmada"));
        QVERIFY(!simVisivel);
        QVERIFY(!naoVisivel);
        QVERIFY(okVisivel);
        QVERIFY(noTopo);
        QCOMPARE(pai, &tela);
        QCOMPARE(pontos, 16);
    }

    // The floor message window on a station set to Spanish or English: its title and buttons
    // speak that language (the message is the caller's, already in it).
    void floorWindowInTheLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Mensaje");
        QTest::newRow("English") << 3 << QStringLiteral("Message");
    }
    void floorWindowInTheLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, titulo);
        test::TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        WidgetDialogPresenter::install();
        // Digits belong to no language. The message is not passed to foraDoCatalogo() as an
        // exception, and the list of untranslated texts must still come back empty.
        const QString mensagem = QStringLiteral("12345678");
        QString visto, fora;
        ExecucaoModal::setRunner([&](QDialog &d) {
            d.show();
            visto = d.windowTitle();
            fora = textos.foraDoCatalogo(&d).join(u'\n');
            if (auto *m = qobject_cast<TF_MensagemPadrao *>(&d))
                m->btnOk->click();
            return d.result();
        });
        mostrarMensagemPadrao(mensagem, 27, false);
        Dialogs::setPresenter(nullptr);
        QCOMPARE(visto, titulo);
        QCOMPARE(fora, QString());
    }

    void soundFallsBackToBeep()
    {
        QTemporaryDir dir;
        // The folder is still empty, so there is no file to play and the beep is the expected
        // result.
        SomEstacao::setPasta(dir.path());
        QCOMPARE(SomEstacao::tocarErro(), SomEstacao::Resultado::Bipe);
        // Names were written for a case-insensitive file system.
        QFile f(dir.filePath(QStringLiteral("erro.WAV")));
        // The file is left with zero bytes: Tocado below shows that a file was found and chosen,
        // not that anything could be heard.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Asking for Erro.wav must return the path with the spelling found on disk, erro.WAV.
        QCOMPARE(SomEstacao::arquivo(QStringLiteral("Erro.wav")), f.fileName());
        QCOMPARE(SomEstacao::tocarErro(), SomEstacao::Resultado::Tocado);
        // The folder is static state and dir deletes its directory on return, so the path must not
        // stay set.
        SomEstacao::setPasta(QString());
    }

    // Sim and OK both end the dialog as Accepted, so only resultado, 6 against 1, tells them
    // apart. Esc has to give the same pair of values as the Nao button.
    void messageStripAnswers_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("retorno");
        QTest::newRow("Sim") << "SpeedButton2" << 6 << int(QDialog::Accepted);
        QTest::newRow("Nao") << "SpeedButton3" << 7 << int(QDialog::Rejected);
        QTest::newRow("OK") << "SpeedButton1" << 1 << int(QDialog::Accepted);
        QTest::newRow("Esc is Nao") << "Esc" << 7 << int(QDialog::Rejected);
        QTest::newRow("Enter is OK when OK is the only answer") << "Enter" << 1 << int(QDialog::Accepted);
        QTest::newRow("Return is OK when OK is the only answer") << "Return" << 1 << int(QDialog::Accepted);
    }

    void messageStripAnswers()
    {
        QFETCH(QString, acao);
        QFETCH(int, resultado);
        QFETCH(int, retorno);
        TF_ImpressaoEtiquetasMensagem faixa;
        faixa.setMensagem(QStringLiteral("Deseja estornar a pesagem?"));
        QVERIFY(!faixa.montagem_pallet);
        faixa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&faixa));
        // Enter on the keypad and Return are different keys in Qt, so both are tried. The other
        // two buttons are hidden first, because the rule under test applies when OK is the only
        // answer left.
        if (acao == QLatin1String("Enter") || acao == QLatin1String("Return")) {
            faixa.SpeedButton2->setVisible(false);
            faixa.SpeedButton3->setVisible(false);
            QTest::keyClick(&faixa, acao == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return);
        } else if (acao == QLatin1String("Esc"))
            QTest::keyClick(&faixa, Qt::Key_Escape);
        else
            faixa.findChild<QPushButton *>(acao)->click();
        QCOMPARE(faixa.resultado, resultado);
        QCOMPARE(faixa.result(), retorno);
        QVERIFY(!faixa.isVisible());
    }

    // Over the reversal dialog the strip carries that dialog's title, not the program's name.
    void messageStripTitledAfterItsWindow()
    {
        // The owner is never shown; being the parent has to be enough for its title to be taken
        // over.
        QDialog dono;
        dono.setWindowTitle(QStringLiteral("Estorno Pesagem"));
        TF_ImpressaoEtiquetasMensagem faixa(&dono);
        faixa.setMensagem(QStringLiteral("Número de Etiqueta inexistente!"));
        faixa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&faixa));
        QCOMPARE(faixa.windowTitle(), QStringLiteral("Estorno Pesagem"));
        faixa.SpeedButton1->click();
    }

    void templateCaptionsTranslated_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("grava");
        QTest::addColumn<QString>("pergunta");
        QTest::newRow("Spanish") << ":/i18n/zorla_es.qm" << "&Graba" << "¿Desea eliminar el registro?";
        QTest::newRow("English") << ":/i18n/zorla_en.qm" << "&Save" << "Delete the record?";
    }

    void templateCaptionsTranslated()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, grava);
        QFETCH(QString, pergunta);
        QTranslator tradutor;
        QVERIFY(tradutor.load(arquivo));
        QCoreApplication::installTranslator(&tradutor);
        {
            // Built after the translator is installed, so that its captions are looked up in that
            // language. The inner block destroys the form before the translator is removed.
            TF_DetailGrid5 f;
            QCOMPARE(f.B_Grava->text(), grava);
            DataSet ds(*conexao);
            ds.setSql(QStringLiteral("select 1 as id"));
            ds.open();
            // The test is about the question, so a refusal is prepared as the answer. Reading with
            // value(0) gives an empty text if nothing was asked, which fails the comparison
            // instead of reading past the end of the list.
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            f.ExcluiRegistro(ds, true);
            QCOMPARE(Dialogs::shownTexts().value(0), pergunta);
        }
        QCoreApplication::removeTranslator(&tradutor);
    }

    void screenshotsOfEveryWindow()
    {
        // Uses the build folder named by the environment, or the current directory when the
        // variable is not set.
        const QString pasta = QDir(qEnvironmentVariable("ZORLA_BUILD_DIR", QDir::currentPath())).filePath(QStringLiteral("screenshots"));
        QDir().mkpath(pasta);
        // QVERIFY returns only from this lambda. A window that cannot be shown or saved marks the
        // test as failed, but the windows after it are still photographed.
        auto grava = [&](QWidget &w, const QString &nome) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
            w.hide();
        };
        // The second row has no opening time and is not released, so the grid shows an empty cell
        // and a cleared check box next to the filled ones.
        db->exec(QStringLiteral("create table if not exists t_tela (id integer primary key, nome text, abate date, "
                                "fechamento timestamp(0), abertura timestamp(0), liberada smallint);"
                                "insert into t_tela values (1, 'Câmara 01', '2026-12-14', '2026-12-14 18:00', "
                                "'2026-12-15 06:00', 1), (2, 'Câmara 02', '2026-12-14', '2026-12-14 19:30', null, 0) "
                                "on conflict do nothing"));
        DataSet ds(*conexao);
        ds.setSql(QStringLiteral("select * from t_tela order by id"));
        ds.open();

        // Declared after ds and therefore destroyed before it, which matters because the model it
        // owns keeps a pointer to ds.
        TF_EntryGrid5 lista;
        lista.setWindowTitle(QStringLiteral("Lista de exemplo"));
        auto *m = new DataSetModel(&ds, &lista);
        m->addColumn(QStringLiteral("NOME"), QStringLiteral("Câmara"));
        m->addColumn(QStringLiteral("FECHAMENTO"), QStringLiteral("Data/Hora"));
        m->addColumn(QStringLiteral("ABERTURA"), QStringLiteral("Data/Hora"));
        m->addCheckBoxColumn(QStringLiteral("LIBERADA"), QStringLiteral("Liberada"));
        auto *grade = new QTableView(lista.Panel_Client);
        auto *bandas = new BandedHeaderView(grade);
        grade->setHorizontalHeader(bandas);
        grade->setModel(m);
        // Columns count from zero, so 1 is FECHAMENTO and 2 is ABERTURA. Both have the caption
        // Data/Hora, and only the band above tells them apart.
        bandas->addBand(QStringLiteral("Fechamento"), 1, 1);
        bandas->addBand(QStringLiteral("Abertura"), 2, 2);
        grade->setColumnWidth(1, 140);
        grade->setColumnWidth(2, 140);
        (new QVBoxLayout(lista.Panel_Client))->addWidget(grade);
        grava(lista, QStringLiteral("TF_EntryGrid5"));

        TF_DetailGrid5 detalhe;
        detalhe.setWindowTitle(QStringLiteral("Detalhe de exemplo"));
        // The fields below are created without a parent; adding them to a layout that belongs to
        // Panel_Client makes the panel their owner.
        auto *form = new QFormLayout(detalhe.Panel_Client);
        auto *nome = new DBEdit;
        nome->setDataSource(&ds, QStringLiteral("NOME"));
        auto *abertura = new DBDateTimeEdit;
        abertura->setDataSource(&ds, QStringLiteral("ABERTURA"));
        auto *liberada = new DBCheckBox(QStringLiteral("Liberada"));
        liberada->setDataSource(&ds, QStringLiteral("LIBERADA"));
        auto *quebra = new TNumEdit;
        // Takes its value directly and not from the data set, unlike the three fields above.
        quebra->setValue(1234.5);
        form->addRow(QStringLiteral("Câmara"), nome);
        form->addRow(QStringLiteral("Abertura"), abertura);
        form->addRow(QString(), liberada);
        form->addRow(QStringLiteral("Quebra (%)"), quebra);
        grava(detalhe, QStringLiteral("TF_DetailGrid5"));

        TF_Single_Form5 single;
        single.setWindowTitle(QStringLiteral("Tela simples"));
        grava(single, QStringLiteral("TF_Single_Form5"));

        TFilter5 filtro;
        filtro.setWindowTitle(QStringLiteral("Filtro"));
        (new QVBoxLayout(filtro.Panel_Client))->addWidget(new QLabel(QStringLiteral("Critérios de seleção")));
        grava(filtro, QStringLiteral("TFilter5"));

        TF_VerificaSenha senha;
        grava(senha, QStringLiteral("TF_VerificaSenha"));

        TF_MensagemPadrao mensagem;
        mensagem.setTamanhoFonte(27);
        mensagem.setTexto(QStringLiteral("Carcaça já pesada nesta câmara!"));
        // The window is built here without mostrarMensagemPadrao(), so the two question buttons
        // are hidden by hand to leave OK alone.
        mensagem.btnSim->hide();
        mensagem.btnNao->hide();
        grava(mensagem, QStringLiteral("TF_MensagemPadrao"));

        TF_ImpressaoEtiquetasMensagem faixa;
        faixa.setMensagem(QStringLiteral("Deseja estornar a pesagem desta banda?"));
        // The opposite case: the text is a question, so OK is hidden and Sim and Nao stay.
        faixa.SpeedButton1->hide();
        grava(faixa, QStringLiteral("TF_ImpressaoEtiquetasMensagem"));

        // A separate window, not the shared one from TF_Erro::instancia(), so the picture leaves
        // that one untouched.
        TF_Erro erro;
        // The longest sentence the ERP gives for a server failure.
        erro.Memo1->setPlainText(QStringLiteral("Erro interno no comando enviado ao banco de dados. Copie as "
                                                "informações técnicas e informe o suporte."));
        grava(erro, QStringLiteral("TF_Erro"));

        TF_ProcessarContabilizacaoInconsistencia inconsistencias;
        // Called directly because no accounting failure opens the screen here. These tests
        // register no inconsistencies.
        inconsistencias.abrir();
        grava(inconsistencias, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
        qInfo("screenshots in %s", qPrintable(pasta));
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_TF_MensagemPadrao.moc"

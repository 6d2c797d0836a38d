/*
 * Exercises the base report dialog and its preview window the way a user would, with mouse clicks
 * and keys, and then real printing. A dialog subclass hands its button clicks to a function chosen
 * by the test, which calls Preview or Imprimir with a small report. Since those windows run
 * modally, a runner installed beforehand does the user's part, and the click returns to the test
 * when it is done. Values seen inside the window are copied to locals and checked afterwards,
 * together with the failures collected by Guard.
 */
#include "ServidorImpressaoTeste.h"

#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/widgets/TNumEdit.h"
#include "reports/ImpressoraAtual.h"
#include "reports/ReportPainter.h"
#include "reports/TF_Preview.h"
#include "reports/TF_Print_Form5.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace zorla;
using zorla::test::ServidorImpressaoTeste;

namespace {

// A report of `linhas` numbered rows; its pages say "Página: n" in the footer.
ReportPainter relatorioLinhas(int linhas)
{
    ReportPainter r;
    r.titulo = QStringLiteral("Listagem de prova");
    r.rotuloPagina = QStringLiteral("Página:");
    // The brackets hold one column, and the rows appended below have one text to match it.
    r.colunas = {{QStringLiteral("Linha"), 60, Qt::AlignLeft, false}};
    // Numbers are padded to three digits, 1 as "linha 001" and 300 as "linha 300", so with up to
    // 999 rows no row's text is the beginning of another's.
    for (int i = 1; i <= linhas; ++i)
        r.linhas.append({QStringLiteral("linha %1").arg(i, 3, 10, QLatin1Char('0'))});
    return r;
}

// A report that has a valid page layout and name but throws as soon as it is asked to print, to
// take the preview through its failure path.
class RelatorioComFalha : public Relatorio
{
public:
    // Borrows the page of a default ReportPainter, so the preview can be set up normally and the
    // failure comes from printing alone.
    QPageLayout layoutPagina() const override { return ReportPainter().pagina; }
    QString nomeDocumento() const override { return QStringLiteral("falha"); }
    int imprimir(QPagedPaintDevice &) override { throw Falha(QStringLiteral("Conexão perdida")); }
};

// A report dialog as the screens write them: one handler for both buttons.
class DialogoTeste : public TF_Print_Form5
{
public:
    // Counts handler runs from both buttons, as B_ImprimeClick forwards here too. It goes up
    // before the action runs, so a run that throws is counted as well.
    int chamadas = 0;
    // May be left empty, in which case a click is just counted.
    std::function<void(QObject *)> acao;
    void B_VisualizaClick(QObject *sender) override
    {
        ++chamadas;
        if (acao)
            acao(sender);
    }
    void B_ImprimeClick(QObject *sender) override { B_VisualizaClick(sender); }
};

// Mouse input as the window system queues it: delivered when the event loop next runs.
void postarClique(QWidget *w, bool duplo)
{
    const QPoint c = w->rect().center();
    auto postar = [&](QEvent::Type t, Qt::MouseButtons botoes) {
        // Posting hands the event to Qt, which deletes it after delivery; that is why it is
        // created with new and not kept.
        QCoreApplication::postEvent(w, new QMouseEvent(t, QPointF(c), QPointF(w->mapToGlobal(c)), Qt::LeftButton, botoes,
                                                       Qt::NoModifier));
    };
    postar(QEvent::MouseButtonPress, Qt::LeftButton);
    postar(QEvent::MouseButtonRelease, Qt::NoButton);
    // A double click arrives as press, release, double click, release. The first release already
    // starts the handler, so the last two events are still queued while it runs.
    if (duplo) {
        postar(QEvent::MouseButtonDblClick, Qt::LeftButton);
        postar(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

} // namespace

class PrintForm5Test : public QObject
{
    Q_OBJECT
private:
    // Filled by the Guard handler with the raw text of a caught failure; tests compare its size or
    // contents because the exception itself stops before reaching them.
    QStringList falhas;

    // Runs the preview window that the code under test opens: shows it, lets `usuario` work in
    // it, then closes it with Esc as a user would.
    void rodarPrevia(const std::function<void(TF_Preview &)> &usuario)
    {
        // Keeps a copy of the callback, since the runner is called after this function has
        // returned. The callback's own references point to locals of the test, which are still
        // alive while the click is being handled.
        ExecucaoModal::setRunner([usuario](QDialog &d) {
            auto *previa = qobject_cast<TF_Preview *>(&d);
            if (!previa)
                return int(QDialog::Rejected);
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            // Lets pending events through first, as the preview may close itself when the report
            // fails. The visibility checks then skip the user's part and the Esc key for a window
            // that is already gone.
            QCoreApplication::processEvents();
            if (d.isVisible())
                usuario(*previa);
            if (d.isVisible())
                QTest::keyClick(previa->NumEdit1, Qt::Key_Escape);
            return d.result();
        });
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Replaces the normal reporting of failures for the whole run, so a failing handler leaves
        // a text to compare.
        Guard::setHandler([this](const DescricaoFalha &f) { falhas << f.textoBruto; });
    }

    // Clears state that lives outside the test object's functions, such as queued dialog answers
    // and the current printer, so the order of the tests makes no difference.
    void init()
    {
        falhas.clear();
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        ExecucaoModal::setRunner(nullptr);
        ImpressoraAtual::limpar();
    }

    void cleanup() { ExecucaoModal::setRunner(nullptr); }

    void clickGuard_data()
    {
        QTest::addColumn<bool>("duplo");
        QTest::addColumn<bool>("falhar");
        QTest::addColumn<int>("chamadas");
        QTest::addColumn<int>("mensagens");
        QTest::newRow("double click while the handler runs calls it once") << true << false << 1 << 0;
        QTest::newRow("failing handler is shown once and releases the guard") << false << true << 1 << 1;
    }

    // Shows that BotaoClicado blocks a second entry while the handler runs and is lowered again
    // afterwards, both on a normal return and on an exception.
    void clickGuard()
    {
        QFETCH(bool, duplo);
        QFETCH(bool, falhar);
        QFETCH(int, chamadas);
        QFETCH(int, mensagens);
        DialogoTeste dialogo;
        dialogo.acao = [&](QObject *sender) {
            QCOMPARE(sender, dialogo.B_Visualiza);
            // A long preview keeps the window system's queue moving.
            QCoreApplication::processEvents();
            // The first pass may deliver the queued second click and the second pass what that
            // click posted in turn. Without these calls the second click would wait until the
            // handler had ended and the guard would not be tested.
            QCoreApplication::processEvents();
            if (falhar)
                throw Falha(QStringLiteral("Relatório sem dados"));
        };
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        // Posted and not sent directly, because a direct click would not return until the handler
        // ended and the second one could not arrive in the middle.
        postarClique(dialogo.B_Visualiza, duplo);
        // Waits for the count, since posted events need the event loop; the comparison after one
        // more pass then catches a late extra call.
        QTRY_COMPARE(dialogo.chamadas, chamadas);
        QCoreApplication::processEvents();
        QCOMPARE(dialogo.chamadas, chamadas);
        QCOMPARE(falhas.size(), mensagens);
        QVERIFY(!dialogo.BotaoClicado);
        // The guard is free again: the next click runs the handler.
        QTest::mouseClick(dialogo.B_Visualiza, Qt::LeftButton);
        QCOMPARE(dialogo.chamadas, chamadas + 1);
    }

    // The typed page is entered before the keys are pressed. In the "Page Up" row, "3" and Enter
    // go to the top of page 3, and the key then steps back to 2.
    void previewPagesAndKeys_data()
    {
        QTest::addColumn<QList<QKeySequence>>("teclas");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("pagina"); // -1: the last page
        QTest::newRow("opens on page 1") << QList<QKeySequence>{} << QString() << 1;
        QTest::newRow("Ctrl+End goes to the last page") << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_End)}
                                                         << QString() << -1;
        QTest::newRow("Ctrl+Home comes back to the first")
            << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_Home)}
            << QString() << 1;
        QTest::newRow("Page Down inside a page stays on it") << QList<QKeySequence>{QKeySequence(Qt::Key_PageDown)}
                                                              << QString() << 1;
        QTest::newRow("Page Down at the page's bottom goes to the next")
            << QList<QKeySequence>{QKeySequence(Qt::Key_End), QKeySequence(Qt::Key_PageDown)} << QString() << 2;
        QTest::newRow("Page Up at the page's top goes to the previous")
            << QList<QKeySequence>{QKeySequence(Qt::Key_PageUp)} << QStringLiteral("3") << 2;
        QTest::newRow("typed page and Enter") << QList<QKeySequence>{} << QStringLiteral("3") << 3;
        QTest::newRow("typed page past the end shows the last") << QList<QKeySequence>{} << QStringLiteral("99") << -1;
    }

    void previewPagesAndKeys()
    {
        QFETCH(QList<QKeySequence>, teclas);
        QFETCH(QString, digitado);
        QFETCH(int, pagina);
        // The report must be long enough for page 3 to differ from the last page; the check for at
        // least four pages below confirms it.
        ReportPainter r = relatorioLinhas(300);
        DialogoTeste dialogo;
        int total = 0, atual = 0;
        QString status, caixa;
        bool executado = false;
        rodarPrevia([&](TF_Preview &p) {
            executado = p.Executed;
            total = p.totalPaginas();
            // The keys that follow are sent to the page box, so the test first makes sure that a
            // user would find the focus there too. A failed check here leaves just the callback,
            // but the test is still marked as failed.
            QVERIFY(p.NumEdit1->hasFocus());
            if (!digitado.isEmpty()) {
                QTest::keyClicks(p.NumEdit1, digitado);
                QTest::keyClick(p.NumEdit1, Qt::Key_Return);
            }
            for (const QKeySequence &k : teclas)
                QTest::keyClick(p.NumEdit1, k[0].key(), k[0].keyboardModifiers());
            QCoreApplication::processEvents();
            atual = p.paginaAtual();
            status = p.L_Status->text();
            caixa = p.NumEdit1->text();
        });
        dialogo.acao = [&](QObject *sender) { dialogo.Preview(sender, r); };
        dialogo.show();
        // Returns after the preview has been closed, so the locals filled by the callback are
        // ready for the checks below.
        QTest::mouseClick(dialogo.B_Visualiza, Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(executado);
        QVERIFY2(total >= 4, qPrintable(QString::number(total)));
        // The page count depends on layout and fonts, so -1 stands for whatever the preview
        // reported as its last page.
        const int esperada = pagina < 0 ? total : pagina;
        QCOMPARE(atual, esperada);
        QCOMPARE(status, QStringLiteral("Página %1 de %2").arg(esperada).arg(total));
        QCOMPARE(caixa, QString::number(esperada));
    }

    void previewZoomAndMenuKeys()
    {
        ReportPainter r = relatorioLinhas(10);
        DialogoTeste dialogo;
        // Starts with a mode the test does not expect, so a callback that did not run shows up as
        // a failure.
        QPrintPreviewWidget::ZoomMode modo = QPrintPreviewWidget::CustomZoom;
        bool focoNoZoom = false, focoDeVolta = false;
        double fator = 0;
        rodarPrevia([&](TF_Preview &p) {
            QCOMPARE(p.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
            QCOMPARE(p.ppViewer1->zoomMode(), QPrintPreviewWidget::FitToWidth);
            QTest::keyClick(p.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
            focoNoZoom = p.AdrockComboBox1->hasFocus();
            // One step down from the page width leads to the whole page, and choosing it gives the
            // focus back to the page box, which is why Ctrl+Z is needed again before the next
            // choice.
            QTest::keyClick(p.AdrockComboBox1, Qt::Key_Down);
            modo = p.ppViewer1->zoomMode();
            focoDeVolta = p.NumEdit1->hasFocus();
            QTest::keyClick(p.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
            // Further steps down the list from the whole-page entry. The key goes straight to the
            // combo box, so it keeps arriving there even after a choice moves the focus away.
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(p.AdrockComboBox1, Qt::Key_Down); // "100%"
            fator = p.ppViewer1->zoomFactor();
        });
        dialogo.acao = [&](QObject *sender) { dialogo.Preview(sender, r); };
        dialogo.show();
        QTest::mouseClick(dialogo.B_Visualiza, Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(focoNoZoom);
        QCOMPARE(modo, QPrintPreviewWidget::FitInView);
        QVERIFY(focoDeVolta);
        QCOMPARE(fator, 1.0);
    }

    // When printing into the preview throws, the window must close by itself, the message must be
    // recorded once, and the dialog must be ready for another click.
    void generationFailureClosesThePreview()
    {
        RelatorioComFalha r;
        DialogoTeste dialogo;
        // Turns null when the window is destroyed, which lets the test check after the click that
        // the preview was deleted and not merely hidden.
        QPointer<QDialog> janela;
        // Starts as true so that the test fails if the runner is not called at all.
        bool visivelDepois = true;
        ExecucaoModal::setRunner([&](QDialog &d) {
            janela = &d;
            d.show();
            // Keeps the event loop running for a moment so that the generation, its failure and
            // the closing can take place before visibility is read.
            QTest::qWait(50);
            visivelDepois = d.isVisible();
            return d.result();
        });
        dialogo.acao = [&](QObject *sender) { dialogo.Preview(sender, r); };
        dialogo.show();
        QTest::mouseClick(dialogo.B_Visualiza, Qt::LeftButton);
        QCOMPARE(falhas, QStringList{QStringLiteral("Conexão perdida")});
        QVERIFY(!visivelDepois);
        QVERIFY(janela.isNull());
        QVERIFY(!dialogo.BotaoClicado);
    }

    // Real printing through the private scheduler: the job completes and the document holds the
    // pages asked for.
    void printsToTheCurrentPrinter_data()
    {
        // `caminho` selects the route in the action below; `de` and `ate` are the page range,
        // where 0 means that no range is chosen.
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::newRow("Imprime: every page on the default queue") << "imprime" << 0 << 0;
        QTest::newRow("pages 2 to 3 chosen in the printer dialog") << "configura" << 2 << 3;
        QTest::newRow("Ctrl+P in the preview, through the printer dialog") << "previa" << 0 << 0;
    }

    void printsToTheCurrentPrinter()
    {
        QFETCH(QString, caminho);
        QFETCH(int, de);
        QFETCH(int, ate);
        ServidorImpressaoTeste servidor;
        ReportPainter r = relatorioLinhas(300);
        DialogoTeste dialogo;
        int paginasPrevia = 0;
        // The printer dialog as a user fills it: the pages box when a range is wanted, then Print.
        ExecucaoModal::setRunner([&](QDialog &d) {
            if (auto *previa = qobject_cast<TF_Preview *>(&d)) {
                d.show();
                if (!QTest::qWaitForWindowExposed(&d))
                    return int(QDialog::Rejected);
                paginasPrevia = previa->totalPaginas();
                QTest::keyClick(previa->NumEdit1, Qt::Key_P, Qt::ControlModifier);
                QTest::keyClick(previa->NumEdit1, Qt::Key_Escape);
                return d.result();
            }
            auto *pd = qobject_cast<QPrintDialog *>(&d);
            if (!pd)
                return int(QDialog::Rejected);
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            if (de > 0) {
                // The range fields sit in a part of Qt's dialog that is folded away until this
                // button is pressed. The mnemonic sign is removed before comparing, and the
                // English label means the dialog must be running untranslated.
                for (QPushButton *b : d.findChildren<QPushButton *>())
                    if (b->text().remove(u'&').startsWith(QStringLiteral("Options")))
                        QTest::mouseClick(b, Qt::LeftButton);
                auto *faixa = d.findChild<QRadioButton *>(QStringLiteral("printRange"));
                auto *sbDe = d.findChild<QSpinBox *>(QStringLiteral("from"));
                auto *sbAte = d.findChild<QSpinBox *>(QStringLiteral("to"));
                // Looks for Qt's own fields by object name. If they are absent or still hidden,
                // the dialog is rejected, so nothing is printed with a wrong range.
                if (!faixa || !sbDe || !sbAte || !faixa->isVisible())
                    return int(QDialog::Rejected);
                QTest::mouseClick(faixa, Qt::LeftButton);
                // Selecting the contents first makes the typed number replace the one already in
                // the box, not join it.
                sbAte->selectAll();
                QTest::keyClicks(sbAte, QString::number(ate));
                sbDe->selectAll();
                QTest::keyClicks(sbDe, QString::number(de));
            }
            QTest::keyClick(&d, Qt::Key_Return);
            return d.result();
        });
        dialogo.acao = [&](QObject *sender) {
            if (caminho == QLatin1String("previa")) {
                dialogo.Preview(sender, r);
                return;
            }
            // The printer dialog comes before the printing, and a false result, as after a cancel,
            // leaves without sending a job.
            if (caminho == QLatin1String("configura") && !dialogo.B_ConfiguraClick())
                return;
            dialogo.Imprimir(r);
        };
        dialogo.show();
        // The last job number before the click, so that the wait below can tell the new job from
        // an earlier one.
        const int antes = servidor.ultimoTrabalho();
        QTest::mouseClick(caminho == QLatin1String("previa") ? dialogo.B_Visualiza : dialogo.B_Imprime, Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));

        const auto t = servidor.esperarTrabalho(servidor.filaRelatorios(), antes);
        QVERIFY2(t.concluido, qPrintable(QStringLiteral("job %1 state %2").arg(t.id).arg(t.estado)));
        QCOMPARE(t.titulo, QStringLiteral("Listagem de prova"));
        const QString texto = ServidorImpressaoTeste::textoPdf(t.saida);
        const int paginas = ServidorImpressaoTeste::paginasPdf(t.saida);
        if (de > 0) {
            // Both ends of the range count: pages 2 to 3 give 3 - 2 + 1 = 2 pages.
            QCOMPARE(paginas, ate - de + 1);
            // The word boundary keeps "Página: 1" from matching the start of "Página: 10" or a
            // later page.
            QVERIFY(!texto.contains(QRegularExpression(QStringLiteral("Página: 1\\b"))));
            QVERIFY(texto.contains(QStringLiteral("Página: %1").arg(de)));
            QVERIFY(texto.contains(QStringLiteral("Página: %1").arg(ate)));
            // The first row is on page 1, so its absence shows that the page's contents were left
            // out along with its footer.
            QVERIFY(!texto.contains(QStringLiteral("linha 001")));
        } else {
            QVERIFY(paginas >= 4);
            QVERIFY(texto.contains(QStringLiteral("linha 001")) && texto.contains(QStringLiteral("linha 300")));
            // Paper and preview must split the report into the same number of pages.
            if (caminho == QLatin1String("previa"))
                QCOMPARE(paginas, paginasPrevia);
        }
        // One click must leave one job in the scheduler, so a report sent twice fails here even
        // when both documents are correct.
        QCOMPARE(servidor.trabalhos().size(), 1);
    }
};

QTEST_MAIN(PrintForm5Test)
#include "tst_TF_Print_Form5.moc"

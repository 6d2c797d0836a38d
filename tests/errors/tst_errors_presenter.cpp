/*
 * Checks how exceptions become what the operator sees: an accounting failure opens the
 * inconsistency screen, other failures open a message window, and a silent abort shows nothing.
 * The tests write inconsistency rows through the default connection, raise an error through
 * guarded() or hand a text to Translate(), and a runner lambda plays the operator when a modal
 * dialog would open. What happened is then read from the call log table, the dialogs recorded by
 * Dialogs, the TF_Erro window, a PDF or the clipboard. Runner, printer factory and dialog list are
 * static state shared by the tests, so init() and cleanup() reset them around each run.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "errors/ErrorPresenter.h"
#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/Dialogs.h"
#include "forms/ExecucaoModal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zorla;

class ErrorPresenterTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::TestDatabase> db;
    // Declared after db so that it is also destroyed first, should cleanup() not have run.
    std::unique_ptr<Connection> conexao;

    // Joins the logged names in the order of their serial number, for example "grava,zera". With
    // no calls logged the aggregate still gives one row, holding null.
    QString calls()
    {
        Query q(*conexao);
        q.setSql(QStringLiteral("select string_agg(nome, ',' order by n) as c from t_chamadas"));
        q.open();
        return q.fieldByName(QStringLiteral("c")).toString();
    }

    // Writes n rows for company 1 with keys 1001, 1002 and so on, and documents DOC1, DOC2; n = 0
    // writes none. It uses the same connection as the screen, since such rows are visible to their
    // own session only. The repeated phrase takes 8 x 36 = 288 characters, so the FIMDOTEXTO
    // marker starts beyond 250 and is found only where the text is not cut.
    void anotar(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Query q(*conexao);
            q.setSql(QStringLiteral("CALL pkg_inconsistencia_contabil.registra_inconsistencia(1, localtimestamp(0), :chave, "
                                    "'NF', :doc, :descricao)"));
            q.setParam(QStringLiteral("chave"), 1000 + i);
            q.setParam(QStringLiteral("doc"), QStringLiteral("DOC%1").arg(i));
            // Longer than the grid's 250 characters: the report prints it whole.
            q.setParam(QStringLiteral("descricao"),
                       QStringLiteral("Conta contabil sem historico padrao ").repeated(8) + QStringLiteral("FIMDOTEXTO%1").arg(i));
            q.exec();
        }
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // Runs before each data row too, so every row starts with a new database and an empty call
    // log. The real procedures are renamed and wrappers take their names: a caller using the usual
    // name is logged first and then forwarded, so the real work still happens.
    void init()
    {
        db = std::make_unique<test::TestDatabase>(QStringLiteral("errors_presenter"));
        // The ERP's accounting routines report each call, so a test sees both blocks run.
        db->exec(QStringLiteral(
            "create table t_chamadas (n serial, nome text);"
            "alter procedure pkg_inconsistencia_contabil.grava_inconsistencia() rename to grava_real;"
            "alter procedure pkg_inconsistencia_contabil.zera_inconsistencia() rename to zera_real;"
            "create procedure pkg_inconsistencia_contabil.grava_inconsistencia() language plpgsql as $$ begin "
            "  insert into t_chamadas (nome) values ('grava'); call pkg_inconsistencia_contabil.grava_real(); end $$;"
            "create procedure pkg_inconsistencia_contabil.zera_inconsistencia() language plpgsql as $$ begin "
            "  insert into t_chamadas (nome) values ('zera'); call pkg_inconsistencia_contabil.zera_real(); end $$;"
            "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorifico Teste SA')"
            " on conflict (codigo_empresa) do update set razao_social = excluded.razao_social;"));
        // Opened under the default name because the tests never hand a connection to the presenter
        // or the screen; they have to find this one themselves.
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
        // Selects the company inserted above, whose name the screen and the report are expected to
        // show.
        conexao->execute(QStringLiteral("CALL pkg_zorla.set_empresa(1)"));
        ErrorPresenter::install();
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        ExecucaoModal::setRunner(nullptr);
    }

    // The runners capture local variables of the test by reference, so they must be dropped once
    // it has returned. The connection is closed before the database object goes away.
    void cleanup()
    {
        ExecucaoModal::setRunner(nullptr);
        TF_ProcessarContabilizacaoInconsistencia::setFabricaImpressora(nullptr);
        ErrorPresenter::release();
        conexao.reset();
        db.reset();
    }

    void accountingFailure_data()
    {
        QTest::addColumn<int>("anotadas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("tag in the middle of a server message, two rows") << 2
            << "ERRO: falha ao contabilizar CTB_ONLINE nota 12 (linha 3)";
        QTest::newRow("no inconsistency rows shows nothing") << 0 << "CTB_ONLINE";
    }

    // The same path with and without rows: grava and zera must both run either way, but the screen
    // opens only if there is something to show.
    void accountingFailure()
    {
        QFETCH(int, anotadas);
        QFETCH(QString, texto);
        anotar(anotadas);
        int mostradas = 0;
        // Starts at -1 so that a screen that never opened cannot be mistaken for one with zero
        // records.
        int linhas = -1;
        QString empresa;
        ExecucaoModal::setRunner([&](QDialog &d) {
            ++mostradas;
            // The cast to a reference throws if a different dialog is being run, so the fields
            // below are read from the right screen only.
            auto &tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
            linhas = tela.Q_Inconsistencia->recordCount();
            empresa = tela.sEmpresaContabil;
            return 0;
        });
        // A plain runtime_error is enough: the tag in its text selects the accounting path, not
        // the exception type. Nothing may escape guarded(), or the checks below would not be
        // reached.
        guarded([&] { throw std::runtime_error(texto.toStdString()); });
        QCOMPARE(mostradas, anotadas > 0 ? 1 : 0);
        if (anotadas > 0) {
            QCOMPARE(linhas, anotadas);
            QCOMPARE(empresa.toUpper(), QStringLiteral("FRIGORIFICO TESTE SA"));
        }
        QCOMPARE(calls(), QStringLiteral("grava,zera"));
        QCOMPARE(Query(*conexao).connection().name(), Connection::defaultName());
        Query q(*conexao);
        q.setSql(QStringLiteral("select count(*) as n from zorla_fis.inconsistencia_contabilizacao"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("n")).toInt(), 0);
        // This road shows no message window and keeps no technical text.
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY(TF_Erro::instancia()->sMensagemTecnica.isEmpty());
    }

    // Calls Translate() directly, without guarded(), so that the screen's own exception reaches
    // the test. The log must still end with zera, or the rows would remain for the next accounting
    // run of the session.
    void failingScreenStillEmptiesTheTable()
    {
        anotar(1);
        ExecucaoModal::setRunner([&](QDialog &) -> int { throw std::runtime_error("tela falhou"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TF_Erro::instancia()->Translate(QStringLiteral("x CTB_ONLINE")));
        QCOMPARE(calls(), QStringLiteral("grava,zera"));
    }

    void reportPrintsEveryRowInFull()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        anotar(2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        // The path is captured by value because the factory stays installed until cleanup(), after
        // the locals of this test are gone.
        TF_ProcessarContabilizacaoInconsistencia::setFabricaImpressora([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        ExecucaoModal::setRunner([&](QDialog &d) {
            auto &tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
            tela.B_Imprime->click();
            return 0;
        });
        TF_Erro::instancia()->Translate(QStringLiteral("CTB_ONLINE"));
        QProcess p;
        // The last argument "-" sends the extracted text to standard output, where it is read once
        // the process has ended.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // 1001 is the key of the first row, and the two FIMDOTEXTO markers show that both long
        // descriptions were printed to their end.
        for (const char *esperado : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO TESTE SA", "Período:",
                                     "Descrição", "DOC1", "DOC2", "1001", "FIMDOTEXTO1", "FIMDOTEXTO2",
                                     "Zorla - Sistemas Corporativos - RB", "Emissão:", "Pag.: 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    }

    // A factory returning a null pointer stands for a machine without a printer. The click then
    // has to give exactly one failure message, whose answer is set beforehand because the message
    // appears while the runner is still active.
    void printingWithoutPrinterTakesTheOrdinaryRoad()
    {
        anotar(1);
        TF_ProcessarContabilizacaoInconsistencia::setFabricaImpressora([] { return std::unique_ptr<QPrinter>(); });
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        ExecucaoModal::setRunner([&](QDialog &d) {
            dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d).B_Imprime->click();
            return 0;
        });
        TF_Erro::instancia()->Translate(QStringLiteral("CTB_ONLINE"));
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().at(0).kind, Dialogs::Kind::FailureMessage);
        QCOMPARE(Dialogs::shown().at(0).text, QStringLiteral("Nenhuma impressora padrão instalada."));
    }

    void copiedTechnicalInformation()
    {
        db->exec(QStringLiteral("create table t_unico (id integer constraint t_unico_pk primary key);"
                                "insert into t_unico values (1)"));
        // First failure: a unique key, translated by the ERP.
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        // The id 1 is already in the table, so this insert breaks t_unico_pk. The window shows the
        // translated text, while the server's own wording is kept in sMensagemTecnica.
        guarded([&] {
            Query q(*conexao);
            q.setSql(QStringLiteral("insert into t_unico values (1)"));
            q.exec();
        });
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().at(0).kind, Dialogs::Kind::FailureMessage);
        QCOMPARE(Dialogs::shown().at(0).text, QStringLiteral("Registro já cadastrado (restrição t_unico_pk)."));
        TF_Erro *janela = TF_Erro::instancia();
        QVERIFY(janela->sMensagemTecnica.contains(QStringLiteral("duplicate key value violates unique constraint")));

        // Second failure, of several lines: it replaces the first in the window and in the copy.
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        // Falha carries its own text and no server message, so the displayed and the technical
        // section of the copy are both expected to hold these two lines.
        guarded([] { throw Falha(QStringLiteral("Linha um\nLinha dois")); });
        QCOMPARE(janela->Memo1->toPlainText(), QStringLiteral("Linha um\nLinha dois"));
        janela->Copiarinformaestcnicas1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("****** Mensagem Exibida ******\nLinha um\nLinha dois\n\n"
                                "****** Mensagem Técnica ******\nLinha um\nLinha dois\n"));
    }

    // Covers both entrances: a direct guarded() call and a slot connected with connectGuarded(),
    // where an exception must not travel back through Qt's signal code.
    void silentAbortIsSwallowed()
    {
        guarded([] { abortar(); });
        connectGuarded(QCoreApplication::instance(), &QObject::objectNameChanged, this, [](const QString &) { abortar(); });
        // The signal is emitted only when the name really changes, so "x" must differ from the
        // current object name or the slot would not run.
        QCoreApplication::instance()->setObjectName(QStringLiteral("x"));
        QVERIFY(Dialogs::shown().isEmpty());
    }
};

// Dialogs, the memo and the clipboard need a GUI application, so the guiless main would not do
// here.
QTEST_MAIN(ErrorPresenterTest)
#include "tst_errors_presenter.moc"

/*
 * Puts failures through guarded() and TF_Erro::Translate() on a real database and checks what
 * reaches the operator: the accounting inconsistencies screen, an ordinary failure message, or the
 * technical text on the clipboard. Each test row gets its own database, connection and installed
 * handlers from init(), and cleanup() removes them again. Windows do not wait for a user: a test
 * gives ExecucaoModal a runner that inspects the dialog and returns, while Dialogs records
 * messages and takes answers prepared beforehand. The accounting procedures are wrapped so that
 * they log to t_chamadas, and calls() reads that log to prove which of them ran and in what order.
 */
#include "TestDatabase.h"
#include "TextosIdioma.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "forms/messages/ErrorPresenter.h"
#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "errors/TraducaoErro.h"
#include "db/DbError.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/WidgetDialogPresenter.h"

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
    // Declared before the connection, so that member destruction, which runs in reverse order,
    // also closes the connection before its database goes away.
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;

    // Joins the logged names by serial number, since string_agg without an order promises none.
    // The result "grava,zera" therefore proves one call of each, in that order; a second pass
    // would give "grava,zera,grava,zera".
    QString calls()
    {
        Query q(*conexao);
        q.setSql(QStringLiteral("select string_agg(nome, ',' order by n) as c from t_chamadas"));
        q.open();
        return q.fieldByName(QStringLiteral("c")).toString();
    }

    // Registers n inconsistencies on the shared connection, with keys from 1001 and documents from
    // DOC1; zero registers nothing. The filler phrase has 36 characters, so its eight copies take
    // 288 and FIMDOTEXTO starts at 289, where a cut at 250 would lose it.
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
    // The default locale is used by QLocale objects created later, so it is fixed before the first
    // window exists and the tests do not follow the language of the machine.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // Qt Test calls this before each data row, not just each test function. The real procedures
    // are renamed and the wrappers take over their names, so callers need no change. A log entry
    // belongs to the same transaction as the call it records: a call that is rolled back leaves no
    // trace in calls().
    void init()
    {
        db = std::make_unique<test::TestDatabase>(QStringLiteral("errors_presenter"));
        // The ERP's accounting routines report each call, so a test sees both blocks run.
        db->exec(QStringLiteral(
            "create table t_chamadas (n serial, nome text);"
            "alter procedure pkg_inconsistencia_contabil.grava_inconsistencia(text) rename to grava_real;"
            "alter procedure pkg_inconsistencia_contabil.zera_inconsistencia() rename to zera_real;"
            "create procedure pkg_inconsistencia_contabil.grava_inconsistencia(p_detalhe text default null)"
            " language plpgsql as $$ begin "
            "  insert into t_chamadas (nome) values ('grava'); call pkg_inconsistencia_contabil.grava_real(p_detalhe); end $$;"
            "create procedure pkg_inconsistencia_contabil.zera_inconsistencia() language plpgsql as $$ begin "
            "  insert into t_chamadas (nome) values ('zera'); call pkg_inconsistencia_contabil.zera_real(); end $$;"
            "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorifico Teste SA')"
            " on conflict (codigo_empresa) do update set razao_social = excluded.razao_social;"));
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
        // Company 1 is the row that was given its name just above; accountingFailure() later
        // expects that name on the screen.
        conexao->execute(QStringLiteral("CALL pkg_zorla.set_empresa(1)"));
        ErrorPresenter::install();
        TF_ProcessarContabilizacaoInconsistencia::instalarNaJanelaErro();
        // Dialogs and ExecucaoModal hold static state, so an answer that one row prepared and did
        // not use would otherwise be handed to the next.
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        ExecucaoModal::setRunner(nullptr);
    }

    // Runs after a failed row too. The runner goes first because the lambdas hold references to
    // local variables of the test that has just ended, and calling one now would touch dead
    // objects. The connection is closed before the database it is connected to.
    void cleanup()
    {
        ExecucaoModal::setRunner(nullptr);
        TF_ProcessarContabilizacaoInconsistencia::setFabricaImpressora(nullptr);
        ErrorPresenter::release();
        conexao.reset();
        db.reset();
    }

    // The tag has to be recognised inside a longer sentence as well as alone. The second row pairs
    // it with zero registered inconsistencies: no screen may open, yet both procedures must still
    // run.
    void accountingFailure_data()
    {
        QTest::addColumn<int>("anotadas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("tag in the middle of a server message, two rows") << 2
            << "ERRO: falha ao contabilizar CTB_ONLINE nota 12 (linha 3)";
        QTest::newRow("no inconsistency rows shows nothing") << 0 << "CTB_ONLINE";
    }

    void accountingFailure()
    {
        QFETCH(int, anotadas);
        QFETCH(QString, texto);
        anotar(anotadas);
        int mostradas = 0;
        int linhas = -1;
        QString empresa;
        // The cast to a reference throws std::bad_cast for any other dialog, so the lambda cannot
        // go on to read the wrong window. Values are copied out here, while the screen is open.
        ExecucaoModal::setRunner([&](QDialog &d) {
            ++mostradas;
            auto &tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
            linhas = tela.Q_Inconsistencia->recordCount();
            empresa = tela.sEmpresaContabil;
            return 0;
        });
        // A plain std::runtime_error carries no SQLSTATE or other server field, so the tag in its
        // text is all there is to choose the accounting screen by.
        guarded([&] { throw std::runtime_error(texto.toStdString()); });
        QCOMPARE(mostradas, anotadas > 0 ? 1 : 0);
        if (anotadas > 0) {
            QCOMPARE(linhas, anotadas);
            // The stored name is in mixed case. Raising the screen's value to capitals makes the
            // check independent of the case in which it is shown.
            QCOMPARE(empresa.toUpper(), QStringLiteral("FRIGORIFICO TESTE SA"));
        }
        QCOMPARE(calls(), QStringLiteral("grava,zera"));
        QCOMPARE(Query(*conexao).connection().name(), Connection::defaultName());
        Query q(*conexao);
        // The screen saw the registered rows, yet none may remain now, so the emptying has to come
        // after the reading.
        q.setSql(QStringLiteral("select count(*) as n from zorla_fis.inconsistencia_contabilizacao"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("n")).toInt(), 0);
        // This road shows no message window and keeps no technical text.
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY(TF_Erro::instancia()->sMensagemTecnica.isEmpty());
    }

    // The accounting notes its inconsistencies and fails; the failure undoes the statement, and
    // with it what the session noted. The list must still reach the screen.
    void accountingFailureSurvivesItsRollback_data()
    {
        // The first two rows run the same call with company 99 and value -5, and expect both
        // faults in the list, not just the first one found. A DO block takes no bind parameters,
        // so the third row writes its values as literals; there the null date is the one fault
        // expected.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("transacao");
        QTest::addColumn<QStringList>("descricoes");
        const QString chamada = QStringLiteral(
            "CALL pkg_contabilizacao_online.contabiliza_documento(:empresa, :data, 7001, 'NF', 'NF 7001', :valor)");
        QTest::newRow("statement on its own") << chamada << false
            << QStringList{"Empresa 99 não cadastrada.", "Valor do documento inválido: -5."};
        QTest::newRow("inside the action's transaction") << chamada << true
            << QStringList{"Empresa 99 não cadastrada.", "Valor do documento inválido: -5."};
        QTest::newRow("called by another routine")
            << QStringLiteral("DO $$ BEGIN PERFORM 1; CALL pkg_contabilizacao_online.contabiliza_documento("
                              "1, NULL, 7002, 'NF', 'NF 7002', 10); END $$")
            << true << QStringList{"Data do documento não informada."};
    }

    void accountingFailureSurvivesItsRollback()
    {
        QFETCH(QString, sql);
        QFETCH(bool, transacao);
        QFETCH(QStringList, descricoes);
        QStringList vistas;
        int mostradas = 0;
        ExecucaoModal::setRunner([&](QDialog &d) {
            ++mostradas;
            auto &tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
            // Collects the descriptions while the runner still has the screen; the comparison is
            // made after guarded() returns.
            for (int r = 0; r < tela.Q_Inconsistencia->recordCount(); ++r)
                vistas << tela.Q_Inconsistencia->valueAt(r, tela.Q_Inconsistencia->fieldByName(
                                                                QStringLiteral("DESCRICAO_ERRO")).index()).toString();
            return 0;
        });
        // One user action: its transaction is rolled back by the failure before the presenter runs.
        guarded([&] {
            if (transacao)
                conexao->startTransaction();
            try {
                Query q(*conexao);
                q.setSql(sql);
                // The DO row has no placeholders, so binding is tied to the SQL text and not to
                // the name of the row.
                if (sql.contains(QLatin1String(":empresa"))) {
                    q.setParam(QStringLiteral("empresa"), 99);
                    q.setParam(QStringLiteral("data"), QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
                    q.setParam(QStringLiteral("valor"), -5);
                }
                q.exec();
                conexao->commit();
            } catch (...) {
                // In the row without a transaction of its own the failed statement has already
                // undone itself, and there is nothing left to roll back. The bare throw then
                // passes the original exception, with its type and server fields, on to guarded().
                if (conexao->inTransaction())
                    conexao->rollback();
                throw;
            }
        });
        QCOMPARE(mostradas, 1);
        // The order of the rows on the screen is not under test, so both lists are sorted first.
        // Comparing lists still catches a missing or repeated description.
        vistas.sort();
        descricoes.sort();
        QCOMPARE(vistas, descricoes);
        QCOMPARE(calls(), QStringLiteral("grava,zera"));
        QVERIFY(Dialogs::shown().isEmpty());
        Query q(*conexao);
        q.setSql(QStringLiteral("select count(*) as n from zorla_fis.inconsistencia_contabilizacao"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("n")).toInt(), 0);
    }

    // Translate() is called directly, without guarded() around it, so that the screen's own
    // exception can be seen leaving it. The log then shows that zera ran all the same; without
    // that, this inconsistency would still be there at the next failure.
    void failingScreenStillEmptiesTheTable()
    {
        anotar(1);
        ExecucaoModal::setRunner([&](QDialog &) -> int { throw std::runtime_error("tela falhou"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TF_Erro::instancia()->Translate(QStringLiteral("x CTB_ONLINE")));
        QCOMPARE(calls(), QStringLiteral("grava,zera"));
    }

    void reportPrintsEveryRowInFull()
    {
        // The check needs an external tool to read the PDF back, so a machine without it skips the
        // test before anything is registered or printed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        anotar(2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        // The factory stays installed until cleanup(), which runs after this function's variables
        // are gone, so the path is captured by copy. Printing to a PDF file needs no installed
        // printer.
        TF_ProcessarContabilizacaoInconsistencia::setFabricaImpressora([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        ExecucaoModal::setRunner([&](QDialog &d) {
            auto &tela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia &>(d);
            // The click prints while the screen is still open. The PDF has to be complete when
            // Translate() returns, because pdftotext is started straight after it.
            tela.B_Imprime->click();
            return 0;
        });
        TF_Erro::instancia()->Translate(QStringLiteral("CTB_ONLINE"));
        QProcess p;
        // The layout option keeps the columns side by side as on the page, and the final dash
        // sends the text to standard output instead of to a file.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // DOC1 and DOC2 prove that both rows were printed, 1001 is the key of the first, and the
        // FIMDOTEXTO marks stand at the very end of each description. If the extraction produced
        // nothing, the first expected text already fails.
        for (const char *esperado : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORIFICO TESTE SA", "Período:",
                                     "Descrição", "DOC1", "DOC2", "1001", "FIMDOTEXTO1", "FIMDOTEXTO2",
                                     "Zorla - Sistemas Corporativos - RB", "Emissão:", "Pag.: 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    }

    void printingWithoutPrinterTakesTheOrdinaryRoad()
    {
        anotar(1);
        // A null pointer from the factory stands for a station without a printer. The accounting
        // failure itself opens no message window, so the single message recorded below can come
        // only from the click on the print button.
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
        // The table already holds 1, so inserting 1 again breaks t_unico_pk, the constraint name
        // expected in the translated message.
        db->exec(QStringLiteral("create table t_unico (id integer constraint t_unico_pk primary key);"
                                "insert into t_unico values (1)"));
        // First failure: a unique key, translated by the ERP.
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        guarded([&] {
            Query q(*conexao);
            q.setSql(QStringLiteral("insert into t_unico values (1)"));
            q.exec();
        });
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().at(0).kind, Dialogs::Kind::FailureMessage);
        QCOMPARE(Dialogs::shown().at(0).text, QStringLiteral("Registro já cadastrado (restrição t_unico_pk)."));
        // The pointer is taken after the first failure and used again after the second, which
        // relies on both being shown by the same shared window.
        TF_Erro *janela = TF_Erro::instancia();
        QVERIFY(janela->sMensagemTecnica.contains(QStringLiteral("duplicate key value violates unique constraint")));

        // Second failure, of several lines: it replaces the first in the window and in the copy.
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        // A Falha has no server text behind it, so the displayed and the technical section of the
        // copy are expected to hold the same two lines.
        guarded([] { throw Falha(QStringLiteral("Linha um\nLinha dois")); });
        QCOMPARE(janela->Memo1->toPlainText(), QStringLiteral("Linha um\nLinha dois"));
        janela->Copiarinformaestcnicas1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("****** Mensagem Exibida ******\nLinha um\nLinha dois\n\n"
                                "****** Mensagem Técnica ******\nLinha um\nLinha dois\n"));
    }

    // Support reads the copy: the server's state, detail, hint, context and the failed statement
    // travel with the message.
    void technicalCopyCarriesServerFields_data()
    {
        // The linhas column lists the technical section line by line, in order. A field the server
        // did not send has no line at all: the not-null row has neither Dica nor Contexto. Comando
        // keeps :id as it was written; the bound value 1 shows up only in the server's detail.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("not-null column")
            << "insert into t_tecnica (id, nome) values (:id, null)" << "É necessário informar o campo NOME."
            << QStringList{"null value in column \"nome\" of relation \"t_tecnica\" violates not-null constraint",
                           "SQLSTATE: 23502", "Detalhe: Failing row contains (1, null).",
                           "Comando: insert into t_tecnica (id, nome) values (:id, null)"};
        QTest::newRow("refusal raised with detail and hint")
            << "do $$ begin raise exception 'Peso acima do limite' using detail = 'Peso 9999 kg', "
               "hint = 'Confira a balança'; end $$"
            << "Peso acima do limite"
            << QStringList{"Peso acima do limite", "SQLSTATE: P0001", "Detalhe: Peso 9999 kg", "Dica: Confira a balança",
                           "Contexto: PL/pgSQL function inline_code_block line 1 at RAISE",
                           "Comando: do $$ begin raise exception 'Peso acima do limite' using detail = 'Peso 9999 kg', "
                           "hint = 'Confira a balança'; end $$"};
        QTest::newRow("module's own text has no server fields") << QString() << "Data Inválida!"
                                                                << QStringList{"Data Inválida!"};
    }

    void technicalCopyCarriesServerFields()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mostrada);
        QFETCH(QStringList, linhas);
        db->exec(QStringLiteral("create table t_tecnica (id integer primary key, nome text not null)"));
        // Makes the server answer in untranslated English, which the expected texts rely on. The
        // setting belongs to the session, so it must be made on the connection that will fail.
        conexao->execute(QStringLiteral("set lc_messages = 'C'"));
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        guarded([&] {
            // An empty SQL text marks the row whose failure is raised by the module itself,
            // without going to the server.
            if (sql.isEmpty())
                throw Falha(mostrada);
            Query q(*conexao);
            q.setSql(sql);
            if (sql.contains(QLatin1String(":id")))
                q.setParam(QStringLiteral("id"), 1);
            q.exec();
        });
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().at(0).text, mostrada);
        TF_Erro *janela = TF_Erro::instancia();
        janela->Copiarinformaestcnicas1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("****** Mensagem Exibida ******\n") + mostrada
                     + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + linhas.join(QLatin1Char('\n'))
                     + QLatin1Char('\n'));
    }

    // What the server says in its own words reaches the operator in Portuguese: through the error
    // window (which knows the SQLSTATE) and through the translation of the text alone.
    void serverErrorsInPlantWords_data()
    {
        // With pelaMensagem set, the server's sentence alone must be enough for the translation.
        // It is false for the row raised with errcode 22003, whose wording gives no hint, so that
        // only the state can lead to the right message.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<bool>("pelaMensagem");
        const QString numero = QStringLiteral("Valor numérico fora do limite permitido para o campo.");
        QTest::newRow("null value in column") << "insert into t_servidor (id, peso) values (1, null)" << QString()
                                              << "É necessário informar o campo PESO." << true;
        // The column is numeric(7,2), which leaves five digits before the decimal point; 123456.5
        // has six and overflows.
        QTest::newRow("numeric field overflow") << "insert into t_servidor (id, peso) values (1, 123456.5)" << QString()
                                                << numero << true;
        // The stored id is 2, and 2 * 2147483647 = 4294967294 is more than an integer can hold.
        QTest::newRow("integer out of range") << "update t_servidor set id = id * 2147483647" << QString() << numero
                                              << true;
        QTest::newRow("typed value out of range for integer") << "select :v::integer" << "99999999999" << numero << true;
        // The server accepts only a point as decimal separator, so a number typed with a comma is
        // refused, and the message quotes it as typed.
        QTest::newRow("typed value that is not a number") << "select :v::numeric" << "12,5"
                                                          << "\"12,5\" não é um número válido." << true;
        // The divisor is zero however many rows the table has.
        QTest::newRow("division by zero") << "select 1 / (count(*) - count(*)) from t_servidor" << QString()
                                          << "Cálculo impossível: divisão por zero." << true;
        QTest::newRow("impossible date") << "select make_date(2026, 2, 30)" << QString()
                                         << "Data ou hora fora do limite permitido." << true;
        QTest::newRow("unknown server text, known by its state")
            << "do $$ begin raise exception 'estouro de campo' using errcode = '22003'; end $$" << QString() << numero
            << false;
        QTest::newRow("refusal of a routine stays as written")
            << "do $$ begin raise exception 'Balança sem leitura estável'; end $$" << QString()
            << "Balança sem leitura estável" << true;
    }

    void serverErrorsInPlantWords()
    {
        QFETCH(QString, sql);
        QFETCH(QString, valor);
        QFETCH(QString, esperada);
        QFETCH(bool, pelaMensagem);
        // The stored row is needed by the overflowing update, which would succeed without touching
        // anything on an empty table. Its id is 2 so that the inserts with id 1 fail on the weight
        // and not on the key.
        db->exec(QStringLiteral("create table t_servidor (id integer primary key, peso numeric(7,2) not null);"
                                "insert into t_servidor values (2, 10)"));
        conexao->execute(QStringLiteral("set lc_messages = 'C'"));
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        QString bruto;
        guarded([&] {
            Query q(*conexao);
            q.setSql(sql);
            if (!valor.isEmpty())
                q.setParam(QStringLiteral("v"), valor);
            try {
                q.exec();
            } catch (const DbError &e) {
                // Keeps the server's own words for the second check and throws on unchanged. If
                // the statement did not fail with a DbError, bruto stays empty and the test stops
                // at the check below.
                bruto = e.message();
                throw;
            }
        });
        QVERIFY(!bruto.isEmpty());
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().at(0).text, esperada);
        // Screens that show a failure in their own window translate the text alone.
        if (pelaMensagem)
            QCOMPARE(TraducaoErro::mensagemErro(bruto), esperada);
    }

    void silentAbortIsSwallowed()
    {
        guarded([] { abortar(); });
        // The same rule is checked for a slot, since Qt does not support exceptions that escape
        // from one. Setting a different object name emits the signal at once, so the slot has
        // finished by the time the recorded messages are examined.
        connectGuarded(QCoreApplication::instance(), &QObject::objectNameChanged, this, [](const QString &) { abortar(); });
        QCoreApplication::instance()->setObjectName(QStringLiteral("x"));
        QVERIFY(Dialogs::shown().isEmpty());
    }

    // On a station set to Spanish or English (the language chosen after the module made its
    // error window, as the shell's hand-over does), a failure of the accounting shows the
    // inconsistencies screen and a server failure the error window, both in that language.
    void windowsInTheLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("tituloErro");
        QTest::addColumn<QString>("tituloInconsistencias");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Mensaje") << QStringLiteral("Inconsistencias Contables");
        QTest::newRow("English") << 3 << QStringLiteral("Message") << QStringLiteral("Accounting Inconsistencies");
    }
    void windowsInTheLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, tituloErro);
        QFETCH(QString, tituloInconsistencias);
        // Called for its effect: the error window has to exist before textos changes the language,
        // or the test would cover only a window built in that language.
        TF_Erro::instancia();
        test::TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        anotar(2);
        // With this presenter the server failure opens a real window, which reaches the runner
        // just as the accounting screen does.
        WidgetDialogPresenter::install();
        QStringList titulos, fora;
        ExecucaoModal::setRunner([&](QDialog &d) {
            d.show();
            titulos << d.windowTitle();
            // the company's name and the server's message are data
            fora << textos.foraDoCatalogo(&d, {QStringLiteral("Frigorifico Teste SA")});
            return 0;
        });
        guarded([] { throw std::runtime_error("ERRO: falha ao contabilizar CTB_ONLINE nota 12"); });
        guarded([&] { conexao->execute(QStringLiteral("select 1 / (count(*) - count(*)) from zorla_fis.empresa")); });
        // The presenter is static and init() does not reset it. It is removed before the
        // comparisons because a failed QCOMPARE leaves the function at once.
        Dialogs::setPresenter(nullptr);

        // Comparing the whole list fixes the number of windows and their order as well as the
        // titles.
        QCOMPARE(titulos, (QStringList{tituloInconsistencias, tituloErro}));
        QCOMPARE(fora.join(u'\n'), QString());
    }
};

QTEST_MAIN(ErrorPresenterTest)
#include "tst_ErrorPresenter.moc"

/*
 * Tests the list and detail form templates against a real database, along with the SQL ordering
 * helper they rely on. Before each test, a fresh connection and a three-row table are set up; two
 * small forms derived from the templates then show, edit, print or delete those rows. Modal
 * dialogs do not block: a runner set by the test receives the dialog and drives it, and answers to
 * questions are queued before the action that asks. Failures raised inside event handlers reach
 * the tests through a shared list of texts, while direct calls are checked for exceptions. Most
 * results are read twice, from the form or dataset and from the database itself.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "forms/widgets/DBEdit.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/OrdenacaoSql.h"
#include "forms/templates/TF_DetailGrid5.h"
#include "forms/templates/TF_EntryGrid5.h"
#include "reports/Relatorio.h"
#include "reports/TF_Listagem5.h"
#include "reports/TF_Preview.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zorla;

namespace {

// The inner query is wrapped as x, so an ORDER BY line can be appended after the last line without
// touching the inner select. The line breaks matter because the ordering code works on a list of
// lines.
const char *const kListaSql = "select * from (\n"
                              "  select id, nome, valor from t_item\n"
                              ") x";

// A list form over t_item. The grid is not assigned to Grid here; only the printing test does
// that, which lets it cover both cases.
class ListaTeste : public TF_EntryGrid5
{
public:
    QTableView *grade;
    ListaTeste()
    {
        // Rights are looked up by this name, so it must match the text the tests pass to
        // permissao.
        setNomeTela(QStringLiteral("ListaTeste"));
        MainTable->setSql(QString::fromLatin1(kListaSql));
        // The order of these calls fixes the column numbers used by the tests: 0 is ID, 1 is NOME
        // and 2 is VALOR.
        DS_MainTable->addColumn(QStringLiteral("ID"), QStringLiteral("Código"));
        DS_MainTable->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        DS_MainTable->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
        grade = new QTableView(Panel_Client);
        grade->setModel(DS_MainTable);
        (new QVBoxLayout(Panel_Client))->addWidget(grade);
    }
};

// A detail form with two edits and a grid. It starts without data: a test sets MainTable, calls
// ligar or passes a dataset to the record methods, and gives the grid a model if it needs one.
class DetalheTeste : public TF_DetailGrid5
{
public:
    DBEdit *edtNome;
    DBEdit *edtValor;
    QTableView *grade;
    DetalheTeste()
    {
        setNomeTela(QStringLiteral("DetalheTeste"));
        edtNome = new DBEdit(Panel_Client);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtValor = new DBEdit(Panel_Client);
        edtValor->setObjectName(QStringLiteral("edtValor"));
        grade = new QTableView(Panel_Client);
        auto *l = new QVBoxLayout(Panel_Client);
        l->addWidget(edtNome);
        l->addWidget(edtValor);
        l->addWidget(grade);
        FirstTabField = edtNome;
    }
    // Binds the edits by address, without taking ownership. The tests declare the dataset before
    // the form, so the form is destroyed first.
    void ligar(DataSet &ds)
    {
        edtNome->setDataSource(&ds, QStringLiteral("NOME"));
        edtValor->setDataSource(&ds, QStringLiteral("VALOR"));
    }
};

// Counts lines, not occurrences: a line holding the text twice adds one. The comparison is
// case-sensitive, so "order by" does not match "ORDER BY".
int contar(const QStringList &linhas, const QString &trecho)
{
    int n = 0;
    for (const QString &l : linhas)
        n += l.contains(trecho) ? 1 : 0;
    return n;
}

} // namespace

// Qt Test calls the private slots: initTestCase once, then init and cleanup around each test
// function and each of its data rows. A slot ending in _data supplies the rows for the slot of the
// same name.
class TemplatesTest : public QObject
{
    Q_OBJECT
private:
    // Declared before conexao, so that even implicit destruction releases the connection before
    // the database it is open on.
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;
    // Raw texts of the failures passed to the Guard handler. Errors raised inside an event handler
    // do not return to the test as exceptions, so tests check this list instead.
    QStringList falhas;

    // Sets the restrictions of one screen for the current database user; 1 takes a right away and
    // 0 leaves it. The old row is deleted first, so a test can call this twice for the same screen
    // and only the last values count.
    void permissao(const QString &tela, int noInsert, int noUpdate, int noDelete)
    {
        db->exec(QStringLiteral("delete from zorla.permissao_tela where tela = '%1'").arg(tela));
        db->exec(QStringLiteral("insert into zorla.permissao_tela (usuario, tela, no_insert, no_update, no_delete) "
                                "values (session_user, '%1', %2, %3, %4)")
                     .arg(tela).arg(noInsert).arg(noUpdate).arg(noDelete));
    }

    // Opens an editable dataset positioned on id 1, Carlos, because of the order by. That is why
    // the tests edit without moving first and then check the row with id = 1. The caller owns the
    // dataset and must drop it before cleanup releases the connection; a local variable does this.
    std::unique_ptr<DataSet> itens()
    {
        auto ds = std::make_unique<DataSet>(*conexao);
        ds->setSql(QStringLiteral("select id, nome, valor from t_item order by id"));
        ds->setUpdateSql({QStringLiteral("update t_item set nome = :NOME, valor = :VALOR where id = :OLD_ID"),
                          QStringLiteral("insert into t_item (id, nome, valor) values (:ID, :NOME, :VALOR)"),
                          QStringLiteral("delete from t_item where id = :OLD_ID")});
        ds->open();
        return ds;
    }

private slots:
    void initTestCase()
    {
        // Changes the default for the whole process, so text conversions that use it follow
        // Brazilian rules, such as a comma as the decimal separator.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Guard::setHandler([this](const DescricaoFalha &falha) { falhas << falha.textoBruto; });
        TF_Listagem5::instalarNaListaPadrao();
    }

    // Runs before every data row too, so a row that deletes or changes records does not affect the
    // next one.
    void init()
    {
        db = std::make_unique<test::TestDatabase>(QStringLiteral("forms_templates"));
        // The check on valor is what makes the save of -1 fail in failedSaveCanBeRetried.
        db->exec(QStringLiteral("create table t_item (id integer primary key, nome varchar(40) not null, "
                                "valor numeric check (valor >= 0))"));
        // By id the first name is Carlos, but by name it is Ana, so an ordering by NOME is visible
        // in the first record. The values rise with the ids, so ascending starts at id 1 and
        // descending at id 3.
        db->exec(QStringLiteral("insert into t_item values (1, 'Carlos', 10), (2, 'Ana', 20), (3, 'Bruno', 30)"));
        // ListaTeste is not handed a connection, unlike the dataset from itens, so the connection
        // is created under the default name.
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
        falhas.clear();
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        ExecucaoModal::setRunner(nullptr);
    }

    // Also runs when a test has failed and returned early. The runners capture local variables of
    // the test by reference, so none may stay installed after it ends. The connection goes before
    // the database it uses.
    void cleanup()
    {
        ExecucaoModal::setRunner(nullptr);
        conexao.reset();
        db.reset();
    }

    // The expected states follow from the inputs: new needs only the insert right, change needs a
    // row, and delete needs both a row and the delete right. With noInsert = 1 on an empty list,
    // all three are therefore off.
    void rightsEnableButtons_data()
    {
        QTest::addColumn<int>("noInsert");
        QTest::addColumn<int>("noDelete");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("altera");
        QTest::addColumn<bool>("exclui");

        QTest::newRow("all rights on rows") << 0 << 0 << false << true << true << true;
        QTest::newRow("no delete disables delete although rows exist") << 0 << 1 << false << true << true << false;
        QTest::newRow("no insert disables new on rows") << 1 << 0 << false << false << true << true;
        QTest::newRow("no insert disables new on an empty list") << 1 << 0 << true << false << false << false;
        QTest::newRow("empty list disables change and delete") << 0 << 0 << true << true << false << false;
    }

    void rightsEnableButtons()
    {
        QFETCH(int, noInsert);
        QFETCH(int, noDelete);
        QFETCH(bool, vazia);
        QFETCH(bool, novo);
        QFETCH(bool, altera);
        QFETCH(bool, exclui);
        // Rights and rows must be in place before show, which opens the data and sets the buttons.
        permissao(QStringLiteral("ListaTeste"), noInsert, 0, noDelete);
        if (vazia)
            db->exec(QStringLiteral("delete from t_item"));

        ListaTeste lista;
        lista.show();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(lista.MainTable->recordCount(), vazia ? 0 : 3);
        QCOMPARE(lista.B_Novo->isEnabled(), novo);
        QCOMPARE(lista.Novo1->isEnabled(), novo);
        QCOMPARE(lista.B_Altera->isEnabled(), altera);
        QCOMPARE(lista.Altera1->isEnabled(), altera);
        QCOMPARE(lista.B_Exclui->isEnabled(), exclui);
        QCOMPARE(lista.Exclui1->isEnabled(), exclui);
        // Printing depends only on there being rows, not on the rights varied here. Each button is
        // checked with its menu action, since the two must agree.
        QCOMPARE(lista.B_Print->isEnabled(), !vazia);
        QCOMPARE(lista.Imprime1->isEnabled(), !vazia);
    }

    // The list is empty, which would normally disable printing. Because B_Print is hidden, its
    // enabled state and that of Imprime1 are left alone. B_Altera being disabled proves that the
    // button update did run.
    void hiddenButtonKeepsItsState()
    {
        db->exec(QStringLiteral("delete from t_item"));
        ListaTeste lista;
        lista.B_Print->hide();
        lista.B_Print->setEnabled(true);
        lista.show();
        QVERIFY(!lista.B_Altera->isEnabled());
        QVERIFY(lista.B_Print->isEnabled());
        QVERIFY(lista.Imprime1->isEnabled());
    }

    void printPreviewsTheChosenGrid_data()
    {
        QTest::addColumn<bool>("comGrade");
        QTest::newRow("grid set: listing previewed with the caption") << true;
        QTest::newRow("no grid set: nothing happens") << false;
    }

    void printPreviewsTheChosenGrid()
    {
        QFETCH(bool, comGrade);
        ListaTeste lista;
        lista.setWindowTitle(QStringLiteral("Itens"));
        if (comGrade)
            lista.Grid = lista.grade;
        lista.show();
        // Stays empty if no dialog is run, which is the expected result without a grid.
        QStringList titulos;
        // The preview window is captioned "Visualização"; the listing's title is its report's.
        ExecucaoModal::setRunner([&](QDialog &d) {
            auto *p = qobject_cast<TF_Preview *>(&d);
            // If some other dialog appears, its caption is recorded instead, so the comparison
            // fails showing which one it was.
            titulos << (p && p->relatorio() ? p->relatorio()->nomeDocumento() : d.windowTitle());
            return 0;
        });
        lista.B_Print->click();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(titulos, comGrade ? QStringList{QStringLiteral("Listagem Itens")} : QStringList{});
    }

    // Without this function the rights cannot be determined. The form must report that once and
    // leave the dataset closed, rather than show data with unknown rights.
    void missingRightsPackageKeepsDataClosed()
    {
        db->exec(QStringLiteral("drop function pkg_zorla.get_no_delete()"));
        ListaTeste lista;
        lista.show();
        QCOMPARE(falhas.size(), 1);
        QVERIFY(!lista.MainTable->isActive());
    }

    // Each row gives the SQL before, the rule and the SQL after ordering by NOME. Lines up to the
    // ORDER BY marker are kept, and what follows it is replaced.
    void orderingRewrite_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("esperado");

        QTest::newRow("list adds both markers")
            << "select * from (\nselect 1\n) x" << int(OrdenacaoSql::Regra::Lista)
            << "select * from (\nselect 1\n) x\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"";
        QTest::newRow("filter lines kept, old ordering replaced")
            << "select * from (\nselect 1\n) x\n/* Clausula WHERE */\nWHERE X.ID > 1\n/* Clausula ORDER BY */\nORDER BY \"ID\""
            << int(OrdenacaoSql::Regra::Lista)
            << "select * from (\nselect 1\n) x\n/* Clausula WHERE */\nWHERE X.ID > 1\n/* Clausula ORDER BY */\nORDER BY \"NOME\"";
        // The marker text also appears inside a literal in the first line. Cutting at the first
        // match would lose the whole query; cutting at the last keeps it and replaces only the
        // ordering by ID.
        QTest::newRow("last marker line counts")
            << "select '/* Clausula ORDER BY */' from (\nselect 1\n) x\n/* Clausula ORDER BY */\nORDER BY \"ID\""
            << int(OrdenacaoSql::Regra::Lista)
            << "select '/* Clausula ORDER BY */' from (\nselect 1\n) x\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"";
        // With no ORDER BY marker in the text, the detail rule appends both markers without
        // looking for an existing WHERE marker, so that marker appears twice in the result.
        QTest::newRow("detail adds the WHERE marker when there was no ordering")
            << "select 1\n/* Clausula WHERE */" << int(OrdenacaoSql::Regra::Detalhe)
            << "select 1\n/* Clausula WHERE */\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\"";
    }

    void orderingRewrite()
    {
        QFETCH(QString, texto);
        QFETCH(int, regra);
        QFETCH(QString, esperado);
        QStringList linhas = texto.split('\n');
        // Rewrites the list in place.
        OrdenacaoSql::ordenar(linhas, QStringLiteral("NOME"), OrdenacaoSql::Regra(regra));
        QCOMPARE(linhas.join('\n'), esperado);
    }

    // The quote inside the name is doubled, as SQL requires within a quoted identifier, so the
    // whole text remains a single name and the part after the semicolon is not a statement.
    void quotedFieldNameCannotEscape()
    {
        QCOMPARE(OrdenacaoSql::identificador(QStringLiteral("A\"; drop table t_item; --")),
                 QStringLiteral("\"A\"\"; drop table t_item; --\""));
    }

    void titleClickTwiceGivesOneOrdering()
    {
        ListaTeste lista;
        lista.show();
        // Clicks once before ligarCliqueTitulo is called and twice after it. The event goes to the
        // header's viewport, and 5 pixels past the start of section 1 falls inside the NOME title.
        QTest::mouseClick(lista.grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(lista.grade->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        lista.ligarCliqueTitulo(lista.grade, false);
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(lista.grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(lista.grade->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        const QStringList sql = lista.MainTable->sql();
        QCOMPARE(contar(sql, OrdenacaoSql::MarcadorWhere), 1);
        QCOMPARE(contar(sql, OrdenacaoSql::MarcadorOrderBy), 1);
        // The quote after ORDER BY keeps the marker comment out of this count, as it contains the
        // same words.
        QCOMPARE(contar(sql, QStringLiteral("ORDER BY \"")), 1);
        QVERIFY(lista.MainTable->isActive());
        // Ana comes first only in ascending order, so a repeated click on this kind of title does
        // not flip the direction, unlike CliqueTituloCxGrid.
        QCOMPARE(lista.MainTable->value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
        // A wait cursor set while reordering must have been removed again.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The field to sort by comes from the grid's current index, which is why it is set before each
    // call. The same field again turns ASC into DESC; a different field starts at ASC.
    void gridViewClickFlipsDirection()
    {
        ListaTeste lista;
        lista.show();
        lista.grade->setCurrentIndex(lista.DS_MainTable->index(0, 2)); // focused column: VALOR
        lista.CliqueTituloCxGrid(lista.grade, 0);
        QCOMPARE(lista.MainTable->sql().last(), QStringLiteral("ORDER BY \"valor\" ASC"));
        QCOMPARE(lista.MainTable->value(QStringLiteral("ID")).toInt(), 1);
        lista.grade->setCurrentIndex(lista.DS_MainTable->index(0, 2));
        lista.CliqueTituloCxGrid(lista.grade, 0);
        QVERIFY(lista.MainTable->sql().last().endsWith(QStringLiteral("\"valor\" DESC")));
        // Moves to the top before reading, so the check depends on the order and not on the
        // position left by reopening. Descending by valor puts 30, id 3, first.
        lista.MainTable->first();
        QCOMPARE(lista.MainTable->value(QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(contar(lista.MainTable->sql(), OrdenacaoSql::MarcadorOrderBy), 1);
        // Another column starts ascending again.
        lista.grade->setCurrentIndex(lista.DS_MainTable->index(0, 1));
        lista.CliqueTituloCxGrid(lista.grade, 0);
        QVERIFY(lista.MainTable->sql().last().endsWith(QStringLiteral("\"nome\" ASC")));
    }

    // A failed save must leave the edit as it was: still in Edit state, with the change pending
    // and the typed value kept, but with no transaction open and 10 still stored. Correcting the
    // value to 15 and calling Grava again must then work without reopening anything.
    void failedSaveCanBeRetried()
    {
        auto ds = itens();
        DetalheTeste f;
        // The form only borrows the dataset; the unique_ptr in the test remains the owner.
        f.MainTable = ds.get();
        ds->edit();
        ds->setValue(QStringLiteral("VALOR"), -1);
        QVERIFY_THROWS_EXCEPTION(std::exception, f.Grava());
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QVERIFY(ds->updatesPending());
        QVERIFY(!conexao->inTransaction());
        QCOMPARE(ds->value(QStringLiteral("VALOR")).toDouble(), -1.0);
        QCOMPARE(db->scalar(QStringLiteral("select valor from t_item where id = 1")), QStringLiteral("10"));

        ds->setValue(QStringLiteral("VALOR"), 15);
        f.Grava();
        QVERIFY(!ds->updatesPending());
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(db->scalar(QStringLiteral("select valor from t_item where id = 1")), QStringLiteral("15"));
    }

    // The new name is valid for the table, so the failure comes only from OnCommit. An exception
    // there must undo the save in the database and keep the change pending in the dataset.
    void onCommitFailureRollsBackTheSave()
    {
        auto ds = itens();
        DetalheTeste f;
        f.MainTable = ds.get();
        f.OnCommit = [](bool) { throw std::runtime_error("recusado no commit"); };
        ds->edit();
        ds->setValue(QStringLiteral("NOME"), QStringLiteral("Outro"));
        QVERIFY_THROWS_EXCEPTION(std::exception, f.Grava());
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_item where id = 1")), QStringLiteral("Carlos"));
        QVERIFY(ds->updatesPending());
    }

    // When pergunta is false, resposta acts as the answer without asking. When it is true, the
    // same value is also queued as the user's reply. Only Yes may delete.
    void deleteAnswers_data()
    {
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("excluiu");
        QTest::newRow("no question, answer No keeps the row") << false << int(Dialogs::Answer::No) << false;
        QTest::newRow("no question, answer Cancel keeps the row") << false << int(Dialogs::Answer::Cancel) << false;
        QTest::newRow("no question, answer Yes deletes") << false << int(Dialogs::Answer::Yes) << true;
        QTest::newRow("question answered No keeps the row") << true << int(Dialogs::Answer::No) << false;
        QTest::newRow("question answered Yes deletes") << true << int(Dialogs::Answer::Yes) << true;
    }

    void deleteAnswers()
    {
        QFETCH(bool, pergunta);
        QFETCH(int, resposta);
        QFETCH(bool, excluiu);
        auto ds = itens();
        DetalheTeste f;
        if (pergunta)
            Dialogs::setNextAnswer(Dialogs::Answer(resposta));
        f.ExcluiRegistro(*ds, pergunta, Dialogs::Answer(resposta));
        // Checks both directions: the question appears exactly once when requested and not at all
        // otherwise.
        QCOMPARE(Dialogs::shownTexts(), pergunta ? QStringList{QStringLiteral("Deseja excluir registro?")} : QStringList{});
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_item")), excluiu ? QStringLiteral("2") : QStringLiteral("3"));
        QCOMPARE(ds->recordCount(), excluiu ? 2 : 3);
        QVERIFY(!ds->updatesPending());
    }

    // The reference from t_ref makes the database refuse to delete id 1, the current record. The
    // deletion cached in the dataset has to be dropped, so the row is back in the count of 3 and
    // is not sent again by a later save.
    void failedDeleteDiscardsTheCachedDeletion()
    {
        db->exec(QStringLiteral("create table t_ref (id integer references t_item(id))"));
        db->exec(QStringLiteral("insert into t_ref values (1)"));
        auto ds = itens();
        DetalheTeste f;
        QVERIFY_THROWS_EXCEPTION(std::exception, f.ExcluiRegistro(*ds, false, Dialogs::Answer::Yes));
        QVERIFY(!ds->updatesPending());
        QCOMPARE(ds->recordCount(), 3);
        QVERIFY(!conexao->inTransaction());
    }

    // The gravado column is the name stored at the very end. For Cancel this is still Carlos,
    // because the runner then closes the form a second time with the answer No.
    void closingQuestion_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("cancel keeps the form open and the edit") << int(Dialogs::Answer::Cancel) << true << "Carlos";
        QTest::newRow("no drops the changes") << int(Dialogs::Answer::No) << false << "Carlos";
        QTest::newRow("yes saves") << int(Dialogs::Answer::Yes) << false << "Carla";
    }

    void closingQuestion()
    {
        QFETCH(int, resposta);
        QFETCH(bool, aberta);
        QFETCH(QString, gravado);
        permissao(QStringLiteral("DetalheTeste"), 0, 0, 0);
        auto ds = itens();
        DetalheTeste f;
        f.ligar(*ds);
        bool abertaDepois = false;
        QString textoDepois;
        DataSet::State estadoDepois = DataSet::State::Inactive;
        // Runs inside AlteraRegistro in place of the modal loop. Results are copied to the
        // variables above at the moment of the click, since the form and dataset change again
        // before AlteraRegistro returns.
        ExecucaoModal::setRunner([&](QDialog &d) {
            d.show();
            // Typing and focus changes need an active window. On failure the snapshots keep their
            // initial values.
            if (!QTest::qWaitForWindowActive(&d))
                return -1;
            // Selecting first makes the typed text replace Carlos instead of being added to it.
            f.edtNome->selectAll();
            QTest::keyClicks(f.edtNome, QStringLiteral("Carla"));
            // Must be queued before the click, because the question is asked while the click is
            // being handled.
            Dialogs::setNextAnswer(Dialogs::Answer(resposta));
            f.B_Sair->click();
            abertaDepois = d.isVisible();
            textoDepois = f.edtNome->text();
            estadoDepois = ds->state();
            if (d.isVisible()) {
                Dialogs::setNextAnswer(Dialogs::Answer::No);
                d.close();
            }
            return d.result();
        });
        f.AlteraRegistro(*ds);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // Only the first question is compared, as the Cancel case asks twice.
        QCOMPARE(Dialogs::shownTexts().value(0), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(Dialogs::shown().value(0).buttons, Dialogs::Buttons::YesNoCancel);
        QCOMPARE(abertaDepois, aberta);
        if (aberta) {
            QCOMPARE(textoDepois, QStringLiteral("Carla"));
            QCOMPARE(estadoDepois, DataSet::State::Edit);
        }
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_item where id = 1")), gravado);
        QCOMPARE(ds->state(), DataSet::State::Browse);
    }

    // Without the update right, the form opens with saving disabled, leaving enabled and the grid
    // read-only. A value set directly on the dataset must be gone after closing, with no question
    // asked and nothing stored.
    void noUpdateIsReadOnlyAndNeverAsked()
    {
        permissao(QStringLiteral("DetalheTeste"), 0, 1, 0);
        auto ds = itens();
        DetalheTeste f;
        f.ligar(*ds);
        auto *m = new DataSetModel(ds.get(), &f);
        m->addColumn(QStringLiteral("NOME"));
        f.grade->setModel(m);
        // Each flag starts with the opposite of its expected value, so the test fails if the
        // runner is never called.
        bool grava = true, grava1 = true, sair = false, sair1 = false, gradeLeitura = false;
        ExecucaoModal::setRunner([&](QDialog &d) {
            d.show();
            grava = f.B_Grava->isEnabled();
            grava1 = f.Grava1->isEnabled();
            sair = f.B_Sair->isEnabled();
            sair1 = f.Sair1->isEnabled();
            gradeLeitura = TF_DetailGrid5::gradeSomenteLeitura(f.grade);
            ds->setValue(QStringLiteral("NOME"), QStringLiteral("Mudou"));
            d.close();
            return d.result();
        });
        f.AlteraRegistro(*ds);
        QVERIFY(!grava);
        QVERIFY(!grava1);
        QVERIFY(sair);
        QVERIFY(sair1);
        QVERIFY(gradeLeitura);
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE(ds->value(QStringLiteral("NOME")).toString(), QStringLiteral("Carlos"));
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_item where id = 1")), QStringLiteral("Carlos"));

        // A new record on the same form undoes the read-only mode.
        permissao(QStringLiteral("DetalheTeste"), 0, 0, 0);
        bool gravaNovo = false;
        bool gradeEditavel = false;
        ExecucaoModal::setRunner([&](QDialog &d) {
            d.show();
            gravaNovo = f.B_Grava->isEnabled() && f.Grava1->isEnabled();
            gradeEditavel = !TF_DetailGrid5::gradeSomenteLeitura(f.grade);
            d.close();
            return d.result();
        });
        f.NovoRegistro(*ds);
        QVERIFY(gravaNovo);
        QVERIFY(gradeEditavel);
    }

    // A rule that throws when the edit is left must stop the save: the form stays open, focus
    // returns to the edit and the failure is reported once.
    void rejectingExitRuleBlocksSave()
    {
        permissao(QStringLiteral("DetalheTeste"), 0, 0, 0);
        auto ds = itens();
        DetalheTeste f;
        f.ligar(*ds);
        int regras = 0;
        f.edtNome->onExit = [&](QWidget *) {
            ++regras;
            // The rule reads the dataset, not the edit, so the typed text must already have been
            // passed on when it runs. Xavier is rejected and Carla accepted.
            if (ds->value(QStringLiteral("NOME")).toString().startsWith(u'X'))
                throw Falha(QStringLiteral("Nome inválido"));
        };
        bool abertaDepois = false, focoNoNome = false;
        QStringList falhasNoClique;
        ExecucaoModal::setRunner([&](QDialog &d) {
            d.show();
            if (!QTest::qWaitForWindowActive(&d))
                return -1;
            f.edtNome->setFocus();
            f.edtNome->selectAll();
            QTest::keyClicks(f.edtNome, QStringLiteral("Xavier"));
            f.B_Grava->click();
            abertaDepois = d.isVisible();
            focoNoNome = f.edtNome->hasFocus();
            // Copied here so the later comparison with falhas shows that closing with a valid name
            // added no further failure.
            falhasNoClique = falhas;
            // Closing runs the rule too: a valid value lets the form go.
            f.edtNome->selectAll();
            QTest::keyClicks(f.edtNome, QStringLiteral("Carla"));
            // Carla is discarded by this answer, so the database must still hold Carlos.
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            d.close();
            return d.result();
        });
        f.AlteraRegistro(*ds);
        QVERIFY(abertaDepois);
        QVERIFY(focoNoNome);
        QCOMPARE(falhasNoClique, QStringList{QStringLiteral("Nome inválido")});
        QCOMPARE(falhas, falhasNoClique);
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_item where id = 1")), QStringLiteral("Carlos"));
        QVERIFY(regras >= 1);
    }

    void enterKey_data()
    {
        QTest::addColumn<int>("colunaInicial");
        QTest::addColumn<int>("colunaFinal");
        QTest::newRow("middle column goes to the next") << 1 << 2;
        QTest::newRow("last column goes back to the first of the same row") << 2 << 0;
    }

    // Uses the middle one of the three rows, so a move up or down would show as a row change. From
    // column 1, Enter goes to 2; from 2, the last, it wraps to 0.
    void enterKey()
    {
        QFETCH(int, colunaInicial);
        QFETCH(int, colunaFinal);
        auto ds = itens();
        DetalheTeste f;
        auto *m = new DataSetModel(ds.get(), &f);
        m->addColumn(QStringLiteral("ID"));
        m->addColumn(QStringLiteral("NOME"));
        m->addColumn(QStringLiteral("VALOR"));
        f.grade->setModel(m);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.grade->setFocus();
        f.grade->setCurrentIndex(m->index(1, colunaInicial));
        QTest::keyClick(f.grade, Qt::Key_Return);
        QCOMPARE(f.grade->currentIndex().row(), 1);
        QCOMPARE(f.grade->currentIndex().column(), colunaFinal);
    }

    // In a dialog, Enter may press a default button. Here it must only move the focus, so the form
    // is also checked to be still visible.
    void enterMovesToNextControl()
    {
        auto ds = itens();
        DetalheTeste f;
        f.ligar(*ds);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.edtNome->setFocus();
        QTest::keyClick(f.edtNome, Qt::Key_Return);
        QVERIFY(f.edtValor->hasFocus());
        QVERIFY(f.isVisible());
    }
};

// Provides main with a QApplication, which the widgets need. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TemplatesTest)
#include "tst_TF_EntryGrid5.moc"

// The chamber closing list on screen (offscreen): what the user sees after the show sequence and
// after changing the line or the date, the grid's check-box clicks running the save rules, and
// the pH sheet opened through the registered factory on the list's own row.
#include "TestDatabase.h"
#include "chamberlist_planta.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "forms/Dialogs.h"
#include "forms/ExecucaoModal.h"
#include "forms/TF_DetailGrid5.h"
#include "ph/TF_DigitacaoPH.h"
#include "ph/TListaAberturaCamara.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <libpq-fe.h>

#include <memory>

using namespace zorla;

namespace {

// Shows the real list form over a planted database and works it through its own widgets: a line
// chosen in the combo, a date set, cells clicked, buttons pressed. Each test builds a Tela, acts
// through its helpers, and compares the grid's model and the form's dataset with the rows read
// back through db. The form, the connection and the raw libpq handle depend on one another, so
// they are taken down in a fixed order.
struct Tela
{
    test::TestDatabase db;
    // Opened by db, lent to the connection by adoptHandle, and closed by this struct.
    PGconn *raw = nullptr;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<TF_DigitacaoPH> lista;

    Tela()
    {
        db.exec(QString::fromUtf8(kPlanta));
        raw = db.openRaw();
        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->adoptHandle(raw);
        lista = std::make_unique<TF_DigitacaoPH>(*conexao);
        // Cleared before show() and not after, so a message raised by the show sequence stays on
        // record for the test.
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        lista->show();
    }
    ~Tela()
    {
        // The form goes first, as it works on the connection. The handle is then detached before
        // the connection is destroyed, because PQfinish below closes it and a handle may be
        // finished only once.
        lista.reset();
        conexao->detachHandle();
        conexao.reset();
        PQfinish(raw);
    }
    DataSet &main() { return *lista->MainTable; }
    void escolherLinha(const QString &descricao)
    {
        const int i = lista->cmbLinhaProducao->findText(descricao);
        QVERIFY(i >= 0);
        lista->cmbLinhaProducao->setCurrentIndex(i);
        // Qt sends activated() only for a user's choice, not for setCurrentIndex(), so it is
        // emitted here. It also repeats the search when the line chosen is already the current
        // one.
        emit lista->cmbLinhaProducao->activated(i);
    }
    QStringList camaras()
    {
        // The first column of each row, in grid order, as the user reads it.
        QStringList l;
        for (int r = 0; r < lista->DS_MainTable->rowCount(); ++r)
            l << lista->DS_MainTable->index(r, 0).data().toString();
        return l;
    }
    void clicar(int row, const QString &campo)
    {
        // Emits the view's signal directly, with no mouse event, so the result does not depend on
        // where the cell is drawn. The column is found by field name, not by position.
        emit lista->cxGrid1->clicked(lista->DS_MainTable->index(row, lista->DS_MainTable->columnOf(campo)));
    }
};

} // namespace

class TestChamberListTela : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void barraDeFerramentas()
    {
        Tela t;
        TF_DigitacaoPH &l = *t.lista;
        QCOMPARE(l.windowTitle(), QStringLiteral("Digitação de PH"));
        QCOMPARE(l.B_Altera->text(), QStringLiteral("&Preencher Planilha"));
        QCOMPARE(l.B_Altera->toolTip(), QStringLiteral("Preencher Planilha"));
        QCOMPARE(l.B_Filtro->text(), QStringLiteral("Imprimir Planilha &Coleta"));
        QCOMPARE(l.B_Print->text(), QStringLiteral("&Imprimir Planilha Preenchida"));
        // These must be hidden in their own right: the window is on screen, as the visible B_Sair
        // below confirms.
        for (QToolButton *b : {l.B_Novo, l.B_Exclui, l.B_Localiza, l.B_Pesquisa_Principal})
            QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
        for (QAction *a : {l.Novo1, l.Exclui1, l.Filtro1})
            QVERIFY2(!a->isVisible() && !a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(l.B_Sair->isVisible());
    }

    void mostrarEPesquisar()
    {
        Tela t;
        // Show: lines offered (none of the session's company first: by description), the
        // server's date, and the search of the first line already made.
        QCOMPARE(t.lista->cmbLinhaProducao->count(), 2);
        // "Abate Dois" sorts before "Abate Um", so it is the line searched on show; it has no
        // chamber today, which leaves the grid empty and B_Altera disabled.
        QCOMPARE(t.lista->cmbLinhaProducao->currentText(), QStringLiteral("Abate Dois"));
        QCOMPARE(t.lista->edtDataAbate->date(), QDate::currentDate());
        QVERIFY(t.camaras().isEmpty());
        QVERIFY(t.lista->colunaLiberadaVisivel());
        QVERIFY(!t.lista->B_Altera->isEnabled());

        // Changing the line changes more than the rows: the release column disappears, the company
        // becomes 1, and B_Altera is enabled now that there is a row to fill.
        t.escolherLinha(QStringLiteral("Abate Um"));
        QCOMPARE(t.camaras(), (QStringList{QStringLiteral("Camara 01"), QStringLiteral("Camara 02")}));
        QVERIFY(!t.lista->colunaLiberadaVisivel());
        QCOMPARE(t.lista->empresaLinha(), 1);
        QVERIFY(t.lista->B_Altera->isEnabled());
        // A second search of the same line and day creates nothing new.
        t.escolherLinha(QStringLiteral("Abate Um"));
        // Counts the whole table: the 2 are Camara 01 and Camara 02, so the empty search made on
        // show left no opening behind either.
        QCOMPARE(t.db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara")),
                 QStringLiteral("2"));

        t.escolherLinha(QStringLiteral("Abate Dois"));
        QVERIFY(t.lista->colunaLiberadaVisivel());
        // Setting the date is enough to search again; unlike the combo, the date edit signals a
        // change made by code.
        t.lista->edtDataAbate->setDate(QDate::currentDate().addDays(-3));
        QCOMPARE(t.camaras(), QStringList{QStringLiteral("Camara 03")});
        QCOMPARE(t.lista->empresaLinha(), 2);
        QCOMPARE(TF_DigitacaoPH::atual(), t.lista.get());
    }

    void liberadaRecusadaVoltaParaUm()
    {
        Tela t;
        t.escolherLinha(QStringLiteral("Abate Dois"));
        t.lista->edtDataAbate->setDate(QDate::currentDate().addDays(-3));
        QCOMPARE(t.camaras(), QStringList{QStringLiteral("Camara 03")});
        // Release it through the grid.
        t.clicar(0, QStringLiteral("LIBERADA"));
        // In SQL, joining with a null gives null, so "1/erp_admin" proves that both the flag and
        // the releasing user were stored.
        QCOMPARE(t.db.scalar(QStringLiteral("select liberada || '/' || usuario_liberacao from "
                                            "zorla_pec.historico_abertura_camara where id_camara = 300")),
                 QStringLiteral("1/erp_admin"));
        // A carcass slaughtered today now hangs at the chamber's B-half address.
        t.db.exec(QStringLiteral("insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, "
                                 "id_lote_abate, sequencia_abate, data_abate, id_endereco_almoxarifado, "
                                 "id_endereco_almoxarifado_b) values (9, 2, 2, 9, current_date, 1000, 3001)"));
        // This click finds the row already released and is refused. The notice must appear once,
        // the dataset must return to Browse and not stay in Edit, and the flag must still be 1
        // both in the grid and in the table.
        t.clicar(0, QStringLiteral("LIBERADA"));
        QCOMPARE(Dialogs::shownTexts(), QStringList{TListaAberturaCamara::avisoLiberacao});
        QCOMPARE(t.main().state(), DataSet::State::Browse);
        // Read through the model as well as from the database, since a refused change could leave
        // the box showing something other than the stored value.
        QCOMPARE(t.lista->DS_MainTable->index(0, t.lista->DS_MainTable->columnOf(QStringLiteral("LIBERADA")))
                     .data(Qt::CheckStateRole)
                     .toInt(),
                 int(Qt::Checked));
        QCOMPARE(t.db.scalar(QStringLiteral("select liberada from zorla_pec.historico_abertura_camara "
                                            "where id_camara = 300")),
                 QStringLiteral("1"));
    }

    void marcasDeImpressao()
    {
        Tela t;
        t.escolherLinha(QStringLiteral("Abate Um"));
        // One character per row in grid order, '1' for a checked box: with two chambers, "01"
        // means only the second is marked.
        const auto marcas = [&] {
            QString s;
            const int c = t.lista->DS_MainTable->columnOf(QStringLiteral("IMPRIMIR"));
            for (int r = 0; r < t.lista->DS_MainTable->rowCount(); ++r)
                s += t.lista->DS_MainTable->index(r, c).data(Qt::CheckStateRole).toInt() == Qt::Checked ? '1' : '0';
            return s;
        };
        // Row 1 is the second chamber, giving "01"; inverting gives "10", selecting all "11", and
        // clearing "00".
        t.clicar(1, QStringLiteral("IMPRIMIR"));
        QCOMPARE(marcas(), QStringLiteral("01"));
        t.lista->btnInverterSelecao->click();
        QCOMPARE(marcas(), QStringLiteral("10"));
        t.lista->btnSelecionarTodos->click();
        QCOMPARE(marcas(), QStringLiteral("11"));
        t.lista->btnDesmarcarTodos->click();
        QCOMPARE(marcas(), QStringLiteral("00"));
        // The marks belong to the screen: after all these changes the dataset has nothing waiting
        // to be written.
        QVERIFY(!t.main().updatesPending());
    }

    void preencherPlanilha()
    {
        Tela t;
        t.escolherLinha(QStringLiteral("Abate Um"));
        int aberturas = 0;
        DataSet::State estadoDurante = DataSet::State::Inactive;
        QString camaraDurante;
        // The factory decides which form opens as the sheet. A plain TF_DetailGrid5 will do, since
        // only the opening and the list's row are checked here.
        TF_DigitacaoPH::setSheetFactory([](TF_DigitacaoPH &lista) { return new TF_DetailGrid5(&lista); });
        // Takes the place of the modal loop, which would wait for a user. The dataset is sampled
        // in here because it is in Edit only while the sheet is open; by the checks below it is
        // back in Browse.
        ExecucaoModal::setRunner([&](QDialog &d) {
            ++aberturas;
            // If the dialog were not the registered sheet, estadoDurante would stay Inactive and
            // camaraDurante empty, and the comparisons below would fail.
            if (TF_DigitacaoPH::planilhaAberta() == &d) {
                estadoDurante = t.main().state();
                camaraDurante = t.main().value(QStringLiteral("DESCRICAO_CAMARA")).toString();
            }
            return int(QDialog::Rejected);
        });
        // Makes the second row current before the button is pressed; the sheet must open on that
        // row, hence "Camara 02" below.
        t.lista->cxGrid1->setCurrentIndex(t.lista->DS_MainTable->index(1, 0));
        t.lista->B_Altera->click();
        // The other way to open the sheet; with the button it makes the 2 openings expected below.
        emit t.lista->cxGrid1->doubleClicked(t.lista->DS_MainTable->index(1, 0));
        // Both settings are static and would outlive this test, and the runner holds references to
        // local variables. They are reset before the comparisons because a failing QCOMPARE
        // returns from the method at once.
        ExecucaoModal::setRunner(nullptr);
        TF_DigitacaoPH::setSheetFactory(nullptr);

        QCOMPARE(aberturas, 2);
        QCOMPARE(estadoDurante, DataSet::State::Edit);
        QCOMPARE(camaraDurante, QStringLiteral("Camara 02"));
        QVERIFY(!TF_DigitacaoPH::planilhaAberta());
        QCOMPARE(t.main().state(), DataSet::State::Browse);
        // The ERP made the half rows of that opening only, once.
        QCOMPARE(t.db.scalar(QStringLiteral(
                     "select string_agg(c.codigo_camara || ':' || i.id_registro_abate || '/' || i.banda, ',' "
                     "order by i.banda) from zorla_pec.historico_abertura_camara_item i "
                     "join zorla_pec.historico_abertura_camara h using (id_historico_abertura_camara) "
                     "join zorla_mat.camara c on c.id_camara = h.id_camara")),
                 QStringLiteral("2:2/1,2:2/2"));
    }
};

QTEST_MAIN(TestChamberListTela)
#include "tst_chamberlist_tela.moc"

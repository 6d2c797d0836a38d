// The chamber closing list on screen (offscreen): what the user sees after the show sequence and
// after changing the line or the date, the grid's check-box clicks running the save rules, and
// the pH sheet opened through the registered factory on the list's own row.
#include "TestDatabase.h"
#include "chamberlist_planta.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/TF_DetailGrid5.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "reports/TF_Listagem5.h"
#include "ph/list/TListaAberturaCamara.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <libpq-fe.h>

#include <memory>

using namespace zorla;

namespace {

struct Tela
{
    test::TestDatabase db;
    PGconn *raw = nullptr;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<TF_DigitacaoPH> lista;

    explicit Tela(bool mostrar = true)
    {
        db.exec(QString::fromUtf8(kPlanta));
        raw = db.openRaw();
        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->adoptHandle(raw);
        lista = std::make_unique<TF_DigitacaoPH>(*conexao);
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        if (mostrar)
            lista->show();
    }
    ~Tela()
    {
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
        emit lista->cmbLinhaProducao->activated(i);
    }
    QStringList camaras()
    {
        QStringList l;
        for (int r = 0; r < lista->DS_MainTable->rowCount(); ++r)
            l << lista->DS_MainTable->index(r, 0).data().toString();
        return l;
    }
    // The date as the user types it: into the focused field, day, month and year one key at a
    // time (a finished section moves on to the next), then how the field is left.
    void digitarData(const QDate &data, Qt::Key saida = Qt::Key_Return)
    {
        focarData();
        QDateEdit *campo = lista->edtDataAbate;
        for (const QChar c : data.toString(QStringLiteral("ddMMyyyy")))
            QTest::keyClick(campo, c.toLatin1());
        if (saida != Qt::Key_unknown)
            QTest::keyClick(campo, saida);
    }
    // Into the date field from the line drop-down with Tab, which selects the day.
    void focarData()
    {
        lista->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(lista.get()));
        if (!lista->edtDataAbate->hasFocus()) {
            QTest::mouseClick(lista->cmbLinhaProducao, Qt::LeftButton);
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : static_cast<QWidget *>(lista->cmbLinhaProducao),
                            Qt::Key_Escape);
            QTest::keyClick(lista->cmbLinhaProducao, Qt::Key_Tab);
        }
        QVERIFY(lista->edtDataAbate->hasFocus());
    }
    void clicar(int row, const QString &campo)
    {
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
        for (QToolButton *b : {l.B_Novo, l.B_Exclui, l.B_Localiza, l.B_Pesquisa_Principal})
            QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
        for (QAction *a : {l.Novo1, l.Exclui1, l.Filtro1})
            QVERIFY2(!a->isVisible() && !a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(l.B_Sair->isVisible());
    }

    // The printouts are offered only with a printout behind them, and each button prints its own
    // (the ticked openings; with none ticked the list only says so, see tst_planilhas_ph).
    void impressaoSoComRelatorioRegistrado()
    {
        {
            Tela t;
            QVERIFY(!t.lista->B_Filtro->isVisible());
            QVERIFY(!t.lista->B_Print->isVisible());
            QVERIFY(!t.lista->Imprime1->isVisible());
        }
        QList<bool> impressas;
        TF_DigitacaoPH::setImpressao([&](TF_DigitacaoPH &, bool preenchida) { impressas << preenchida; });
        // the template's listing preview that runs first is not what this test looks at
        TF_EntryGrid5::setListagemPadrao([](TF_EntryGrid5 &, QTableView *, const QString &) {});
        {
            Tela t;
            t.escolherLinha(QStringLiteral("Abate Um"));
            QVERIFY(!t.camaras().isEmpty());
            QVERIFY(t.lista->B_Filtro->isVisible());
            QVERIFY(t.lista->B_Print->isVisible());
            t.clicar(0, QStringLiteral("IMPRIMIR"));
            QTest::mouseClick(t.lista->B_Filtro, Qt::LeftButton);
            QTest::mouseClick(t.lista->B_Print, Qt::LeftButton);
        }
        TF_DigitacaoPH::setImpressao({});
        TF_Listagem5::instalarNaListaPadrao();
        QCOMPARE(impressas, (QList<bool>{false, true}));
    }

    void mostrarEPesquisar()
    {
        Tela t;
        // Show: lines offered (none of the session's company first: by description), the
        // server's date, and the search of the first line already made.
        QCOMPARE(t.lista->cmbLinhaProducao->count(), 2);
        QCOMPARE(t.lista->cmbLinhaProducao->currentText(), QStringLiteral("Abate Dois"));
        QCOMPARE(t.lista->edtDataAbate->date(), t.db.hoje());
        QVERIFY(t.camaras().isEmpty());
        QVERIFY(t.lista->colunaLiberadaVisivel());
        QVERIFY(!t.lista->B_Altera->isEnabled());

        t.escolherLinha(QStringLiteral("Abate Um"));
        QCOMPARE(t.camaras(), (QStringList{QStringLiteral("Camara 01"), QStringLiteral("Camara 02")}));
        QVERIFY(!t.lista->colunaLiberadaVisivel());
        QCOMPARE(t.lista->empresaLinha(), 1);
        QVERIFY(t.lista->B_Altera->isEnabled());
        // A second search of the same line and day creates nothing new.
        t.escolherLinha(QStringLiteral("Abate Um"));
        QCOMPARE(t.db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara")),
                 QStringLiteral("2"));

        t.escolherLinha(QStringLiteral("Abate Dois"));
        QVERIFY(t.lista->colunaLiberadaVisivel());
        t.digitarData(t.db.hoje().addDays(-3));
        QCOMPARE(t.camaras(), QStringList{QStringLiteral("Camara 03")});
        QCOMPARE(t.lista->empresaLinha(), 2);
        QCOMPARE(TF_DigitacaoPH::atual(), t.lista.get());
    }

    // Over a plant's network every wait for the server costs a round trip: the show's reads
    // (filter rows, rights, list, lines, server date) go together, then the ERP's block with the
    // list it fills.
    void mostrarEmDuasIdas()
    {
        Tela t(false);
        const quint64 idas = t.conexao->roundTripCount();
        t.lista->show();
        QCOMPARE(t.conexao->roundTripCount() - idas, quint64(2));
        QCOMPARE(t.lista->cmbLinhaProducao->currentText(), QStringLiteral("Abate Dois"));
        QCOMPARE(t.lista->edtDataAbate->date(), t.db.hoje());
    }

    // Each search has the ERP create the openings of its day: the days a date passes through while
    // it is typed or browsed on the calendar must not be searched, only the one confirmed.
    void dataDigitadaNaoCriaAberturas_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("typed, Enter") << QStringLiteral("Enter");
        QTest::newRow("typed, Tab out of the year") << QStringLiteral("Tab");
        QTest::newRow("typed, click on the grid") << QStringLiteral("grade");
        QTest::newRow("calendar, three days back, Enter") << QStringLiteral("calendario");
    }
    void dataDigitadaNaoCriaAberturas()
    {
        QFETCH(QString, modo);
        Tela t;
        const QDate hoje = t.db.hoje();
        // A day whose day and month both differ from today's, a year back: typing it passes
        // through dates of this month and year.
        const QDate alvo = modo == QLatin1String("calendario")
                               ? hoje.addDays(-3)
                               : QDate(hoje.year() - 1, hoje.month() == 11 ? 10 : 11, hoje.day() == 10 ? 20 : 10);
        // Line 10 slaughtered on every day around, so any day searched gets an opening.
        t.db.exec(QStringLiteral(
            "insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado, id_lote_abate, "
            "sequencia_abate, id_endereco_almoxarifado) "
            "select 100 + row_number() over (), 1, d, 1, 1, 100 + row_number() over (), 1000 "
            "  from generate_series(date '%1' - 40, current_date + 40, interval '1 day') d "
            " where d::date <> current_date")
                      .arg(alvo.toString(Qt::ISODate)));
        t.escolherLinha(QStringLiteral("Abate Um"));
        const QString aberturas = QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara");
        const QString dias = QStringLiteral(
            "select string_agg(d, ',' order by d) from (select distinct to_char(data_abate, 'YYYY-MM-DD') d "
            "from zorla_pec.historico_abertura_camara where id_linha_producao = 10) x");
        QCOMPARE(t.db.scalar(aberturas), QStringLiteral("2"));

        QDateEdit *campo = t.lista->edtDataAbate;
        if (modo == QLatin1String("calendario")) {
            t.focarData();
            QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 6, campo->height() / 2));
            QWidget *calendario = QApplication::activePopupWidget();
            QVERIFY(calendario);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QCOMPARE(campo->date(), alvo);
            QCOMPARE(t.db.scalar(aberturas), QStringLiteral("2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            t.digitarData(alvo, Qt::Key_unknown);
            QCOMPARE(campo->date(), alvo);
            QCOMPARE(t.db.scalar(aberturas), QStringLiteral("2"));
            if (modo == QLatin1String("grade"))
                QTest::mouseClick(t.lista->cxGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            else
                QTest::keyClick(campo, modo == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
            QVERIFY(!campo->hasFocus());
        }
        QTRY_COMPARE(t.camaras(), QStringList{QStringLiteral("Camara 01")});
        QCOMPARE(t.db.scalar(aberturas), QStringLiteral("3"));
        QCOMPARE(t.db.scalar(dias), QStringList({alvo.toString(Qt::ISODate), hoje.toString(Qt::ISODate)}).join(u','));
        QCOMPARE(t.lista->dataAbate(), alvo);
    }

    void liberadaRecusadaVoltaParaUm()
    {
        Tela t;
        t.escolherLinha(QStringLiteral("Abate Dois"));
        t.digitarData(t.db.hoje().addDays(-3));
        QCOMPARE(t.camaras(), QStringList{QStringLiteral("Camara 03")});
        // Release it through the grid.
        t.clicar(0, QStringLiteral("LIBERADA"));
        QCOMPARE(t.db.scalar(QStringLiteral("select liberada || '/' || usuario_liberacao from "
                                            "zorla_pec.historico_abertura_camara where id_camara = 300")),
                 QStringLiteral("1/erp_admin"));
        // A carcass slaughtered today now hangs at the chamber's B-half address.
        t.db.exec(QStringLiteral("insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, "
                                 "id_lote_abate, sequencia_abate, data_abate, id_endereco_almoxarifado, "
                                 "id_endereco_almoxarifado_b) values (9, 2, 2, 9, current_date, 1000, 3001)"));
        t.clicar(0, QStringLiteral("LIBERADA"));
        QCOMPARE(Dialogs::shownTexts(), QStringList{TListaAberturaCamara::avisoLiberacao});
        QCOMPARE(t.main().state(), DataSet::State::Browse);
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
        const auto marcas = [&] {
            QString s;
            const int c = t.lista->DS_MainTable->columnOf(QStringLiteral("IMPRIMIR"));
            for (int r = 0; r < t.lista->DS_MainTable->rowCount(); ++r)
                s += t.lista->DS_MainTable->index(r, c).data(Qt::CheckStateRole).toInt() == Qt::Checked ? '1' : '0';
            return s;
        };
        t.clicar(1, QStringLiteral("IMPRIMIR"));
        QCOMPARE(marcas(), QStringLiteral("01"));
        t.lista->btnInverterSelecao->click();
        QCOMPARE(marcas(), QStringLiteral("10"));
        t.lista->btnSelecionarTodos->click();
        QCOMPARE(marcas(), QStringLiteral("11"));
        t.lista->btnDesmarcarTodos->click();
        QCOMPARE(marcas(), QStringLiteral("00"));
        QVERIFY(!t.main().updatesPending());
    }

    void preencherPlanilha()
    {
        Tela t;
        t.escolherLinha(QStringLiteral("Abate Um"));
        int aberturas = 0;
        DataSet::State estadoDurante = DataSet::State::Inactive;
        QString camaraDurante;
        TF_DigitacaoPH::setSheetFactory([](TF_DigitacaoPH &lista) { return new TF_DetailGrid5(&lista); });
        ExecucaoModal::setRunner([&](QDialog &d) {
            ++aberturas;
            if (TF_DigitacaoPH::planilhaAberta() == &d) {
                estadoDurante = t.main().state();
                camaraDurante = t.main().value(QStringLiteral("DESCRICAO_CAMARA")).toString();
            }
            return int(QDialog::Rejected);
        });
        t.lista->cxGrid1->setCurrentIndex(t.lista->DS_MainTable->index(1, 0));
        t.lista->B_Altera->click();
        emit t.lista->cxGrid1->doubleClicked(t.lista->DS_MainTable->index(1, 0));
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
#include "tst_TF_DigitacaoPH.moc"

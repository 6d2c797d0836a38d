// The search and filter dialogs driven like a user would (offscreen, the modal loop replaced by a
// script): what a search returns, when it chooses by itself, ticks, the active/inactive panel,
// the oldest dialog's parameter, and the filter dialog handing its criteria back to the list.
#include "TestDatabase.h"
#include "TextosIdioma.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/TF_EntryGrid5.h"
#include "forms/search/TF_FiltroGlobal2.h"
#include "forms/search/TF_PesquisaGlobal.h"
#include "forms/search/TF_PesquisaGlobal2.h"
#include "forms/search/TF_PesquisaGlobal5.h"
#include "forms/search/TF_PesquisaGlobal5Report.h"
#include "forms/search/TF_PesquisaMultiplaSelecao.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <libpq-fe.h>

#include <functional>
#include <memory>

using namespace zorla;

namespace {

// Callers of Open count these columns from 1: Open(kCamaras, 1, 2, 3, ...) returns the code,
// searches the description and uses operator 3, "Contendo".
const QString kCamaras = QStringLiteral("select codigo_camara \"Código\", descricao \"Descrição\" from public.t_camara");
// The column order is the numbering that pesquisaComoAGradeMostra_data uses for its campo values.
const QString kGrade = QStringLiteral("select id \"Código\", nome \"Nome\", abate \"Abate\", pesagem \"Pesagem\", "
                                      "peso \"Peso\", qtd \"Qtd\" from public.t_grade");

// The dialog on screen, as the runner gets it before the modal loop.
void naTela(QDialog &d)
{
    // Focus and key handling depend on an active window, so the script waits for it. A failed
    // QVERIFY returns from this helper only.
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
}

// Types a text key by key, each key carrying its character (also letters outside Latin-1, which
// QTest::keyClicks cannot send).
void teclar(QWidget *w, const QString &texto)
{
    // Each event carries one UTF-16 unit, enough for the characters typed here, such as "ß", "ﬁ"
    // and "İ".
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into the cell of a grid as a user: a click makes it current (which opens its editor),
// Ctrl+A and the text replace what it held, Enter commits it.
void digitarNaCelula(QTableView *grade, int linha, int coluna, const QString &texto)
{
    // visualRect counts in viewport coordinates, so the click goes to the viewport and not to the
    // grid. A column that is scrolled away would give a point outside it.
    const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    // The editor takes the focus once it is open. Waiting for that gives the widget to type into
    // without knowing its class.
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != grade);
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    teclar(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The user opens the drop-down of a cell and takes the entry shown as `texto`; returns the
// entries it offered.
QStringList escolherNaCelula(QTableView *grade, int linha, int coluna, const QString &texto)
{
    // An empty result means that no combo box got the focus in time. Callers give the shown text,
    // so a translated entry is picked as the user reads it.
    const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QComboBox *c = nullptr;
    if (!QTest::qWaitFor([&] { return (c = qobject_cast<QComboBox *>(QApplication::focusWidget())) != nullptr; }))
        return {};
    // Collected before the choice, because Enter may close the editor and take the combo box with
    // it.
    QStringList itens;
    for (int i = 0; i < c->count(); ++i)
        itens << c->itemText(i);
    // findText gives -1 for a text that is not offered, and that index leaves the box without a
    // selection.
    c->setCurrentIndex(c->findText(texto));
    QTest::keyClick(c, Qt::Key_Return);
    return itens;
}

// Runs the dialog's modal part as a script; the script's return value is the dialog's result
// unless the dialog already closed itself.
void roteiro(std::function<int(QDialog &)> passos)
{
    // The runner stays set until it is replaced, so one script serves every Open up to the next
    // roteiro. The script is copied into it, but what the script captures by reference must live
    // until Open returns.
    ExecucaoModal::setRunner([passos](QDialog &d) {
        // -1 is neither Accepted nor Rejected, so a script can tell a dialog that is still open
        // from one that has closed itself.
        d.setResult(-1);
        const int r = passos(d);
        // An acceptance by the dialog itself wins over the script's value. In pesquisa5 the script
        // returns Rejected, yet Open gives the row because the search had already accepted.
        return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : r;
    });
}

// Sets the text in one step, without key events; tests that are about the typing itself use
// teclar.
void digitarEnter(QLineEdit *caixa, const QString &texto)
{
    caixa->setText(texto);
    QTest::keyClick(caixa, Qt::Key_Return);
}

} // namespace

// Each test sets a script with roteiro and then calls Open or clicks a list's B_Filtro; the script
// runs in place of the modal loop, at that moment. It notes what it sees in local variables, and
// the checks follow after the call. All tests read the same tables over one connection and change
// none of them.
class TestSearchDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_db;
    // Lent to m_conexao between adoptHandle and detachHandle; this class closes it.
    PGconn *m_raw = nullptr;
    std::unique_ptr<Connection> m_conexao;

    // A list of the chambers with its filter memory, open as a screen opens it.
    void abrirListaDeCamaras(TF_EntryGrid5 &lista)
    {
        // Both datasets of the list, the rows and the remembered criteria, need the connection
        // before they are opened.
        lista.MainTable->query().setConnection(m_conexao.get());
        lista.Q_Criterio_Filtro2->query().setConnection(m_conexao.get());
        // The markers are entries of their own, after the wrapped query, and nothing follows the
        // ORDER BY marker: this list starts without an ordering.
        lista.MainTable->setSql(QStringList{QStringLiteral("select * from ("), kCamaras, QStringLiteral(") q"),
                                            QStringLiteral("/* Clausula WHERE */"),
                                            QStringLiteral("/* Clausula ORDER BY */")});
        lista.MainTable->open();
        lista.Q_Criterio_Filtro2->open();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_db = std::make_unique<test::TestDatabase>(QStringLiteral("searchdlg"));
        // Many rows are there to be confused with the right one. In t_grade, row 2 has the day and
        // month of row 1 swapped, the same weighing day with another time, and 112.5 beside 12.5.
        // In t_camara, rows 4 and 5 differ by a percent sign and an underscore, and rows 3 and 5
        // are inactive.
        m_db->exec(QStringLiteral(
            "create table public.t_camara (codigo_camara int, descricao varchar(40), ativo smallint);"
            "insert into public.t_camara values (1, 'Câmara Fria 1', 1), (2, 'Câmara Fria 2', 1),"
            " (3, 'Túnel O''Neil', 0), (4, 'Estoque 50%', 1), (5, 'Estoque 5_0', 0);"
            "create table public.t_grade (id int, nome text, abate date, pesagem timestamp(0), peso numeric(10,3), qtd int);"
            "insert into public.t_grade values"
            " (1, 'Rua Straße 1', '2026-02-01', '2026-02-01 00:00', 12.5, 99),"
            " (2, 'ﬁlé mignon', '2026-01-02', '2026-02-01 10:30', 112.5, 100),"
            " (3, 'İstanbul', '2025-12-15', '2025-12-15 08:00', 7.25, 101),"
            " (4, 'Estrada', '2026-03-10', '2026-03-10 06:00', 30, 5);"
            "create table public.t_palavra (codigo int, descricao text);"
            "insert into public.t_palavra values (1, 'ab'), (2, 'o''x'), (3, 'xyz''');"
            "create table public.t_marcador (descricao text, codigo int);"
            "insert into public.t_marcador values ('Câmara Fria 1', 1), ('Câmara Fria 2', 2),"
            " ('Nota /* Clausula WHERE */ antiga', 3), ('Nota /* Clausula ORDER BY */ antiga', 4),"
            " ('Túnel', 5);"
            "create table public.t_inspetor (codigo int, nome text);"
            "insert into public.t_inspetor values (1, 'SUPERVISOR DE PRODUÇÃO (DEMONSTRAÇÃO)'), (2, 'ANA');"));
        m_raw = m_db->openRaw();
        m_conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        m_conexao->adoptHandle(m_raw);
    }
    // Shown texts are kept between tests, and several tests compare the whole list.
    void init() { Dialogs::clearShown(); }
    // The script holds references to variables of the test that set it, so it must not outlast
    // that test.
    void cleanup() { ExecucaoModal::setRunner(nullptr); }
    void cleanupTestCase()
    {
        // The Connection gives the handle back before it goes; the session is closed next and the
        // database released last.
        m_conexao->detachHandle();
        m_conexao.reset();
        PQfinish(m_raw);
        m_db.reset();
    }

    void pesquisa5_data()
    {
        QTest::addColumn<QString>("texto");
        // A null value stands for "nothing found, nothing returned".
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("one row found is chosen at once") << "túnel" << QVariant(3);
        QTest::newRow("quote typed finds its row") << "o'neil" << QVariant(3);
        QTest::newRow("percent typed is not a wildcard") << "50%" << QVariant(4);
        // As a wildcard the underscore would match "50%" as well. Two rows would be found and none
        // chosen, so a result of 5 proves that it was taken as a character.
        QTest::newRow("underscore typed is not a wildcard") << "5_" << QVariant(5);
        QTest::newRow("break-out attempt finds nothing") << "'; DROP TABLE public.t_camara; --" << QVariant();
    }

    void pesquisa5()
    {
        QFETCH(QString, texto);
        QFETCH(QVariant, esperado);
        TF_PesquisaGlobal5 d;
        // -1 means that no query is active, which differs from a search that ran and found 0 rows.
        int linhasVistas = -1;
        roteiro([&](QDialog &) -> int {
            // With the upper-case button on, "túnel" typed in small letters still has to reach
            // "Túnel O'Neil".
            d.RadioMaiuscula->setChecked(true);
            digitarEnter(d.Word_Search, texto);
            linhasVistas = d.Query->isActive() ? d.Query->recordCount() : -1;
            return int(QDialog::Rejected);
        });
        // The script rejects, so a value can come only from the dialog accepting by itself when a
        // single row is found.
        const QVariant r = d.Open(kCamaras, 1, 2, 3, pgStyle::pgWordSearch);
        QCOMPARE(r.isNull(), esperado.isNull());
        if (!esperado.isNull())
            QCOMPARE(r.toInt(), esperado.toInt());
        else
            QCOMPARE(linhasVistas, 0);
        // Whatever was typed, the table must still be there with its five rows.
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from public.t_camara")), QStringLiteral("5"));
        QVERIFY(Dialogs::shownTexts().isEmpty());
    }

    // The caller preselects the column and the operator; the user clicks a case button, types as
    // the grid shows the values and presses Enter. The one row found is chosen at once.
    void pesquisaComoAGradeMostra_data()
    {
        QTest::addColumn<int>("campo");     // 1 Código, 2 Nome, 3 Abate, 4 Pesagem, 5 Peso, 6 Qtd
        QTest::addColumn<int>("operador");  // 1 Iniciado, 3 Contendo, 4 "=", 7 ">"
        QTest::addColumn<QString>("caixa"); // the case button clicked
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        // Row 2 has 02/01/2026, so reading the day as the month would find the wrong row.
        QTest::newRow("date typed as shown") << 3 << 4 << "RadioMaiuscula" << "01/02/2026" << 1;
        // The text is compared with the date as shown: "10/03" starts 10/03/2026, row 4.
        QTest::newRow("date typed in part") << 3 << 1 << "RadioMaiuscula" << "10/03" << 4;
        // Rows 1 and 2 share the day, but row 2 is shown with 10:30, so "=" on the bare date finds
        // row 1 alone.
        QTest::newRow("date-time at midnight shows the date alone") << 4 << 4 << "RadioMaiuscula" << "01/02/2026" << 1;
        // Stored as 12.500 in a numeric(10,3). The 112.5 of row 2 contains the same digits and
        // must not be found by "=".
        QTest::newRow("number with the decimal comma") << 5 << 4 << "RadioMaiuscula" << "12,5" << 1;
        // "7,2" is part of 7,25 as the grid writes it; with a decimal point it would not be.
        QTest::newRow("number part with the decimal comma") << 5 << 3 << "RadioMinuscula" << "7,2" << 3;
        // Among 99, 100, 101 and 5 only 101 is greater. Compared as text, "99" and "5" would also
        // come after "100".
        QTest::newRow("greater than compares numbers") << 6 << 7 << "RadioMaiuscula" << "100" << 3;
        // Qt turns "ß" into "SS" in capitals, two letters for one, so the typed word and the
        // stored one may stop matching.
        QTest::newRow("sharp s with the upper-case button") << 2 << 3 << "RadioMaiuscula" << "straße" << 1;
        // In capitals the one character "ﬁ" becomes the two letters "FI".
        QTest::newRow("ligature with the upper-case button") << 2 << 1 << "RadioMaiuscula" << "ﬁlé" << 2;
        // In small letters "İ" becomes an "i" followed by a combining dot, again two characters
        // for one.
        QTest::newRow("dotted capital with the lower-case button") << 2 << 3 << "RadioMinuscula" << "İstanbul" << 3;
    }

    void pesquisaComoAGradeMostra()
    {
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        TF_PesquisaGlobal5 d;
        int linhasVistas = -1;
        roteiro([&](QDialog &dlg) -> int {
            naTela(dlg);
            // The data row names the button by its object name. The click moves the focus, so the
            // box is clicked again before typing.
            QTest::mouseClick(d.findChild<QRadioButton *>(caixa), Qt::LeftButton);
            QTest::mouseClick(d.Word_Search, Qt::LeftButton);
            teclar(d.Word_Search, texto);
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            linhasVistas = d.Query->isActive() ? d.Query->recordCount() : -1;
            return int(QDialog::Rejected);
        });
        const QVariant r = d.Open(kGrade, 1, campo, operador, pgStyle::pgWordSearch);
        // A null here means that the search did not end on exactly one row; the message tells how
        // many there were.
        QVERIFY2(!r.isNull(), qPrintable(QStringLiteral("%1 rows found").arg(linhasVistas)));
        QCOMPARE(r.toInt(), esperado);
        QVERIFY(Dialogs::shownTexts().isEmpty());
    }

    // libpq ends a parameter value at a NUL: the pasted NUL is dropped instead.
    void palavraComNul_data()
    {
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("achados");
        // Without the NUL this is "ab", row 1.
        QTest::newRow("NUL between two letters") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "1";
        // Without the NUL this is 'x, which is part of "o'x", row 2. Row 3 ends in a quote, so a
        // pattern cut at the NUL would find that row instead.
        QTest::newRow("NUL after a quote") << QStringLiteral("'") + QChar(0) + QStringLiteral("x") << "2";
    }

    void palavraComNul()
    {
        QFETCH(QString, colado);
        QFETCH(QString, achados);
        TF_PesquisaGlobal d;
        // The statement compares with upper(descricao), so the dialog has to hand over the word in
        // capitals for "ab" to match.
        d.Query->setSql(QStringLiteral("select codigo, descricao from public.t_palavra "
                                       "where upper(descricao) like :WordSearch order by codigo"));
        d.ResultField = QStringLiteral("codigo");
        d.WordSearch = true;
        QStringList vistos;
        QString caixa;
        roteiro([&](QDialog &dlg) -> int {
            naTela(dlg);
            // Pasting is the user's way to bring a NUL into the box.
            QGuiApplication::clipboard()->setText(colado);
            QTest::mouseClick(d.Word_Search, Qt::LeftButton);
            QTest::keyClick(d.Word_Search, Qt::Key_V, Qt::ControlModifier);
            // Read before the search, to show that the NUL did reach the box and that the search
            // is what drops it.
            caixa = d.Word_Search->text();
            QTest::mouseClick(d.B_Localiza, Qt::LeftButton);
            // Rows are read inside the script, while the dialog still has its result.
            for (int r = 0; r < d.Query->recordCount(); ++r)
                vistos << d.Query->valueAt(r, 0).toString();
            return int(QDialog::Rejected);
        });
        d.Open();
        QCOMPARE(caixa, colado); // the box holds what was pasted, NUL and all
        QCOMPARE(vistos.join(QLatin1Char(',')), achados);
    }

    void variasLinhasParamNaPrimeiraSemEscolher()
    {
        TF_PesquisaGlobal5 d;
        roteiro([&](QDialog &) -> int {
            d.Word_Search->setFocus();
            digitarEnter(d.Word_Search, QStringLiteral("fria"));
            // Two rows: the dialog stays, on the first row, and Enter went no further.
            [&] {
                // On failure QCOMPARE does a plain return, which a lambda returning int cannot
                // hold; hence the inner lambda without a result.
                QCOMPARE(d.result(), -1);
                QCOMPARE(d.Query->recordCount(), 2);
                QCOMPARE(d.Query->currentRow(), 0);
            }();
            // The second row is made current, so its description is what Open gives back although
            // the script rejects.
            d.DBGrid1->setCurrentIndex(d.DS_Query->index(1, 0));
            QTest::keyClick(d.DBGrid1, Qt::Key_Return); // Enter in the grid is OK
            return int(QDialog::Rejected);
        });
        QCOMPARE(d.Open(kCamaras, 2, 2, 3, pgStyle::pgWordSearch).toString(), QStringLiteral("Câmara Fria 2"));
        // Cancel gives nothing.
        roteiro([](QDialog &) { return int(QDialog::Rejected); });
        // Cancelling gives a null value, also in a dialog that chose a row the time before.
        QVERIFY(d.Open(kCamaras, 1, 2, 3, pgStyle::pgWordSearch).isNull());
    }

    void caixaVaziaEOrdem()
    {
        TF_PesquisaGlobal5 d;
        QStringList ordem;
        roteiro([&](QDialog &) -> int {
            // Enter with an empty box: "Contendo" keeps every row with a value.
            digitarEnter(d.Word_Search, QString());
            // Sections count from 0, so 1 is the description. The search started in code order,
            // and the click must replace that ordering.
            d.DBGrid1TitleClick(1);
            for (int r = 0; r < d.Query->recordCount(); ++r)
                ordem << d.Query->valueAt(r, 0).toString();
            return int(QDialog::Rejected);
        });
        d.Open(kCamaras, 1, 2, 3, pgStyle::pgWordSearch, QStringLiteral("Código"));
        // By description: the two chambers, the two "Estoque" rows and then "Túnel". Code order
        // would have put 3 in the middle.
        QCOMPARE(ordem, (QStringList{"1", "2", "4", "5", "3"}));
    }

    // The grid shows every text of the search whole: each column at least as wide as its widest
    // value and its title, side by side inside the dialog (which grows for them); a text wider
    // than the screen keeps its width and the grid scrolls to it.
    void colunasMostramOTextoInteiro_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("texto");  // the widest text of column 2
        QTest::addColumn<bool>("titulo");    // that text is the column's title
        QTest::addColumn<bool>("cabe");      // narrower than the screen
        QTest::newRow("inspector's long name") << "select codigo, nome from public.t_inspetor"
                                               << "SUPERVISOR DE PRODUÇÃO (DEMONSTRAÇÃO)" << false << true;
        // Only code 2, "ANA", is selected, so it is the title that needs the width.
        QTest::newRow("long title over a short name")
            << "select codigo \"Código\", nome \"Nome do Inspetor Responsável pela Câmara\" from public.t_inspetor where codigo = 2"
            << "Nome do Inspetor Responsável pela Câmara" << true << true;
        // 400 capital Ms are meant to exceed the screen, which is the case where the grid has to
        // scroll.
        QTest::newRow("text wider than the screen") << "select 1 codigo, repeat('M', 400) nome" << QString(400, QLatin1Char('M'))
                                                    << false << false;
    }
    void colunasMostramOTextoInteiro()
    {
        QFETCH(QString, sql);
        QFETCH(QString, texto);
        QFETCH(bool, titulo);
        QFETCH(bool, cabe);
        TF_PesquisaGlobal5 d;
        // Measured while the dialog is on screen and compared afterwards. largura starts at -1, so
        // a script that did not run fails the first check.
        int largura = -1, precisa = 0, inicio = 0, visivel = 0, janela = 0, rolagem = 0;
        roteiro([&](QDialog &) -> int {
            naTela(d);
            // Titles and cells may use different fonts, so the text is measured in the font that
            // draws it.
            const QFontMetrics fm = titulo ? d.DBGrid1->horizontalHeader()->fontMetrics() : d.DBGrid1->fontMetrics();
            precisa = fm.horizontalAdvance(texto);
            largura = d.DBGrid1->columnWidth(1);
            // The column starts where the first one ends; start plus width must stay within the
            // viewport for both to be seen side by side.
            inicio = d.DBGrid1->columnViewportPosition(1);
            visivel = d.DBGrid1->viewport()->width();
            janela = d.width();
            rolagem = d.DBGrid1->horizontalScrollBar()->maximum();
            return int(QDialog::Rejected);
        });
        d.Open(sql, 1, 2, 3, pgStyle::pgWordSearch);
        QVERIFY2(largura >= precisa, qPrintable(QStringLiteral("%1 < %2").arg(largura).arg(precisa)));
        const int tela = d.screen()->availableGeometry().width();
        // The dialog may grow for its columns, but not beyond the available width of its screen.
        QVERIFY(janela <= tela);
        if (cabe) {
            QVERIFY2(inicio + largura <= visivel, qPrintable(QStringLiteral("%1 + %2 > %3").arg(inicio).arg(largura).arg(visivel)));
            // A scroll range of 0 means that the grid has nothing hidden sideways.
            QCOMPARE(rolagem, 0);
        } else {
            // For the text that is too wide, the dialog takes the full width first and the grid
            // scrolls for the rest.
            QCOMPARE(janela, tela);
            QVERIFY(rolagem > 0);
        }
    }

    // The field and operator choosers show each of their entries whole in the box.
    void escolhasMostramOsNomesInteiros_data()
    {
        QTest::addColumn<bool>("multipla"); // the multiple-selection search (the anomaly reasons) or the plain one
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("campo"); // the preselected field
        QTest::newRow("reasons' description in the multiple selection")
            << true << "select codigo_camara \"Motivo\", descricao \"Descrição\" from public.t_camara" << "Descrição";
        QTest::newRow("long field name in the search dialog")
            << false << "select codigo_camara \"Código\", descricao \"Descrição da Câmara de Resfriamento\" from public.t_camara"
            << "Descrição da Câmara de Resfriamento";
    }
    void escolhasMostramOsNomesInteiros()
    {
        QFETCH(bool, multipla);
        QFETCH(QString, sql);
        QFETCH(QString, campo);
        // The multiple-selection dialog derives from the plain one, so one pointer serves both;
        // its Open has other parameters, and the cast below reaches it.
        std::unique_ptr<TF_PesquisaGlobal5> d;
        if (multipla)
            d = std::make_unique<TF_PesquisaMultiplaSelecao>();
        else
            d = std::make_unique<TF_PesquisaGlobal5>();
        QStringList cortados;
        QString escolhido;
        roteiro([&](QDialog &) -> int {
            naTela(*d);
            escolhido = d->ComboBox1->currentText();
            for (QComboBox *c : {d->ComboBox1, d->ComboBox2}) {
                QStyleOptionComboBox opcao;
                opcao.initFrom(c);
                opcao.editable = c->isEditable();
                // The style gives the room left for the text, without the frame and the arrow. The
                // width of the box itself would be too generous a measure.
                const int espaco = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, c).width();
                // Each entry is measured, not just the current one, and all that do not fit are
                // listed in one failure message.
                for (int i = 0; i < c->count(); ++i)
                    if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > espaco)
                        cortados << QStringLiteral("%1 (%2 > %3)").arg(c->itemText(i)).arg(c->fontMetrics().horizontalAdvance(c->itemText(i))).arg(espaco);
            }
            return int(QDialog::Rejected);
        });
        if (multipla)
            static_cast<TF_PesquisaMultiplaSelecao &>(*d).Open(sql, 1, 2, 3);
        else
            d->Open(sql, 1, 2, 3, pgStyle::pgWordSearch);
        // The position given to Open, 2, must have preselected the description.
        QCOMPARE(escolhido, campo);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
    }

    void rowidNaoEOferecido()
    {
        TF_PesquisaGlobal5 d;
        QStringList colunas;
        QString escolhida;
        bool gradeEscondeRowid = false;
        roteiro([&](QDialog &) -> int {
            for (int i = 0; i < d.ComboBox1->count(); ++i)
                colunas << d.ComboBox1->itemText(i);
            escolhida = d.ComboBox1->currentText();
            // The ROWID stays in the query as column 0; the grid only hides it.
            gradeEscondeRowid = d.DBGrid1->isColumnHidden(0);
            return int(QDialog::Rejected);
        });
        // The preselected column (2) counts the ROWID column too.
        d.Open(QStringLiteral("select ctid rowid, codigo_camara, descricao from public.t_camara"), 2, 2, 3,
               pgStyle::pgWordSearch);
        QCOMPARE(colunas, (QStringList{"codigo_camara", "descricao"}));
        // Position 2 in the query is the first entry of the chooser, because ROWID takes position
        // 1 but is not offered.
        QCOMPARE(escolhida, QStringLiteral("codigo_camara"));
        QVERIFY(gradeEscondeRowid);
    }

    void pesquisa2NaoEscolheSozinha()
    {
        TF_PesquisaGlobal2 d;
        int resultadoAposPesquisa = 0;
        // Here "Contendo" comes first, so operator 1 in the Open below means what 3 means in
        // TF_PesquisaGlobal5.
        QCOMPARE(d.ComboBox2->itemText(0), QStringLiteral("Contendo"));
        roteiro([&](QDialog &) -> int {
            digitarEnter(d.Word_Search, QStringLiteral("túnel"));
            // One row was found, yet the result is still -1: this dialog waits for the user to
            // confirm.
            resultadoAposPesquisa = d.result();
            return int(QDialog::Accepted);
        });
        QCOMPARE(d.Open(kCamaras, 1, 2, 1, pgStyle::pgWordSearch).toInt(), 3);
        QCOMPARE(resultadoAposPesquisa, -1);
        QCOMPARE(d.B_Pesquisa->text(), QStringLiteral("&Pesquisar"));
    }

    void multiplaSelecao()
    {
        TF_PesquisaMultiplaSelecao d;
        roteiro([&](QDialog &) -> int {
            // Ticking all before the "untick all" button gives that button something to undo.
            d.marcar(TF_PesquisaMultiplaSelecao::Marcacao::Selecionar);
            d.b_DesmarcarTodos->click();
            // Ticks are set through the model's check state in column 0. With rows 0 and 3 ticked,
            // the inversion leaves 1, 2 and 4, which are codes 2, 3 and 5.
            d.DS_Query->setData(d.DS_Query->index(0, 0), Qt::Checked, Qt::CheckStateRole);
            d.DS_Query->setData(d.DS_Query->index(3, 0), Qt::Checked, Qt::CheckStateRole);
            d.b_InverterSelecao->click(); // now rows 1, 2 and 4 are ticked
            return int(QDialog::Accepted);
        });
        const auto r = d.Open(kCamaras, 2, 2, 3, QStringLiteral("Código"));
        // A value means that the dialog was confirmed, even if its list is empty; cancelling gives
        // no value.
        QVERIFY(r.has_value());
        QCOMPARE(*r, (QStringList{"Câmara Fria 2", "Túnel O'Neil", "Estoque 5_0"}));

        // A new search reruns the query: every tick back to 0.
        roteiro([&](QDialog &) -> int {
            d.b_SelecionarTodos->click();
            // "estoque" finds two rows, so the dialog stays open; the ticks set just before are
            // gone with the old result.
            digitarEnter(d.Word_Search, QStringLiteral("estoque"));
            return int(QDialog::Accepted);
        });
        QCOMPARE(*d.Open(kCamaras, 1, 2, 3), QStringList{});

        roteiro([&](QDialog &) -> int {
            // A search that finds one row accepts by itself and returns that row.
            digitarEnter(d.Word_Search, QStringLiteral("50%"));
            return int(QDialog::Rejected);
        });
        QCOMPARE(*d.Open(kCamaras, 1, 2, 3), QStringList{"4"}); // found alone, not ticked

        roteiro([](QDialog &) { return int(QDialog::Rejected); });
        QVERIFY(!d.Open(kCamaras, 1, 2, 3).has_value());
    }

    void relatorioAtivosInativos()
    {
        TF_PesquisaGlobal5Report d;
        QStringList vistos;
        // Reads the codes on screen in grid order, so each step shows both the condition and the
        // ordering in force.
        auto ids = [&] {
            QStringList l;
            for (int r = 0; r < d.Query->recordCount(); ++r)
                l << d.Query->valueAt(r, 0).toString();
            return l.join(QLatin1Char(','));
        };
        roteiro([&](QDialog &) -> int {
            vistos << ids(); // the search made on show: active rows only
            d.chkInativos->click();
            vistos << ids();
            // With the active box off, the inactive rows 3 and 5 remain.
            d.chkAtivos->click();
            vistos << ids();
            // By description, "Estoque 5_0" comes before "Túnel O'Neil", so 3,5 turns into 5,3.
            d.DBGrid1TitleClick(1); // ordering keeps the active condition
            vistos << ids();
            // Both boxes are off after this click. The next one turns the active rows on again,
            // and the list goes back to 1,2,4.
            d.chkInativos->click(); // neither: the user is told, nothing runs
            d.chkAtivos->click();
            vistos << ids();
            // Second row of 1,2,4: code 2, whose second column is "Câmara Fria 2".
            d.DBGrid1->setCurrentIndex(d.DS_Query->index(1, 0));
            return int(QDialog::Accepted);
        });
        d.parametrosPesquisa.Sql = QStringLiteral("select codigo_camara, descricao, ativo from public.t_camara");
        d.parametrosPesquisa.ResultField = 2;
        const auto r = d.Open();
        QCOMPARE(vistos, (QStringList{"1,2,4", "1,2,3,4,5", "3,5", "5,3", "1,2,4"}));
        // One message for two clicks: the one that left no box on is told, the one that turned a
        // box on is not.
        QCOMPARE(Dialogs::shownTexts(), QStringList{TF_PesquisaGlobal5Report::mensagemSituacao});
        QVERIFY(r.has_value());
        QCOMPARE(*r, QStringList{"Câmara Fria 2"});
        // Defaults are back after the use.
        QVERIFY(d.parametrosPesquisa.Sql.isEmpty());
        // The parameters serve one use: Open puts them back, so a caller has to fill them again
        // before each call.
        QCOMPARE(d.parametrosPesquisa.ResultField.toInt(), 1);
    }

    void relatorioMultiplaSelecao()
    {
        TF_PesquisaGlobal5Report d;
        roteiro([&](QDialog &) -> int {
            d.DBGrid1->setCurrentIndex(d.DS_Query->index(2, 1));
            // The signal is sent directly, for the third row. The script rejects, so the result
            // must come from the dialog's own acceptance.
            emit d.DBGrid1->doubleClicked(d.DS_Query->index(2, 1)); // ticks the row, then OK
            return int(QDialog::Rejected);
        });
        // The query brings its own tick column, sel, in first place.
        d.parametrosPesquisa.Sql =
            QStringLiteral("select 0 sel, codigo_camara, descricao from public.t_camara where codigo_camara < 4");
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        // Field 2 gives the description, so sel is not counted in the position.
        d.parametrosPesquisa.ResultField = 2;
        const auto r = d.Open();
        QVERIFY(r.has_value());
        QCOMPARE(*r, QStringList{"Túnel O'Neil"});
    }

    void pesquisaMaisAntiga()
    {
        TF_PesquisaGlobal d;
        d.Query->setSql(QStringLiteral("select codigo_camara, descricao from public.t_camara "
                                       "where upper(descricao) like :WordSearch"));
        d.ResultField = QStringLiteral("descricao");
        d.WordSearch = true;
        QStringList achados;
        roteiro([&](QDialog &) -> int {
            // "Ends with 5_0" is true of row 5 alone.
            d.rbFinalizado->setChecked(true);
            d.Word_Search->setText(QStringLiteral("5_0"));
            d.B_LocalizaClick();
            achados << QString::number(d.Query->recordCount());
            d.rbIniciado->setChecked(true);
            // The spaces around the word must not count: "starts with estoque" then finds rows 4
            // and 5.
            d.Word_Search->setText(QStringLiteral(" estoque "));
            d.B_LocalizaClick();
            achados << QString::number(d.Query->recordCount());
            d.DBGrid1TitleClick(1);
            // In descending order "Estoque 5_0" is on top, and that first row is the one confirmed
            // below.
            d.DBGrid1TitleClick(1); // second click on the same title: descending
            d.DBGrid1->setCurrentIndex(d.DS_Query->index(0, 0));
            return int(QDialog::Accepted);
        });
        QCOMPARE(d.Open().toString(), QStringLiteral("Estoque 5_0"));
        QCOMPARE(achados, (QStringList{"1", "2"}));
        // GetResults counts from 1 and reads the same chosen row: its code, 5, beside the
        // description that Open gave.
        QCOMPARE(d.GetResults(1).toInt(), 5);
    }

    void filtroDevolveCriteriosAoLista()
    {
        // Every test that clicks B_Filtro calls this first.
        TF_FiltroGlobal2::registrar();
        TF_EntryGrid5 lista;
        abrirListaDeCamaras(lista);

        QStringList camposOferecidos;
        roteiro([&](QDialog &dlg) -> int {
            // The runner hands over a plain QDialog; the cast holds because B_Filtro is what opens
            // it here.
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            camposOferecidos = QStringList{f.CampoDefault};
            f.B_Insere->click(); // new row: E, the first column, IGUAL
            // The row is changed through the dataset as the cells would do it: edit, set the
            // values, post.
            f.Q_Criterio->edit();
            f.Q_Criterio->setValue(QStringLiteral("OPERADOR"), QStringLiteral("CONTENDO"));
            f.Q_Criterio->setValue(QStringLiteral("CAMPO"), QStringLiteral("Descrição"));
            // The quote is part of the value, and "'Neil" occurs in row 3 alone.
            f.Q_Criterio->setValue(QStringLiteral("VALOR1"), QStringLiteral("'Neil"));
            f.Q_Criterio->post();
            return int(QDialog::Accepted);
        });
        lista.B_Filtro->click();
        QCOMPARE(camposOferecidos, QStringList{"Código"});
        QCOMPARE(lista.MainTable->recordCount(), 1);
        // The accepted criterion is kept in the list's own dataset, from which the next filter
        // dialog starts.
        QCOMPARE(lista.Q_Criterio_Filtro2->recordCount(), 1);

        // The next click starts from the remembered row; a refused criterion keeps list and memory.
        int linhasRecebidas = -1;
        roteiro([&](QDialog &dlg) -> int {
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            linhasRecebidas = f.Q_Criterio->recordCount();
            f.Q_Criterio->edit();
            f.Q_Criterio->setValue(QStringLiteral("CAMPO"), QStringLiteral("Código"));
            f.Q_Criterio->setValue(QStringLiteral("OPERADOR"), QStringLiteral("IGUAL"));
            // The code column is a number, so this text is refused instead of becoming part of the
            // statement.
            f.Q_Criterio->setValue(QStringLiteral("VALOR1"), QStringLiteral("1 or 1=1"));
            f.Q_Criterio->post();
            return int(QDialog::Accepted);
        });
        lista.B_Filtro->click();
        QCOMPARE(linhasRecebidas, 1);
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Erro no Critério de Seleção!")});
        // Still the one row of the first filter: the refused criterion replaced neither the rows
        // nor, as checked next, the remembered value.
        QCOMPARE(lista.MainTable->recordCount(), 1);
        QCOMPARE(lista.Q_Criterio_Filtro2->value(QStringLiteral("VALOR1")).toString().trimmed(),
                 QStringLiteral("'Neil"));
    }

    // The filter's field and operator choosers, opened in a new criterion's cells as the user
    // does, show every entry whole; so does the cell once a long field is chosen.
    void filtroMostraOsCamposInteiros()
    {
        TF_FiltroGlobal2::registrar();
        TF_EntryGrid5 lista;
        lista.MainTable->query().setConnection(m_conexao.get());
        lista.Q_Criterio_Filtro2->query().setConnection(m_conexao.get());
        const QString longo = QStringLiteral("Descrição da Câmara de Resfriamento");
        // The description is selected twice, once under a short title and once under the long one
        // that the chooser has to show.
        lista.MainTable->setSql(QStringList{
            QStringLiteral("select * from ("),
            QStringLiteral("select codigo_camara \"Código\", descricao \"Descrição\", descricao \"%1\" from public.t_camara").arg(longo),
            QStringLiteral(") q"), QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */")});
        lista.MainTable->open();
        lista.Q_Criterio_Filtro2->open();

        QStringList cortados;
        QStringList vistos;
        int larguraCampo = 0;
        roteiro([&](QDialog &dlg) -> int {
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            naTela(f);
            f.B_Insere->click();
            // Column 1 holds the field and column 2 the operator.
            for (int coluna : {1, 2}) {
                // Computed anew for each column, after the choice in the one before.
                const QRect r = f.DBCtrlGrid1->visualRect(f.DS_Criterio->index(0, coluna));
                QTest::mouseClick(f.DBCtrlGrid1->viewport(), Qt::LeftButton, {}, r.center());
                QComboBox *c = nullptr;
                QTest::qWaitFor([&] { return (c = qobject_cast<QComboBox *>(QApplication::focusWidget())) != nullptr; });
                // The wait's own result is not used; c stays null when no combo box got the focus,
                // and the script then reports the column and ends.
                if (!c) {
                    cortados << QStringLiteral("no drop-down in column %1").arg(coluna);
                    return int(QDialog::Rejected);
                }
                QStyleOptionComboBox opcao;
                opcao.initFrom(c);
                const int espaco = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, c).width();
                for (int i = 0; i < c->count(); ++i) {
                    vistos << c->itemText(i);
                    const int precisa = c->fontMetrics().horizontalAdvance(c->itemText(i));
                    if (precisa > espaco)
                        cortados << QStringLiteral("%1 (%2 > %3)").arg(c->itemText(i)).arg(precisa).arg(espaco);
                }
                // Leaving the long field chosen lets larguraCampo show whether the grid widened
                // its column for it.
                if (coluna == 1) // chosen; the click on the next cell commits it
                    c->setCurrentIndex(c->findText(longo));
            }
            // Read after the loop, when the click on the operator cell has already committed the
            // field.
            larguraCampo = f.DBCtrlGrid1->columnWidth(1);
            // The dialog is only looked at, so it is cancelled and the list stays unfiltered.
            return int(QDialog::Rejected);
        });
        lista.B_Filtro->click();
        // A check on the check: without the long title among the entries seen, an empty cortados
        // would prove nothing.
        QVERIFY(vistos.contains(longo));
        QVERIFY2(vistos.contains(QStringLiteral("CONTENDO")), qPrintable(vistos.join(QLatin1Char('|'))));
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QStringLiteral("; "))));
        QVERIFY(larguraCampo >= lista.fontMetrics().horizontalAdvance(longo));
    }

    // A filter value holding a marker's words, then a second filter on the same list: the second
    // filter must find the marker lines, not the words inside the first filter's literal.
    void filtroComMarcadorNoValor_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("ordenada"); // the list's text has an ordering part
        QTest::newRow("value holding the WHERE marker") << "Nota /* Clausula WHERE */ antiga" << 3 << true;
        // This list's text has no ORDER BY marker at all, so the words inside the value would be
        // the only place to find one.
        QTest::newRow("value holding the ORDER BY marker, list without ordering")
            << "Nota /* Clausula ORDER BY */ antiga" << 4 << false;
    }

    void filtroComMarcadorNoValor()
    {
        QFETCH(QString, valor);
        QFETCH(int, codigo);
        QFETCH(bool, ordenada);
        TF_FiltroGlobal2::registrar();
        TF_EntryGrid5 lista;
        lista.MainTable->query().setConnection(m_conexao.get());
        lista.Q_Criterio_Filtro2->query().setConnection(m_conexao.get());
        QStringList texto{QStringLiteral("select * from ("),
                          QStringLiteral("select descricao, codigo from public.t_marcador"), QStringLiteral(") q"),
                          QStringLiteral("/* Clausula WHERE */")};
        // The ordering follows its marker as a separate line, the shape that the last check
        // expects to find again.
        if (ordenada)
            texto << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY \"codigo\"");
        lista.MainTable->setSql(texto);
        lista.MainTable->open();
        lista.Q_Criterio_Filtro2->open();
        // Column 1 of this list is the code; the rows are read in the order the list shows them.
        auto codigos = [&] {
            QStringList l;
            for (int r = 0; r < lista.MainTable->recordCount(); ++r)
                l << lista.MainTable->valueAt(r, 1).toString();
            return l.join(QLatin1Char(','));
        };

        // First filter: a new row (E, the first column, IGUAL) whose value the user types.
        roteiro([&](QDialog &dlg) -> int {
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            naTela(dlg);
            QTest::mouseClick(f.B_Insere, Qt::LeftButton);
            // Column 3 is the value. Field and operator stay as the new row brings them, so the
            // filter is "descricao equals valor".
            digitarNaCelula(f.DBCtrlGrid1, 0, 3, valor);
            QTest::mouseClick(f.B_OK, Qt::LeftButton);
            // The dialog's own result is passed on, so the list is filtered only if the click on
            // OK really accepted.
            return dlg.result();
        });
        QTest::mouseClick(lista.B_Filtro, Qt::LeftButton);
        QCOMPARE(codigos(), QString::number(codigo));

        // Second filter, from the remembered row: the user types another value.
        roteiro([&](QDialog &dlg) -> int {
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            naTela(dlg);
            // Row 0 is the remembered criterion; its value, marker words included, is typed over.
            digitarNaCelula(f.DBCtrlGrid1, 0, 3, QStringLiteral("Túnel"));
            QTest::mouseClick(f.B_OK, Qt::LeftButton);
            return dlg.result();
        });
        QTest::mouseClick(lista.B_Filtro, Qt::LeftButton);
        QVERIFY2(Dialogs::shownTexts().isEmpty(), qPrintable(Dialogs::shownTexts().join(QLatin1Char('\n'))));
        // Row 5 is "Túnel". The first filter's condition must be gone, since both together would
        // leave no row.
        QCOMPARE(codigos(), QStringLiteral("5"));
        // The ordering part came through both filters whole.
        if (ordenada)
            QCOMPARE(lista.MainTable->sql().mid(lista.MainTable->sql().size() - 2),
                     (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"codigo\""}));
    }

    // On a station set to Spanish or English the search dialogs (their operators too) and the
    // filter dialog of a list speak that language, and so does the filter's refusal. The column
    // titles are the caller's query's, data to these dialogs.
    void dialogosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("contendo");
        QTest::addColumn<QString>("erroCriterio");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Contiene") << QStringLiteral("¡Error en el criterio de selección!");
        QTest::newRow("English") << 3 << QStringLiteral("Contains") << QStringLiteral("Error in the selection criteria!");
    }
    void dialogosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, contendo);
        QFETCH(QString, erroCriterio);
        // Built before the dialogs, so that they are created in the language under test; a
        // catalogue that did not load stops the test here.
        test::TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        // These titles come from the query and stay in Portuguese, so they are passed as texts to
        // accept.
        const QStringList colunas{QStringLiteral("Código"), QStringLiteral("Descrição")};
        // Gathers the texts from every dialog, so one failure at the end names them all.
        QStringList fora;

        TF_PesquisaGlobal5 d5;
        roteiro([&](QDialog &d) -> int {
            d.show();
            fora << textos.foraDoCatalogo(&d, colunas);
            return int(QDialog::Rejected);
        });
        d5.Open(kCamaras, 1, 2, 3, pgStyle::pgWordSearch);
        // the operator chosen in the language still searches by its own meaning
        TF_PesquisaGlobal2 d2;
        // The operators are already in the language once the dialog is built, before Open.
        QCOMPARE(d2.ComboBox2->itemText(0), contendo);
        int achadas = -1;
        roteiro([&](QDialog &d) -> int {
            d.show();
            fora << textos.foraDoCatalogo(&d, colunas);
            digitarEnter(d2.Word_Search, QStringLiteral("fria"));
            achadas = d2.Query->isActive() ? d2.Query->recordCount() : -1;
            return int(QDialog::Rejected);
        });
        d2.Open(kCamaras, 1, 2, 1, pgStyle::pgWordSearch);
        // "fria" is in two descriptions, so the translated first operator still means "contains".
        QCOMPARE(achadas, 2);


        TF_FiltroGlobal2::registrar();
        TF_EntryGrid5 lista;
        abrirListaDeCamaras(lista);
        roteiro([&](QDialog &dlg) -> int {
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            f.show();
            // Looked at before a criterion is inserted, so this covers the dialog's own texts.
            fora << textos.foraDoCatalogo(&f, colunas);
            f.B_Insere->click();
            f.Q_Criterio->edit();
            f.Q_Criterio->setValue(QStringLiteral("OPERADOR"), QStringLiteral("IGUAL"));
            // A new criterion starts on the code column, a number, so this text brings out the
            // refusal message.
            f.Q_Criterio->setValue(QStringLiteral("VALOR1"), QStringLiteral("1 or 1=1"));
            f.Q_Criterio->post();
            return int(QDialog::Accepted);
        });
        lista.B_Filtro->click();

        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(Dialogs::shownTexts(), QStringList{erroCriterio});
    }

    // In Spanish or English the criteria grid shows the connector and the operators in that
    // language and its drop-down offers them so; the operator the user picks by its shown name
    // still filters by its meaning.
    void filtroNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("igual");
        QTest::addColumn<QString>("contendo");
        // The Spanish word for equality is spelled as the Portuguese one, so here contendo is the
        // operator that shows the translation.
        QTest::newRow("es") << 2 << QStringLiteral("IGUAL") << QStringLiteral("CONTIENE");
        QTest::newRow("en") << 3 << QStringLiteral("EQUAL") << QStringLiteral("CONTAINS");
    }
    void filtroNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, igual);
        QFETCH(QString, contendo);
        test::TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        TF_FiltroGlobal2::registrar();
        TF_EntryGrid5 lista;
        abrirListaDeCamaras(lista);
        QStringList fora;
        QString novo;
        QString escolhido;
        roteiro([&](QDialog &dlg) -> int {
            auto &f = static_cast<TF_FiltroGlobal2 &>(dlg);
            naTela(dlg);
            QTest::mouseClick(f.B_Insere, Qt::LeftButton);
            // Columns 0 and 2 are the connector and the operator. Column 1 holds the field title,
            // which is data and not checked.
            fora << textos.celulasForaDoCatalogo(f.DBCtrlGrid1, {0, 2});
            // Taken before any choice: a new row comes with the equality operator, shown in the
            // language.
            novo = f.DS_Criterio->index(0, 2).data().toString();
            escolherNaCelula(f.DBCtrlGrid1, 0, 1, QStringLiteral("Descrição"));
            // The choice is made by the translated name, and all entries offered are checked
            // against the catalogue as well.
            fora << textos.foraDoCatalogo(escolherNaCelula(f.DBCtrlGrid1, 0, 2, contendo));
            // Opened for its entries: no connector is named, so the empty text is what is looked
            // up.
            fora << textos.foraDoCatalogo(escolherNaCelula(f.DBCtrlGrid1, 0, 0, QString()));
            // Read once the click on the connector cell has taken the focus from the operator's
            // editor.
            escolhido = f.DS_Criterio->index(0, 2).data().toString();
            // Typed with the capital of the stored texts, "Câmara Fria 1" and "Câmara Fria 2".
            digitarNaCelula(f.DBCtrlGrid1, 0, 3, QStringLiteral("Fria"));
            QTest::mouseClick(f.B_OK, Qt::LeftButton);
            return dlg.result();
        });
        QTest::mouseClick(lista.B_Filtro, Qt::LeftButton);
        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(novo, igual);
        QCOMPARE(escolhido, contendo);
        QVERIFY2(Dialogs::shownTexts().isEmpty(), qPrintable(Dialogs::shownTexts().join(u'\n')));
        QStringList codigos;
        for (int r = 0; r < lista.MainTable->recordCount(); ++r)
            codigos << lista.MainTable->valueAt(r, 0).toString();
        // Both chambers pass, so the operator picked as CONTIENE or CONTAINS was applied as
        // "contains"; equality with "Fria" would have found none.
        QCOMPARE(codigos, (QStringList{"1", "2"}));
    }
};

// The dialogs are widgets, so this one needs the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestSearchDialogs)
#include "tst_TF_PesquisaGlobal5.moc"

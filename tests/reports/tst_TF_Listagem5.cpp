/*
 * Drives the default listing of a list screen from the grid's layout down to the PDF that reaches
 * a print queue. Some tests build a TF_Listagem5 directly with CriaRelatorio and compare its bands
 * with the grid; the others click the screen's print button and let a scripted runner play the
 * user in the preview and the printer dialog. A test gets its own database and connection from
 * init, and failures caught by Guard land in one shared list that is checked after the click.
 * Printed results are read back with command-line PDF tools, which must be on the path.
 */
#include "ServidorImpressaoTeste.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/TF_EntryGrid5.h"
#include "forms/widgets/TNumEdit.h"
#include "reports/ImpressoraAtual.h"
#include "reports/TF_Listagem5.h"
#include "reports/TF_Preview.h"

#include <QBuffer>
#include <QHeaderView>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableView>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <numeric>

using namespace zorla;
using zorla::test::ServidorImpressaoTeste;

namespace {

const char *const kColunas[] = {"ID", "NOME", "VALOR", "DATA", "ATIVO"};

// A list screen over t_item whose grid the default listing prints.
class ListaItens : public TF_EntryGrid5
{
public:
    QTableView *grade;
    explicit ListaItens(const QList<int> &larguras = {})
    {
        setNomeTela(QStringLiteral("ListaItens"));
        // The document name is built from this title: "Itens" becomes "Listagem Itens" in the
        // preview, on paper and in the print job, so the printing tests depend on it.
        setWindowTitle(QStringLiteral("Itens"));
        // Ordering by id fixes the record numbers used in the checks: record 0 is Carlos, 1 is Ana
        // and 2 is Bruno.
        MainTable->setSql(QStringLiteral("select * from (\n  select id, nome, valor, data, ativo from t_item\n) x\n"
                                         "/* Clausula ORDER BY */\nORDER BY x.id"));
        DS_MainTable->addColumn(QStringLiteral("ID"), QStringLiteral("Código"));
        DS_MainTable->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        // The comma in the pattern stands for the locale's grouping sign and the point for its
        // decimal sign, so under the Brazilian locale 1234.5 shows as "1.234,50".
        DS_MainTable->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")).displayFormat = QStringLiteral("#,##0.00");
        DS_MainTable->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
        DS_MainTable->addCheckBoxColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), true, false);
        grade = new QTableView(Panel_Client);
        // The model goes in before the widths because a header without a model has no sections to
        // resize. Widths are matched by column number, and a list shorter than the five columns
        // leaves the rest at the view's default.
        grade->setModel(DS_MainTable);
        for (int i = 0; i < larguras.size(); ++i)
            grade->setColumnWidth(i, larguras.at(i));
        (new QVBoxLayout(Panel_Client))->addWidget(grade);
        // Printing starts from this member, not from the widget in the layout, so a test can swap
        // in another view after construction.
        Grid = grade;
    }
};

// Feeds the PDF to the tool through standard input and returns the text after "chave:" on the
// first line that starts with it. The colon is part of the match, so a longer key with the same
// beginning is not taken. An empty string means the key was not found or the tool gave no output.
QString pdfinfo(const QByteArray &pdf, const QString &chave)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-")});
    p.waitForStarted();
    p.write(pdf);
    // The tool reads its input up to the end, so without closing the channel it would go on
    // waiting for data and waitForFinished would run into its timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.startsWith(chave + u':'))
            return l.mid(chave.size() + 1).trimmed();
    return QString();
}

// Counts the images in the PDF, or returns -1 when the temporary file can't be created, which
// matches neither expected count. With one image the tool prints three lines, so 3 - 2 = 1. Empty
// output still splits into one empty part, and qMax turns 1 - 2 into 0.
int imagensPdf(const QByteArray &pdf)
{
    QTemporaryFile f;
    if (!f.open())
        return -1;
    f.write(pdf);
    // Closing flushes the bytes to disk before the other process opens the file. The file itself
    // stays until `f` goes out of scope, after the tool has finished.
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
    p.waitForFinished();
    // Two heading lines, then one line per image.
    return qMax(0, int(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2);
}

} // namespace

class Listagem5Test : public QObject
{
    Q_OBJECT
private:
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, as it does in cleanup.
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;
    // Raw texts of the failures that Guard caught. An exception thrown behind a button click does
    // not reach the test function, so a test has to look here to notice it.
    QStringList falhas;

    void executar(const QString &sql)
    {
        Query q(*conexao);
        q.setSql(sql);
        q.exec();
    }

    // What the user does once the list's "&Imprime" shows the listing: looks at the preview
    // (`naPrevia`), prints it with Ctrl+P on the printer the printer dialog offers, and leaves.
    void imprimirPelaPrevia(const std::function<void(TF_Preview &)> &naPrevia)
    {
        // The runner outlives this call, so it holds its own copy of the callback. It is also
        // entered twice in one print: Ctrl+P inside the preview opens the printer dialog, which
        // comes back to this lambda and takes the second branch while the first is still running.
        ExecucaoModal::setRunner([naPrevia](QDialog &d) {
            if (auto *previa = qobject_cast<TF_Preview *>(&d)) {
                d.show();
                if (!QTest::qWaitForWindowExposed(&d))
                    return int(QDialog::Rejected);
                // The callback runs before Ctrl+P, so a change it makes, such as removing the logo
                // from the database, is already in place when the printing starts.
                naPrevia(*previa);
                QTest::keyClick(previa->NumEdit1, Qt::Key_P, Qt::ControlModifier);
                QTest::keyClick(previa->NumEdit1, Qt::Key_Escape);
                return d.result();
            }
            if (qobject_cast<QPrintDialog *>(&d)) {
                d.show();
                QTest::keyClick(&d, Qt::Key_Return);
                return d.result();
            }
            // A dialog of another kind is turned down at once, so it can't block the run waiting
            // for a user.
            return int(QDialog::Rejected);
        });
    }

private slots:
    void initTestCase()
    {
        // The expected texts, such as "1.234,50" and "01/03/2026", are in the Brazilian format and
        // must not depend on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Guard::setHandler([this](const DescricaoFalha &f) { falhas << f.textoBruto; });
        // Installed once for the whole run. The tests that click B_Print count on it to get this
        // listing, while those that call CriaRelatorio build their own.
        TF_Listagem5::instalarNaListaPadrao();
    }

    void init()
    {
        db = std::make_unique<test::TestDatabase>(QStringLiteral("listagem5"));
        db->exec(QStringLiteral("create table t_item (id integer primary key, nome varchar(40), valor numeric(12,2), "
                                "data date, ativo boolean)"));
        // The rows cover the display cases: a value with grouping and one decimal digit, both
        // states of the check box, and a null date that must print as empty text.
        db->exec(QStringLiteral("insert into t_item values (1, 'Carlos', 1234.5, '2026-03-01', true), "
                                "(2, 'Ana', 20, '2026-03-02', false), (3, 'Bruno', 30, null, true)"));
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
        // These outlive a single test, so what an earlier one left behind is cleared before the
        // next begins.
        falhas.clear();
        Dialogs::clearShown();
        ExecucaoModal::setRunner(nullptr);
        ImpressoraAtual::limpar();
    }

    void cleanup()
    {
        // Runners set by the tests hold references to local variables that are gone by now, so the
        // runner is removed before a later dialog could call it.
        ExecucaoModal::setRunner(nullptr);
        conexao.reset();
        db.reset();
    }

    // Captions, widths, order and alignment as the grid shows them, per kind of grid.
    void columnsFollowTheGrid_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("alinhamentos"); // ID NOME VALOR DATA ATIVO: L or R
        QTest::newRow("plain grid: numbers right, texts and dates left") << int(TF_Listagem5::Grade::Simples) << "RLRLL";
        QTest::newRow("table view: texts and dates right as well") << int(TF_Listagem5::Grade::TabelaView) << "RRRRL";
        QTest::newRow("banded view: as the table view") << int(TF_Listagem5::Grade::BandedView) << "RRRRL";
    }

    // Checks the listing against a grid whose visual order differs from its model order, so that a
    // listing which followed the model would be noticed. Headings and details are compared
    // separately because they sit in different bands and must line up.
    void columnsFollowTheGrid()
    {
        QFETCH(int, tipo);
        QFETCH(QString, alinhamentos);
        ListaItens lista({50, 120, 80, 90, 40});
        lista.show();
        // The user moved "Nome" to the front and hid nothing.
        lista.grade->horizontalHeader()->moveSection(1, 0);
        TF_Listagem5 l;
        QVERIFY(l.CriaRelatorio(lista.grade, TF_Listagem5::Grade(tipo)));
        QCOMPARE(l.colunas(), (QStringList{"Nome", "Código", "Valor", "Data", "Ativo"}));
        QCOMPARE(l.registros, 3);
        QCOMPARE(l.orientacao(), QPageLayout::Portrait);
        const auto &titulos = l.cabecalhoColunas.elementos;
        const auto &dados = l.detalhe.elementos;
        // The left edges are running sums of the widths in visual order: 0, then 0 + 120 = 120,
        // 120 + 50 = 170, 170 + 80 = 250 and 250 + 90 = 340.
        const QList<int> esquerda{0, 120, 170, 250, 340};
        const QList<int> largura{120, 50, 80, 90, 40};
        // The letters come in model order and are rearranged to the visual one by swapping the
        // first two: "RLRLL" becomes "LRRLL", with "Nome" left-aligned in front and "Código"
        // right-aligned after it.
        const QString ordem = QString(alinhamentos.at(1)) + alinhamentos.at(0) + alinhamentos.mid(2);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(titulos.at(i).geometria.left(), double(esquerda.at(i)));
            QCOMPARE(titulos.at(i).geometria.width(), double(largura.at(i)));
            QCOMPARE(dados.at(i).geometria.left(), titulos.at(i).geometria.left());
            QCOMPARE(dados.at(i).geometria.width(), titulos.at(i).geometria.width());
            const Qt::Alignment a = ordem.at(i) == u'R' ? Qt::AlignRight : Qt::AlignLeft;
            QCOMPARE(titulos.at(i).alinhamento, a);
            QCOMPARE(dados.at(i).alinhamento, a);
            QVERIFY(titulos.at(i).negrito);
        }
        // Values as the data-bound texts show them.
        QCOMPARE(l.valor(0, dados.at(0)), QStringLiteral("Carlos"));
        QCOMPARE(l.valor(0, dados.at(2)), QStringLiteral("1.234,50"));
        QCOMPARE(l.valor(0, dados.at(3)), QStringLiteral("01/03/2026"));
        QCOMPARE(l.valor(2, dados.at(3)), QString());
        // Both rules are off in the listing.
        QVERIFY(!l.ShapeCabecalho().habilitado);
        QVERIFY(!l.ShapeRodape().habilitado);
    }

    // The rows add up to 700, 900, 1500 and 1500 pixels. In the third, 100 + 500 fits, adding 600
    // would make 1200 and is refused, and 200 and 100 still go in for a total of 900. In the
    // fourth, the four kept columns need just 400, yet the page stays landscape: the orientation
    // follows the whole grid, not what is left after dropping.
    void wideGridTurnsLandscapeAndDropsWhatDoesNotFit_data()
    {
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<QStringList>("colunas");
        QTest::newRow("fits a portrait page") << QList<int>{100, 200, 200, 100, 100} << false
                                              << QStringList{"Código", "Nome", "Valor", "Data", "Ativo"};
        QTest::newRow("wider than portrait turns landscape, all kept")
            << QList<int>{100, 300, 200, 200, 100} << true << QStringList{"Código", "Nome", "Valor", "Data", "Ativo"};
        QTest::newRow("still too wide: that column left out, later narrow ones kept")
            << QList<int>{100, 500, 600, 200, 100} << true << QStringList{"Código", "Nome", "Data", "Ativo"};
        QTest::newRow("a column wider than a landscape page alone")
            << QList<int>{1100, 100, 100, 100, 100} << true << QStringList{"Nome", "Valor", "Data", "Ativo"};
    }

    void wideGridTurnsLandscapeAndDropsWhatDoesNotFit()
    {
        QFETCH(QList<int>, larguras);
        QFETCH(bool, paisagem);
        QFETCH(QStringList, colunas);
        ListaItens lista(larguras);
        lista.show();
        TF_Listagem5 l;
        // Read before CriaRelatorio because the footer items are moved while the report is built.
        // This is the portrait position that the shift is measured from.
        const double emissaoRetrato = l.rodapePagina.elemento(QStringLiteral("QRLabel5"))->geometria.left();
        QVERIFY(l.CriaRelatorio(lista.grade));
        QCOMPARE(l.orientacao(), paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        QCOMPARE(l.colunas(), colunas);
        for (const auto &e : l.detalhe.elementos)
            QVERIFY(e.geometria.right() <= l.larguraBanda());
        // The footer's date and page items follow the wider band; the company text stays.
        const double deslocamento = paisagem ? TF_Listagem5::deslocamentoPaisagem : 0;
        // Being shifted is not enough: the moved items must still end inside the band, whichever
        // orientation was chosen.
        for (const char *nome : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
            QVERIFY(l.rodapePagina.elemento(QLatin1String(nome))->geometria.right() <= l.larguraBanda());
        QCOMPARE(l.rodapePagina.elemento(QStringLiteral("QRLabel5"))->geometria.left(), emissaoRetrato + deslocamento);
        QCOMPARE(l.rodapePagina.elemento(QStringLiteral("QRLabel4"))->geometria.left(), 0.0);
    }

    // A view without a model stands in for the screen's grid. The click must end quietly, with no
    // failure recorded and no dialog opened; the runner counts modal dialogs of whatever kind, not
    // just previews.
    void gridWithoutDatasetPreviewsNothing()
    {
        ListaItens lista;
        QTableView semDados;
        lista.Grid = &semDados;
        lista.show();
        int previas = 0;
        ExecucaoModal::setRunner([&](QDialog &) {
            ++previas;
            return 0;
        });
        QTest::mouseClick(lista.B_Print, Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(previas, 0);
    }

    // The list's "&Imprime" previews the listing; Ctrl+P in the preview prints it on the queue.
    // The company logo is read once: removing it after the preview does not take it off paper.
    void listingPreviewedAndPrinted_data()
    {
        QTest::addColumn<bool>("comLogo");
        QTest::addColumn<QList<int>>("larguras");
        QTest::newRow("company logo, portrait") << true << QList<int>{60, 150, 90, 90, 50};
        // The widths add up to 1210. After 60 + 500 + 300 = 860 the second 300 would reach 1160,
        // more than a landscape page holds, so "Data" is dropped and is absent from the texts
        // looked for below.
        QTest::newRow("no logo, wide grid on landscape paper") << false << QList<int>{60, 500, 300, 300, 50};
    }

    void listingPreviewedAndPrinted()
    {
        QFETCH(bool, comLogo);
        QFETCH(QList<int>, larguras);
        ServidorImpressaoTeste servidor;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        {
            Query q(*conexao);
            q.setSql(QStringLiteral("insert into zorla_fis.empresa (codigo_empresa, razao_social, logotipo) "
                                    "values (951, 'Frigorífico Teste', :logo)"));
            // An invalid QVariant stores a null logo, the case in which the paper must carry no
            // image.
            q.setParam(QStringLiteral("logo"), comLogo ? QVariant(png) : QVariant());
            q.exec();
        }
        executar(QStringLiteral("call pkg_zorla.set_empresa(951)"));

        ListaItens lista(larguras);
        lista.show();
        QString titulo;
        int paginas = 0;
        imprimirPelaPrevia([&](TF_Preview &previa) {
            titulo = previa.relatorio() ? previa.relatorio()->nomeDocumento() : QString();
            paginas = previa.totalPaginas();
            // Runs while the preview is open and before the print key, so an image found in the
            // PDF can't come from a second read of the database.
            executar(QStringLiteral("update zorla_fis.empresa set logotipo = null where codigo_empresa = 951"));
        });
        // Taken before the click: read later, it could already be the number of the job the test
        // is about to wait for.
        const int antes = servidor.ultimoTrabalho();
        QTest::mouseClick(lista.B_Print, Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(titulo, QStringLiteral("Listagem Itens"));
        QCOMPARE(paginas, 1);

        const auto t = servidor.esperarTrabalho(servidor.filaRelatorios(), antes);
        QVERIFY(t.concluido);
        QCOMPARE(t.titulo, QStringLiteral("Listagem Itens"));
        const QString texto = ServidorImpressaoTeste::textoPdf(t.saida);
        for (const QString &trecho : {QStringLiteral("Listagem Itens"), QStringLiteral("Código"), QStringLiteral("Nome"),
                                      QStringLiteral("Carlos"), QStringLiteral("Bruno"), QStringLiteral("1.234,50"),
                                      QStringLiteral("ZORLA - Sistemas Corporativos"), QStringLiteral("Emissão:"),
                                      QStringLiteral("Página:")})
            QVERIFY2(texto.contains(trecho), qPrintable(trecho + QStringLiteral(" missing in:\n") + texto));
        // The tool reports the size as "width x height pts", so "595 x 842 pts (A4)" splits into
        // 595 at index 0, "x" at 1 and 842 at 2, which is portrait.
        const QStringList tamanho = pdfinfo(t.saida, QStringLiteral("Page size")).split(u' ');
        QVERIFY(tamanho.size() >= 3);
        const bool paisagem = tamanho.at(0).toDouble() > tamanho.at(2).toDouble();
        const int soma = std::accumulate(larguras.begin(), larguras.end(), 0);
        // The two data rows add up to 440 and 1210, one on each side of the limit; a sum of
        // exactly 718 would still be portrait.
        QCOMPARE(paisagem, soma > 718);
        QCOMPARE(imagensPdf(t.saida), comLogo ? 1 : 0);
    }

    // A right-aligned value wider than its cell is cut at the cell's right edge, so its beginning
    // is read: on paper the text starts at the cell's left and nothing of it shows beyond the
    // cell. (Cut at the left, "1.234.567.890,12" read "890,12".) The text keeps its position in
    // the PDF however it is clipped, so where it starts comes from its box and what shows beyond
    // the cell from the page painted as an image.
    void wideRightAlignedValueShowsItsBeginning()
    {
        ServidorImpressaoTeste servidor;
        // With ten digits before the decimal sign and two after, this is as long a value as
        // numeric(12,2) can hold.
        executar(QStringLiteral("insert into t_item values (4, 'Zeca', 1234567890.12, null, true)"));
        // "Valor" (a number: right-aligned) narrower than its value, and the grid's last column,
        // so only blank paper lies to its right.
        ListaItens lista({50, 120, 30, 90, 40});
        lista.show();
        // The model column "Valor" goes to the last visual place, after 50 + 120 + 90 + 40 = 300
        // pixels, so its cell starts 300 pixels into the band.
        lista.grade->horizontalHeader()->moveSection(2, 4);
        QRectF celula; // points on the page
        imprimirPelaPrevia([&](TF_Preview &previa) {
            if (auto *l = dynamic_cast<TF_Listagem5 *>(previa.relatorio())) {
                const QRectF area = l->pagina.paintRect(QPageLayout::Point);
                // Bands are measured in pixels and the PDF tools answer in points, 72 to the inch,
                // so the cell is converted before the two are compared.
                const double pt = 72.0 / RelatorioBandas::pixelsPorPolegada;
                // The cell is found by its look, not by its position: of the widths given above
                // just "Valor" has 30. Vertical position and height stay at 0 because the test
                // needs the horizontal extent alone.
                for (const auto &e : l->detalhe.elementos)
                    if (e.alinhamento == Qt::AlignRight && e.geometria.width() == 30)
                        celula = QRectF(area.left() + e.geometria.left() * pt, 0, e.geometria.width() * pt, 0);
            }
        });
        const int antes = servidor.ultimoTrabalho();
        QTest::mouseClick(lista.B_Print, Qt::LeftButton);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // Guards against a callback that found no cell, which would leave the rectangle empty and
        // the later comparisons without meaning. Width is tested because the height is 0 even when
        // the cell was found.
        QVERIFY(celula.width() > 0);
        const auto t = servidor.esperarTrabalho(servidor.filaRelatorios(), antes);
        QVERIFY(t.concluido);

        QTemporaryFile pdf;
        QVERIFY(pdf.open());
        pdf.write(t.saida);
        pdf.close();
        // The value's box: <word xMin=".." yMin=".." xMax=".." yMax="..">1.234.567.890,12</word>
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf.fileName(), QStringLiteral("-")});
        QVERIFY(texto.waitForFinished(30000));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                              "yMax=\"([0-9.]+)\">1\\.234\\.567\\.890,12</word>"))
                .match(QString::fromUtf8(texto.readAllStandardOutput()));
        QVERIFY2(m.hasMatch(), "the value is not on the page");
        const double xMin = m.captured(1).toDouble();
        const double yMin = m.captured(2).toDouble();
        const double xMax = m.captured(3).toDouble();
        const double yMax = m.captured(4).toDouble();
        // Makes sure the case is a real one: a value that fitted its cell would pass the remaining
        // checks without being clipped.
        QVERIFY2(xMax - xMin > celula.width(), "the value fits its cell: nothing to cut");
        // The tolerance is uneven, half a point to the left for rounding and three to the right,
        // which leaves room for a small inner margin.
        QVERIFY2(xMin >= celula.left() - 0.5 && xMin <= celula.left() + 3,
                 qPrintable(QStringLiteral("the value starts at %1 pt, its cell at %2 pt").arg(xMin).arg(celula.left())));

        // One pixel per point: beyond the cell's right edge the value's line is blank paper.
        QTemporaryDir pasta;
        QProcess imagem;
        // At 72 dots per inch a point is a pixel, so the box coordinates index the image directly.
        // With -singlefile the output gets no page number and is named p.pgm.
        imagem.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                                  QStringLiteral("-singlefile"), pdf.fileName(),
                                                  pasta.filePath(QStringLiteral("p"))});
        QVERIFY(imagem.waitForFinished(30000));
        const QImage pagina(pasta.filePath(QStringLiteral("p.pgm")));
        QVERIFY(!pagina.isNull());
        int tinta = 0;
        // Scans just the value's own text line, from two pixels past the cell, so that smoothing
        // at the edge isn't counted, to two past the end of the unclipped text. A gray below 200
        // counts as ink, and the bounds keep the scan inside the image.
        for (int y = int(yMin); y <= int(yMax) && y < pagina.height(); ++y)
            for (int x = int(celula.right()) + 2; x <= int(xMax) + 2 && x < pagina.width(); ++x)
                tinta += qGray(pagina.pixel(x, y)) < 200;
        QCOMPARE(tinta, 0);
    }
};

QTEST_MAIN(Listagem5Test)
#include "tst_TF_Listagem5.moc"

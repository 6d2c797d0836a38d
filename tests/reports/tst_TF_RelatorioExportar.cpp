/*
 * Runs the report exports of TF_Print_Form5 against a temporary database and folder, then reads
 * the written files back to judge them. Spreadsheets are unpacked with the unzip program and their
 * XML parts parsed into maps, so the assertions look at stored cell types, values and styles.
 * Questions the export asks are answered in advance through Dialogs::setNextAnswer, which
 * therefore comes before the call that asks, and the dialogs shown are compared afterwards. The
 * database, folder and dialog state are set up anew for every test function and data row.
 */
#include "ServidorImpressaoTeste.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "reports/ReportPainter.h"
#include "reports/TF_Print_Form5.h"
#include "reports/TF_RelatorioExportar.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <unistd.h>

using namespace zorla;
using zorla::test::ServidorImpressaoTeste;

namespace {

// The -p option makes unzip write only the bytes of the named part to standard output, so the
// result can go straight to an XML parser. The exit status is not looked at: if the archive or
// part is absent the result is empty, and the maps built from it come out empty too.
QByteArray daPasta(const QString &xlsx, const QString &parte)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// What a cell stores rather than what a spreadsheet program would display. The style is only an
// index and needs formatosDosEstilos to become a number format.
struct Celula
{
    QString tipo;  // "s" shared string, "" number
    QString valor;
    // Zero-based position in the cellXfs list. A cell without the attribute also ends up as 0, the
    // default style.
    int estilo = 0;
};

// Cells of the first sheet by reference ("A1"), shared strings resolved into valor.
QMap<QString, Celula> celulas(const QString &xlsx)
{
    // Cells point into this list by position, so the order of reading has to be kept. One t
    // element per entry is assumed; a string split into several formatted runs would shift the
    // indexes after it.
    QStringList compartilhadas;
    QXmlStreamReader ss(daPasta(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            compartilhadas << ss.readElementText();
    QMap<QString, Celula> mapa;
    QXmlStreamReader x(daPasta(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            // The entry is created for each c element, even one with no value. A test that says
            // !contains("F2") therefore demands that no cell element was written at all, not
            // merely an empty one.
            mapa[ref].tipo = x.attributes().value(QLatin1String("t")).toString();
            mapa[ref].estilo = x.attributes().value(QLatin1String("s")).toInt();
        } else if (x.name() == QLatin1String("v")) {
            // The v element is nested inside its c element, so ref still names the enclosing cell
            // and its type is already known.
            Celula &c = mapa[ref];
            c.valor = x.readElementText();
            // For type "s" the stored value is an index: 1 is replaced by the second shared
            // string. An index outside the list gives an empty text.
            if (c.tipo == QLatin1String("s"))
                c.valor = compartilhadas.value(c.valor.toInt());
        }
    }
    return mapa;
}

// Number format of each cell style, in style order ("" for General).
QStringList formatosDosEstilos(const QString &xlsx)
{
    // Only custom formats are declared as numFmt elements. They come before cellXfs in the styles
    // part, so the map is complete when the cell styles are read.
    QMap<int, QString> formatos;
    QStringList estilos;
    QXmlStreamReader x(daPasta(xlsx, QStringLiteral("xl/styles.xml")));
    // The xf elements also occur under cellStyleXfs, which cells do not index. Counting those
    // would shift every style number, hence the flag.
    bool emCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            formatos[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                x.attributes().value(QLatin1String("formatCode")).toString();
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            emCellXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            emCellXfs = false;
        else if (emCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
            // Format id 1 is the built-in "0" and has no numFmt element, so it is spelled out
            // here. Other ids without a declaration give an empty text.
            estilos << (id == 1 ? QStringLiteral("0") : formatos.value(id));
        }
    }
    return estilos;
}

// Widths are keyed by the first column number of each col element, counting from 1. A column for
// which the sheet declares no width has no key, which is how a test recognises a default width.
QMap<int, double> largurasColunas(const QString &xlsx)
{
    QMap<int, double> l;
    QXmlStreamReader x(daPasta(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("col"))
            l[x.attributes().value(QLatin1String("min")).toInt()] = x.attributes().value(QLatin1String("width")).toDouble();
    return l;
}

// Days since 30 December 1899 plus the elapsed fraction of the day. For 2026-03-01 14:30:15 that
// is 46082 + 52215/86400, about 46082.60434. This starting day matches Excel's serials from March
// 1900 on, because Excel counts a 29 February 1900 that did not exist.
double serialExcel(const QDateTime &dh)
{
    return QDate(1899, 12, 30).daysTo(dh.date()) + dh.time().msecsSinceStartOfDay() / 86400000.0;
}

// Hidden files are listed so that a temporary file with a leading dot would be noticed. Folders
// are left out, so the ones a test creates itself do not count as leftovers.
QStringList arquivosEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Stands in for the desktop's application. QDesktopServices calls the handler by slot name, which
// is why this has to be a QObject with a slot; the URLs are only collected and nothing is started.
class UrlAberta : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void abrir(const QUrl &url) { urls << url; }
};

// Compared character for character, including the space before the line break.
const QString kPerguntaSobrescrever =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kErroGerar =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");

} // namespace

class RelatorioExportarTest : public QObject
{
    Q_OBJECT
private:
    // Declared ahead of the connection because members are destroyed in reverse order, so the
    // connection goes first here as it does in cleanup().
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<QTemporaryDir> pasta;
    // Raw texts of the failures handed to the Guard handler; emptied before each test.
    QStringList falhas;

    // Typed values as the ERP gives them, with the captions a screen sets.
    std::unique_ptr<DataSet> registros()
    {
        auto ds = std::make_unique<DataSet>(*conexao);
        // The casts in the first select fix the column types, and the bare literals of the second
        // adopt them. 3000000000 is above 2147483647, so it would not survive a 32-bit integer.
        // The tests expect Carlos in sheet row 2 and Ana in row 3, below the headings.
        ds->setSql(QStringLiteral(
            "select 7::integer as codigo, 'Carlos'::varchar as nome, 1234.5::numeric as valor,\n"
            "       date '2026-03-01' as data, timestamp '2026-03-01 14:30:15' as quando,\n"
            "       null::integer as vazio, 3000000000::bigint as grande, true as ativo\n"
            "union all\n"
            "select 8, 'Ana', -0.25, date '2026-03-02', null, null, 1, false"));
        ds->open();
        // Only two fields get a caption. The others keep their upper-case field name as heading,
        // so both cases are covered.
        ds->fieldByName(QStringLiteral("CODIGO")).setDisplayLabel(QStringLiteral("Código"));
        ds->fieldByName(QStringLiteral("VALOR")).setDisplayLabel(QStringLiteral("Valor (kg)"));
        return ds;
    }

    QString arquivo(const QString &nome) const { return pasta->filePath(nome); }

private slots:
    // Qt Test runs this once before the first test. The Brazilian default locale keeps
    // locale-dependent text the same on every machine, for instance the decimal comma. The handler
    // captures this, which lives for the whole run.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Guard::setHandler([this](const DescricaoFalha &f) { falhas << f.textoBruto; });
    }

    // Qt Test calls this before each data row as well, so no row sees the files or records of
    // another. The database has to exist before the connection can ask it for its conninfo. Shown
    // dialogs are cleared because tests compare the complete list.
    void init()
    {
        db = std::make_unique<test::TestDatabase>(QStringLiteral("exportar"));
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
        pasta = std::make_unique<QTemporaryDir>();
        falhas.clear();
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        ExecucaoModal::setRunner(nullptr);
    }

    // Also runs after a failed assertion. The URL handler and the modal runner refer to local
    // variables of the test function, so they must not outlive it. The connection is released
    // before the database it is open on; the folder is replaced by the next init().
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        ExecucaoModal::setRunner(nullptr);
        conexao.reset();
        db.reset();
    }

    void spreadsheetKeepsTypes()
    {
        auto ds = registros();
        // Moves to the second record so that the check after the export proves the position is put
        // back; the export has to visit both records.
        ds->setCurrentRow(1);
        TF_Print_Form5 form;
        Dialogs::setNextAnswer(Dialogs::Answer::No); // do not open it
        form.exportar_excel2(*ds, arquivo(QStringLiteral("itens.xlsx")));
        QCOMPARE(ds->currentRow(), 1);
        QVERIFY(daPasta(arquivo(QStringLiteral("itens.xlsx")), QStringLiteral("xl/workbook.xml"))
                    .contains("<sheet name=\"Relatório\""));
        const auto c = celulas(arquivo(QStringLiteral("itens.xlsx")));
        const QStringList estilos = formatosDosEstilos(arquivo(QStringLiteral("itens.xlsx")));
        // Goes from cell to style index to format code. An absent cell counts as style 0.
        auto formato = [&](const QString &ref) { return estilos.value(c.value(ref).estilo); };
        // Heading row: the fields' display names.
        const QStringList titulos{"Código", "NOME", "Valor (kg)", "DATA", "QUANDO", "VAZIO", "GRANDE", "ATIVO"};
        // Builds the reference from the column letter: i = 2 gives "C1". This works for up to 26
        // columns.
        for (int i = 0; i < titulos.size(); ++i)
            QCOMPARE(c.value(QChar(u'A' + i) + QStringLiteral("1")).valor, titulos.at(i));
        // Integers: whole numbers.
        QCOMPARE(c.value("A2").tipo, QString());
        QCOMPARE(c.value("A2").valor, QStringLiteral("7"));
        QCOMPARE(formato("A2"), QStringLiteral("0"));
        // Compared as text, so a rounded or exponent form such as 3E+09 would fail.
        QCOMPARE(c.value("G2").valor, QStringLiteral("3000000000"));
        // Text stays text.
        QCOMPARE(c.value("B2").tipo, QStringLiteral("s"));
        QCOMPARE(c.value("B3").valor, QStringLiteral("Ana"));
        // Decimals: numbers, not the screen's text.
        QCOMPARE(c.value("C2").tipo, QString());
        // Compared as a number because the same decimal may be spelled in more than one way in the
        // XML.
        QCOMPARE(c.value("C2").valor.toDouble(), 1234.5);
        QCOMPARE(c.value("C3").valor.toDouble(), -0.25);
        // Dates and date-times: date serials with a date format.
        QCOMPARE(c.value("D2").tipo, QString());
        QCOMPARE(c.value("D2").valor.toDouble(), serialExcel(QDateTime(QDate(2026, 3, 1), QTime(0, 0))));
        QCOMPARE(formato("D2"), QStringLiteral("dd/mm/yyyy"));
        // The unit is days, so the tolerance of 1e-6 is about 0.09 seconds. It absorbs rounding of
        // the stored fraction, while an error of one second, about 1.2e-5, still fails.
        QVERIFY(qAbs(c.value("E2").valor.toDouble() - serialExcel(QDateTime(QDate(2026, 3, 1), QTime(14, 30, 15)))) < 1e-6);
        QCOMPARE(formato("E2"), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        // Nulls leave the cell empty.
        QVERIFY(!c.contains("F2"));
        QVERIFY(!c.contains("E3"));
        // Other fields as their text.
        QCOMPARE(c.value("H2").tipo, QStringLiteral("s"));
        // One heading row and two records end at row 3.
        QVERIFY(!c.contains("A4"));
    }

    void closingQuestionOpensTheFile_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("aplicativo");
        QTest::addColumn<int>("aberturas");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("No: nothing opened") << int(Dialogs::Answer::No) << true << 0 << false;
        QTest::newRow("Yes: opened by the desktop's application") << int(Dialogs::Answer::Yes) << true << 1 << false;
        QTest::newRow("Yes, nothing can open it: warning") << int(Dialogs::Answer::Yes) << false << 0 << true;
    }

    void closingQuestionOpensTheFile()
    {
        QFETCH(int, resposta);
        QFETCH(bool, aplicativo);
        QFETCH(int, aberturas);
        QFETCH(bool, aviso);
        UrlAberta planilha;
        // Without this handler the request goes to the platform's own mechanism, and the third
        // data row expects that to fail.
        if (aplicativo)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &planilha, "abrir");
        auto ds = registros();
        TF_Print_Form5 form;
        Dialogs::setNextAnswer(Dialogs::Answer(resposta));
        const QString destino = arquivo(QStringLiteral("itens.xlsx"));
        form.exportar_excel2(*ds, destino);
        const auto mostrados = Dialogs::shown();
        // Checked first because taking the first element of an empty list is not allowed.
        QVERIFY(!mostrados.isEmpty());
        QCOMPARE(mostrados.first().text, QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));
        QCOMPARE(mostrados.first().caption, QStringLiteral(".:: Processo Concluído ::."));
        QCOMPARE(mostrados.first().buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(planilha.urls.size(), aberturas);
        if (aberturas)
            QCOMPARE(planilha.urls.first(), QUrl::fromLocalFile(destino));
        // The question comes alone, or is followed by the warning when the file could not be
        // opened.
        QCOMPARE(mostrados.size(), aviso ? 2 : 1);
        if (aviso) {
            QCOMPARE(mostrados.at(1).kind, Dialogs::Kind::Warning);
            QCOMPARE(mostrados.at(1).caption, QStringLiteral(".:: Advertência ::."));
            QCOMPARE(mostrados.at(1).text, QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                                          "Verifique se algum destes softwares estão instalado!"));
        }
    }

    // The older export: each value typed by how its text reads; widths from headings and values.
    void olderSpreadsheetReadsValuesByTheirText()
    {
        auto ds = std::make_unique<DataSet>(*conexao);
        ds->setSql(QStringLiteral(
            "select '00123'::varchar as codigo, '01/02/2026'::varchar as dia, 'Frigorífico São Luís'::varchar as nome,\n"
            "       2.5::numeric as peso, 'sem uso'::varchar as extra"));
        ds->open();
        ds->fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Razão social do fornecedor"));
        TF_Print_Form5 form;
        const QString destino = arquivo(QStringLiteral("antigo.xlsx"));
        // The 4 limits the export to the first four fields, which leaves out "extra".
        form.exportar_excel(*ds, destino, 4);
        QCOMPARE(Dialogs::shownTexts(), QStringList{kSucesso});
        const auto c = celulas(destino);
        QCOMPARE(c.value("A2").tipo, QString()); // "00123" reads as a number
        // Reading the text as a number drops its leading zeros.
        QCOMPARE(c.value("A2").valor, QStringLiteral("123"));
        QCOMPARE(c.value("B2").tipo, QString()); // "01/02/2026" reads as a date
        // The text is read day first: 1 February 2026, serial 46054, and not 2 January.
        QCOMPARE(c.value("B2").valor.toDouble(), serialExcel(QDateTime(QDate(2026, 2, 1), QTime(0, 0))));
        QCOMPARE(c.value("C2").tipo, QStringLiteral("s"));
        QCOMPARE(c.value("D2").valor.toDouble(), 2.5);
        QVERIFY(!c.contains("E1")); // only the first four fields
        const auto larguras = largurasColunas(destino);
        // "Razão social do fornecedor" (26) + 3 beats the value (20) + 5; short columns keep the default.
        QVERIFY2(larguras.value(3) >= 29 && larguras.value(3) < 30, qPrintable(QString::number(larguras.value(3))));
        // Column A would reach 6 + 3 = 9 by its heading and 5 + 5 = 10 by its value, and no width
        // is written for it.
        QVERIFY(!larguras.contains(1));
    }

    void existingFileAnsweredNoStaysUntouched_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<int>("resposta");
        QTest::newRow("PDF, No") << "pdf" << int(Dialogs::Answer::No);
        QTest::newRow("PDF, Yes replaces it") << "pdf" << int(Dialogs::Answer::Yes);
        QTest::newRow("older spreadsheet, No") << "xlsx" << int(Dialogs::Answer::No);
        QTest::newRow("older spreadsheet, Yes replaces it") << "xlsx" << int(Dialogs::Answer::Yes);
    }

    void existingFileAnsweredNoStaysUntouched()
    {
        QFETCH(QString, formato);
        QFETCH(int, resposta);
        const QString destino = arquivo(QStringLiteral("existente.") + formato);
        const QByteArray antigo("conteúdo anterior que não pode se perder");
        {
            // The inner scope closes the file, so the old content is on disk before the export
            // looks at it.
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(antigo);
        }
        ReportPainter r;
        r.titulo = QStringLiteral("Relatório exportado");
        auto ds = registros();
        TF_Print_Form5 form;
        Dialogs::setNextAnswer(Dialogs::Answer(resposta));
        if (formato == QLatin1String("pdf"))
            form.exportar_pdf(r, destino);
        else
            form.exportar_excel(*ds, destino, 0);
        const auto mostrados = Dialogs::shown();
        QVERIFY(!mostrados.isEmpty());
        QCOMPARE(mostrados.first().text, kPerguntaSobrescrever);
        QCOMPARE(mostrados.first().kind, Dialogs::Kind::Warning);
        QCOMPARE(mostrados.first().buttons, Dialogs::Buttons::YesNo);
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray agora = f.readAll();
        if (resposta == int(Dialogs::Answer::No)) {
            // Byte equality shows that the target was not truncated before the question was
            // answered. The single dialog shows that no success message followed.
            QCOMPARE(agora, antigo);
            QCOMPARE(mostrados.size(), 1);
        } else {
            // A PDF starts with %PDF, and an xlsx file is a zip archive, which starts with PK.
            // Either one proves that the old text was replaced by a file of the right kind.
            QVERIFY(agora.startsWith(formato == QLatin1String("pdf") ? QByteArray("%PDF") : QByteArray("PK")));
            QCOMPARE(Dialogs::shownTexts().last(), kSucesso);
            if (formato == QLatin1String("pdf"))
                QVERIFY(ServidorImpressaoTeste::textoPdf(agora).contains(QStringLiteral("Relatório exportado")));
        }
        // Lists the whole folder, so a temporary or backup file left beside the target fails the
        // test for both answers.
        QCOMPARE(arquivosEm(pasta->path()), QStringList{QFileInfo(destino).fileName()});
    }

    // A file that cannot be written never leaves a piece of itself behind.
    void unwritableTargetLeavesNoPartialFile_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("folder does not exist") << "sem-pasta";
        QTest::newRow("target is a folder") << "pasta";
        QTest::newRow("read-only folder") << "somente-leitura";
    }

    void unwritableTargetLeavesNoPartialFile()
    {
        QFETCH(QString, caso);
        QString destino;
        if (caso == QLatin1String("sem-pasta")) {
            destino = arquivo(QStringLiteral("nao/existe/itens.xlsx"));
        } else if (caso == QLatin1String("pasta")) {
            // Both target names are occupied by folders, since the spreadsheet and the PDF are
            // tried in turn below.
            QVERIFY(QDir(pasta->path()).mkdir(QStringLiteral("itens.xlsx")));
            QVERIFY(QDir(pasta->path()).mkdir(QStringLiteral("itens.xlsx.pdf")));
            destino = arquivo(QStringLiteral("itens.xlsx"));
        } else {
            // Permission bits do not stop root, so the export would succeed and the case would
            // prove nothing.
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders");
            // The folder can still be entered and listed, but no file can be created in it.
            QVERIFY(QFile::setPermissions(pasta->path(), QFile::ReadOwner | QFile::ExeOwner));
            destino = arquivo(QStringLiteral("itens.xlsx"));
        }
        auto ds = registros();
        TF_Print_Form5 form;
        form.exportar_excel2(*ds, destino);
        // The spreadsheet export reports the failure in a message and returns normally, whereas
        // the PDF export below lets a Falha reach its caller. This comparison comes before the PDF
        // call, which may show dialogs of its own.
        QCOMPARE(Dialogs::shownTexts(), QStringList{kErroGerar});
        ReportPainter r;
        if (caso == QLatin1String("pasta"))
            Dialogs::setNextAnswer(Dialogs::Answer::Yes); // "replace" the folder
        QVERIFY_THROWS_EXCEPTION(Falha, form.exportar_pdf(r, destino + QStringLiteral(".pdf")));
        // Gives the write permission back so that the temporary folder can be removed later.
        QFile::setPermissions(pasta->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // isFile() is false both for a missing path and for a folder, so one check fits all three
        // cases.
        QVERIFY(!QFileInfo(destino).isFile());
        QVERIFY(!QFileInfo(destino + QStringLiteral(".pdf")).isFile());
        const QStringList sobra = arquivosEm(pasta->path());
        QVERIFY2(sobra.isEmpty(), qPrintable(sobra.join(u' ')));
    }

    // The export dialog as a user works it: format, path, "&Salvar".
    void exportDialogSaves_data()
    {
        // An empty "criado" means that no file may appear in the folder.
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("criado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty path: message, nothing created")
            << "Excel" << "" << ""
            << "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";
        QTest::newRow("PDF: .pdf added to the path") << "PDF" << "relatorio" << "relatorio.pdf" << kSucesso;
        QTest::newRow("Excel: the records to the path") << "Excel" << "planilha.xlsx" << "planilha.xlsx"
                                                        << "Exportação concluída! \r\nDeseja visualizar a planilha?";
    }

    void exportDialogSaves()
    {
        QFETCH(QString, formato);
        QFETCH(QString, digitado);
        QFETCH(QString, criado);
        QFETCH(QString, mensagem);
        auto ds = registros();
        ReportPainter r;
        r.titulo = QStringLiteral("Relatório exportado");
        TF_Print_Form5 form;
        QString formatoInicial;
        // The runner stores what it sees in these variables and the assertions follow after the
        // export returns. QVERIFY and QCOMPARE leave the function with a bare return, which does
        // not fit a lambda that returns int.
        bool focoNoCaminho = false, barraCerta = false;
        // Receives the dialog in place of the usual modal execution, plays the user's part and
        // returns the dialog's result code.
        ExecucaoModal::setRunner([&](QDialog &d) {
            auto *e = qobject_cast<TF_RelatorioExportar *>(&d);
            if (!e)
                return int(QDialog::Rejected);
            d.show();
            // The simulated keys and clicks depend on a window that is really on screen. If it
            // does not appear, the early return leaves the recorded values unset and the
            // assertions below fail.
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            formatoInicial = e->cxComboFormaExportar->currentText();
            barraCerta = !e->b_detalhe->isVisible() && !e->b_imprime->isVisible()
                         && e->B_Localiza->text() == QLatin1String("&Salvar");
            if (formato == QLatin1String("PDF")) {
                // The box starts at Excel, and one step down reaches PDF.
                QTest::keyClick(e->cxComboFormaExportar, Qt::Key_Down);
            }
            if (!digitado.isEmpty()) {
                // The click gives the field the focus before the path is typed.
                QTest::mouseClick(e->caminho, Qt::LeftButton);
                QTest::keyClicks(e->caminho, pasta->filePath(digitado));
            }
            // Needed for the Excel case, which ends by asking whether to open the file. Other rows
            // may leave the answer unused, so it is discarded after the click.
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            QTest::mouseClick(e->B_Localiza, Qt::LeftButton);
            // Read before the dialog closes, because a closed window no longer holds the focus.
            // With an empty path the focus is expected in the path field.
            focoNoCaminho = e->caminho->hasFocus();
            Dialogs::clearNextAnswers();
            d.close();
            return d.result();
        });
        // Both the records and the painter are passed, as the format chosen in the dialog decides
        // which one is exported.
        form.exportar_relatorio(ds.get(), &r, 0);
        // Comes first so that a recorded failure is reported with its text instead of as a
        // mismatch further down.
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(formatoInicial, QStringLiteral("Excel"));
        QVERIFY(barraCerta);
        QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        // Compares the complete listing, so an extra file fails as surely as a missing one.
        QCOMPARE(arquivosEm(pasta->path()), criado.isEmpty() ? QStringList{} : QStringList{criado});
        if (criado.isEmpty())
            QVERIFY(focoNoCaminho);
    }
};

// Supplies main() with the application object the widgets need. The moc include has to follow the
// class definitions, because classes with Q_OBJECT in a .cpp file get their generated code from
// it.
QTEST_MAIN(RelatorioExportarTest)
#include "tst_TF_RelatorioExportar.moc"

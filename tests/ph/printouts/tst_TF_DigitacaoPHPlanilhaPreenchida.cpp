// The chamber's pH sheets on paper, as a user prints them: openings ticked on the chamber closing
// list, "Imprimir Planilha &Coleta" or "&Imprimir Planilha Preenchida", the dialog's options, then
// "&Imprime" (or "&Visualiza" and the preview's print). Every printout goes through the private
// CUPS scheduler and is read back from the PDF the printer received (pdftotext -layout).
//
// The plant (planilhas_planta.sql), in short: chamber 10 without maturation (animals 1-6, lots 01
// and 02, three halves captured: 5,60 EX twice, 6,50 NR, 5,75 EX; a sanitary slaughter), chamber
// 20 under maturation (lot 03: 5,55 EX, 6,10 NR), chamber 30 without maturation (lot 04: 6,40 and
// 5,20, internal market, so EX, both outside the company's limits), chamber 40 (lot 05, nothing
// captured).
#include "ServidorImpressaoTeste.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/printouts/TF_DigitacaoPHPlanilhaPreenchida.h"
#include "reports/ImpressoraAtual.h"
#include "forms/widgets/TNumEdit.h"
#include "reports/TF_Preview.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <libpq-fe.h>

#include <functional>
#include <memory>

using namespace zorla;
using test::ServidorImpressaoTeste;

namespace {

// What the user sets in the dialog before printing.
struct Opcoes
{
    // Selects the check sheet by ticking CheckBox1. Left false, the record map is printed, and
    // frequenciaPadrao has no effect because imprimir looks at it only together with this flag.
    bool checagem = false;
    // Meant for the record map: the dialog disables the ordering group while the check sheet is
    // ticked, so a click on the status option would change nothing there.
    bool porStatus = false;
    // True matches the state the dialog opens with, so imprimir clicks the box only when this is
    // false; a click for true would clear it.
    bool frequenciaPadrao = true;
    QString destino;          // typed into "Destino" (check sheet)
    bool pelaPrevia = false;  // "&Visualiza", then the preview's "&Imprime"
    // Zero leaves the printer dialog's range alone. Both ends must be set together, since
    // paginaAte is typed in as soon as paginaDe is above zero.
    int paginaDe = 0;         // pages chosen in the preview's printer dialog (0: all)
    int paginaAte = 0;
};

// What one run of imprimir brought back. Printing that failed or never reached the printer leaves
// texto, paginas and pdf empty, so a test checks falhas and then one of these before it reads
// anything into a text being absent.
struct Impresso
{
    QString texto;            // pdftotext -layout; pages split by form feeds
    // Empty parts are skipped because pdftotext ends each page with a form feed; a two-page
    // printout would otherwise count as three.
    QStringList paginas;
    QByteArray pdf;
    QString titulo;
    // Stays at -1 when no preview was opened, which no real page count can equal.
    int paginasPrevia = -1;   // pages the preview showed (pelaPrevia)
    quint64 idas = 0;         // round trips of the session from the dialog's print to its close
};

// One user at the chamber list: the plant loaded, a database session and the list window on it.
// Each test builds its own, so ticks, the logo already read and the session's selection start
// afresh, while the print server is shared by the whole run.
struct Tela
{
    // Used for loading the plant and for changes made behind the list's back. Its statements are
    // not counted in conexao's round trips, which the idas checks rely on.
    test::TestDatabase db;
    // The libpq session under conexao. It is opened and finished by this struct; conexao only
    // borrows it between adoptHandle and detachHandle.
    PGconn *raw = nullptr;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<TF_DigitacaoPH> lista;

    Tela()
    {
        QFile f(test::TestDatabase::sourceDir() + QStringLiteral("/tests/ph/printouts/planilhas_planta.sql"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("planilhas_planta.sql not found");
        db.exec(QString::fromUtf8(f.readAll()));
        // The session runs as the operator role, not as the owner of the test data. The footer
        // expected by umaCamara shows this role's name as the user, so changing the role changes
        // the printed text.
        raw = PQconnectdb(db.conninfoAs(QStringLiteral("zorla_operador"),
                                        test::TestDatabase::demoPassword(QStringLiteral("zorla_operador")))
                              .constData());
        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->adoptHandle(raw);
        // The host sets the session's company; the logo is that company's.
        conexao->execute(QStringLiteral("call pkg_zorla.set_empresa(1)"));
        lista = std::make_unique<TF_DigitacaoPH>(*conexao);
        // The record of shown messages and the prepared answers are static, so what an earlier
        // test left there must go before the list can show anything.
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()))
            qWarning("list window not exposed");
    }
    ~Tela()
    {
        // The order matters. The list works on conexao and goes first; conexao then gives the
        // handle back before it is destroyed, so that PQfinish is the one place that closes the
        // session.
        lista.reset();
        conexao->detachHandle();
        conexao.reset();
        PQfinish(raw);
    }

    // Ticks the print column of the chamber's row with a click, as the user does.
    void marcar(const QString &camara)
    {
        // The click toggles the tick: a second call for the same chamber clears it, which
        // semMarcacao uses. Column 0 holds the chamber's description, so the argument must be the
        // full text camara() builds, not the code.
        DataSetModel *m = lista->DS_MainTable;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data().toString() != camara)
                continue;
            const QModelIndex celula = m->index(r, m->columnOf(QStringLiteral("IMPRIMIR")));
            // Scrolling comes first because visualRect gives a position relative to the viewport;
            // for a row scrolled out of view the click would land outside it.
            lista->cxGrid1->scrollTo(celula);
            QTest::mouseClick(lista->cxGrid1->viewport(), Qt::LeftButton, {},
                              lista->cxGrid1->visualRect(celula).center());
            return;
        }
        QFAIL(qPrintable(QStringLiteral("chamber %1 not on the list").arg(camara)));
    }
    // B_Filtro prints the collection sheet and B_Print the filled one, whatever the first one's
    // name suggests.
    QToolButton *botao(bool preenchida) const { return preenchida ? lista->B_Print : lista->B_Filtro; }
    // The openings under the IN-list key 0 of the list's session.
    QString selecao() const
    {
        // Asks through the list's own connection because the selection belongs to that session.
        // Sorting by description makes the result independent of the order of ticking, and
        // coalesce turns an empty selection into an empty text instead of null.
        Query q(*conexao);
        q.setSql(QStringLiteral("select coalesce(string_agg(c.descricao, ',' order by c.descricao), '')"
                                "  from zorla.clausula_in k join zorla_pec.historico_abertura_camara h"
                                "    on h.id_historico_abertura_camara = k.numero"
                                "  join zorla_mat.camara c on c.id_camara = h.id_camara where k.chave = 0"));
        q.open();
        return q.value(0).toString();
    }
};

// Builds the description the plant gives a chamber; only 20 is a maturation chamber. Chamber 50,
// which aberturaMovidaDepoisDaLista inserts, follows the same pattern. The text has no characters
// special to a regular expression, so it can also be passed to emOrdem as a pattern.
QString camara(int codigo)
{
    return codigo == 20 ? QStringLiteral("CAMARA 20 - MATURACAO")
                        : QStringLiteral("CAMARA %1 - RESFRIAMENTO").arg(codigo);
}

// A click where a user clicks a check box or an option: on its box and label, not on the empty
// rest of a row the layout stretched it over.
void clicar(QAbstractButton *botao)
{
    QStyleOptionButton opcao;
    opcao.initFrom(botao);
    // initFrom copies only the general widget state, such as rectangle, font and direction. The
    // label has to be added by hand, because the style works out the clickable area from the box
    // and the text together.
    opcao.text = botao->text();
    const bool radio = qobject_cast<QRadioButton *>(botao) != nullptr;
    const QRect area = botao->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect,
                                                      &opcao, botao);
    QTest::mouseClick(botao, Qt::LeftButton, {}, area.center());
}

// The texts appear in this order (each after the previous one).
bool emOrdem(const QString &texto, const QStringList &partes)
{
    // Each search starts where the previous match ended, so two patterns can't be satisfied by the
    // same piece of text. After "EX:\s+1\n" has used up its line break, "NR:\s+1\n" is looked for
    // from the next line on. An empty list of patterns is in order.
    qsizetype de = 0;
    for (const QString &p : partes) {
        const QRegularExpressionMatch m = QRegularExpression(p).match(texto, de);
        if (!m.hasMatch())
            return false;
        de = m.capturedEnd();
    }
    return true;
}

// The images of a PDF as `pdfimages -list` lists them, one line each (its two heading lines left out).
QStringList imagensPdf(const QByteArray &pdf)
{
    // pdfimages is given a file name, so the bytes go through a temporary folder that is removed
    // on return. The file is closed before the process starts, otherwise buffered bytes might not
    // be on disk yet.
    QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("p.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
    p.waitForFinished();
    // A PDF without images leaves only the two headings and so gives an empty list. No output at
    // all gives the same, which is why callers also check that something was printed.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
}

} // namespace

// Lets QTest carry an Opcoes in a data column and QFETCH take it out again. It has to stand at
// global scope, after the complete type and before the first use in addColumn.
Q_DECLARE_METATYPE(Opcoes)

class TestPlanilhasPH : public QObject
{
    Q_OBJECT
private:
    // One scheduler serves all tests, so its job numbers run on from test to test; imprimir
    // therefore compares with the last number instead of expecting a fixed one.
    std::unique_ptr<ServidorImpressaoTeste> servidor;
    // Raw texts of the faults that reached Guard's handler. init empties it before each data row,
    // and a test that ends with it non-empty has failed even if a sheet came out.
    QStringList falhas;

    // Prints the openings already ticked on t's list with one of its two buttons, the dialog set
    // as `opcoes` says, and returns what the printer received.
    Impresso imprimir(Tela &t, bool preenchida, const Opcoes &opcoes)
    {
        Impresso r;
        bool dialogoAberto = false;
        // Stands in for the modal loop of each dialog opened from here on. The calls nest: the
        // click on "&Visualiza" runs this again with the preview, whose print runs it once more
        // with the printer dialog. The type of the dialog decides what the simulated user does. It
        // captures locals by reference, so it must be removed before imprimir returns.
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            if (auto *dlg = qobject_cast<TF_DigitacaoPHPlanilhaPreenchida *>(&d)) {
                dialogoAberto = true;
                d.show();
                if (!QTest::qWaitForWindowExposed(&d))
                    return QDialog::Rejected;
                if (opcoes.checagem)
                    clicar(dlg->CheckBox1);
                // Has to follow the click on CheckBox1: until the check sheet is ticked this box
                // is disabled and would ignore the mouse.
                if (opcoes.checagem && !opcoes.frequenciaPadrao)
                    clicar(dlg->chkFrequenciaPadrao);
                if (opcoes.porStatus)
                    clicar(dlg->rdgOrdenarStatus);
                // The field is visible only for the check sheet and turns what is typed into
                // capitals, so "ue/china" is printed as "UE/CHINA".
                if (!opcoes.destino.isEmpty())
                    QTest::keyClicks(dlg->Edit1, opcoes.destino);
                // Counted right around the click, so that what the list and the opening of the
                // dialog cost is left out. The click returns only when printing, with any preview
                // in between, is over, hence the difference covers the whole print.
                const quint64 idas = t.conexao->roundTripCount();
                QTest::mouseClick(opcoes.pelaPrevia ? dlg->B_Visualiza : dlg->B_Imprime, Qt::LeftButton);
                r.idas = t.conexao->roundTripCount() - idas;
                QTest::mouseClick(dlg->B_Sair, Qt::LeftButton);
                return d.result();
            }
            if (auto *previa = qobject_cast<TF_Preview *>(&d)) {
                d.show();
                if (!QTest::qWaitForWindowExposed(&d))
                    return QDialog::Rejected;
                // Read before the print click, while the preview still shows the whole printout; a
                // page range chosen afterwards does not affect it.
                r.paginasPrevia = previa->totalPaginas();
                QTest::mouseClick(previa->B_Imprime, Qt::LeftButton);
                QTest::keyClick(previa->NumEdit1, Qt::Key_Escape);
                return d.result();
            }
            if (qobject_cast<QPrintDialog *>(&d)) {
                // The preview's print asks for the printer: the default one, as it comes.
                d.show();
                QTest::qWaitForWindowExposed(&d);
                if (opcoes.paginaDe > 0) {
                    // "Options >>", "Pages from … to …", the two pages typed over what is there.
                    for (QPushButton *b : d.findChildren<QPushButton *>())
                        if (b->text().contains(QLatin1String(">>")))
                            QTest::mouseClick(b, Qt::LeftButton);
                    auto *faixa = d.findChild<QRadioButton *>(QStringLiteral("printRange"));
                    auto *de = d.findChild<QSpinBox *>(QStringLiteral("from"));
                    auto *ate = d.findChild<QSpinBox *>(QStringLiteral("to"));
                    // Giving up here rejects the printer dialog, so the test fails on a missing
                    // printout instead of quietly printing all pages.
                    if (!faixa || !de || !ate || !faixa->isVisible())
                        return QDialog::Rejected;
                    clicar(faixa);
                    // The upper page is typed first so that the range does not stand reversed on
                    // the way: for pages 2 to 2, a dialog showing 1 to 1 passes through 1 to 2,
                    // not 2 to 1.
                    for (QSpinBox *caixa : {ate, de}) {
                        // Six pixels from the left edge hits the text and not the arrows on the
                        // right, which would step the value. Ctrl+A then selects the old number,
                        // so the typed one replaces it instead of being joined to it.
                        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
                        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(caixa, QString::number(caixa == de ? opcoes.paginaDe : opcoes.paginaAte));
                    }
                }
                QTest::keyClick(&d, Qt::Key_Return);
                return d.result();
            }
            // An unexpected dialog is refused at once, so it can't leave the test waiting for a
            // user.
            return QDialog::Rejected;
        });
        // Must be read before the click, because the job may already be in the queue by the time
        // the click returns.
        const int antes = servidor->ultimoTrabalho();
        QTest::mouseClick(t.botao(preenchida), Qt::LeftButton);
        ExecucaoModal::setRunner(nullptr);
        // Without the dialog, or after a fault, no job can be counted on, so the wait is skipped.
        // idas and paginasPrevia may be filled in already; the printed parts stay empty.
        if (!dialogoAberto || !falhas.isEmpty())
            return r;
        const auto trabalho = servidor->esperarTrabalho(ServidorImpressaoTeste::filaRelatorios(), antes);
        // A job that did not complete is reported as nothing printed, so half a printout is not
        // compared with the expected texts.
        if (!trabalho.concluido)
            return r;
        r.pdf = trabalho.saida;
        r.titulo = trabalho.titulo;
        r.texto = ServidorImpressaoTeste::textoPdf(trabalho.saida);
        r.paginas = r.texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        return r;
    }

private slots:
    void initTestCase()
    {
        // Set before any window exists, for the expected sheets carry Brazilian formats, such as
        // 5,60 with a comma.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Collects the faults so that a test can name them in its own failure message. The handler
        // refers to this object's falhas.
        Guard::setHandler([this](const DescricaoFalha &f) { falhas << f.textoBruto; });
        servidor = std::make_unique<ServidorImpressaoTeste>();
        TF_DigitacaoPHPlanilhaPreenchida::registrar();
    }
    void cleanupTestCase()
    {
        // The hook is static and belongs to the list's class, so it is emptied here, before the
        // print server goes.
        TF_DigitacaoPH::setImpressao({});
        servidor.reset();
    }
    void init()
    {
        // Runs before each data row. A failed QVERIFY leaves its test function at once, possibly
        // with a runner installed that refers to locals already gone; the reset below clears that,
        // and a printer chosen by an earlier row is forgotten too.
        falhas.clear();
        ImpressoraAtual::limpar();
        ExecucaoModal::setRunner(nullptr);
    }

    // One chamber printed: what each sheet must show, row by row the fault it would reveal.
    void umaCamara_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("preenchida");
        QTest::addColumn<Opcoes>("opcoes");
        // Gaps are written as \s+ because the layout mode of pdftotext pads the columns with a
        // varying number of blanks. \n after a number pins down its end, so 2 does not match 27.
        QTest::addColumn<QStringList>("presentes");  // regular expressions
        QTest::addColumn<QStringList>("ausentes");   // regular expressions

        Opcoes mapa;
        Opcoes checagem;
        checagem.checagem = true;
        checagem.destino = QStringLiteral("ue/china");

        // Two animals give four listed halves, yet the total is 2: carcasses are counted, not
        // halves. The absent pattern \d,\d\d would catch any pH value at all.
        QTest::newRow("coleta sem captura: cada meia, lados A e B, pH vazio, status -, so o total de carcacas")
            << 40 << false << mapa
            << QStringList{QStringLiteral("Mapa de Registro de pH em Meia Carcaça"), QStringLiteral("CAMARA 40 - RESFRIAMENTO"),
                           QStringLiteral("05-0011-A\\s+BR000350011\\s+-\\s"), QStringLiteral("05-0011-B\\s+BR000350011\\s+-\\s"),
                           QStringLiteral("05-0012-A\\s+BR000350012\\s+-\\s"), QStringLiteral("05-0012-B\\s+BR000350012\\s+-\\s"),
                           QStringLiteral("TOTAL DE CARCAÇAS:\\s+2\\n"), QStringLiteral("PROCEDIMENTO/FREQUÊNCIA:"),
                           QStringLiteral("Medir o pH de todas as meias carcaças"), QStringLiteral("Inspetor de Qualidade"),
                           QStringLiteral("Supervisor de Qualidade"), QStringLiteral("Garantia de Qualidade"),
                           QStringLiteral("QUILLORA Software\\s+Usuário: zorla_operador\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s+Página 1 de 1")}
            << QStringList{QStringLiteral("TOTAL NA CÂMARA"), QStringLiteral("EX:"), QStringLiteral("\\d,\\d\\d"),
                           QStringLiteral("CAMARA 10")};
        QTest::newRow("coleta de camara com capturas: o pH capturado nao aparece; a meia B sem endereco proprio e listada")
            << 10 << false << mapa
            << QStringList{QStringLiteral("01-0001-A\\s+BR000350001\\s+-\\s"), QStringLiteral("02-0005-B\\s+BR000350005\\s+-\\s"),
                           QStringLiteral("02-0006-B\\s+BR000350006\\s+-\\s"), QStringLiteral("TOTAL DE CARCAÇAS:\\s+7\\n")}
            << QStringList{QStringLiteral("5,60"), QStringLiteral("6,50"), QStringLiteral("TOTAL NA CÂMARA")};
        // Counts animals, not halves: animal 1 has two captured halves and animal 3 one, which
        // gives EX 2. With NR 1 for animal 2 and one sanitary slaughter the chamber total is 2 + 1
        // + 1 = 4. The last absent pattern would reveal a half listed with the dash that stands
        // for no status.
        QTest::newRow("preenchida: so as meias capturadas, pH com virgula, titulo, linhas por classificacao e TOTAL NA CAMARA")
            << 10 << true << mapa
            << QStringList{QStringLiteral("Data Abate:\\s+\\d\\d/\\d\\d/\\d{4}\\s+Câmara:\\s+10\\s+Data/Hora/Abertura:\\s+\\d\\d/\\d\\d/\\d{4} 14:00:00\\s+Sequência Abertura:\\s+1"),
                           QStringLiteral("01-0001-A\\s+BR000350001\\s+5,60\\s+EX"), QStringLiteral("01-0001-B\\s+BR000350001\\s+5,60\\s+EX"),
                           QStringLiteral("01-0002-A\\s+BR000350002\\s+6,50\\s+NR"), QStringLiteral("01-0003-A\\s+BR000350003\\s+5,75\\s+EX"),
                           QStringLiteral("TOTAL DE CARCAÇAS:\\s*\\n"), QStringLiteral("EX:\\s+2\\n"), QStringLiteral("NR:\\s+1\\n"),
                           QStringLiteral("Abate Sanitário:\\s+1\\n"), QStringLiteral("TOTAL NA CÂMARA:\\s+4\\n"),
                           QStringLiteral("MARIA INSPETORA\\s*\\n.*Inspetor de Qualidade")}
            << QStringList{QStringLiteral("01-0002-B"), QStringLiteral("02-0004"), QStringLiteral("\\s-\\n")};
        // Both halves are classified EX, so approval by classification alone would give 2
        // approved. The limits decide here: 0 approved, 2 rejected. The approved line must be
        // there even with 0, while the sanitary line is left out when there is none.
        QTest::newRow("checagem sem maturacao: pH fora dos limites reprova mesmo EX, aprovadas impressa com 0")
            << 30 << true << checagem
            << QStringList{QStringLiteral("Checagem do PH das Carcaças"), QStringLiteral("PSO/PHS"),
                           QStringLiteral("Setor: Quarteio\\s+Data:\\s+\\d\\d/\\d\\d/\\d{4}\\s+Serviço de Inspeção Federal - SIF 1234"),
                           QStringLiteral("CAMARA 30 - RESFRIAMENTO"), QStringLiteral("Número de Carcaças na Câmara:\\s+2\\s"),
                           QStringLiteral("Identificação dos Lotes:\\s+04\\s"),
                           QStringLiteral("0009A\\s+04\\s+6,40"), QStringLiteral("0010A\\s+04\\s+5,20"),
                           QStringLiteral("Número de Carcaças Aprovadas:\\s+0\\s+Destino: UE/CHINA"),
                           QStringLiteral("Número de Carcaças Reprovadas:\\s+2\\s+Destino: Outras Listas e MI")}
            << QStringList{QStringLiteral("Abate Sanitário"), QStringLiteral("Aprovadas:\\s+2")};
        // The counterpart of chamber 30: one carcass of each kind, so 5,55 EX is approved, 6,10 NR
        // is rejected, and the two add up to the chamber's two animals.
        QTest::newRow("checagem com maturacao: aprova so EX, reprova o NR")
            << 20 << true << checagem
            << QStringList{QStringLiteral("0007A\\s+03\\s+5,55"), QStringLiteral("0008A\\s+03\\s+6,10"),
                           QStringLiteral("Número de Carcaças Aprovadas:\\s+1\\s+Destino: UE/CHINA"),
                           QStringLiteral("Número de Carcaças Reprovadas:\\s+1\\s+Destino: Outras Listas e MI")}
            << QStringList{};
        // Four halves are listed but 0001A and 0001B are one carcass: 2 approved (animals 1 and
        // 3), 1 rejected (animal 2, 6,50) and 1 sanitary make the 4 in the chamber. Lot 02 must be
        // missing from the lots because none of its halves was captured.
        QTest::newRow("checagem: abate sanitario por ultimo, destino Outras Listas e MI; pH fora do limite reprovado")
            << 10 << true << checagem
            << QStringList{QStringLiteral("Número de Carcaças na Câmara:\\s+4\\s"),
                           QStringLiteral("Data/Hora/Fechamento:\\s+\\d\\d/\\d\\d/\\d{4} 08:00:00"),
                           QStringLiteral("Identificação dos Lotes:\\s+01\\s"),
                           QStringLiteral("0001A\\s+01\\s+5,60\\s+0001B\\s+01\\s+5,60\\s+0002A\\s+01\\s+6,50\\s+0003A\\s+01\\s+5,75"),
                           QStringLiteral("Número de Carcaças Aprovadas:\\s+2\\s+Destino: UE/CHINA"),
                           QStringLiteral("Número de Carcaças Reprovadas:\\s+1\\s+Destino: Outras Listas e MI"),
                           QStringLiteral("Número de Carcaças Abate Sanitário:\\s+1\\s+Destino: Outras Listas e MI"),
                           QStringLiteral("PSO 008"), QStringLiteral("Inspetor de Qualidade\\s+Garantia da Qualidade\\s+SIF"),
                           QStringLiteral("QUILLORA Software\\s+Usuário: zorla_operador\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\s+Página 1 de 1")}
            << QStringList{QStringLiteral("Identificação dos Lotes:\\s+01\\s+02")};
        // Without pH values nothing can be rejected, so that line must be missing. The 6 approved
        // and 1 sanitary make up the 7 in the chamber, the same total the record map of this
        // chamber shows.
        QTest::newRow("checagem da coleta: todas aprovadas, lotes sem o animal NE")
            << 10 << false << checagem
            << QStringList{QStringLiteral("Número de Carcaças na Câmara:\\s+7\\s"), QStringLiteral("Identificação dos Lotes:\\s+01\\s+02\\s"),
                           QStringLiteral("0001A\\s+01\\s+0002A\\s+01"),
                           QStringLiteral("Número de Carcaças Aprovadas:\\s+6\\s+Destino: UE/CHINA"),
                           QStringLiteral("Número de Carcaças Abate Sanitário:\\s+1\\s+Destino: Outras Listas e MI")}
            << QStringList{QStringLiteral("Reprovadas"), QStringLiteral("\\d,\\d\\d")};
    }
    void umaCamara()
    {
        QFETCH(int, codigo);
        QFETCH(bool, preenchida);
        QFETCH(Opcoes, opcoes);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);

        Tela t;
        t.marcar(camara(codigo));
        const Impresso r = imprimir(t, preenchida, opcoes);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY2(!r.texto.isEmpty(), "nothing printed");
        // The title is the one the print job carries at the scheduler, so this also proves that
        // the right one of the two layouts was sent.
        QCOMPARE(r.titulo, opcoes.checagem ? QStringLiteral("Checagem do PH das Carcaças - PSO/PHS")
                                           : QStringLiteral("Mapa de Registro de pH em Meia Carcaça"));
        for (const QString &p : presentes) {
            // The whole text is logged first, since the failure below names only the pattern that
            // was not found.
            if (!r.texto.contains(QRegularExpression(p)))
                qWarning().noquote() << r.texto;
            QVERIFY2(r.texto.contains(QRegularExpression(p)), qPrintable(p));
        }
        for (const QString &a : ausentes)
            QVERIFY2(!r.texto.contains(QRegularExpression(a)), qPrintable(a));
    }

    // The emission time on the sheets is the ERP server's, whatever zone the station keeps: a
    // station 17 hours ahead of the plant's server must not print tomorrow's date.
    void emissaoNaHoraDoServidor_data()
    {
        QTest::addColumn<bool>("checagem");
        QTest::newRow("record map") << false;
        QTest::newRow("check sheet") << true;
    }

    void emissaoNaHoraDoServidor()
    {
        QFETCH(bool, checagem);
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing; the guard needs the difference to put back exactly what was there. As a scope
        // guard it also runs when a QVERIFY leaves the function early, so the shifted zone does
        // not reach later tests.
        const QByteArray zonaAntes = qgetenv("TZ");
        const auto restaura = qScopeGuard([&] {
            if (zonaAntes.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", zonaAntes);
            tzset();
        });
        // The sign in Etc/GMT names is inverted: GMT-14 means 14 hours ahead of UTC. tzset makes
        // the C library take up the new value, and both come before the list and its session are
        // created.
        qputenv("TZ", "Etc/GMT-14");
        tzset();

        Tela t;
        t.marcar(camara(10));
        const QString formato = QStringLiteral("'DD/MM/YYYY HH24:MI'");
        // The server's minute is taken before and after printing, because the print may cross a
        // minute: one started at 10:59 may carry 11:00. The format stops at the minute, so it is
        // found in the record map's time and also in the check sheet's, which goes on with
        // seconds.
        const QString antes = t.db.scalar(QStringLiteral("select to_char(localtimestamp, %1)").arg(formato));
        Opcoes opcoes;
        opcoes.checagem = checagem;
        const Impresso r = imprimir(t, true, opcoes);
        const QString depois = t.db.scalar(QStringLiteral("select to_char(localtimestamp, %1)").arg(formato));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY2(!r.texto.isEmpty(), "nothing printed");
        QVERIFY2(r.texto.contains(antes) || r.texto.contains(depois), qPrintable(antes + QStringLiteral(" in ") + r.texto));
        // The station's own time, read from the server's clock in the station's zone.
        const QString local = t.db.scalar(QStringLiteral("select to_char(now() at time zone 'Etc/GMT-14', %1)").arg(formato));
        // With the server at 10:00 on the 5th, the station's clock shows 03:00 on the 6th. Finding
        // that text would mean the sheet took its time from the station.
        QVERIFY2(!r.texto.contains(local), qPrintable(local));
    }

    // The record map's ordering: the halves as the sheet lists them, grid after grid.
    void ordenacao_data()
    {
        QTest::addColumn<bool>("porStatus");
        QTest::addColumn<QStringList>("meias");
        QTest::newRow("Lote/Seq./Banda") << false
            << QStringList{QStringLiteral("01-0001-A"), QStringLiteral("01-0001-B"), QStringLiteral("01-0002-A"),
                           QStringLiteral("01-0003-A")};
        // Descending by status puts NR before EX, so the half with 6,50 comes first; the three EX
        // halves keep the order of lot, sequence and half among themselves.
        QTest::newRow("Status: decrescente, depois lote/seq./banda") << true
            << QStringList{QStringLiteral("01-0002-A"), QStringLiteral("01-0001-A"), QStringLiteral("01-0001-B"),
                           QStringLiteral("01-0003-A")};
    }
    void ordenacao()
    {
        QFETCH(bool, porStatus);
        QFETCH(QStringList, meias);
        Tela t;
        t.marcar(camara(10));
        Opcoes o;
        o.porStatus = porStatus;
        const Impresso r = imprimir(t, true, o);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // pdftotext gives the grids side by side, line by line: the n-th half of a line belongs
        // to the n-th grid.
        QList<QStringList> grades;
        // Matches the lot, sequence and half of a record map row, such as 01-0002-A. The animal's
        // BR number next to it has no hyphens and is not picked up.
        static const QRegularExpression meia(QStringLiteral("\\d\\d-\\d{4}-[AB]"));
        for (const QString &linha : r.texto.split(QLatin1Char('\n'))) {
            int g = 0;
            // A line holding two halves adds one to grid 0 and one to grid 1, and a grid is
            // created when first met. This relies on the grids being filled from the left: if a
            // later grid were longer than an earlier one, its extra rows would be counted to the
            // wrong grid.
            for (const QRegularExpressionMatch &m : meia.globalMatch(linha)) {
                if (grades.size() <= g)
                    grades.append(QStringList());
                grades[g++] << m.captured();
            }
        }
        // Joining the grids one after another turns the line-by-line text back into the order in
        // which the sheet is read.
        QStringList lidas;
        for (const QStringList &g : grades)
            lidas += g;
        QCOMPARE(lidas, meias);
    }

    // Two chambers ticked: each starts its own page with its own header, totals and lots.
    void duasCamaras_data()
    {
        QTest::addColumn<bool>("checagem");
        QTest::addColumn<QStringList>("primeira");
        QTest::addColumn<QStringList>("segunda");
        QTest::newRow("mapa de registro") << false
            << QStringList{QStringLiteral("CAMARA 10 - RESFRIAMENTO"), QStringLiteral("EX:\\s+2\\n"),
                           QStringLiteral("TOTAL NA CÂMARA:\\s+4\\n"), QStringLiteral("Página 1 de 2")}
            << QStringList{QStringLiteral("CAMARA 20 - MATURACAO"), QStringLiteral("03-0007-A\\s+BR000350007\\s+5,55\\s+EX"),
                           QStringLiteral("EX:\\s+1\\n"), QStringLiteral("NR:\\s+1\\n"), QStringLiteral("TOTAL NA CÂMARA:\\s+2\\n"),
                           QStringLiteral("Página 2 de 2")};
        QTest::newRow("checagem") << true
            << QStringList{QStringLiteral("CAMARA 10 - RESFRIAMENTO"), QStringLiteral("Número de Carcaças na Câmara:\\s+4\\s"),
                           QStringLiteral("Identificação dos Lotes:\\s+01\\s"), QStringLiteral("Aprovadas:\\s+2\\s"),
                           QStringLiteral("Abate Sanitário:\\s+1\\s")}
            << QStringList{QStringLiteral("CAMARA 20 - MATURACAO"), QStringLiteral("Número de Carcaças na Câmara:\\s+2\\s"),
                           QStringLiteral("Identificação dos Lotes:\\s+03\\s"), QStringLiteral("Aprovadas:\\s+1\\s"),
                           QStringLiteral("Reprovadas:\\s+1\\s")};
    }
    void duasCamaras()
    {
        QFETCH(bool, checagem);
        QFETCH(QStringList, primeira);
        QFETCH(QStringList, segunda);
        Tela t;
        // Ticked in the opposite order to the expected pages: chamber 10 must come first all the
        // same, so the order of ticking does not decide the order of printing.
        t.marcar(camara(20));
        t.marcar(camara(10));
        Opcoes o;
        o.checagem = checagem;
        const Impresso r = imprimir(t, true, o);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // Has to come before the checks below, since at() requires the page to exist.
        QCOMPARE(r.paginas.size(), 2);
        QVERIFY2(emOrdem(r.paginas.at(0), primeira), qPrintable(r.paginas.at(0)));
        QVERIFY2(emOrdem(r.paginas.at(1), segunda), qPrintable(r.paginas.at(1)));
        // Each page is searched for the other chamber's name, and the second also for the sanitary
        // line, which only chamber 10 has. A header or total carried over from one opening to the
        // next would show up here.
        QVERIFY(!r.paginas.at(0).contains(QStringLiteral("CAMARA 20")));
        QVERIFY(!r.paginas.at(1).contains(QStringLiteral("CAMARA 10")));
        QVERIFY(!r.paginas.at(1).contains(QStringLiteral("Abate Sanitário")));
        QCOMPARE(t.selecao(), camara(10) + QLatin1Char(',') + camara(20));
    }

    // The pages chosen in the printer dialog of the preview's print are the pages the printer
    // gets, numbered as in the whole printout.
    void faixaDePaginas()
    {
        Tela t;
        t.marcar(camara(20));
        t.marcar(camara(10));
        Opcoes o;
        o.pelaPrevia = true;
        o.paginaDe = 2;
        o.paginaAte = 2;
        const Impresso r = imprimir(t, true, o);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // The preview still counts both pages while the printer gets one. The footer "Página 2 de
        // 2" shows that the chosen page keeps its number and the full total.
        QCOMPARE(r.paginasPrevia, 2);
        QCOMPARE(r.paginas.size(), 1);
        QVERIFY2(r.paginas.at(0).contains(QStringLiteral("CAMARA 20")), qPrintable(r.paginas.at(0)));
        QVERIFY2(!r.paginas.at(0).contains(QStringLiteral("CAMARA 10")), qPrintable(r.paginas.at(0)));
        QVERIFY2(r.paginas.at(0).contains(QStringLiteral("Página 2 de 2")), qPrintable(r.paginas.at(0)));
    }

    // The dialog reads the ticked openings' halves and totals with the openings themselves, in
    // one round trip, as the list read them; an opening another station moved to another chamber
    // since then prints where the database has it, read in a second round trip. The logo of the
    // layout's first print is one more.
    void aberturaMovidaDepoisDaLista_data()
    {
        QTest::addColumn<bool>("movida");
        QTest::addColumn<QString>("camaraImpressa");
        QTest::addColumn<quint64>("idas");
        // Two round trips are the read of the openings with their halves plus the logo; the moved
        // opening adds a third. The logo counts in both rows because each row opens a new list,
        // which has not printed this layout yet.
        QTest::newRow("como a lista leu") << false << camara(20) << quint64(2);
        QTest::newRow("movida para a camara 50 por outra estacao") << true << camara(50) << quint64(3);
    }
    void aberturaMovidaDepoisDaLista()
    {
        QFETCH(bool, movida);
        QFETCH(QString, camaraImpressa);
        QFETCH(quint64, idas);
        Tela t;
        t.marcar(camara(20));
        t.marcar(camara(10));
        // The change is made after both ticks, when the list has already read chamber 20. Earlier,
        // the list would show chamber 50 and there would be no stale row to test.
        if (movida)
            t.db.exec(QStringLiteral(
                "insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa)"
                " values (50, 50, 'CAMARA 50 - RESFRIAMENTO', 1);"
                "update zorla_pec.historico_abertura_camara set id_camara = 50 where id_camara = 20"));
        const Impresso r = imprimir(t, true, Opcoes());
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QCOMPARE(r.idas, idas);
        QCOMPARE(r.paginas.size(), 2);
        QVERIFY2(emOrdem(r.paginas.at(0), QStringList{camara(10), QStringLiteral("TOTAL NA CÂMARA:\\s+4\\n")}),
                 qPrintable(r.paginas.at(0)));
        QVERIFY2(emOrdem(r.paginas.at(1), QStringList{camaraImpressa, QStringLiteral("03-0007-A\\s+BR000350007\\s+5,55\\s+EX"),
                                                       QStringLiteral("TOTAL NA CÂMARA:\\s+2\\n")}),
                 qPrintable(r.paginas.at(1)));
        // The old chamber name must be gone from the whole text when the opening was moved, not
        // just joined by the new one.
        QCOMPARE(r.texto.contains(QStringLiteral("CAMARA 20")), !movida);
    }

    // The PSO 008 frequency and standard follow "Imprime Frequência e Padrão", on paper and
    // through the preview alike; the signatures are there either way.
    void frequenciaPadrao_data()
    {
        QTest::addColumn<bool>("frequencia");
        QTest::addColumn<bool>("pelaPrevia");
        QTest::newRow("marcada, impressa") << true << false;
        QTest::newRow("desmarcada, impressa") << false << false;
        QTest::newRow("marcada, pela previa") << true << true;
        QTest::newRow("desmarcada, pela previa") << false << true;
    }
    void frequenciaPadrao()
    {
        QFETCH(bool, frequencia);
        QFETCH(bool, pelaPrevia);
        Tela t;
        t.marcar(camara(30));
        Opcoes o;
        o.checagem = true;
        o.frequenciaPadrao = frequencia;
        o.pelaPrevia = pelaPrevia;
        const Impresso r = imprimir(t, true, o);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY2(!r.texto.isEmpty(), "nothing printed");
        // Checked only for the preview, as paginasPrevia remains -1 for a direct print.
        if (pelaPrevia)
            QCOMPARE(r.paginasPrevia, r.paginas.size());
        // The comparison works both ways: with the option on the text must be there, with it off
        // it must be missing.
        QCOMPARE(r.texto.contains(QStringLiteral("PSO 008")), frequencia);
        QCOMPARE(r.texto.contains(QStringLiteral("Frequência: Avaliar 100% das peças após abertura da câmara e antes do corte.")),
                 frequencia);
        QCOMPARE(r.texto.contains(QStringLiteral("Padrão: 5,4 - 5,9 (exportação com maturação sanitária).")), frequencia);
        QVERIFY(emOrdem(r.texto, {QStringLiteral("Inspetor de Qualidade\\s+Garantia da Qualidade\\s+SIF")}));
    }

    // Nothing ticked: the message, no dialog, and the last selection is not printed again.
    void semMarcacao_data()
    {
        QTest::addColumn<bool>("preenchida");
        QTest::newRow("Imprimir Planilha Coleta") << false;
        QTest::newRow("Imprimir Planilha Preenchida") << true;
    }
    void semMarcacao()
    {
        QFETCH(bool, preenchida);
        Tela t;
        // A real print first, so that the session does hold a selection. Without it, the empty
        // selection checked at the end would prove nothing.
        t.marcar(camara(10));
        const Impresso antes = imprimir(t, preenchida, Opcoes());
        QVERIFY(!antes.texto.isEmpty());
        QCOMPARE(t.selecao(), camara(10));
        t.marcar(camara(10)); // untick

        Dialogs::clearShown();
        bool dialogo = false;
        // Only notes that a dialog was asked for and refuses it; the test expects this not to run
        // at all.
        ExecucaoModal::setRunner([&](QDialog &) {
            dialogo = true;
            return int(QDialog::Rejected);
        });
        const int trabalhos = servidor->ultimoTrabalho();
        QTest::mouseClick(t.botao(preenchida), Qt::LeftButton);
        ExecucaoModal::setRunner(nullptr);
        QVERIFY(falhas.isEmpty());
        // Comparing the whole list proves that there was exactly one message, so taking the first
        // entry in the next check is valid.
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("É necessário selecionar o(s) histórico(s) que deseja Imprimir.")});
        QCOMPARE(Dialogs::shown().constFirst().kind, Dialogs::Kind::Error);
        QVERIFY(!dialogo);
        // The old selection must be emptied in the database as well, not just left unused, or a
        // later print could pick up chamber 10 again.
        QCOMPARE(t.selecao(), QString());
        QCOMPARE(t.lista->focusWidget(), t.lista->cxGrid1);
        QCOMPARE(servidor->ultimoTrabalho(), trabalhos);
    }

    // The dialog as it opens and as "Checagem do PH das Carcaças PSO/PHS" is ticked and cleared.
    void dialogo()
    {
        Tela t;
        t.marcar(camara(10));
        // The checks run inside the runner. If the dialog did not open, none of them would run and
        // the test would pass without this flag.
        bool visto = false;
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            auto *dlg = qobject_cast<TF_DigitacaoPHPlanilhaPreenchida *>(&d);
            if (!dlg)
                return QDialog::Rejected;
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return QDialog::Rejected;
            visto = true;
            // QCOMPARE and QVERIFY return without a value when they fail, which the runner,
            // returning int, does not allow. The inner function takes that return, and the dialog
            // is still closed below after a failed check.
            [&] {
                QCOMPARE(d.windowTitle(), QStringLiteral("Imprimir Planilha Coleta/Preenchida"));
                QCOMPARE(dlg->CheckBox1->text(), QStringLiteral("Checagem do PH das Carcaças PSO/PHS"));
                QVERIFY(!dlg->CheckBox1->isChecked());
                QCOMPARE(dlg->chkFrequenciaPadrao->text(), QStringLiteral("Imprime Frequência e Padrão"));
                QVERIFY(dlg->chkFrequenciaPadrao->isChecked());
                QVERIFY(!dlg->chkFrequenciaPadrao->isEnabled());
                // isVisible is true only for a widget whose window is shown too, so these checks
                // depend on the dialog having been shown and exposed above.
                QVERIFY(!dlg->Label1->isVisible());
                QVERIFY(!dlg->Edit1->isVisible());
                QCOMPARE(dlg->rdgOrdenar->title(), QStringLiteral("Ordenar por "));
                QVERIFY(dlg->rdgOrdenar->isEnabled());
                QVERIFY(dlg->rdgOrdenarLoteSeqBanda->isChecked());
                QCOMPARE(dlg->rdgOrdenarLoteSeqBanda->text(), QStringLiteral("Lote/Seq./Banda"));
                QCOMPARE(dlg->rdgOrdenarStatus->text(), QStringLiteral("Status"));
                QVERIFY(dlg->B_Visualiza->isVisible() && dlg->B_Imprime->isVisible());
                QVERIFY(!dlg->B_Exportar->isVisible() && !dlg->B_Envia->isVisible());
                QVERIFY(!dlg->SQL.isEmpty());

                clicar(dlg->CheckBox1);
                QVERIFY(dlg->chkFrequenciaPadrao->isEnabled());
                QVERIFY(dlg->Label1->isVisible() && dlg->Edit1->isVisible());
                QCOMPARE(dlg->Label1->text(), QStringLiteral("Destino"));
                QVERIFY(!dlg->rdgOrdenar->isEnabled());
                QTest::keyClicks(dlg->Edit1, QStringLiteral("mercado externo"));
                QCOMPARE(dlg->Edit1->text(), QStringLiteral("MERCADO EXTERNO"));

                // The second click clears the box again, and the dialog must go back to its
                // opening state: frequency disabled, destination hidden, ordering enabled.
                clicar(dlg->CheckBox1);
                QVERIFY(!dlg->chkFrequenciaPadrao->isEnabled());
                QVERIFY(!dlg->Label1->isVisible() && !dlg->Edit1->isVisible());
                QVERIFY(dlg->rdgOrdenar->isEnabled());
            }();
            QTest::mouseClick(dlg->B_Sair, Qt::LeftButton);
            return d.result();
        });
        QTest::mouseClick(t.botao(true), Qt::LeftButton);
        ExecucaoModal::setRunner(nullptr);
        QVERIFY(visto);
        QVERIFY(falhas.isEmpty());
    }

    // The company logo is read the first time each layout prints while the list is open (a
    // change of the logo shows at the next opening of the list); a company without one prints
    // without it.
    void logotipoUmaVezPorRelatorio()
    {
        auto imagens = [](const QByteArray &pdf) { return int(imagensPdf(pdf).size()); };
        Tela t;
        t.marcar(camara(40));
        Opcoes checagem;
        checagem.checagem = true;
        // Chamber 40 fills one page, so one logo means one image. This first print of the record
        // map reads the logo, and the same list keeps it for the next one.
        QCOMPARE(imagens(imprimir(t, false, Opcoes()).pdf), 1);
        t.db.exec(QStringLiteral("update zorla_fis.empresa set logotipo = null"));
        // Still one image although the database has no logo any more: this layout has printed
        // before in this list. The check sheet below prints for the first time, reads the empty
        // logo and comes out without an image.
        QCOMPARE(imagens(imprimir(t, false, Opcoes()).pdf), 1);
        const Impresso semLogo = imprimir(t, false, checagem);
        // Without a printout there would be no images either, so the title is checked before a
        // count of 0 is accepted.
        QVERIFY(semLogo.texto.contains(QStringLiteral("Checagem do PH das Carcaças")));
        QCOMPARE(imagens(semLogo.pdf), 0);
        QVERIFY(falhas.isEmpty());
    }

    // The logo (an RGB picture) comes out in the printer's own default colour mode whichever way
    // the sheet is printed: the dialog's "&Imprime" straight to the printer, or the preview's
    // "&Imprime" after the printer dialog. A direct print in grey beside a colour one from the
    // preview was the fault.
    void corPadraoDaImpressora_data()
    {
        QTest::addColumn<bool>("pelaPrevia");
        QTest::newRow("dialog's print") << false;
        QTest::newRow("preview's print") << true;
    }
    void corPadraoDaImpressora()
    {
        QFETCH(bool, pelaPrevia);
        // pdfimages -list: "page num type width height color ...".
        auto coresDasImagens = [](const QByteArray &pdf) {
            QStringList cores;
            // The colour is the sixth column, index 5. value() gives an empty text for a shorter
            // line, which then fails the comparison.
            for (const QString &linha : imagensPdf(pdf))
                cores << linha.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(5);
            return cores;
        };
        const QPrinterInfo fila = QPrinterInfo::printerInfo(ServidorImpressaoTeste::filaRelatorios());
        QVERIFY(!fila.isNull());
        // The expectation is taken from the queue itself, not fixed, so the test holds for a
        // printer that defaults to colour and for one that defaults to grey.
        const QString esperada = fila.defaultColorMode() == QPrinter::Color ? QStringLiteral("rgb") : QStringLiteral("gray");
        Tela t;
        t.marcar(camara(40));
        Opcoes opcoes;
        opcoes.pelaPrevia = pelaPrevia;
        const Impresso r = imprimir(t, true, opcoes);
        QVERIFY(!r.pdf.isEmpty());
        // Compares the whole list, so exactly one image must be on the sheet and in that colour.
        QCOMPARE(coresDasImagens(r.pdf), QStringList{esperada});
        QVERIFY(falhas.isEmpty());
    }

    // Both sheets of the plant as PNG pages in the build folder (planilhas_png/), to be looked at.
    void paginasEmPng()
    {
        const QString destino = qEnvironmentVariable("ZORLA_BUILD_DIR", QDir::currentPath())
                                + QStringLiteral("/tests/ph/planilhas_png");
        QDir().mkpath(destino);
        Tela t;
        // The ticks stay in place after printing, so the three chambers are ticked once for all
        // three sheets.
        for (int c : {10, 20, 30})
            t.marcar(camara(c));
        Opcoes checagem;
        checagem.checagem = true;
        checagem.destino = QStringLiteral("UE/CHINA");
        const struct
        {
            const char *nome;
            bool preenchida;
            Opcoes opcoes;
        } folhas[] = {{"mapa_coleta", false, Opcoes()}, {"mapa_preenchido", true, Opcoes()},
                      {"checagem_preenchida", true, checagem}};
        for (const auto &f : folhas) {
            const Impresso r = imprimir(t, f.preenchida, f.opcoes);
            QVERIFY2(!r.pdf.isEmpty(), f.nome);
            const QString pdf = destino + QLatin1Char('/') + QString::fromLatin1(f.nome) + QStringLiteral(".pdf");
            QFile arquivo(pdf);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(r.pdf);
            arquivo.close();
            QProcess p;
            // pdftoppm adds a hyphen and the page number to the given prefix. With fewer than ten
            // pages the number has one digit, so the first page is the file ending in -1.png that
            // is looked for below.
            p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf,
                                                 destino + QLatin1Char('/') + QString::fromLatin1(f.nome)});
            // The process is given up to a minute. The exit code is meaningful only once it has
            // finished, so this check comes first.
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            QVERIFY(QFile::exists(destino + QLatin1Char('/') + QString::fromLatin1(f.nome) + QStringLiteral("-1.png")));
        }
        QVERIFY(falhas.isEmpty());
    }
};

QTEST_MAIN(TestPlanilhasPH)
#include "tst_TF_DigitacaoPHPlanilhaPreenchida.moc"

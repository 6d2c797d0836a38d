// The label job's print step: which layout prints (primary, secondary, none), which format
// (NOVO_LAYOUT exactly 1 is the new one), the parameters a new-format label query gets from the
// request, and the old format's print file: its name (timed when taken, a build error when every
// name is taken), its lines, the undo reasons and messages of each way a label fails, and what
// runs after the build whatever its outcome.

#include "etiquetas_base.h"

#include "db/DataSet.h"
#include "errors/Guard.h"
#include "labels/ImpressaoLayout.h"
#include "labels/TGeraEtiquetaTesteira.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zorla;
using test::BaseEtiquetas;

namespace {

// A file that cannot be opened reads as empty bytes, just like an empty file. Tests that need the
// target to be absent therefore ask QFile::exists instead of comparing with an empty array.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One carcass of the request, for label queries keyed by badge.
const QString kSqlCracha = QStringLiteral(
    "select 'BOI ' || cast(:CRACHA as text) as nome, 'Ç'::text as acento from generate_series(1, 2) n order by n");

} // namespace

// Each test builds a request, hands it to a job, calls imprimirLayout and then looks at four
// traces: the bytes in the target file, the floor messages shown, the undo reasons recorded by the
// wired steps and the files left in the print folder. init() clears all of these, so a test can
// compare whole lists and exact counts.
class TstImpressaoLayout : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta; // working folder: print files under ZORLA/, file targets
    std::unique_ptr<BaseEtiquetas> m_base;
    QStringList m_desfeitos;      // undo reasons, in order
    // Shows the order of undo and message: 0 means the undo ran before anything was shown, while a
    // value equal to the final number of messages means the user was told first.
    QList<int> m_mensagensAntes;  // floor messages already shown when each undo ran
    // Calls of marcarImpressaoRegistroAbate since init(), counted by the step that ligarPassos()
    // installs.
    int m_marcacoes = 0;

    // The printer port of the request is this plain file path, so what was sent can be read back
    // byte by byte.
    QString alvo() const { return m_pasta.filePath(QStringLiteral("alvo.prn")); }
    QString pastaArquivos() const { return ImpressaoLayout::pastaArquivosImpressao(); }

    // Smallest request that prints. The badge A123 fills :CRACHA in kSqlCracha, giving "BOI A123",
    // and the box number 00000042 ends up in the print file's name, etiqueta_00000042. The layout
    // id is a double because ids with decimals are tested too.
    TEtiqueta pedido(double idLayout) const
    {
        TEtiqueta e;
        e.idLayoutImpressao = idLayout;
        e.portaImpressora = alvo();
        e.cracha = QStringLiteral("A123");
        e.numeroCaixa = QStringLiteral("00000042");
        return e;
    }

    // Replaces the job's undo and marking steps with recorders. They capture this fixture and
    // write to its members, so a test must wire every job whose undo or marking it wants to
    // observe; a job left unwired adds nothing to these lists.
    void ligarPassos(TGeraEtiquetaTesteira &job)
    {
        job.passosDoTrabalho().cancelarLoteEntrada = [this](TGeraEtiquetaTesteira &, const QString &motivo) {
            m_desfeitos << motivo;
            m_mensagensAntes << test::mensagensDoChao().size();
        };
        job.passosDoTrabalho().marcarImpressaoRegistroAbate = [this](TGeraEtiquetaTesteira &) { ++m_marcacoes; };
    }

    QStringList textosMostrados() const
    {
        QStringList t;
        for (const auto &m : test::mensagensDoChao())
            t << m.text;
        return t;
    }

    // Sorted by name, so the result can be compared directly with an expected list. A folder that
    // does not exist gives an empty list, which lets tests check for leftovers without creating it
    // first.
    QStringList arquivosDeImpressao() const
    {
        return QDir(pastaArquivos()).entryList(QDir::Files, QDir::Name);
    }

    // An old-format layout printing "ANTIGO" + nome on one line per row.
    qlonglong layoutAntigoSimples(const QVariant &novoLayout = 0, int ativo = 1)
    {
        // kSqlCracha returns two rows, so the constant and the name are printed twice: "ANTIGOBOI
        // A123ANTIGOBOI A123" once the port writer has joined the lines.
        return m_base->layoutAntigo(kSqlCracha, {0}, {QStringLiteral("1|C||0|ANTIGO|0"), QStringLiteral("1|V||0|nome|0")},
                                    novoLayout, ativo);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // Must be set before the first init(), which deletes the print folder recursively: that
        // folder lies under this working folder, and so inside the temporary directory.
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
    }
    // Runs before each test and removes what the previous one left: messages, recorded undos, the
    // target file and the print files. A leftover etiqueta_00000042 would push the next job to its
    // timed name.
    void init()
    {
        m_base = std::make_unique<BaseEtiquetas>();
        Dialogs::clearShown();
        m_desfeitos.clear();
        m_mensagensAntes.clear();
        m_marcacoes = 0;
        QFile::remove(alvo());
        QDir(pastaArquivos()).removeRecursively();
        // The clock is set on the class, not on a job, so an instant fixed by one test would
        // otherwise stay in force for the following ones.
        TGeraEtiquetaTesteira::setRelogio({});
    }
    void cleanup() { m_base.reset(); }

    void secondaryLayoutBelowOneSucceedsWithoutReading();
    void secondaryLayoutPrintsItsOwnLayout();
    void missingLayoutStopsTheJob_data();
    void missingLayoutStopsTheJob();
    void onlyNovoLayoutOneIsTheNewFormat_data();
    void onlyNovoLayoutOneIsTheNewFormat();
    void newFormatParametersComeFromTheRequest();
    void newFormatRoundTrips();
    void internalLabelParameters();
    void additionalParametersFollowTheCatalogue();
    void newFormatFailureIsShownAndNothingIsUndone();
    void oldFormatSendsItsLinesInTheStationsCodePage();
    void oldFormatWithoutRowsUndoesBeforeTheMessage();
    void oldFormatBuildErrors_data();
    void oldFormatBuildErrors();
    void takenFileNameGetsATimedName();
    void everyNameTakenIsABuildError();
    void failedSendUndoesTheBox();
    void unicodeFieldSendsOneString();
    void slaughterRegisterIsMarkedAfterTheBuild();
};

// A secondary id under 1 means there is no secondary label to print, which counts as success. The
// primary id 999999 is there to show that it is not used as a fallback.
void TstImpressaoLayout::secondaryLayoutBelowOneSucceedsWithoutReading()
{
    TEtiqueta e = pedido(999999);
    e.idLayoutImpressaoSecundaria = 0.99;
    TGeraEtiquetaTesteira job(e, false);
    // Taken after the job is constructed, so the comparison covers the statements of
    // imprimirLayout alone.
    const quint64 antes = m_base->conn.statementCount();
    QVERIFY(job.imprimirLayout(true));
    QCOMPARE(m_base->conn.statementCount(), antes);
    QVERIFY(test::mensagensDoChao().isEmpty());
}

// Both ids name valid layouts with different texts, so the output tells which one was chosen when
// the argument is true.
void TstImpressaoLayout::secondaryLayoutPrintsItsOwnLayout()
{
    const qlonglong primario = m_base->layoutNovo(QStringLiteral("select 1 as n"), QStringLiteral("PRIMARIO"));
    const qlonglong secundario = m_base->layoutNovo(QStringLiteral("select 1 as n"), QStringLiteral("SECUNDARIO"));
    TEtiqueta e = pedido(double(primario));
    e.idLayoutImpressaoSecundaria = double(secundario);
    TGeraEtiquetaTesteira job(e, false);
    QVERIFY(job.imprimirLayout(true));
    QCOMPARE(lerArquivo(alvo()), QByteArray("SECUNDARIO\r\n"));
    QVERIFY(job.etiquetaImpressa);
}

void TstImpressaoLayout::missingLayoutStopsTheJob_data()
{
    QTest::addColumn<double>("id");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("whole id") << 15.0 << "Verifique a existência do Layout Informado(15)!";
    // The id is written without decimals when it is whole, and with a decimal comma otherwise:
    // 15.0 gives "15" and 15.5 gives "15,5".
    QTest::newRow("id with decimals, written the station's way") << 15.5 << "Verifique a existência do Layout Informado(15,5)!";
}

// Here imprimirLayout leaves by throwing Abort instead of returning false, so callers must be
// ready for both. The message has already been shown by the time the exception arrives.
void TstImpressaoLayout::missingLayoutStopsTheJob()
{
    QFETCH(double, id);
    QFETCH(QString, mensagem);
    TGeraEtiquetaTesteira job(pedido(id), false);
    QVERIFY_THROWS_EXCEPTION(Abort, job.imprimirLayout(false));
    const auto mostradas = test::mensagensDoChao();
    QCOMPARE(mostradas.size(), 1);
    QCOMPARE(mostradas.at(0).text, mensagem);
    QCOMPARE(mostradas.at(0).fontSize, 20);
    QVERIFY(mostradas.at(0).errorSound);
}

void TstImpressaoLayout::onlyNovoLayoutOneIsTheNewFormat_data()
{
    QTest::addColumn<QVariant>("novoLayout");
    QTest::addColumn<QByteArray>("esperado");
    // The old format reaches a port as its lines joined; the new one as the filled ZPL.
    QTest::newRow("null is the old format") << QVariant() << QByteArray("ANTIGOBOI A123ANTIGOBOI A123\r\n");
    QTest::newRow("0 is the old format") << QVariant(0) << QByteArray("ANTIGOBOI A123ANTIGOBOI A123\r\n");
    QTest::newRow("2 is the old format") << QVariant(2) << QByteArray("ANTIGOBOI A123ANTIGOBOI A123\r\n");
    QTest::newRow("1 is the new format") << QVariant(1) << QByteArray("NOVO BOI A123\r\n");
}

// One layout row carries both the old field lines and a new-format template, so NOVO_LAYOUT is the
// sole difference between the cases and decides which half is used.
void TstImpressaoLayout::onlyNovoLayoutOneIsTheNewFormat()
{
    QFETCH(QVariant, novoLayout);
    QFETCH(QByteArray, esperado);
    const qlonglong id = layoutAntigoSimples(novoLayout);
    // Gives the old layout a template as well. In the new format the expected output holds it
    // once, "NOVO BOI A123", although the query returns two rows.
    m_base->db.exec(QStringLiteral("update zorla_ven.layout_exp set layout_etiqueta = 'NOVO <<nome>>' where id_layout_exp = %1")
                        .arg(id));
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    QVERIFY(job.imprimirLayout(false));
    QCOMPARE(lerArquivo(alvo()), esperado);
    QVERIFY(test::mensagensDoChao().isEmpty());
    QVERIFY(m_desfeitos.isEmpty());
}

// The query echoes its parameters into the template, so the printed text shows each value as it
// was bound and formatted: dates as day/month/year, 131.25 as "131,25" and a boolean as "True".
// ID_LOTE_ENTRADA is not filled in the request and arrives as null.
void TstImpressaoLayout::newFormatParametersComeFromTheRequest()
{
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select :NUMERO_CAIXA as caixa, :MAQUINA as maquina, :CODIGO_EMPRESA as codigo_empresa,\n"
                       "       :EMPRESA as empresa, :EMPRESA_CONECTADA as conectada, :DATA as data,\n"
                       "       :DATA_ABATE as abate, :BANDA as banda, :ID_LOTE_ENTRADA is null as sem_caixa,\n"
                       "       :PESO as peso, :CODIGO_PRODUTO is null as sem_produto"),
        QStringLiteral("<<caixa>>|<<maquina>>|<<codigo_empresa>>|<<empresa>>|<<conectada>>|<<data>>|<<abate>>|"
                       "<<banda>>|<<sem_caixa>>|<<peso>>|<<sem_produto>>"));
    TEtiqueta e = pedido(double(id));
    e.idLinhaProducao = 9; // the line of company 2
    // Differs from the line's company on purpose: CODIGO_EMPRESA and EMPRESA both print 2, so the
    // production line wins over this value.
    e.codigoEmpresa = 1;
    e.dataProducao = QDateTime(QDate(2026, 3, 5), QTime(8, 0));
    e.dataAbate = QDate(2026, 3, 4);
    e.banda = 2;
    e.pesoLiquido = 131.25;
    TGeraEtiquetaTesteira job(e, false);
    QVERIFY(job.imprimirLayout(false));
    // MAQUINA is the station's parameter row; an empty product code is no value at all.
    QCOMPARE(QString::fromUtf8(lerArquivo(alvo())),
             QStringLiteral("00000042|71|2|2|1|05/03/2026 08:00:00|04/03/2026|2|True|131,25|True\r\n"));
}

// Guards the cost of one label. A change that splits one of these reads into separate queries
// raises the count above 3 and fails here even when the printed text is still right.
void TstImpressaoLayout::newFormatRoundTrips()
{
    // The layout row the step reads, the station's resolution with the layout's template and its
    // rows, the use recorded: a round trip each.
    const qlonglong id = m_base->layoutNovo(kSqlCracha, QStringLiteral("^XA^FD<<nome>>^FS^XZ"));
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    // Read after the layout is stored and the job is built, so neither adds to the difference.
    const quint64 antes = m_base->conn.roundTripCount();
    QVERIFY(job.imprimirLayout(false));
    QCOMPARE(m_base->conn.roundTripCount() - antes, quint64(3));
    QCOMPARE(lerArquivo(alvo()), QByteArray("^XA^FDBOI A123^FS^XZ\r\n"));
    QCOMPARE(m_base->usosLayout(id), 1);
}

void TstImpressaoLayout::internalLabelParameters()
{
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select :EMPRESA as empresa, :QUANTIDADE_ETIQUETAS as copias, :REPRESENTANTE as rep,"
                       " :CODIGO_BARRA as barra"),
        QStringLiteral("<<empresa>>|<<copias>>|<<rep>>|<<barra>>"));
    TEtiqueta e = pedido(double(id));
    e.codigoProduto = QStringLiteral("1001");
    e.codigoBarrasEtiquetaInterna = QStringLiteral("789");
    e.qtdEtiquetas = 5;
    TGeraEtiquetaTesteira job(e, true);
    // The constructor has already reset the job's own count to 1, while the requested 5 still
    // reaches the query as QUANTIDADE_ETIQUETAS and REPRESENTANTE. The caller's e keeps its 5.
    QCOMPARE(job.etiqueta.qtdEtiquetas, 1);
    QVERIFY(job.imprimirLayout(false));
    // For an internal label EMPRESA is the product code and the copies travel as parameters.
    QCOMPARE(lerArquivo(alvo()), QByteArray("1001|5|5|789\r\n"));

    // The same query on an ordinary label: those parameters are not foreseen.
    TGeraEtiquetaTesteira externo(e, false);
    // EMPRESA is accepted for an ordinary label too, so the message names the next parameter in
    // the query, QUANTIDADE_ETIQUETAS. Reading it with value(0) gives an empty string, not an
    // out-of-range access, if nothing was shown.
    QVERIFY(!externo.imprimirLayout(false));
    QCOMPARE(textosMostrados().value(0),
             QStringLiteral("Parâmetro (QUANTIDADE_ETIQUETAS) informado no SQL do Layout de Etiqueta (%1) não previsto "
                            "na Rotina de Impressão")
                 .arg(id));
}

void TstImpressaoLayout::additionalParametersFollowTheCatalogue()
{
    const qlonglong id = m_base->layoutNovo(QStringLiteral("select :LOTE_EXTRA as lote, :BANDA as banda"),
                                            QStringLiteral("<<lote>>|<<banda>>"));
    // The request holds a plain pointer to this data set, so it is declared before the jobs and
    // outlives them.
    DataSet adicionais(m_base->conn);
    adicionais.setSql(QStringLiteral("select * from (values ('lote_extra', 42), ('BANDA', 9)) t(parametro, valor)"));
    adicionais.open();
    TEtiqueta e = pedido(double(id));
    // BANDA now has two candidate values, 1 from the request and 9 from the additional rows;
    // "42|1" shows that the request's value is taken.
    e.banda = 1;
    e.Q_ParametrosAdicionais = &adicionais;
    TGeraEtiquetaTesteira interno(e, true);
    QVERIFY(interno.imprimirLayout(false));
    // Found in any letter case; the catalogue's BANDA comes first and wins.
    QCOMPARE(lerArquivo(alvo()), QByteArray("42|1\r\n"));

    // Only internal labels keep the additional parameters.
    TGeraEtiquetaTesteira externo(e, false);
    // The constructor drops the pointer for an ordinary label, so :LOTE_EXTRA has no source and
    // the same layout now fails.
    QVERIFY(!externo.etiqueta.Q_ParametrosAdicionais);
    QVERIFY(!externo.imprimirLayout(false));
}

void TstImpressaoLayout::newFormatFailureIsShownAndNothingIsUndone()
{
    // A template holding a single blank is treated as empty.
    const qlonglong id = m_base->layoutNovo(QStringLiteral("select 1 as n"), QStringLiteral(" "));
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    // Starts as true so that the later check proves the failed print cleared it, and not that it
    // was false from the beginning.
    job.etiquetaImpressa = true;
    QVERIFY(!job.imprimirLayout(false));
    QVERIFY(!job.etiquetaImpressa);
    const auto mostradas = test::mensagensDoChao();
    QCOMPARE(mostradas.size(), 1);
    QCOMPARE(mostradas.at(0).text,
             QStringLiteral("O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(id));
    QCOMPARE(mostradas.at(0).fontSize, 20);
    QVERIFY(mostradas.at(0).errorSound);
    QVERIFY(m_desfeitos.isEmpty());
}

// Record 1 is fixed width: "BOI A123" is cut at 6 to "BOI A1", then X is padded to 3 and its
// trailing blanks go when the line is trimmed, giving "BOI A1X". Record 2 adds Ç as byte C7. The
// print file has been removed by the end, and the use of the layout is counted once.
void TstImpressaoLayout::oldFormatSendsItsLinesInTheStationsCodePage()
{
    const qlonglong id = m_base->layoutAntigo(kSqlCracha, {1, 0},
                                              {QStringLiteral("1|V||6|nome|0"), QStringLiteral("1|C||3|X|0"),
                                               QStringLiteral("2|V||0|acento|0")});
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    QVERIFY(job.imprimirLayout(false));
    // Two rows of two lines each, joined by the port writer; Ç is one byte of Windows-1252.
    QCOMPARE(lerArquivo(alvo()), QByteArray("BOI A1X\xC7" "BOI A1X\xC7\r\n"));
    QCOMPARE(m_base->usosLayout(id), 1);
    QVERIFY(arquivosDeImpressao().isEmpty());
    QVERIFY(m_desfeitos.isEmpty());
    QVERIFY(!job.Impressaodll);
}

void TstImpressaoLayout::oldFormatWithoutRowsUndoesBeforeTheMessage()
{
    const qlonglong id = layoutAntigoSimples();
    TEtiqueta e = pedido(double(id));
    // Takes the place of the layout's own query, which would have returned two rows. The badge is
    // A123, so the condition is false and no row comes back; the blanks around the text do no
    // harm.
    e.sqlFixaImpressao = QStringLiteral("  select 'x'::text as nome where :CRACHA = 'nenhum'  ");
    TGeraEtiquetaTesteira job(e, false);
    ligarPassos(job);
    QVERIFY(!job.imprimirLayout(false));
    const QString msg = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: "
                                       "CRACHA = A123\nTotal parametros: 1")
                            .arg(id);
    QCOMPARE(textosMostrados(), QStringList{msg});
    QCOMPARE(test::mensagensDoChao().at(0).fontSize, 20);
    // The undo reason is the text shown to the user with the prefix "02-". Build errors use "03-"
    // and a failed send "04-", so the prefix tells the failures apart.
    QCOMPARE(m_desfeitos, QStringList{QStringLiteral("02-") + msg});
    QCOMPARE(m_mensagensAntes, QList<int>{0});
    QVERIFY(!QFile::exists(alvo()));
    // The use is recorded even though no label came out.
    QCOMPARE(m_base->usosLayout(id), 1);
}

void TstImpressaoLayout::oldFormatBuildErrors_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("antes");   // messages shown before the build error's
    QTest::addColumn<QString>("erro");        // the error text that ends the build error message

    // This case shows two messages: the inactive warning on its own, then the build error that
    // ends with the same sentence. The other two cases go straight to the build error. %1 stands
    // for the layout id, known only once the test has created the row.
    QTest::newRow("inactive layout") << "inativo"
                                     << QStringList{QStringLiteral("O Layout Informado(%1) encontra-se inativo! Por "
                                                                   "favor, verifique!")}
                                     << "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!";
    QTest::newRow("field naming no column of the label query")
        << "coluna" << QStringList{} << "Campo \"peso\" não encontrado no comando SQL da etiqueta.";
    QTest::newRow("label query parameter outside the catalogue")
        << "parametro" << QStringList{} << "Parâmetro \"ALHEIO\" sem valor.";
}

// Each case breaks the build at a different point: the layout is inactive, a field asks for column
// peso that kSqlCracha does not return, or the query uses :ALHEIO, which has no value. All three
// must end alike, with one "03-" undo, nothing sent and no print file left behind.
void TstImpressaoLayout::oldFormatBuildErrors()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, antes);
    QFETCH(QString, erro);
    qlonglong id = 0;
    if (caso == QLatin1String("inativo"))
        id = layoutAntigoSimples(0, 0);
    else if (caso == QLatin1String("coluna"))
        id = m_base->layoutAntigo(kSqlCracha, {0}, {QStringLiteral("1|V|FM990|0|peso|0")});
    else
        id = m_base->layoutAntigo(QStringLiteral("select 'x'::text as nome where :CRACHA = :ALHEIO"), {0},
                                  {QStringLiteral("1|V||0|nome|0")});
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    QVERIFY(!job.imprimirLayout(false));

    QStringList esperadas;
    for (const QString &a : antes)
        esperadas << a.arg(id);
    const QString msg = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n%1 - LAYOUT ANTIGO!\n\n")
                            .arg(id)
        + (erro.contains(QLatin1String("%1")) ? erro.arg(id) : erro);
    esperadas << msg;
    QCOMPARE(textosMostrados(), esperadas);
    // The build error is shown at size 9, unlike the messages at size 20 for a missing layout or a
    // query without rows.
    QCOMPARE(test::mensagensDoChao().constLast().fontSize, 9);
    QCOMPARE(m_desfeitos, QStringList{QStringLiteral("03-") + msg});
    // The message came first, then the undo.
    QCOMPARE(m_mensagensAntes, QList<int>{int(esperadas.size())});
    QVERIFY(!QFile::exists(alvo()));
    QCOMPARE(m_base->usosLayout(id), 1);
    QVERIFY(arquivosDeImpressao().isEmpty());
}

void TstImpressaoLayout::takenFileNameGetsATimedName()
{
    const qlonglong id = layoutAntigoSimples();
    QDir().mkpath(pastaArquivos());
    const QString deOutraEtiqueta = pastaArquivos() + QStringLiteral("etiqueta_00000042");
    {
        QFile f(deOutraEtiqueta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("outra etiqueta");
    }
    const QDateTime instante(QDate(2026, 3, 5), QTime(14, 7, 9));
    // Pins the clock that the timed name is built from. The lambda copies the instant, so it stays
    // valid after this function returns and until init() resets the clock.
    TGeraEtiquetaTesteira::setRelogio([instante] { return instante; });
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    QVERIFY(job.imprimirLayout(false));
    QCOMPARE(lerArquivo(alvo()), QByteArray("ANTIGOBOI A123ANTIGOBOI A123\r\n"));
    // The other label's file is left as it was; this label's timed file is gone.
    QCOMPARE(arquivosDeImpressao(), QStringList{QStringLiteral("etiqueta_00000042")});
    QCOMPARE(lerArquivo(deOutraEtiqueta), QByteArray("outra etiqueta"));
}

// The job has two candidate names, the plain one and the timed one. With both taken it must give
// up without overwriting either file, since each may belong to another label.
void TstImpressaoLayout::everyNameTakenIsABuildError()
{
    const qlonglong id = layoutAntigoSimples();
    QDir().mkpath(pastaArquivos());
    const QDateTime instante(QDate(2026, 3, 5), QTime(14, 7, 9));
    // The second name is the first followed by day, month and two-digit year, then the time:
    // 05/03/2026 14:07:09 gives 050326_14_07_09. The list is in name order, as
    // arquivosDeImpressao() returns it.
    const QStringList tomados{QStringLiteral("etiqueta_00000042"), QStringLiteral("etiqueta_00000042050326_14_07_09")};
    for (const QString &nome : tomados) {
        QFile f(pastaArquivos() + nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("outra");
    }
    TGeraEtiquetaTesteira::setRelogio([instante] { return instante; });
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    QVERIFY(!job.imprimirLayout(false));
    QCOMPARE(m_desfeitos.size(), 1);
    QVERIFY(m_desfeitos.at(0).startsWith(QStringLiteral("03-Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !")));
    QCOMPARE(test::mensagensDoChao().size(), 1);
    QVERIFY(!QFile::exists(alvo()));
    QCOMPARE(arquivosDeImpressao(), tomados);
    for (const QString &nome : tomados)
        QCOMPARE(lerArquivo(pastaArquivos() + nome), QByteArray("outra"));
}

// The build succeeds and only the send fails, because the target's parent folder does not exist.
// The undo reason is a short fixed text rather than the message shown, and the print file is still
// removed.
void TstImpressaoLayout::failedSendUndoesTheBox()
{
    const qlonglong id = layoutAntigoSimples();
    TEtiqueta e = pedido(double(id));
    e.portaImpressora = m_pasta.filePath(QStringLiteral("sem-pasta/alvo.prn")); // cannot be opened
    TGeraEtiquetaTesteira job(e, false);
    ligarPassos(job);
    QVERIFY(!job.imprimirLayout(false));
    QCOMPARE(m_desfeitos, QStringList{QStringLiteral("04-Falha na impressão")});
    // The port writer told the user why.
    QCOMPARE(test::mensagensDoChao().size(), 1);
    QVERIFY(arquivosDeImpressao().isEmpty());
}

// The U field switches the whole label to one-string output. "4100E700" is UTF-16LE for "Aç", so
// record 1 gives "^FDAç"; record 2 is fixed width, so Ç is padded to 3 and its two blanks survive,
// where line output would have trimmed them.
void TstImpressaoLayout::unicodeFieldSendsOneString()
{
    const qlonglong id = m_base->layoutAntigo(
        QStringLiteral("select '4100E700'::text as hex, 'Ç'::text as letra"), {0, 1},
        {QStringLiteral("1|C||0|^FD|0"), QStringLiteral("1|U||0|hex|0"), QStringLiteral("2|V||3|letra|0")});
    TGeraEtiquetaTesteira job(pedido(double(id)), false);
    ligarPassos(job);
    QVERIFY(job.imprimirLayout(false));
    // One UTF-8 string, nothing trimmed, decoded where the column says UNICODE.
    QCOMPARE(lerArquivo(alvo()), QByteArray("^FDA\xC3\xA7\xC3\x87  \r\n"));
    QVERIFY(!job.Impressaodll);
    QVERIFY(arquivosDeImpressao().isEmpty());
    QCOMPARE(m_base->usosLayout(id), 1);
}

// The marking depends on the flag in the request and on a badge, not on the label being printed:
// the first job fails to build and is still counted.
void TstImpressaoLayout::slaughterRegisterIsMarkedAfterTheBuild()
{
    const qlonglong id = layoutAntigoSimples(0, 0); // inactive: the build fails
    TEtiqueta e = pedido(double(id));
    e.setaImpressaoClassificacaoFinalRastreabilidade = true;
    {
        TGeraEtiquetaTesteira job(e, false);
        ligarPassos(job);
        QVERIFY(!job.imprimirLayout(false));
    }
    QCOMPARE(m_marcacoes, 1);
    // A badge made only of blanks counts as no badge, so the second job, which fails in the same
    // way, leaves the counter at 1.
    e.cracha = QStringLiteral("   ");
    TGeraEtiquetaTesteira semCracha(e, false);
    ligarPassos(semCracha);
    QVERIFY(!semCracha.imprimirLayout(false));
    QCOMPARE(m_marcacoes, 1);
}

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstImpressaoLayout)
#include "tst_ImpressaoLayout.moc"

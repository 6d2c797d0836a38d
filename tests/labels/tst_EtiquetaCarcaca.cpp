// Carcass hock labels without the sheet: who may print second copies, the piece and half filter
// around a label query (which column each choice reaches, what is left alone, what an unexpected
// column does), the keying of the label query, the old-format print written whole in one
// open-write-close to a port of the device map or a file, and the slaughter register's mark for
// both halves of an animal (second copy and first print) as a label job step.

#include "etiquetas_base.h"

#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "labels/CodificacaoAnsi.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/carcaca/EtiquetaCarcaca.h"

#include "LabelPrinterSimulator.h"
#include "StationSimulator.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zorla;
using test::BaseEtiquetas;

namespace {

// Animal "0042" has two register rows (one per half's badge), "0043" one; the same badge on
// another day and at another company is another animal.
const char *kAnimais = R"(
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia)
values (1, 1, '2026-12-14', 1);
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_lote_abate,
       sequencia_abate, cracha, imprimiu, id_carcaca_pesagem)
values (1, 1, '2026-12-14 06:00', 1, 1, '0042A', 1, null),
       (2, 1, '2026-12-14 06:00', 1, 2, '0042B', 1, null),
       (3, 1, '2026-12-14 06:00', 1, 3, '0043A', 1, null),
       (4, 1, '2026-12-15 06:00', 1, 4, '0042A', 1, null),
       (5, 2, '2026-12-14 06:00', 1, 5, '0042A', 1, null);
insert into zorla_pec.parametros (codigo_empresa) values (1);
)";

// Same day and hour as rows 1, 2, 3 and 5 of kAnimais. The label query compares the whole
// timestamp, so the 06:00 must match as well as the day; row 4 falls out because it is one day
// later.
const QDateTime kAbate(QDate(2026, 12, 14), QTime(6, 0));

// The label query of animal 0043: one row per half and piece.
const QString kConsultaCracha = QStringLiteral(
    "select r.cracha, b.banda, o.origem\n"
    "  from zorla_pec.registro_abate r\n"
    " cross join (values (1), (2)) b(banda) cross join (values (1), (3)) o(origem)\n"
    " where substr(r.cracha, 1, 4) = substr(cast(:CRACHA as varchar), 1, 4)\n"
    "   and r.data_abate = cast(:DATA_ABATE as timestamp) and r.codigo_empresa = cast(:EMPRESA as integer)\n"
    " order by b.banda, o.origem");

// One group per register row, ordered by id, such as "1/1/1/user" or "3/1/0/-". concat_ws skips
// null arguments, so the coalesce keeps a row without a second-copy user from coming out one part
// short.
QString registros(const test::TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select string_agg(concat_ws('/', id_registro_abate, imprimiu, segunda_via, coalesce(usuario_segunda_via, '-')),"
        " ' ' order by id_registro_abate) from zorla_pec.registro_abate"));
}

} // namespace

// The folder and the simulator last for the whole run, while the database is made anew around each
// data row. What a test leaves in the simulator, the recorded dialogs or the job steps therefore
// has to be cleared in init or cleanup.
class TstEtiquetaCarcaca : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta;
    std::unique_ptr<BaseEtiquetas> m_base;
    std::unique_ptr<sim::StationSimulator> m_sim;

    // The rows of a statement, "col|col" each, space separated.
    QString linhas(const QString &sql)
    {
        Query q(m_base->conn);
        q.setSql(sql);
        q.open();
        QStringList saida;
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int c = 0; c < q.fieldCount(); ++c)
                campos << textoValor(q.value(c));
            saida << campos.join(QLatin1Char('|'));
        }
        return saida.join(QLatin1Char(' '));
    }
    // A null becomes "-", which keeps it apart from an empty text in the expected strings.
    static QString textoValor(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); }

    // Points company 1 at a layout and a number of copies. This is an update of the parameter row
    // that kAnimais inserts, so it relies on init having run. quantidade is a QVariant so that a
    // test can store null, meaning that no number of copies was set.
    void parametros(qlonglong layout, const QVariant &quantidade, int localImp = 0)
    {
        Query q(m_base->conn);
        q.setSql(QStringLiteral("update zorla_pec.parametros set layout_etiqueta_classificacao = :l,"
                                " quantidade_etiquetas = :q, local_imp_etq_rastreabilidade = :r where codigo_empresa = 1"));
        q.setParam(QStringLiteral("l"), layout, Query::ParamType::Integer);
        q.setParam(QStringLiteral("q"), quantidade, Query::ParamType::Integer);
        q.setParam(QStringLiteral("r"), localImp, Query::ParamType::Integer);
        q.exec();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
        m_sim = std::make_unique<sim::StationSimulator>(true);
        m_sim->impressora()->setFimPorSilencio(100);
        QVERIFY(m_sim->impressora()->abrirPty(QStringLiteral("COM1")));
    }
    void init()
    {
        // QtTest calls init before each data row, so deletes and updates done by one row, such as
        // the removed employee, are gone for the next.
        m_base = std::make_unique<BaseEtiquetas>();
        m_base->db.exec(QString::fromUtf8(kAnimais));
        // The simulator outlives the test, and jobs left from an earlier one would satisfy
        // esperarTrabalhos(1) or spoil the job count.
        m_sim->impressora()->limparTrabalhos();
        Dialogs::clearShown();
    }
    void cleanup()
    {
        // Label jobs are waited for first, because the steps they call and the database are taken
        // away in the next two lines.
        QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(20000));
        // The steps are set on the class and not on one job, so those installed by
        // slaughterRegisterMarkedForTheAnimal would otherwise carry over into later tests.
        TGeraEtiquetaTesteira::setPassos({});
        m_base.reset();
    }
    void cleanupTestCase() { m_sim.reset(); }

    void permissionOfTheEmployee_data();
    void permissionOfTheEmployee();
    void choiceReplacesTheLastOne();
    void pieceAndHalfFilter_data();
    void pieceAndHalfFilter();
    void wrappedTextAsTheLayoutsExpect();
    void keyingRuleAndCopies_data();
    void keyingRuleAndCopies();
    void oldFormatWritesAllCopiesInOneOpenWriteClose_data();
    void oldFormatWritesAllCopiesInOneOpenWriteClose();
    void portThatDoesNotOpenFailsAndRecordsTheUse();
    void missingLayoutWarnsAndStops();
    void newFormatValueRefusedBeforeAnyJob();
    void slaughterRegisterMarkedForTheAnimal_data();
    void slaughterRegisterMarkedForTheAnimal();
};

void TstEtiquetaCarcaca::permissionOfTheEmployee_data()
{
    // SQL run before the question is asked; empty when the employees of the base fixture serve as
    // they are.
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("permite");
    QTest::newRow("permitted employee") << QString() << QStringLiteral("zorla_supervisor") << true;
    QTest::newRow("employee without the permission") << QString() << QStringLiteral("zorla_operador") << false;
    // A user without an employee row gets a plain false, not an error.
    QTest::newRow("no employee row is refused")
        << QStringLiteral("delete from zorla_rh.funcionario where username = 'zorla_supervisor'")
        << QStringLiteral("zorla_supervisor") << false;
    QTest::newRow("user name matched exactly") << QString() << QStringLiteral("ZORLA_SUPERVISOR") << false;
    // The two flags are set opposite to each other, so an answer read from the write-off column
    // would come out true and fail the row.
    QTest::newRow("write-off permission is not this one")
        << QStringLiteral("update zorla_rh.funcionario set permite_impressao_2_via = 0, permite_baixa_carcaca_manual = 1"
                          " where username = 'zorla_supervisor'")
        << QStringLiteral("zorla_supervisor") << false;
}

void TstEtiquetaCarcaca::permissionOfTheEmployee()
{
    QFETCH(QString, preparo);
    QFETCH(QString, usuario);
    QFETCH(bool, permite);
    if (!preparo.isEmpty())
        m_base->db.exec(preparo);
    QCOMPARE(EtiquetaCarcaca::permiteSegundaVia(m_base->conn, usuario), permite);
}

void TstEtiquetaCarcaca::choiceReplacesTheLastOne()
{
    gravarClausulaIn(4, 99, &m_base->conn); // another screen's key stays
    // The first choice fills every key with more rows than the second one needs: three pieces and
    // both halves. Rows that the second call failed to remove would show up in the list below.
    EtiquetaCarcaca::gravarEscolha(m_base->conn, {1, 2, 3}, true, true);
    // one round trip per key (a station over a WAN pays each), not one per row
    const quint64 idas = m_base->conn.roundTripCount();
    EtiquetaCarcaca::gravarEscolha(m_base->conn, {EtiquetaCarcaca::Dianteiro}, false, true);
    // The counter is read after the first choice, so the three trips belong to the second call
    // alone: one each for keys 1, 2 and 3.
    QCOMPARE(m_base->conn.roundTripCount() - idas, quint64(3));
    // One choice is stored in three forms: key 1 holds the pieces as numbers, key 2 the halves as
    // letters and key 3 the halves as numbers. Front piece and half B give 1|3, 2|B and 3|2, while
    // key 4 keeps its 99.
    QCOMPARE(linhas(QStringLiteral("select chave, numero, caracter from zorla.clausula_in order by chave, numero")),
             QStringLiteral("1|3|- 2|-|B 3|2|- 4|99|-"));
}

void TstEtiquetaCarcaca::pieceAndHalfFilter_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<bool>("bandaA");
    QTest::addColumn<bool>("bandaB");
    QTest::addColumn<bool>("filtroBanda");
    QTest::addColumn<bool>("filtroOrigem");
    QTest::addColumn<QString>("esperado"); // rows after the filter, "banda|origem"

    // Pieces 1 and 3 remove ('B', 2) and leave A|1, B|1 and A|3; choosing half B alone then leaves
    // B|1. The numeric set has the same rows with 1 for A and 2 for B.
    const QString letras = QStringLiteral("select * from (values ('A', 1), ('B', 1), ('A', 3), ('B', 2)) v(banda, origem)");
    const QString numeros = QStringLiteral("select * from (values (1, 1), (2, 1), (1, 3), (2, 2)) v(banda, origem)");
    // pieces chosen: 1 and 3 in every row
    QTest::newRow("letters reach key 2") << letras << false << true << true << true << QStringLiteral("B|1");
    QTest::newRow("numbers reach key 3") << numeros << false << true << true << true << QStringLiteral("2|1");
    // With both halves chosen the half filter is still written, but it removes nothing. Row 2|2
    // goes because piece 2 was not chosen.
    QTest::newRow("both halves, pieces only") << numeros << true << true << true << true << QStringLiteral("1|1 2|1 1|3");
    // There is no banda column here, so the choice of half B has no effect and only piece 2 is
    // removed.
    QTest::newRow("origin only gets only the origin filter")
        << QStringLiteral("select * from (values ('x', 1), ('y', 2), ('z', 3)) v(nome, origem)") << false << true
        << false << true << QStringLiteral("x|1 z|3");
    // The first row decides how the half is compared, and a null there decides nothing, so the
    // half filter is left out. That is why A|3 stays although only half B was chosen.
    QTest::newRow("half empty on the first row: origin only")
        << QStringLiteral("select * from (values (cast(null as text), 1), ('B', 2), ('A', 3)) v(banda, origem)") << false
        << true << false << true << QStringLiteral("-|1 A|3");
    QTest::newRow("neither stays unwrapped")
        << QStringLiteral("select * from (values ('A', 'x'), ('B', 'y')) v(lado, peca)") << false << true << false
        << false << QStringLiteral("A|x B|y");
    // Both columns exist, but without a first row there is no value to tell letters from numbers,
    // so the query text is returned as it came.
    QTest::newRow("no row stays unwrapped")
        << QStringLiteral("select 'A' as banda, 1 as origem where false") << false << true << false << false << QString();
    // The digits sit in a text column. PostgreSQL has no operator for text = integer, so a list of
    // bare numbers would make the statement fail; the values have to be compared as text.
    QTest::newRow("half as text digits compares as text")
        << QStringLiteral("select * from (values ('1', 1), ('2', 1)) v(banda, origem)") << false << true << true << true
        << QStringLiteral("2|1");
    // The result is empty although the second row is half B and both halves are chosen. The first
    // row's 'X' does not select the letter list, and a 'B' further down does not change that.
    QTest::newRow("unexpected half letter matches nothing, no broken statement")
        << QStringLiteral("select * from (values ('X', 1), ('B', 1)) v(banda, origem)") << true << true << true << true
        << QString();
    // 'T' cannot be cast to a number in PostgreSQL, so a cast of the column would stop the whole
    // statement. Compared as text, 'T' is just not in the list and the '1' row still passes.
    QTest::newRow("unexpected origin text matches nothing, no broken statement")
        << QStringLiteral("select * from (values ('A', 'T'), ('A', '1')) v(banda, origem)") << true << false << true
        << true << QStringLiteral("A|1");
    // PostgreSQL folds an unquoted BANDA to banda, which does not exist in this query. The filter
    // has to quote the name as the open query reports it.
    QTest::newRow("upper-case quoted column")
        << QStringLiteral("select * from (values ('A', 1), ('B', 1)) v(\"BANDA\", \"ORIGEM\")") << false << true << true
        << true << QStringLiteral("B|1");
    // Anything appended to the last line would become part of the comment, the closing parenthesis
    // of the wrapper included. The row passes only if the wrapper keeps its own text out of that
    // comment.
    QTest::newRow("last line a comment")
        << QStringLiteral("select * from (values ('A', 1), ('B', 1)) v(banda, origem) -- fim") << true << false << true
        << true << QStringLiteral("A|1");
}

void TstEtiquetaCarcaca::pieceAndHalfFilter()
{
    QFETCH(QString, consulta);
    QFETCH(bool, bandaA);
    QFETCH(bool, bandaB);
    QFETCH(bool, filtroBanda);
    QFETCH(bool, filtroOrigem);
    QFETCH(QString, esperado);

    EtiquetaCarcaca::Escolha escolha;
    escolha.pecas = {EtiquetaCarcaca::Traseiro, EtiquetaCarcaca::Dianteiro};
    escolha.bandaA = bandaA;
    escolha.bandaB = bandaB;
    // The session's IN-list holds another choice: the query carries its own.
    EtiquetaCarcaca::gravarEscolha(m_base->conn, {EtiquetaCarcaca::PontaDeAgulha}, !bandaA, !bandaB);
    // The query has to be open when it is handed over, because the filter is chosen from its
    // column names and the values of its first row.
    Query aberta(m_base->conn);
    aberta.setSql(consulta);
    aberta.open();
    const QString filtrada = EtiquetaCarcaca::filtrarPecasBandas(aberta, consulta, escolha);
    if (!filtroBanda && !filtroOrigem)
        QCOMPARE(filtrada, consulta);
    // The session list was filled with the opposite halves and with a piece outside this choice,
    // so a filter that still read that table would give other rows. The text must not name the
    // table at all.
    QVERIFY(!filtrada.contains(QStringLiteral("CLAUSULA_IN"), Qt::CaseInsensitive));
    // The optional parts of the pattern accept the plain name, the quoted name and the name inside
    // a CAST, so one check covers each way the filter may write the column.
    QCOMPARE(filtrada.contains(QRegularExpression(QStringLiteral(" AND (CAST\\()?\"?BANDA"))), filtroBanda);
    QCOMPARE(filtrada.contains(QRegularExpression(QStringLiteral(" AND (CAST\\()?\"?ORIGEM"))), filtroOrigem);
    // Running the filtered text also proves that the wrapped statement is valid SQL, which the
    // pattern checks above cannot show.
    QCOMPARE(linhas(filtrada), esperado);
}

void TstEtiquetaCarcaca::wrappedTextAsTheLayoutsExpect()
{
    const QString letras = QStringLiteral("select 'A' banda, 1 origem");
    Query aberta(m_base->conn);
    aberta.setSql(letras);
    aberta.open();
    // The comparison is exact, down to the bare \r line ends, the blanks before them and the two
    // spaces after BANDA. A default Escolha means all three pieces and both halves, and the
    // filters are written even though they exclude none of these.
    QCOMPARE(EtiquetaCarcaca::filtrarPecasBandas(aberta, letras, EtiquetaCarcaca::Escolha()),
             QStringLiteral("SELECT T.*    \r  FROM (select 'A' banda, 1 origem ) T    \r WHERE 1 = 1 \r"
                            " AND BANDA  IN ('A', 'B') \r"
                            " AND ORIGEM IN (1, 2, 3)   "));
    const QString numeros = QStringLiteral("select 2 banda");
    aberta.close();
    aberta.setSql(numeros);
    aberta.open();
    // The value 2 selects the numeric list. Without an origem column the text ends right after the
    // half filter, with its \r and no piece line.
    QCOMPARE(EtiquetaCarcaca::filtrarPecasBandas(aberta, numeros, EtiquetaCarcaca::Escolha()),
             QStringLiteral("SELECT T.*    \r  FROM (select 2 banda ) T    \r WHERE 1 = 1 \r"
                            " AND BANDA  IN (1, 2) \r"));
}

void TstEtiquetaCarcaca::keyingRuleAndCopies_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<int>("localImp");
    QTest::addColumn<QVariant>("quantidade");
    QTest::addColumn<QString>("esperado");
    // Used with local_imp_etq_rastreabilidade at 1, where the label query is keyed by the weighing
    // id and the date. It has no badge or company parameter, unlike kConsultaCracha.
    const QString porPesagem = QStringLiteral(
        "select r.cracha, 1 as banda, 1 as origem from zorla_pec.registro_abate r\n"
        " where r.id_carcaca_pesagem = cast(:ID_CARCACA_PESAGEM as bigint) and r.data_abate = cast(:DATA_ABATE as timestamp)");
    // Two halves times two pieces give four lines, in the order of the query: half first, then
    // piece.
    QTest::newRow("badge, date and company") << kConsultaCracha << 0 << QVariant(1)
                                             << QStringLiteral("0043A 1 1|0043A 1 3|0043A 2 1|0043A 2 3|");
    QTest::newRow("no copies stored prints one") << kConsultaCracha << 0 << QVariant()
                                                 << QStringLiteral("0043A 1 1|0043A 1 3|0043A 2 1|0043A 2 3|");
    // The copies repeat the whole set: all four labels, then all four again, not each label twice
    // in a row.
    QTest::newRow("two copies") << kConsultaCracha << 0 << QVariant(2)
                                << QStringLiteral("0043A 1 1|0043A 1 3|0043A 2 1|0043A 2 3|").repeated(2);
    QTest::newRow("the carcass weighing") << porPesagem << 1 << QVariant(1) << QStringLiteral("0043A 1 1|");
}

void TstEtiquetaCarcaca::keyingRuleAndCopies()
{
    QFETCH(QString, consulta);
    QFETCH(int, localImp);
    QFETCH(QVariant, quantidade);
    QFETCH(QString, esperado);
    // Links weighing 77 to register row 3, badge 0043A. It is done for every data row, but only
    // the query keyed by the weighing reads it.
    m_base->db.exec(QStringLiteral("insert into zorla_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_empresa, peso1, peso2)"
                                   " values (77, 1, 1, 1); update zorla_pec.registro_abate set id_carcaca_pesagem = 77"
                                   " where id_registro_abate = 3"));
    // Each field gives its record, its kind, a mask, a width and a column. The badge fills 6
    // places, "0043A ", and the half and piece 2 each, "1 " and "1 "; with the blank at the end of
    // the line dropped this prints "0043A 1 1".
    const qlonglong id = m_base->layoutAntigo(consulta, {0}, {QStringLiteral("1|V||6|cracha"), QStringLiteral("1|V|FM0|2|banda"),
                                                             QStringLiteral("1|V|FM0|2|origem")});
    parametros(id, quantidade, localImp);
    EtiquetaCarcaca::gravarEscolha(m_base->conn, {1, 2, 3}, true, true);
    // A path given in place of a port name makes the print go to that file. The data rows share
    // the one path, so each print must replace what the row before wrote.
    const QString arquivo = m_pasta.filePath(QStringLiteral("etiqueta.txt"));
    EtiquetaCarcaca etiqueta(m_base->conn, 1, arquivo);
    EtiquetaCarcaca::Metade m;
    m.cracha = QStringLiteral("0043A");
    m.dataAbate = kAbate;
    m.codigoEmpresa = 1;
    m.idCarcacaPesagem = 77;
    etiqueta.imprimirEtiquetaCarcaca(m);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("|")), esperado);
}

void TstEtiquetaCarcaca::oldFormatWritesAllCopiesInOneOpenWriteClose_data()
{
    QTest::addColumn<bool>("porta");
    // Chooses between the simulated COM1 and a file; the expected bytes are the same for both.
    QTest::newRow("serial port of the device map") << true;
    QTest::newRow("file, overwritten once with every copy") << false;
}

void TstEtiquetaCarcaca::oldFormatWritesAllCopiesInOneOpenWriteClose()
{
    QFETCH(bool, porta);
    // Two records a label: a constant in the station's code page, then the half and piece.
    const qlonglong id = m_base->layoutAntigo(kConsultaCracha, {0, 0},
                                              {QStringLiteral("1|C||6|AÇOUGUE"), QStringLiteral("2|V|FM0|2|banda"),
                                               QStringLiteral("2|V|FM0|1|origem")});
    parametros(id, 3);
    // This choice goes to the constructor and not through the session list. Half A is switched off
    // and half B keeps its default, so of the four rows of the query only half 2 with piece 1 is
    // left.
    EtiquetaCarcaca::Escolha escolha;
    escolha.pecas = {EtiquetaCarcaca::Traseiro};
    escolha.bandaA = false;
    const QString arquivo = m_pasta.filePath(QStringLiteral("velha.txt"));
    {
        // The old content is longer than the new labels, so a file opened without truncation would
        // keep its tail and fail the comparison. The inner block closes the file before the print
        // opens it.
        QFile velho(arquivo);
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("label left by an earlier print that is much longer than the new one\r\n");
    }
    EtiquetaCarcaca etiqueta(m_base->conn, 1, porta ? QStringLiteral("COM1") : arquivo, escolha);
    EtiquetaCarcaca::Metade m;
    m.cracha = QStringLiteral("0043");
    m.dataAbate = kAbate;
    m.codigoEmpresa = 1;
    etiqueta.imprimirEtiquetaCarcaca(m);

    // Only half 2, piece 1: one label of two lines, three times.
    const QByteArray umaEtiqueta = CodificacaoAnsi::codificar(QStringLiteral("AÇOUGU\r\n2 1\r\n"));
    QByteArray recebido;
    if (porta) {
        QVERIFY(m_sim->impressora()->esperarTrabalhos(1));
        const auto trabalhos = m_sim->impressora()->trabalhos();
        // All three copies have to arrive as one job, since the labels are written between a
        // single open and close of the port.
        QCOMPARE(trabalhos.size(), 1);
        QCOMPARE(trabalhos.first().origem, QStringLiteral("COM1"));
        recebido = trabalhos.first().dados;
    } else {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        recebido = f.readAll();
    }
    // The constant "AÇOUGUE" is cut to its width of 6, which gives "AÇOUGU". The comparison is on
    // bytes, so the accented letter must leave in the station's code page and not as UTF-8.
    QCOMPARE(recebido, umaEtiqueta.repeated(3));
    // The use counts the print and not its copies: three copies, one use.
    QCOMPARE(m_base->usosLayout(id), 1);
}

void TstEtiquetaCarcaca::portThatDoesNotOpenFailsAndRecordsTheUse()
{
    const qlonglong id = m_base->layoutAntigo(kConsultaCracha, {0}, {QStringLiteral("1|V|FM0|2|banda")});
    parametros(id, 1);
    EtiquetaCarcaca::gravarEscolha(m_base->conn, {1}, true, true);
    EtiquetaCarcaca etiqueta(m_base->conn, 1, QStringLiteral("LPT3")); // no printer behind it
    EtiquetaCarcaca::Metade m;
    m.cracha = QStringLiteral("0043");
    m.dataAbate = kAbate;
    m.codigoEmpresa = 1;
    // A port that cannot be opened reaches the caller as Falha, unlike the refusals in the next
    // two tests, which show a message and throw Abort.
    QVERIFY_THROWS_EXCEPTION(Falha, etiqueta.imprimirEtiquetaCarcaca(m));
    // The use is counted even though nothing was printed.
    QCOMPARE(m_base->usosLayout(id), 1);
}

void TstEtiquetaCarcaca::missingLayoutWarnsAndStops()
{
    // Layout 0 stands for none chosen. The number of copies is valid, so the warning comes from
    // the layout alone.
    parametros(0, 1);
    Dialogs::setRecording(true);
    EtiquetaCarcaca etiqueta(m_base->conn, 1, QStringLiteral("COM1"));
    EtiquetaCarcaca::Metade m;
    // Date and company stay unset because the print stops at the missing layout, before a label
    // query could need them.
    m.cracha = QStringLiteral("0043");
    QVERIFY_THROWS_EXCEPTION(Abort, etiqueta.imprimirEtiquetaCarcaca(m));
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::shown().first().kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::shown().first().text,
             QStringLiteral("É necessário informar o layout e quantidade de etiquetas a ser impressa no programa "
                            "\"Parâmetros Compra de Gado\" !"));
}

void TstEtiquetaCarcaca::newFormatValueRefusedBeforeAnyJob()
{
    // A badge that stands in the copy count of the ZPL: the half's second copy is refused with the
    // print's message, and no label job starts (the command does not go on to report success).
    const qlonglong id = m_base->layoutNovo(
        QStringLiteral("select cracha from zorla_pec.registro_abate\n"
                       " where substr(cracha, 1, 4) = substr(cast(:CRACHA as varchar), 1, 4)\n"
                       "   and data_abate = cast(:DATA_ABATE as timestamp) and codigo_empresa = cast(:EMPRESA as integer)"),
        QStringLiteral("^XA^FO10,10^FDX^FS^PQ<<cracha>>^XZ"));
    parametros(id, 1);
    // The layout is switched to the new format, and row 3 gets a badge that still begins with
    // 0043, so the query finds it by its first four characters. Put into ^PQ, the value would read
    // "0043^XZ" and end the label format early.
    m_base->db.exec(QStringLiteral("update zorla_ven.layout_exp set novo_layout = 1 where id_layout_exp = %1;"
                                   " update zorla_pec.registro_abate set cracha = '0043^XZ' where id_registro_abate = 3")
                        .arg(id));
    Dialogs::setRecording(true);
    EtiquetaCarcaca etiqueta(m_base->conn, 1, QStringLiteral("COM1"));
    EtiquetaCarcaca::Metade m;
    m.cracha = QStringLiteral("0043^XZ");
    m.dataAbate = kAbate;
    m.codigoEmpresa = 1;
    QVERIFY_THROWS_EXCEPTION(Abort, etiqueta.imprimirEtiquetaCarcaca(m));
    const auto mensagens = test::mensagensDoChao();
    QCOMPARE(mensagens.size(), 1);
    QCOMPARE(mensagens.first().text,
             QStringLiteral("O campo cracha do Layout Etiqueta (%1) está no parâmetro 1 do comando ^PQ, que só aceita um "
                            "número inteiro: o valor \"0043^XZ\" não pode ser impresso. Por favor verifique.")
                 .arg(id));
    // A job started by mistake would run in the background, so any such job is given time to
    // finish before the printer is checked.
    QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(20000));
    // Here the wait has to fail: a job arriving within the interval means that something was
    // printed.
    QVERIFY(!m_sim->impressora()->esperarTrabalhos(1, 500));
}

void TstEtiquetaCarcaca::slaughterRegisterMarkedForTheAnimal_data()
{
    QTest::addColumn<bool>("segundaVia");
    QTest::addColumn<bool>("impresso"); // the animal's label had been printed
    QTest::addColumn<bool>("pelaImpressao"); // through the job's old-format print step
    QTest::addColumn<QString>("esperado");
    // Rows: id/imprimiu/segunda_via/user. Animal 0042 of day 14 at company 1 is rows 1 and 2.
    QTest::newRow("second copy of a printed label")
        << true << true << false << QStringLiteral("1/1/1/zorla_test 2/1/1/zorla_test 3/1/0/- 4/1/0/- 5/1/0/-");
    // With imprimiu at 0 there was no first copy to repeat, so the request counts as the first
    // print: imprimiu becomes 1, while segunda_via stays 0 and no user is recorded. Rows 3, 4 and
    // 5 stay at 0, as they are another badge, another day and another company.
    QTest::newRow("second copy of a label never printed marks it printed")
        << true << false << false << QStringLiteral("1/1/0/- 2/1/0/- 3/0/0/- 4/0/0/- 5/0/0/-");
    QTest::newRow("first print") << false << false << false << QStringLiteral("1/1/0/- 2/1/0/- 3/0/0/- 4/0/0/- 5/0/0/-");
    QTest::newRow("first print through the old-format print step")
        << false << false << true << QStringLiteral("1/1/0/- 2/1/0/- 3/0/0/- 4/0/0/- 5/0/0/-");
}

void TstEtiquetaCarcaca::slaughterRegisterMarkedForTheAnimal()
{
    QFETCH(bool, segundaVia);
    QFETCH(bool, impresso);
    QFETCH(bool, pelaImpressao);
    QFETCH(QString, esperado);
    if (!impresso)
        m_base->db.exec(QStringLiteral("update zorla_pec.registro_abate set imprimiu = 0"));
    // The expected texts carry zorla_test as a placeholder, replaced here by the user the
    // connection really has, so the test does not depend on the account it runs under.
    const QString usuario = obterUsuarioBanco(&m_base->conn);
    esperado.replace(QStringLiteral("zorla_test"), usuario);

    TEtiqueta e;
    e.cracha = QStringLiteral("0042B"); // either half's badge names the animal
    e.dataAbate = kAbate;
    e.codigoEmpresa = 1;
    e.seta2ViaImpressa = segundaVia;
    if (pelaImpressao) {
        PassosEtiqueta passos;
        // The job reaches the register through this function pointer. The other data rows call the
        // same function directly, so both routes must leave the same marks.
        passos.marcarImpressaoRegistroAbate = &EtiquetaCarcaca::marcarImpressaoRegistroAbate;
        TGeraEtiquetaTesteira::setPassos(passos);
        e.setaImpressaoClassificacaoFinalRastreabilidade = true;
        e.idLayoutImpressao = double(m_base->layoutAntigo(QStringLiteral("select 1 as x"), {0}, {QStringLiteral("1|V|FM0|1|x")}));
        e.portaImpressora = QStringLiteral("COM1");
        TGeraEtiquetaTesteira job(e, false);
        // The job is run in the test's own thread by calling the print step directly, so the
        // register can be read as soon as it returns.
        QVERIFY(job.imprimirLayout(false));
    } else {
        TGeraEtiquetaTesteira job(e, false);
        EtiquetaCarcaca::marcarImpressaoRegistroAbate(job);
    }
    QCOMPARE(registros(m_base->db), esperado);
}

QTEST_MAIN(TstEtiquetaCarcaca)
#include "tst_EtiquetaCarcaca.moc"

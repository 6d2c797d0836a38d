// The production label checks as a label job runs them, against the checks' plant
// (validacao_planta.sql): for each request, the floor messages the operator gets (font and text,
// always with the error sound) and whether the label is printed. Rows come in pairs across each
// check's boundary; the dates go by the database's clock, which the midnight rows move.

#include "etiquetas_base.h"
#include "TextosIdioma.h"

#include "db/Query.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/producao/ValidacaoEtiqueta.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace zorla;
using test::BaseEtiquetas;

namespace {

// What a row's request and expected messages may refer to: the database's date, and the
// midnight the database clock was moved around.
struct Contexto
{
    // Read after any shift of the database clock, so near midnight it can differ from the
    // station's own date.
    QDate hoje;
    // Set in the rows that move the clock; in the others it is an invalid date, whose text is
    // empty.
    QDate meiaNoite;
};

using Ajuste = std::function<void(TEtiqueta &, const Contexto &)>;

// An invalid date gives an empty text here.
QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// "{D+n}": the database's date plus n days; "{M}": the midnight's date.
QString expandir(QString texto, const Contexto &c)
{
    // Static, so the pattern is compiled once for all rows.
    static const QRegularExpression dia(QStringLiteral("\\{D\\+(\\d+)\\}"));
    QRegularExpressionMatch m;
    // Each turn replaces the first placeholder left and searches again. The inserted date holds no
    // braces, so the loop ends. With a database date of 30/01/2030, {D+3} becomes 02/02/2030,
    // month change included.
    while ((m = dia.match(texto)).hasMatch())
        texto.replace(m.capturedStart(), m.capturedLength(), dataTexto(c.hoje.addDays(m.captured(1).toInt())));
    return texto.replace(QStringLiteral("{M}"), dataTexto(c.meiaNoite));
}

} // namespace

// Qt Test keeps column values as QVariant, which needs the function type registered. The macro has
// to stand at global scope and ahead of the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(Ajuste)

class TstValidacaoEtiqueta : public QObject
{
    Q_OBJECT
    QTemporaryDir m_pasta;
    // Rebuilt for each row, so a closed item or a changed session time zone does not carry over to
    // the next.
    std::unique_ptr<BaseEtiquetas> m_base;
    // Filled by init() for each row, because every new database gives its layout anew;
    // pedidoValido() must not be called before that.
    qlonglong m_layout = 0;
    // Counts up over the whole run and gives each row a file name of its own, so no row can count
    // labels printed by another.
    int m_arquivos = 0;

    // A request that passes every check it asks for: one label of product 1001, item 200 of the
    // started deboning order 100, lot 500, 1 piece, 10 kg, expiring long after today.
    TEtiqueta pedidoValido(const QString &arquivo) const
    {
        // Rows start from this request and change the few fields they are about, which makes the
        // changed field the reason for the outcome. The optional checks, such as tare or weight
        // range, are switched on by the rows themselves.
        TEtiqueta e;
        e.validaTesteira = true;
        e.imprimeTesteira = true;
        e.qtdEtiquetas = 1;
        e.idLayoutImpressao = double(m_layout);
        e.portaImpressora = arquivo;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.origemProcessoLinha = QStringLiteral("D");
        e.operacaoProcessoTela = QStringLiteral("PR");
        e.idLinhaProducao = 11;
        e.idTabelaPcp = 100;
        e.idItemTabelaPcp = 200;
        e.numeroLote = 500;
        e.codigoProduto = QStringLiteral("1001");
        e.sequencialProduto = 501;
        e.unidadeMedidaProduto = QStringLiteral("KG");
        e.qtdPC = 1;
        e.pesoLiquido = 10;
        // Far enough ahead to pass the expiry check, which runs even for rows that are about
        // something else.
        e.dataValidade = QDateTime(QDate(2099, 12, 31), QTime(0, 0));
        return e;
    }

    // Moves the clock the job's session sees to `minutos` from the midnight nearest to now (by
    // the session's time zone); the station's clock stays. Returns that midnight's date.
    QDate moverRelogioDoBanco(int minutos)
    {
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        // Adding twelve hours and taking the date picks the nearest midnight: 15:00 UTC on the 5th
        // gives the 6th, 09:00 gives the 5th. The shift therefore stays at about twelve hours at
        // most, within what a time zone can hold.
        const QDate dia = agora.addSecs(12 * 3600).date();
        const QDateTime meiaNoite(dia, QTime(0, 0), Qt::UTC);
        // The zone is set in whole minutes, so the seconds are rounded away, an error of up to
        // half a minute against margins of five. At 15:00 UTC with 5 minutes asked, 540 + 5 gives
        // +09:05 and the session reads 00:05; at 09:00 UTC, -540 + 5 gives -08:55 and the same
        // reading.
        const qint64 deslocamento = std::llround((agora.secsTo(meiaNoite) + minutos * 60) / 60.0);
        // The sign is written apart from the digits. Dividing a negative shift directly would put
        // a minus in both parts, and would lose it from the hours of a shift under one hour.
        const qint64 absoluto = std::llabs(deslocamento);
        // In this interval form a positive value lies east of UTC, so it moves the session's local
        // time forward. The setting belongs to the connection, not to the server.
        m_base->conn.execute(QStringLiteral("set time zone interval '%1%2:%3' hour to minute")
                                 .arg(deslocamento < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                 .arg(absoluto / 60, 2, 10, QLatin1Char('0'))
                                 .arg(absoluto % 60, 2, 10, QLatin1Char('0')));
        return dia;
    }

    QDate hojeNoBanco()
    {
        Query q(m_base->conn);
        // localtimestamp follows the session's time zone, so this has to run on the connection
        // whose zone was moved, and after the move.
        q.setSql(QStringLiteral("select localtimestamp(0) as agora"));
        q.open();
        return q.value(0).toDateTime().date();
    }

    // A row of one label: printed exactly when no message was shown.
    static void linha(const char *nome, const Ajuste &ajuste, const QStringList &mensagens,
                      const QVariant &relogio = QVariant(), const QString &consulta = QString(),
                      const QString &resultado = QString())
    {
        // The printed count is derived from the messages: none means one label, any means zero. A
        // row that refuses silently or asks for several labels does not fit here and goes through
        // linhaDoTrabalho().
        QTest::newRow(nome) << ajuste << relogio << 1 << mensagens << (mensagens.isEmpty() ? 1 : 0) << 1 << consulta
                            << resultado;
    }
    // A row whose job does not go through its labels as one label each.
    static void linhaDoTrabalho(const char *nome, const Ajuste &ajuste, int etiquetas, const QStringList &mensagens,
                                int impressas, int passagens)
    {
        // These rows state the printed and visited counts separately, since a job may stop at the
        // first refusal or go on to its next label. They leave the clock alone and run no
        // follow-up query.
        QTest::newRow(nome) << ajuste << QVariant() << etiquetas << mensagens << impressas << passagens << QString()
                            << QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
        BaseEtiquetas::definirRegiao();
        BaseEtiquetas::definirEstacao();
        // Only the validation step is filled in; the other steps of the job stay at their
        // defaults.
        PassosEtiqueta passos;
        passos.validarEtiqueta = &ValidacaoEtiqueta::validarEtiqueta;
        // The steps and the wait are static and hold for every job created afterwards, which is
        // why cleanupTestCase() puts empty ones back.
        TGeraEtiquetaTesteira::setPassos(passos);
        // Replaces the job's pauses with nothing, so the rows do not spend time sleeping.
        TGeraEtiquetaTesteira::setEspera([](int) {});
    }
    void init()
    {
        m_base = std::make_unique<BaseEtiquetas>();
        QFile f(test::TestDatabase::sourceDir() + QStringLiteral("/tests/labels/validacao_planta.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The plant is loaded into the fresh database before the layout is created and before any
        // job runs; every order, item and receipt number in the rows refers to it.
        m_base->db.exec(QString::fromUtf8(f.readAll()));
        // The template has no markers and the query yields one row, so each printed label leaves
        // exactly one ETQ in the file to be counted.
        m_layout = m_base->layoutNovo(QStringLiteral("select 1 as n"), QStringLiteral("ETQ"));
        // Shown messages are kept outside this object, and those of the previous row would
        // otherwise be compared with this row's.
        Dialogs::clearShown();
    }
    void cleanup() { m_base.reset(); }
    void cleanupTestCase()
    {
        TGeraEtiquetaTesteira::setPassos({});
        TGeraEtiquetaTesteira::setEspera({});
    }

    void checksOfOneLabel_data();
    void checksOfOneLabel();
    void refusalsInTheLanguage_data();
    void refusalsInTheLanguage();
};

void TstValidacaoEtiqueta::checksOfOneLabel_data()
{
    QTest::addColumn<Ajuste>("ajuste");
    QTest::addColumn<QVariant>("relogio");      // minutes from midnight on the database clock
    QTest::addColumn<int>("etiquetas");         // labels asked for
    QTest::addColumn<QStringList>("mensagens"); // "font|text", in the order shown
    QTest::addColumn<int>("impressas");         // labels printed
    QTest::addColumn<int>("passagens");         // labels the job went through before it ended
    QTest::addColumn<QString>("consulta");      // what the checks leave in the database...
    QTest::addColumn<QString>("resultado");     // ...and its value

    const QString semMensagem;
    const auto nada = [](TEtiqueta &, const Contexto &) {};
    const QString pecas = QStringLiteral(
        "18|Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (%1) ultrapassou a quantidade "
        "restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!");
    const QString semSaldoRetorno = QStringLiteral(
        "25|Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao "
        "menos %1Kg lançados na Entrada da Produção !");
    const QString naoIniciada = QStringLiteral("25|Ordem de Produção não Iniciada pelo Controle de Produção!");
    const QString situacaoItem210 =
        QStringLiteral("select situacao from zorla_pcp.item_tabela_pcp where id_item_tabela_pcp = 210");

    linha("a request that asks every check it can pass prints", nada, {});

    // Traced pieces: 4 left to item 200.
    linha("traced pieces: as many pieces as are left print",
          [](TEtiqueta &e, const Contexto &) { e.validaPcPrdRastreabilidade = true; e.qtdPC = 4; }, {});
    linha("traced pieces: one piece more than is left is refused",
          [](TEtiqueta &e, const Contexto &) { e.validaPcPrdRastreabilidade = true; e.qtdPC = 5; },
          {pecas.arg(5).arg(4)});
    linha("traced pieces: a sales order's destination admits only its classifications",
          [](TEtiqueta &e, const Contexto &) {
              e.validaPcPrdRastreabilidade = true;
              e.idItemTabelaPcp = 205;
              e.qtdPC = 3;
          },
          {pecas.arg(3).arg(2)});
    // A refused return label ends the job.
    linhaDoTrabalho("traced pieces: a return weighs its number of labels",
                    [](TEtiqueta &e, const Contexto &) {
                        e.validaPcPrdRastreabilidade = true;
                        e.etiquetaRetornoMateriaPrima = true;
                    },
                    5, {pecas.arg(5).arg(4)}, 0, 1);
    linhaDoTrabalho("traced pieces: a query error refuses each label without a word",
                    [](TEtiqueta &e, const Contexto &) {
                        e.validaPcPrdRastreabilidade = true;
                        e.codigoProduto = QStringLiteral("X1");
                    },
                    2, {}, 0, 2);

    // Tendal lines: the factory code, and no order checks.
    linha("tendal line without a factory code is refused",
          [](TEtiqueta &e, const Contexto &) { e.origemProcessoLinha = QStringLiteral("T"); e.imprimeCodigoFabricaCodBar = true; },
          {QStringLiteral("20|É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                          "Linha código => 11")});
    linha("tendal line with its factory code prints",
          [](TEtiqueta &e, const Contexto &) {
              e.origemProcessoLinha = QStringLiteral("T");
              e.imprimeCodigoFabricaCodBar = true;
              e.codigoFabricaCodBar = QStringLiteral("011");
          },
          {});
    linha("the factory code is asked of tendal lines only",
          [](TEtiqueta &e, const Contexto &) { e.imprimeCodigoFabricaCodBar = true; }, {});
    linha("tendal line skips the order checks",
          [](TEtiqueta &e, const Contexto &) { e.origemProcessoLinha = QStringLiteral("T"); e.qtdPC = 0; }, {});
    linha("tendal line still checks the expiry date",
          [](TEtiqueta &e, const Contexto &) { e.origemProcessoLinha = QStringLiteral("T"); e.dataValidade = QDateTime(); },
          {QStringLiteral("20|Data de Validade() inválida!!")});
    linha("operation RE skips the order checks",
          [](TEtiqueta &e, const Contexto &) { e.operacaoProcessoTela = QStringLiteral("RE"); e.qtdPC = 0; }, {});
    linha("operation RP skips the order checks",
          [](TEtiqueta &e, const Contexto &) { e.operacaoProcessoTela = QStringLiteral("RP"); e.qtdPC = 0; }, {});

    // The order checks, in their order.
    linha("unknown order is refused", [](TEtiqueta &e, const Contexto &) { e.idTabelaPcp = 999; },
          {QStringLiteral("24|Ordem de Produção não informada!\nÉ necessário Informar!")});
    linha("an order key that is no number is no order",
          [](TEtiqueta &e, const Contexto &) { e.idTabelaPcp = QStringLiteral("abc"); },
          {QStringLiteral("24|Ordem de Produção não informada!\nÉ necessário Informar!")});
    linha("unknown lot is refused", [](TEtiqueta &e, const Contexto &) { e.numeroLote = 501; },
          {QStringLiteral("35|Informe o Lote!")});
    linha("blank product is refused", [](TEtiqueta &e, const Contexto &) { e.codigoProduto = QStringLiteral("  "); },
          {QStringLiteral("35|Informe o Produto!")});
    linha("no pieces is refused", [](TEtiqueta &e, const Contexto &) { e.qtdPC = 0; },
          {QStringLiteral("35|Informe a Quantidade de Peças!")});
    linha("negative tare is refused",
          [](TEtiqueta &e, const Contexto &) { e.validaTara = true; e.tara = -0.001; },
          {QStringLiteral("30|Tara inválida, não pode ser negativa!")});
    linha("zero tare passes", [](TEtiqueta &e, const Contexto &) { e.validaTara = true; e.tara = 0; }, {});
    linha("negative tare passes when tares are not checked",
          [](TEtiqueta &e, const Contexto &) { e.tara = -1; }, {});
    linha("zero weight is refused",
          [](TEtiqueta &e, const Contexto &) { e.validaPeso = true; e.pesoLiquido = 0; },
          {QStringLiteral("30|Peso inválido!\nPeso 0(zerado)!")});
    linha("the smallest weight passes",
          [](TEtiqueta &e, const Contexto &) { e.validaPeso = true; e.pesoLiquido = 0.001; }, {});
    linha("fewer pieces than the minimum are refused",
          [](TEtiqueta &e, const Contexto &) { e.validaQtdMinima = true; e.qtdPcMinima = 5; e.qtdPC = 4; },
          {QStringLiteral("20|Quantidade inferior à quantidade mínima exigida para cada caixa!\n( Mínimo: 5 )")});
    linha("the minimum of pieces passes",
          [](TEtiqueta &e, const Contexto &) { e.validaQtdMinima = true; e.qtdPcMinima = 5; e.qtdPC = 5; }, {});
    linha("more pieces than the maximum are refused",
          [](TEtiqueta &e, const Contexto &) { e.validaQtdMaxima = true; e.qtdPcMaxima = 5; e.qtdPC = 6; },
          {QStringLiteral("20|Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: 5 )")});
    linha("the maximum of pieces passes",
          [](TEtiqueta &e, const Contexto &) { e.validaQtdMaxima = true; e.qtdPcMaxima = 5; e.qtdPC = 5; }, {});
    linha("paused item is refused", [](TEtiqueta &e, const Contexto &) { e.idItemTabelaPcp = 201; },
          {QStringLiteral("35|Item em Pausa!")});
    linha("concluded item is refused", [](TEtiqueta &e, const Contexto &) { e.idItemTabelaPcp = 202; },
          {QStringLiteral("35|Item já concluído!")});
    linha("item with manual production is refused", [](TEtiqueta &e, const Contexto &) { e.idItemTabelaPcp = 203; },
          {QStringLiteral("18|Operação não permitida! Já existe lançamento de produção manual para este produto 1001 "
                          "e OP 100 !")});
    linha("an item of another product is not judged", [](TEtiqueta &e, const Contexto &) { e.idItemTabelaPcp = 204; },
          {});
    linha("item query error is shown as it came",
          [](TEtiqueta &e, const Contexto &) { e.codigoProduto = QStringLiteral("ABC"); },
          {QStringLiteral("12|invalid input syntax for type integer: \"ABC\"")});

    // Generic orders: item 210 takes 20 kg + 10 % and holds 2 boxes of 10 kg.
    linha("generic item overfilled is closed and the label still prints",
          [](TEtiqueta &e, const Contexto &) {
              e.OrdemProducaoGenerica = true;
              e.idTabelaPcp = 102;
              e.idItemTabelaPcp = 210;
              e.pesoLiquido = 2.5;
          },
          {}, QVariant(), situacaoItem210, QStringLiteral("C"));
    linha("generic item within its tolerance stays open",
          [](TEtiqueta &e, const Contexto &) {
              e.OrdemProducaoGenerica = true;
              e.idTabelaPcp = 102;
              e.idItemTabelaPcp = 210;
              e.pesoLiquido = 1.5;
          },
          {}, QVariant(), situacaoItem210, QStringLiteral("A"));
    linha("generic item of a product sold by the unit counts labels, not kilos",
          [](TEtiqueta &e, const Contexto &) {
              e.OrdemProducaoGenerica = true;
              e.idTabelaPcp = 102;
              e.idItemTabelaPcp = 211;
              e.codigoProduto = QStringLiteral("1002");
              e.sequencialProduto = 502;
              e.unidadeMedidaProduto = QStringLiteral("U");
          },
          {}, QVariant(),
          QStringLiteral("select situacao from zorla_pcp.item_tabela_pcp where id_item_tabela_pcp = 211"),
          QStringLiteral("A"));
    linha("a return overfilling a generic item is refused and closes it",
          [](TEtiqueta &e, const Contexto &) {
              e.OrdemProducaoGenerica = true;
              e.idTabelaPcp = 102;
              e.idItemTabelaPcp = 210;
              e.etiquetaRetornoMateriaPrima = true;
              e.pesoRetornoMateriaPrima = 5;
          },
          {QStringLiteral("35|Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"),
           semSaldoRetorno.arg(QStringLiteral("5,000"))},
          QVariant(), situacaoItem210, QStringLiteral("C"));
    linha("a return weighs its own weight against a generic item, not the label's",
          [](TEtiqueta &e, const Contexto &) {
              e.OrdemProducaoGenerica = true;
              e.idTabelaPcp = 102;
              e.idItemTabelaPcp = 210;
              e.etiquetaRetornoMateriaPrima = true;
              e.pesoRetornoMateriaPrima = 1;
          },
          {semSaldoRetorno.arg(QStringLiteral("1,000"))}, QVariant(), situacaoItem210, QStringLiteral("A"));

    linha("language of the product passes",
          [](TEtiqueta &e, const Contexto &) { e.validaIdiomaProduto = true; e.idIdioma = 1; }, {});
    linha("language of a product keyed in the millions passes",
          [](TEtiqueta &e, const Contexto &) {
              e.validaIdiomaProduto = true;
              e.idIdioma = 1;
              e.sequencialProduto = 1000000;
          },
          {});
    linha("language the product lacks is refused",
          [](TEtiqueta &e, const Contexto &) { e.validaIdiomaProduto = true; e.idIdioma = 2; },
          {QStringLiteral("20|Idioma não cadastrado para o produto selecionado!")});
    linha("weight at the top of the range passes",
          [](TEtiqueta &e, const Contexto &) {
              e.validaPesoMinimoMaximo = true;
              e.pesoMinimo = 9.5;
              e.pesoMaximo = 10.5;
              e.pesoLiquido = 10.5;
          },
          {});
    linha("weight above the range is refused",
          [](TEtiqueta &e, const Contexto &) {
              e.validaPesoMinimoMaximo = true;
              e.pesoMinimo = 9.5;
              e.pesoMaximo = 10.5;
              e.pesoLiquido = 10.501;
          },
          {QStringLiteral("23|Peso inválido!\nDeve estar entre 9,500 Kg e 10,500 Kg")});
    linha("weight below the range is refused",
          [](TEtiqueta &e, const Contexto &) {
              e.validaPesoMinimoMaximo = true;
              e.pesoMinimo = 9.5;
              e.pesoMaximo = 1250;
              e.pesoLiquido = 9.499;
          },
          {QStringLiteral("23|Peso inválido!\nDeve estar entre 9,500 Kg e 1250,000 Kg")});

    // Dates, by the database's clock (products of company 1 may lie 2 days ahead).
    linha("production date at the last allowed day passes",
          [](TEtiqueta &e, const Contexto &c) {
              e.validarDataValidade = true;
              e.dataProducao = QDateTime(c.hoje.addDays(2), QTime(23, 0));
          },
          {});
    linha("production date a day beyond is refused",
          [](TEtiqueta &e, const Contexto &c) {
              e.validarDataValidade = true;
              e.dataProducao = QDateTime(c.hoje.addDays(3), QTime(0, 0));
          },
          {QStringLiteral("20|Data de Produção({D+3}) inválida!!\nA maior data possível setada nos parâmetros de "
                          "Materiais (parâmetro \"Dias Futuro Estoque\") é {D+2}.\nAltere o parâmetro ou modifique a "
                          "data de produção na Ordem de Produção.")});
    linha("without an expiry date every label is refused",
          [](TEtiqueta &e, const Contexto &) { e.dataValidade = QDateTime(); },
          {QStringLiteral("20|Data de Validade() inválida!!")});
    linha("expiry at midnight is refused once the database clock passed midnight",
          [](TEtiqueta &e, const Contexto &c) { e.dataValidade = QDateTime(c.meiaNoite, QTime(0, 0)); },
          {QStringLiteral("20|Data de Validade({M}) inválida!!")}, 5);
    linha("expiry at midnight passes while the database clock is before it",
          [](TEtiqueta &e, const Contexto &c) { e.dataValidade = QDateTime(c.meiaNoite, QTime(0, 0)); }, {}, -5);

    // Yield.
    linha("yield: started order passes",
          [](TEtiqueta &e, const Contexto &) { e.utilizaRendimento = true; e.producao = 1; }, {});
    linha("yield: order not started is refused",
          [](TEtiqueta &e, const Contexto &) { e.utilizaRendimento = true; e.idTabelaPcp = 101; }, {naoIniciada});
    linha("yield: operation RE does not ask for a started order",
          [](TEtiqueta &e, const Contexto &) {
              e.utilizaRendimento = true;
              e.idTabelaPcp = 101;
              e.operacaoProcessoTela = QStringLiteral("RE");
          },
          {});
    linha("yield: product without a yield parameter is refused",
          [](TEtiqueta &e, const Contexto &) {
              e.utilizaRendimento = true;
              e.producao = 1;
              e.idItemTabelaPcp = 206;
              e.codigoProduto = QStringLiteral("1003");
              e.sequencialProduto = 503;
          },
          {QStringLiteral("25|Rendimento ativado!!!\nProduto 1003 não possui \"parâmetro de rendimento\" "
                          "cadastrado.\nProcesso abortado!")});
    linha("yield parameter is asked of production labels only",
          [](TEtiqueta &e, const Contexto &) {
              e.utilizaRendimento = true;
              e.idItemTabelaPcp = 206;
              e.codigoProduto = QStringLiteral("1003");
              e.sequencialProduto = 503;
          },
          {});

    // Traced receipt 810: 45.5 kg left.
    const QString saldoRecepcao = QStringLiteral(
        "18|Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: 75,50 Kg, Quantidade Produzida 30,00 Kg. "
        "Ordem de Recebimento 800 de 10/12/2026 ID. Rastreio: 810");
    linha("receipt: the weight left passes",
          [](TEtiqueta &e, const Contexto &) { e.idRastreioOrigem = 810; e.pesoLiquido = 45.5; }, {});
    linha("receipt: more than the weight left is refused",
          [](TEtiqueta &e, const Contexto &) { e.idRastreioOrigem = 810; e.pesoLiquido = 45.51; }, {saldoRecepcao});
    linha("receipt: an item left out of the balance is not weighed",
          [](TEtiqueta &e, const Contexto &) { e.idRastreioOrigem = 811; e.pesoLiquido = 1000; }, {});
    linha("receipt: an item not received in kilos is not weighed",
          [](TEtiqueta &e, const Contexto &) { e.idRastreioOrigem = 812; e.pesoLiquido = 1000; }, {});
    linha("receipt: a return weighs what it returns",
          [](TEtiqueta &e, const Contexto &) {
              e.idRastreioOrigem = 810;
              e.pesoLiquido = 1;
              e.etiquetaRetornoMateriaPrima = true;
              e.pesoRetornoMateriaPrima = 46;
          },
          {saldoRecepcao, semSaldoRetorno.arg(QStringLiteral("28,000"))});
    linhaDoTrabalho("receipt: a query error ends the job without a word",
                    [](TEtiqueta &e, const Contexto &) { e.idRastreioOrigem = QStringLiteral("abc"); }, 2, {}, 0, 1);

    // Raw-material returns: order 100 has 18 kg to return.
    linha("return: a started order with the balance passes",
          [](TEtiqueta &e, const Contexto &) { e.etiquetaRetornoMateriaPrima = true; e.pesoRetornoMateriaPrima = 18; },
          {});
    linha("return: past the balance is refused",
          [](TEtiqueta &e, const Contexto &) { e.etiquetaRetornoMateriaPrima = true; e.pesoRetornoMateriaPrima = 18.5; },
          {semSaldoRetorno.arg(QStringLiteral("0,500"))});
    linha("return: an order not started is refused, its balance too",
          [](TEtiqueta &e, const Contexto &) {
              e.etiquetaRetornoMateriaPrima = true;
              e.idTabelaPcp = 101;
              e.pesoRetornoMateriaPrima = 2;
          },
          {naoIniciada, semSaldoRetorno.arg(QStringLiteral("2,000"))});
    linha("return: the balance message follows an earlier failure",
          [](TEtiqueta &e, const Contexto &) {
              e.etiquetaRetornoMateriaPrima = true;
              e.qtdPC = 0;
              e.pesoRetornoMateriaPrima = 1018;
          },
          {QStringLiteral("35|Informe a Quantidade de Peças!"), semSaldoRetorno.arg(QStringLiteral("1.000,000"))});
}

void TstValidacaoEtiqueta::checksOfOneLabel()
{
    QFETCH(Ajuste, ajuste);
    QFETCH(QVariant, relogio);
    QFETCH(int, etiquetas);
    QFETCH(QStringList, mensagens);
    QFETCH(int, impressas);
    QFETCH(int, passagens);
    QFETCH(QString, consulta);
    QFETCH(QString, resultado);

    Contexto contexto;
    // The clock has to be moved before the date is read below, because the request and the
    // expected messages are both built from the shifted date. Rows without a clock value keep the
    // session's own time.
    if (!relogio.isNull())
        contexto.meiaNoite = moverRelogioDoBanco(relogio.toInt());
    contexto.hoje = hojeNoBanco();

    const QString arquivo = m_pasta.filePath(QStringLiteral("etiquetas%1.zpl").arg(++m_arquivos));
    TEtiqueta e = pedidoValido(arquivo);
    e.qtdEtiquetas = etiquetas;
    // Applied last, so a row can overrule any field of the valid request, including the label
    // count set just above.
    ajuste(e, contexto);
    TGeraEtiquetaTesteira job(e, false);
    job.start();
    // The job runs on its own while this macro polls and keeps the event loop turning, so anything
    // the job hands to the main thread can be served. A plain blocking wait would hold that up.
    QTRY_VERIFY_WITH_TIMEOUT(job.isFinished(), 20000);

    QStringList mostradas;
    for (const Dialogs::Request &m : test::mensagensDoChao()) {
        // Every floor message must come with the error sound; the text is printed on failure to
        // tell which one lacked it.
        QVERIFY2(m.errorSound, qPrintable(m.text));
        mostradas << QString::number(m.fontSize) + QLatin1Char('|') + m.text;
    }
    QStringList esperadas;
    // Expanded now and not in the data function, which runs before the row's database and its date
    // are there.
    for (const QString &m : mensagens)
        esperadas << expandir(m, contexto);
    // Whole lists are compared, so a missing message, an extra one or a changed order fails the
    // row.
    QCOMPARE(mostradas, esperadas);

    QFile f(arquivo);
    // A refused job may leave no file at all; that counts as zero labels and not as an error.
    const QByteArray impresso = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QCOMPARE(int(impresso.count("ETQ")), impressas);
    // Read once the job has finished. It tells a job that stopped at its first refusal from one
    // that refused every label, which the printed count alone cannot do.
    QCOMPARE(job.etiqueta.iteracaoEtiquetas, passagens);

    // Checks what the validation wrote to the database, which neither the messages nor the file
    // would reveal.
    if (!consulta.isEmpty())
        QCOMPARE(m_base->db.scalar(consulta), resultado);
}

// On a station set to Spanish or English the label job's refusals are told in that language,
// with the request's values in their places.
void TstValidacaoEtiqueta::refusalsInTheLanguage_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<Ajuste>("ajuste");
    QTest::addColumn<QString>("mensagem"); // "font|text"
    const Ajuste semPecas = [](TEtiqueta &e, const Contexto &) { e.qtdPC = 0; };
    const Ajuste pesoAcima = [](TEtiqueta &e, const Contexto &) {
        e.validaPesoMinimoMaximo = true;
        e.pesoMinimo = 9.5;
        e.pesoMaximo = 10.5;
        e.pesoLiquido = 10.501;
    };
    QTest::newRow("Spanish: no pieces") << 2 << semPecas << QStringLiteral("35|¡Informe la cantidad de piezas!");
    QTest::newRow("Spanish: weight above the range")
        << 2 << pesoAcima << QStringLiteral("23|¡Peso inválido!\nDebe estar entre 9,500 Kg y 10,500 Kg");
    QTest::newRow("English: no pieces") << 3 << semPecas << QStringLiteral("35|Enter the number of pieces!");
    QTest::newRow("English: weight above the range")
        << 3 << pesoAcima << QStringLiteral("23|Invalid weight!\nIt must be between 9,500 Kg and 10,500 Kg");
}

void TstValidacaoEtiqueta::refusalsInTheLanguage()
{
    QFETCH(int, idioma);
    QFETCH(Ajuste, ajuste);
    QFETCH(QString, mensagem);
    test::TextosIdioma textos(idioma);
    QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
    Contexto contexto;
    contexto.hoje = hojeNoBanco();
    TEtiqueta e = pedidoValido(m_pasta.filePath(QStringLiteral("etiquetas%1.zpl").arg(++m_arquivos)));
    ajuste(e, contexto);
    TGeraEtiquetaTesteira job(e, false);
    job.start();
    QTRY_VERIFY_WITH_TIMEOUT(job.isFinished(), 20000);

    QStringList mostradas, textosMostrados;
    for (const Dialogs::Request &m : test::mensagensDoChao()) {
        mostradas << QString::number(m.fontSize) + QLatin1Char('|') + m.text;
        textosMostrados << m.text;
    }
    QCOMPARE(mostradas, QStringList{mensagem});
    QCOMPARE(textos.foraDoCatalogo(textosMostrados), QStringList());
}

QTEST_MAIN(TstValidacaoEtiqueta)
#include "tst_ValidacaoEtiqueta.moc"

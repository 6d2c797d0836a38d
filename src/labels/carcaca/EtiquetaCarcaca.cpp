#include "labels/carcaca/EtiquetaCarcaca.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/MensagemPadrao.h"
#include "labels/EstadoImpressora.h"
#include "labels/ImpressaoLayout.h"
#include "labels/PortaImpressora.h"
#include "labels/TFixCriticalSection.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TEtiqueta.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/TextoValor.h"
#include "labels/carcaca/ImpressaoDiretaCarcaca.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace zorla {

namespace {

// Line breaks of the wrapped label query, as the floor software has always written them.
const QString kCr = QStringLiteral("\r");
const QString kBrancos = QStringLiteral("    ");

// One column of the label query's first row, as the filter judges it.
struct Coluna
{
    bool valor = false;  // present and holding something (an empty text is no value, as in the ERP)
    QString texto;       // the value as plain text
    bool numerica = false;
    QString referencia;  // how the wrapping query names it
};

bool tipoNumerico(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The filter names the column as written ("BANDA") where the database folds that name to the
// column's own; a column spelled otherwise (a quoted "Banda") is named in quotes.
QString referenciaColuna(const QString &nomeBanco, const QString &nomePadrao)
{
    static const QRegularExpression simples(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    if (simples.match(nomeBanco).hasMatch())
        return nomePadrao;
    QString n = nomeBanco;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

Coluna lerColuna(const Query &aberta, const QString &nome)
{
    Coluna c;
    const auto rs = aberta.result();
    const int i = rs ? rs->columnIndex(nome) : -1;
    if (i < 0 || aberta.eof())
        return c; // a column the query lacks counts as null
    const QVariant v = aberta.value(i);
    c.texto = textoValor(v);
    c.valor = !v.isNull() && !c.texto.isEmpty();
    c.numerica = tipoNumerico(rs->columnType(i));
    c.referencia = referenciaColuna(rs->columnName(i), nome);
    return c;
}

// The chosen values as an IN list: numbers as they are, or as texts for a column that does not
// hold numbers (so an unexpected value matches nothing instead of breaking the statement). The
// values are the dialog's fixed pieces and halves, never typed text. Nothing chosen matches nothing.
QString listaNumeros(const QList<int> &valores, bool comoTexto)
{
    QStringList itens;
    for (int v : valores)
        itens << (comoTexto ? QStringLiteral("'%1'").arg(v) : QString::number(v));
    return itens.isEmpty() ? QStringLiteral("NULL") : itens.join(QStringLiteral(", "));
}

QString emNumeros(const Coluna &c, const QList<int> &valores, const QString &fim)
{
    if (c.numerica)
        return QStringLiteral(" AND %1 IN (%2)%3").arg(c.referencia.leftJustified(6), listaNumeros(valores, false), fim);
    return QStringLiteral(" AND CAST(%1 AS VARCHAR) IN (%2)%3").arg(c.referencia, listaNumeros(valores, true), fim);
}

QVariant texto(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The animal of the request: its badge's first four characters, slaughter date and company.
void vincularAnimal(Query &q, const TEtiqueta &e)
{
    q.setParam(QStringLiteral("CRACHA"), texto(e.cracha), Query::ParamType::Text);
    q.setParam(QStringLiteral("DATA_ABATE"), e.dataAbate, Query::ParamType::DateTime);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), e.codigoEmpresa, Query::ParamType::Float);
}

const QString kMesmoAnimal = QStringLiteral(
    " where substr(cracha, 1, 4) = substr(:CRACHA, 1, 4)\n"
    "   and data_abate = :DATA_ABATE\n"
    "   and codigo_empresa = cast(:CODIGO_EMPRESA as integer)");

} // namespace

EtiquetaCarcaca::EtiquetaCarcaca(Connection &conexao, const QVariant &codigoEmpresa, const QString &porta,
                                 const Escolha &escolha)
    : m_conexao(conexao)
    , m_codigoEmpresa(codigoEmpresa)
    , m_porta(porta)
    , m_escolha(escolha)
{
}

EtiquetaCarcaca::EtiquetaCarcaca(Connection &conexao, const QVariant &codigoEmpresa, const QString &porta)
    : EtiquetaCarcaca(conexao, codigoEmpresa, porta, Escolha())
{
}

EtiquetaCarcaca::~EtiquetaCarcaca() = default;

// ---------------------------------------------------------------------------------------------
// Permission and the dialog's choice

QString EtiquetaCarcaca::sqlPermissao()
{
    return QStringLiteral("select /*PRG #6312*/ permite_impressao_2_via from zorla_rh.funcionario\n"
                          " where username = :USUARIO");
}

bool EtiquetaCarcaca::permiteSegundaVia(Connection &conexao, const QString &usuario)
{
    Query q(conexao);
    q.setSql(sqlPermissao());
    q.setParam(QStringLiteral("USUARIO"), usuario, Query::ParamType::Text);
    q.open();
    return !q.eof() && q.value(0).toInt() == 1;
}

void EtiquetaCarcaca::gravarEscolha(Connection &conexao, const QList<int> &pecas, bool bandaA, bool bandaB)
{
    QList<QVariant> numeros, letras, bandas;
    for (int peca : pecas)
        numeros << peca;
    if (bandaA) {
        letras << QStringLiteral("A");
        bandas << 1;
    }
    if (bandaB) {
        letras << QStringLiteral("B");
        bandas << 2;
    }
    substituirClausulaIn(ChavePecas, numeros, &conexao);
    substituirClausulaIn(ChaveBandasLetra, letras, &conexao);
    substituirClausulaIn(ChaveBandasNumero, bandas, &conexao);
}

// ---------------------------------------------------------------------------------------------
// The cattle parameters and the label query

QString EtiquetaCarcaca::sqlParametroGado()
{
    return QStringLiteral(
        "select /*PRG# 7184*/ p.layout_etiqueta_classificacao,\n"
        "       case when coalesce(p.quantidade_etiquetas, 0) = 0 then 1 else p.quantidade_etiquetas end quantidade_etiquetas,\n"
        "       p.local_imp_etq_rastreabilidade, coalesce(l.novo_layout, 0) novo_layout\n"
        "  from zorla_pec.parametros p\n"
        "  left join zorla_ven.layout_exp l on l.id_layout_exp = p.layout_etiqueta_classificacao\n"
        " where p.codigo_empresa = :codigo_empresa");
}

EtiquetaCarcaca::Parametros EtiquetaCarcaca::lerParametros(Connection &conexao, const QVariant &codigoEmpresa)
{
    Parametros p;
    Query q(conexao);
    q.setSql(sqlParametroGado());
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa, Query::ParamType::Float);
    q.open();
    if (q.eof())
        return p; // a company without cattle parameters has no carcass layout
    p.idLayout = q.value(QStringLiteral("layout_etiqueta_classificacao")).toDouble();
    p.quantidade = q.value(QStringLiteral("quantidade_etiquetas")).toInt();
    p.localImpRastreabilidade = q.value(QStringLiteral("local_imp_etq_rastreabilidade")).toInt();
    p.novoLayout = q.value(QStringLiteral("novo_layout")).toInt();
    return p;
}

const EtiquetaCarcaca::Parametros &EtiquetaCarcaca::parametros()
{
    if (!m_parametros)
        m_parametros = std::make_unique<Parametros>(lerParametros(m_conexao, m_codigoEmpresa));
    return *m_parametros;
}

void EtiquetaCarcaca::vincularChave(Query &consulta, const Parametros &parametros, const Metade &metade)
{
    if (parametros.localImpRastreabilidade != 0) {
        consulta.setParam(QStringLiteral("ID_CARCACA_PESAGEM"), metade.idCarcacaPesagem, Query::ParamType::Float);
        consulta.setParam(QStringLiteral("DATA_ABATE"), metade.dataAbate, Query::ParamType::DateTime);
    } else {
        consulta.setParam(QStringLiteral("CRACHA"), texto(metade.cracha), Query::ParamType::Text);
        consulta.setParam(QStringLiteral("DATA_ABATE"), metade.dataAbate, Query::ParamType::DateTime);
        consulta.setParam(QStringLiteral("EMPRESA"), metade.codigoEmpresa, Query::ParamType::Float);
    }
}

QString EtiquetaCarcaca::filtrarPecasBandas(const Query &aberta, const QString &sql, const Escolha &escolha)
{
    Coluna banda;
    Coluna origem;
    try {
        banda = lerColuna(aberta, QStringLiteral("BANDA"));
        origem = lerColuna(aberta, QStringLiteral("ORIGEM"));
    } catch (...) {
        return sql; // a failure while looking leaves the query as it was
    }
    if (!banda.valor && !origem.valor)
        return sql;

    // The label query closes before " ) T"; a last line that is a "--" comment gets a line of
    // its own first, so it cannot swallow the parenthesis.
    QString consulta = sql;
    while (!consulta.isEmpty() && (consulta.back().isSpace() || consulta.back() == QLatin1Char(';')))
        consulta.chop(1);
    const qsizetype inicioUltima = consulta.lastIndexOf(QRegularExpression(QStringLiteral("[\r\n]"))) + 1;
    if (consulta.indexOf(QStringLiteral("--"), inicioUltima) >= 0)
        consulta += QLatin1Char('\n');

    QString filtrada = QStringLiteral("SELECT T.*") + kBrancos + kCr + QStringLiteral("  FROM (") + consulta
                       + QStringLiteral(" ) T") + kBrancos + kCr + QStringLiteral(" WHERE 1 = 1 ") + kCr;
    if (banda.valor) {
        const QChar primeira = banda.texto.at(0);
        if (!banda.numerica && (primeira == QLatin1Char('A') || primeira == QLatin1Char('B'))) {
            QStringList letras;
            if (escolha.bandaA)
                letras << QStringLiteral("'A'");
            if (escolha.bandaB)
                letras << QStringLiteral("'B'");
            filtrada += QStringLiteral(" AND %1 IN (%2) ")
                            .arg(banda.referencia.leftJustified(6),
                                 letras.isEmpty() ? QStringLiteral("NULL") : letras.join(QStringLiteral(", ")));
        } else {
            QList<int> numeros;
            if (escolha.bandaA)
                numeros << 1;
            if (escolha.bandaB)
                numeros << 2;
            filtrada += emNumeros(banda, numeros, QStringLiteral(" "));
        }
        filtrada += kCr;
    }
    if (origem.valor)
        filtrada += emNumeros(origem, escolha.pecas, QStringLiteral("   "));
    return filtrada;
}

TEtiqueta EtiquetaCarcaca::pedidoSegundaVia(const Parametros &parametros, const Metade &metade,
                                           const QString &sqlFiltrado, const QString &porta)
{
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.geraLoteEntrada = false;
    e.validaTesteira = false;
    e.qtdEtiquetas = parametros.quantidade;
    e.sqlFixaImpressao = sqlFiltrado;
    e.portaImpressora = porta;
    e.idLayoutImpressao = parametros.idLayout;
    if (parametros.localImpRastreabilidade != 0) {
        e.idCarcacaPesagem = metade.idCarcacaPesagem;
        e.dataAbate = metade.dataAbate;
    } else {
        e.cracha = metade.cracha;
        e.dataAbate = metade.dataAbate;
        e.codigoEmpresa = metade.codigoEmpresa;
    }
    return e;
}

// ---------------------------------------------------------------------------------------------
// One half's labels

QString EtiquetaCarcaca::consultaFiltrada(const Metade &metade, Query &dados)
{
    const Parametros &p = parametros();
    if (std::trunc(p.idLayout) == 0) {
        Dialogs::warning(QCoreApplication::translate("zorla::EtiquetaCarcaca", "É necessário informar o layout e quantidade de etiquetas a ser impressa no "
                                        "programa \"Parâmetros Compra de Gado\" !"));
        throw Abort();
    }

    // The layout's label query is the same for every half of the command: read on the first.
    if (!m_sqlLayout)
        m_sqlLayout = buscarValor(QStringLiteral("ZORLA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                                  QStringLiteral("ID_LAYOUT_EXP"), qlonglong(std::llround(p.idLayout)), QString(),
                                  &m_conexao)
                          .toString();
    const QString &sqlLayout = *m_sqlLayout;
    // Q_Sql: the label query of this half, open once; its first row decides the filter, and its
    // columns give the old format's fields their types.
    dados.setObjectName(QStringLiteral("Q_Sql"));
    dados.setSql(sqlLayout);
    vincularChave(dados, p, metade);
    dados.open();
    return filtrarPecasBandas(dados, sqlLayout, m_escolha);
}

EtiquetaCarcaca::Previa EtiquetaCarcaca::previaEtiquetaCarcaca(const Metade &metade)
{
    Query dados(m_conexao);
    const QString filtrado = consultaFiltrada(metade, dados);
    const Parametros &p = parametros();
    if (p.novoLayout == 0)
        throw Falha(QCoreApplication::translate("zorla::EtiquetaCarcaca", "O layout da etiqueta garrão (%1) não é um layout ZPL: não há prévia.")
                        .arg(numeroCurto(p.idLayout)));

    // The job the print would start, never started.
    return preencherComoOTrabalho(pedidoSegundaVia(p, metade, filtrado, m_porta), filtrado);
}

EtiquetaCarcaca::Previa EtiquetaCarcaca::preencherComoOTrabalho(const TEtiqueta &pedido, const QString &filtrado)
{
    // The job's print step fills the labels on this session, inside whatever the caller has open.
    TEtiqueta copia = pedido;
    copia.dataBaseName = m_conexao.name();
    TGeraEtiquetaTesteira trabalho(copia, false);
    // The layout's label query of this command, read once for all its halves.
    const TParametrosEtiquetaList::Preenchidas preenchidas = ImpressaoLayout(trabalho).preencherFormatoNovo(m_sqlLayout);

    Previa previa;
    previa.resolucao = preenchidas.resolucao;
    previa.etiquetas = preenchidas.etiquetas;
    previa.copias = trabalho.etiqueta.qtdEtiquetas > 0 ? trabalho.etiqueta.qtdEtiquetas : 1;
    for (const QString &nome : Query::paramNames(filtrado))
        previa.numeroCaixa = previa.numeroCaixa || nome.compare(QLatin1String("NUMERO_CAIXA"), Qt::CaseInsensitive) == 0;
    return previa;
}

EtiquetaCarcaca::Envio EtiquetaCarcaca::imprimirEtiquetaCarcaca(const Metade &metade,
                                                                 const std::function<void(const Envio &)> &registrar)
{
    Envio envio;
    const auto guardar = [&](const Envio &e) {
        envio = e;
        if (registrar)
            registrar(e);
    };
    if (const auto direta = prepararEtiquetaCarcaca(metade, guardar))
        ImpressaoDiretaCarcaca::enviar(*direta);
    return envio;
}

std::optional<ImpressaoDiretaCarcaca::Pendente>
EtiquetaCarcaca::prepararEtiquetaCarcaca(const Metade &metade, const std::function<void(const Envio &)> &registrar)
{
    Query dados(m_conexao);
    const QString filtrado = consultaFiltrada(metade, dados);
    const Parametros &p = parametros();

    Envio envio;
    if (p.novoLayout != 0) {
        // The labels are filled here first, as the job will fill them: a layout or a value the
        // print refuses (a value that does not fit where its marker stands) stops the command with
        // the job's own message, before it reports the second copy as started. What they fill is
        // what the job sends, for the evidence of the second copy.
        const TEtiqueta pedido = pedidoSegundaVia(p, metade, filtrado, m_porta);
        Previa previa;
        try {
            previa = preencherComoOTrabalho(pedido, filtrado);
        } catch (const Falha &recusa) {
            mostrarMensagemPadrao(recusa.texto(), 20, true);
            throw Abort();
        }
        for (int c = 0; c < previa.copias; ++c)
            for (const QString &etiqueta : previa.etiquetas)
                envio.bytes += etiqueta.toUtf8() + QByteArrayLiteral("\r\n");
        envio.etiquetas = int(previa.etiquetas.size()) * previa.copias;
        if (registrar)
            registrar(envio);
        TGeraEtiquetaTesteira::CriarEtq(pedido, false);
        return std::nullopt;
    }
    ImpressaoDiretaCarcaca::Pendente direta =
        ImpressaoDiretaCarcaca::preparar(m_conexao, p.idLayout, p.quantidade, filtrado, dados, m_porta);
    envio.bytes = direta.bytes;
    envio.etiquetas = direta.etiquetas;
    if (registrar)
        registrar(envio);
    return direta;
}

QString EtiquetaCarcaca::conferirImpressora()
{
    const bool rede = m_porta.toUpper() == QLatin1String("GENERIC");
    if (parametros().novoLayout == 0 || (!rede && !PortaImpressora::linhaSerial(m_porta)))
        return QString();
    // The port is asked only while no label job prints on it, so the question never lands in the
    // middle of a job's label nor its answer in a job's way; the screen never waits for a job.
    TFixCriticalSection &trava = TFixCriticalSection::travaEtiquetas();
    if (!trava.TryEnter()) {
        qCInfo(logPrinters).noquote() << "printer" << m_porta << ": status not asked, a label job prints on the ports";
        return QString();
    }
    const EstadoImpressora estado = EstadoImpressora::consultar(m_porta);
    trava.Leave();
    if (!estado.recusa())
        return QString();
    const QString mensagem = estado.mensagem(m_porta);
    qCWarning(logPrinters).noquote() << "printer" << m_porta << ": second copy refused:"
                                     << QString(mensagem).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return mensagem;
}

// ---------------------------------------------------------------------------------------------
// The slaughter register's mark (a label job step)

QString EtiquetaCarcaca::sqlMarcarSegundaVia()
{
    // One statement: the second copy where the animal's label was printed, else the print mark.
    return QStringLiteral("with segunda_via as (\n"
                          "  update /*PRG #8214*/ zorla_pec.registro_abate\n"
                          "     set segunda_via = 1, usuario_segunda_via = trim(user)\n")
        + kMesmoAnimal
        + QStringLiteral("\n   and coalesce(imprimiu, 0) = 1\n"
                         "  returning 1)\n"
                         "update /*PRG #8214*/ zorla_pec.registro_abate set imprimiu = 1\n")
        + kMesmoAnimal + QStringLiteral("\n   and not exists (select 1 from segunda_via)");
}

QString EtiquetaCarcaca::sqlMarcarImpressao()
{
    return QStringLiteral("update /*PRG #8214*/ zorla_pec.registro_abate set imprimiu = 1\n") + kMesmoAnimal;
}

void EtiquetaCarcaca::marcarImpressaoRegistroAbate(TGeraEtiquetaTesteira &job)
{
    const SessaoEtiqueta sessao = job.sessao();
    auto uso = sessao.usar();
    Query q(sessao.conexao());
    q.setSql(job.etiqueta.seta2ViaImpressa ? sqlMarcarSegundaVia() : sqlMarcarImpressao());
    vincularAnimal(q, job.etiqueta);
    q.exec();
}

} // namespace zorla

/*
 * Prints a label from a layout stored in the database. imprimirLayout loads the layout record and
 * hands it to one of two paths. The new format gives its parameters to a TParametrosEtiquetaList,
 * which does the printing; the old one wraps the data query in an outer query built from the
 * layout's fields and sends the result through a print file or straight to the printer. Both take
 * their values from the job's TEtiqueta and work out just the catalogue parameters that the query
 * names. Queries are opened inside short `uso` scopes, which end before a message is shown.
 */
#include "labels/ImpressaoLayout.h"

#include "labels/CodificacaoAnsi.h"
#include "db/DataSet.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "devices/PortasEstacao.h"
#include "errors/Guard.h"
#include "labels/CodificacaoAnsi.h"
#include "labels/LayoutAntigo.h"
#include "labels/SaidaImpressora.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/TParametrosEtiquetaList.h"
#include "labels/TextoValor.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <cmath>

namespace zorla {

namespace {

// The original database read an empty text as NULL; a label query written for it ("NVL(:X, ...)",
// ":X IS NULL") must see the same, so empty texts are bound as null.
QVariant texto(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// An invalid date, such as one that was not set, is bound as null.
QVariant dataHora(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Tells which kind of label an entry serves, judged by etiquetaInterna. This lets two entries
// share a name: EMPRESA is the company code on an external label and the product code on an
// internal one.
enum class Alcance { Sempre, SoExterna, SoInterna };

// One row of the new format's parameter catalogue. The value is a function because some values
// cost a query of their own. The functions capture by reference, so they must not outlive the
// montarParametros call that builds them.
struct EntradaCatalogo
{
    const char *nome;
    int tipoDados;
    Alcance alcance;
    std::function<QVariant()> valor; // run only when the query uses the name
};

// The old format's counterpart of EntradaCatalogo. It carries a Query bind type because its values
// are bound directly to the data query, and no scope because its names serve both kinds of label.
struct ParametroAntigo
{
    const char *nome;
    Query::ParamType tipo;
    std::function<QVariant()> valor;
};

// Names of a statement's parameters, in lower case, for "does the query use X".
QSet<QString> nomesParametros(const QString &sql)
{
    // Callers lower-case the catalogue name too, which makes the match ignore case: CRACHA is
    // found for a query that writes :Cracha.
    QSet<QString> nomes;
    for (const QString &n : Query::paramNames(sql))
        nomes.insert(n.toLower());
    return nomes;
}

} // namespace

// Keeps a reference to the job, which must therefore outlive this object.
ImpressaoLayout::ImpressaoLayout(TGeraEtiquetaTesteira &job)
    : m_job(job)
{
}

// File names are appended to the result as plain text, so it has to end with a slash, and so does
// the temporary folder it starts from.
QString ImpressaoLayout::pastaArquivosImpressao()
{
    // The station user's own temporary folder (private to the user), as the temporary folder of
    // the original's workstations was: label files of one user never meet another user's.
    return pastaTemporaria() + QStringLiteral("ZORLA/");
}

// Prints the primary layout, or the secondary one on request, and leaves the result in
// etiquetaImpressa as well. A secondary layout that is not set returns true without touching that
// flag, so a missing second label does not count as a failure.
bool ImpressaoLayout::imprimirLayout(bool secundaria)
{
    TEtiqueta &e = m_job.etiqueta;
    double id = e.idLayoutImpressao;
    if (secundaria) {
        // The id is a double, so its fraction is cut before the test: 0 and 0.9 both mean no
        // secondary layout, while 1 and above name one.
        if (std::trunc(e.idLayoutImpressaoSecundaria) < 1)
            return true;
        id = e.idLayoutImpressaoSecundaria;
    }

    Layout layout;
    bool encontrado = false;
    {
        // The record is copied into `layout` so that nothing depends on the query or the session
        // after this scope. The print paths take the session again when they need it.
        const SessaoEtiqueta sessao = m_job.sessao();
        auto uso = sessao.usar();
        Query q(sessao.conexao());
        q.setSql(QStringLiteral("SELECT /*PRG #8214*/ ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ID_IDIOMA, SQL,\n"
                                "       ATIVO, COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT\n"
                                "  FROM ZORLA_VEN.LAYOUT_EXP L\n"
                                " WHERE ID_LAYOUT_EXP = :ID_LAYOUT"));
        q.setParam(QStringLiteral("ID_LAYOUT"), id, Query::ParamType::Float);
        q.open();
        encontrado = !q.eof();
        if (encontrado) {
            layout.id = q.value(QStringLiteral("ID_LAYOUT_EXP")).toDouble();
            layout.descricao = q.value(QStringLiteral("DESCRICAO")).toString();
            layout.sql = q.value(QStringLiteral("SQL")).toString();
            layout.ativo = q.value(QStringLiteral("ATIVO")).toInt();
            layout.novoLayout = q.value(QStringLiteral("NOVO_LAYOUT")).toInt();
        }
    }
    // Told once the session is let go: the message waits for the screen thread, whose next
    // statement would otherwise wait for this job.
    if (!encontrado) {
        const QString msg = QCoreApplication::translate("zorla::ImpressaoLayout", "Verifique a existência do Layout Informado(%1)!").arg(numeroCurto(id));
        qCWarning(logLabels).noquote() << "label job:" << msg;
        m_job.mostrarMensagem(msg, 20);
        // Thrown after the operator has been told; etiquetaImpressa keeps its earlier value.
        throw Abort();
    }

    // Exactly 1 chooses the new format. A null NOVO_LAYOUT, read as 0 through the COALESCE, and
    // other numbers take the old one.
    const bool impresso = layout.novoLayout == 1 ? imprimirFormatoNovo(layout) : imprimirFormatoAntigo(layout);
    m_job.etiquetaImpressa = impresso;
    return impresso;
}

// ---------------------------------------------------------------------------------------------
// New format

QVariant ImpressaoLayout::idParametroBalanca()
{
    const SessaoEtiqueta sessao = m_job.sessao();
    // The name is upper-cased here and the column in the SQL, so the comparison ignores case. If a
    // station has several rows, the ordering makes the lowest id win; with none the result is an
    // invalid QVariant.
    const QString estacao = obterNomeTerminal().toUpper();
    auto uso = sessao.usar();
    Query q(sessao.conexao());
    q.setSql(QStringLiteral("select /*PRG #8214*/ id_parametro_balanca from zorla_pcp.parametro_balanca\n"
                            " where upper(estacao) = :estacao order by id_parametro_balanca"));
    q.setParam(QStringLiteral("estacao"), estacao, Query::ParamType::Text);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// Gives an invalid QVariant when the line has no row. The callers treat that differently:
// montarParametros passes it on, while the old format falls back to the label's own codigoEmpresa.
QVariant ImpressaoLayout::empresaDaLinha()
{
    const SessaoEtiqueta sessao = m_job.sessao();
    auto uso = sessao.usar();
    Query q(sessao.conexao());
    q.setSql(QStringLiteral("select /*PRG #8214*/ codigo_empresa from zorla_pcp.linha_producao\n"
                            " where id_linha_producao = :id_linha_producao"));
    q.setParam(QStringLiteral("id_linha_producao"), m_job.etiqueta.idLinhaProducao, Query::ParamType::Float);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// Adds the catalogue entries named in `sqlLayout`, then the request's additional parameters.
// Filling and printing both build their lists here, so they match. The choice follows the layout's
// own SQL even when the request brings a fixed query in sqlFixaImpressao.
void ImpressaoLayout::montarParametros(TParametrosEtiquetaList &lista, const QString &sqlLayout)
{
    TEtiqueta &e = m_job.etiqueta;
    const auto empresa = [this, &e]() -> QVariant {
        return e.idLinhaProducao != 0 ? empresaDaLinha() : e.codigoEmpresa;
    };
    const auto empresaConectada = [this]() -> QVariant {
        const SessaoEtiqueta sessao = m_job.sessao();
        auto uso = sessao.usar();
        return obterEmpresaAtual(&sessao.conexao());
    };
    const int internas = m_job.quantidadeEtiquetasInternas;
    using T = TParametrosEtiqueta;
    // Some names are aliases: DATA and DATA_PRODUCAO give the same date, PESO and PESO_LIQUIDO the
    // same weight. A name may stand here twice only if the two scopes exclude each other, as with
    // EMPRESA; otherwise both rows would be added for one parameter.
    const EntradaCatalogo catalogo[] = {
        {"ID_LOTE_ENTRADA", T::Flutuante, Alcance::Sempre, [&] { return e.idLoteEntrada; }},
        {"NUMERO_CAIXA", T::Texto, Alcance::Sempre, [&] { return texto(e.numeroCaixa); }},
        {"ID_IDIOMA", T::Flutuante, Alcance::Sempre, [&] { return e.idIdioma; }},
        {"MAQUINA", T::Texto, Alcance::Sempre, [this] { return idParametroBalanca(); }},
        {"DATA_IMPRESSA", T::DataHora, Alcance::Sempre, [&] { return dataHora(e.dataImpressa); }},
        {"DATA_PRODUCAO", T::DataHora, Alcance::Sempre, [&] { return dataHora(e.dataProducao); }},
        {"DATA", T::DataHora, Alcance::Sempre, [&] { return dataHora(e.dataProducao); }},
        {"PESO", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.pesoLiquido); }},
        {"NUMERO_LOTE", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.numeroLote); }},
        {"DATA_VALIDADE", T::DataHora, Alcance::Sempre, [&] { return dataHora(e.dataValidade); }},
        {"QUANTIDADE", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.qtdPC); }},
        {"CODIGO_PRODUTO", T::Texto, Alcance::Sempre, [&] { return texto(e.codigoProduto); }},
        {"TARA_CAIXA", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.taraCaixa); }},
        {"TARA_EMBALAGEM", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.taraEmbalagem); }},
        {"PESO_BRUTO", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.pesoBruto); }},
        {"PESO_LIQUIDO", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.pesoLiquido); }},
        {"SEQUENCIAL_PRODUTO", T::Flutuante, Alcance::Sempre, [&] { return QVariant(e.sequencialProduto); }},
        {"CODIGO_EMPRESA", T::Flutuante, Alcance::Sempre, empresa},
        {"EMPRESA", T::Flutuante, Alcance::SoExterna, empresa},
        {"CLIENTE", T::Flutuante, Alcance::Sempre, [&] { return e.codigoCliente; }},
        {"CODIGO_FABRICA", T::Texto, Alcance::Sempre, [&] { return texto(e.codigoFabricaCodBar); }},
        {"PRODUTO_SIMILAR", T::Texto, Alcance::Sempre, [&] { return e.codigoProdutoSimilar; }},
        {"SEQUENCIAL_PRODUTO_SIMILAR", T::Flutuante, Alcance::Sempre, [&] { return e.sequencialProdutoSimilar; }},
        {"ID_CARCACA_PESAGEM", T::Flutuante, Alcance::Sempre, [&] { return e.idCarcacaPesagem; }},
        {"CRACHA", T::Texto, Alcance::Sempre, [&] { return texto(e.cracha); }},
        {"DATA_ABATE", T::DataHora, Alcance::Sempre, [&] { return e.dataAbate; }},
        {"EMPRESA_CONECTADA", T::Flutuante, Alcance::Sempre, empresaConectada},
        {"ID_PALLET", T::Flutuante, Alcance::Sempre, [&] { return e.idPallet; }},
        {"ID_GANCHEIRA", T::Flutuante, Alcance::Sempre, [&] { return e.idGancheira; }},
        {"BANDA", T::Inteiro, Alcance::Sempre, [&] { return QVariant(e.banda); }},
        {"RASTREABILIDADE", T::Texto, Alcance::Sempre, [&] { return texto(e.rastreabilidade); }},
        {"ID_TABELA_PCP", T::Flutuante, Alcance::Sempre, [&] { return e.idTabelaPcp; }},
        {"ID_ITEM_TABELA_PCP", T::Flutuante, Alcance::Sempre, [&] { return e.idItemTabelaPcp; }},
        {"REPRESENTANTE", T::Inteiro, Alcance::SoInterna, [internas] { return QVariant(internas); }},
        {"QUANTIDADE_ETIQUETAS", T::Inteiro, Alcance::SoInterna, [internas] { return QVariant(internas); }},
        {"EMPRESA", T::Texto, Alcance::SoInterna, [&] { return texto(e.codigoProduto); }},
        {"CODIGO_BARRA", T::Texto, Alcance::SoInterna, [&] { return texto(e.codigoBarrasEtiquetaInterna); }},
    };

    const QSet<QString> usados = nomesParametros(sqlLayout);
    for (const EntradaCatalogo &c : catalogo) {
        if (c.alcance == Alcance::SoExterna && e.etiquetaInterna)
            continue;
        if (c.alcance == Alcance::SoInterna && !e.etiquetaInterna)
            continue;
        const QString nome = QString::fromLatin1(c.nome);
        // The value is worked out after the name check, so a layout without :MAQUINA does not pay
        // for the station lookup.
        if (usados.contains(nome.toLower()))
            lista.Add({nome, c.valor(), c.tipoDados});
    }

    // The request's additional parameters, read on the screen thread that owns the query. They
    // come after the catalogue, so a catalogue entry wins over one of the same name.
    if (e.Q_ParametrosAdicionais) {
        QList<TParametrosEtiqueta> extras;
        // A QPointer turns null if the query is destroyed before the screen thread gets to the
        // lambda, which then adds nothing.
        const QPointer<DataSet> adicionais = e.Q_ParametrosAdicionais;
        // The lambda fills `extras` by reference and the list is read right after, so this relies
        // on the call returning only once the lambda has run.
        TGeraEtiquetaTesteira::naTelaSincronizado([&] {
            if (!adicionais || !adicionais->isActive())
                return;
            const Field *parametro = adicionais->findField(QStringLiteral("parametro"));
            const Field *valor = adicionais->findField(QStringLiteral("valor"));
            // Without both columns there is nothing to pair, so the label goes on without
            // additional parameters and no error is raised.
            if (!parametro || !valor)
                return;
            for (int r = 0; r < adicionais->recordCount(); ++r)
                extras.append({adicionais->valueAt(r, parametro->index()).toString(),
                               textoValor(adicionais->valueAt(r, valor->index())), TParametrosEtiqueta::Texto});
        });
        for (const TParametrosEtiqueta &p : extras)
            lista.Add(p);
    }
}

// Fills the parameter list for the primary layout without printing it. `lido` is the layout's SQL
// if the caller already has it; an empty text counts as read, and only nullopt triggers the
// lookup. If the layout does not exist the SQL stays empty, so no catalogue entry matches, but
// additional parameters are still added.
TParametrosEtiquetaList::Preenchidas ImpressaoLayout::preencherFormatoNovo(const std::optional<QString> &lido)
{
    const TEtiqueta &e = m_job.etiqueta;
    // The catalogue is chosen by the layout's own query, as the print step chooses it.
    QString sqlLayout = lido.value_or(QString());
    if (!lido) {
        const SessaoEtiqueta sessao = m_job.sessao();
        auto uso = sessao.usar();
        Query q(sessao.conexao());
        q.setSql(QStringLiteral("SELECT /*PRG #8214*/ SQL FROM ZORLA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID_LAYOUT"));
        q.setParam(QStringLiteral("ID_LAYOUT"), e.idLayoutImpressao, Query::ParamType::Float);
        q.open();
        if (!q.eof())
            sqlLayout = q.value(0).toString();
    }
    TParametrosEtiquetaList lista(m_job.dataBaseNameThread);
    montarParametros(lista, sqlLayout);
    return lista.Preencher(e.sqlFixaImpressao, QString(), e.idLayoutImpressao, sqlLayout);
}

bool ImpressaoLayout::imprimirFormatoNovo(const Layout &layout)
{
    const TEtiqueta &e = m_job.etiqueta;
    TParametrosEtiquetaList lista(m_job.dataBaseNameThread);
    montarParametros(lista, layout.sql);
    try {
        return lista.Imprimir(e.portaImpressora, e.sqlFixaImpressao, QString(), layout.id, layout.sql);
    } catch (const Abort &) {
        // An Abort has to reach the caller, so it is caught ahead of the general handler, which
        // turns a failure into a message and a false result.
        throw;
    } catch (const std::exception &falha) {
        m_job.mostrarMensagem(Guard::rawText(falha), 20);
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Old format

void ImpressaoLayout::cancelarLoteEntrada(const QString &motivo)
{
    // The step is a callback that the job may leave unset, and then nothing is cancelled. The
    // reasons passed in start with the stage that failed: 02 for an empty result, 03 for an
    // exception during the build, 04 for a failed send.
    if (m_job.passosDoTrabalho().cancelarLoteEntrada)
        m_job.passosDoTrabalho().cancelarLoteEntrada(m_job, motivo);
}

// Creates the print file, leaves it open in `arquivo` and returns its path. Box 123 is tried as
// etiqueta_123 first, then up to eleven times with the current date and time appended. Falha is
// thrown when no attempt could open a new file.
QString ImpressaoLayout::criarArquivoImpressao(QFile &arquivo)
{
    const QString pasta = pastaArquivosImpressao();
    QDir().mkpath(pasta);
    // A box number is ERP data, but it names a file: no folder separators in it.
    QString caixa = m_job.etiqueta.numeroCaixa;
    // Box A/7 becomes A_7, so the file stays directly in the print folder.
    caixa.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString base = pasta + QStringLiteral("etiqueta_") + caixa;
    // Opened only when new, so a file of another label that appears meanwhile is never overwritten.
    const auto abrir = [&arquivo](const QString &caminho) {
        if (QFile::exists(caminho))
            return false;
        arquivo.setFileName(caminho);
        return arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    };
    if (abrir(base))
        return base;
    for (int tentativa = 0; tentativa < 11; ++tentativa) {
        const QString caminho = base + TGeraEtiquetaTesteira::agora().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
        if (abrir(caminho))
            return caminho;
    }
    throw Falha(QCoreApplication::translate("zorla::ImpressaoLayout", "Não há nome livre para o arquivo de impressão \"%1\" (a última tentativa com a hora "
                               "também existe).")
                    .arg(base));
}

// Works in two stages. The try block builds the label, either as lines in a print file or as one
// string sent at once. After it the layout's use is recorded and a finished file is sent. A failed
// build still goes through the recording, but an Abort skips the rest.
bool ImpressaoLayout::imprimirFormatoAntigo(const Layout &layout)
{
    TEtiqueta &e = m_job.etiqueta;
    const SessaoEtiqueta sessao = m_job.sessao();
    Connection &conexao = sessao.conexao();
    const QString id = numeroCurto(layout.id);
    const AvisoEtiqueta aviso = [this](const QString &t, int fonte) { m_job.mostrarMensagem(t, fonte, true); };

    QString arquivoCriado; // only the file this print created is ever removed
    bool construido = false; // line mode: the print file holds the label's lines
    bool impresso = false;
    // The field loop below can only raise this flag, so one left over from an earlier print would
    // send a line label down the single-string path.
    m_job.Impressaodll = false;

    // The print file this print created goes when the print step ends, whichever way it ends.
    struct RemoverNoFim
    {
        // A reference, because the name is still empty when this object is made and is filled in
        // later.
        const QString &arquivo;
        ~RemoverNoFim()
        {
            if (!arquivo.isEmpty() && QFile::exists(arquivo))
                QFile::remove(arquivo);
        }
    } removerNoFim{arquivoCriado};

    try {
        // A null ATIVO reads as 0, so such a layout is refused too.
        if (layout.ativo == 0) {
            const QString msg = QStringLiteral("O Layout Informado(%1) encontra-se inativo! Por favor, verifique!").arg(id);
            m_job.mostrarMensagem(msg, 20);
            throw Falha(msg);
        }

        // The data query and the catalogue parameters it uses; any other stays unbound (and fails).
        const QString sqlDados = e.sqlFixaImpressao.trimmed().isEmpty() ? layout.sql : e.sqlFixaImpressao.trimmed();
        // A request's sqlFixaImpressao, unless blank, replaces the layout's data query, and the
        // catalogue below is matched against whichever of the two runs.
        Query dados(conexao);
        dados.setSql(sqlDados);
        const auto empresa = [this, &e]() -> QVariant {
            // The line's company counts only if it yields some text; with no line, no row or a
            // blank value the label's own codigoEmpresa is used.
            const QVariant daLinha = e.idLinhaProducao != 0 ? empresaDaLinha() : QVariant();
            return textoValor(daLinha).trimmed().isEmpty() ? e.codigoEmpresa : daLinha;
        };
        using P = Query::ParamType;
        // This table is shorter than the new format's: DATA, RASTREABILIDADE and the two PCP table
        // ids, among others, are absent. A query moved from one format to the other has to be
        // checked against the right table.
        const ParametroAntigo catalogo[] = {
            {"ID_LOTE_ENTRADA", P::Float, [&] { return e.idLoteEntrada; }},
            {"NUMERO_CAIXA", P::Text, [&] { return texto(e.numeroCaixa); }},
            {"ID_IDIOMA", P::Float, [&] { return e.idIdioma; }},
            {"MAQUINA", P::Text, [this] { return QVariant(texto(textoValor(idParametroBalanca()))); }},
            {"DATA_IMPRESSA", P::DateTime, [&] { return dataHora(e.dataImpressa); }},
            {"DATA_PRODUCAO", P::DateTime, [&] { return dataHora(e.dataProducao); }},
            {"PESO", P::Float, [&] { return QVariant(e.pesoLiquido); }},
            {"NUMERO_LOTE", P::Float, [&] { return QVariant(e.numeroLote); }},
            {"DATA_VALIDADE", P::Date, [&] { return dataHora(e.dataValidade); }},
            {"QUANTIDADE", P::Float, [&] { return QVariant(e.qtdPC); }},
            {"CODIGO_PRODUTO", P::Text, [&] { return texto(e.codigoProduto); }},
            {"TARA_CAIXA", P::Float, [&] { return QVariant(e.taraCaixa); }},
            {"TARA_EMBALAGEM", P::Float, [&] { return QVariant(e.taraEmbalagem); }},
            {"PESO_BRUTO", P::Float, [&] { return QVariant(e.pesoBruto); }},
            {"PESO_LIQUIDO", P::Float, [&] { return QVariant(e.pesoLiquido); }},
            {"SEQUENCIAL_PRODUTO", P::Float, [&] { return QVariant(e.sequencialProduto); }},
            {"CODIGO_EMPRESA", P::Float, empresa},
            {"EMPRESA", P::Float, empresa},
            {"CLIENTE", P::Float, [&] { return e.codigoCliente; }},
            {"CODIGO_FABRICA", P::Text, [&] { return texto(e.codigoFabricaCodBar); }},
            {"PRODUTO_SIMILAR", P::Text, [&] { return texto(textoValor(e.codigoProdutoSimilar)); }},
            {"SEQUENCIAL_PRODUTO_SIMILAR", P::Float, [&] { return e.sequencialProdutoSimilar; }},
            {"ID_CARCACA_PESAGEM", P::Float, [&] { return e.idCarcacaPesagem; }},
            {"CRACHA", P::Text, [&] { return texto(e.cracha); }},
            {"DATA_ABATE", P::DateTime, [&] { return e.dataAbate; }},
            {"EMPRESA_CONECTADA", P::Float, [this] {
                 const SessaoEtiqueta s = m_job.sessao();
                 auto uso = s.usar();
                 return QVariant(obterEmpresaAtual(&s.conexao()));
             }},
            {"ID_PALLET", P::Float, [&] { return e.idPallet; }},
            {"ID_GANCHEIRA", P::Float, [&] { return e.idGancheira; }},
            {"BANDA", P::Integer, [&] { return QVariant(e.banda); }},
        };
        const QSet<QString> usados = nomesParametros(sqlDados);
        for (const ParametroAntigo &p : catalogo) {
            const QString nome = QString::fromLatin1(p.nome);
            if (usados.contains(nome.toLower()))
                dados.setParam(nome, p.valor(), p.tipo);
        }
        {
            // The guard covers the open alone. Some of the value functions above take the session
            // for themselves, and they have finished by now.
            auto uso = sessao.usar();
            dados.open();
        }

        // The select list, one expression per field, typed by the data query's columns.
        QString selecao;
        {
            // This has to come after dados is open, because montarCampoLayout is given its columns
            // for each field.
            Query campos(conexao);
            campos.setSql(LayoutAntigo::sqlCampos());
            campos.setParam(QStringLiteral("id_layout_exp"), layout.id, Query::ParamType::Float);
            {
                auto uso = sessao.usar();
                campos.open();
            }
            for (; !campos.eof(); campos.next()) {
                const LayoutAntigo::Campo campo = LayoutAntigo::Campo::daLinha(campos);
                // A single field of type U is enough to switch the whole label to the one-string
                // path.
                if (campo.tipo == QLatin1String("U"))
                    m_job.Impressaodll = true;
                LayoutAntigo::montarCampoLayout(selecao, campo, dados);
            }
        }

        Query externa(conexao);
        externa.setSql(LayoutAntigo::consultaExterna(selecao, sqlDados));
        // The data query's text is nested in the outer one, so its parameters turn up there again.
        // Values and types are copied from `dados`, which keeps both runs on the same input and
        // spares the lookups a second time.
        const QStringList parametros = dados.paramNames();
        for (const QString &nome : parametros)
            externa.setParam(nome, dados.param(nome), dados.paramType(nome));
        {
            auto uso = sessao.usar();
            externa.open();
        }

        if (externa.isEmpty()) {
            // No row means no label. Nothing is thrown, so the steps after the try still run, and
            // `impresso` stays false. The message lists each parameter as "name = value" to show
            // what the query was asked.
            QString msg = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ").arg(id);
            for (const QString &nome : parametros)
                msg += nome + QStringLiteral(" = ") + textoValor(dados.param(nome)) + QLatin1Char('\n');
            msg += QStringLiteral("Total parametros: ") + QString::number(parametros.size());
            cancelarLoteEntrada(QStringLiteral("02-") + msg);
            m_job.mostrarMensagem(msg, 20);
        } else {
            QFile arquivo;
            // The name is assigned only once the file has been created. If criarArquivoImpressao
            // throws, it stays empty and the remover deletes nothing.
            arquivoCriado = criarArquivoImpressao(arquivo);
            if (!m_job.Impressaodll) {
                QByteArray bytes;
                for (const QString &linha : LayoutAntigo::linhas(externa))
                    bytes += CodificacaoAnsi::codificar(linha) + QByteArrayLiteral("\r\n");
                // A short write or a failed flush, as on a full disk, stops here, before a cut-off
                // label could be sent.
                if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
                    throw Falha(QCoreApplication::translate("zorla::ImpressaoLayout", "Problemas ao gravar o arquivo de impressão \"%1\"!").arg(arquivoCriado));
                arquivo.close();
                // Set last, once the whole label is in the closed file, because the send after the
                // try depends on it.
                construido = true;
            } else {
                // The file stays empty on this path and is removed at the end. `construido` stays
                // false, so the send after the try is skipped.
                arquivo.close();
                // One string, straight to the printer; a failure here is neither shown nor undone.
                try {
                    SaidaImpressora::EnviarImpressora(LayoutAntigo::textoUnico(externa), e.portaImpressora);
                    // Reached only when the send did not throw; otherwise `impresso` stays false
                    // and the method returns that.
                    impresso = true;
                } catch (const Abort &) {
                    throw;
                } catch (const std::exception &) {
                }
            }
        }
    } catch (const Abort &) {
        // The flag lives in the job, not in this call, so it is lowered on this way out as well.
        m_job.Impressaodll = false;
        throw;
    } catch (const std::exception &falha) {
        // Shown in the module's language; the box's cancel reason is stored as the ERP writes it.
        static const char *const texto = QT_TRANSLATE_NOOP(
            "zorla::ImpressaoLayout", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n%1 - %2!\n\n%3");
        const QString msg = QCoreApplication::translate("zorla::ImpressaoLayout", texto).arg(id, layout.descricao, Guard::rawText(falha));
        m_job.mostrarMensagem(msg, 9);
        cancelarLoteEntrada(QStringLiteral("03-") + QString::fromUtf8(texto).arg(id, layout.descricao, Guard::rawText(falha)));
        // With `construido` false the send below is skipped, whatever the file already holds.
        construido = false;
        impresso = false;
    }

    // After the build, whatever came of it.
    if (layout.id != 0) {
        auto uso = sessao.usar();
        // The id was read as a double, so it is rounded to a whole number: 41.0 goes in as 41.
        setarDataUtilizacaoLayout(sessao.nomeConexao(), qRound64(layout.id));
    }
    // Needs the request's flag, a cracha that is not blank and a step supplied by the job. The
    // mark is made before the file is sent and does not wait for that result.
    if (e.setaImpressaoClassificacaoFinalRastreabilidade && !e.cracha.trimmed().isEmpty()
        && m_job.passosDoTrabalho().marcarImpressaoRegistroAbate)
        m_job.passosDoTrabalho().marcarImpressaoRegistroAbate(m_job);
    if (!m_job.Impressaodll && construido) {
        bool enviado = false;
        // The two sends report success in opposite ways: the spooler call returns 0 for it, while
        // the port call returns true on failure and is therefore negated.
        try {
            enviado = e.usaSpoolImpressora
                          ? SaidaImpressora::imprimirArquivoSpooler(arquivoCriado, QString(), aviso) == 0
                          : !SaidaImpressora::imprimirArquivoPorta(arquivoCriado, e.portaImpressora, aviso);
        } catch (const Abort &) {
            throw;
        } catch (const std::exception &) {
            enviado = false;
        }
        // For a print file the send alone decides the result. The one-string path skips this block
        // and keeps the value it set earlier.
        impresso = enviado;
        if (!enviado)
            cancelarLoteEntrada(QStringLiteral("04-Falha na impressão"));
    }
    m_job.Impressaodll = false;
    return impresso;
}

} // namespace zorla

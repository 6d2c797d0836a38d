#include "labels/TParametrosEtiquetaList.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"
#include "db/SessaoPerdida.h"
#include "errors/Guard.h"
#include "labels/PreenchimentoZpl.h"
#include "labels/SaidaImpressora.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TextoValor.h"

#include <QCoreApplication>
#include <QStringList>

namespace zorla {

namespace {

Query::ParamType tipoParametro(int tipoDados, bool *ok)
{
    *ok = true;
    switch (tipoDados) {
    case TParametrosEtiqueta::Texto: return Query::ParamType::Text;
    case TParametrosEtiqueta::Inteiro: return Query::ParamType::Integer;
    case TParametrosEtiqueta::Flutuante: return Query::ParamType::Float;
    case TParametrosEtiqueta::DataHora: return Query::ParamType::DateTime;
    default:
        *ok = false;
        return Query::ParamType::Untyped;
    }
}

} // namespace

TParametrosEtiquetaList::TParametrosEtiquetaList(const QString &nomeConexao)
    : m_nomeConexao(nomeConexao)
{
}

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &entrada)
{
    m_entradas.push_back(entrada);
    return Count() - 1;
}

const TParametrosEtiqueta &TParametrosEtiquetaList::Get(int indice) const
{
    return m_entradas.at(size_t(indice));
}

const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    for (const TParametrosEtiqueta &e : m_entradas) {
        if (e.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool TParametrosEtiquetaList::Imprimir(const QString &portaImpressora, const QString &sqlSubstituta,
                                       const QString &resolucao, double idLayout, const QString &sqlLayoutLido)
{
    // 9. One filled template per row, each sent on its own, through one output opened for the
    // whole print. The layout's use is its last-used date: recorded once, after the last label
    // sent, instead of once per label (a statement per label that only wrote the same date
    // again). A query without rows records nothing.
    const Preenchidas preenchidas = Preencher(sqlSubstituta, resolucao, idLayout, sqlLayoutLido);
    SaidaImpressora::EnviarImpressora(preenchidas.etiquetas, portaImpressora);
    if (!preenchidas.etiquetas.isEmpty()) {
        const SessaoEtiqueta sessao(m_nomeConexao);
        auto uso = sessao.usar();
        setarDataUtilizacaoLayout(m_nomeConexao, qRound64(idLayout));
    }
    return true;
}

TParametrosEtiquetaList::Preenchidas TParametrosEtiquetaList::Preencher(const QString &sqlSubstituta,
                                                                        const QString &resolucao, double idLayout,
                                                                        const QString &sqlLayoutLido)
{
    const SessaoEtiqueta sessao(m_nomeConexao);
    Connection &conexao = sessao.conexao();
    const QString id = numeroCurto(idLayout);

    // 6-8. A label query and its parameters, every one of them foreseen by the list.
    const auto montarConsulta = [&](Query &etiquetas, const QString &sql) {
        etiquetas.setSql(sql);
        const QStringList parametros = etiquetas.paramNames();
        for (const QString &nome : parametros) {
            if (!GetParam(nome))
                throw Falha(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na "
                                           "Rotina de Impressão")
                                .arg(nome, id));
        }
        for (const QString &nome : parametros) {
            const TParametrosEtiqueta *entrada = GetParam(nome);
            if (!entrada)
                throw Falha(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "O parâmetro [%1] não foi declarado na lista de parâmetros. Por favor verifique.")
                                .arg(nome));
            bool tipoConhecido = false;
            const Query::ParamType tipo = tipoParametro(entrada->tipoDados, &tipoConhecido);
            try {
                if (!tipoConhecido)
                    throw DbError(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "Tipo de dados %1 desconhecido.").arg(entrada->tipoDados));
                etiquetas.setParam(nome, entrada->valor, tipo);
            } catch (const DbError &) {
                throw Falha(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                                .arg(nome, textoValor(entrada->valor))
                                .arg(entrada->tipoDados));
            }
        }
    };

    // The label query known beforehand rides with the reads. Only outside a transaction: a query
    // failing there would take the caller's transaction down before the checks below had their
    // say. A query whose parameters the list refuses is not sent; the checks raise it in turn.
    const QString prevista = sqlSubstituta.isEmpty() ? sqlLayoutLido : sqlSubstituta;
    Query antecipada(conexao);
    bool comAntecipada = false;
    if (!prevista.trimmed().isEmpty() && !conexao.inTransaction()) {
        try {
            montarConsulta(antecipada, prevista);
            comAntecipada = true;
        } catch (const Falha &) {
        }
    }

    // 1, 2. The station's printer resolution (a station without a row prints at 203 dpi) and the
    // layout, new format only: read together, in one round trip.
    QString codigoResolucao = resolucao;
    QString sqlLayout;
    QString zpl203, zpl300, zpl600;
    {
        Query estacao(conexao);
        // The session's company read in the same statement (obterEmpresaAtual's function).
        estacao.setSql(QStringLiteral("select /*PRG #8214*/ resolucao_impressora_zebra\n"
                                      "  from zorla_pcp.parametro_balanca\n"
                                      " where codigo_empresa = coalesce(pkg_zorla.get_empresa(), 0)\n"
                                      "   and estacao = :estacao"));
        Query q(conexao);
        q.setSql(QStringLiteral("SELECT /*PRG #8214*/ L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi,\n"
                                "       L.LAYOUT_ETIQUETA_600dpi\n"
                                "  FROM ZORLA_VEN.LAYOUT_EXP L\n"
                                " WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                                "   AND L.NOVO_LAYOUT = 1"));
        q.setParam(QStringLiteral("ID_LAYOUT_EXP"), idLayout, Query::ParamType::Float);
        const bool daEstacao = codigoResolucao.isEmpty();
        if (daEstacao)
            estacao.setParam(QStringLiteral("estacao"), obterNomeTerminal(), Query::ParamType::Text);
        const auto ler = [&] {
            QueryPipeline leituras(conexao);
            if (daEstacao)
                leituras.open(estacao);
            leituras.open(q);
            if (comAntecipada)
                leituras.open(antecipada);
            auto uso = sessao.usar();
            leituras.run();
        };
        try {
            ler();
        } catch (const SessaoPerdida &) {
            throw;
        } catch (const DbError &) {
            // The query sent ahead failed: the reads again on their own, so that the layout's
            // checks come first and the query's own failure is raised where it always was.
            if (!comAntecipada)
                throw;
            comAntecipada = false;
            ler();
        }
        if (daEstacao)
            codigoResolucao = estacao.eof() ? QStringLiteral("1") : textoValor(estacao.value(0));
        if (q.eof())
            throw Falha(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
        sqlLayout = q.value(0).toString();
        zpl203 = q.value(1).toString();
        zpl300 = q.value(2).toString();
        zpl600 = q.value(3).toString();
    }

    // 3, 4. The columns the print needs must be filled.
    if (sqlLayout.trimmed().isEmpty())
        throw Falha(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                        .arg(id));
    const auto zplVazio = [&](const char *dpi) {
        return Falha(QCoreApplication::translate("zorla::TParametrosEtiquetaList", "O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.")
                         .arg(QLatin1String(dpi), id));
    };
    if (codigoResolucao == QLatin1String("1") && zpl203.trimmed().isEmpty())
        throw zplVazio("203 dpi");
    if (codigoResolucao == QLatin1String("2") && zpl300.trimmed().isEmpty())
        throw zplVazio("300 dpi");
    if (codigoResolucao == QLatin1String("3") && zpl600.trimmed().isEmpty())
        throw zplVazio("600 dpi");

    // 5. Any other resolution code leaves no template: the rows are read, nothing goes out.
    QString modelo;
    if (codigoResolucao == QLatin1String("1"))
        modelo = zpl203;
    else if (codigoResolucao == QLatin1String("2"))
        modelo = zpl300;
    else if (codigoResolucao == QLatin1String("3"))
        modelo = zpl600;

    // 9. The rows: those sent ahead when they are of the query this print runs, else asked now.
    const QString sqlEtiquetas = sqlSubstituta.isEmpty() ? sqlLayout : sqlSubstituta;
    Query lidas(conexao);
    Query &etiquetas = comAntecipada && sqlEtiquetas == prevista ? antecipada : lidas;
    if (&etiquetas == &lidas) {
        montarConsulta(lidas, sqlEtiquetas);
        auto uso = sessao.usar();
        lidas.open();
    }
    const auto linhas = etiquetas.result();
    QStringList colunas;
    for (int c = 0; c < linhas->columnCount(); ++c)
        colunas << linhas->columnName(c);
    // Every row is filled before anything goes out: a value refused on the last label keeps the
    // first ones from printing too.
    const auto preenchimento = PreenchimentoZpl::cortado(modelo, colunas, id);
    Preenchidas preenchidas;
    preenchidas.resolucao = codigoResolucao;
    for (int r = 0; r < linhas->rowCount(); ++r) {
        QStringList valores;
        for (int c = 0; c < linhas->columnCount(); ++c)
            valores << textoValor(linhas->value(r, c));
        preenchidas.etiquetas.append(preenchimento->preencher(valores));
    }
    return preenchidas;
}

} // namespace zorla

/*
 * Lists the tendal lines of one company, picks the row to start on and finds the running
 * production order of the chosen row. abrir must come first, since buscarOPTendalAtiva reads the
 * current row of m_linhas and stores the order it finds for idTabelaPcp. A listener learns of a
 * change through ordemAlterada, sent both when an order is found and when none is.
 * anteciparAbertura issues the same two reads as abrir, ahead of time.
 */
#include "ph/sheet/TLinhasTendal.h"

#include "db/Connection.h"
#include "db/LeiturasAntecipadas.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/MensagemPadrao.h"

namespace zorla {

namespace {

// Correlated on l.id_linha_producao, so a query that takes this text in must alias linha_producao
// as l. It stands behind "exists": a line with an open order gets ordem 1, the others 2, and an
// ascending sort puts the running ones first.
const char *kOrdemAtiva =
    "(select 1 from zorla_pcp.historico_horas_tabela_pcp h, zorla_pcp.tabela_pcp t\n"
    "         where t.id_tabela_pcp = h.id_tabela_pcp and t.origem = 'T' and h.situacao = 'A'\n"
    "           and h.data_fim is null and t.id_linha_producao = l.id_linha_producao)";

} // namespace

TLinhasTendal::TLinhasTendal(Connection &conexao, QObject *parent)
    : QObject(parent), m_conexao(conexao), m_linhas(conexao, this)
{
    m_linhas.setObjectName(QStringLiteral("Q_Linha"));
    m_linhas.setSql(QStringLiteral(
        "select /*PRG# 8011*/ l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_fabrica,\n"
        "       l.codigo_almoxarifado_producao, l.id_endereco_almoxarifado,\n"
        "       case when exists %1 then 1 else 2 end ordem\n"
        "  from zorla_pcp.linha_producao l\n"
        "  join zorla_fis.empresa e on e.codigo_empresa = l.codigo_empresa\n"
        "  join zorla_pcp.usuario_linha_producao u on u.id_linha_producao = l.id_linha_producao\n"
        " where l.ativa = 1 and zorla.permissao_empresa(e.codigo_empresa) = 1 and l.tipo_processo = 'T'\n"
        "   and l.codigo_empresa = :codigo_empresa and u.usuario = trim(session_user)\n"
        " order by ordem, descricao").arg(QLatin1String(kOrdemAtiva)));
    m_linhas.setKeyFields({QStringLiteral("ID_LINHA_PRODUCAO")});
}

void TLinhasTendal::abrir(int codigoEmpresa)
{
    m_linhas.close();
    m_linhas.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    m_linhas.open();

    Query padrao(m_conexao);
    prepararLinhaPadrao(padrao, codigoEmpresa);
    padrao.open();
    // The default line is looked up without usuario_linha_producao, so it can be a line the user's
    // own list does not hold. Going to the first row beforehand gives the search a defined place
    // to start from.
    m_linhas.first();
    if (!padrao.eof())
        m_linhas.locate(QStringLiteral("ID_LINHA_PRODUCAO"), padrao.value(QStringLiteral("id_linha_producao")));
}

void TLinhasTendal::anteciparAbertura(LeiturasAntecipadas &antecipadas, int codigoEmpresa) const
{
    antecipadas.ler([&](Query &q) {
        // The text is taken from m_linhas and the other read shares prepararLinhaPadrao with
        // abrir, so a change to either query reaches both paths.
        q.setSql(m_linhas.query().sql());
        q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    });
    antecipadas.ler([&](Query &q) { prepararLinhaPadrao(q, codigoEmpresa); });
}

void TLinhasTendal::prepararLinhaPadrao(Query &padrao, int codigoEmpresa)
{
    // Sorted by ordem before the description: with idle line A and running line B, B gets 1 and A
    // gets 2, so B is the one row returned. With no running order, the first description wins.
    padrao.setSql(QStringLiteral(
        "select /*PRG# 8011*/ l.id_linha_producao,\n"
        "       case when exists %1 then 1 else 2 end ordem\n"
        "  from zorla_pcp.linha_producao l\n"
        "  join zorla_fis.empresa e on e.codigo_empresa = l.codigo_empresa\n"
        " where l.ativa = 1 and zorla.permissao_empresa(e.codigo_empresa) = 1 and l.tipo_processo = 'T'\n"
        "   and l.codigo_empresa = :codigo_empresa\n"
        " order by ordem, l.descricao\n"
        " limit 1").arg(QLatin1String(kOrdemAtiva)));
    padrao.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
}

bool TLinhasTendal::buscarOPTendalAtiva()
{
    // Nothing is looked up or emitted here, and m_idTabelaPcp keeps its earlier value.
    if (!m_linhas.isActive())
        return true;
    Query q(m_conexao);
    q.setSql(QStringLiteral(
        "select /*PRG# 8011*/ distinct h.id_tabela_pcp\n"
        "  from zorla_pcp.historico_horas_tabela_pcp h, zorla_pcp.tabela_pcp t\n"
        " where t.id_tabela_pcp = h.id_tabela_pcp and t.origem = 'T' and h.situacao = 'A'\n"
        "   and t.id_linha_producao = :id_linha_producao and h.data_fim is null"));
    // With no line to choose from, null is bound. An SQL comparison with null matches no row, so
    // the empty list ends in the message below like a line without an order.
    q.setParam(QStringLiteral("id_linha_producao"),
               m_linhas.isEmpty() ? QVariant() : m_linhas.value(QStringLiteral("ID_LINHA_PRODUCAO")));
    q.open();
    if (!q.eof()) {
        m_idTabelaPcp = q.value(QStringLiteral("id_tabela_pcp")).toLongLong();
        emit ordemAlterada(QString::number(m_idTabelaPcp));
        return true;
    }
    const QString empresa = m_linhas.isEmpty() ? QString()
                                               : m_linhas.value(QStringLiteral("CODIGO_EMPRESA")).toString();
    mostrarMensagemPadrao(tr("Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção Tendal ativa  para a empresa %1 !")
                              .arg(empresa), 27, true);
    // Cleared so that idTabelaPcp does not go on giving the order of a line chosen earlier.
    m_idTabelaPcp = 0;
    emit ordemAlterada(QString());
    return false;
}

} // namespace zorla

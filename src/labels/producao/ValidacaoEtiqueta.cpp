/*
 * Decides whether a requested label may go out by weighing the request against the production
 * database. validarEtiqueta builds a validator for one job and runs validar, which reads the
 * database's clock and then calls the checks in a fixed order. The checks share one result, the
 * job's validouEtq: a refusal clears it, and the checks guarded by it are then skipped. The
 * queries run inside naSessao and hand back plain values, so the verdict and its message come
 * after the session is released. ordemGenerica does more than read: it can close an order item.
 */
#include "labels/producao/ValidacaoEtiqueta.h"

#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/DisplayFormat.h"
#include "db/Query.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/TextoValor.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace zorla {

namespace {

// Runs `f` with the job's session held: one statement, or statements that belong together. The
// session is let go before anything is shown to the operator.
template <typename F>
auto naSessao(TGeraEtiquetaTesteira &job, F &&f)
{
    // Both objects live until `f` has returned, and its result is built before they are destroyed.
    // The result comes back by value, so `f` must return plain data and nothing that still leans
    // on the connection, such as an open Query.
    const SessaoEtiqueta sessao = job.sessao();
    const auto uso = sessao.usar();
    return f(sessao.conexao());
}

// A key the request carries as a number goes to the database as a whole number (a double bound as
// such could reach the server as "1e+06").
QVariant chave(const QVariant &valor)
{
    // A null key stays null, so the statement compares with NULL and finds no row instead of
    // looking for key 0.
    if (valor.isNull())
        return valor;
    // A double 1000000.0 becomes the integer 1000000, while 12.5 or a NaN fails the test and is
    // bound as it came. Keys of other types, such as text, pass unchanged.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double d = valor.toDouble();
        if (std::isfinite(d) && d == std::trunc(d))
            return QVariant(qlonglong(d));
    }
    return valor;
}

// An invalid date gives empty text, so a message about a missing date shows empty parentheses.
QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The default QLocale is handed to the formatter along with the picture. The picture is read as
// Latin-1, so keep it to those characters.
QString peso(double valor, const char *picture)
{
    return DisplayFormat::formatNumber(valor, QString::fromLatin1(picture), QLocale());
}

// Pieces of the product the order item may still label, against the raw material that entered
// the order: heads in times the item's traceability factor, less what the order already boxed
// of the product, of the other products of its group (each in raw-material pieces, through its
// own item's factor) and of the groups it is composed with. Heads in are the deboning weighings
// of the order (only those of the group's own raw materials when the group lists any) and the
// carcasses slaughtered for the order's day and company that the item may use (a sales order's
// destination admits EX, or EX and NR, classifications), once for every home-market deboning
// destination.
const char *const kSqlPecasRestantes = R"(/*PRG# 8214*/
with produto as (
    select p.sequencial_produto, p.id_grupo
      from zorla_ven.produto p
     where p.codigo_produto = :CODIGO_PRODUTO
), item as (
    select i.id_tabela_pcp, i.id_ordem_venda, i.fator_rastreabilidade_desossa as fator
      from zorla_pcp.item_tabela_pcp i
     where i.id_item_tabela_pcp = :ID_ITEM_TABELA_PCP
), ordem as (
    select t.id_tabela_pcp, t.codigo_empresa, t.data_producao
      from zorla_pcp.tabela_pcp t
      join item on item.id_tabela_pcp = t.id_tabela_pcp
), caixas as (
    select l.sequencial_produto, pc.id_grupo, coalesce(l.quantidade, 0) as quantidade,
           coalesce(nullif(ic.fator_rastreabilidade_desossa, 0), 1) as fator_item
      from zorla_pcp.lote_entrada l
      join ordem on ordem.id_tabela_pcp = l.id_tabela_pcp
      join zorla_ven.produto pc on pc.sequencial_produto = l.sequencial_produto
      left join zorla_pcp.item_tabela_pcp ic on ic.id_item_tabela_pcp = l.id_item_tabela_pcp
), materias_do_grupo as (
    select g.codigo_material
      from zorla_pcp.grupo_materia_prima g
      join produto on produto.id_grupo = g.id_grupo
), cabecas as (
    select (select count(*)
              from zorla_pec.pesagem_desossa pd
              join zorla_pcp.ordem_producao op on op.id_ordem_producao = pd.id_ordem_producao
              join zorla_pcp.linha_producao lp on lp.id_linha_producao = op.id_linha_producao
              left join zorla_ven.produto mp on mp.sequencial_produto = pd.sequencial_produto
             where op.id_tabela_pcp = (select id_tabela_pcp from item)
               and lp.tipo_processo = 'D'
               and (not exists (select 1 from materias_do_grupo)
                    or mp.codigo_material in (select codigo_material from materias_do_grupo)))
         + (select count(*)
              from zorla_pec.registro_abate ra
              join zorla_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = ra.id_carcaca_pesagem
              join zorla_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = ra.id_ordem_compra_gado
              join zorla_pcp.linha_producao lm on lm.id_linha_producao = oc.id_linha_producao
              join ordem on date_trunc('day', oc.data_abate) = date_trunc('day', ordem.data_producao)
                        and oc.codigo_empresa = ordem.codigo_empresa
              cross join item
              cross join zorla_pec.destino_abate d
             where lm.tipo_processo = 'M'
               and d.mercado_interno = 1
               and d.tipo_destino = 'D'
               and (item.id_ordem_venda is null
                    or exists (select 1
                                 from zorla_ven.ordem_venda ov
                                 join zorla_pec.destino_abate dv on dv.id_destino_abate = ov.id_destino_abate
                                where ov.id_ordem_venda = item.id_ordem_venda
                                  and ((dv.modelo_rastreabilidade = 'N' and ra.resultado_classificacao in ('EX', 'NR'))
                                    or (dv.modelo_rastreabilidade in ('S', 'B') and ra.resultado_classificacao = 'EX'))))
           ) as quantidade
)
select round(cabecas.quantidade * item.fator
             - ((select coalesce(sum(c.quantidade), 0)
                   from caixas c
                  where c.sequencial_produto = produto.sequencial_produto)
                + round(item.fator * (select coalesce(sum(c.quantidade / c.fator_item), 0)
                                        from caixas c
                                       where c.id_grupo = produto.id_grupo
                                         and c.sequencial_produto <> produto.sequencial_produto), 2)
                + coalesce((select max(s.quantidade)
                              from (select sum(c.quantidade) as quantidade
                                      from caixas c
                                     where c.id_grupo in (select f.id_grupo
                                                            from zorla_pcp.familia_composicao_produto f
                                                           where f.id_grupo_produto = produto.id_grupo)
                                     group by c.sequencial_produto) s), 0)
                + (select coalesce(sum(c.quantidade), 0)
                     from caixas c
                    where exists (select 1
                                    from zorla_pcp.familia_composicao_produto f
                                   where f.id_grupo_produto = c.id_grupo
                                     and f.id_grupo = produto.id_grupo))), 2) as quantidade_pc_restante
  from produto, item, cabecas)";

// The product must be the item's own: an item key combined with another product's code gives no
// row, just as an unknown item does.
const char *const kSqlSituacaoItem = R"(select /*PRG #8214*/ i.situacao, i.quantidade_produzida
  from zorla_pcp.item_tabela_pcp i
  join zorla_ven.produto p on p.sequencial_produto = i.sequencial_produto
 where i.id_item_tabela_pcp = :id_item_tabela_pcp
   and p.codigo_produto = :codigo_produto)";

// The limit includes the item's tolerance in percent: 1000 to produce with a tolerance of 5 gives
// 1050, and a null tolerance counts as 0. Because of the grouping there is no row at all until the
// order has a box of the product.
const char *const kSqlOrdemGenerica = R"(select /*PRG #8214*/ count(1) as quantidade, sum(l.peso) as peso, i.situacao,
       i.quantidade_produzir + ((i.quantidade_produzir * coalesce(i.tolerancia, 0)) / 100) as quantidade_produzir
  from zorla_ven.produto p, zorla_pcp.lote_entrada l, zorla_pcp.item_tabela_pcp i
 where p.codigo_produto = :codigo_produto
   and l.sequencial_produto = p.sequencial_produto
   and l.id_tabela_pcp = :id_tabela_pcp
   and i.id_item_tabela_pcp = :id_item_tabela_pcp
 group by i.situacao, i.quantidade_produzir, i.tolerancia)";

// 'C' is the state situacaoDoItem refuses, which is how closing an item here stops the labels that
// follow.
const char *const kSqlFechaItem = R"(update /*PRG #8214*/ zorla_pcp.item_tabela_pcp
   set situacao = 'C'
 where id_item_tabela_pcp = :id_item_tabela_pcp
   and sequencial_produto = :sequencial_produto)";

// The days ahead of today a production date may lie are a parameter of the product's stock
// location's company.
const char *const kSqlDiasFuturos = R"(select /*PRG #8214*/ coalesce(p.dias_futuros_estoque, 0) as dias_futuros_estoque
  from zorla_ven.produto pr, zorla_mat.almoxarifado a, zorla_mat.parametro_materiais p
 where p.codigo_empresa = a.codigo_empresa
   and a.codigo_almoxarifado = pr.codigo_almoxarifado
   and pr.codigo_produto = :codigo_produto)";

// The state comes back as text cut to 30 characters, and ordemIniciada compares it with an exact
// word, so a change in the wording the function returns would change the verdict.
const char *const kSqlSituacaoOrdem =
    R"(select /*PRG #8214*/ substr(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(:id_tabela_pcp), 1, 30) as situacao)";

// A product has a yield parameter when its group's family lists the raw materials it is made of.
const char *const kSqlRendimento = R"(select /*PRG #8214*/ 1 as existe
  from zorla_ven.produto pr
  join zorla_pcp.grupo g on g.id_grupo = pr.id_grupo
  join zorla_pcp.familia f on f.id_familia = g.id_familia
  join zorla_pcp.familia_materia_prima fm on fm.id_familia = f.id_familia
  join zorla_mat.material m on m.codigo_material = fm.codigo_material
 where pr.sequencial_produto = :sequencial_produto
 limit 1)";

// Boxes entered by the receipt carry its receipt item; boxes production made from it carry the
// order instead, and returns to the supplier are not production.
const char *const kSqlRastreioOrigem = R"(select /*PRG #8214*/ i.id_recepcao_item_rastreado,
       r.id_recepcao_produto as id_ordemrecebimento,
       r.data_recepcao,
       pr.codigo_unidade_medida,
       pr.codigo_produto,
       pr.descricao_reduzida,
       i.numero_inspecao,
       r.tipo_documento,
       r.numero_documento,
       i.data_producao,
       i.data_validade,
       i.lote,
       coalesce(sum(l.peso) filter (where l.id_item_recepcao_produto is not null), 0) as recepcionado,
       coalesce(sum(l.peso) filter (where l.id_item_recepcao_produto is null
                                      and l.id_tabela_pcp is not null
                                      and l.id_item_lote_devolucao is null), 0) as produzido,
       coalesce(sum(l.peso) filter (where l.id_item_recepcao_produto is not null), 0)
     - coalesce(sum(l.peso) filter (where l.id_item_recepcao_produto is null
                                      and l.id_tabela_pcp is not null
                                      and l.id_item_lote_devolucao is null), 0) as saldo
  from zorla_pcp.recepcao_item_rastreado i
  join zorla_ven.recepcao_produto r on r.id_recepcao_produto = i.id_recepcao_produto
  join zorla_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
  left join zorla_pcp.lote_entrada l on l.id_rastreio_origem = i.id_recepcao_item_rastreado
 where i.id_recepcao_item_rastreado = :id_recepcao_item_rastreado
   and coalesce(i.ignorar_recepcao, 0) = 0
 group by i.id_recepcao_item_rastreado, r.id_recepcao_produto, r.data_recepcao, pr.codigo_unidade_medida,
          pr.codigo_produto, pr.descricao_reduzida, i.numero_inspecao, r.tipo_documento, r.numero_documento,
          i.data_producao, i.data_validade, i.lote)";

// What each production order of the order may still return: the weight of its deboning
// weighings of the piece kind the product returns as (the company's return parameters), less
// what was already returned from it. The order with the most left is the one that counts.
const char *const kSqlSaldoRetorno = R"(select /*PRG #8214*/ op.id_ordem_producao,
       coalesce((select sum(pd.peso)
                   from zorla_pec.pesagem_desossa pd
                   join zorla_ven.produto pp on pp.sequencial_produto = pd.sequencial_produto
                   join zorla_pcp.parametros_produto_retorno ppr
                     on ppr.sequencial_produto = :SEQUENCIAL_PRODUTO
                    and ppr.codigo_empresa = t.codigo_empresa
                    and ppr.tipo_peca_retorno = pp.tipo_peca
                  where pd.id_ordem_producao = op.id_ordem_producao), 0)
     - coalesce((select sum(e.peso_retorno)
                   from zorla_pec.entrada_desossa_retorno e
                  where e.id_ordem_producao = op.id_ordem_producao), 0) as saldo_retorno
  from zorla_pcp.ordem_producao op
  join zorla_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp
 where op.id_tabela_pcp = :ID_TABELA_PCP
 order by saldo_retorno desc, op.id_ordem_producao
 limit 1)";

} // namespace

ValidacaoEtiqueta::ValidacaoEtiqueta(TGeraEtiquetaTesteira &job)
    : m_job(job)
    , m_e(job.etiqueta)
{
}

// The verdict is left in job.validouEtq. The checks only ever clear that flag, so it has to be
// true before this call; if it comes in false, the checks that depend on it are skipped.
void ValidacaoEtiqueta::validarEtiqueta(TGeraEtiquetaTesteira &job)
{
    ValidacaoEtiqueta(job).validar();
}

// Clears the flag before showing the message, so the label already counts as refused while the
// operator reads it. A check with more steps after this call has to return by itself.
void ValidacaoEtiqueta::falhar(const QString &texto, int tamanhoFonte)
{
    m_job.validouEtq = false;
    m_job.mostrarMensagem(texto, tamanhoFonte, true);
}

// Runs the checks from the traced pieces to the return balance. The clock is read first because
// both date checks compare with m_agoraBanco; a database error in that read is not caught here and
// goes to the caller.
void ValidacaoEtiqueta::validar()
{
    // The date checks go by the database's clock, not the station's.
    m_agoraBanco = naSessao(m_job, [](Connection &c) { return obterDataHoraServidor(&c); });

    // Only deboning lines go through the first started-order check and the yield check; the return
    // and receipt checks further down do not look at the line.
    const bool deDesossa = m_e.origemProcessoLinha == QLatin1String("D");
    const QString operacao = m_e.operacaoProcessoTela;

    // This check does not look at validouEtq, but its refusal switches off the guarded checks
    // after it.
    if (m_e.validaPcPrdRastreabilidade)
        pecasRastreadas();

    if (m_job.validouEtq) {
        // A "T" line has only its factory code checked here, whatever the operation. On other
        // lines the operations "RE" and "RP" skip the whole set of order checks.
        if (m_e.origemProcessoLinha == QLatin1String("T"))
            linhaTendal();
        else if (operacao != QLatin1String("RE") && operacao != QLatin1String("RP"))
            ordemDeProducao();
    }

    // Despite its name, validarDataValidade switches the production date check. The expiry check
    // that follows runs without asking it.
    if (m_job.validouEtq && m_e.validarDataValidade)
        dataDeProducao();
    if (m_job.validouEtq)
        dataDeValidade();
    // "RP" is not excluded here, although it skipped the order checks above, so on a deboning line
    // with yield control it still needs a started order.
    if (m_job.validouEtq && m_e.utilizaRendimento && deDesossa && operacao != QLatin1String("RE"))
        ordemIniciada();
    // The yield parameter is asked for only when the request has producao equal to 1.
    if (m_job.validouEtq && m_e.utilizaRendimento && deDesossa && m_e.producao == 1)
        parametroDeRendimento();
    // A label without a traced receipt item has no receipt balance to respect.
    if (m_job.validouEtq && !m_e.idRastreioOrigem.isNull())
        saldoDoRastreio();
    // A return needs a started order on every kind of line, with or without yield control. On a
    // deboning line with yield control the state is therefore read a second time.
    if (m_job.validouEtq && m_e.etiquetaRetornoMateriaPrima)
        ordemIniciada();
    // A return needs its balance whatever else was wrong with the label.
    if (m_e.etiquetaRetornoMateriaPrima)
        saldoDeRetorno();
}

// Refuses a label that would take more pieces than the raw material entered for the order still
// allows. The query does all the arithmetic and returns one number; only the comparison happens
// here.
void ValidacaoEtiqueta::pecasRastreadas()
{
    double restante = 0;
    try {
        // Worked example: 100 heads with an item factor of 2 allow 200 pieces. With 150 already
        // boxed of this product, and 20 of another product of its group whose item factor is 4,
        // that other product used 5 heads, or 10 pieces here. With no composed groups, 200 - (150
        // + 10) leaves 40.
        restante = naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.setObjectName(QStringLiteral("QUANTIDADE_PC_RESTANTE"));
            q.setSql(QString::fromUtf8(kSqlPecasRestantes));
            q.setParam(QStringLiteral("CODIGO_PRODUTO"), m_e.codigoProduto);
            q.setParam(QStringLiteral("ID_ITEM_TABELA_PCP"), chave(m_e.idItemTabelaPcp));
            q.open();
            // No item, product or factor leaves nothing to label.
            return q.eof() ? 0.0 : q.value(0).toDouble();
        });
    } catch (const DbError &) {
        // Without a figure there is nothing to compare, so the label is refused. No message is
        // shown here, unlike the refusals that go through falhar.
        m_job.validouEtq = false;
        return;
    }

    // Holds `restante` by reference, so the text shows the figure just read; the caller passes
    // whichever quantity went over it.
    const auto mensagem = [&](int pecas) {
        return tr("Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (%1) ultrapassou a "
                  "quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!")
            .arg(pecas)
            .arg(numeroCurto(restante));
    };
    // A return is first measured by its number of labels: with 4 pieces left, 5 labels are refused
    // and 4 pass. A return that passes still goes through the piece test below.
    if (m_e.etiquetaRetornoMateriaPrima && restante < m_e.qtdEtiquetas) {
        falhar(mensagem(m_e.qtdEtiquetas), 18);
        return;
    }
    // Using up exactly what is left is allowed; only a quantity above it is refused.
    if (restante < m_e.qtdPC)
        falhar(mensagem(m_e.qtdPC), 18);
}

// The factory code is required only when the company prints it in the bar code; otherwise the line
// passes without any check.
void ValidacaoEtiqueta::linhaTendal()
{
    if (m_e.imprimeCodigoFabricaCodBar && m_e.codigoFabricaCodBar.isEmpty())
        falhar(tr("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                  "Linha código => %1")
                   .arg(numeroCurto(m_e.idLinhaProducao)),
               20);
}

// Stops at the first rule broken, so the operator sees one message at a time. The presence checks
// come first because the later lookups rely on the order and the product. Range checks run only
// when their own switch in the request is on.
void ValidacaoEtiqueta::ordemDeProducao()
{
    if (!ordemInformada()) {
        falhar(tr("Ordem de Produção não informada!\nÉ necessário Informar!"), 24);
        return;
    }
    // Looks the lot number up in its own table, so a lot that was typed but is not registered is
    // reported the same way as a missing one. A database error is not caught here, unlike in
    // ordemInformada.
    const QVariant lote = naSessao(m_job, [&](Connection &c) {
        return buscarValor(QStringLiteral("ZORLA_PCP.PARAMETRO_LOTE"), QStringLiteral("Numero_Lote"),
                           QStringLiteral("Numero_Lote"), chave(m_e.numeroLote), QString(), &c);
    });
    if (lote.isNull()) {
        falhar(tr("Informe o Lote!"), 35);
        return;
    }
    // A product code made only of blanks counts as missing.
    if (m_e.codigoProduto.trimmed().isEmpty()) {
        falhar(tr("Informe o Produto!"), 35);
        return;
    }
    if (m_e.qtdPC == 0) {
        falhar(tr("Informe a Quantidade de Peças!"), 35);
        return;
    }
    // A tare of exactly 0 is accepted.
    if (m_e.validaTara && m_e.tara < 0) {
        falhar(tr("Tara inválida, não pode ser negativa!"), 30);
        return;
    }
    if (m_e.validaPeso && m_e.pesoLiquido == 0) {
        falhar(tr("Peso inválido!\nPeso 0(zerado)!"), 30);
        return;
    }
    // The minimum itself is enough: with a minimum of 10, a box of 9 is refused and one of 10
    // passes.
    if (m_e.validaQtdMinima && m_e.qtdPC < m_e.qtdPcMinima) {
        falhar(tr("Quantidade inferior à quantidade mínima exigida para cada caixa!\n( Mínimo: %1 )").arg(m_e.qtdPcMinima),
               20);
        return;
    }
    // The maximum itself is still allowed: with 24, a box of 24 passes and one of 25 is refused.
    if (m_e.validaQtdMaxima && m_e.qtdPC > m_e.qtdPcMaxima) {
        falhar(tr("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )").arg(m_e.qtdPcMaxima),
               20);
        return;
    }
    // situacaoDoItem has already shown its own message when it returns false, so only the return
    // is left to do.
    if (!situacaoDoItem())
        return;
    // The order matters: ordemGenerica is called only when the flag is on, and it may write to the
    // database. It also shows its own message.
    if (m_e.OrdemProducaoGenerica && !ordemGenerica())
        return;
    // Unlike the two checks before it, idiomaDoProduto only answers yes or no, so the message is
    // given here.
    if (m_e.validaIdiomaProduto && !idiomaDoProduto()) {
        falhar(tr("Idioma não cadastrado para o produto selecionado!"), 20);
        return;
    }
    // Both limits are inclusive: between 10 and 25 kg, a net weight of 10 or 25 passes and 25.001
    // is refused. Being the last rule, it needs no return.
    if (m_e.validaPesoMinimoMaximo && (m_e.pesoLiquido > m_e.pesoMaximo || m_e.pesoLiquido < m_e.pesoMinimo))
        falhar(tr("Peso inválido!\nDeve estar entre %1 e %2")
                   .arg(peso(m_e.pesoMinimo, "0.000 Kg"), peso(m_e.pesoMaximo, "0.000 Kg")),
               23);
}

// True when the order key is found in the order table. An order that is only filled in on the
// request but does not exist there is treated as not informed.
bool ValidacaoEtiqueta::ordemInformada()
{
    try {
        return !naSessao(m_job, [&](Connection &c) {
                    return buscarValor(QStringLiteral("ZORLA_PCP.TABELA_PCP"), QStringLiteral("ID_TABELA_PCP"),
                                       QStringLiteral("ID_TABELA_PCP"), chave(m_e.idTabelaPcp), QString(), &c);
                }).isNull();
    } catch (const DbError &) {
        // An order key the database cannot read is no order.
        return false;
    }
}

// Refuses an item that is paused, closed or already has production entered by hand. The values are
// copied into locals inside the session and judged after it is released, because each refusal
// shows a message.
bool ValidacaoEtiqueta::situacaoDoItem()
{
    bool achou = false;
    QString situacao;
    double produzida = 0;
    try {
        naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.setSql(QString::fromUtf8(kSqlSituacaoItem));
            q.setParam(QStringLiteral("id_item_tabela_pcp"), chave(m_e.idItemTabelaPcp));
            q.setParam(QStringLiteral("codigo_produto"), m_e.codigoProduto);
            q.open();
            if (q.eof())
                return;
            achou = true;
            situacao = q.value(QStringLiteral("situacao")).toString();
            produzida = q.value(QStringLiteral("quantidade_produzida")).toDouble();
        });
    } catch (const DbError &e) {
        // Here a database failure refuses the label and shows the database's own text, in a small
        // font since it can be long.
        falhar(e.message(), 12);
        return false;
    }
    // With no matching row there is no state to object to, so the check passes; the other rules
    // still apply.
    if (!achou)
        return true;
    if (situacao == QLatin1String("P")) {
        falhar(tr("Item em Pausa!"), 35);
        return false;
    }
    // This is also the state ordemGenerica writes when a label goes over the planned quantity.
    if (situacao == QLatin1String("C")) {
        falhar(tr("Item já concluído!"), 35);
        return false;
    }
    // A null quantity reads as 0 and passes; any positive quantity refuses the label.
    if (produzida > 0) {
        falhar(tr("Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !")
                   .arg(m_e.codigoProduto, textoValor(chave(m_e.idTabelaPcp))),
               18);
        return false;
    }
    return true;
}

// Adds the current label to what the order has boxed of the product and compares the sum with the
// item's planned quantity plus tolerance. False only for a return that goes beyond it; a normal
// label that goes beyond it still returns true.
bool ValidacaoEtiqueta::ordemGenerica()
{
    // An item the label overfills is closed at once, so that the next label of it is refused; the
    // label itself still goes out, unless it returns raw material beyond the item.
    bool fechou = false;
    try {
        // The read and the closing update share one hold of the session; the lambda returns true
        // only after the update has run.
        fechou = naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.setSql(QString::fromUtf8(kSqlOrdemGenerica));
            q.setParam(QStringLiteral("codigo_produto"), m_e.codigoProduto);
            q.setParam(QStringLiteral("id_tabela_pcp"), chave(m_e.idTabelaPcp));
            q.setParam(QStringLiteral("id_item_tabela_pcp"), chave(m_e.idItemTabelaPcp));
            q.open();
            // Only an item in state "A" can be closed here; without a row or in another state
            // nothing is written.
            if (q.eof() || q.value(QStringLiteral("situacao")).toString() != QLatin1String("A"))
                return false;
            // Products measured in "U" are compared by number of boxes, the others by weight. The
            // label being checked has no box row yet, so its own share is added: one box or its
            // net weight, or for a return the number of labels or the returned weight.
            const bool porUnidade = m_e.unidadeMedidaProduto.trimmed().toUpper() == QLatin1String("U");
            double total = 0;
            if (!porUnidade)
                total = q.value(QStringLiteral("peso")).toDouble()
                    + (m_e.etiquetaRetornoMateriaPrima ? m_e.pesoRetornoMateriaPrima : m_e.pesoLiquido);
            else
                total = q.value(QStringLiteral("quantidade")).toDouble()
                    + (m_e.etiquetaRetornoMateriaPrima ? m_e.qtdEtiquetas : 1);
            // Reaching the limit exactly does not close the item. With a limit of 1050 and 1040
            // already boxed, a label of 10 leaves it open and one of 12 closes it.
            if (!(q.value(QStringLiteral("quantidade_produzir")).toDouble() < total))
                return false;
            // The item is read through the product's code but closed through its sequential key,
            // so the request must carry both for the same product, or the update matches no row.
            Query fecha(c);
            fecha.setSql(QString::fromUtf8(kSqlFechaItem));
            fecha.setParam(QStringLiteral("id_item_tabela_pcp"), chave(m_e.idItemTabelaPcp));
            fecha.setParam(QStringLiteral("sequencial_produto"), chave(m_e.sequencialProduto));
            fecha.exec();
            return true;
        });
    } catch (const DbError &) {
        // A failure in the read or in the update does not hold the label back.
        return true;
    }
    // The item has been closed by now, so a refused return leaves it closed as well.
    if (fechou && m_e.etiquetaRetornoMateriaPrima) {
        falhar(tr("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"), 35);
        return false;
    }
    return true;
}

// True only when the product has a description in the requested language; a row whose description
// is null counts as missing.
bool ValidacaoEtiqueta::idiomaDoProduto()
{
    // The language is a bound value of the lookup, never part of its text.
    try {
        return naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.addSql(QStringLiteral("SELECT DESCRICAO FROM ZORLA_VEN.PRODUTO_PCP WHERE SEQUENCIAL_PRODUTO = :1"));
            q.addSql(QStringLiteral("AND (ID_IDIOMA = :ID_IDIOMA)"));
            // The product key is bound as text. Going through chave first makes 1000000.0 read
            // "1000000" and not "1e+06".
            q.setParam(QStringLiteral("1"), QVariant(chave(m_e.sequencialProduto)).toString());
            q.setParam(QStringLiteral("ID_IDIOMA"), chave(m_e.idIdioma));
            q.open();
            return !q.eof() && !q.isNull(QStringLiteral("DESCRICAO"));
        });
    } catch (const DbError &) {
        // A failed lookup counts as a missing language, so the caller refuses the label with that
        // message.
        return false;
    }
}

// Refuses a production date too far ahead of the database's date. The optional keeps two cases
// apart: 0 days allows nothing after today, while no row means that no limit is set up for the
// product.
void ValidacaoEtiqueta::dataDeProducao()
{
    std::optional<int> dias;
    try {
        dias = naSessao(m_job, [&](Connection &c) -> std::optional<int> {
            Query q(c);
            q.setSql(QString::fromUtf8(kSqlDiasFuturos));
            q.setParam(QStringLiteral("codigo_produto"), m_e.codigoProduto);
            q.open();
            if (q.eof())
                return std::nullopt;
            return q.value(QStringLiteral("dias_futuros_estoque")).toInt();
        });
    } catch (const DbError &) {
        // With the limit unreadable the check is passed over and the label goes on to the next
        // one.
        return;
    }
    if (!dias)
        return;
    // With 5 days allowed and a database date of 10 March, the limit is 15 March: that date passes
    // and 16 March is refused. Only dates are compared, so the time of day plays no part.
    const QDate limite = m_agoraBanco.date().addDays(*dias);
    const QDate producao = m_e.dataProducao.date();
    // A request without a valid production date is not refused here.
    if (producao.isValid() && limite < producao)
        falhar(tr("Data de Produção(%1) inválida!!\n"
                  "A maior data possível setada nos parâmetros de Materiais (parâmetro \"Dias Futuro Estoque\") é %2.\n"
                  "Altere o parâmetro ou modifique a data de produção na Ordem de Produção.")
                   .arg(data(producao), data(limite)),
               20);
}

// Compares date and time with the database's clock, although the message shows only the date. An
// expiry equal to the clock's reading is still accepted.
void ValidacaoEtiqueta::dataDeValidade()
{
    // A request without an expiry date is expired.
    if (!m_e.dataValidade.isValid() || m_e.dataValidade < m_agoraBanco)
        falhar(tr("Data de Validade(%1) inválida!!").arg(data(m_e.dataValidade.date())), 20);
}

// Requires the order to have been started in production control. Used for yield control and for
// returns.
void ValidacaoEtiqueta::ordemIniciada()
{
    QString situacao;
    try {
        situacao = naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.setSql(QString::fromUtf8(kSqlSituacaoOrdem));
            q.setParam(QStringLiteral("id_tabela_pcp"), chave(m_e.idTabelaPcp));
            q.open();
            return q.eof() ? QString() : q.value(QStringLiteral("situacao")).toString();
        });
    } catch (const DbError &) {
        // A failed query skips this check without refusing the label.
        return;
    }
    // The match is exact. An order without a state gives empty text and is refused like one in any
    // other state.
    if (situacao != QLatin1String("Iniciada"))
        falhar(tr("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25);
}

// With yield control on, the product's family must list at least one existing raw material; one
// row is enough to pass.
void ValidacaoEtiqueta::parametroDeRendimento()
{
    bool existe = true;
    try {
        existe = naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.setSql(QString::fromUtf8(kSqlRendimento));
            q.setParam(QStringLiteral("sequencial_produto"), chave(m_e.sequencialProduto));
            q.open();
            return !q.eof();
        });
    } catch (const DbError &) {
        // Only a query that ran and found nothing refuses the label; a failed one passes over the
        // check.
        return;
    }
    if (!existe)
        falhar(tr("Rendimento ativado!!!\nProduto %1 não possui \"parâmetro de rendimento\" cadastrado.\nProcesso abortado!")
                   .arg(m_e.codigoProduto.trimmed()),
               25);
}

// Reads the receipt item and its weights in one grouped row. It catches no database error, so
// callers have to be ready for one.
TRastreioOrigem ValidacaoEtiqueta::lerRastreioOrigem(TGeraEtiquetaTesteira &job, const QVariant &idRastreioOrigem)
{
    return naSessao(job, [&](Connection &c) {
        TRastreioOrigem r;
        Query q(c);
        q.setSql(QString::fromUtf8(kSqlRastreioOrigem));
        q.setParam(QStringLiteral("id_recepcao_item_rastreado"), chave(idRastreioOrigem));
        q.open();
        // The fresh struct goes back with zeros and an empty unit, which saldoDoRastreio takes as
        // nothing to weigh.
        if (q.eof())
            return r;
        r.idOrdemRecebimento = q.value(QStringLiteral("id_ordemrecebimento")).toDouble();
        r.dataRecebimento = q.value(QStringLiteral("data_recepcao")).toDateTime();
        r.idRastreioOrigem = q.value(QStringLiteral("id_recepcao_item_rastreado")).toDouble();
        r.pesoRecepcionado = q.value(QStringLiteral("recepcionado")).toDouble();
        r.pesoProduzido = q.value(QStringLiteral("produzido")).toDouble();
        // The query works this out as received less produced: 500 kg entered and 420 kg made leave
        // 80. It turns negative when production has exceeded the receipt.
        r.saldoProduzir = q.value(QStringLiteral("saldo")).toDouble();
        r.unidadeMedida = q.value(QStringLiteral("codigo_unidade_medida")).toString();
        return r;
    });
}

// Refuses a label that needs more than the traced receipt still has available to production.
void ValidacaoEtiqueta::saldoDoRastreio()
{
    // A failure here is not a refused label: the job ends.
    const TRastreioOrigem r = lerRastreioOrigem(m_job, m_e.idRastreioOrigem);
    // Also covers a receipt item that was not found or is ignored: its empty unit is not "KG", so
    // the label passes here.
    if (r.unidadeMedida.trimmed().toUpper() != QLatin1String("KG"))
        return;
    // A return is measured by the returned weight, other labels by their net weight. Using the
    // whole balance is allowed: with 80 kg left, 80 passes and 80.5 is refused.
    const bool insuficiente = m_e.etiquetaRetornoMateriaPrima ? r.saldoProduzir < m_e.pesoRetornoMateriaPrima
                                                              : m_e.pesoLiquido > r.saldoProduzir;
    if (insuficiente)
        falhar(tr("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. "
                  "Ordem de Recebimento %3 de %4 ID. Rastreio: %5")
                   .arg(peso(r.pesoRecepcionado, "#####0.00"), peso(r.pesoProduzido, "#####0.00"),
                        numeroCurto(r.idOrdemRecebimento), data(r.dataRecebimento.date()),
                        numeroCurto(r.idRastreioOrigem)),
               18);
}

// Refuses a return heavier than the best single production order of this order can give back.
// Since validar calls it even after a refusal, the operator can get a second message.
void ValidacaoEtiqueta::saldoDeRetorno()
{
    double saldo = 0;
    try {
        // Balances are not added up: with production orders at 30 and 50 kg, the query returns 50,
        // so a return of 60 is refused although the two together would cover it.
        saldo = naSessao(m_job, [&](Connection &c) {
            Query q(c);
            q.setSql(QString::fromUtf8(kSqlSaldoRetorno));
            q.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), chave(m_e.sequencialProduto));
            q.setParam(QStringLiteral("ID_TABELA_PCP"), chave(m_e.idTabelaPcp));
            q.open();
            // An order without production orders has nothing to return from.
            return q.eof() ? 0.0 : q.value(QStringLiteral("saldo_retorno")).toDouble();
        });
    } catch (const DbError &) {
        // With the balance unreadable, this check leaves the verdict as it stands.
        return;
    }
    // The message gives the shortfall and not the balance: a return of 60 kg against 50 asks for
    // 10 kg more. A return of exactly the balance passes.
    if (saldo - m_e.pesoRetornoMateriaPrima < 0)
        falhar(tr("Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é "
                  "necessário que exista ao menos %1Kg lançados na Entrada da Produção !")
                   .arg(peso(m_e.pesoRetornoMateriaPrima - saldo, "#,##0.000")),

               25);
}

} // namespace zorla

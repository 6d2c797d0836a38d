#include "ph/corrections/TEstornoPesagem.h"

#include "ph/evidence/TEvidenciaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/MensagemPadrao.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

namespace zorla {

namespace {

bool somenteDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar ch : texto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

TEstornoPesagem::TEstornoPesagem(Connection &conexao)
    : m_conexao(conexao)
{
}

QString TEstornoPesagem::sqlEtiqueta()
{
    // The box, its lot and its deboning weighing are optional: a half weighed in the chamber has
    // no box until the ERP packs it. A box that was shipped, hangs on a hook rail or belongs to
    // an order item is not this screen's to reverse.
    return QStringLiteral(
        "select /*PRG# 8011*/ distinct r.id_registro_abate numero_caixa,\n"
        "       to_char(p.codigo_produto, '00000') codigo_produto, p.descricao, pl.numero_lote,\n"
        "       l.data_producao, 1 quantidade, hi.peso_bruto, hi.peso_liquido, hi.tara tara_total,\n"
        "       l.usuario_criacao, q.banda, q.origem, l.cancelado, l.id_tabela_pcp, r.id_registro_abate,\n"
        "       coalesce(pd.id_pesagem_desossa, 0) etq_lida_desossa\n"
        "  from zorla_pcp.quarteio q\n"
        "  join zorla_pec.historico_abertura_camara_item hi\n"
        "    on hi.id_hist_abertura_camara_item = q.id_hist_abertura_camara_item\n"
        "  join zorla_pec.registro_abate r on r.id_registro_abate = q.id_registro_abate\n"
        "  join zorla_pec.especie_gado e on e.id_especie_gado = r.id_especie\n"
        "  join zorla_ven.produto p on p.sequencial_produto = e.sequencial_produto\n"
        "  left join zorla_pcp.lote_entrada l on l.id_lote_entrada = q.id_lote_entrada\n"
        "  left join zorla_pcp.parametro_lote pl on pl.id_parametro_lote = l.id_parametro_lote\n"
        "  left join zorla_pec.pesagem_desossa pd on pd.id_lote_entrada = l.id_lote_entrada\n"
        " where q.data_estorno is null\n"
        "   and q.id_registro_abate = :id_registro_abate\n"
        "   and q.banda = :banda\n"
        "   and hi.id_historico_abertura_camara = :id_historico_abertura_camara\n"
        "   and coalesce(l.expedido, 0) = 0\n"
        "   and l.id_gancheira is null\n"
        "   and l.id_item_pedido_lote is null");
}

QString TEstornoPesagem::sqlUltimaPesagem()
{
    // The user's latest active chamber weighing anywhere; it counts only when it belongs to this
    // chamber opening (a later weighing in another opening hides an earlier one here).
    return QStringLiteral(
        "select /*PRG# 8011*/ q.id_registro_abate, q.banda\n"
        "  from zorla_pcp.quarteio q\n"
        "  left join zorla_pcp.lote_entrada le on le.id_lote_entrada = q.id_lote_entrada\n"
        " where q.id_quarteio = (select max(x.id_quarteio) from zorla_pcp.quarteio x\n"
        "                         where x.usuario_criacao = session_user\n"
        "                           and x.data_estorno is null and x.origem = 'H')\n"
        "   and q.id_hist_abertura_camara_item in\n"
        "       (select i.id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item i\n"
        "         where i.id_historico_abertura_camara = :id_historico_abertura_camara)");
}

TEstornoPesagem::CodigoEtiqueta TEstornoPesagem::analisarCodigo(const QString &texto)
{
    CodigoEtiqueta c;
    const QString codigo = texto.trimmed();
    if (codigo.size() != 16) {
        c.mensagem = tr("Código de Etiqueta inválido! A etiqueta deve ter 16 posições (informadas %1).")
                         .arg(codigo.size());
        return c;
    }
    const QString animal = codigo.mid(1, 13);
    if (!somenteDigitos(animal)) {
        c.mensagem = tr("Código de Etiqueta inválido! As posições 2 a 14 devem ser o número do abate (%1).")
                         .arg(animal);
        return c;
    }
    const QChar banda = codigo.at(14);
    if (!banda.isDigit() || banda.unicode() > '9') {
        c.mensagem = tr("Código de Etiqueta inválido! A posição 15 deve ser a banda (%1).").arg(banda);
        return c;
    }
    c.valido = true;
    c.idRegistroAbate = animal.toLongLong();
    c.banda = banda.unicode() - '0';
    return c;
}

bool TEstornoPesagem::buscarUltimaPesagem(qlonglong &idRegistroAbate, int &banda) const
{
    Query q(m_conexao);
    q.setObjectName(QStringLiteral("Q_UltimaPesagem"));
    q.setSql(sqlUltimaPesagem());
    q.setParam(QStringLiteral("id_historico_abertura_camara"), idHistoricoAberturaCamara);
    q.open();
    if (q.eof())
        return false;
    idRegistroAbate = q.value(QStringLiteral("id_registro_abate")).toLongLong();
    banda = q.value(QStringLiteral("banda")).toInt();
    return true;
}

void TEstornoPesagem::prepararEtiqueta(Query &etiqueta, Query &quarteio, qlonglong idRegistroAbate, int banda) const
{
    etiqueta.setObjectName(QStringLiteral("Q_Etiqueta"));
    etiqueta.setSql(sqlEtiqueta());
    etiqueta.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    etiqueta.setParam(QStringLiteral("banda"), banda);
    etiqueta.setParam(QStringLiteral("id_historico_abertura_camara"), idHistoricoAberturaCamara);
    quarteio.setSql(QStringLiteral(
        "select /*PRG# 8011*/ id_quarteio from zorla_pcp.quarteio\n"
        " where id_registro_abate = :id_registro_abate and banda = :banda and data_estorno is null"));
    quarteio.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    quarteio.setParam(QStringLiteral("banda"), banda);
}

TEstornoPesagem::Etiqueta TEstornoPesagem::lerEtiqueta(const Query &q, const Query &quarteio)
{
    Etiqueta e;
    if (q.eof())
        return e;
    e.encontrada = true;
    e.numeroCaixa = q.value(QStringLiteral("numero_caixa")).toLongLong();
    e.codigoProduto = q.value(QStringLiteral("codigo_produto")).toString();
    e.descricao = q.value(QStringLiteral("descricao")).toString();
    e.numeroLote = q.value(QStringLiteral("numero_lote"));
    e.dataProducao = q.value(QStringLiteral("data_producao")).toDateTime();
    e.quantidade = q.value(QStringLiteral("quantidade")).toInt();
    e.pesoBruto = q.value(QStringLiteral("peso_bruto")).toDouble();
    e.pesoLiquido = q.value(QStringLiteral("peso_liquido")).toDouble();
    e.taraTotal = q.value(QStringLiteral("tara_total")).toDouble();
    e.usuarioCriacao = q.value(QStringLiteral("usuario_criacao")).toString();
    e.banda = q.value(QStringLiteral("banda")).toInt();
    e.origem = q.value(QStringLiteral("origem")).toString();
    e.cancelado = q.value(QStringLiteral("cancelado")).toInt();
    e.idTabelaPcp = q.value(QStringLiteral("id_tabela_pcp")).toLongLong();
    e.idRegistroAbate = q.value(QStringLiteral("id_registro_abate")).toLongLong();
    e.etqLidaDesossa = q.value(QStringLiteral("etq_lida_desossa")).toLongLong();
    e.idQuarteio = quarteio.eof() ? 0 : quarteio.value(QStringLiteral("id_quarteio")).toLongLong();
    return e;
}

TEstornoPesagem::Etiqueta TEstornoPesagem::buscarEtiqueta(qlonglong idRegistroAbate, int banda) const
{
    // The label and the half's active quartering record in one round trip.
    Query etiqueta(m_conexao), quarteio(m_conexao);
    prepararEtiqueta(etiqueta, quarteio, idRegistroAbate, banda);
    QueryPipeline envio(m_conexao);
    envio.open(etiqueta).open(quarteio);
    envio.run();
    return lerEtiqueta(etiqueta, quarteio);
}

QString TEstornoPesagem::motivoRecusa(const Etiqueta &etiqueta, qlonglong ordemFolha)
{
    if (etiqueta.origem == QLatin1String("E"))
        return tr("Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!");
    if (etiqueta.origem == QLatin1String("R"))
        return tr("Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!");
    if (etiqueta.origem == QLatin1String("G"))
        return tr("Etiqueta gerada na Gancheira. Efetue o estorno na Tela de Pesagem Gancheira!");
    if (etiqueta.etqLidaDesossa > 0)
        return tr("Não é possível fazer o estorno, pois a etiqueta já foi lida na Desossa!");
    if (etiqueta.cancelado == 1)
        return tr("Esta etiqueta está cancelada no sistema!");
    if (etiqueta.idTabelaPcp != ordemFolha && etiqueta.idTabelaPcp != 0 && ordemFolha != 0)
        return tr("Não é possível estornar! Etiqueta não foi produzida na OP %1, pertence a OP %2 do dia %3")
            .arg(ordemFolha)
            .arg(etiqueta.idTabelaPcp)
            .arg(etiqueta.dataProducao.toString(QStringLiteral("dd/MM/yyyy")));
    return QString();
}

QString TEstornoPesagem::mensagemEtiquetaAlterada()
{
    return tr("A pesagem desta etiqueta foi estornada ou refeita em outra estação! Informe a etiqueta novamente.");
}

void TEstornoPesagem::recusar(const QString &mensagem) const
{
    mostrarMensagemPadrao(mensagem, 27, true);
}

bool TEstornoPesagem::estornar(const Etiqueta &etiqueta)
{
    if (!etiqueta.encontrada)
        return false;
    const QString motivo = motivoRecusa(etiqueta, ordemFolha ? ordemFolha() : 0);
    if (!motivo.isEmpty()) {
        recusar(motivo);
        return false;
    }
    if (buscarOPTendalAtiva && !buscarOPTendalAtiva())
        return false;

    // One transaction, committed here once: the second reading and the ERP's reversal see the
    // half as it is while its rows are held. Nothing is shown while it is open; a refusal found
    // in it is shown after the rollback. Two round trips: the transaction's start with the locks
    // and the second reading; the reversal, its evidence, the commit and the sheet's rows.
    QString recusa;
    {
        // The session is held for the whole action, so a label job's statements never come in
        // between; left open by a failure, the transaction is rolled back on the way out.
        QMutexLocker<QRecursiveMutex> sessao(&m_conexao.mutex());
        struct Desfazer
        {
            Connection &c;
            ~Desfazer()
            {
                try {
                    if (c.inTransaction())
                        c.rollback();
                } catch (...) {
                    // The session itself is gone, and the transaction with it.
                }
            }
        } desfazer{m_conexao};

        Query inicio(m_conexao), trava(m_conexao), etiquetaAtual(m_conexao), quarteioAtual(m_conexao);
        QueryPipeline leitura(m_conexao);
        if (!m_conexao.inTransaction()) {
            inicio.setSql(QStringLiteral("BEGIN"));
            leitura.exec(inicio);
        }
        trava.setSql(QStringLiteral(
            "select /*PRG# 8011*/ 1 from zorla_pec.historico_abertura_camara_item t\n"
            " where t.id_registro_abate = :id_registro_abate and t.banda = :banda\n"
            " order by t.id_hist_abertura_camara_item\n"
            "   for update"));
        trava.setParam(QStringLiteral("id_registro_abate"), etiqueta.idRegistroAbate);
        trava.setParam(QStringLiteral("banda"), etiqueta.banda);
        leitura.open(trava);
        prepararEtiqueta(etiquetaAtual, quarteioAtual, etiqueta.idRegistroAbate, etiqueta.banda);
        leitura.open(etiquetaAtual).open(quarteioAtual);
        leitura.run();

        const Etiqueta atual = lerEtiqueta(etiquetaAtual, quarteioAtual);
        if (!atual.encontrada || atual.idQuarteio != etiqueta.idQuarteio)
            recusa = mensagemEtiquetaAlterada();
        else
            recusa = motivoRecusa(atual, ordemFolha ? ordemFolha() : 0);

        if (recusa.isEmpty()) {
            Query estorno(m_conexao), entrada(m_conexao), fim(m_conexao);
            QueryPipeline escrita(m_conexao);
            estorno.setObjectName(QStringLiteral("Q_Estorno"));
            estorno.setSql(QStringLiteral(
                "call /*PRG# 8011*/ pkg_quarteio.estorna_quart_aut_abert_camara(:id_registro_abate, :banda)"));
            estorno.setParam(QStringLiteral("id_registro_abate"), etiqueta.idRegistroAbate);
            estorno.setParam(QStringLiteral("banda"), etiqueta.banda);
            escrita.exec(estorno);
            // The reversal is evidence too: a new entry naming the weighing it takes back.
            TEvidenciaPesagem::Registro evidencia;
            evidencia.tipo = TEvidenciaPesagem::Tipo::Estorno;
            evidencia.nomeTerminal = nomeTerminal.isEmpty() ? obterNomeTerminal() : nomeTerminal;
            evidencia.idQuarteioEstornado = atual.idQuarteio;
            TEvidenciaPesagem::prepararRegistro(entrada, evidencia);
            escrita.open(entrada);
            fim.setSql(QStringLiteral("COMMIT"));
            escrita.exec(fim);
            // The half is back to not weighed: the sheet shows it so at once and may weigh it
            // again. Its rows are read with the commit.
            QVariant posicao;
            if (itens) {
                itens->salvarPosicaoItem();
                const DataSet &ds = itens->itens();
                posicao = ds.isActive() && !ds.isEmpty() ? ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")) : QVariant();
                itens->abrir(escrita);
            }
            try {
                escrita.run();
            } catch (...) {
                if (m_conexao.inTransaction()) {
                    // Nothing stored: rolled back, and the sheet keeps its rows.
                    m_conexao.rollback();
                    if (itens)
                        itens->reabrirItensNaPosicao();
                    throw;
                }
                if (!itens)
                    throw;
                // Stored: only the rows' reading failed. They are read again the sheet's way,
                // which keeps them whatever happens.
                itens->reabrirItensNaPosicao();
            }
            if (itens) {
                if (!posicao.isNull())
                    itens->localizarItem(posicao);
                DataSet &ds = itens->itens();
                if (ds.isActive() && !ds.isEmpty())
                    ds.edit();
            }
        } else {
            m_conexao.rollback();
        }
    }
    if (!recusa.isEmpty()) {
        recusar(recusa);
        return false;
    }

    Dialogs::information(tr("Estorno de Etiqueta realizado com sucesso!"));
    return true;
}

} // namespace zorla

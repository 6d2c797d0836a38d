#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/AvisosSessao.h"
#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"

namespace zorla {

namespace {

// The opening's half rows, read once, and their animals, each looked up once for its two halves:
// on a plant with years of history every lookup descends a deep index, so the sheet costs what
// its opening holds (one read of its rows, one lookup per animal), not twice that per half row.
// Half 1 takes its destination from procedencia_final and its hot weight from peso1, half 2 from
// procedencia_final_b (falling back to the animal's) and peso2.
QString sqlMeias()
{
    return QStringLiteral(
        " with h as materialized (\n"
        "   select * from zorla_pec.historico_abertura_camara_item i\n"
        "    where i.id_historico_abertura_camara = :id_historico_abertura_camara),\n"
        " a as materialized (\n"
        "   select r.id_registro_abate, r.sequencia_abate, r.resultado_classificacao, r.data_abate, r.codigo_empresa,\n"
        "          r.cracha, r.id_carcaca_pesagem, r.procedencia_final, r.procedencia_final_b,\n"
        "          l.sequencia sequencia_lote, d.numero_dia, cp.peso1, cp.peso2\n"
        "     from zorla_pec.registro_abate r\n"
        "     join zorla_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate\n"
        "     left join zorla_pec.dia d on d.id_dia = r.id_dia\n"
        "     left join zorla_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
        "    where r.id_registro_abate in (select id_registro_abate from h))\n"
        " select h.id_hist_abertura_camara_item, h.id_historico_abertura_camara, h.id_registro_abate,\n"
        "        h.id_destino_abate, h.valor_ph, h.banda, h.resultado_classificacao, h.desclassificado_ph,\n"
        "        h.peso_bruto, h.peso_liquido, h.tara, h.id_tabela_pcp_tendal, h.usuario_pesagem,\n"
        "        h.tipo_pesagem, h.quebra_manual, h.usuario_baixa, h.data_baixa,\n"
        "        substr(h.justificativa, 1, 500) justificativa,\n"
        "        to_char(a.sequencia_lote, '00') || '-' || to_char(a.sequencia_abate, '0000') || '-' || h.banda lote_seq_banda,\n"
        "        a.numero_dia, dt.sigla status, a.resultado_classificacao resultado_classificacao_abate,\n"
        "        coalesce(dr.desclassifica_ph, dt.desclassifica_ph) desclassifica_ph,\n"
        "        coalesce(dr.limite_ph, dt.limite_ph) limite_ph, coalesce(dr.sigla, dt.sigla) sigla_destino,\n"
        "        a.data_abate, a.codigo_empresa, a.cracha, a.id_carcaca_pesagem, 0 selecionado,\n"
        "        case when h.banda = 1 then a.peso1 else a.peso2 end peso_abate, h.nome_terminal,\n"
        "        coalesce(h.conferir_pesagem, 0) conferir_pesagem\n"
        "   from h\n"
        "   join a on a.id_registro_abate = h.id_registro_abate\n"
        "   left join zorla_pec.destino_abate dt on dt.id_destino_abate = h.id_destino_abate\n"
        "   left join zorla_pec.destino_abate dr\n"
        "     on dr.id_destino_abate = case when h.banda = 1 then a.procedencia_final\n"
        "                                   else coalesce(a.procedencia_final_b, a.procedencia_final) end\n");
}

// A column is written only when this station changed it, so a save made on rows read before
// another station weighed the half (or wrote it off) cannot wipe that station's user, terminal
// or order; on a single station this writes exactly what the row holds.
QString colunaAlterada(const QString &coluna, const QString &tipo)
{
    return QStringLiteral("       %1 = case when :%1::%2 is distinct from :old_%1::%2 then :%1::%2 else %1 end")
        .arg(coluna, tipo);
}

} // namespace

QString TItensDigitacaoPH::sqlItens()
{
    return QStringLiteral("select /*PRG# 8011*/ * from (\n") + sqlMeias() + QStringLiteral(") x\n order by lote_seq_banda, status");
}

QString TItensDigitacaoPH::sqlAtualizacao()
{
    const QStringList colunas = {
        colunaAlterada(QStringLiteral("valor_ph"), QStringLiteral("numeric")),
        colunaAlterada(QStringLiteral("id_tabela_pcp_tendal"), QStringLiteral("bigint")),
        colunaAlterada(QStringLiteral("usuario_pesagem"), QStringLiteral("text")),
        colunaAlterada(QStringLiteral("tipo_pesagem"), QStringLiteral("text")),
        colunaAlterada(QStringLiteral("quebra_manual"), QStringLiteral("numeric")),
        colunaAlterada(QStringLiteral("usuario_baixa"), QStringLiteral("text")),
        colunaAlterada(QStringLiteral("data_baixa"), QStringLiteral("timestamp")),
        colunaAlterada(QStringLiteral("nome_terminal"), QStringLiteral("text")),
        colunaAlterada(QStringLiteral("conferir_pesagem"), QStringLiteral("smallint")),
    };
    // The ERP's weighing routine locks every row of the half (it may hang in several chamber
    // openings) in key order. Updating this row first would take one of them out of that order,
    // and two stations weighing the half from two sheets would deadlock; so the statement locks
    // the half's rows in key order before it updates (the sub-select is evaluated first, once).
    return QStringLiteral("with /*PRG# 8011*/ trava as materialized (\n"
                          "  select 1 from zorla_pec.historico_abertura_camara_item t\n"
                          "   where t.id_registro_abate = :old_id_registro_abate::bigint and t.banda = :old_banda::smallint\n"
                          "   order by t.id_hist_abertura_camara_item\n"
                          "     for update)\n"
                          "update zorla_pec.historico_abertura_camara_item set\n")
        + colunas.join(QStringLiteral(",\n"))
        + QStringLiteral("\n where id_hist_abertura_camara_item = :old_id_hist_abertura_camara_item\n"
                         "   and (select count(*) from trava) >= 0");
}

TItensDigitacaoPH::TItensDigitacaoPH(Connection &conexao, QObject *parent)
    : QObject(parent), m_conexao(conexao), m_itens(conexao, this)
{
    m_itens.setObjectName(QStringLiteral("Q_Historico_Abertura_Camara_Item"));
    m_itens.setSql(sqlItens());
    UpdateSql upd;
    upd.modifySql = sqlAtualizacao();
    // Halves are created and removed by the ERP only.
    upd.insertSql = QStringLiteral("/* halves are created by the ERP */");
    upd.deleteSql = QStringLiteral("/* halves are removed by the ERP */");
    m_itens.setUpdateSql(upd);
    m_itens.setKeyFields({QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")});
    m_itens.afterOpen = [](DataSet &ds) {
        if (Field *f = ds.findField(QStringLiteral("SELECIONADO")))
            f->setScreenOnly(true);
    };
    m_itens.beforePost = [this](DataSet &ds) { regrasAntesGravar(ds); };
    m_itens.afterPost = [this](DataSet &ds) { regrasAposGravar(ds); };
    // A session re-established after a loss may hold what the lost one did not show (another
    // station's weighings, a commit whose answer never came): the rows are read again, on the
    // same half, once the failed action has unwound. The devices stay as they are.
    connect(AvisosSessao::instancia(), &AvisosSessao::restabelecida, this, [this](quintptr conexao) {
        if (conexao != quintptr(&m_conexao))
            return;
        guarded([this] {
            if (!m_itens.isActive() || acaoEmTransacao || m_itens.state() != DataSet::State::Browse
                || m_itens.updatesPending())
                return;
            salvarPosicaoItem();
            reabrirItensNaPosicao();
        });
    }, Qt::QueuedConnection);
}

TItensDigitacaoPH::~TItensDigitacaoPH() = default;

void TItensDigitacaoPH::abrir()
{
    if (!m_cabecalho)
        throw DbError(QStringLiteral("pH sheet without a chamber opening"));
    m_itens.close();
    m_itens.setParam(QStringLiteral("id_historico_abertura_camara"),
                     m_cabecalho->value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")));
    m_itens.open();
    m_itens.first();
}

void TItensDigitacaoPH::abrir(QueryPipeline &envio)
{
    if (!m_cabecalho)
        throw DbError(QStringLiteral("pH sheet without a chamber opening"));
    m_itens.close();
    m_itens.setParam(QStringLiteral("id_historico_abertura_camara"),
                     m_cabecalho->value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")));
    m_itens.open(envio, [this] { m_itens.first(); });
}

void TItensDigitacaoPH::salvarPosicaoItem()
{
    m_posicao = m_itens.isActive() && !m_itens.isEmpty()
        ? m_itens.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")) : QVariant();
}

void TItensDigitacaoPH::reabrirItensNaPosicao()
{
    const QVariant chave = m_posicao;
    try {
        m_itens.close();
        abrir();
        if (!chave.isNull())
            m_itens.locate(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"), chave);
    } catch (...) {
        // The sheet must keep its rows even when the refresh failed half way.
        try {
            if (!m_itens.isActive())
                abrir();
        } catch (...) {
        }
    }
    emit itensReabertos();
}

bool TItensDigitacaoPH::postar()
{
    if (m_itens.state() != DataSet::State::Edit && m_itens.state() != DataSet::State::Insert)
        return true;
    try {
        m_itens.post();
    } catch (const Abort &) {
        if (m_descartarAlteracoes) {
            m_descartarAlteracoes = false;
            m_itens.cancel();
        }
        return false;
    }
    return true;
}

bool TItensDigitacaoPH::localizar(qlonglong idRegistroAbate, int banda)
{
    return m_itens.locate({QStringLiteral("ID_REGISTRO_ABATE"), QStringLiteral("BANDA")},
                          {idRegistroAbate, banda});
}

bool TItensDigitacaoPH::localizarItem(const QVariant &chave)
{
    if (chave.isNull() || !m_itens.isActive())
        return false;
    if (m_itens.currentRow() >= 0 && m_itens.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")) == chave)
        return true;
    return m_itens.locate(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"), chave);
}

void TItensDigitacaoPH::recusar(const QString &aviso)
{
    Dialogs::warning(aviso);
    m_descartarAlteracoes = true;
    throw Abort();
}

void TItensDigitacaoPH::gravarCabecalhoPadrao()
{
    Connection &c = m_cabecalho->connection();
    const bool iniciou = !c.inTransaction();
    if (iniciou)
        c.startTransaction();
    try {
        m_cabecalho->post();
        m_cabecalho->applyUpdates();
        if (c.inTransaction())
            c.commit();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        throw;
    }
    m_cabecalho->commitUpdates();
}

void TItensDigitacaoPH::gravarCabecalhoAntesDaAcao(bool abrirCamara)
{
    DataSet *cab = m_cabecalho;
    if (!cab || !cab->isActive() || cab->currentRow() < 0)
        return;
    const QString abertura = QStringLiteral("DATA_ABERTURA_CAMARA");
    const bool abrir = abrirCamara && cab->value(abertura).isNull();
    if (!abrir && !(cab->state() == DataSet::State::Edit && registroAlterado(cab)))
        return;
    const DataSet::RecordState antes = cab->recordState();
    const bool editando = cab->state() != DataSet::State::Browse;
    const bool propria = !m_conexao.inTransaction();
    if (propria)
        m_conexao.startTransaction();
    try {
        if (abrir) {
            Query q(m_conexao);
            q.setSql(QStringLiteral(
                "select /*PRG# 8011*/ h.data_abertura_camara, localtimestamp(0) agora\n"
                "  from zorla_pec.historico_abertura_camara h\n"
                " where h.id_historico_abertura_camara = :id_historico_abertura_camara\n"
                "   for update"));
            q.setParam(QStringLiteral("id_historico_abertura_camara"),
                       cab->value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")));
            q.open();
            const QVariant gravada = q.eof() ? QVariant() : q.value(QStringLiteral("data_abertura_camara"));
            if (!gravada.isNull()) {
                cab->acceptStoredValue(abertura, gravada);
            } else {
                if (cab->state() == DataSet::State::Browse)
                    cab->edit();
                cab->setValue(abertura, q.eof() ? QVariant(obterDataHoraServidor(&m_conexao))
                                                : q.value(QStringLiteral("agora")));
            }
        }
        if (cab->state() == DataSet::State::Edit && registroAlterado(cab)) {
            // the list's save rules: lookups, guards, the update and the ERP's reclassification
            cab->post();
            if (editando)
                cab->edit();
        }
        if (propria && m_conexao.inTransaction())
            m_conexao.commit();
    } catch (...) {
        if (propria)
            desfazerTransacao(antes);
        throw;
    }
}

void TItensDigitacaoPH::regrasAntesGravar(DataSet &ds)
{
    if (m_selecionandoRegistros)
        return;

    // 1. A header changed on the sheet is saved before the half. Inside an action's transaction
    // (a confirmation) the header joins it: the template's save commits, which would store the
    // action half way; the action commits it all or rolls it all back.
    if (m_cabecalho && m_cabecalho->state() == DataSet::State::Edit && registroAlterado(m_cabecalho)) {
        if (m_conexao.inTransaction())
            m_cabecalho->post();
        else if (gravarCabecalho)
            gravarCabecalho();
        else
            gravarCabecalhoPadrao();
        if (m_cabecalho->state() == DataSet::State::Browse)
            m_cabecalho->edit();
    }

    // 2.
    salvarPosicaoItem();

    const QVariant phNovo = ds.value(QStringLiteral("VALOR_PH"));
    const QVariant phAntigo = ds.oldValue(QStringLiteral("VALOR_PH"));
    const bool phMudou = phNovo.isNull() != phAntigo.isNull()
        || (!phNovo.isNull() && phNovo.toDouble() != phAntigo.toDouble());

    // 3. The first pH of a half moves the collection times of the chamber opening.
    if (m_cabecalho && ds.state() == DataSet::State::Edit && phAntigo.isNull() && !phNovo.isNull()) {
        const QDateTime agora = obterDataHoraServidor(&m_conexao);
        if (m_cabecalho->state() == DataSet::State::Browse)
            m_cabecalho->edit();
        if (m_cabecalho->value(QStringLiteral("DATA_INICIO_COLETA")).isNull())
            m_cabecalho->setValue(QStringLiteral("DATA_INICIO_COLETA"), agora);
        m_cabecalho->setValue(QStringLiteral("DATA_FIM_COLETA"), agora);
    }

    // 4. A weighing without a pH change keeps the pH that another station may have stored.
    const QVariant pesoNovo = ds.value(QStringLiteral("PESO_LIQUIDO"));
    const QVariant pesoAntigo = ds.oldValue(QStringLiteral("PESO_LIQUIDO"));
    const bool pesoMudou = pesoNovo.isNull() != pesoAntigo.isNull()
        || (!pesoNovo.isNull() && pesoNovo.toDouble() != pesoAntigo.toDouble());
    // A read made ahead serves this save only.
    std::unique_ptr<Query> lido = std::move(m_phArmazenado);
    if (pesoMudou && !phMudou) {
        const QVariant animal = ds.value(QStringLiteral("ID_REGISTRO_ABATE"));
        const QVariant banda = ds.value(QStringLiteral("BANDA"));
        std::unique_ptr<Query> q;
        if (lido && lido->isActive() && m_phArmazenadoAnimal == animal && m_phArmazenadoBanda == banda)
            q = std::move(lido);
        if (!q) {
            q = std::make_unique<Query>(m_conexao);
            prepararPHArmazenado(*q, animal, banda);
            q->open();
        }
        if (!q->eof())
            ds.setValue(QStringLiteral("VALOR_PH"), q->value(QStringLiteral("valor_ph")));
    }

    // 5. No new pH for a half already shipped, deboned or cancelled.
    if (phMudou) {
        Query q(m_conexao);
        q.setSql(QStringLiteral(
            "select /*PRG# 8011*/ le.expedido, le.cancelado\n"
            "  from zorla_pec.historico_abertura_camara_item i, zorla_pcp.lote_entrada le, zorla_pcp.quarteio q,\n"
            "       zorla_pec.pesagem_desossa pd, zorla_pcp.ordem_producao mp_op\n"
            " where i.id_registro_abate = q.id_registro_abate\n"
            "   and le.id_lote_entrada = q.id_lote_entrada\n"
            "   and q.banda = i.banda\n"
            "   and le.id_lote_entrada = pd.id_lote_entrada\n"
            "   and pd.id_ordem_producao = mp_op.id_ordem_producao\n"
            "   and exists (select 1 from zorla_pcp.item_tabela_pcp it\n"
            "                where it.id_tabela_pcp = mp_op.id_tabela_pcp and it.id_ordem_venda is not null)\n"
            "   and i.id_hist_abertura_camara_item = case when :id_hist_abertura_camara_item::bigint = 0\n"
            "         then i.id_hist_abertura_camara_item else :id_hist_abertura_camara_item::bigint end\n"
            "   and i.id_historico_abertura_camara = :id_historico_abertura_camara"));
        q.setParam(QStringLiteral("id_hist_abertura_camara_item"),
                   ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")));
        q.setParam(QStringLiteral("id_historico_abertura_camara"),
                   ds.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")));
        q.open();
        for (; !q.eof(); q.next()) {
            if (q.value(QStringLiteral("expedido")).toInt() == 1)
                recusar(tr("Operação não permitida! Carcaça já foi Expedida!"));
            if (q.value(QStringLiteral("cancelado")).toInt() == 1)
                recusar(tr("Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!"));
        }
    }

    // 6. The check flag belongs to the animal: the other half takes the same value.
    const QVariant conferirNovo = ds.value(QStringLiteral("CONFERIR_PESAGEM"));
    if (conferirNovo.toInt() != ds.oldValue(QStringLiteral("CONFERIR_PESAGEM")).toInt()) {
        Query q(m_conexao);
        // The other half's rows are locked in key order first, as the ERP's weighing routine
        // locks them (see sqlAtualizacao).
        q.setSql(QStringLiteral("with /*PRG# 8011*/ trava as materialized (\n"
                                "  select 1 from zorla_pec.historico_abertura_camara_item t\n"
                                "   where t.id_registro_abate = :id_registro_abate and t.banda <> :banda\n"
                                "   order by t.id_hist_abertura_camara_item\n"
                                "     for update)\n"
                                "update zorla_pec.historico_abertura_camara_item\n"
                                "   set conferir_pesagem = :conferir_pesagem\n"
                                " where id_registro_abate = :id_registro_abate and banda <> :banda\n"
                                "   and (select count(*) from trava) >= 0"));
        q.setParam(QStringLiteral("conferir_pesagem"), conferirNovo);
        q.setParam(QStringLiteral("id_registro_abate"), ds.value(QStringLiteral("ID_REGISTRO_ABATE")));
        q.setParam(QStringLiteral("banda"), ds.value(QStringLiteral("BANDA")));
        q.exec();
    }
    m_phAnterior = phAntigo;
}

void TItensDigitacaoPH::lerPHArmazenadoComProximo(const QVariant &item)
{
    esquecerPHArmazenado();
    if (!m_itens.isActive())
        return;
    const int fItem = m_itens.fieldByName(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")).index();
    for (int i = 0; i < m_itens.recordCount(); ++i) {
        if (m_itens.valueAt(i, fItem) != item)
            continue;
        m_phArmazenadoAnimal = m_itens.valueAt(i, m_itens.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index());
        m_phArmazenadoBanda = m_itens.valueAt(i, m_itens.fieldByName(QStringLiteral("BANDA")).index());
        m_phArmazenado = std::make_unique<Query>(m_conexao);
        prepararPHArmazenado(*m_phArmazenado, m_phArmazenadoAnimal, m_phArmazenadoBanda);
        m_phArmazenado->enviarComProximo(true);
        return;
    }
}

void TItensDigitacaoPH::esquecerPHArmazenado()
{
    m_phArmazenado.reset();
}

void TItensDigitacaoPH::prepararPHArmazenado(Query &q, const QVariant &idRegistroAbate, const QVariant &banda)
{
    q.setSql(QStringLiteral("select /*PRG# 8011*/ valor_ph from zorla_pec.historico_abertura_camara_item\n"
                            " where id_registro_abate = :id_registro_abate and banda = :banda"));
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("banda"), banda);
}

void TItensDigitacaoPH::regrasAposGravar(DataSet &ds)
{
    if (m_selecionandoRegistros)
        return;
    const double phAnterior = m_phAnterior.isNull() ? 0.0 : m_phAnterior.toDouble();
    ds.applyUpdates(acaoEmTransacao && m_conexao.inTransaction() ? DataSet::ApplyMode::CallerRollsBack
                                                                 : DataSet::ApplyMode::Protected);
    ds.commitUpdates();
    const QVariant ph = ds.value(QStringLiteral("VALOR_PH"));
    const double phAtual = ph.isNull() ? 0.0 : ph.toDouble();
    if (phAtual != phAnterior && atualizandoPH && !SelecionandoRegistro)
        reabrirItensNaPosicao();
    SelecionandoRegistro = false;
}

bool TItensDigitacaoPH::alterarConferir(int valor)
{
    Query q(m_conexao);
    q.setSql(QStringLiteral(
        "select /*PRG# 8011*/ 1 possui_quarteio from zorla_pcp.quarteio q\n"
        " where q.id_registro_abate = :id_registro_abate and q.data_estorno is null\n"
        "union all\n"
        "select 1 from zorla_pec.carcaca_pesagem_conferencia c where c.id_registro_abate = :id_registro_abate"));
    q.setParam(QStringLiteral("id_registro_abate"), m_itens.value(QStringLiteral("ID_REGISTRO_ABATE")));
    q.open();
    if (!q.eof() && q.value(QStringLiteral("possui_quarteio")).toInt() == 1) {
        Dialogs::warning(QStringLiteral("Operação não permitida! Carcaça já foi quarteada ou conferida a pesagem!"));
        if (m_itens.state() != DataSet::State::Browse)
            m_itens.cancel();
        m_itens.edit();
        return false;
    }
    m_itens.setValue(QStringLiteral("CONFERIR_PESAGEM"), valor);
    const bool gravou = postar();
    if (gravou)
        m_itens.edit();
    return gravou;
}

void TItensDigitacaoPH::marcar(Marcacao modo)
{
    postar();
    // A change still waiting for the database (a failed save) must not be dropped with the marks.
    const bool pendente = m_itens.updatesPending();
    atualizandoPH = false;
    m_selecionandoRegistros = true;
    const DataSet::Bookmark volta = m_itens.bookmark();
    m_itens.disableControls();
    try {
        for (int i = 0; i < m_itens.recordCount(); ++i) {
            m_itens.setCurrentRow(i);
            const int atual = m_itens.value(QStringLiteral("SELECIONADO")).toInt();
            const int novo = modo == Marcacao::Selecionar ? 1 : modo == Marcacao::Desmarcar ? 0 : (atual == 1 ? 0 : 1);
            if (novo == atual)
                continue;
            m_itens.edit();
            m_itens.setValue(QStringLiteral("SELECIONADO"), novo);
            m_itens.post();
        }
        // The marks are screen-only: nothing of them may reach the database later.
        if (!pendente)
            m_itens.commitUpdates();
        if (volta.isValid() && m_itens.bookmarkValid(volta))
            m_itens.gotoBookmark(volta);
    } catch (...) {
        m_itens.enableControls();
        atualizandoPH = true;
        m_selecionandoRegistros = false;
        throw;
    }
    m_itens.enableControls();
    atualizandoPH = true;
    m_selecionandoRegistros = false;
}

void TItensDigitacaoPH::desfazerTransacao(const DataSet::RecordState &cabecalhoAntes)
{
    try {
        if (m_conexao.inTransaction())
            m_conexao.rollback();
    } catch (...) {
    }
    if (m_cabecalho && cabecalhoAntes.id >= 0) {
        try {
            m_cabecalho->restoreRecordState(cabecalhoAntes);
        } catch (...) {
        }
    }
}

} // namespace zorla

#include "ph/corrections/TAnomaliasCarcaca.h"

#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "errors/TraducaoErro.h"
#include "dialogs/Dialogs.h"

#include <QSet>

namespace zorla {

namespace {

// An anomaly of the whole animal ("AB") is listed with every half of it; a half's letter lists
// only that half's anomalies.
const QString kMesmaBanda = QStringLiteral(
    "h.banda = case when cast(:banda as varchar) = 'AB' then h.banda else cast(:banda as varchar) end");

// Holds back a dataset's view signals while a walk moves its current row; the views catch up
// once, at the end, however the walk ends.
class ControlesSuspensos
{
public:
    explicit ControlesSuspensos(DataSet &ds) : m_ds(ds) { m_ds.disableControls(); }
    ~ControlesSuspensos() { m_ds.enableControls(); }
    ControlesSuspensos(const ControlesSuspensos &) = delete;
    ControlesSuspensos &operator=(const ControlesSuspensos &) = delete;

private:
    DataSet &m_ds;
};

} // namespace

QString TAnomaliasCarcaca::avisoExpedida()
{
    return tr("Operação não permitida! Carcaça já foi Expedida!");
}

QString TAnomaliasCarcaca::avisoDesossada()
{
    return tr("Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!");
}

QString TAnomaliasCarcaca::perguntaIncluir()
{
    return tr("Deseja inserir esta Anomalia para todos os resgistros selecionados ?");
}

QString TAnomaliasCarcaca::perguntaExcluir()
{
    return tr("Deseja Excluir esta Anomalia para todos os resgistros selecionados ?");
}

QString TAnomaliasCarcaca::sqlHistorico()
{
    return QStringLiteral(
               "select /*PRG# 8011*/ h.id_historico_anomalia, h.id_registro_abate, h.motivo_desclassificacao,\n"
               "       h.resultado_classificacao, h.ponto_controle,\n"
               "       case h.ponto_controle when 'CUR' then 'CURRAL' when 'CAL' then 'CALHA SANGRIA'\n"
               "            when 'CRO' then 'CRONOLOGIA' when 'DIF' then 'DIF' when 'FIN' then 'CLAS. FINAL'\n"
               "            when 'PH' then 'pH' when 'CAM' then 'CÂMARA' end descricao_ponto_controle,\n"
               "       h.banda, h.manual\n"
               "  from zorla_pec.historico_anomalia h\n"
               "  join zorla_pec.registro_abate r on r.id_registro_abate = h.id_registro_abate\n"
               " where h.manual = 1\n"
               "   and r.id_registro_abate = :id_registro_abate\n"
               "   and ")
        + kMesmaBanda + QStringLiteral("\n order by h.id_historico_anomalia");
}

QString TAnomaliasCarcaca::sqlInsercao()
{
    return QStringLiteral(
        "insert /*PRG# 8011*/ into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
        "       motivo_desclassificacao, resultado_classificacao, ponto_controle, banda, manual)\n"
        "values (:id_historico_anomalia, :id_registro_abate, :motivo_desclassificacao, :resultado_classificacao,\n"
        "        :ponto_controle, :banda, :manual)");
}

QString TAnomaliasCarcaca::sqlMotivos(PontoControle ponto)
{
    // A reason is offered once per animal and letter: one already recorded there, at any control
    // point and by anyone, is left out.
    return QStringLiteral(
               "select /*PRG# 8011*/ m.sigla \"Motivo\", m.descricao \"Descrição\"\n"
               "  from zorla_pec.motivo_desclassificacao m\n"
               " where coalesce(m.ativo, 1) = 1\n"
               "   and %1 = 1\n"
               "   and not exists (select 1 from zorla_pec.historico_anomalia h\n"
               "                    where h.id_registro_abate = cast(:id_registro_abate as bigint)\n"
               "                      and h.motivo_desclassificacao = m.sigla\n"
               "                      and %2)\n"
               " order by m.sigla")
        .arg(ponto == PontoControle::Camara ? QStringLiteral("m.visib_camara") : QStringLiteral("m.visib_ph"),
             kMesmaBanda);
}

QString TAnomaliasCarcaca::sqlExclusao()
{
    return QStringLiteral("delete /*PRG# 8011*/ from zorla_pec.historico_anomalia h\n"
                          " where h.id_historico_anomalia = :id_historico_anomalia");
}

QString TAnomaliasCarcaca::sqlReclassificacao()
{
    return QStringLiteral("call /*PRG# 8011*/ pkg_registro_abate.classifica_ph(:id_registro_abate, :banda)");
}

QString TAnomaliasCarcaca::letraBanda(int banda, int utilizaDesclassificacaoBanda)
{
    if (utilizaDesclassificacaoBanda == 0)
        return QStringLiteral("AB");
    return banda == 1 ? QStringLiteral("A") : QStringLiteral("B");
}

int TAnomaliasCarcaca::numeroBanda(const QString &letra)
{
    if (letra == QLatin1String("A"))
        return 1;
    if (letra == QLatin1String("B"))
        return 2;
    return 0;
}

QString TAnomaliasCarcaca::siglaPonto(PontoControle ponto)
{
    return ponto == PontoControle::Camara ? QStringLiteral("CAM") : QStringLiteral("PH");
}

TAnomaliasCarcaca::TAnomaliasCarcaca(TItensDigitacaoPH &itens, TListaAberturaCamara &lista, QObject *parent)
    : QObject(parent), m_itens(itens), m_lista(lista), m_conexao(itens.conexao()), m_historico(m_conexao, this)
{
    m_historico.setObjectName(QStringLiteral("Q_HistoricoAnomalia"));
    m_historico.setSql(sqlHistorico());
    UpdateSql upd;
    upd.insertSql = sqlInsercao();
    // Only inserts go through this list: a change or a deletion here would be lost unseen, so
    // their statements stay empty (an error if ever applied). Removal is Q_ExcluiAnomalia's.
    m_historico.setUpdateSql(upd);
    m_historico.setKeyFields({QStringLiteral("ID_HISTORICO_ANOMALIA")});
    m_historico.onNewRecord = [this](DataSet &ds) {
        ds.setValue(QStringLiteral("ID_HISTORICO_ANOMALIA"),
                    obterProximoSequencial(QStringLiteral("ZORLA_PEC.SQ_HISTORICO_ANOMALIA"), &m_conexao));
    };
    m_historico.beforePost = [this](DataSet &) { guardaExpedicao(); };
    // The insert joins the action's transaction; the action commits it (or rolls all back).
    m_historico.afterPost = [](DataSet &ds) {
        ds.applyUpdates(DataSet::ApplyMode::CallerRollsBack);
        ds.commitUpdates();
    };
}

TAnomaliasCarcaca::~TAnomaliasCarcaca() = default;

void TAnomaliasCarcaca::abrirAnomalias(qlonglong idRegistroAbate, const QString &letra)
{
    m_historico.close();
    m_historico.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    m_historico.setParam(QStringLiteral("banda"), letra);
    m_idAberto = -1;
    m_historico.open();
    m_idAberto = idRegistroAbate;
    m_letraAberta = letra;
}

void TAnomaliasCarcaca::abrirDaLinhaAtual(bool forcar)
{
    const DataSet &itens = m_itens.itens();
    if (!itens.isActive() || itens.currentRow() < 0) {
        m_historico.close();
        m_idAberto = -1;
        return;
    }
    const qlonglong id = itens.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong();
    const QString letra = letraBanda(itens.value(QStringLiteral("BANDA")).toInt());
    if (!forcar && m_historico.isActive() && id == m_idAberto && letra == m_letraAberta)
        return;
    abrirAnomalias(id, letra);
}

TAnomaliasCarcaca::ConsultaMotivos TAnomaliasCarcaca::consultaMotivos() const
{
    const DataSet &itens = m_itens.itens();
    ConsultaMotivos c;
    c.sql = sqlMotivos(pontoControle);
    c.parametros.insert(QStringLiteral("id_registro_abate"), itens.value(QStringLiteral("ID_REGISTRO_ABATE")));
    c.parametros.insert(QStringLiteral("banda"), letraBanda(itens.value(QStringLiteral("BANDA")).toInt()));
    return c;
}

bool TAnomaliasCarcaca::haVariosMarcados() const
{
    const DataSet &itens = m_itens.itens();
    const Field *sel = itens.isActive() ? itens.findField(QStringLiteral("SELECIONADO")) : nullptr;
    if (!sel)
        return false;
    int marcados = 0;
    for (int i = 0; i < itens.recordCount() && marcados < 2; ++i)
        if (itens.valueAt(i, sel->index()).toInt() == 1)
            ++marcados;
    return marcados >= 2;
}

void TAnomaliasCarcaca::guardaExpedicao()
{
    // The sheet's current half: the one being walked, or the one the user is on.
    const DataSet &itens = m_itens.itens();
    m_lista.abrirValidaRegistroExpedidos(itens.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong(),
                                         itens.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")).toLongLong());
    Query &q = m_lista.Q_ValidaRegistroExpedidos();
    for (q.first(); !q.eof(); q.next()) {
        // Told once the action is rolled back: a message box waiting inside the transaction
        // would let device input write into it.
        if (q.value(QStringLiteral("expedido")).toInt() == 1)
            m_avisoGuarda = avisoExpedida();
        else if (q.value(QStringLiteral("cancelado")).toInt() == 1)
            m_avisoGuarda = avisoDesossada();
        if (!m_avisoGuarda.isEmpty()) {
            // Walking several marked halves, the operator must learn which one refused them all.
            if (haVariosMarcados())
                m_avisoGuarda += QLatin1Char('\n')
                    + tr("Banda %1").arg(itens.value(QStringLiteral("LOTE_SEQ_BANDA")).toString().remove(QLatin1Char(' ')));
            abortar();
        }
    }
}

void TAnomaliasCarcaca::inserirAnomalias(const QStringList &motivos, int banda, qlonglong idRegistroAbate)
{
    const QString letra = letraBanda(banda);
    for (const QString &motivo : motivos) {
        abrirAnomalias(idRegistroAbate, letra);
        if (m_historico.locate(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), motivo))
            continue;
        m_historico.append();
        m_historico.setValue(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), motivo);
        m_historico.setValue(QStringLiteral("RESULTADO_CLASSIFICACAO"), QStringLiteral("NE"));
        m_historico.setValue(QStringLiteral("BANDA"), letra);
        m_historico.setValue(QStringLiteral("PONTO_CONTROLE"), siglaPonto(pontoControle));
        m_historico.setValue(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
        m_historico.setValue(QStringLiteral("MANUAL"), 1);
        m_historico.post();
    }
}

void TAnomaliasCarcaca::excluirAnomalia(const QVariant &idHistoricoAnomalia, const QVariant &idRegistroAbate, int banda)
{
    Query exclusao(m_conexao);
    exclusao.setObjectName(QStringLiteral("Q_ExcluiAnomalia"));
    exclusao.setSql(sqlExclusao());
    exclusao.setParam(QStringLiteral("id_historico_anomalia"), idHistoricoAnomalia);
    exclusao.exec();

    Query reclassificacao(m_conexao);
    reclassificacao.setSql(sqlReclassificacao());
    reclassificacao.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    reclassificacao.setParam(QStringLiteral("banda"), banda);
    reclassificacao.exec();
}

bool TAnomaliasCarcaca::incluir(const QStringList &motivos)
{
    DataSet &itens = m_itens.itens();
    if (!itens.isActive() || itens.currentRow() < 0)
        return false;
    m_itens.salvarPosicaoItem();
    const bool varios = haVariosMarcados();
    if (varios && Dialogs::confirm(perguntaIncluir()) != Dialogs::Answer::Yes)
        return false;

    const bool gravou = emTransacao(tr("Erro "), [&] {
        if (!varios) {
            inserirAnomalias(motivos, itens.value(QStringLiteral("BANDA")).toInt(),
                             itens.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong());
            return;
        }
        emit progressoIniciado(itens.recordCount());
        ControlesSuspensos suspensosItens(itens);
        ControlesSuspensos suspensosHistorico(m_historico);
        const int fSel = itens.fieldByName(QStringLiteral("SELECIONADO")).index();
        const int fId = itens.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
        const int fBanda = itens.fieldByName(QStringLiteral("BANDA")).index();
        // With anomalies of the whole animal each animal takes the reasons once, from the first of
        // its marked halves: a mark on half 2 alone still reaches its animal.
        QSet<qlonglong> animais;
        for (int i = 0; i < itens.recordCount(); ++i) {
            if (itens.valueAt(i, fSel).toInt() == 1) {
                const qlonglong id = itens.valueAt(i, fId).toLongLong();
                const bool repetido = utilizaDesclassificacaoBanda == 0 && animais.contains(id);
                animais.insert(id);
                if (!repetido) {
                    itens.setCurrentRow(i);
                    inserirAnomalias(motivos, itens.valueAt(i, fBanda).toInt(), id);
                }
            }
            emit progressoAvancado(i + 1);
        }
    });
    finalizarAcao();
    return gravou;
}

bool TAnomaliasCarcaca::excluir()
{
    if (!m_historico.isActive() || m_historico.currentRow() < 0)
        return false;
    DataSet &itens = m_itens.itens();
    m_itens.salvarPosicaoItem();
    const bool varios = haVariosMarcados();
    if (varios && Dialogs::confirm(perguntaExcluir()) != Dialogs::Answer::Yes)
        return false;

    const QVariant idAnomalia = m_historico.value(QStringLiteral("ID_HISTORICO_ANOMALIA"));
    const QVariant idAnimal = m_historico.value(QStringLiteral("ID_REGISTRO_ABATE"));
    const QString letra = m_historico.value(QStringLiteral("BANDA")).toString();
    const QString motivo = m_historico.value(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).toString();

    const bool gravou = emTransacao(tr("Erro: "), [&] {

        if (!varios) {
            excluirAnomalia(idAnomalia, idAnimal, numeroBanda(letra));
            return;
        }
        emit progressoIniciado(itens.recordCount());
        ControlesSuspensos suspensosItens(itens);
        ControlesSuspensos suspensosHistorico(m_historico);
        const int fSel = itens.fieldByName(QStringLiteral("SELECIONADO")).index();
        const int fId = itens.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
        const int fBanda = itens.fieldByName(QStringLiteral("BANDA")).index();
        for (int i = 0; i < itens.recordCount(); ++i) {
            if (itens.valueAt(i, fSel).toInt() == 1) {
                itens.setCurrentRow(i);
                abrirAnomalias(itens.valueAt(i, fId).toLongLong(), letraBanda(itens.valueAt(i, fBanda).toInt()));
                if (m_historico.locate(QStringLiteral("MOTIVO_DESCLASSIFICACAO"), motivo))
                    excluirAnomalia(m_historico.value(QStringLiteral("ID_HISTORICO_ANOMALIA")),
                                    m_historico.value(QStringLiteral("ID_REGISTRO_ABATE")),
                                    numeroBanda(m_historico.value(QStringLiteral("BANDA")).toString()));
            }
            emit progressoAvancado(i + 1);
        }
    });
    finalizarAcao();
    return gravou;
}

bool TAnomaliasCarcaca::emTransacao(const QString &prefixo, const std::function<void()> &acao)
{
    const bool propria = !m_conexao.inTransaction();
    m_avisoGuarda.clear();
    try {
        if (propria)
            m_conexao.startTransaction();
        acao();
        if (propria)
            m_conexao.commit();
        return true;
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        try {
            if (propria && m_conexao.inTransaction())
                m_conexao.rollback();
        } catch (...) {
        }
        // A refused insert stays in the list's buffer; it was never stored.
        try {
            if (m_historico.state() != DataSet::State::Browse)
                m_historico.cancel();
        } catch (...) {
        }
        emit progressoEncerrado();
        if (!m_avisoGuarda.isEmpty())
            Dialogs::warning(m_avisoGuarda);
        else if (!Guard::isAbort(falha))
            Dialogs::warning(prefixo + textoFalha(falha));
        m_avisoGuarda.clear();
        return false;
    }
}

QString TAnomaliasCarcaca::textoFalha(std::exception_ptr falha) const
{
    return TraducaoErro::mensagemUsuario(falha, &m_conexao);
}

void TAnomaliasCarcaca::finalizarAcao()
{
    emit progressoEncerrado();
    // The marks go with the reopen, as after any refresh of the halves.
    m_itens.reabrirItensNaPosicao();
    abrirDaLinhaAtual(true);
}

} // namespace zorla

/*
 * Lists, adds and removes the manual anomalies of carcass halves, for the current row or for
 * several marked ones. incluir() and excluir() collect their targets from the halves' list, run
 * inside emTransacao() and end in finalizarAcao(). Statements are gathered in pipelines: one batch
 * of reads where the action needs them, then one of writes that can also carry the commit and the
 * reread of both lists. m_idAberto and m_letraAberta tell which half the anomaly list shows;
 * m_listaLidaNoFim and m_posicaoNoFim tell finalizarAcao() whether that reread took place.
 */
#include "ph/corrections/TAnomaliasCarcaca.h"

#include "db/LeiturasAntecipadas.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"
#include "errors/Guard.h"
#include "errors/TraducaoErro.h"
#include "dialogs/Dialogs.h"

#include <QSet>

#include <memory>
#include <vector>

namespace zorla {

namespace {

// An anomaly of the whole animal ("AB") is listed with every half of it; a half's letter lists
// only that half's anomalies.
const QString kMesmaBanda = QStringLiteral(
    "h.banda = case when cast(:banda as varchar) = 'AB' then h.banda else cast(:banda as varchar) end");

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

// One text serves the list on screen and the reads inside both actions, so a change here also
// alters which reasons count as already recorded and which rows a removal finds. With 'AB' the
// half condition compares the column with itself and lets each non-null letter through; with 'A' a
// row stored as 'AB' is not listed.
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
    // The key comes from the anomalies' sequence as the row is stored.
    return QStringLiteral(
        "insert /*PRG# 8011*/ into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
        "       motivo_desclassificacao, resultado_classificacao, ponto_controle, banda, manual)\n"
        "values (nextval('zorla_pec.sq_historico_anomalia'), :id_registro_abate, :motivo_desclassificacao,\n"
        "        :resultado_classificacao, :ponto_controle, :banda, :manual)");
}

// The control point picks the visibility column that replaces %1, and %2 takes the shared half
// condition. A reason whose ativo is null counts as active. The letter matters: with 'A', a reason
// recorded only for 'B' is still offered.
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

// The keys must equal the column aliases in sqlMotivos(), which is why only the values go through
// tr().
QHash<QString, QString> TAnomaliasCarcaca::titulosMotivos()
{
    return {{QStringLiteral("Motivo"), tr("Motivo")}, {QStringLiteral("Descrição"), tr("Descrição")}};
}

QString TAnomaliasCarcaca::sqlExclusao()
{
    return QStringLiteral("delete /*PRG# 8011*/ from zorla_pec.historico_anomalia h\n"
                          " where h.id_historico_anomalia = :id_historico_anomalia");
}

// The procedure takes the half as a number, so callers convert the stored letter with
// numeroBanda().
QString TAnomaliasCarcaca::sqlReclassificacao()
{
    return QStringLiteral("call /*PRG# 8011*/ pkg_registro_abate.classifica_ph(:id_registro_abate, :banda)");
}

// When the setting is 0, both halves give "AB" and share their anomalies. Otherwise 1 gives "A"
// and any other number gives "B".
QString TAnomaliasCarcaca::letraBanda(int banda, int utilizaDesclassificacaoBanda)
{
    if (utilizaDesclassificacaoBanda == 0)
        return QStringLiteral("AB");
    return banda == 1 ? QStringLiteral("A") : QStringLiteral("B");
}

// Goes back from the stored letter to the number; "AB", like any text other than "A" or "B", gives
// 0.
int TAnomaliasCarcaca::numeroBanda(const QString &letra)
{
    if (letra == QLatin1String("A"))
        return 1;
    if (letra == QLatin1String("B"))
        return 2;
    return 0;
}

// Stored in ponto_controle with each insert. The case expression in sqlHistorico() turns the same
// codes into CÂMARA and pH, so the two have to change together.
QString TAnomaliasCarcaca::siglaPonto(PontoControle ponto)
{
    return ponto == PontoControle::Camara ? QStringLiteral("CAM") : QStringLiteral("PH");
}

TAnomaliasCarcaca::TAnomaliasCarcaca(TItensDigitacaoPH &itens, TListaAberturaCamara &lista, QObject *parent)
    : QObject(parent), m_itens(itens), m_lista(lista), m_conexao(itens.conexao()), m_historico(m_conexao, this)
{
    // The list is only read: the inserts and the removal are statements of the actions, so
    // nothing typed into the list could be stored unseen.
    m_historico.setObjectName(QStringLiteral("Q_HistoricoAnomalia"));
    m_historico.setSql(sqlHistorico());
    m_historico.setKeyFields({QStringLiteral("ID_HISTORICO_ANOMALIA")});
}

TAnomaliasCarcaca::~TAnomaliasCarcaca() = default;

void TAnomaliasCarcaca::abrirAnomalias(qlonglong idRegistroAbate, const QString &letra)
{
    m_historico.close();
    m_historico.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    m_historico.setParam(QStringLiteral("banda"), letra);
    // Stays at -1 until open() has succeeded. If it throws, the next abrirDaLinhaAtual() cannot
    // mistake the list for the one it wants.
    m_idAberto = -1;
    m_historico.open();
    m_idAberto = idRegistroAbate;
    m_letraAberta = letra;
}

// Asks ahead for what abrirDaLinhaAtual() would read for this row. The SQL is taken from
// m_historico itself and the parameters are built the same way, so both requests stay alike.
void TAnomaliasCarcaca::anteciparDaLinhaAtual(LeiturasAntecipadas &antecipadas) const
{
    const DataSet &itens = m_itens.itens();
    if (!itens.isActive() || itens.currentRow() < 0)
        return;
    antecipadas.ler([&](Query &q) {
        q.setSql(m_historico.query().sql());
        q.setParam(QStringLiteral("id_registro_abate"), itens.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong());
        q.setParam(QStringLiteral("banda"), letraBanda(itens.value(QStringLiteral("BANDA")).toInt()));
    });
}

void TAnomaliasCarcaca::abrirDaLinhaAtual(bool forcar)
{
    const DataSet &itens = m_itens.itens();
    // With no half to show, the list is closed and the remembered animal dropped, so the next row
    // is read afresh.
    if (!itens.isActive() || itens.currentRow() < 0) {
        m_historico.close();
        m_idAberto = -1;
        return;
    }
    const qlonglong id = itens.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong();
    const QString letra = letraBanda(itens.value(QStringLiteral("BANDA")).toInt());
    // Skips the read while the list already shows this animal and letter. With whole-animal
    // anomalies, moving from half 1 to half 2 keeps both the id and "AB", so nothing is read; with
    // anomalies per half the letter goes from "A" to "B" and the list is reopened.
    if (!forcar && m_historico.isActive() && id == m_idAberto && letra == m_letraAberta)
        return;
    abrirAnomalias(id, letra);
}

// Hands out the SQL and its values without running it. The values are those of the current row, so
// the halves' list must be open and on a row.
TAnomaliasCarcaca::ConsultaMotivos TAnomaliasCarcaca::consultaMotivos() const
{
    const DataSet &itens = m_itens.itens();
    ConsultaMotivos c;
    c.sql = sqlMotivos(pontoControle);
    c.parametros.insert(QStringLiteral("id_registro_abate"), itens.value(QStringLiteral("ID_REGISTRO_ABATE")));
    c.parametros.insert(QStringLiteral("banda"), letraBanda(itens.value(QStringLiteral("BANDA")).toInt()));
    return c;
}

// Decides between the two modes of incluir() and excluir(). A single mark is not "several": with
// one mark on row 5 and the cursor on row 2, the actions work on row 2. A closed list or one
// without the SELECIONADO column counts as unmarked.
bool TAnomaliasCarcaca::haVariosMarcados() const
{
    const DataSet &itens = m_itens.itens();
    const Field *sel = itens.isActive() ? itens.findField(QStringLiteral("SELECIONADO")) : nullptr;
    if (!sel)
        return false;
    // Counting stops at the second mark, as more would not change the answer.
    int marcados = 0;
    for (int i = 0; i < itens.recordCount() && marcados < 2; ++i)
        if (itens.valueAt(i, sel->index()).toInt() == 1)
            ++marcados;
    return marcados >= 2;
}

// Copies what the inserts, the expedition guard and the refusal text need from a row given by
// number, so the batch no longer depends on the list's current row.
TAnomaliasCarcaca::Alvo TAnomaliasCarcaca::alvoDaLinha(int linha, int banda, qlonglong idRegistroAbate) const
{
    const DataSet &itens = m_itens.itens();
    const auto valor = [&](const char *nome) {
        return itens.valueAt(linha, itens.fieldByName(QLatin1String(nome)).index());
    };
    Alvo a;
    a.idRegistroAbate = idRegistroAbate;
    a.letra = letraBanda(banda);
    a.idHistoricoAberturaCamara = valor("ID_HISTORICO_ABERTURA_CAMARA");
    a.idItem = valor("ID_HIST_ABERTURA_CAMARA_ITEM");
    a.loteSeqBanda = valor("LOTE_SEQ_BANDA").toString();
    return a;
}

// Returns the first refusal found in the guard's rows, or an empty text when none objects, which
// includes a guard without rows. Within a row, expedido is tested before cancelado, so a half with
// both set is reported as shipped.
QString TAnomaliasCarcaca::recusaExpedicao(Query &guarda, const Alvo &alvo) const
{
    QString aviso;
    for (guarda.first(); !guarda.eof() && aviso.isEmpty(); guarda.next()) {
        if (guarda.value(QStringLiteral("expedido")).toInt() == 1)
            aviso = avisoExpedida();
        else if (guarda.value(QStringLiteral("cancelado")).toInt() == 1)
            aviso = avisoDesossada();
    }
    // Walking several marked halves, the operator must learn which one refused them all.
    if (!aviso.isEmpty() && haVariosMarcados())
        aviso += QLatin1Char('\n') + tr("Banda %1").arg(QString(alvo.loteSeqBanda).remove(QLatin1Char(' ')));
    return aviso;
}

// Enters one half into a transaction the caller controls: with propria false, the batch carries
// neither BEGIN nor COMMIT and rereads no list. Errors are not caught here, so they reach the
// caller.
void TAnomaliasCarcaca::inserirAnomalias(const QStringList &motivos, int banda, qlonglong idRegistroAbate)
{
    const DataSet &itens = m_itens.itens();
    inserirEmLote({alvoDaLinha(itens.currentRow(), banda, idRegistroAbate)}, motivos, false);
}

// Reads everything for all halves, decides in memory, then writes everything. No insert is sent
// until each half that needs one has passed its guard, so one refusal stops the whole batch.
void TAnomaliasCarcaca::inserirEmLote(const QVector<Alvo> &alvos, const QStringList &motivos, bool propria)
{
    // Repeated reasons are dropped in the order given: X, Y, X becomes X, Y. Without this, the
    // second X would also be missing from the half's list and be inserted twice.
    QStringList pedidos;
    for (const QString &m : motivos)
        if (!pedidos.contains(m))
            pedidos << m;

    // 1. With the transaction's start: every half's anomalies and its expedition guard.
    std::vector<std::unique_ptr<Query>> listas, guardas;
    {
        // The pipeline works on the queries themselves and their results are read after run().
        // They are held by pointer so their addresses stay the same while the vectors grow.
        QueryPipeline leitura(m_conexao);
        Query inicio(m_conexao);
        // BEGIN goes first in the read batch, so the guards are read in the same transaction as
        // the later inserts. When a transaction is already open, the batch simply joins it.
        if (propria) {
            inicio.setSql(QStringLiteral("BEGIN"));
            leitura.exec(inicio);
        }
        for (const Alvo &a : alvos) {
            auto lista = std::make_unique<Query>(m_conexao);
            lista->setSql(sqlHistorico());
            lista->setParam(QStringLiteral("id_registro_abate"), a.idRegistroAbate);
            lista->setParam(QStringLiteral("banda"), a.letra);
            leitura.open(*lista);
            auto guarda = std::make_unique<Query>(m_conexao);
            guarda->setSql(TListaAberturaCamara::sqlExpedidos());
            guarda->setParam(QStringLiteral("id_hist_abertura_camara_item"), a.idItem);
            guarda->setParam(QStringLiteral("id_historico_abertura_camara"), a.idHistoricoAberturaCamara);
            leitura.open(*guarda);
            listas.push_back(std::move(lista));
            guardas.push_back(std::move(guarda));
        }
        leitura.run();
    }

    // 2. In the walk's order: the reasons a half lacks, once its guard let it through. A half that
    // lacks none is not guarded, as no insert of it is made.
    std::vector<std::unique_ptr<Query>> insercoes;
    // listas and guardas were filled in step with alvos, so index k means the same half in all
    // three.
    for (qsizetype k = 0; k < alvos.size(); ++k) {
        const Alvo &a = alvos.at(k);
        // If X and Y are asked for and the half already has X, faltam ends up with Y alone.
        QSet<QString> tem;
        for (Query &l = *listas.at(size_t(k)); !l.eof(); l.next())
            tem.insert(l.value(QStringLiteral("motivo_desclassificacao")).toString());
        QStringList faltam;
        for (const QString &m : pedidos)
            if (!tem.contains(m))
                faltam << m;
        if (faltam.isEmpty())
            continue;
        // Told once the action is rolled back: a message box waiting inside the transaction
        // would let device input write into it.
        m_avisoGuarda = recusaExpedicao(*guardas.at(size_t(k)), a);
        // Inserts prepared for earlier halves are still only in insercoes at this point, so giving
        // up here sends none of them.
        if (!m_avisoGuarda.isEmpty())
            abortar();
        for (const QString &m : faltam) {
            auto q = std::make_unique<Query>(m_conexao);
            q->setSql(sqlInsercao());
            q->setParam(QStringLiteral("id_registro_abate"), a.idRegistroAbate);
            q->setParam(QStringLiteral("motivo_desclassificacao"), m);
            q->setParam(QStringLiteral("resultado_classificacao"), QStringLiteral("NE"));
            q->setParam(QStringLiteral("ponto_controle"), siglaPonto(pontoControle));
            q->setParam(QStringLiteral("banda"), a.letra);
            q->setParam(QStringLiteral("manual"), 1);
            insercoes.push_back(std::move(q));
        }
    }

    // 3. The inserts, and with an action of this class's own the commit and the list the user
    // comes back to.
    QueryPipeline escrita(m_conexao);
    for (auto &q : insercoes)
        escrita.exec(*q);
    Query fim(m_conexao);
    if (propria) {
        fim.setSql(QStringLiteral("COMMIT"));
        // COMMIT is queued ahead of the rereads, so the lists are read after the transaction has
        // ended and show its stored result.
        escrita.exec(fim);
        lerNoFim(escrita);
    }
    escrita.run();
}

// Adds the reread of the halves and of the current half's anomalies to a batch that is about to be
// run. Nothing is read yet when it returns; the caller's run() does that.
void TAnomaliasCarcaca::lerNoFim(QueryPipeline &envio)
{
    // The action leaves the user on the half row it started on.
    const DataSet &itens = m_itens.itens();
    const QVariant posicao = itens.isActive() && itens.currentRow() >= 0
        ? itens.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")) : QVariant();
    // Without a row to return to, nothing is queued and m_listaLidaNoFim stays false, so
    // finalizarAcao() does the reading itself.
    if (posicao.isNull())
        return;
    // Animal and letter are taken before m_itens.abrir(), which reopens the list they come from.
    const qlonglong id = itens.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong();
    const QString letra = letraBanda(itens.value(QStringLiteral("BANDA")).toInt());
    m_itens.abrir(envio);
    m_posicaoNoFim = posicao;
    m_historico.close();
    // The list counts as unread until its result has arrived.
    m_idAberto = -1;
    m_historico.setParam(QStringLiteral("id_registro_abate"), id);
    m_historico.setParam(QStringLiteral("banda"), letra);
    // The fields are set in the callback and not here, as the query is only queued. If the batch
    // fails before that, the flag stays false and finalizarAcao() reads again.
    m_historico.open(envio, [this, id, letra] {
        m_idAberto = id;
        m_letraAberta = letra;
        m_listaLidaNoFim = true;
    });
}

// Adds the reasons to the current half, or to the marked ones after a confirmation. Returns false
// when there is no row, when the user declines or when the action failed; the failure has been
// shown by then.
bool TAnomaliasCarcaca::incluir(const QStringList &motivos)
{
    DataSet &itens = m_itens.itens();
    if (!itens.isActive() || itens.currentRow() < 0)
        return false;
    m_itens.salvarPosicaoItem();
    const bool varios = haVariosMarcados();
    // Declining leaves before finalizarAcao(), so the lists are not reopened and the marks stay.
    if (varios && Dialogs::confirm(perguntaIncluir()) != Dialogs::Answer::Yes)
        return false;

    const bool gravou = emTransacao(tr("Erro "), [&](bool propria) {
        if (!varios) {
            inserirEmLote({alvoDaLinha(itens.currentRow(), itens.value(QStringLiteral("BANDA")).toInt(),
                                       itens.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong())},
                          motivos, propria);
            return;
        }
        // Progress counts rows of the list, not marked halves: with 10 rows and 3 marks it still
        // runs to 10.
        emit progressoIniciado(itens.recordCount());
        const int fSel = itens.fieldByName(QStringLiteral("SELECIONADO")).index();
        const int fId = itens.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
        const int fBanda = itens.fieldByName(QStringLiteral("BANDA")).index();
        // With anomalies of the whole animal each animal takes the reasons once, from the first of
        // its marked halves: a mark on half 2 alone still reaches its animal.
        QSet<qlonglong> animais;
        QVector<Alvo> alvos;
        for (int i = 0; i < itens.recordCount(); ++i) {
            if (itens.valueAt(i, fSel).toInt() == 1) {
                const qlonglong id = itens.valueAt(i, fId).toLongLong();
                // For an animal with both halves marked, a setting of 0 gives one target with
                // "AB"; any other value gives two, with "A" and "B".
                const bool repetido = utilizaDesclassificacaoBanda == 0 && animais.contains(id);
                animais.insert(id);
                if (!repetido)
                    alvos << alvoDaLinha(i, itens.valueAt(i, fBanda).toInt(), id);
            }
            emit progressoAvancado(i + 1);
        }
        inserirEmLote(alvos, motivos, propria);
    });
    // Runs after a failure as well, so the screen is brought up to date in both cases.
    finalizarAcao();
    return gravou;
}

// Removes the anomaly the list stands on, or, with several halves marked, the one with the same
// reason from each of them. Each removal is paired with a reclassification of its animal.
bool TAnomaliasCarcaca::excluir()
{
    if (!m_historico.isActive() || m_historico.currentRow() < 0)
        return false;
    DataSet &itens = m_itens.itens();
    m_itens.salvarPosicaoItem();
    const bool varios = haVariosMarcados();
    if (varios && Dialogs::confirm(perguntaExcluir()) != Dialogs::Answer::Yes)
        return false;

    // Copied now because lerNoFim() closes this list. With several marks only motivo is used, as
    // the ids then come from the halves' own lists.
    const QVariant idAnomalia = m_historico.value(QStringLiteral("ID_HISTORICO_ANOMALIA"));
    const QVariant idAnimal = m_historico.value(QStringLiteral("ID_REGISTRO_ABATE"));
    const QString letra = m_historico.value(QStringLiteral("BANDA")).toString();
    const QString motivo = m_historico.value(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).toString();

    const bool gravou = emTransacao(tr("Erro: "), [&](bool propria) {
        // What goes with the removals: the transaction's start unless the marked halves' lists
        // are read first, and the commit.
        Query inicio(m_conexao), fim(m_conexao);
        // Both statements are prepared whether needed or not; they are queued only when propria
        // says the transaction belongs to this action.
        inicio.setSql(QStringLiteral("BEGIN"));
        fim.setSql(QStringLiteral("COMMIT"));
        QueryPipeline escrita(m_conexao);
        struct Exclusao
        {
            QVariant id, animal;
            int banda;
        };
        QVector<Exclusao> exclusoes;
        if (!varios) {
            if (propria)
                escrita.exec(inicio);
            // The half comes from the anomaly's own letter, not from the current row, so a
            // whole-animal anomaly is reclassified with 0.
            exclusoes.append({idAnomalia, idAnimal, numeroBanda(letra)});
        } else {
            emit progressoIniciado(itens.recordCount());
            const int fSel = itens.fieldByName(QStringLiteral("SELECIONADO")).index();
            const int fId = itens.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
            const int fBanda = itens.fieldByName(QStringLiteral("BANDA")).index();
            // Here the ids must be known before anything can be removed, so BEGIN travels with
            // these reads and escrita carries only the removals and the end.
            QueryPipeline leitura(m_conexao);
            if (propria)
                leitura.exec(inicio);
            std::vector<std::unique_ptr<Query>> listas;
            for (int i = 0; i < itens.recordCount(); ++i) {
                if (itens.valueAt(i, fSel).toInt() == 1) {
                    auto lista = std::make_unique<Query>(m_conexao);
                    lista->setSql(sqlHistorico());
                    lista->setParam(QStringLiteral("id_registro_abate"), itens.valueAt(i, fId).toLongLong());
                    lista->setParam(QStringLiteral("banda"), letraBanda(itens.valueAt(i, fBanda).toInt()));
                    leitura.open(*lista);
                    listas.push_back(std::move(lista));
                }
                emit progressoAvancado(i + 1);
            }
            leitura.run();
            // Both halves of an animal list its whole-animal anomaly: it goes once.
            QSet<qlonglong> vistas;
            // Each half gives at most one removal, the lowest id with the chosen reason, as the
            // lists are ordered by id. If anomaly 50 is stored as "AB" and both halves are marked,
            // the first list adds 50 and the second finds it in vistas and stops. A half without
            // the reason adds nothing.
            for (auto &l : listas) {
                for (; !l->eof(); l->next()) {
                    if (l->value(QStringLiteral("motivo_desclassificacao")).toString() == motivo) {
                        const qlonglong id = l->value(QStringLiteral("id_historico_anomalia")).toLongLong();
                        if (vistas.contains(id))
                            break;
                        vistas.insert(id);
                        exclusoes.append({l->value(QStringLiteral("id_historico_anomalia")),
                                          l->value(QStringLiteral("id_registro_abate")),
                                          numeroBanda(l->value(QStringLiteral("banda")).toString())});
                        break;
                    }
                }
            }
        }
        std::vector<std::unique_ptr<Query>> comandos;
        for (const Exclusao &e : exclusoes) {
            auto exclusao = std::make_unique<Query>(m_conexao);
            exclusao->setObjectName(QStringLiteral("Q_ExcluiAnomalia"));
            exclusao->setSql(sqlExclusao());
            exclusao->setParam(QStringLiteral("id_historico_anomalia"), e.id);
            auto reclassificacao = std::make_unique<Query>(m_conexao);
            reclassificacao->setSql(sqlReclassificacao());
            reclassificacao->setParam(QStringLiteral("id_registro_abate"), e.animal);
            reclassificacao->setParam(QStringLiteral("banda"), e.banda);
            // The removal goes directly before its reclassification, so the procedure runs when
            // the anomaly is already gone.
            escrita.exec(*exclusao).exec(*reclassificacao);
            // Kept in comandos because the queued queries must live until escrita.run().
            comandos.push_back(std::move(exclusao));
            comandos.push_back(std::move(reclassificacao));
        }
        if (propria) {
            escrita.exec(fim);
            lerNoFim(escrita);
        }
        escrita.run();
    });
    finalizarAcao();
    return gravou;
}

// Runs an action and turns any exception into a message and a false result. It commits or rolls
// back only a transaction that was not open on entry; one opened by somebody else is left as it
// is, even after a failure.
bool TAnomaliasCarcaca::emTransacao(const QString &prefixo, const std::function<void(bool propria)> &acao)
{
    const bool propria = !m_conexao.inTransaction();
    m_avisoGuarda.clear();
    m_listaLidaNoFim = false;
    try {
        // An action that sends its statements together opens and commits its own transaction in
        // them; the rest is opened and committed here.
        acao(propria);
        // A batch that carried its own COMMIT has already ended the transaction, so this commit is
        // only for actions that left it open.
        if (propria && m_conexao.inTransaction())
            m_conexao.commit();
        return true;
    } catch (...) {
        // Kept before the cleanup. Errors of the rollback or cancel below are swallowed, so the
        // user is told the first cause and not a consequence of it.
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
        // Progress is closed before a message box can wait for the user.
        emit progressoEncerrado();
        // The guard's text wins over the exception that carried it out. An abort without such a
        // text ends silently, and any other failure is shown with the caller's prefix.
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

// Brings both lists back to the user's half after an action. If the write batch already read them,
// only the row has to be found again; otherwise the halves are reopened and the anomaly list is
// forced to reread, even for the same animal and letter.
void TAnomaliasCarcaca::finalizarAcao()
{
    // Sent after single-row actions too, which never start the progress, and once more after a
    // failure, so a receiver must accept it without a matching start.
    emit progressoEncerrado();
    // The marks go with the reopen, as after any refresh of the halves. Read with the commit when
    // the action stored; else read now.
    if (m_listaLidaNoFim)
        m_itens.localizarItem(m_posicaoNoFim);
    else
        m_itens.reabrirItensNaPosicao();
    // The list read with the commit shows the half the user is back on.
    abrirDaLinhaAtual(!m_listaLidaNoFim);
    // The flag and the position describe one action only and are dropped once both lists have used
    // them.
    m_listaLidaNoFim = false;
    m_posicaoNoFim.clear();
}

} // namespace zorla

/*
 * Row moves and resets of the item set start one timer, whose timeout rereads the anomalies and
 * then emits atualizada, or tries again later while a transaction is open.
 */
#include "ph/sheet/TAgendaAnomalias.h"

#include "ph/corrections/TAnomaliasCarcaca.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "errors/Guard.h"

namespace zorla {

namespace {

// How long to wait before asking again whether the other action is over, ms.
constexpr int kEsperaTransacao = 100;

} // namespace

TAgendaAnomalias::TAgendaAnomalias(TAnomaliasCarcaca &anomalias, DataSet &itens, Connection &conexao, QObject *parent)
    : QObject(parent), m_anomalias(anomalias), m_conexao(conexao)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connectGuarded(&m_timer, &QTimer::timeout, this, [this] { atualizar(false); });
    // Restarting a pending timer replaces its timeout, so three moves in one event give at most
    // one read.
    connect(&itens, &DataSet::currentRowChanged, &m_timer, qOverload<>(&QTimer::start));
    connect(&itens, &DataSet::reset, &m_timer, qOverload<>(&QTimer::start));
}

void TAgendaAnomalias::ativar()
{
    atualizar(true);
}

void TAgendaAnomalias::atualizar(bool forcar)
{
    if (!m_ativa && !forcar)
        return;
    if (m_conexao.inTransaction()) {
        m_timer.start(kEsperaTransacao);
        return;
    }
    // start(kEsperaTransacao) left the interval at 100 ms, which later row moves would otherwise
    // wait.
    m_timer.setInterval(0);
    m_ativa = true;
    m_anomalias.abrirDaLinhaAtual(forcar);
    emit atualizada();
}

} // namespace zorla

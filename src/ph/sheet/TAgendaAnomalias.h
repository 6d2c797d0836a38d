#pragma once

#include <QObject>
#include <QTimer>

namespace zorla {

class Connection;
class DataSet;
class TAnomaliasCarcaca;

// When the sheet's anomaly group reads the anomalies of the current half: once the event that
// moved the half is over, so a walk or a weighing that passes through halves reads them once,
// for the half it stops on; and never while another action owns the session's transaction (a
// message box of it is up), but once that action is over. Nothing is read before the sheet's
// first show, when the company's letter rule is known.
class TAgendaAnomalias : public QObject
{
    Q_OBJECT
public:
    TAgendaAnomalias(TAnomaliasCarcaca &anomalias, DataSet &itens, Connection &conexao, QObject *parent = nullptr);

    // Reads the current half's anomalies now (the sheet is shown); from then on every move of the
    // current half is followed.
    void ativar();
    bool ativa() const { return m_ativa; }

signals:
    // The list was read again (the screen refreshes its buttons).
    void atualizada();

private:
    void atualizar(bool forcar);

    TAnomaliasCarcaca &m_anomalias;
    Connection &m_conexao;
    QTimer m_timer;
    bool m_ativa = false;
};

} // namespace zorla

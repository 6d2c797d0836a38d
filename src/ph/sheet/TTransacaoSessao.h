#pragma once

#include <QMutexLocker>
#include <QRecursiveMutex>

namespace zorla {

class Connection;

// One operator action that writes, as one transaction on the station's session. While it lives
// it holds the session, so a label job's statements never come in between. It opens a transaction
// unless one is already open (the action then joins it, and its commit ends it). Left without
// commit or rollback (a failure on its way out) it rolls back quietly and the failure goes on as
// it was.
class TTransacaoSessao
{
public:
    explicit TTransacaoSessao(Connection &conexao);
    ~TTransacaoSessao();
    TTransacaoSessao(const TTransacaoSessao &) = delete;
    TTransacaoSessao &operator=(const TTransacaoSessao &) = delete;

    void commit();
    void rollback();

private:
    Connection &m_conexao;
    QMutexLocker<QRecursiveMutex> m_sessao;
};

} // namespace zorla

#pragma once

namespace zorla {

class Connection;

// A unit of a label job's statements on the session the job holds. It begins a transaction
// unless one is open: on the screen thread (a direct print) the statements join what the screen
// has open, and only the screen's action ends that. So commit and rollback here end only a
// transaction this unit began; inside the screen's they do nothing.
class TransacaoPropria
{
public:
    explicit TransacaoPropria(Connection &conexao);
    TransacaoPropria(const TransacaoPropria &) = delete;
    TransacaoPropria &operator=(const TransacaoPropria &) = delete;

    void commit();
    // Takes back a transaction this unit began, without raising (a lost session has taken it back
    // already): true when it did, false when it began none or the rollback itself failed.
    bool rollback();

private:
    Connection &m_conexao;
    bool m_propria;
};

} // namespace zorla

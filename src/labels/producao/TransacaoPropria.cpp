/*
 * Who owns the transaction is decided once, at construction, and both commit and rollback test
 * that flag, so a transaction that was already open is left running.
 */
#include "TransacaoPropria.h"

#include "db/Connection.h"

namespace zorla {

TransacaoPropria::TransacaoPropria(Connection &conexao)
    : m_conexao(conexao), m_propria(!conexao.inTransaction())
{
    if (m_propria)
        m_conexao.startTransaction();
}

void TransacaoPropria::commit()
{
    if (m_propria)
        m_conexao.commit();
}

bool TransacaoPropria::rollback()
{
    if (!m_propria)
        return false;
    try {
        m_conexao.rollback();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace zorla

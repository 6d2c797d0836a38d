#include "ph/sheet/TTransacaoSessao.h"

#include "db/Connection.h"

namespace zorla {

TTransacaoSessao::TTransacaoSessao(Connection &conexao)
    : m_conexao(conexao), m_sessao(&conexao.mutex())
{
    if (!m_conexao.inTransaction())
        m_conexao.startTransaction();
}

TTransacaoSessao::~TTransacaoSessao()
{
    try {
        if (m_conexao.inTransaction())
            m_conexao.rollback();
    } catch (...) {
        // The session itself is gone, and the transaction with it.
    }
}

void TTransacaoSessao::commit()
{
    m_conexao.commit();
}

void TTransacaoSessao::rollback()
{
    m_conexao.rollback();
}

} // namespace zorla

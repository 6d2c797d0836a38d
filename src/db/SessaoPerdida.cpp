/*
 * Builds the error for a lost database session. The constructor's flag picks one of two translated
 * messages as the text DbError carries, under SQLSTATE 08006 (connection failure), and the
 * server's own words are kept apart from it.
 */
#include "db/SessaoPerdida.h"

#include <QCoreApplication>

namespace zorla {

// The base is built before the members, so the message must be chosen from the parameter:
// m_restabelecida has no value yet at that point.
SessaoPerdida::SessaoPerdida(quint64 episodio, bool restabelecida, const QString &textoServidor,
                             const QString &statement)
    : DbError(restabelecida ? mensagemRestabelecida() : mensagemSemConexao(), QStringLiteral("08006"), statement,
              textoServidor)
    , m_episodio(episodio)
    , m_restabelecida(restabelecida)
    , m_textoServidor(textoServidor)
{
}

QString SessaoPerdida::mensagemRestabelecida()
{
    return QCoreApplication::translate("SessaoPerdida",
                                       "A conexão com o banco de dados caiu e já foi restabelecida. "
                                       "A operação em andamento não foi concluída: repita-a.");
}

QString SessaoPerdida::mensagemSemConexao()
{
    return QCoreApplication::translate("SessaoPerdida",
                                       "A conexão com o banco de dados caiu. A estação tenta reconectar sozinha; "
                                       "aguarde a conexão voltar e repita a operação.");
}

} // namespace zorla

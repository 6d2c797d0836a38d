#pragma once

#include "db/DbError.h"

namespace zorla {

// A statement failed because the session itself is gone (the server restarted, the backend was
// terminated, the network dropped). Its text is the module's own: the ERP's message routine
// cannot be asked without a session. `episodio` names the loss it belongs to, so the operator is
// told once per loss however many statements fail until the session is back; `restabelecida`
// says whether the access layer had already reconnected when it was thrown (the statement that
// failed was not repeated: its action must be judged or repeated by the caller).
class SessaoPerdida : public DbError
{
public:
    SessaoPerdida(quint64 episodio, bool restabelecida, const QString &textoServidor, const QString &statement);

    quint64 episodio() const { return m_episodio; }
    bool restabelecida() const { return m_restabelecida; }
    // What libpq or the server said (English), for the technical copy and the log.
    QString textoServidor() const { return m_textoServidor; }

    static QString mensagemRestabelecida();
    static QString mensagemSemConexao();

private:
    quint64 m_episodio;
    bool m_restabelecida;
    QString m_textoServidor;
};

} // namespace zorla

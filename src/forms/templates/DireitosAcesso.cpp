/*
 * Names a screen to the database session and reads which of insert, update and delete are denied
 * there. ler does it in a pipeline of its own, while Leitura lets a caller share one. The order is
 * fixed: enviar, the pipeline's run, then resultado.
 */
#include "forms/templates/DireitosAcesso.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"

namespace zorla {

DireitosAcesso DireitosAcesso::ler(const QString &tela, Connection *connection)
{
    // A null connection means the default named one.
    Connection &c = connection ? *connection : Connection::named(Connection::defaultName());
    Leitura leitura(tela, c);
    QueryPipeline envio(c);
    leitura.enviar(envio);
    envio.run();
    return leitura.resultado();
}

DireitosAcesso::Leitura::Leitura(const QString &tela, Connection &connection)
    : m_tela(std::make_unique<Query>(connection)), m_direitos(std::make_unique<Query>(connection))
{
    m_tela->setSql(QStringLiteral("CALL pkg_zorla.set_tela(:tela)"));
    m_tela->setParam(QStringLiteral("tela"), tela);
    m_direitos->setSql(QStringLiteral("SELECT COALESCE(pkg_zorla.get_no_insert(),0) AS NO_INSERT, "
                                      "COALESCE(pkg_zorla.get_no_update(),0) AS NO_UPDATE, "
                                      "COALESCE(pkg_zorla.get_no_delete(),0) AS NO_DELETE"));
}

// Defined here because unique_ptr needs the complete Query type to delete it, and the header only
// declares it.
DireitosAcesso::Leitura::~Leitura() = default;

void DireitosAcesso::Leitura::enviar(QueryPipeline &pipeline)
{
    pipeline.exec(*m_tela);
    pipeline.open(*m_direitos);
}

DireitosAcesso DireitosAcesso::Leitura::resultado() const
{
    const Query &q = *m_direitos;
    // Compared as a number, whatever numeric type the driver delivers: 1 denies, 0 or 2 allows.
    auto negado = [&q](const char *coluna) {
        const QVariant v = q.fieldByName(QLatin1String(coluna));
        return !v.isNull() && v.toDouble() == 1.0;
    };
    DireitosAcesso d;
    d.NO_Insert = negado("NO_INSERT");
    d.NO_Update = negado("NO_UPDATE");
    d.NO_Delete = negado("NO_DELETE");
    return d;
}

} // namespace zorla

#include "forms/templates/DireitosAcesso.h"

#include "db/Connection.h"
#include "db/Query.h"

namespace zorla {

DireitosAcesso DireitosAcesso::ler(const QString &tela, Connection *connection)
{
    Connection &c = connection ? *connection : Connection::named(Connection::defaultName());
    {
        Query q(c);
        q.setSql(QStringLiteral("CALL pkg_zorla.set_tela(:tela)"));
        q.setParam(QStringLiteral("tela"), tela);
        q.exec();
    }
    Query q(c);
    q.setSql(QStringLiteral("SELECT COALESCE(pkg_zorla.get_no_insert(),0) AS NO_INSERT, "
                            "COALESCE(pkg_zorla.get_no_update(),0) AS NO_UPDATE, "
                            "COALESCE(pkg_zorla.get_no_delete(),0) AS NO_DELETE"));
    q.open();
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

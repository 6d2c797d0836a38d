/*
 * Builds the barcodes offered in the panel's drop-down by reading slaughter record keys and halves
 * from the database. codigos() opens its own short-lived connection, tries the chamber openings
 * first and turns to the last slaughter day only when they give no row; each row goes through
 * codigo().
 */
#include "DemoHalves.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace zorla {

QString DemoHalves::codigo(qlonglong idRegistroAbate, int banda, int origem)
{
    // Record 12345, half 2, origin 1 gives R000000001234521. The width of 13 is a minimum, so a
    // longer key would lengthen the code.
    return QStringLiteral("R%1%2%3").arg(idRegistroAbate, 13, 10, QLatin1Char('0')).arg(banda).arg(origem);
}

QStringList DemoHalves::codigos(const QByteArray &conninfo, int maximo, QString *erro)
{
    QStringList r;
    try {
        Connection conexao; // unnamed: never mistaken for the module's session
        conexao.open(conninfo);
        auto ler = [&](const QString &sql) {
            Query q(conexao);
            q.setSql(sql);
            q.setParam(QStringLiteral("MAXIMO"), maximo);
            q.open();
            for (; !q.eof(); q.next())
                r << codigo(q.value(0).toLongLong(), int(q.value(1).toLongLong()));
        };
        // False sorts before true, so halves without a pH come first. The nulls last is needed
        // because PostgreSQL puts nulls first in descending order.
        ler(QStringLiteral(
            "select i.id_registro_abate, i.banda\n"
            "  from zorla_pec.historico_abertura_camara_item i\n"
            "  join zorla_pec.historico_abertura_camara h on h.id_historico_abertura_camara = i.id_historico_abertura_camara\n"
            " order by i.valor_ph is not null, h.data_abertura_camara desc nulls last,\n"
            "          h.id_historico_abertura_camara desc, i.id_registro_abate, i.banda\n"
            " limit :MAXIMO"));
        if (r.isEmpty()) {
            // The cross join gives both halves of each record, and the limit counts halves, not
            // records: a maximum of 5 ends at the first half of the third record.
            ler(QStringLiteral(
                "select r.id_registro_abate, b.banda\n"
                "  from zorla_pec.registro_abate r cross join (values (1), (2)) b(banda)\n"
                " where r.data_abate >= (select date_trunc('day', max(data_abate)) from zorla_pec.registro_abate)\n"
                " order by r.id_registro_abate, b.banda\n"
                " limit :MAXIMO"));
        }
    } catch (const DbError &e) {
        if (erro)
            *erro = e.message();
        // Rows already read are dropped, so a failure never returns a partial list.
        return {};
    }
    return r;
}

} // namespace zorla

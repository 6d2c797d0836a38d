/*
 * Rewrites the ordering of an SQL statement held as a list of lines, with marker comments showing
 * where the replaceable tail begins. ordenar cuts from the last ORDER BY marker and appends a new
 * one, so repeated calls do not pile up.
 */
#include "forms/OrdenacaoSql.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace zorla {

const QString OrdenacaoSql::MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString OrdenacaoSql::MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

int OrdenacaoSql::ultimaLinhaCom(const QStringList &linhas, const QString &marcador)
{
    for (int i = linhas.size() - 1; i >= 0; --i)
        if (linhas.at(i).contains(marcador))
            return i;
    return -1;
}

QString OrdenacaoSql::identificador(const QString &campo)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    QString q = campo;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString OrdenacaoSql::nomeColuna(const DataSet &dataSet, const QString &campo)
{
    const Field *f = dataSet.findField(campo);
    const auto resultado = dataSet.query().result();
    // The column's spelling is used only when the field's index leads to a column of the same
    // name, ignoring case; otherwise campo is returned unchanged.
    if (!f || !resultado || f->index() >= resultado->columnCount()
        || resultado->columnName(f->index()).compare(f->name(), Qt::CaseInsensitive) != 0)
        return campo;
    return resultado->columnName(f->index());
}

void OrdenacaoSql::ordenar(QStringList &linhas, const QString &campo, Regra regra, const QString &direcao)
{
    const int orderBy = ultimaLinhaCom(linhas, MarcadorOrderBy);
    if (orderBy >= 0)
        linhas.erase(linhas.begin() + orderBy, linhas.end());

    // Looked up after the cut, so a WHERE marker that stood below the old ORDER BY counts as
    // absent.
    const bool precisaWhere = regra == Regra::Lista ? ultimaLinhaCom(linhas, MarcadorWhere) < 0 : orderBy < 0;
    if (precisaWhere)
        linhas << MarcadorWhere;

    QString linha = QStringLiteral("ORDER BY ") + identificador(campo);
    if (!direcao.isEmpty())
        linha += u' ' + direcao;
    linhas << MarcadorOrderBy << linha;
}

} // namespace zorla

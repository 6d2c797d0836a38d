#pragma once

#include <QString>
#include <QStringList>

namespace zorla {

class DataSet;

// Title-click sorting rewrites a list query's text: everything from the line holding the
// ORDER BY marker to the end is the generated ordering, replaced as a whole on every click. The
// query's own conditions stay inside its "select * from ( ... )" wrapper; the WHERE marker line
// starts the filter part (written by the filter dialog) and must come before the ordering.
class OrdenacaoSql
{
public:
    static const QString MarcadorWhere;   // "/* Clausula WHERE */"
    static const QString MarcadorOrderBy; // "/* Clausula ORDER BY */"

    // Which rule adds a missing WHERE marker: the list adds one when the text holds none; the
    // detail form adds one whenever the text had no ORDER BY marker yet.
    enum class Regra { Lista, Detalhe };

    // Index of the last marker line, or -1. A marker line is the marker alone (blanks aside) on a
    // line that begins outside every literal, quoted name and comment of the text: a value typed
    // into a search or filter enters the text as a literal, and a literal holding the marker's
    // words must never be taken for the marker (a later filter would cut the text inside it).
    static int ultimaLinhaCom(const QStringList &linhas, const QString &marcador);

    // The field name as a quoted identifier (inner double quotes doubled).
    static QString identificador(const QString &campo);

    // The name under which the statement returned a dataset's field (the dataset shows field
    // names in upper case; PostgreSQL compares quoted names exactly). The name itself when the
    // field is not a column of the open statement.
    static QString nomeColuna(const DataSet &dataSet, const QString &campo);

    // Rewrites lines in place: drops the old ordering part, adds the WHERE marker by the rule,
    // then the ORDER BY marker and "ORDER BY "<field>"" (+ " " + direcao when given: ASC/DESC).
    static void ordenar(QStringList &linhas, const QString &campo, Regra regra,
                        const QString &direcao = QString());
};

} // namespace zorla

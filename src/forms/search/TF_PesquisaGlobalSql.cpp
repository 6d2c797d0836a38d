/*
 * Composes the text of the search queries as a list of lines, without touching the database. An
 * envolver function wraps the caller's SQL as a sub-select and ends with two marker lines;
 * aplicarCondicao, acrescentarAposCondicao and ordenar then find those markers to replace or
 * insert the filter and the ordering. The filter line comes from condicao, which joins a column
 * expression and a predicate, with names quoted by identificador and typed text by literalTexto. A
 * condition has to be applied before a line is added after it. ordenarPorPalavraChave works on one
 * plain string and looks for keywords instead of markers.
 */
#include "forms/search/TF_PesquisaGlobalSql.h"

#include "forms/templates/OrdenacaoSql.h"
#include "forms/search/TF_FiltroGlobal2Sql.h"

#include <QCoreApplication>

#include <stdexcept>


namespace zorla {

// The markers are SQL comments, so the text can run with them in place and be changed again for
// the next search.
const QString TF_PesquisaGlobalSql::marcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString TF_PesquisaGlobalSql::marcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The order matters where an operator is preselected by its position from 1: 3 is Contendo here
// but Finalizado in operadores2. An entry put in the middle shifts the ones after it.
QStringList TF_PesquisaGlobalSql::operadores5()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList TF_PesquisaGlobalSql::operadores2()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

// For display only. Predicado compares the untranslated operator, so the translated text must not
// be passed back to it; symbols such as "<=" come back unchanged.
QString TF_PesquisaGlobalSql::nomeOperador(const QString &operador)
{
    static const char *const nomes[] = {QT_TRANSLATE_NOOP("zorla::TF_PesquisaGlobalSql", "Iniciado"),
                                        QT_TRANSLATE_NOOP("zorla::TF_PesquisaGlobalSql", "Finalizado"),
                                        QT_TRANSLATE_NOOP("zorla::TF_PesquisaGlobalSql", "Contendo")};
    for (const char *nome : nomes)
        if (operador == QLatin1String(nome))
            return QCoreApplication::translate("zorla::TF_PesquisaGlobalSql", nome);
    return operador;
}

// Gives a quoted literal: D'Avila becomes 'D''Avila'. Text with a backslash takes the E'' form,
// a\b becoming E'a\\b', so its meaning does not depend on the server's standard_conforming_strings
// setting.
QString TF_PesquisaGlobalSql::literalTexto(const QString &valor)
{
    QString corpo = valor;
    corpo.replace(QLatin1Char('\''), QLatin1String("''"));
    // NUL cannot travel inside a statement text; it is dropped rather than cutting the text short.
    corpo.remove(QChar(0));
    if (corpo.contains(QLatin1Char('\\'))) {
        corpo.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        return QLatin1String("E'") + corpo + QLatin1Char('\'');
    }
    return QLatin1Char('\'') + corpo + QLatin1Char('\'');
}

// Quoting makes the name case-sensitive, so it must be spelled as the server has it. An inner
// quote is doubled: a"b becomes "a""b".
QString TF_PesquisaGlobalSql::identificador(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    n.remove(QChar(0));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Makes typed wildcards match themselves: 5%_a becomes 5\%\_a, with PostgreSQL's default LIKE
// escape. It must run before the pattern's own % signs are added and before literalTexto, which
// doubles the backslashes for the literal.
QString TF_PesquisaGlobalSql::escaparLike(const QString &valor)
{
    QString r;
    r.reserve(valor.size() + 4);
    for (QChar c : valor) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// Returns "<operator> <literal> " with exactly one trailing space, which condicao relies on.
// Contendo with 10% gives the pattern %10\%%, written LIKE E'%10\\%%'. An empty value with
// Contendo gives '%%', which matches every value that is not null.
QString TF_PesquisaGlobalSql::Predicado(const QString &operador, const QString &valor)
{
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QLatin1String("LIKE ")
               + literalTexto(QLatin1Char('%') + escaparLike(v) + QLatin1Char('%'))
               + QLatin1Char(' ');
    if (operador == QLatin1String("Iniciado"))
        return QLatin1String("LIKE ") + literalTexto(escaparLike(v) + QLatin1Char('%'))
               + QLatin1Char(' ');
    if (operador == QLatin1String("Finalizado"))
        return QLatin1String("LIKE ") + literalTexto(QLatin1Char('%') + escaparLike(v))
               + QLatin1Char(' ');
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    // The operator goes into the text unquoted, so this list is what keeps anything but the six
    // comparisons out.
    if (!comparacoes.contains(operador))
        throw std::invalid_argument("operador de pesquisa desconhecido");
    return operador + QLatin1Char(' ') + literalTexto(v) + QLatin1Char(' ');
}

QString TF_PesquisaGlobalSql::expressaoColuna(const QString &coluna, Caixa caixa, const QString &operador)
{
    // Case functions and LIKE work on text; the column is read as text for them, as the ERP's
    // old database did by itself, so numeric and date columns can be searched the same way.
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
                      || operador == QLatin1String("Finalizado");
    switch (caixa) {
    case Caixa::Maiuscula:
        return QLatin1String("Upper(") + identificador(coluna) + QLatin1String("::text)");
    case Caixa::Minuscula:
        return QLatin1String("Lower(") + identificador(coluna) + QLatin1String("::text)");
    case Caixa::Identico:
        break;
    }
    // Only a plain comparison with Identico leaves the column in its own type; LIKE needs text.
    return identificador(coluna) + (like ? QStringLiteral("::text") : QString());
}

// Turns a column into the text a user would type for it. With a comma as separator, 12.50 loses
// its trailing zero and becomes 12,5; a date-time at midnight gives the date alone.
QString TF_PesquisaGlobalSql::expressaoExibida(const QString &coluna, Tipo tipo, QChar separadorDecimal)
{
    const QString c = identificador(coluna);
    switch (tipo) {
    case Tipo::Texto:
        break;
    case Tipo::Numero:
        return QLatin1String("replace(trim_scale(") + c + QLatin1String("::numeric)::text, '.', ")
               + literalTexto(QString(separadorDecimal)) + QLatin1Char(')');
    case Tipo::Data:
        return QLatin1String("to_char(") + c + QLatin1String(", 'DD/MM/YYYY')");
    case Tipo::DataHora:
        return QLatin1String("CASE WHEN ") + c + QLatin1String("::time = '00:00' THEN to_char(") + c
               + QLatin1String(", 'DD/MM/YYYY') ELSE to_char(") + c
               + QLatin1String(", 'DD/MM/YYYY HH24:MI:SS') END");
    }
    return c + QLatin1String("::text");
}

// Builds the whole "WHERE ..." line. Number and date columns are compared by value where the typed
// text allows it and otherwise as displayed text; text columns follow the chosen letter case.
QString TF_PesquisaGlobalSql::condicao(const QString &coluna, const QString &operador,
                                       const QString &valor, Caixa caixa, Tipo tipo,
                                       QChar separadorDecimal)
{
    const QString onde = QStringLiteral("WHERE ");
    if (tipo != Tipo::Texto) {
        static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                                QStringLiteral("<="), QStringLiteral(">"),
                                                QStringLiteral(">="), QStringLiteral("<>")};
        if (comparacoes.contains(operador)) {
            const auto tipoFiltro = tipo == Tipo::Numero ? TF_FiltroGlobal2Sql::TipoColuna::Numero
                                                         : TF_FiltroGlobal2Sql::TipoColuna::Data;
            // A value that can be read as the column's type is compared in that type, so 9 comes
            // before 10. If it cannot be read, or the operator is a LIKE one, the code falls
            // through to the text form, where "10" sorts before "9".
            if (const auto lit = TF_FiltroGlobal2Sql::literal(valor.trimmed(), tipoFiltro, nullptr))
                return onde + identificador(coluna) + QLatin1Char(' ') + operador + QLatin1Char(' ') + *lit
                       + QLatin1Char(' ');
        }
        // Digits and separators have no letter case: the case buttons change nothing here.
        return onde + expressaoExibida(coluna, tipo, separadorDecimal) + QLatin1Char(' ')
               + Predicado(operador, valor);
    }
    if (caixa == Caixa::Identico)
        return onde + expressaoColuna(coluna, caixa, operador) + QLatin1Char(' ') + Predicado(operador, valor);
    // Predicado gives "<operator> <literal> "; the literal goes through the same case function as
    // the column, on the server.
    const QString funcao = caixa == Caixa::Maiuscula ? QStringLiteral("Upper(") : QStringLiteral("Lower(");
    QString p = Predicado(operador, valor);
    // No operator contains a space, so the first one ends the operator. For "LIKE '%ab%' " the
    // literal starts at 5; after chop drops the last space, the result is "LIKE Upper('%ab%') ".
    const int inicio = p.indexOf(QLatin1Char(' ')) + 1;
    p.chop(1);
    p = p.left(inicio) + funcao + p.mid(inicio) + QStringLiteral(") ");
    return onde + expressaoColuna(coluna, caixa, operador) + QLatin1Char(' ') + p;
}

// Callers take a negative result to mean that the marker is absent.
int TF_PesquisaGlobalSql::ultimaLinhaCom(const QStringList &linhas, const QString &marcador)
{
    return OrdenacaoSql::ultimaLinhaCom(linhas, marcador);
}

QStringList TF_PesquisaGlobalSql::envolver5(const QString &sql, const QString &orderField)
{
    // PostgreSQL 15 wants a name for every sub-select in FROM.
    QStringList l{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") P"), marcadorWhere,
                  marcadorOrderBy};
    // The whole string is quoted as one column name, so a list of columns or an added DESC would
    // be looked up as a name and fail.
    if (!orderField.trimmed().isEmpty())
        l << QLatin1String("ORDER BY ") + identificador(orderField.trimmed());
    return l;
}

// Puts a SEL column of zeros first, so all rows start unticked and column 0 is the tick.
// Conditions can use the columns of V but not SEL, since WHERE cannot see an alias from its own
// SELECT list.
QStringList TF_PesquisaGlobalSql::envolverMultipla(const QString &sql, const QString &orderField)
{
    QStringList l{QStringLiteral("SELECT 0 SEL, V.* FROM ("), QStringLiteral("SELECT * FROM ("), sql,
                  QStringLiteral(") P) V"), marcadorWhere, marcadorOrderBy};
    if (!orderField.trimmed().isEmpty())
        l << QLatin1String("ORDER BY V.") + identificador(orderField.trimmed());
    return l;
}

// Adds no SEL and no ordering: a tick column has to come from the caller's SQL.
QStringList TF_PesquisaGlobalSql::envolverRelatorio(const QString &sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), marcadorWhere,
            marcadorOrderBy};
}

QStringList TF_PesquisaGlobalSql::aplicarCondicao(const QStringList &linhas,
                                                  const QString &linhaCondicao)
{
    QStringList l = linhas;
    int w = ultimaLinhaCom(l, marcadorWhere);
    const int o = ultimaLinhaCom(l, marcadorOrderBy);
    int posicao;
    if (w >= 0 && o > w) {
        // This also removes lines put in by acrescentarAposCondicao; they have to be added again
        // after each new condition.
        l.erase(l.begin() + w, l.begin() + o);
        posicao = w;
    } else if (w >= 0) {
        // No ordering part after the filter part: the filter part runs to the end.
        l.erase(l.begin() + w, l.end());
        posicao = w;
    } else if (o >= 0) {
        // The filter has to stand before the ordering, as SQL wants WHERE ahead of ORDER BY.
        posicao = o;
    } else {
        posicao = l.size();
    }
    // Both inserts use the same position, so the one made last, the marker, ends up above the
    // condition.
    l.insert(posicao, linhaCondicao);
    l.insert(posicao, marcadorWhere);
    return l;
}

// The line is placed as given at the end of the filter part, so it must bring its own AND and a
// WHERE must already be there.
QStringList TF_PesquisaGlobalSql::acrescentarAposCondicao(const QStringList &linhas,
                                                          const QString &linha)
{
    QStringList l = linhas;
    const int o = ultimaLinhaCom(l, marcadorOrderBy);
    if (o >= 0)
        l.insert(o, linha);
    else
        l.append(linha);
    return l;
}

// Drops the old ordering with its marker and writes a new one, so only the last chosen column
// orders the rows. The filter above it stays.
QStringList TF_PesquisaGlobalSql::ordenar(const QStringList &linhas, const QString &campo)
{
    QStringList l = linhas;
    const int o = ultimaLinhaCom(l, marcadorOrderBy);
    if (o >= 0)
        l.erase(l.begin() + o, l.end());
    l << marcadorOrderBy << QLatin1String("ORDER BY ") + identificador(campo);
    return l;
}

// Sorts by campo and reverses the direction on a repeated call. It cuts at the first "where" and
// "order by" found anywhere, so it suits text that has them only at the outer level.
QString TF_PesquisaGlobalSql::ordenarPorPalavraChave(const QString &texto, const QString &campo)
{
    const int iw = texto.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const int io = texto.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    int primeiro = -1;
    if (iw >= 0 && io >= 0)
        primeiro = qMin(iw, io);
    else
        primeiro = iw >= 0 ? iw : io;

    QString base = primeiro >= 0 ? texto.left(primeiro) : texto;
    QString cond;
    if (iw >= 0) {
        // The filter runs to an "order by" that follows it, otherwise to the end of the text. The
        // length test below covers a text that stops right after "where".
        const int inicio = iw + 6; // "where "
        const int fim = (io > iw) ? io : texto.size();
        if (fim > inicio)
            cond = texto.mid(inicio, fim - inicio).trimmed();
    }
    const QString nome = identificador(campo);
    const QString asc = QLatin1String(" ASC /* ORDER ASC */");
    // The comment after ASC records the last direction. If the text already sorts by this column
    // with it, the new one is DESC; a DESC text does not match, so the next call returns to ASC.
    const bool inverter =
        texto.contains(QLatin1String(" order by ") + nome + asc, Qt::CaseInsensitive);

    QString r = base;
    if (!cond.isEmpty())
        r += QLatin1String(" where ") + cond;
    r += QLatin1String(" order by ") + nome
         + (inverter ? QStringLiteral(" DESC /* ORDER DESC */") : asc);
    return r;
}

// Returns a bare LIKE pattern, not a quoted literal. Conteudo with a5% gives %A5\%%.
QString TF_PesquisaGlobalSql::palavraPesquisa(const QString &texto, ModoPalavra modo)
{
    // Upper case letter by letter, as the server's upper() does: Qt's whole-text mapping turns "ß"
    // into "SS" and a ligature into two letters, which the server's side of the caller's
    // upper(column) never holds.
    // A lone surrogate (pasted text) stays as it is, so the word reaches the server through the
    // same one conversion to UTF-8 as the stored text did, and matches it.
    const QString t = texto.trimmed();
    QString letras;
    letras.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A character outside the basic plane takes two QChars and has an upper case only as a
        // whole, so the pair is joined first and the index skips its second half.
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            const char32_t u = QChar::toUpper(QChar::surrogateToUcs4(c, t.at(i + 1)));
            letras += QString::fromUcs4(&u, 1);
            ++i;
        } else if (c.isSurrogate()) {
            // A NUL matches none of the branches and is thereby dropped.
            letras += c;
        } else if (c.unicode() != 0) {
            const char32_t u = QChar::toUpper(char32_t(c.unicode()));
            letras += QString::fromUcs4(&u, 1);
        }
    }
    // Escaped before the switch adds its own % signs, so only those act as wildcards.
    const QString v = escaparLike(letras);
    switch (modo) {
    case ModoPalavra::Conteudo:
        return QLatin1Char('%') + v + QLatin1Char('%');
    case ModoPalavra::IniciadoPor:
        return v + QLatin1Char('%');
    case ModoPalavra::FinalizadoPor:
        return QLatin1Char('%') + v;
    }
    return v;
}

// Gives ' AND "ATIVO" = 1 ' for active rows only and "= 0" for inactive ones. Equal arguments give
// an empty string, meaning no restriction; a row with a null flag is found only then.
QString TF_PesquisaGlobalSql::linhaAtivo(const QString &campoAtivo, bool ativos, bool inativos)
{
    if (ativos == inativos)
        return QString();
    return QLatin1String(" AND ") + identificador(campoAtivo)
           + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

} // namespace zorla

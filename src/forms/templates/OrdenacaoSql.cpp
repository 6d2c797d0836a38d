/*
 * Rewrites the ordering part of a query held as a list of lines, finding it by marker comments. A
 * small scanner walks the text from its first line and carries its lexical state from line to
 * line, so a marker counts only where a line begins in plain SQL. ordenar uses that search to cut
 * the old ordering and append the new one. Callers first turn the field into the server's column
 * name with nomeColuna, which needs the query still open.
 */
#include "forms/templates/OrdenacaoSql.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace zorla {

const QString OrdenacaoSql::MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString OrdenacaoSql::MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

namespace {

// Where a SQL text stands at a point: in plain text, or inside something that ends later.
struct EstadoLexico
{
    // LiteralEscape is the E'...' form, the only state here in which a backslash hides the next
    // character.
    enum class Em { Texto, Literal, LiteralEscape, NomeEntreAspas, Comentario, Dolar };
    Em em = Em::Texto;
    int profundidade = 0; // nested block comments
    QString etiqueta;     // the $tag$ of a dollar-quoted text

    bool emTexto() const { return em == Em::Texto; }

    static bool letraDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

    // Walks one line (a line break follows it, which ends a "--" comment).
    void avancar(const QString &l)
    {
        const int n = l.size();
        for (int i = 0; i < n; ++i) {
            const QChar c = l.at(i);
            const QChar prox = i + 1 < n ? l.at(i + 1) : QChar();
            switch (em) {
            case Em::Texto:
                if (c == u'-' && prox == u'-')
                    return;
                if (c == u'/' && prox == u'*') {
                    em = Em::Comentario;
                    profundidade = 1;
                    ++i;
                } else if (c == u'\'') {
                    // The E is a prefix only when it stands alone: in LIKE'x' the letter before it
                    // belongs to a name, so the text is a plain literal and backslashes stay
                    // ordinary.
                    const bool escape = i > 0 && (l.at(i - 1) == u'E' || l.at(i - 1) == u'e')
                                        && (i < 2 || !letraDeNome(l.at(i - 2)));
                    em = escape ? Em::LiteralEscape : Em::Literal;
                } else if (c == u'"') {
                    em = Em::NomeEntreAspas;
                } else if (c == u'$' && (i == 0 || !letraDeNome(l.at(i - 1)))) {
                    int j = i + 1;
                    while (j < n && (l.at(j).isLetterOrNumber() || l.at(j) == u'_'))
                        ++j;
                    // An empty tag ($$) is valid, but a tag cannot start with a digit, so $1$
                    // opens nothing.
                    const bool etiquetaValida = j == i + 1 || !l.at(i + 1).isDigit();
                    if (j < n && l.at(j) == u'$' && etiquetaValida) {
                        etiqueta = l.mid(i, j - i + 1);
                        em = Em::Dolar;
                        i = j;
                    }
                }
                break;
            case Em::Literal:
            case Em::LiteralEscape:
                if (em == Em::LiteralEscape && c == u'\\') {
                    ++i;
                } else if (c == u'\'') {
                    if (prox == u'\'')
                        ++i;
                    else
                        em = Em::Texto;
                }
                break;
            case Em::NomeEntreAspas:
                if (c == u'"') {
                    if (prox == u'"')
                        ++i;
                    else
                        em = Em::Texto;
                }
                break;
            case Em::Comentario:
                if (c == u'/' && prox == u'*') {
                    ++profundidade;
                    ++i;
                } else if (c == u'*' && prox == u'/') {
                    ++i;
                    // Block comments nest in PostgreSQL: after two openings, the first closing
                    // only brings the depth from 2 to 1 and the text is still a comment.
                    if (--profundidade == 0)
                        em = Em::Texto;
                }
                break;
            case Em::Dolar:
                // Only the same tag closes the text, so $b$ inside $a$ ... $a$ is content.
                if (c == u'$' && l.mid(i, etiqueta.size()) == etiqueta) {
                    i += etiqueta.size() - 1;
                    em = Em::Texto;
                }
                break;
            }
        }
    }
};

} // namespace

int OrdenacaoSql::ultimaLinhaCom(const QStringList &linhas, const QString &marcador)
{
    EstadoLexico estado;
    int ultima = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        // A line of the list may itself hold line breaks (a caller's SQL put in as one line).
        const QStringList fisicas = linhas.at(i).split(u'\n');
        // Tested before the line is scanned, because what matters is the state at its start. An
        // entry with inner line breaks never matches: the index returned names a whole entry, and
        // the caller cuts there.
        if (estado.emTexto() && fisicas.size() == 1 && linhas.at(i).trimmed() == marcador)
            ultima = i;
        for (const QString &f : fisicas)
            estado.avancar(f);
    }
    return ultima;
}

QString OrdenacaoSql::identificador(const QString &campo)
{
    QString q = campo;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString OrdenacaoSql::nomeColuna(const DataSet &dataSet, const QString &campo)
{
    const Field *f = dataSet.findField(campo);
    const auto resultado = dataSet.query().result();
    // The position alone is not trusted: the result's column there must also bear the field's
    // name, letter case aside.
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

    // The list rule searches after the cut, so a WHERE marker that stood below the old ordering is
    // gone and is added again. The detail rule uses the position found before the cut. From a bare
    // select, the first click appends three lines; the next replaces the last two.
    const bool precisaWhere = regra == Regra::Lista ? ultimaLinhaCom(linhas, MarcadorWhere) < 0 : orderBy < 0;
    if (precisaWhere)
        linhas << MarcadorWhere;

    QString linha = QStringLiteral("ORDER BY ") + identificador(campo);
    if (!direcao.isEmpty())
        linha += u' ' + direcao;
    linhas << MarcadorOrderBy << linha;
}

} // namespace zorla

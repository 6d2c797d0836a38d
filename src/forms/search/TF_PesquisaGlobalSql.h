#pragma once

#include <QString>
#include <QStringList>

namespace zorla {

// How a search dialog presents itself: only browsing, or with the search panel.
enum class pgStyle { pgSingle, pgWordSearch };

// Query text rewriting shared by the search dialogs. The dialogs keep their query as a list of
// lines divided by the two marker comments; everything the user types reaches the text only
// through the literal builders here, so a typed value can never change what the statement does.
class TF_PesquisaGlobalSql
{
public:
    static const QString marcadorWhere;   // "/* Clausula WHERE */"
    static const QString marcadorOrderBy; // "/* Clausula ORDER BY */"

    // Letter-case buttons of the search panel.
    enum class Caixa { Maiuscula, Minuscula, Identico };
    // Matching modes of the oldest dialog's radio buttons ("Conteúdo", "Iniciado por", "Finalizado por").
    enum class ModoPalavra { Conteudo, IniciadoPor, FinalizadoPor };

    // Operator lists, in the order of the operator drop-down (callers count from 1 in this order).
    static QStringList operadores5();
    static QStringList operadores2();
    // An operator as the drop-down shows it, in the module's language.
    static QString nomeOperador(const QString &operador);


    // Text literal in single quotes, inner quotes doubled. A value holding a backslash is written
    // as an escape-string literal with the backslashes doubled, so the literal reads the same
    // whatever the server's standard_conforming_strings says.
    static QString literalTexto(const QString &valor);
    // A column name in double quotes, inner double quotes doubled.
    static QString identificador(const QString &nome);
    // Escapes the LIKE wildcards (and the escape character itself) so that '%' and '_' typed by
    // the user match themselves; the caller adds the wildcards of the operator around it.
    static QString escaparLike(const QString &valor);

    // The operator-and-value part of a search condition, ending with one blank. The value is
    // trimmed and always enters as a text literal. Only the operators of the drop-downs are
    // accepted; anything else throws std::invalid_argument.
    static QString Predicado(const QString &operador, const QString &valor);

    // How the result grid shows a column, which decides what a typed value is compared with.
    enum class Tipo { Texto, Numero, Data, DataHora };

    // Column expression for a letter-case button: Upper("C"::text), Lower("C"::text), or "C"
    // ("C"::text under LIKE).
    static QString expressaoColuna(const QString &coluna, Caixa caixa, const QString &operador = QString());
    // The column as the grid shows it, as text: numbers without trailing zeros and with the
    // decimal separator given, dates dd/mm/yyyy, date-times dd/mm/yyyy hh:mm:ss (the date alone
    // at midnight).
    static QString expressaoExibida(const QString &coluna, Tipo tipo, QChar separadorDecimal = u',');

    // The whole search line: "WHERE " + column expression + " " + operator and value.
    // Text columns: with a case button the server cases both sides (Upper("C"::text) LIKE
    // Upper('%v%')), so letters whose case Qt and the server map differently ("ß", ligatures,
    // dotted capitals) still match. Number and date columns: a comparison with a value typed in
    // the user's form ("12,5", "01/02/2026") compares numbers or dates; anything else compares the
    // column as the grid shows it, never its ISO text.
    static QString condicao(const QString &coluna, const QString &operador, const QString &valor,
                            Caixa caixa, Tipo tipo = Tipo::Texto, QChar separadorDecimal = u',');

    // Index of the last marker line (the marker alone on a line outside literals), or -1.
    static int ultimaLinhaCom(const QStringList &linhas, const QString &marcador);

    // The wrappings made by Open.
    static QStringList envolver5(const QString &sql, const QString &orderField);
    static QStringList envolverMultipla(const QString &sql, const QString &orderField);
    static QStringList envolverRelatorio(const QString &sql);

    // Replaces the previous search condition by a new one, keeping the ordering part.
    static QStringList aplicarCondicao(const QStringList &linhas, const QString &linhaCondicao);
    // Adds a line right after the search condition (before the ordering part), so that a later
    // title click, which rewrites the ordering part, keeps it.
    static QStringList acrescentarAposCondicao(const QStringList &linhas, const QString &linha);

    // Title click of the grid dialogs: the ordering part becomes ascending by the field.
    static QStringList ordenar(const QStringList &linhas, const QString &campo);

    // Title click of the oldest dialog: rewrites the whole text around its first "where" and first
    // "order by"; a second click on the same title reverses the order.
    static QString ordenarPorPalavraChave(const QString &texto, const QString &campo);

    // Value of the oldest dialog's WordSearch parameter: trimmed, upper-cased, LIKE wildcards of
    // the text escaped, and the mode's wildcards around it. A typed NUL is dropped (libpq would
    // end the value there).
    static QString palavraPesquisa(const QString &texto, ModoPalavra modo);

    // Report dialog: the active/inactive condition line; empty when both or neither box is ticked.
    static QString linhaAtivo(const QString &campoAtivo, bool ativos, bool inativos);
};

} // namespace zorla

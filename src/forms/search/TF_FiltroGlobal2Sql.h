#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zorla {

class DataSet;

// One row of the filter dialog's criteria table ("Critério de Seleção").
struct CriterioFiltro
{
    QString conector; // "E" or "OU"; ignored on the first row
    QString campo;    // column of the list query
    QString operador; // one of TF_FiltroGlobal2Sql::operadores()
    QString valor1;   // value, list for "DENTRO", lower bound for "ENTRE"
    QString valor2;   // upper bound for "ENTRE"
};

// Builds the filter part of a list query from the criteria rows. Typed values reach the text only
// as literals of the column's type: text quoted (inner quotes doubled, LIKE wildcards typed by the
// user escaped so they match themselves), dates through TO_DATE of a date that was read back,
// numbers only after they proved to be numbers.
class TF_FiltroGlobal2Sql
{
public:
    enum class TipoColuna { Texto, Data, Numero };

    static const QString mensagemErroCriterio; // "Erro no Critério de Seleção!"
    static const QString mensagemDataInvalida; // "Data Inválida!" LF CR "Formato válido : DD/MM/AAAA"

    struct Resultado
    {
        enum class Situacao { Montado, DataInvalida, CriterioInvalido };
        Situacao situacao = Situacao::Montado;
        QStringList texto; // the query text up to the ordering part, with the new filter part
        QStringList ordem; // the ordering part, from its marker line to the end
        bool temCriterios = false;
    };

    // Operator words, in the sorted order the drop-down shows them.
    static QStringList operadores();
    // An operator or a connector ("E", "OU") as the criteria grid shows it, in the module's
    // language; the rows keep the word itself, which the filter is built from.
    static QString nomeOperador(const QString &operador);
    static QString nomeConector(const QString &conector);
    // SQL operator of a word, or an empty string for an unknown word.
    static QString operadorSql(const QString &palavra);

    // A column of the list query: its name as the query spells it and its type.
    struct Coluna
    {
        QString nome;
        TipoColuna tipo;
    };
    // The column a criterion names (letter case ignored); nullopt when the query has no such column.
    using TipoDe = std::function<std::optional<Coluna>(const QString &campo)>;

    // Splits the current text at its markers and builds the new filter part.
    static Resultado montar(const QStringList &textoAtual, const QList<CriterioFiltro> &criterios,
                            const TipoDe &tipoDe);

    // The text tried before applying: the built text plus "AND 1 = 0" / "WHERE 1 = 0".
    static QStringList textoTeste(const Resultado &r);
    // The text applied: the built text followed by the ordering part.
    static QStringList textoFinal(const Resultado &r);

    // Literal of one typed value for a column type; nullopt when the value does not fit the type
    // (a date that cannot be read, a number that is not one). dataInvalida tells which.
    static std::optional<QString> literal(const QString &valor, TipoColuna tipo, bool *dataInvalida);

    // Column types of an open list dataset: texts, dates and date-times, numbers; other types
    // (booleans, binary) are not offered to the builder.
    static TipoDe tiposDe(const DataSet &mainTable);

    // What the dialog's OK does to the list: build the text, try it (with the list's parameter
    // values) in a trial run that returns no rows, and only then give it to the list and reopen
    // it. A refused text shows "Erro no Critério de Seleção!", an unreadable date "Data Inválida!",
    // and the list keeps its text and rows. Returns what happened.
    static Resultado::Situacao aplicar(DataSet &mainTable, const QList<CriterioFiltro> &criterios);
};

} // namespace zorla

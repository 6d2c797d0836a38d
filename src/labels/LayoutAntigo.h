#pragma once

#include <QString>
#include <QStringList>

namespace zorla {

class Query;

// The old label format: a layout is a list of records (output lines), each a list of fields, and
// the database does the formatting. Every field becomes one select-list expression over the label
// query (the data query), so numbers, dates, padding and trimming come out of one statement; each
// row of that outer statement is one label, each record one line of printer text.
//
// Both builders live here: the label job's (montarCampoLayout: fixed-width records, trimmed
// fields, hexadecimal UTF-16 fields) and the reduced one the pH sheet prints second copies with
// (every field padded, no "U" kind).
//
// The lines are printer commands (EPL style: one command a line, text data between double
// quotes), so a text value never goes in as it is: its control characters become blanks and its
// backslashes and double quotes are escaped with a backslash (dadoImpressoraTexto, and the same in
// the statement). The layout's constants and the number and date pictures are its own and go as
// stored, as literals that read the same whatever the server's standard_conforming_strings says.
class LayoutAntigo
{
public:
    // One field row of zorla_ven.layout_exp_campo with its record's order and FIXO flag.
    struct Campo
    {
        int ordemRegistro = 0;
        QString tipo;     // "V" column value, "U" column of hexadecimal UTF-16LE text, else constant
        QString formato;  // number or date picture (Oracle TO_CHAR style)
        int tamanho = 0;  // width in characters
        QString conteudo; // constant text, or the data query's column name
        QString nome;
        int eliminaEspacoVazio = 0; // 1: trim instead of pad
        int fixo = 0;               // 1: the record has fixed-width fields

        // The current row of a query over sqlCampos() / sqlCamposReduzido().
        static Campo daLinha(const Query &campos);
    };

    // The layout's fields in output order, for :ID_LAYOUT_EXP: the job's (with FIXO and
    // ELIMINA_ESPACO_VAZIO) and the sheet's.
    static QString sqlCampos();
    static QString sqlCamposReduzido();

    // The expression of one field, with its alias, or an empty text when the field gives none (a
    // column of a type the builder does not format). The data query must be open: its columns
    // give the value fields their types, and their names as the database spells them. A value
    // field naming no column of the data query throws DbError.
    static QString expressaoCampo(const Campo &campo, const Query &dados);
    static QString expressaoCampoReduzido(const Campo &campo, const Query &dados);

    // Appends the field's expression (if any) to the select list being built: the first after
    // "SELECT ", each later one after a comma and a line break. True when one was appended.
    static bool montarCampoLayout(QString &selecao, const Campo &campo, const Query &dados);
    static bool montarCampoLayoutReduzido(QString &selecao, const Campo &campo, const Query &dados);

    // The outer statement over the data query; "SELECT NULL LINHA FROM (...)" when no field gave
    // an expression.
    static QString consultaExterna(const QString &selecao, const QString &sqlDados);

    // Line mode: one line per record per row, in record order; each trimmed of blanks and control
    // characters at both ends. The outer query must be open.
    static QStringList linhas(const Query &externa);
    // One-string mode: every column of every row joined as it is; columns whose name holds
    // "UNICODE" are decoded from hexadecimal UTF-16LE first, then written as every text value of
    // the label is (dadoImpressoraTexto).
    static QString textoUnico(const Query &externa);
    // A value as it goes into a line of printer commands: control characters as blanks, the
    // backslash and the double quote escaped with a backslash. The builders' text expressions do
    // the same in the statement.
    static QString dadoImpressoraTexto(const QString &valor);

    // A column's group: its name up to the first "_" (records share an alias; a database that
    // renames repeated names adds "_1", "_2" ...).
    static QString grupoColuna(const QString &nome);
    // Trims characters up to the blank (control characters included) at both ends.
    static QString aparar(const QString &texto);
};

} // namespace zorla

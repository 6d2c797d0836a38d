#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zorla {

// A new-format label template cut once into its literal text and the markers the label query's
// columns fill, each marker knowing where in the ZPL it stands, so that a value can only ever
// print as the text it holds:
//
// - In a field's data (^FD, ^FV) the value goes through the printer's own escape (^FH): every
//   command prefix ("^", "~", and those chosen by ^CC/^CT), the escape character itself and every
//   control character become the escape character and two hexadecimal digits. A field without
//   ^FH gets one just before its ^FD, with an escape character its own data does not use, and
//   only on a label whose values need it; a field that carries ^FH keeps its own character.
//   Under a ^CI of several bytes a character the bytes above 127 are escaped too, so none can be
//   read together with the prefix after it. In a Code 128 field (^BC, modes other than A) ">" is written "><", so the bar code
//   encodes the same characters the value holds.
// - Anywhere else (a command's parameters, text between commands, a comment) a value takes only
//   what is valid there: a number in a position, size or quantity, letters and digits in other
//   parameters, no value at all where it would choose a code page or a prefix, never a prefix or
//   a control character. Anything else refuses the whole label with the operator's message naming
//   the column.
//
// The template's own text is copied exactly as stored; the only bytes ever added are the ^FH
// commands above.
//
// Which markers count: a column's marker is filled when the template holds it in the column's
// own letter case; once it does, copies in any other case are filled too. "<<UNICODE col>>" takes
// the column's hexadecimal UTF-16LE text decoded. Where two markers could start at the same place
// the earlier column wins, and a column's plain marker before its UNICODE one. A value holding
// "<<", ">>" or another column's marker lands in the text as it is: nothing is searched again.
class PreenchimentoZpl
{
public:
    // idLayout: the layout's id as the messages write it.
    PreenchimentoZpl(const QString &modelo, const QStringList &colunas, const QString &idLayout);

    // The template as cut for these columns, kept per thread for the last few templates: a print
    // cuts the same layout's template again and again (several times a second on a weighing
    // line), and equal inputs cut to an equal result.
    static std::shared_ptr<const PreenchimentoZpl> cortado(const QString &modelo, const QStringList &colunas,
                                                           const QString &idLayout);

    // The label for one row: valores[i] is column i's text. Throws Falha when a value does not
    // fit where its marker stands.
    QString preencher(const QStringList &valores) const;

private:
    enum class Contexto {
        Dados,      // field data: escaped with ^FH
        Numero,     // a numeric parameter: digits only
        Decimal,    // a numeric parameter with a decimal point (^BY ratio)
        ComSinal,   // a numeric parameter that may be negative
        Parametro,  // any other parameter: letters, digits, blanks, "." "+" "-"
        SemValor,   // a parameter that changes how the rest is read (^CI, ^CC, ^FH, ...)
        Texto       // between commands, or in a comment: anything but prefixes and control characters
    };
    struct Pedaco
    {
        QString literal;         // literal text (coluna < 0 and fh < 0)
        int coluna = -1;         // marker of this column
        bool unicode = false;
        Contexto contexto = Contexto::Texto;
        QString comando;         // "^PQ": where the marker stands, for the message
        int parametro = 0;       // 1-based parameter of that command
        int dados = -1;          // Dados: index of its ^FD in m_fds
        int fh = -1;             // a slot where ^FH may go: index in m_fds
    };
    struct DadosCampo
    {
        QChar escape;            // the ^FH character for this ^FD's values
        bool inserir = false;    // the field has no ^FH of its own: one goes into the slot
        QChar prefixo = u'^';    // the format prefix in force at the slot
        bool multibyte = false;  // a ^CI of several bytes a character in force
        bool codigo128 = false;  // a ^BC field whose data reads ">" as an invocation code
    };

    static Pedaco literal(const QString &texto);
    QString valorDaColuna(const Pedaco &p, const QStringList &valores) const;
    void verificar(const Pedaco &p, const QString &valor) const;

    QList<Pedaco> m_pedacos;
    QList<DadosCampo> m_fds;
    QStringList m_colunas;
    QString m_idLayout;
    QString m_prefixos; // every prefix character the template chose, for the Texto check
};

} // namespace zorla

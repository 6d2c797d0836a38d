#pragma once

#include <QString>
#include <QStringList>

// One ZPL command as the printer reads it: prefix ('^' format, '~' control), the two-letter
// name (upper case; for fonts the second letter is the font name, as in "A0" or "A@"), its
// comma-separated parameters, and where it stood in the text (line and column from 1), so a
// command the preview cannot draw can be pointed at.
class ComandoZpl
{
public:
    QChar prefixo;
    QString nome;
    QStringList parametros;
    // Field data (^FD) and comments (^FX): the whole text after the name, commas included,
    // decoded with the character set in force (^CI).
    QString dados;
    int linha = 0;
    int coluna = 0;

    // "^FO" or "~JA".
    QString codigo() const { return prefixo + nome; }
    // Parameter i trimmed, or empty when the command has fewer.
    QString parametro(int i) const;
    // ZPL's positions and sizes go up to 32000 dots: a larger number (or a smaller negative one)
    // is read as that limit, so nothing computed from a parameter can overflow.
    static constexpr int kLimite = 32000;
    // Parameter i as an integer within the limit, or padrao when it is missing or not a number.
    int inteiro(int i, int padrao) const;
    // The same without the limit (quantities such as ^PQ go to 99,999,999).
    qlonglong inteiroLongo(int i, qlonglong padrao) const;
    double decimal(int i, double padrao) const;
    // First character of parameter i in upper case, or padrao when it is missing.
    QChar letra(int i, QChar padrao) const;
};

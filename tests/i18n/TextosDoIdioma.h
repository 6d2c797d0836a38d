#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zorla::test {

// What a user may read on a station set to one language: a translation of that language's
// catalogue (placeholders filled with what is itself acceptable), Qt's own month and day names in
// that language (the calendars), data the test's plant holds in the database, numbers, dates and codes (any word with a digit, up to two capital letters: "A",
// "EX", "NR"). Anything else (a Portuguese source text left untranslated, a text never marked) is
// reported back.
class TextosDoIdioma
{
public:
    // idioma: "es" or "en", the catalogue translations/zorla_<idioma>.ts; `erro` is filled when it
    // cannot be read.
    TextosDoIdioma(const QString &idioma, QString *erro);

    void acrescentarDados(const QStringList &valores);

    // Empty when a widget's text (one caption, title, header, cell) is acceptable; otherwise what
    // is left of it once data and numbers are taken away.
    QString foraDoCatalogo(const QString &texto) const;
    // A printed page as pdftotext -layout gives it: translations (a long one may wrap onto the
    // next line), data and numbers are taken away, a placeholder standing only for what was taken
    // away; each stretch of a line that still holds letters comes back as
    // "line n: "the line" (left: "what is left")".
    QStringList foraDoCatalogoNaPagina(const QString &pagina) const;

    // A caption as the user reads it: accelerators gone ("&&" is a real "&"), white space folded.
    static QString comoSeLe(const QString &texto);

private:
    bool aceito(const QString &texto, int profundidade) const;
    QString resto(const QString &texto) const;
    static QRegularExpression alternativas(QList<QString> padroes, const QString &definicoes = QString());

    QSet<QString> m_traducoes;
    QList<QRegularExpression> m_comMarcadores; // translations with %1.. as whole-text patterns
    QStringList m_fixasNaPagina;               // translations without placeholders, white space as \s+
    QStringList m_traducoesComMarcadores;      // the others, as read
    QSet<QString> m_dados;
    QRegularExpression m_tirarDados;
    QRegularExpression m_tirarFixasEDadosNaPagina;
    QRegularExpression m_tirarComMarcadoresNaPagina;
};

} // namespace zorla::test

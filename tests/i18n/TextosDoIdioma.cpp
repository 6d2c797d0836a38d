#include "TextosDoIdioma.h"

#include "CatalogoTraducao.h"

#include <QLocale>

#include <algorithm>

namespace zorla::test {

namespace {

const QRegularExpression marcador(QStringLiteral("%L?\\d+"));

// Letters a pattern holds outside its placeholders: a translation that is only "%1" or "%1:"
// would pass anything.
int letrasFixas(QString texto)
{
    texto.remove(marcador);
    return int(std::count_if(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetter(); }));
}

// What stands where something was taken away from a printed page.
const QChar kTirado(0x2);

// Literal text as a pattern; on a page any white space (a line break of a wrapped text too).
QString literal(const QString &texto, bool naPagina)
{
    if (!naPagina)
        return QRegularExpression::escape(texto);
    QStringList partes;
    for (const QString &palavra : texto.split(u' '))
        partes << QRegularExpression::escape(palavra);
    // Spaces at either end stay, as the white space before or after a placeholder.
    return partes.join(QStringLiteral("\\s+"));
}

// A text as a pattern, each placeholder standing for `lacuna`.
QString comoPadrao(const QString &texto, bool naPagina, const QString &lacuna)
{
    QString padrao;
    qsizetype de = 0;
    for (const auto &m : marcador.globalMatch(texto)) {
        padrao += literal(texto.mid(de, m.capturedStart() - de), naPagina) + lacuna;
        de = m.capturedEnd();
    }
    return padrao + literal(texto.mid(de), naPagina);
}

// Numbers, dates, times and codes: any word with a digit; short capital codes.
const QString kCodigo = QStringLiteral("(?<![\\p{L}\\d])(?:[\\p{L}\\d]*\\d[\\p{L}\\d]*|\\p{Lu}{1,2})(?![\\p{L}\\d])");

const QRegularExpression &codigos()
{
    static const QRegularExpression re(kCodigo, QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Each match replaced by kTirado and the line breaks it held, so lines keep their numbers.
void tirar(QString &texto, const QRegularExpression &re)
{
    QString saida;
    qsizetype de = 0;
    for (const auto &m : re.globalMatch(texto)) {
        saida += texto.mid(de, m.capturedStart() - de) + kTirado + QString(m.captured().count(u'\n'), u'\n');
        de = m.capturedEnd();
    }
    texto = saida + texto.mid(de);
}

} // namespace

QString TextosDoIdioma::comoSeLe(const QString &texto)
{
    QString s = texto;
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s.simplified();
}

TextosDoIdioma::TextosDoIdioma(const QString &idioma, QString *erro)
{
    for (const MensagemCatalogo &m : lerCatalogo(caminhoCatalogo(idioma), erro)) {
        if (m.inacabada || m.traducao.isEmpty())
            continue;
        const QString t = comoSeLe(m.traducao);
        m_traducoes << t;
        if (letrasFixas(t) < 2)
            continue;
        if (!t.contains(marcador)) {
            m_fixasNaPagina << literal(t, true);
            continue;
        }
        m_comMarcadores << QRegularExpression(QStringLiteral("\\A") + comoPadrao(t, false, QStringLiteral("(.+?)")) + QStringLiteral("\\z"),
                                              QRegularExpression::UseUnicodePropertiesOption);
        m_traducoesComMarcadores << t;
    }
    const QLocale doIdioma(idioma);
    for (const auto formato : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
        for (int mes = 1; mes <= 12; ++mes)
            m_traducoes << doIdioma.monthName(mes, formato) << doIdioma.standaloneMonthName(mes, formato);
        for (int dia = 1; dia <= 7; ++dia)
            m_traducoes << doIdioma.dayName(dia, formato) << doIdioma.standaloneDayName(dia, formato);
    }
    acrescentarDados({});
}

QRegularExpression TextosDoIdioma::alternativas(QList<QString> padroes, const QString &definicoes)
{
    // Longest first, so "Peso Bruto" goes before "Peso"; whole words only.
    std::sort(padroes.begin(), padroes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    padroes.removeAll(QString());
    if (padroes.isEmpty())
        return QRegularExpression(QStringLiteral("(?!)"));
    QRegularExpression re(definicoes + QStringLiteral("(?<![\\p{L}\\d])(?:") + padroes.join(u'|') + QStringLiteral(")(?![\\p{L}\\d])"),
                          QRegularExpression::UseUnicodePropertiesOption);
    if (!re.isValid())
        qFatal("pattern of the catalogue's texts: %s", qPrintable(re.errorString()));
    return re;
}

void TextosDoIdioma::acrescentarDados(const QStringList &valores)
{
    for (const QString &v : valores)
        if (!v.simplified().isEmpty())
            m_dados << v.simplified();
    QStringList dados, dadosNaPagina;
    for (const QString &d : std::as_const(m_dados)) {
        dados << literal(d, false);
        dadosNaPagina << literal(d, true);
    }
    m_tirarDados = alternativas(dados);
    m_tirarFixasEDadosNaPagina = alternativas(m_fixasNaPagina + dadosNaPagina);
    // On a page a placeholder stands for a run of what is taken away anyway: numbers, codes, data,
    // and once they are gone, translations.
    std::sort(dadosNaPagina.begin(), dadosNaPagina.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QString unidade = QStringLiteral("(?:\\x02|") + kCodigo
                            + (dadosNaPagina.isEmpty() ? QString() : QStringLiteral("|(?<![\\p{L}\\d])(?:") + dadosNaPagina.join(u'|')
                                                                         + QStringLiteral(")(?![\\p{L}\\d])"))
                            + QStringLiteral(")");
    QStringList comMarcadores;
    for (const QString &t : std::as_const(m_traducoesComMarcadores))
        comMarcadores << comoPadrao(t, true, QStringLiteral("(?&lacuna)"));
    // The run is defined once and called from every placeholder: written out in each, the
    // pattern grows past what the engine takes.
    m_tirarComMarcadoresNaPagina = alternativas(comMarcadores, QStringLiteral("(?(DEFINE)(?<lacuna>") + unidade
                                                                   + QStringLiteral("(?:[ \\t]*") + unidade + QStringLiteral(")*))"));
}

QString TextosDoIdioma::resto(const QString &texto) const
{
    QString s = texto;
    s.replace(m_tirarDados, QStringLiteral(" "));
    s.replace(codigos(), QStringLiteral(" "));
    static const QRegularExpression semLetras(QStringLiteral("\\A[^\\p{L}]*\\z"), QRegularExpression::UseUnicodePropertiesOption);
    return semLetras.match(s).hasMatch() ? QString() : s.simplified();
}

bool TextosDoIdioma::aceito(const QString &texto, int profundidade) const
{
    if (texto.isEmpty() || m_traducoes.contains(texto) || m_dados.contains(texto) || resto(texto).isEmpty())
        return true;
    if (profundidade > 2)
        return false;
    for (const QRegularExpression &p : m_comMarcadores) {
        const QRegularExpressionMatch m = p.match(texto);
        if (!m.hasMatch())
            continue;
        bool todos = true;
        for (int i = 1; i <= m.lastCapturedIndex() && todos; ++i)
            todos = aceito(m.captured(i).trimmed(), profundidade + 1);
        if (todos)
            return true;
    }
    return false;
}

QString TextosDoIdioma::foraDoCatalogo(const QString &texto) const
{
    const QString t = comoSeLe(texto);
    if (aceito(t, 0))
        return QString();
    const QString r = resto(t);
    return r.isEmpty() ? t : r;
}

QStringList TextosDoIdioma::foraDoCatalogoNaPagina(const QString &texto) const
{
    // pdftotext keeps the font's ligatures ("ﬁ"); the catalogue has the letters.
    QString pagina = texto;
    for (const auto &[ligadura, letras] : {std::pair{u"\uFB00", u"ff"}, std::pair{u"\uFB01", u"fi"}, std::pair{u"\uFB02", u"fl"},
                                           std::pair{u"\uFB03", u"ffi"}, std::pair{u"\uFB04", u"ffl"}})
        pagina.replace(QString::fromUtf16(ligadura), QString::fromUtf16(letras));
    // Translations with placeholders first, while a data word such as "SIF" in their fixed part is
    // still there; then the other translations and data, longest first; numbers and codes; and
    // the translations whose placeholders stood for translations.
    QString s = pagina;
    tirar(s, m_tirarComMarcadoresNaPagina);
    tirar(s, m_tirarFixasEDadosNaPagina);
    tirar(s, codigos());
    for (int vez = 0; vez < 2; ++vez)
        tirar(s, m_tirarComMarcadoresNaPagina);

    static const QRegularExpression colunas(QStringLiteral("\\s{2,}"));
    static const QRegularExpression letra(QStringLiteral("\\p{L}"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList linhas = s.split(u'\n');
    const QStringList originais = pagina.split(u'\n');
    QStringList fora;
    for (int i = 0; i < linhas.size(); ++i)
        for (QString trecho : linhas.at(i).split(colunas, Qt::SkipEmptyParts))
            if (trecho.contains(letra))
                fora << QStringLiteral("line %1: \"%2\" (left: \"%3\")")
                            .arg(i + 1)
                            .arg(originais.value(i).simplified(), trecho.replace(kTirado, QStringLiteral("…")).simplified());
    return fora;
}

} // namespace zorla::test

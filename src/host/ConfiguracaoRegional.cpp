/*
 * Chooses a locale from a name and swaps it in as the process default, remembering the earlier one
 * for restaurar or the destructor.
 */
#include "host/ConfiguracaoRegional.h"

namespace zorla {

ConfiguracaoRegional::~ConfiguracaoRegional()
{
    restaurar();
}

QLocale ConfiguracaoRegional::daPlanta(const QString &parametroLocale)
{
    const QString nome = parametroLocale.trimmed();
    if (nome.isEmpty())
        return padraoDaPlanta();
    const QLocale l(nome);
    // An unknown name gives Qt's "C" locale, which no plant runs with.
    if (l.language() == QLocale::C && nome.compare(QLatin1String("C"), Qt::CaseInsensitive) != 0)
        return padraoDaPlanta();
    return l;
}

void ConfiguracaoRegional::aplicar(const QLocale &locale)
{
    // Saved on the first call only: applying pt_BR and then es_AR must not record pt_BR as the
    // earlier locale.
    if (!m_anterior)
        m_anterior = QLocale();
    QLocale::setDefault(locale);
}

void ConfiguracaoRegional::restaurar()
{
    if (!m_anterior)
        return;
    QLocale::setDefault(*m_anterior);
    m_anterior.reset();
}

} // namespace zorla

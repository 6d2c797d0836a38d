#include "host/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

namespace zorla {

LanguageDispatcher::LanguageDispatcher(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

LanguageDispatcher::~LanguageDispatcher()
{
    removeTranslator();
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

QString LanguageDispatcher::resourcePath(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral(":/i18n/zorla_es.qm");
    case English: return QStringLiteral(":/i18n/zorla_en.qm");
    default: return QString();
    }
}

int LanguageDispatcher::languageFromParameter(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : Portuguese;
}

void LanguageDispatcher::removeTranslator()
{
    if (m_translator) {
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_installed = false;
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    removeTranslator();
    m_language = language;
    const QString path = resourcePath(language);
    if (!path.isEmpty() && QFile::exists(path) && QCoreApplication::instance()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(path) && QCoreApplication::installTranslator(translator.get())) {
            m_translator = std::move(translator);
            m_installed = true;
        }
    }
    emit activeLanguageChanged(m_language);
}

} // namespace zorla

/*
 * Switches the language of the application's texts by swapping two translators, one with Qt's
 * catalogue and one with the module's. setActiveLanguage drops the old pair, loads what it finds
 * for the new language and then announces the change. A missing catalogue is no error: the
 * language still becomes active and its texts stay untranslated. The static helpers map a language
 * number to names, codes, paths and locales, with Portuguese for unknown numbers.
 */
#include "host/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace zorla {

namespace {
// Shared by the whole process, so localeDoIdiomaAtivo can answer without a dispatcher at hand; the
// destructor sets it back to Portuguese.
int idiomaAtivo = LanguageDispatcher::Portuguese;
}

LanguageDispatcher::LanguageDispatcher(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

LanguageDispatcher::~LanguageDispatcher()
{
    removeTranslator();
    idiomaAtivo = Portuguese;
}

QLocale LanguageDispatcher::localeDoIdiomaAtivo()
{
    return qtLocale(idiomaAtivo);
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

QString LanguageDispatcher::serverCode(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("es");
    case English: return QStringLiteral("en");
    default: return QStringLiteral("pt");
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

// Only the parsing is settled here: " 3 " gives 3 and "abc" gives 1, but "7" comes back as 7 and
// is brought into range by setActiveLanguage.
int LanguageDispatcher::languageFromParameter(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : Portuguese;
}

QLocale LanguageDispatcher::qtLocale(int language)
{
    switch (language) {
    case Spanish: return QLocale(QLocale::Spanish);
    case English: return QLocale(QLocale::English);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

QString LanguageDispatcher::qtTranslationsPath()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void LanguageDispatcher::removeTranslator()
{
    for (auto *t : {&m_translator, &m_qtTranslator}) {
        // Each translator is taken out of the application before it is destroyed; without an
        // application there is nothing to take it out of.
        if (*t && QCoreApplication::instance())
            QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
    m_installed = false;
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    // Goes first so that a language with no catalogue does not keep showing the previous one's
    // texts.
    removeTranslator();
    m_language = language;
    idiomaAtivo = language;
    // Qt's catalogue first: the translator installed last is asked first, and the module's own
    // texts are never Qt's.
    if (QCoreApplication::instance()) {
        auto qt = std::make_unique<QTranslator>();
        // The translator is kept only if it both loads and installs; otherwise the local pointer
        // frees it and qtTranslatorInstalled stays false.
        if (qt->load(qtLocale(language), QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsPath())
            && QCoreApplication::installTranslator(qt.get()))
            m_qtTranslator = std::move(qt);
    }
    const QString path = resourcePath(language);
    // Portuguese has an empty path, so it installs nothing here and translatorInstalled stays
    // false.
    if (!path.isEmpty() && QFile::exists(path) && QCoreApplication::instance()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(path) && QCoreApplication::installTranslator(translator.get())) {
            m_translator = std::move(translator);
            m_installed = true;
        }
    }
    // Emitted last, when the translators are in place, so a slot can already fetch texts in the
    // new language. It also fires when the same language is set again.
    emit activeLanguageChanged(m_language);
}

} // namespace zorla

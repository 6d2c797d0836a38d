#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace zorla {

// The module's language switch (component siLangDispatcher_Main of the data module). Portuguese
// is the source language of every text; Spanish and English come from the translation resources
// ":/i18n/zorla_es.qm" and ":/i18n/zorla_en.qm" when the build carries them. The translator is
// installed into the host's application object, so every widget of the module receives the
// LanguageChange event.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    int activeLanguage() const { return m_language; }
    // Numbers outside 1..3 fall back to Portuguese, the language every text is written in.
    void setActiveLanguage(int language);
    // True when a translation file was found and installed for the active language.
    bool translatorInstalled() const { return m_installed; }

    static QString languageName(int language);
    static QString resourcePath(int language);

    // The language the host asked for in its "LANGUAGE" parameter: 1 when absent or not a whole number.
    static int languageFromParameter(const QString &value);

signals:
    void activeLanguageChanged(int language);

private:
    void removeTranslator();

    int m_language = Portuguese;
    bool m_installed = false;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace zorla

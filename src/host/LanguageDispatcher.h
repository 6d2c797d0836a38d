#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace zorla {

// The module's language switch (component siLangDispatcher_Main of the data module). Portuguese
// is the source language of every text; Spanish and English come from the translation resources
// ":/i18n/zorla_es.qm" and ":/i18n/zorla_en.qm" when the build carries them. Qt's own texts
// (standard buttons, the file and print dialogs) come from Qt's catalogue of the same language in
// Qt's translations folder (qt_pt_BR, qt_es, qt_en), since Qt speaks English by itself. Both
// translators are installed into the host's application object, so every widget of the module
// receives the LanguageChange event; they are removed when the dispatcher goes (LibExit).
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
    // True when Qt's own catalogue of the active language was found and installed.
    bool qtTranslatorInstalled() const { return m_qtTranslator != nullptr; }

    static QString languageName(int language);
    // The code the ERP's routines read from the session setting zorla.idioma: "pt", "es", "en".
    static QString serverCode(int language);
    static QString resourcePath(int language);
    // The locale whose Qt catalogue speaks the language: pt_BR, es, en.
    static QLocale qtLocale(int language);
    // The language of the dispatcher that set one last (Portuguese when none is alive): Qt's own
    // names in a widget (the calendar's months and days) speak it, while numbers and dates keep
    // the plant's formats.
    static QLocale localeDoIdiomaAtivo();
    // Where Qt's catalogues are looked for: Qt's own translations folder.
    static QString qtTranslationsPath();

    // The language the host asked for in its "LANGUAGE" parameter: 1 when absent or not a whole number.
    static int languageFromParameter(const QString &value);

signals:
    void activeLanguageChanged(int language);

private:
    void removeTranslator();

    int m_language = Portuguese;
    bool m_installed = false;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace zorla

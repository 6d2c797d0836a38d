#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace zorla {

// The plant's regional settings: the number and date formats every text of the module is read
// and written in (decimal comma, day-first dates at a Brazilian plant). They are the plant's, not
// the workstation's: the station may run under any locale, or one the machine never generated, and
// still shows "125,500". So they are built from Qt's own locale data, which needs no locale of the
// operating system.
//
// Where they come from: the host's connection parameter "LOCALE" (a locale name such as "pt_BR" or
// "es_AR"), when the host hands one over; otherwise the plant's default, pt_BR. The module's
// language does not change them: a Spanish-speaking operator at a Brazilian plant still types
// weights with a comma.
//
// The formats are the default locale of the host's process while the module is synchronised
// (Qt has one default locale per process); the one that was there before comes back when the
// data module is freed at LibExit.
class ConfiguracaoRegional
{
public:
    ConfiguracaoRegional() = default;
    ~ConfiguracaoRegional();
    ConfiguracaoRegional(const ConfiguracaoRegional &) = delete;
    ConfiguracaoRegional &operator=(const ConfiguracaoRegional &) = delete;

    static QLocale padraoDaPlanta() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
    // The locale named by the "LOCALE" parameter; the plant's default when it is empty or names no
    // locale Qt knows.
    static QLocale daPlanta(const QString &parametroLocale);

    // Makes the locale the module's formats (the process's default locale).
    void aplicar(const QLocale &locale);
    // Gives the process back the default locale it had before the first aplicar.
    void restaurar();

private:
    std::optional<QLocale> m_anterior;
};

} // namespace zorla

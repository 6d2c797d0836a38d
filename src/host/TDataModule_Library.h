#pragma once

#include "db/Connection.h"
#include "host/ConfiguracaoRegional.h"

#include <QObject>

#include <memory>
#include <optional>

namespace zorla {

class LanguageDispatcher;

// The module's data module: owns the connection "Data_Base" (Database1) that every query of the
// module runs on, the language dispatcher and the plant's regional settings. Normally Database1 borrows the host's session
// (DBSync); only when a statement needs a session before any hand-over does Database1 open one of
// its own, from the libpq environment of the process (PGHOST, PGSERVICE, PGPASSFILE: the
// deployment settings) and its parameter list, and then prepares it in Database1AfterConnect.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    Connection &Database1() { return *m_database1; }
    LanguageDispatcher *siLangDispatcher_Main() const { return m_language; }
    // The plant's number and date formats; the process gets its own back when the data module goes.
    ConfiguracaoRegional &configuracaoRegional() { return *m_regional; }

    // The session's current company: pkg_zorla.set_empresa on Database1.
    void SetEmpresa(double codigoEmpresa);

    // Tells the session on Database1 the station's language (the session setting zorla.idioma),
    // so the ERP's failure texts come in it. DBSync calls it when it takes the host's session; a
    // session opened or re-established later gets it with its formats and company.
    void InformarIdiomaSessao();

    // Application role, session formats, company and language on a session Database1 opened by
    // itself.
    // Never runs for an adopted session.
    void Database1AfterConnect(Connection &connection);

    // The role an own session takes on; members of it get the ERP's grants. No role password:
    // membership of the operator's login role is what grants it.
    static QString applicationRole() { return QStringLiteral("zorla_user"); }

private:
    void informarIdioma(Connection &connection);

    std::unique_ptr<ConfiguracaoRegional> m_regional;
    std::unique_ptr<Connection> m_database1;
    LanguageDispatcher *m_language;
    // The company SetEmpresa last made current; until then the hand-over's "DEFAULT COMPANY".
    std::optional<double> m_empresa;
};

} // namespace zorla

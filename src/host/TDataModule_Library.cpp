#include "host/TDataModule_Library.h"

#include "db/Query.h"
#include "host/LanguageDispatcher.h"

#include <QLocale>

namespace zorla {

namespace {

// "DEFAULT COMPANY" as a number; 1 when absent or not a number.
double companyFromParameter(const QString &value)
{
    bool ok = false;
    const QString t = value.trimmed();
    double n = t.toDouble(&ok);
    if (!ok)
        n = QLocale().toDouble(t, &ok);
    return ok ? n : 1.0;
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent),
      m_regional(std::make_unique<ConfiguracaoRegional>()),
      m_database1(std::make_unique<Connection>(Connection::defaultName())),
      m_language(new LanguageDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    m_database1->setAfterConnect([this](Connection &c) { Database1AfterConnect(c); });
    // A borrowed session re-established after a loss is a new server session: it gets the formats,
    // the company and the language the host's session had (an own one gets them from
    // Database1AfterConnect).
    m_database1->definirRestauracao(QStringLiteral("formatos e empresa"), [this](Connection &c) {
        if (!c.isAdopted())
            return;
        c.execute(QStringLiteral("CALL zorla.set_nls_parameters()"));
        Query q(c);
        q.setSql(QStringLiteral("CALL pkg_zorla.set_empresa(:empresa)"));
        q.setParam(QStringLiteral("empresa"),
                   m_empresa ? *m_empresa : companyFromParameter(c.param(QStringLiteral("DEFAULT COMPANY"))));
        q.exec();
        informarIdioma(c);
    });
}

TDataModule_Library::~TDataModule_Library()
{
    // Closes the module's datasets and its own session, if any; a borrowed session is only
    // forgotten, the host closes it.
    m_database1->close();
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    Query q(*m_database1);
    q.setSql(QStringLiteral("CALL pkg_zorla.set_empresa(:empresa)"));
    q.setParam(QStringLiteral("empresa"), codigoEmpresa);
    q.exec();
    m_empresa = codigoEmpresa;
}

void TDataModule_Library::InformarIdiomaSessao()
{
    informarIdioma(*m_database1);
}

void TDataModule_Library::informarIdioma(Connection &connection)
{
    // For the whole session (is_local false); callers run it outside any transaction, since a
    // rollback would take the setting back with it.
    Query q(connection);
    q.setSql(QStringLiteral("select set_config('zorla.idioma', :idioma, false)"));
    q.setParam(QStringLiteral("idioma"), LanguageDispatcher::serverCode(m_language->activeLanguage()));
    q.open();
}

void TDataModule_Library::Database1AfterConnect(Connection &connection)
{
    // Each its own statement, in this order: the grants come with the role, the formats and the
    // company are set in the session the role is active in.
    connection.execute(QStringLiteral("SET ROLE ") + applicationRole());
    connection.execute(QStringLiteral("CALL zorla.set_nls_parameters()"));
    Query q(connection);
    q.setSql(QStringLiteral("CALL pkg_zorla.set_empresa(:empresa)"));
    q.setParam(QStringLiteral("empresa"), companyFromParameter(connection.param(QStringLiteral("DEFAULT COMPANY"))));
    q.exec();
    informarIdioma(connection);
}

} // namespace zorla

/*
 * Turns a described failure into two texts: the user's, asked of the database function
 * pkg_erro.mensagem_erro, and the technical one, built locally from the failure's fields. It also
 * records and clears the accounting inconsistencies. Each query runs on the connection passed in,
 * or on the default named one when that is null. mensagemErro lets query failures out, while
 * mensagemUsuario catches them and falls back to the failure's own text.
 */
#include "errors/TraducaoErro.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "errors/Guard.h"

namespace zorla {

namespace {
Connection &conexao(Connection *c)
{
    return c ? *c : Connection::named(Connection::defaultName());
}
} // namespace

bool TraducaoErro::ehContabilizacaoOnline(const QString &textoBruto)
{
    return textoBruto.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive);
}

QString TraducaoErro::mensagemErro(const QString &textoBruto, Connection *connection)
{
    Query q(conexao(connection));
    q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1) as mensagem"));
    q.setParam(QStringLiteral("1"), textoBruto);
    q.open();
    return q.fieldByName(QStringLiteral("mensagem")).toString();
}

QString TraducaoErro::mensagemErro(const DescricaoFalha &falha, Connection *connection)
{
    // Without a session the ERP cannot be asked; the lost session's text is the module's own.
    if (falha.sessaoPerdida)
        return falha.textoBruto;
    // Without a state the one-argument form is called, so the database function is not handed an
    // empty state.
    if (falha.sqlState.isEmpty())
        return mensagemErro(falha.textoBruto, connection);
    Query q(conexao(connection));
    q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1, :2) as mensagem"));
    q.setParam(QStringLiteral("1"), falha.textoBruto);
    q.setParam(QStringLiteral("2"), falha.sqlState);
    q.open();
    return q.fieldByName(QStringLiteral("mensagem")).toString();
}

void TraducaoErro::gravarInconsistencias(const QString &detalhe, Connection *connection)
{
    Query q(conexao(connection));
    q.setSql(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia(:detalhe)"));
    // An empty detail goes out as an invalid QVariant, so that no detail is not sent as an empty
    // text.
    q.setParam(QStringLiteral("detalhe"), detalhe.isEmpty() ? QVariant() : QVariant(detalhe));
    q.exec();
}

void TraducaoErro::zerarInconsistencias(Connection *connection)
{
    Query q(conexao(connection));
    // Both steps travel as one block: if the CALL raises an error, the DELETE does not run.
    q.setSql(QStringLiteral("DO $$ BEGIN "
                            "CALL pkg_inconsistencia_contabil.zera_inconsistencia(); "
                            "DELETE FROM zorla_fis.inconsistencia_contabilizacao; "
                            "END $$"));
    q.exec();
}

QString TraducaoErro::mensagemTecnica(const DescricaoFalha &falha)
{
    QString t = falha.textoBruto;
    auto linha = [&t](const char *rotulo, const QString &valor) {
        // Blank fields leave no line. A raw text "falha x" with state "23502" and nothing else
        // gives "falha x", then "SQLSTATE: 23502".
        if (!valor.trimmed().isEmpty())
            t += QLatin1Char('\n') + QLatin1String(rotulo) + QStringLiteral(": ") + valor.trimmed();
    };
    linha("SQLSTATE", falha.sqlState);
    linha("Detalhe", falha.detalhe);
    linha("Dica", falha.dica);
    linha("Contexto", falha.contexto);
    linha("Comando", falha.comando);
    return t;
}

QString TraducaoErro::informacoesTecnicas(const QString &mensagemExibida, const QString &mensagemTecnica)
{
    const QString fim = QStringLiteral("\n");
    return QStringLiteral("****** Mensagem Exibida ******") + fim + mensagemExibida + fim + fim
           + QStringLiteral("****** Mensagem Técnica ******") + fim + mensagemTecnica + fim;
}

QString TraducaoErro::mensagemUsuario(std::exception_ptr falha, Connection *connection)
{
    const DescricaoFalha d = DescricaoFalha::de(falha);
    try {
        const QString t = mensagemErro(d, connection);
        // A blank answer counts as none, so the operator is not left with an empty message.
        if (!t.trimmed().isEmpty())
            return t;
    } catch (...) {
        // the session itself is gone: the server's own text is all there is
    }
    if (!d.textoBruto.isEmpty())
        return d.textoBruto;
    try {
        // An exception_ptr shows its type only when rethrown. DbError is caught first to use its
        // message(); other types go through Guard::rawText.
        std::rethrow_exception(falha);
    } catch (const DbError &e) {
        return e.message();
    } catch (...) {
        return Guard::rawText(falha);
    }
}

} // namespace zorla

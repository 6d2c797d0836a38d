#pragma once

#include <exception>

#include <QString>

namespace zorla {

class Connection;
struct DescricaoFalha;

// The database side of failure presentation: the ERP turns a raw failure text into the user's
// text, and records/clears the online accounting's inconsistencies. No windows here.
class TraducaoErro
{
public:
    // Failures of the online accounting integration carry this tag somewhere in their text.
    static bool ehContabilizacaoOnline(const QString &textoBruto);

    // The ERP's text for a raw failure text (may span several lines). Server errors come back in
    // the plant's words, read from their text.
    static QString mensagemErro(const QString &textoBruto, Connection *connection = nullptr);
    // The same for a failure whose SQLSTATE is known: the ERP then also recognises server errors
    // by their state, whatever language the server spoke.
    static QString mensagemErro(const DescricaoFalha &falha, Connection *connection = nullptr);
    // What the operator reads for a failure of an action: the ERP's text, or the server's own
    // text when the ERP cannot be asked (the session itself is gone).
    static QString mensagemUsuario(std::exception_ptr falha, Connection *connection = nullptr);

    // Records the inconsistencies of a failed accounting step in the inconsistency table. The
    // accounting routines carry them in the failure's detail, because the failure undoes what
    // they noted in the session; with no detail, what the session still holds is recorded.
    static void gravarInconsistencias(const QString &detalhe = QString(), Connection *connection = nullptr);
    // Resets the package's noted list and deletes the session's inconsistency rows.
    static void zerarInconsistencias(Connection *connection = nullptr);

    // The technical text kept for support: the raw text, then the server's fields that are set
    // (SQLSTATE, detail, hint, context, statement), one per line.
    static QString mensagemTecnica(const DescricaoFalha &falha);

    // What "Copiar informações técnicas" puts on the clipboard: five lines, each ended by a break.
    static QString informacoesTecnicas(const QString &mensagemExibida, const QString &mensagemTecnica);
};

} // namespace zorla

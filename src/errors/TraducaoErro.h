#pragma once

#include <QString>

namespace zorla {

class Connection;

// The database side of failure presentation: the ERP turns a raw failure text into the user's
// text, and records/clears the online accounting's inconsistencies. No windows here.
class TraducaoErro
{
public:
    // Failures of the online accounting integration carry this tag somewhere in their text.
    static bool ehContabilizacaoOnline(const QString &textoBruto);

    // The ERP's text for a raw failure text (may span several lines).
    static QString mensagemErro(const QString &textoBruto, Connection *connection = nullptr);

    // Moves the inconsistencies noted by the failed accounting step into the inconsistency table.
    static void gravarInconsistencias(Connection *connection = nullptr);
    // Resets the package's noted list and deletes the session's inconsistency rows.
    static void zerarInconsistencias(Connection *connection = nullptr);

    // What "Copiar informações técnicas" puts on the clipboard: five lines, each ended by a break.
    static QString informacoesTecnicas(const QString &mensagemExibida, const QString &mensagemTecnica);
};

} // namespace zorla

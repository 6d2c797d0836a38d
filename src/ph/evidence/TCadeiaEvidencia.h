#pragma once

#include <QString>

namespace zorla {

class Connection;

// Walks one station's chain of weighing evidence, oldest first, and tells the first broken link:
// an entry whose content no longer gives its hash (edited), a missing position (deleted), an
// entry that does not follow the one before it (reordered, or the one before was replaced).
// The hashes are recomputed by the ERP's own canonical text (pkg_evidencia_pesagem).
//
// A chain cut at its end (the newest entries deleted) still reads as whole: nothing after the
// cut names what was there.
class TCadeiaEvidencia
{
public:
    enum class Situacao { Integra, Alterada, Removida, ForaDeOrdem };

    struct Resultado
    {
        Situacao situacao = Situacao::Integra;
        int entradas = 0;              // entries read
        qlonglong sequencia = 0;       // position of the first broken link (0 when whole)
        qlonglong idEvidencia = 0;     // its entry key (0 when the entry itself is missing)
        QString mensagem;              // what the check tells, in the plant's words

        bool integra() const { return situacao == Situacao::Integra; }
    };

    static QString sqlCadeia();
    static Resultado verificar(Connection &conexao, const QString &nomeTerminal);
};

} // namespace zorla

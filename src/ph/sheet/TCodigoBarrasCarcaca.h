#pragma once

#include <QCoreApplication>
#include <QString>

namespace zorla {

// The 16-position code printed on every carcass half: "R", the 13-digit slaughter record key,
// the half (1 or 2) and the origin (1 to 3). The checks run in the order the station always ran
// them, so a short code whose position 15 is not a digit reads as "invalid", not as "too short".
class TCodigoBarrasCarcaca
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TCodigoBarrasCarcaca)

public:
    enum class Situacao { Valido, Invalido, Tamanho, Origem, Banda };

    // How position 15 may give the half. Digito: the sheet's reading. DigitoOuLetra: the label
    // read to link a hook tag, where hook labels print the half as "A" (1) or "B" (2); position
    // 15 is then not checked ahead of the others, and an origin that is not a digit is refused
    // with the origin message instead of raising.
    enum class Banda { Digito, DigitoOuLetra };

    struct Resultado
    {
        Situacao situacao = Situacao::Invalido;
        QString mensagem;          // floor message for a refused code, empty when valid
        int idRegistroAbate = 0;   // only when valid
        int banda = 0;             // the half at position 15 whenever it reads as one (a digit; "A"/"B")
    };

    // Positions are counted in the code with its surrounding blanks removed; the length is the
    // length of the code as received. A non-digit origin or a slaughter key that is not a
    // 32-bit number raises ErroConversao.
    static Resultado analisar(const QString &codigo, Banda forma = Banda::Digito);
};

} // namespace zorla

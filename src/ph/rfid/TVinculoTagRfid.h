#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

namespace zorla {

class Connection;

// Linking a gambrel-hook tag that no carcass half is known by to the half whose label the
// operator reads at the station (the label is checked by TCodigoBarrasCarcaca, with the half
// also as a letter). The link is one transaction on the station's session, committed here.
class TVinculoTagRfid
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TVinculoTagRfid)

public:
    explicit TVinculoTagRfid(Connection &conexao);

    // What the dialog shows of the carcass: lot of the day, slaughter sequence, slaughter date.
    struct Carcaca
    {
        bool encontrada = false;
        int lote = 0;
        int sequencia = 0;
        QDate dataAbate;
    };
    Carcaca buscarCarcaca(qlonglong idRegistroAbate) const;

    enum class Resultado
    {
        Vinculada,   // the tag now carries the half
        Transferida, // another tag carried the half: its links are cleared, this tag carries it
        Quarteada,   // refused: the half has been quartered and no tag carried it
    };
    // The link of `tag` to the half, as one transaction committed here (rolled back on a refusal
    // or a failure, which propagates).
    Resultado vincular(const QString &tag, qlonglong idRegistroAbate, int banda, int codigoEmpresa);

    static QString mensagemQuarteada()
    {
        return tr("RFID não relacionado! Carcaça lida já foi quarteada!");

    }

private:
    Connection &m_conexao;
};

} // namespace zorla

#pragma once

#include <QString>
#include <QVariant>

namespace zorla {

class Connection;

// The RFID tag register (zorla_pcp.tag_rfid): which gambrel-hook tag carries which carcass half,
// entry lot or carcass weighing. Statements run on the given connection and never commit: the
// caller's action owns the transaction.
class TRegistroTagRfid
{
public:
    explicit TRegistroTagRfid(Connection &conexao);

    // The linking operation: registers an unknown tag ("TAG" + key), then links the first non-zero
    // of idRegistroAbate, idLoteEntrada, idCarcacaPesagem (with the half when banda > 0), only where
    // that link is still free. All three 0: every link of the tag is cleared.
    void vincular(const QString &tag, qlonglong idCarcacaPesagem, int banda, qlonglong idLoteEntrada,
                  qlonglong idRegistroAbate, int codigoEmpresa);

    // A half of the carcass has a quartering record (zorla_pcp.quarteio).
    bool quarteada(qlonglong idRegistroAbate, int banda);

    // What a tag read at the station stands for.
    struct Resolucao
    {
        bool encontrada = false;      // a row linked to a slaughter record or an entry lot
        qlonglong idTagRfid = 0;
        qlonglong idRegistroAbate = 0;
        int banda = 0;                // 1 or 2 (odd halves read as 1, even as 2)
        qlonglong idLoteEntrada = 0;  // set when the tag is linked to an entry lot
        bool vinculado = false;       // the sheet's halves already hold that record and half
    };
    // Resolves the tag for the sheet of one chamber opening; an entry-lot tag takes its record
    // and half from the lot's quartering record.
    Resolucao resolver(const QString &tag, int codigoEmpresa, qlonglong idHistoricoAberturaCamara);

    // The tag other than `tag` linked to that record and half, or empty text.
    QString tagDaBanda(qlonglong idRegistroAbate, int banda, const QString &tag, int codigoEmpresa);

private:
    Connection &m_conexao;
};

} // namespace zorla

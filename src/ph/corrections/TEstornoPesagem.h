#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace zorla {

class Connection;
class Query;
class TItensDigitacaoPH;

// The reversal of a weighing ("Estorno Pesagem") without its window: which half the operator
// means (the last one this user weighed in the chamber opening, or a typed or scanned label),
// what its label says, whether the label may still be reversed here, and the reversal itself
// through the ERP.
//
// A label is judged twice: when the operator confirms (with the row the dialog shows) and again
// inside the reversal's transaction, after the half's rows are locked in the order the ERP's
// weighing routines lock them. Between the two a deboning room may read the label or another
// station may reverse or weigh the same half; the second reading sees that, and the ERP's record
// that gets reversed is the one the operator was shown, or nothing is reversed at all.
class TEstornoPesagem
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TEstornoPesagem)

public:

    // One row of the label details (Q_Etiqueta), plus the half's active quartering record.
    struct Etiqueta
    {
        bool encontrada = false;
        qlonglong numeroCaixa = 0;       // the animal: a carcass label's serial number
        QString codigoProduto;           // to_char(codigo_produto, '00000'): five digits after a blank
        QString descricao;
        QVariant numeroLote;
        QDateTime dataProducao;
        int quantidade = 0;
        double pesoBruto = 0, pesoLiquido = 0, taraTotal = 0; // kg
        QString usuarioCriacao;
        int banda = 0;
        QString origem;                  // 'H' chamber, 'G' hook rail, 'E' expedition, 'R' receipt
        int cancelado = 0;
        qlonglong idTabelaPcp = 0;       // production order of the box; 0 when none
        qlonglong idRegistroAbate = 0;
        qlonglong etqLidaDesossa = 0;    // deboning weighing that read the box; 0 when none
        // Not a column of the label details: the active quartering record of the half when the
        // label was read, so that the record reversed is the one the operator saw.
        qlonglong idQuarteio = 0;
    };

    // A typed or scanned label code: 16 positions, the animal at 2 to 14, the half at 15.
    struct CodigoEtiqueta
    {
        bool valido = false;
        qlonglong idRegistroAbate = 0;
        int banda = 0;
        QString mensagem;                // why it is refused, for the label message window
    };

    explicit TEstornoPesagem(Connection &conexao);

    Connection &conexao() const { return m_conexao; }

    // The chamber opening of the sheet (the list's current row).
    qlonglong idHistoricoAberturaCamara = 0;
    // The station whose weighing evidence records the reversal; empty: this computer's name.
    QString nomeTerminal;
    // The sheet's active tendal order, and the sheet's check for it (shows its own floor
    // message when there is none). Without the check the order is not looked up again.
    std::function<qlonglong()> ordemFolha;
    std::function<bool()> buscarOPTendalAtiva;
    // The sheet's half rows: reloaded after a reversal, back on the current half, put in edit.
    // Not owned; may be null (nothing to reload).
    TItensDigitacaoPH *itens = nullptr;

    static QString sqlEtiqueta();
    static QString sqlUltimaPesagem();

    static CodigoEtiqueta analisarCodigo(const QString &texto);

    // The half of the latest weighing of the session's user that is not reversed, when that
    // weighing belongs to this chamber opening. False when there is none.
    bool buscarUltimaPesagem(qlonglong &idRegistroAbate, int &banda) const;
    // The label details of a half of this chamber opening; encontrada false when the half has no
    // active label here (never weighed, reversed, shipped, on a hook rail or an order item).
    Etiqueta buscarEtiqueta(qlonglong idRegistroAbate, int banda) const;

    // The floor message that refuses a label, checked in the plant's order (origin, deboning,
    // cancellation, production order); empty when the label may be reversed. The order check is
    // skipped when either order is 0.
    static QString motivoRecusa(const Etiqueta &etiqueta, qlonglong ordemFolha);
    static QString mensagemEtiquetaAlterada();

    // Reverses the label's half: refusals are shown as floor messages and reverse nothing;
    // otherwise one transaction (locks, second reading, the ERP's reversal) committed here once.
    // Then the sheet's rows are reloaded and the success is told. True when reversed. Database
    // failures propagate after the rollback.
    bool estornar(const Etiqueta &etiqueta);

private:
    // The label details and the half's active quartering record, as two statements to send.
    void prepararEtiqueta(Query &etiqueta, Query &quarteio, qlonglong idRegistroAbate, int banda) const;
    static Etiqueta lerEtiqueta(const Query &etiqueta, const Query &quarteio);
    void recusar(const QString &mensagem) const;

    Connection &m_conexao;
};

} // namespace zorla

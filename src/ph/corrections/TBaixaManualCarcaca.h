#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <QVector>

#include <exception>

namespace zorla {

class Connection;
class Query;
class TItensDigitacaoPH;

// The manual write-off of carcass halves ("Baixa de Carcaça Manual") without its window: the
// marked halves of the sheet get a chilled weight computed from their hot slaughter weight minus
// a shrink percentage, recorded through the ERP's weighing routine as a weighing of type "M",
// with the justification and the user who confirmed with a password.
//
// Each half is its own transaction, committed once here: a half the ERP refuses is rolled back,
// reported, shown again as the database holds it, and the walk goes on with the next. A half
// weighed on the scale stops the walk: it must be reversed first.
class TBaixaManualCarcaca
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TBaixaManualCarcaca)

public:
    enum class Resultado {
        Desistiu,            // "No" to the question
        SemJustificativa,    // the justification field wants the focus
        QuebraForaDoLimite,  // the percentage field wants the focus
        TaraInvalida,        // the sheet's tare field cannot be read as a weight
        Executada,           // the walk ran (whatever it stored): the dialog closes
    };

    explicit TBaixaManualCarcaca(TItensDigitacaoPH &itens);

    // What the sheet lends: its tare field (kg; taraLida false when the text is not a number),
    // its active tendal production order (0: none) and its station name.
    double tara = 0;
    bool taraLida = true;
    qlonglong idTabelaPcp = 0;
    QString nomeTerminal;
    // The user who confirmed with the password and whose permission was checked; recorded as the
    // write-off's user.
    QString usuario;

    static QString sqlPermissao();
    // The write-off permission of a user (the login role's name): only 1 allows.
    static bool permiteBaixa(Connection &conexao, const QString &usuario);

    // "&Ok" of the dialog: the question, the justification, the percentage (0 to 90, both
    // included), then the walk over the marked halves.
    Resultado confirmar(double quebra, const QString &justificativa);

    // "&Cancelar": an edit in progress on the sheet's current half is dropped and the half is put
    // back in edit, as the sheet keeps it.
    void cancelar();

    static QString sqlJustificativa();
    static QString sqlDataBaixa();
    static QString mensagemRegistrosBaixados()
    {
        return tr("Operação não permitida! Existem registros já baixados selecionados!");
    }
    static QString mensagemSemSelecao() { return tr("É Necessário Selecionar os Registros para a Baixa!"); }


private:
    // Writes the current half off in a transaction of its own; false when it failed (reported).
    bool baixarItem(double quebra, const QString &justificativa);
    // After a rollback: the current half shows again exactly what the database holds; the
    // columns the database does not keep take the values of antes (the record before the try).
    void mostrarComoNoBanco(const QVector<QVariant> &antes);
    // The half's record as the database holds it (q: its stored columns, read), unmodified.
    void mostrarGravado(const Query &q, const QVector<QVariant> &antes, bool desmarcar);
    QString traduzirFalha(std::exception_ptr falha);

    TItensDigitacaoPH &m_itens;
};

} // namespace zorla

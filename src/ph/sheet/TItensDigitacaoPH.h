#pragma once

#include "db/DataSet.h"

#include <QObject>

#include <memory>
#include <QVariant>

#include <functional>

namespace zorla {

class Connection;
class QueryPipeline;

// The carcass-half rows of one chamber opening (the sheet's "Itens" grid) and the rules every
// save of a half obeys, wherever the change comes from: typed pH, a pH meter packet, a weighing,
// the "Conferir" flag. The rows are created by the ERP; here they are only edited and written
// back with the update statement, and weights are never written by it (the ERP's weighing
// routine stores them).
//
// The header (the chamber opening) is the list's current row; the sheet does not own it.
class TItensDigitacaoPH : public QObject
{
    Q_OBJECT
public:
    enum class Marcacao { Selecionar, Desmarcar, Inverter };

    explicit TItensDigitacaoPH(Connection &conexao, QObject *parent = nullptr);
    ~TItensDigitacaoPH() override;

    DataSet &itens() { return m_itens; }
    Connection &conexao() const { return m_conexao; }

    // The chamber opening whose halves are shown. Not owned.
    void setCabecalho(DataSet *cabecalho) { m_cabecalho = cabecalho; }
    DataSet *cabecalho() const { return m_cabecalho; }
    // Saves the header when a half is posted while the header has unsaved changes: the sheet
    // installs its template's transactional save. Without one, the header is posted, applied
    // and committed in a transaction here.
    std::function<void()> gravarCabecalho;

    // Opens the halves of the header's chamber opening and goes to the first.
    void abrir();
    // The same, the rows' statement sent in the pipeline given (open once it has run).
    void abrir(QueryPipeline &envio);
    void fechar() { m_itens.close(); }
    // Closes and reopens the rows, back on the same half when it still exists.
    void salvarPosicaoItem();
    void reabrirItensNaPosicao();

    // Posts the current half when it is being edited; a refused save (a guard that warned the
    // user) discards the half's changes and returns false.
    bool postar();

    // Locates a half of this chamber opening.
    bool localizar(qlonglong idRegistroAbate, int banda);
    // Locates a half row by its key (ID_HIST_ABERTURA_CAMARA_ITEM).
    bool localizarItem(const QVariant &chave);

    // After a failed user action that owned the session's transaction: rolls it back and puts the
    // header back as it was before the action (pending again, not believed stored). Never
    // throws: it runs while the action's own failure is being reported.
    void desfazerTransacao(const DataSet::RecordState &cabecalhoAntes);

    // Before a user action's own transaction (a weighing): stores the header on its own, committed,
    // when it has changes waiting (a first pH's collection times) or, with `abrirCamara`, when the
    // chamber has no opening time yet (it takes the server's time then). Stations opening the same
    // chamber queue on the opening's row; the first one's time stands and the others take it as
    // stored. The header's save has the ERP reclassify and lock every half of the opening, so it
    // must not run inside a weighing, which holds its half's rows until it ends, nor be repeated
    // by every weighing after a refused one. On failure the header keeps its pending changes and
    // the failure goes on.
    void gravarCabecalhoAntesDaAcao(bool abrirCamara);

    // "Conferir" ticked or unticked on the current half: refused (with its warning) once the
    // animal is quartered or its weighing was checked; an accepted change is saved at once and
    // reaches the other half of the animal.
    bool alterarConferir(int valor);

    // A weighing's save reads the half's stored pH (another station's wins). The confirmation has
    // that read ride with its first statement (the active order's read), so the save finds it
    // done; it holds for the next save of that half only, and esquecerPHArmazenado drops it when
    // the action ends without one.
    void lerPHArmazenadoComProximo(const QVariant &item);
    void esquecerPHArmazenado();

    // "Selecionar Todos", "Desmarcar Todos", "Inverter Seleção": screen-only marks, no save
    // rules and nothing written to the database.
    void marcar(Marcacao modo);

    // Refresh after a pH change (the ERP may have reclassified the half); off while a
    // confirmation or a mass marking runs.
    bool atualizandoPH = true;
    // Set while a user action owns the session's transaction and rolls all of it back on any
    // failure (the confirmation): a half saved inside it needs no savepoint of its own.
    bool acaoEmTransacao = false;
    bool selecionandoRegistros() const { return m_selecionandoRegistros; }
    // The user just clicked a half's mark: its save does not refresh the rows.
    bool SelecionandoRegistro = false;

    // SQL of the statements (the benchmark runs them in bare libpq).
    static QString sqlItens();
    static QString sqlAtualizacao();

signals:
    // The rows were reopened (after a pH change or a weighing).
    void itensReabertos();

private:
    void regrasAntesGravar(DataSet &ds);
    void regrasAposGravar(DataSet &ds);
    void gravarCabecalhoPadrao();
    static void prepararPHArmazenado(Query &q, const QVariant &idRegistroAbate, const QVariant &banda);
    [[noreturn]] void recusar(const QString &aviso);

    Connection &m_conexao;
    DataSet m_itens;
    DataSet *m_cabecalho = nullptr;
    QVariant m_posicao;               // key of the remembered half
    bool m_selecionandoRegistros = false;
    bool m_descartarAlteracoes = false; // set by a refusing guard: the half returns to its old values
    QVariant m_phAnterior;
    std::unique_ptr<Query> m_phArmazenado; // the stored pH read ahead, for the half below
    QVariant m_phArmazenadoAnimal, m_phArmazenadoBanda;
};

} // namespace zorla

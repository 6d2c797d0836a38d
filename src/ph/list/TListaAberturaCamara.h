#pragma once

#include "db/DataSet.h"
#include "db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

namespace zorla {

class Connection;
class QueryPipeline;

// The data and the rules of the chamber closing list: the chamber openings of one slaughter line
// and day (MainTable), the slaughter lines (Q_LinhaProducao) and the two checks that guard a
// change of an opening. The list's current row is also the pH sheet's header, so every post of
// MainTable, wherever it comes from, runs the save rules installed here: chamber and inspector
// lookups, the maturation and release guards, then the update and the ERP's maturation block.
//
// MainTable is not owned: the list screen's template holds it (a test may pass its own). Hooks
// already set on it (the template's button refresh) run before the list's own after-post work.
class TListaAberturaCamara : public QObject
{
    Q_OBJECT
public:
    enum class Marcacao { Selecionar, Desmarcar, Inverter };

    static const QString avisoMaturacaoExpedidas;
    static const QString avisoMaturacaoDesossadas;
    static const QString avisoLiberacao;

    TListaAberturaCamara(DataSet &mainTable, Connection &conexao, QObject *parent = nullptr);
    ~TListaAberturaCamara() override;

    DataSet &MainTable() { return m_main; }
    DataSet &Q_LinhaProducao() { return m_linhas; }
    Query &Q_ValidaRegistroExpedidos() { return m_expedidos; }
    Query &Q_ValidaRegistrosLiberados() { return m_liberados; }
    Connection &conexao() const { return m_conexao; }

    // Opens the line list (lines the user may work on, the session company's first) on its first line.
    void abrirLinhas();
    // The list screen's show reads, sent in the pipeline given: the line list (on its first line
    // once run) and the server's date and time (dataHoraServidor() afterwards).
    void prepararAbertura(QueryPipeline &envio);
    QDateTime dataHoraServidor() const;

    // Asks the ERP for the missing openings of the line and day (committed), reopens the list
    // and takes the line's company and release setting. The line must be in Q_LinhaProducao.
    void pesquisar(qlonglong idLinhaProducao, const QDate &dataAbate);

    qlonglong idLinhaProducao() const { return m_idLinha; }
    QDate dataAbate() const { return m_dataAbate; }
    // Company of the line of the last search; the pH sheet works for it.
    int empresaLinha() const { return m_empresaLinha; }
    // The line's company releases chambers on the list ("Liberada" shown).
    bool utilizaLiberacaoCamara() const { return m_utilizaLiberacao; }
    // bloqueia_quarteio_pesagem_conf of the line's company (the sheet reads it).
    int bloqueiaQuarteioPesagemConf() const { return m_bloqueiaQuarteio; }

    // Before the pH sheet opens on the current row: posts a pending edit and has the ERP create
    // the opening's half rows (committed). False when the list has no current row.
    bool prepararPlanilha();

    // Print mark of the current row flipped and posted (the save rules run like for any change).
    void alternarImpressao();
    // "Selecionar Todos" / "Desmarcar Todos" / "Inverter Seleção": every row, in the given order
    // of chamber opening keys (the grid's order; the dataset's order when empty), is located,
    // marked and posted.
    void marcarImpressao(Marcacao modo, const QList<qlonglong> &ordem = {});
    // Keys of the rows whose print mark is 1, in dataset order.
    QList<qlonglong> marcados() const;

    // The expedition check, shared with the pH sheet: 0 as the item means every half of the
    // opening. Leaves the query open on its first row.
    void abrirValidaRegistroExpedidos(qlonglong idHistoricoAberturaCamara, qlonglong idItem);

    // Statement texts.
    static QStringList sqlLista();
    static QString sqlAtualizacao();
    static QString sqlLinhas();
    static QString sqlExpedidos();
    static QString sqlLiberados();

signals:
    // After every search: the line's release setting may have changed.
    void pesquisado();

private:
    void antesGravar(DataSet &ds);
    void aposGravar(DataSet &ds);

    DataSet &m_main;
    Connection &m_conexao;
    DataSet m_linhas;
    Query m_expedidos;
    Query m_liberados;
    Query m_dataServidor;
    DataSet::Hook m_beforePostAnterior;
    DataSet::Hook m_afterPostAnterior;
    qlonglong m_idLinha = 0;
    QDate m_dataAbate;
    int m_empresaLinha = 0;
    bool m_utilizaLiberacao = false;
    int m_bloqueiaQuarteio = 0;
};

} // namespace zorla

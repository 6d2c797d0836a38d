#pragma once

#include "db/Query.h"
#include "ph/printouts/DadosPlanilhaPH.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>

namespace zorla {

class Connection;

// The queries of the chamber's pH sheets (collection sheet and filled sheet, record map and check
// sheet) and the reading of one printout into plain values. The chamber openings to print travel
// to the database under the IN-list key 0; the list writes them there (selecionar) before the
// print dialog opens, and Q_Relatorio reads them back.
//
// Statements per printout: Q_Relatorio once, Q_RelatorioItem once per chamber opening (all its
// halves in one result) and, per chamber, the totals and, for the check sheet, the lots. Nothing
// runs per half.
//
// One lives with each chamber closing list (a child of it), so that the text of Q_RelatorioItem
// as loaded (bkpSQL) and the once-only logos last while the list is open.
class TPlanilhasPH : public QObject
{
    Q_OBJECT
public:
    enum class Ordenacao { LoteSeqBanda, Status };

    explicit TPlanilhasPH(Connection &conexao, QObject *parent = nullptr);
    ~TPlanilhasPH() override;

    Connection &conexao() const { return m_conexao; }

    Query &Q_Relatorio() { return m_relatorio; }
    Query &Q_RelatorioItem() { return m_relatorioItem; }
    Query &Q_Total() { return m_total; }
    Query &Q_TotalChecagem() { return m_totalChecagem; }
    Query &Q_Lotes() { return m_lotes; }

    // The text of Q_RelatorioItem as loaded; every printout starts again from a copy of it.
    QStringList bkpSQL() const { return m_bkpSQL; }

    // Empties the IN-list key 0 and stores the chamber openings to print under it, in one
    // transaction (inside the caller's when one is open).
    static void selecionar(Connection &conexao, const QList<qlonglong> &aberturas);

    // Reads the printout of the openings stored under key 0: `sql` is the print dialog's copy of
    // bkpSQL, preenchido 1 for the filled sheet (0 the collection sheet), the line and slaughter
    // day those of the list. The ordering applies to the record map; the check sheet is always
    // ordered by lot and sequence. Q_Total keeps its own text afterwards, also on a failure.
    //
    // `selecionadas` are the openings the list stored under key 0, with their chambers, in its
    // order: their halves and their chambers' totals (and lots) are asked for together with
    // Q_Relatorio and the session's user, in one round trip. What Q_Relatorio brings back decides;
    // an opening or a chamber it returns that was not foreseen (another station changed it since
    // the list was read) is read in a second round trip, and a foreseen one it does not return
    // is left out.
    DadosPlanilhaPH carregar(const QStringList &sql, int preenchido, bool checagem, Ordenacao ordenacao,
                             qlonglong idLinhaProducao, const QDate &dataAbate,
                             const QList<AberturaSelecionadaPH> &selecionadas = {});

    // The session company's logo for one of the two layouts: loaded the first time that layout
    // prints while the list is open, never again (a missing logo stays missing until then).
    QImage logotipo(bool checagem);

    // Statement texts; the benchmark runs them in bare libpq.
    static QStringList sqlRelatorio();
    static QStringList sqlRelatorioItem();
    static QStringList sqlTotal();
    static QStringList sqlTotalChecagem();
    static QStringList sqlLotes();

    // The ordering that replaces "/*FILTRO*/" in Q_RelatorioItem.
    static QString ordemItens(bool checagem, Ordenacao ordenacao);

private:
    void abrirItens(const QStringList &sql, bool checagem, Ordenacao ordenacao);
    static void lerMeias(Query &q, AberturaPlanilhaPH &abertura);
    static void lerTotais(Query &q, GrupoCamaraPlanilhaPH &grupo, bool checagem);
    static void lerLotes(Query &q, GrupoCamaraPlanilhaPH &grupo);
    AberturaPlanilhaPH lerAbertura() const;
    void parametrizar(Query &q, qlonglong idHistoricoAberturaCamara, qlonglong idCamara) const;

    Connection &m_conexao;
    Query m_relatorio;
    Query m_relatorioItem;
    Query m_total;
    Query m_totalChecagem;
    Query m_lotes;
    QStringList m_bkpSQL;
    // Parameters of the list for the printout being read.
    int m_preenchido = 0;
    qlonglong m_idLinha = 0;
    QDate m_dataAbate;
    bool m_logoMapaCarregado = false;
    bool m_logoChecagemCarregado = false;
    QImage m_logoMapa;
    QImage m_logoChecagem;
};

} // namespace zorla

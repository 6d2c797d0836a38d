#pragma once

#include "db/DataSet.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <exception>
#include <functional>

namespace zorla {

class LeiturasAntecipadas;

class Connection;
class Query;
class QueryPipeline;
class TItensDigitacaoPH;
class TListaAberturaCamara;

// The manual anomalies (disqualification reasons) of the pH sheet's halves: the list shown for
// the current half (Q_HistoricoAnomalia), the reasons the user may still add to it, and the two
// user actions, adding reasons and removing one, for the current half or for every marked half.
//
// Whether an anomaly belongs to one half ("A" for half 1, "B" for half 2) or to the whole animal
// ("AB") is the company's choice (utiliza_desclassificacao_banda). Adding never reclassifies the
// half; removing has the ERP reclassify the half's pH (both halves for a whole-animal anomaly).
//
// Each action is one transaction that this class commits once, at its end; any failure rolls all
// of the action back, so a walk over marked halves stores every half or none. A walk costs the
// same few round trips however many halves are marked: what every half holds is read together
// with the transaction's start, and its writes go together with the commit.
class TAnomaliasCarcaca : public QObject
{
    Q_OBJECT
public:
    enum class PontoControle { Camara, PH };

    // In the module's language, asked when shown.
    static QString avisoExpedida();
    static QString avisoDesossada();
    static QString perguntaIncluir();
    static QString perguntaExcluir();


    // Neither is owned: the half rows are the sheet's, the expedition check is the list's.
    TAnomaliasCarcaca(TItensDigitacaoPH &itens, TListaAberturaCamara &lista, QObject *parent = nullptr);
    ~TAnomaliasCarcaca() override;

    DataSet &Q_HistoricoAnomalia() { return m_historico; }

    // The company's parameter, read by the sheet when it is shown.
    int utilizaDesclassificacaoBanda = 0;
    // Control point of the anomalies added from now on ("Câmara" or "PH" on the sheet).
    PontoControle pontoControle = PontoControle::Camara;

    // The banda letter of a half (1 or 2) under the company's parameter.
    static QString letraBanda(int banda, int utilizaDesclassificacaoBanda);
    QString letraBanda(int banda) const { return letraBanda(banda, utilizaDesclassificacaoBanda); }
    // The half the ERP reclassifies for an anomaly's letter: 1, 2, or 0 (both) for "AB".
    static int numeroBanda(const QString &letra);
    static QString siglaPonto(PontoControle ponto);

    // Reopens the list on the manual anomalies of an animal under a banda letter ("AB" lists every
    // half of the animal).
    void abrirAnomalias(qlonglong idRegistroAbate, const QString &letra);
    // The list of the sheet's current half; closed when there is no current half. With forcar
    // false nothing is read when the list already shows that animal and letter.
    void abrirDaLinhaAtual(bool forcar = true);
    // Its read for the current half asked for ahead (the sheet's show).
    void anteciparDaLinhaAtual(LeiturasAntecipadas &antecipadas) const;

    // The reasons the user may add to the current half: SQL and the values of its parameters.
    struct ConsultaMotivos
    {
        QString sql;
        QVariantMap parametros;
    };
    ConsultaMotivos consultaMotivos() const;

    // At least two halves of the sheet are marked ("...").
    bool haVariosMarcados() const;

    // Adds reasons to one animal and half, skipping those it already has; the inserts pass the
    // expedition guard of the sheet's current half first, whose refusal ends in the silent abort
    // (incluir shows it once the action is rolled back). Runs inside the caller's action.
    void inserirAnomalias(const QStringList &motivos, int banda, qlonglong idRegistroAbate);

    // "Incluir Anomalia" once the reasons are chosen: for every marked half after a Yes when
    // several are marked, else for the current half. Returns true when the action was stored.
    bool incluir(const QStringList &motivos);
    // "Excluir Anomalia": the current anomaly, or the same reason on every marked half after a
    // Yes when several are marked. Returns true when the action was stored.
    bool excluir();

    // Statement texts.
    static QString sqlHistorico();
    static QString sqlInsercao();
    static QString sqlMotivos(PontoControle ponto);
    // The reason choice's column titles in the operator's language, by sqlMotivos' aliases.
    static QHash<QString, QString> titulosMotivos();
    static QString sqlExclusao();
    static QString sqlReclassificacao();

signals:
    // A walk over the marked halves: shown with the number of half rows as its maximum, advanced
    // once per half row, hidden at the end (also after a failure).
    void progressoIniciado(int maximo);
    void progressoAvancado(int valor);
    void progressoEncerrado();

private:
    // One half an action writes to: its animal and banda letter, and the half row whose
    // expedition guard an insert passes (the walked half, or the half the user is on).
    struct Alvo
    {
        qlonglong idRegistroAbate = 0;
        QString letra;
        QVariant idHistoricoAberturaCamara;
        QVariant idItem;
        QString loteSeqBanda;
    };
    Alvo alvoDaLinha(int linha, int banda, qlonglong idRegistroAbate) const;
    // The reasons each half lacks, inserted after their guards passed; the statements go to the
    // server with the commit when the action's transaction is this class's own (propria).
    void inserirEmLote(const QVector<Alvo> &alvos, const QStringList &motivos, bool propria);
    // The refusal of a half's expedition guard (its rows, read), or empty.
    QString recusaExpedicao(Query &guarda, const Alvo &alvo) const;
    // The half rows and the current half's list, read in the pipeline that commits, for when the
    // action ends.
    void lerNoFim(QueryPipeline &envio);
    // Runs one action in one transaction (the action opens it in its first statements when
    // propria, as the transaction is then this class's own); on failure rolls back, then shows
    // the expedition guard's refusal, or prefixo + the failure's text, and returns false.
    bool emTransacao(const QString &prefixo, const std::function<void(bool propria)> &acao);
    QString textoFalha(std::exception_ptr falha) const;
    void finalizarAcao();

    TItensDigitacaoPH &m_itens;
    TListaAberturaCamara &m_lista;
    Connection &m_conexao;
    DataSet m_historico;
    qlonglong m_idAberto = -1;
    QString m_letraAberta;
    QString m_avisoGuarda; // the expedition guard's refusal, shown after the rollback
    bool m_listaLidaNoFim = false; // the rows and the list already show what was committed
    QVariant m_posicaoNoFim;       // the half row the user comes back to
};

} // namespace zorla

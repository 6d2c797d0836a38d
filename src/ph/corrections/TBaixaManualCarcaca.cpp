#include "ph/corrections/TBaixaManualCarcaca.h"

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/evidence/TEvidenciaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"
#include "errors/Guard.h"
#include "errors/TraducaoErro.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/MensagemPadrao.h"

#include <cmath>

namespace zorla {

namespace {

const QString kItem = QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM");

// Weights are kept to the gram, as the ERP stores them: the gross weight handed to the ERP is
// then exactly tare plus net, which the ERP checks.
double aoGrama(double kg)
{
    return std::round(kg * 1000.0) / 1000.0;
}

// The shrink percentage has two decimals, as the column keeps it; the net weight is computed
// from the percentage that is stored.
double aoCentesimo(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// While a half's transaction runs, its save applies inside it and is rolled back with it.
class AcaoEmTransacao
{
public:
    explicit AcaoEmTransacao(TItensDigitacaoPH &itens) : m_itens(itens) { m_itens.acaoEmTransacao = true; }
    ~AcaoEmTransacao() { m_itens.acaoEmTransacao = false; }
    AcaoEmTransacao(const AcaoEmTransacao &) = delete;
    AcaoEmTransacao &operator=(const AcaoEmTransacao &) = delete;

private:
    TItensDigitacaoPH &m_itens;
};

// The stored columns of one half, read back after a rollback. Computed columns of the sheet's
// statement (lot text, destination, slaughter weight, mark) do not change with a weighing.
QString sqlItemGravado()
{
    return QStringLiteral(
        "select /*PRG# 8011*/ h.valor_ph, h.resultado_classificacao, h.desclassificado_ph, h.peso_bruto,\n"
        "       h.peso_liquido, h.tara, h.id_tabela_pcp_tendal, h.usuario_pesagem, h.tipo_pesagem,\n"
        "       h.quebra_manual, h.usuario_baixa, h.data_baixa, substr(h.justificativa, 1, 500) justificativa,\n"
        "       h.nome_terminal, coalesce(h.conferir_pesagem, 0) conferir_pesagem\n"
        "  from zorla_pec.historico_abertura_camara_item h\n"
        " where h.id_hist_abertura_camara_item = :id_hist_abertura_camara_item");
}

} // namespace

TBaixaManualCarcaca::TBaixaManualCarcaca(TItensDigitacaoPH &itens)
    : m_itens(itens)
{
}

QString TBaixaManualCarcaca::sqlPermissao()
{
    return QStringLiteral("SELECT /*PRG #7843*/ PERMITE_BAIXA_CARCACA_MANUAL\n"
                          "  FROM ZORLA_RH.FUNCIONARIO\n"
                          " WHERE USERNAME = :USUARIO");
}

bool TBaixaManualCarcaca::permiteBaixa(Connection &conexao, const QString &usuario)
{
    Query q(conexao);
    q.setSql(sqlPermissao());
    q.setParam(QStringLiteral("USUARIO"), usuario);
    q.open();
    return !q.eof() && !q.isNull(QStringLiteral("PERMITE_BAIXA_CARCACA_MANUAL"))
        && q.value(QStringLiteral("PERMITE_BAIXA_CARCACA_MANUAL")).toInt() == 1;
}

// The moment of the write-off is the server's, taken inside the half's own transaction.
QString TBaixaManualCarcaca::sqlDataBaixa()
{
    return QStringLiteral("update /*PRG# 8011*/ zorla_pec.historico_abertura_camara_item set data_baixa = localtimestamp(0)\n"
                          " where id_hist_abertura_camara_item = :id_hist_abertura_camara_item");
}

// The ERP never commits inside a station's action: the justification is written in the half's
// transaction and committed with it.
QString TBaixaManualCarcaca::sqlJustificativa()
{
    return QStringLiteral("UPDATE /*PRG# 8011*/ ZORLA_PEC.historico_abertura_camara_item SET JUSTIFICATIVA = :JUSTIFIACATIVA\n"
                          "WHERE ID_HIST_ABERTURA_CAMARA_ITEM = :ID_HIST_ABERTURA_CAMARA_ITEM");
}

TBaixaManualCarcaca::Resultado TBaixaManualCarcaca::confirmar(double quebra, const QString &justificativa)
{
    // "No" is what Enter picks: a write-off changes many halves at once.
    if (Dialogs::confirm(tr("Confirma a atualização dos Pesos Resfriados das carcaças selecionadas?"),
                         Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return Resultado::Desistiu;
    if (justificativa.trimmed().isEmpty()) {
        mostrarMensagemPadrao(tr("É Necessário Informar uma Justificativa!"), 27, true);
        return Resultado::SemJustificativa;
    }
    const double p = aoCentesimo(quebra);
    if (!(p >= 0 && p <= 90)) {
        mostrarMensagemPadrao(tr("É Necessário Informar a Quebra entre os percentuais de 0 a 90!"), 27, true);
        return Resultado::QuebraForaDoLimite;
    }
    // The gross weight is the sheet's tare plus the net: an empty or garbled tare field would
    // store every half with a made-up gross weight.
    if (!taraLida || !std::isfinite(tara)) {
        mostrarMensagemPadrao(TCapturaPesagem::mensagemTaraInvalida(), 27, true);
        return Resultado::TaraInvalida;
    }

    DataSet &ds = m_itens.itens();
    if (!ds.isActive()) {
        mostrarMensagemPadrao(mensagemSemSelecao(), 27, true);
        return Resultado::Executada;
    }
    // A half being typed into is saved by the sheet's rules before the walk moves away from it.
    m_itens.postar();
    // A header change waiting on the sheet is stored on its own first, as before a weighing: its
    // save has the ERP lock every half of the opening, which must not happen inside a half's
    // write-off.
    m_itens.gravarCabecalhoAntesDaAcao(false);
    const QVariant volta = ds.isEmpty() ? QVariant() : ds.value(kItem);

    // The rows stay as they are while the walk runs: a refresh would drop the marks still to
    // be walked.
    const bool atualizandoAntes = m_itens.atualizandoPH;
    m_itens.atualizandoPH = false;
    bool marcados = false;
    ds.disableControls();
    auto encerrar = [&] {
        ds.enableControls();
        m_itens.atualizandoPH = atualizandoAntes;
        if (!volta.isNull())
            m_itens.localizarItem(volta);
        if (!marcados)
            mostrarMensagemPadrao(mensagemSemSelecao(), 27, true);
    };
    try {
        const int fSelecionado = ds.fieldByName(QStringLiteral("SELECIONADO")).index();
        for (int i = 0; i < ds.recordCount(); ++i) {
            if (ds.valueAt(i, fSelecionado).toInt() != 1)
                continue;
            ds.setCurrentRow(i);
            marcados = true;
            // A half weighed on the scale keeps its weighing: it is reversed first, then written
            // off. The halves before it stay written off.
            if (ds.value(QStringLiteral("PESO_LIQUIDO")).toDouble() > 0
                && ds.value(QStringLiteral("TIPO_PESAGEM")).toString() == QLatin1String("B")) {
                mostrarMensagemPadrao(mensagemRegistrosBaixados(), 27, true);
                break;
            }
            baixarItem(p, justificativa);
        }
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        try {
            encerrar();
        } catch (...) {
        }
        std::rethrow_exception(falha);
    }
    encerrar();
    return Resultado::Executada;
}

bool TBaixaManualCarcaca::baixarItem(double quebra, const QString &justificativa)
{
    DataSet &ds = m_itens.itens();
    DataSet *cab = m_itens.cabecalho();
    Connection &c = m_itens.conexao();

    const QVariant item = ds.value(kItem);
    const double pesoAbate = ds.value(QStringLiteral("PESO_ABATE")).toDouble();
    const double liquido = aoGrama(pesoAbate - quebra * pesoAbate / 100.0);
    const double t = aoGrama(tara);
    const double bruto = aoGrama(t + liquido);

    const DataSet::RecordState cabecalhoAntes = cab && cab->isActive() ? cab->recordState() : DataSet::RecordState();
    QVector<QVariant> antes(ds.fieldCount());
    for (int f = 0; f < ds.fieldCount(); ++f)
        antes[f] = ds.field(f)->value();
    AcaoEmTransacao acao(m_itens);
    try {
        // The half's whole write-off in one round trip: its transaction, the sheet's update of
        // the columns this station changes (the weights are the ERP's to store), the server's
        // moment of the write-off, the ERP's weighing record, the evidence, the justification,
        // the half read back as stored, the commit. The sheet's row then shows what the database holds, its pH included (another
        // station may have stored one), as the sheet's save keeps it.
        Query inicio(c), atualizacao(c), momento(c), pesagem(c), entrada(c), j(c), gravado(c), fim(c);
        QueryPipeline envio(c);
        if (!c.inTransaction()) {
            inicio.setSql(QStringLiteral("BEGIN"));
            envio.exec(inicio);
        }
        atualizacao.setSql(TItensDigitacaoPH::sqlAtualizacao());
        const auto coluna = [&](const char *nome, const QVariant &novo) {
            const QString n = QString::fromLatin1(nome);
            atualizacao.setParam(n.toLower(), novo);
            atualizacao.setParam(QStringLiteral("old_") + n.toLower(), ds.oldValue(n));
        };
        const auto mantida = [&](const char *nome) { coluna(nome, ds.oldValue(QString::fromLatin1(nome))); };
        mantida("VALOR_PH");
        // No active order is no order: 0 is no production order of the ERP.
        coluna("ID_TABELA_PCP_TENDAL", idTabelaPcp != 0 ? QVariant(idTabelaPcp) : QVariant());
        mantida("USUARIO_PESAGEM");
        coluna("TIPO_PESAGEM", QStringLiteral("M"));
        coluna("QUEBRA_MANUAL", quebra);
        coluna("USUARIO_BAIXA", usuario);
        mantida("DATA_BAIXA");
        coluna("NOME_TERMINAL", nomeTerminal);
        mantida("CONFERIR_PESAGEM");
        atualizacao.setParam(QStringLiteral("old_id_registro_abate"), ds.oldValue(QStringLiteral("ID_REGISTRO_ABATE")));
        atualizacao.setParam(QStringLiteral("old_banda"), ds.oldValue(QStringLiteral("BANDA")));
        atualizacao.setParam(QStringLiteral("old_id_hist_abertura_camara_item"), ds.oldValue(kItem));
        envio.exec(atualizacao);
        momento.setSql(sqlDataBaixa());
        momento.setParam(QStringLiteral("id_hist_abertura_camara_item"), item);
        envio.exec(momento);

        TCapturaPesagem::prepararRegistroPesagem(pesagem, item, bruto, liquido, t, ds.value(QStringLiteral("ID_REGISTRO_ABATE")),
                                                 ds.value(QStringLiteral("BANDA")));
        envio.exec(pesagem);

        TEvidenciaPesagem::Registro evidencia;
        evidencia.tipo = TEvidenciaPesagem::Tipo::BaixaManual;
        evidencia.nomeTerminal = nomeTerminal;
        evidencia.item = item;
        evidencia.bruto = bruto;
        evidencia.liquido = liquido;
        evidencia.tara = t;
        evidencia.usuario = usuario;
        evidencia.observacao = QStringLiteral("Baixa manual sem balança (nenhum quadro): peso de abate %1 kg, quebra %2%.")
                                   .arg(QString::number(pesoAbate, 'f', 3), QString::number(quebra, 'f', 2));
        TEvidenciaPesagem::prepararRegistro(entrada, evidencia);
        envio.open(entrada);

        j.setSql(sqlJustificativa());
        j.setParam(QStringLiteral("JUSTIFIACATIVA"), justificativa);
        j.setParam(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"), item);
        envio.exec(j);

        gravado.setSql(sqlItemGravado());
        gravado.setParam(QStringLiteral("id_hist_abertura_camara_item"), item);
        envio.open(gravado);

        fim.setSql(QStringLiteral("COMMIT"));
        envio.exec(fim);
        envio.run();

        // Written off: no longer marked.
        mostrarGravado(gravado, antes, true);
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        m_itens.desfazerTransacao(cabecalhoAntes);
        // Nothing of the write-off is written after the rollback: the half shows what the
        // database holds (another station may have weighed it meanwhile), so neither a weighing
        // that won nor an earlier write-off loses its user, terminal or write-off data.
        mostrarComoNoBanco(antes);
        // A guard that refused has told the user already.
        if (!Guard::isAbort(falha))
            mostrarMensagemPadrao(tr("Erro: %1").arg(traduzirFalha(falha)), 16, true);

        return false;
    }
    return true;
}

void TBaixaManualCarcaca::mostrarComoNoBanco(const QVector<QVariant> &antes)
{
    DataSet &ds = m_itens.itens();
    try {
        if (ds.state() != DataSet::State::Browse)
            ds.cancel();
        Query q(m_itens.conexao());
        q.setSql(sqlItemGravado());
        q.setParam(QStringLiteral("id_hist_abertura_camara_item"), ds.value(kItem));
        q.open();
        mostrarGravado(q, antes, false);
    } catch (...) {
        // The session itself is gone: the sheet keeps what it had and the error says why.
    }
}

void TBaixaManualCarcaca::mostrarGravado(const Query &q, const QVector<QVariant> &antes, bool desmarcar)
{
    DataSet &ds = m_itens.itens();
    if (q.eof())
        return;
    // The half's record as if just read: its own columns from the database, the rest (its
    // mark among them: a half that failed stays marked for another try) as before.
    DataSet::RecordState s = ds.recordState();
    QVector<QVariant> valores = antes;
    for (int col = 0; col < q.fieldCount(); ++col) {
        if (Field *f = ds.findField(q.fieldName(col)))
            valores[f->index()] = q.value(col);
    }
    if (desmarcar)
        if (Field *f = ds.findField(QStringLiteral("SELECIONADO")))
            valores[f->index()] = 0;
    s.orig = valores;
    s.cur.clear();
    s.buffer.clear();
    s.status = DataSet::UpdateStatus::Unmodified;
    s.state = DataSet::State::Browse;
    s.modified = false;
    ds.restoreRecordState(s);
}

QString TBaixaManualCarcaca::traduzirFalha(std::exception_ptr falha)
{
    return TraducaoErro::mensagemUsuario(falha, &m_itens.conexao());
}

void TBaixaManualCarcaca::cancelar()
{
    DataSet &ds = m_itens.itens();
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (ds.state() != DataSet::State::Browse)
        ds.cancel();
    ds.edit();
}

} // namespace zorla

#include "labels/producao/CaixaProducao.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TEtiqueta.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/producao/TransacaoPropria.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

#include <cmath>
#include <exception>
#include <functional>

namespace zorla {

namespace {

QString problemaCaixa()
{
    return QCoreApplication::translate("zorla::CaixaProducao", "Problemas ao gerar Etiqueta Testeira! \n");
}
// The message of a failed box or slaughter-lot step: large enough for the error text beneath.
constexpr int kFonteProblemaCaixa = 12;

// The ERP was written for a database that reads an empty text as NULL: a box without a number,
// kind or process grouping is stored without one, not with an empty text.
QVariant texto(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant texto(const QVariant &v)
{
    return v.isNull() ? QVariant() : texto(v.toString());
}

QVariant nuloSeZero(double v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

QVariant nuloSeZero(const QVariant &v)
{
    return v.isNull() || v.toDouble() == 0 ? QVariant() : v;
}

// The day of a date-time (the box's dates are days).
QVariant dia(const QDateTime &d)
{
    return d.isValid() ? QVariant(d.date()) : QVariant();
}

QVariant dataHora(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// n written with a decimal picture: "0" is a digit always shown, "#" a digit shown only when
// significant; digits beyond the picture go with its first placeholder; any other character is
// written as it stands once a digit is left of it (or when it opens the picture).
QString comPicture(qlonglong n, const QString &picture)
{
    int lugares = 0;
    int primeiroZero = -1;
    for (const QChar ch : picture) {
        if (ch == QLatin1Char('0') && primeiroZero < 0)
            primeiroZero = lugares;
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#'))
            ++lugares;
    }
    if (lugares == 0)
        throw Falha(QCoreApplication::translate("zorla::CaixaProducao", "Formato de número \"%1\" sem dígitos.").arg(picture));

    const bool negativo = n < 0;
    QString digitos = n == 0 ? QString() : QString::number(negativo ? -n : n);
    const int minimo = primeiroZero < 0 ? 0 : lugares - primeiroZero;
    if (digitos.size() < minimo)
        digitos = QString(minimo - digitos.size(), QLatin1Char('0')) + digitos;

    QString saida;
    int lugaresAEsquerda = lugares;
    for (qsizetype i = picture.size() - 1; i >= 0; --i) {
        const QChar ch = picture.at(i);
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            --lugaresAEsquerda;
            if (lugaresAEsquerda == 0) {
                saida.prepend(digitos);
                digitos.clear();
            } else if (!digitos.isEmpty()) {
                saida.prepend(digitos.back());
                digitos.chop(1);
            }
        } else if (!digitos.isEmpty() || lugaresAEsquerda == lugares || lugaresAEsquerda == 0) {
            saida.prepend(ch);
        }
    }
    return negativo ? QLatin1Char('-') + saida : saida;
}

// The net weight in grams as the PLC text carries it: the shortest decimal form, with the
// station's decimal separator.
QString gramas(double pesoKg)
{
    QString s = QString::number(pesoKg * 1000.0, 'g', 15);
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// One statement (or group) of a unit under a savepoint: when it fails only it is taken back, and
// what already stood stays for the undo to find, as it would on a session without a transaction.
void emSavepoint(Connection &c, const QString &nome, const std::function<void()> &f)
{
    c.execute(QStringLiteral("savepoint ") + nome);
    try {
        f();
    } catch (...) {
        try {
            c.execute(QStringLiteral("rollback to savepoint ") + nome);
        } catch (...) {
            // The session itself is gone: the whole unit goes with it.
        }
        throw;
    }
    c.execute(QStringLiteral("release savepoint ") + nome);
}

void voltarCancelamento(Connection &c)
{
    Query q(c);
    q.setSql(QStringLiteral("select set_config('pkg_lote_entrada.v_cancelando_impressao', '0', false)"));
    q.open();
}

// The undo's statements, on a session the caller already holds (inside the box's unit, or in the
// transaction cancelarLoteEntrada opened).
void desfazer(TGeraEtiquetaTesteira &job, Connection &c, const QString &motivo)
{
    const TEtiqueta &e = job.etiqueta;
    if (e.atualizaPrateleira) {
        Query q(c);
        q.setSql(QStringLiteral("update /*PRG #8214*/ zorla_pcp.item_prateleira set id_lote_entrada = null\n"
                                " where id_lote_entrada = :id_lote_entrada"));
        q.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, Query::ParamType::Float);
        q.exec();
    }
    if (e.geraLoteEntrada) {
        // The ERP refuses to delete a box unless the label job says it is taking back its own
        // box, and keeps the box with the reason; the switch is put back whatever the delete did.
        c.execute(QStringLiteral("savepoint cancelamento_caixa"));
        try {
            Query liga(c);
            liga.setSql(QStringLiteral(
                "select set_config('pkg_lote_entrada.v_cancelando_impressao', '1', false),\n"
                "       set_config('pkg_lote_entrada.v_motivo_nao_impressao', :motivo, false)"));
            liga.setParam(QStringLiteral("motivo"), motivo, Query::ParamType::Text);
            liga.open();
            Query apaga(c);
            apaga.setSql(QStringLiteral("delete from zorla_pcp.lote_entrada where id_lote_entrada = :id_lote_entrada"));
            apaga.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, Query::ParamType::Float);
            apaga.exec();
        } catch (...) {
            try {
                c.execute(QStringLiteral("rollback to savepoint cancelamento_caixa"));
                voltarCancelamento(c);
            } catch (...) {
            }
            throw;
        }
        voltarCancelamento(c);
        c.execute(QStringLiteral("release savepoint cancelamento_caixa"));
    }
    if (e.reprocessamento == 1) {
        Query volta(c);
        volta.setSql(QStringLiteral("update /*PRG #8214*/ zorla_pcp.lote_entrada set reprocessamento = 0, cancelado = 0\n"
                                    " where id_lote_entrada = :id_lote_entrada"));
        volta.setParam(QStringLiteral("id_lote_entrada"), e.idLoteAnteriorRep, Query::ParamType::Float);
        volta.exec();
        // The movement the reprocessing wrote today: the newest of that box.
        Query movimento(c);
        // The lot account is written only by the ERP's package (the station's role may not).
        movimento.setSql(QStringLiteral(
            "call /*PRG #8214*/ pkg_conta_corrente_lote.exclui_movimento_reprocessamento(:id_lote_entrada)"));
        movimento.setParam(QStringLiteral("id_lote_entrada"), e.idLoteAnteriorRep, Query::ParamType::Float);
        movimento.exec();
    }
}

// The box row itself.
void inserirCaixa(const TEtiqueta &e, Connection &c)
{
    using T = Query::ParamType;
    Query q(c);
    q.setSql(QStringLiteral(
        "INSERT INTO /*PRG #8214*/ zorla_pcp.lote_entrada\n"
        "  (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,\n"
        "   especie_movimento, id_parametro_lote, data_validade, quantidade, tipo_embalagem, tara_total,\n"
        "   reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma,\n"
        "   id_item_tabela_pcp, data_impressa, data_abate, id_lote_anterior, data_congelamento, sexo,\n"
        "   codigo_sif, id_local_producao, id_linha_producao, id_ordem_venda, id_pallet, nome_terminal,\n"
        "   peso_padrao_real, id_processo, agruparprocesso, utiliza_processo_producao, qtde_vara,\n"
        "   id_recipiente_industrial, tara_total_vara, peso_recipiente, id_recepcao_origem, id_rastreio_origem)\n"
        "VALUES\n"
        "  (:id_lote_entrada, :numero_caixa, :data_producao, :sequencial_produto, :peso, :tipo_movimento,\n"
        "   :especie_movimento, :id_parametro_lote, :data_validade, :quantidade, :tipo_embalagem, :tara_total,\n"
        "   :reimpressao, :producao, :reprocessamento, :tara_embalagem, :tara_caixa, :id_tabela_pcp, :id_idioma,\n"
        "   :id_item_tabela_pcp, :data_impressa, :data_abate, :id_lote_anterior, :data_congelamento, :sexo,\n"
        "   :codigo_sif, :id_local_producao, :id_linha_producao, :id_ordem_venda, :id_pallet, :nome_terminal,\n"
        "   :peso_padrao_real, :id_processo, :agruparprocesso, :utiliza_processo_producao, :qtde_vara,\n"
        "   :id_recipiente_industrial, :tara_total_vara, :peso_recipiente, :id_recepcao_origem, :id_rastreio_origem)"));
    q.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, T::Float);
    q.setParam(QStringLiteral("numero_caixa"), texto(e.numeroCaixa), T::Text);
    q.setParam(QStringLiteral("data_producao"), dia(e.dataProducao), T::Date);
    q.setParam(QStringLiteral("sequencial_produto"), e.sequencialProduto, T::Float);
    q.setParam(QStringLiteral("peso"), e.pesoLiquido, T::Float);
    q.setParam(QStringLiteral("tipo_movimento"), e.tipoMovimento, T::Float);
    q.setParam(QStringLiteral("especie_movimento"), texto(e.especieMovimento), T::Text);
    q.setParam(QStringLiteral("id_parametro_lote"), e.idParametroLote, T::Float);
    q.setParam(QStringLiteral("data_validade"), dia(e.dataValidade), T::Date);
    q.setParam(QStringLiteral("quantidade"), e.qtdPC, T::Integer);
    q.setParam(QStringLiteral("tipo_embalagem"), texto(e.tipoEmbalagem), T::Text);
    q.setParam(QStringLiteral("tara_total"), e.tara, T::Float);
    q.setParam(QStringLiteral("reimpressao"), e.reimpressao, T::Integer);
    q.setParam(QStringLiteral("producao"), e.producao, T::Integer);
    q.setParam(QStringLiteral("reprocessamento"), e.reprocessamento, T::Integer);
    q.setParam(QStringLiteral("tara_embalagem"), e.taraEmbalagem, T::Float);
    q.setParam(QStringLiteral("tara_caixa"), e.taraCaixa, T::Float);
    q.setParam(QStringLiteral("id_tabela_pcp"), e.idTabelaPcp, T::Float);
    q.setParam(QStringLiteral("id_idioma"), e.idIdioma, T::Float);
    q.setParam(QStringLiteral("id_item_tabela_pcp"), e.idItemTabelaPcp, T::Float);
    q.setParam(QStringLiteral("data_impressa"), dia(e.dataImpressa), T::Date);
    q.setParam(QStringLiteral("data_abate"), e.dataAbate, T::DateTime);
    q.setParam(QStringLiteral("id_lote_anterior"), e.idLoteAnteriorRep, T::Float);
    q.setParam(QStringLiteral("data_congelamento"), e.dataCongelamento, T::DateTime);
    q.setParam(QStringLiteral("sexo"), texto(e.sexo), T::Text);
    q.setParam(QStringLiteral("codigo_sif"), texto(e.codigoSif), T::Text);
    q.setParam(QStringLiteral("id_local_producao"), e.idLocalProducao, T::Float);
    q.setParam(QStringLiteral("id_linha_producao"), e.idLinhaProducao, T::Float);
    q.setParam(QStringLiteral("id_ordem_venda"), e.idOrdemVenda, T::Float);
    q.setParam(QStringLiteral("id_pallet"), e.idPallet, T::Float);
    q.setParam(QStringLiteral("nome_terminal"), texto(e.nomeTerminal), T::Text);
    q.setParam(QStringLiteral("peso_padrao_real"), nuloSeZero(e.pesoPadraoReal), T::Float);
    q.setParam(QStringLiteral("id_processo"), nuloSeZero(e.idProcesso), T::Float);
    q.setParam(QStringLiteral("agruparprocesso"), texto(e.agruparProcesso), T::Text);
    q.setParam(QStringLiteral("utiliza_processo_producao"), e.utilizaProcessoProducao ? 1 : 0, T::Integer);
    q.setParam(QStringLiteral("qtde_vara"), e.qtdeVara, T::Float);
    q.setParam(QStringLiteral("id_recipiente_industrial"), nuloSeZero(e.idRecipienteIndustrial), T::Float);
    q.setParam(QStringLiteral("tara_total_vara"), e.taraTotalVara, T::Float);
    q.setParam(QStringLiteral("peso_recipiente"), e.pesoRecipiente, T::Float);
    q.setParam(QStringLiteral("id_recepcao_origem"), nuloSeZero(e.idRecepcaoOrigem), T::Float);
    q.setParam(QStringLiteral("id_rastreio_origem"), nuloSeZero(e.idRastreioOrigem), T::Float);
    q.exec();
}

// The box this one reprocesses leaves stock: flagged as reprocessed and cancelled, with an
// outgoing movement in the lot account.
void reprocessarCaixaAnterior(const TEtiqueta &e, Connection &c)
{
    using T = Query::ParamType;
    Query anterior(c);
    anterior.setSql(QStringLiteral(
        "select /*PRG #8214*/ l.id_lote_entrada, l.sequencial_produto,\n"
        "       coalesce(l.codigo_almoxarifado, m.codigo_almoxarifado) codigo_almoxarifado,\n"
        "       l.numero_caixa, l.data_producao, l.peso, l.tipo_movimento, l.especie_movimento\n"
        "  from zorla_mat.material m, zorla_ven.produto p, zorla_pcp.lote_entrada l\n"
        " where l.id_lote_entrada = :id_lote_entrada\n"
        "   and p.sequencial_produto = l.sequencial_produto\n"
        "   and m.codigo_material = p.codigo_material"));
    anterior.setParam(QStringLiteral("id_lote_entrada"), e.idLoteAnteriorRep, T::Float);
    anterior.open();
    if (anterior.eof())
        return;

    Query marca(c);
    marca.setSql(QStringLiteral("update /*PRG #8214*/ zorla_pcp.lote_entrada set reprocessamento = 1, cancelado = 1\n"
                                " where id_lote_entrada = :id_lote_entrada"));
    marca.setParam(QStringLiteral("id_lote_entrada"), e.idLoteAnteriorRep, T::Float);
    marca.exec();

    Query movimento(c);
    movimento.setSql(QStringLiteral(
        "call pkg_conta_corrente_lote.incluir(cast(:id_lote_entrada as numeric), null, null, null, null, null,\n"
        "     cast(:sequencial_produto as numeric), cast(:codigo_almoxarifado as numeric), :numero_caixa,\n"
        "     :data_producao, cast(:peso as numeric), cast(:id_lote_entrada as numeric),\n"
        "     cast(:tipo_movimento as numeric), :especie_movimento, null, 'S', 0)"));
    movimento.setParam(QStringLiteral("id_lote_entrada"), anterior.value(QStringLiteral("id_lote_entrada")), T::Float);
    movimento.setParam(QStringLiteral("sequencial_produto"), anterior.value(QStringLiteral("sequencial_produto")), T::Float);
    movimento.setParam(QStringLiteral("codigo_almoxarifado"), anterior.value(QStringLiteral("codigo_almoxarifado")), T::Float);
    movimento.setParam(QStringLiteral("numero_caixa"), anterior.value(QStringLiteral("numero_caixa")), T::Text);
    movimento.setParam(QStringLiteral("data_producao"), anterior.value(QStringLiteral("data_producao")), T::DateTime);
    movimento.setParam(QStringLiteral("peso"), anterior.value(QStringLiteral("peso")), T::Float);
    movimento.setParam(QStringLiteral("tipo_movimento"), anterior.value(QStringLiteral("tipo_movimento")), T::Float);
    movimento.setParam(QStringLiteral("especie_movimento"), anterior.value(QStringLiteral("especie_movimento")), T::Text);
    movimento.exec();
}

void ligarEtiquetaInterna(const TEtiqueta &e, Connection &c, const QVariant &idEtiquetaInterna)
{
    Query q(c);
    q.setSql(QStringLiteral("update /*PRG #8214*/ zorla_pcp.etiqueta_interna set id_lote_entrada = :id_lote_entrada\n"
                            " where id_etiqueta_interna = :id_etiqueta_interna"));
    q.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, Query::ParamType::Float);
    q.setParam(QStringLiteral("id_etiqueta_interna"), idEtiquetaInterna, Query::ParamType::Float);
    q.exec();
}

void registrarProducaoAutomatica(const TEtiqueta &e, Connection &c)
{
    using T = Query::ParamType;
    Query seq(c);
    seq.setSql(QStringLiteral("select nextval('zorla_pcp.sq_producao_automatica') id_producao_automatica"));
    seq.open();
    const QVariant id = seq.value(QStringLiteral("id_producao_automatica"));

    // What the line's PLC would have sent for the box: the pre-label read, its pieces and the net
    // weight in grams.
    const QString stringPlc = e.PreEtiquetasLeitura + QLatin1Char('%')
                              + comPicture(qRound64(e.PreEtiquetaQtdePecas), QStringLiteral("00")) + QLatin1Char('%')
                              + gramas(e.pesoLiquido) + QLatin1Char('g');

    Query q(c);
    q.setSql(QStringLiteral(
        "insert into /*PRG #8214*/ zorla_pcp.producao_automatica\n"
        "  (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada, data_producao,\n"
        "   data_criacao, usuario_criacao, string_plc, mensagem_erro, id_tabela_pcp, origem_automatica)\n"
        "values\n"
        "  (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, :id_lote_entrada, :data_producao,\n"
        "   localtimestamp(0), session_user, :string_plc, 'Gerado Lote Entrada (Saída de Produção)',\n"
        "   :id_tabela_pcp, 0)"));
    q.setParam(QStringLiteral("id_producao_automatica"), id, T::Float);
    q.setParam(QStringLiteral("id_linha_producao"), e.idLinhaProducao, T::Float);
    q.setParam(QStringLiteral("id_pre_etiqueta"), e.PreEtiquetaID, T::Float);
    q.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, T::Float);
    q.setParam(QStringLiteral("data_producao"), dataHora(e.dataProducao), T::DateTime);
    q.setParam(QStringLiteral("string_plc"), stringPlc, T::Text);
    q.setParam(QStringLiteral("id_tabela_pcp"), e.idTabelaPcp, T::Float);
    q.exec();
}

// Runs `f` on the screen thread and brings its failure back to the job's thread.
void naTela(const std::function<void()> &f)
{
    std::exception_ptr falha;
    TGeraEtiquetaTesteira::naTelaSincronizado([&] {
        try {
            f();
        } catch (...) {
            falha = std::current_exception();
        }
    });
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Box number

QString CaixaProducao::gerarNumeroCaixa(TGeraEtiquetaTesteira &job)
{
    TEtiqueta &e = job.etiqueta;
    const SessaoEtiqueta s = job.sessao();

    try {
        auto uso = s.usar();
        Query q(s.conexao());
        q.setSql(QStringLiteral("select /*PRG #8214*/ lp.codigo_fabrica from zorla_pcp.linha_producao lp\n"
                                " where lp.id_linha_producao = :id_linha_producao"));
        q.setParam(QStringLiteral("id_linha_producao"), e.idLinhaProducao, Query::ParamType::Float);
        q.open();
        e.codigoFabricaCodBar = q.eof() ? QString() : q.value(0).toString();
    } catch (const Abort &) {
        throw;
    } catch (const std::exception &) {
        // The factory code only matters to companies that print it; the number goes on.
    }

    try {
        QString formato;
        bool imprimeEmpresa = false;
        qlonglong n = 0;
        {
            auto uso = s.usar();
            Connection &c = s.conexao();
            const QVariant empresa = buscarValor(QStringLiteral("ZORLA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                                 QStringLiteral("ID_LINHA_PRODUCAO"), e.idLinhaProducao, QString(), &c);
            Query p(c);
            p.setSql(QStringLiteral("select /*PRG #8214*/ p.*, e.sif, p.imprime_empresa\n"
                                    "  from zorla_pcp.parametro_numero_etiqueta p\n"
                                    "  join zorla_fis.empresa e on e.codigo_empresa = p.codigo_empresa\n"
                                    " where e.codigo_empresa = :codigo_empresa"));
            p.setParam(QStringLiteral("codigo_empresa"), empresa, Query::ParamType::Float);
            p.open();
            if (!p.eof()) {
                formato = p.value(QStringLiteral("formato_numero_caixa")).toString().trimmed();
                imprimeEmpresa = p.value(QStringLiteral("imprime_empresa")).toInt() == 1;
            }
            n = obterProximoSequencial(QStringLiteral("ZORLA_PCP.SQ_NUMERO_CAIXA"), &c);
        }
        QString numero = comPicture(n, formato.isEmpty() ? QStringLiteral("00000000") : formato);
        if (imprimeEmpresa) {
            bool ok = false;
            const double fabrica = QLocale::c().toDouble(e.codigoFabricaCodBar.trimmed(), &ok);
            if (!ok || !std::isfinite(fabrica))
                throw Falha(QCoreApplication::translate("zorla::CaixaProducao", "Código de fábrica \"%1\" não é um número.")
                                .arg(e.codigoFabricaCodBar));

            numero += comPicture(qRound64(fabrica), QStringLiteral("000"));
        }
        return numero;
    } catch (const Abort &) {
        throw;
    } catch (const std::exception &) {
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------
// Box row and links

void CaixaProducao::inserirLoteEntrada(TGeraEtiquetaTesteira &job)
{
    if (!job.validouEtq)
        return;
    TEtiqueta &e = job.etiqueta;
    // A failure before the new key is taken must never undo the box of an earlier label.
    e.idLoteEntradaGerado = QVariant();

    QString mensagem;
    std::exception_ptr falhaDoDesfazer;
    bool desfeito = false;

    // The internal labels to link, read on the screen thread that owns the caller's query, before
    // the session is taken (the job never waits for the screen while it holds the session).
    const QPointer<DataSet> internas = e.Q_EtiquetaInterna;
    bool comInternas = false;
    QVariantList idsInternas;
    try {
        if (!internas.isNull())
            naTela([&] {
            if (!internas || !internas->isActive())
                return;
            comInternas = true;
            for (internas->first(); !internas->eof(); internas->next())
                idsInternas << internas->value(QStringLiteral("ID"));
        });
    } catch (const std::exception &f) {
        mensagem = problemaCaixa() + Guard::rawText(f);
    }

    if (mensagem.isEmpty()) {
        // The box and its links are one unit: a session lost half-way (the station's network, the
        // server restarting) takes all of it back, never leaving a box without the movement of
        // the box it reprocesses or without its automatic production. The job opens the
        // transaction holding the session and keeps holding it until the commit, so no screen
        // statement runs inside it and no screen transaction begins meanwhile: a screen that wants
        // the session waits for these few statements, and sees the box whole or not at all.
        const SessaoEtiqueta s = job.sessao();
        auto uso = s.usar();
        Connection &c = s.conexao();
        // On the screen thread (a direct print) the statements join what the screen has open.
        TransacaoPropria transacao(c);
        try {
            emSavepoint(c, QStringLiteral("caixa_producao"), [&] {
                e.idLoteEntradaGerado = obterProximoSequencial(QStringLiteral("zorla_pcp.sq_lote_entrada"), &c);
            });
            emSavepoint(c, QStringLiteral("caixa_producao"), [&] { inserirCaixa(e, c); });
            if (e.reprocessamento == 1)
                emSavepoint(c, QStringLiteral("caixa_producao"), [&] { reprocessarCaixaAnterior(e, c); });
            for (const QVariant &id : std::as_const(idsInternas))
                emSavepoint(c, QStringLiteral("caixa_producao"), [&] { ligarEtiquetaInterna(e, c, id); });
            if (e.geraProducaoAutomatica)
                emSavepoint(c, QStringLiteral("caixa_producao"), [&] { registrarProducaoAutomatica(e, c); });
            transacao.commit();
        } catch (const std::exception &f) {
            // What stood before the failing statement is undone inside the unit, so the ERP keeps
            // the box with its reason; the message waits until the session is free again.
            mensagem = problemaCaixa() + Guard::rawText(f);
            desfeito = true;
            try {
                desfazer(job, c, QStringLiteral("05-") + mensagem);
                transacao.commit();
            } catch (...) {
                falhaDoDesfazer = std::current_exception();
                transacao.rollback();
            }
        }
    }

    if (mensagem.isEmpty() && comInternas) {
        try {
            naTela([&] {
                if (!internas)
                    return;
                internas->close();
                internas->open();
            });
        } catch (const std::exception &f) {
            mensagem = problemaCaixa() + Guard::rawText(f);
        }
    }

    if (mensagem.isEmpty())
        return;
    job.mostrarMensagem(mensagem, kFonteProblemaCaixa, true);
    if (!desfeito)
        cancelarLoteEntrada(job, QStringLiteral("05-") + mensagem);
    if (falhaDoDesfazer)
        std::rethrow_exception(falhaDoDesfazer);
    throw Abort();
}

// ---------------------------------------------------------------------------------------------
// Slaughter lots

void CaixaProducao::gravarLoteEntradaLoteAbate(TGeraEtiquetaTesteira &job)
{
    if (!job.validouEtq)
        return;
    TEtiqueta &e = job.etiqueta;
    const std::shared_ptr<QList<TLoteAbate>> lista = e.listaLoteAbate;
    if (!lista)
        return;

    QString mensagem;
    {
        const SessaoEtiqueta s = job.sessao();
        auto uso = s.usar();
        Connection &c = s.conexao();
        // All lots of the box or none (a lost session leaves no box with half its lots).
        TransacaoPropria transacao(c);
        try {
            for (const TLoteAbate &lote : *lista) {
                // A key per lot, used or not: the sequence is the ERP's count of lot lines.
                const qlonglong id = obterProximoSequencial(QStringLiteral("ZORLA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"), &c);
                Query soma(c);
                soma.setSql(QStringLiteral(
                    "update /*PRG #8214*/ zorla_pcp.lote_entrada_lote_abate\n"
                    "   set quantidade_peca = quantidade_peca + :quantidade_peca\n"
                    " where id_lote_entrada = :id_lote_entrada and id_lote_abate = :id_lote_abate"));
                soma.setParam(QStringLiteral("quantidade_peca"), lote.quantidadePeca, Query::ParamType::Float);
                soma.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, Query::ParamType::Float);
                soma.setParam(QStringLiteral("id_lote_abate"), lote.idLoteAbate, Query::ParamType::Float);
                if (soma.exec() > 0)
                    continue;
                Query novo(c);
                novo.setSql(QStringLiteral(
                    "insert into zorla_pcp.lote_entrada_lote_abate\n"
                    "  (quantidade_peca, id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate)\n"
                    "values (:quantidade_peca, :id_lote_entrada_lote_abate, :id_lote_entrada, :id_lote_abate)"));
                novo.setParam(QStringLiteral("quantidade_peca"), lote.quantidadePeca, Query::ParamType::Float);
                novo.setParam(QStringLiteral("id_lote_entrada_lote_abate"), id, Query::ParamType::Float);
                novo.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, Query::ParamType::Float);
                novo.setParam(QStringLiteral("id_lote_abate"), lote.idLoteAbate, Query::ParamType::Float);
                novo.exec();
            }
            transacao.commit();
        } catch (const std::exception &f) {
            mensagem = problemaCaixa() + Guard::rawText(f);
            transacao.rollback();
        }
    }
    // Written once per job: later labels find no list.
    e.listaLoteAbate.reset();

    if (mensagem.isEmpty())
        return;
    job.mostrarMensagem(mensagem, kFonteProblemaCaixa, true);
    cancelarLoteEntrada(job, QStringLiteral("06-") + mensagem);
    throw Abort();
}

// ---------------------------------------------------------------------------------------------
// Shelf

bool CaixaProducao::ocuparPrateleira(TGeraEtiquetaTesteira &job)
{
    const TEtiqueta &e = job.etiqueta;
    try {
        const SessaoEtiqueta s = job.sessao();
        auto uso = s.usar();
        Query q(s.conexao());
        // One statement, so it commits on its own. Shelves of kind "P" are the product's, of kind
        // "A" those without a product; a shelf is full when its last slot holds a box. While
        // some shelf is full the box takes the lowest free slot of any shelf; otherwise it opens
        // the next row (ordem) after the highest occupied one. Slots go by aisle, then shelf.
        // The box is the one this job created; a job that created none (a reprint asking for a
        // shelf) names it by its number, the newest box of that number.
        q.setSql(QStringLiteral(
            "update /*PRG #8214*/ zorla_pcp.item_prateleira alvo\n"
            "   set id_lote_entrada = caixa.id_lote_entrada\n"
            "  from (select coalesce(cast(:id_lote_entrada as bigint),\n"
            "                        (select l.id_lote_entrada from zorla_pcp.lote_entrada l\n"
            "                          where l.numero_caixa = :numero_caixa\n"
            "                          order by l.id_lote_entrada desc limit 1)) id_lote_entrada) caixa\n"
            " where caixa.id_lote_entrada is not null\n"
            "   and alvo.id_item_prateleira =\n"
            "  (with slots as (\n"
            "        select i.* from zorla_pcp.item_prateleira i\n"
            "         where (:tipo_prateleira = 'P' and i.sequencial_produto = :sequencial_produto)\n"
            "            or (:tipo_prateleira = 'A' and i.sequencial_produto is null)),\n"
            "        cheias as (\n"
            "        select u.numero_prateleira from slots u\n"
            "         where u.id_lote_entrada is not null\n"
            "           and u.id_item_prateleira = (select max(x.id_item_prateleira) from slots x\n"
            "                                        where x.numero_prateleira = u.numero_prateleira))\n"
            "   select f.id_item_prateleira from slots f\n"
            "    where f.id_lote_entrada is null\n"
            "      and case when exists (select 1 from cheias)\n"
            "               then f.ordem = (select min(g.ordem) from slots g\n"
            "                                where g.numero_prateleira = f.numero_prateleira\n"
            "                                  and g.id_lote_entrada is null)\n"
            "               else f.ordem = (select coalesce(max(o.ordem), 0) + 1 from slots o\n"
            "                                where o.id_lote_entrada is not null)\n"
            "          end\n"
            "    order by f.corredor, f.numero_prateleira\n"
            "    limit 1)"));
        q.setParam(QStringLiteral("id_lote_entrada"), e.idLoteEntradaGerado, Query::ParamType::Float);
        q.setParam(QStringLiteral("numero_caixa"), texto(e.numeroCaixa), Query::ParamType::Text);
        q.setParam(QStringLiteral("tipo_prateleira"), e.tipoPrateleira, Query::ParamType::Text);
        q.setParam(QStringLiteral("sequencial_produto"), e.sequencialProduto, Query::ParamType::Float);
        q.exec();
        return true;
    } catch (const Abort &) {
        throw;
    } catch (const std::exception &f) {
        cancelarLoteEntrada(job, QStringLiteral("01-") + Guard::rawText(f));
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Undo

void CaixaProducao::cancelarLoteEntrada(TGeraEtiquetaTesteira &job, const QString &motivo)
{
    const TEtiqueta &e = job.etiqueta;
    if (!e.atualizaPrateleira && !e.geraLoteEntrada && e.reprocessamento != 1)
        return;
    const SessaoEtiqueta s = job.sessao();
    auto uso = s.usar();
    Connection &c = s.conexao();
    // The undo is one unit of its own: a refused delete leaves the slot and the reprocessed box
    // as they were. It ends only a transaction it began; on the screen thread it is part of the
    // screen's action, which commits it.
    TransacaoPropria transacao(c);
    try {
        desfazer(job, c, motivo);
        transacao.commit();
    } catch (...) {
        if (transacao.rollback()) {
            try {
                voltarCancelamento(c);
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace zorla

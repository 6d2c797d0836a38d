#include "ph/printouts/TPlanilhasPH.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/QueryPipeline.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace zorla {

namespace {

// Texts are kept line by line: the print replaces the placeholder lines "/*FILTRO2*/" and
// "/*FILTRO*/" in place, as it does on any query text.
QStringList linhas(const QString &texto)
{
    return texto.split(QLatin1Char('\n'));
}

// A number printed as "00" / "0000": zero-padded to that width, never cut (a plant that slaughters
// more than 99 lots in a day sees the third digit rather than "##").
QString comZeros(const QString &expressao, int largura)
{
    return QStringLiteral("lpad(cast(%1 as text), greatest(%2, length(cast(%1 as text))), '0')")
        .arg(expressao)
        .arg(largura);
}

QString lado(const QString &banda)
{
    return QStringLiteral("case when %1 = 1 then 'A' else 'B' end").arg(banda);
}

// The slaughter day of the list: slaughter records carry the time of slaughter.
QString noDiaAbate(const QString &coluna)
{
    return QStringLiteral("%1 >= cast(:data_abate as timestamp) and %1 < cast(:data_abate as timestamp) + interval '1 day'")
        .arg(coluna);
}

// Columns of a half on the sheets, from registro_abate r, lote_abate l and dia d, for half `banda`.
QString colunasMeia(const QString &banda)
{
    return QStringLiteral(
               "%1 || '-' || %2 || '-' || %3 lote_seq_banda,\n"
               "               d.numero_dia,")
        .arg(comZeros(QStringLiteral("l.sequencia"), 2), comZeros(QStringLiteral("r.sequencia_abate"), 4), lado(banda));
}

QString colunasLote(const QString &banda)
{
    return QStringLiteral(
               "%1 lote,\n"
               "               %2 || %3 sequencia_abate")
        .arg(comZeros(QStringLiteral("l.sequencia"), 2), comZeros(QStringLiteral("r.sequencia_abate"), 4), lado(banda));
}

// Animals of the list's line and day (through their cattle purchase order) whose half hangs at an
// address of the chamber: half 1 at the animal's address, half 2 at its B address or, when that
// was never recorded, with half 1 (where the ERP puts the half rows of the opening).
QString enderecoBanda(int banda)
{
    return banda == 1 ? QStringLiteral("r.id_endereco_almoxarifado")
                      : QStringLiteral("coalesce(r.id_endereco_almoxarifado_b, r.id_endereco_almoxarifado)");
}

// comLote: with the animal's slaughter lot (l) and D.I.A. (d) for the columns of a half.
QString registrosNaCamara(int banda, bool comLote = true)
{
    return QStringLiteral(
               "          from zorla_pec.registro_abate r\n"
               "          join zorla_pec.ordem_compra_gado o on o.id_ordem_compra_gado = r.id_ordem_compra_gado\n"
               "          join zorla_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = %1\n"
               "%2"
               "         where cast(:preenchido as integer) = 0\n"
               "           and o.id_linha_producao = :id_linha_producao\n"
               "           and %3\n"
               "           and e.id_camara = :id_camara")
        .arg(enderecoBanda(banda),
             comLote ? QStringLiteral("          join zorla_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate\n"
                                      "          left join zorla_pec.dia d on d.id_dia = r.id_dia\n")
                     : QString(),
             noDiaAbate(QStringLiteral("r.data_abate")));
}

// The halves of the opening captured on the pH sheet (those with a pH), for the filled sheet.
const QString kMeiasCapturadas = QStringLiteral(
    "          from zorla_pec.historico_abertura_camara_item i\n"
    "          join zorla_pec.registro_abate r on r.id_registro_abate = i.id_registro_abate\n"
    "          join zorla_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate\n"
    "          left join zorla_pec.dia d on d.id_dia = r.id_dia\n"
    "         where cast(:preenchido as integer) = 1\n"
    "           and i.id_historico_abertura_camara = :Id_Historico_Abertura_Camara\n"
    "           and i.valor_ph is not null");

// Sanitary slaughters of the line, day and chamber; a carcass counts once (its half 1, or the
// whole animal when no half is recorded).
QString abatesSanitarios()
{
    return QStringLiteral(
               "          from zorla_pec.abate_sanitario s\n"
               "         where s.id_linha_producao = :id_linha_producao\n"
               "           and %1\n"
               "           and s.id_camara = :id_camara\n"
               "           and coalesce(s.banda, 1) = 1")
        .arg(noDiaAbate(QStringLiteral("s.data_abate")));
}

const QString kAprovadas = QStringLiteral("Número de Carcaças Aprovadas:");
const QString kReprovadas = QStringLiteral("Número de Carcaças Reprovadas:");
const QString kAbateSanitario = QStringLiteral("Número de Carcaças Abate Sanitário:");

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

TPlanilhasPH::TPlanilhasPH(Connection &conexao, QObject *parent)
    : QObject(parent), m_conexao(conexao), m_relatorio(conexao), m_relatorioItem(conexao), m_total(conexao),
      m_totalChecagem(conexao), m_lotes(conexao)
{
    setObjectName(QStringLiteral("PlanilhasPH"));
    m_relatorio.setObjectName(QStringLiteral("Q_Relatorio"));
    m_relatorioItem.setObjectName(QStringLiteral("Q_RelatorioItem"));
    m_total.setObjectName(QStringLiteral("Q_Total"));
    m_totalChecagem.setObjectName(QStringLiteral("Q_TotalChecagem"));
    m_lotes.setObjectName(QStringLiteral("Q_Lotes"));
    m_relatorio.setSql(sqlRelatorio());
    m_relatorioItem.setSql(sqlRelatorioItem());
    m_total.setSql(sqlTotal());
    m_totalChecagem.setSql(sqlTotalChecagem());
    m_lotes.setSql(sqlLotes());
    m_bkpSQL = m_relatorioItem.sql();
}

TPlanilhasPH::~TPlanilhasPH() = default;

QStringList TPlanilhasPH::sqlRelatorio()
{
    return linhas(QStringLiteral(
        "select /*PRG# 8010*/ h.id_historico_abertura_camara, h.id_linha_producao, h.id_camara,\n"
        "       h.id_entidade_funcionario, h.data_abate, h.data_abertura_camara data,\n"
        "       to_char(h.data_fechamento_camara, 'DD/MM/YYYY HH24:MI:SS') data_fechamento_camara,\n"
        "       to_char(h.data_abertura_camara, 'DD/MM/YYYY HH24:MI:SS') data_abertura_camara,\n"
        "       h.sequencia_fechamento, h.sequencia_abertura, h.maturacao, l.descricao descricao_linha,\n"
        "       c.codigo_camara, c.descricao descricao_camara, e.codigo_entidade, e.nome nome_entidade,\n"
        "       emp.codigo_empresa || ' - ' || emp.razao_social empresa,\n"
        "       'Serviço de Inspeção Federal - SIF ' || coalesce(emp.sif, '') sif,\n"
        "       p.observacao_checagem_ph, localtimestamp(0) emissao\n"
        "  from zorla_pec.historico_abertura_camara h\n"
        "  join zorla_pcp.linha_producao l on l.id_linha_producao = h.id_linha_producao\n"
        "  join zorla_mat.camara c on c.id_camara = h.id_camara\n"
        "  left join zorla_ven.entidade e on e.id_entidade = h.id_entidade_funcionario\n"
        "  join zorla_fis.empresa emp on emp.codigo_empresa = l.codigo_empresa\n"
        "  join zorla_pec.parametros p on p.codigo_empresa = emp.codigo_empresa\n"
        // The list hands the keys over as numbers: compared as the key column keeps them, so the
        // openings are found by their key, not by converting every opening ever stored.
        " where h.id_historico_abertura_camara in\n"
        "       (select cast(numero as bigint) from zorla.clausula_in where chave = 0 and numero = trunc(numero))\n"
        " order by descricao_camara, h.id_camara, h.data_abate, h.id_historico_abertura_camara"));
}

QStringList TPlanilhasPH::sqlRelatorioItem()
{
    // The halves of one opening: the captured ones (filled sheet) or every half of the line's
    // animals of the day hanging in the chamber (collection sheet, sides A and B in branches of
    // their own). Only the branch of the sheet being printed returns rows. A branch of the
    // collection sheet carries no opening: it stands for the chamber, and takes the opening
    // being printed for the chamber's code and description.
    QString t = QStringLiteral(
        "select distinct /*PRG# 8010*/ c.id_camara, c.codigo_camara, c.descricao descricao_camara,\n"
        "       x.lote_seq_banda, x.numero_dia, x.valor_ph, x.status, x.lote, x.sequencia_abate,\n"
        "       count(*) over (partition by c.descricao, x.status order by c.descricao, x.status) total_cabecas\n"
        "  from (select i.id_historico_abertura_camara,\n"
        "               %1\n"
        "               i.valor_ph, i.resultado_classificacao status,\n"
        "               %2\n"
        "%3\n"
        "/*FILTRO2*/\n"
        "        union all\n"
        "        select cast(null as bigint),\n"
        "               %4\n"
        "               cast(null as numeric), '-',\n"
        "               %5\n"
        "%6\n"
        "/*FILTRO2*/\n"
        "        union all\n"
        "        select cast(null as bigint),\n"
        "               %7\n"
        "               cast(null as numeric), '-',\n"
        "               %8\n"
        "%9\n"
        "/*FILTRO2*/\n"
        "       ) x\n"
        "  join zorla_pec.historico_abertura_camara h\n"
        "    on h.id_historico_abertura_camara = coalesce(x.id_historico_abertura_camara, :Id_Historico_Abertura_Camara)\n"
        "  join zorla_mat.camara c on c.id_camara = h.id_camara\n"
        " where h.id_camara = :id_camara\n"
        "/*FILTRO*/");
    t = t.arg(colunasMeia(QStringLiteral("i.banda")), colunasLote(QStringLiteral("i.banda")), kMeiasCapturadas,
              colunasMeia(QStringLiteral("1")), colunasLote(QStringLiteral("1")), registrosNaCamara(1),
              colunasMeia(QStringLiteral("2")), colunasLote(QStringLiteral("2")), registrosNaCamara(2));
    return linhas(t);
}

QStringList TPlanilhasPH::sqlTotal()
{
    // A carcass counts once: only half 1 of each animal.
    return linhas(QStringLiteral(
        "select /*PRG# 8010*/ case t.status when 'AS' then 'Abate Sanitário' else t.status end status,\n"
        "       case t.status when 'EX' then '%1'\n"
        "                     when 'AS' then '%2'\n"
        "                     else '%3' end situacao,\n"
        "       count(*) quantidade, sum(count(*)) over () qtde_total,\n"
        "       cast(:preenchido as integer) preenchido, t.ordem\n"
        "  from (select i.resultado_classificacao status, 1 ordem\n"
        "          from zorla_pec.historico_abertura_camara_item i\n"
        "         where cast(:preenchido as integer) = 1\n"
        "           and i.id_historico_abertura_camara = :Id_Historico_Abertura_Camara\n"
        "           and i.valor_ph is not null\n"
        "           and i.banda = 1\n"
        "        union all\n"
        "        select r.resultado_classificacao, 1\n"
        "%4\n"
        "        union all\n"
        "        select 'AS', 2\n"
        "%5\n"
        "       ) t\n"
        " group by t.status, t.ordem\n"
        " order by t.ordem, 1")
                      .arg(kAprovadas, kAbateSanitario, kReprovadas,
                           registrosNaCamara(1, false), abatesSanitarios()));
}

QStringList TPlanilhasPH::sqlTotalChecagem()
{
    // The check sheet counts by situation. On the filled sheet of an opening without maturation a
    // half whose pH lies outside the company's limits (the upper one widened by the tolerance for
    // non-matured carcasses) is rejected whatever its own classification says ('PH'). A matured
    // opening approves only EX; an opening without maturation and every collection sheet reject
    // only 'PH'. The 'NE' row counts nothing: it makes the approved line (the rejected one for a
    // matured opening) print with 0 when nothing falls into it.
    return linhas(QStringLiteral(
        "select /*PRG# 8010*/ t.situacao, sum(t.quantidade) quantidade,\n"
        "       cast(:preenchido as integer) preenchido, sum(sum(t.quantidade)) over () qtde_total,\n"
        "       min(t.ordem) ordem\n"
        "  from (select case when b.maturacao = 1 and b.status <> 'AS'\n"
        "                    then case b.status when 'EX' then '%1'\n"
        "                                       else '%2' end\n"
        "                    else case b.status when 'PH' then '%2'\n"
        "                                       when 'AS' then '%3'\n"
        "                                       else '%1' end\n"
        "               end situacao, b.quantidade, b.ordem\n"
        "          from (select case when h.maturacao = 0\n"
        "                             and (i.valor_ph < pp.ph_minimo\n"
        "                                  or i.valor_ph > pp.ph_maximo + pp.ph_maximo_nao_maturado)\n"
        "                            then 'PH' else i.resultado_classificacao end status,\n"
        "                       h.maturacao, 1 quantidade, 1 ordem\n"
        "                  from zorla_pec.historico_abertura_camara_item i\n"
        "                  join zorla_pec.historico_abertura_camara h\n"
        "                    on h.id_historico_abertura_camara = i.id_historico_abertura_camara\n"
        "                  join zorla_pcp.linha_producao lp on lp.id_linha_producao = h.id_linha_producao\n"
        "                  left join zorla_pcp.parametros pp on pp.codigo_empresa = lp.codigo_empresa\n"
        "                 where cast(:preenchido as integer) = 1\n"
        "                   and i.id_historico_abertura_camara = :Id_Historico_Abertura_Camara\n"
        "                   and i.valor_ph is not null\n"
        "                   and i.banda = 1\n"
        "                union all\n"
        "                select r.resultado_classificacao, 0, 1, 1\n"
        "%4\n"
        "                union all\n"
        "                select 'AS', 0, 1, 2\n"
        "%5\n"
        "                union all\n"
        "                select 'NE',\n"
        "                       case when cast(:preenchido as integer) = 1\n"
        "                            then (select h.maturacao from zorla_pec.historico_abertura_camara h\n"
        "                                   where h.id_historico_abertura_camara = :Id_Historico_Abertura_Camara)\n"
        "                            else 0 end,\n"
        "                       0, 1\n"
        "               ) b\n"
        "       ) t\n"
        " group by t.situacao\n"
        " order by ordem, t.situacao")
                      .arg(kAprovadas, kReprovadas, kAbateSanitario, registrosNaCamara(1, false), abatesSanitarios()));
}

QStringList TPlanilhasPH::sqlLotes()
{
    // Lots of the halves on the sheet, leaving out halves (filled) or animals (collection) that
    // are not fit ('NE').
    const QString lote = comZeros(QStringLiteral("l.sequencia"), 2);
    return linhas(QStringLiteral(
        "select /*PRG# 8010*/ t.lote\n"
        "  from (select trim(%1) lote\n"
        "%2\n"
        "           and coalesce(i.resultado_classificacao, ' ') <> 'NE'\n"
        "        union\n"
        "        select trim(%1)\n"
        "%3\n"
        "           and coalesce(r.resultado_classificacao, ' ') <> 'NE'\n"
        "        union\n"
        "        select trim(%1)\n"
        "%4\n"
        "           and coalesce(r.resultado_classificacao, ' ') <> 'NE'\n"
        "       ) t\n"
        " order by length(t.lote), t.lote")
                      .arg(lote, kMeiasCapturadas, registrosNaCamara(1), registrosNaCamara(2)));
}

QString TPlanilhasPH::ordemItens(bool checagem, Ordenacao ordenacao)
{
    if (checagem)
        return QStringLiteral("ORDER BY lote, sequencia_abate");
    return ordenacao == Ordenacao::Status ? QStringLiteral("ORDER BY descricao_camara, status desc, lote_seq_banda")
                                          : QStringLiteral("ORDER BY descricao_camara, lote_seq_banda, status");
}

void TPlanilhasPH::selecionar(Connection &conexao, const QList<qlonglong> &aberturas)
{
    QList<QVariant> valores;
    valores.reserve(aberturas.size());
    for (qlonglong id : aberturas)
        valores << id;
    substituirClausulaIn(0, valores, &conexao);
}

void TPlanilhasPH::abrirItens(const QStringList &sql, bool checagem, Ordenacao ordenacao)
{
    m_relatorioItem.close();
    m_relatorioItem.setSql(sql);
    if (!checagem)
        substituirNoSQL(m_relatorioItem, QStringLiteral("/*FILTRO2*/"), QStringLiteral(" "));
    substituirNoSQL(m_relatorioItem, QStringLiteral("/*FILTRO*/"), ordemItens(checagem, ordenacao));
}

void TPlanilhasPH::parametrizar(Query &q, qlonglong idHistoricoAberturaCamara, qlonglong idCamara) const
{
    const QStringList nomes = q.paramNames();
    auto definir = [&](const QString &nome, const QVariant &valor) {
        if (nomes.contains(nome, Qt::CaseInsensitive))
            q.setParam(nome, valor);
    };
    definir(QStringLiteral("Id_Historico_Abertura_Camara"), idHistoricoAberturaCamara);
    definir(QStringLiteral("id_camara"), idCamara);
    definir(QStringLiteral("preenchido"), m_preenchido);
    definir(QStringLiteral("id_linha_producao"), m_idLinha);
    definir(QStringLiteral("data_abate"), m_dataAbate);
}

AberturaPlanilhaPH TPlanilhasPH::lerAbertura() const
{
    const Query &q = m_relatorio;
    AberturaPlanilhaPH a;
    a.idHistoricoAberturaCamara = q.value(QStringLiteral("id_historico_abertura_camara")).toLongLong();
    a.idLinhaProducao = q.value(QStringLiteral("id_linha_producao")).toLongLong();
    a.idCamara = q.value(QStringLiteral("id_camara")).toLongLong();
    a.dataAbate = q.value(QStringLiteral("data_abate")).toDateTime();
    a.data = q.value(QStringLiteral("data")).toDateTime();
    a.dataFechamentoCamara = texto(q.value(QStringLiteral("data_fechamento_camara")));
    a.dataAberturaCamara = texto(q.value(QStringLiteral("data_abertura_camara")));
    a.sequenciaFechamento = texto(q.value(QStringLiteral("sequencia_fechamento")));
    a.sequenciaAbertura = texto(q.value(QStringLiteral("sequencia_abertura")));
    a.maturacao = q.value(QStringLiteral("maturacao")).toInt();
    a.descricaoLinha = texto(q.value(QStringLiteral("descricao_linha")));
    a.codigoCamara = texto(q.value(QStringLiteral("codigo_camara")));
    a.descricaoCamara = texto(q.value(QStringLiteral("descricao_camara")));
    a.codigoEntidade = texto(q.value(QStringLiteral("codigo_entidade")));
    a.nomeEntidade = texto(q.value(QStringLiteral("nome_entidade")));
    a.empresa = texto(q.value(QStringLiteral("empresa")));
    a.sif = texto(q.value(QStringLiteral("sif")));
    a.observacaoChecagemPh = texto(q.value(QStringLiteral("observacao_checagem_ph")));
    return a;
}

void TPlanilhasPH::lerMeias(Query &q, AberturaPlanilhaPH &abertura)
{
    const int cLsb = q.fieldIndex(QStringLiteral("lote_seq_banda"));
    const int cDia = q.fieldIndex(QStringLiteral("numero_dia"));
    const int cPh = q.fieldIndex(QStringLiteral("valor_ph"));
    const int cStatus = q.fieldIndex(QStringLiteral("status"));
    const int cLote = q.fieldIndex(QStringLiteral("lote"));
    const int cSeq = q.fieldIndex(QStringLiteral("sequencia_abate"));
    abertura.meias.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        MeiaPlanilhaPH m;
        m.loteSeqBanda = texto(q.value(cLsb));
        m.numeroDia = texto(q.value(cDia));
        const QVariant ph = q.value(cPh);
        if (!ph.isNull())
            m.valorPh = ph.toDouble();
        m.status = texto(q.value(cStatus));
        m.lote = texto(q.value(cLote));
        m.sequenciaAbate = texto(q.value(cSeq));
        abertura.meias.append(std::move(m));
    }
}

void TPlanilhasPH::lerTotais(Query &q, GrupoCamaraPlanilhaPH &grupo, bool checagem)
{
    const int cStatus = q.fieldIndex(QStringLiteral("status"));
    for (q.first(); !q.eof(); q.next()) {
        TotalPlanilhaPH t;
        if (!checagem && cStatus >= 0)
            t.status = texto(q.value(cStatus));
        t.situacao = texto(q.value(QStringLiteral("situacao")));
        t.quantidade = q.value(QStringLiteral("quantidade")).toLongLong();
        t.ordem = q.value(QStringLiteral("ordem")).toInt();
        grupo.totais.append(t);
    }
    q.first();
    if (!q.eof()) {
        grupo.qtdeTotal = q.value(QStringLiteral("qtde_total")).toLongLong();
        grupo.totaisPreenchidos = q.value(QStringLiteral("preenchido")).toInt() != 0;
    }
}

void TPlanilhasPH::lerLotes(Query &q, GrupoCamaraPlanilhaPH &grupo)
{
    for (q.first(); !q.eof(); q.next())
        grupo.lotes << texto(q.value(0));
}

DadosPlanilhaPH TPlanilhasPH::carregar(const QStringList &sql, int preenchido, bool checagem, Ordenacao ordenacao,
                                       qlonglong idLinhaProducao, const QDate &dataAbate,
                                       const QList<AberturaSelecionadaPH> &selecionadas)
{
    m_preenchido = preenchido;
    m_idLinha = idLinhaProducao;
    m_dataAbate = dataAbate;

    const QStringList textoTotal = m_total.sql();
    struct Restaura
    {
        Query &q;
        QStringList texto;
        ~Restaura()
        {
            q.close();
            q.setSql(texto);
        }
    } restaura{m_total, textoTotal};

    DadosPlanilhaPH dados;
    dados.preenchido = preenchido != 0;
    dados.checagem = checagem;

    m_relatorio.close();
    abrirItens(sql, checagem, ordenacao);
    if (checagem)
        m_total.setSql(m_totalChecagem.sql());

    // The halves of one opening, and the totals and lots of one chamber (read with its first
    // opening), keyed by opening and chamber; each asked for once.
    using Chave = std::pair<qlonglong, qlonglong>;
    std::map<Chave, std::unique_ptr<Query>> meias, totais, lotes;
    const auto pedir = [this](std::map<Chave, std::unique_ptr<Query>> &lidas, const Query &modelo, Chave chave,
                              QueryPipeline &envio) {
        std::unique_ptr<Query> &q = lidas[chave];
        if (q)
            return;
        q = std::make_unique<Query>(m_conexao);
        q->setSql(modelo.sql());
        parametrizar(*q, chave.first, chave.second);
        envio.open(*q);
    };
    const auto pedirCamara = [&](Chave primeira, QueryPipeline &envio) {
        pedir(totais, m_total, primeira, envio);
        if (checagem)
            pedir(lotes, m_lotes, primeira, envio);
    };

    Query usuario(m_conexao);
    prepararUsuarioBanco(usuario);
    QueryPipeline envio(m_conexao);
    envio.open(m_relatorio);
    envio.open(usuario);
    // Q_Relatorio orders a chamber's openings (all of the list's one day) by key.
    std::map<qlonglong, qlonglong> primeiraDaCamara;
    for (const AberturaSelecionadaPH &a : selecionadas) {
        pedir(meias, m_relatorioItem, {a.id, a.idCamara}, envio);
        auto [it, nova] = primeiraDaCamara.try_emplace(a.idCamara, a.id);
        if (!nova)
            it->second = std::min(it->second, a.id);
    }
    for (const auto &[camara, primeira] : primeiraDaCamara)
        pedirCamara({primeira, camara}, envio);
    envio.run();
    dados.usuario = valorUsuarioBanco(usuario);

    // One group per chamber (Q_Relatorio is ordered by chamber): each opening brings its halves,
    // each chamber its totals and lots, with the parameters of the chamber's first opening.
    QueryPipeline resto(m_conexao);
    for (m_relatorio.first(); !m_relatorio.eof(); m_relatorio.next()) {
        if (!dados.emissao.isValid())
            dados.emissao = m_relatorio.value(QStringLiteral("emissao")).toDateTime();
        AberturaPlanilhaPH abertura = lerAbertura();
        if (dados.grupos.isEmpty() || dados.grupos.constLast().aberturas.constFirst().idCamara != abertura.idCamara) {
            dados.grupos.append(GrupoCamaraPlanilhaPH());
            pedirCamara({abertura.idHistoricoAberturaCamara, abertura.idCamara}, resto);
        }
        pedir(meias, m_relatorioItem, {abertura.idHistoricoAberturaCamara, abertura.idCamara}, resto);
        dados.grupos.last().aberturas.append(std::move(abertura));
    }
    m_relatorio.close();
    resto.run();

    for (GrupoCamaraPlanilhaPH &g : dados.grupos) {
        for (AberturaPlanilhaPH &a : g.aberturas)
            lerMeias(*meias.at({a.idHistoricoAberturaCamara, a.idCamara}), a);
        const Chave primeira{g.aberturas.constFirst().idHistoricoAberturaCamara, g.aberturas.constFirst().idCamara};
        if (checagem)
            lerLotes(*lotes.at(primeira), g);
        lerTotais(*totais.at(primeira), g, checagem);
    }
    return dados;
}

QImage TPlanilhasPH::logotipo(bool checagem)
{
    bool &carregado = checagem ? m_logoChecagemCarregado : m_logoMapaCarregado;
    QImage &logo = checagem ? m_logoChecagem : m_logoMapa;
    if (!carregado) {
        carregado = true;
        logo = obterLogotipoEmpresa(&m_conexao);
    }
    return logo;
}

} // namespace zorla

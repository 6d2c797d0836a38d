/*
 * Prepares three parameter queries once and runs them through a pipeline whenever ler is called,
 * copying the results into the public fields. Until the pipeline has run, those fields hold their
 * defaults or the values of the previous reading. The callbacks keep this object's address and use
 * its queries, so it must outlive the run.
 */
#include "ph/sheet/TParametrosFolha.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/QueryPipeline.h"

namespace zorla {

TParametrosFolha::TParametrosFolha(Connection &conexao)
    : m_gado(conexao), m_pesoAbate(conexao), m_estoque(conexao)
{
    // The left join keeps the company's row when it names no layout; an inner join would lose all
    // its parameters and lead to the defaults.
    m_gado.setSql(QStringLiteral(
        "select /*PRG# 7184*/ p.*, l.id_layout_exp, coalesce(l.novo_layout, 0) novo_layout\n"
        "  from zorla_pec.parametros p\n"
        "  left join zorla_ven.layout_exp l on l.id_layout_exp = p.layout_etiqueta_classificacao\n"
        " where p.codigo_empresa = :codigo_empresa"));
    prepararConfiguracao(m_pesoAbate, QStringLiteral("UTILIZA_PESO_ABATE_QUARTEIO"));
    prepararConfiguracao(m_estoque, QStringLiteral("GERAR_ESTOQUE_ABATE"));
}

void TParametrosFolha::ler(QueryPipeline &envio, int codigoEmpresa, std::function<void()> lidos)
{
    m_gado.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    envio.open(m_gado, [this] { lerParametrosGado(); });
    // A setting that does not convert to a number gives 0, which leaves the weighing group shown.
    envio.open(m_pesoAbate, [this] { utilizaPesoAbateQuarteio = valorConfiguracao(m_pesoAbate).toDouble(); });
    // The caller's callback hangs on the last of the three, so that it finds the other two already
    // taken.
    envio.open(m_estoque, [this, lidos = std::move(lidos)] {
        gerarEstoqueAbate = valorConfiguracao(m_estoque).toString();
        if (lidos)
            lidos();
    });
}

void TParametrosFolha::lerParametrosGado()
{
    const Query &q = m_gado;
    // The object can be read again for another company, so a missing row must reset each field;
    // otherwise the previous company's values would stay.
    if (q.eof()) {
        taraPesagemCarcaca = 0;
        utilizaDesclassificacaoBanda = 0;
        digitaPhColetor = 0;
        limitesPar = TConferenciaParBandas::Limites();
        return;
    }
    taraPesagemCarcaca = q.value(QStringLiteral("tara_pesagem_carcaca")).toDouble();
    utilizaDesclassificacaoBanda = q.value(QStringLiteral("utiliza_desclassificacao_banda")).toInt();
    digitaPhColetor = q.value(QStringLiteral("digita_ph_coletor")).toInt();
    limitesPar = TConferenciaParBandas::limitesDe(q.value(QStringLiteral("diferenca_peso_bandas")),
                                                  q.value(QStringLiteral("diferenca_ph_bandas")));
}

} // namespace zorla

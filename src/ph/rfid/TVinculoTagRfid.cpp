#include "ph/rfid/TVinculoTagRfid.h"

#include "ph/sheet/TTransacaoSessao.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "devices/rfid/TRegistroTagRfid.h"

namespace zorla {

TVinculoTagRfid::TVinculoTagRfid(Connection &conexao)
    : m_conexao(conexao)
{
}

TVinculoTagRfid::Carcaca TVinculoTagRfid::buscarCarcaca(qlonglong idRegistroAbate) const
{
    Query q(m_conexao);
    q.setSql(QStringLiteral(
        "select /*PRG# 8011*/ l.sequencia lote, r.sequencia_abate, r.data_abate\n"
        "  from zorla_pec.registro_abate r\n"
        "  join zorla_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate\n"
        " where r.id_registro_abate = :id_registro_abate"));
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.open();
    Carcaca c;
    if (q.eof())
        return c;
    c.encontrada = true;
    c.lote = q.value(QStringLiteral("lote")).toInt();
    c.sequencia = q.value(QStringLiteral("sequencia_abate")).toInt();
    c.dataAbate = q.value(QStringLiteral("data_abate")).toDate();
    return c;
}

TVinculoTagRfid::Resultado TVinculoTagRfid::vincular(const QString &tag, qlonglong idRegistroAbate, int banda,
                                                     int codigoEmpresa)
{
    TRegistroTagRfid registro(m_conexao);
    // A label job may be talking on the session: the link's statements run together.
    TTransacaoSessao transacao(m_conexao);
    // Two stations linking tags to the same half wait for each other here, so the second one
    // sees the first one's tag and moves the link instead of adding a second tag to the half.
    Query trava(m_conexao);
    trava.setSql(QStringLiteral(
        "select /*PRG# 8011*/ 1 from zorla_pec.registro_abate r\n"
        " where r.id_registro_abate = :id_registro_abate\n"
        "   for update"));
    trava.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    trava.open();

    Resultado resultado = Resultado::Vinculada;
    const QString outra = registro.tagDaBanda(idRegistroAbate, banda, tag, codigoEmpresa);
    if (!outra.isEmpty()) {
        registro.vincular(outra, 0, 0, 0, 0, codigoEmpresa);
        resultado = Resultado::Transferida;
    } else if (registro.quarteada(idRegistroAbate, banda)) {
        transacao.rollback();
        return Resultado::Quarteada;
    }
    registro.vincular(tag, 0, banda, 0, idRegistroAbate, codigoEmpresa);
    transacao.commit();
    return resultado;
}

} // namespace zorla

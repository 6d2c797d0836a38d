/*
 * Reads a station's RFID settings in a single query and turns them into a plain record, from which
 * a serial reader configuration can be built. The statement yields the parameter row with at most
 * one antenna joined to it, so a station without antennas still gets its switch and light
 * settings. Null columns become 0 or empty text on the way.
 */
#include "devices/rfid/ParametrosRfid.h"

#include "db/Connection.h"
#include "db/Query.h"

namespace zorla {

namespace {

// The header's light settings with one of its antennas (none when the station lists none).
const char *const kSqlParametrosRfid = R"(/*PRG# 8011*/
SELECT P.UTILIZA_RFID, P.UTILIZA_SEMAFORO, P.IP_SEMAFORO, P.PORTA_SEMAFORO,
       P.CMD_VERMELHO, P.CMD_VERDE, P.CMD_APAGAR,
       A.ID_ANTENA_RFID, A.DESCRICAO, A.PORTA, A.IP, A.IP_PORTA
  FROM ZORLA_PCP.PARAMETRO_BALANCA P
  LEFT JOIN LATERAL (
       SELECT A.ID_ANTENA_RFID, A.DESCRICAO, A.PORTA, A.IP, A.IP_PORTA
         FROM ZORLA_PCP.PARAMETRO_BALANCA_RFID PA
         JOIN ZORLA_PCP.ANTENA_RFID A ON A.ID_ANTENA_RFID = PA.ID_ANTENA_RFID
        WHERE PA.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
          AND (:ID_ANTENA_RFID = 0 OR A.ID_ANTENA_RFID = :ID_ANTENA_RFID)
        ORDER BY PA.PADRAO DESC, A.ID_ANTENA_RFID
        LIMIT 1) A ON TRUE
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Null gives 0, and so does a value that does not convert to a number; a switch left null
// therefore reads as off.
int inteiro(const Query &q, const char *coluna)
{
    const QVariant v = q.fieldByName(QLatin1String(coluna));
    return v.isNull() ? 0 : v.toInt();
}

// Trimming matters for PORTA: a column holding only blanks becomes empty text, which callers take
// as a network reader.
QString texto(const Query &q, const char *coluna)
{
    const QVariant v = q.fieldByName(QLatin1String(coluna));
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QString sqlParametrosRfid()
{
    return QString::fromUtf8(kSqlParametrosRfid);
}

// Only the port and the Parametrizado flag come from the loaded record. The port is empty for a
// network reader or when no antenna was found, so check portaAntena before opening a line with
// this.
TParametrizacaoPeriferico ParametrosRfid::registroLeitorAntena() const
{
    TParametrizacaoPeriferico r;
    r.Parametrizado = parametrizado;
    r.TipoLeitor = QStringLiteral("S");
    r.PortaComunicacaoLeitor = portaAntena;
    r.BitsSegundosLeitor = kBitsSegundosAntena;
    r.BitsDadosLeitor = kBitsDadosAntena;
    r.BitsParadaLeitor = kBitsParadaAntena;
    r.ParidadeLeitor = ppNenhum;
    r.ControleFluxoLeitor = cfNenhum;
    r.StringInicioLeitor.clear();
    r.StringFimLeitor = stringFimAntena();
    return r;
}

ParametrosRfid carregarParametrosRfid(int codigoEmpresa, const QString &nomeEstacao, qlonglong idAntenaRfid,
                                      Connection *conexao)
{
    ParametrosRfid r;
    Query q(conexao ? *conexao : Connection::named(Connection::defaultName()));
    q.setSql(QString::fromUtf8(kSqlParametrosRfid));
    // The statement uses this value twice: 0 switches the antenna filter off and the ordering
    // decides, while 7 admits antenna 7 only if it is linked to this station.
    q.setParam(QStringLiteral("ID_ANTENA_RFID"), idAntenaRfid, Query::ParamType::Integer);
    q.setParam(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    // No row leaves parametrizado false and every other field at its initial value, which is how
    // callers tell an unconfigured station from one with everything switched off.
    if (q.eof())
        return r;
    r.parametrizado = true;
    // Only exactly 1 switches the feature on; null, 0 or 2 leave it off.
    r.utilizaRfid = inteiro(q, "UTILIZA_RFID") == 1;
    r.semaforo.utilizaSemaforo = inteiro(q, "UTILIZA_SEMAFORO") == 1;
    r.semaforo.ip = texto(q, "IP_SEMAFORO");
    r.semaforo.porta = inteiro(q, "PORTA_SEMAFORO");
    r.semaforo.cmdVermelho = inteiro(q, "CMD_VERMELHO");
    r.semaforo.cmdVerde = inteiro(q, "CMD_VERDE");
    r.semaforo.cmdApagar = inteiro(q, "CMD_APAGAR");
    // The left join returns the row with null antenna columns when no antenna matches. Testing the
    // key keeps idAntenaRfid at 0 in that case, while the settings above remain valid.
    if (!q.isNull(QStringLiteral("ID_ANTENA_RFID"))) {
        r.idAntenaRfid = q.fieldByName(QStringLiteral("ID_ANTENA_RFID")).toLongLong();
        r.descricaoAntena = texto(q, "DESCRICAO");
        r.portaAntena = texto(q, "PORTA");
        r.ipAntena = texto(q, "IP");
        r.ipPortaAntena = inteiro(q, "IP_PORTA");
    }
    return r;
}

} // namespace zorla

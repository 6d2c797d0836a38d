/*
 * Keeps the tag register with single SQL statements on the caller's connection; that reference is
 * the only state between calls. Linking makes sure the tag has a row, then fills one free link
 * column or clears them all. Resolving goes the other way, from a tag to its slaughter record and
 * half, directly or through the entry lot's quartering record. Resolving and the search for a
 * half's other tag fold stored halves to 1 or 2.
 */
#include "devices/rfid/TRegistroTagRfid.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"

namespace zorla {

namespace {

// A tag's half as the station reads it: odd halves are half 1, even ones (and none) half 2.
#define BANDA_CERTA(coluna) "CASE MOD(" coluna ", 2) WHEN 1 THEN 1 ELSE 2 END"

// A tag is known per company: the same RFID text may have a row under each of two companies.
const char *const kSqlBuscaTag = R"(/*PRG# 8011*/
SELECT T.ID_TAG_RFID
  FROM ZORLA_PCP.TAG_RFID T
 WHERE T.RFID = :TagAtual
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
 LIMIT 1)";

// The key serves twice, as the row's key and in its name: key 57 gives TAG57. No link is filled
// here; the update later in the same call does that.
const char *const kSqlRegistraTag = R"(/*PRG# 8011*/
INSERT INTO ZORLA_PCP.TAG_RFID (ID_TAG_RFID, CODIGO_EMPRESA, RFID, IDENTIFICACAO, USUARIO, DATA_OPERACAO)
VALUES (:ID_TAG_RFID, :CODIGO_EMPRESA, :TagAtual, 'TAG' || :ID_TAG_RFID, SESSION_USER, CURRENT_DATE))";

// This frees a tag for reuse. kSqlVincula skips a row whose link column is filled, so moving a tag
// from one record to another takes a clearing call to vincular first, then the linking one. The
// name, user and operation date stay as they were.
const char *const kSqlLimpaVinculos = R"(/*PRG# 8011*/
UPDATE ZORLA_PCP.TAG_RFID
   SET ID_REGISTRO_ABATE = NULL, BANDA = NULL, ID_CARCACA_PESAGEM = NULL, ID_LOTE_ENTRADA = NULL
 WHERE RFID = :TagAtual
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// %1: the link column. Only a free link is taken, and with a half only a tag without one.
const char *const kSqlVincula = R"(/*PRG# 8011*/
UPDATE ZORLA_PCP.TAG_RFID
   SET DATA_OPERACAO = LOCALTIMESTAMP(0),
       BANDA = CASE WHEN :BANDA > 0 THEN :BANDA END,
       %1 = :CHAVE,
       USUARIO = SESSION_USER
 WHERE RFID = :TagAtual
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND %1 IS NULL
   AND (:BANDA <= 0 OR BANDA IS NULL))";

// The half is compared with the stored number directly, without the odd and even folding, so banda
// must be the number the quartering record holds.
const char *const kSqlQuarteada = R"(/*PRG# 8011*/
SELECT 1
  FROM ZORLA_PCP.QUARTEIO Q
 WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND Q.BANDA = :BANDA
   AND Q.DATA_ESTORNO IS NULL
 LIMIT 1)";

// The tag read, when it is linked to a slaughter record or an entry lot; VINCULADO tells whether
// the sheet's halves hold that record and half.
const char *const kSqlResolveTag = "/*PRG# 8011*/\n"
    "SELECT T.ID_TAG_RFID, T.ID_REGISTRO_ABATE, T.ID_LOTE_ENTRADA,\n"
    "       " BANDA_CERTA("T.BANDA") " BANDACERTA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM ZORLA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I\n"
    "                          WHERE I.ID_HISTORICO_ABERTURA_CAMARA = :ID_HISTORICO_ABERTURA_CAMARA\n"
    "                            AND I.ID_REGISTRO_ABATE = T.ID_REGISTRO_ABATE\n"
    "                            AND I.BANDA = " BANDA_CERTA("T.BANDA") ")\n"
    "            THEN 1 ELSE 0 END VINCULADO\n"
    "  FROM ZORLA_PCP.TAG_RFID T\n"
    " WHERE T.RFID = :UltimaTag\n"
    "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (T.ID_REGISTRO_ABATE IS NOT NULL OR T.ID_LOTE_ENTRADA IS NOT NULL)\n"
    " ORDER BY T.ID_REGISTRO_ABATE NULLS LAST, T.ID_TAG_RFID\n"
    " LIMIT 1";

// The half an entry lot holds: its quartering record (the active one before a reversed one).
const char *const kSqlQuarteioDoLote = "/*PRG# 8011*/\n"
    "SELECT Q.ID_REGISTRO_ABATE, " BANDA_CERTA("Q.BANDA") " BANDA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM ZORLA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I\n"
    "                          WHERE I.ID_HISTORICO_ABERTURA_CAMARA = :ID_HISTORICO_ABERTURA_CAMARA\n"
    "                            AND I.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
    "                            AND I.BANDA = " BANDA_CERTA("Q.BANDA") ")\n"
    "            THEN 1 ELSE 0 END VINCULADO\n"
    "  FROM ZORLA_PCP.QUARTEIO Q\n"
    " WHERE Q.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
    " ORDER BY Q.DATA_ESTORNO NULLS FIRST, Q.ID_QUARTEIO DESC\n"
    " LIMIT 1";

// Only the stored half is folded, so banda must be 1 or 2: a stored 3 is found with 1, while
// asking for 3 finds nothing. A tag without a half counts as half 2. When several tags qualify,
// the lowest key wins.
const char *const kSqlTagDaBanda = "/*PRG# 8011*/\n"
    "SELECT T.RFID\n"
    "  FROM ZORLA_PCP.TAG_RFID T\n"
    " WHERE T.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n"
    "   AND " BANDA_CERTA("T.BANDA") " = :BANDA\n"
    "   AND T.RFID <> :TagAtual\n"
    "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    " ORDER BY T.ID_TAG_RFID\n"
    " LIMIT 1";

#undef BANDA_CERTA

} // namespace

// Holds only a reference, so the connection must outlive this object.
TRegistroTagRfid::TRegistroTagRfid(Connection &conexao)
    : m_conexao(conexao)
{
}

// The row is made sure of first, since the update alone would match nothing for a tag read for the
// first time. When the link is already taken the update matches no row and the method still
// returns normally; a caller that must know has to read the tag again.
void TRegistroTagRfid::vincular(const QString &tag, qlonglong idCarcacaPesagem, int banda, qlonglong idLoteEntrada,
                                qlonglong idRegistroAbate, int codigoEmpresa)
{
    {
        Query busca(m_conexao);
        busca.setSql(QString::fromUtf8(kSqlBuscaTag));
        busca.setParam(QStringLiteral("TagAtual"), tag);
        busca.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
        busca.open();
        if (busca.eof()) {
            // An unknown tag is registered first under a name of its own ("TAG" + its key).
            const qlonglong id = obterProximoSequencial(QStringLiteral("zorla_pcp.sq_tag_rfid"), &m_conexao);
            Query registro(m_conexao);
            registro.setSql(QString::fromUtf8(kSqlRegistraTag));
            registro.setParam(QStringLiteral("ID_TAG_RFID"), id, Query::ParamType::Integer);
            registro.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
            registro.setParam(QStringLiteral("TagAtual"), tag);
            registro.exec();
        }
    }

    const char *coluna = nullptr;
    qlonglong chave = 0;
    // One link per call: with record 40 and lot 7 both given, ID_REGISTRO_ABATE becomes 40 and the
    // lot is ignored. With no key at all, coluna stays null and selects the clearing statement.
    if (idRegistroAbate != 0) {
        coluna = "ID_REGISTRO_ABATE";
        chave = idRegistroAbate;
    } else if (idLoteEntrada != 0) {
        coluna = "ID_LOTE_ENTRADA";
        chave = idLoteEntrada;
    } else if (idCarcacaPesagem != 0) {
        coluna = "ID_CARCACA_PESAGEM";
        chave = idCarcacaPesagem;
    }

    Query q(m_conexao);
    if (!coluna) {
        q.setSql(QString::fromUtf8(kSqlLimpaVinculos));
    } else {
        // A column name cannot be a bound parameter, so it goes into the text from the literals
        // above. arg replaces both %1 markers, keeping the assignment and the null check on the
        // same column.
        q.setSql(QString::fromUtf8(kSqlVincula).arg(QLatin1String(coluna)));
        // A half of 0 or less passes the check on BANDA and stores null there.
        q.setParam(QStringLiteral("BANDA"), banda, Query::ParamType::Integer);
        q.setParam(QStringLiteral("CHAVE"), chave, Query::ParamType::Integer);
    }
    q.setParam(QStringLiteral("TagAtual"), tag);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.exec();
}

// A reversed quartering does not count: the half hangs again, waiting to be weighed.
bool TRegistroTagRfid::quarteada(qlonglong idRegistroAbate, int banda)
{
    Query q(m_conexao);
    q.setSql(QString::fromUtf8(kSqlQuarteada));
    q.setParam(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate, Query::ParamType::Integer);
    q.setParam(QStringLiteral("BANDA"), banda, Query::ParamType::Integer);
    q.open();
    return !q.eof();
}

TRegistroTagRfid::Resolucao TRegistroTagRfid::resolver(const QString &tag, int codigoEmpresa,
                                                       qlonglong idHistoricoAberturaCamara)
{
    Resolucao r;
    Query q(m_conexao);
    q.setSql(QString::fromUtf8(kSqlResolveTag));
    q.setParam(QStringLiteral("UltimaTag"), tag);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.setParam(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), idHistoricoAberturaCamara, Query::ParamType::Integer);
    q.open();
    // Also taken for a registered tag that has only a weighing link or none, so encontrada false
    // does not mean the tag is unknown.
    if (q.eof())
        return r;
    r.encontrada = true;
    r.idTagRfid = q.fieldByName(QStringLiteral("ID_TAG_RFID")).toLongLong();
    // A record link settles the answer even when the row also names a lot; idLoteEntrada then
    // stays 0.
    if (!q.isNull(QStringLiteral("ID_REGISTRO_ABATE"))) {
        r.idRegistroAbate = q.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong();
        r.banda = q.fieldByName(QStringLiteral("BANDACERTA")).toInt();
        r.vinculado = q.fieldByName(QStringLiteral("VINCULADO")).toInt() == 1;
        return r;
    }

    // An entry lot (a box of the quartered half) carries no half of its own: its quartering
    // record says which one it is. A lot without one leaves the record and half at 0.
    r.idLoteEntrada = q.fieldByName(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
    Query lote(m_conexao);
    lote.setSql(QString::fromUtf8(kSqlQuarteioDoLote));
    lote.setParam(QStringLiteral("ID_LOTE_ENTRADA"), r.idLoteEntrada, Query::ParamType::Integer);
    lote.setParam(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), idHistoricoAberturaCamara, Query::ParamType::Integer);
    lote.open();
    // encontrada is already true here, so callers must test idRegistroAbate before relying on
    // banda. A reversed quartering is still used when the lot has no active one.
    if (!lote.eof()) {
        r.idRegistroAbate = lote.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong();
        r.banda = lote.fieldByName(QStringLiteral("BANDA")).toInt();
        r.vinculado = lote.fieldByName(QStringLiteral("VINCULADO")).toInt() == 1;
    }
    return r;
}

// Leaving out the tag passed in keeps a tag already linked to this half from being reported as its
// own duplicate.
QString TRegistroTagRfid::tagDaBanda(qlonglong idRegistroAbate, int banda, const QString &tag, int codigoEmpresa)
{
    Query q(m_conexao);
    q.setSql(QString::fromUtf8(kSqlTagDaBanda));
    q.setParam(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate, Query::ParamType::Integer);
    q.setParam(QStringLiteral("BANDA"), banda, Query::ParamType::Integer);
    q.setParam(QStringLiteral("TagAtual"), tag);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    return q.eof() ? QString() : q.fieldByName(QStringLiteral("RFID")).toString();
}

} // namespace zorla

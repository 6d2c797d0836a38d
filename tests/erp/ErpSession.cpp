/*
 * Runs SQL over one libpq connection and copies each answer into Qt types, so no libpq result
 * outlives a call. run() reports a failure in its Result; must() turns it into an exception and
 * one() builds on must(). createPlant() and openChamberOne() use these to fill a database, in that
 * order, since a chamber opening needs the plant's line, chambers and animals.
 */
#include "ErpSession.h"

#include <libpq-fe.h>

#include <stdexcept>
#include <vector>

namespace zorla::test {

ErpSession::ErpSession(const QByteArray &conninfo)
    : m_conn(PQconnectdb(conninfo.constData()))
{
    // PQconnectdb hands back an object even when it fails, and it must be freed here because the
    // destructor does not run after a throwing constructor. The message is copied first: its text
    // belongs to the connection.
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(m_conn);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw std::runtime_error("connection failed: " + msg);
    }
}

ErpSession::~ErpSession()
{
    if (m_conn)
        PQfinish(m_conn);
}

ErpSession::Result ErpSession::run(const QString &sql, const QVariantList &params)
{
    // "values" holds bare pointers into these byte arrays, so they must live until the statement
    // has run. A null parameter becomes a null pointer and takes no entry here.
    std::vector<QByteArray> storage;
    std::vector<const char *> values;
    storage.reserve(params.size());
    for (const QVariant &p : params) {
        if (p.isNull()) {
            values.push_back(nullptr);
        } else {
            storage.push_back(p.toString().toUtf8());
            values.push_back(storage.back().constData());
        }
    }
    // Without parameters the simple protocol runs scripts of several statements too.
    PGresult *r = params.isEmpty()
        ? PQexec(m_conn, sql.toUtf8().constData())
        : PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    // For a script of several statements PQexec returns the last result only, or the error that
    // stopped it.
    Result out;
    const auto st = PQresultStatus(r);
    out.ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!out.ok) {
        // A failure without a server report, such as a lost connection, has no such fields; the
        // null pointers then become empty strings.
        out.sqlState = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        out.message = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        out.fullMessage = QString::fromUtf8(PQresultErrorMessage(r));
    } else {
        // A SQL null becomes a null QString and an empty text an empty one, so isNull() still
        // tells them apart.
        for (int row = 0; row < PQntuples(r); ++row) {
            QStringList cols;
            for (int col = 0; col < PQnfields(r); ++col)
                cols << (PQgetisnull(r, row, col) ? QString() : QString::fromUtf8(PQgetvalue(r, row, col)));
            out.rows << cols;
        }
    }
    PQclear(r);
    return out;
}

ErpSession::Result ErpSession::must(const QString &sql, const QVariantList &params)
{
    Result r = run(sql, params);
    if (!r.ok)
        throw std::runtime_error((r.fullMessage + QStringLiteral("in: ") + sql).toStdString());
    return r;
}

// No row and a null value both come back as a null string.
QString ErpSession::one(const QString &sql, const QVariantList &params)
{
    return must(sql, params).value();
}

void createPlant(ErpSession &s, int animals)
{
    s.must(QStringLiteral(
        "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste');"
        "insert into zorla_pcp.parametros (codigo_empresa, ph_minimo, ph_maximo, ph_maximo_nao_maturado, horas_maturacao)"
        "  values (1, 5.40, 5.99, 0.20, 24);"
        "insert into zorla_pec.parametros (codigo_empresa, tara_pesagem_carcaca) values (1, 2.5);"
        "insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)"
        "  values (10, 1, 'ABATE', 'M'), (11, 1, 'TENDAL', 'T');"
        "insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)"
        "  values (500, 1, 11, 'T', '2026-12-15');"
        "insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio) values (500, 'A', '2026-12-15 06:00');"
        "insert into zorla_mat.camara (id_camara, codigo_camara, descricao) values (1, 1, 'CAMARA 1'), (2, 2, 'CAMARA 2');"
        "insert into zorla_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara) values (100, 1), (200, 2);"
        "insert into zorla_pec.destino_abate (id_destino_abate, sigla, descricao) values (1, 'ME', 'MERCADO EXTERNO');"
        "insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)"
        "  values (1, 1, 10, '2026-12-14');"
        "insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)"
        "  values (1, 1, '2026-12-14', 1, 1);"));
    // Kept apart from the script above because a statement with parameters must be sent alone. The
    // cast gives the text parameter its type; 3 animals get keys and sequences 1 to 3.
    s.must(QStringLiteral(
               "insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado,"
               "  id_lote_abate, sequencia_abate, procedencia_final, id_endereco_almoxarifado, id_endereco_almoxarifado_b)"
               " select n, 1, '2026-12-14', 1, 1, n, 1, 100, 100 from generate_series(1, $1::int) n"),
           {animals});
}

qlonglong openChamberOne(ErpSession &s)
{
    s.must(QStringLiteral("call pkg_historico_abertura_camara.gera_historico_abertura_camara(10, '2026-12-14')"));
    const qlonglong id = s.one(QStringLiteral(
        "select id_historico_abertura_camara from zorla_pec.historico_abertura_camara"
        " where id_linha_producao = 10 and id_camara = 1 and data_abate = '2026-12-14'")).toLongLong();
    // The half rows are created for chamber 1's opening only, though the first routine works on
    // the whole line.
    s.must(QStringLiteral("call pkg_historico_abertura_camara.gera_hist_abertura_camara_item($1)"), {id});
    return id;
}

} // namespace zorla::test

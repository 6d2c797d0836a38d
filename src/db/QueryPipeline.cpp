#include "db/QueryPipeline.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QMutexLocker>

#include <libpq-fe.h>

#include <optional>
#include <vector>

namespace zorla {

QueryPipeline::QueryPipeline(Connection &connection)
    : m_connection(connection)
{
}

QueryPipeline &QueryPipeline::open(Query &query, std::function<void()> feito)
{
    m_items.append({&query, true, std::move(feito)});
    return *this;
}

QueryPipeline &QueryPipeline::exec(Query &query)
{
    m_items.append({&query, false, {}});
    return *this;
}

void QueryPipeline::run()
{
    QMutexLocker lock(&m_connection.mutex());
    QList<Item> items = std::exchange(m_items, {});
    // Whatever waits to ride with this thread's next statement goes first (a pending BEGIN
    // before anything).
    const QList<Connection::Carona> caronas = m_connection.tomarCaronas();
    for (qsizetype i = caronas.size(); i-- > 0;)
        items.prepend({caronas.at(i).query, caronas.at(i).comLinhas, {}});
    if (items.isEmpty())
        return;
    std::vector<Query::Bound> bound;
    bound.reserve(size_t(items.size()));
    for (const Item &item : items) {
        item.query->close();
        bound.push_back(item.query->bind());
    }
    if (items.size() == 1) { // nothing to send together: the query's own path
        Query &q = *items.first().query;
        if (items.first().wantRows)
            q.open();
        else
            q.exec();
        if (items.first().feito)
            items.first().feito();
        return;
    }

    m_connection.ensureConnected();
    PGconn *c = m_connection.handle();
    const bool emTransacao = m_connection.transacaoAberta();
    // Inside: the pipeline is left (however it ends) before a failure goes on, so that a lost
    // session is re-established on a connection out of pipeline mode.
    std::vector<PGresult *> results(size_t(items.size()), nullptr);
    const std::optional<DbError> failure = [&]() -> std::optional<DbError> {
        if (!PQenterPipelineMode(c))
            return DbError::fromConnection(c, bound.front().text);
        // Leaves pipeline mode however the run ends, so the session takes single statements again.
        struct Leave
        {
            PGconn *c;
            ~Leave()
            {
                if (PQpipelineStatus(c) != PQ_PIPELINE_OFF)
                    PQexitPipelineMode(c);
            }
        } leave{c};

        m_connection.countRoundTrip();
        for (const Query::Bound &b : bound) {
            m_connection.countStatement();
            // Binary results, as Query runs its statements.
            if (!PQsendQueryParams(c, b.sql.constData(), int(b.values.size()), b.types.data(), b.values.data(),
                                   b.lengths.data(), b.formats.data(), 1))
                return DbError::fromConnection(c, b.text);
        }
        if (!PQpipelineSync(c))
            return DbError::fromConnection(c, bound.front().text);

        std::optional<DbError> failure;
        for (int i = 0; i < items.size(); ++i) {
            // One result per statement, then a null that ends it.
            PGresult *r = PQgetResult(c);
            if (!r) {
                if (!failure)
                    failure = DbError::fromConnection(c, bound[size_t(i)].text);
                break;
            }
            while (PGresult *more = PQgetResult(c))
                PQclear(more);
            const auto status = PQresultStatus(r);
            if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
                results[size_t(i)] = r;
            } else {
                if (!failure && status != PGRES_PIPELINE_ABORTED)
                    failure = DbError::fromResult(r, bound[size_t(i)].text);
                PQclear(r);
            }
        }
        // The sync's own answer closes the pipeline.
        while (PGresult *r = PQgetResult(c)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        PQexitPipelineMode(c);
        return failure;
    }();
    if (failure) {
        for (PGresult *r : results)
            PQclear(r);
        // a lost session is recognised here as on the single-statement path
        m_connection.falhou(*failure, emTransacao);
    }
    for (int i = 0; i < items.size(); ++i)
        items[i].query->take(results[size_t(i)], bound[size_t(i)].text, items[i].wantRows);
    for (const Item &item : items)
        if (item.feito)
            item.feito();
}

} // namespace zorla

#pragma once

#include <QList>

#include <functional>

namespace zorla {

class Connection;
class Query;

// Statements that do not wait for each other's answers, sent to the server together and answered
// together (libpq's pipeline mode): one round trip for all of them instead of one each, which is
// what a station pays for every statement on a plant's network or a WAN.
//
// Each query keeps its own text and parameters and ends as if it had run alone: open() ones are
// positioned on their first row, exec() ones know the rows they touched. They run on the server
// in the order added. The first failure throws its DbError once every answer is read; the
// statements after it do not run. Outside a transaction the statements of one run are one
// implicit transaction: a failure takes back the ones before it too. Inside the caller's
// transaction they are part of it, as statements sent one by one would be.
//
// A query's parameters are read when run() sends it. A script of several statements in one text
// cannot go in a pipeline (the server takes one statement per message).
class QueryPipeline
{
public:
    explicit QueryPipeline(Connection &connection);

    // A statement that returns rows (as Query::open) / anything else (as Query::exec). `feito`
    // runs once every statement succeeded, in the order added (a dataset builds its rows there).
    QueryPipeline &open(Query &query, std::function<void()> feito = {});
    QueryPipeline &exec(Query &query);

    int size() const { return int(m_items.size()); }
    // Sends every statement added, reads every answer; the list is empty afterwards.
    void run();

private:
    struct Item
    {
        Query *query;
        bool wantRows;
        std::function<void()> feito;
    };
    Connection &m_connection;
    QList<Item> m_items;
};

} // namespace zorla

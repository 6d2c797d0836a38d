#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

struct pg_conn;
typedef struct pg_conn PGconn;

namespace zorla {

class DataSet;
class DbError;
class Query;

// One database session of the module. Normally it borrows the host's open libpq session
// (adoptHandle) and never closes it: the host owns it. Without a handle it opens a session of its
// own from its parameter list the first time a statement needs one, and then runs afterConnect.
//
// Connections are found by name in any letter case; the module's connection is "Data_Base".
// A session runs one statement at a time whichever thread asks: every statement of the access
// layer holds mutex() while it talks to libpq, and a caller that needs several statements in a
// row with nothing in between (a label job's block) holds it too: QMutexLocker lock(&c.mutex()).
class Connection
{
public:
    // A connection with a name is registered under it (hiding an earlier one of the same name
    // until this one goes away); an unnamed one is only reachable through its object.
    explicit Connection(const QString &name = QString());
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString name() const { return m_name; }

    // Registry. byName returns nullptr when no connection has that name; named() throws DbError.
    static Connection *byName(const QString &name);
    static Connection &named(const QString &name);
    static QString defaultName() { return QStringLiteral("Data_Base"); }

    // --- The host's session -----------------------------------------------------------------
    // Shares an open session owned by someone else. An own session still open is closed first.
    // No login happens and afterConnect does not run. Passing nullptr is detachHandle().
    void adoptHandle(PGconn *handle);
    // Stops using the borrowed session (without closing it) and returns it.
    PGconn *detachHandle();
    // The session in use (borrowed or own), nullptr when none.
    PGconn *handle() const { return m_handle; }
    bool isAdopted() const { return m_handle && !m_owned; }
    bool isConnected() const;

    // --- Parameter list ----------------------------------------------------------------------
    // NAME=value lines, as the host hands them over. Replaceable only while no session is in use
    // (DbError otherwise). A value is looked up by name in any letter case; the first line wins.
    QStringList params() const { return m_params; }
    void setParams(const QStringList &lines);
    QString param(const QString &name, const QString &defaultValue = QString()) const;
    bool hasParam(const QString &name) const;

    // --- Own session -------------------------------------------------------------------------
    // Deployment settings for an own session, as a libpq connection string. Parameter lines whose
    // names are libpq keywords (host, port, dbname, user, password, ...) or the access layer's
    // names "SERVER NAME" (host), "DATABASE NAME" (dbname), "USER NAME" (user), "PASSWORD"
    // override it; other lines ("LANGUAGE", "DEFAULT COMPANY") are the module's own.
    void setConnectOptions(const QByteArray &conninfo) { m_connectOptions = conninfo; }
    QByteArray connectOptions() const { return m_connectOptions; }
    // Runs once after every own session opens, with the session ready for statements.
    // If it throws, the new session is closed and the failure propagates.
    void setAfterConnect(std::function<void(Connection &)> hook) { m_afterConnect = std::move(hook); }
    // Opens an own session from the connect options and the parameter list / from a full
    // connection string. DbError when the server refuses (its message, never the password).
    void open();
    void open(const QByteArray &conninfo);
    // Opens an own session when none is in use (what a statement does on a closed connection).
    void ensureConnected();
    // Closes the datasets open on this connection, closes an own session, forgets a borrowed one.
    void close();

    // A connection string for a second session on the same server and database as this one's
    // current session, as another user (the password check opens one with it).
    QByteArray conninfoFor(const QString &user, const QString &password) const;

    // --- Transactions ------------------------------------------------------------------------
    // startTransaction inside a transaction is an error (DbError). commit on a transaction that a
    // failed statement has aborted rolls back and throws DbError instead of reporting success.
    // The BEGIN travels with the transaction's first statement (one round trip for both); until
    // then the transaction counts as open, and a commit or rollback of it sends nothing.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs a statement without parameters (BEGIN, SET, a DO block). DbError on failure.
    void execute(const QString &sql);

    // --- Statements that ride with the next one ------------------------------------------------
    // A statement whose answer its owner needs only later (a read for a step further on, a call
    // whose result nothing waits for) goes to the server with the next statement this thread
    // sends, before it, in the same round trip. Its result is there once that statement has run;
    // its failure is that run's failure. A query destroyed or closed before it went is dropped.
    void enviarComProximo(Query &query, bool comLinhas);
    void esquecerCarona(const Query *query);
    // Reads asked for ahead (Query::anteciparLeitura): registered, and the one with that key that
    // has its answer already (nullptr when none).
    void anteciparLeitura(Query &query);
    void esquecerAntecipada(const Query *query);
    Query *leituraAntecipada(const QByteArray &chave) const;
    // The statement paths' side (mutex held): what to send before their own statements, a
    // pending BEGIN first. An empty list when there is nothing.
    struct Carona
    {
        Query *query;
        bool comLinhas;
    };
    QList<Carona> tomarCaronas();
    bool temCaronas() const;
    // The pending BEGIN alone (no other statement waiting), taken to be sent in front of a
    // script's own text: true when it was pending.
    bool tomarBeginSozinho();

    // --- Datasets ---------------------------------------------------------------------------
    // Datasets register themselves while open, so that re-adopting a session can close them.
    void closeDataSets();
    void registerDataSet(DataSet *dataSet);
    void unregisterDataSet(DataSet *dataSet);

    QRecursiveMutex &mutex() const { return m_mutex; }

    // --- A lost session ------------------------------------------------------------------------
    // A statement that fails because the session is gone (libpq reports the connection bad, or
    // the server says so: SQLSTATE class 08, 57P01 to 57P03) is never repeated. The connection
    // re-establishes the same session at once (libpq's reset: the same PGconn, so the host's
    // handle stays valid, with the same parameters and, for several hosts, the same choice of a
    // read-write one), runs the restore steps, and throws SessaoPerdida. When the server is not
    // back yet, AvisosSessao keeps trying and every statement throws SessaoPerdida at once.
    static bool perdaDeSessao(const DbError &error);
    bool sessaoPerdida() const;
    // How many times the session was re-established (0 until the first loss).
    quint64 geracao() const;
    // Reconnects now; true when the session is usable again (restore steps done).
    bool tentarRestabelecer();
    // A step that puts back what the module relies on in a new session (formats and company, the
    // IN-list rows a screen wrote), run in insertion order after each re-establishment. The same
    // key replaces the step; an empty function removes it. Steps run outside any transaction.
    void definirRestauracao(const QString &chave, std::function<void(Connection &)> passo);
    std::function<void(Connection &)> restauracao(const QString &chave) const;
    // The statement paths' failure exit (mutex held): the error as it is, or SessaoPerdida.
    // emTransacao: a transaction was open when the statement was sent. Its work is gone with the
    // old session, so until the caller rolls back (or starts anew) every statement is refused:
    // the rest of a half-done action must not run, in autocommit, on the new session.
    [[noreturn]] void falhou(const DbError &error, bool emTransacao);
    // True when a transaction was open on the session: statement paths read it before sending.
    bool transacaoAberta() const;

    // Number of statements sent through this connection (tests and benchmarks).
    quint64 statementCount() const { return m_statementCount; }
    void countStatement() { ++m_statementCount; }
    // Number of times the access layer waited for the server's answer: one per statement sent on
    // its own, one per pipeline of several (tests and benchmarks; over a plant's network each
    // costs a round trip whatever the statement's size).
    quint64 roundTripCount() const { return m_roundTripCount; }
    void countRoundTrip() { ++m_roundTripCount; }

private:
    void closeOwn();
    // The pending statements sent on their own (before a statement that cannot carry them).
    void enviarCaronasSozinhas();
    QByteArray ownConninfo() const;

    QString m_name;
    PGconn *m_handle = nullptr;
    bool m_owned = false;
    QStringList m_params;
    QByteArray m_connectOptions;
    std::function<void(Connection &)> m_afterConnect;
    QList<DataSet *> m_dataSets;
    mutable QRecursiveMutex m_mutex;
    quint64 m_statementCount = 0;
    quint64 m_roundTripCount = 0;
    bool m_perdida = false;
    bool m_restaurando = false;
    bool m_transacaoPerdida = false;
    quint64 m_episodio = 0;
    quint64 m_geracao = 0;
    qint64 m_ultimaTentativa = 0;
    QString m_textoPerda;
    QList<QPair<QString, std::function<void(Connection &)>>> m_restauracao;
    bool m_beginPendente = false;
    std::unique_ptr<Query> m_begin;
    struct CaronaDe
    {
        Carona carona;
        Qt::HANDLE thread;
    };
    QList<CaronaDe> m_caronas;
    QList<Query *> m_antecipadas;
};

} // namespace zorla

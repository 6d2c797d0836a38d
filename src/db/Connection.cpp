/*
 * Wraps a libpq session, either opened here (m_owned) or adopted from the host, and sends
 * statements over it. execute() passes through ensureConnected(), sends, and hands a failure to
 * falhou(), which tells a plain SQL error from a lost session, tries to restore a lost one and
 * throws either way. startTransaction() only marks a BEGIN as pending; it travels with the next
 * statement. m_mutex guards the state and is taken again in nested calls, so it has to be
 * recursive.
 */
#include "db/Connection.h"

#include "db/AvisosSessao.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"
#include "db/SessaoPerdida.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <algorithm>

#include <libpq-fe.h>

namespace zorla {

namespace {

struct Registry
{
    QMutex mutex;
    // lower-case name -> connections of that name, the newest last (the one found)
    QHash<QString, QList<Connection *>> byName;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Own sessions keep the server's notices (RAISE NOTICE in ERP routines) off the terminal.
void quietNotices(void *, const char *) {}

QByteArray quoteConninfoValue(const QString &value)
{
    QString v = value;
    // Backslashes are doubled first; the other way round, the ones added before quotes would be
    // doubled too. The value a'b\c becomes 'a\'b\\c'.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return "'" + v.toUtf8() + "'";
}

// The access layer's parameter names, as the host hands them over, and libpq's own keywords.
QByteArray conninfoKeyword(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("server name"))
        return "host";
    if (n == QLatin1String("database name"))
        return "dbname";
    if (n == QLatin1String("user name"))
        return "user";
    static const QStringList keywords = {
        QStringLiteral("host"), QStringLiteral("hostaddr"), QStringLiteral("port"), QStringLiteral("dbname"),
        QStringLiteral("user"), QStringLiteral("password"), QStringLiteral("passfile"),
        QStringLiteral("connect_timeout"), QStringLiteral("sslmode"), QStringLiteral("application_name"),
        QStringLiteral("options"), QStringLiteral("service"), QStringLiteral("target_session_attrs")};
    return keywords.contains(n) ? n.toUtf8() : QByteArray();
}

} // namespace

Connection::Connection(const QString &name)
    : m_name(name)
{
    // Appending makes the newest connection of a name the one byName() finds; when it is
    // destroyed, the one before it is found again. Names compare without case, and an unnamed
    // connection is not registered.
    if (!m_name.isEmpty()) {
        QMutexLocker lock(&registry().mutex);
        registry().byName[m_name.toLower()].append(this);
    }
}

// The connection leaves the registry and the retry list before its session goes, so that no new
// lookup or retry picks it up halfway.
Connection::~Connection()
{
    if (!m_name.isEmpty()) {
        QMutexLocker lock(&registry().mutex);
        auto it = registry().byName.find(m_name.toLower());
        if (it != registry().byName.end()) {
            it.value().removeAll(this);
            if (it.value().isEmpty())
                registry().byName.erase(it);
        }
    }
    AvisosSessao::instancia()->esquecer(this);
    // An exception leaving a destructor would end the program, so a failing data set is passed
    // over.
    try {
        closeDataSets();
    } catch (...) {
    }
    closeOwn();
    m_handle = nullptr;
    m_beginPendente = false;
    m_caronas.clear();
}

Connection *Connection::byName(const QString &name)
{
    QMutexLocker lock(&registry().mutex);
    const auto it = registry().byName.constFind(name.toLower());
    return it == registry().byName.constEnd() || it.value().isEmpty() ? nullptr : it.value().constLast();
}

Connection &Connection::named(const QString &name)
{
    if (Connection *c = byName(name))
        return *c;
    throw DbError(QCoreApplication::translate("zorla::Connection", "Conexão \"%1\" não encontrada.").arg(name));
}

// Takes over a session the host opened: an own session is closed first, and work still queued for
// the old handle is dropped. Passing the current handle again changes nothing, so a pending BEGIN
// survives; null detaches, which leaves an own session as it is.
void Connection::adoptHandle(PGconn *handle)
{
    QMutexLocker lock(&m_mutex);
    if (!handle) {
        detachHandle();
        return;
    }
    if (handle == m_handle)
        return;
    closeOwn();
    m_handle = handle;
    m_owned = false;
    m_beginPendente = false;
    m_caronas.clear();
}

PGconn *Connection::detachHandle()
{
    QMutexLocker lock(&m_mutex);
    if (m_owned) // an own session is not detached, it is closed
        return nullptr;
    PGconn *previous = m_handle;
    m_handle = nullptr;
    m_beginPendente = false;
    m_caronas.clear();
    return previous;
}

bool Connection::isConnected() const
{
    QMutexLocker lock(&m_mutex);
    return m_handle && PQstatus(m_handle) == CONNECTION_OK;
}

void Connection::setParams(const QStringList &lines)
{
    QMutexLocker lock(&m_mutex);
    if (m_handle)
        throw DbError(QCoreApplication::translate("zorla::Connection", "Os parâmetros da conexão \"%1\" só podem ser trocados com ela desconectada.")
                          .arg(m_name));
    m_params = lines;
}

// The first line of a name wins. The text is cut at the first equals sign and the value is not
// trimmed, so options=-c a=b gives -c a=b.
QString Connection::param(const QString &name, const QString &defaultValue) const
{
    const QString wanted = name.trimmed();
    for (const QString &line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return defaultValue;
}

bool Connection::hasParam(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const QString &line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray Connection::ownConninfo() const
{
    // The options come first so that a parameter line overrides the same keyword in them. Repeats
    // are judged by the libpq keyword, not by the name written: after Server Name=a, a line host=b
    // is ignored.
    QByteArray info = m_connectOptions;
    // libpq takes the last of repeated keywords, so the first line of a name must come last.
    QList<QByteArray> pieces;
    QStringList seen;
    for (const QString &line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QByteArray key = conninfoKeyword(line.left(eq));
        if (key.isEmpty() || seen.contains(QString::fromUtf8(key)))
            continue;
        seen.append(QString::fromUtf8(key));
        pieces.append(key + "=" + quoteConninfoValue(line.mid(eq + 1)));
    }
    for (const QByteArray &p : pieces)
        info += " " + p;
    return info;
}

void Connection::open()
{
    open(ownConninfo());
}

void Connection::open(const QByteArray &conninfo)
{
    QMutexLocker lock(&m_mutex);
    closeOwn();
    m_handle = nullptr;
    // The module reads and writes UTF-8 whatever the deployment says; the string may also be a URI.
    const char *keys[] = {"dbname", "client_encoding", nullptr};
    const char *values[] = {conninfo.constData(), "UTF8", nullptr};
    // The final 1 lets libpq expand dbname as a whole connection string or URI. client_encoding
    // stands after it in the arrays and so overrides one given in the string.
    PGconn *c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        const DbError error = DbError::fromConnection(c);
        PQfinish(c);
        throw error;
    }
    PQsetNoticeProcessor(c, quietNotices, nullptr);
    m_handle = c;
    m_owned = true;
    // m_handle is already set here, so the hook can run statements on this connection. If it
    // throws, the session is closed rather than left half prepared.
    if (m_afterConnect) {
        try {
            m_afterConnect(*this);
        } catch (...) {
            closeOwn();
            throw;
        }
    }
}

void Connection::ensureConnected()
{
    QMutexLocker lock(&m_mutex);
    // Restore steps run statements while m_perdida is still set, and m_restaurando lets them
    // through. For the others, with the last attempt at 10,000 ms, a statement at 10,400 fails at
    // once and one at 11,000 tries again.
    if (m_perdida && !m_restaurando) {
        // Each statement may try once more, but not faster than once a second: a burst of
        // statements while the server is down must not hammer it (nor freeze the screen).
        if (QDateTime::currentMSecsSinceEpoch() - m_ultimaTentativa >= 1000 && tentarRestabelecer())
            return;
        throw SessaoPerdida(m_episodio, false, m_textoPerda, QString());
    }
    // With the session already back, the rest of a lost transaction would run outside it and be
    // stored piece by piece, so statements are refused until commit(), rollback() or
    // startTransaction() clears the flag.
    if (m_transacaoPerdida && !m_restaurando)
        throw SessaoPerdida(m_episodio, true, m_textoPerda, QString());
    if (!m_handle)
        open();
}

// Tells whether a failure now would lose a transaction. Unlike inTransaction(), it leaves out one
// already lost and a command still active.
bool Connection::transacaoAberta() const
{
    if (m_beginPendente) // it goes with the statement being sent
        return true;
    if (!m_handle)
        return false;
    const auto st = PQtransactionStatus(m_handle);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR;
}

bool Connection::perdaDeSessao(const DbError &error)
{
    // Class 08 covers connection errors; 57P01, 57P02 and 57P03 are the server shutting down,
    // crashing and not yet accepting connections.
    const QString st = error.sqlState();
    return st.startsWith(QLatin1String("08")) || st == QLatin1String("57P01") || st == QLatin1String("57P02")
           || st == QLatin1String("57P03");
}

bool Connection::sessaoPerdida() const
{
    QMutexLocker lock(&m_mutex);
    return m_perdida;
}

quint64 Connection::geracao() const
{
    QMutexLocker lock(&m_mutex);
    return m_geracao;
}

// Throws on every path: the original error when the session is intact or a restore is under way,
// otherwise SessaoPerdida, whose second argument tells whether the session is back. The failed
// statement is not sent again, even after a restore, so the caller decides.
void Connection::falhou(const DbError &error, bool emTransacao)
{
    // Errors the server sends carry a SQLSTATE; one without is libpq's own, about the connection
    // ("server closed the connection unexpectedly" may come with the status still OK).
    const bool ruim = m_handle && (PQstatus(m_handle) == CONNECTION_BAD || error.sqlState().isEmpty());
    if (!ruim && !perdaDeSessao(error))
        throw error;
    if (m_restaurando)
        throw error; // a restore step failed: tentarRestabelecer reports it
    if (!m_perdida) {
        m_perdida = true;
        m_episodio = AvisosSessao::instancia()->novoEpisodio();
        m_textoPerda = error.message();
        qCWarning(logSession).noquote() << "session of connection" << m_name << "lost:" << m_textoPerda
                                        << "| statement:" << error.statement().left(200);
        AvisosSessao::instancia()->notificarPerdida(this, m_episodio);
    }
    // The flag outlives a successful restore, since the new session knows nothing of the old
    // transaction.
    if (emTransacao) {
        m_transacaoPerdida = true;
        qCWarning(logSession).noquote() << "the open transaction of connection" << m_name
                                        << "was lost with the session; nothing of it is stored";
    }
    const bool voltou = tentarRestabelecer();
    if (!voltou)
        AvisosSessao::instancia()->agendar(this);
    throw SessaoPerdida(m_episodio, voltou, m_textoPerda, error.statement());
}

bool Connection::tentarRestabelecer()
{
    QMutexLocker lock(&m_mutex);
    if (!m_perdida)
        return true;
    m_ultimaTentativa = QDateTime::currentMSecsSinceEpoch();
    if (!m_handle) {
        // an own session that was closed meanwhile opens again on the next statement
        m_perdida = false;
        return true;
    }
    // PQreset reconnects inside the same PGconn, so a pointer shared with the host stays valid.
    PQreset(m_handle);
    if (PQstatus(m_handle) != CONNECTION_OK) {
        qCInfo(logSession).noquote() << "session of connection" << m_name << "not back yet:"
                                     << QString::fromUtf8(PQerrorMessage(m_handle)).trimmed();
        return false;
    }
    // While this is set, ensureConnected() lets the steps' statements through and falhou()
    // rethrows their errors instead of starting another restore.
    m_restaurando = true;
    try {
        if (m_owned && m_afterConnect)
            m_afterConnect(*this);
        // A copy, so a step that calls definirRestauracao() does not change the list being walked.
        const auto passos = m_restauracao;
        for (const auto &[chave, passo] : passos)
            if (passo)
                passo(*this);
    } catch (const std::exception &e) {
        m_restaurando = false;
        qCWarning(logSession).noquote() << "session of connection" << m_name << "reconnected, restore failed:" << e.what();
        // m_perdida stays set, so the next try reconnects and runs the steps again from the first.
        return false;
    }
    m_restaurando = false;
    m_perdida = false;
    ++m_geracao;
    const char *host = PQhost(m_handle);
    qCWarning(logSession).noquote() << "session of connection" << m_name << "restored on" << (host ? host : "")
                                    << "port" << PQport(m_handle) << "(re-established" << m_geracao << "times)";
    // AvisosSessao locks its own mutex here while m_mutex is held; it must therefore not call a
    // Connection with its mutex locked, or two threads could wait for each other.
    AvisosSessao::instancia()->notificarRestabelecida(this, m_episodio);
    return true;
}

// Steps run in the order of the list. A known key has its step replaced in place, keeping its
// turn, and an empty function removes it.
void Connection::definirRestauracao(const QString &chave, std::function<void(Connection &)> passo)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_restauracao.size(); ++i) {
        if (m_restauracao[i].first == chave) {
            if (passo)
                m_restauracao[i].second = std::move(passo);
            else
                m_restauracao.removeAt(i);
            return;
        }
    }
    if (passo)
        m_restauracao.append({chave, std::move(passo)});
}

std::function<void(Connection &)> Connection::restauracao(const QString &chave) const
{
    QMutexLocker lock(&m_mutex);
    for (const auto &[k, passo] : m_restauracao)
        if (k == chave)
            return passo;
    return {};
}

void Connection::close()
{
    closeDataSets();
    QMutexLocker lock(&m_mutex);
    closeOwn();
    m_handle = nullptr;
}

// Finishes only a session opened here. An adopted handle is left in m_handle, so callers that want
// it gone clear the pointer themselves.
void Connection::closeOwn()
{
    if (m_owned && m_handle)
        PQfinish(m_handle);
    if (m_owned)
        m_handle = nullptr;
    m_owned = false;
}

// Builds the string for another login on the server, port and database of the live session,
// whatever the parameter lines say. Empty parts are left out, so libpq applies its defaults.
QByteArray Connection::conninfoFor(const QString &user, const QString &password) const
{
    QMutexLocker lock(&m_mutex);
    if (!m_handle)
        throw DbError(QCoreApplication::translate("zorla::Connection", "Sem conexão com o banco de dados."));
    QByteArray info;
    if (const char *host = PQhost(m_handle); host && *host)
        info += "host=" + quoteConninfoValue(QString::fromUtf8(host)) + " ";
    if (const char *port = PQport(m_handle); port && *port)
        info += "port=" + quoteConninfoValue(QString::fromUtf8(port)) + " ";
    if (const char *db = PQdb(m_handle); db && *db)
        info += "dbname=" + quoteConninfoValue(QString::fromUtf8(db)) + " ";
    info += "user=" + quoteConninfoValue(user) + " password=" + quoteConninfoValue(password);
    // A password file of the deployment must not stand in for the typed password.
    info += " passfile=/dev/null";
    return info;
}

void Connection::execute(const QString &sql)
{
    QMutexLocker lock(&m_mutex);
    ensureConnected();
    // Read before sending: taking the pending BEGIN clears its flag, and after a broken connection
    // libpq no longer reports the transaction.
    const bool emTransacao = transacaoAberta();
    QByteArray texto = sql.toUtf8();
    if (tomarBeginSozinho()) {
        // the transaction's BEGIN goes in front, in the same round trip
        ++m_statementCount;
        texto.prepend("BEGIN;\n");
    } else if (temCaronas()) {
        enviarCaronasSozinhas();
    }
    ++m_statementCount;
    ++m_roundTripCount;
    // PQexec returns the result of the last command, or of the one that failed, so a refused BEGIN
    // shows up in this one status too. A null result reads as a fatal error, and the message is
    // then taken from the connection.
    PGresult *r = PQexec(m_handle, texto.constData());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        const DbError error = r ? DbError::fromResult(r, sql) : DbError::fromConnection(m_handle, sql);
        // Freed here because falhou() does not return.
        PQclear(r);
        falhou(error, emTransacao);
    }
    PQclear(r);
}

void Connection::startTransaction()
{
    QMutexLocker lock(&m_mutex);
    // Cleared first, or the checks below would refuse the new transaction on account of the lost
    // one.
    m_transacaoPerdida = false;
    ensureConnected();
    if (inTransaction())
        throw DbError(QCoreApplication::translate("zorla::Connection", "Já existe uma transação em andamento."));
    // Nothing is sent yet: the BEGIN costs no round trip of its own, and a transaction that ends
    // without a statement does not reach the server.
    m_beginPendente = true;
}

void Connection::commit()
{
    QMutexLocker lock(&m_mutex);
    if (m_beginPendente) { // nothing was sent in it
        m_beginPendente = false;
        return;
    }
    if (!m_handle)
        throw DbError(QCoreApplication::translate("zorla::Connection", "Sem conexão com o banco de dados."));
    if (m_transacaoPerdida) {
        // the transaction went with the old session: there is nothing to commit
        m_transacaoPerdida = false;
        throw SessaoPerdida(m_episodio, !m_perdida, m_textoPerda, QStringLiteral("COMMIT"));
    }
    if (PQtransactionStatus(m_handle) == PQTRANS_INERROR) {
        // PostgreSQL would answer COMMIT with a rollback; say so instead of reporting success.
        execute(QStringLiteral("ROLLBACK"));
        throw DbError(QCoreApplication::translate("zorla::Connection", "A transação foi desfeita: um comando dentro dela falhou."),
                      QStringLiteral("25P02"), QStringLiteral("COMMIT"));
    }
    if (PQtransactionStatus(m_handle) == PQTRANS_IDLE)
        return;
    execute(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    QMutexLocker lock(&m_mutex);
    // This ends a lost transaction for its owner; on a restored session libpq reports idle, so
    // nothing is sent.
    m_transacaoPerdida = false;
    if (m_beginPendente) { // nothing was sent in it
        m_beginPendente = false;
        return;
    }
    if (!m_handle || PQtransactionStatus(m_handle) == PQTRANS_IDLE)
        return;
    execute(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    QMutexLocker lock(&m_mutex);
    // A transaction lost with the session stays "open" for its owner until it rolls back, so
    // the owner's usual failure path runs.
    if (m_transacaoPerdida || m_beginPendente)
        return true;
    if (!m_handle)
        return false;
    const auto st = PQtransactionStatus(m_handle);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void Connection::enviarComProximo(Query &query, bool comLinhas)
{
    QMutexLocker lock(&m_mutex);
    // Queued again, a query moves to the end instead of being sent twice. The list holds plain
    // pointers, so a query has to leave it through esquecerCarona() before it is destroyed.
    esquecerCarona(&query);
    m_caronas.append({{&query, comLinhas}, QThread::currentThreadId()});
}

void Connection::esquecerCarona(const Query *query)
{
    QMutexLocker lock(&m_mutex);
    m_caronas.removeIf([query](const CaronaDe &c) { return c.carona.query == query; });
}

void Connection::anteciparLeitura(Query &query)
{
    QMutexLocker lock(&m_mutex);
    if (!m_antecipadas.contains(&query))
        m_antecipadas.append(&query);
}

void Connection::esquecerAntecipada(const Query *query)
{
    QMutexLocker lock(&m_mutex);
    m_antecipadas.removeAll(const_cast<Query *>(query));
}

// The earliest registered query that is open under the same key wins; null means no such result is
// at hand.
Query *Connection::leituraAntecipada(const QByteArray &chave) const
{
    QMutexLocker lock(&m_mutex);
    for (Query *q : m_antecipadas)
        if (q->isActive() && q->chaveAntecipada() == chave)
            return q;
    return nullptr;
}

bool Connection::temCaronas() const
{
    QMutexLocker lock(&m_mutex);
    if (m_beginPendente)
        return true;
    const Qt::HANDLE eu = QThread::currentThreadId();
    return std::any_of(m_caronas.cbegin(), m_caronas.cend(), [eu](const CaronaDe &c) { return c.thread == eu; });
}

// With a BEGIN pending and reads queued by threads A, B and A, a call from A returns BEGIN and its
// two reads in order and leaves B's. What is returned is no longer queued, so the caller must send
// it.
QList<Connection::Carona> Connection::tomarCaronas()
{
    QMutexLocker lock(&m_mutex);
    QList<Carona> r;
    if (m_beginPendente) {
        m_beginPendente = false;
        if (!m_begin) {
            m_begin = std::make_unique<Query>(*this);
            m_begin->setSql(QStringLiteral("BEGIN"));
        }
        r.append({m_begin.get(), false});
    }
    // Only this thread's: a label job's statement never carries a screen's read.
    const Qt::HANDLE eu = QThread::currentThreadId();
    for (auto it = m_caronas.begin(); it != m_caronas.end();) {
        if (it->thread == eu) {
            r.append(it->carona);
            it = m_caronas.erase(it);
        } else {
            ++it;
        }
    }
    return r;
}

// True hands the BEGIN over to the caller, which must send it in front of its text. With reads of
// this thread queued it stays pending, because tomarCaronas() puts it ahead of them.
bool Connection::tomarBeginSozinho()
{
    QMutexLocker lock(&m_mutex);
    if (!m_beginPendente)
        return false;
    const Qt::HANDLE eu = QThread::currentThreadId();
    if (std::any_of(m_caronas.cbegin(), m_caronas.cend(), [eu](const CaronaDe &c) { return c.thread == eu; }))
        return false;
    m_beginPendente = false;
    return true;
}

void Connection::enviarCaronasSozinhas()
{
    QueryPipeline(*this).run();
}

void Connection::closeDataSets()
{
    QList<DataSet *> sets;
    {
        QMutexLocker lock(&m_mutex);
        // Copied under the lock and walked outside it, so a close() that registers or unregisters
        // data sets does not disturb the loop.
        sets = m_dataSets;
    }
    for (DataSet *ds : sets)
        ds->close();
}

void Connection::registerDataSet(DataSet *dataSet)
{
    QMutexLocker lock(&m_mutex);
    if (!m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void Connection::unregisterDataSet(DataSet *dataSet)
{
    QMutexLocker lock(&m_mutex);
    m_dataSets.removeAll(dataSet);
}

} // namespace zorla

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

namespace zorla {

class Connection;
class DataSet;
class Query;

// The module's small database and environment helpers. Each database routine runs one statement
// on "Data_Base" (or the connection passed), never commits or rolls back, and lets database
// failures through as DbError unless said otherwise.
//
// Names of tables, columns and sequences that callers pass must be plain identifiers (letters,
// digits, '_', '$', '#', schema-qualified with dots); anything else is refused with DbError before
// any SQL is built. Values are always bound parameters.

// Server's current date and time (second precision, the server's local time).
QDateTime obterDataHoraServidor(Connection *connection = nullptr);
// The same read in two halves, for a caller that sends it with other statements (a pipeline).
void prepararDataHoraServidor(Query &consulta);
QDateTime valorDataHoraServidor(const Query &consulta);
// The database user of the session.
QString obterUsuarioBanco(Connection *connection = nullptr);
// Its statement, to send in a pipeline with others, and its answer once run.
void prepararUsuarioBanco(Query &consulta);
QString valorUsuarioBanco(const Query &consulta);
// The session's current company (0 when the ERP has none set).
int obterEmpresaAtual(Connection *connection = nullptr);
// Company name with ASCII letters upper-cased; "<Todas>" for a code <= 0 (no query); "" when no row.
QString obterNomeEmpresa(double codigoEmpresa, Connection *connection = nullptr);
// Logo of the session's company; a null image when there is none or anything fails.
QImage obterLogotipoEmpresa(Connection *connection = nullptr);
// First column of the row of `tabela` whose `colunaChave` equals the key (bound as text), with
// `condicaoExtra` (the caller's own SQL, never user input) added as "AND (...)"; null when none.
QVariant buscarValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                     const QVariant &valorChave, const QString &condicaoExtra = QString(),
                     Connection *connection = nullptr);
// A column of the configuration row (zorla.config_zorla); null when the table has no row.
QVariant buscarConfiguracao(const QString &coluna, Connection *connection = nullptr);
// The same read in two halves, for a caller that sends it with other statements (a pipeline):
// the query prepared for the column, then its value once it ran.
void prepararConfiguracao(Query &consulta, const QString &coluna);
QVariant valorConfiguracao(const Query &consulta);
// Next value of a sequence (name trimmed). Any failure becomes DbError
// "Sequence <name> não existe!".
qlonglong obterProximoSequencial(const QString &nomeSequencia, Connection *connection = nullptr);
// The IN-list key table: delete the session's rows of a key / add one value under a key. Numbers
// go to NUMERO, dates to DATA, texts to CARACTER; other types (null, bool, ...) raise
// "Tipo de dado inválido!" and write nothing.
void limparClausulaIn(int chave, Connection *connection = nullptr);
void gravarClausulaIn(int chave, const QVariant &valor, Connection *connection = nullptr);
// Empties the key and stores the values under it, as limparClausulaIn and one gravarClausulaIn per
// value do, sent together in one round trip: outside a transaction they are stored all together
// or not at all; inside the caller's they are part of it.
void substituirClausulaIn(int chave, const QList<QVariant> &valores, Connection *connection = nullptr);
// The current record carries changes not yet posted (edit: a field whose text differs from its
// old text; insert: a field that is not null; a written blob in any state).
bool registroAlterado(const DataSet *dataSet);
// Every occurrence of `antigo` replaced, left to right, non-overlapping, case-sensitive.
QString substituirTexto(const QString &texto, const QString &antigo, const QString &novo);
// substituirTexto on every line of the statement's text, in place.
void substituirNoSQL(Query &query, const QString &antigo, const QString &novo);
void substituirNoSQL(DataSet &dataSet, const QString &antigo, const QString &novo);
// The station's name: the remote client's name (environment "ClientName") when usable, else the
// computer name (at most 15 characters); ASCII letters upper-cased.
QString obterNomeTerminal();
// Records that a label layout was used, on the connection of that name.
void setarDataUtilizacaoLayout(const QString &nomeConexao, qlonglong idLayout);
// Reads and consumes the host's "*BDE*" session rows: "NAME=value" lines in N_VALUE order.
QString lerParametrosSessao(Connection *connection = nullptr);
// Hex digits (pairs, any case) read as UTF-16 little-endian text; decoding stops at the first
// pair that is not hex. "4100" is "A".
QString hexParaTexto(const QString &hex);
// `seVerdadeiro` when the condition converts to true, else `seFalso`.
QVariant iif(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);

// True when `name` may enter SQL text as a (schema-qualified) identifier.
bool identificadorValido(const QString &name);

} // namespace zorla

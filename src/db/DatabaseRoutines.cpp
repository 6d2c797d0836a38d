/*
 * Runs small one-statement queries against PostgreSQL, plus a few text and environment helpers
 * that need no database. Callers that pass no connection get the default named one through conn().
 * The preparar/valor pairs split a read into building its SQL and reading its answer, so the same
 * halves serve the plain call and a caller's pipeline. Names joined into SQL pass through
 * requireIdentifier first, since a parameter cannot stand for a table or column. The clausula_in
 * writers also leave a replay function on the connection, so each write changes both the server's
 * rows and that shared record of them.
 */
#include "db/DatabaseRoutines.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>

#include <memory>
#include <vector>

namespace zorla {

namespace {

Connection &conn(Connection *connection)
{
    return connection ? *connection : Connection::named(Connection::defaultName());
}

// Must run before the name is joined into SQL text; the exception leaves the caller with no
// statement built.
void requireIdentifier(const QString &name)
{
    if (!identificadorValido(name))
        throw DbError(QCoreApplication::translate("zorla::DatabaseRoutines", "Nome inválido para o banco de dados: \"%1\".").arg(name));
}

// Only a to z change, so accented letters keep their case: "São" becomes "SãO". A locale-aware
// upper-casing would give a different name.
QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

} // namespace

// Accepts one to three dot-separated parts, each starting with a letter or underscore.
// "zorla.config_zorla" passes; "1abc", "a b", "a.b.c.d" and an empty name do not. The expression
// is static so that it is compiled once.
bool identificadorValido(const QString &name)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    return re.match(name).hasMatch();
}

QDateTime obterDataHoraServidor(Connection *connection)
{
    Query q(conn(connection));
    prepararDataHoraServidor(q);
    q.open();
    return valorDataHoraServidor(q);
}

// In PostgreSQL localtimestamp is the start time of the transaction, so repeated reads inside one
// transaction give the same value. The (0) rounds to whole seconds, and the quoted alias keeps its
// capital letter.
void prepararDataHoraServidor(Query &consulta)
{
    consulta.setSql(QStringLiteral("select localtimestamp(0) as \"Data\""));
}

QDateTime valorDataHoraServidor(const Query &consulta)
{
    return consulta.fieldByName(QStringLiteral("Data")).toDateTime();
}

QString obterUsuarioBanco(Connection *connection)
{
    Query q(conn(connection));
    prepararUsuarioBanco(q);
    q.open();
    return valorUsuarioBanco(q);
}

// session_user is the role that logged in; unlike current_user, it does not follow SET ROLE.
void prepararUsuarioBanco(Query &consulta)
{
    consulta.setSql(QStringLiteral("select session_user as \"USER\""));
}

QString valorUsuarioBanco(const Query &consulta)
{
    return consulta.fieldByName(QStringLiteral("USER")).toString();
}

int obterEmpresaAtual(Connection *connection)
{
    Query q(conn(connection));
    q.setSql(QStringLiteral("select pkg_zorla.get_empresa() as empresa"));
    q.open();
    const QVariant v = q.fieldByName(QStringLiteral("EMPRESA"));
    // A null from the server becomes 0, which obterNomeEmpresa in turn reads as "<Todas>".
    return v.isNull() ? 0 : int(v.toLongLong());
}

QString obterNomeEmpresa(double codigoEmpresa, Connection *connection)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(conn(connection));
    q.setSql(QStringLiteral("select razao_social as nome from zorla_fis.empresa where codigo_empresa = :empresa"));
    q.setParam(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    if (q.eof())
        return QString();
    return upperAscii(q.fieldByName(QStringLiteral("NOME")).toString());
}

// The try block also covers finding the connection, so even a missing default connection ends in a
// null image. Bytes that Qt cannot decode as an image give a null image too, without an exception.
QImage obterLogotipoEmpresa(Connection *connection)
{
    try {
        Query q(conn(connection));
        q.setSql(QStringLiteral("SELECT LOGOTIPO FROM ZORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = pkg_zorla.get_empresa()"));
        q.open();
        if (q.eof())
            return QImage();
        const QVariant v = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (v.isNull())
            return QImage();
        return QImage::fromData(v.toByteArray());
    } catch (...) {
        // The logo is decoration: a report without it is better than no report.
        return QImage();
    }
}

// The three names are checked, but condicaoExtra enters the SQL as it stands. A caller cannot tell
// a missing row from a row whose column is null by the result alone.
QVariant buscarValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                     const QVariant &valorChave, const QString &condicaoExtra, Connection *connection)
{
    requireIdentifier(tabela);
    requireIdentifier(coluna);
    requireIdentifier(colunaChave);
    Query q(conn(connection));
    q.addSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
             + colunaChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the extra condition from escaping the key test: with "a =
    // 1 or b = 2", the key must still match.
    if (!condicaoExtra.isEmpty())
        q.addSql(QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")"));
    // The key goes as text for the server to read as the key column's type.
    // A double key is written in fixed notation ("1000000", never "1e+06", which no whole-number
    // column reads).
    QVariant chave;
    // Shortest precision keeps just the digits needed to give the same double back, so 2.5 goes as
    // "2.5" with no padding zeros. An untyped null key leaves chave null, and since "= null" is
    // never true in SQL, no row matches.
    if (valorChave.typeId() == QMetaType::Double || valorChave.typeId() == QMetaType::Float)
        chave = QString::number(valorChave.toDouble(), 'f', QLocale::FloatingPointShortest);
    else if (!valorChave.isNull())
        chave = valorChave.toString();
    q.setParam(QStringLiteral("1"), chave);
    q.open();
    if (q.eof())
        return QVariant();
    return q.value(0);
}

QVariant buscarConfiguracao(const QString &coluna, Connection *connection)
{
    Query q(conn(connection));
    prepararConfiguracao(q, coluna);
    q.open();
    return valorConfiguracao(q);
}

// The statement has no WHERE, so valorConfiguracao takes the first row and relies on the table
// holding a single one.
void prepararConfiguracao(Query &consulta, const QString &coluna)
{
    requireIdentifier(coluna);
    consulta.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ZORLA.CONFIG_ZORLA"));
}

QVariant valorConfiguracao(const Query &consulta)
{
    // The end-of-rows test comes first so that an empty table answers null instead of a value
    // being read from no row.
    if (consulta.eof())
        return QVariant();
    return consulta.value(0);
}

qlonglong obterProximoSequencial(const QString &nomeSequencia, Connection *connection)
{
    // Trimmed outside the try because the error message in the catch needs the name as well.
    const QString name = nomeSequencia.trimmed();
    try {
        requireIdentifier(name);
        // A number taken by nextval is not given back on rollback, so gaps in the sequence are
        // normal and callers must not count on consecutive values.
        Query q(conn(connection));
        // The name is bound: nextval reads it as the sequence's (unquoted) name.
        q.setSql(QStringLiteral("SELECT nextval(:nome::regclass) AS sequencial"));
        q.setParam(QStringLiteral("nome"), name);
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).toLongLong();
    } catch (...) {
        throw DbError(QCoreApplication::translate("zorla::DatabaseRoutines", "Sequence %1 não existe!").arg(name));

    }
}

namespace {
// The rows of a key as the screen last wrote them, so that a session re-established after a
// loss shows the screen the same list (the server keeps them per session, and the new session
// starts with none).
QString chaveRestauracao(int chave)
{
    // One entry per key, so writes under key 7 never replace what is remembered for key 8.
    return QStringLiteral("clausula_in %1").arg(chave);
}
} // namespace

void limparClausulaIn(int chave, Connection *connection)
{
    Connection &c = conn(connection);
    Query q(c);
    q.setSql(QStringLiteral("DELETE FROM ZORLA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.setParam(QStringLiteral("Chave"), chave);
    q.exec();
    // An empty function marks the key as having nothing to replay. It is set after the delete, so
    // a failed delete leaves the earlier replay in place.
    c.definirRestauracao(chaveRestauracao(chave), {});
}

namespace {
// The insert of one value under the key, its column chosen by the value's type.
void prepararGravacaoClausulaIn(Query &q, int chave, const QVariant &valor)
{
    // Each column text also closes the parenthesis opened after INSERT INTO. Types outside the
    // listed cases, such as bool or unsigned int, are refused.
    QString column;
    QVariant dados;
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: // every integer the access layer reads is a qlonglong
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        column = QStringLiteral("NUMERO ) ");
        dados = valor.toDouble();
        // Integers are taken again as 64-bit, because a double is exact only up to 2^53:
        // 9007199254740993 would be stored as 9007199254740992.
        if (valor.typeId() != QMetaType::Float && valor.typeId() != QMetaType::Double)
            dados = valor.toLongLong();
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        dados = valor;
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER ) ");
        dados = valor.toString();
        break;
    default:
        throw DbError(QCoreApplication::translate("zorla::DatabaseRoutines", "Tipo de dado inválido!"));
    }
    // A null that still carries a type, such as a null int, gets through the switch and is stopped
    // here. An untyped null has already failed in the default case. Both throw before any SQL is
    // added to q.
    if (valor.isNull())
        throw DbError(QCoreApplication::translate("zorla::DatabaseRoutines", "Tipo de dado inválido!"));
    q.addSql(QStringLiteral("INSERT INTO ZORLA.CLAUSULA_IN ( CHAVE , "));
    q.addSql(column);
    q.addSql(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.setParam(QStringLiteral("CHAVE"), chave);
    // Bound in the server's own notation (not the station's "1,5" or dd/mm/yyyy), so the server
    // reads it as the column's type whatever its date and number settings.
    q.setParam(QStringLiteral("DADOS"), dados);
}
} // namespace

void gravarClausulaIn(int chave, const QVariant &valor, Connection *connection)
{
    Query q(conn(connection));
    prepararGravacaoClausulaIn(q, chave, valor);
    q.exec();

    Connection &c = conn(connection);
    // The new replay wraps the previous one, so values come back in the order written. After
    // writing 1 and then 2 under a key with nothing remembered, a replay clears the key, writes 1,
    // then writes 2. Everything is captured by value because the function outlives this call.
    auto anteriores = c.restauracao(chaveRestauracao(chave));
    c.definirRestauracao(chaveRestauracao(chave), [anteriores, chave, valor](Connection &nova) {
        if (anteriores)
            anteriores(nova);
        else
            limparClausulaIn(chave, &nova);
        // Going through gravarClausulaIn again also registers the value on nova, rebuilding the
        // chain there as the replay runs.
        gravarClausulaIn(chave, valor, &nova);
    });
}

void substituirClausulaIn(int chave, const QList<QVariant> &valores, Connection *connection)
{
    // Building all inserts first means one invalid value throws while the old rows and the old
    // replay are still intact.
    Connection &c = conn(connection);
    // Every value is checked before anything is sent.
    std::vector<std::unique_ptr<Query>> insercoes;
    for (const QVariant &valor : valores) {
        insercoes.push_back(std::make_unique<Query>(c));
        prepararGravacaoClausulaIn(*insercoes.back(), chave, valor);
    }
    Query limpeza(c);
    limpeza.setSql(QStringLiteral("DELETE FROM ZORLA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    limpeza.setParam(QStringLiteral("Chave"), chave);
    QueryPipeline envio(c);
    // The delete must be queued ahead of the inserts, or it would remove the rows just written.
    // limparClausulaIn cannot be used here, since it executes at once instead of joining the
    // pipeline.
    envio.exec(limpeza);
    for (const auto &q : insercoes)
        envio.exec(*q);
    envio.run();
    // Replaces the whole chain left by earlier single writes, and only after run() has returned.
    // An empty list leaves nothing to replay, as a clear does.
    c.definirRestauracao(chaveRestauracao(chave), valores.isEmpty()
                                                     ? std::function<void(Connection &)>()
                                                     : [chave, valores](Connection &nova) {
                                                           substituirClausulaIn(chave, valores, &nova);
                                                       });
}

// Without an active dataset or a current row there is nothing to lose, so the answer is false. In
// states other than Edit and Insert, only a written blob counts.
bool registroAlterado(const DataSet *dataSet)
{
    if (!dataSet || !dataSet->isActive() || dataSet->currentRow() < 0)
        return false;
    const DataSet::State state = dataSet->state();
    for (const Field *f : dataSet->fields()) {
        if (f->isBlob() && f->isBlobModified())
            return true;
        if (state == DataSet::State::Edit) {
            // Comparing as text makes null and an empty string equal, so swapping one for the
            // other is not a change.
            if (f->value().toString() != f->oldValue().toString())
                return true;
        } else if (state == DataSet::State::Insert) {
            // An inserted record has no old values to compare with, so a field filled in by
            // default counts as a change too.
            if (!f->isNull())
                return true;
        }
    }
    return false;
}

QString substituirTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    // An empty search text would be found at every position without moving forward, and the loop
    // below would never end.
    if (antigo.isEmpty())
        return texto;
    QString out;
    int from = 0;
    while (true) {
        const int at = texto.indexOf(antigo, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(texto).mid(from, at - from);
        out += novo;
        // The search resumes after the match in the source text, so inserted text is never
        // searched again. Replacing "a" with "aa" therefore ends, and "aaa" with "aa" replaced by
        // "b" gives "ba".
        from = at + antigo.size();
    }
    out += QStringView(texto).mid(from);
    return out;
}

// Works on a copy of the lines and hands it back through setSql. Each line is searched alone, so
// text split across two lines is not found.
void substituirNoSQL(Query &query, const QString &antigo, const QString &novo)
{
    QStringList lines = query.sql();
    for (QString &line : lines)
        line = substituirTexto(line, antigo, novo);
    query.setSql(lines);
}

void substituirNoSQL(DataSet &dataSet, const QString &antigo, const QString &novo)
{
    // A reference, unlike the Query overload: the dataset's own lines change directly and nothing
    // is set back.
    QStringList &lines = dataSet.sql();
    for (QString &line : lines)
        line = substituirTexto(line, antigo, novo);
}

QString obterNomeTerminal()
{
    const QString clientName = qEnvironmentVariable("ClientName");
    const QString trimmed = clientName.trimmed();
    // A client name counts as unusable when blank, under four characters once trimmed, equal to
    // one of the two fixed texts, or holding '?' or character 0xFF. "PC1" is thus passed over for
    // the computer name.
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console")
        || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 || clientName.contains(QLatin1Char('?'))
        || clientName.contains(QChar(0x00FF));
    if (!useComputer)
        return upperAscii(clientName);
    // The original platform's computer names hold at most 15 characters.
    return upperAscii(QSysInfo::machineHostName().left(15));
}

void setarDataUtilizacaoLayout(const QString &nomeConexao, qlonglong idLayout)
{
    Query q(Connection::named(nomeConexao));
    q.setSql(QStringLiteral("CALL pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)"));
    q.setParam(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    q.exec();
}

// Reading consumes: the rows are deleted once they are all collected, so a second call returns ""
// unless new rows have arrived. If the read fails, the delete is not reached.
QString lerParametrosSessao(Connection *connection)
{
    Connection &c = conn(connection);
    QStringList lines;
    {
        Query q(c);
        // In LIKE the asterisks are ordinary characters and only the final % is a wildcard. A row
        // "*BDE*LOGIN" holding "x" comes out as "LOGIN=x".
        q.setSql(QStringLiteral("select * from zorla.zorla_session where name like '*BDE*%' order by n_value"));
        q.open();
        for (; !q.eof(); q.next()) {
            QString name = q.fieldByName(QStringLiteral("NAME")).toString();
            name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            lines << name + QLatin1Char('=') + q.fieldByName(QStringLiteral("C_VALUE")).toString();
        }
    }
    Query del(c);
    del.setSql(QStringLiteral("delete from zorla.zorla_session where name like '*BDE*%'"));
    del.exec();
    return lines.join(QLatin1Char('\n'));
}

QString hexParaTexto(const QString &hex)
{
    // Integer division drops an odd last digit, and the later halving drops a byte left without
    // its pair.
    const int byteCount = hex.size() / 2;
    QByteArray bytes;
    bytes.reserve(byteCount);
    for (int i = 0; i < byteCount; ++i) {
        bool ok = false;
        const int b = hex.mid(2 * i, 2).toInt(&ok, 16);
        // toInt accepts signs and spaces, so "+4" would pass as 4; these checks insist on two real
        // digits.
        if (!ok || hex.at(2 * i) == QLatin1Char('+') || hex.at(2 * i) == QLatin1Char('-')
            || hex.at(2 * i).isSpace() || hex.at(2 * i + 1).isSpace())
            break; // decoding stops at the first pair that is not hex
        bytes.append(char(b));
    }
    const int chars = int(bytes.size()) / 2;
    QString out;
    out.reserve(chars);
    for (int i = 0; i < chars; ++i) {
        // Low byte first: "4100" gives 0x41 and 0x00, joined as 0x0041, "A". The unsigned casts
        // stop bytes of 0x80 and above from being sign-extended into the other half.
        const auto lo = static_cast<unsigned char>(bytes.at(2 * i));
        const auto hi = static_cast<unsigned char>(bytes.at(2 * i + 1));
        out += QChar(char16_t(lo | (hi << 8)));
    }
    return out;
}

// An ordinary function, so both results are evaluated before the choice, unlike with ?:. A text
// condition is false when empty, "0" or "false".
QVariant iif(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

} // namespace zorla

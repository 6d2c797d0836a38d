#include "db/Query.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/QueryPipeline.h"
#include "db/DisplayFormat.h"
#include "db/SqlParameters.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <libpq-fe.h>

namespace zorla {

namespace {

// PostgreSQL type oids the access layer knows (pg_type.dat).
enum : unsigned {
    BoolOid = 16, ByteaOid = 17, CharOid = 18, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23,
    TextOid = 25, OidOid = 26, JsonOid = 114, XmlOid = 142, Float4Oid = 700, Float8Oid = 701, UnknownOid = 705,
    BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082, TimeOid = 1083, TimestampOid = 1114,
    TimestamptzOid = 1184, NumericOid = 1700, UuidOid = 2950, JsonbOid = 3802
};

// Binary dates count days and binary timestamps count microseconds from 2000-01-01, so these two
// constants shift them to Qt's calendar.
const qint64 kEpoch2000MSecs = 946684800000LL; // 2000-01-01 00:00:00 UTC in Unix milliseconds
const QDate kDate2000(2000, 1, 1);

// Reads a value sent in network byte order; p must have sizeof(T) bytes. The bytes are shifted
// into an unsigned integer of the same size, so the host's own byte order does not matter, and the
// bits are then copied into T, which makes float and double work too. Bytes 01 02 read as int16
// give 258.
template <typename T>
T readBigEndian(const char *p)
{
    T v{};
    unsigned char b[sizeof(T)];
    std::memcpy(b, p, sizeof(T));
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                      std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        u = U((u << 8) | b[i]);
    std::memcpy(&v, &u, sizeof(T));
    return v;
}

// Binary numeric: digit count, weight (of the first base-10000 digit), sign, display scale, digits.
// Rebuilt as decimal text and read by from_chars, so 7.35 is the same double as the literal 7.35.
double decodeNumeric(const char *p, int len)
{
    if (len < 8)
        return 0.0;
    // The number is a sum of base-10000 digits. 12345.67 arrives as three digits, 1, 2345 and
    // 6700, with weight 1 because the first one counts 10000 to the power 1.
    const int ndigits = readBigEndian<int16_t>(p);
    const int weight = readBigEndian<int16_t>(p + 2);
    const quint16 sign = readBigEndian<uint16_t>(p + 4);
    // The special values have to be recognised by sign before the digit count is looked at, since
    // with no digits they would otherwise come out as 0.
    if (sign == 0xC000)
        return std::numeric_limits<double>::quiet_NaN();
    if (sign == 0xD000)
        return std::numeric_limits<double>::infinity();
    if (sign == 0xF000)
        return -std::numeric_limits<double>::infinity();
    if (ndigits == 0)
        return 0.0;
    char buf[512];
    int pos = 0;
    auto put = [&](char c) {
        if (pos < int(sizeof(buf)) - 8)
            buf[pos++] = c;
    };
    if (sign == 0x4000)
        put('-');
    // Digits as one run of 4-digit groups, then an exponent placing the decimal point.
    for (int i = 0; i < ndigits; ++i) {
        const int d = readBigEndian<int16_t>(p + 8 + 2 * i);
        // Leading zeros are written too, because each group fills four decimal places: 45 must
        // appear as 0045.
        put(char('0' + d / 1000));
        put(char('0' + d / 100 % 10));
        put(char('0' + d / 10 % 10));
        put(char('0' + d % 10));
    }
    // The run of digits is read as a whole number and then scaled. With three groups and weight 1
    // the exponent is (1 + 1 - 3) * 4 = -4, and 000123456700e-4 is 12345.67.
    const int exponent = (weight + 1 - ndigits) * 4;
    pos += std::snprintf(buf + pos, sizeof(buf) - pos, "e%d", exponent);
    double v = 0.0;
    std::from_chars(buf, buf + pos, v);
    return v;
}

QString uuidText(const char *p)
{
    static const char hex[] = "0123456789abcdef";
    QString s;
    s.reserve(36);
    // Hyphens before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping, 36 characters in
    // all.
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            s += QLatin1Char('-');
        const auto b = static_cast<unsigned char>(p[i]);
        s += QLatin1Char(hex[b >> 4]);
        s += QLatin1Char(hex[b & 15]);
    }
    return s;
}

QDateTime timestampFromMicros(qint64 micros)
{
    // Floor division: timestamps before 2000 are negative.
    qint64 days = micros / 86400000000LL;
    // Integer division truncates toward zero, so a negative remainder borrows a day: -1
    // microsecond becomes day -1 and rest 86399999999, which is 1999-12-31 23:59:59.999.
    qint64 rest = micros % 86400000000LL;
    if (rest < 0) {
        rest += 86400000000LL;
        --days;
    }
    // The stored clock reading is kept as local time without a zone shift; anything below a
    // millisecond is dropped.
    return QDateTime(kDate2000.addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest / 1000)), Qt::LocalTime);
}

// Writes a value in the text form that the server parses. run handles nulls and byte arrays
// itself, so neither reaches this function.
QByteArray paramText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Flags are small integers in the ERP; '1'/'0' also read as a boolean.
        return v.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float:
        // Fixed notation: keys travel as doubles, and "1e+06" is no bigint or integer to the server.
        return QByteArray::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        // A timestamp without zone holds the station's local time.
        return v.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

unsigned oidForType(Query::ParamType type)
{
    switch (type) {
    case Query::ParamType::Text: return TextOid;
    case Query::ParamType::Integer: return Int4Oid;
    case Query::ParamType::Float: return Float8Oid;
    case Query::ParamType::Date: return DateOid;
    case Query::ParamType::DateTime: return TimestampOid;
    case Query::ParamType::Untyped: break;
    }
    // Oid 0 leaves the server to infer the parameter's type from its place in the statement.
    return 0;
}

const char *typeName(Query::ParamType type)
{
    switch (type) {
    case Query::ParamType::Text: return QT_TRANSLATE_NOOP("zorla::Query", "texto");
    case Query::ParamType::Integer: return QT_TRANSLATE_NOOP("zorla::Query", "inteiro");
    case Query::ParamType::Float: return QT_TRANSLATE_NOOP("zorla::Query", "número");
    case Query::ParamType::Date: return QT_TRANSLATE_NOOP("zorla::Query", "data");
    case Query::ParamType::DateTime: return QT_TRANSLATE_NOOP("zorla::Query", "data e hora");
    case Query::ParamType::Untyped: break;
    }
    return "";
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isTextType(int typeId)
{
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray || typeId == QMetaType::QChar;
}

// A text as a number: the server's form ("12.5") or the station's ("12,5"); blanks around allowed.
std::optional<double> textToNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The form with a dot is tried first, so "1.234" is read as 1.234 even on a station that
    // groups thousands with dots.
    double d = t.toDouble(&ok);
    if (!ok)
        d = QLocale().toDouble(t, &ok);
    // Texts such as "inf" and "nan" do parse, but are refused here.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Tries the day-first forms, then ISO with and without milliseconds, then a bare ISO date.
// "05/03/2024" is thus 5 March. An invalid result means that no form matched.
QDateTime textToDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// A QDate or QDateTime that is present but invalid counts as null as well, so setParam stores a
// null for it instead of trying to convert it.
bool isNullValue(const QVariant &v)
{
    if (v.isNull())
        return true;
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    if (v.typeId() == QMetaType::QDateTime)
        return !v.toDateTime().isValid();
    return false;
}

// The value as the declared type; nullopt when it is not one.
std::optional<QVariant> convertTo(const QVariant &v, Query::ParamType type)
{
    const int id = v.typeId();
    switch (type) {
    case Query::ParamType::Text:
        if (id == QMetaType::QString)
            return v;
        if (id == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(v.toByteArray()));
        // Numbers and dates as the station writes them, as a text parameter always took them.
        return QVariant(DisplayFormat::format(v, QString(), QLocale()));
    case Query::ParamType::Integer: {
        double d = 0;
        if (id == QMetaType::Bool) {
            d = v.toBool() ? 1 : 0;
        } else if (id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Short
                   || id == QMetaType::Long) {
            const qlonglong n = v.toLongLong();
            // The limits are those of int4, the type this parameter is declared as to the server,
            // so a wider key is refused here.
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                return std::nullopt;
            return QVariant(n);
        } else if (isNumberType(id)) {
            d = v.toDouble();
        } else if (isTextType(id)) {
            const auto n = textToNumber(v.toString());
            if (!n)
                return std::nullopt;
            d = *n;
        } else {
            return std::nullopt;
        }
        // Fractions are refused, not rounded: "12.0" becomes 12, while 12.5 gives nullopt.
        if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<qint32>::min()
            || d > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return QVariant(qlonglong(d));
    }
    case Query::ParamType::Float: {
        if (id == QMetaType::Bool)
            return QVariant(v.toBool() ? 1.0 : 0.0);
        if (isNumberType(id)) {
            const double d = v.toDouble();
            return std::isfinite(d) ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
        }
        if (isTextType(id)) {
            const auto n = textToNumber(v.toString());
            return n ? std::optional<QVariant>(QVariant(*n)) : std::nullopt;
        }
        return std::nullopt;
    }
    case Query::ParamType::Date: {
        if (id == QMetaType::QDate)
            return v;
        // The time of day is dropped.
        if (id == QMetaType::QDateTime)
            return QVariant(v.toDateTime().date());
        if (isTextType(id)) {
            const QDateTime dt = textToDateTime(v.toString());
            return dt.isValid() ? std::optional<QVariant>(QVariant(dt.date())) : std::nullopt;
        }
        return std::nullopt;
    }
    case Query::ParamType::DateTime: {
        if (id == QMetaType::QDateTime)
            return v;
        if (id == QMetaType::QDate)
            return QVariant(v.toDate().startOfDay());
        if (isTextType(id)) {
            const QDateTime dt = textToDateTime(v.toString());
            return dt.isValid() ? std::optional<QVariant>(QVariant(dt)) : std::nullopt;
        }
        return std::nullopt;
    }
    case Query::ParamType::Untyped:
        break;
    }
    return v;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ResultSet

ResultSet::ResultSet(PGresult *result)
    : m_result(result)
{
    // From here on the object owns the result and clears it in its destructor, so the caller must
    // not.
    m_rows = PQntuples(result);
    const int cols = PQnfields(result);
    m_columns.resize(cols);
    for (int c = 0; c < cols; ++c) {
        Column &col = m_columns[c];
        col.name = QString::fromUtf8(PQfname(result, c));
        col.oid = PQftype(result, c);
        col.type = typeForOid(col.oid);
        const QString lower = col.name.toLower();
        // When two columns share a name, as after a join, the first one answers to it and the
        // other can be reached only by index.
        if (!m_byName.contains(lower))
            m_byName.insert(lower, c);
    }
}

ResultSet::~ResultSet()
{
    PQclear(m_result);
}

int ResultSet::columnIndex(const QString &name) const
{
    // The name is lowered like the keys built in the constructor, so case is ignored; -1 means
    // there is no such column.
    return m_byName.value(name.toLower(), -1);
}

// Reduces the server's types to the few that callers handle: integers of each width become
// LongLong, and numeric joins the floats as Double. value must produce the same type for the same
// oid, because nulls are built from this one and a column should not change type between rows.
QMetaType::Type ResultSet::typeForOid(unsigned oid)
{
    switch (oid) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return QMetaType::LongLong;
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QMetaType::Double;
    case BoolOid:
        return QMetaType::Bool;
    case DateOid:
        return QMetaType::QDate;
    case TimeOid:
        return QMetaType::QTime;
    case TimestampOid:
    case TimestamptzOid:
        return QMetaType::QDateTime;
    case ByteaOid:
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

bool ResultSet::isNull(int row, int column) const
{
    return PQgetisnull(m_result, row, column);
}

QVariant ResultSet::value(int row, int column) const
{
    const Column &col = m_columns.at(column);
    // A null still carries the column's type.
    if (PQgetisnull(m_result, row, column))
        return QVariant(QMetaType(col.type));
    // p points into the PGresult's own memory, so the bytes are decoded or copied before
    // returning. The decoding relies on binary format, which run requests whenever it keeps rows.
    const char *p = PQgetvalue(m_result, row, column);
    const int len = PQgetlength(m_result, row, column);
    switch (col.oid) {
    case Int2Oid:
        return QVariant(qlonglong(readBigEndian<int16_t>(p)));
    case Int4Oid:
        return QVariant(qlonglong(readBigEndian<int32_t>(p)));
    case OidOid:
        // Oids are unsigned; read as int32_t, those above 2147483647 would turn negative.
        return QVariant(qlonglong(readBigEndian<uint32_t>(p)));
    case Int8Oid:
        return QVariant(qlonglong(readBigEndian<int64_t>(p)));
    case Float4Oid:
        return QVariant(double(readBigEndian<float>(p)));
    case Float8Oid:
        return QVariant(readBigEndian<double>(p));
    case NumericOid:
        return QVariant(decodeNumeric(p, len));
    case BoolOid:
        return QVariant(*p != 0);
    case DateOid: {
        const int32_t days = readBigEndian<int32_t>(p);
        if (days == std::numeric_limits<int32_t>::max() || days == std::numeric_limits<int32_t>::min())
            return QVariant(QMetaType(QMetaType::QDate)); // infinity has no QDate
        return QVariant(kDate2000.addDays(days));
    }
    case TimeOid:
        // The server sends microseconds since midnight.
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(readBigEndian<int64_t>(p) / 1000)));
    case TimestampOid: {
        const qint64 micros = readBigEndian<int64_t>(p);
        // The two extremes mark infinity and -infinity, which become a null date-time.
        if (micros == std::numeric_limits<int64_t>::max() || micros == std::numeric_limits<int64_t>::min())
            return QVariant(QMetaType(QMetaType::QDateTime));
        return QVariant(timestampFromMicros(micros));
    }
    case TimestamptzOid: {
        const qint64 micros = readBigEndian<int64_t>(p);
        if (micros == std::numeric_limits<int64_t>::max() || micros == std::numeric_limits<int64_t>::min())
            return QVariant(QMetaType(QMetaType::QDateTime));
        // Rounds down before 2000 as well: -1 microsecond gives -((1 + 999) / 1000) = -1 ms, where
        // plain division would give 0.
        const qint64 ms = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
        // Unlike a plain timestamp this is an instant counted in UTC, so it is shifted to the
        // station's zone.
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms + kEpoch2000MSecs, QTimeZone::utc()).toLocalTime());
    }
    case ByteaOid:
        return QVariant(QByteArray(p, len));
    case UuidOid:
        return len == 16 ? QVariant(uuidText(p)) : QVariant(QString());
    case JsonbOid:
        // Binary jsonb starts with a version byte that is not part of the text.
        return QVariant(len > 0 ? QString::fromUtf8(p + 1, len - 1) : QString());
    default:
        // Text types, json, xml, enums and domains over text travel as their UTF-8 text.
        return QVariant(QString::fromUtf8(p, len));
    }
}

// ---------------------------------------------------------------------------------------------
// Query

Query::Query(const QString &databaseName)
    : m_databaseName(databaseName)
{
}

// Only the address is kept, so the connection must outlive its use by this query.
Query::Query(Connection &connection)
    : m_databaseName(connection.name())
    , m_connection(&connection)
{
}

Query::~Query()
{
    esquecerCarona();
    esquecerAntecipada();
}

void Query::esquecerAntecipada()
{
    if (!m_antecipada)
        return;
    m_antecipada = false;
    if (Connection *c = m_connection ? m_connection : Connection::byName(m_databaseName))
        c->esquecerAntecipada(this);
}

void Query::anteciparLeitura()
{
    enviarComProximo(true);
    m_chaveAntecipada = chaveLeitura(bind());
    m_antecipada = true;
    connection().anteciparLeitura(*this);
}

QByteArray Query::chaveLeitura(const Bound &b)
{
    QByteArray k = b.sql;
    for (size_t i = 0; i < b.values.size(); ++i) {
        k += '\0';
        k += QByteArray::number(b.types[i]) + ':' + QByteArray::number(b.formats[i]) + ':';
        if (b.values[i])
            k += QByteArray(b.values[i], b.lengths[i]);
        else
            k += "\x01null";
    }
    return k;
}

bool Query::adotarAntecipada(Connection &conn, const Bound &b)
{
    Query *a = conn.leituraAntecipada(chaveLeitura(b));
    if (!a || a == this || !a->m_result)
        return false;
    m_result = a->m_result;
    m_affected = a->m_affected;
    m_active = true;
    m_activeText = b.text;
    m_row = m_result->rowCount() > 0 ? 0 : -1;
    return true;
}

void Query::enviarComProximo(bool comLinhas)
{
    close();
    connection().enviarComProximo(*this, comLinhas);
    m_emCarona = true;
}

void Query::esquecerCarona()
{
    if (!m_emCarona)
        return;
    m_emCarona = false;
    if (Connection *c = m_connection ? m_connection : Connection::byName(m_databaseName))
        c->esquecerCarona(this);
}

void Query::setDatabaseName(const QString &name)
{
    m_databaseName = name;
    // Without the pointer, connection() goes back to looking up the name.
    m_connection = nullptr;
}

void Query::setConnection(Connection *connection)
{
    // Passing null keeps the previous name, so the query then uses the connection registered under
    // it.
    m_connection = connection;
    if (connection)
        m_databaseName = connection->name();
}

Connection &Query::connection() const
{
    if (m_connection)
        return *m_connection;
    return Connection::named(m_databaseName);
}

void Query::setSql(const QString &text)
{
    // Rows of the former statement are dropped at once, while parameter values stay for the new
    // one.
    close();
    m_sql = text.split(QLatin1Char('\n'));
}

void Query::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
}

void Query::setParam(const QString &name, const QVariant &value)
{
    const QString key = name.toLower();
    m_params.insert(key, value);
    // Without this, the new value would be sent under the type declared by an earlier typed call.
    m_paramTypes.remove(key);
}

void Query::setParam(const QString &name, const QVariant &value, ParamType type)
{
    if (type == ParamType::Untyped) {
        setParam(name, value);
        return;
    }
    QVariant converted;
    if (!isNullValue(value)) {
        const auto c = convertTo(value, type);
        if (!c)
            throw DbError(QCoreApplication::translate("zorla::Query", "Valor \"%1\" inválido para o parâmetro %2 do tipo %3.")
                              .arg(DisplayFormat::format(value, QString(), QLocale()), name,
                                   QCoreApplication::translate("zorla::Query", typeName(type))));

        converted = *c;
    }
    const QString key = name.toLower();
    m_params.insert(key, converted);
    m_paramTypes.insert(key, type);
}

Query::ParamType Query::paramType(const QString &name) const
{
    return m_paramTypes.value(name.toLower(), ParamType::Untyped);
}

QVariant Query::param(const QString &name) const
{
    // An unknown name and a parameter set to null both give a null QVariant; hasParam tells them
    // apart.
    return m_params.value(name.toLower());
}

bool Query::hasParam(const QString &name) const
{
    return m_params.contains(name.toLower());
}

QStringList Query::paramNames() const
{
    return SqlParameters::names(sqlText());
}

QStringList Query::paramNames(const QString &sqlText)
{
    return SqlParameters::names(sqlText);
}

void Query::open()
{
    // While the same text is open this does nothing: the cursor stays where it is, and new
    // parameter values take effect only after close.
    if (m_active && m_activeText == sqlText())
        return;
    run(true);
}

int Query::exec()
{
    // Any rows the statement returns are discarded. The count is -1 when the server reports none.
    run(false);
    const int affected = m_affected;
    return affected;
}

void Query::close()
{
    esquecerCarona();
    m_active = false;
    m_result.reset();
    m_row = -1;
    m_activeText.clear();
}

Query::Bound Query::bind() const
{
    Bound b;
    b.text = sqlText();
    const SqlParameters::Parsed parsed = SqlParameters::parse(b.text);
    const int n = parsed.names.size();
    b.storage.resize(size_t(n));
    b.values.assign(size_t(n), nullptr);
    b.lengths.assign(size_t(n), 0);
    b.formats.assign(size_t(n), 0);
    b.types.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const QString key = parsed.names.at(i).toLower();
        auto it = m_params.constFind(key);
        if (it == m_params.constEnd())
            throw DbError(QCoreApplication::translate("zorla::Query", "Parâmetro \"%1\" sem valor.").arg(parsed.names.at(i)), QString(), b.text);
        const QVariant &v = it.value();
        const auto typed = m_paramTypes.constFind(key);
        if (typed != m_paramTypes.constEnd())
            b.types[size_t(i)] = oidForType(typed.value());
        if (v.isNull())
            continue;
        if (v.typeId() == QMetaType::QByteArray) {
            b.storage[size_t(i)] = v.toByteArray();
            b.formats[size_t(i)] = 1;
            b.types[size_t(i)] = ByteaOid;
        } else {
            b.storage[size_t(i)] = paramText(v);
        }
        b.values[size_t(i)] = b.storage[size_t(i)].constData();
        b.lengths[size_t(i)] = int(b.storage[size_t(i)].size());
    }
    b.sql = parsed.sql.toUtf8();
    return b;
}

void Query::take(PGresult *r, const QString &text, bool wantRows)
{
    m_emCarona = false;
    const char *tuples = PQcmdTuples(r);
    m_affected = (tuples && *tuples) ? std::atoi(tuples) : -1;
    if (!wantRows) {
        PQclear(r);
        return;
    }
    m_result = std::make_shared<ResultSet>(r);
    m_active = true;
    m_activeText = text;
    m_row = m_result->rowCount() > 0 ? 0 : -1;
}

void Query::run(bool wantRows)
{
    close();
    Connection &conn = connection();
    QMutexLocker lock(&conn.mutex());
    const Bound b = bind();
    const int n = int(b.values.size());
    const bool script = !wantRows && n == 0;
    // A read the action asked for ahead, with the same text and values, answers at once.
    if (wantRows && adotarAntecipada(conn, b))
        return;
    if (!script && conn.temCaronas()) {
        // What waits to ride with this statement goes with it, in one round trip.
        QueryPipeline envio(conn);
        if (wantRows)
            envio.open(*this);
        else
            envio.exec(*this);
        envio.run();
        return;
    }

    PGresult *r = nullptr;
    {
        conn.ensureConnected();
        const bool emTransacao = conn.transacaoAberta();
        QByteArray texto = b.sql;
        if (script) {
            // A script cannot go in a pipeline: a pending BEGIN goes in front of its text, other
            // waiting statements on their own before it.
            if (conn.tomarBeginSozinho()) {
                conn.countStatement();
                texto.prepend("BEGIN;\n");
            } else if (conn.temCaronas()) {
                QueryPipeline(conn).run();
            }
        }
        conn.countStatement();
        conn.countRoundTrip();
        if (script) {
            // Without parameters a script of several statements may run at once.
            r = PQexec(conn.handle(), texto.constData());
        } else {
            // Binary results: values arrive the same whatever DateStyle the host's session uses.
            r = PQexecParams(conn.handle(), b.sql.constData(), n, b.types.data(), b.values.data(), b.lengths.data(),
                             b.formats.data(), 1);
        }
        const auto status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
            const DbError error = r ? DbError::fromResult(r, b.text) : DbError::fromConnection(conn.handle(), b.text);
            PQclear(r);
            conn.falhou(error, emTransacao);
        }
    }
    take(r, b.text, wantRows);
}

int Query::recordCount() const
{
    return m_result ? m_result->rowCount() : 0;
}

void Query::first()
{
    m_row = recordCount() > 0 ? 0 : -1;
}

bool Query::next()
{
    // At -1 there is no row to move from, whether the query is closed, empty or was sent out of
    // range by seek. open already stands on row 0, so a loop reads first and calls next
    // afterwards.
    if (m_row < 0)
        return false;
    ++m_row;
    if (m_row >= recordCount()) {
        // Holding the row here keeps repeated calls from running further, and eof stays true.
        m_row = recordCount(); // past the end
        return false;
    }
    return true;
}

bool Query::eof() const
{
    return m_row < 0 || m_row >= recordCount();
}

void Query::seek(int row)
{
    // A row out of range is not clamped: the position becomes -1, and value throws until first or
    // a valid seek restores it.
    m_row = (row >= 0 && row < recordCount()) ? row : -1;
}

int Query::fieldCount() const
{
    return m_result ? m_result->columnCount() : 0;
}

QString Query::fieldName(int column) const
{
    return m_result ? m_result->columnName(column) : QString();
}

int Query::fieldIndex(const QString &name) const
{
    return m_result ? m_result->columnIndex(name) : -1;
}

QVariant Query::fieldByName(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw DbError(QCoreApplication::translate("zorla::Query", "Campo \"%1\" não encontrado.").arg(name), QString(), sqlText());
    return value(c);
}

QVariant Query::value(int column) const
{
    if (!m_result || eof())
        throw DbError(QCoreApplication::translate("zorla::Query", "Não há registro corrente."), QString(), sqlText());
    return m_result->value(m_row, column);
}

bool Query::isNull(const QString &name) const
{
    return fieldByName(name).isNull();
}

} // namespace zorla

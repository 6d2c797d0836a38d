#include "log/LogSink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorla::log {

namespace {

struct State
{
    QMutex mutex;
    bool installed = false;
    QtMessageHandler previous = nullptr;
    SinkOptions options;
    std::unique_ptr<JournalClient> journal;
    std::unique_ptr<RotatingFile> file;
};

State &state()
{
    static State s;
    return s;
}

// A message logged while the sink writes (a warning of Qt's file code) must not recurse.
thread_local bool writing = false;

const char *levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "D";
    case QtInfoMsg: return "I";
    case QtWarningMsg: return "W";
    case QtCriticalMsg: return "E";
    case QtFatalMsg: return "F";
    }
    return "?";
}

// syslog priorities, as the journal reads them
QByteArray priority(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "7";
    case QtInfoMsg: return "6";
    case QtWarningMsg: return "4";
    case QtCriticalMsg: return "3";
    case QtFatalMsg: return "2";
    }
    return "6";
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (writing)
        return;
    writing = true;
    const QString text = LogSink::scrub(message);
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray("default");
    QtMessageHandler previous = nullptr;
    {
        State &s = state();
        QMutexLocker lock(&s.mutex);
        previous = s.previous;
        bool sent = false;
        if (s.journal) {
            QList<QPair<QByteArray, QByteArray>> f;
            f.append({"MESSAGE", text.toUtf8()});
            f.append({"PRIORITY", priority(type)});
            f.append({"SYSLOG_IDENTIFIER", s.options.identifier.toUtf8()});
            f.append({"QT_CATEGORY", category});
            if (context.file)
                f.append({"CODE_FILE", QByteArray(context.file)});
            if (context.line > 0)
                f.append({"CODE_LINE", QByteArray::number(context.line)});
            if (context.function)
                f.append({"CODE_FUNC", QByteArray(context.function)});
            sent = s.journal->send(f);
        }
        if (!sent) {
            if (!s.file) {
                const QString folder = s.options.destination.isEmpty() || s.options.destination == QLatin1String("auto")
                                               || s.options.destination == QLatin1String("journal")
                                           ? s.options.defaultFolder
                                           : s.options.destination;
                s.file = std::make_unique<RotatingFile>(QDir(folder).filePath(QStringLiteral("zorla.log")),
                                                        s.options.maxBytes, s.options.keep);
            }
            const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + " "
                                    + levelLetter(type) + " " + category + ": " + text.toUtf8();
            s.file->write(line);
        }
    }
    // Warnings and worse still reach the terminal (or whatever handled them before).
    if (type != QtDebugMsg && type != QtInfoMsg) {
        if (previous)
            previous(type, context, text);
        else
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    writing = false;
}

} // namespace

void LogSink::install(const SinkOptions &options)
{
    State &s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.options = options;
        s.file.reset();
        s.journal.reset();
        const QString d = options.destination.trimmed().toLower();
        if (d.isEmpty() || d == QLatin1String("auto") || d == QLatin1String("journal")) {
            auto j = std::make_unique<JournalClient>(options.journalSocket);
            if (j->available())
                s.journal = std::move(j);
        }
        if (s.installed)
            return;
        s.installed = true;
    }
    QtMessageHandler previous = qInstallMessageHandler(handler);
    QMutexLocker lock(&s.mutex);
    s.previous = previous;
}

void LogSink::uninstall()
{
    State &s = state();
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&s.mutex);
        if (!s.installed)
            return;
        previous = s.previous;
        s.installed = false;
        s.previous = nullptr;
    }
    qInstallMessageHandler(previous);
    QMutexLocker lock(&s.mutex);
    s.file.reset();
    s.journal.reset();
}

bool LogSink::installed()
{
    QMutexLocker lock(&state().mutex);
    return state().installed;
}

QString LogSink::destination()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.installed)
        return QString();
    if (s.journal)
        return QStringLiteral("journal");
    const QString d = s.options.destination.trimmed();
    const QString folder = d.isEmpty() || d.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0
                                   || d.compare(QLatin1String("journal"), Qt::CaseInsensitive) == 0
                               ? s.options.defaultFolder
                               : d;
    return QDir(folder).filePath(QStringLiteral("zorla.log"));
}

SinkOptions LogSink::fromEnvironment(const QString &workingFolder)
{
    SinkOptions o;
    o.destination = qEnvironmentVariable("ZORLA_LOG");
    o.defaultFolder = workingFolder;
    return o;
}

QString LogSink::scrub(const QString &text)
{
    // password = value, value = 'quoted with \' escapes' or up to the next blank; also
    // PGPASSWORD=... in an environment dump and "password": "..." in JSON.
    static const QRegularExpression keyValue(
        QStringLiteral(R"re((\b(?:pg)?password\b\s*[=:]\s*)('(?:[^'\\]|\\.)*'|"(?:[^"\\]|\\.)*"|[^\s,;&]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression json(QStringLiteral(R"re(("password"\s*:\s*)"(?:[^"\\]|\\.)*")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    // postgresql://user:secret@host -> postgresql://user:***@host
    static const QRegularExpression uri(QStringLiteral(R"re((postgres(?:ql)?://[^:/@\s]*:)[^@\s]*@)re"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString t = text;
    t.replace(json, QStringLiteral("\\1\"***\""));
    t.replace(keyValue, QStringLiteral("\\1***"));
    t.replace(uri, QStringLiteral("\\1***@"));
    return t;
}

RotatingFile::RotatingFile(const QString &path, qint64 maxBytes, int keep)
    : m_path(path), m_maxBytes(maxBytes), m_keep(keep < 1 ? 1 : keep)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
}

void RotatingFile::rotate()
{
    QFile::remove(m_path + QLatin1Char('.') + QString::number(m_keep));
    for (int i = m_keep - 1; i >= 1; --i) {
        const QString from = m_path + QLatin1Char('.') + QString::number(i);
        if (QFile::exists(from))
            QFile::rename(from, m_path + QLatin1Char('.') + QString::number(i + 1));
    }
    QFile::rename(m_path, m_path + QStringLiteral(".1"));
}

bool RotatingFile::write(const QByteArray &line)
{
    const QFileInfo info(m_path);
    if (info.exists() && info.size() > 0 && info.size() + line.size() + 1 > m_maxBytes)
        rotate();
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Only the station user reads the log: it names operators and stations.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const bool ok = f.write(line + '\n') == line.size() + 1;
    return ok;
}

JournalClient::JournalClient(const QString &socketPath)
    : m_path(QFile::encodeName(socketPath))
{
    sockaddr_un addr{};
    if (m_path.isEmpty() || size_t(m_path.size()) >= sizeof(addr.sun_path))
        return;
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, m_path.constData(), size_t(m_path.size()));
    // Connecting tells whether a journal listens there: no socket, or nobody bound to it, fails.
    if (::connect(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

JournalClient::~JournalClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray JournalClient::encode(const QList<QPair<QByteArray, QByteArray>> &fields)
{
    QByteArray d;
    for (const auto &[key, value] : fields) {
        if (value.contains('\n')) {
            d += key + '\n';
            const quint64 n = quint64(value.size());
            for (int i = 0; i < 8; ++i)
                d += char((n >> (8 * i)) & 0xff); // little-endian length
            d += value + '\n';
        } else {
            d += key + '=' + value + '\n';
        }
    }
    return d;
}

bool JournalClient::send(const QList<QPair<QByteArray, QByteArray>> &fields)
{
    if (m_fd < 0)
        return false;
    QList<QPair<QByteArray, QByteArray>> f = fields;
    // A datagram has a size limit; a log line longer than this is cut rather than lost.
    for (auto &field : f)
        if (field.second.size() > 48 * 1024)
            field.second = field.second.left(48 * 1024) + "…";
    const QByteArray d = encode(f);
    return ::send(m_fd, d.constData(), size_t(d.size()), MSG_NOSIGNAL) == d.size();
}

} // namespace zorla::log

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <QtGlobal>

namespace zorla::log {

// Where the station's messages go. Installed by the module when it loads (and by the ERP shell
// for its own messages); the message handler of the process is replaced, and the previous one is
// given back by uninstall() (the module does it at LibExit, before its code is unloaded).
//
// Destination, from the setting "log" / ZORLA_LOG:
//   "" or "auto"  the system journal when the station has one (its socket accepts a datagram),
//                 else a rotating file "zorla.log" in the station's working folder
//   "journal"     the journal; the file in the working folder when there is none
//   a folder      a rotating file "zorla.log" in that folder
// Every text passes through scrub() first: no password reaches the log, whoever wrote it.
struct SinkOptions
{
    QString destination;
    QString defaultFolder;              // the working folder
    QString identifier = QStringLiteral("zorla"); // SYSLOG_IDENTIFIER in the journal
    qint64 maxBytes = 4 * 1024 * 1024;  // one file, before it is rotated
    int keep = 5;                       // rotated files kept: zorla.log.1 .. zorla.log.<keep>
    QString journalSocket = QStringLiteral("/run/systemd/journal/socket");
};

class LogSink
{
public:
    static void install(const SinkOptions &options);
    // Gives the process its previous message handler back; nothing when none is installed.
    static void uninstall();
    static bool installed();
    // What the messages go to now: "journal" or the log file's path; empty when not installed.
    static QString destination();
    // Options from the environment: ZORLA_LOG for the destination, the given working folder.
    static SinkOptions fromEnvironment(const QString &workingFolder);

    // Takes passwords out of a text: password=..., PGPASSWORD=..., the password of a
    // postgresql:// address. The value becomes "***"; everything else is kept.
    static QString scrub(const QString &text);
};

// A log file that never grows past maxBytes: when a line would pass it, zorla.log becomes
// zorla.log.1 (the older ones shift up, the one past `keep` goes).
class RotatingFile
{
public:
    RotatingFile(const QString &path, qint64 maxBytes, int keep);
    // Appends the line (a line break is added). False when the file cannot be written.
    bool write(const QByteArray &line);
    QString path() const { return m_path; }

private:
    void rotate();

    QString m_path;
    qint64 m_maxBytes;
    int m_keep;
};

// The journal's native protocol over its datagram socket: one datagram of KEY=value fields per
// message (values with line breaks in the length-prefixed form).
class JournalClient
{
public:
    explicit JournalClient(const QString &socketPath);
    ~JournalClient();
    JournalClient(const JournalClient &) = delete;
    JournalClient &operator=(const JournalClient &) = delete;

    bool available() const { return m_fd >= 0; }
    bool send(const QList<QPair<QByteArray, QByteArray>> &fields);
    static QByteArray encode(const QList<QPair<QByteArray, QByteArray>> &fields);

private:
    int m_fd = -1;
    QByteArray m_path;
};

} // namespace zorla::log

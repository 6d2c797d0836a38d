#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "forms/messages/ErrorPresenter.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "log/Log.h"
#include "log/LogSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zorla;
using zorla::log::LogSink;
using zorla::log::SinkOptions;

namespace {

QString lerArquivo(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Options for a file sink in `folder`, with no journal to find.
SinkOptions arquivoEm(const QString &folder)
{
    SinkOptions o;
    o.destination = folder;
    o.defaultFolder = folder;
    o.journalSocket = folder + QStringLiteral("/no-journal.socket");
    return o;
}

// A stand-in journal: a datagram socket bound where the sink is told the journal listens.
class JournalDeTeste
{
public:
    explicit JournalDeTeste(const QString &path)
    {
        fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        memcpy(a.sun_path, p.constData(), size_t(p.size()));
        bound = ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof(a)) == 0;
        timeval tv{2, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    }
    ~JournalDeTeste() { ::close(fd); }

    // The fields of the next datagram, decoded from the journal's native protocol.
    QMap<QByteArray, QByteArray> receber()
    {
        QByteArray buf(65536, 0);
        const ssize_t n = ::recv(fd, buf.data(), size_t(buf.size()), 0);
        QMap<QByteArray, QByteArray> campos;
        if (n <= 0)
            return campos;
        buf.truncate(int(n));
        int i = 0;
        while (i < buf.size()) {
            const int nl = buf.indexOf('\n', i);
            const QByteArray linha = buf.mid(i, nl - i);
            const int eq = linha.indexOf('=');
            if (eq >= 0) {
                campos.insert(linha.left(eq), linha.mid(eq + 1));
                i = nl + 1;
            } else {
                quint64 len = 0;
                for (int b = 0; b < 8; ++b)
                    len |= quint64(quint8(buf.at(nl + 1 + b))) << (8 * b);
                campos.insert(linha, buf.mid(nl + 9, int(len)));
                i = nl + 9 + int(len) + 1;
            }
        }
        return campos;
    }

    int fd = -1;
    bool bound = false;
};

} // namespace

class LogSinkTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { LogSink::uninstall(); }

    void senhaNuncaChegaAoLog_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("segredo");
        QTest::addColumn<QString>("resta");
        QTest::newRow("conninfo keyword") << "host=erp1 password=Segr3do dbname=erp" << "Segr3do" << "dbname=erp";
        QTest::newRow("quoted value with blanks") << "user=ana password='a b\\' c' port=5432" << "a b" << "port=5432";
        QTest::newRow("upper case, blanks round =") << "PASSWORD = xyz123 sslmode=require" << "xyz123" << "sslmode=require";
        QTest::newRow("environment dump") << "PGPASSWORD=s3nha PGHOST=/run" << "s3nha" << "PGHOST=/run";
        QTest::newRow("address with password") << "postgresql://ana:s3nha@erp1:5432/erp" << "s3nha" << "@erp1:5432/erp";
        QTest::newRow("json field") << R"({"user":"ana","password":"p@ss word"})" << "p@ss word" << R"("user":"ana")";
        QTest::newRow("ini line") << "password=linha;outra" << "linha" << "outra";
    }
    void senhaNuncaChegaAoLog()
    {
        QFETCH(QString, texto);
        QFETCH(QString, segredo);
        QFETCH(QString, resta);
        QTemporaryDir dir;
        LogSink::install(arquivoEm(dir.path()));
        qCWarning(logDb).noquote() << "connecting with" << texto;
        const QString log = lerArquivo(dir.filePath(QStringLiteral("zorla.log")));
        QVERIFY2(!log.contains(segredo), qPrintable(log));
        QVERIFY2(log.contains(resta), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("***")));
    }

    void arquivoGiraSemPassarDoTamanho()
    {
        QTemporaryDir dir;
        SinkOptions o = arquivoEm(dir.path());
        o.maxBytes = 400;
        o.keep = 2;
        LogSink::install(o);
        QCOMPARE(LogSink::destination(), dir.filePath(QStringLiteral("zorla.log")));
        for (int i = 1; i <= 60; ++i)
            qCInfo(logDevices, "linha %03d do teste de rotacao", i);
        const QString atual = dir.filePath(QStringLiteral("zorla.log"));
        for (const QString &f : {atual, atual + QStringLiteral(".1"), atual + QStringLiteral(".2")}) {
            QVERIFY2(QFile::exists(f), qPrintable(f));
            QVERIFY2(QFileInfo(f).size() <= 400, qPrintable(f));
            QCOMPARE(QFileInfo(f).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFileDevice::Permissions());
        }
        QVERIFY(!QFile::exists(atual + QStringLiteral(".3")));
        // The newest line is in the current file, and the files follow each other without a gap.
        const QString texto = lerArquivo(atual + QStringLiteral(".2")) + lerArquivo(atual + QStringLiteral(".1"))
                              + lerArquivo(atual);
        QVERIFY(lerArquivo(atual).contains(QStringLiteral("linha 060")));
        QVERIFY(texto.contains(QStringLiteral("zorla.devices: linha 060 do teste de rotacao")));
        const auto linhas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int anterior = 0;
        for (const QString &l : linhas) {
            const int n = l.section(QStringLiteral("linha "), 1).left(3).toInt();
            QCOMPARE(n, anterior == 0 ? n : anterior + 1);
            anterior = n;
        }
        QVERIFY(anterior == 60 && linhas.size() < 60);
    }

    void journalRecebeCamposNativos()
    {
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("journal.socket"));
        JournalDeTeste journal(socket);
        QVERIFY(journal.bound);
        SinkOptions o;
        o.defaultFolder = dir.path();
        o.journalSocket = socket;
        LogSink::install(o);
        QCOMPARE(LogSink::destination(), QStringLiteral("journal"));

        qCWarning(logSession, "reconnecting with host=a,b password=segredo");
        auto campos = journal.receber();
        QCOMPARE(campos.value("PRIORITY"), QByteArray("4"));
        QCOMPARE(campos.value("QT_CATEGORY"), QByteArray("zorla.session"));
        QCOMPARE(campos.value("SYSLOG_IDENTIFIER"), QByteArray("zorla"));
        QCOMPARE(campos.value("MESSAGE"), QByteArray("reconnecting with host=a,b password=***"));

        // A message of several lines travels in the length-prefixed form, whole.
        qCInfo(logScreens, "primeira linha\nsegunda linha");
        campos = journal.receber();
        QCOMPARE(campos.value("MESSAGE"), QByteArray("primeira linha\nsegunda linha"));
        QCOMPARE(campos.value("PRIORITY"), QByteArray("6"));
        // Nothing went to the file while the journal took the messages.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("zorla.log"))));
    }

    void semJournalVaiParaPastaDeTrabalho()
    {
        QTemporaryDir dir;
        SinkOptions o;
        o.destination = QStringLiteral("journal");
        o.defaultFolder = dir.path();
        o.journalSocket = dir.filePath(QStringLiteral("nobody-here.socket"));
        LogSink::install(o);
        QCOMPARE(LogSink::destination(), dir.filePath(QStringLiteral("zorla.log")));
        qCWarning(logPrinters, "porta LPT1 parada");
        QVERIFY(lerArquivo(dir.filePath(QStringLiteral("zorla.log"))).contains(QStringLiteral(" W zorla.printers: porta LPT1 parada")));
    }

    void avisoMostradoAoOperadorVaiParaOLog()
    {
        QTemporaryDir dir;
        LogSink::install(arquivoEm(dir.path()));
        Dialogs::clearNextAnswers();
        Dialogs::warning(QStringLiteral("Operação não permitida! Carcaça já foi Expedida!"));
        Dialogs::error(QStringLiteral("Porta LPT1 não respondeu."), QStringLiteral(".:: Advertência ::."));
        const QString log = lerArquivo(dir.filePath(QStringLiteral("zorla.log")));
        QVERIFY2(log.contains(QStringLiteral("zorla.screens: shown:  | Operação não permitida! Carcaça já foi Expedida!")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("zorla.screens: shown: .:: Advertência ::. | Porta LPT1 não respondeu.")),
                 qPrintable(log));
    }

    void falhaNaJanelaDeErroVaiParaOLogComOTextoTecnico()
    {
        QTemporaryDir dir;
        LogSink::install(arquivoEm(dir.path()));
        test::TestDatabase db(QStringLiteral("log_sink"));
        Connection c(Connection::defaultName());
        c.open(db.conninfo());
        ErrorPresenter::install();
        Dialogs::clearNextAnswers();
        Dialogs::setNextAnswer(Dialogs::Answer::Ok);
        guarded([&] {
            Query q(c);
            q.setSql(QStringLiteral("select 1 from tabela_que_nao_existe"));
            q.open();
        });
        ErrorPresenter::release();
        const QString log = lerArquivo(dir.filePath(QStringLiteral("zorla.log")));
        QVERIFY2(log.contains(QStringLiteral("zorla.screens: error window:")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("SQLSTATE: 42P01")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(log));
    }
};

QTEST_MAIN(LogSinkTest)
#include "tst_LogSink.moc"

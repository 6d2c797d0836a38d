// The panel drives the simulated devices the station opens: its ports are in the device map
// while it is open and gone once it closes, and its buttons put the station's bytes on the lines.
#include "DemoHalves.h"
#include "StationPanel.h"

#include "BarcodeReaderSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"
#include "devices/DeviceMap.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using zorla::DeviceMap;
using zorla::StationPanel;

namespace {

// Finds a button by its exact label, hidden and disabled ones included, which the tests on
// visibility and on the closed panel rely on. Returns nullptr when no button has that label.
QPushButton *botao(const StationPanel &p, const QString &texto)
{
    for (QPushButton *b : p.findChildren<QPushButton *>()) {
        if (b->text() == texto)
            return b;
    }
    return nullptr;
}

// The station's side of a simulated line: the slave of the pseudo-terminal, emptied on opening
// as the station does with a real port.
class Linha
{
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. O_NONBLOCK
    // makes read() return at once when nothing is there, so that ler() can keep its time limit.
    explicit Linha(const QString &caminho)
        : m_fd(::open(caminho.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK))
    {
        // Drops what was queued before the opening, such as frames a scale has been sending since
        // the panel was built.
        if (m_fd >= 0)
            tcflush(m_fd, TCIFLUSH);
    }
    ~Linha()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // False when the path could not be opened, for instance because the port name did not resolve
    // to a device. Tests check this before calling ler().
    bool aberta() const { return m_fd >= 0; }

    // Reads until `ate` has arrived (or, with an empty `ate`, for the whole time).
    QByteArray ler(const QByteArray &ate, int ms = 3000)
    {
        QByteArray r;
        QElapsedTimer t;
        t.start();
        // The time limit ends the loop without an error: the caller gets whatever arrived and its
        // comparison fails.
        while (t.elapsed() < ms) {
            char buf[512];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n > 0) {
                r.append(buf, qsizetype(n));
                // Checked on everything collected so far, because a frame can be split over
                // several reads. The result may also hold bytes before and after `ate`.
                if (!ate.isEmpty() && r.contains(ate))
                    break;
                continue;
            }
            // Reached when read() had nothing or failed. qWait() runs the event loop during the
            // pause, so the panel in this same process can go on working its devices.
            QTest::qWait(10);
        }
        return r;
    }

private:
    // Owned by this object and closed in the destructor; -1 when the opening failed.
    int m_fd;
};

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot of the same name ending
// in _data. The panel tests each build their own panel, so no device state passes from one row to
// the next.
class TstStationPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void portasNoMapaEnquantoAberto_data();
    void portasNoMapaEnquantoAberto();
    void leitorEnviaCodigo_data();
    void leitorEnviaCodigo();
    void phMetroEnviaLeitura_data();
    void phMetroEnviaLeitura();
    void balancaPenduraMeia_data();
    void balancaPenduraMeia();
    void codigoDaMeia_data();
    void codigoDaMeia();
    void controlePeloSocket();
    void antenaEnviaTag_data();
    void antenaEnviaTag();
    void semaforoMostraCor_data();
    void semaforoMostraCor();

private:
    // Working folder of all the tests, deleted with the test object and so after the last panel
    // has gone.
    QTemporaryDir m_pasta;
};

// Runs before the other tests. The working folder has to be set before a panel is built, so that
// the device map entries go to the temporary folder and not to one a real station uses.
void TstStationPanel::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    qputenv("ZORLA_WORK_DIR", QFile::encodeName(m_pasta.path()));
}

// The second row shares no name with the defaults, so a port name fixed in the panel would fail
// there.
void TstStationPanel::portasNoMapaEnquantoAberto_data()
{
    QTest::addColumn<QStringList>("portas"); // reader, pH meter, scale
    QTest::newRow("demo station ports") << QStringList{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")};
    QTest::newRow("ports given on the command line") << QStringList{QStringLiteral("COM7"), QStringLiteral("COM8"), QStringLiteral("COM9")};
}

// Checks the ports three ways while the window is open: the map resolves them, the device exists,
// and the status label shows the same path. After closing, the map must no longer lead to those
// paths.
void TstStationPanel::portasNoMapaEnquantoAberto()
{
    QFETCH(QStringList, portas);
    StationPanel::Opcoes o;
    o.leitor = portas.at(0);
    o.ph = portas.at(1);
    o.balanca = portas.at(2);
    StationPanel painel(o);
    painel.show();
    QCOMPARE(painel.windowTitle(), QStringLiteral("Simulador da estação"));
    QVERIFY2(painel.falhas().isEmpty(), qPrintable(painel.falhas().join(QLatin1Char(';'))));

    // Kept for the check after closing, when the map can no longer supply them.
    QStringList caminhos;
    const QString estado = painel.findChild<QLabel *>(QStringLiteral("lbEstado"))->text();
    for (const QString &porta : portas) {
        const QString caminho = DeviceMap::resolver(porta);
        QVERIFY2(caminho.startsWith(QLatin1String("/dev/pts/")), qPrintable(porta + QLatin1Char('=') + caminho));
        QVERIFY(QFile::exists(caminho));
        QVERIFY2(estado.contains(porta + QLatin1Char(' ') + caminho), qPrintable(estado));
        caminhos << caminho;
    }
    // Three ports must give three different paths; two names sharing one pseudo-terminal would
    // leave only 2 in the set.
    QCOMPARE(QSet<QString>(caminhos.begin(), caminhos.end()).size(), 3);

    // Closing the window stops the devices: a station started later must not find dead lines.
    QVERIFY(painel.close());
    // Compares with the old path instead of expecting a particular answer, so the test does not
    // depend on what an unmapped name resolves to.
    for (int i = 0; i < portas.size(); ++i)
        QVERIFY2(DeviceMap::resolver(portas.at(i)) != caminhos.at(i), qPrintable(portas.at(i)));
    // Closing hides the panel without deleting it, so its button can still be found and must be
    // disabled.
    QVERIFY(!botao(painel, QStringLiteral("Ler código"))->isEnabled());
}

// An empty `naLinha` means the line must stay silent. In the drop-down row the choice 1 is the
// second item, the code ending in 722.
void TstStationPanel::leitorEnviaCodigo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("escolhaNaLista"); // -1: typed, else the drop-down item chosen
    QTest::addColumn<QByteArray>("naLinha");
    QTest::newRow("typed half barcode") << QStringLiteral("R000000000004211") << -1 << QByteArray("R000000000004211\r\n");
    QTest::newRow("blanks around the code stay off the line") << QStringLiteral("  R000000000004221 ") << -1 << QByteArray("R000000000004221\r\n");
    QTest::newRow("half chosen in the drop-down") << QString() << 1 << QByteArray("R000000000000722\r\n");
    QTest::newRow("empty field sends nothing") << QStringLiteral("   ") << -1 << QByteArray();
}

// Enters a code by typing or by choosing it from the list, presses the button and compares
// everything that reached the reader's line, so extra bytes fail as well.
void TstStationPanel::leitorEnviaCodigo()
{
    QFETCH(QString, digitado);
    QFETCH(int, escolhaNaLista);
    QFETCH(QByteArray, naLinha);
    StationPanel::Opcoes o;
    o.codigos = {QStringLiteral("R000000000000712"), QStringLiteral("R000000000000722")};
    StationPanel painel(o);
    painel.show();
    // The focus and key events below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    Linha linha(DeviceMap::resolver(QStringLiteral("COM1")));
    QVERIFY(linha.aberta());

    auto *campo = painel.findChild<QLineEdit *>(QStringLiteral("edCodigo"));
    if (escolhaNaLista >= 0) {
        auto *lista = painel.findChild<QComboBox *>(QStringLiteral("cbCodigos"));
        lista->setFocus();
        // Item 1 takes two presses (i = 0 and 1): the list starts with nothing chosen, and the
        // first press goes to item 0.
        for (int i = 0; i <= escolhaNaLista; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        // The button sends what the field holds, so the choice has to have been copied there
        // first.
        QCOMPARE(campo->text(), o.codigos.at(escolhaNaLista));
    } else {
        campo->setText(digitado);
    }
    QPushButton *ler = botao(painel, QStringLiteral("Ler código"));
    QVERIFY(ler);
    QTest::mouseClick(ler, Qt::LeftButton);
    // Silence can only be shown by waiting the whole time, hence the short 300 ms. The 3000 ms is
    // an upper limit that ends as soon as the bytes arrive.
    const QByteArray lido = linha.ler(naLinha, naLinha.isEmpty() ? 300 : 3000);
    QCOMPARE(lido, naLinha);
}

// Comma and point are both accepted, and the line carries a comma and two decimals either way:
// "5.7" goes out as "5,70".
void TstStationPanel::phMetroEnviaLeitura_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QByteArray>("naLinha");
    QTest::newRow("decimal comma") << QStringLiteral("6,45") << QByteArray("pH 6,45\r\n");
    QTest::newRow("decimal point") << QStringLiteral("5.7") << QByteArray("pH 5,70\r\n");
    QTest::newRow("not a number sends nothing") << QStringLiteral("seis") << QByteArray();
    QTest::newRow("beyond the pH scale sends nothing") << QStringLiteral("15") << QByteArray();
}

// Refused input must do two things: leave the line silent and tell the user, with a message
// containing "inválido".
void TstStationPanel::phMetroEnviaLeitura()
{
    QFETCH(QString, digitado);
    QFETCH(QByteArray, naLinha);
    StationPanel painel(StationPanel::Opcoes{});
    painel.show();
    Linha linha(DeviceMap::resolver(QStringLiteral("COM2")));
    QVERIFY(linha.aberta());
    painel.findChild<QLineEdit *>(QStringLiteral("edPh"))->setText(digitado);
    QPushButton *enviar = botao(painel, QStringLiteral("Enviar pH"));
    QVERIFY(enviar);
    QTest::mouseClick(enviar, Qt::LeftButton);
    QCOMPARE(linha.ler(naLinha, naLinha.isEmpty() ? 300 : 3000), naLinha);
    if (naLinha.isEmpty())
        QVERIFY(painel.findChild<QLabel *>(QStringLiteral("lbMensagem"))->text().contains(QStringLiteral("inválido")));
}

void TstStationPanel::balancaPenduraMeia_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("porTcp");
    QTest::addColumn<QByteArray>("oscilando"); // what marks a swinging frame; empty: the layout has none
    QTest::addColumn<QByteArray>("estavel");
    QTest::addColumn<QString>("leitura");
    // 352,4 kg goes out as tenths, 3524, padded to seven digits. The literal is split after \x02
    // because E and the digits are hexadecimal too and would be read as part of the escape.
    QTest::newRow("demo scale item, positional ending in CR") << QStringLiteral("positional") << false
        << QByteArray("\x02I") << QByteArray("\x02" "E0003524\r") << QStringLiteral("352,4 kg");
    // Whatever number the half got once it settled (the emptied scale's zero may have had one).
    QTest::newRow("weighing number on a sequence indicator") << QStringLiteral("sequence") << false
        << QByteArray() << QByteArray(" 003524\x03") << QStringLiteral("352,4 kg");
    // This layout writes the decimals out, two of them, so the panel is expected to show 352,40
    // and not 352,4.
    QTest::newRow("bracketed frames on the TCP server") << QStringLiteral("bracketed") << true
        << QByteArray("[U") << QByteArray("[352.40]\r\n") << QStringLiteral("352,40 kg");
}

// Hangs a half through the button and follows it on the line under test: swinging frames first,
// then the stable one, and finally the panel's own reading.
void TstStationPanel::balancaPenduraMeia()
{
    QFETCH(QString, layout);
    QFETCH(bool, porTcp);
    QFETCH(QByteArray, oscilando);
    QFETCH(QByteArray, estavel);
    QFETCH(QString, leitura);
    StationPanel::Opcoes o;
    o.layout = layout;
    o.intervaloMs = 10;
    // Port 0 lets the system choose a free port, so the test cannot collide with one in use; the
    // number is read back from the panel.
    o.portaTcp = porTcp ? 0 : -1;
    StationPanel painel(o);
    painel.show();
    QVERIFY2(painel.falhas().isEmpty(), qPrintable(painel.falhas().join(QLatin1Char(';'))));

    Linha linha(DeviceMap::resolver(QStringLiteral("COM3")));
    QVERIFY(linha.aberta());
    QTcpSocket cliente;
    if (porTcp) {
        QVERIFY(painel.portaTcp() != 0);
        cliente.connectToHost(QStringLiteral("127.0.0.1"), painel.portaTcp());
        QVERIFY(cliente.waitForConnected(3000));
        // waitForConnected() only speaks for the client's side. Without waiting for the simulator
        // to count the connection, the swinging frames could go out before this client is served.
        QTRY_COMPARE(painel.simulador()->balanca()->clientesTcp(), 1);
    }

    painel.findChild<QLineEdit *>(QStringLiteral("edPeso"))->setText(QStringLiteral("352,4"));
    QPushButton *pendurar = botao(painel, QStringLiteral("Pendurar meia"));
    QVERIFY(pendurar);
    QTest::mouseClick(pendurar, Qt::LeftButton);

    QByteArray recebido;
    if (porTcp) {
        // The macro evaluates this again and again, and each time += adds what has arrived since.
        // Frames cut in two are thus still found, and the earlier ones are kept for the check
        // below.
        QTRY_VERIFY_WITH_TIMEOUT((recebido += cliente.readAll()).contains(estavel), 3000);
    } else {
        recebido = linha.ler(estavel);
    }
    // Only what came before the first stable frame counts for the swinging check, which proves the
    // order and not just the presence of both.
    const qsizetype fim = recebido.indexOf(estavel);
    QVERIFY2(fim >= 0, recebido.toPercentEncoding().constData());
    // A half hung on the hook swings before it settles.
    if (!oscilando.isEmpty())
        QVERIFY2(recebido.left(fim).contains(oscilando), recebido.toPercentEncoding().constData());

    // The label follows the line with some delay, so it is polled rather than read once.
    auto *mostrador = painel.findChild<QLabel *>(QStringLiteral("lbLeitura"));
    QTRY_VERIFY2(mostrador->text().contains(leitura) && mostrador->text().contains(QStringLiteral("estável")),
                 qPrintable(mostrador->text()));
}

// The expected code is R, the key in 13 digits, the band, and a final 1: key 42 with band 2 gives
// R, 0000000000042, 2, 1.
void TstStationPanel::codigoDaMeia_data()
{
    QTest::addColumn<qlonglong>("registro");
    QTest::addColumn<int>("banda");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("short key padded to 13 digits") << 42LL << 2 << QStringLiteral("R000000000004221");
    QTest::newRow("13-digit key not cut") << 1234567890123LL << 1 << QStringLiteral("R123456789012311");
}

// Needs no panel and no database, as the code is worked out from the two numbers alone.
void TstStationPanel::codigoDaMeia()
{
    QFETCH(qlonglong, registro);
    QFETCH(int, banda);
    QFETCH(QString, codigo);
    QCOMPARE(zorla::DemoHalves::codigo(registro, banda), codigo);
}

// A script drives the panel's devices through its control socket, the simulators' commands:
// a weight on the scale line, a label on the reader's, and "quit" closes the panel.
void TstStationPanel::controlePeloSocket()
{
    StationPanel::Opcoes o;
    o.intervaloMs = 10;
    o.controle = m_pasta.filePath(QStringLiteral("painel.sock"));
    StationPanel painel(o);
    painel.show();
    QVERIFY2(painel.falhas().isEmpty(), qPrintable(painel.falhas().join(QLatin1Char(';'))));
    QVERIFY(painel.dispositivos().contains(QStringLiteral("Controle ") + o.controle));
    // Both lines are opened before the first command, because opening empties them and would throw
    // away the bytes the commands produce.
    Linha balanca(DeviceMap::resolver(QStringLiteral("COM3")));
    Linha leitor(DeviceMap::resolver(QStringLiteral("COM1")));
    QVERIFY(balanca.aberta() && leitor.aberta());

    QLocalSocket roteiro;
    roteiro.connectToServer(o.controle);
    QVERIFY(roteiro.waitForConnected(3000));
    // Sends one command and returns its one-line answer. The wait runs the event loop so that the
    // panel can reply; after 3 seconds without an answer the result is empty and the comparison
    // fails instead of hanging.
    auto comando = [&](const QByteArray &linha) {
        roteiro.write(linha + '\n');
        roteiro.flush();
        QElapsedTimer t;
        t.start();
        while (!roteiro.canReadLine() && t.elapsed() < 3000)
            QTest::qWait(10);
        return roteiro.readLine().trimmed();
    };
    QCOMPARE(comando("weight 352,4 stable"), QByteArray("ok"));
    // Frames sent before the weight took effect may come first, so only the last 10 bytes are
    // compared, one whole frame: \x02, E, seven digits and CR.
    QCOMPARE(balanca.ler("\x02" "E0003524\r").right(10), QByteArray("\x02" "E0003524\r"));
    auto *mostrador = painel.findChild<QLabel *>(QStringLiteral("lbLeitura"));
    QTRY_VERIFY2(mostrador->text().contains(QStringLiteral("352,4 kg")), qPrintable(mostrador->text()));
    // The weight was sent with a comma but the status reports it with a point.
    QVERIFY(comando("status").contains("load=352.4 stable=1"));
    QCOMPARE(comando("code R000000000004211"), QByteArray("ok"));
    QCOMPARE(leitor.ler("\r\n"), QByteArray("R000000000004211\r\n"));
    QCOMPARE(comando("no-such-command"), QByteArray("erro unknown command: no-such-command"));

    // The answer to "quit" arrives while the socket is still there; the closing is only seen
    // later, hence the polling on the next line.
    QCOMPARE(comando("quit"), QByteArray("ok"));
    QTRY_VERIFY(!painel.isVisible());
    // A stopped panel has given up its simulator, which is what callers have to test for before
    // using it.
    QVERIFY(!painel.simulador());
}

void TstStationPanel::antenaEnviaTag_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QByteArray>("naLinha");
    QTest::newRow("tag ends in CR LF") << QStringLiteral("E2801160600002A1") << QByteArray("E2801160600002A1\r\n");
    QTest::newRow("blanks around the tag stay off the line") << QStringLiteral(" E28011 ") << QByteArray("E28011\r\n");
}

// The antenna has no default port, so it has to be named in the options before its line and button
// are there.
void TstStationPanel::antenaEnviaTag()
{
    QFETCH(QString, digitado);
    QFETCH(QByteArray, naLinha);
    StationPanel::Opcoes o;
    o.antena = QStringLiteral("COM7");
    StationPanel painel(o);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    QVERIFY2(painel.falhas().isEmpty(), qPrintable(painel.falhas().join(QLatin1Char(';'))));
    Linha linha(DeviceMap::resolver(QStringLiteral("COM7")));
    QVERIFY(linha.aberta());
    painel.findChild<QLineEdit *>(QStringLiteral("edTag"))->setText(digitado);
    QPushButton *ler = botao(painel, QStringLiteral("Ler tag"));
    // The button must be visible as well as present: a panel without an antenna still has it, only
    // hidden, as the signal light test checks.
    QVERIFY(ler && ler->isVisible());
    QTest::mouseClick(ler, Qt::LeftButton);
    QCOMPARE(linha.ler(naLinha), naLinha);
    // Without a light there is no colour to show.
    QVERIFY(!painel.findChild<QLabel *>(QStringLiteral("lbSemaforo"))->isVisible());
}

// In the third row 10 means green only under the numbers given; with the default 1, 2, 3 it would
// be unknown. The last row expects the colour the light starts with.
void TstStationPanel::semaforoMostraCor_data()
{
    QTest::addColumn<QList<int>>("comandos"); // red, green, off of the light
    QTest::addColumn<int>("enviado");
    QTest::addColumn<QString>("cor");
    QTest::newRow("red command") << QList<int>{1, 2, 3} << 1 << QStringLiteral("vermelho");
    QTest::newRow("green command") << QList<int>{1, 2, 3} << 2 << QStringLiteral("verde");
    QTest::newRow("the station's own numbers") << QList<int>{20, 10, 30} << 10 << QStringLiteral("verde");
    QTest::newRow("unknown number leaves it off") << QList<int>{1, 2, 3} << 9 << QStringLiteral("apagado");
}

// The light's colour on the panel follows the station's HTTP commands.
void TstStationPanel::semaforoMostraCor()
{
    QFETCH(QList<int>, comandos);
    QFETCH(int, enviado);
    QFETCH(QString, cor);
    StationPanel::Opcoes o;
    o.portaSemaforo = 0;
    o.cmdVermelho = comandos.at(0);
    o.cmdVerde = comandos.at(1);
    o.cmdApagar = comandos.at(2);
    StationPanel painel(o);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    QVERIFY(painel.portaSemaforo() != 0);
    auto *luz = painel.findChild<QLabel *>(QStringLiteral("lbSemaforo"));
    QVERIFY(luz->isVisible());
    QVERIFY(!botao(painel, QStringLiteral("Ler tag"))->isVisible()); // no antenna: nothing to read
    // Checked before any command, so that a red or green seen later must come from the request.
    QCOMPARE(luz->text(), QStringLiteral("Semáforo: apagado"));

    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, painel.portaSemaforo());
    QVERIFY(cliente.waitForConnected(3000));
    // The command number is the whole query string, "GET /?10" for 10, and the empty line ends the
    // request's headers.
    cliente.write("GET /?" + QByteArray::number(enviado) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // The closed connection marks the end of the exchange. The state is tested first because
    // waitForDisconnected() returns false on a socket that has already disconnected.
    QTRY_VERIFY_WITH_TIMEOUT(cliente.state() == QAbstractSocket::UnconnectedState || cliente.waitForDisconnected(50), 3000);
    QTest::qWait(250); // the panel reads the colour ten times a second
    QCOMPARE(luz->text(), QStringLiteral("Semáforo: ") + cor);
}

// Provides a main() with a QApplication, which the widgets need. The .moc include after it is
// required because the test class, with its Q_OBJECT, is declared in a .cpp file.
QTEST_MAIN(TstStationPanel)
#include "tst_station_panel.moc"

// Device lines that go away and come back, on real pseudo-terminals and loopback TCP played by
// the station simulator: unplugged, switched off, silent, and plugged in again.
#include "devices/ClientSocket.h"
#include "devices/ComDataPacket.h"
#include "devices/ComPort.h"
#include "devices/DeviceMap.h"
#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"
#include "devices/TVigiaDispositivo.h"

#include "BarcodeReaderSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zorla;
using zorla::sim::StationSimulator;

namespace {

// Runs the device watcher against simulated readers and scales that are unplugged, silenced and
// plugged in again by text commands. The line under test is a serial port or a TCP socket; where
// silence matters its frames are passed to quadroRecebido(), and the watcher answers with one
// perdido when the line is lost and one restabelecido when it is back. Line, limits and signal
// connections are set up before vigiar(), which starts the watch. The reopening interval here is
// 200 ms, short enough for several failed attempts to fit into a wait.
constexpr int kReabertura = 200;

} // namespace

class TstTVigiaDispositivo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ZORLA_WORK_DIR", m_pasta.path().toLocal8Bit());
    }

    void configuracaoDaEstacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("silencio");
        QTest::addColumn<int>("reabertura");
        QTest::newRow("no section: 3 s each") << QString() << 3000 << 3000;
        QTest::newRow("both set") << QStringLiteral("LimiteSilencioBalanca=1500\r\nIntervaloReabertura=5000") << 1500 << 5000;
        // The two zeros differ: a silence limit of 0 is a valid setting that turns the check off,
        // while an interval of 0 falls back to 3000. The lower-case key shows that the case of a
        // key does not matter.
        QTest::newRow("silence 0 turns it off, a reopening interval 0 is not taken")
            << QStringLiteral("limitesilenciobalanca=0\r\nIntervaloReabertura=0") << 0 << 3000;
        QTest::newRow("negative or not a number: the default") << QStringLiteral("LimiteSilencioBalanca=-5\r\nIntervaloReabertura=x") << 3000 << 3000;
    }
    void configuracaoDaEstacao()
    {
        QFETCH(QString, texto);
        QFETCH(int, silencio);
        QFETCH(int, reabertura);
        const QString arquivo = pastaTemporaria() + QStringLiteral("PORT.INI");
        // With an empty texto no file is written at all, so the first row tests a missing
        // PORT.INI; a file left by an earlier row would spoil that.
        QFile::remove(arquivo);
        if (!texto.isEmpty()) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[ComPortBalanca]\r\nPort=COM3\r\n[Dispositivos]\r\n" + texto.toLatin1() + "\r\n");
        }
        // Both values are asked anew for each row, so a value kept from an earlier PORT.INI would
        // fail here.
        QCOMPARE(TVigiaDispositivo::limiteSilencioBalancaEstacao(), silencio);
        QCOMPARE(TVigiaDispositivo::intervaloReaberturaEstacao(), reabertura);
        QFile::remove(arquivo);
    }

    // The reader and the streaming scale on serial lines: the cable pulled out under the open
    // line, then plugged in again as a new device that the same port name leads to.
    void linhaSerialDesligadaEReligada_data()
    {
        // true stands for a device that sends all the time, whose silence means something; a
        // reader is quiet between two codes, so for it only the state of the line counts.
        QTest::addColumn<bool>("transmiteSempre");
        QTest::newRow("reader: back as soon as its line opens") << false;
        QTest::newRow("streaming scale: back when it sends again") << true;
    }
    void linhaSerialDesligadaEReligada()
    {
        QFETCH(bool, transmiteSempre);
        StationSimulator sim(true);
        sim::SimulatedDevice *dispositivo = transmiteSempre ? static_cast<sim::SimulatedDevice *>(sim.balanca())
                                                            : static_cast<sim::SimulatedDevice *>(sim.leitor());
        if (transmiteSempre) {
            sim.balanca()->setIntervalo(20);
            QVERIFY(sim.balanca()->abrirPty(QStringLiteral("COM3")));
        } else {
            QVERIFY(sim.leitor()->abrirPty(QStringLiteral("COM3")));
        }

        ComPort porta;
        porta.setPort(QStringLiteral("COM3"));
        ComDataPacket pacote;
        pacote.setComPort(&porta);
        pacote.setStopString(transmiteSempre ? QStringLiteral("\x03") : QStringLiteral("\r\n"));
        QSignalSpy pacotes(&pacote, &ComDataPacket::packet);
        QVERIFY(porta.open());

        TVigiaDispositivo vigia(QStringLiteral("Balança"), &porta);
        // A limit of 0 turns the silence check off, so the reader's loss has to be noticed from
        // the line itself.
        vigia.setLimiteSilencio(transmiteSempre ? 1000 : 0);
        vigia.setIntervaloReabertura(kReabertura);
        connect(&pacote, &ComDataPacket::packet, &vigia, [&vigia] { vigia.quadroRecebido(); });
        QSignalSpy perdas(&vigia, &TVigiaDispositivo::perdido);
        QSignalSpy voltas(&vigia, &TVigiaDispositivo::restabelecido);
        vigia.vigiar();
        QVERIFY(vigia.ativo());

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(sim.comando(QStringLiteral("unplug ") + (transmiteSempre ? "scale" : "reader")), QStringLiteral("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(perdas.count(), 1, 3000);
        QVERIFY2(relogio.elapsed() < 3000, "noticed within 3 s");
        QVERIFY(!vigia.ativo());
        QVERIFY(!porta.connected());
        // unplugged for several reopening attempts: still one loss, nothing reopened
        QTest::qWait(kReabertura * 4);
        // The 800 ms wait has room for about four attempts of 200 ms, none of which may repeat
        // perdido or report a return.
        QCOMPARE(perdas.count(), 1);
        QCOMPARE(voltas.count(), 0);
        QVERIFY(!porta.connected());

        const QString resposta = sim.comando(QStringLiteral("plug ") + (transmiteSempre ? "scale" : "reader"));
        QVERIFY2(resposta.startsWith(QLatin1String("ok COM3 ")), qPrintable(resposta));
        QTRY_COMPARE_WITH_TIMEOUT(voltas.count(), 1, 3000);
        QVERIFY(vigia.ativo());
        QVERIFY(porta.connected());
        // The port name stays COM3 while the device behind it is new, so opening must look the
        // name up again; a path kept from the first opening would not match.
        QCOMPARE(porta.systemLocation(), dispositivo->caminho());
        QCOMPARE(perdas.count(), 1);
        // and it reads again through the same framer
        pacotes.clear();
        if (!transmiteSempre)
            QVERIFY(sim.leitor()->lerCodigo(QStringLiteral("R1234567890123")));
        QTRY_VERIFY(pacotes.count() > 0);
        if (!transmiteSempre)
            QCOMPARE(pacotes.first().first().toString(), QStringLiteral("R1234567890123"));
    }

    // A streaming scale whose line stays open but which sends nothing.
    void balancaSilenciosa_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial") << false;
        QTest::newRow("tcp") << true;
    }
    // The line stays open in this test, so only the missing frames can give the loss away.
    void balancaSilenciosa()
    {
        QFETCH(bool, tcp);
        StationSimulator sim(true);
        sim.balanca()->setIntervalo(20);
        ComPort porta;
        ComDataPacket pacote;
        ClientSocket cliente;
        // Built inside the branch because its constructor takes either line type, and declared
        // last so that it is destroyed before the lines it watches.
        std::unique_ptr<TVigiaDispositivo> vigia;
        if (tcp) {
            const quint16 p = sim.balanca()->abrirTcp();
            QVERIFY(p != 0);
            cliente.setHost(QStringLiteral("127.0.0.1"));
            cliente.setPort(p);
            QVERIFY(cliente.open());
            // The socket may still be connecting when open() returns, so the test waits for it
            // before the watch begins.
            QTRY_VERIFY(cliente.isActive());
            vigia = std::make_unique<TVigiaDispositivo>(QStringLiteral("Balança"), &cliente);
            // No framer is used on TCP: each read from the socket counts as a sign of life.
            connect(&cliente, &ClientSocket::read, vigia.get(), [&vigia] { vigia->quadroRecebido(); });
        } else {
            QVERIFY(sim.balanca()->abrirPty(QStringLiteral("COM3")));
            porta.setPort(QStringLiteral("COM3"));
            pacote.setComPort(&porta);
            pacote.setStopString(QStringLiteral("\x03"));
            QVERIFY(porta.open());
            vigia = std::make_unique<TVigiaDispositivo>(QStringLiteral("Balança"), &porta);
            connect(&pacote, &ComDataPacket::packet, vigia.get(), [&vigia] { vigia->quadroRecebido(); });
        }
        vigia->setLimiteSilencio(600);
        vigia->setIntervaloReabertura(kReabertura);
        QSignalSpy perdas(vigia.get(), &TVigiaDispositivo::perdido);
        QSignalSpy voltas(vigia.get(), &TVigiaDispositivo::restabelecido);
        vigia->vigiar();
        // frames keep it alive past its limit
        QTest::qWait(900);
        // 900 ms are longer than the limit of 600, so without frames a loss would have been
        // reported by now.
        QCOMPARE(perdas.count(), 0);
        QVERIFY(vigia->ativo());

        QElapsedTimer relogio;
        QCOMPARE(sim.comando(QStringLiteral("silent on")), QStringLiteral("ok"));
        relogio.start();
        QTRY_COMPARE_WITH_TIMEOUT(perdas.count(), 1, 3000);
        // The clock starts after the simulator has confirmed, and the last frame may have come
        // before that; the bound is therefore 500 and not the full 600 ms.
        QVERIFY2(relogio.elapsed() >= 500, "not before the limit");
        QVERIFY(!vigia->ativo());
        // silent through several reopenings: one loss, not back
        QTest::qWait(kReabertura * 5);
        QCOMPARE(perdas.count(), 1);
        // The device can still be opened here, so a successful reopening alone must not count as a
        // return: a frame has to arrive first.
        QCOMPARE(voltas.count(), 0);

        QCOMPARE(sim.comando(QStringLiteral("silent off")), QStringLiteral("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(voltas.count(), 1, 3000);
        QVERIFY(vigia->ativo());
        // Again longer than the limit: the reopened line must go on feeding the watcher, or a
        // second loss would follow.
        QTest::qWait(900);
        QCOMPARE(perdas.count(), 1);
    }

    void balancaTcpDesligadaEReligada()
    {
        StationSimulator sim(true);
        sim.balanca()->setIntervalo(20);
        const quint16 p = sim.balanca()->abrirTcp();
        QVERIFY(p != 0);
        ClientSocket cliente;
        cliente.setHost(QStringLiteral("127.0.0.1"));
        cliente.setPort(p);
        QVERIFY(cliente.open());
        QTRY_VERIFY(cliente.isActive());
        TVigiaDispositivo vigia(QStringLiteral("Balança"), &cliente);
        QCOMPARE(vigia.linha(), QStringLiteral("127.0.0.1:%1").arg(p));
        vigia.setLimiteSilencio(1000);
        vigia.setIntervaloReabertura(kReabertura);
        connect(&cliente, &ClientSocket::read, &vigia, [&vigia] { vigia.quadroRecebido(); });
        QSignalSpy perdas(&vigia, &TVigiaDispositivo::perdido);
        QSignalSpy voltas(&vigia, &TVigiaDispositivo::restabelecido);
        vigia.vigiar();

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(sim.comando(QStringLiteral("unplug scale-tcp")), QStringLiteral("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(perdas.count(), 1, 3000);
        QVERIFY2(relogio.elapsed() < 900, "a closed connection is seen at once, not by silence");
        QTest::qWait(kReabertura * 4); // refused reconnections in between
        QCOMPARE(perdas.count(), 1);
        QCOMPARE(voltas.count(), 0);
        // The scale comes back on the same port p, so the client's host and port need no change.
        QCOMPARE(sim.comando(QStringLiteral("plug scale-tcp")), QStringLiteral("ok 127.0.0.1:%1").arg(p));
        QTRY_COMPARE_WITH_TIMEOUT(voltas.count(), 1, 3000);
        QVERIFY(cliente.isActive());
    }

    // What the screen closes itself (a dialog borrows the reader) is no loss.
    void linhaFechadaDePropositoNaoEPerda()
    {
        StationSimulator sim(true);
        QVERIFY(sim.leitor()->abrirPty(QStringLiteral("COM4")));
        ComPort porta;
        porta.setPort(QStringLiteral("COM4"));
        QVERIFY(porta.open());
        TVigiaDispositivo vigia(QStringLiteral("Leitor"), &porta);
        vigia.setIntervaloReabertura(kReabertura);
        QSignalSpy perdas(&vigia, &TVigiaDispositivo::perdido);
        vigia.vigiar();
        // parar() has to come before close(), for a watched line that goes down is taken as lost
        // and reopened.
        vigia.parar();
        porta.close();
        QCOMPARE(sim.comando(QStringLiteral("unplug reader")), QStringLiteral("ok"));
        QTest::qWait(kReabertura * 3);
        QCOMPARE(perdas.count(), 0);
        QVERIFY(!porta.connected()); // nobody reopened it behind the dialog's back
    }

    // A device missing when the screen opened (its opener has said so) is opened once it comes.
    void linhaQueNaoAbriuEAbertaQuandoChega()
    {
        StationSimulator sim(true);
        QVERIFY(sim.leitor()->abrirPty(QStringLiteral("COM4")));
        // Opened first and then unplugged, so the simulator knows the reader as COM4 while no
        // device is there to open.
        QCOMPARE(sim.comando(QStringLiteral("unplug reader")), QStringLiteral("ok"));
        ComPort porta;
        porta.setPort(QStringLiteral("COM4"));
        QVERIFY(!porta.open());
        TVigiaDispositivo vigia(QStringLiteral("Leitor"), &porta);
        vigia.setIntervaloReabertura(kReabertura);
        QSignalSpy perdas(&vigia, &TVigiaDispositivo::perdido);
        QSignalSpy voltas(&vigia, &TVigiaDispositivo::restabelecido);
        vigia.vigiar();
        // On a closed line vigiar() starts in the lost state: not active, trying to reopen, and
        // without a perdido.
        QVERIFY(!vigia.ativo());
        QTest::qWait(kReabertura * 3);
        QCOMPARE(voltas.count(), 0);
        QVERIFY(sim.comando(QStringLiteral("plug reader")).startsWith(QLatin1String("ok COM4")));
        QTRY_COMPARE_WITH_TIMEOUT(voltas.count(), 1, 3000);
        QVERIFY(porta.connected());
        QCOMPARE(perdas.count(), 0); // no second message for what the opener told
    }
};

// The guiless main gives a QCoreApplication, whose event loop the timers, sockets and signals
// need, without a display.
QTEST_GUILESS_MAIN(TstTVigiaDispositivo)
#include "tst_TVigiaDispositivo.moc"

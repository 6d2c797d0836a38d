// The station's signal light driven against the simulated light (an HTTP service on the
// loopback, in a thread of its own): commands in order and one at a time, the light switched off
// for good at its first failure, and the screen thread never waiting on it.
#include "devices/rfid/TSemafaro.h"

#include "SignalLightSimulator.h"
#include "StationSimulator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zorla;
using sim::SignalLightSimulator;

Q_DECLARE_METATYPE(zorla::sim::SignalLightSimulator::Modo)

class TstTSemafaro : public QObject
{
    Q_OBJECT

    std::unique_ptr<sim::StationSimulator> m_sim;
    quint16 m_porta = 0;

    SignalLightSimulator *luz() const { return m_sim->semaforo(); }

    // The simulator's numbers: red 1, green 2, off 3.
    TSemafaro::Configuracao configuracao(int timeoutMs = 1500) const
    {
        TSemafaro::Configuracao c;
        c.utilizaSemaforo = true;
        c.ip = QStringLiteral("127.0.0.1");
        c.porta = m_porta;
        c.cmdVermelho = 1;
        c.cmdVerde = 2;
        c.cmdApagar = 3;
        c.timeoutMs = timeoutMs;
        return c;
    }

private slots:
    void init();
    void cleanup();
    void ordemMantidaEmRajada();
    void nadaEnviadoForaDeUso();
    void desligadoNoPrimeiroErro_data();
    void desligadoNoPrimeiroErro();
    void configurarReativa();
    void telaNaoEspera();
    void luzLeLinhaDoPedido_data();
    void luzLeLinhaDoPedido();
};

void TstTSemafaro::init()
{
    m_sim = std::make_unique<sim::StationSimulator>(); // devices in their own thread
    m_porta = luz()->abrirTcp();
    QVERIFY(m_porta != 0);
}

void TstTSemafaro::cleanup()
{
    m_sim.reset();
}

// A light that takes its time on every command: a sender that does not wait for each answer
// opens several connections at once and the light may see the commands out of order.
void TstTSemafaro::ordemMantidaEmRajada()
{
    luz()->setAtrasoMs(25);
    TSemafaro semaforo;
    semaforo.configurar(configuracao());
    QSignalSpy enviados(&semaforo, &TSemafaro::enviado);

    const QList<int> esperado = {1, 2, 1, 1, 3, 2, 1, 3, 2, 2};
    for (int c : esperado) {
        if (c == 1)
            semaforo.vermelho();
        else if (c == 2)
            semaforo.verde();
        else
            semaforo.apagar();
    }
    QCOMPARE(semaforo.pendentes(), esperado.size());
    QTRY_COMPARE_WITH_TIMEOUT(semaforo.pendentes(), 0, 15000);

    QCOMPARE(luz()->pedidos(), esperado);
    QCOMPARE(luz()->maxConexoesSimultaneas(), 1);
    QCOMPARE(enviados.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        QCOMPARE(enviados.at(i).at(0).toInt(), esperado.at(i));
    QVERIFY(semaforo.ativo());
    QCOMPARE(luz()->cor(), QStringLiteral("verde"));
}

// A station that does not use its light sends nothing, and that is no failure of the light.
void TstTSemafaro::nadaEnviadoForaDeUso()
{
    TSemafaro semaforo;
    TSemafaro::Configuracao c = configuracao();
    c.utilizaSemaforo = false;
    semaforo.configurar(c);
    QSignalSpy desativado(&semaforo, &TSemafaro::desativado);
    semaforo.vermelho();
    semaforo.verde();
    QCOMPARE(semaforo.pendentes(), 0);
    QTest::qWait(300);
    QVERIFY(luz()->pedidos().isEmpty());
    QCOMPARE(desativado.size(), 0);
    QVERIFY(semaforo.ativo());
}

void TstTSemafaro::desligadoNoPrimeiroErro_data()
{
    QTest::addColumn<SignalLightSimulator::Modo>("modo");
    QTest::addColumn<int>("cmdVermelho");
    QTest::addColumn<int>("pedidosRecebidos"); // requests that reached the light

    QTest::newRow("light unplugged: connection refused") << SignalLightSimulator::Modo::Recusa << 1 << 0;
    QTest::newRow("light takes the connection and never answers") << SignalLightSimulator::Modo::Pendura << 1 << 1;
    QTest::newRow("server error status is a failure") << SignalLightSimulator::Modo::Erro << 1 << 1;
    QTest::newRow("redirect is not followed and is a failure") << SignalLightSimulator::Modo::Redireciona << 1 << 1;
    QTest::newRow("command the light does not know (400) is a failure") << SignalLightSimulator::Modo::Responde << 7 << 1;
}

// The first failure costs one short timeout at most, drops what was queued behind it and ends
// the light's use: a later command sends nothing.
void TstTSemafaro::desligadoNoPrimeiroErro()
{
    QFETCH(SignalLightSimulator::Modo, modo);
    QFETCH(int, cmdVermelho);
    QFETCH(int, pedidosRecebidos);

    QVERIFY(luz()->setModo(modo));
    TSemafaro semaforo;
    TSemafaro::Configuracao c = configuracao(300);
    c.cmdVermelho = cmdVermelho;
    semaforo.configurar(c);
    QSignalSpy desativado(&semaforo, &TSemafaro::desativado);
    QSignalSpy enviados(&semaforo, &TSemafaro::enviado);

    semaforo.vermelho();
    semaforo.verde();
    semaforo.apagar();
    QTRY_COMPARE_WITH_TIMEOUT(desativado.size(), 1, 1200);
    QVERIFY(!desativado.first().at(0).toString().isEmpty());
    QVERIFY(!semaforo.ativo());
    QCOMPARE(semaforo.pendentes(), 0);
    QCOMPARE(enviados.size(), 0);

    semaforo.verde();
    semaforo.vermelho();
    QCOMPARE(semaforo.pendentes(), 0);
    QTest::qWait(400);
    QCOMPARE(luz()->pedidos().size(), pedidosRecebidos);
    QCOMPARE(desativado.size(), 1);
    QCOMPARE(luz()->cor(), QStringLiteral("apagado"));
}

// Configuring the light again (a new sheet) uses it again after a failure.
void TstTSemafaro::configurarReativa()
{
    QVERIFY(luz()->setModo(SignalLightSimulator::Modo::Recusa));
    TSemafaro semaforo;
    semaforo.configurar(configuracao(300));
    QSignalSpy desativado(&semaforo, &TSemafaro::desativado);
    semaforo.vermelho();
    QTRY_COMPARE_WITH_TIMEOUT(desativado.size(), 1, 1200);

    QVERIFY(luz()->setModo(SignalLightSimulator::Modo::Responde));
    semaforo.configurar(configuracao(300));
    QVERIFY(semaforo.ativo());
    semaforo.verde();
    QTRY_COMPARE_WITH_TIMEOUT(luz()->cor(), QStringLiteral("verde"), 3000);
    QCOMPARE(luz()->pedidos(), QList<int>{2});
}

// While the light hangs on a command, the calls return at once, the screen's events keep
// running, and only one request is on the wire with the others waiting their turn.
void TstTSemafaro::telaNaoEspera()
{
    QVERIFY(luz()->setModo(SignalLightSimulator::Modo::Pendura));
    auto semaforo = std::make_unique<TSemafaro>();
    semaforo->configurar(configuracao(1500));
    QSignalSpy desativado(semaforo.get(), &TSemafaro::desativado);

    QElapsedTimer chamada;
    chamada.start();
    semaforo->vermelho();
    semaforo->verde();
    semaforo->vermelho();
    QVERIFY2(chamada.elapsed() < 100, qPrintable(QStringLiteral("the calls took %1 ms").arg(chamada.elapsed())));

    // The screen's own timer ticks on while the request hangs.
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimo = 0, maiorIntervalo = 0;
    QTimer tique;
    tique.setInterval(20);
    connect(&tique, &QTimer::timeout, this, [&] {
        maiorIntervalo = qMax(maiorIntervalo, relogio.elapsed() - ultimo);
        ultimo = relogio.elapsed();
    });
    tique.start();
    QTRY_COMPARE_WITH_TIMEOUT(luz()->pedidos().size(), 1, 1000);
    QTest::qWait(500);
    tique.stop();
    QVERIFY2(maiorIntervalo < 250, qPrintable(QStringLiteral("the screen waited %1 ms").arg(maiorIntervalo)));
    QCOMPARE(luz()->pedidos(), QList<int>{1});
    QCOMPARE(semaforo->pendentes(), 3);
    QCOMPARE(desativado.size(), 0);

    // Closing the sheet with a request on the wire: nobody is told anything.
    semaforo.reset();
    QTest::qWait(100);
    QCOMPARE(desativado.size(), 0);
}

// The simulated light takes only the request the station must send, so a station that sends
// anything else (another path, a named parameter, another method) fails the tests above.
void TstTSemafaro::luzLeLinhaDoPedido_data()
{
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<int>("comando"); // -1: refused

    QTest::newRow("command request") << QByteArray("GET /?12 HTTP/1.1\r\n") << 12;
    QTest::newRow("HTTP/1.0 client") << QByteArray("GET /?0 HTTP/1.0") << 0;
    QTest::newRow("named parameter is not the light's") << QByteArray("GET /?cmd=1 HTTP/1.1") << -1;
    QTest::newRow("other path") << QByteArray("GET /luz?1 HTTP/1.1") << -1;
    QTest::newRow("other method") << QByteArray("POST /?1 HTTP/1.1") << -1;
    QTest::newRow("no command") << QByteArray("GET /? HTTP/1.1") << -1;
    QTest::newRow("negative number") << QByteArray("GET /?-1 HTTP/1.1") << -1;
}

void TstTSemafaro::luzLeLinhaDoPedido()
{
    QFETCH(QByteArray, linha);
    QFETCH(int, comando);
    int lido = -1;
    const bool ok = SignalLightSimulator::comandoDaLinha(linha, &lido);
    QCOMPARE(ok, comando >= 0);
    if (ok)
        QCOMPARE(lido, comando);
}

QTEST_MAIN(TstTSemafaro)
#include "tst_TSemafaro.moc"

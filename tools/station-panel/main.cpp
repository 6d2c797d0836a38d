// station-panel: a window with the demo station's barcode reader, pH meter, scale, RFID antenna and
// signal light (simulated, in the device map of $ZORLA_WORK_DIR and on the loopback), for working
// with the station by hand.
#include "DemoHalves.h"
#include "SignalLightSimulator.h"
#include "StationPanel.h"
#include "StationSimulator.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "devices/PortasEstacao.h"
#include "devices/rfid/ParametrosRfid.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Socket pair linking the signal handler to the event loop: aoSinal writes to [1] and main's
// notifier watches [0]. It is a global because a signal handler is given nothing but the signal
// number. The -1 values last until socketpair() succeeds, and the handlers are installed only
// after that.
int g_sinais[2] = {-1, -1};

// Runs in signal context, where Qt calls and memory allocation are not allowed. It therefore only
// calls write(), which is async-signal-safe, and leaves closing the window to the event loop.
void aoSinal(int)
{
    const char c = 1;
    // The result is taken only so that the call draws no unused-result warning; a handler could do
    // nothing about a failure anyway.
    [[maybe_unused]] auto r = ::write(g_sinais[1], &c, 1);
}

} // namespace

// Fills the panel's options from the command line, then from the station's database record, and
// builds the panel, which opens the devices. Returns 2 for a bad command line value, 1 when the
// database, the station or a device fails, and otherwise the event loop's result.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("station-panel"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Simulated scale, barcode reader and pH meter of the demo station"));
    cli.addHelpOption();
    const QCommandLineOption reader(QStringLiteral("reader"), QStringLiteral("Barcode reader port name."), QStringLiteral("port"), QStringLiteral("COM1"));
    const QCommandLineOption ph(QStringLiteral("ph"), QStringLiteral("pH meter port name."), QStringLiteral("port"), QStringLiteral("COM2"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Scale port name."), QStringLiteral("port"), QStringLiteral("COM3"));
    const QCommandLineOption scaleTcp(QStringLiteral("scale-tcp"), QStringLiteral("The scale also as a TCP server on 127.0.0.1 (0: any free port)."), QStringLiteral("tcp-port"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("Scale frames: positional, sequence or bracketed."), QStringLiteral("layout"), QStringLiteral("positional"));
    const QCommandLineOption tcpLayout(QStringLiteral("tcp-layout"), QStringLiteral("Scale frames on the TCP line (default: --layout)."), QStringLiteral("layout"));
    const QCommandLineOption station(QStringLiteral("station"),
        QStringLiteral("Play this station's scale items as the ERP describes them (serial port, TCP port and frame "
                       "layout of each) instead of --scale, --scale-tcp and the layouts; needs --conninfo."), QStringLiteral("name"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company of --station."), QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption control(QStringLiteral("control"),
        QStringLiteral("Local socket taking the simulator commands (default: station-sim.sock in the working folder)."), QStringLiteral("path"));
    const QCommandLineOption interval(QStringLiteral("interval"), QStringLiteral("Milliseconds between scale frames."), QStringLiteral("ms"), QStringLiteral("50"));
    const QCommandLineOption conninfo(QStringLiteral("conninfo"),
        QStringLiteral("libpq connection string of the demo database, for the reader's list of halves "
                       "(leave the password to PGPASSFILE)."), QStringLiteral("conninfo"));
    const QCommandLineOption rfid(QStringLiteral("rfid"),
        QStringLiteral("RFID antenna reader under this port name (with --station: the station's antenna port)."), QStringLiteral("port"));
    const QCommandLineOption light(QStringLiteral("light"),
        QStringLiteral("Signal light's HTTP service on 127.0.0.1 (0: any free port; with --station: the station's "
                       "light when it is on the loopback)."), QStringLiteral("tcp-port"));
    const QCommandLineOption lightCmds(QStringLiteral("light-cmds"), QStringLiteral("The light's command numbers for red, green and off."),
                                       QStringLiteral("red,green,off"), QStringLiteral("1,2,3"));
    const QCommandLineOption printer(QStringLiteral("printer"),
        QStringLiteral("Label printer's port name (empty: no printer); the panel shows every label it receives."),
        QStringLiteral("port"), QStringLiteral("LPT1"));
    cli.addOptions({reader, ph, scale, scaleTcp, layout, tcpLayout, station, company, control, interval, conninfo,
                    rfid, light, lightCmds, printer});
    // Handles --help and unknown options by ending the program itself, so the code below only sees
    // a command line that parsed.
    cli.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    zorla::StationPanel::Opcoes opcoes;
    opcoes.leitor = cli.value(reader);
    opcoes.impressora = cli.value(printer);
    opcoes.ph = cli.value(ph);
    opcoes.balanca = cli.value(scale);
    opcoes.layout = cli.value(layout);
    opcoes.layoutTcp = cli.value(tcpLayout);
    // An empty TCP layout passes, because it means "the same as the serial one".
    for (const QString &l : {opcoes.layout, opcoes.layoutTcp}) {
        if (!l.isEmpty() && !zorla::StationPanel::layoutValido(l)) {
            err << "station-panel: unknown layout " << l << Qt::endl;
            return 2;
        }
    }
    // The folder and the file name are joined without a separator, so the folder has to end in
    // one. Giving --control an empty value leaves the path empty, which means no control socket.
    opcoes.controle = cli.isSet(control) ? cli.value(control) : zorla::pastaTemporaria() + QStringLiteral("station-sim.sock");
    bool ok = true;
    if (cli.isSet(scaleTcp)) {
        // `ok` is needed besides the range check: toInt() turns "abc" into 0, which would
        // otherwise be taken as "any free port". Without the option the port stays at -1, no TCP
        // server.
        opcoes.portaTcp = cli.value(scaleTcp).toInt(&ok);
        if (!ok || opcoes.portaTcp < 0 || opcoes.portaTcp > 65535) {
            err << "station-panel: bad TCP port " << cli.value(scaleTcp) << Qt::endl;
            return 2;
        }
    }
    if (cli.isSet(rfid))
        opcoes.antena = cli.value(rfid);
    if (cli.isSet(light)) {
        opcoes.portaSemaforo = cli.value(light).toInt(&ok);
        if (!ok || opcoes.portaSemaforo < 0 || opcoes.portaSemaforo > 65535) {
            err << "station-panel: bad light port " << cli.value(light) << Qt::endl;
            return 2;
        }
    }
    {
        // Runs for the default "1,2,3" as well. With "1,2" the missing third value reads as an
        // empty string and fails to convert; "1,2,3,4" converts without error and is refused only
        // by the size check.
        const QStringList c = cli.value(lightCmds).split(QLatin1Char(','));
        bool ok1 = false, ok2 = false, ok3 = false;
        opcoes.cmdVermelho = c.value(0).toInt(&ok1);
        opcoes.cmdVerde = c.value(1).toInt(&ok2);
        opcoes.cmdApagar = c.value(2).toInt(&ok3);
        if (c.size() != 3 || !ok1 || !ok2 || !ok3) {
            err << "station-panel: bad light commands " << cli.value(lightCmds) << Qt::endl;
            return 2;
        }
    }
    opcoes.intervaloMs = cli.value(interval).toInt(&ok);
    if (!ok || opcoes.intervaloMs <= 0) {
        err << "station-panel: bad interval " << cli.value(interval) << Qt::endl;
        return 2;
    }
    if (cli.isSet(conninfo)) {
        QString erro;
        // A database error here is only reported and the panel still opens, since codes can also
        // be typed. With --station below, a database error ends the program instead.
        opcoes.codigos = zorla::DemoHalves::codigos(cli.value(conninfo).toUtf8(), 50, &erro);
        if (!erro.isEmpty())
            err << "station-panel: no halves from the database: " << erro << Qt::endl;
        else
            out << "ok halves " << opcoes.codigos.size() << Qt::endl;
    }

    // The station's scale items replace the scale options, while --rfid, --light and --light-cmds
    // win over what the station's record says.
    if (cli.isSet(station)) {
        if (!cli.isSet(conninfo)) {
            err << "station-panel: --station needs --conninfo" << Qt::endl;
            return 2;
        }
        try {
            zorla::Connection conexao; // unnamed: never mistaken for a module's session
            conexao.open(cli.value(conninfo).toUtf8());
            opcoes.itensBalanca = zorla::sim::StationSimulator::balancasDaEstacao(conexao, cli.value(company).toInt(),
                                                                                 cli.value(station));
            // The station's antenna on its serial port and its light when it is on this machine.
            const zorla::ParametrosRfid r = zorla::carregarParametrosRfid(cli.value(company).toInt(), cli.value(station), 0, &conexao);
            // isSet() is also true for an empty value, so --rfid "" keeps the station's antenna
            // out and leaves the panel without one.
            if (!cli.isSet(rfid) && !r.portaAntena.isEmpty())
                opcoes.antena = r.portaAntena;
            // The simulated light listens on the loopback only, so it can stand in for the
            // station's light only when the station looks for it there.
            const bool luzLocal = r.semaforo.ip == QLatin1String("127.0.0.1") || r.semaforo.ip == QLatin1String("localhost");
            // A port of 0 must not get through: the panel would read it as "any free port", one
            // the station does not know.
            if (!cli.isSet(light) && r.semaforo.utilizaSemaforo && luzLocal && r.semaforo.porta > 0) {
                opcoes.portaSemaforo = r.semaforo.porta;
                // The station's command numbers are taken only together with its port. When
                // --light is given they are not read, and the numbers of --light-cmds or its
                // defaults stay.
                if (!cli.isSet(lightCmds)) {
                    opcoes.cmdVermelho = r.semaforo.cmdVermelho;
                    opcoes.cmdVerde = r.semaforo.cmdVerde;
                    opcoes.cmdApagar = r.semaforo.cmdApagar;
                }
            }
        } catch (const zorla::DbError &e) {
            err << "station-panel: the station's scales: " << e.message() << Qt::endl;
            return 1;
        }
        // The panel takes an empty list as "use the scale options", so going on would open the
        // --scale port instead of the station's scales.
        if (opcoes.itensBalanca.isEmpty()) {
            err << "station-panel: no scale item for station " << cli.value(station) << Qt::endl;
            return 1;
        }
    }

    // The devices are open, or have failed, once the constructor returns. The lists read below
    // depend on that.
    zorla::StationPanel painel(opcoes);
    for (const QString &d : painel.dispositivos())
        out << "ok " << d << Qt::endl;
    for (const QString &a : painel.avisos())
        err << "station-panel: " << a << Qt::endl;
    // The opened devices and the warnings have been printed by now, so a failed start still shows
    // which ports did open. Warnings alone do not stop the program.
    if (!painel.falhas().isEmpty()) {
        for (const QString &f : painel.falhas())
            err << "station-panel: " << f << Qt::endl;
        return 1;
    }
    // The light's colour as it changes, for whoever watches the command line.
    if (painel.simulador())
        QObject::connect(painel.simulador()->semaforo(), &zorla::sim::SignalLightSimulator::corAlterada, &app,
                         [&out](const QString &cor) { out << "light " << cor << Qt::endl; });
    // Printed after the device lines and only if nothing failed, so a script can wait for this
    // line before using the ports.
    out << "ready" << Qt::endl;

    // SIGINT/SIGTERM close the window, so the device map entries are removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinais) == 0) {
        // Turns the handler's byte into a Qt signal delivered by the event loop, where closing
        // widgets is allowed.
        auto *n = new QSocketNotifier(g_sinais[0], QSocketNotifier::Read, &app);
        QObject::connect(n, &QSocketNotifier::activated, &painel, &QWidget::close);
        // Queued, so that quit() runs on a later pass of the event loop, after the direct call to
        // close() has stopped the simulators.
        QObject::connect(n, &QSocketNotifier::activated, &app, &QApplication::quit, Qt::QueuedConnection);
        // Installed last, when both the socket pair and the notifier exist. If socketpair() fails,
        // the signals keep their default action.
        std::signal(SIGINT, aoSinal);
        std::signal(SIGTERM, aoSinal);
    }

    painel.show();
    return app.exec();
}

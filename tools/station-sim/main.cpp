// station-sim: the station's scale, barcode reader, pH meter, label printer and RFID antenna on
// pseudo-terminals (and the scale and the printer on TCP, the signal light as an HTTP service),
// registered in the station's device map, driven by commands on stdin and on a local control
// socket. See README.md.
#include "LabelPrinterSimulator.h"
#include "SignalLightSimulator.h"
#include "StationSimulator.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "devices/PortasEstacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

using zorla::sim::LabelPrinterSimulator;
using zorla::sim::StationSimulator;

namespace {

// The two ends of the socket pair that carries a signal into the event loop: aoSinal writes to
// index 1 and a notifier watches index 0. The handler is installed only once the pair exists, so
// it does not meet the initial -1.
int g_sinais[2] = {-1, -1};

// A signal can interrupt the program at any instruction, where calling Qt is not allowed. Writing
// one byte with write() is async-signal-safe, and the event loop does the rest.
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] auto r = ::write(g_sinais[1], &c, 1);
}

// Qt::endl flushes, so a script reading stdout through a pipe gets each answer at once rather than
// when a buffer fills.
void responder(const QString &r)
{
    QTextStream out(stdout);
    out << r << Qt::endl;
}

} // namespace

// Start-up runs the options as ordinary command lines, then opens the control socket, and "ready"
// is printed only if all of it succeeded. After that the event loop serves the devices, the
// commands and the signals.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("station-sim"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Scale, barcode reader, pH meter and label printer simulators of the pH station"));
    cli.addHelpOption();
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Scale on a pseudo-terminal under this port name (COM3)."), QStringLiteral("port"));
    const QCommandLineOption scaleTcp(QStringLiteral("scale-tcp"), QStringLiteral("Scale as a TCP server on 127.0.0.1 (0: any port)."), QStringLiteral("tcp-port"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("Scale frames on both lines: positional, sequence or bracketed."), QStringLiteral("layout"), QStringLiteral("positional"));
    const QCommandLineOption tcpLayout(QStringLiteral("tcp-layout"), QStringLiteral("Scale frames on the TCP line (default: --layout)."), QStringLiteral("layout"));
    const QCommandLineOption station(QStringLiteral("station"), QStringLiteral("Play this station's scale items as the ERP describes them (port, TCP port, frame layout); needs --conninfo."), QStringLiteral("name"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company of --station."), QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("libpq connection string of the ERP database for --station (leave the password to PGPASSFILE)."), QStringLiteral("conninfo"));
    const QCommandLineOption interval(QStringLiteral("interval"), QStringLiteral("Milliseconds between scale frames."), QStringLiteral("ms"), QStringLiteral("50"));
    const QCommandLineOption reader(QStringLiteral("reader"), QStringLiteral("Barcode reader under this port name (COM4)."), QStringLiteral("port"));
    const QCommandLineOption ph(QStringLiteral("ph"), QStringLiteral("pH meter under this port name (COM5)."), QStringLiteral("port"));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("Label printer on a pseudo-terminal under this port name (LPT1)."), QStringLiteral("port"));
    const QCommandLineOption printerTcp(QStringLiteral("printer-tcp"), QStringLiteral("Label printer as a raw TCP printer on 127.0.0.1 (9100; 0: any port)."), QStringLiteral("tcp-port"));
    const QCommandLineOption rfid(QStringLiteral("rfid"), QStringLiteral("RFID antenna reader under this port name (COM7)."), QStringLiteral("port"));
    const QCommandLineOption light(QStringLiteral("light"), QStringLiteral("Signal light as an HTTP service on 127.0.0.1 (0: any port)."), QStringLiteral("tcp-port"));
    const QCommandLineOption lightCmds(QStringLiteral("light-cmds"), QStringLiteral("The light's command numbers for red, green and off."), QStringLiteral("red,green,off"), QStringLiteral("1,2,3"));
    const QCommandLineOption lightMode(QStringLiteral("light-mode"), QStringLiteral("How the light answers: ok, refuse, hang, error or redirect."), QStringLiteral("mode"), QStringLiteral("ok"));
    const QCommandLineOption control(QStringLiteral("control"), QStringLiteral("Local control socket (default: station-sim.sock in the working folder)."), QStringLiteral("path"));
    const QCommandLineOption noStdin(QStringLiteral("no-stdin"), QStringLiteral("Do not read commands from stdin."));
    cli.addOptions({scale, scaleTcp, layout, tcpLayout, station, company, conninfo, interval, reader, ph, printer,
                    printerTcp, rfid, light, lightCmds, lightMode, control, noStdin});
    // Prints the help or an error and ends the process here for --help or an unknown option,
    // before a device is opened.
    cli.process(app);

    // With false the devices have no thread of their own, so they depend on the event loop started
    // at the end of main.
    StationSimulator sim(false);
    bool ok = true;
    // A failed command clears ok but does not stop start-up, so one run reports the failures of
    // all the options given.
    auto executar = [&](const QString &linha) {
        const QString r = sim.comando(linha);
        responder(r);
        if (!r.startsWith(QLatin1String("ok")))
            ok = false;
    };
    // Layouts and interval are set before a line is opened. The general layout goes first because
    // it covers both lines: --layout sequence --tcp-layout bracketed leaves sequence on the
    // pseudo-terminal and bracketed on TCP. In the opposite order the general one would replace
    // the TCP choice.
    executar(QStringLiteral("scale-layout ") + cli.value(layout));
    if (cli.isSet(tcpLayout))
        executar(QStringLiteral("scale-layout tcp ") + cli.value(tcpLayout));
    executar(QStringLiteral("scale-interval ") + cli.value(interval));
    if (cli.isSet(station)) {
        try {
            // The connection lives only inside this try block: the database is needed to read the
            // scale items, not to simulate them.
            zorla::Connection conexao; // unnamed: never mistaken for a module's session
            conexao.open(cli.value(conninfo).toUtf8());
            // A company that is not a number becomes 0 here, since toInt() returns 0 when it
            // cannot convert.
            const auto itens = StationSimulator::balancasDaEstacao(conexao, cli.value(company).toInt(), cli.value(station));
            for (const QString &r : sim.abrirBalancasDaEstacao(itens)) {
                responder(r);
                if (!r.startsWith(QLatin1String("ok")))
                    ok = false;
            }
        } catch (const zorla::DbError &e) {
            // A database failure is reported like a failed command: the remaining options are
            // still tried and the program then exits with 1.
            responder(QStringLiteral("erro station ") + e.message());
            ok = false;
        }
    }
    if (cli.isSet(scale))
        executar(QStringLiteral("scale-pty ") + cli.value(scale));
    if (cli.isSet(scaleTcp))
        executar(QStringLiteral("scale-tcp ") + cli.value(scaleTcp));
    if (cli.isSet(reader))
        executar(QStringLiteral("reader-pty ") + cli.value(reader));
    if (cli.isSet(ph))
        executar(QStringLiteral("ph-pty ") + cli.value(ph));
    if (cli.isSet(printer))
        executar(QStringLiteral("printer-pty ") + cli.value(printer));
    if (cli.isSet(printerTcp))
        executar(QStringLiteral("printer-tcp ") + cli.value(printerTcp));
    if (cli.isSet(rfid))
        executar(QStringLiteral("rfid-pty ") + cli.value(rfid));
    // The option is comma separated and the command takes words, so "1,2,3" becomes "light-cmds 1
    // 2 3". Numbers and mode are set before light-tcp opens the service, so the first request
    // already meets them.
    executar(QStringLiteral("light-cmds ") + cli.value(lightCmds).split(QLatin1Char(',')).join(QLatin1Char(' ')));
    executar(QStringLiteral("light-mode ") + cli.value(lightMode));
    if (cli.isSet(light))
        executar(QStringLiteral("light-tcp ") + cli.value(light));
    // These lines appear unasked between command answers; their first word, "light" or "label",
    // tells them from "ok" and "erro".
    QObject::connect(sim.semaforo(), &zorla::sim::SignalLightSimulator::corAlterada, &app,
                     [](const QString &cor) { responder(QStringLiteral("light ") + cor); });
    // Every label the printer receives is shown as it ends, indented under its heading.
    QObject::connect(sim.impressora(), &LabelPrinterSimulator::trabalhoConcluido, &app,
                     [](int numero, const QString &origem, const QByteArray &dados) {
                         QString texto = LabelPrinterSimulator::textoLegivel(dados);
                         // Without this a label ending in a line feed would print an extra
                         // indented blank line: "A\nB\n" is shown as two lines, not three.
                         while (texto.endsWith(QLatin1Char('\n')))
                             texto.chop(1);
                         // The label text is appended after the arg() calls, so a percent sign and
                         // digit in it is not taken for a place marker.
                         responder(QStringLiteral("label %1 %2 %3 bytes\n  ").arg(numero).arg(origem).arg(dados.size())
                                   + texto.replace(QLatin1Char('\n'), QLatin1String("\n  ")));
                     });
    // The default name is appended without a separator, so the folder string has to end with one.
    const QString caminhoControle = cli.isSet(control) ? cli.value(control)
                                                       : zorla::pastaTemporaria() + QStringLiteral("station-sim.sock");
    if (!sim.escutarControle(caminhoControle)) {
        responder(QStringLiteral("erro control socket ") + caminhoControle);
        ok = false;
    } else {
        responder(QStringLiteral("ok control ") + caminhoControle);
    }
    // A caller can wait for "ready": if a start-up step failed, the program ends with status 1 and
    // that word never comes.
    if (!ok)
        return 1;
    responder(QStringLiteral("ready"));

    // Queued, so the quit is handled in a later pass of the loop, after the command that asked for
    // it has returned and its answer is out.
    QObject::connect(&sim, &StationSimulator::sairPedido, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // SIGINT/SIGTERM end the event loop, so the device map entries are removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinais) == 0) {
        auto *n = new QSocketNotifier(g_sinais[0], QSocketNotifier::Read, &app);
        QObject::connect(n, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        // Installed after the pair is created; if socketpair fails, both signals keep their
        // default action and still end the program.
        std::signal(SIGINT, aoSinal);
        std::signal(SIGTERM, aoSinal);
    }

    // Declared outside the handler because a read can end in the middle of a line: "scale-int"
    // followed by "erval 50\n" must run as one command. The handler holds it by reference, so it
    // has to live until exec() returns.
    QByteArray pendente;
    if (!cli.isSet(noStdin)) {
        auto *entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(entrada, &QSocketNotifier::activated, &app, [&, entrada] {
            char buf[1024];
            // One read per activation: the notifier fires again while input remains, so the loop
            // never blocks here waiting for more.
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                // End of input (started in the background): keep simulating until told to stop.
                entrada->setEnabled(false);
                return;
            }
            pendente.append(buf, qsizetype(n));
            qsizetype fim;
            while ((fim = pendente.indexOf('\n')) >= 0) {
                const QString linha = QString::fromUtf8(pendente.left(fim)).trimmed();
                pendente.remove(0, fim + 1);
                // An "erro" answer at this stage is only printed; unlike a start-up failure it
                // does not change the exit status.
                if (!linha.isEmpty())
                    responder(sim.comando(linha));
            }
        });
    }
    return app.exec();
}

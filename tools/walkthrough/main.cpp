// walkthrough --settings FILE [--meias N]
//
// A scripted shift on the demo plant, offscreen: starts the station's simulated reader, pH meter
// and scale, opens the chamber closing list, opens the first chamber's pH sheet, weighs halves
// automatically, reads pH, provokes each capture refusal once, and prints what the station showed
// and what the ERP holds afterwards. The settings file is the ERP shell's ([session] host, port,
// database, user, passfile: never a password); like the shell, it refuses a file that others can read.
#include "Roteiro.h"

#include "BarcodeReaderSimulator.h"
#include "PhMeterSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "devices/IniFile.h"
#include "dialogs/Dialogs.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/printouts/TF_DigitacaoPHPlanilhaPreenchida.h"
#include "ph/list/TListaAberturaCamara.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/stat.h>

using namespace zorla;

namespace {

// Puts one value into libpq's conninfo syntax. The single quotes let it hold spaces or be empty
// and still read as one value.
QByteArray valorConexao(const QString &v)
{
    QString s = v;
    // Backslashes are doubled before the quotes are escaped. The other way round, the backslash
    // added for a quote would itself be doubled: a'b would become a\\'b, and libpq would end the
    // value at that quote.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return ("'" + s + "'").toUtf8();
}

// The condition is tested before the clock, so one that already holds returns true without
// handling events, and it gets a last test before the wait gives up. A false return means more
// than ms milliseconds went by.
bool esperar(const std::function<bool()> &condicao, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        // Timers, notifiers and painting on this thread run only while events are handled, so a
        // plain sleep here would stall the very work the condition waits for. The short sleep
        // after it keeps an idle wait from taking a whole core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace

// The password the scripted supervisor types in the station's password dialogs: the one of the
// libpq password file the settings name (host:port:database:user:password, "\\" and ":" escaped),
// since the settings themselves hold none.
static QString senhaDoArquivo(const QString &arquivo, const QString &usuario)
{
    // An unreadable file and a file without a matching line both give an empty string. Lines are
    // tried in file order, and the first whose user field is the given user or "*" decides.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        // Starts with one empty field so that campos.last() is valid from the first character. For
        // h:5432:db:ana:x\:y the fields end as h, 5432, db, ana and x:y.
        QStringList campos{QString()};
        for (int i = 0; i < linha.size(); ++i) {
            const QChar ch = linha.at(i);
            // A backslash takes the next character literally and skips it, so an escaped colon
            // does not split. A backslash at the very end of the line has nothing to escape and is
            // kept as text.
            if (ch == QLatin1Char('\\') && i + 1 < linha.size())
                campos.last() += linha.at(++i);
            else if (ch == QLatin1Char(':') && campos.size() < 5)
                campos.append(QString());
            else
                campos.last() += ch;
        }
        if (campos.size() == 5 && (campos.at(3) == usuario || campos.at(3) == QLatin1String("*")))
            return campos.at(4);
    }
    return QString();
}

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to be set
    // before that. A value already in the environment wins, which lets the shift be watched on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ClientName"))
        qputenv("ClientName", "ESTACAO-DEMO");
    // The simulators write their device map into the working folder: a private one per run.
    QTemporaryDir pasta;
    // The folder object is declared ahead of the application and the try block, so it is
    // destroyed, and its folder removed, only after the simulators are gone.
    if (qEnvironmentVariableIsEmpty("ZORLA_WORK_DIR"))
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());

    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Turno roteirizado da estação de pH na planta de demonstração"));
    args.addHelpOption();
    args.addOption({QStringLiteral("settings"), QStringLiteral("Arquivo de configuração da sessão (o do shell do ERP)."),
                    QStringLiteral("arquivo")});
    args.addOption({QStringLiteral("meias"), QStringLiteral("Bandas pesadas automaticamente (padrão 6)."),
                    QStringLiteral("n"), QStringLiteral("6")});
    args.addOption({QStringLiteral("saida"), QStringLiteral("Pasta onde ficam as planilhas impressas (PDF)."),
                    QStringLiteral("pasta"), QStringLiteral("planilhas")});
    args.process(app);

    QTextStream saida(stdout);
    const QString arquivo = args.value(QStringLiteral("settings"));
    if (arquivo.isEmpty()) {
        fprintf(stderr, "walkthrough: --settings FILE is required\n");
        return 2;
    }
    struct stat st {};
    // Any group or other permission bit refuses the file: 0640 & 077 leaves 040, while 0600 and
    // 0400 leave 0. A failed stat is refused first, so st is never read unfilled.
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0 || (st.st_mode & 077) != 0) {
        fprintf(stderr, "walkthrough: %s must exist and be readable by its owner only (mode 600)\n",
                qPrintable(arquivo));
        return 2;
    }
    const IniFile ini(arquivo);
    const QString sec = QStringLiteral("session");
    // The "hosts" entry wins, and "host" is read as its default. Only the path of the password
    // file goes into the string; libpq looks the password up there.
    QByteArray conninfo = "host=" + valorConexao(ini.readString(sec, QStringLiteral("hosts"),
                                                                  ini.readString(sec, QStringLiteral("host"))))
        + " port=" + valorConexao(ini.readString(sec, QStringLiteral("port"), QStringLiteral("5432")))
        + " dbname=" + valorConexao(ini.readString(sec, QStringLiteral("database"), QStringLiteral("erp_demo")))
        + " user=" + valorConexao(ini.readString(sec, QStringLiteral("user")))
        + " passfile=" + valorConexao(ini.readString(sec, QStringLiteral("passfile")))
        + " application_name='walkthrough'";
    const int empresa = ini.readInteger(QStringLiteral("module"), QStringLiteral("company"), 1);

    try {
        Connection conexao(Connection::defaultName());
        conexao.open(conninfo);
        Connection outra(QStringLiteral("Outra_Estacao"));
        outra.open(conninfo);
        // Both sessions open from this string, so it can be overwritten only after the second one.
        conninfo.fill('\0');
        conexao.execute(QStringLiteral("call pkg_zorla.set_empresa(%1)").arg(empresa));
        conexao.execute(QStringLiteral("call zorla.set_nls_parameters()"));

        sim::StationSimulator simulador(true);
        sim::ScaleSimulator::Formato f; // the demo station's scale item 1: STX, "E", digits, CR
        f.inicio = 2;
        f.fim = 13;
        f.estavel = 'E';
        f.instavel = 'I';
        f.digitos = 7;
        f.decimais = 1;
        // Format, interval and an empty, stable scale are set before the port opens below, so a
        // reader of COM3 does not meet the simulator half configured.
        simulador.balanca()->setFormato(f);
        simulador.balanca()->setIntervalo(25);
        simulador.balanca()->definirPeso(0, true);
        if (!simulador.leitor()->abrirPty(QStringLiteral("COM1")) || !simulador.phmetro()->abrirPty(QStringLiteral("COM2"))
            || !simulador.balanca()->abrirPty(QStringLiteral("COM3"))) {
            fprintf(stderr, "walkthrough: could not create the simulated devices\n");
            return 1;
        }
        saida << "Estação " << qEnvironmentVariable("ClientName") << ": leitor em COM1, pHmetro em COM2, balança em COM3 (simulados)\n";

        // Read before the shift starts, since resumoBanco needs the highest id from before it. The
        // coalesce turns an empty table's null into 0.
        const qlonglong ultimoQuarteio = [&] {
            Query q(outra);
            q.setSql(QStringLiteral("select coalesce(max(id_quarteio), 0) from zorla_pcp.quarteio"));
            q.open();
            return q.value(0).toLongLong();
        }();

        TF_DigitacaoPHDetalhe::registrar();
        TF_DigitacaoPHPlanilhaPreenchida::registrar();
        TF_DigitacaoPH lista(conexao);
        lista.show();
        if (!esperar([&] { return lista.dados().MainTable().isActive(); }, 15000)) {
            fprintf(stderr, "walkthrough: the chamber list did not open\n");
            return 1;
        }
        DataSet &aberturas = lista.dados().MainTable();
        saida << "\n== Lista \"Digitação de PH\": linha " << aberturas.value(QStringLiteral("DESCRICAO_LINHA")).toString()
              << ", abate " << lista.dataAbate().toString(QStringLiteral("dd/MM/yyyy")) << ", "
              << aberturas.recordCount() << " aberturas de câmara\n";
        for (int i = 0; i < aberturas.recordCount(); ++i)
            saida << "  " << aberturas.valueAt(i, aberturas.fieldByName(QStringLiteral("DESCRICAO_CAMARA")).index()).toString() << "\n";
        if (aberturas.isEmpty()) {
            fprintf(stderr, "walkthrough: no chamber opening on the demo plant's slaughter day\n");
            return 1;
        }
        // aberturas refers to the list's own table, not a copy, so this moves the row the list
        // stands on before the sheet is opened.
        aberturas.first();

        Roteiro roteiro(conexao, outra, simulador, saida, args.value(QStringLiteral("meias")).toInt(),
                        ini.readString(sec, QStringLiteral("user")),
                        senhaDoArquivo(ini.readString(sec, QStringLiteral("passfile")), ini.readString(sec, QStringLiteral("user"))));
        bool terminou = false;
        // Declared apart from its assignment because the lambda names itself to rearm the timer.
        // It captures by reference, so the variable has to outlive each pending shot.
        std::function<void()> quandoAberta;
        quandoAberta = [&] {
            auto *folha = qobject_cast<TF_DigitacaoPHDetalhe *>(TF_DigitacaoPH::planilhaAberta());
            // The cast gives null both when no sheet is open and when the open one is of another
            // class; either way the check repeats 50 ms later.
            if (!folha || !folha->isVisible()) {
                QTimer::singleShot(50, quandoAberta);
                return;
            }
            roteiro.executar(*folha);
            // Records that the script came back, not that its steps succeeded; failed steps reach
            // the exit status through falhas().
            terminou = true;
        };
        // Armed before AbrirPlanilha so that the check already runs from the event loop that
        // serves the sheet. Armed afterwards, it could not act on the sheet during that call.
        QTimer::singleShot(50, quandoAberta);
        saida << "\n> \"&Preencher Planilha\" na primeira câmara\n";
        saida.flush();
        lista.AbrirPlanilha();
        // Printing and the database summary run even when the script did not finish, so a failed
        // shift still reports what it left behind.
        const bool imprimiu = roteiro.imprimirPlanilhas(lista, args.value(QStringLiteral("saida")));
        lista.close();
        roteiro.resumoBanco(ultimoQuarteio);
        saida << "\n" << (terminou && imprimiu && roteiro.falhas() == 0 ? "Turno concluído." : "Turno com passos que não aconteceram.")
              << "\n";
        saida.flush();
        // Status 0 needs all three: the script returned, the printouts were made and no step
        // failed. A refused command line or settings file gives 2 instead.
        return terminou && imprimiu && roteiro.falhas() == 0 ? 0 : 1;
    } catch (const std::exception &e) {
        fprintf(stderr, "walkthrough: %s\n", e.what());
        return 1;
    }
}

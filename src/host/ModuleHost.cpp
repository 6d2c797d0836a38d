#include "host/ModuleHost.h"

#include "labels/PassosProducao.h"
#include "labels/TGeraEtiquetaTesteira.h"

#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/messages/ErrorPresenter.h"
#include "reports/TF_Listagem5.h"
#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "dialogs/Dialogs.h"
#include "host/ConfiguracaoRegional.h"
#include "host/LanguageDispatcher.h"
#include "host/ModuleGlobalsState.h"
#include "host/TDataModule_Library.h"
#include "devices/PortasEstacao.h"
#include "log/Log.h"
#include "log/LogSink.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <memory>

namespace zorla {

namespace {

struct HostState
{
    bool loaded = false;
    bool singletonsMade = false;
    // Lists opened without waiting; the newest is also the global chamber list.
    QList<QPointer<QWidget>> naoModais;
};

HostState &host()
{
    static HostState s;
    return s;
}

ModuleGlobals::State &globals()
{
    return ModuleGlobals::state();
}

void criarSingletons()
{
    if (host().singletonsMade || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto &g = globals();
    for (int i = 0; i < ModuleGlobals::SingletonCount; ++i) {
        if (g.singletons[i])
            continue;
        QObject *o = nullptr;
        if (g.factories[i])
            o = g.factories[i]();
        else if (i == ModuleGlobals::F_Erro)
            o = TF_Erro::instancia(); // the error window keeps its own one instance
        if (!o)
            continue;
        if (o->objectName().isEmpty())
            o->setObjectName(QString::fromLatin1(ModuleGlobals::singletonName(ModuleGlobals::Singleton(i))));
        g.singletons[i] = o;
    }
    host().singletonsMade = true;
}

// Stops the wait of a modal list shown as a plain widget when it is hidden or closed.
class FimDaEspera : public QObject
{
public:
    explicit FimDaEspera(QEventLoop *loop) : m_loop(loop) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

void mostrarModal(QWidget *tela)
{
    if (auto *dialog = qobject_cast<QDialog *>(tela)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> guard(tela);
    QEventLoop loop;
    FimDaEspera fim(&loop);
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->setWindowModality(Qt::ApplicationModal);
    tela->installEventFilter(&fim);
    QObject::connect(tela, &QObject::destroyed, &loop, &QEventLoop::quit);
    tela->show();
    if (tela->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&fim);
}

// A wall-clock reading as a plain count of seconds, the way a date-time counted in days compares:
// no time zone or daylight-saving arithmetic between the two readings.
qint64 segundosCivis(const QDateTime &t)
{
    return QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

void ModuleHost::ensureLoaded()
{
    if (!host().loaded) {
        // Messages go to the journal or the working folder's log from the first thing the module
        // does; the host's own handler comes back at LibExit, before this code is unloaded.
        log::LogSink::install(log::LogSink::fromEnvironment(pastaTemporaria()));
        qCInfo(logSession).noquote() << "module loaded; log:" << log::LogSink::destination();
        // The four search dialogs and the error window first, the data module last.
        host().singletonsMade = false;
        criarSingletons();
        // Box numbering, box records, production checks and the carcass register mark for every
        // label job the module starts.
        TGeraEtiquetaTesteira::setPassos(PassosProducao::passos());
        // Rooms above the templates and the error window install what those open.
        TF_Listagem5::instalarNaListaPadrao();
        TF_ProcessarContabilizacaoInconsistencia::instalarNaJanelaErro();
        if (!globals().dataModule)
            globals().dataModule = new TDataModule_Library;
        host().loaded = true;
    } else {
        criarSingletons();
    }
}

bool ModuleHost::isLoaded()
{
    return host().loaded;
}

void ModuleHost::DBSync(PGconn *databaseHandle)
{
    ensureLoaded();
    if (!databaseHandle)
        throw DbError(QStringLiteral("DBSync: a sessão do banco de dados do host não foi informada."));

    // From here on a failure that escapes a screen's handler is shown by TF_Erro::Translate.
    installErrorPresenter();

    Connection &db = globals().dataModule->Database1();
    db.closeDataSets();
    db.close();
    db.adoptHandle(databaseHandle);

    // Each hand-over is read once: the rows are deleted in the same session.
    const QString text = lerParametrosSessao(&db);
    QStringList linhas;
    if (!text.isEmpty())
        linhas = text.split(QRegularExpression(QStringLiteral("\r?\n")));

    // The list may only change while no session is attached.
    db.detachHandle();
    db.setParams(linhas);
    db.adoptHandle(databaseHandle);

    globals().dataModule->siLangDispatcher_Main()->setActiveLanguage(
        LanguageDispatcher::languageFromParameter(db.param(QStringLiteral("LANGUAGE"))));
    globals().dataModule->InformarIdiomaSessao();
    // Before any screen is made: widgets and models take the formats when they are created.
    globals().dataModule->configuracaoRegional().aplicar(
        ConfiguracaoRegional::daPlanta(db.param(QStringLiteral("LOCALE"))));
    qCInfo(logSession).noquote() << "DBSync: host session adopted," << linhas.size() << "hand-over parameters, language"
                                 << globals().dataModule->siLangDispatcher_Main()->activeLanguage();
}

bool ModuleHost::relogioAceito(const QDateTime &servidor, const QDateTime &local)
{
    static constexpr qint64 tresHoras = 3 * 60 * 60; // 0.125 day
    const qint64 diferenca = segundosCivis(servidor) - segundosCivis(local);
    return diferenca <= tresHoras && diferenca >= -tresHoras;
}

QDateTime ModuleHost::relogioLocal()
{
    // The server's reading has whole seconds; comparing it with a reading that carries
    // milliseconds would make the 3-hour limit differ by up to a second between the two sides.
    QDateTime agora = QDateTime::currentDateTime();
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    return agora;
}

void ModuleHost::Ex_F_DigitacaoPH(bool modal)
{
    ensureLoaded();
    auto &g = globals();
    if (!g.chamberListFactory) {
        Dialogs::warning(mensagemSemTela());
        return;
    }

    std::unique_ptr<QWidget> tela(g.chamberListFactory());
    if (!tela)
        return;
    if (tela->objectName().isEmpty())
        tela->setObjectName(QStringLiteral("F_DigitacaoPH"));
    g.chamberList = tela.get();

    if (!modal) {
        // Closed by the user it is only hidden; LibExit frees it.
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        QWidget *w = tela.release();
        host().naoModais.append(w);
        w->show();
        return;
    }

    // Declared after the screen, so the global is cleared before the screen is freed, also when
    // the clock query fails.
    auto limparGlobal = qScopeGuard([&g, t = tela.get()] {
        if (g.chamberList == t)
            g.chamberList = nullptr;
    });
    const QDateTime servidor = obterDataHoraServidor(&g.dataModule->Database1());
    if (!relogioAceito(servidor, relogioLocal())) {
        Dialogs::warning(mensagemRelogio());
        return;
    }
    QPointer<QWidget> vivo(tela.get());
    mostrarModal(tela.get());
    if (!vivo)
        (void)tela.release(); // the screen freed itself while it was shown
}

QList<QWidget *> ModuleHost::listasNaoModais()
{
    QList<QWidget *> r;
    for (const auto &p : host().naoModais)
        if (p)
            r.append(p.data());
    return r;
}

void ModuleHost::LibExit()
{
    // Label jobs still printing use the host's session and the screen thread: the module stops
    // them (a job held by a printer that stopped taking data included) and lets them end before
    // anything they use goes away.
    TGeraEtiquetaTesteira::encerrarTrabalhos(30000);
    auto &g = globals();
    // Lists still open without waiting go first: they run queries on the data module's connection.
    g.chamberList = nullptr;
    const auto listas = host().naoModais;
    host().naoModais.clear();
    for (const auto &p : listas)
        delete p.data();

    for (int i = 0; i < ModuleGlobals::SingletonCount; ++i) {
        QPointer<QObject> o = g.singletons[i];
        g.singletons[i] = nullptr;
        // The error window goes with the failure handler and the dialog presenter that use it.
        if (i == ModuleGlobals::F_Erro)
            releaseErrorPresenter();
        delete o.data();
    }
    TDataModule_Library *dm = g.dataModule.data();
    g.dataModule = nullptr;
    delete dm;

    host().loaded = false;
    host().singletonsMade = false;
    qCInfo(logSession, "module released (LibExit)");
    log::LogSink::uninstall();
}

} // namespace zorla

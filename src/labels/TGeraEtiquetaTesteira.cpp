/*
 * Runs one label request as a job on a thread of its own, and keeps the counter and registry that
 * track the live jobs. CriarEtq builds, registers and starts a job; run takes the port lock when
 * needed and calls corpo, which numbers, validates, records and prints label by label, then
 * refreshes the caller's screen. Screen work goes through naTelaSincronizado, which blocks the job
 * until the screen thread has run it, so that thread must keep processing events while jobs live.
 * Shutdown raises g_encerrando, interrupts the registered jobs and pumps events until their
 * objects are deleted.
 */
#include "labels/TGeraEtiquetaTesteira.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "forms/messages/MensagemPadrao.h"
#include "labels/ImpressaoLayout.h"
#include "labels/PortaImpressora.h"
#include "labels/TFixCriticalSection.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QtDebug>

#include <atomic>
#include <cmath>

namespace zorla {

namespace {

// Settings shared by all jobs, read and written under trava. The clock and pause functions are
// copied out and called after the lock is released: QMutex is not recursive, so a function that
// called one of the setters with the lock held would block itself.
struct Configuracao
{
    QMutex trava;
    PassosEtiqueta passos;
    std::function<QDateTime()> relogio;
    std::function<void(int)> espera;
};

Configuracao &configuracao()
{
    // Built on the first call; the language guarantees a single construction even when several
    // threads arrive together.
    static Configuracao c;
    return c;
}

// Jobs started by CriarEtq, counted until their destructor and not just until run returns, so zero
// means the objects are gone too.
std::atomic<int> g_emAndamento{0};

// The jobs alive now (created by CriarEtq and not yet deleted), so the module can stop them.
QMutex g_vivosTrava;
QSet<TGeraEtiquetaTesteira *> g_vivos;
// The module is being unloaded: no job starts, none shows a message (nobody would be there to
// close it), each ends at its next step.
std::atomic<bool> g_encerrando{false};

// The pause with the confirmation panel up after each good label, in ms.
constexpr int kPausaConfirmacaoMs = 800;

void esperar(int ms)
{
    std::function<void(int)> espera;
    {
        QMutexLocker lock(&configuracao().trava);
        espera = configuracao().espera;
    }
    // The pause holds up the calling thread. In a started job that is the job's own thread, so the
    // screen stays responsive meanwhile.
    if (espera)
        espera(ms);
    else
        QThread::msleep(ulong(ms));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &pedido, bool interna)
    : etiqueta(pedido)
    , m_passos(passos())
{
    if (interna) {
        // One internal label carries the copies asked for as a layout parameter.
        etiqueta.etiquetaInterna = true;
        // A request for 5 internal labels becomes quantidadeEtiquetasInternas = 5 and qtdEtiquetas
        // = 1, so corpo makes one pass. The quantity must be saved before it is overwritten.
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        // These fields are cleared whatever the caller left in them, so a request once used for an
        // internal label can be reused for an ordinary one.
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    // A name that is empty or only spaces falls back to the default session; sessao() uses the
    // result for every statement made here.
    dataBaseNameThread = etiqueta.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty())
        dataBaseNameThread = QStringLiteral("data_base");
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    // Only CriarEtq sets this mark. A job built directly was never counted, and lowering the
    // counter for it would throw the total off.
    if (property("zorla_contado").toBool()) {
        {
            QMutexLocker lock(&g_vivosTrava);
            g_vivos.remove(this);
        }
        // Lowered after the removal from g_vivos, so whoever sees zero finds no counted job still
        // registered.
        --g_emAndamento;
    }
}

void TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &pedido, bool interna)
{
    if (g_encerrando.load()) {
        qCWarning(logLabels) << "label job not started: the module is being unloaded";
        return;
    }
    auto *job = new TGeraEtiquetaTesteira(pedido, interna);
    // Frees itself: the object lives on the creating (screen) thread, where its deletion runs
    // once the thread has ended.
    connect(job, &QThread::finished, job, &QObject::deleteLater);
    job->setProperty("zorla_contado", true);
    {
        QMutexLocker lock(&g_vivosTrava);
        // Registered and counted before start, so encerrarTrabalhos can already reach the job when
        // its thread begins to run.
        g_vivos.insert(job);
    }
    ++g_emAndamento;
    job->start();
}

// ---------------------------------------------------------------------------------------------
// Configuration and test hooks

void TGeraEtiquetaTesteira::setPassos(const PassosEtiqueta &passos)
{
    QMutexLocker lock(&configuracao().trava);
    configuracao().passos = passos;
}

PassosEtiqueta TGeraEtiquetaTesteira::passos()
{
    // Returns a copy taken under the lock. The constructor keeps its own, so a later setPassos
    // leaves existing jobs unchanged.
    QMutexLocker lock(&configuracao().trava);
    return configuracao().passos;
}

void TGeraEtiquetaTesteira::setRelogio(std::function<QDateTime()> relogio)
{
    QMutexLocker lock(&configuracao().trava);
    configuracao().relogio = std::move(relogio);
}

QDateTime TGeraEtiquetaTesteira::agora()
{
    std::function<QDateTime()> relogio;
    {
        QMutexLocker lock(&configuracao().trava);
        relogio = configuracao().relogio;
    }
    return relogio ? relogio() : QDateTime::currentDateTime();
}

void TGeraEtiquetaTesteira::setEspera(std::function<void(int ms)> espera)
{
    QMutexLocker lock(&configuracao().trava);
    configuracao().espera = std::move(espera);
}

int TGeraEtiquetaTesteira::trabalhosEmAndamento()
{
    return g_emAndamento.load();
}

bool TGeraEtiquetaTesteira::aguardarTrabalhos(int ms)
{
    // The jobs' screen work and their deletion run on this thread: keep its events flowing.
    QDeadlineTimer prazo(ms);
    // Both conditions are tested before each round: with ms = 0 nothing is processed and the
    // current state is simply reported. Processing events also lets jobs blocked in
    // naTelaSincronizado go on; without it they could not end while this thread waits.
    while (g_emAndamento.load() > 0 && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Deferred deletions are sent explicitly because processEvents may leave them pending, and
        // the counter only drops in the destructor. Call this on the thread that created the jobs,
        // since their deletion runs there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return g_emAndamento.load() == 0;
}

bool TGeraEtiquetaTesteira::encerrarTrabalhos(int ms)
{
    // Raised before the registry is walked, so that CriarEtq refuses a job that would otherwise
    // miss the interruption request.
    g_encerrando = true;
    {
        // The destructor needs this same lock to leave the set, so no job can finish being
        // destroyed while it is being asked to stop. It is released before the wait below, which
        // runs those destructors.
        QMutexLocker lock(&g_vivosTrava);
        for (TGeraEtiquetaTesteira *job : std::as_const(g_vivos))
            job->requestInterruption();
    }
    // A job held on a port (a printer that stopped taking data) lets it go at once.
    PortaImpressora::cancelarTodas();
    const bool terminaram = aguardarTrabalhos(ms);
    if (!terminaram)
        qCCritical(logLabels) << "label jobs still running after" << ms << "ms while the module is unloaded:"
                              << trabalhosEmAndamento();
    PortaImpressora::permitirNovamente();
    g_encerrando = false;
    return terminaram;
}

// ---------------------------------------------------------------------------------------------
// Screen-thread operations

void TGeraEtiquetaTesteira::naTelaSincronizado(const std::function<void()> &f)
{
    QCoreApplication *app = QCoreApplication::instance();
    // A blocking queued call to the current thread would deadlock, so the work runs directly here,
    // as it does when there is no application object.
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    // The screen thread may be waiting for the session this thread holds: that would never end.
    if (SessaoEtiqueta::usosNestaThread() > 0)
        qCCritical(logLabels) << "label job waits for the screen thread while it holds the session";
    // Blocks until f has run, which is why the callers' lambdas may capture their locals by
    // reference.
    QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

void TGeraEtiquetaTesteira::mostrarMensagemSincronizada()
{
    const QString texto = mensagemSincronizada;
    const int fonte = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    // Every message of a job tells the operator why a label did not come out.
    qCWarning(logLabels).noquote() << "label job:" << QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Tested after logging, so a message suppressed during unloading still leaves its text in the
    // log.
    if (g_encerrando.load())
        return;
    naTelaSincronizado([&] { mostrarMensagemPadrao(texto, fonte, som); });
}

void TGeraEtiquetaTesteira::mostrarMensagem(const QString &texto, int tamanhoFonte, bool somErro)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    mostrarMensagemSincronizada();
}

void TGeraEtiquetaTesteira::mostrarTotal()
{
    // The pointer is tested inside the lambda, on the screen thread: the screen may have destroyed
    // the widget by the time the call gets its turn. The other screen methods follow the same
    // pattern.
    const QPointer<QObject> barra = etiqueta.BarraStatus;
    const QString texto = QCoreApplication::translate("zorla::TGeraEtiquetaTesteira", "Etiquetas : 1 de %1").arg(etiqueta.qtdEtiquetas);
    naTelaSincronizado([&] {
        if (!barra)
            return;
        // One simple panel with the text (a QStatusBar; any object with a "text" property too).
        QMetaObject::invokeMethod(barra, "clearMessage");
        if (!QMetaObject::invokeMethod(barra, "showMessage", Q_ARG(QString, texto)))
            barra->setProperty("text", texto);
    });
}

void TGeraEtiquetaTesteira::mostrarImpressas()
{
    const QPointer<QObject> barra = etiqueta.BarraStatus;
    const QString texto =
        QCoreApplication::translate("zorla::TGeraEtiquetaTesteira", "Etiquetas Impressas: %1 de %2").arg(etiqueta.iteracaoEtiquetas).arg(etiqueta.qtdEtiquetas);
    naTelaSincronizado([&] {
        // invokeMethod returns false when the object has no such method, and the text property is
        // used instead. On the second of three passes the text ends in "2 de 3".
        if (barra && !QMetaObject::invokeMethod(barra, "showMessage", Q_ARG(QString, texto)))
            barra->setProperty("text", texto);
    });
}

void TGeraEtiquetaTesteira::iniciarProgresso()
{
    const QPointer<QObject> barra = etiqueta.BarraProgressao;
    // corpo raises the quantity to at least 1 before calling this; a QProgressBar with minimum and
    // maximum both 0 would show a busy indicator instead of progress.
    const int total = etiqueta.qtdEtiquetas;
    naTelaSincronizado([&] {
        if (!barra)
            return;
        barra->setProperty("maximum", total);
        barra->setProperty("value", 0);
    });
}

void TGeraEtiquetaTesteira::avancarProgresso()
{
    const QPointer<QObject> barra = etiqueta.BarraProgressao;
    naTelaSincronizado([&] {
        if (barra)
            barra->setProperty("value", barra->property("value").toInt() + 1);
    });
}

void TGeraEtiquetaTesteira::atualizarConsultas()
{
    const QPointer<DataSet> rastreabilidade = etiqueta.Q_Rastreabilidade;
    const QPointer<DataSet> resumo = etiqueta.Q_Resumo;
    const QPointer<DataSet> pallet = etiqueta.Q_BuscaPallet;
    const QPointer<DataSet> saldo = etiqueta.Q_SaldoProducao;
    naTelaSincronizado([&] {
        // Each query is reopened under its own try, so a failure in one does not stop the refresh
        // of the next.
        const auto reabrir = [](const QPointer<DataSet> &q) {
            if (!q)
                return;
            try {
                q->close();
                q->open();
            } catch (...) {
                // A failed refresh leaves the caller's list as it is; the label is already out.
            }
        };
        reabrir(rastreabilidade);
        reabrir(resumo);
        if (pallet) {
            try {
                pallet->close();
                // The inner try separates a failed open, which the operator is told about, from a
                // failed close, which is ignored. The message is shown directly because this code
                // already runs on the screen thread.
                try {
                    pallet->open();
                } catch (...) {
                    mostrarMensagemPadrao(QCoreApplication::translate("zorla::TGeraEtiquetaTesteira", "Problemas com a impressão da Etiqueta Pallet!"), 20, true);
                }
            } catch (...) {
            }
        }
        if (saldo) {
            try {
                // Reopening loses the current row, so its product code is read first and located
                // again afterwards. An inactive query or one without a current row leaves the code
                // empty and the search is skipped; a result without rows is closed again.
                QString codigo;
                if (saldo->isActive() && saldo->currentRow() >= 0)
                    if (const Field *f = saldo->findField(QStringLiteral("CODIGO_PRODUTO")))
                        codigo = f->asString();
                saldo->close();
                saldo->open();
                if (!codigo.isEmpty())
                    saldo->locate(QStringLiteral("CODIGO_PRODUTO"), codigo);
                if (saldo->isEmpty())
                    saldo->close();
            } catch (...) {
            }
        }
    });
}

void TGeraEtiquetaTesteira::mostrarConfirmacao(bool visivel)
{
    const QPointer<QObject> painel = etiqueta.pnlConfirmaPesagem;
    naTelaSincronizado([&] {
        if (!painel)
            return;
        painel->setProperty("visible", visivel);
        // repaint draws at once instead of waiting for a later paint event, so the panel is
        // visible when the pause begins.
        if (visivel)
            QMetaObject::invokeMethod(painel, "repaint");
    });
}

// ---------------------------------------------------------------------------------------------
// Second copies

void TGeraEtiquetaTesteira::marcarSegundaVia(int valor)
{
    const SessaoEtiqueta s = sessao();
    // Held until the statement has run and released on return, before corpo goes back to screen
    // work: naTelaSincronizado logs an error when this thread still holds the session.
    auto uso = s.usar();
    Query q(s.conexao());
    q.setSql(QStringLiteral("update /*PRG #8214*/ zorla_pcp.lote_entrada set segunda_via = %1\n"
                            " where numero_caixa = :numero_caixa")
                 .arg(valor));
    q.setParam(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa, Query::ParamType::Text);
    q.exec();
}

void TGeraEtiquetaTesteira::inserirSegundaVia()
{
    const SessaoEtiqueta s = sessao();
    auto uso = s.usar();
    Query q(s.conexao());
    q.setSql(QStringLiteral("insert into zorla_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao)\n"
                            "values (:id_lote_entrada, :id_motivo_segunda_via, :estacao)"));
    q.setParam(QStringLiteral("id_lote_entrada"), etiqueta.idLoteEntrada, Query::ParamType::Float);
    q.setParam(QStringLiteral("id_motivo_segunda_via"), etiqueta.idMotivoSegundaVia, Query::ParamType::Float);
    q.setParam(QStringLiteral("estacao"), etiqueta.nomeTerminal, Query::ParamType::Text);
    q.exec();
}

// ---------------------------------------------------------------------------------------------
// The print step and the thread body

bool TGeraEtiquetaTesteira::imprimirLayout(bool secundaria)
{
    return ImpressaoLayout(*this).imprimirLayout(secundaria);
}

void TGeraEtiquetaTesteira::run()
{
    // Ports and files print one job at a time; the spooler queues jobs itself.
    const bool travou = !etiqueta.usaSpoolImpressora;
    // The decision is kept in a constant, so Enter and Leave stay paired even if a step changes
    // the request. Since every exception is caught below, Leave is always reached; an exception
    // escaping a QThread's run would end the process.
    if (travou)
        TFixCriticalSection::travaEtiquetas().Enter();
    try {
        corpo();
    } catch (const Abort &) {
        // A step told the user and stopped the job: the remaining labels are not produced.
    } catch (const DbError &e) {
        qCWarning(logLabels).noquote() << "label job ended by a database error:" << e.message();
    } catch (const std::exception &e) {
        qCWarning(logLabels).noquote() << "label job ended by an error:" << QString::fromUtf8(e.what());
    } catch (...) {
        qCWarning(logLabels) << "label job ended by an unknown error";
    }
    FprocessoTerminado = true;
    if (travou)
        TFixCriticalSection::travaEtiquetas().Leave();
}

void TGeraEtiquetaTesteira::corpo()
{
    TEtiqueta &e = etiqueta;
    FprocessoTerminado = false;
    e.iteracaoEtiquetas = 0;
    if (e.qtdEtiquetas <= 0)
        e.qtdEtiquetas = 1;
    mostrarTotal();
    iniciarProgresso();

    // Fixed before the loop, so a step that changes qtdEtiquetas does not change the number of
    // passes.
    const int total = e.qtdEtiquetas;
    for (int passagem = 0; passagem < total; ++passagem) {
        // Tested only between labels: an interruption that arrives during a pass does not by
        // itself cut that pass short.
        if (isInterruptionRequested()) {
            FprocessoTerminado = true;
            return;
        }
        // Counts passes from 1. For three labels with a box number given, the first pass keeps
        // that number and the other two ask gerarNumeroCaixa for new ones; without that step the
        // number becomes empty.
        ++e.iteracaoEtiquetas;

        // A given box number serves the first label only; "ISENTO" is never numbered.
        if (e.numeroCaixa.toUpper() != QLatin1String("ISENTO") && (e.numeroCaixa.isEmpty() || passagem > 0))
            e.numeroCaixa = m_passos.gerarNumeroCaixa ? m_passos.gerarNumeroCaixa(*this) : QString();

        // Starts true on each pass and is lowered by a step that refuses the label, so without a
        // validation step the label counts as valid.
        validouEtq = true;
        e.retornoValidacaoTesteira = true;

        if (e.validaTesteira) {
            if (m_passos.validarEtiqueta)
                m_passos.validarEtiqueta(*this);
            if (e.etiquetaRetornoMateriaPrima) {
                // With 100 left to return and a net weight of 25, the balance becomes 75, and the
                // count of return labels drops by one. The request is the job's own copy, so later
                // passes continue from these values.
                e.pesoRetornoMateriaPrima -= e.pesoLiquido;
                e.qtdeEtiquetaRetorno -= 1;
                // For return labels a refusal ends the whole job, including the remaining passes.
                // For other labels only the steps guarded by validouEtq are skipped and the loop
                // goes on.
                if (!validouEtq)
                    return;
            }
        }

        if (validouEtq && e.geraLoteEntrada) {
            e.producao = 1;
            if (m_passos.inserirLoteEntrada)
                m_passos.inserirLoteEntrada(*this);
        }
        if (e.atualizaLoteAbate == 1 && validouEtq && m_passos.gravarLoteEntradaLoteAbate)
            m_passos.gravarLoteEntradaLoteAbate(*this);
        if (validouEtq && e.atualizaPrateleira && m_passos.ocuparPrateleira)
            m_passos.ocuparPrateleira(*this);

        if (validouEtq && e.imprimeTesteira) {
            // The box is marked as a second copy before printing, and the mark is set back to 0 if
            // either layout reports failure.
            if (e.seta2ViaImpressa) {
                marcarSegundaVia(1);
                inserirSegundaVia();
            }
            bool impresso = imprimirLayout(false);
            // The secondary layout is tried only after the primary one succeeded.
            if (impresso)
                impresso = imprimirLayout(true);
            if (!impresso && e.seta2ViaImpressa)
                marcarSegundaVia(0);
        }

        e.retornoValidacaoTesteira = validouEtq;

        avancarProgresso();
        mostrarImpressas();
        atualizarConsultas();

        // A request that prints nothing is confirmed on validation alone; one that prints also
        // needs etiquetaImpressa.
        if (validouEtq && (etiquetaImpressa || !e.imprimeTesteira)) {
            mostrarConfirmacao(true);
            esperar(kPausaConfirmacaoMs);
            mostrarConfirmacao(false);
        } else {
            e.retornoValidacaoTesteira = etiquetaImpressa;
        }
    }
}

} // namespace zorla

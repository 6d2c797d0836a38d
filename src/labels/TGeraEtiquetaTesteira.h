#pragma once

#include "labels/PassosEtiqueta.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TEtiqueta.h"

#include <QDateTime>
#include <QString>
#include <QThread>

#include <functional>

namespace zorla {

// The label job: one label request turned into labels on a thread of its own. For each label it
// numbers the box, runs the production steps the request asks for (PassosEtiqueta), prints the
// label with its primary and secondary layouts, and brings the caller's screen up to date. It
// reports only through messages and progress on the screen thread and through the rows it writes;
// the caller keeps no reference. A job frees itself when its thread ends.
//
// Screen work (progress, status text, the caller's queries, the confirmation panel, messages) runs
// synchronously on the screen thread: the job waits for it and never touches a screen object from
// its own thread. Statements run on the session named dataBaseNameThread, through SessaoEtiqueta
// (never inside a transaction a screen has open).
class TGeraEtiquetaTesteira : public QThread
{
    Q_OBJECT
public:
    // Creates the job for a copy of the request and starts it; returns at once. An internal label
    // prints once, carrying the number of copies asked for as a layout parameter.
    static void CriarEtq(const TEtiqueta &etiqueta, bool interna);

    // A job that has not started (CriarEtq starts it; tests drive its steps directly).
    TGeraEtiquetaTesteira(const TEtiqueta &etiqueta, bool interna);
    ~TGeraEtiquetaTesteira() override;

    // --- The job's state, as its steps read and write it ---------------------------------------
    bool validouEtq = true;          // the current label passed validation
    bool etiquetaImpressa = false;   // the print step of the current label succeeded
    bool Impressaodll = false;       // the old-format layout being printed has a "U" field
    QString mensagemSincronizada;    // the message to show on the screen thread
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;              // the job's own copy of the request
    QString dataBaseNameThread;      // the session every statement of the job runs on
    bool FprocessoTerminado = false; // the loop has finished
    TLoteAbate *loteAbate = nullptr; // public slot; the job does not use it

    // The print step of the current label: the primary layout, or the secondary one (which
    // succeeds without printing when the request has none). Sets etiquetaImpressa.
    bool imprimirLayout(bool secundaria);

    // Shows mensagemSincronizada in the floor message window (font tamanhoFonteMsg, the error
    // sound when disparaSomErro) on the screen thread, and waits until the user closes it.
    void mostrarMensagemSincronizada();
    // The same for a text: sets the three message fields first.
    void mostrarMensagem(const QString &texto, int tamanhoFonte, bool somErro = true);

    // Runs `f` on the screen thread and waits for it (at once when already there).
    static void naTelaSincronizado(const std::function<void()> &f);

    SessaoEtiqueta sessao() const { return SessaoEtiqueta(dataBaseNameThread); }

    // --- Plug-ins and test hooks ---------------------------------------------------------------
    // The production steps every job created afterwards uses (a job copies them when created).
    static void setPassos(const PassosEtiqueta &passos);
    static PassosEtiqueta passos();
    PassosEtiqueta &passosDoTrabalho() { return m_passos; }

    // The job's clock (timed print-file names) and its pause (the confirmation's 800 ms); the
    // defaults are the system clock and a thread sleep.
    static void setRelogio(std::function<QDateTime()> relogio);
    static QDateTime agora();
    static void setEspera(std::function<void(int ms)> espera);

    // Jobs created and not yet ended (LibExit stops them before the module goes away).
    static int trabalhosEmAndamento();
    // Runs the calling thread's events until no job runs or `ms` passed; true when none runs.
    static bool aguardarTrabalhos(int ms);
    // Stops every job (the module is being unloaded): each is asked to end, a port it waits on
    // is given up, no message is shown any more and no new job starts; then waits as
    // aguardarTrabalhos. Call on the screen thread, before anything a job uses goes away.
    static bool encerrarTrabalhos(int ms);

protected:
    void run() override;

private:
    void corpo();
    void mostrarTotal();
    void iniciarProgresso();
    void avancarProgresso();
    void mostrarImpressas();
    void atualizarConsultas();
    void mostrarConfirmacao(bool visivel);
    void marcarSegundaVia(int valor);
    void inserirSegundaVia();

    PassosEtiqueta m_passos;
};

} // namespace zorla

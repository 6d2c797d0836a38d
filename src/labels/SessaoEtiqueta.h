#pragma once

#include <QString>

class QRecursiveMutex;

namespace zorla {

class Connection;

// How a label job's statements share the module's one database session with the screens.
//
// Why the screens' session and not a second connection of the same user: the label queries read
// what only that session holds. The second-copy dialog hands its piece and half choice to the
// label query through zorla.clausula_in, whose rows each session sees only for itself, and the
// session's company (pkg_zorla) feeds the resolution and company parameters. A second session
// would print every piece of every half, for no company. (The host hands over an open session
// and no password either.)
//
// What must never happen on the shared session: a job statement landing inside a transaction a
// screen has open. It would become part of the screen's action (undone with it), and the job's own
// commits (the undo of a box) would commit the screen's half-done work. So every statement of a
// job, or block of statements that must run together, first takes the session's lock and looks at
// the session: while a screen transaction is open it lets the lock go and waits, and runs only on
// an idle session, keeping the lock for the statement (the screen cannot begin a transaction in
// between). The screen thread never waits for a job, so this cannot deadlock; a job never holds
// the lock while it waits for the screen thread.
//
// On the screen thread itself (the sheet printing a second copy directly, tests driving the print
// step) nothing waits: the statements are part of whatever the screen is doing.
class SessaoEtiqueta
{
public:
    explicit SessaoEtiqueta(const QString &nomeConexao = QStringLiteral("Data_Base"));

    QString nomeConexao() const { return m_nomeConexao; }
    Connection &conexao() const; // DbError when no connection has the name

    // The session held for one statement or block; released when it goes out of scope.
    class Uso
    {
    public:
        Uso(Uso &&outro) noexcept;
        ~Uso();
        Uso(const Uso &) = delete;
        Uso &operator=(const Uso &) = delete;
        Uso &operator=(Uso &&) = delete;

    private:
        friend class SessaoEtiqueta;
        explicit Uso(QRecursiveMutex *trava);
        QRecursiveMutex *m_trava = nullptr;
    };

    // Waits for an idle session and holds it. Throws Abort (silently) when the thread is asked to
    // stop while it waits.
    [[nodiscard]] Uso usar() const;

    // Sessions this thread holds now (a job must hold none while it waits for the screen).
    static int usosNestaThread();

    // How long a job waited, in total, for screen transactions to end (tests).
    static qint64 esperaAcumuladaMs();

private:
    QString m_nomeConexao;
};

} // namespace zorla

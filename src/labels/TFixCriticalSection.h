#pragma once

#include <QMutex>

namespace zorla {

// The process-wide label lock: a label job that prints to a port or a file holds it from before
// its first label until its end, so two such jobs never interleave their output on a port; jobs
// that print through the spooler do not take it. Waiting jobs get it in no particular order.
//
// The filler keeps the lock on a cache line of its own, away from whatever the allocator puts
// next to it (the original's fix of its critical section class, kept with it).
class TFixCriticalSection
{
public:
    void Enter() { m_trava.lock(); }
    void Leave() { m_trava.unlock(); }
    bool TryEnter() { return m_trava.tryLock(); }

    // The module's one label lock, created when the module is loaded and living as long as it.
    static TFixCriticalSection &travaEtiquetas();

private:
    QMutex m_trava;
    char FDummy[96] = {};
};

} // namespace zorla

#include "labels/PortaImpressora.h"

#include "devices/DeviceMap.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zorla {

namespace {

constexpr int kPrazoPadraoMs = 5000;

std::atomic<int> g_prazoEscritaMs{kPrazoPadraoMs};

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(strerror(e));
}

// One descriptor for the whole module that becomes readable when the module gives up its ports
// and stays so until allowed again: every wait polls it beside its own port.
int descritorCancelamento()
{
    static const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return fd;
}

// Holds SIGPIPE back for this thread while it lives: a target that is a pipe whose reader went
// away would otherwise end the whole station; the write then just fails with EPIPE, like any lost
// line. A signal raised meanwhile is taken off again (unless one was pending before).
class SemSigpipe
{
public:
    SemSigpipe()
    {
        sigemptyset(&m_sigpipe);
        sigaddset(&m_sigpipe, SIGPIPE);
        sigset_t pendentes;
        sigpending(&pendentes);
        m_jaPendente = sigismember(&pendentes, SIGPIPE) == 1;
        m_bloqueado = pthread_sigmask(SIG_BLOCK, &m_sigpipe, &m_anterior) == 0;
    }
    ~SemSigpipe()
    {
        if (!m_bloqueado)
            return;
        if (!m_jaPendente) {
            const timespec zero{0, 0};
            while (sigtimedwait(&m_sigpipe, nullptr, &zero) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_anterior, nullptr);
    }
    SemSigpipe(const SemSigpipe &) = delete;
    SemSigpipe &operator=(const SemSigpipe &) = delete;

private:
    sigset_t m_sigpipe;
    sigset_t m_anterior;
    bool m_jaPendente = false;
    bool m_bloqueado = false;
};

} // namespace

PortaImpressora::PortaImpressora()
    : m_cancelar(descritorCancelamento())
{
}

PortaImpressora::~PortaImpressora()
{
    fechar();
}

bool PortaImpressora::nomeLogico(const QString &alvo)
{
    static const QRegularExpression padrao(QStringLiteral("^(COM[1-9][0-9]*|LPT[1-9][0-9]*|PRN)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return padrao.match(alvo).hasMatch();
}

QString PortaImpressora::caminho(const QString &alvo)
{
    return nomeLogico(alvo) ? DeviceMap::resolver(alvo) : alvo;
}

bool PortaImpressora::linhaSerial(const QString &alvo)
{
    const QString destino = caminho(alvo);
    if (destino.isEmpty())
        return false;
    const int fd = ::open(destino.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return terminal;
}

int PortaImpressora::prazoEscritaMs()
{
    return g_prazoEscritaMs.load();
}

void PortaImpressora::setPrazoEscritaMs(int ms)
{
    g_prazoEscritaMs = ms > 0 ? ms : kPrazoPadraoMs;
}

void PortaImpressora::cancelarTodas()
{
    const quint64 um = 1;
    if (descritorCancelamento() >= 0)
        (void)!::write(descritorCancelamento(), &um, sizeof um);
}

void PortaImpressora::permitirNovamente()
{
    quint64 valor = 0;
    if (descritorCancelamento() >= 0)
        (void)!::read(descritorCancelamento(), &valor, sizeof valor);
}

bool PortaImpressora::abrir(const QString &alvo, bool leitura)
{
    fechar();
    m_erro.clear();
    m_esgotado = m_cancelado = false;
    const QString destino = caminho(alvo);
    if (destino.isEmpty()) {
        m_erro = QStringLiteral("no file name");
        return false;
    }
    // Non-blocking for good: the open does not wait for a carrier the printer never raises, and
    // every send waits through poll, within its time limit.
    int flags = (leitura ? O_RDWR : O_WRONLY) | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    if (!nomeLogico(alvo))
        flags |= O_CREAT | O_TRUNC;
    const QByteArray nativo = destino.toLocal8Bit();
    int fd;
    do {
        fd = ::open(nativo.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && leitura && errno == EACCES) {
        flags = (flags & ~O_RDWR) | O_WRONLY; // a line the station may only write to
        do {
            fd = ::open(nativo.constData(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        m_erro = destino + QStringLiteral(": ") + textoErrno(errno);
        return false;
    }
    m_fd = fd;
    m_esvaziaAoAbrir = (flags & O_TRUNC) != 0;
    // What the target is does not change while it is open: asked once, not at every label.
    struct stat st {};
    m_arquivoRegular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    m_terminal = !m_arquivoRegular && ::isatty(fd) == 1;
    return true;
}

bool PortaImpressora::recomecar()
{
    if (m_fd < 0) {
        m_erro = QStringLiteral("not open");
        return false;
    }
    if (!m_arquivoRegular)
        return true;
    if (::lseek(m_fd, 0, SEEK_SET) < 0 || (m_esvaziaAoAbrir && ::ftruncate(m_fd, 0) != 0)) {
        m_erro = textoErrno(errno);
        return false;
    }
    return true;
}

bool PortaImpressora::esvaziarLinha(const QDeadlineTimer &prazo)
{
    // A serial line holds what was written in its output queue until the printer takes it; the
    // label is out only when the queue is empty (and a close never waits on a stalled printer).
    if (!m_terminal)
        return true;
    for (;;) {
        int naFila = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &naFila) != 0 || naFila <= 0)
            return true;
        if (prazo.hasExpired()) {
            m_esgotado = true;
            m_erro = QStringLiteral("%1 bytes still queued on the line when the time was up").arg(naFila);
            return false;
        }
        if (aguardar(0, 0) < 0 && m_cancelado)
            return false;
        ::usleep(10000);
    }
}

int PortaImpressora::aguardar(short evento, int ms)
{
    pollfd fds[2] = {{m_fd, evento, 0}, {m_cancelar, POLLIN, 0}};
    const nfds_t n = m_cancelar >= 0 ? 2 : 1;
    int r;
    do {
        r = ::poll(fds, n, ms);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        m_erro = textoErrno(errno);
        return -1;
    }
    if (n == 2 && (fds[1].revents & POLLIN)) {
        m_cancelado = true;
        m_erro = QStringLiteral("cancelled: the module is being unloaded");
        return -1;
    }
    if (r == 0)
        return 0;
    return 1; // ready, or an error the next call reports
}

bool PortaImpressora::escrever(const QByteArray &dados, int prazoMs)
{
    m_esgotado = m_cancelado = false;
    if (m_fd < 0) {
        m_erro = QStringLiteral("not open");
        return false;
    }
    if (dados.isEmpty())
        return true;
    SemSigpipe semSigpipe;
    const int limite = prazoMs >= 0 ? prazoMs : prazoEscritaMs();
    QDeadlineTimer prazo(limite);
    qsizetype enviados = 0;
    while (enviados < dados.size()) {
        // A module going away gives up even a port that still takes data.
        if (aguardar(0, 0) < 0 && m_cancelado)
            break;
        const ssize_t n = ::write(m_fd, dados.constData() + enviados, size_t(dados.size() - enviados));
        if (n > 0) {
            enviados += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            m_erro = textoErrno(errno);
            break;
        }
        const qint64 resta = prazo.remainingTime();
        const int r = resta > 0 ? aguardar(POLLOUT, int(resta)) : 0;
        if (r == 0) {
            m_esgotado = true;
            m_erro = QStringLiteral("the printer took %1 of %2 bytes in %3 ms and then no more")
                         .arg(enviados)
                         .arg(dados.size())
                         .arg(limite);
            break;
        }
        if (r < 0)
            break;
    }
    if (enviados == dados.size() && esvaziarLinha(prazo))
        return true;
    // What the line still holds of this label never reaches the printer later.
    if (m_terminal)
        ::tcflush(m_fd, TCOFLUSH);
    if (m_erro.isEmpty())
        m_erro = QStringLiteral("%1 of %2 bytes written").arg(enviados).arg(dados.size());
    return false;
}

QByteArray PortaImpressora::lerAte(const std::function<bool(const QByteArray &)> &completo, int ms)
{
    QByteArray lido;
    if (m_fd < 0)
        return lido;
    QDeadlineTimer prazo(ms);
    for (;;) {
        char buf[512];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            lido.append(buf, qsizetype(n));
            if (completo(lido))
                return lido;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return lido; // the line went, or cannot be read
        const qint64 resta = prazo.remainingTime();
        if (resta <= 0 || aguardar(POLLIN, int(resta)) <= 0)
            return lido;
    }
}

void PortaImpressora::descartarRecebido()
{
    if (m_fd >= 0 && m_terminal)
        ::tcflush(m_fd, TCIFLUSH);
}

bool PortaImpressora::fechar()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    // No retry after EINTR: the descriptor is gone either way on Linux.
    if (::close(fd) != 0 && errno != EINTR) {
        m_erro = textoErrno(errno);
        return false;
    }
    return true;
}

} // namespace zorla

#include "labels/PortaImpressora.h"

#include "devices/DeviceMap.h"

#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace zorla {

namespace {

QString textoErrno(int e)
{
    return QString::fromLocal8Bit(strerror(e));
}

} // namespace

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

bool PortaImpressora::abrir(const QString &alvo)
{
    fechar();
    m_erro.clear();
    const QString destino = caminho(alvo);
    if (destino.isEmpty()) {
        m_erro = QStringLiteral("no file name");
        return false;
    }
    // O_NONBLOCK only for the open itself: a serial line without CLOCAL would otherwise wait
    // there for a carrier the printer never raises.
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_TRUNC;
    if (!nomeLogico(alvo))
        flags |= O_CREAT;
    const QByteArray nativo = destino.toLocal8Bit();
    int fd;
    do {
        fd = ::open(nativo.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_erro = destino + QStringLiteral(": ") + textoErrno(errno);
        return false;
    }
    const int atuais = fcntl(fd, F_GETFL);
    if (atuais == -1 || fcntl(fd, F_SETFL, atuais & ~O_NONBLOCK) == -1) {
        m_erro = destino + QStringLiteral(": ") + textoErrno(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool PortaImpressora::escrever(const QByteArray &dados)
{
    if (m_fd < 0) {
        m_erro = QStringLiteral("not open");
        return false;
    }
    if (dados.isEmpty())
        return true;
    // A target that is a pipe whose reader went away answers the write with SIGPIPE, which would
    // end the whole station. The signal is held back for this thread around the write and a
    // pending one taken off again, so the write just fails with EPIPE like any lost line.
    sigset_t sigpipe;
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    sigset_t pendentes;
    sigpending(&pendentes);
    const bool jaPendente = sigismember(&pendentes, SIGPIPE) == 1;
    sigset_t anterior;
    const bool bloqueado = pthread_sigmask(SIG_BLOCK, &sigpipe, &anterior) == 0;

    ssize_t n;
    do {
        n = ::write(m_fd, dados.constData(), size_t(dados.size()));
    } while (n < 0 && errno == EINTR);
    const int erroEscrita = errno;

    if (bloqueado) {
        if (!jaPendente) {
            const timespec zero{0, 0};
            while (sigtimedwait(&sigpipe, nullptr, &zero) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
    }
    if (n < 0) {
        m_erro = textoErrno(erroEscrita);
        return false;
    }
    if (n != dados.size()) {
        m_erro = QStringLiteral("%1 of %2 bytes written").arg(n).arg(dados.size());
        return false;
    }
    return true;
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

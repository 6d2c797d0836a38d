#include "PseudoTerminal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace zorla::sim {

PseudoTerminal::PseudoTerminal(QObject *parent)
    : QObject(parent)
{
}

PseudoTerminal::~PseudoTerminal()
{
    fechar();
}

bool PseudoTerminal::abrir()
{
    fechar();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        // errno is read before fechar, whose close calls may change it.
        m_erro = QString::fromLocal8Bit(strerror(errno));
        fechar();
        return false;
    }
    char nome[128] = {};
    if (ptsname_r(m_master, nome, sizeof nome) != 0) {
        m_erro = QString::fromLocal8Bit(strerror(errno));
        fechar();
        return false;
    }
    m_caminho = QString::fromLocal8Bit(nome);
    // While this descriptor is open, reads on the master don't fail with EIO when the station
    // closes its end.
    m_escravo = ::open(nome, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_escravo < 0) {
        m_erro = QString::fromLocal8Bit(strerror(errno));
        fechar();
        return false;
    }
    // A serial line carries bytes as they are: no echo, no CR/LF translation, no line editing.
    termios t{};
    if (tcgetattr(m_escravo, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_escravo, TCSANOW, &t);
    }
    // Non-blocking, so the loop in lerMaster ends once the line is empty and escrever returns on a
    // full one instead of hanging the thread.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notificador = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &PseudoTerminal::lerMaster);
    return true;
}

void PseudoTerminal::fechar()
{
    // The notifier goes before its descriptor is closed, or it would watch a number the system may
    // reuse.
    delete m_notificador;
    m_notificador = nullptr;
    if (m_escravo >= 0)
        ::close(m_escravo);
    if (m_master >= 0)
        ::close(m_master);
    m_escravo = m_master = -1;
}

qint64 PseudoTerminal::escrever(const QByteArray &dados)
{
    if (m_master < 0)
        return -1;
    qint64 total = 0;
    while (total < dados.size()) {
        const ssize_t n = ::write(m_master, dados.constData() + total, size_t(dados.size() - total));
        if (n > 0) {
            total += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // full line buffer: the rest is lost, as on a real line nobody reads
    }
    return total;
}

void PseudoTerminal::pausarLeitura(bool pausar)
{
    if (!m_notificador)
        return;
    m_notificador->setEnabled(!pausar);
    // Takes at once what piled up during the pause.
    if (!pausar)
        lerMaster();
}

void PseudoTerminal::segurarLinha(bool segurar)
{
    if (m_master < 0)
        return;
    // The master's terminal settings are the line's (the slave's) own.
    termios t{};
    if (tcgetattr(m_master, &t) != 0)
        return;
    if (segurar) {
        t.c_iflag |= IXON;
        tcsetattr(m_master, TCSANOW, &t);
        escrever(QByteArray(1, '\x13'));
    } else {
        escrever(QByteArray(1, '\x11'));
        t.c_iflag &= ~tcflag_t(IXON);
        tcsetattr(m_master, TCSANOW, &t);
    }
}

void PseudoTerminal::lerMaster()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            const QByteArray d(buf, qsizetype(n));
            m_recebido += d;
            emit dadosRecebidos(d);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

} // namespace zorla::sim

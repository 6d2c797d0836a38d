/*
 * Relays bytes between clients and a target Unix socket, holding each chunk for a set delay before
 * passing it on. The constructor creates a listening socket in a new temporary folder and starts
 * one thread, which runs the poll loop until the destructor writes to a pipe. Each accepted client
 * gets its own connection to the target, and the pair forms a session with one timed queue per
 * direction. A pass of the loop polls, accepts, reads into the queues, writes what is due and then
 * removes finished sessions. Only the delay is changed from outside while the thread runs, so it
 * is atomic.
 */
#include "ProxyAtraso.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zorla::bench {

namespace {

using Relogio = std::chrono::steady_clock;

// Returns -1 only when connecting fails, so the loop can drop that one client; every other failure
// throws. Non-blocking mode is set last, so the connect itself is a blocking call.
int socketUnix(const std::string &caminho, bool escutar)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        throw std::runtime_error("proxy: socket");
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, hence >= and not >: a path exactly as long as
    // the array is refused.
    if (caminho.size() >= sizeof(a.sun_path))
        throw std::runtime_error("proxy: socket path too long: " + caminho);
    std::strcpy(a.sun_path, caminho.c_str());
    if (escutar) {
        if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0 || ::listen(s, 16) != 0)
            throw std::runtime_error("proxy: cannot listen on " + caminho);
    } else if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0) {
        ::close(s);
        return -1;
    }
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
    return s;
}

// The bytes read from one side, due on the other side at `quando`.
struct Pedaco
{
    Relogio::time_point quando;
    std::vector<char> bytes;
    // Bytes of this chunk already written; a short write resumes from here.
    size_t enviados = 0;
};

// One direction of a session: bytes from `de`, held, then written to `para`.
struct Sentido
{
    int de = -1, para = -1;
    std::deque<Pedaco> fila;
    Relogio::time_point ultimo{}; // the order of the bytes is kept when the delay shrinks
    bool fechado = false;         // `de` reached its end: `para` is shut once the queue is empty
};

// Both directions share the same two descriptors, crossed: one's `de` is the other's `para`.
struct Sessao
{
    Sentido ida, volta; // client to server, server to client
    bool morta = false;
};

} // namespace

ProxyAtraso::ProxyAtraso(const std::string &destino, const std::string &port)
    : m_destino(destino)
{
    char modelo[] = "/tmp/proxy-atraso-XXXXXX";
    if (!::mkdtemp(modelo))
        throw std::runtime_error("proxy: mkdtemp");
    m_pasta = modelo;
    m_socket = m_pasta + "/.s.PGSQL." + port;
    m_escuta = socketUnix(m_socket, true);
    if (::pipe2(m_parar, O_CLOEXEC) != 0)
        throw std::runtime_error("proxy: pipe");
    // Started last, because the loop uses the listening socket and the pipe at once.
    m_thread = std::thread([this] { laco(); });
}

ProxyAtraso::~ProxyAtraso()
{
    const char c = 0;
    (void)!::write(m_parar[1], &c, 1);
    // The descriptors may be closed only after the thread has stopped polling them, and the folder
    // can be removed only once its socket file is gone.
    m_thread.join();
    ::close(m_parar[0]);
    ::close(m_parar[1]);
    ::close(m_escuta);
    ::unlink(m_socket.c_str());
    ::rmdir(m_pasta.c_str());
}

void ProxyAtraso::laco()
{
    std::vector<std::unique_ptr<Sessao>> sessoes;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const auto agora = Relogio::now();
        std::vector<pollfd> fds{{m_parar[0], POLLIN, 0}, {m_escuta, POLLIN, 0}};
        // Runs parallel to fds: dono[i] is the direction that asked for fds[i], null for the pipe
        // and the listening socket.
        std::vector<Sentido *> dono{nullptr, nullptr};
        long long espera = -1; // microseconds; -1: until something arrives
        for (auto &s : sessoes) {
            for (Sentido *d : {&s->ida, &s->volta}) {
                if (!d->fechado) {
                    fds.push_back({d->de, POLLIN, 0});
                    dono.push_back(d);
                }
                if (!d->fila.empty()) {
                    // Writability is asked for only once the front chunk is due; an idle socket is
                    // nearly always writable and would make the loop spin through the delay.
                    if (d->fila.front().quando <= agora) {
                        fds.push_back({d->para, POLLOUT, 0});
                        dono.push_back(d);
                    } else {
                        const long long t = std::chrono::duration_cast<std::chrono::microseconds>(
                                                d->fila.front().quando - agora)
                                                .count();
                        // The nearest due time wins: with chunks due in 9500 and 3000 microseconds
                        // the poll waits 3000.
                        espera = espera < 0 ? t : std::min(espera, t);
                    }
                }
            }
        }
        // A millisecond timeout would add up to a millisecond to every hop.
        timespec ts{time_t(espera / 1000000), long(espera % 1000000) * 1000};
        if (::ppoll(fds.data(), fds.size(), espera < 0 ? nullptr : &ts, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            break;
        if (fds[1].revents & POLLIN) {
            const int cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (cliente >= 0) {
                const int servidor = socketUnix(m_destino, false);
                if (servidor < 0) {
                    ::close(cliente);
                } else {
                    auto s = std::make_unique<Sessao>();
                    s->ida.de = cliente;
                    s->ida.para = servidor;
                    s->volta.de = servidor;
                    s->volta.para = cliente;
                    // Sessions are held by pointer, so growing this vector leaves the addresses in
                    // dono valid.
                    sessoes.push_back(std::move(s));
                }
            }
        }
        const auto lido = Relogio::now();
        const auto atraso = std::chrono::microseconds(m_idaMicros.load());
        for (size_t i = 2; i < fds.size(); ++i) {
            Sentido *d = dono[i];
            // One descriptor can appear twice, to read for one direction and to write for the
            // other, so the requested event tells the entries apart.
            if (fds[i].events == POLLIN && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::read(d->de, buffer.data(), buffer.size());
                if (n > 0) {
                    Pedaco p;
                    // With a 20 ms round trip, a chunk read at 0 ms is due at 10 ms; if the delay
                    // then drops to 0, one read at 2 ms is still due at 10 ms, not before it.
                    p.quando = std::max(lido + atraso, d->ultimo);
                    d->ultimo = p.quando;
                    p.bytes.assign(buffer.data(), buffer.data() + n);
                    d->fila.push_back(std::move(p));
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    d->fechado = true;
                }
            } else if (fds[i].events == POLLOUT && (fds[i].revents & (POLLOUT | POLLHUP | POLLERR))) {
                while (!d->fila.empty() && d->fila.front().quando <= Relogio::now()) {
                    Pedaco &p = d->fila.front();
                    const ssize_t n = ::write(d->para, p.bytes.data() + p.enviados, p.bytes.size() - p.enviados);
                    if (n < 0) {
                        if (errno != EAGAIN && errno != EINTR)
                            d->fechado = true, d->fila.clear();
                        break;
                    }
                    p.enviados += size_t(n);
                    if (p.enviados < p.bytes.size())
                        break;
                    d->fila.pop_front();
                }
            }
        }
        for (auto &s : sessoes) {
            for (Sentido *d : {&s->ida, &s->volta})
                if (d->fechado && d->fila.empty())
                    s->morta = true;
        }
        for (auto it = sessoes.begin(); it != sessoes.end();) {
            // Closing the two `de` descriptors covers the whole session, since each `para` is one
            // of them.
            if ((*it)->morta) {
                ::close((*it)->ida.de);
                ::close((*it)->volta.de);
                it = sessoes.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto &s : sessoes) {
        ::close(s->ida.de);
        ::close(s->volta.de);
    }
}

} // namespace zorla::bench

#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace zorla::bench {

// A forwarder between libpq and the private cluster that holds every byte for a one-way delay
// in each direction, as a plant's network or a WAN would: a statement costs one round trip of
// that delay however small it is. Listens on a Unix socket of its own, named as libpq looks for
// a server's socket (<folder>/.s.PGSQL.<port>), and forwards each session it accepts to the
// cluster's socket. Bandwidth is not limited; the bytes of one direction keep their order.
//
// One thread polls every socket; the delay may change between actions (sessions stay open).
class ProxyAtraso
{
public:
    // destino: the cluster's socket path; port: the port number libpq is given.
    ProxyAtraso(const std::string &destino, const std::string &port);
    ~ProxyAtraso();
    ProxyAtraso(const ProxyAtraso &) = delete;
    ProxyAtraso &operator=(const ProxyAtraso &) = delete;

    // The folder to give libpq as its host.
    const std::string &pasta() const { return m_pasta; }
    // Round trip in milliseconds: each direction is held for half of it.
    void definirIdaVolta(double ms) { m_idaMicros.store(long(ms * 500.0)); }

private:
    void laco();

    std::string m_destino;
    std::string m_pasta;
    std::string m_socket;
    int m_escuta = -1;
    int m_parar[2] = {-1, -1};
    std::atomic<long> m_idaMicros{0};
    std::thread m_thread;
};

} // namespace zorla::bench

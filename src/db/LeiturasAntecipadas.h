#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zorla {

class Connection;
class Query;

// The reads an action knows it will make further on, asked for ahead: each goes to the server
// with the next statement sent (in its round trip), and while this object lives a read of the
// same text with the same values takes that answer instead of asking again. It lives as long as
// the action (a screen's show), so an answer never serves a later one.
class LeiturasAntecipadas
{
public:
    explicit LeiturasAntecipadas(Connection &conexao);
    ~LeiturasAntecipadas();
    LeiturasAntecipadas(const LeiturasAntecipadas &) = delete;
    LeiturasAntecipadas &operator=(const LeiturasAntecipadas &) = delete;

    Connection &conexao() const { return m_conexao; }
    // `preparar` gives the read its text and values, as the step that will make it does.
    void ler(const std::function<void(Query &)> &preparar);

private:
    Connection &m_conexao;
    std::vector<std::unique_ptr<Query>> m_leituras;
};

} // namespace zorla

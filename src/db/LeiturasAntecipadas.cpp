#include "db/LeiturasAntecipadas.h"

#include "db/Query.h"

namespace zorla {

LeiturasAntecipadas::LeiturasAntecipadas(Connection &conexao)
    : m_conexao(conexao)
{
}

LeiturasAntecipadas::~LeiturasAntecipadas() = default;

void LeiturasAntecipadas::ler(const std::function<void(Query &)> &preparar)
{
    auto q = std::make_unique<Query>(m_conexao);
    preparar(*q);
    q->anteciparLeitura();
    m_leituras.push_back(std::move(q));
}

} // namespace zorla

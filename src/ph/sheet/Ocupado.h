#pragma once

namespace zorla {

// Marks a screen or loop busy for as long as it lives: while a message of it is up, a question
// waits for the operator or a code is being handled. Device input that arrives meanwhile is not
// taken (a counter above zero), so messages never stack. Nests: each level counts once.
class Ocupado
{
public:
    explicit Ocupado(int &contador) : m_contador(contador) { ++m_contador; }
    ~Ocupado() { --m_contador; }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;

private:
    int &m_contador;
};

} // namespace zorla

/*
 * Keeps the newest scale frames in a fixed ring. A call to chegou fills the next slot and raises
 * m_aguardaLeitura, and the first lido after it completes that slot and lowers the flag.
 */
#include "TQuadrosBalanca.h"

#include <QDateTime>

#include <cmath>

namespace zorla {

TQuadrosBalanca::TQuadrosBalanca(int capacidade)
    : m_capacidade(qMax(1, capacidade))
{
    m_quadros.resize(m_capacidade);
}

void TQuadrosBalanca::chegou(const QString &texto, qint64 chegadaMs)
{
    // With capacity 8, m_inicio 3 and 8 frames held, this is (3 + 8) % 8 = 3: the oldest slot is
    // overwritten, and m_inicio then moves to 4.
    const int i = (m_inicio + m_total) % m_capacidade;
    Quadro &q = m_quadros[i];
    q.bruto = texto.toLatin1();
    q.chegadaMs = chegadaMs < 0 ? QDateTime::currentMSecsSinceEpoch() : chegadaMs;
    // Slots are reused, so the reading of the overwritten frame must be cleared.
    q.peso.reset();
    q.estavel = false;
    if (m_total < m_capacidade)
        ++m_total;
    else
        m_inicio = (m_inicio + 1) % m_capacidade;
    m_aguardaLeitura = true;
}

void TQuadrosBalanca::lido(double peso, bool estavel)
{
    if (!m_aguardaLeitura || m_total == 0)
        return;
    Quadro &q = m_quadros[(m_inicio + m_total - 1) % m_capacidade];
    // A reading that is no number is kept as "not parsed" rather than as a made-up weight.
    if (std::isfinite(peso))
        q.peso = peso;
    q.estavel = estavel;
    m_aguardaLeitura = false;
}

QVector<TQuadrosBalanca::Quadro> TQuadrosBalanca::ultimos() const
{
    QVector<Quadro> r;
    r.reserve(m_total);
    for (int k = 0; k < m_total; ++k)
        r.append(m_quadros[(m_inicio + k) % m_capacidade]);
    return r;
}

void TQuadrosBalanca::limpar()
{
    // Old slot contents stay in memory but are unreachable with m_total at 0.
    m_inicio = 0;
    m_total = 0;
    m_aguardaLeitura = false;
}

} // namespace zorla

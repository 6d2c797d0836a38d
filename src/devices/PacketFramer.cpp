#include "devices/PacketFramer.h"

namespace zorla {

void PacketFramer::reiniciar()
{
    m_buffer.clear();
    m_emPacote = false;
    m_procurado = 0;
}

QList<QByteArray> PacketFramer::alimentar(const QByteArray &dados)
{
    QList<QByteArray> saida;
    if (dados.isEmpty())
        return saida;
    m_buffer.append(dados);
    while (cortar(saida)) {
    }
    if (m_buffer.size() > qMax<qsizetype>(m_maximo, m_inicio.size() + m_tamanho + m_fim.size()))
        reiniciar();
    return saida;
}

// One step: finds the start of a packet or completes one. True when it made progress that
// may allow another step.
bool PacketFramer::cortar(QList<QByteArray> &saida)
{
    if (m_buffer.isEmpty())
        return false;

    if (!m_emPacote) {
        if (!m_inicio.isEmpty()) {
            const qsizetype i = m_buffer.indexOf(m_inicio);
            if (i < 0) {
                // Keep only what could still be the beginning of a split start string.
                const qsizetype manter = m_inicio.size() - 1;
                if (m_buffer.size() > manter)
                    m_buffer.remove(0, m_buffer.size() - manter);
                return false;
            }
            m_buffer.remove(0, i);
        }
        m_emPacote = true;
        m_procurado = m_inicio.size();
    }

    const qsizetype corpo = m_inicio.size();
    auto entregar = [&](qsizetype fimCorpo, qsizetype consumir) {
        QByteArray p = m_incluir ? m_buffer.left(consumir) : m_buffer.mid(corpo, fimCorpo - corpo);
        m_buffer.remove(0, consumir);
        m_emPacote = false;
        m_procurado = 0;
        if (!p.isEmpty())
            saida.append(p);
    };

    if (!m_fim.isEmpty()) {
        const qsizetype de = qMax(corpo, m_procurado);
        const qsizetype j = m_buffer.indexOf(m_fim, de);
        if (j >= 0 && (m_tamanho == 0 || j - corpo <= m_tamanho)) {
            entregar(j, j + m_fim.size());
            return true;
        }
        if (m_tamanho > 0 && m_buffer.size() - corpo >= m_tamanho) {
            entregar(corpo + m_tamanho, corpo + m_tamanho);
            return true;
        }
        // Resume where a split stop string could begin.
        m_procurado = qMax(corpo, m_buffer.size() - m_fim.size() + 1);
        return false;
    }
    if (m_tamanho > 0) {
        if (m_buffer.size() - corpo >= m_tamanho) {
            entregar(corpo + m_tamanho, corpo + m_tamanho);
            return true;
        }
        return false;
    }
    if (!m_inicio.isEmpty()) {
        const qsizetype de = qMax(corpo, m_procurado);
        const qsizetype j = m_buffer.indexOf(m_inicio, de);
        if (j >= 0) {
            entregar(j, j);
            return true;
        }
        m_procurado = qMax(corpo, m_buffer.size() - m_inicio.size() + 1);
        return false;
    }
    // Neither start, stop nor size: whatever arrived is the packet.
    entregar(m_buffer.size(), m_buffer.size());
    return false;
}

} // namespace zorla

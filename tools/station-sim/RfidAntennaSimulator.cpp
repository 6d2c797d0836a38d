#include "RfidAntennaSimulator.h"

namespace zorla::sim {

RfidAntennaSimulator::RfidAntennaSimulator(QObject *parent)
    : SimulatedDevice(parent)
{
}

void RfidAntennaSimulator::setStringFim(const QByteArray &fim)
{
    naThread([this, fim] { m_fim = fim; });
}

QByteArray RfidAntennaSimulator::stringFim() const
{
    return naThread([this] { return m_fim; });
}

QByteArray RfidAntennaSimulator::quadro(const QString &tag, const QByteArray &fim)
{
    // Tags are hexadecimal codes; anything else a person types goes out as Latin-1, as a
    // reader's firmware would send it.
    return tag.trimmed().toLatin1() + fim;
}

bool RfidAntennaSimulator::lerTag(const QString &tag)
{
    if (tag.trimmed().isEmpty())
        return false;
    return naThread([this, tag] {
        const QByteArray d = quadro(tag, m_fim);
        if (escreverPty(d) != d.size())
            return false;
        ++m_lidas;
        return true;
    });
}

int RfidAntennaSimulator::tagsLidas() const
{
    return naThread([this] { return m_lidas; });
}

} // namespace zorla::sim

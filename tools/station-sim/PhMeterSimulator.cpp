/*
 * Formats a pH value as a packet and writes it to the pseudo-terminal; enviarPH sends exactly what
 * pacote returns for the format then in force.
 */
#include "PhMeterSimulator.h"

namespace zorla::sim {

PhMeterSimulator::PhMeterSimulator(QObject *parent)
    : SimulatedDevice(parent)
{
}

void PhMeterSimulator::setFormato(const QByteArray &prefixo, int decimais, char separador, const QByteArray &sufixo)
{
    naThread([=, this] {
        m_prefixo = prefixo;
        m_decimais = qMax(0, decimais);
        m_separador = separador;
        m_sufixo = sufixo;
    });
}

QByteArray PhMeterSimulator::pacote(double ph) const
{
    return naThread([this, ph] {
        // With two decimals 6.5 becomes "6.50" and then "6,50"; with zero decimals there is no
        // point to replace, so 7 stays "7".
        QByteArray v = QByteArray::number(ph, 'f', m_decimais);
        v.replace('.', m_separador);
        return m_prefixo + v + m_sufixo;
    });
}

bool PhMeterSimulator::enviarPH(double ph)
{
    const QByteArray p = pacote(ph);
    return enviarTexto(p);
}

bool PhMeterSimulator::enviarTexto(const QByteArray &dados)
{
    return naThread([this, dados] { return escreverPty(dados) == dados.size(); });
}

} // namespace zorla::sim

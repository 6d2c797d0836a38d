#pragma once

#include "SimulatedDevice.h"

namespace zorla::sim {

// A serial pH meter: each measurement goes out as prefix + value + suffix, by default
// "pH 6,45" CR LF (two decimals, decimal comma), which the station reads with start 4,
// size 4 and 2 decimals.
class PhMeterSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    explicit PhMeterSimulator(QObject *parent = nullptr);

    void setFormato(const QByteArray &prefixo, int decimais, char separador, const QByteArray &sufixo);
    // The packet of a value in the current format.
    QByteArray pacote(double ph) const;
    bool enviarPH(double ph);
    bool enviarTexto(const QByteArray &dados);

private:
    QByteArray m_prefixo = "pH ";
    int m_decimais = 2;
    char m_separador = ',';
    QByteArray m_sufixo = "\r\n";
};

} // namespace zorla::sim

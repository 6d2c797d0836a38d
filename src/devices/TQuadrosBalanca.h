#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace zorla {

// The last frames a scale sent, kept for the weighing evidence: a disputed weight can be traced
// to what the indicator said just before the confirmation. Frames are recorded where the port
// delivers them (arrival time, raw bytes) and completed by the parser's reading of the same
// frame; the oldest frame drops out when the ring is full. Screen thread only.
class TQuadrosBalanca
{
public:
    struct Quadro
    {
        QByteArray bruto;            // the bytes as the port delivered them (framers decode Latin-1)
        qint64 chegadaMs = 0;        // arrival, ms since 1970-01-01 UTC, station clock
        std::optional<double> peso;  // kg, as parsed; none when the frame was not parsed
        bool estavel = false;
    };

    explicit TQuadrosBalanca(int capacidade = 8);

    int capacidade() const { return m_capacidade; }

    // A frame arrived (chegadaMs < 0: now).
    void chegou(const QString &texto, qint64 chegadaMs = -1);
    // The parser's reading of the newest frame; ignored when no frame waits for one.
    void lido(double peso, bool estavel);
    // Oldest first.
    QVector<Quadro> ultimos() const;
    void limpar();

private:
    int m_capacidade;
    QVector<Quadro> m_quadros; // ring storage
    int m_inicio = 0;          // index of the oldest frame
    int m_total = 0;
    bool m_aguardaLeitura = false;
};

} // namespace zorla

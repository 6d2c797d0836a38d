#pragma once

#include "SimulatedDevice.h"

namespace zorla::sim {

// An RFID antenna reader on a serial line: each tag that passes under it goes out as its text
// followed by the stop string (CR LF, the line the station expects of its antennas).
class RfidAntennaSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    explicit RfidAntennaSimulator(QObject *parent = nullptr);

    void setStringFim(const QByteArray &fim);
    QByteArray stringFim() const;
    // A tag read; false when the line took nothing (no pseudo-terminal) or the tag is empty.
    bool lerTag(const QString &tag);
    // The bytes lerTag sends for `tag`.
    static QByteArray quadro(const QString &tag, const QByteArray &fim);
    int tagsLidas() const;

private:
    QByteArray m_fim = "\r\n";
    int m_lidas = 0;
};

} // namespace zorla::sim

#pragma once

#include <QByteArray>
#include <QList>

namespace zorla {

// Cuts packets out of a device's byte stream: what lies between a start string and a stop
// string, or a fixed number of characters after the start string, whichever ends first.
//  - no start string: a packet starts right after the previous one;
//  - no stop string and no size, with a start string: a packet runs up to the next start string;
//  - none of the three: every chunk that arrives is one packet.
// Bytes before a start string are dropped. Empty packets (stop string right after the start,
// without the strings included) are not delivered: they carry nothing for any device.
// A packet that never ends is dropped once it holds more than maximoBuffer bytes, so a device
// sending garbage cannot make the station grow without bound.
// Plain logic (no QObject) so that it can be fuzzed and benchmarked alone; ComDataPacket binds
// it to a port.
class PacketFramer
{
public:
    void setStartString(const QByteArray &s) { m_inicio = s; }
    QByteArray startString() const { return m_inicio; }
    void setStopString(const QByteArray &s) { m_fim = s; }
    QByteArray stopString() const { return m_fim; }
    // Start and stop strings are part of the delivered packet when set.
    void setIncludeStrings(bool v) { m_incluir = v; }
    bool includeStrings() const { return m_incluir; }
    // Characters after the start string that make a packet; 0 for no size.
    void setSize(int n) { m_tamanho = n < 0 ? 0 : n; }
    int size() const { return m_tamanho; }
    void setMaxBufferSize(int n) { m_maximo = n < 1 ? 1 : n; }
    int maxBufferSize() const { return m_maximo; }

    // Feeds received bytes; returns the packets completed by them, in order.
    QList<QByteArray> alimentar(const QByteArray &dados);
    // Forgets a packet in progress (port reopened, buffers cleared).
    void reiniciar();

private:
    bool cortar(QList<QByteArray> &saida);

    QByteArray m_inicio, m_fim;
    bool m_incluir = false;
    int m_tamanho = 0;
    int m_maximo = 64 * 1024;

    QByteArray m_buffer;
    bool m_emPacote = false;
    qsizetype m_procurado = 0; // where the stop-string search resumes inside m_buffer
};

} // namespace zorla

/*
 * Frames each code as prefix, Latin-1 text and suffix and writes it to the pseudo-terminal, with
 * the framing fields reached only through naThread.
 */
#include "BarcodeReaderSimulator.h"

namespace zorla::sim {

BarcodeReaderSimulator::BarcodeReaderSimulator(QObject *parent)
    : SimulatedDevice(parent)
{
}

void BarcodeReaderSimulator::setPrefixo(const QByteArray &p)
{
    naThread([this, p] { m_prefixo = p; });
}

void BarcodeReaderSimulator::setSufixo(const QByteArray &s)
{
    naThread([this, s] { m_sufixo = s; });
}

bool BarcodeReaderSimulator::lerCodigo(const QString &codigo)
{
    return naThread([this, codigo] {
        const QByteArray d = m_prefixo + codigo.toLatin1() + m_sufixo;
        // A short write also returns false, although part of the code has then reached the line.
        return escreverPty(d) == d.size();
    });
}

bool BarcodeReaderSimulator::enviarBruto(const QByteArray &dados)
{
    return naThread([this, dados] { return escreverPty(dados) == dados.size(); });
}

} // namespace zorla::sim

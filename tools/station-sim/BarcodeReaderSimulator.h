#pragma once

#include "SimulatedDevice.h"

namespace zorla::sim {

// A serial barcode reader: each code read goes out as prefix + code + suffix (CR LF by default).
class BarcodeReaderSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    explicit BarcodeReaderSimulator(QObject *parent = nullptr);

    void setPrefixo(const QByteArray &p);
    void setSufixo(const QByteArray &s);
    // A carcass label read; false when the line took nothing (no pseudo-terminal).
    bool lerCodigo(const QString &codigo);
    // Raw bytes, for framing tests.
    bool enviarBruto(const QByteArray &dados);

private:
    QByteArray m_prefixo;
    QByteArray m_sufixo = "\r\n";
};

} // namespace zorla::sim

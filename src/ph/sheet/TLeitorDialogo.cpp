/*
 * Feeds a dialog with the codes of a serial barcode reader: the port and its framer are built
 * once, and each packet leaves as codigoLido exactly as it was framed. abrir and fechar act only
 * for a serial reader, while the destructor closes the port without asking the type.
 */
#include "ph/sheet/TLeitorDialogo.h"

#include "devices/ComDataPacket.h"
#include "devices/ComPort.h"
#include "devices/PortasEstacao.h"
#include "errors/Guard.h"

#include <QIODevice>

namespace zorla {

TLeitorDialogo::TLeitorDialogo(const TParametrizacaoPeriferico &estacao, QObject *parent)
    : QObject(parent), m_estacao(estacao)
{
    setObjectName(QStringLiteral("LeitorDialogo"));
    m_porta = criarPortaLeitor(this);
    m_pacote = new ComDataPacket(this);
    m_pacote->setObjectName(QStringLiteral("DataPacketLeitor"));
    // A label ends with CR LF, whatever stop string the station record gives the sheet's reader.
    connectGuarded(m_porta, &ComPort::beforeOpen, this, [this] { m_pacote->setStopString(QStringLiteral("\r\n")); });
    connect(m_pacote, &ComDataPacket::packet, this, &TLeitorDialogo::codigoLido);
}

TLeitorDialogo::~TLeitorDialogo()
{
    fecharPorta(m_porta);
}

bool TLeitorDialogo::serial() const
{
    return m_estacao.TipoLeitor == QLatin1String("S");
}

void TLeitorDialogo::abrir()
{
    if (!serial())
        return;
    abrirPortaLeitor(m_porta, m_pacote, m_estacao);
    m_pacote->resetBuffer();
}

void TLeitorDialogo::fechar()
{
    if (serial())
        fecharPorta(m_porta);
}

void TLeitorDialogo::descartarRecebido()
{
    // Best effort: the code has already been handled by now, so an exception from the port must
    // not reach the caller.
    try {
        m_porta->clearBuffers();
        m_porta->setDiscardNull(false);
    } catch (...) {
    }
}

} // namespace zorla

#include "SimulatedDevice.h"

#include "PseudoTerminal.h"
#include "devices/DeviceMap.h"

namespace zorla::sim {

SimulatedDevice::SimulatedDevice(QObject *parent)
    : QObject(parent)
{
}

SimulatedDevice::~SimulatedDevice()
{
    // Runs in whatever thread deletes us; the pseudo-terminal is only closed here.
    if (m_pty) {
        const QString caminho = m_pty->caminho();
        // The name is removed only while it still leads to our terminal; another device may have
        // registered it since.
        if (!m_nomePorta.isEmpty() && DeviceMap::resolver(m_nomePorta) == caminho)
            DeviceMap::remover(m_nomePorta);
        m_pty->fechar();
    }
}

bool SimulatedDevice::abrirPty(const QString &nomePorta)
{
    return naThread([this, nomePorta] {
        // Reopening first drops the former terminal and its name, so one device holds one port.
        fecharPty();
        m_pty = new PseudoTerminal(this);
        if (!m_pty->abrir())
            return false;
        m_nomePorta = nomePorta.trimmed().toUpper();
        // An empty name is accepted: the terminal opens without a map entry.
        return m_nomePorta.isEmpty() || DeviceMap::registrar(m_nomePorta, m_pty->caminho());
    });
}

void SimulatedDevice::fecharPty()
{
    naThread([this] {
        if (!m_pty)
            return;
        if (!m_nomePorta.isEmpty() && DeviceMap::resolver(m_nomePorta) == m_pty->caminho())
            DeviceMap::remover(m_nomePorta);
        delete m_pty;
        m_pty = nullptr;
        m_nomePorta.clear();
    });
}

void SimulatedDevice::desligarPty()
{
    naThread([this] {
        if (!m_pty)
            return;
        m_nomeDesligado = m_nomePorta;
        // The name keeps an entry that leads nowhere, as a stable name of a pulled-out adapter
        // does; not the vanished path itself: the system hands pseudo-terminal numbers out again
        // at once, and the station would open whatever line got this one.
        if (!m_nomePorta.isEmpty() && DeviceMap::resolver(m_nomePorta) == m_pty->caminho())
            DeviceMap::registrar(m_nomePorta, m_pty->caminho() + QStringLiteral("-desligado"));
        delete m_pty;
        m_pty = nullptr;
        m_nomePorta.clear();
    });
}

QString SimulatedDevice::nomeDesligado() const
{
    return naThread([this] { return m_nomeDesligado; });
}

QString SimulatedDevice::nomePorta() const
{
    return naThread([this] { return m_nomePorta; });
}

QString SimulatedDevice::caminho() const
{
    return naThread([this] { return m_pty ? m_pty->caminho() : QString(); });
}

QByteArray SimulatedDevice::recebido() const
{
    return naThread([this] { return m_pty ? m_pty->recebido() : QByteArray(); });
}

qint64 SimulatedDevice::escreverPty(const QByteArray &dados)
{
    // Makes no thread hop, so it must be called in the object's thread; -1 means no terminal is
    // open.
    return m_pty ? m_pty->escrever(dados) : -1;
}

} // namespace zorla::sim

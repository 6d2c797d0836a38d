/*
 * Routes each page to one of two painters: m_real, opened on the device at the first page in range
 * and kept open until terminar, or a throwaway one on a QPicture. m_atual points at the one in
 * use, so a reference from pintor() is stale after novaPagina.
 */
#include "reports/PaginasRelatorio.h"

#include <QPagedPaintDevice>

namespace zorla {

PaginasRelatorio::PaginasRelatorio(QPagedPaintDevice &device)
    : m_device(device)
    , m_faixas(device.pageRanges())
{
}

PaginasRelatorio::~PaginasRelatorio()
{
    // Repeating terminar is harmless: the painters are already closed and only the count is
    // returned.
    terminar();
}

bool PaginasRelatorio::naFaixa(int pagina) const
{
    return m_faixas.isEmpty() || m_faixas.contains(pagina);
}

bool PaginasRelatorio::iniciar()
{
    m_numero = 1;
    comecarPagina();
    return !m_falhou;
}

void PaginasRelatorio::comecarPagina()
{
    if (naFaixa(m_numero)) {
        if (!m_real.isActive()) {
            // The device's document starts with the first page it receives.
            if (!m_real.begin(&m_device)) {
                m_falhou = true;
                m_atual = nullptr;
                return;
            }
        } else {
            // With pages 2 to 3, page 2 opens the document and only page 3 comes through here, so
            // no blank sheet precedes them.
            m_device.newPage();
            m_real.resetTransform();
            m_real.setPen(QPen());
            m_real.setBrush(QBrush());
        }
        ++m_noDispositivo;
        m_atual = &m_real;
        return;
    }
    // The painter goes first, since it must not outlive the picture it paints on.
    m_pintorDescarte.reset();
    m_descarte = QPicture();
    m_pintorDescarte = std::make_unique<QPainter>(&m_descarte);
    m_atual = m_pintorDescarte.get();
}

QPainter &PaginasRelatorio::pintor()
{
    if (!m_atual) {
        // Without a device page (it could not be opened) the painting still goes somewhere.
        m_pintorDescarte = std::make_unique<QPainter>(&m_descarte);
        m_atual = m_pintorDescarte.get();
    }
    return *m_atual;
}

void PaginasRelatorio::novaPagina()
{
    ++m_numero;
    if (m_falhou)
        return;
    comecarPagina();
}

int PaginasRelatorio::terminar()
{
    m_pintorDescarte.reset();
    m_atual = nullptr;
    if (m_real.isActive())
        m_real.end();
    return m_falhou ? 0 : m_noDispositivo;
}

} // namespace zorla

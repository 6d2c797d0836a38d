#pragma once

#include <QPageRanges>
#include <QPainter>
#include <QPicture>

#include <memory>

class QPagedPaintDevice;

namespace zorla {

// Paints a report's pages one after the other on a device, keeping to the device's page ranges
// (a printer after the user chose "pages 2 to 3" in the printer dialog): a page outside them is
// painted on a picture that is thrown away, so the layout, the page numbers and the page count of
// the whole report stay the same whatever is printed. Without ranges every page reaches the device.
//
//     PaginasRelatorio paginas(device);
//     paginas.iniciar();
//     ... paint page 1 with paginas.pintor() ...
//     paginas.novaPagina();   // take pintor() again: it may be another painter
//     ...
//     return paginas.terminar();
class PaginasRelatorio
{
public:
    explicit PaginasRelatorio(QPagedPaintDevice &device);
    ~PaginasRelatorio();
    PaginasRelatorio(const PaginasRelatorio &) = delete;
    PaginasRelatorio &operator=(const PaginasRelatorio &) = delete;

    // Starts page 1. False when the device cannot be painted on.
    bool iniciar();
    // The painter of the current page, with a clean state (pen, brush, font) at each page start.
    QPainter &pintor();
    // Ends the current page and starts the next.
    void novaPagina();
    int numero() const { return m_numero; }
    // Ends painting; returns the pages that reached the device.
    int terminar();
    int paginasNoDispositivo() const { return m_noDispositivo; }

private:
    bool naFaixa(int pagina) const;
    void comecarPagina();

    QPagedPaintDevice &m_device;
    QPageRanges m_faixas;
    QPainter m_real;
    QPicture m_descarte;
    std::unique_ptr<QPainter> m_pintorDescarte;
    QPainter *m_atual = nullptr;
    int m_numero = 0;
    int m_noDispositivo = 0;
    bool m_falhou = false;
};

} // namespace zorla

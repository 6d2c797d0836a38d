#pragma once

#include "reports/Relatorio.h"

#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

class QPainter;

namespace zorla {

class PaginasRelatorio;

// A banded report laid out the way the original report designer placed things: positions and
// sizes in report pixels (96 to the inch) inside bands that are stacked on each page:
//   page header, column header   at the top of every page
//   detail                       once per record, as many as fit
//   page footer                  at the bottom of every page
// Elements are static texts, record texts (asked from `valor`), images, horizontal rules, the
// issue date and time, and the page number. Fonts are in points. The same painting goes to the
// preview, a printer (keeping to its page ranges) or a PDF file.
class RelatorioBandas : public Relatorio
{
public:
    static constexpr double pixelsPorPolegada = 96;

    enum class Tipo { Rotulo, Dado, Imagem, Linha, DataHora, NumeroPagina };

    struct Elemento
    {
        QString nome;
        Tipo tipo = Tipo::Rotulo;
        QRectF geometria;            // report pixels, from the band's top left
        bool ateFimDaBanda = false;  // the width runs to the band's right edge
        QString texto;               // Rotulo
        int origem = -1;             // Dado: which value `valor` gives (the data source's own key)
        Qt::Alignment alinhamento = Qt::AlignLeft;
        double tamanhoFonte = 8;
        bool negrito = false;
        bool transparente = true;    // no background fill
        bool habilitado = true;      // disabled elements are not painted
        QImage imagem;               // Imagem, drawn inside geometria keeping its proportions
        QString formato = QStringLiteral("dd/MM/yyyy HH:mm:ss"); // DataHora
    };

    struct Banda
    {
        double altura = 0;           // report pixels
        bool habilitada = true;
        QVector<Elemento> elementos;

        Elemento *elemento(const QString &nome);
        const Elemento *elemento(const QString &nome) const;
    };

    RelatorioBandas();

    Banda cabecalhoPagina;
    Banda cabecalhoColunas;
    Banda detalhe;
    Banda rodapePagina;

    QPageLayout pagina;             // A4 portrait, 10 mm margins by default
    QString titulo;                 // document name (print queue, PDF title)
    QDateTime emissao;              // the time printed by DataHora elements; now when not set
    int registros = 0;              // detail bands to print
    // Text of a Dado element for one record.
    std::function<QString(int registro, const Elemento &elemento)> valor;

    // Width of the bands in report pixels: the page's width inside its margins.
    double larguraBanda() const;
    void setOrientacao(QPageLayout::Orientation orientacao);
    QPageLayout::Orientation orientacao() const { return pagina.orientation(); }

    QPageLayout layoutPagina() const override { return pagina; }
    QString nomeDocumento() const override { return titulo; }
    // Paints every page; only the pages in the device's page ranges reach it. Returns the pages
    // the device received.
    int imprimir(QPagedPaintDevice &device) override;

protected:
    // Called once before each print, and before each page header is painted.
    virtual void antesDeImprimir() {}
    virtual void antesDoCabecalho() {}

private:
    void pintarBanda(QPainter &p, const Banda &banda, double topo, int pagina, const QDateTime &quando,
                     int registro, double escalaX, double escalaY) const;
};

} // namespace zorla

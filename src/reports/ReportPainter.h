#pragma once

#include "reports/Relatorio.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;

namespace zorla {

class PaginasRelatorio;

// A small banded report over QPainter: page header (title, labelled lines, column captions
// between rules), detail rows that grow with multi-line texts, and a page footer with the issue
// date and page number. The same painting goes to a QPrinter (print), a QPdfWriter (PDF) or a
// preview. Sizes are in millimetres, fonts in points.
class ReportPainter : public Relatorio
{
public:
    struct Coluna
    {
        QString titulo;
        double largura = 20;          // mm
        Qt::Alignment alinhamento = Qt::AlignLeft;
        bool multilinha = false;      // the row grows to show the whole text
    };
    struct LinhaCabecalho
    {
        QString rotulo;               // "Empresa:" (9 pt italic)
        QString valor;
    };

    ReportPainter();

    QString titulo;                    // 14 pt bold, right half, right-aligned
    QVector<LinhaCabecalho> cabecalho;
    QVector<Coluna> colunas;
    QVector<QStringList> linhas;       // one text per column
    QString rodape;                    // footer text at the left
    QString rotuloEmissao = QStringLiteral("Emissão:");
    QString rotuloPagina = QStringLiteral("Pag.:");
    QDateTime emissao;                 // now when not set
    QPageLayout pagina;                // A4 portrait by default
    double fonteDetalhe = 8;

    // Sets the page: A4, orientation, margins in mm (top, left, right, bottom).
    void setPagina(QPageLayout::Orientation orientacao, double topo, double esquerda, double direita, double baixo);

    QPageLayout layoutPagina() const override { return pagina; }
    QString nomeDocumento() const override { return titulo; }
    int imprimir(QPagedPaintDevice &device) override { return imprimirPaginas(device); }
    // Paints every page on device (its page layout is set from `pagina`), only those in the
    // device's page ranges when it has any. Returns the pages the device received.
    int imprimirPaginas(QPagedPaintDevice &device) const;
    // Writes a PDF file; false when the file cannot be written.
    bool gravarPdf(const QString &caminho) const;

private:
    void paginar(QPagedPaintDevice &device, PaginasRelatorio &paginas) const;
};

} // namespace zorla

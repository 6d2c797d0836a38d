#pragma once

#include <QCoreApplication>

#include "ph/printouts/DadosPlanilhaPH.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <QVarLengthArray>
#include <QVector>

#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace zorla {

// What the two pH sheet layouts share: A4 portrait with 6.35 mm margins, the company logo at the
// top left, the page footer ("QUILLORA Software", the user, the print date and "n de m" pages),
// the pH picture "#,0.00;-#,0.00" in the plant's number format, and boxed grids of halves laid
// out in columns across the page.
//
// Printing runs in two passes: the layout pass places every text, rule and box on its page (so
// the footer knows the page count before the first page is painted), then the pages are painted.
// A printout reads nothing from the database: everything it shows came in with its data.
class RelatorioPlanilhaPH : public Relatorio
{
    Q_DECLARE_TR_FUNCTIONS(zorla::RelatorioPlanilhaPH)

public:
    // logotipo may be null (no logo, or it could not be read): the page is printed without it.
    RelatorioPlanilhaPH(DadosPlanilhaPH dados, QImage logotipo, QString usuario, QDateTime emissao);
    ~RelatorioPlanilhaPH() override;

    QPageLayout layoutPagina() const override;
    int imprimir(QPagedPaintDevice &device) override;

    const DadosPlanilhaPH &dados() const { return m_dados; }

    // "5,60"; empty for a half without pH.
    static QString formatarPH(const std::optional<double> &ph);
    // The opening's federal inspection line in the operator's language (the query gives it in
    // Portuguese, "Serviço de Inspeção Federal - SIF " and the company's number).
    static QString linhaSif(const AberturaPlanilhaPH &a);
    // A classification of the totals in the operator's language: the query names the sanitary
    // slaughters "Abate Sanitário"; the codes ("EX", "NR") stay as they are.
    static QString classificacao(const QString &status);

protected:
    enum Fonte { F7, F7Negrito, F8, F8Negrito, F9Negrito, F13Negrito, F16Negrito, QuantidadeFontes };

    // Places the pages of the printout with novaPagina() and the add functions; device metrics are
    // those of the device being printed on.
    virtual void montar() = 0;
    // Picture of the print date and time in the footer.
    virtual QString formatoEmissao() const = 0;

    double mm(double milimetros) const { return milimetros * m_mm; }
    double alturaLinha(Fonte f) const { return m_alturas[f]; }
    double larguraTexto(Fonte f, const QString &texto) const;
    // The printable area without the footer, in device units.
    double largura() const { return m_largura; }
    double limite() const { return m_limite; }

    void novaPagina();
    void texto(const QRectF &r, const QString &t, Fonte f, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    // A text that wraps inside its rectangle's width; returns the height it takes.
    double textoQuebrado(const QRectF &r, const QString &t, Fonte f);
    double alturaTextoQuebrado(double larguraDisponivel, const QString &t, Fonte f) const;
    void linha(const QLineF &l);
    void caixa(const QRectF &r);
    // The company logo at the top left, at most the given size, keeping its proportions.
    void logotipo(const QRectF &limite);
    // Labelled fields ("Câmara:" 10) on one line from x, spread over the width with the space
    // left between them.
    struct Campo
    {
        QString rotulo;
        QString valor;
    };
    void campos(double x, double y, double larguraDisponivel, const QVector<Campo> &lista, Fonte rotulo, Fonte valor);
    // A signature line with its label under it, and optionally a name above it.
    void assinatura(double x, double y, double larguraLinha, const QString &rotulo, const QString &nome = QString());

    // Boxed grids of halves: `colunas` grids side by side, each with the given heading cells (two
    // lines each) and one row per half. Returns how many halves fitted from `inicio` in the space
    // from y down to limite(); y moves below the grids. With everything fitting, the halves are
    // spread evenly over the grids; otherwise the grids are filled top to bottom, left to right.
    struct ColunaGrade
    {
        QString titulo1;
        QString titulo2;
        double largura;  // mm, of the grid's total
        int alinhamento;
    };
    using CelulasMeia = QStringList (*)(const MeiaPlanilhaPH &);
    int grades(const QVector<MeiaPlanilhaPH> &meias, int inicio, double &y, int colunas, double espaco,
               const QVector<ColunaGrade> &grade, CelulasMeia celulas);
    // All of a chamber's halves in grids, page after page: `novaPaginaDoGrupo` starts each
    // following page with its headers (and moves y below them).
    void gradesEmPaginas(const QVector<MeiaPlanilhaPH> &meias, double &y, int colunas, double espaco,
                         const QVector<ColunaGrade> &grade, CelulasMeia celulas,
                         const std::function<void()> &novaPaginaDoGrupo);
    // Height of one grid row and of the heading. The collection sheet's rows leave room to
    // write the pH by hand.
    double alturaLinhaGrade() const { return mm(m_dados.preenchido ? 4.2 : 6.0); }
    double alturaTituloGrade() const { return mm(7.0); }

    const DadosPlanilhaPH m_dados;
    const QImage m_logo;
    const QString m_usuario;
    const QDateTime m_emissao;

private:
    // Every one-line text of a page in one font: its glyphs at their places on the page, placed
    // in the layout pass and painted as one glyph run. A page holds thousands of cells; one run
    // per cell cost the PDF a text object (state, font, matrix) each, and its compression as much
    // again. Glyph origins sit on whole device dots (1/300 in. in a PDF, the printer's dots on
    // paper), which the PDF writes in its shortest form; the shift is below half a dot.
    struct TextosFonte
    {
        QVector<quint32> glifos;
        QVector<QPointF> posicoes;
    };
    // Glyph and advance of each Latin-1 character of a font, looked up once per print: the cells
    // are mostly digits and a few letters. Other characters go through the font each time.
    struct MetricasFonte
    {
        quint32 glifo[256] = {};
        double avanco[256] = {};
        bool conhecido[256] = {};
    };
    // The glyphs of t in font f with their advances; false when the font has no glyphs for it.
    bool glifos(Fonte f, const QString &t, QVarLengthArray<quint32, 64> &indices,
                QVarLengthArray<double, 64> &avancos) const;
    // Texts that wrap over several lines, painted with their rectangle.
    struct TextoQuebrado
    {
        QRectF r;
        QString t;
        Fonte f;
    };
    struct Pagina
    {
        TextosFonte textos[QuantidadeFontes];
        QVector<TextoQuebrado> quebrados;
        QVector<QLineF> linhas;
        QVector<QRectF> caixas;
        QVector<QRectF> imagens;
    };
    void rodape(QPainter &p, int numero, int total) const;

    QPagedPaintDevice *m_device = nullptr;
    QVector<Pagina> m_paginas;
    QFont m_fontes[QuantidadeFontes];
    QRawFont m_brutas[QuantidadeFontes];
    mutable MetricasFonte m_metricas[QuantidadeFontes];
    double m_alturas[QuantidadeFontes] = {};
    double m_mm = 1;
    double m_largura = 0;
    double m_altura = 0;
    double m_limite = 0;
};

} // namespace zorla

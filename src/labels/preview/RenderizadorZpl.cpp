#include "labels/preview/RenderizadorZpl.h"

#include "labels/preview/CodigoBarrasZint.h"
#include "labels/preview/LeitorZpl.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Debian's fonts-dejavu-extra; loaded by file so the picture does not depend on what
// fontconfig would pick on the machine.
constexpr auto kArquivoFonte = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr auto kFamiliaFonte = "DejaVu Sans Condensed";
// Outlines are taken at this pixel size and scaled to the field's dots: glyph hinting at a
// large size is negligible, so the shapes are the same at every resolution.
constexpr double kTamanhoBase = 256.0;
// A scalable font cell of height h has its baseline at 4/5 of h from the top of the field.
constexpr double kLinhaBase = 0.8;
// The printer's scalable font (font 0) is narrower than this one at the same cell width: letters
// are narrowed so a line takes the room the field's own width parameter gives it on the printed
// label. At 0.85 a line came out about 15 % wider than the printer's (the demo's "BANDA B" at
// 300 dpi ran 21 dots past the label's edge on screen and printed whole), so the preview cut
// fields the printer prints; 0.74 sets a line of capitals and digits within the printer's room.
constexpr double kLarguraRelativa = 0.74;

// Largest label the preview draws: 8.5 inches wide (the widest label printers), 12 inches long,
// and no more than 16 million dots (two pictures of 4 bytes a dot are kept while drawing).
constexpr double kLarguraMaximaMm = 215.9;
constexpr double kAlturaMaximaMm = 304.8;
constexpr qint64 kMaximoPixels = 16 * 1000 * 1000;
// Longest field data the printer takes.
constexpr int kMaximoDados = 3072;

const QFont &fonteBase()
{
    static const QFont fonte = [] {
        QString familia = QString::fromLatin1(kFamiliaFonte);
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kArquivoFonte));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            familia = QFontDatabase::applicationFontFamilies(id).constFirst();
        QFont f(familia);
        f.setPixelSize(int(kTamanhoBase));
        f.setBold(true);
        f.setStretch(QFont::Unstretched);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
        f.setKerning(false);
        return f;
    }();
    return fonte;
}

// Text of a scalable font h dots high and w dots wide, baseline at y = 0, starting at x = 0.
struct Fonte
{
    double altura = 9;
    double largura = 5;

    double avanco(const QString &texto) const
    {
        return QFontMetricsF(fonteBase()).horizontalAdvance(texto) * largura * kLarguraRelativa / kTamanhoBase;
    }
    QPainterPath caminho(const QString &texto, double x, double linhaBase) const
    {
        QPainterPath p;
        p.addText(0, 0, fonteBase(), texto);
        QTransform t;
        t.translate(x, linhaBase);
        t.scale(largura * kLarguraRelativa / kTamanhoBase, altura / kTamanhoBase);
        return t.map(p);
    }
};

int graus(QChar orientacao)
{
    switch (orientacao.unicode()) {
    case 'R': return 90;
    case 'I': return 180;
    case 'B': return 270;
    default: return 0;
    }
}

bool orientacaoValida(QChar o) { return o == u'N' || o == u'R' || o == u'I' || o == u'B'; }

// Everything a field collects between its origin and ^FS.
struct Campo
{
    QPoint origem;
    bool tipografico = false;  // ^FT: origin on the baseline (text) or bottom-left (graphics)
    std::optional<ComandoZpl> fonte;
    std::optional<ComandoZpl> bloco;
    std::optional<ComandoZpl> grafico;  // ^GB or a barcode
    bool reverso = false;
    bool temDados = false;
    QString dados;
};

// A field drawn in its own upright coordinates: shapes inside the box (0,0)-(largura, altura),
// and the point ^FT places (ancora).
struct Desenho
{
    QList<QPainterPath> formas;
    double largura = 0;
    double altura = 0;
    QPointF ancora;
    bool branco = false;  // ^GB with colour W
};

class Pintor
{
public:
    Pintor(int larguraPontos, int alturaPontos, int pontosPorMm, RenderizadorZpl::Resultado &r)
        : m_pontosPorMm(pontosPorMm), m_r(r)
    {
        m_r.imagem = QImage(larguraPontos, alturaPontos, QImage::Format_RGB32);
        m_r.imagem.fill(Qt::white);
        m_mascara = QImage(larguraPontos, alturaPontos, QImage::Format_ARGB32_Premultiplied);
        m_mascara.fill(Qt::transparent);
    }

    void executar(const QList<ComandoZpl> &comandos, qsizetype inicio, qsizetype fim);

private:
    void desconhecido(const ComandoZpl &c) { m_r.desconhecidos.append(c); }
    void fecharCampo();
    std::optional<Desenho> desenharTexto(const Campo &c);
    std::optional<Desenho> desenharCaixa(const ComandoZpl &gb);
    std::optional<Desenho> desenharBarras(const ComandoZpl &cmd, const QString &dados);
    Desenho desenharLinear(const CodigoBarrasZint &codigo, int modulo, double razao, bool razaoVariavel,
                           int alturaBarras, bool legivel, bool acima, const QString &texto, bool ean);
    void compor(const Desenho &d, QChar orientacao);

    int m_pontosPorMm;
    RenderizadorZpl::Resultado &m_r;
    QImage m_mascara;
    QPoint m_home;
    int m_moduloBarras = 2;
    double m_razaoBarras = 3.0;
    int m_alturaBarras = 10;
    std::optional<Campo> m_campo;
};

void Pintor::executar(const QList<ComandoZpl> &comandos, qsizetype inicio, qsizetype fim)
{
    for (qsizetype i = inicio; i < fim; ++i) {
        const ComandoZpl &c = comandos.at(i);
        const QString &n = c.nome;
        if (c.prefixo != u'^') {
            desconhecido(c);
        } else if (n == u"XA" || n == u"XZ" || n == u"FX" || n == u"PW" || n == u"LL" || n == u"PQ"
                   || n == u"FH") {
            // label size and quantity were read before drawing; ^FH escapes were decoded on reading
        } else if (n == u"CI") {
            if (c.inteiro(0, 0) != 0 && c.inteiro(0, 0) != 28)
                desconhecido(c);
        } else if (n == u"LH") {
            m_home = QPoint(c.inteiro(0, 0), c.inteiro(1, 0));
        } else if (n == u"BY") {
            m_moduloBarras = qBound(1, c.inteiro(0, m_moduloBarras), 10);
            m_razaoBarras = qBound(2.0, c.decimal(1, m_razaoBarras), 3.0);
            m_alturaBarras = qMax(1, c.inteiro(2, m_alturaBarras));
        } else if (n == u"FO" || n == u"FT") {
            if (m_campo)
                fecharCampo();
            m_campo = Campo{};
            m_campo->origem = m_home + QPoint(c.inteiro(0, 0), c.inteiro(1, 0));
            m_campo->tipografico = n == u"FT";
        } else if (n == u"FS") {
            fecharCampo();
        } else if (!m_campo) {
            // A field command with no origin before it starts a field at the label home, as the
            // printer does.
            if (n == u"FD" || n == u"FV" || n == u"A0" || n == u"A@" || n == u"FB" || n == u"FR" || n == u"GB"
                || n == u"BC" || n == u"B3" || n == u"BE" || n == u"BQ") {
                m_campo = Campo{};
                m_campo->origem = m_home;
                --i;
            } else {
                desconhecido(c);
            }
        } else if (n == u"A0" || n == u"A@") {
            m_campo->fonte = c;
        } else if (n == u"FD" || n == u"FV") {
            m_campo->temDados = true;
            // The printer keeps the first 3072 bytes of a field's data.
            m_campo->dados = (m_campo->dados + c.dados).left(kMaximoDados);
        } else if (n == u"FB") {
            m_campo->bloco = c;
        } else if (n == u"FR") {
            m_campo->reverso = true;
        } else if (n == u"GB" || n == u"BC" || n == u"B3" || n == u"BE" || n == u"BQ") {
            m_campo->grafico = c;
        } else {
            desconhecido(c);
        }
    }
    if (m_campo)
        fecharCampo();
}

void Pintor::fecharCampo()
{
    if (!m_campo)
        return;
    const Campo campo = *m_campo;
    m_campo.reset();
    std::optional<Desenho> d;
    QChar orientacao = u'N';
    if (campo.grafico) {
        const ComandoZpl &g = *campo.grafico;
        if (g.nome == u"GB") {
            d = desenharCaixa(g);
        } else {
            orientacao = g.nome == u"BQ" ? QChar(u'N') : g.letra(0, u'N');
            if (!orientacaoValida(orientacao)) {
                desconhecido(g);
                return;
            }
            d = desenharBarras(g, campo.dados);
        }
    } else if (campo.temDados) {
        orientacao = campo.fonte ? campo.fonte->letra(0, u'N') : QChar(u'N');
        if (!orientacaoValida(orientacao)) {
            desconhecido(*campo.fonte);
            return;
        }
        d = desenharTexto(campo);
    }
    if (!d)
        return;
    // ^FO places the top-left corner of the field's box as printed (after rotation); ^FT
    // places the anchor (text baseline start, bottom-left of bars and boxes) and the field
    // turns around it.
    QTransform t;
    const int angulo = graus(orientacao);
    if (campo.tipografico) {
        t.translate(campo.origem.x(), campo.origem.y());
        t.rotate(angulo);
        t.translate(-d->ancora.x(), -d->ancora.y());
    } else {
        switch (angulo) {
        case 90: t.translate(campo.origem.x() + d->altura, campo.origem.y()); break;
        case 180: t.translate(campo.origem.x() + d->largura, campo.origem.y() + d->altura); break;
        case 270: t.translate(campo.origem.x(), campo.origem.y() + d->largura); break;
        default: t.translate(campo.origem.x(), campo.origem.y()); break;
        }
        t.rotate(angulo);
    }
    // The mask is transparent between fields: each field clears the area it drew on.
    QRect area;
    {
        QPainter p(&m_mascara);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const QPainterPath &forma : d->formas) {
            const QPainterPath mapeada = t.map(forma);
            p.drawPath(mapeada);
            area |= mapeada.boundingRect().toAlignedRect();
        }
    }
    area = area.adjusted(-1, -1, 1, 1) & m_r.imagem.rect();
    const QRgb preto = qRgb(0, 0, 0);
    const QRgb branco = qRgb(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *m = reinterpret_cast<const QRgb *>(m_mascara.constScanLine(y));
        auto *px = reinterpret_cast<QRgb *>(m_r.imagem.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(m[x]) == 0)
                continue;
            if (campo.reverso)
                px[x] = px[x] == branco ? preto : branco;
            else
                px[x] = d->branco ? branco : preto;
        }
    }
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(m_mascara.scanLine(y)) + area.left(), area.width(), QRgb(0));
}

std::optional<Desenho> Pintor::desenharTexto(const Campo &c)
{
    Fonte f;
    if (c.fonte) {
        // A height or width left out takes the other one; the printer's own default is a
        // 9-dot cell.
        const int h = c.fonte->inteiro(1, 0);
        const int w = c.fonte->inteiro(2, 0);
        f.altura = h > 0 ? h : (w > 0 ? w : 9);
        f.largura = w > 0 ? w : f.altura;
        if (c.fonte->nome == u"A@" && c.fonte->parametros.size() > 3)
            m_r.falhas.append(QCoreApplication::translate("zorla::RenderizadorZpl", "^A@ linha %1: a fonte %2 da impressora é desenhada com a fonte "
                                             "condensada da prévia")
                                  .arg(c.fonte->linha)
                                  .arg(c.fonte->parametro(3)));
    }
    Desenho d;
    const double base = f.altura * kLinhaBase;
    if (!c.bloco) {
        d.formas.append(f.caminho(c.dados, 0, base));
        d.largura = f.avanco(c.dados);
        d.altura = f.altura;
        d.ancora = QPointF(0, base);
        return d;
    }
    // ^FB width, lines, extra dots between lines, justification, hanging indent.
    const ComandoZpl &b = *c.bloco;
    const double largura = qMax(0, b.inteiro(0, 0));
    const int maxLinhas = qBound(1, b.inteiro(1, 1), 9999);
    const double espaco = b.inteiro(2, 0);
    const QChar just = b.letra(3, u'L');
    const double recuo = qMax(0, b.inteiro(4, 0));
    const double passo = f.altura + espaco;

    struct Linha
    {
        QStringList palavras;
        bool ultimaDoParagrafo = false;
        double recuo = 0;
    };
    QList<Linha> linhas;
    // "\&" breaks a line inside a field block.
    const QStringList paragrafos = c.dados.split(QStringLiteral("\\&"));
    for (const QString &paragrafo : paragrafos) {
        const QStringList palavras = paragrafo.split(u' ', Qt::SkipEmptyParts);
        Linha atual;
        atual.recuo = linhas.isEmpty() ? 0 : recuo;
        for (const QString &palavra : palavras) {
            QStringList tentativa = atual.palavras;
            tentativa.append(palavra);
            if (!atual.palavras.isEmpty() && atual.recuo + f.avanco(tentativa.join(u' ')) > largura) {
                linhas.append(atual);
                atual = Linha{};
                atual.recuo = recuo;
                atual.palavras.append(palavra);
            } else {
                atual.palavras = tentativa;
            }
        }
        atual.ultimaDoParagrafo = true;
        linhas.append(atual);
    }
    const double espacoNormal = f.avanco(QStringLiteral(" "));
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas.at(i);
        // Lines beyond the block's count are printed over its last line, as the printer does.
        const double y = qMin(i, maxLinhas - 1) * passo + base;
        const QString texto = l.palavras.join(u' ');
        const double w = f.avanco(texto);
        const double livre = largura - l.recuo - w;
        if (just == u'J' && !l.ultimaDoParagrafo && l.palavras.size() > 1) {
            const double extra = livre / (l.palavras.size() - 1);
            double x = l.recuo;
            for (const QString &p : l.palavras) {
                d.formas.append(f.caminho(p, x, y));
                x += f.avanco(p) + espacoNormal + extra;
            }
            continue;
        }
        double x = l.recuo;
        if (just == u'C')
            x += livre / 2;
        else if (just == u'R')
            x += livre;
        d.formas.append(f.caminho(texto, x, y));
    }
    d.largura = largura;
    d.altura = maxLinhas * f.altura + (maxLinhas - 1) * espaco;
    // ^FT with a field block stands on the baseline of the block's last line.
    d.ancora = QPointF(0, (maxLinhas - 1) * passo + base);
    return d;
}

std::optional<Desenho> Pintor::desenharCaixa(const ComandoZpl &gb)
{
    // ^GB width, height, border thickness, colour, corner rounding 0-8; a side shorter than
    // the border is the border.
    const int espessura = qMax(1, gb.inteiro(2, 1));
    const int w = qMax(espessura, gb.inteiro(0, espessura));
    const int h = qMax(espessura, gb.inteiro(1, espessura));
    const QChar cor = gb.letra(3, u'B');
    if (cor != u'B' && cor != u'W') {
        desconhecido(gb);
        return std::nullopt;
    }
    const double raio = qBound(0, gb.inteiro(4, 0), 8) * qMin(w, h) / 16.0;
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    p.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
    if (w > 2 * espessura && h > 2 * espessura) {
        const double interno = qMax(0.0, raio - espessura);
        p.addRoundedRect(QRectF(espessura, espessura, w - 2 * espessura, h - 2 * espessura), interno, interno);
    }
    Desenho d;
    d.formas.append(p);
    d.largura = w;
    d.altura = h;
    d.ancora = QPointF(0, h);
    d.branco = cor == u'W';
    return d;
}

std::optional<Desenho> Pintor::desenharBarras(const ComandoZpl &cmd, const QString &dados)
{
    auto recusado = [&](const QString &erro) {
        m_r.falhas.append(QCoreApplication::translate("zorla::RenderizadorZpl", "%1 linha %2: %3").arg(cmd.codigo()).arg(cmd.linha).arg(erro));
        return std::nullopt;
    };
    auto sim = [](QChar c) { return c == u'Y'; };
    if (cmd.nome == u"BC") {
        // ^BC orientation, height, interpretation line, line above, UCC check digit, mode.
        const int altura = qMax(1, cmd.inteiro(1, m_alturaBarras));
        if (sim(cmd.letra(4, u'N'))) {
            desconhecido(cmd);
            return std::nullopt;
        }
        const QChar modo = cmd.letra(5, u'N');
        CodigoBarrasZint::Simbologia s = CodigoBarrasZint::Simbologia::Code128Auto;
        QString texto = dados;
        if (modo == u'N') {
            // Without a start code the printer encodes in subset B; ">;" starts subset C
            // (digits only) and ">:" subset B. Other invocation codes are not drawn.
            s = CodigoBarrasZint::Simbologia::Code128B;
            if (texto.startsWith(QStringLiteral(">;"))) {
                texto = texto.mid(2);
                const bool digitos =
                    std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
                if (texto.isEmpty() || texto.size() % 2 || !digitos)
                    return recusado(QCoreApplication::translate("zorla::RenderizadorZpl", "subconjunto C aceita só pares de dígitos"));
                s = CodigoBarrasZint::Simbologia::Code128Auto;
            } else if (texto.startsWith(QStringLiteral(">:"))) {
                texto = texto.mid(2);
            }
            // "><" is the ">" character itself.
            QString sem = texto;
            sem.replace(QStringLiteral("><"), QString());
            if (sem.contains(u'>')) {
                desconhecido(cmd);
                return std::nullopt;
            }
            texto.replace(QStringLiteral("><"), QStringLiteral(">"));
        } else if (modo != u'A') {
            desconhecido(cmd);
            return std::nullopt;
        }
        const CodigoBarrasZint codigo = CodigoBarrasZint::codificar(s, texto);
        if (!codigo.valido())
            return recusado(codigo.erro());
        return desenharLinear(codigo, m_moduloBarras, 1, false, altura, sim(cmd.letra(2, u'Y')),
                              sim(cmd.letra(3, u'N')), texto, false);
    }
    if (cmd.nome == u"B3") {
        // ^B3 orientation, mod-43 check digit, height, interpretation line, line above.
        const bool verificador = sim(cmd.letra(1, u'N'));
        const int altura = qMax(1, cmd.inteiro(2, m_alturaBarras));
        const CodigoBarrasZint codigo =
            CodigoBarrasZint::codificar(CodigoBarrasZint::Simbologia::Code39, dados, verificador ? 1 : 0);
        if (!codigo.valido())
            return recusado(codigo.erro());
        QString legivel = dados;
        if (verificador)
            legivel = codigo.textoLegivel().remove(u'*');
        return desenharLinear(codigo, m_moduloBarras, m_razaoBarras, true, altura, sim(cmd.letra(3, u'Y')),
                              sim(cmd.letra(4, u'N')), u'*' + legivel + u'*', false);
    }
    if (cmd.nome == u"BE") {
        // ^BE orientation, height, interpretation line, line above. The printer takes 12 digits,
        // padded with zeros on the left, and adds the check digit itself.
        const int altura = qMax(1, cmd.inteiro(1, m_alturaBarras));
        QString digitos = dados.trimmed().left(12);
        if (!std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c.isDigit(); }))
            return recusado(QCoreApplication::translate("zorla::RenderizadorZpl", "EAN-13 aceita só dígitos"));
        digitos = digitos.rightJustified(12, u'0');
        const CodigoBarrasZint codigo = CodigoBarrasZint::codificar(CodigoBarrasZint::Simbologia::Ean13, digitos);
        if (!codigo.valido())
            return recusado(codigo.erro());
        return desenharLinear(codigo, m_moduloBarras, 1, false, altura, sim(cmd.letra(2, u'Y')),
                              sim(cmd.letra(3, u'N')), codigo.textoLegivel(), true);
    }
    // ^BQ orientation, model, magnification, error correction, mask. The field data starts with
    // the error correction level and the input mode: "QA,text".
    if (cmd.inteiro(1, 2) != 2) {
        desconhecido(cmd);
        return std::nullopt;
    }
    const int padrao = m_pontosPorMm >= 24 ? 6 : m_pontosPorMm >= 12 ? 3 : 2;
    const int ampliacao = qBound(1, cmd.inteiro(2, padrao), 10);
    const int virgula = dados.indexOf(u',');
    if (virgula < 0 || virgula > 2)
        return recusado(QCoreApplication::translate("zorla::RenderizadorZpl", "dados do QR sem nível de correção e modo (\"QA,\")"));
    const QString cabeca = dados.left(virgula).toUpper();
    QString texto = dados.mid(virgula + 1);
    const QChar nivelLetra = cabeca.isEmpty() ? QChar(u'Q') : cabeca.at(0);
    const int nivel = QStringLiteral("LMQH").indexOf(nivelLetra) + 1;
    if (nivel == 0)
        return recusado(QCoreApplication::translate("zorla::RenderizadorZpl", "nível de correção %1").arg(nivelLetra));
    const QChar entrada = cabeca.size() > 1 ? cabeca.at(1) : QChar(u'A');
    if (entrada == u'M') {
        // Manual input names the character mode first: N, A, or B with a 4-digit byte count.
        if (texto.startsWith(u'N') || texto.startsWith(u'A'))
            texto = texto.mid(1);
        else if (texto.startsWith(u'B') && texto.size() >= 5)
            texto = texto.mid(5);
        else
            return recusado(QCoreApplication::translate("zorla::RenderizadorZpl", "modo manual do QR sem N, A ou B"));
    } else if (entrada != u'A') {
        return recusado(QCoreApplication::translate("zorla::RenderizadorZpl", "modo de entrada %1").arg(entrada));
    }
    const CodigoBarrasZint codigo = CodigoBarrasZint::codificar(CodigoBarrasZint::Simbologia::QrCode, texto, nivel);
    if (!codigo.valido())
        return recusado(codigo.erro());
    Desenho d;
    QPainterPath p;
    for (int y = 0; y < codigo.linhas(); ++y)
        for (int x = 0; x < codigo.largura(); ++x)
            if (codigo.modulo(y, x))
                p.addRect(x * ampliacao, y * ampliacao, ampliacao, ampliacao);
    p.setFillRule(Qt::WindingFill);
    d.formas.append(p);
    d.largura = codigo.largura() * ampliacao;
    d.altura = codigo.linhas() * ampliacao;
    d.ancora = QPointF(0, d.altura);
    return d;
}

Desenho Pintor::desenharLinear(const CodigoBarrasZint &codigo, int modulo, double razao, bool razaoVariavel,
                               int alturaBarras, bool legivel, bool acima, const QString &texto, bool ean)
{
    // The interpretation line is drawn in the preview font at a height that follows the module
    // width, as the printer sizes its own.
    Fonte f;
    f.altura = 9.0 * modulo + 2;
    f.largura = f.altura * 0.8;
    const double folga = modulo;
    const double topoBarras = legivel && acima && !ean ? f.altura + folga : 0;
    // Two-width symbologies (Code 39): a run of one module is a narrow element, a longer run a
    // wide one, drawn at the ^BY ratio.
    const int larguraLarga = razaoVariavel ? int(std::lround(modulo * razao)) : modulo;
    QPainterPath barras;
    barras.setFillRule(Qt::WindingFill);
    QPainterPath guardas;
    double x = 0;
    int coluna = 0;
    const double extensaoGuarda = ean && legivel ? f.altura / 2 : 0;
    while (coluna < codigo.largura()) {
        const bool escuro = codigo.modulo(0, coluna);
        int fim = coluna;
        while (fim < codigo.largura() && codigo.modulo(0, fim) == escuro)
            ++fim;
        const int corrida = fim - coluna;
        const double largura = razaoVariavel ? (corrida > 1 ? larguraLarga : modulo) : double(corrida * modulo);
        if (escuro) {
            if (ean) {
                // EAN guard bars (start, centre, end) reach down into the digits.
                for (int c = coluna; c < fim; ++c) {
                    const bool guarda = c < 3 || (c >= 45 && c < 50) || c >= 92;
                    barras.addRect(x + (c - coluna) * modulo, topoBarras, modulo,
                                   alturaBarras + (guarda ? extensaoGuarda : 0));
                }
            } else {
                barras.addRect(x, topoBarras, largura, alturaBarras);
            }
        }
        x += largura;
        coluna = fim;
    }
    Desenho d;
    d.formas.append(barras);
    d.largura = x;
    d.altura = topoBarras + alturaBarras;
    d.ancora = QPointF(0, topoBarras + alturaBarras);
    if (!legivel)
        return d;
    if (ean && texto.size() == 13) {
        const double base = alturaBarras + folga + f.altura * kLinhaBase;
        const QString primeiro = texto.left(1);
        d.formas.append(f.caminho(primeiro, -f.avanco(primeiro) - 2 * modulo, base));
        const QString esquerda = texto.mid(1, 6);
        const QString direita = texto.mid(7, 6);
        d.formas.append(f.caminho(esquerda, 3 * modulo + (42 * modulo - f.avanco(esquerda)) / 2, base));
        d.formas.append(f.caminho(direita, 50 * modulo + (42 * modulo - f.avanco(direita)) / 2, base));
        d.altura = alturaBarras + folga + f.altura;
        return d;
    }
    const double xTexto = (x - f.avanco(texto)) / 2;
    if (acima) {
        d.formas.append(f.caminho(texto, xTexto, f.altura * kLinhaBase));
    } else {
        d.formas.append(f.caminho(texto, xTexto, alturaBarras + folga + f.altura * kLinhaBase));
        d.altura = alturaBarras + folga + f.altura;
    }
    return d;
}

} // namespace

RenderizadorZpl::Resultado RenderizadorZpl::renderizar(const QByteArray &zpl, int pontosPorMm, double larguraMm,
                                                       double alturaMm)
{
    Resultado r;
    const QList<ComandoZpl> comandos = LeitorZpl::ler(zpl);
    // The first format, and anything before it (control commands) that the printer would act on.
    qsizetype inicio = -1;
    qsizetype fim = comandos.size();
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        const ComandoZpl &c = comandos.at(i);
        if (c.prefixo == u'^' && c.nome == u"XA") {
            ++r.formatos;
            if (inicio < 0)
                inicio = i;
        } else if (c.prefixo == u'^' && c.nome == u"XZ" && inicio >= 0 && fim == comandos.size()) {
            fim = i;
        }
    }
    for (qsizetype i = 0; i < (inicio < 0 ? comandos.size() : inicio); ++i)
        r.desconhecidos.append(comandos.at(i));

    if (larguraMm <= 0)
        larguraMm = 101.6;
    if (alturaMm <= 0)
        alturaMm = 152.4;
    int largura = int(std::lround(larguraMm * pontosPorMm));
    int altura = int(std::lround(alturaMm * pontosPorMm));
    if (inicio >= 0) {
        for (qsizetype i = inicio; i < fim; ++i) {
            const ComandoZpl &c = comandos.at(i);
            if (c.prefixo != u'^')
                continue;
            if (c.nome == u"PW" && c.inteiro(0, 0) > 0)
                largura = c.inteiro(0, 0);
            else if (c.nome == u"LL" && c.inteiro(0, 0) > 0)
                altura = c.inteiro(0, 0);
            else if (c.nome == u"PQ")
                r.quantidade = int(qBound(qlonglong(1), c.inteiroLongo(0, 1), qlonglong(99999999)));
        }
    }
    // No label printer takes a label wider than 8.5 inches or (for a preview) longer than 12; a
    // label beyond that, or a picture beyond the pixel budget, is drawn from its top-left corner
    // at the size that fits, and said so.
    const int larguraMaxima = qMax(1, int(std::lround(kLarguraMaximaMm * pontosPorMm)));
    const int alturaMaxima = qMax(1, int(std::lround(kAlturaMaximaMm * pontosPorMm)));
    const int pedidaLargura = qBound(1, largura, ComandoZpl::kLimite);
    const int pedidaAltura = qBound(1, altura, ComandoZpl::kLimite);
    largura = qMin(pedidaLargura, larguraMaxima);
    altura = qMin(pedidaAltura, alturaMaxima);
    if (qint64(largura) * altura > kMaximoPixels)
        altura = int(kMaximoPixels / largura);
    if (largura != pedidaLargura || altura != pedidaAltura)
        r.avisos.append(QCoreApplication::translate("zorla::RenderizadorZpl", "Etiqueta de %1 x %2 pontos, maior que qualquer etiqueta real: a prévia mostra "
                                       "só os primeiros %3 x %4 pontos")
                            .arg(pedidaLargura)
                            .arg(pedidaAltura)
                            .arg(largura)
                            .arg(altura));
    Pintor pintor(largura, altura, pontosPorMm, r);
    if (inicio >= 0)
        pintor.executar(comandos, inicio + 1, fim);
    return r;
}

int RenderizadorZpl::pontosPorMm(const QString &codigoResolucao)
{
    const QString c = codigoResolucao.trimmed();
    return c == u"1" ? 8 : c == u"2" ? 12 : c == u"3" ? 24 : 0;
}

RenderizadorZpl::Resultado RenderizadorZpl::renderizarTexto(const QString &zpl, int pontosPorMm, double larguraMm,
                                                            double alturaMm)
{
    return renderizar(zpl.toUtf8(), pontosPorMm, larguraMm, alturaMm);
}

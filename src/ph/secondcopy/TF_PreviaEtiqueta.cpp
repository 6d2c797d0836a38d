/*
 * Draws already filled ZPL labels one at a time and tells, beside each picture, its size, its
 * print count and what could not be drawn. The constructor copies the labels, works out the
 * printer's dots per mm and either shows the first label or explains why there is none. From then
 * on mostrar does the work: it draws the label at the given index, keeps the result in m_desenho
 * and refreshes texts and buttons from it. A density of 0 means the resolution is not supported,
 * and mostrar must not be reached with it, since it divides by that density.
 */
#include "ph/secondcopy/TF_PreviaEtiqueta.h"

#include "errors/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorla {

namespace {

// The picture's room on the screen, in pixels: a 4 x 3 inch label at 203 dpi shows dot for dot,
// larger labels and finer printers are shrunk into it.
constexpr int kLarguraMaxima = 640;
constexpr int kAlturaMaxima = 440;

int dpi(int pontosPorMm)
{
    switch (pontosPorMm) {
    case 8: return 203;
    case 12: return 300;
    case 24: return 600;
    default: return qRound(pontosPorMm * 25.4);
    }
}

// Word wrap keeps a long list of commands or refused fields from widening the window, and the text
// can be selected with the mouse for copying.
QLabel *rotulo(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TF_PreviaEtiqueta::TF_PreviaEtiqueta(const EtiquetaCarcaca::Previa &previa, QWidget *parent)
    : QDialog(parent)
    , m_previa(previa)
    , m_pontosPorMm(RenderizadorZpl::pontosPorMm(previa.resolucao))
{
    setObjectName(QStringLiteral("F_PreviaEtiqueta"));
    setWindowTitle(tr("Visualizar Etiqueta"));
    setModal(true);

    lblImagem = new QLabel(this);
    lblImagem->setObjectName(QStringLiteral("lblImagem"));
    lblImagem->setAlignment(Qt::AlignCenter);
    lblImagem->setMinimumSize(320, 200);
    // The label's white against grey, so a field running off its edge shows.
    lblImagem->setAutoFillBackground(true);
    QPalette fundo = lblImagem->palette();
    fundo.setColor(QPalette::Window, QColor(128, 128, 128));
    lblImagem->setPalette(fundo);

    lblEtiqueta = rotulo(this, QStringLiteral("lblEtiqueta"));
    QFont negrito = lblEtiqueta->font();
    negrito.setBold(true);
    lblEtiqueta->setFont(negrito);
    lblTamanho = rotulo(this, QStringLiteral("lblTamanho"));
    lblQuantidade = rotulo(this, QStringLiteral("lblQuantidade"));
    lblNaoDesenhados = rotulo(this, QStringLiteral("lblNaoDesenhados"));
    lblRecusados = rotulo(this, QStringLiteral("lblRecusados"));
    lblObservacao = rotulo(this, QStringLiteral("lblObservacao"));
    QPalette alerta = lblNaoDesenhados->palette();
    alerta.setColor(QPalette::WindowText, QColor(191, 0, 0));
    lblNaoDesenhados->setPalette(alerta);
    lblRecusados->setPalette(alerta);

    btnAnterior = new QPushButton(tr("&Anterior"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnProxima = new QPushButton(tr("&Próxima"), this);
    btnProxima->setObjectName(QStringLiteral("btnProxima"));
    btnFechar = new QPushButton(tr("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    // m_atual is read at the moment of the click, so each step starts from the label then on
    // screen; mostrar ignores an index outside the list.
    connectGuarded(btnAnterior, &QPushButton::clicked, this, [this](bool) { mostrar(m_atual - 1); });
    connectGuarded(btnProxima, &QPushButton::clicked, this, [this](bool) { mostrar(m_atual + 1); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *v = new QVBoxLayout(this);
    v->addWidget(lblImagem, 1);
    v->addWidget(lblEtiqueta);
    v->addWidget(lblTamanho);
    v->addWidget(lblQuantidade);
    v->addWidget(lblNaoDesenhados);
    v->addWidget(lblRecusados);
    v->addWidget(lblObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAnterior);
    botoes->addWidget(btnProxima);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    v->addLayout(botoes);

    // Browsing only where there is more than one label.
    const bool varias = m_pontosPorMm > 0 && m_previa.etiquetas.size() > 1;
    btnAnterior->setVisible(varias);
    btnProxima->setVisible(varias);

    // The box number note can stand together with one of the reasons for not printing. Those two
    // exclude each other, and an empty label list is reported before an unsupported resolution.
    QStringList observacoes;
    if (m_previa.numeroCaixa)
        observacoes << tr("Número da caixa: em branco na prévia; a impressão usa o próximo número, que a "
                          "prévia não reserva.");
    if (m_previa.etiquetas.isEmpty()) {
        observacoes << tr("Nenhuma etiqueta para as peças e bandas escolhidas: nada será impresso.");
    } else if (m_pontosPorMm == 0) {
        observacoes << tr("A resolução da impressora da estação (%1) não é 1, 2 nem 3: nada será impresso.")
                           .arg(m_previa.resolucao);
    }
    lblObservacao->setText(observacoes.join(QLatin1Char('\n')));
    lblObservacao->setVisible(!observacoes.isEmpty());

    // The same two conditions as in the notes above: unless there is a label and a known density,
    // mostrar is not called, m_atual stays at -1 and the per-label texts are hidden, leaving the
    // note to explain.
    if (m_pontosPorMm > 0 && !m_previa.etiquetas.isEmpty()) {
        mostrar(0);
    } else {
        lblImagem->setText(tr("Sem etiqueta"));
        lblEtiqueta->hide();
        lblTamanho->hide();
        lblQuantidade->hide();
        lblNaoDesenhados->hide();
        lblRecusados->hide();
    }
    // Comes after the first label is drawn, so the window is measured with the picture and its
    // texts in place.
    adjustSize();
}

// Replaces all that is shown with the label at `indice`, counted from 0. The printed quantity is
// the layout's copies times the label's own repeat count: 2 copies with ^PQ 3 give 6.
void TF_PreviaEtiqueta::mostrar(int indice)
{
    // Leaves the current label untouched when the index is out of range, before m_atual changes.
    if (indice < 0 || indice >= m_previa.etiquetas.size())
        return;
    m_atual = indice;
    m_desenho = RenderizadorZpl::renderizarTexto(m_previa.etiquetas.at(indice), m_pontosPorMm);

    const QImage &img = m_desenho.imagem;
    // Only this pixmap is shrunk; m_desenho keeps the full drawing, and the size in mm and dots is
    // taken from that. An 800 x 400 picture is limited by its width, at a factor of 0.8, and shows
    // as 640 x 320; one of 400 x 300 is within both limits and is not enlarged.
    QPixmap figura = QPixmap::fromImage(img);
    if (img.width() > kLarguraMaxima || img.height() > kAlturaMaxima)
        figura = figura.scaled(kLarguraMaxima, kAlturaMaxima, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    lblImagem->setPixmap(figura);
    // Leaves at least 8 pixels of grey on each side of the centred picture, and keeps the layout
    // from cutting it when the window is made smaller.
    lblImagem->setMinimumSize(figura.size() + QSize(16, 16));

    // Millimetres are dots divided by the density, in floating point so the decimal survives: 812
    // dots at 8 per mm are 101.5 mm, written with the decimal sign of the user's locale.
    const QLocale local;
    lblEtiqueta->setText(tr("Etiqueta %1 de %2").arg(indice + 1).arg(m_previa.etiquetas.size()));
    lblTamanho->setText(tr("Tamanho: %1 x %2 mm (%3 x %4 pontos, %5 dpi)")
                            .arg(local.toString(img.width() / double(m_pontosPorMm), 'f', 1),
                                 local.toString(img.height() / double(m_pontosPorMm), 'f', 1))
                            .arg(img.width())
                            .arg(img.height())
                            .arg(dpi(m_pontosPorMm))
                        + (m_desenho.avisos.isEmpty() ? QString() : u'\n' + m_desenho.avisos.join(u'\n')));
    // The job prints the layout's copies of each label, and the printer repeats each as ^PQ asks.
    lblQuantidade->setText(tr("Quantidade: %1 (%2 cópia(s) x ^PQ %3)")
                               .arg(m_previa.copias * m_desenho.quantidade)
                               .arg(m_previa.copias)
                               .arg(m_desenho.quantidade));

    QStringList naoDesenhados;
    for (const ComandoZpl &c : m_desenho.desconhecidos)
        naoDesenhados << tr("%1 (linha %2, coluna %3)").arg(c.codigo()).arg(c.linha).arg(c.coluna);
    lblNaoDesenhados->setText(tr("Comandos não desenhados: %1").arg(naoDesenhados.join(QStringLiteral(", "))));
    // Set again for each label, since a label with such commands may be followed by one without
    // them.
    lblNaoDesenhados->setVisible(!naoDesenhados.isEmpty());
    lblRecusados->setText(tr("Campos recusados pela impressora: %1").arg(m_desenho.falhas.join(QStringLiteral("; "))));

    lblRecusados->setVisible(!m_desenho.falhas.isEmpty());

    // The ends of the list switch the buttons off: with 3 labels, index 0 has no previous one, and
    // at index 2 the test 3 < 3 fails, so there is no next.
    btnAnterior->setEnabled(indice > 0);
    btnProxima->setEnabled(indice + 1 < m_previa.etiquetas.size());
}

} // namespace zorla

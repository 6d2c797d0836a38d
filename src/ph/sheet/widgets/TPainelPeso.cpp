/*
 * Lays out the weight display as two stacked pages, a notice and a row of three boxes, and fills
 * them from a display state that arrives as finished text. The constructor fixes the sizes from
 * font metrics, before any weight is known, so mostrar() only swaps texts and picks the page. The
 * two are tied by the page order: the notice is added first and has index 0, the boxes index 1.
 */
#include "ph/sheet/widgets/TPainelPeso.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace zorla {

TPainelPeso::TPainelPeso(QWidget *parent)
    : QStackedWidget(parent)
{
    // The weight display is read from the hook, metres away: gross, tare and net each in a box of
    // its own, in digits about a centimetre high, each box as wide as the widest weight it can
    // show (sign, four whole digits, three decimals), so that nothing moves while the load swings.
    setObjectName(QStringLiteral("pnlPeso"));
    // The boxes are selected by the property caixaPeso and not by class alone: QLabel derives from
    // QFrame, so a plain QFrame rule would draw the border round the labels too.
    setStyleSheet(QStringLiteral(
        "QStackedWidget#pnlPeso, QWidget#pnlPesos { background: black; }"
        " QLabel { color: #00ff00; background: black; }"
        " QFrame[caixaPeso=\"true\"] { background: black; border: 2px solid #00a000; border-radius: 4px; }"));
    lblPesagemDesativada = new QLabel(this);
    lblPesagemDesativada->setObjectName(QStringLiteral("lblPesagemDesativada"));
    lblPesagemDesativada->setAlignment(Qt::AlignCenter);
    QFont fonteDesativada = lblPesagemDesativada->font();
    fonteDesativada.setPointSize(28);
    fonteDesativada.setBold(true);
    lblPesagemDesativada->setFont(fonteDesativada);
    addWidget(lblPesagemDesativada);
    auto *pesos = new QWidget(this);
    pesos->setObjectName(QStringLiteral("pnlPesos"));
    auto *lp = new QHBoxLayout(pesos);
    lp->setContentsMargins(8, 6, 8, 6);
    lp->setSpacing(24);
    QFont fonteRotulo = pesos->font();
    fonteRotulo.setPointSize(14);
    fonteRotulo.setBold(true);
    QFont fonteValor = pesos->font();
    fonteValor.setPointSize(40);
    fonteValor.setBold(true);
    const QFontMetrics medidaValor(fonteValor);
    QLocale local;
    // Digit grouping is left out, so the sample measured is nine characters long, "-8888.888" with
    // the locale's decimal sign.
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    const QString maisLargo = QStringLiteral("-") + local.toString(8888.888, 'f', 3);
    // The width of one more "0" is added as slack beside the sample.
    const int larguraValor = medidaValor.horizontalAdvance(maisLargo) + medidaValor.horizontalAdvance(QLatin1Char('0'));
    // Builds one box and hands its two labels back through the pointer references, which are the
    // class's members. Boxes stand from left to right in the order of the calls.
    auto caixaPeso = [&](const QString &nome, const QString &nomeValor, QLabel *&rotuloCaixa, QLabel *&valor) {
        auto *caixa = new QFrame(pesos);
        caixa->setObjectName(QStringLiteral("caixa") + nome);
        caixa->setProperty("caixaPeso", true);
        auto *lc = new QVBoxLayout(caixa);
        lc->setContentsMargins(10, 4, 10, 4);
        lc->setSpacing(0);
        rotuloCaixa = new QLabel(caixa);
        rotuloCaixa->setObjectName(QStringLiteral("lblRotulo") + nome);
        rotuloCaixa->setFont(fonteRotulo);
        rotuloCaixa->setAlignment(Qt::AlignCenter);
        // The caption is still empty here; a fixed height makes the box count it in full when the
        // panel's height is taken below.
        rotuloCaixa->setFixedHeight(QFontMetrics(fonteRotulo).height());
        valor = new QLabel(caixa);
        valor->setObjectName(nomeValor);
        valor->setFont(fonteValor);
        // Right alignment keeps the decimals in place when the number of whole digits changes.
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFixedSize(larguraValor, medidaValor.height());
        lc->addWidget(rotuloCaixa);
        lc->addWidget(valor);
        lp->addWidget(caixa);
    };
    lp->addStretch(1);
    caixaPeso(tr("Bruto"), QStringLiteral("lblPesoBruto"), lblRotuloBruto, lblPesoBruto);
    caixaPeso(tr("Tara"), QStringLiteral("lblTara"), lblRotuloTara, lblTara);
    caixaPeso(tr("Liquido"), QStringLiteral("lblPesoLiquido"), lblRotuloLiquido, lblPesoLiquido);
    lp->addStretch(1);
    addWidget(pesos);
    // The height comes from the page with the boxes and holds for both pages, so switching to the
    // notice does not shift the widgets around the panel.
    setFixedHeight(pesos->sizeHint().height());
}

// Shows one display state. The texts of the boxes are set even while the notice is up, so the page
// holds current values when it comes back.
void TPainelPeso::mostrar(const TCapturaPesagem::Exibicao &e)
{
    lblPesagemDesativada->setText(e.pesagemDesativada ? tr("Pesagem Desativada") : QString());
    setCurrentIndex(e.pesagemDesativada ? 0 : 1);
    lblRotuloBruto->setText(e.rotuloBruto);
    lblRotuloTara->setText(e.rotuloTara);
    lblRotuloLiquido->setText(e.rotuloLiquido);
    lblPesoBruto->setText(e.valorBruto);
    lblTara->setText(e.valorTara);
    lblPesoLiquido->setText(e.valorLiquido);
}

} // namespace zorla

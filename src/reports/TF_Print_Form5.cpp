#include "reports/TF_Print_Form5.h"

#include "errors/Guard.h"
#include "forms/BarraFerramentas.h"
#include "forms/NavegacaoEnter.h"
#include "forms/PreviaTeclado.h"
#include "reports/ImpressaoRelatorio.h"
#include "reports/Relatorio.h"
#include "reports/TF_Preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QToolButton>

namespace zorla {

TF_Print_Form5::TF_Print_Form5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(tr("Relatorio"));
    B_Visualiza = barra().botao(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibir o relatório em vídeo"));
    B_Imprime = barra().botao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    B_Exportar = barra().botao(QStringLiteral("B_Exportar"), tr("E&xportar"), tr("Exportar"));
    B_Envia = barra().botao(QStringLiteral("B_Envia"), tr("&Envia"), tr("Enviar E-mail"));
    B_Sair = barra().botao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    barra().fim();
    B_Exportar->hide();
    B_Envia->hide();

    connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                   [this](bool) { cliqueProtegido(B_Visualiza, &TF_Print_Form5::B_VisualizaClick); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this,
                   [this](bool) { cliqueProtegido(B_Imprime, &TF_Print_Form5::B_ImprimeClick); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    m_previa = new PreviaTeclado(this, [this](QKeyEvent *e, QWidget *t) { return previaTecla(e, t); });
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::cliqueProtegido(QToolButton *botao, void (TF_Print_Form5::*handler)(QObject *))
{
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Libera
    {
        bool &marca;
        ~Libera() { marca = false; }
    } libera{BotaoClicado};
    (this->*handler)(botao);
}

void TF_Print_Form5::B_SairClick()
{
    close();
}

bool TF_Print_Form5::previaTecla(QKeyEvent *event, QWidget *)
{
    if (!NavegacaoEnter::ehEnter(event))
        return false;
    return NavegacaoEnter::tratar(this, QApplication::focusWidget(), NavegacaoEnter::Regra::Detalhe);
}

void TF_Print_Form5::Preview(QObject *, Relatorio &Report)
{
    TF_Preview previa(this);
    previa.Execute(Report);
}

int TF_Print_Form5::Imprimir(Relatorio &Report)
{
    if (m_impressora)
        return ImpressaoRelatorio::imprimir(Report, *m_impressora);
    std::unique_ptr<QPrinter> impressora = ImpressaoRelatorio::novaImpressora();
    return ImpressaoRelatorio::imprimir(Report, *impressora);
}

bool TF_Print_Form5::B_ConfiguraClick()
{
    std::unique_ptr<QPrinter> impressora = m_impressora ? std::move(m_impressora) : ImpressaoRelatorio::novaImpressora();
    const bool ok = ImpressaoRelatorio::configurar(*impressora, this);
    m_impressora = std::move(impressora);
    return ok;
}

} // namespace zorla

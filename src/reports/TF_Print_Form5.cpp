/*
 * Supplies report dialogs with guarded view and print buttons and with the operations their
 * handlers can call: preview, printing, printer setup and export. A click passes through
 * cliqueProtegido to the descendant's override, which chooses the report and the operation.
 * B_ConfiguraClick leaves its printer in m_impressora, and later calls to Imprimir use it. Exports
 * to PDF are written to a temporary file first, while spreadsheets are left to ExportacaoPlanilha.
 */
#include "reports/TF_Print_Form5.h"

#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/templates/BarraFerramentas.h"
#include "forms/templates/NavegacaoEnter.h"
#include "forms/templates/PreviaTeclado.h"
#include "reports/ArquivoDestino.h"
#include "reports/ExportacaoPlanilha.h"
#include "reports/ImpressaoRelatorio.h"
#include "reports/Relatorio.h"
#include "reports/TF_Preview.h"
#include "reports/TF_RelatorioExportar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPdfWriter>
#include <QUrl>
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

    // The member pointer names this class's method, but calling a virtual method through it still
    // reaches the descendant's override.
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
    // Clicking a tool button does not normally take the focus, so the pending edit is ended by
    // hand. Only a control of this window is touched.
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Releasing the flag in a destructor covers a handler that throws as well as one that returns;
    // otherwise the buttons would stay dead after the first failure.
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

// Keys other than Enter are reported as not handled and continue normally. For Enter, the answer
// is whatever the navigation rule returns.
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
    // The configured printer is kept after printing, so its settings apply to later prints from
    // this dialog too. Without one, a new printer is made for this call alone.
    if (m_impressora)
        return ImpressaoRelatorio::imprimir(Report, *m_impressora);
    std::unique_ptr<QPrinter> impressora = ImpressaoRelatorio::novaImpressora();
    return ImpressaoRelatorio::imprimir(Report, *impressora);
}

bool TF_Print_Form5::B_ConfiguraClick()
{
    // Ownership moves to a local variable while the dialog is open and returns afterwards, also
    // when the user cancels. Reusing the earlier printer makes the dialog start from the previous
    // choices. If configurar throws, m_impressora stays empty and the next use starts with a new
    // printer.
    std::unique_ptr<QPrinter> impressora = m_impressora ? std::move(m_impressora) : ImpressaoRelatorio::novaImpressora();
    const bool ok = ImpressaoRelatorio::configurar(*impressora, this);
    m_impressora = std::move(impressora);
    return ok;
}

bool TF_Print_Form5::podeGravar(const QString &caminho)
{
    if (!QFileInfo::exists(caminho))
        return true;
    Dialogs::Request pergunta;
    pergunta.kind = Dialogs::Kind::Warning;
    pergunta.text = tr("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    pergunta.buttons = Dialogs::Buttons::YesNo;
    // With No as the default, pressing Enter by reflex keeps the existing file.
    pergunta.defaultAnswer = Dialogs::Answer::No;
    return Dialogs::show(pergunta) == Dialogs::Answer::Yes;
}

void TF_Print_Form5::exportar_pdf(Relatorio &relatorio, const QString &arquivo)
{
    if (!podeGravar(arquivo))
        return;
    {
        ArquivoDestino destino(arquivo);
        if (!destino.preparado())
            throw Falha(tr("Não foi possível gravar o arquivo %1: %2").arg(arquivo, destino.erro()));
        int paginas = 0;
        {
            // The writer lives in its own block because its destructor finishes the PDF. The
            // temporary file must be complete and closed before concluir puts it in place.
            QPdfWriter pdf(destino.temporario());
            pdf.setResolution(300);
            pdf.setCreator(QStringLiteral("ZORLA - Sistemas Corporativos"));
            pdf.setTitle(relatorio.nomeDocumento());
            pdf.setPageLayout(relatorio.layoutPagina());
            paginas = relatorio.imprimir(pdf);
        }
        // A report that printed no pages counts as a failure, and leaving before concluir means
        // the destination is not replaced by an empty document.
        if (paginas <= 0)
            throw Falha(tr("Não foi possível gravar o arquivo %1.").arg(arquivo));
        if (!destino.concluir())
            throw Falha(tr("Não foi possível gravar o arquivo %1: %2").arg(arquivo, destino.erro()));
    }
    Dialogs::information(tr("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_excel2(DataSet &Q_Registro, const QString &arquivo)
{
    try {
        ExportacaoPlanilha::gravarTipada(Q_Registro, arquivo);
    } catch (...) {
        // An exception of any type ends here as this one message; the caller gets a normal return
        // and the question about opening the file is skipped.
        Dialogs::information(tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."));
        return;
    }
    Dialogs::Request pergunta;
    pergunta.kind = Dialogs::Kind::Confirmation;
    pergunta.caption = tr(".:: Processo Concluído ::.");
    pergunta.text = tr("Exportação concluída! \r\nDeseja visualizar a planilha?");
    pergunta.buttons = Dialogs::Buttons::YesNo;
    pergunta.defaultAnswer = Dialogs::Answer::Yes;
    if (Dialogs::show(pergunta) != Dialogs::Answer::Yes)
        return;
    // The desktop's own spreadsheet application, whichever is registered for the file type.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath())))
        Dialogs::warning(tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
                            "softwares estão instalado!"),
                         tr(".:: Advertência ::."));
}

void TF_Print_Form5::exportar_excel(DataSet &Q_Registro, const QString &arquivo, int NumeroTotalColunas)
{
    if (!podeGravar(arquivo))
        return;
    {
        // The wait cursor is removed by the destructor, even if the export throws. The block
        // closes before the success message, so the user answers it with the normal cursor.
        struct CursorEspera
        {
            CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~CursorEspera() { QApplication::restoreOverrideCursor(); }
        } cursor;
        ExportacaoPlanilha::gravarPorTexto(Q_Registro, arquivo, NumeroTotalColunas);
    }
    Dialogs::information(tr("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_relatorio(DataSet *Q_Registro, Relatorio *relatorio, int NumeroTotalColunas)
{
    TF_RelatorioExportar dialogo(this);
    // Both pointers are only lent to the dialog, which is gone when this returns. Either may be
    // null, since the dialog checks just the one its chosen format needs.
    dialogo.Q_Registro = Q_Registro;
    dialogo.ppRelatorio = relatorio;
    dialogo.NumeroTotalColunas = NumeroTotalColunas;
    ExecucaoModal::executar(dialogo);
}

} // namespace zorla

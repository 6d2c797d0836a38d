/*
 * Prints a Relatorio on a CUPS queue. novaImpressora() picks a queue and builds the QPrinter,
 * configurar() lets the user change it in the dialog, and imprimir() applies the report's layout
 * and paints it. The queue name in ImpressoraAtual links separate prints: the first step reads it
 * and an accepted dialog replaces it.
 */
#include "reports/ImpressaoRelatorio.h"

#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "labels/FilaImpressao.h"
#include "log/Log.h"
#include "reports/ImpressoraAtual.h"
#include "reports/Relatorio.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace zorla {

namespace {
QString tr(const char *texto)
{
    return QCoreApplication::translate("zorla::ImpressaoRelatorio", texto);
}
} // namespace

// A sheet comes out the same whichever way it was printed (the dialog's "&Imprime" straight to the
// printer, or the preview's after the printer dialog): in the colour mode the printer itself
// takes by default.
void ImpressaoRelatorio::usarCorPadrao(QPrinter &impressora)
{
    // PDF output, or a printer without a name, has no queue to ask, so its colour mode stays as it
    // is.
    if (impressora.outputFormat() != QPrinter::NativeFormat || impressora.printerName().isEmpty())
        return;
    const QPrinterInfo info = QPrinterInfo::printerInfo(impressora.printerName());
    if (!info.isNull())
        impressora.setColorMode(info.defaultColorMode());
}

std::unique_ptr<QPrinter> ImpressaoRelatorio::novaImpressora()
{
    QPrinterInfo info;
    const QString atual = ImpressoraAtual::nome();
    // Each fallback runs only while info is still null: the current printer, then the system
    // default, then the first queue listed.
    if (!atual.isEmpty())
        info = QPrinterInfo::printerInfo(atual);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
        if (todas.isEmpty())
            throw Falha(tr("Nenhuma impressora padrão instalada."));
        info = todas.first();
    }
    auto impressora = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    usarCorPadrao(*impressora);
    return impressora;
}

bool ImpressaoRelatorio::configurar(QPrinter &impressora, QWidget *parent)
{
    QPrintDialog dialogo(&impressora, parent);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The page count is known only after painting, so the dialog gets a wide range instead of the
    // real last page.
    dialogo.setMinMax(1, 9999);
    if (ExecucaoModal::executar(dialogo) != QDialog::Accepted)
        return false;
    if (impressora.outputFormat() == QPrinter::NativeFormat && !impressora.printerName().isEmpty())
        ImpressoraAtual::definir(impressora.printerName());
    return true;
}

int ImpressaoRelatorio::imprimir(Relatorio &relatorio, QPrinter &impressora)
{
    impressora.setPageLayout(relatorio.layoutPagina());
    impressora.setDocName(relatorio.nomeDocumento());
    // Repeated here because the dialog may have switched to another printer since
    // novaImpressora().
    usarCorPadrao(impressora);
    const int paginas = relatorio.imprimir(impressora);
    // Zero also covers a page range beyond the report's end, such as pages 5 to 6 of a three-page
    // report.
    if (paginas <= 0) {
        qCWarning(logPrinters).noquote() << "report" << relatorio.nomeDocumento() << "not printed on"
                                         << impressora.printerName();
        throw Falha(tr("Não foi possível imprimir o relatório."));
    }
    // Queued, yet nothing prints while the queue is stopped: the user is told it waits there.
    QString motivos;
    // Checked after painting, so a stopped queue leads to a warning and the page count is still
    // returned.
    if (impressora.outputFormat() == QPrinter::NativeFormat && !impressora.printerName().isEmpty()
        && FilaImpressao::parada(impressora.printerName(), &motivos)) {
        qCWarning(logPrinters).noquote() << "report printer" << impressora.printerName()
                                         << ": queue stopped, the job waits in it (" << motivos << ")";
        Dialogs::warning(FilaImpressao::mensagemFilaParada(impressora.printerName(), true));
    }
    return paginas;
}

} // namespace zorla

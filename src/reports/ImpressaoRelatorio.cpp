#include "reports/ImpressaoRelatorio.h"

#include "errors/Guard.h"
#include "dialogs/ExecucaoModal.h"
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

std::unique_ptr<QPrinter> ImpressaoRelatorio::novaImpressora()
{
    QPrinterInfo info;
    const QString atual = ImpressoraAtual::nome();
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
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

bool ImpressaoRelatorio::configurar(QPrinter &impressora, QWidget *parent)
{
    QPrintDialog dialogo(&impressora, parent);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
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
    const int paginas = relatorio.imprimir(impressora);
    if (paginas <= 0)
        throw Falha(tr("Não foi possível imprimir o relatório."));
    return paginas;
}

} // namespace zorla

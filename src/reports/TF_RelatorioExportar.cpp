/*
 * Asks for a format and a path and passes the caller's records or report to the matching export.
 * The export routines belong to TF_Print_Form5, so an instance of it is created as a child just to
 * call them. The caller must set Q_Registro, ppRelatorio or both before running the dialog,
 * because B_LocalizaClick throws when the one it needs is null.
 */
#include "reports/TF_RelatorioExportar.h"

#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "reports/TF_Print_Form5.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace zorla {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent)
    : TF_Consult_Form5(parent)
    , m_exportacao(new TF_Print_Form5(this))
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(tr("Exportar"));
    // The inherited search button becomes the save button, which is why the export sits in
    // B_LocalizaClick.
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
    B_Localiza->setStatusTip(tr("Salvar"));

    auto *lFormato = new QLabel(tr("Formato"), Panel_Client);
    cxComboFormaExportar = new QComboBox(Panel_Client);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // B_LocalizaClick compares the text "PDF" and treats any other item as a spreadsheet. The
    // names are left untranslated so that the comparison holds in every language.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    lFormato->setBuddy(cxComboFormaExportar);
    auto *lCaminho = new QLabel(tr("Caminho"), Panel_Client);
    caminho = new QLineEdit(Panel_Client);
    caminho->setObjectName(QStringLiteral("caminho"));
    lCaminho->setBuddy(caminho);
    b_arquivo = new QToolButton(Panel_Client);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    b_arquivo->setFocusPolicy(Qt::NoFocus);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // The overwrite question is the export's own.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);

    auto *g = new QGridLayout(Panel_Client);
    g->setContentsMargins(12, 12, 12, 12);
    g->addWidget(lFormato, 0, 0);
    g->addWidget(cxComboFormaExportar, 0, 1, 1, 2);
    g->addWidget(lCaminho, 1, 0);
    g->addWidget(caminho, 1, 1);
    g->addWidget(b_arquivo, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    resize(520, 170);

    connectGuarded(b_arquivo, &QToolButton::clicked, this, [this](bool) { escolherArquivo(); });
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::showEvent(QShowEvent *event)
{
    TF_Consult_Form5::showEvent(event);
    // Each opening starts with Excel selected, but restoring a minimised window keeps the user's
    // choice.
    if (!event->spontaneous())
        cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::escolherArquivo()
{
    // The file dialog starts from the path already typed. Cancelling it leaves that text
    // unchanged.
    if (!caminho->text().isEmpty())
        SaveDialog1->selectFile(caminho->text());
    if (ExecucaoModal::executar(*SaveDialog1) != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    caminho->setText(SaveDialog1->selectedFiles().constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    // Spaces around the path are dropped, so a path of only spaces counts as missing: the user is
    // told, the focus goes to the field and the dialog stays open.
    const QString arquivo = caminho->text().trimmed();
    if (arquivo.isEmpty()) {
        Dialogs::information(tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        // Only the source for the chosen format is checked, so a caller with a report but no
        // records can still export a PDF.
        if (!ppRelatorio)
            throw Falha(tr("Não há relatório para exportar."));
        m_exportacao->exportar_pdf(*ppRelatorio, arquivo + QStringLiteral(".pdf"));
    } else {
        if (!Q_Registro)
            throw Falha(tr("Não há dados para exportar."));
        m_exportacao->exportar_excel2(*Q_Registro, arquivo);
    }
}

} // namespace zorla

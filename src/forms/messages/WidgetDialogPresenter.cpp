/*
 * Turns each request of the dialog facade into a window and its result back into an Answer.
 * install() hands present() to Dialogs, which can call it from then on. Floor and failure messages
 * leave through their own windows near the top of present(); the other kinds go on to one
 * QMessageBox, set up from the kind, the buttons and the default answer.
 */
#include "forms/messages/WidgetDialogPresenter.h"

#include "errors/TF_Erro.h"
#include "forms/messages/TF_MensagemPadrao.h"

#include <QApplication>
#include <QMessageBox>

namespace zorla {

namespace {

QMessageBox::StandardButton toButton(Dialogs::Answer a)
{
    switch (a) {
    case Dialogs::Answer::Yes:
        return QMessageBox::Yes;
    case Dialogs::Answer::No:
        return QMessageBox::No;
    case Dialogs::Answer::Cancel:
        return QMessageBox::Cancel;
    case Dialogs::Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Codes other than Yes, No and Cancel count as Ok, so a result that matches no button still gives
// an answer.
Dialogs::Answer fromButton(int b)
{
    switch (b) {
    case QMessageBox::Yes:
        return Dialogs::Answer::Yes;
    case QMessageBox::No:
        return Dialogs::Answer::No;
    case QMessageBox::Cancel:
        return Dialogs::Answer::Cancel;
    default:
        return Dialogs::Answer::Ok;
    }
}

} // namespace

void WidgetDialogPresenter::install()
{
    Dialogs::setPresenter(&WidgetDialogPresenter::present);
}

Dialogs::Answer WidgetDialogPresenter::present(const Dialogs::Request &r)
{
    // A modal window comes first, since a box parented to a window it blocks could end up behind
    // it. Both calls can return null, and the box then has no parent.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();

    if (r.kind == Dialogs::Kind::FloorMessage) {
        const int res = executarMensagemPadrao(r.text, r.fontSize, r.errorSound, parent);
        // 6 is Yes and 7 is No; the rest is Ok, including the 0 that Esc leaves.
        return res == 6 ? Dialogs::Answer::Yes : res == 7 ? Dialogs::Answer::No : Dialogs::Answer::Ok;
    }

    if (r.kind == Dialogs::Kind::FailureMessage) {
        // The text and caption of the request are not used here; the shared TF_Erro window shows
        // its own content.
        TF_Erro::instancia()->exibir();
        return Dialogs::Answer::Ok;
    }

    QMessageBox box(parent);
    box.setText(r.text);
    QString caption = r.caption;
    switch (r.kind) {
    case Dialogs::Kind::Information:
        box.setIcon(QMessageBox::Information);
        // The request's own caption wins, and the default is used only when it is empty. This
        // class is no QObject and has no tr(), so the translation context is spelled out.
        if (caption.isEmpty())
            caption = QCoreApplication::translate("zorla::WidgetDialogPresenter", "Informação");
        break;
    case Dialogs::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        if (caption.isEmpty())
            caption = QCoreApplication::translate("zorla::WidgetDialogPresenter", "Aviso");
        break;
    case Dialogs::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        if (caption.isEmpty())
            caption = QCoreApplication::translate("zorla::WidgetDialogPresenter", "Erro");
        break;
    case Dialogs::Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        if (caption.isEmpty())
            caption = QCoreApplication::translate("zorla::WidgetDialogPresenter", "Confirmação");
        break;
    // Both kinds have returned above; they are listed so the switch names every kind it can meet.
    case Dialogs::Kind::FloorMessage:
    case Dialogs::Kind::FailureMessage:
        break;
    }
    box.setWindowTitle(caption);
    switch (r.buttons) {
    case Dialogs::Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Dialogs::Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Dialogs::Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // This must follow setStandardButtons: QMessageBox ignores a default button that it does not
    // contain yet.
    box.setDefaultButton(toButton(r.defaultAnswer));
    const int res = box.exec();
    // Esc on a Yes/No box closes it without a button: that is a No.
    if (r.buttons == Dialogs::Buttons::YesNo && res != QMessageBox::Yes)
        return Dialogs::Answer::No;
    return fromButton(res);
}

} // namespace zorla

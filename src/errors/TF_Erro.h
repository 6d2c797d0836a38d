#pragma once

#include <functional>

#include "errors/Guard.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace zorla {

// The message window of unhandled failures. One instance for the module's life (instancia(),
// freed by liberar() at LibExit), reused for every failure: Translate asks the ERP for the user's
// text, shows it, and keeps the raw text for "Copiar informações técnicas". Failures of the
// online accounting ("CTB_ONLINE") take the inconsistency screen instead.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    static TF_Erro *instancia();
    static void liberar();

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;

    QString sMensagemTecnica;

    // The application's failure event. Failures of the ERP's message query or of the accounting
    // blocks propagate. sMensagemTecnica keeps the raw text with the server's fields.
    void Translate(const DescricaoFalha &falha);
    // A failure known only by its text (raised by the module itself).
    void Translate(const QString &textoBruto) { Translate(DescricaoFalha(textoBruto)); }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    // Shows the window modally with the current message (the dialog facade's presenter calls it).
    int exibir();

    // The accounting inconsistencies screen lives in a room above this one and installs itself
    // here; it gets the error window's active modal parent and runs modally.
    using TelaInconsistencias = std::function<void(QWidget *parent)>;
    static void setTelaInconsistencias(TelaInconsistencias tela);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The window is made when the module loads, before the shell's hand-over names the language:
    // its captions follow each change of language.
    void changeEvent(QEvent *event) override;



private:
    void traduzir();
    void contabilizacaoOnline(const QString &detalhe);

};

} // namespace zorla

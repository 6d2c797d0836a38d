#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QFrame;

namespace zorla {

// The message strip with Sim / OK / Não answers and the error sound. The caller sets the message
// (setMensagem), hides the buttons it does not want, runs exec() and reads `resultado`.
class TF_ImpressaoEtiquetasMensagem : public QDialog
{
    Q_OBJECT
public:
    // The answers as the callers compare them.
    enum { Sim = 6, Nao = 7, Ok = 1 };

    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);

    void setMensagem(const QString &texto);
    QString mensagem() const;

    QFrame *Panel1 = nullptr;
    QLabel *lblPanel = nullptr; // the panel's caption: the message
    QLabel *Label1 = nullptr;   // word-wrapped line at the top of the panel
    QPushButton *SpeedButton2 = nullptr; // &Sim
    QPushButton *SpeedButton1 = nullptr; // &OK
    QPushButton *SpeedButton3 = nullptr; // &Não
    QMenu *PopupMenu1 = nullptr;

    int resultado = 0;
    bool montagem_pallet = false;

    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();

public slots:
    void reject() override; // Esc is "&Não"

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace zorla

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

namespace zorla {

// The floor message window itself. Opened through mostrarMensagemPadrao (via the dialog facade);
// stays above every window of the station, modal screens included.
class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    void setTamanhoFonte(int pontos);

    QLabel *lblMsg = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnNao = nullptr;
    QFrame *Panel1 = nullptr;
    bool DisparaSomErro = false;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the window modally for one use and releases it; answer Ok, Yes or No.
int executarMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSom, QWidget *parent = nullptr);

} // namespace zorla

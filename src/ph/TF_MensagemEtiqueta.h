#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zorla {

class Connection;

// "Mensagem": the printer port of a label print and, for the pH sheet's second copy, the pieces
// and halves to print. OK on the sheet's dialog refuses an empty piece or half choice and
// otherwise writes the choice under the IN-list keys 1 to 3 (EtiquetaCarcaca::gravarEscolha), in
// the session's transaction, started here when none is open: the command that opened the dialog
// prints with the choice and commits it, so its label jobs still read it after it has ended.
class TF_MensagemEtiqueta : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MensagemEtiqueta(Connection &conexao, QWidget *parent = nullptr);

    // The pieces and halves are offered (the pH sheet's second copy).
    bool p_DigitacaoPH = false;

    void setMensagem(const QString &texto);
    QString mensagem() const;
    // The port chosen with OK.
    QString porta;

    // The port list's names, in order: each reaches its printer through the station's device map
    // (or the spooler's text device, "TSPRN").
    static QStringList portas();

    QFrame *Panel1 = nullptr;
    QLabel *lblMensagem = nullptr;
    QComboBox *cmbPorta = nullptr;
    QFrame *pnlPecasBandas = nullptr;
    QCheckBox *chkTraseiro = nullptr;
    QCheckBox *chkDianteiro = nullptr;
    QCheckBox *chkPontaAgulha = nullptr;
    QCheckBox *chkBandaA = nullptr;
    QCheckBox *chkBandaB = nullptr;
    QPushButton *btnOk = nullptr; // "&OK"

    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Connection &m_conexao;
};

} // namespace zorla

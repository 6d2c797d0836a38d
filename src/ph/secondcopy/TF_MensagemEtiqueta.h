#pragma once

#include "labels/carcaca/EtiquetaCarcaca.h"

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
// otherwise keeps the choice (escolha) for the command that opened the dialog, which writes it
// under the IN-list keys 1 to 3 in its own transaction and hands it to each of its prints.
//
// "&Visualizar" (also F9) shows the labels of one half as they will print with the choice as it
// stands, for a company whose carcass layout is ZPL; it writes nothing.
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
    // The pieces and halves chosen with OK (the pH sheet's second copy): its prints carry them.
    EtiquetaCarcaca::Escolha escolha;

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
    QPushButton *btnVisualizar = nullptr; // "&Visualizar": shown only when there is a preview

    // The half whose labels "Visualizar" shows, and the company whose cattle parameters name the
    // layout; the button shows only when that layout is new format (ZPL).
    void setPrevia(const QVariant &codigoEmpresa, const EtiquetaCarcaca::Metade &metade);

    void btnOkClick();
    void btnVisualizarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The pieces ticked (in IN-list order), or false after telling the user what is missing.
    bool escolhaValida(QList<int> *pecas);
    EtiquetaCarcaca::Escolha escolhaAtual(const QList<int> &pecas) const;

    Connection &m_conexao;
    bool m_temPrevia = false;
    QVariant m_empresaPrevia;
    EtiquetaCarcaca::Metade m_metadePrevia;
};

} // namespace zorla

#pragma once

#include "ph/rfid/TVinculoTagRfid.h"

#include "devices/TParametrizacaoPeriferico.h"
#include "forms/templates/TFilter5.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zorla {

class ComDataPacket;
class ComPort;
class Connection;
class TContextoFolha;
class TLeitorDialogo;
class TSemafaro;

// "Digitacao PH Detalhe RFID": a tag read at the station is linked to no carcass; the operator
// links it by reading or typing the label of the half on that hook. A valid label links the tag
// (moving the half's link from another tag when it had one), turns the signal light green and
// closes the dialog as OK does; a quartered half refuses the link and the label is read again.
//
// With a serial reader the dialog reads it itself, on the port the sheet closed for it; it is
// closed again when the dialog closes. Codes that arrive while a message is up are not taken.
class TF_DigitacaoPHDetalheRFID : public TFilter5
{
    Q_OBJECT
public:
    TF_DigitacaoPHDetalheRFID(Connection &conexao, const TParametrizacaoPeriferico &estacao, TSemafaro &semaforo,
                              int codigoEmpresa, const QString &tag, QWidget *parent = nullptr);

    // The dialog for the sheet's tag; true when left with OK.
    static bool executar(TContextoFolha &folha, const QString &tag);

    // 1: the operator confirmed (OK, or a label that linked the tag); 0: left with "&Sair".
    int v_ClicouEm = 0;

    // A label code from the dialog's reader.
    void codigoLido(const QString &texto);
    // Leaving the label field.
    void sairCodigo();

    void OKClick() override;
    void CancelaClick() override;
    void done(int resultado) override;

    // --- Components ------------------------------------------------------------------------------
    QLabel *lblTag = nullptr;
    QLabel *lblInstrucao = nullptr;
    QLineEdit *edtCodigoBarra = nullptr;
    QGroupBox *grpCarcaca = nullptr;
    QLineEdit *edtLote = nullptr;
    QLineEdit *edtSequencia = nullptr;
    QLineEdit *edtDataAbate = nullptr;
    QLineEdit *edtBanda = nullptr;
    // The dialog's reader (owned by m_leitor).
    ComPort *ComPortLeitor = nullptr;
    ComDataPacket *DataPacketLeitor = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void montarTela();
    void limparCarcaca();
    // Reads one label code, trimmed: true when it linked the tag (the dialog is then closed).
    bool lerCodigo(const QString &texto);
    void mensagem(const QString &texto);

    TVinculoTagRfid m_vinculo;
    TLeitorDialogo *m_leitor = nullptr;
    TSemafaro &m_semaforo;
    int m_codigoEmpresa;
    QString m_tag;
    QString m_lido;     // the code last read, so leaving the field does not read it twice
    bool m_mostrado = false;
    int m_ocupado = 0;
};

} // namespace zorla

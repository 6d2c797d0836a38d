#pragma once

#include "ph/corrections/TEstornoPesagem.h"

#include "devices/TParametrizacaoPeriferico.h"
#include "forms/templates/TFilter5.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zorla {

class ComDataPacket;
class ComPort;
class Connection;
class TContextoFolha;
class TF_ImpressaoEtiquetasMensagem;
class TLeitorDialogo;

// "Estorno Pesagem": the operator picks the half to reverse (the last one this user weighed in
// the chamber opening, or a label typed, or scanned by the station's reader), sees its label and
// confirms. The rules and the reversal are TEstornoPesagem's; this window chooses and shows.
//
// With a serial reader the dialog reads it itself, on the port the sheet closed for it; it is
// closed again when the dialog closes. A scanned code picks that label whichever way of entry is
// chosen, so what is reversed is what the operator scanned. Codes that arrive while a message or
// the question is up are not taken: messages never stack.
class TF_DigitacaoPHDetalheEstorno : public TFilter5
{
    Q_OBJECT
public:
    TF_DigitacaoPHDetalheEstorno(Connection &conexao, const TParametrizacaoPeriferico &estacao,
                                 QWidget *parent = nullptr);

    // The sheet's "F2-&E&storno": the dialog on the sheet's chamber opening, order and rows.
    static void executar(TContextoFolha &folha);

    TEstornoPesagem &estorno() { return m_estorno; }
    // The half that OK reverses: 0 until a label is shown.
    qlonglong idRegistroAbate() const { return m_etiqueta.encontrada ? m_etiqueta.idRegistroAbate : 0; }
    int banda() const { return m_etiqueta.encontrada ? m_etiqueta.banda : 0; }

    // "Forma de Entrada" and the two options.
    void escolherLeitor();
    void escolherManual();
    void escolherUltimaPesagem();
    void escolherEtiqueta();
    // Leaving the label field or its search button (typed labels only).
    void sairEtiqueta();
    // A code from the dialog's reader.
    void codigoLido(const QString &texto);

    void OKClick() override;
    void done(int resultado) override;

    // --- Components (object names as on the original screen) ------------------------------------
    QToolButton *btnConfigurar = nullptr;   // "<F8> Con&figurar": does nothing, so never shown
    QGroupBox *grpFormaEntrada = nullptr;
    QRadioButton *rbLeitor = nullptr;
    QRadioButton *rbManual = nullptr;
    QRadioButton *rbUltimaPesagem = nullptr;
    QRadioButton *rbEtiqueta = nullptr;
    QLineEdit *edtEtiqueta = nullptr;
    QToolButton *btnPesquisarEtiqueta = nullptr;
    QGroupBox *grpDetalhes = nullptr;
    QLineEdit *edtProduto = nullptr;
    QLineEdit *edtDataProducao = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QLineEdit *edtNumeroSerie = nullptr;
    QLineEdit *edtPesoBruto = nullptr;
    QLineEdit *edtTara = nullptr;
    QLineEdit *edtPesoLiquido = nullptr;
    QLineEdit *edtLote = nullptr;
    QLineEdit *edtUsuario = nullptr;
    // The label message window, created with the dialog for its messages.
    TF_ImpressaoEtiquetasMensagem *frmMensagem = nullptr;
    // The dialog's reader (owned by m_leitor).
    ComPort *ComPortLeitor = nullptr;
    ComDataPacket *DataPacketLeitor = nullptr;

protected:
    bool previaTecla(QKeyEvent *event, QWidget *target) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Entrada { Leitor, Manual };

    void montarTela();
    void aoMostrar();
    void marcar(QRadioButton *botao);
    void pintarFormaEntrada(QRadioButton *focado);
    void campoEtiqueta(bool editavel, bool branco);
    void limparDetalhes();
    void buscarUltimaPesagem();
    void lerEtiqueta(const QString &texto);
    void mostrarEtiqueta(qlonglong idRegistroAbate, int banda);
    void mensagemEtiqueta(const QString &texto);

    TEstornoPesagem m_estorno;
    TParametrizacaoPeriferico m_estacao;
    TLeitorDialogo *m_leitor = nullptr;
    TEstornoPesagem::Etiqueta m_etiqueta;
    Entrada m_entrada = Entrada::Manual;
    QButtonGroup *m_opcoes = nullptr;
    bool m_mostrado = false;
    int m_ocupado = 0;
};

} // namespace zorla

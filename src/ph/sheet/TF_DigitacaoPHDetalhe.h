#pragma once

#include <QHash>

#include "ph/sheet/TContextoFolha.h"
#include "ph/sheet/TModeloItensPH.h"
#include "ph/sheet/widgets/TCabecalhoFolha.h"
#include "ph/sheet/widgets/TGrupoAnomalias.h"
#include "ph/sheet/widgets/TGrupoItens.h"
#include "ph/sheet/widgets/TLampada.h"
#include "ph/sheet/widgets/TPainelPeso.h"
#include "forms/templates/TF_DetailGrid5.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace zorla {

class Connection;
class Query;
class DBCheckBox;
class DBDateTimeEdit;
class DBEdit;
class DataSetModel;
class TAgendaAnomalias;
class TAnomaliasCarcaca;
class TCapturaPesagem;
class TConferenciaParBandas;
class TDispositivosPesagem;
class TEscolhaBalanca;
class TIdentificacaoRfid;
class TItensDigitacaoPH;
class TLinhasTendal;
class TListaAberturaCamara;
class TParametrosFolha;

// "Detalhes da Digitação de PH": the pH sheet of the list's current chamber opening. The list
// opens it with AlteraRegistro on its MainTable; the header fields edit that row directly, the
// "Itens" grid shows one row per carcass half, and the "Pesagem" group runs the weighing loop
// (TCapturaPesagem) fed by the station's reader, pH meter and scale (TDispositivosPesagem).
class TF_DigitacaoPHDetalhe : public TF_DetailGrid5, public TContextoFolha
{
    Q_OBJECT
public:
    explicit TF_DigitacaoPHDetalhe(TListaAberturaCamara &lista, QWidget *parent = nullptr);
    ~TF_DigitacaoPHDetalhe() override;

    TListaAberturaCamara &lista() const { return m_lista; }
    TLinhasTendal &linhas() const { return *m_linhas; }
    TAnomaliasCarcaca &anomalias() const { return *m_anomalias; }

    // --- What the dialogs over the sheet use ------------------------------------------------------
    QWidget *janela() override { return this; }
    TItensDigitacaoPH &itens() const override { return *m_itens; }
    TCapturaPesagem &captura() const override { return *m_captura; }
    TDispositivosPesagem &dispositivos() const override { return *m_dispositivos; }
    TEscolhaBalanca &escolhaBalanca() const override { return *m_escolha; }
    // RFID identification (utiliza_rfid, UltimaTag, the antenna's line and the signal light).
    TIdentificacaoRfid &rfid() const override { return *m_rfid; }
    int empresaLinha() const override;
    bool buscarOPTendalAtiva() override;
    bool linhaEscolhida() const override;

    // --- Sheet state --------------------------------------------------------------------------
    double PesoMinimoNovaPesagem = 20;
    QString nomeTerminal;
    // The company's cattle parameters and the ERP's settings, read when the sheet shows.
    const TParametrosFolha &parametros() const { return *m_parametros; }

    // The dialogs of the reversal, the second copy and the manual write-off (built elsewhere).
    // The sheet closes its reader around them; the reversal runs with the capture's `estorno`
    // set and resets the weighing display afterwards.
    std::function<void(TContextoFolha &)> abrirEstorno;
    std::function<void(TContextoFolha &)> abrirSegundaVia;
    std::function<void(TContextoFolha &)> abrirBaixaCarcaca;
    // The inspector search (TF_PesquisaGlobal5 on the inspector statement): returns the chosen
    // code, or a null QVariant.
    std::function<QVariant(const QString &sql)> pesquisarInspetor;

    // --- Operations -----------------------------------------------------------------------------
    void configurarModoPesagem(bool ativo);
    void btnAbrirPesagemClick();
    void btnConfirmaClick();
    void btnBalancaClick();
    void btnAntenaRFIDClick();
    void btnEstornoClick();
    void btnSegundaViaClick();
    void btnBaixarCarcacaClick();
    void pesquisarInspetorClick();
    // The barcode field was left (typed or wedge reader): its text is read like a reader packet.
    void edtCodBarExit();
    // The grid's sheet view is the grid's current view (pH readings go to the current half
    // only then): true whenever the sheet is up, weighing or not, except while a reversal,
    // second copy or write-off dialog is open over it.
    bool gradeFocada() const;
    // Picks a tendal line in "Linha Produção Tendal:" (by its key); true when listed.
    bool escolherLinhaTendal(qlonglong idLinhaProducao);

    static QString sqlInspetor();
    // The inspector search's column titles in the operator's language, by sqlInspetor's aliases.
    static QHash<QString, QString> titulosInspetor();
    // Makes the chamber closing list open this sheet ("&Preencher Planilha").
    static void registrar();

    // --- Components (object names as on the original screen) ------------------------------------
    QToolButton *btnAbrirPesagem = nullptr;
    QToolButton *btnEstorno = nullptr;
    QToolButton *btnSegundaVia = nullptr;
    QToolButton *btnBaixarCarcaca = nullptr;
    QToolButton *btnBalanca = nullptr;
    QToolButton *btnAntenaRFID = nullptr;   // only where the station identifies halves by tag
    QToolButton *btnEvidencia = nullptr;

    // The header: the chamber opening's fields and the device lamps.
    TCabecalhoFolha *pnlCabecalho = nullptr;

    QWidget *pnlCodigoBarra = nullptr;
    QLabel *lblCodigoBarra = nullptr;
    QLineEdit *edtCodBar = nullptr;

    QGroupBox *grpPesagem = nullptr;
    QComboBox *cmbLinha = nullptr;
    QLabel *lblOP = nullptr;
    QLineEdit *edtTara = nullptr;
    // The weight display, and its parts by their names on the original screen.
    TPainelPeso *pnlPeso = nullptr;
    QLabel *lblPesagemDesativada = nullptr;
    QLabel *lblRotuloBruto = nullptr, *lblRotuloTara = nullptr, *lblRotuloLiquido = nullptr;
    QLabel *lblPesoBruto = nullptr, *lblTara = nullptr, *lblPesoLiquido = nullptr;
    TLampada *ledConfirmacao = nullptr;
    QCheckBox *chkPesagemAutomatica = nullptr;
    QPushButton *btnConfirma = nullptr;

    // The halves' group, and its parts by their names on the original screen.
    TGrupoItens *grpItens = nullptr;
    QTableView *grdItens = nullptr;
    TModeloItensPH *modeloItens = nullptr;
    QPushButton *btnSelecionarTodos = nullptr;
    QPushButton *btnDesmarcarTodos = nullptr;
    QPushButton *btnInverterSelecao = nullptr;

    // The anomaly group, and its parts by their names on the original screen.
    TGrupoAnomalias *grpDesclassificacao = nullptr;
    QTableView *grdAnomalias = nullptr;
    DataSetModel *modeloAnomalias = nullptr;
    QPushButton *btnIncluirAnomalia = nullptr;
    QPushButton *btnExcluirAnomalia = nullptr;
    QRadioButton *rbCamara = nullptr;
    QRadioButton *rbPH = nullptr;

    QProgressBar *pbProgresso = nullptr;
    QLabel *lblMensagemLeitura = nullptr;

protected:
    bool previaTecla(QKeyEvent *event, QWidget *target) override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void B_GravaClick() override;

private:
    void montarTela();
    void aoMostrar();
    void atualizarExibicao();
    void atualizarDispositivos();
    void linhaTendalEscolhida();
    // Focus where the next scan or key goes while weighing: the barcode field when the sheet
    // shows it, else the weight display.
    void focarEntrada();

    TListaAberturaCamara &m_lista;
    Connection &m_conexao;
    TItensDigitacaoPH *m_itens;
    TLinhasTendal *m_linhas;
    TCapturaPesagem *m_captura;
    TEscolhaBalanca *m_escolha;
    TDispositivosPesagem *m_dispositivos;
    TIdentificacaoRfid *m_rfid = nullptr;
    std::function<void(QObject *)> m_showTemplate;
    bool m_carregandoLinhas = false;
    TAnomaliasCarcaca *m_anomalias = nullptr;
    // The anomaly walk's progress bar: last painted (a few dozen paints a second at most).
    static constexpr int kPinturaProgressoMs = 30;
    QElapsedTimer m_progressoPintado;
    TConferenciaParBandas *m_conferenciaPar = nullptr;
    TAgendaAnomalias *m_agendaAnomalias = nullptr;
    std::unique_ptr<TParametrosFolha> m_parametros;
};

} // namespace zorla

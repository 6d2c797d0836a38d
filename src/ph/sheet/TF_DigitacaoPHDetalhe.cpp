/*
 * Puts the pH sheet together and routes events between its parts. The constructor creates the
 * halves, capture, devices, RFID and anomaly objects, joins them with hooks and signals, and has
 * montarTela build the widgets. aoMostrar, installed as OnShow, loads the data and starts the
 * devices; configurarModoPesagem and linhaTendalEscolhida then prepare the weighing. Clicks,
 * function keys and the barcode field end in calls to the capture or the devices, whose signals
 * bring the screen up to date. FormCloseQuery closes the ports once the close has been accepted.
 */
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"

#include "ph/corrections/TAnomaliasCarcaca.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TAgendaAnomalias.h"
#include "ph/sheet/TConferenciaParBandas.h"
#include "ph/sheet/TDispositivosPesagem.h"
#include "ph/sheet/TEscolhaBalanca.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/corrections/TF_DigitacaoPHDetalheBaixaManual.h"
#include "ph/sheet/TF_DigitacaoPHDetalheBalanca.h"
#include "ph/corrections/TF_DigitacaoPHDetalheEstorno.h"
#include "ph/rfid/TF_DigitacaoPHDetalheAntenaRFID.h"
#include "ph/rfid/TF_DigitacaoPHDetalheRFID.h"
#include "ph/rfid/TIdentificacaoRfid.h"
#include "ph/evidence/TF_EvidenciaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TLinhasTendal.h"
#include "ph/sheet/TModeloItensPH.h"
#include "ph/sheet/TParametrosFolha.h"
#include "ph/sheet/widgets/TCabecalhoFolha.h"
#include "ph/sheet/widgets/TGrupoAnomalias.h"
#include "ph/sheet/widgets/TGrupoItens.h"
#include "ph/sheet/widgets/TLampada.h"
#include "ph/sheet/widgets/TPainelPeso.h"
#include "ph/list/TListaAberturaCamara.h"
#include "ph/secondcopy/TSegundaViaCarcaca.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "db/LeiturasAntecipadas.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "db/QueryPipeline.h"
#include "errors/Guard.h"
#include "forms/widgets/DBCheckBox.h"
#include "forms/widgets/DBDateTimeEdit.h"
#include "forms/widgets/DBEdit.h"
#include "dialogs/Dialogs.h"
#include "forms/templates/NavegacaoEnter.h"
#include "forms/messages/SomEstacao.h"
#include "forms/search/TF_PesquisaGlobal5.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

namespace {

} // namespace

// The quoted column aliases are also the keys of titulosInspetor, so renaming one here means
// renaming it there, or the column loses its translated title.
QString TF_DigitacaoPHDetalhe::sqlInspetor()
{
    return QStringLiteral(" SELECT /*PRG# 8011*/ c.codigo_entidade \"Código\", c.nome \"Funcionario\" FROM zorla_ven.entidade c,"
                          " zorla_rh.funcionario f   WHERE c.id_entidade = f.Id_Entidade ");
}

QHash<QString, QString> TF_DigitacaoPHDetalhe::titulosInspetor()
{
    return {{QStringLiteral("Código"), tr("Código")}, {QStringLiteral("Funcionario"), tr("Funcionario")}};
}

// Must run before the list opens its first sheet. The list passed to the factory serves twice: as
// the source of the data and as the Qt parent that deletes the sheet with it.
void TF_DigitacaoPHDetalhe::registrar()
{
    TF_DigitacaoPH::setSheetFactory([](TF_DigitacaoPH &lista) -> TF_DetailGrid5 * {
        return new TF_DigitacaoPHDetalhe(lista.dados(), &lista);
    });
}

TF_DigitacaoPHDetalhe::TF_DigitacaoPHDetalhe(TListaAberturaCamara &lista, QWidget *parent)
    : TF_DetailGrid5(parent), m_lista(lista), m_conexao(lista.conexao())
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalhe"));
    setWindowTitle(tr("Detalhes da Digitação de PH"));
    // The order follows the references: the halves come first, then the capture over them, the
    // scale choice, the devices, and RFID, which needs the previous three. montarTela runs after
    // all of them because its widgets are built on these parts.
    m_itens = new TItensDigitacaoPH(m_conexao, this);
    m_itens->setCabecalho(&lista.MainTable());
    m_itens->gravarCabecalho = [this] { Grava(); };
    m_linhas = new TLinhasTendal(m_conexao, this);
    m_captura = new TCapturaPesagem(*m_itens, this);
    m_captura->PesoMinimoNovaPesagem = PesoMinimoNovaPesagem;
    m_captura->buscarOPTendalAtiva = [this] { return buscarOPTendalAtiva(); };
    m_escolha = new TEscolhaBalanca(m_conexao, this);
    m_dispositivos = new TDispositivosPesagem(*m_captura, *m_escolha, this);
    m_dispositivos->gradeFocada = [this] { return gradeFocada(); };
    m_anomalias = new TAnomaliasCarcaca(*m_itens, lista, this);
    m_rfid = new TIdentificacaoRfid(m_conexao, *m_captura, *m_dispositivos, *m_escolha, this);
    // Devices and RFID need each other. m_rfid receives the devices by reference, so the way back
    // is a hook set once m_rfid exists: pacoteLeitor offers each packet to the tag identification
    // before treating it as a barcode.
    m_dispositivos->identificarPorTag = [this](const QString &texto, int &idRegistroAbate, int &banda) {
        return m_rfid->identificarPorTag(texto, idRegistroAbate, banda);
    };
    // Free means that no dialog has borrowed the reader and that no other modal window is in
    // front; the sheet may itself be the modal one. The capture uses the same test as telaLivre.
    m_rfid->livre = [this] {
        const QWidget *modal = QApplication::activeModalWidget();
        return !m_dispositivos->leitorEmprestado() && (!modal || modal == this);
    };
    m_captura->telaLivre = m_rfid->livre;
    // The linking dialog needs the reader, so it runs with the line lent to it. Its answer comes
    // out through the captured local, because the borrowed call itself returns nothing.
    m_rfid->abrirVinculo = [this](const QString &tag) {
        bool confirmado = false;
        m_dispositivos->comLeitorEmprestado([&] { confirmado = TF_DigitacaoPHDetalheRFID::executar(*this, tag); });
        return confirmado;
    };
    // Sends the text still standing in the barcode field through the reader's normal path again,
    // as if it had just been read.
    m_rfid->reprocessarLeitura = [this] { m_dispositivos->pacoteLeitor(edtCodBar->text()); };
    m_rfid->idHistoricoAberturaCamara = [this] {
        return m_lista.MainTable().value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong();
    };
    m_conferenciaPar = new TConferenciaParBandas(m_itens->itens(), this);
    m_parametros = std::make_unique<TParametrosFolha>(m_conexao);
    m_captura->conferenciaPar = m_conferenciaPar;

    montarTela();
    // The sheet never inserts: its halves come from the ERP, and a record started here could
    // never be stored. "&Novo" and its Ins item are not offered on this screen.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);

    connect(m_captura, &TCapturaPesagem::exibicaoAlterada, this, [this] { atualizarExibicao(); });
    connect(m_captura, &TCapturaPesagem::somLeitura, this, [] { SomEstacao::tocar(QStringLiteral("chimes.wav")); });
    connect(m_captura, &TCapturaPesagem::somConfirmacao, this, [] { SomEstacao::tocar(QStringLiteral("Ok.wav")); });
    connect(m_captura, &TCapturaPesagem::somErro, this, [] { SomEstacao::tocar(QStringLiteral("Erro.wav")); });
    connect(m_captura, &TCapturaPesagem::focarCodigoBarras, this, [this] { focarEntrada(); });
    connect(m_captura, &TCapturaPesagem::focarGrade, this, [this] { grdItens->setFocus(Qt::OtherFocusReason); });
    connect(m_captura, &TCapturaPesagem::editarPH, this, [this] {
        // The data set's current row number is used directly as the grid row, so the model must
        // show the halves in data set order, one row each.
        const int col = grpItens->coluna(QStringLiteral("VALOR_PH"));
        const QModelIndex i = modeloItens->index(m_itens->itens().currentRow(), col);
        grdItens->setCurrentIndex(i);
        grdItens->setFocus(Qt::OtherFocusReason);
    });
    // Opening the weighing disables the grid and turns the button red; closing reverses both. The
    // button text comes from the capture, so the F1 caption and the real state cannot disagree.
    connect(m_captura, &TCapturaPesagem::pesagemAlternada, this, [this](bool aberta) {
        btnAbrirPesagem->setText(m_captura->legendaF1());
        btnAbrirPesagem->setStyleSheet(aberta ? QStringLiteral("color: #c00000;") : QStringLiteral("color: #008000;"));
        grdItens->setEnabled(!aberta);
        lblCodigoBarra->setText(tr("Código Barras"));
        // Disabling the grid would hand its focus on to the next button ("Selecionar Todos").
        if (aberta)
            focarEntrada();
    });
    connect(m_dispositivos, &TDispositivosPesagem::estadoAlterado, this, [this] { atualizarDispositivos(); });
    connect(m_dispositivos, &TDispositivosPesagem::pesagemIndisponivel, this, [this] { btnAbrirPesagem->setEnabled(false); });
    connect(m_dispositivos, &TDispositivosPesagem::limparCodigoBarras, this, [this] { edtCodBar->clear(); });
    connect(m_dispositivos, &TDispositivosPesagem::focarCodigoBarras, this, [this] {
        if (edtCodBar->isVisibleTo(this) && edtCodBar->isEnabled())
            edtCodBar->setFocus(Qt::OtherFocusReason);
    });
    connect(m_linhas, &TLinhasTendal::ordemAlterada, this, [this](const QString &t) { lblOP->setText(t); });

    DataSet &ds = m_itens->itens();
    // Created after montarTela, because its signal goes straight to the anomaly group that is
    // built there.
    m_agendaAnomalias = new TAgendaAnomalias(*m_anomalias, ds, m_conexao, this);
    connect(m_agendaAnomalias, &TAgendaAnomalias::atualizada, grpDesclassificacao, &TGrupoAnomalias::atualizarBotoes);
    // A walk over the marked halves holds the session's transaction and lets no event through
    // (a scan or a pH landing in it would be rolled back with it): the bar is laid out and
    // painted at once instead.
    connect(m_anomalias, &TAnomaliasCarcaca::progressoIniciado, this, [this](int maximo) {
        pbProgresso->setVisible(true);
        pbProgresso->setRange(0, maximo);
        pbProgresso->setValue(0);
        Panel_Client->layout()->activate();
        pbProgresso->repaint();
        m_progressoPintado.start();
    });
    // The walk advances once per row of the opening: a repaint each (about half a millisecond)
    // cost more than the walk's own work. The bar takes a value only when its percentage moves
    // and is painted at most every kPinturaProgressoMs, the last value always.
    connect(m_anomalias, &TAnomaliasCarcaca::progressoAvancado, this, [this](int valor) {
        // With a maximum of 400 and the bar at 4 (1%), values 5 to 7 still give 1 and are skipped,
        // while 8 gives 2 and is set. The 64-bit product keeps v * 100 from overflowing for large
        // counts. With a maximum of 0, a value of 0 already counts as the last one and is painted.
        const int maximo = pbProgresso->maximum();
        const auto porcento = [maximo](int v) { return maximo > 0 ? qint64(v) * 100 / maximo : 0; };
        const bool ultimo = valor >= maximo;
        if (!ultimo && porcento(valor) == porcento(pbProgresso->value()))
            return;
        pbProgresso->setValue(valor);
        if (ultimo || m_progressoPintado.elapsed() >= kPinturaProgressoMs) {
            pbProgresso->repaint();
            m_progressoPintado.start();
        }
    });
    connect(m_anomalias, &TAnomaliasCarcaca::progressoEncerrado, this, [this] { pbProgresso->setVisible(false); });

    // The dialogs are held as replaceable functions. configurarModoPesagem hides the button of an
    // empty one, and the click handlers check again before calling, so clearing a function
    // switches its feature off.
    abrirEstorno = &TF_DigitacaoPHDetalheEstorno::executar;
    abrirSegundaVia = &TSegundaViaCarcaca::executar;
    abrirBaixaCarcaca = &TF_DigitacaoPHDetalheBaixaManual::executar;
    // The inspector search: the standard search dialog on the inspector statement, choosing the
    // code (column 1) and searching by name (column 2) with the third operator, by words.
    pesquisarInspetor = [this](const QString &sql) {
        TF_PesquisaGlobal5 pesquisa(this);
        pesquisa.setTitulos(titulosInspetor());
        return pesquisa.Open(sql, 1, 2, 3, pgStyle::pgWordSearch);
    };

    // The template's own show handler is kept and called first by aoMostrar; replacing OnShow
    // without this would lose the base form's start-up.
    m_showTemplate = OnShow;
    OnShow = [this](QObject *) { aoMostrar(); };
}

TF_DigitacaoPHDetalhe::~TF_DigitacaoPHDetalhe()
{
    // The shell may delete a sheet still open (it closes with the sheet on screen). The sheet's
    // parts and widgets are its children and go after its own members, and the devices still
    // signal while they stop: from here on nothing of theirs reaches this window.
    edtCodBar->removeEventFilter(this);
    // Disconnecting by receiver also removes lambda connections made with this sheet as their
    // context object. Signals between the children themselves stay connected.
    for (QObject *filho : findChildren<QObject *>())
        filho->disconnect(this);
}

void TF_DigitacaoPHDetalhe::montarTela()
{
    auto *barra = qobject_cast<QHBoxLayout *>(ToolBar1->layout());
    // A new button goes in before the layout's last item, so buttons appear in the order of
    // creation and that item stays at the end: with 5 items the index is 4. An empty layout gives
    // -1, which Qt treats as append. Without a horizontal layout the button exists but is not
    // placed.
    auto botao = [this, barra](const QString &nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(nome);
        b->setText(texto);
        b->setToolTip(dica);
        b->setAutoRaise(true);
        // A click must not take the focus from the barcode field, because losing focus is what
        // submits its text.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(64, 36);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        if (barra)
            barra->insertWidget(barra->count() - 1, b);
        return b;
    };
    btnAbrirPesagem = botao(QStringLiteral("btnAbrirPesagem"), TCapturaPesagem::legendaAbrir(),
                            tr("Inicia Leitura de Pesos da Balança"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: #008000;"));
    btnEstorno = botao(QStringLiteral("btnEstorno"), tr("F2-&E&storno"), tr("Estorna última Pesagem"));
    btnSegundaVia = botao(QStringLiteral("btnSegundaVia"), tr("F3-2a &Via Etq. Garrão"),
                          tr("Imprime Segunda Via Etiqueta Garrão"));
    btnBaixarCarcaca = botao(QStringLiteral("btnBaixarCarcaca"), tr("F4-Baixar &Carcaça"),
                             tr("Baixar Carcaças"));
    btnBalanca = botao(QStringLiteral("btnBalanca"), tr("F6-Balança"), tr("Balança"));
    connectGuarded(btnAbrirPesagem, &QToolButton::clicked, this, [this](bool) { btnAbrirPesagemClick(); });
    connectGuarded(btnEstorno, &QToolButton::clicked, this, [this](bool) { btnEstornoClick(); });
    connectGuarded(btnSegundaVia, &QToolButton::clicked, this, [this](bool) { btnSegundaViaClick(); });
    connectGuarded(btnBaixarCarcaca, &QToolButton::clicked, this, [this](bool) { btnBaixarCarcacaClick(); });
    connectGuarded(btnBalanca, &QToolButton::clicked, this, [this](bool) { btnBalancaClick(); });
    btnAntenaRFID = botao(QStringLiteral("btnAntenaRFID"), tr("F7-Antena RFID"), tr("Antena RFID"));
    btnAntenaRFID->setVisible(false);
    connectGuarded(btnAntenaRFID, &QToolButton::clicked, this, [this](bool) { btnAntenaRFIDClick(); });
    // The antenna button needs two conditions, a sheet that weighs and a station that uses RFID,
    // so it is worked out again whenever the RFID state changes.
    connect(m_rfid, &TIdentificacaoRfid::estadoAlterado, this, [this] {
        btnAntenaRFID->setVisible(m_captura->pesagemVisivel && m_rfid->estacaoUtilizaRfid());
        atualizarDispositivos();
    });
    btnEvidencia = botao(QStringLiteral("btnEvidencia"), tr("F9-Evidência"),
                         tr("Evidência da pesagem da banda atual"));
    connectGuarded(btnEvidencia, &QToolButton::clicked, this, [this](bool) { TF_EvidenciaPesagem::executar(*this); });

    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(6, 6, 6, 6);

    pnlCabecalho = new TCabecalhoFolha(m_lista.MainTable(), m_conexao, Panel_Client);
    raiz->addWidget(pnlCabecalho);
    FirstTabField = pnlCabecalho->edtDataFechamento;

    pnlCabecalho->edtDataFimColeta->onExit = [this](QWidget *) { grdItens->setFocus(Qt::OtherFocusReason); };
    connectGuarded(pnlCabecalho->btnPesquisaInspetor, &QToolButton::clicked, this, [this](bool) { pesquisarInspetorClick(); });

    // Barcode field
    pnlCodigoBarra = new QWidget(Panel_Client);
    pnlCodigoBarra->setObjectName(QStringLiteral("pnlCodigoBarra"));
    auto *cb = new QHBoxLayout(pnlCodigoBarra);
    cb->setContentsMargins(0, 0, 0, 0);
    edtCodBar = new QLineEdit(pnlCodigoBarra);
    edtCodBar->setObjectName(QStringLiteral("edtCodBar"));
    // The filter is the field's only submit path: eventFilter sees it lose focus and edtCodBarExit
    // passes the text on as a reader packet.
    edtCodBar->installEventFilter(this);
    lblCodigoBarra = TCabecalhoFolha::rotulo(pnlCodigoBarra, tr("Código Barras"), edtCodBar);
    lblCodigoBarra->setObjectName(QStringLiteral("lblCodigoBarra"));
    cb->addWidget(lblCodigoBarra);
    cb->addWidget(edtCodBar, 1);
    raiz->addWidget(pnlCodigoBarra);

    // Weighing
    grpPesagem = new QGroupBox(tr("Pesagem"), Panel_Client);
    grpPesagem->setObjectName(QStringLiteral("grpPesagem"));
    auto *gp = new QGridLayout(grpPesagem);
    cmbLinha = new QComboBox(grpPesagem);
    cmbLinha->setObjectName(QStringLiteral("cmbLinha"));
    lblOP = new QLabel(grpPesagem);
    lblOP->setObjectName(QStringLiteral("lblOP"));
    edtTara = new QLineEdit(grpPesagem);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setAlignment(Qt::AlignRight);
    // The tare as its column keeps it (numeric(10,3)): 7 places, the decimal separator, 3 decimals.
    edtTara->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,7}(%1\\d{0,3})?").arg(QRegularExpression::escape(QLocale().decimalPoint()))),
        edtTara));
    chkPesagemAutomatica = new QCheckBox(tr("Pesagem Automática"), grpPesagem);
    chkPesagemAutomatica->setObjectName(QStringLiteral("chkPesagemAutomatica"));
    btnConfirma = new QPushButton(tr("<F5> - &Confirma"), grpPesagem);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    // Stays disabled until the capture reports confirmaHabilitado; atualizarExibicao sets it from
    // then on.
    btnConfirma->setEnabled(false);
    ledConfirmacao = new TLampada(QStringLiteral("ledConfirmacao"), grpPesagem);
    gp->addWidget(TCabecalhoFolha::rotulo(grpPesagem, tr("Linha Produção Tendal:"), cmbLinha), 0, 0);
    gp->addWidget(cmbLinha, 0, 1, 1, 3);
    gp->addWidget(TCabecalhoFolha::rotulo(grpPesagem, tr("O.P."), lblOP), 0, 4);
    gp->addWidget(lblOP, 0, 5);
    gp->addWidget(TCabecalhoFolha::rotulo(grpPesagem, tr("Tara <F8>:"), edtTara), 1, 0);
    gp->addWidget(edtTara, 1, 1);
    gp->addWidget(chkPesagemAutomatica, 1, 2);
    auto *confirma = new QHBoxLayout;
    confirma->addWidget(ledConfirmacao);
    confirma->addWidget(btnConfirma);
    confirma->addStretch(1);
    gp->addLayout(confirma, 1, 3, 1, 3);
    gp->setColumnStretch(3, 1);

    pnlPeso = new TPainelPeso(grpPesagem);
    // These names point at labels owned by pnlPeso, so they are valid only as long as that panel
    // exists.
    lblPesagemDesativada = pnlPeso->lblPesagemDesativada;
    lblRotuloBruto = pnlPeso->lblRotuloBruto;
    lblRotuloTara = pnlPeso->lblRotuloTara;
    lblRotuloLiquido = pnlPeso->lblRotuloLiquido;
    lblPesoBruto = pnlPeso->lblPesoBruto;
    lblTara = pnlPeso->lblTara;
    lblPesoLiquido = pnlPeso->lblPesoLiquido;
    gp->addWidget(pnlPeso, 2, 0, 1, 6);
    raiz->addWidget(grpPesagem);

    connectGuarded(btnConfirma, &QPushButton::clicked, this, [this](bool) { btnConfirmaClick(); });
    connect(chkPesagemAutomatica, &QCheckBox::toggled, this, [this](bool v) { m_captura->pesagemAutomatica = v; });
    // textEdited reports only what the operator types. The setText calls that refresh this field
    // from the capture therefore do not come back as new tares.
    connect(edtTara, &QLineEdit::textEdited, this, [this](const QString &t) { m_captura->setTaraTexto(t); });
    // The index also changes while the list is being filled; the flag keeps those changes from
    // looking up orders and reopening the scale.
    connectGuarded(cmbLinha, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!m_carregandoLinhas)
            linhaTendalEscolhida();
    });

    grpItens = new TGrupoItens(*m_itens, m_conferenciaPar, Panel_Client);
    grdItens = grpItens->grdItens;
    modeloItens = grpItens->modeloItens;
    // Asked through a function, so the pH column follows the devices when typing is switched on or
    // off later.
    modeloItens->digitacaoPH = [this] { return m_dispositivos->digitacaoPH; };
    btnSelecionarTodos = grpItens->btnSelecionarTodos;
    btnDesmarcarTodos = grpItens->btnDesmarcarTodos;
    btnInverterSelecao = grpItens->btnInverterSelecao;
    raiz->addWidget(grpItens, 1);

    grpDesclassificacao = new TGrupoAnomalias(*m_anomalias, *m_itens, Panel_Client);
    grdAnomalias = grpDesclassificacao->grdAnomalias;
    modeloAnomalias = grpDesclassificacao->modeloAnomalias;
    btnIncluirAnomalia = grpDesclassificacao->btnIncluirAnomalia;
    btnExcluirAnomalia = grpDesclassificacao->btnExcluirAnomalia;
    rbCamara = grpDesclassificacao->rbCamara;
    rbPH = grpDesclassificacao->rbPH;
    // While the weighing is open the grid is disabled and cannot take the focus, so it is left
    // where it is.
    connect(grpDesclassificacao, &TGrupoAnomalias::focoLiberado, this, [this] {
        if (grdItens->isEnabled())
            grdItens->setFocus(Qt::OtherFocusReason);
    });
    raiz->addWidget(grpDesclassificacao);

    pbProgresso = new QProgressBar(Panel_Client);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setVisible(false);
    raiz->addWidget(pbProgresso);
    lblMensagemLeitura = new QLabel(Panel_Client);
    lblMensagemLeitura->setObjectName(QStringLiteral("lblMensagemLeitura"));
    lblMensagemLeitura->setStyleSheet(QStringLiteral("QLabel { background: black; color: yellow; font-weight: bold; }"));
    lblMensagemLeitura->setMinimumHeight(24);
    raiz->addWidget(lblMensagemLeitura);
    // The halves' grid takes whatever height the screen gives beyond the old 760 pixels, up to
    // 900 (the weight display is taller than the header rows it sits between).
    const QScreen *tela = screen();
    // A free height of 768 gives 708 and is raised to 760, 940 gives 880, and 1080 gives 1020 and
    // is cut to 900. Without a screen the lower limit is used.
    const int altura = tela ? qBound(760, tela->availableGeometry().height() - 60, 900) : 760;
    // Never narrower than its own layout asks (the weight boxes keep every digit): 1000 pixels was
    // the sheet's width before the weight display and the anomaly group grew.
    resize(qMax(1000, sizeHint().width()), altura);
    // Fills the labels from the capture's starting state, as no signal has arrived yet.
    atualizarExibicao();
}

// Runs at each show, in a fixed order: settings and halves are read together, then the readers
// start, and last the weighing mode is set up, which opens the scale.
void TF_DigitacaoPHDetalhe::aoMostrar()
{
    if (m_showTemplate)
        m_showTemplate(this);
    m_itens->SelecionandoRegistro = false;
    // The cattle parameters, the two settings and the halves wait for nothing of each other: one
    // round trip. Each is taken in this order once all have come back.
    QueryPipeline envio(m_conexao);
    // The callback runs when the results are taken, not here. Until envio.run() returns,
    // m_parametros and the halves must not be relied on.
    m_parametros->ler(envio, m_lista.empresaLinha(), [this] {
        m_conferenciaPar->setLimites(m_parametros->limitesPar);
        m_captura->taraPadrao = m_parametros->taraPesagemCarcaca;
    });
    grdItens->setColumnHidden(grpItens->coluna(QStringLiteral("CONFERIR_PESAGEM")), m_lista.bloqueiaQuarteioPesagemConf() != 2);
    m_itens->atualizandoPH = true;
    m_rfid->utiliza_rfid = false;
    // The capture has its own copy of this minimum, so a change here has to be passed on, as the
    // next line does.
    PesoMinimoNovaPesagem = 20;
    m_captura->PesoMinimoNovaPesagem = PesoMinimoNovaPesagem;
    for (QWidget *w : {static_cast<QWidget *>(pnlCabecalho->edtCodigoCamara), static_cast<QWidget *>(pnlCabecalho->lblCamara),
                       static_cast<QWidget *>(pnlCabecalho->btnPesquisaCamara), static_cast<QWidget *>(pnlCabecalho->edtDescricaoCamara)})
        w->setEnabled(false);
    m_itens->abrir(envio);
    // What the show reads further on from what it knows already (the station record, the tendal
    // lines, the scale choice) goes in this round trip too; the first half's anomalies with the
    // next one.
    LeiturasAntecipadas antecipadas(m_conexao);
    const QString terminal = obterNomeTerminal();
    // Company, terminal and item 0 are the same arguments that iniciar uses for its own reading of
    // the station record.
    antecipadas.ler([&](Query &q) { prepararParametrizacaoPeriferico(q, m_lista.empresaLinha(), terminal, 0); });
    m_linhas->anteciparAbertura(antecipadas, m_lista.empresaLinha());
    m_escolha->anteciparCarregar(antecipadas, m_lista.empresaLinha(), terminal);
    // From this point the parameters and the halves are loaded, and the code below may depend on
    // them.
    envio.run();
    m_anomalias->utilizaDesclassificacaoBanda = m_parametros->utilizaDesclassificacaoBanda;
    // Has to follow the run: it needs the current half, which exists only once the rows are in.
    m_anomalias->anteciparDaLinhaAtual(antecipadas);
    // "Status" stays read-only (the model column says so).

    nomeTerminal = obterNomeTerminal();
    // iniciar loads the station record with this company and terminal, so both must be set before
    // it is called.
    m_dispositivos->codigoEmpresa = m_lista.empresaLinha();
    m_dispositivos->nomeTerminal = nomeTerminal;
    m_dispositivos->usaPesoAbate = m_parametros->utilizaPesoAbateQuarteio == 1;
    m_dispositivos->iniciar();
    m_captura->nomeTerminal = nomeTerminal;
    m_captura->folhaPesa = m_parametros->folhaPesa();
    // Comes after iniciar, because choosing the tendal line reloads the station record for the
    // selected scale; in the other order iniciar would overwrite that with item 0. The visibility
    // set on the next line then replaces the one this call gives to the weighing group.
    configurarModoPesagem(m_parametros->folhaPesa());
    grpPesagem->setVisible(m_parametros->grupoPesagemVisivel());
    m_captura->digitaPhColetor = m_parametros->digitaPhColetor;
    grpItens->ajustarLarguras();
    grpItens->sincronizarLinhaAtual();
    m_anomalias->utilizaDesclassificacaoBanda = m_parametros->utilizaDesclassificacaoBanda;
    // Activated last, when the grid is already on the data set's current half and the downgrade
    // setting is in place.
    m_agendaAnomalias->ativar();
}

void TF_DigitacaoPHDetalhe::configurarModoPesagem(bool ativo)
{
    for (QWidget *w : {static_cast<QWidget *>(btnAbrirPesagem), static_cast<QWidget *>(grpPesagem),
                       static_cast<QWidget *>(lblMensagemLeitura), static_cast<QWidget *>(btnBalanca),
                       static_cast<QWidget *>(btnEvidencia)})
        w->setVisible(ativo);
    // The reversal, second copy and write-off keys are offered only with their dialog behind
    // them: a key that opens nothing would leave the operator thinking the half was handled.
    btnEstorno->setVisible(ativo && bool(abrirEstorno));
    btnSegundaVia->setVisible(ativo && bool(abrirSegundaVia));
    btnBaixarCarcaca->setVisible(ativo && bool(abrirBaixaCarcaca));
    grdItens->setColumnHidden(grpItens->coluna(QStringLiteral("PESO_LIQUIDO")), !ativo);
    m_captura->pesagemVisivel = ativo;
    // A sheet that does not weigh stops here: no tendal lines are loaded, no scale is opened and
    // RFID is not started.
    if (!ativo)
        return;
    m_captura->limparPesagem();
    // Clearing and filling the combo box changes its index, and the first item added to an empty
    // one becomes current. The flag silences these signals, and linhaTendalEscolhida is then
    // called once by hand, so the scale is configured a single time.
    m_carregandoLinhas = true;
    m_linhas->abrir(m_lista.empresaLinha());
    cmbLinha->clear();
    DataSet &l = m_linhas->linhas();
    // The row on which m_linhas stands after opening is the line to preselect, so it is noted
    // before the combo box is rebuilt.
    const int atual = l.currentRow();
    for (int i = 0; i < l.recordCount(); ++i)
        cmbLinha->addItem(l.valueAt(i, l.fieldByName(QStringLiteral("DESCRICAO")).index()).toString(),
                          l.valueAt(i, l.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).index()));
    cmbLinha->setCurrentIndex(atual);
    m_carregandoLinhas = false;
    linhaTendalEscolhida();
}

void TF_DigitacaoPHDetalhe::linhaTendalEscolhida()
{
    DataSet &l = m_linhas->linhas();
    // The data set has to follow the combo box first, because the search for the active order
    // below works through m_linhas.
    if (cmbLinha->currentIndex() >= 0 && l.isActive())
        l.locate(QStringLiteral("ID_LINHA_PRODUCAO"), cmbLinha->currentData());
    const bool ok = buscarOPTendalAtiva();
    // The button is enabled before the devices are configured on purpose: with no scale,
    // configurarPerifericos emits pesagemIndisponivel, which disables it again. The reverse order
    // would leave the weighing available without a scale.
    btnAbrirPesagem->setEnabled(ok);
    btnEstorno->setEnabled(ok);
    m_dispositivos->configurarPerifericos();
    m_rfid->iniciar();
    // configurarPerifericos may have put the default tare back, so the field is read again from
    // the capture.
    edtTara->setText(m_captura->taraTexto());
}

// Selecting the item triggers linhaTendalEscolhida through the index signal. If the line is
// already selected there is no signal and nothing is reconfigured, yet the result is still true;
// an unlisted key returns false and changes nothing.
bool TF_DigitacaoPHDetalhe::escolherLinhaTendal(qlonglong idLinhaProducao)
{
    const int i = cmbLinha->findData(idLinhaProducao);
    if (i < 0)
        return false;
    cmbLinha->setCurrentIndex(i);
    return true;
}

int TF_DigitacaoPHDetalhe::empresaLinha() const
{
    return m_lista.empresaLinha();
}

bool TF_DigitacaoPHDetalhe::linhaEscolhida() const
{
    const QItemSelectionModel *selecao = grdItens->selectionModel();
    return selecao && selecao->hasSelection();
}

// The capture's order id is refreshed even when the search fails, so it always matches what
// m_linhas holds. The capture calls this too, through its hook.
bool TF_DigitacaoPHDetalhe::buscarOPTendalAtiva()
{
    const bool ok = m_linhas->buscarOPTendalAtiva();
    m_captura->id_tabela_pcp = m_linhas->idTabelaPcp();
    return ok;
}

void TF_DigitacaoPHDetalhe::btnAbrirPesagemClick()
{
    if (!btnAbrirPesagem->isVisibleTo(this))
        return;
    // Left-over text is removed before the toggle, since a focus change caused by it would submit
    // that text as a barcode.
    if (edtCodBar->isVisibleTo(this) && edtCodBar->isEnabled())
        edtCodBar->clear();
    // RFID is told only when the weighing is about to open, and before the state changes; on
    // closing this step is skipped.
    if (!m_captura->pesagemAberta())
        m_rfid->pesagemAberta();
    m_captura->alternarPesagem();
}

void TF_DigitacaoPHDetalhe::btnConfirmaClick()
{
    m_captura->confirmar();
}

void TF_DigitacaoPHDetalhe::btnBalancaClick()
{
    if (!m_captura->pesagemAberta()) {
        Dialogs::warning(tr("É Necessário Abrir a Pesagem!"));
        return;
    }
    // The remembered key is compared before and after the dialog. If the choice is unchanged, the
    // line stays open and a typed tare survives, because configuring the scale would reset it.
    const QString anterior = m_escolha->balanca;
    {
        TF_DigitacaoPHDetalheBalanca dialogo(*m_escolha, this);
        dialogo.exec();
    }
    if (m_escolha->balanca != anterior) {
        m_dispositivos->configurarPerifericos();
        edtTara->setText(m_captura->taraTexto());
    }
}

void TF_DigitacaoPHDetalhe::btnAntenaRFIDClick()
{
    if (btnAntenaRFID->isVisibleTo(this))
        TF_DigitacaoPHDetalheAntenaRFID::executar(*this);
}

void TF_DigitacaoPHDetalhe::btnEstornoClick()
{
    if (!btnEstorno->isVisibleTo(this) || !btnEstorno->isEnabled() || !abrirEstorno)
        return;
    // A half being typed into is saved first: a reversal reloads the rows.
    m_itens->postar();
    // The reader is lent first and the capture's reversal state is entered inside that, so on the
    // way out the capture finishes before the reader reopens. The write-off below nests in the
    // same way.
    m_dispositivos->comLeitorEmprestado([this] { m_captura->duranteEstorno([this] { abrirEstorno(*this); }); });
}

void TF_DigitacaoPHDetalhe::btnSegundaViaClick()
{
    if (!abrirSegundaVia)
        return;
    m_dispositivos->comLeitorEmprestado([this] { abrirSegundaVia(*this); });
}

void TF_DigitacaoPHDetalhe::btnBaixarCarcacaClick()
{
    if (!btnBaixarCarcaca->isVisibleTo(this) || !btnBaixarCarcaca->isEnabled() || !abrirBaixaCarcaca)
        return;
    m_dispositivos->comLeitorEmprestado([this] { m_captura->duranteBaixa([this] { abrirBaixaCarcaca(*this); }); });
}

void TF_DigitacaoPHDetalhe::pesquisarInspetorClick()
{
    if (!pnlCabecalho->edtCodigoEntidade->isEnabled() || pnlCabecalho->edtCodigoEntidade->isReadOnly())
        return;
    // The focus goes to the code field before the dialog opens, so that whatever was being edited
    // has been left by then.
    pnlCabecalho->edtCodigoEntidade->setFocus(Qt::OtherFocusReason);
    if (!pesquisarInspetor)
        return;
    const QVariant codigo = pesquisarInspetor(sqlInspetor());
    // A null result means nothing was chosen and the inspector already on the record stays.
    if (codigo.isNull())
        return;
    m_lista.MainTable().setValue(QStringLiteral("CODIGO_ENTIDADE"), codigo);
    pnlCabecalho->edtCodigoEntidade->lerCampo();
    // Setting the value in code does not count as leaving the field, so its exit handler is run by
    // hand, as if the operator had typed the code.
    if (pnlCabecalho->edtCodigoEntidade->onExit)
        pnlCabecalho->edtCodigoEntidade->onExit(pnlCabecalho->edtCodigoEntidade);
}

// Blank text is ignored, so merely passing through the field does nothing. After a read with a
// non-serial reader, prepararLeitor asks for the field to be cleared, so leaving it again does not
// repeat the same code.
void TF_DigitacaoPHDetalhe::edtCodBarExit()
{
    const QString texto = edtCodBar->text();
    if (!texto.trimmed().isEmpty())
        m_dispositivos->pacoteLeitor(texto);
}

void TF_DigitacaoPHDetalhe::focarEntrada()
{
    if (edtCodBar->isVisibleTo(this) && edtCodBar->isEnabled()) {
        edtCodBar->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A serial reader needs no focused field and the grid is disabled while weighing: the
    // weight display holds the focus, so a stray Space or Enter presses no button (the sheet's
    // own keys work wherever the focus is).
    if (m_captura->pesagemAberta() && pnlPeso->isVisibleTo(this))
        pnlPeso->setFocus(Qt::OtherFocusReason);
}

bool TF_DigitacaoPHDetalhe::gradeFocada() const
{
    // The "Itens" grid has a single view, the sheet's rows, so that view is the grid's current
    // one whenever the sheet is on screen: with the weighing open (grid disabled) as much as
    // with it closed, wherever the keyboard focus is.
    return !m_dispositivos->leitorEmprestado() && isVisible() && grdItens->isVisibleTo(this) && grdItens->model() == modeloItens;
}

void TF_DigitacaoPHDetalhe::atualizarExibicao()
{
    const TCapturaPesagem::Exibicao &e = m_captura->exibicao();
    pnlPeso->mostrar(e);
    btnConfirma->setEnabled(e.confirmaHabilitado);
    ledConfirmacao->acender(e.ledConfirmacao);
    lblMensagemLeitura->setText(e.mensagemLeitura);
    // The tare is not overwritten while the operator is in the field; otherwise each new display
    // from the scale could replace a half-typed number.
    if (!edtTara->hasFocus() && edtTara->text() != m_captura->taraTexto())
        edtTara->setText(m_captura->taraTexto());
}

void TF_DigitacaoPHDetalhe::atualizarDispositivos()
{
    const TDispositivosPesagem &d = *m_dispositivos;
    pnlCabecalho->ComLed3->setVisible(d.ledLeitor.visivel);
    pnlCabecalho->lblStatusLeitor->setVisible(d.ledLeitor.visivel);
    pnlCabecalho->ComLed3->acender(d.ledLeitor.ativa);
    pnlCabecalho->ComLedPH->setVisible(d.ledPH.visivel);
    pnlCabecalho->lblStatusLeitorPH->setVisible(d.ledPH.visivel);
    pnlCabecalho->ComLedPH->acender(d.ledPH.ativa);
    pnlCodigoBarra->setVisible(d.painelCodigoBarras);
    pnlCabecalho->ComLedBalanca->setVisible(d.ledBalanca.visivel);
    pnlCabecalho->lblStatusBalanca->setVisible(d.ledBalanca.visivel);
    pnlCabecalho->ComLedBalanca->acender(d.ledBalanca.ativa);
    // The antenna lamp is shown when the station is set up for RFID, but lit only while RFID is
    // actually in use.
    const bool antena = m_rfid && m_rfid->estacaoUtilizaRfid();
    pnlCabecalho->ComLedAntena->setVisible(antena);
    pnlCabecalho->lblStatusAntena->setVisible(antena);
    pnlCabecalho->ComLedAntena->acender(antena && m_rfid->utiliza_rfid);
}

bool TF_DigitacaoPHDetalhe::previaTecla(QKeyEvent *event, QWidget *target)
{
    if (event->type() != QEvent::KeyPress)
        return TF_DetailGrid5::previaTecla(event, target);
    // Reports the key as handled even when the button is hidden or disabled, so an unavailable
    // function key does not reach the focused widget with some other meaning.
    auto clicar = [this](QAbstractButton *b) {
        if (b->isVisibleTo(this) && b->isEnabled())
            b->click();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_F1:
        return clicar(btnAbrirPesagem);
    case Qt::Key_F2:
        return clicar(btnEstorno);
    case Qt::Key_F3: {
        QWidget *f = QApplication::focusWidget();
        if (f == pnlCabecalho->edtCodigoEntidade)
            guarded([this] { pesquisarInspetorClick(); });
        return clicar(btnSegundaVia);
    }
    case Qt::Key_F4:
        return clicar(btnBaixarCarcaca);
    case Qt::Key_F5:
        return clicar(btnConfirma);
    case Qt::Key_F6:
        return clicar(btnBalanca);
    case Qt::Key_F7:
        return clicar(btnAntenaRFID);
    case Qt::Key_F9:
        return clicar(btnEvidencia);
    case Qt::Key_F8:
        if (edtTara->isVisibleTo(this))
            edtTara->setFocus(Qt::ShortcutFocusReason);
        return true;
    default:
        break;
    }
    // Enter in the pH column is handled here instead of by the template. With digitaPhColetor at 0
    // it moves one row down in the same column and stays put on the last row; otherwise it goes to
    // the barcode field, if shown, for the next half.
    if (NavegacaoEnter::ehEnter(event) && NavegacaoEnter::gradeDe(QApplication::focusWidget(), this) == grdItens
        && grdItens->currentIndex().column() == grpItens->coluna(QStringLiteral("VALOR_PH"))) {
        const QModelIndex atual = grdItens->currentIndex();
        if (m_parametros->digitaPhColetor == 0) {
            if (atual.row() + 1 < modeloItens->rowCount())
                grdItens->setCurrentIndex(modeloItens->index(atual.row() + 1, atual.column()));
            grdItens->setFocus(Qt::OtherFocusReason);
        } else if (edtCodBar->isVisibleTo(this)) {
            edtCodBar->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return TF_DetailGrid5::previaTecla(event, target);
}

bool TF_DigitacaoPHDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    // A context menu or a switch to another window takes the focus for a moment without the
    // operator having finished, so neither submits the text. The event is still passed to the base
    // class. The guard is there because Qt does not support exceptions passing through its event
    // delivery.
    if (watched == edtCodBar && event->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            guarded([this] { edtCodBarExit(); });
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

bool TF_DigitacaoPHDetalhe::FormCloseQuery()
{
    // The half being edited is posted first, and moving the focus makes the current header field
    // run its exit handling, so the closing question is asked with the latest values in the
    // record.
    m_itens->postar();
    if (pnlCabecalho->edtDataFechamento->isEnabled())
        pnlCabecalho->edtDataFechamento->setFocus(Qt::OtherFocusReason);
    // The devices stay open until the sheet really closes: a Cancel at the closing question, a
    // refused post or a failed save leave the sheet at work, reading scans, loads and pH.
    if (!TF_DetailGrid5::FormCloseQuery())
        return false;
    // Reached only when the base form has agreed to close. folhaPesa decides whether the serial
    // scale's port is closed as well.
    m_dispositivos->fecharPortas(m_parametros->folhaPesa());
    m_rfid->fechar();
    return true;
}

void TF_DigitacaoPHDetalhe::B_GravaClick()
{
    // A click on the save button may leave the focus in a field with pending text; moving it away
    // first lets that field finish before the record is saved.
    if (pnlCabecalho->edtDataFechamento->isEnabled())
        pnlCabecalho->edtDataFechamento->setFocus(Qt::OtherFocusReason);
    TF_DetailGrid5::B_GravaClick();
}

} // namespace zorla

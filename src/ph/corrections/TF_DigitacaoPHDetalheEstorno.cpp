/*
 * Runs the dialog in which an operator picks one weighed half and reverses its weighing. The last
 * weighing, a typed code and a scanned code all lead to mostrarEtiqueta, which keeps the label
 * found in m_etiqueta and enables SpeedButton2 (OK); limparDetalhes undoes both. OKClick then asks
 * for confirmation and hands a copy of that label to TEstornoPesagem, which holds the rules and
 * the database work. m_ocupado marks a lookup, message or question in progress, so that scans and
 * focus changes arriving meanwhile start no second lookup. The reader is opened once the dialog is
 * first shown and closed in done().
 */
#include "ph/corrections/TF_DigitacaoPHDetalheEstorno.h"

#include "ph/sheet/CampoCodigoCarcaca.h"

#include "ph/sheet/Ocupado.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TDispositivosPesagem.h"
#include "ph/sheet/TContextoFolha.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TLeitorDialogo.h"
#include "ph/list/TListaAberturaCamara.h"

#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "devices/ComPort.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/TF_ImpressaoEtiquetasMensagem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorla {

namespace {

// Shared by the three weights and by the zeros limparDetalhes puts in their place, so an empty
// dialog and a filled one look alike.
const QString kFormatoPeso = QStringLiteral("##,###,##0.0");

} // namespace

// Everything is handed to the reversal before exec(): showing the dialog already searches for the
// last weighing, and that search needs the chamber opening. The dialog is modal and local, so the
// references to the sheet captured below do not outlive this call.
void TF_DigitacaoPHDetalheEstorno::executar(TContextoFolha &folha)
{
    TF_DigitacaoPHDetalheEstorno dialogo(folha.itens().conexao(), folha.dispositivos().parametroPeriferico, folha.janela());
    TEstornoPesagem &e = dialogo.estorno();
    TItensDigitacaoPH &itens = folha.itens();
    // Without a header data set the chamber opening keeps its initial 0.
    if (DataSet *cab = itens.cabecalho())
        e.idHistoricoAberturaCamara = cab->value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong();
    // Read when the reversal asks for it, not copied now, so an order that changes on the sheet in
    // the meantime is the one compared.
    e.ordemFolha = [&folha] { return folha.captura().id_tabela_pcp; };
    e.buscarOPTendalAtiva = [&folha] { return folha.buscarOPTendalAtiva(); };
    e.itens = &itens;
    dialogo.exec();
}

// The widgets are built before the reader is connected, because codigoLido writes to the label
// field and the options. The port itself stays closed until aoMostrar.
TF_DigitacaoPHDetalheEstorno::TF_DigitacaoPHDetalheEstorno(Connection &conexao, const TParametrizacaoPeriferico &estacao,
                                                           QWidget *parent)
    : TFilter5(parent), m_estorno(conexao), m_estacao(estacao)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheEstorno"));
    setWindowTitle(tr("Estorno Pesagem"));
    montarTela();

    frmMensagem = new TF_ImpressaoEtiquetasMensagem(this);

    m_leitor = new TLeitorDialogo(estacao, this);
    ComPortLeitor = m_leitor->porta();
    DataPacketLeitor = m_leitor->pacote();
    connectGuarded(m_leitor, &TLeitorDialogo::codigoLido, this, [this](const QString &t) { codigoLido(t); });
}

// Builds the screen and leaves it neutral: no option marked, no label, OK disabled. Nothing is
// looked up here, since executar has not yet supplied the chamber opening; the first choice is
// made by aoMostrar.
void TF_DigitacaoPHDetalheEstorno::montarTela()
{
    // The tool bar sits on top, as on the station's other capture dialogs.
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    btnConfigurar = new QToolButton(Panel_Botoes);
    btnConfigurar->setObjectName(QStringLiteral("btnConfigurar"));
    btnConfigurar->setText(tr("<F8> Con&figurar"));
    btnConfigurar->setFocusPolicy(Qt::NoFocus);
    // The station's configuration is edited in the ERP; the button never opened anything.
    btnConfigurar->setVisible(false);
    // The template's buttons are taken out and put back to get the order OK, Cancel, configure.
    // With another kind of layout the bar simply stays as the template made it.
    if (auto *hb = qobject_cast<QHBoxLayout *>(Panel_Botoes->layout())) {
        hb->removeWidget(SpeedButton2);
        hb->removeWidget(SpeedButton1);
        hb->insertWidget(0, SpeedButton2);
        hb->insertWidget(1, SpeedButton1);
        hb->insertWidget(2, btnConfigurar);
        hb->setContentsMargins(8, 8, 8, 4);
    }
    // The tool bar, then its dividing line, then the dialog's body.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) {
        v->removeWidget(Panel_Botoes);
        v->insertWidget(0, Panel_Botoes);
        // The first horizontal line found goes to index 1, right under the tool bar at 0. The loop
        // must end there, as moving the line shifts the indexes it is walking.
        for (int i = 0; i < v->count(); ++i) {
            if (auto *linha = qobject_cast<QFrame *>(v->itemAt(i)->widget()); linha && linha->frameShape() == QFrame::HLine) {
                v->removeWidget(linha);
                v->insertWidget(1, linha);
                break;
            }
        }
    }

    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(8, 6, 8, 8);

    grpFormaEntrada = new QGroupBox(tr("Forma de Entrada"), Panel_Client);
    grpFormaEntrada->setObjectName(QStringLiteral("grpFormaEntrada"));
    auto *fe = new QHBoxLayout(grpFormaEntrada);
    rbLeitor = new QRadioButton(tr("Leitor"), grpFormaEntrada);
    rbLeitor->setObjectName(QStringLiteral("rbLeitor"));
    rbManual = new QRadioButton(tr("Manual"), grpFormaEntrada);
    rbManual->setObjectName(QStringLiteral("rbManual"));
    QFont negrito = rbLeitor->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    for (QRadioButton *r : {rbLeitor, rbManual}) {
        r->setFont(negrito);
        // The filter sees the focus arrive, which is when pintarFormaEntrada repaints the pair.
        r->installEventFilter(this);
        fe->addWidget(r);
    }
    fe->addStretch(1);
    raiz->addWidget(grpFormaEntrada);

    auto *opcoes = new QWidget(Panel_Client);
    opcoes->setObjectName(QStringLiteral("pnlOpcoes"));
    auto *go = new QGridLayout(opcoes);
    go->setContentsMargins(0, 4, 0, 4);
    rbUltimaPesagem = new QRadioButton(tr("<F2> Última Pesagem"), opcoes);
    rbUltimaPesagem->setObjectName(QStringLiteral("rbUltimaPesagem"));
    rbEtiqueta = new QRadioButton(tr("<F3> Etiqueta"), opcoes);
    rbEtiqueta->setObjectName(QStringLiteral("rbEtiqueta"));
    m_opcoes = new QButtonGroup(this);
    m_opcoes->addButton(rbUltimaPesagem);
    m_opcoes->addButton(rbEtiqueta);
    edtEtiqueta = CampoCodigoCarcaca::criar(opcoes, QStringLiteral("edtEtiqueta"));
    // Leaving this field is what looks a typed code up; see eventFilter.
    edtEtiqueta->installEventFilter(this);
    btnPesquisarEtiqueta = new QToolButton(opcoes);
    btnPesquisarEtiqueta->setObjectName(QStringLiteral("btnPesquisarEtiqueta"));
    btnPesquisarEtiqueta->setText(QStringLiteral("..."));
    btnPesquisarEtiqueta->setToolTip(tr("Pesquisar Etiqueta"));
    // A click on the button must not also leave the field: the label would be looked up twice.
    btnPesquisarEtiqueta->setFocusPolicy(Qt::NoFocus);
    go->addWidget(rbUltimaPesagem, 0, 0);
    go->addWidget(rbEtiqueta, 1, 0);
    go->addWidget(edtEtiqueta, 1, 1);
    go->addWidget(btnPesquisarEtiqueta, 1, 2);
    go->setColumnStretch(1, 1);
    raiz->addWidget(opcoes);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), Panel_Client);
    grpDetalhes->setObjectName(QStringLiteral("grpDetalhes"));
    auto *gd = new QGridLayout(grpDetalhes);
    // The detail fields take no focus, so Tab and the focusNextChild of codigoLido pass over them.
    auto campo = [this](const QString &nome, bool direita) {
        auto *e = new QLineEdit(grpDetalhes);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (direita)
            e->setAlignment(Qt::AlignRight);
        return e;
    };
    edtProduto = campo(QStringLiteral("edtProduto"), false);
    edtDataProducao = campo(QStringLiteral("edtDataProducao"), false);
    edtQuantidade = campo(QStringLiteral("edtQuantidade"), true);
    edtNumeroSerie = campo(QStringLiteral("edtNumeroSerie"), false);
    edtPesoBruto = campo(QStringLiteral("edtPesoBruto"), true);
    edtTara = campo(QStringLiteral("edtTara"), true);
    edtPesoLiquido = campo(QStringLiteral("edtPesoLiquido"), true);
    edtLote = campo(QStringLiteral("edtLote"), false);
    edtUsuario = campo(QStringLiteral("edtUsuario"), false);
    auto rotulo = [this](const QString &texto, QWidget *parceiro) {
        auto *l = new QLabel(texto, grpDetalhes);
        l->setBuddy(parceiro);
        return l;
    };
    gd->addWidget(rotulo(tr("Produto"), edtProduto), 0, 0);
    gd->addWidget(edtProduto, 0, 1, 1, 5);
    gd->addWidget(rotulo(tr("Data de Produção"), edtDataProducao), 1, 0);
    gd->addWidget(edtDataProducao, 1, 1);
    gd->addWidget(rotulo(tr("Quantidade"), edtQuantidade), 1, 2);
    gd->addWidget(edtQuantidade, 1, 3);
    gd->addWidget(rotulo(tr("Número de Série"), edtNumeroSerie), 1, 4);
    gd->addWidget(edtNumeroSerie, 1, 5);
    gd->addWidget(rotulo(tr("Peso Bruto"), edtPesoBruto), 2, 0);
    gd->addWidget(edtPesoBruto, 2, 1);
    gd->addWidget(rotulo(tr("Tara"), edtTara), 2, 2);
    gd->addWidget(edtTara, 2, 3);
    gd->addWidget(rotulo(tr("Peso Líquido"), edtPesoLiquido), 2, 4);
    gd->addWidget(edtPesoLiquido, 2, 5);
    gd->addWidget(rotulo(tr("Lote"), edtLote), 3, 0);
    gd->addWidget(edtLote, 3, 1);
    gd->addWidget(rotulo(tr("Usuário"), edtUsuario), 3, 2);
    gd->addWidget(edtUsuario, 3, 3, 1, 3);
    gd->setColumnStretch(1, 1);
    gd->setColumnStretch(3, 1);
    gd->setColumnStretch(5, 1);
    raiz->addWidget(grpDetalhes);

    // toggled is also emitted by the button that loses the mark, hence the test of "on" in these
    // four handlers: one change of option runs one choice. They answer the operator's clicks;
    // marks set by the code go through marcar, which keeps them silent.
    connectGuarded(rbLeitor, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            escolherLeitor();
    });
    connectGuarded(rbManual, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            escolherManual();
    });
    connectGuarded(rbUltimaPesagem, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            escolherUltimaPesagem();
    });
    connectGuarded(rbEtiqueta, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            escolherEtiqueta();
    });
    connectGuarded(btnPesquisarEtiqueta, &QToolButton::clicked, this, [this](bool) { sairEtiqueta(); });

    SpeedButton2->setEnabled(false);
    limparDetalhes();
    campoEtiqueta(false, false);
    btnPesquisarEtiqueta->setEnabled(false);
    resize(640, sizeHint().height());
}

// Spontaneous events come from the window system, for example when a minimized window is restored.
// Running aoMostrar again then would throw away the operator's choice and the label on the screen,
// so it runs for the first real show alone. The flag is set beforehand because the first search
// may open a message window.
void TF_DigitacaoPHDetalheEstorno::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    if (event->spontaneous() || m_mostrado)
        return;
    m_mostrado = true;
    guarded([this] { aoMostrar(); });
}

// A station whose TipoLeitor is "L" starts in "Manual" with "Leitor" disabled; any other value, an
// empty one included, starts in "Leitor". The button is marked silently and the choice called by
// name, so the last weighing is searched once. The port opens last, when m_entrada already tells
// codigoLido how to treat a scan.
void TF_DigitacaoPHDetalheEstorno::aoMostrar()
{
    if (m_estacao.TipoLeitor != QLatin1String("L")) {
        rbLeitor->setEnabled(true);
        rbLeitor->setFocus(Qt::OtherFocusReason);
        marcar(rbLeitor);
        escolherLeitor();
    } else {
        rbLeitor->setEnabled(false);
        rbManual->setFocus(Qt::OtherFocusReason);
        marcar(rbManual);
        escolherManual();
    }
    m_leitor->abrir();
}

// Marking one button unmarks its partner, so the signals of both are held back. Otherwise toggled
// would call the escolher method that is already running, and the same label would be looked up
// twice.
void TF_DigitacaoPHDetalheEstorno::marcar(QRadioButton *botao)
{
    // The choice is made by the caller; the button only shows it.
    const QSignalBlocker bloqueio(botao);
    if (botao == rbUltimaPesagem || botao == rbEtiqueta) {
        const QSignalBlocker outro(botao == rbUltimaPesagem ? rbEtiqueta : rbUltimaPesagem);
        botao->setChecked(true);
    } else {
        const QSignalBlocker outro(botao == rbLeitor ? rbManual : rbLeitor);
        botao->setChecked(true);
    }
}

// Red follows the focus, not the mark. It is repainted when one of the two buttons gains the
// focus, so it stays on the last one focused while the operator works elsewhere in the dialog.
void TF_DigitacaoPHDetalheEstorno::pintarFormaEntrada(QRadioButton *focado)
{
    for (QRadioButton *r : {rbLeitor, rbManual})
        r->setStyleSheet(r == focado ? QStringLiteral("QRadioButton { color: #ff0000; }")
                                     : QStringLiteral("QRadioButton { color: #000000; }"));
}

// Typing and background are set apart. Read only stops the keyboard, not setText, so codigoLido
// can still show a scanned code in a grey field. The style depends on the field's object name
// being edtEtiqueta.
void TF_DigitacaoPHDetalheEstorno::campoEtiqueta(bool editavel, bool branco)
{
    edtEtiqueta->setReadOnly(!editavel);
    edtEtiqueta->setStyleSheet(branco ? QStringLiteral("QLineEdit#edtEtiqueta { background: white; }")
                                      : QStringLiteral("QLineEdit#edtEtiqueta { background: #d4d0c8; }"));
}

// Leaves the typed code alone, which lets sairEtiqueta clear first and read the field afterwards.
void TF_DigitacaoPHDetalheEstorno::limparDetalhes()
{
    // Nothing shown, nothing to reverse: OK waits for a label.
    m_etiqueta = TEstornoPesagem::Etiqueta();
    SpeedButton2->setEnabled(false);
    for (QLineEdit *e : {edtProduto, edtDataProducao, edtQuantidade, edtNumeroSerie, edtLote, edtUsuario})
        e->clear();
    const QString zero = DisplayFormat::formatNumber(0, kFormatoPeso);
    for (QLineEdit *e : {edtPesoBruto, edtTara, edtPesoLiquido})
        e->setText(zero);
}

// Both options are disabled, which also turns F2 and F3 off, but the code can still mark them to
// show where the label came from. The last weighing is offered until a scan replaces it.
void TF_DigitacaoPHDetalheEstorno::escolherLeitor()
{
    m_entrada = Entrada::Leitor;
    edtEtiqueta->clear();
    campoEtiqueta(false, true);
    limparDetalhes();
    rbUltimaPesagem->setEnabled(false);
    rbEtiqueta->setEnabled(false);
    buscarUltimaPesagem();
}

// Starts on the last weighing, which makes the label field read only; typing opens when the
// operator goes on to "<F3> Etiqueta".
void TF_DigitacaoPHDetalheEstorno::escolherManual()
{
    m_entrada = Entrada::Manual;
    campoEtiqueta(true, true);
    limparDetalhes();
    rbUltimaPesagem->setEnabled(true);
    rbEtiqueta->setEnabled(true);
    escolherUltimaPesagem();
}

void TF_DigitacaoPHDetalheEstorno::escolherUltimaPesagem()
{
    marcar(rbUltimaPesagem);
    buscarUltimaPesagem();
}

void TF_DigitacaoPHDetalheEstorno::buscarUltimaPesagem()
{
    // In "Leitor" the option is not the operator's to choose, but it shows where the label came
    // from, and the question names it.
    marcar(rbUltimaPesagem);
    campoEtiqueta(false, false);
    btnPesquisarEtiqueta->setEnabled(false);
    limparDetalhes();
    qlonglong id = 0;
    int banda = 0;
    // Having no weighing to reverse is not an error: the details stay empty and OK disabled,
    // without a message. A weighing whose half has no active label does get one, from
    // mostrarEtiqueta.
    if (m_estorno.buscarUltimaPesagem(id, banda))
        mostrarEtiqueta(id, banda);
}

// The old code is erased so that leaving the field untouched looks nothing up. Field and search
// button open together, and just in "Manual".
void TF_DigitacaoPHDetalheEstorno::escolherEtiqueta()
{
    marcar(rbEtiqueta);
    edtEtiqueta->clear();
    limparDetalhes();
    const bool manual = m_entrada == Entrada::Manual;
    campoEtiqueta(manual, manual);
    btnPesquisarEtiqueta->setEnabled(manual);
    edtEtiqueta->setFocus(Qt::OtherFocusReason);
}

void TF_DigitacaoPHDetalheEstorno::sairEtiqueta()
{
    // Only a label typed under "<F3> Etiqueta": with the last weighing chosen the field is read
    // only, and leaving it must not take that weighing off the screen.
    if (m_entrada != Entrada::Manual || !rbEtiqueta->isChecked() || m_ocupado > 0)
        return;
    // Cleared before the text is examined: an emptied field or a refused code must not leave the
    // previous label ready to be reversed.
    limparDetalhes();
    const QString texto = edtEtiqueta->text().trimmed();
    if (!texto.isEmpty())
        lerEtiqueta(texto);
}

// The details must already be cleared by the caller. A code that analisarCodigo refuses shows its
// message and returns without touching them, so an older label would otherwise stay reversible.
void TF_DigitacaoPHDetalheEstorno::lerEtiqueta(const QString &texto)
{
    const TEstornoPesagem::CodigoEtiqueta codigo = TEstornoPesagem::analisarCodigo(texto);
    if (!codigo.valido) {
        mensagemEtiqueta(codigo.mensagem);
        return;
    }
    mostrarEtiqueta(codigo.idRegistroAbate, codigo.banda);
}

// The one place that makes a label reversible. Callers clear the details first, so if the query
// fails, OK is still disabled and no half-filled label can be confirmed.
void TF_DigitacaoPHDetalheEstorno::mostrarEtiqueta(qlonglong idRegistroAbate, int banda)
{
    Ocupado o(m_ocupado);
    const TEstornoPesagem::Etiqueta e = m_estorno.buscarEtiqueta(idRegistroAbate, banda);
    if (!e.encontrada) {
        limparDetalhes();
        mensagemEtiqueta(tr("Número de Etiqueta inexistente!"));
        return;
    }
    // The whole row is kept, not just what is displayed: idQuarteio has no field on the screen,
    // yet the reversal compares it with its second reading.
    m_etiqueta = e;
    edtProduto->setText(e.codigoProduto + QStringLiteral(" - ") + e.descricao);
    edtDataProducao->setText(e.dataProducao.isValid() ? e.dataProducao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtQuantidade->setText(QString::number(e.quantidade));
    edtNumeroSerie->setText(QString::number(e.numeroCaixa));
    edtPesoBruto->setText(DisplayFormat::formatNumber(e.pesoBruto, kFormatoPeso));
    edtTara->setText(DisplayFormat::formatNumber(e.taraTotal, kFormatoPeso));
    edtPesoLiquido->setText(DisplayFormat::formatNumber(e.pesoLiquido, kFormatoPeso));
    // Tested for null first, because a null number in a QVariant can turn into the text "0" and
    // pass for a lot.
    edtLote->setText(e.numeroLote.isNull() ? QString() : e.numeroLote.toString());
    edtUsuario->setText(e.usuarioCriacao);
    SpeedButton2->setEnabled(true);
}

// exec() keeps handling events while the message is open, so m_ocupado is held to have scans
// dropped until the operator closes it. The window is reused, and its buttons are set at each call
// to leave SpeedButton1 alone visible.
void TF_DigitacaoPHDetalheEstorno::mensagemEtiqueta(const QString &texto)
{
    Ocupado o(m_ocupado);
    frmMensagem->setMensagem(texto);
    frmMensagem->SpeedButton2->setVisible(false);
    frmMensagem->SpeedButton3->setVisible(false);
    frmMensagem->SpeedButton1->setVisible(true);
    frmMensagem->exec();
}

void TF_DigitacaoPHDetalheEstorno::codigoLido(const QString &texto)
{
    const QString codigo = texto.trimmed();
    // A scan that comes during a lookup, a message or the question is dropped, not queued: it must
    // not change the label the operator is being asked about.
    if (codigo.isEmpty() || m_ocupado > 0 || !isVisible())
        return;
    ComPortLeitor->setDiscardNull(true);
    edtEtiqueta->setText(codigo);
    if (m_entrada == Entrada::Manual) {
        sairEtiqueta();
    } else {
        // The scanned label is the one to reverse, not the last weighing.
        marcar(rbEtiqueta);
        // Clearing also disables OK, and the test after lerEtiqueta relies on that: OK enabled
        // again means the scan was accepted.
        limparDetalhes();
        lerEtiqueta(codigo);
        // A refused scan gives the last weighing back, so the operator can still reverse it
        // without switching to "Manual" and back.
        if (!SpeedButton2->isEnabled()) {
            edtEtiqueta->clear();
            buscarUltimaPesagem();
        }
    }
    focusNextChild();
    m_leitor->descartarRecebido();
}

// Example: label A is on the screen and the operator types code B, then presses F5. OK is still
// enabled from A, so the first test passes; clearing the focus runs sairEtiqueta, which drops A
// and looks B up. If B is refused, OK is now disabled and the second test returns, so A is not
// reversed by mistake.
void TF_DigitacaoPHDetalheEstorno::OKClick()
{
    if (!SpeedButton2->isEnabled() || m_ocupado > 0)
        return;
    // Leaving the label field looks its label up again: a code typed but not yet looked up is
    // the one the question is about.
    if (QWidget *w = focusWidget()) {
        w->clearFocus();
        if (w->hasFocus())
            return;
    }
    if (!m_etiqueta.encontrada || !SpeedButton2->isEnabled())
        return;
    // A copy, so that what is reversed is the label on the screen when the question was asked.
    const TEstornoPesagem::Etiqueta etiqueta = m_etiqueta;
    // The dialog closes as Accepted whatever follows: a No, a refusal, a reversal or a failure.
    // The result therefore does not tell whether anything was reversed. On a failure it closes
    // first and then passes the exception on.
    try {
        Ocupado o(m_ocupado);
        const QString pergunta = rbUltimaPesagem->isChecked() ? tr("Confirma o estorno da Última Pesagem?")
                                                              : tr("Confirma o estorno da Etiqueta Informada?");
        // A reversal is not undone: Enter (or a wedge reader's line end) answers No.
        if (Dialogs::confirm(pergunta, Dialogs::Answer::No)

            == Dialogs::Answer::Yes)
            m_estorno.estornar(etiqueta);
    } catch (...) {
        done(QDialog::Accepted);
        throw;
    }
    done(QDialog::Accepted);
}

// QDialog brings accept and reject through here, so OK, Cancel and Esc all release the port. It is
// closed before the base class ends the dialog, so no scan reaches a dialog that is going away.
void TF_DigitacaoPHDetalheEstorno::done(int resultado)
{
    m_leitor->fechar();
    TFilter5::done(resultado);
}

// The function keys are consumed even when their button or option is unavailable, so they do not
// travel on to the base class. F8, for instance, does nothing while btnConfigurar is hidden.
bool TF_DigitacaoPHDetalheEstorno::previaTecla(QKeyEvent *event, QWidget *target)
{
    if (event->type() != QEvent::KeyPress)
        return TFilter5::previaTecla(event, target);
    auto clicar = [this](QAbstractButton *b) {
        if (b->isVisibleTo(this) && b->isEnabled())
            b->click();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_F2:
        // The choice is called directly instead of clicking the option: a radio button already
        // marked emits no toggled, and F2 pressed again has to repeat the search.
        if (rbUltimaPesagem->isEnabled())
            guarded([this] { escolherUltimaPesagem(); });
        return true;
    case Qt::Key_F3:
        if (rbEtiqueta->isEnabled())
            guarded([this] { escolherEtiqueta(); });
        return true;
    case Qt::Key_F5:
        return clicar(SpeedButton2);
    case Qt::Key_F4:
        return clicar(SpeedButton1);
    case Qt::Key_F8:
        return clicar(btnConfigurar);
    default:
        break;
    }
    return TFilter5::previaTecla(event, target);
}

bool TF_DigitacaoPHDetalheEstorno::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == rbLeitor || watched == rbManual))
        pintarFormaEntrada(static_cast<QRadioButton *>(watched));
    if (watched == edtEtiqueta && event->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        // Opening the field's context menu or switching to another window is not leaving the
        // field, and must not clear the label or repeat its message. The clearFocus in OKClick
        // carries another reason and does count.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            guarded([this] { sairEtiqueta(); });
    }
    return TFilter5::eventFilter(watched, event);
}

} // namespace zorla

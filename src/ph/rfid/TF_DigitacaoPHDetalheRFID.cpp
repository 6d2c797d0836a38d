/*
 * Links an unrecognised RFID tag to the carcass half whose label is read or typed. Reader codes,
 * leaving the field and OK all end in lerCodigo, which checks the label, looks the carcass up,
 * shows it and stores the link. A refusal empties the field and keeps the dialog open; a success
 * sets v_ClicouEm and closes it. The m_ocupado counter keeps these entry points from starting a
 * second reading while one is running or a message is open.
 */
#include "ph/rfid/TF_DigitacaoPHDetalheRFID.h"

#include "ph/sheet/CampoCodigoCarcaca.h"

#include "ph/sheet/Ocupado.h"
#include "ph/sheet/TCodigoBarrasCarcaca.h"
#include "ph/sheet/TDispositivosPesagem.h"
#include "ph/sheet/TContextoFolha.h"
#include "ph/rfid/TIdentificacaoRfid.h"
#include "ph/sheet/TLeitorDialogo.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "devices/rfid/TSemafaro.h"
#include "errors/Guard.h"
#include "forms/messages/MensagemPadrao.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zorla {

// The answer comes from v_ClicouEm and not from the result of exec(), so each path that confirms
// must set it before calling done().
bool TF_DigitacaoPHDetalheRFID::executar(TContextoFolha &folha, const QString &tag)
{
    TF_DigitacaoPHDetalheRFID dialogo(folha.itens().conexao(), folha.dispositivos().parametroPeriferico,
                                      folha.rfid().semaforo(), folha.dispositivos().codigoEmpresa, tag, folha.janela());
    dialogo.exec();
    return dialogo.v_ClicouEm == 1;
}

TF_DigitacaoPHDetalheRFID::TF_DigitacaoPHDetalheRFID(Connection &conexao, const TParametrizacaoPeriferico &estacao,
                                                     TSemafaro &semaforo, int codigoEmpresa, const QString &tag,
                                                     QWidget *parent)
    : TFilter5(parent), m_vinculo(conexao), m_semaforo(semaforo), m_codigoEmpresa(codigoEmpresa), m_tag(tag)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheRFID"));
    setWindowTitle(tr("Digitacao PH Detalhe RFID"));
    montarTela();

    // The reader is only built and connected here; its port is opened in showEvent and closed in
    // done.
    m_leitor = new TLeitorDialogo(estacao, this);
    ComPortLeitor = m_leitor->porta();
    DataPacketLeitor = m_leitor->pacote();
    connectGuarded(m_leitor, &TLeitorDialogo::codigoLido, this, [this](const QString &t) { codigoLido(t); });
}

void TF_DigitacaoPHDetalheRFID::montarTela()
{
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Sair"));

    auto *raiz = new QVBoxLayout(Panel_Client);
    raiz->setContentsMargins(10, 10, 10, 8);
    lblTag = new QLabel(tr("RFID %1 não relacionado a nenhuma carcaça!").arg(m_tag), Panel_Client);

    lblTag->setObjectName(QStringLiteral("lblTag"));
    QFont destaque = lblTag->font();
    destaque.setPointSize(destaque.pointSize() + 4);
    destaque.setBold(true);
    lblTag->setFont(destaque);
    lblTag->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
    lblTag->setWordWrap(true);
    lblInstrucao = new QLabel(tr("Efetue o relacionamento digitando ou lendo o código de barras da carcaça!"),
                              Panel_Client);
    lblInstrucao->setObjectName(QStringLiteral("lblInstrucao"));
    lblInstrucao->setWordWrap(true);
    raiz->addWidget(lblTag);
    raiz->addWidget(lblInstrucao);

    edtCodigoBarra = CampoCodigoCarcaca::criar(Panel_Client, QStringLiteral("edtCodigoBarra"));
    edtCodigoBarra->installEventFilter(this);
    auto *linhaCodigo = new QHBoxLayout;
    auto *rotuloCodigo = new QLabel(tr("Código Barra Carcaça"), Panel_Client);
    rotuloCodigo->setBuddy(edtCodigoBarra);
    linhaCodigo->addWidget(rotuloCodigo);
    linhaCodigo->addWidget(edtCodigoBarra, 1);
    raiz->addSpacing(6);
    raiz->addLayout(linhaCodigo);

    grpCarcaca = new QGroupBox(tr("Carcaça"), Panel_Client);
    grpCarcaca->setObjectName(QStringLiteral("grpCarcaca"));
    auto *g = new QGridLayout(grpCarcaca);
    auto campo = [this](const QString &nome) {
        auto *e = new QLineEdit(grpCarcaca);
        e->setObjectName(nome);
        e->setReadOnly(true);
        // These fields are filled by lerCodigo alone, and without focus they stay out of the tab
        // order that starts at the label field.
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    edtLote = campo(QStringLiteral("edtLote"));
    edtSequencia = campo(QStringLiteral("edtSequencia"));
    edtDataAbate = campo(QStringLiteral("edtDataAbate"));
    edtBanda = campo(QStringLiteral("edtBanda"));
    auto rotulo = [this](const QString &texto, QWidget *parceiro) {
        auto *l = new QLabel(texto, grpCarcaca);
        l->setBuddy(parceiro);
        return l;
    };
    g->addWidget(rotulo(tr("Lote"), edtLote), 0, 0);
    g->addWidget(edtLote, 0, 1);
    g->addWidget(rotulo(tr("Sequência Abate"), edtSequencia), 0, 2);
    g->addWidget(edtSequencia, 0, 3);
    g->addWidget(rotulo(tr("Data Abate"), edtDataAbate), 1, 0);
    g->addWidget(edtDataAbate, 1, 1);
    g->addWidget(rotulo(tr("Banda"), edtBanda), 1, 2);
    g->addWidget(edtBanda, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    raiz->addWidget(grpCarcaca);
    raiz->addStretch(1);
    resize(560, sizeHint().height());
}

void TF_DigitacaoPHDetalheRFID::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Together with m_mostrado this limits the focus change and the opening of the port to
    // the first real show.
    if (event->spontaneous() || m_mostrado)
        return;
    m_mostrado = true;
    edtCodigoBarra->setFocus(Qt::OtherFocusReason);
    guarded([this] { m_leitor->abrir(); });
}

void TF_DigitacaoPHDetalheRFID::limparCarcaca()
{
    for (QLineEdit *e : {edtLote, edtSequencia, edtDataAbate, edtBanda})
        e->clear();
}

void TF_DigitacaoPHDetalheRFID::mensagem(const QString &texto)
{
    // Called from within lerCodigo, this nests with the hold taken there, which is why m_ocupado
    // is a counter and not a flag.
    Ocupado o(m_ocupado);
    mostrarMensagemPadrao(texto, 27, true);
}

// The steps run from checks to effects: the label text, then the carcass lookup, then the link.
// The tag is linked only after the first two succeed, and the light and the closing follow only a
// stored link.
bool TF_DigitacaoPHDetalheRFID::lerCodigo(const QString &texto)
{
    Ocupado o(m_ocupado);
    limparCarcaca();
    const TCodigoBarrasCarcaca::Resultado codigo =
        TCodigoBarrasCarcaca::analisar(texto, TCodigoBarrasCarcaca::Banda::DigitoOuLetra);
    if (codigo.situacao != TCodigoBarrasCarcaca::Situacao::Valido) {
        // Emptied before the message opens, so a later loss of focus or OK does not read the
        // refused code again.
        edtCodigoBarra->clear();
        mensagem(codigo.mensagem);
        return false;
    }
    const TVinculoTagRfid::Carcaca carcaca = m_vinculo.buscarCarcaca(codigo.idRegistroAbate);
    if (!carcaca.encontrada) {
        edtCodigoBarra->clear();
        mensagem(tr("Registro Abate não localizado!"));
        return false;
    }
    // Zero padding sets a minimum width and never cuts: lot 7 shows as "07", sequence 123 as
    // "0123", and lot 123 stays "123".
    edtLote->setText(QStringLiteral("%1").arg(carcaca.lote, 2, 10, QLatin1Char('0')));
    edtSequencia->setText(QStringLiteral("%1").arg(carcaca.sequencia, 4, 10, QLatin1Char('0')));
    edtDataAbate->setText(carcaca.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    edtBanda->setText(QString::number(codigo.banda));

    // The carcass is already on display at this point, so after a quartered half is refused its
    // data stays visible until the next code clears it.
    const TVinculoTagRfid::Resultado r = m_vinculo.vincular(m_tag, codigo.idRegistroAbate, codigo.banda, m_codigoEmpresa);
    if (r == TVinculoTagRfid::Resultado::Quarteada) {
        edtCodigoBarra->clear();
        mensagem(TVinculoTagRfid::mensagemQuarteada());
        return false;
    }
    m_semaforo.verde();
    // Set before done(), because executar reads it as soon as exec() returns.
    v_ClicouEm = 1;
    done(QDialog::Accepted);
    return true;
}

void TF_DigitacaoPHDetalheRFID::codigoLido(const QString &texto)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty() || m_ocupado > 0 || !isVisible())
        return;
    edtCodigoBarra->setText(codigo);
    lerCodigo(codigo);
    // Still visible means the code was refused; whatever the reader received meanwhile is dropped
    // so that it is not taken as the next label. After a link the port is already closed.
    if (isVisible())
        m_leitor->descartarRecebido();
}

void TF_DigitacaoPHDetalheRFID::sairCodigo()
{
    const QString codigo = edtCodigoBarra->text().trimmed();
    // Closing the dialog can itself take the focus from the field; the visibility test keeps that
    // from starting another reading.
    if (codigo.isEmpty() || m_ocupado > 0 || !isVisible())
        return;
    lerCodigo(codigo);
}

void TF_DigitacaoPHDetalheRFID::OKClick()
{
    if (m_ocupado > 0)
        return;
    // A code typed but not read yet is read first: linked, the dialog has closed as OK; refused,
    // it stays for the next code.
    const QString digitado = edtCodigoBarra->text().trimmed();
    if (!digitado.isEmpty()) {
        lerCodigo(digitado);
        return;
    }
    // With an empty field OK confirms without linking anything here, and executar returns true all
    // the same.
    v_ClicouEm = 1;
    done(QDialog::Accepted);
}

void TF_DigitacaoPHDetalheRFID::CancelaClick()
{
    if (m_ocupado > 0)
        return;
    v_ClicouEm = 0;
    TFilter5::CancelaClick();
}

// Linking and OK both close through here, so the reader's port is released before exec() returns
// and the sheet carries on.
void TF_DigitacaoPHDetalheRFID::done(int resultado)
{
    m_leitor->fechar();
    TFilter5::done(resultado);
}

bool TF_DigitacaoPHDetalheRFID::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtCodigoBarra && event->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        // A popup, such as the field's context menu, or a switch to another window is not leaving
        // the field, so a half-typed code is not read then.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            guarded([this] { sairCodigo(); });
    }
    // The event goes on to the base class even after a reading, so the field still handles its own
    // loss of focus.
    return TFilter5::eventFilter(watched, event);
}

} // namespace zorla

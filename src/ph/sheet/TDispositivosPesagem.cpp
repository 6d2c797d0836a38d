/*
 * Connects the station's barcode reader, pH meter and scale to the weighing capture. The
 * constructor creates ports, framers and line watches and wires their signals; iniciar loads the
 * station record and opens the readers, and configurarPerifericos reloads it for the chosen scale
 * and opens that scale over serial or TCP. Text travels from the line to a handler and on to
 * m_captura, while changes to lamps and input fields are announced with estadoAlterado. A watch
 * starts after its line is opened and stops before the line is closed on purpose, since a running
 * watch reopens it.
 */
#include "ph/sheet/TDispositivosPesagem.h"

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TEscolhaBalanca.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TMedicaoPH.h"

#include "devices/ClientSocket.h"
#include "devices/ComDataPacket.h"
#include "devices/ComPort.h"
#include "devices/PortasEstacao.h"
#include "devices/TVigiaDispositivo.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/MensagemPadrao.h"

namespace zorla {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Code 0 gives an empty string, not a string holding a NUL, so the framer gets no delimiter on
// that side; 13, for example, gives a single carriage return.
QString caractere(int codigo)
{
    return codigo == 0 ? QString() : QString(QChar(codigo));
}

} // namespace

TDispositivosPesagem::TDispositivosPesagem(TCapturaPesagem &captura, TEscolhaBalanca &escolha, QObject *parent)
    : QObject(parent), m_captura(captura), m_escolha(escolha)
{
    ComPortLeitor = criarPortaLeitor(this);
    ComPortLeitorPH = criarPortaLeitorPH(this);
    ComPortBalanca = criarPortaBalanca(this);
    DataPacketLeitor = new ComDataPacket(this);
    DataPacketLeitor->setObjectName(QStringLiteral("DataPacketLeitor"));
    DataPacketLeitorPH = new ComDataPacket(this);
    DataPacketLeitorPH->setObjectName(QStringLiteral("DataPacketLeitorPH"));
    ComDataPacketBalanca = new ComDataPacket(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    ComDataPacketBalanca->setIncludeStrings(true);
    ComDataPacketBalanca->setComPort(ComPortBalanca);
    ssClientBalanca = new ClientSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));

    // Reader packets always end in CR LF, whatever the station record says.
    connectGuarded(ComPortLeitor, &ComPort::beforeOpen, this, [this] { DataPacketLeitor->setStopString(kCrLf); });
    connectGuarded(ComPortLeitorPH, &ComPort::beforeOpen, this, [this] { DataPacketLeitorPH->setStopString(kCrLf); });
    // A hidden lamp ignores its port: neither state nor signal changes. For a lamp to turn active,
    // visivel must already be true when the port opens.
    auto lampada = [this](Lampada &l, bool ativa) {
        if (l.visivel) {
            l.ativa = ativa;
            emit estadoAlterado();
        }
    };
    connectGuarded(ComPortLeitor, &ComPort::afterOpen, this, [this, lampada] { lampada(ledLeitor, true); });
    connectGuarded(ComPortLeitor, &ComPort::afterClose, this, [this, lampada] { lampada(ledLeitor, false); });
    connectGuarded(ComPortLeitorPH, &ComPort::afterOpen, this, [this, lampada] { lampada(ledPH, true); });
    connectGuarded(ComPortLeitorPH, &ComPort::afterClose, this, [this, lampada] { lampada(ledPH, false); });

    connectGuarded(DataPacketLeitor, &ComDataPacket::packet, this, [this](const QString &t) { pacoteLeitor(t); });
    connectGuarded(DataPacketLeitorPH, &ComDataPacket::packet, this, [this](const QString &t) { pacoteLeitorPH(t); });
    connectGuarded(ComDataPacketBalanca, &ComDataPacket::packet, this,
                   [this](const QString &t) { quadroBalancaSerial(t); });
    // Socket text arrives without a framer in between. The frame is stored in quadrosBalanca
    // before the capture processes it, so a weighing settled by this very frame finds it there.
    // The watch is created further down, but the lambda reads the member only when data arrives.
    connectGuarded(ssClientBalanca, &ClientSocket::read, this, [this](const QString &t) {
        vigiaBalancaTcp->quadroRecebido();
        quadrosBalanca.chegou(t);
        m_captura.processarLeituraBalanca(t);
    });

    vigiaLeitor = new TVigiaDispositivo(nomeLeitor(), ComPortLeitor, this);
    vigiaPH = new TVigiaDispositivo(nomeLeitorPH(), ComPortLeitorPH, this);
    vigiaBalancaSerial = new TVigiaDispositivo(nomeBalanca(), ComPortBalanca, this);
    vigiaBalancaTcp = new TVigiaDispositivo(nomeBalanca(), ssClientBalanca, this);
    for (TVigiaDispositivo *v : {vigiaLeitor, vigiaPH}) {
        connectGuarded(v, &TVigiaDispositivo::perdido, this,
                       [this, v](const QString &) { m_captura.mensagemDispositivo(mensagemPerdido(*v)); });
        connectGuarded(v, &TVigiaDispositivo::restabelecido, this,
                       [this, v] { m_captura.informarDispositivo(mensagemRestabelecido(*v)); });
    }
    for (TVigiaDispositivo *v : {vigiaBalancaSerial, vigiaBalancaTcp}) {
        connectGuarded(v, &TVigiaDispositivo::perdido, this,
                       [this, v](const QString &) { m_captura.balancaPerdida(mensagemPerdido(*v)); });
        connectGuarded(v, &TVigiaDispositivo::restabelecido, this,
                       [this, v] { m_captura.balancaRestabelecida(mensagemRestabelecido(*v)); });
        // Both scale watches write to this one lamp without competing, because
        // configurarPerifericos stops both before it starts either.
        connect(v, &TVigiaDispositivo::estadoAlterado, this, [this](bool ativa) {
            ledBalanca.ativa = ativa;
            emit estadoAlterado();
        });
    }
    m_captura.balanca = &objBalanca;
    m_captura.quadrosBalanca = &quadrosBalanca;
}

TDispositivosPesagem::~TDispositivosPesagem()
{
    for (TVigiaDispositivo *v : {vigiaLeitor, vigiaPH, vigiaBalancaSerial, vigiaBalancaTcp})
        v->parar();
    m_captura.balanca = nullptr;
    m_captura.quadrosBalanca = nullptr;
}

void TDispositivosPesagem::iniciar()
{
    painelCodigoBarras = false;
    // Item 0 is passed because no scale is chosen yet; configurarPerifericos later replaces this
    // record with the chosen item's. codigoEmpresa and nomeTerminal must be set before this call.
    parametroPeriferico = carregarParametrizacaoPeriferico(codigoEmpresa, nomeTerminal, 0);
    if (parametroPeriferico.TerminalSemPortaSerial != 0) {
        ledLeitor.visivel = false;
        ledPH.visivel = false;
        habilitarDigitacaoPH(true);
    } else {
        abrirLeitor();
        ledLeitor.visivel = parametroPeriferico.TipoLeitor == QLatin1String("S");
        if (parametroPeriferico.TerminalPossuiLeitorPH == 1) {
            // Shown before the port opens: the afterOpen handler skips a hidden lamp, which would
            // then stay inactive with the meter connected.
            ledPH.visivel = true;
            abrirLeitorPH();
        } else {
            ledPH.visivel = false;
            habilitarDigitacaoPH(true);
        }
    }
    emit estadoAlterado();
}

QString TDispositivosPesagem::mensagemPerdido(const TVigiaDispositivo &vigia)
{
    return tr("%1 sem comunicação (%2)! A estação volta a ler sozinha quando o dispositivo responder.")
        .arg(vigia.nome(), vigia.linha());
}

QString TDispositivosPesagem::mensagemRestabelecido(const TVigiaDispositivo &vigia)
{
    return tr("%1 comunicando novamente (%2).").arg(vigia.nome(), vigia.linha());
}

// Type S reads through the serial port; otherwise the barcode field is shown and the sheet passes
// its text to pacoteLeitor. comLeitorEmprestado also calls this to take the line back after a
// dialog.
void TDispositivosPesagem::abrirLeitor()
{
    if (parametroPeriferico.TipoLeitor == QLatin1String("S")) {
        abrirPortaLeitor(ComPortLeitor, DataPacketLeitor, parametroPeriferico);
        vigiaLeitor->vigiar();
        painelCodigoBarras = false;
    } else {
        painelCodigoBarras = true;
    }
    emit estadoAlterado();
}

void TDispositivosPesagem::abrirLeitorPH()
{
    if (parametroPeriferico.TipoLeitorPH != QLatin1String("S")) {
        habilitarDigitacaoPH(true);
    } else {
        abrirPortaLeitorPH(ComPortLeitorPH, DataPacketLeitorPH, parametroPeriferico);
        vigiaPH->vigiar();
        habilitarDigitacaoPH(false);
    }
}

void TDispositivosPesagem::habilitarDigitacaoPH(bool sim)
{
    digitacaoPH = sim;
    emit estadoAlterado();
}

bool TDispositivosPesagem::configurarPerifericos()
{
    if (!m_escolha.carregar(codigoEmpresa, nomeTerminal)) {
        mostrarMensagemPadrao(tr("É Necessário configurar a balança nos parâmetros do Terminal!"), 27, true);
        emit pesagemIndisponivel();
        return false;
    }
    parametroPeriferico = carregarParametrizacaoPeriferico(codigoEmpresa, nomeTerminal, int(m_escolha.itemAtual()));
    // Parser and delimiters are set before the line opens, so the new scale's first frame is
    // already cut and read with its own layout.
    configurarBalanca();
    m_captura.itemBalanca = m_escolha.itemAtual();
    ComDataPacketBalanca->setStartString(caractere(parametroPeriferico.CaracterInicio));
    ComDataPacketBalanca->setStopString(caractere(parametroPeriferico.CaracterFim));
    // Configuring a scale replaces a typed tare with the default one, so callers have to refresh
    // the tare field afterwards.
    m_captura.setTara(m_captura.taraPadrao);
    m_captura.tempoEspera = parametroPeriferico.TempoEspera;

    pararBalanca();
    if (parametroPeriferico.balancaComunicacao == QLatin1String("S")) {
        fecharPorta(ssClientBalanca);
        abrirPortaBalanca(ComPortBalanca, parametroPeriferico);
        detectarPortaBalanca(parametroPeriferico, ComPortBalanca);
        vigiarBalanca(vigiaBalancaSerial);
    } else if (parametroPeriferico.balancaComunicacao == QLatin1String("I")) {
        fecharPorta(ComPortBalanca);
        abrirPortaBalanca(ssClientBalanca, parametroPeriferico);
        verificarConexaoBalancaIP(ssClientBalanca);
        vigiarBalanca(vigiaBalancaTcp);
    }
    emit estadoAlterado();
    return true;
}

void TDispositivosPesagem::pararBalanca()
{
    // Nothing is signalled here; both callers emit estadoAlterado themselves afterwards.
    vigiaBalancaSerial->parar();
    vigiaBalancaTcp->parar();
    ledBalanca = Lampada{false, false};
}

void TDispositivosPesagem::vigiarBalanca(TVigiaDispositivo *vigia)
{
    // A streaming indicator sends several frames a second: silence past the station's limit is
    // a scale switched off or a cable cut, even when its line still looks open.
    vigia->setLimiteSilencio(TVigiaDispositivo::limiteSilencioBalancaEstacao());
    ledBalanca.visivel = true;
    vigia->vigiar();
    ledBalanca.ativa = vigia->ativo();
    m_captura.balancaAtivaAoConfigurar(vigia->ativo());
}

// Copies the frame layout from the record into the parser. The casts keep 16 bits, so positions,
// lengths and counts have to fit in -32768 to 32767.
void TDispositivosPesagem::configurarBalanca()
{
    const TParametrizacaoPeriferico &r = parametroPeriferico;
    objBalanca.setPosicaoCaracterEstabilizacao(int16_t(r.PosicoesInicioEstab));
    objBalanca.setCaracterPesoEstavel(r.CaracterEstab);
    objBalanca.setPosicaoInicioPeso(int16_t(r.PosicoesInicioPeso));
    objBalanca.setTamanhoPeso(int16_t(r.TamanhoString));
    objBalanca.setCasasDecimaisPeso(int16_t(r.NumeroDecimais));
    objBalanca.setUtilizaEstabilizacaoBalanca(int16_t(r.UtilizaEstabilizacaoBalanca));
    objBalanca.setQuantidadeVerificacoesPeso(int16_t(r.QuantidadeVerificacaoPeso));
}

// The tag hook gets the raw packet first and returns true when it has dealt with it; otherwise the
// trimmed text is treated as a barcode. The sheet's barcode field enters here too.
void TDispositivosPesagem::pacoteLeitor(const QString &texto)
{
    int idRegistroAbate = 0;
    int banda = 0;
    if (!identificarPorTag || !identificarPorTag(texto, idRegistroAbate, banda))
        m_captura.identificarCarcaca(texto.trimmed(), idRegistroAbate, banda, 0);
    prepararLeitor();
    // Only a half that was found on this sheet may take its slaughter weight: after a refused
    // read the current row is another half.
    if (usaPesoAbate && m_captura.leuEtiqueta)
        m_captura.confirmarComPesoAbate(idRegistroAbate, banda);
}

// Makes room for the next read by emptying the port buffers or asking the sheet to clear its
// field. Exceptions end here, so a port failure does not keep pacoteLeitor from going on to the
// slaughter weight.
void TDispositivosPesagem::prepararLeitor()
{
    try {
        if (parametroPeriferico.TipoLeitor == QLatin1String("S")) {
            ComPortLeitor->clearBuffers();
            ComPortLeitor->setDiscardNull(false);
        } else if (painelCodigoBarras) {
            emit limparCodigoBarras();
        }
    } catch (...) {
    }
}

void TDispositivosPesagem::pacoteLeitorPH(const QString &texto)
{
    // The optional keeps a failed parse apart from a reading of 0.0, which is still a value.
    // Rejected text is handed on untrimmed, and an unset gradeFocada counts as true.
    const std::optional<double> ph = lerMedicaoPH(parametroPeriferico, texto.trimmed());
    if (ph)
        m_captura.aplicarMedicaoPH(*ph, gradeFocada ? gradeFocada() : true);
    else
        m_captura.medicaoPHInvalida(texto);
    prepararLeitorPH();
}

void TDispositivosPesagem::prepararLeitorPH()
{
    try {
        if (parametroPeriferico.TipoLeitorPH == QLatin1String("S")) {
            ComPortLeitorPH->clearBuffers();
            ComPortLeitorPH->setDiscardNull(false);
            if (parametroPeriferico.TipoLeitor != QLatin1String("S") && painelCodigoBarras)
                emit focarCodigoBarras();
        }
    } catch (...) {
    }
}

void TDispositivosPesagem::quadroBalancaSerial(const QString &quadro)
{
    // A frame is a sign of life for the watch even when the record says the station has no serial
    // port; in that case its weight is ignored.
    vigiaBalancaSerial->quadroRecebido();
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        quadrosBalanca.chegou(quadro);
        m_captura.processarLeituraBalanca(quadro);
    }
}

void TDispositivosPesagem::fecharLeitor()
{
    vigiaLeitor->parar();
    fecharPorta(ComPortLeitor);
}

void TDispositivosPesagem::comLeitorEmprestado(const std::function<void()> &dialogo)
{
    fecharLeitor();
    // The flag is a plain bool, so these calls must not be nested: the end of an inner one would
    // clear it and reopen the port under the outer dialog. An exception from the dialog is passed
    // on once the line is back.
    m_leitorEmprestado = true;
    try {
        dialogo();
    } catch (...) {
        m_leitorEmprestado = false;
        abrirLeitor();
        throw;
    }
    m_leitorEmprestado = false;
    abrirLeitor();
}

void TDispositivosPesagem::fecharPortas(bool folhaPesa)
{
    // pararBalanca resets the scale lamp, which is announced at once; the reader lamps follow
    // through afterClose as their ports close. The socket is closed whatever the station record
    // says.
    for (TVigiaDispositivo *v : {vigiaLeitor, vigiaPH})
        v->parar();
    pararBalanca();
    emit estadoAlterado();
    fecharPorta(ComPortLeitor);
    fecharPorta(ComPortLeitorPH);
    if (parametroPeriferico.TerminalSemPortaSerial == 0 && folhaPesa)
        fecharPorta(ComPortBalanca);
    fecharPorta(ssClientBalanca);
}

} // namespace zorla

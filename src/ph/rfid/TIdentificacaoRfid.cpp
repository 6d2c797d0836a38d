#include "ph/rfid/TIdentificacaoRfid.h"

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TDispositivosPesagem.h"
#include "ph/sheet/TEscolhaBalanca.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "devices/ComDataPacket.h"
#include "devices/ComPort.h"
#include "devices/PortasEstacao.h"
#include "devices/TVigiaDispositivo.h"
#include "devices/rfid/TSemafaro.h"
#include "log/Log.h"
#include "forms/messages/MensagemPadrao.h"
#include "errors/Guard.h"

#include <QIODevice>
#include <QTimer>

namespace zorla {

TIdentificacaoRfid::TIdentificacaoRfid(Connection &conexao, TCapturaPesagem &captura, TDispositivosPesagem &dispositivos,
                                       TEscolhaBalanca &escolha, QObject *parent)
    : QObject(parent), m_conexao(conexao), m_captura(captura), m_dispositivos(dispositivos), m_escolha(escolha),
      m_semaforo(new TSemafaro(this))
{
    // The antenna keeps its line settings in "PORT.INI" under its own section, apart from the
    // barcode reader's.
    ComPortAntena = criarPortaLeitor(this, QStringLiteral("ComPortAntena"));
    DataPacketAntena = new ComDataPacket(this);
    DataPacketAntena->setObjectName(QStringLiteral("DataPacketAntena"));
    connectGuarded(ComPortAntena, &ComPort::beforeOpen, this,
                   [this] { DataPacketAntena->setStopString(ParametrosRfid::stringFimAntena()); });
    connectGuarded(DataPacketAntena, &ComDataPacket::packet, this, [this](const QString &t) { tagLida(t); });
    // A light that stops answering is switched off for the rest of the sheet: the operator is
    // told once (never over another floor message, so a message open now delays it) and IT
    // finds the reason in the log.
    connect(m_semaforo, &TSemafaro::desativado, this, [this](const QString &motivo) {
        qCWarning(logDevices).noquote() << "signal light switched off:" << motivo;
        avisarSemaforoDesligado(tr("O semáforo parou de responder e foi desligado nesta planilha."));
    });
    vigiaAntena = new TVigiaDispositivo(TDispositivosPesagem::nomeAntena(), ComPortAntena, this);
    connectGuarded(vigiaAntena, &TVigiaDispositivo::perdido, this, [this](const QString &) {
        utiliza_rfid = false;
        emit estadoAlterado();
        m_captura.mensagemDispositivo(TDispositivosPesagem::mensagemPerdido(*vigiaAntena));
    });
    connectGuarded(vigiaAntena, &TVigiaDispositivo::restabelecido, this, [this] {
        DataPacketAntena->resetBuffer();
        utiliza_rfid = true;
        emit estadoAlterado();
        m_captura.informarDispositivo(TDispositivosPesagem::mensagemRestabelecido(*vigiaAntena));
    });
}

void TIdentificacaoRfid::avisarSemaforoDesligado(const QString &texto)
{
    if (m_captura.ocupado()) {
        QTimer::singleShot(500, this, [this, texto] { avisarSemaforoDesligado(texto); });
        return;
    }
    mostrarMensagemPadrao(texto, 20, true);
}

TIdentificacaoRfid::~TIdentificacaoRfid()
{
    vigiaAntena->parar();
    fecharPorta(ComPortAntena);
}

void TIdentificacaoRfid::iniciar()
{
    DataSet &antenas = m_escolha.antenas();
    const qlonglong antena = antenas.isActive() && !antenas.isEmpty()
        ? antenas.value(QStringLiteral("ID_ANTENA_RFID")).toLongLong()
        : 0;
    const bool primeira = !m_parametros.parametrizado;
    m_parametros = carregarParametrosRfid(m_dispositivos.codigoEmpresa, m_dispositivos.nomeTerminal, antena, &m_conexao);
    // Once per sheet: a light that failed stays off until the sheet is opened again, however
    // often the tendal line is picked.
    if (primeira)
        m_semaforo->configurar(m_parametros.semaforo);
    abrirAntena();
}

void TIdentificacaoRfid::antenaAlterada()
{
    UltimaTag = QStringLiteral("0");
    utiliza_rfid = false;
    iniciar();
}

void TIdentificacaoRfid::pesagemAberta()
{
    UltimaTag = QStringLiteral("0");
}

void TIdentificacaoRfid::abrirAntena()
{
    vigiaAntena->parar();
    fecharPorta(ComPortAntena);
    utiliza_rfid = false;
    // Only antennas on a serial line of the station are read; a station without RFID never
    // opens one, so its tags go nowhere.
    if (m_parametros.utilizaRfid && m_parametros.idAntenaRfid != 0 && !m_parametros.portaAntena.isEmpty()) {
        utiliza_rfid = abrirPortaLeitor(ComPortAntena, DataPacketAntena, m_parametros.registroLeitorAntena());
        DataPacketAntena->resetBuffer();
        vigiaAntena->vigiar();
    }
    emit estadoAlterado();
}

void TIdentificacaoRfid::fechar()
{
    vigiaAntena->parar();
    fecharPorta(ComPortAntena);
    utiliza_rfid = false;
}

void TIdentificacaoRfid::tagLida(const QString &tag)
{
    const QString t = tag.trimmed();
    // A tag read while the operator answers something is not taken at all, not even as the last
    // tag: the link dialog's OK reads the last tag again and must find the one it linked.
    if (!utiliza_rfid || t.isEmpty() || m_vinculando || m_captura.ocupado() || (livre && !livre()))
        return;
    UltimaTag = t;
    m_dispositivos.pacoteLeitor(QString());
}

bool TIdentificacaoRfid::identificarPorTag(const QString &texto, int &idRegistroAbate, int &banda)
{
    if (!utiliza_rfid || !texto.trimmed().isEmpty())
        return false;
    if (UltimaTag.isEmpty() || UltimaTag == QLatin1String("0") || m_captura.ocupado())
        return true;

    TRegistroTagRfid registro(m_conexao);
    m_resolucao = registro.resolver(UltimaTag, m_dispositivos.codigoEmpresa,
                                    idHistoricoAberturaCamara ? idHistoricoAberturaCamara() : 0);
    if (m_resolucao.encontrada && m_resolucao.idLoteEntrada == 0 && m_resolucao.idRegistroAbate != 0) {
        idRegistroAbate = int(m_resolucao.idRegistroAbate);
        banda = m_resolucao.banda;
        m_captura.identificarCarcaca(QString(), idRegistroAbate, banda, int(m_resolucao.idTagRfid));
        return true;
    }
    if (m_resolucao.encontrada && m_resolucao.idLoteEntrada != 0) {
        // The half went into a box already: the tag names it, but there is nothing to weigh.
        emit loteResolvido(m_resolucao.idRegistroAbate, m_resolucao.banda);
        return true;
    }

    m_semaforo->vermelho();
    if (m_vinculando || !abrirVinculo || (livre && !livre()))
        return true;
    bool confirmado = false;
    m_vinculando = true;
    try {
        confirmado = abrirVinculo(UltimaTag);
    } catch (...) {
        m_vinculando = false;
        throw;
    }
    m_vinculando = false;
    // The tag is read again once this packet is over, so the half it now carries is identified
    // as any linked tag's.
    if (confirmado && reprocessarLeitura)
        QTimer::singleShot(0, this, [this] { guarded([this] { reprocessarLeitura(); }); });
    return true;
}

} // namespace zorla

#pragma once

#include "devices/rfid/ParametrosRfid.h"
#include "devices/rfid/TRegistroTagRfid.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zorla {

class ComDataPacket;
class ComPort;
class Connection;
class TCapturaPesagem;
class TDispositivosPesagem;
class TEscolhaBalanca;
class TSemafaro;
class TVigiaDispositivo;

// RFID identification on the pH sheet: the tag on a half's gambrel hook names the half instead
// of its barcode. Used only where the station is set up for it (PARAMETRO_BALANCA.UTILIZA_RFID);
// elsewhere the antenna line is never opened and the sheet reads barcodes exactly as before.
//
// `utiliza_rfid` is on while tags identify halves: the station asks for it and the chosen
// antenna's line is open. Opening a weighing forgets a tag read before it (UltimaTag "0") but
// keeps the switch, since tags matter only while weighing; a change of antenna turns it off
// until the new antenna's line is open.
//
// Each tag packet sets UltimaTag and is read like a reader packet without text (see
// identificarPorTag): a tag linked to a slaughter record is handed to the capture, a tag linked
// to an entry lot is resolved through the lot's quartering record, and an unknown or unlinked tag
// turns the signal light red and asks the operator to link it. Tags that arrive while the link
// dialog, a message or another dialog of the sheet is up are not taken: nothing stacks.
class TIdentificacaoRfid : public QObject
{
    Q_OBJECT
public:
    TIdentificacaoRfid(Connection &conexao, TCapturaPesagem &captura, TDispositivosPesagem &dispositivos,
                       TEscolhaBalanca &escolha, QObject *parent = nullptr);
    ~TIdentificacaoRfid() override;

    bool utiliza_rfid = false;
    QString UltimaTag = QStringLiteral("0");

    // The antenna's line (serial) and the signal light, owned here.
    ComPort *ComPortAntena = nullptr;
    ComDataPacket *DataPacketAntena = nullptr;
    // The antenna's line lost (told once) and reopened in the background; utiliza_rfid follows.
    TVigiaDispositivo *vigiaAntena = nullptr;
    TSemafaro &semaforo() const { return *m_semaforo; }

    // The station's RFID settings as last loaded.
    const ParametrosRfid &parametros() const { return m_parametros; }
    // The station is set up for RFID (the antenna key and its dialog are offered).
    bool estacaoUtilizaRfid() const { return m_parametros.utilizaRfid; }

    // --- Hooks of the sheet ---------------------------------------------------------------------
    // No dialog or message of the sheet is up, so a tag may open the link dialog.
    std::function<bool()> livre;
    // The link dialog for `tag`: true when the operator left it with OK (v_ClicouEm = 1).
    std::function<bool(const QString &tag)> abrirVinculo;
    // After OK: the sheet reads its barcode field's text again as a reader packet.
    std::function<void()> reprocessarLeitura;
    // The chamber opening the sheet shows (ID_HISTORICO_ABERTURA_CAMARA).
    std::function<qlonglong()> idHistoricoAberturaCamara;

    // --- Operations -----------------------------------------------------------------------------
    // Loads the station's settings for the antenna chosen in the device choice file, configures
    // the light and opens the antenna's line; utiliza_rfid follows (see above).
    void iniciar();
    // The antenna choice changed: UltimaTag "0", the switch off, the new antenna's line opened.
    void antenaAlterada();
    // The weighing was opened.
    void pesagemAberta();
    // A tag from the antenna.
    void tagLida(const QString &tag);
    // The tag branch of the reader packet. A packet with text is a barcode (false: not handled
    // here); a packet without text resolves UltimaTag. idRegistroAbate/banda return the half the
    // capture was given, as the barcode path returns them.
    bool identificarPorTag(const QString &texto, int &idRegistroAbate, int &banda);
    // Closes the antenna's line (the sheet closes).
    void fechar();

    // The last resolution made (tests and the message line read it).
    const TRegistroTagRfid::Resolucao &ultimaResolucao() const { return m_resolucao; }

signals:
    void estadoAlterado();
    // A tag linked to an entry lot named this half; the capture was not called.
    void loteResolvido(qlonglong idRegistroAbate, int banda);

private:
    void abrirAntena();
    void avisarSemaforoDesligado(const QString &texto);

    Connection &m_conexao;
    TCapturaPesagem &m_captura;
    TDispositivosPesagem &m_dispositivos;
    TEscolhaBalanca &m_escolha;
    TSemafaro *m_semaforo;
    ParametrosRfid m_parametros;
    TRegistroTagRfid::Resolucao m_resolucao;
    bool m_vinculando = false;
};

} // namespace zorla

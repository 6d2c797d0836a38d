#pragma once

#include "devices/TParametrizacaoPeriferico.h"

#include <QString>

class QObject;

namespace zorla {

class ClientSocket;
class ComDataPacket;
class ComPort;
class Connection;

// Opening, closing and finding the station's device ports: the scale (serial or TCP), the
// barcode reader and the pH meter (serial, each with its packet framer). Settings come from the
// station record; when the station is not configured, from the last settings used on this
// station ("PORT.INI" in the working folder), which every close of a serial port stores.
// Device warnings use the caption ".:: Advertência ::." and go through zorla::Dialogs.

// Caption of the device warnings.
QString legendaAdvertencia();

// The working folder of the station user, always ending with '/': ZORLA_WORK_DIR when set
// (tests, demo), else <temp>/QUILLORA-<user>/ (private to the user, created 0700), else
// ~/.zorla/QUILLORA/. Holds "PORT.INI", "ZORLA_BALANCA_ANTENA.INI" and the device map.
QString pastaTemporaria();

// True when the device behind `nome` opens for reading and writing, exclusively; closed at once.
// A port already open elsewhere, this program included, is unavailable.
bool portaSerialDisponivel(const QString &nome);

// The sheet's components with their starting settings (COM1, 8N1; 2400 baud for the scale,
// 9600 for the readers; RTS handshake on the readers), named after their "PORT.INI" sections.
ComPort *criarPortaBalanca(QObject *parent, const QString &nome = QStringLiteral("ComPortBalanca"));
ComPort *criarPortaLeitor(QObject *parent, const QString &nome = QStringLiteral("ComPortLeitor"));
ComPort *criarPortaLeitorPH(QObject *parent, const QString &nome = QStringLiteral("ComPortLeitorPH"));

// Maps a record's values onto a serial component: the baud rate only when it is in the
// opener's list (scale: the fifteen listed rates; readers and pH meter: 2400 to 38400), data
// bits 5..8, stop bits exactly 1 / exactly 1.5 / anything else two, parity and flow control.
// Values outside the lists leave the component's setting as it was.
void configurarPortaSerial(ComPort &porta, int baud, int bitsDados, double bitsParada,
                           TParidadePeriferico paridade, TControleFluxo fluxo, bool listaLeitor);

// ComPort: when open, stores its settings in "PORT.INI", clears its buffers and closes it.
// ClientSocket: drops the connection. Anything else (or nullptr): nothing.
void fecharPorta(QObject *componente);

// Stores a serial component's settings into pasta + arquivo (the working folder when pasta is
// blank). Never fails visibly.
void gravarConfiguracaoPorta(QObject *componente, const QString &pasta, const QString &arquivo);

// Opens the scale. ComPort: true when open with the record's settings (or, unconfigured, the
// saved ones; but then there is no port name and the result is false). ClientSocket: starts
// connecting to balancaIP:balancaIpPorta and always returns false; check the link with
// verificarConexaoBalancaIP. Anything else: "Dispositivo desconhecido." warning.
bool abrirPortaBalanca(QObject *componente, TParametrizacaoPeriferico registro);

// Opens the reader / pH meter port and binds `pacote` to it with the record's start and stop
// strings (the port's beforeOpen handlers may still change them).
bool abrirPortaLeitor(QObject *porta, ComDataPacket *pacote, TParametrizacaoPeriferico registro);
bool abrirPortaLeitorPH(QObject *porta, ComDataPacket *pacote, TParametrizacaoPeriferico registro);

// After abrirPortaBalanca on the TCP client: gives the connection about 600 ms (processing
// events) and tells whether it is up; warns with "host:port" when it is not.
bool verificarConexaoBalancaIP(ClientSocket *cliente);

// Reopens `porta` on device `nome` and returns what arrives within about 124 ms (empty for
// nothing or when the port cannot open). The port stays open under `nome` when it opened.
QString lerPortaSerial(ComPort *porta, const QString &nome);

// When the record asks for it (detectar_porta_serial = 1): probes the scale port's current
// device, then "COM1".."COM20" through the device map, then the USB serial adapters
// (DeviceMap::adaptadoresSeriais) not probed yet. A numbered name that answered, or the name
// the device map gives the adapter that answered, is stored for the scale item when it differs
// from the configured one. Warns when no scale answers.
void detectarPortaBalanca(const TParametrizacaoPeriferico &registro, ComPort *porta,
                          Connection *conexao = nullptr);

// Stores the scale item's serial port in the ERP. Blank `nome`: nothing. DbError propagates.
void setarPortaSerialBalanca(const TParametrizacaoPeriferico &registro, const QString &nome,
                             Connection *conexao = nullptr);

} // namespace zorla

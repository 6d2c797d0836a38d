#pragma once

#include "devices/TBalanca.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "devices/TQuadrosBalanca.h"

#include <QObject>
#include <QString>

#include <functional>

namespace zorla {

class ClientSocket;
class ComDataPacket;
class ComPort;
class TCapturaPesagem;
class TEscolhaBalanca;
class TVigiaDispositivo;

// The pH sheet's devices: barcode reader and pH meter (serial, each with its framer), the scale
// (serial with its framer, or a TCP client) and the frame parser. Brings them up from the
// station record, turns their packets into identifications, pH readings and weighings of the
// capture, and closes them with the sheet. The sheet shows the state kept here (lamps, barcode
// field, pH typing) and owns this object.
class TDispositivosPesagem : public QObject
{
    Q_OBJECT
public:
    struct Lampada
    {
        bool visivel = true;
        bool ativa = false;   // green "Ativo" / red "Inativo"
    };

    TDispositivosPesagem(TCapturaPesagem &captura, TEscolhaBalanca &escolha, QObject *parent = nullptr);
    ~TDispositivosPesagem() override;

    // Components, by their names on the sheet.
    ComPort *ComPortLeitor = nullptr;
    ComDataPacket *DataPacketLeitor = nullptr;
    ComPort *ComPortLeitorPH = nullptr;
    ComDataPacket *DataPacketLeitorPH = nullptr;
    ComPort *ComPortBalanca = nullptr;
    ComDataPacket *ComDataPacketBalanca = nullptr;
    ClientSocket *ssClientBalanca = nullptr;
    TBalanca objBalanca;
    // The scale's last frames as they arrived, for the weighing evidence.
    TQuadrosBalanca quadrosBalanca;
    // The watches of the lines: a device that goes away is told once, its shown state cleared,
    // and its line reopened in the background until it answers again.
    TVigiaDispositivo *vigiaLeitor = nullptr;
    TVigiaDispositivo *vigiaPH = nullptr;
    TVigiaDispositivo *vigiaBalancaSerial = nullptr;
    TVigiaDispositivo *vigiaBalancaTcp = nullptr;

    // The station record in use and who the station is.
    TParametrizacaoPeriferico parametroPeriferico;
    int codigoEmpresa = 0;     // company of the list's production line
    QString nomeTerminal;
    // UTILIZA_PESO_ABATE_QUARTEIO = 1: a read half is confirmed with its slaughter weight.
    bool usaPesoAbate = false;
    // The grid's sheet view is the grid's current view (pH readings are written only then); it
    // is whenever the sheet is up, with the weighing open or closed.
    std::function<bool()> gradeFocada;
    // RFID identification: takes a reader packet that names a half by its tag (true), leaving
    // barcodes to the capture (false); returns the half handed to the capture.
    std::function<bool(const QString &texto, int &idRegistroAbate, int &banda)> identificarPorTag;

    // What the sheet shows.
    Lampada ledLeitor, ledPH;       // ComLed3, ComLedPH
    // ComLedBalanca: shown where the sheet weighs with a configured scale; green while the scale
    // sends, red from the moment its line is lost until it sends again.
    Lampada ledBalanca{false, false};
    bool painelCodigoBarras = true; // pnlCodigoBarra
    bool digitacaoPH = false;       // the grid's pH column takes typing

    // Start-up when the sheet is shown (before anything else touches a device).
    void iniciar();
    void abrirLeitor();
    void abrirLeitorPH();
    void habilitarDigitacaoPH(bool sim);
    // Loads the chosen scale item and opens the scale; false when the station has no scale
    // (the floor message is shown and the weighing cannot be opened).
    bool configurarPerifericos();
    void configurarBalanca();

    // Packets, as the framers deliver them (also callable by the barcode field).
    void pacoteLeitor(const QString &texto);
    void pacoteLeitorPH(const QString &texto);
    void prepararLeitor();
    void prepararLeitorPH();

    // Closes the reader before a dialog that uses it (reversal, second copy, write-off) and
    // reopens it after.
    void fecharLeitor();
    // Runs a dialog of the sheet that takes the reader's line (reversal, second copy, write-off,
    // tag link): the line is handed to it and taken back however the dialog ends. While it is up
    // no pH reading lands on the halves: a reversal reloads them and a write-off walks them, so
    // the "current half" is not the one the operator looks at.
    void comLeitorEmprestado(const std::function<void()> &dialogo);
    bool leitorEmprestado() const { return m_leitorEmprestado; }
    // Closes every port; the serial scale only when the station has serial ports and weighs.
    void fecharPortas(bool folhaPesa);

    // What the floor calls each device, in its messages.
    static QString nomeLeitor() { return tr("Leitor de Código de Barras"); }
    static QString nomeLeitorPH() { return tr("Leitor de PH"); }
    static QString nomeBalanca() { return tr("Balança"); }
    static QString nomeAntena() { return tr("Antena RFID"); }
    // The floor message of a lost device and the status line of one that is back.
    static QString mensagemPerdido(const TVigiaDispositivo &vigia);
    static QString mensagemRestabelecido(const TVigiaDispositivo &vigia);

signals:
    void estadoAlterado();
    void pesagemIndisponivel();     // no scale configured: "F1-&Abrir Pesagem" disabled
    void limparCodigoBarras();
    void focarCodigoBarras();

private:
    void quadroBalancaSerial(const QString &quadro);
    void vigiarBalanca(TVigiaDispositivo *vigia);
    void pararBalanca();

    TCapturaPesagem &m_captura;
    TEscolhaBalanca &m_escolha;
    bool m_leitorEmprestado = false;
};

} // namespace zorla

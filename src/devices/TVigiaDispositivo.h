#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace zorla {

class ClientSocket;
class ComPort;

// Watches one device line of the station while a screen uses it, so that a device that goes
// away and comes back needs nobody to close the screen. The line counts as lost when its serial
// device vanishes (the adapter pulled out: QSerialPort's resource error, the device node gone),
// when the TCP scale closes the connection, or when a streaming device (a scale indicator sends
// several frames a second) is silent past its limit. On a loss the watch closes the line, says
// so once (perdido) and, in the background and without any message, reopens it every few
// seconds; serial lines reopen by their port name, so the device map leads to wherever the
// device is now (a USB adapter back under another ttyUSBn keeps its stable name). The device is
// back (restabelecido) when the line opens again, or, for a streaming device, when it sends again.
//
// A line the screen closes on purpose (a dialog borrows the reader, the scale is reconfigured,
// the screen closes) is not a loss: the screen calls parar() first and vigiar() once it has
// opened the line again. Runs on the screen thread; the line is not owned.
class TVigiaDispositivo : public QObject
{
    Q_OBJECT
public:
    TVigiaDispositivo(const QString &nome, ComPort *porta, QObject *parent = nullptr);
    TVigiaDispositivo(const QString &nome, ClientSocket *cliente, QObject *parent = nullptr);

    // The device as the floor calls it ("Balança", "Leitor de Código de Barras" ...).
    QString nome() const { return m_nome; }
    // Where the line leads: the port name ("COM3") or "host:port".
    QString linha() const;

    // Silence, in ms, after which a streaming device counts as lost; 0 (the default) for devices
    // that send only when used (reader, pH meter, antenna).
    void setLimiteSilencio(int ms) { m_limiteSilencio = qMax(0, ms); }
    int limiteSilencio() const { return m_limiteSilencio; }
    // Milliseconds between two attempts to reopen a lost line (default: the station's setting,
    // read again each time the watch starts).
    void setIntervaloReabertura(int ms);
    int intervaloReabertura() const { return m_reabertura.interval(); }

    // The station's settings in "PORT.INI" (section "Dispositivos" of the working folder's
    // file): LimiteSilencioBalanca, ms, default 3000 (0: the scale is never lost by silence);
    // IntervaloReabertura, ms, default 3000.
    static int limiteSilencioBalancaEstacao();
    static int intervaloReaberturaEstacao();

    // Starts watching the line as the screen left it. A line that did not open (its opener has
    // told the user) is taken as lost from the start, without a second message, and retried.
    void vigiar();
    void parar();
    bool vigiando() const { return m_vigiando; }
    // The device answers: the line is open and, for a streaming device, frames arrive.
    bool ativo() const { return m_ativo; }
    bool estaPerdido() const { return m_perdido; }

    // A frame of the device arrived (a streaming device's sign of life).
    void quadroRecebido();

signals:
    // Once per loss; `motivo` says what was seen, for the log and the message.
    void perdido(const QString &motivo);
    void restabelecido();
    void estadoAlterado(bool ativo);

private:
    void ligar();
    bool linhaAberta() const;
    void fecharLinha();
    void perder(const QString &motivo);
    void restabelecer();
    void tentarReabrir();
    void conferirPresenca();
    void setAtivo(bool ativo);

    QString m_nome;
    QPointer<ComPort> m_porta;
    QPointer<ClientSocket> m_cliente;
    QTimer m_silencio;
    QTimer m_reabertura;
    QTimer m_presenca;
    int m_limiteSilencio = 0;
    bool m_vigiando = false;
    bool m_ativo = false;
    bool m_perdido = false;
    bool m_fechando = false;
    bool m_intervaloFixo = false; // set by setIntervaloReabertura, else the station's setting
};

} // namespace zorla

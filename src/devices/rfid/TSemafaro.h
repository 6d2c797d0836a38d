#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace zorla {

// The networked signal light beside an RFID station: red when a tag is not linked to a carcass,
// green once the operator has linked it. Commands are HTTP GET requests
// "http://<address>:<port>/?<command number>", sent in the order given without ever blocking the
// screen thread: a request waits for the one before it, each with a short timeout. The light is
// used only while the station asks for it (utilizaSemaforo) and it is still active; the first
// failed request switches it off for the rest of the sheet's life, so a light that is unplugged
// costs the station one timeout, not one per tag.
class TSemafaro : public QObject
{
    Q_OBJECT
public:
    struct Configuracao
    {
        bool utilizaSemaforo = false;
        QString ip;
        int porta = 0;
        int cmdVermelho = 0;
        int cmdVerde = 0;
        int cmdApagar = 0;
        int timeoutMs = 1500; // per request
    };

    explicit TSemafaro(QObject *parent = nullptr);
    ~TSemafaro() override;

    void configurar(const Configuracao &configuracao); // also makes the light active again
    Configuracao configuracao() const;

    bool ativo() const; // Semaforo_Ativo: still in use (no request has failed)

    // Queue a command; nothing happens while the light is not in use or no longer active.
    void vermelho();
    void verde();
    void apagar();

    // Requests queued or in flight (tests wait for 0).
    int pendentes() const;

signals:
    // The light went off for good after a failed request; `motivo` is the network error text.
    void desativado(const QString &motivo);
    // A command was answered (tests and the station's status line).
    void enviado(int comando);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    void enfileirar(int comando);
    void proximo();
};

} // namespace zorla

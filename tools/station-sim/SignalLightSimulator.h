#pragma once

#include "SimulatedDevice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace zorla::sim {

// The networked signal light beside an RFID station: an HTTP service on the loopback that takes
// "GET /?<command number> HTTP/1.x" and turns red, green or off by the number (which number is
// which colour is the controller's setting, 1/2/3 by default). It answers "200 OK" with the
// colour, "400 Bad Request" for a request that is not a known command; each answer closes its
// connection. For the station's failure paths it can refuse connections, take them and never
// answer, answer a server error or a redirect. Every request is kept in arrival order (its
// command, -1 when it had none), with the most connections it ever had open at once.
// Every public function may be called from any thread.
class SignalLightSimulator : public SimulatedDevice
{
    Q_OBJECT
public:
    enum class Modo { Responde, Recusa, Pendura, Erro, Redireciona };

    explicit SignalLightSimulator(QObject *parent = nullptr);
    ~SignalLightSimulator() override;

    // Listens on 127.0.0.1 (port 0: any free port); returns the port, 0 on failure. After
    // Recusa the same port is taken again.
    quint16 abrirTcp(quint16 porta = 0);
    quint16 portaTcp() const; // the port in use, also while refusing; 0 when never opened
    void fecharTcp();

    // Recusa stops listening (connections are refused); the other modes listen again.
    bool setModo(Modo modo);
    Modo modo() const;
    static bool modoDoNome(const QString &nome, Modo *modo);
    static QString nomeDoModo(Modo modo);

    void setComandos(int vermelho, int verde, int apagar);
    // "vermelho", "verde" or "apagado" (at start).
    QString cor() const;
    // Milliseconds between a request and its answer (default 0).
    void setAtrasoMs(int ms);

    QList<int> pedidos() const;
    int maxConexoesSimultaneas() const;
    void limparPedidos();

    // The command number of a request line "GET /?12 HTTP/1.1" (CR LF optional); false for any
    // other method, path or query.
    static bool comandoDaLinha(const QByteArray &linha, int *comando);

signals:
    void corAlterada(const QString &cor);

private:
    void lerConexao(QTcpSocket *c);
    void responder(QTcpSocket *c, int comando, bool valido);
    static QByteArray resposta(int status, const QByteArray &texto, const QByteArray &extra = QByteArray());

    QTcpServer *m_servidor = nullptr;
    quint16 m_porta = 0;
    Modo m_modo = Modo::Responde;
    int m_vermelho = 1, m_verde = 2, m_apagar = 3;
    QString m_cor = QStringLiteral("apagado");
    int m_atrasoMs = 0;
    QList<int> m_pedidos;
    QHash<QTcpSocket *, QByteArray> m_conexoes; // open connections and what each sent so far
    int m_maxSimultaneas = 0;
};

} // namespace zorla::sim

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace zorla::sim {

// A pseudo-terminal standing in for a device's serial line: the station opens the slave side
// (its path goes into the device map), the simulator writes on the master side.
// The simulator keeps a slave descriptor of its own open in raw mode, so the line exists
// (and keeps its settings) before and between the station's openings; like a real line,
// what nobody reads piles up until the kernel's buffer is full and then is lost.
// Lives and is used in one thread (the one that opened it).
class PseudoTerminal : public QObject
{
    Q_OBJECT
public:
    explicit PseudoTerminal(QObject *parent = nullptr);
    ~PseudoTerminal() override;

    bool abrir();
    void fechar();
    bool aberto() const { return m_master >= 0; }
    // The slave device path (/dev/pts/N).
    QString caminho() const { return m_caminho; }
    QString erro() const { return m_erro; }

    // Writes what the line accepts now; returns the bytes written (the rest is dropped).
    qint64 escrever(const QByteArray &dados);
    // What the station sent to the device so far.
    QByteArray recebido() const { return m_recebido; }
    void limparRecebido() { m_recebido.clear(); }
    // A device that stops taking data (a printer out of paper): nothing is read from the line
    // until resumed, so the station's writes fill the line's buffer and then wait.
    void pausarLeitura(bool pausar);
    // Software flow control as a serial printer does it: XOFF sent to the station holds its
    // output on the line (writes wait, or fail with EAGAIN when non-blocking) until XON. The
    // line honours XON/XOFF only while held.
    void segurarLinha(bool segurar);

signals:
    void dadosRecebidos(const QByteArray &dados);

private:
    void lerMaster();

    int m_master = -1;
    int m_escravo = -1;
    QString m_caminho;
    QString m_erro;
    QByteArray m_recebido;
    QSocketNotifier *m_notificador = nullptr;
};

} // namespace zorla::sim

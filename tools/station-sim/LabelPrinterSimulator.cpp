/*
 * Plays a label printer on a pseudo-terminal and on a loopback TCP port, and keeps what it
 * receives as numbered jobs. Bytes from either side are gathered in a buffer, ~HS status questions
 * are taken out and answered, and what is left becomes a job in concluir(). The serial line
 * carries no end of job, so a silence timer closes it; a TCP job ends with its connection. Pausing
 * stops the reading on both sides, and the public calls that touch the shared state go through
 * naThread().
 */
#include "LabelPrinterSimulator.h"

#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace zorla::sim {

namespace {

// What a connection's kernel buffer may hold beyond ours while the printer is paused.
constexpr qint64 kBufferConexao = 4096;

} // namespace

LabelPrinterSimulator::LabelPrinterSimulator(QObject *parent)
    : SimulatedDevice(parent)
    , m_silencio(new QTimer(this))
{
    // Single shot, and started again by each chunk that leaves job bytes, so by default 500 ms
    // must pass without data before the line's job is closed.
    m_silencio->setSingleShot(true);
    m_silencio->setInterval(500);
    connect(m_silencio, &QTimer::timeout, this, &LabelPrinterSimulator::concluirTrabalhoDaLinha);
}

LabelPrinterSimulator::~LabelPrinterSimulator() = default;

bool LabelPrinterSimulator::abrirPty(const QString &nomePorta)
{
    return naThread([this, nomePorta] {
        // Closing first turns bytes pending on an old line into a job of their own. fecharPty()
        // enters naThread() again from inside this call, so nested calls have to work.
        fecharPty();
        if (!SimulatedDevice::abrirPty(nomePorta))
            return false;
        connect(pty(), &PseudoTerminal::dadosRecebidos, this, &LabelPrinterSimulator::recebidoNaLinha);
        pty()->pausarLeitura(m_pausada);
        if (m_pausada)
            pty()->segurarLinha(true);
        return true;
    });
}

void LabelPrinterSimulator::fecharPty()
{
    naThread([this] {
        // Finished before the line closes, so the pending bytes are kept and filed under this
        // port's name.
        concluirTrabalhoDaLinha();
        SimulatedDevice::fecharPty();
    });
}

quint16 LabelPrinterSimulator::abrirTcp(quint16 porta)
{
    return naThread([this, porta]() -> quint16 {
        if (!m_servidor) {
            m_servidor = new QTcpServer(this);
            connect(m_servidor, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket *c = m_servidor->nextPendingConnection()) {
                    // Bounded, so a paused printer pushes back on the sender.
                    c->setReadBufferSize(kBufferConexao);
                    m_conexoes.insert(c, {QStringLiteral("tcp 127.0.0.1:%1").arg(c->peerPort()), QByteArray()});
                    connect(c, &QTcpSocket::readyRead, this, [this, c] { lerConexao(c); });
                    connect(c, &QTcpSocket::disconnected, this, [this, c] { concluirConexao(c); });
                }
            });
        }
        // When the server is already listening, porta is ignored and the current port returned. A
        // porta of 0 lets the system choose; a result of 0 means listening failed.
        if (!m_servidor->isListening() && !m_servidor->listen(QHostAddress::LocalHost, porta))
            return 0;
        return m_servidor->serverPort();
    });
}

quint16 LabelPrinterSimulator::portaTcp() const
{
    return naThread([this]() -> quint16 { return m_servidor && m_servidor->isListening() ? m_servidor->serverPort() : 0; });
}

void LabelPrinterSimulator::fecharTcp()
{
    naThread([this] {
        // A copy of the keys, since concluirConexao() erases from m_conexoes during the loop.
        const QList<QTcpSocket *> conexoes = m_conexoes.keys();
        for (QTcpSocket *c : conexoes) {
            // Cut off first, or abort() would emit disconnected and lead into concluirConexao()
            // once more.
            c->disconnect(this);
            concluirConexao(c);
            c->abort();
        }
        if (m_servidor)
            m_servidor->close();
    });
}

void LabelPrinterSimulator::setFimPorSilencio(int ms)
{
    naThread([this, ms] { m_silencio->setInterval(qMax(1, ms)); });
}

int LabelPrinterSimulator::fimPorSilencio() const
{
    return naThread([this] { return m_silencio->interval(); });
}

void LabelPrinterSimulator::pausar(bool pausada)
{
    naThread([this, pausada] {
        const bool mudou = m_pausada != pausada;
        m_pausada = pausada;
        if (pty()) {
            if (mudou)
                pty()->segurarLinha(pausada);
            pty()->pausarLeitura(pausada);
        }
        // readyRead was already emitted for bytes that came in during the pause and may not come
        // again, so each connection is read here; lerConexao() needs m_pausada to be false by now.
        if (!pausada) {
            const QList<QTcpSocket *> conexoes = m_conexoes.keys();
            for (QTcpSocket *c : conexoes)
                lerConexao(c);
        }
    });
}

bool LabelPrinterSimulator::pausada() const
{
    return naThread([this] { return m_pausada; });
}

void LabelPrinterSimulator::setEstado(Estado estado)
{
    naThread([this, estado] { m_estado = estado; });
}

LabelPrinterSimulator::Estado LabelPrinterSimulator::estado() const
{
    return naThread([this] { return m_estado; });
}

int LabelPrinterSimulator::consultasEstado() const
{
    return naThread([this] { return m_consultas; });
}

bool LabelPrinterSimulator::estadoDeTexto(const QString &texto, Estado *estado)
{
    for (Estado e : {Estado::Pronta, Estado::SemPapel, Estado::CabecaAberta, Estado::Pausada}) {
        // Case is ignored, so PAPER-OUT gives SemPapel; *estado is left as it was when nothing
        // matches.
        if (texto.compare(textoDoEstado(e), Qt::CaseInsensitive) == 0) {
            *estado = e;
            return true;
        }
    }
    return false;
}

QString LabelPrinterSimulator::textoDoEstado(Estado estado)
{
    // estadoDeTexto() compares against these same words, so a new state needs a case here and an
    // entry in its list.
    switch (estado) {
    case Estado::SemPapel:
        return QStringLiteral("paper-out");
    case Estado::CabecaAberta:
        return QStringLiteral("head-open");
    case Estado::Pausada:
        return QStringLiteral("pause");
    case Estado::Pronta:
        break;
    }
    return QStringLiteral("ok");
}

QByteArray LabelPrinterSimulator::respostaEstado(Estado estado)
{
    // String 1: communication settings, paper out, pause, label length, formats in the buffer,
    // buffer full, diagnostics, partial format, unused, corrupt RAM, under and over temperature.
    // String 2: function settings, unused, head up, ribbon out, thermal transfer, print mode,
    // print width, label waiting, labels left, format while printing, graphics stored.
    // String 3: password, static RAM.
    const char papel = estado == Estado::SemPapel ? '1' : '0';
    // A printer out of paper pauses itself, as the real ones do.
    const char pausa = estado == Estado::Pausada || estado == Estado::SemPapel ? '1' : '0';
    const char cabeca = estado == Estado::CabecaAberta ? '1' : '0';
    QByteArray r;
    // The literals are split because \x takes every hex digit that follows, so \x02030 would be
    // read as one escape. With SemPapel the text after \x02 starts 030,1,1,1245.
    r += "\x02" "030," + QByteArray(1, papel) + "," + QByteArray(1, pausa) + ",1245,000,0,0,0,000,0,0,0" "\x03\r\n";
    r += "\x02" "000,0," + QByteArray(1, cabeca) + ",0,0,2,6,0,00000000,1,000" "\x03\r\n";
    r += "\x02" "1234,0" "\x03\r\n";
    return r;
}

void LabelPrinterSimulator::responderConsultas(QByteArray &dados, const std::function<void(const QByteArray &)> &responder)
{
    // The search resumes where the question was cut out: ^XA~HS^XZ becomes ^XA^XZ with one answer.
    // As dados holds the bytes gathered so far, a ~H and an S from separate reads are still found
    // together.
    for (qsizetype i = dados.indexOf("~HS"); i >= 0; i = dados.indexOf("~HS", i)) {
        dados.remove(i, 3);
        ++m_consultas;
        responder(respostaEstado(m_estado));
    }
}

QList<LabelPrinterSimulator::Trabalho> LabelPrinterSimulator::trabalhos() const
{
    return naThread([this] { return m_trabalhos; });
}

int LabelPrinterSimulator::quantidadeTrabalhos() const
{
    return naThread([this] { return int(m_trabalhos.size()); });
}

void LabelPrinterSimulator::limparTrabalhos()
{
    // m_numero is not reset, so numbering goes on from the last job after the list is cleared.
    naThread([this] { m_trabalhos.clear(); });
}

bool LabelPrinterSimulator::esperarTrabalhos(int quantidade, int ms) const
{
    QDeadlineTimer prazo(ms);
    while (quantidadeTrabalhos() < quantidade) {
        if (prazo.hasExpired())
            return false;
        // Processing events keeps this thread's sockets and timers working during the wait; the
        // short sleep stops the loop from spinning when there are none.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QString LabelPrinterSimulator::textoLegivel(const QByteArray &dados)
{
    // Data that is not valid UTF-8 is read as Latin-1, one character per byte, and its bytes from
    // 0x80 up are escaped below: 0xE7 before an ASCII letter shows as \xE7.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(dados);
    const bool ehUtf8 = !utf8.hasError();
    if (!ehUtf8)
        texto = QString::fromLatin1(dados);
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // CR LF becomes a plain line break, while a lone CR is shown as \x0D.
        if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\n'))
            r += c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F || (!ehUtf8 && c.unicode() >= 0x80))
            r += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

void LabelPrinterSimulator::recebidoNaLinha(const QByteArray &dados)
{
    m_linha += dados;
    responderConsultas(m_linha, [this](const QByteArray &r) {
        if (pty())
            pty()->escrever(r);
    });
    if (m_linha.isEmpty())
        return; // only questions: no job on the line
    m_silencio->start();
}

void LabelPrinterSimulator::concluirTrabalhoDaLinha()
{
    m_silencio->stop();
    if (m_linha.isEmpty())
        return;
    // Copied and cleared before concluir(), so a slot of trabalhoConcluido finds the line's buffer
    // already empty.
    const QByteArray dados = m_linha;
    m_linha.clear();
    concluir(nomePorta(), dados);
}

void LabelPrinterSimulator::concluir(const QString &origem, const QByteArray &dados)
{
    if (dados.isEmpty())
        return; // a connection that sent nothing (a status probe) is no job
    Trabalho t;
    t.numero = ++m_numero;
    t.origem = origem;
    t.dados = dados;
    m_trabalhos << t;
    emit trabalhoConcluido(t.numero, t.origem, t.dados);
}

void LabelPrinterSimulator::lerConexao(QTcpSocket *c)
{
    auto it = m_conexoes.find(c);
    if (it == m_conexoes.end() || m_pausada)
        return;
    it->second += c->readAll();
    responderConsultas(it->second, [c](const QByteArray &r) { c->write(r); });
}

void LabelPrinterSimulator::concluirConexao(QTcpSocket *c)
{
    auto it = m_conexoes.find(c);
    if (it == m_conexoes.end())
        return;
    // What is left in the connection's buffer belongs to the job, paused or not.
    const QString origem = it->first;
    const QByteArray dados = it->second + c->readAll();
    m_conexoes.erase(it);
    // Deletion is deferred because this can run inside a signal of the same socket, and
    // fecharTcp() still calls abort() on it afterwards.
    c->deleteLater();
    concluir(origem, dados);
}

} // namespace zorla::sim

/*
 * Asks a label printer for its status with the ~HS command and reduces the answer to a single
 * situation. The question travels over a TCP socket for a print queue or over a serial port for a
 * port name. Both routes collect bytes until three framed strings are in or time runs out, then
 * hand them to the same parser. The result tells whether printing must be refused and which text
 * the operator sees.
 */
#include "labels/EstadoImpressora.h"

#include "labels/FilaImpressao.h"
#include "labels/PortaImpressora.h"
#include "labels/SaidaImpressora.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QUrl>

#include <algorithm>
#include <cerrno>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zorla {

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

QString tr(const char *texto)
{
    return QCoreApplication::translate("zorla::EstadoImpressora", texto);
}

// The framed strings of an answer, in order, without their STX and ETX.
QList<QByteArray> quadros(const QByteArray &resposta)
{
    // A frame whose ETX has not arrived is left out, so the readers can call this again on a
    // growing buffer: STX a ETX STX b gives just "a".
    QList<QByteArray> r;
    qsizetype i = 0;
    for (;;) {
        const qsizetype inicio = resposta.indexOf(kStx, i);
        if (inicio < 0)
            break;
        const qsizetype fim = resposta.indexOf(kEtx, inicio + 1);
        if (fim < 0)
            break;
        r.append(resposta.mid(inicio + 1, fim - inicio - 1));
        i = fim + 1;
    }
    return r;
}

bool ligado(const QList<QByteArray> &campos, int i)
{
    // A field the answer lacks counts as off.
    return i < campos.size() && campos.at(i).trimmed() == "1";
}

} // namespace

EstadoImpressora EstadoImpressora::interpretar(const QByteArray &resposta)
{
    EstadoImpressora e;
    e.m_resposta = resposta;
    e.m_situacao = Situacao::SemResposta;
    const QList<QByteArray> q = quadros(resposta);
    // Two frames are enough here although the readers wait for three: the third carries nothing
    // this test uses, but waiting for it takes the whole answer off the line.
    if (q.size() < 2)
        return e;
    // First string: communication settings, paper out flag, pause flag, ...
    // Second string: function settings, unused, head up flag, ribbon out flag, ...
    const QList<QByteArray> primeira = q.at(0).split(',');
    const QList<QByteArray> segunda = q.at(1).split(',');
    if (primeira.size() < 3 || segunda.size() < 3)
        return e;
    // The first match wins, so paper out hides an open head, and both hide a pause. With "030,1,1"
    // as first string the result is SemPapel, though the pause flag is also set.
    if (ligado(primeira, 1))
        e.m_situacao = Situacao::SemPapel;
    else if (ligado(segunda, 2))
        e.m_situacao = Situacao::CabecaAberta;
    else if (ligado(primeira, 2))
        e.m_situacao = Situacao::Pausada;
    else
        e.m_situacao = Situacao::Pronta;
    return e;
}

EstadoImpressora EstadoImpressora::consultarFila(const QString &fila, int prazoMs)
{
    EstadoImpressora e;
    const QUrl dispositivo(FilaImpressao::dispositivo(fila));
    if (dispositivo.scheme() != QLatin1String("socket") || dispositivo.host().isEmpty())
        return e;
    const QString endereco = dispositivo.host();
    const int porta = dispositivo.port(9100);
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *enderecos = nullptr;
    if (getaddrinfo(endereco.toUtf8().constData(), QByteArray::number(porta).constData(), &dica, &enderecos) != 0
        || !enderecos) {
        qCWarning(logPrinters).noquote() << "printer of queue" << fila << ": status not asked, no address for" << endereco;
        return e;
    }
    // Started after the name lookup, so the lookup's time is not counted. Connecting to all the
    // addresses and reading the answer share this one limit.
    QDeadlineTimer prazo(prazoMs);
    int fd = -1;
    for (addrinfo *a = enderecos; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
            break;
        pollfd p{fd, POLLOUT, 0};
        int erro = 0;
        socklen_t tamanho = sizeof erro;
        // A non-blocking connect normally reports EINPROGRESS. The socket also turns writable when
        // the connection fails, so SO_ERROR has to confirm success before the descriptor is kept.
        if (errno != EINPROGRESS || ::poll(&p, 1, int(std::max<qint64>(prazo.remainingTime(), 0))) != 1
            || getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0 || erro != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(enderecos);
    // From here the printer had an address to ask, so a failure means no answer; the earlier
    // returns leave the situation at its initial value.
    e.m_situacao = Situacao::SemResposta;
    if (fd < 0) {
        qCWarning(logPrinters).noquote() << "printer of queue" << fila << ": no connection to" << dispositivo.toString();
        return e;
    }
    QByteArray lido;
    const QByteArray pergunta = QByteArrayLiteral("~HS");
    // MSG_NOSIGNAL turns a connection dropped by the printer into an error return instead of a
    // SIGPIPE, which could end the host process.
    if (::send(fd, pergunta.constData(), size_t(pergunta.size()), MSG_NOSIGNAL) == pergunta.size()) {
        while (quadros(lido).size() < 3 && !prazo.hasExpired()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, int(std::max<qint64>(prazo.remainingTime(), 0))) != 1)
                break;
            char buf[512];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // Zero means the printer closed the connection. What was already read still goes to
            // interpretar.
            if (n <= 0)
                break;
            lido.append(buf, qsizetype(n));
        }
    }
    ::close(fd);
    e = interpretar(lido);
    if (e.m_situacao == Situacao::SemResposta)
        qCInfo(logPrinters).noquote() << "printer of queue" << fila << ": no host status answer in" << prazoMs << "ms";
    return e;
}

EstadoImpressora EstadoImpressora::consultar(const QString &alvo, int prazoMs)
{
    EstadoImpressora e;
    if (alvo.toUpper() == QLatin1String("GENERIC"))
        return consultarFila(SaidaImpressora::filaGeneric(), prazoMs);
    if (!PortaImpressora::linhaSerial(alvo))
        return e;
    PortaImpressora porta;
    if (!porta.abrir(alvo, true)) {
        qCWarning(logPrinters).noquote() << "printer" << alvo << ": status not asked:" << porta.erro();
        return e;
    }
    // Bytes left from an earlier exchange would otherwise be taken for the answer to this
    // question.
    porta.descartarRecebido();
    // Sending gets at most 500 ms and reading then gets the full prazoMs, so a call with 2000 can
    // take about 2500 ms.
    if (!porta.escrever(QByteArrayLiteral("~HS"), std::min(prazoMs, 500))) {
        qCWarning(logPrinters).noquote() << "printer" << alvo << ": status question not sent:" << porta.erro();
        e.m_situacao = Situacao::SemResposta;
        return e;
    }
    const QByteArray lido = porta.lerAte([](const QByteArray &r) { return quadros(r).size() >= 3; }, prazoMs);
    porta.fechar();
    e = interpretar(lido);
    if (e.m_situacao == Situacao::SemResposta)
        qCInfo(logPrinters).noquote() << "printer" << alvo << ": no host status answer in" << prazoMs << "ms";
    return e;
}

bool EstadoImpressora::recusa() const
{
    // A printer that gave no answer is not refused; only a fault it reported itself stops the job.
    return m_situacao == Situacao::SemPapel || m_situacao == Situacao::CabecaAberta
           || m_situacao == Situacao::Pausada;
}

QString EstadoImpressora::mensagem(const QString &alvo) const
{
    switch (m_situacao) {
    case Situacao::SemPapel:
        return tr("A impressora da porta %1 está sem papel.\nColoque papel na impressora e imprima novamente.").arg(alvo);
    case Situacao::CabecaAberta:
        return tr("A impressora da porta %1 está com a cabeça de impressão aberta.\nFeche a cabeça e imprima "
                  "novamente.")
            .arg(alvo);
    case Situacao::Pausada:
        return tr("A impressora da porta %1 está em pausa.\nRetire a impressora da pausa e imprima novamente.").arg(alvo);
    // Empty for every situation that recusa lets through.
    default:
        return QString();
    }
}

} // namespace zorla

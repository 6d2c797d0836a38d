/*
 * Sends the light's commands one at a time over HTTP from a queue driven by the event loop. A
 * command is queued and, if the wire is free, sent at once; otherwise the finished handler of the
 * request before it sends it. A failure empties the queue and turns the light inactive until
 * configurar is called again.
 */
#include "devices/rfid/TSemafaro.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QUrl>

namespace zorla {

// rede and prazo are children of the TSemafaro object, which deletes them; the reply is released
// with deleteLater.
struct TSemafaro::Dados
{
    Configuracao configuracao;
    bool ativo = true;
    QNetworkAccessManager *rede = nullptr;
    QQueue<int> fila;                  // commands not sent yet, oldest first
    QPointer<QNetworkReply> emCurso;   // the one request on the wire
    QTimer *prazo = nullptr;           // its timeout
    bool estourou = false;             // the timeout aborted it
};

TSemafaro::TSemafaro(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Dados>())
{
    d->rede = new QNetworkAccessManager(this);
    // The light sits on the floor's network: never reached through a proxy of the environment.
    d->rede->setProxy(QNetworkProxy::NoProxy);
    d->prazo = new QTimer(this);
    d->prazo->setSingleShot(true);
    connect(d->prazo, &QTimer::timeout, this, [this] {
        if (d->emCurso) {
            // Set before abort, because abort emits finished at once and that handler reads the
            // flag to choose its message.
            d->estourou = true;
            d->emCurso->abort(); // finishes the reply, which switches the light off
        }
    });
}

TSemafaro::~TSemafaro()
{
    // A request still on the wire goes without a word: nobody listens any more.
    if (d->emCurso) {
        QNetworkReply *r = d->emCurso;
        // Disconnecting must come before abort: the finished handler would otherwise run inside
        // the destructor and emit desativado.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void TSemafaro::configurar(const Configuracao &configuracao)
{
    // The old request is dropped silently, so its failure cannot switch off the light under the
    // new settings.
    if (d->emCurso) {
        QNetworkReply *r = d->emCurso;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
        d->emCurso = nullptr;
    }
    d->prazo->stop();
    d->fila.clear();
    d->configuracao = configuracao;
    d->ativo = true;
}

TSemafaro::Configuracao TSemafaro::configuracao() const
{
    return d->configuracao;
}

bool TSemafaro::ativo() const
{
    return d->ativo;
}

void TSemafaro::vermelho()
{
    enfileirar(d->configuracao.cmdVermelho);
}

void TSemafaro::verde()
{
    enfileirar(d->configuracao.cmdVerde);
}

void TSemafaro::apagar()
{
    enfileirar(d->configuracao.cmdApagar);
}

// Two commands waiting and one on the wire give 3.
int TSemafaro::pendentes() const
{
    return int(d->fila.size()) + (d->emCurso ? 1 : 0);
}

void TSemafaro::enfileirar(int comando)
{
    // A command refused here is dropped, not kept for when the light is active again.
    if (!d->configuracao.utilizaSemaforo || !d->ativo)
        return;
    d->fila.enqueue(comando);
    if (!d->emCurso)
        proximo();
}

void TSemafaro::proximo()
{
    if (d->emCurso || d->fila.isEmpty() || !d->ativo)
        return;
    const int comando = d->fila.dequeue();
    const Configuracao &c = d->configuracao;

    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(c.ip);
    url.setPort(c.porta);
    url.setPath(QStringLiteral("/"));
    url.setQuery(QString::number(comando));
    // This path emits desativado before vermelho, verde or apagar returns. The state is changed
    // first, so a slot may call configurar to start afresh.
    if (c.ip.isEmpty() || c.porta <= 0 || c.porta > 65535 || !url.isValid()) {
        d->fila.clear();
        d->ativo = false;
        emit desativado(QStringLiteral("Endereço do semáforo inválido: %1:%2").arg(c.ip).arg(c.porta));
        return;
    }

    QNetworkRequest pedido(url);
    // A light that answers with a redirect is misconfigured; following it would send the
    // command somewhere else.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    pedido.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply *resposta = d->rede->get(pedido);
    d->emCurso = resposta;
    d->estourou = false;
    d->prazo->start(qMax(1, c.timeoutMs));

    connect(resposta, &QNetworkReply::finished, this, [this, resposta, comando] {
        d->prazo->stop();
        // Cleared before any signal, so a slot that queues a command can start the next request.
        d->emCurso = nullptr;
        resposta->deleteLater();
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString motivo;
        // Tested first because an aborted reply also carries an error, whose text would speak of a
        // cancelled operation. A redirect such as 302 is no network error and is caught by the
        // status range.
        if (d->estourou)
            motivo = QStringLiteral("O semáforo não respondeu em %1 ms").arg(d->configuracao.timeoutMs);
        else if (resposta->error() != QNetworkReply::NoError)
            motivo = resposta->errorString();
        else if (status < 200 || status > 299)
            motivo = QStringLiteral("O semáforo respondeu HTTP %1").arg(status);
        if (!motivo.isEmpty()) {
            d->fila.clear();
            d->ativo = false;
            emit desativado(motivo);
            return;
        }
        emit enviado(comando);
        // If a slot of enviado has already started the next request, proximo sees it in emCurso
        // and returns.
        proximo();
    });
}

} // namespace zorla

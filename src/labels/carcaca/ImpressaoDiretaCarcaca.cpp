/*
 * Prints a layout's labels in two stages: the database is read into one block of bytes, then that
 * block goes to the printer target. montarConsulta builds the outer query, preparar runs it and
 * encodes the rows for the target, and enviar opens, writes and closes. Pendente carries the port
 * and bytes between the stages, so sending needs no connection. Saida hides whether the target is
 * a spooler text job or a port or file, and reports a stopped queue through m_filaParada once
 * closed.
 */
#include "labels/carcaca/ImpressaoDiretaCarcaca.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "labels/CodificacaoAnsi.h"
#include "labels/FilaImpressao.h"
#include "labels/LayoutAntigo.h"
#include "labels/PortaImpressora.h"
#include "labels/SaidaImpressora.h"

#include "log/Log.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace zorla {

namespace {

// The printer target while the labels are built: opened first, so a port that is not there
// stops the print before anything is read, and written once with every copy.
class Saida
{
public:
    explicit Saida(const QString &porta)
        : m_porta(porta)
        , m_dispositivoTexto(porta == QLatin1String("TSPRN")) // exactly: "tsprn" is a file of that name
    {
    }

    void abrir()
    {
        bool ok = false;
        if (m_dispositivoTexto) {
            m_fila = std::make_unique<FilaImpressao>();
            const QString fila = FilaImpressao::localizar(SaidaImpressora::impressoraAtual());
            // Short-circuit order matters: an empty queue name means none was found, so no job is
            // created, and a document is started only on a job that exists.
            ok = !fila.isEmpty() && m_fila->criarTrabalho(fila, m_porta)
                 && m_fila->iniciarDocumento(m_porta, FilaImpressao::Formato::Texto);
            if (!ok)
                registrar(FilaImpressao::ultimoErroTexto());
        } else {
            ok = m_arquivo.abrir(m_porta);
            if (!ok)
                registrar(m_arquivo.erro());
        }
        if (!ok)
            throw Falha(QCoreApplication::translate("zorla::ImpressaoDiretaCarcaca", "Problemas ao abrir a porta %1 da impressora !").arg(m_porta));
    }

    // The text device gets the characters (the spooler's text is UTF-8); a port or file the
    // station's code page.
    static QByteArray bytes(const QString &porta, const QStringList &linhas, int copias)
    {
        // The whole run is repeated, not each line: lines A and B with two copies give A, B, A, B,
        // each ending in CR LF. Zero copies give no bytes.
        QString texto;
        for (const QString &l : linhas)
            texto += l + QStringLiteral("\r\n");
        const QString todas = texto.repeated(copias);
        // Static because the text is encoded before any Saida exists. This test must match the
        // constructor's, or the bytes would be encoded for the other kind of target.
        return porta == QLatin1String("TSPRN") ? todas.toUtf8() : CodificacaoAnsi::codificar(todas);
    }

    // Needs a successful abrir first, since the text branch uses m_fila unchecked. Only a port
    // that ran out of time raises PortaParada; other failures raise Falha.
    void escrever(const QByteArray &bytes)
    {
        const bool ok = m_dispositivoTexto ? m_fila->escrever(bytes) : m_arquivo.escrever(bytes);
        if (!ok) {
            registrar(m_dispositivoTexto ? FilaImpressao::ultimoErroTexto() : m_arquivo.erro());
            if (!m_dispositivoTexto && m_arquivo.esgotado())
                throw PortaParada(SaidaImpressora::mensagemPortaParada(m_porta));
            throw Falha(QCoreApplication::translate("zorla::ImpressaoDiretaCarcaca", "Problemas ao enviar dados para a impressora !"));
        }
    }

    // Closes whatever was opened; true when that went well. A text job that was never written
    // is cancelled by FilaImpressao instead of printing an empty page.
    bool fechar(bool escrito)
    {
        if (m_dispositivoTexto) {
            if (!m_fila)
                return true;
            // Kept before the reset below, because the queue is still asked for its state after
            // the job object is gone.
            const QString fila = m_fila->fila();
            // The comma expression makes a cancelled job count as closed well.
            const bool ok = escrito ? m_fila->fechar() : (m_fila->cancelar(), true);
            m_fila.reset();
            QString motivos;
            // A stopped queue does not make the close fail: the job was accepted, so the result
            // stays true and the caller must look at m_filaParada.
            if (ok && escrito && FilaImpressao::parada(fila, &motivos)) {
                registrar(QStringLiteral("queue %1 stopped, the job waits in it (%2)").arg(fila, motivos));
                m_filaParada = fila;
            }
            return ok;
        }
        if (!m_arquivo.aberta())
            return true;
        const bool ok = m_arquivo.fechar();
        if (!ok)
            registrar(m_arquivo.erro());
        return ok;
    }

private:
    void registrar(const QString &erro) const
    {
        qCWarning(logPrinters).noquote() << "label printer" << m_porta << ":" << erro;
    }

public:
    // The queue that took the text is stopped: the label waits there (empty otherwise).
    QString m_filaParada;

private:
    QString m_porta;
    bool m_dispositivoTexto;
    PortaImpressora m_arquivo;
    std::unique_ptr<FilaImpressao> m_fila;
};

} // namespace

QString ImpressaoDiretaCarcaca::montarConsulta(Connection &conexao, double idLayout, const QString &sqlFiltrado,
                                               const Query &dados)
{
    QString selecao; // TempSQL
    Query campos(conexao);
    campos.setSql(LayoutAntigo::sqlCamposReduzido());
    campos.setParam(QStringLiteral("ID_LAYOUT_EXP"), idLayout, Query::ParamType::Float);
    campos.open();
    // Each row of the layout's fields extends selecao in place, so the cursor's order is the order
    // of the fields in the outer query.
    for (; !campos.eof(); campos.next())
        LayoutAntigo::montarCampoLayoutReduzido(selecao, LayoutAntigo::Campo::daLinha(campos), dados);
    return LayoutAntigo::consultaExterna(selecao, sqlFiltrado);
}

ImpressaoDiretaCarcaca::Pendente ImpressaoDiretaCarcaca::preparar(Connection &conexao, double idLayout, int copias,
                                                                  const QString &sqlFiltrado, const Query &dados,
                                                                  const QString &porta)
{
    const auto registrarUso = [&] { setarDataUtilizacaoLayout(conexao.name(), qRound64(idLayout)); };
    Pendente p;
    p.porta = porta;
    try {
        Query externa(conexao);
        externa.setSql(montarConsulta(conexao, idLayout, sqlFiltrado, dados));
        // The outer query embeds the filtered label query, so that query's parameters must be
        // bound again here, with their types, before opening.
        for (const QString &nome : dados.paramNames())
            externa.setParam(nome, dados.param(nome), dados.paramType(nome));
        externa.open();
        // A negative count is treated as zero here and in the label total. Three rows with two
        // copies make six labels.
        p.bytes = Saida::bytes(porta, LayoutAntigo::linhas(externa), std::max(copias, 0));
        p.etiquetas = externa.recordCount() * std::max(copias, 0);
    } catch (...) {
        try {
            registrarUso();
        } catch (...) {
            // the print's own failure is the one the operator hears of
        }
        throw;
    }
    // Outside the try block, so after a good read a failure to record the use does reach the
    // caller.
    registrarUso();
    return p;
}

void ImpressaoDiretaCarcaca::enviar(const Pendente &impressao)
{
    Saida saida(impressao.porta);
    try {
        saida.abrir();
        saida.escrever(impressao.bytes);
    } catch (...) {
        // Cancels the text job or closes the port before the original exception goes on; the
        // result is ignored because that exception already tells of the failure.
        saida.fechar(false);
        throw;
    }
    if (!saida.fechar(true))
        throw Falha(QCoreApplication::translate("zorla::ImpressaoDiretaCarcaca", "Problemas ao fechar a conexão com a impressora !"));
    // Checked only after closing, as fechar is what fills it. The exception is thrown although the
    // job is already waiting in the queue.
    if (!saida.m_filaParada.isEmpty())
        throw Falha(FilaImpressao::mensagemFilaParada(saida.m_filaParada));
}

QByteArray ImpressaoDiretaCarcaca::imprimir(Connection &conexao, double idLayout, int copias, const QString &sqlFiltrado,
                                            const Query &dados, const QString &porta, int *etiquetas)
{
    const Pendente p = preparar(conexao, idLayout, copias, sqlFiltrado, dados, porta);
    enviar(p);
    // Set only after enviar returned, so a failed send leaves the caller's variable untouched.
    if (etiquetas)
        *etiquetas = p.etiquetas;
    return p.bytes;
}

} // namespace zorla

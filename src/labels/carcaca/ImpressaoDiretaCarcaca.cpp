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

#include <QtDebug>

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
            throw Falha(QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(m_porta));
    }

    // The text device gets the characters (the spooler's text is UTF-8); a port or file the
    // station's code page.
    // Returns the bytes written.
    QByteArray escrever(const QStringList &linhas, int copias)
    {
        QString texto;
        for (const QString &l : linhas)
            texto += l + QStringLiteral("\r\n");
        const QString todas = texto.repeated(copias);
        const QByteArray bytes = m_dispositivoTexto ? todas.toUtf8() : CodificacaoAnsi::codificar(todas);
        const bool ok = m_dispositivoTexto ? m_fila->escrever(bytes) : m_arquivo.escrever(bytes);
        if (!ok) {
            registrar(m_dispositivoTexto ? FilaImpressao::ultimoErroTexto() : m_arquivo.erro());
            throw Falha(QStringLiteral("Problemas ao enviar dados para a impressora !"));
        }
        return bytes;
    }

    // Closes whatever was opened; true when that went well. A text job that was never written
    // is cancelled by FilaImpressao instead of printing an empty page.
    bool fechar(bool escrito)
    {
        if (m_dispositivoTexto) {
            if (!m_fila)
                return true;
            const bool ok = escrito ? m_fila->fechar() : (m_fila->cancelar(), true);
            m_fila.reset();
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
        qWarning().noquote() << "zorla: label printer" << m_porta << ":" << erro;
    }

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
    for (; !campos.eof(); campos.next())
        LayoutAntigo::montarCampoLayoutReduzido(selecao, LayoutAntigo::Campo::daLinha(campos), dados);
    return LayoutAntigo::consultaExterna(selecao, sqlFiltrado);
}

QByteArray ImpressaoDiretaCarcaca::imprimir(Connection &conexao, double idLayout, int copias, const QString &sqlFiltrado,
                                            const Query &dados, const QString &porta, int *etiquetas)
{
    Saida saida(porta);
    QByteArray escritos;
    const auto registrarUso = [&] { setarDataUtilizacaoLayout(conexao.name(), qRound64(idLayout)); };
    try {
        saida.abrir();
        Query externa(conexao);
        externa.setSql(montarConsulta(conexao, idLayout, sqlFiltrado, dados));
        for (const QString &nome : dados.paramNames())
            externa.setParam(nome, dados.param(nome), dados.paramType(nome));
        externa.open();
        escritos = saida.escrever(LayoutAntigo::linhas(externa), std::max(copias, 0));
        if (etiquetas)
            *etiquetas = externa.recordCount() * std::max(copias, 0);
    } catch (...) {
        saida.fechar(false);
        try {
            registrarUso();
        } catch (...) {
            // the print's own failure is the one the operator hears of
        }
        throw;
    }
    const bool fechou = saida.fechar(true);
    registrarUso();
    if (!fechou)
        throw Falha(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    return escritos;
}

} // namespace zorla

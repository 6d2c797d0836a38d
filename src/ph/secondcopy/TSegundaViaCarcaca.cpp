#include "ph/secondcopy/TSegundaViaCarcaca.h"

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TContextoFolha.h"
#include "ph/secondcopy/TF_MensagemEtiqueta.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/DataSet.h"
#include "errors/Guard.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/MensagemPadrao.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "labels/carcaca/EtiquetaCarcaca.h"
#include "labels/SaidaImpressora.h"
#include "labels/carcaca/ImpressaoDiretaCarcaca.h"
#include "log/Log.h"
#include "ph/evidence/TEvidenciaPesagem.h"


namespace zorla {

namespace {

constexpr int kFonte = 27;

void mensagem(const QString &texto)
{
    mostrarMensagemPadrao(texto, kFonte, true);
}

const QString kPontoRetorno = QStringLiteral("zorla_segunda_via");

// The keys of a half's labels from its row of the sheet's items.
EtiquetaCarcaca::Metade metadeDaLinha(const DataSet &ds, int linha)
{
    const auto valor = [&](const char *campo) {
        return ds.valueAt(linha, ds.fieldByName(QLatin1String(campo)).index());
    };
    EtiquetaCarcaca::Metade metade;
    metade.idCarcacaPesagem = valor("ID_CARCACA_PESAGEM");
    metade.dataAbate = valor("DATA_ABATE");
    metade.cracha = valor("CRACHA").toString();
    metade.codigoEmpresa = valor("CODIGO_EMPRESA");
    return metade;
}

// Walks the ticked halves in grid order inside the command's transaction: a new-format half's
// label job is started (and counted), an old-format half's lines are read and kept in `diretas`
// for sending once the transaction has ended. Each half leaves its entry in the station's
// weighing evidence (what is handed to the printer), in the same transaction. A failing half
// stops the walk, its own writes undone, and is reported.
int prepararMarcadas(TContextoFolha &folha, Connection &c, EtiquetaCarcaca &etiqueta, const QString &porta,
                     const QString &supervisor, QList<ImpressaoDiretaCarcaca::Pendente> *diretas, bool *erro)
{
    DataSet &ds = folha.itens().itens();
    const int fSelecionado = ds.fieldByName(QStringLiteral("SELECIONADO")).index();
    const int fLote = ds.fieldByName(QStringLiteral("LOTE_SEQ_BANDA")).index();
    int iniciadas = 0;
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.valueAt(i, fSelecionado).toInt() != 1)
            continue;
        c.execute(QStringLiteral("SAVEPOINT ") + kPontoRetorno);
        try {
            ds.locate(QStringLiteral("LOTE_SEQ_BANDA"), ds.valueAt(i, fLote));
            const QVariant item = ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"));
            const auto registrar = [&](const EtiquetaCarcaca::Envio &e) {
                TEvidenciaPesagem::SegundaVia evidencia;
                evidencia.nomeTerminal = folha.captura().nomeTerminal;
                evidencia.item = item;
                evidencia.usuarioAutorizacao = supervisor;
                evidencia.impressora = porta;
                evidencia.etiquetas = e.etiquetas;
                evidencia.bytes = e.bytes;
                TEvidenciaPesagem::registrarSegundaVia(c, evidencia);
            };
            if (auto direta = etiqueta.prepararEtiquetaCarcaca(metadeDaLinha(ds, ds.currentRow()), registrar))
                diretas->append(std::move(*direta));
            else
                ++iniciadas;
            c.execute(QStringLiteral("RELEASE SAVEPOINT ") + kPontoRetorno);
        } catch (...) {
            const std::exception_ptr falha = std::current_exception();
            if (!Guard::isAbort(falha))
                qCWarning(logLabels).noquote() << "carcass label second copy:" << Guard::rawText(falha);
            c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPontoRetorno);
            *erro = true;
            break;
        }
    }
    return iniciadas;
}

// The old-format halves' labels, each in one open-write-close, with no transaction open: a
// printer that does not take them is waited for the port's time limit only. The first that
// fails stops the rest; only halves sent whole are counted. `falha` gets the operator's message.
int enviarDiretas(const QList<ImpressaoDiretaCarcaca::Pendente> &diretas, QString *falha)
{
    int enviadas = 0;
    for (const ImpressaoDiretaCarcaca::Pendente &d : diretas) {
        try {
            ImpressaoDiretaCarcaca::enviar(d);
        } catch (const PortaParada &f) {
            qCWarning(logLabels).noquote() << "carcass label second copy not printed on" << d.porta << ":" << f.texto();
            *falha = f.texto();
            break;
        } catch (...) {
            qCWarning(logLabels).noquote() << "carcass label second copy not printed on" << d.porta << ":"
                                           << Guard::rawText(std::current_exception());
            *falha = TSegundaViaCarcaca::mensagemErro();
            break;
        }
        ++enviadas;
    }
    return enviadas;
}

void imprimir(TContextoFolha &folha)
{
    TItensDigitacaoPH &itens = folha.itens();
    Connection &c = itens.conexao();
    // A half being typed into is saved by the sheet's rules before the walk moves away from it.
    itens.postar();

    QString usuario;
    {
        TF_VerificaSenha senha(folha.janela());
        ExecucaoModal::executar(senha);
        if (!senha.Conectou)
            return;
        // The role the server let in, as the employee table names it (whatever letter case was
        // typed); the second session goes with the window.
        usuario = obterUsuarioBanco(&senha.Database_Login());
    }
    if (!EtiquetaCarcaca::permiteSegundaVia(c, usuario)) {
        mensagem(TSegundaViaCarcaca::mensagemSemPermissao());
        return;
    }

    TF_MensagemEtiqueta dialogo(c, folha.janela());
    dialogo.p_DigitacaoPH = true;
    dialogo.setMensagem(QCoreApplication::translate("zorla::TSegundaViaCarcaca", "Selecione a porta da Impressora")
                        + QString(17, QLatin1Char(' ')));
    // The preview shows the first ticked half, the one the command prints first.
    {
        const DataSet &ds = itens.itens();
        const int fSelecionado = ds.fieldByName(QStringLiteral("SELECIONADO")).index();
        for (int i = 0; i < ds.recordCount(); ++i) {
            if (ds.valueAt(i, fSelecionado).toInt() == 1) {
                dialogo.setPrevia(folha.empresaLinha(), metadeDaLinha(ds, i));
                break;
            }
        }
    }
    if (ExecucaoModal::executar(dialogo) != QDialog::Accepted)
        return;

    EtiquetaCarcaca etiqueta(c, folha.empresaLinha(), dialogo.porta, dialogo.escolha);
    // A printer that says it cannot print is refused before anything is written or started.
    const QString recusa = etiqueta.conferirImpressora();
    if (!recusa.isEmpty()) {
        mensagem(recusa);
        return;
    }

    // One transaction: the choice and what the halves' reading records; the old-format labels
    // go to the printer only once it has committed, so no printer ever holds it open.
    const bool iniciou = !c.inTransaction();
    if (iniciou)
        c.startTransaction();
    DataSet &ds = itens.itens();
    const QVariant volta = ds.currentRow() >= 0 ? ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")) : QVariant();
    bool erro = false;
    int contadas = 0;
    QList<ImpressaoDiretaCarcaca::Pendente> diretas;
    try {
        const EtiquetaCarcaca::Escolha &e = dialogo.escolha;
        EtiquetaCarcaca::gravarEscolha(c, e.pecas, e.bandaA, e.bandaB);
        contadas = prepararMarcadas(folha, c, etiqueta, dialogo.porta, usuario, &diretas, &erro);
        itens.localizarItem(volta);
        c.commit();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        itens.localizarItem(volta);
        throw;
    }
    QString falhaEnvio;
    contadas += enviarDiretas(diretas, &falhaEnvio);
    // The failure first, and alone when nothing came out (a ticked half was there all along).
    if (erro)
        mensagem(TSegundaViaCarcaca::mensagemErro());
    else if (!falhaEnvio.isEmpty())
        mensagem(falhaEnvio);
    if (contadas > 0)
        mensagem(TSegundaViaCarcaca::mensagemSucesso());
    else if (!erro && falhaEnvio.isEmpty())
        mensagem(TSegundaViaCarcaca::mensagemSemSelecao());
}

} // namespace

QString TSegundaViaCarcaca::mensagemSemPermissao()
{
    return tr("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no "
              "cadastro de funcionário!");
}

QString TSegundaViaCarcaca::mensagemErro()
{
    return tr("Erro na Impressão da Etiqueta!");
}

QString TSegundaViaCarcaca::mensagemSucesso()
{
    return tr("Etiqueta Gerada com Sucesso!");
}

QString TSegundaViaCarcaca::mensagemSemSelecao()
{
    return tr("É Necessário Selecionar uma etiqueta para a Impressão da Segunda Via!");

}

void TSegundaViaCarcaca::executar(TContextoFolha &folha)
{
    // Nothing at all without a selected row in the grid, whatever is ticked.
    if (!folha.linhaEscolhida())
        return;
    folha.captura().Pesando = false;
    try {
        imprimir(folha);
    } catch (...) {
        folha.captura().limparPesagem();
        throw;
    }
    folha.captura().limparPesagem();
}

} // namespace zorla

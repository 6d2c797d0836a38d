#include "ph/secondcopy/TSegundaViaCarcaca.h"

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/secondcopy/TF_MensagemEtiqueta.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/DataSet.h"
#include "errors/Guard.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/MensagemPadrao.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "labels/carcaca/EtiquetaCarcaca.h"
#include "ph/evidence/TEvidenciaPesagem.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QtDebug>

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

// Walks the ticked halves in grid order, printing each one's labels; returns how many were
// handed over. A failing half stops the walk, its own writes undone, and is reported. Each half
// handed over leaves its entry in the station's weighing evidence, in the same transaction.
int imprimirMarcadas(TF_DigitacaoPHDetalhe &folha, Connection &c, const QString &porta, const QString &supervisor,
                     bool *erro)
{
    DataSet &ds = folha.itens().itens();
    EtiquetaCarcaca etiqueta(c, folha.lista().empresaLinha(), porta);
    const int fSelecionado = ds.fieldByName(QStringLiteral("SELECIONADO")).index();
    const int fLote = ds.fieldByName(QStringLiteral("LOTE_SEQ_BANDA")).index();
    int contadas = 0;
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.valueAt(i, fSelecionado).toInt() != 1)
            continue;
        c.execute(QStringLiteral("SAVEPOINT ") + kPontoRetorno);
        try {
            ds.locate(QStringLiteral("LOTE_SEQ_BANDA"), ds.valueAt(i, fLote));
            const QVariant item = ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"));
            etiqueta.imprimirEtiquetaCarcaca(metadeDaLinha(ds, ds.currentRow()), [&](const EtiquetaCarcaca::Envio &e) {
                TEvidenciaPesagem::SegundaVia evidencia;
                evidencia.nomeTerminal = folha.captura().nomeTerminal;
                evidencia.item = item;
                evidencia.usuarioAutorizacao = supervisor;
                evidencia.impressora = porta;
                evidencia.etiquetas = e.etiquetas;
                evidencia.bytes = e.bytes;
                TEvidenciaPesagem::registrarSegundaVia(c, evidencia);
            });
            c.execute(QStringLiteral("RELEASE SAVEPOINT ") + kPontoRetorno);
        } catch (...) {
            const std::exception_ptr falha = std::current_exception();
            if (!Guard::isAbort(falha))
                qWarning().noquote() << "zorla: carcass label second copy:" << Guard::rawText(falha);
            c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPontoRetorno);
            *erro = true;
            break;
        }
        ++contadas;
    }
    return contadas;
}

void imprimir(TF_DigitacaoPHDetalhe &folha)
{
    TItensDigitacaoPH &itens = folha.itens();
    Connection &c = itens.conexao();
    // A half being typed into is saved by the sheet's rules before the walk moves away from it.
    itens.postar();

    QString usuario;
    {
        TF_VerificaSenha senha(&folha);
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

    TF_MensagemEtiqueta dialogo(c, &folha);
    dialogo.p_DigitacaoPH = true;
    dialogo.setMensagem(QStringLiteral("Selecione a porta da Impressora") + QString(17, QLatin1Char(' ')));
    // The preview shows the first ticked half, the one the command prints first.
    {
        const DataSet &ds = itens.itens();
        const int fSelecionado = ds.fieldByName(QStringLiteral("SELECIONADO")).index();
        for (int i = 0; i < ds.recordCount(); ++i) {
            if (ds.valueAt(i, fSelecionado).toInt() == 1) {
                dialogo.setPrevia(folha.lista().empresaLinha(), metadeDaLinha(ds, i));
                break;
            }
        }
    }
    if (ExecucaoModal::executar(dialogo) != QDialog::Accepted)
        return;

    // The dialog's choice is in the transaction; the prints join it.
    if (!c.inTransaction())
        c.startTransaction();
    DataSet &ds = itens.itens();
    const QVariant volta = ds.currentRow() >= 0 ? ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM")) : QVariant();
    bool erro = false;
    int contadas = 0;
    try {
        contadas = imprimirMarcadas(folha, c, dialogo.porta, usuario, &erro);
        itens.localizarItem(volta);
        c.commit();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        itens.localizarItem(volta);
        throw;
    }
    if (erro)
        mensagem(TSegundaViaCarcaca::mensagemErro());
    mensagem(contadas > 0 ? TSegundaViaCarcaca::mensagemSucesso() : TSegundaViaCarcaca::mensagemSemSelecao());
}

} // namespace

QString TSegundaViaCarcaca::mensagemSemPermissao()
{
    return QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no "
                          "cadastro de funcionário!");
}

QString TSegundaViaCarcaca::mensagemErro()
{
    return QStringLiteral("Erro na Impressão da Etiqueta!");
}

QString TSegundaViaCarcaca::mensagemSucesso()
{
    return QStringLiteral("Etiqueta Gerada com Sucesso!");
}

QString TSegundaViaCarcaca::mensagemSemSelecao()
{
    return QStringLiteral("É Necessário Selecionar uma etiqueta para a Impressão da Segunda Via!");
}

void TSegundaViaCarcaca::executar(TF_DigitacaoPHDetalhe &folha)
{
    // Nothing at all without a selected row in the grid, whatever is ticked.
    const QItemSelectionModel *selecao = folha.grdItens->selectionModel();
    if (!selecao || !selecao->hasSelection())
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

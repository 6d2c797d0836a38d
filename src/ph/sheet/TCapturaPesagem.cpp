#include "ph/sheet/TCapturaPesagem.h"

#include "ph/sheet/Ocupado.h"
#include "ph/sheet/TCodigoBarrasCarcaca.h"
#include "ph/sheet/TConferenciaParBandas.h"
#include "ph/evidence/TEvidenciaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/AvisosSessao.h"
#include "db/SessaoPerdida.h"
#include "log/Log.h"
#include "devices/PortasEstacao.h"
#include "devices/TBalanca.h"
#include "devices/TQuadrosBalanca.h"
#include "errors/Guard.h"
#include "errors/TraducaoErro.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/MensagemPadrao.h"

#include <QCoreApplication>
#include <QLocale>
#include <QThread>

#include <cmath>

namespace zorla {

namespace {

QString mensagemDaFalha(std::exception_ptr falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

// Weights are kept to the gram: the scale has no finer resolution and the ERP stores three
// decimals, so a net of 350.2 - 12.3 is 337.9 and not 337.89999999999998.
double aoGrama(double kg)
{
    return std::round(kg * 1000.0) / 1000.0;
}

} // namespace

TCapturaPesagem::~TCapturaPesagem() = default;

TCapturaPesagem::TCapturaPesagem(TItensDigitacaoPH &itens, QObject *parent)
    : QObject(parent), m_itens(itens)
{
    setTara(0);
}

QString TCapturaPesagem::formatarPeso(double valor)
{
    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    return local.toString(valor, 'f', 3);
}

void TCapturaPesagem::setTaraTexto(const QString &texto)
{
    if (texto == m_taraTexto)
        return;
    m_taraTexto = texto;
    emit exibicaoAlterada();
}

void TCapturaPesagem::setTara(double tara)
{
    setTaraTexto(formatarPeso(tara));
}

double TCapturaPesagem::tara(bool *ok) const
{
    QLocale local;
    bool lido = false;
    double v = local.toDouble(m_taraTexto.trimmed(), &lido);
    if (!lido) {
        // A point typed on a comma station is still a decimal point.
        v = QLocale::c().toDouble(m_taraTexto.trimmed(), &lido);
    }
    if (ok)
        *ok = lido;
    return lido ? v : 0.0;
}

void TCapturaPesagem::mensagem(const QString &texto)
{
    Ocupado o(m_ocupado);
    mostrarMensagemPadrao(texto, 27, true);
}

void TCapturaPesagem::aviso(const QString &texto)
{
    Ocupado o(m_ocupado);
    Dialogs::warning(texto);
}

void TCapturaPesagem::desarmar()
{
    leuEtiqueta = false;
    m_itemIdentificado.clear();
    m_exibicao.confirmaHabilitado = false;
    m_exibicao.ledConfirmacao = false;
    emit exibicaoAlterada();
}

void TCapturaPesagem::setMensagemLeitura(const QString &texto)
{
    m_exibicao.mensagemLeitura = m_phNaoAplicado ? mensagemPHNaoAplicado() : texto;
    emit exibicaoAlterada();
}

void TCapturaPesagem::sinalLeituraPerdida()
{
    m_phNaoAplicado = true;
    emit somErro();
    setMensagemLeitura(QString());
}

void TCapturaPesagem::mensagemDispositivo(const QString &texto)
{
    if (ocupado() || (telaLivre && !telaLivre())) {
        setMensagemLeitura(texto);
        return;
    }
    setMensagemLeitura(texto);
    mensagem(texto);
}

void TCapturaPesagem::informarDispositivo(const QString &texto)
{
    setMensagemLeitura(texto);
}

void TCapturaPesagem::balancaAtivaAoConfigurar(bool ativa)
{
    m_balancaAtiva = ativa;
}

void TCapturaPesagem::balancaPerdida(const QString &texto)
{
    m_balancaAtiva = false;
    // The last frame's weight is not the weight on the hook any more.
    Peso_Gravar = 0;
    m_exibicao.confirmaHabilitado = false;
    m_exibicao.ledConfirmacao = false;
    if (!m_exibicao.pesagemDesativada) {
        m_exibicao.valorBruto.clear();
        m_exibicao.valorLiquido.clear();
    }
    emit exibicaoAlterada();
    mensagemDispositivo(texto);
}

void TCapturaPesagem::balancaRestabelecida(const QString &texto)
{
    m_balancaAtiva = true;
    setMensagemLeitura(Pesando && leuEtiqueta ? tr("Aguardando Pesagem Carcaça...") : texto);
}

QString TCapturaPesagem::mensagemPHInvalido(const QString &texto)
{
    return QStringLiteral("Leitura do medidor de pH inválida (\"%1\")! Meça a banda novamente.").arg(texto.trimmed());
}

void TCapturaPesagem::medicaoPHInvalida(const QString &texto)
{
    if (ocupado()) {
        sinalLeituraPerdida();
        return;
    }
    Ocupado o(m_ocupado);
    emit somErro();
    Dialogs::warning(mensagemPHInvalido(texto), legendaAdvertencia());
}

void TCapturaPesagem::mostrarZeros()
{
    m_exibicao.pesagemDesativada = false;
    m_exibicao.rotuloBruto = tr("Peso Bruto");
    m_exibicao.rotuloTara = tr("Tara");
    m_exibicao.rotuloLiquido = tr("Líquido");
    m_exibicao.valorBruto = m_exibicao.valorTara = m_exibicao.valorLiquido = formatarPeso(0);
}

void TCapturaPesagem::alternarPesagem()
{
    if (!pesagemVisivel)
        return;
    emit focarCodigoBarras();
    // Whichever way it goes, no half stays identified and nothing stays confirmable: a confirmation
    // lit before F1 closed the weighing must not store on the row the user clicks afterwards.
    desarmar();
    if (m_aberta) {
        m_aberta = false;
        Nova_Pesagem = false;
        Pesando = false;
        m_exibicao.mensagemLeitura.clear();
        m_exibicao.pesagemDesativada = true;
        m_exibicao.rotuloBruto.clear();
        m_exibicao.rotuloTara.clear();
        m_exibicao.rotuloLiquido.clear();
        m_exibicao.valorBruto.clear();
        m_exibicao.valorTara.clear();
        m_exibicao.valorLiquido.clear();
    } else {
        m_aberta = true;
        Nova_Pesagem = true;
        Pesando = false;
        mostrarZeros();
        m_itens.postar();
        m_itens.fechar();
        m_itens.abrir();
    }
    emit pesagemAlternada(m_aberta);
    emit exibicaoAlterada();
}

void TCapturaPesagem::limparPesagem()
{
    v_erro = false;
    Nova_Pesagem = false;
    mostrarZeros();
    m_exibicao.confirmaHabilitado = false;
    m_exibicao.ledConfirmacao = false;
    m_exibicao.mensagemLeitura = m_phNaoAplicado ? mensagemPHNaoAplicado() : QString();
    leuEtiqueta = false;
    m_itemIdentificado.clear();
    emit exibicaoAlterada();
    emit focarCodigoBarras();
}

double TCapturaPesagem::buscarTara(qlonglong idRegistroAbate)
{
    Query q(m_itens.conexao());
    q.setSql(QStringLiteral(
        "select /*PRG# 8011*/ t.tara\n"
        "  from zorla_pec.registro_abate r, zorla_pec.especie_gado e, zorla_pec.tara_grupo_especie t\n"
        " where r.id_especie = e.id_especie_gado\n"
        "   and e.id_grupo_especie = t.id_grupo_especie\n"
        "   and r.codigo_empresa = t.codigo_empresa\n"
        "   and r.id_registro_abate = :p_id_registro_abate"));
    q.setParam(QStringLiteral("p_id_registro_abate"), idRegistroAbate);
    q.open();
    if (!q.eof() && !q.isNull(QStringLiteral("tara")))
        return q.value(QStringLiteral("tara")).toDouble();
    return taraPadrao;
}

void TCapturaPesagem::identificarCarcaca(const QString &codigo, int &idRegistroAbate, int &banda, int idTagRfid)
{
    // A code read while a message of the loop is up is not taken: messages never stack, and the
    // user reads it again once the message is answered.
    if (ocupado())
        return;

    auto passoFinal = [this] {
        const bool erro = v_erro;
        if (erro)
            limparPesagem();
        if (!erro && Pesando)
            setMensagemLeitura(tr("Aguardando Pesagem Carcaça..."));
        else
            setMensagemLeitura(QString());
    };
    // The flags that stop the next attempt are set before the message is up.
    auto recusar = [&](const QString &texto, bool pesando) {
        v_erro = true;
        Pesando = pesando;
        mensagem(texto);
        passoFinal();
    };

    // A new code replaces whatever half was identified before; a reading lost under an earlier
    // message belonged to that half.
    m_phNaoAplicado = false;
    desarmar();

    if (pesagemVisivel && !m_aberta) {
        recusar(tr("É Necessário Abrir a Pesagem! "), Pesando);
        return;
    }

    if (idTagRfid != 0 || idRegistroAbate != 0) {
        // A half named by its tag is weighed like a scanned one: an earlier refusal does not
        // block it, and its hook tare is the animal's, not whatever the field held.
        v_erro = false;
        Pesando = true;
        setTara(buscarTara(idRegistroAbate));
    } else {
        v_erro = false;
        Pesando = true;
        const TCodigoBarrasCarcaca::Resultado r = TCodigoBarrasCarcaca::analisar(codigo);
        banda = r.banda;
        if (r.situacao != TCodigoBarrasCarcaca::Situacao::Valido) {
            // An unreadable half digit keeps Pesando, as the original does; the other refusals end it.
            recusar(r.mensagem, r.situacao == TCodigoBarrasCarcaca::Situacao::Invalido);
            return;
        }
        idRegistroAbate = r.idRegistroAbate;
        setTara(buscarTara(idRegistroAbate));
    }

    // A half being typed into is saved before the sheet moves to the read one.
    m_itens.postar();
    DataSet &ds = m_itens.itens();
    if (m_itens.localizar(idRegistroAbate, banda)) {
        if (folhaPesa && ds.value(QStringLiteral("PESO_LIQUIDO")).toDouble() != 0) {
            recusar(tr("Carcaça já Pesada!"), false);
            return;
        }
        m_itemIdentificado = ds.value(QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM"));
        emit focarGrade();
        emit somLeitura();
        leuEtiqueta = true;
        if (digitaPhColetor == 1) {
            ds.edit();
            emit editarPH();
        }
    } else if (idRegistroAbate == 0) {
        Pesando = false;
    } else {
        recusar(tr("Registro Abate não localizado para Câmara e Data Abate selecionado!!!"), false);
        return;
    }
    passoFinal();
}

void TCapturaPesagem::confirmar()
{
    // Frames that keep arriving under a message, or a key pressed during a confirmation, start
    // nothing: one attempt, one answer.
    if (ocupado())
        return;
    m_itens.atualizandoPH = false;
    // Only with the weighing open and a half identified; a refused or finished weighing needs a
    // new reading first.
    if (v_erro || estorno || (pesagemVisivel && !m_aberta) || m_itemIdentificado.isNull()
        || (!m_balancaAtiva && !m_pesoAbate)) {
        m_itens.atualizandoPH = true;
        return;
    }
    Ocupado o(m_ocupado);
    const QVariant item = m_itemIdentificado;
    desarmar();

    bool taraLida = false;
    const double t = tara(&taraLida);
    bool gravou = false;
    // The stored pH that the half's save reads (and, the first time, the session's user) go with
    // the order's read: one round trip.
    m_itens.lerPHArmazenadoComProximo(item);
    if (m_usuario.isEmpty() && !m_leituraUsuario) {
        m_leituraUsuario = std::make_unique<Query>(m_itens.conexao());
        prepararUsuarioBanco(*m_leituraUsuario);
        m_leituraUsuario->enviarComProximo(true);
    }
    struct Esquecer
    {
        TItensDigitacaoPH &itens;
        ~Esquecer() { itens.esquecerPHArmazenado(); }
    } esquecer{m_itens};
    if (buscarOPTendalAtiva && !buscarOPTendalAtiva()) {
        v_erro = true;
        Pesando = false;
    } else if (Peso_Gravar <= 0) {
        Pesando = false;
        v_erro = true;
        mensagem(tr("É Necessário Informar o Peso!"));
    } else if (!taraLida || !std::isfinite(t)) {
        // An empty or garbled tare would be stored as 0 with net equal to gross.
        Pesando = false;
        v_erro = true;
        mensagem(mensagemTaraInvalida());
    } else if (!m_itens.localizarItem(item)) {
        // the identified half left the sheet (the rows were reloaded without it)
        Pesando = false;
        v_erro = true;
        mensagem(tr("Registro Abate não localizado para Câmara e Data Abate selecionado!!!"));
    } else if (m_itens.itens().value(QStringLiteral("PESO_LIQUIDO")).toDouble() != 0) {
        v_erro = true;
        Pesando = false;
        mensagem(tr("Carcaça já Pesada, É necessário Fazer o estorno da Mesma!"));
    } else {
        gravou = gravarPesagem(item);
    }
    // The weighing is stored; a pair beyond the limits is told before the next half is taken
    // (the loop stays busy while the message is up, so the scale confirms nothing under it).
    if (gravou && conferenciaPar) {
        const QString aviso = conferenciaPar->avisoDoItem(item);
        if (!aviso.isEmpty())
            mensagem(aviso);
    }

    limparPesagem();
    // After a refusal or a failure the line must not read as if the half were stored.
    if (gravou)
        setMensagemLeitura(tr("Aguardando Leitura da Carcaça..."));
    m_itens.atualizandoPH = true;
}

QString TCapturaPesagem::traduzirFalha(std::exception_ptr falha)
{
    return TraducaoErro::mensagemUsuario(falha, &m_itens.conexao());
}

bool TCapturaPesagem::gravarPesagem(const QVariant &item)
{
    DataSet &ds = m_itens.itens();
    DataSet *cab = m_itens.cabecalho();
    Connection &c = m_itens.conexao();

    const double peso = aoGrama(Peso_Gravar);
    const double t = aoGrama(tara());
    const double bruto = aoGrama(t + peso);

    // The chamber counts as opened from its first weighing. The opening, and whatever the header
    // still has waiting, is stored and committed first, on its own: the ERP then reclassifies and
    // locks every half of the opening, which the weighing's transaction must not hold while it
    // waits for its half (two stations weighing halves that hang in two openings would deadlock),
    // and a refused weighing leaves the opening stored instead of redoing it on every attempt.
    try {
        m_itens.gravarCabecalhoAntesDaAcao(true);
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        m_itens.atualizandoPH = true;
        v_erro = true;
        if (!Guard::isAbort(falha))
            aviso(tr("Erro ao Executar a pesagem : ") + traduzirFalha(falha));
        return false;
    }

    // What the header held before: after a rollback it is as it was, instead of believed stored.
    const DataSet::RecordState cabecalhoAntes = cab && cab->isActive() ? cab->recordState() : DataSet::RecordState();

    // One user action, one transaction: the half and the ERP's weighing record are stored
    // together or not at all.
    struct AcaoEmTransacao
    {
        TItensDigitacaoPH &itens;
        explicit AcaoEmTransacao(TItensDigitacaoPH &i) : itens(i) { itens.acaoEmTransacao = true; }
        ~AcaoEmTransacao() { itens.acaoEmTransacao = false; }
    } acao(m_itens);
    QVariant idRegistroAbate, banda;
    try {
        if (!c.inTransaction())
            c.startTransaction();

        if (!m_itens.localizarItem(item))
            throw Falha(tr("Registro Abate não localizado para Câmara e Data Abate selecionado!!!"));
        if (ds.state() == DataSet::State::Browse)
            ds.edit();
        ds.setValue(QStringLiteral("PESO_LIQUIDO"), peso);
        ds.setValue(QStringLiteral("PESO_BRUTO"), bruto);
        ds.setValue(QStringLiteral("TARA"), t);
        ds.setValue(QStringLiteral("ID_TABELA_PCP_TENDAL"), id_tabela_pcp);
        // The session's user does not change while the sheet is open: asked once.
        if (m_usuario.isEmpty())
            m_usuario = m_leituraUsuario && m_leituraUsuario->isActive() ? valorUsuarioBanco(*m_leituraUsuario)
                                                                         : obterUsuarioBanco(&c);
        m_leituraUsuario.reset();
        ds.setValue(QStringLiteral("USUARIO_PESAGEM"), m_usuario);
        ds.setValue(QStringLiteral("TIPO_PESAGEM"), QStringLiteral("B"));
        ds.setValue(QStringLiteral("NOME_TERMINAL"), nomeTerminal);
        idRegistroAbate = ds.value(QStringLiteral("ID_REGISTRO_ABATE"));
        banda = ds.value(QStringLiteral("BANDA"));
        ds.post();

        // The ERP's weighing record, the evidence and the commit go together, in that order.
        Query quarteio(c);
        prepararRegistroPesagem(quarteio, item, bruto, peso, t, ds.value(QStringLiteral("ID_REGISTRO_ABATE")),
                                ds.value(QStringLiteral("BANDA")));
        quarteio.enviarComProximo(false);

        TEvidenciaPesagem::Registro evidencia;
        evidencia.nomeTerminal = nomeTerminal;
        evidencia.item = item;
        evidencia.itemBalanca = itemBalanca;
        evidencia.bruto = bruto;
        evidencia.liquido = peso;
        evidencia.tara = t;
        evidencia.usuario = m_usuario;
        if (m_pesoAbate)
            evidencia.observacao = QStringLiteral("Peso da pesagem de abate: nenhum quadro da balança foi usado.");
        else if (quadrosBalanca)
            evidencia.quadros = quadrosBalanca->ultimos();
        else
            evidencia.observacao = QStringLiteral("Sem quadros da balança nesta estação.");
        // The weighing record, the entry and the commit in one round trip.
        TEvidenciaPesagem::registrarEConfirmar(c, evidencia);
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        m_itens.desfazerTransacao(cabecalhoAntes);
        // Nothing of the weighing is stored: the half shows again what the database holds
        // (another station may have weighed it meanwhile), and its saved fields are not written
        // a second time, so the other station's user and terminal stay.
        try {
            if (ds.state() != DataSet::State::Browse)
                ds.cancel();
            ds.cancelUpdates();
            m_itens.salvarPosicaoItem();
            m_itens.reabrirItensNaPosicao();
        } catch (...) {
        }
        m_itens.atualizandoPH = true;
        v_erro = true;
        // The session went down during the confirmation: whether the ERP stored the weighing
        // (the commit may have gone through and only its answer been lost) is read back, never
        // guessed, and the confirmation is never sent again by itself.
        const auto julgamento = julgarPesagemInterrompida(falha, c, idRegistroAbate, banda);
        if (julgamento == PesagemInterrompida::Gravada) {
            v_erro = false;
            emit somConfirmacao();
            emit pesagemGravada(item.toLongLong());
            return true;
        }
        if (julgamento != PesagemInterrompida::NaoHouve)
            return false;
        // A guard that refused has told the user already; anything else is told here, in the
        // ERP's words.
        if (!Guard::isAbort(falha))
            aviso(tr("Erro ao Executar a pesagem : ") + traduzirFalha(falha));
        return false;
    }
    emit somConfirmacao();
    emit pesagemGravada(item.toLongLong());
    return true;
}

QString TCapturaPesagem::mensagemTaraInvalida()
{
    return tr("Tara inválida! Informe a tara em kg no campo Tara <F8>.");
}

QString TCapturaPesagem::mensagemPHSemBanda()
{
    return tr("Leia o código da carcaça antes de medir o pH!");
}

QString TCapturaPesagem::mensagemPHNaoAplicado()
{
    return tr("Leitura de pH não aplicada: meça a banda novamente.");
}

QString TCapturaPesagem::mensagemPesagemGravada()
{
    return tr("A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça foi gravada.");
}

QString TCapturaPesagem::mensagemPesagemNaoGravada()
{
    return tr("A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça não foi gravada: "
              "leia a etiqueta e pese-a novamente.");
}

QString TCapturaPesagem::mensagemPesagemIndefinida()
{
    return tr("A conexão com o banco de dados caiu durante a confirmação e ainda não voltou. Quando ela voltar, "
              "a planilha mostrará se a pesagem desta carcaça foi gravada; não a pese de novo antes disso.");
}

TCapturaPesagem::PesagemInterrompida TCapturaPesagem::julgarPesagemInterrompida(std::exception_ptr falha, Connection &c,
                                                                               const QVariant &idRegistroAbate,
                                                                               const QVariant &banda)
{
    quint64 episodio = 0;
    try {
        std::rethrow_exception(falha);
    } catch (const SessaoPerdida &e) {
        episodio = e.episodio();
    } catch (...) {
        return PesagemInterrompida::NaoHouve;
    }
    // This message is the operator's notice of the loss: the error window does not repeat it.
    AvisosSessao::instancia()->primeiroAviso(episodio);
    PesagemInterrompida r = PesagemInterrompida::Indefinida;
    if (!idRegistroAbate.isNull() && !c.sessaoPerdida()) {
        try {
            Query q(c);
            q.setSql(QStringLiteral("select /*PRG# 8011*/ count(*) as ativos from zorla_pcp.quarteio\n"
                                    " where id_registro_abate = :id_registro_abate and banda = :banda\n"
                                    "   and data_estorno is null"));
            q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
            q.setParam(QStringLiteral("banda"), banda);
            q.open();
            r = q.fieldByName(QStringLiteral("ativos")).toLongLong() > 0 ? PesagemInterrompida::Gravada
                                                                          : PesagemInterrompida::NaoGravada;
        } catch (...) {
            r = PesagemInterrompida::Indefinida;
        }
    }
    const QString texto = r == PesagemInterrompida::Gravada      ? mensagemPesagemGravada()
                          : r == PesagemInterrompida::NaoGravada ? mensagemPesagemNaoGravada()
                                                                 : mensagemPesagemIndefinida();
    qCWarning(logSession).noquote() << "weighing interrupted by a lost session: animal" << idRegistroAbate.toString()
                                    << "half" << banda.toString() << "->" << texto;
    if (r == PesagemInterrompida::Gravada) {
        // the rows were read again in the new session: they show the stored weights
        m_itens.salvarPosicaoItem();
        m_itens.reabrirItensNaPosicao();
    }
    aviso(texto);
    return r;
}

void TCapturaPesagem::registrarPesagem(Connection &conexao, const QVariant &item, double bruto, double liquido,
                                       double tara, const QVariant &idRegistroAbate, const QVariant &banda)
{
    Query q(conexao);
    prepararRegistroPesagem(q, item, bruto, liquido, tara, idRegistroAbate, banda);
    q.exec();
}

void TCapturaPesagem::prepararRegistroPesagem(Query &q, const QVariant &item, double bruto, double liquido,
                                              double tara, const QVariant &idRegistroAbate, const QVariant &banda)
{
    q.setSql(QStringLiteral(
        "call /*PRG# 8011*/ pkg_quarteio.gera_quarteio_aut_abert_camara(:id_hist_abertura_camara_item,\n"
        "     :peso_bruto, :peso_liquido, :tara, :id_registro_abate, :banda)"));
    q.setParam(QStringLiteral("id_hist_abertura_camara_item"), item);
    q.setParam(QStringLiteral("peso_bruto"), bruto);
    q.setParam(QStringLiteral("peso_liquido"), liquido);
    q.setParam(QStringLiteral("tara"), tara);
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("banda"), banda);
}

void TCapturaPesagem::duranteEstorno(const std::function<void()> &dialogo)
{
    estorno = true;
    Pesando = false;
    try {
        dialogo();
    } catch (...) {
        estorno = false;
        limparPesagem();
        throw;
    }
    estorno = false;
    limparPesagem();
}

void TCapturaPesagem::duranteBaixa(const std::function<void()> &dialogo)
{
    auto depois = [this] {
        limparPesagem();
        m_itens.atualizandoPH = true;
    };
    Pesando = false;
    m_itens.atualizandoPH = false;
    try {
        dialogo();
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void TCapturaPesagem::processarLeituraBalanca(const QString &quadro)
{
    if (!Pesando)
        return;
    try {
        if (tempoEspera > 0)
            QThread::msleep(tempoEspera);
        if (!balanca)
            return;
        balanca->processarString(quadro);
        if (quadrosBalanca)
            quadrosBalanca->lido(balanca->Peso(), balanca->PesoEstavel());
        aplicarLeituraBalanca(balanca->Peso(), balanca->PesoEstavel());
    } catch (const Abort &) {
    } catch (...) {
        Ocupado o(m_ocupado);
        Dialogs::error(tr("Erro na Rotina de Pesagem Genérica. Erro:")
                       + mensagemDaFalha(std::current_exception()));
    }
}

void TCapturaPesagem::aplicarLeituraBalanca(double bruto, bool estavel)
{
    if (!Pesando)
        return;
    bool taraOk = false;
    const double t = tara(&taraOk);
    const double liquido = taraOk ? aoGrama(bruto - t) : bruto;
    Peso_Gravar = liquido;

    m_exibicao.pesagemDesativada = false;
    m_exibicao.rotuloBruto = tr("Peso Bruto");
    m_exibicao.rotuloTara = tr("Tara");
    m_exibicao.rotuloLiquido = tr("Líquido");
    m_exibicao.valorBruto = formatarPeso(bruto);
    m_exibicao.valorTara = QStringLiteral("-") + formatarPeso(t);
    m_exibicao.valorLiquido = formatarPeso(liquido);
    emit exibicaoAlterada();

    bool pressionar = false;
    if (estavel && leuEtiqueta) {
        if (!Nova_Pesagem && bruto <= PesoMinimoNovaPesagem) {
            Nova_Pesagem = true;
            m_exibicao.confirmaHabilitado = false;
            m_exibicao.ledConfirmacao = false;
        }
        if (bruto <= 0) {
            // the same three values stay on the panel
        } else if (Nova_Pesagem && bruto >= PesoMinimoNovaPesagem) {
            m_exibicao.ledConfirmacao = true;
            m_exibicao.confirmaHabilitado = true;
            pressionar = pesagemAutomatica;
        } else {
            m_exibicao.confirmaHabilitado = false;
            m_exibicao.ledConfirmacao = false;
        }
    } else {
        if (!Nova_Pesagem && bruto < PesoMinimoNovaPesagem)
            Nova_Pesagem = true;
        m_exibicao.confirmaHabilitado = false;
        m_exibicao.ledConfirmacao = false;
    }
    emit exibicaoAlterada();
    if (pressionar && !ocupado())
        confirmar();
}

bool TCapturaPesagem::confirmarComPesoAbate(int idRegistroAbate, int banda)
{
    if (ocupado() || !leuEtiqueta)
        return false;
    Query q(m_itens.conexao());
    q.setSql(QStringLiteral(
        "select /*PRG# 8011*/ case when :banda::integer = 1 then c.peso1\n"
        "                          when :banda::integer = 2 then c.peso2 end peso_abate\n"
        "  from zorla_pec.carcaca_pesagem c, zorla_pec.registro_abate r\n"
        " where r.id_carcaca_pesagem = c.id_carcaca_pesagem\n"
        "   and r.id_registro_abate = :id_registro_abate"));
    q.setParam(QStringLiteral("banda"), banda);
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.open();
    if (q.eof())
        return false;
    Peso_Gravar = q.value(QStringLiteral("peso_abate")).toDouble();
    m_pesoAbate = true;
    try {
        confirmar();
    } catch (...) {
        m_pesoAbate = false;
        throw;
    }
    m_pesoAbate = false;
    return true;
}

void TCapturaPesagem::aplicarMedicaoPH(double ph, bool gradeFocada)
{
    // Not under a message of the loop: the reading's save may warn, and messages never stack.
    // The operator is told by sound and on the status line, so the half is measured again.
    // Nor while a dialog of the sheet is over it, or its grid does not show the halves.
    if (ocupado() || !gradeFocada || (telaLivre && !telaLivre())) {
        sinalLeituraPerdida();
        return;
    }
    // With the weighing open the current row is only where the grid happens to stand: the
    // reading belongs to the half the operator identified, and to no other.
    const bool soIdentificada = pesagemVisivel && m_aberta;
    if (soIdentificada && m_itemIdentificado.isNull()) {
        emit somErro();
        mensagem(mensagemPHSemBanda());
        return;
    }
    m_phNaoAplicado = false;
    emit somConfirmacao();
    DataSet &ds = m_itens.itens();
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (soIdentificada && !m_itens.localizarItem(m_itemIdentificado)) {
        mensagem(tr("Registro Abate não localizado para Câmara e Data Abate selecionado!!!"));
        return;
    }
    if (ds.state() == DataSet::State::Browse)
        ds.edit();
    ds.setValue(QStringLiteral("VALOR_PH"), ph);
    m_itens.postar();
}

} // namespace zorla

#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <exception>

#include <functional>
#include <memory>

namespace zorla {

class Connection;
class Query;
class TBalanca;
class TConferenciaParBandas;
class TItensDigitacaoPH;
class TQuadrosBalanca;

// The weighing loop of the pH sheet without its window: a half is identified by its barcode, the
// scale frames arrive, a stable weight after an emptied scale enables the confirmation (pressed
// automatically when asked), and the confirmation stores the weight through the ERP. The sheet
// shows what exibicao() holds and plays the sounds it is told to; messages go through the dialog
// facade. Everything runs on the screen thread.
//
// A confirmation stores on the half that was identified (its row key is kept), never on whatever
// row happens to be current, and only while the weighing is open. A message of the loop is modal
// but the event loop runs under it: the state that stops the next attempt is set before a message
// is shown, and while one is up (or a confirmation runs) scale frames still move the display but
// confirm nothing, and reader codes and pH readings are not taken, so one refusal is one message.
class TCapturaPesagem : public QObject
{
    Q_OBJECT
public:
    // What the weighing panel shows.
    struct Exibicao
    {
        bool pesagemDesativada = true;   // "Pesagem Desativada" across the panel
        QString rotuloBruto, rotuloTara, rotuloLiquido; // "Peso Bruto", "Tara", "Líquido" or empty
        QString valorBruto, valorTara, valorLiquido;    // "0.000", "-12.500" ... or empty
        bool confirmaHabilitado = false; // "<F5> - &Confirma"
        bool ledConfirmacao = false;
        QString mensagemLeitura;         // the message line under the grid
    };

    static QString legendaAbrir() { return tr("F1-&Abrir Pesagem"); }
    static QString legendaEncerrar() { return tr("F1-E&ncerrar Pesagem"); }

    explicit TCapturaPesagem(TItensDigitacaoPH &itens, QObject *parent = nullptr);
    ~TCapturaPesagem() override;

    TItensDigitacaoPH &itens() const { return m_itens; }

    // --- Settings of the sheet ------------------------------------------------------------------
    // The weighing controls are shown (stock generation "A"); without them a read needs no open
    // weighing.
    bool pesagemVisivel = false;
    // The sheet weighs halves (GERAR_ESTOQUE_ABATE = "A").
    bool folhaPesa = true;
    // digita_ph_coletor: 1 puts an identified half straight into pH entry.
    int digitaPhColetor = 0;
    double PesoMinimoNovaPesagem = 20;
    bool pesagemAutomatica = false;
    QString nomeTerminal;
    // Company tare of a chilled half (tara_pesagem_carcaca), used when the species has none.
    double taraPadrao = 0;
    // The frame parser and the wait before each frame (TempoEspera, ms). Not owned.
    TBalanca *balanca = nullptr;
    int tempoEspera = 0;
    // The active tendal production order check of the sheet (shows its own message).
    std::function<bool()> buscarOPTendalAtiva;
    // The order found by buscarOPTendalAtiva.
    qlonglong id_tabela_pcp = 0;
    // The last frames of the scale (kept by the devices, completed here with the parser's
    // reading) and the scale item read, for the weighing evidence. Not owned; may be null.
    TQuadrosBalanca *quadrosBalanca = nullptr;
    qlonglong itemBalanca = 0;
    // The half-pair check: after a confirmation, a pair beyond the company's limits shows a floor
    // message before the next half is taken. Not owned; may be null (no check).
    const TConferenciaParBandas *conferenciaPar = nullptr;
    // No dialog of the sheet is up over it (a device's floor message may be shown); unset: free.
    std::function<bool()> telaLivre;

    // --- Capture state ---------------------------------------------------------------------------
    bool Pesando = false;
    bool leuEtiqueta = false;
    bool Nova_Pesagem = false;
    bool v_erro = false;
    bool estorno = false;
    double Peso_Gravar = 0;

    const Exibicao &exibicao() const { return m_exibicao; }
    bool pesagemAberta() const { return m_aberta; }
    // Key (ID_HIST_ABERTURA_CAMARA_ITEM) of the identified half waiting for its weight; null when
    // none.
    QVariant itemIdentificado() const { return m_itemIdentificado; }
    // A message of the loop is up or a confirmation is running.
    bool ocupado() const { return m_ocupado > 0; }

    // What the operator is told of a confirmation that a lost database session interrupted.
    static QString mensagemPesagemGravada();
    static QString mensagemPesagemNaoGravada();
    static QString mensagemPesagemIndefinida();
    static QString mensagemTaraInvalida();
    QString legendaF1() const { return m_aberta ? legendaEncerrar() : legendaAbrir(); }

    // The tare field ("Tara <F8>:"): text in the station's locale, three decimals.
    QString taraTexto() const { return m_taraTexto; }
    void setTaraTexto(const QString &texto);
    void setTara(double tara);
    // The tare as a number; ok false (and 0) when the text is not one.
    double tara(bool *ok = nullptr) const;

    // --- Operations ------------------------------------------------------------------------------
    // F1: opens or closes the weighing.
    void alternarPesagem();
    // A barcode from the reader or the barcode field. idRegistroAbate/banda return what the code
    // gave; a non-zero idRegistroAbate or idTagRfid skips the parsing.
    void identificarCarcaca(const QString &codigo, int &idRegistroAbate, int &banda, int idTagRfid = 0);
    // "<F5> - &Confirma".
    void confirmar();
    void limparPesagem();
    // A reversal dialog over the sheet: no confirmation and no scale frame reaches the loop while
    // it is up, and the weighing display starts afresh after it, however it ended.
    void duranteEstorno(const std::function<void()> &dialogo);
    // The manual write-off: nothing of the station reaches the halves while it is open, no scale
    // weight and no refresh that would drop the marks still to be walked.
    void duranteBaixa(const std::function<void()> &dialogo);
    // One frame of the scale.
    void processarLeituraBalanca(const QString &quadro);
    // The weighing rule for a parsed reading (steps after the parser).
    void aplicarLeituraBalanca(double bruto, bool estavel);
    // Confirms the identified half with its slaughter-floor weight; false when there is none.
    bool confirmarComPesoAbate(int idRegistroAbate, int banda);
    // A pH meter reading (already checked to be a pH): during an open weighing it goes only to
    // the identified half, and without one it is refused with a floor message; otherwise to the
    // current half. Written only while the grid shows its sheet view (the sheet is up, weighing
    // or not), whatever holds the keyboard focus. A reading that arrives while a message of the
    // loop is up is not taken: the operator hears the error sound and the status line asks for
    // the half to be measured again.
    void aplicarMedicaoPH(double ph, bool gradeFocada = true);

    // --- Devices that go and come back -------------------------------------------------------------
    // A device's floor message (its line was lost): shown unless a message of the loop is up,
    // then on the status line only, so messages never stack.
    void mensagemDispositivo(const QString &texto);
    // A device's news for the status line (its line is back).
    void informarDispositivo(const QString &texto);
    // The scale's line is lost: the shown weight is cleared and nothing is confirmable until the
    // scale sends again (a frozen weight is never stored). `texto` is the floor message.
    void balancaPerdida(const QString &texto);
    void balancaRestabelecida(const QString &texto);
    // Whether the scale answered when it was (re)configured.
    void balancaAtivaAoConfigurar(bool ativa);
    bool balancaAtiva() const { return m_balancaAtiva; }

    // A pH reading that is not a pH ("pH x,yz") or lies outside 0 to 14: told with a device
    // warning, nothing stored. `texto` is the packet as received.
    void medicaoPHInvalida(const QString &texto);
    static QString mensagemPHInvalido(const QString &texto);
    static QString mensagemPHSemBanda();
    static QString mensagemPHNaoAplicado();

    // Weight texts as the panel shows them (locale decimal separator, no grouping).
    static QString formatarPeso(double valor);

    // The ERP's weighing record of a half (its quartering record, with the weights stored on the
    // half row), inside the caller's transaction: the scale confirmation and the manual
    // write-off record a weighing the same way. Weights in kg, gross = tare + net.
    static void registrarPesagem(Connection &conexao, const QVariant &item, double bruto, double liquido, double tara,
                                 const QVariant &idRegistroAbate, const QVariant &banda);
    // Its statement with its values, for an action that sends it with its others.
    static void prepararRegistroPesagem(Query &q, const QVariant &item, double bruto, double liquido, double tara,
                                        const QVariant &idRegistroAbate, const QVariant &banda);

signals:
    void exibicaoAlterada();
    void focarCodigoBarras();
    void focarGrade();
    void editarPH();           // the identified half waits for its pH (digita_ph_coletor 1)
    void somLeitura();         // tocarSomLeitura
    void somConfirmacao();     // tocarSomConfirmacao
    void somErro();            // a device reading that was not taken
    void pesagemAlternada(bool aberta);
    void pesagemGravada(qlonglong idHistAberturaCamaraItem);

private:
    // A confirmation cut by a lost session, judged by reading the ERP back: NaoHouve when the
    // failure was something else.
    enum class PesagemInterrompida { NaoHouve, Gravada, NaoGravada, Indefinida };
    PesagemInterrompida julgarPesagemInterrompida(std::exception_ptr falha, Connection &c,
                                                  const QVariant &idRegistroAbate, const QVariant &banda);
    void mensagem(const QString &texto);
    void aviso(const QString &texto);
    double buscarTara(qlonglong idRegistroAbate);
    void mostrarZeros();
    void setMensagemLeitura(const QString &texto);
    // Forgets the identified half and turns the confirmation and its lamp off.
    void desarmar();
    // True when stored; on failure nothing is stored and the user has been told.
    bool gravarPesagem(const QVariant &item);
    QString traduzirFalha(std::exception_ptr falha);

    TItensDigitacaoPH &m_itens;
    Exibicao m_exibicao;
    bool m_aberta = false;
    QString m_taraTexto;
    QString m_usuario;
    // The session's user, asked with the first confirmation's first round trip.
    std::unique_ptr<Query> m_leituraUsuario;
    QVariant m_itemIdentificado;
    int m_ocupado = 0;
    bool m_pesoAbate = false; // the confirmation running takes the slaughter weight, not the scale's
    bool m_balancaAtiva = true;
    // A pH reading dropped under a message: the status line keeps saying so until a reading is
    // taken or another half is read.
    bool m_phNaoAplicado = false;
    void sinalLeituraPerdida();
};

} // namespace zorla

/*
 * Puts hand controls on the simulated scale, barcode reader, pH meter, RFID antenna, signal light
 * and label printer of a station. The constructor builds the widgets first and then opens the
 * devices, since opening decides which groups are visible. Buttons act directly on the simulators
 * owned by m_sim, while a timer copies the state of the scale and light back into the labels.
 * Opening collects successes and failures in lists instead of stopping at the first failure.
 * parar() destroys the simulators, and a null m_sim is what tells the handlers and the timer's
 * refresh that they are gone.
 */
#include "StationPanel.h"

#include "BarcodeReaderSimulator.h"
#include "LabelPrinterSimulator.h"
#include "PhMeterSimulator.h"
#include "RfidAntennaSimulator.h"
#include "ScaleSimulator.h"
#include "SignalLightSimulator.h"
#include "StationSimulator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zorla {

namespace {

// Operators type a decimal comma, scripts a point; both mean the same number.
bool numero(const QString &texto, double *v)
{
    // "125,5" and "125.5" both give 125.5. Thousands separators are not understood: "1.234,5"
    // becomes "1.234.5" and is refused.
    QString s = texto.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *v = QLocale::c().toDouble(s, &ok);
    // The parser also accepts words such as "inf" and "nan", which must not reach a simulator as a
    // weight or a pH. The output is written even on failure, so callers may use it only after
    // true.
    return ok && std::isfinite(*v);
}

// The scale frames of each layout. Positional is the demo station's default scale item: STX,
// "E" stable / "I" swinging, weight digits with one implied decimal, CR; the station reads six
// digits from position 4 and keeps STX in the frame. The others are the simulator's own.
bool formatoDoLayout(const QString &layout, sim::ScaleSimulator::Formato *f)
{
    // The name has to be known to the simulator before the positional values are laid over its
    // format.
    if (!sim::ScaleSimulator::formatoDoNome(layout, f))
        return false;
    if (layout == QLatin1String("positional")) {
        f->inicio = 2;
        f->fim = 13;
        // With STX at position 1 and the status letter at 2, seven digits fill positions 3 to 9,
        // and the six the station reads from position 4 are the last six. With one implied
        // decimal, 125.5 kg is sent as the digits 1255.
        f->digitos = 7;
        f->decimais = 1;
    }
    return true;
}

// Created without a parent; the layout it is added to gives it one, and with it an owner.
QPushButton *botao(const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
}

// For display only. It writes 1250.5 as "1.250,5", with a thousands point that numero() would
// refuse if the text were fed back.
const QLocale &brasil()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

} // namespace

// Runs the same check as abrirDispositivos(), so a name accepted here does not end up there as an
// unknown layout.
bool StationPanel::layoutValido(const QString &layout)
{
    sim::ScaleSimulator::Formato f;
    return formatoDoLayout(layout, &f);
}

StationPanel::StationPanel(const Opcoes &opcoes, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StationPanel"));
    setWindowTitle(QStringLiteral("Simulador da estação"));
    montarTela(opcoes);
    abrirDispositivos(opcoes);
    m_estado->setText(m_dispositivos.join(QStringLiteral("  ·  ")));
    // Failures and warnings are shown together in one message; the devices that did open stay
    // usable and are listed in the state label.
    if (!m_falhas.isEmpty() || !m_avisos.isEmpty())
        avisar(QStringLiteral("Falhou: ") + (m_falhas + m_avisos).join(QStringLiteral("; ")));
    m_relogio = new QTimer(this);
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, &StationPanel::atualizarLeitura);
    m_relogio->start();
    // Fills the labels at once instead of leaving them blank until the first tick.
    atualizarLeitura();
}

StationPanel::~StationPanel()
{
    parar();
}

void StationPanel::montarTela(const Opcoes &opcoes)
{
    auto *raiz = new QVBoxLayout(this);

    auto *balanca = new QGroupBox(QStringLiteral("Balança"));
    balanca->setObjectName(QStringLiteral("gbBalanca"));
    auto *lb = new QVBoxLayout(balanca);
    auto *linhaPeso = new QFormLayout;
    m_peso = new QLineEdit(QStringLiteral("125,5"));
    m_peso->setObjectName(QStringLiteral("edPeso"));
    m_peso->setToolTip(QStringLiteral("kg, com vírgula ou ponto"));
    linhaPeso->addRow(QStringLiteral("Peso (kg):"), m_peso);
    lb->addLayout(linhaPeso);
    auto *botoes = new QHBoxLayout;
    QPushButton *pendurar = botao(QStringLiteral("Pendurar meia"), QStringLiteral("btPendurar"));
    QPushButton *balancar = botao(QStringLiteral("Balançar"), QStringLiteral("btBalancar"));
    QPushButton *estabilizar = botao(QStringLiteral("Estabilizar"), QStringLiteral("btEstabilizar"));
    QPushButton *esvaziar = botao(QStringLiteral("Esvaziar"), QStringLiteral("btEsvaziar"));
    for (QPushButton *b : {pendurar, balancar, estabilizar, esvaziar})
        botoes->addWidget(b);
    lb->addLayout(botoes);
    m_leitura = new QLabel;
    m_leitura->setObjectName(QStringLiteral("lbLeitura"));
    lb->addWidget(m_leitura);
    raiz->addWidget(balanca);

    auto *leitor = new QGroupBox(QStringLiteral("Leitor"));
    leitor->setObjectName(QStringLiteral("gbLeitor"));
    auto *ll = new QVBoxLayout(leitor);
    m_codigos = new QComboBox;
    m_codigos->setObjectName(QStringLiteral("cbCodigos"));
    m_codigos->addItems(opcoes.codigos);
    // Adding items selects the first one; clearing the selection lets the placeholder show and
    // makes the first code a deliberate choice.
    m_codigos->setCurrentIndex(-1);
    m_codigos->setPlaceholderText(opcoes.codigos.isEmpty() ? QStringLiteral("(sem códigos do banco)")
                                                           : QStringLiteral("Meias da câmara"));
    m_codigos->setEnabled(!opcoes.codigos.isEmpty());
    ll->addWidget(m_codigos);
    auto *linhaCodigo = new QHBoxLayout;
    m_codigo = new QLineEdit;
    m_codigo->setObjectName(QStringLiteral("edCodigo"));
    QPushButton *ler = botao(QStringLiteral("Ler código"), QStringLiteral("btLerCodigo"));
    linhaCodigo->addWidget(m_codigo, 1);
    linhaCodigo->addWidget(ler);
    ll->addLayout(linhaCodigo);
    raiz->addWidget(leitor);

    auto *phmetro = new QGroupBox(QStringLiteral("pH-metro"));
    phmetro->setObjectName(QStringLiteral("gbPhMetro"));
    auto *lp = new QHBoxLayout(phmetro);
    m_ph = new QLineEdit(QStringLiteral("5,80"));
    m_ph->setObjectName(QStringLiteral("edPh"));
    QPushButton *enviar = botao(QStringLiteral("Enviar pH"), QStringLiteral("btEnviarPh"));
    lp->addWidget(m_ph, 1);
    lp->addWidget(enviar);
    raiz->addWidget(phmetro);

    // Shown only for a station with an antenna or a light (abrirDispositivos).
    auto *rfid = new QGroupBox(QStringLiteral("RFID"));
    rfid->setObjectName(QStringLiteral("gbRfid"));
    auto *lr = new QVBoxLayout(rfid);
    auto *linhaTag = new QHBoxLayout;
    m_tag = new QLineEdit(QStringLiteral("E2801160600002A1B2C3D4E5"));
    m_tag->setObjectName(QStringLiteral("edTag"));
    QPushButton *lerTag = botao(QStringLiteral("Ler tag"), QStringLiteral("btLerTag"));
    m_lerTag = lerTag;
    linhaTag->addWidget(m_tag, 1);
    linhaTag->addWidget(lerTag);
    lr->addLayout(linhaTag);
    m_semaforo = new QLabel;
    m_semaforo->setObjectName(QStringLiteral("lbSemaforo"));
    m_semaforo->setAlignment(Qt::AlignCenter);
    m_semaforo->setMargin(4);
    lr->addWidget(m_semaforo);
    raiz->addWidget(rfid);
    m_grupoRfid = rfid;

    // Every label the printer receives, as text (ZPL, or the lines of an old-format label).
    auto *impressora = new QGroupBox(QStringLiteral("Impressora de etiquetas"));
    impressora->setObjectName(QStringLiteral("gbImpressora"));
    auto *li = new QVBoxLayout(impressora);
    m_etiquetas = new QPlainTextEdit;
    m_etiquetas->setObjectName(QStringLiteral("txtEtiquetas"));
    m_etiquetas->setReadOnly(true);
    m_etiquetas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_etiquetas->setMinimumHeight(160);
    li->addWidget(m_etiquetas);
    raiz->addWidget(impressora, 1);

    m_estado = new QLabel;
    m_estado->setObjectName(QStringLiteral("lbEstado"));
    m_estado->setWordWrap(true);
    m_estado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    raiz->addWidget(m_estado);
    m_mensagem = new QLabel;
    m_mensagem->setObjectName(QStringLiteral("lbMensagem"));
    m_mensagem->setWordWrap(true);
    raiz->addWidget(m_mensagem);

    // The widgets parar() disables once there are no simulators to act on. A new input control has
    // to be added here, or it stays enabled after the stop.
    m_controles = {m_peso, pendurar, balancar, estabilizar, esvaziar, m_codigos, m_codigo, ler, m_ph, enviar, m_tag, lerTag};

    // The handlers are connected before abrirDispositivos() creates the simulators, so they look
    // m_sim up at each click instead of capturing a device.
    connect(pendurar, &QPushButton::clicked, this, [this] {
        double kg = 0;
        if (m_sim && lerPeso(&kg)) {
            m_sim->balanca()->carregar(kg);
            // m_decimais is also read at click time, because it is settled only when the scale has
            // been opened.
            avisar(QStringLiteral("Meia pendurada: %1 kg").arg(brasil().toString(kg, 'f', m_decimais)));
        }
    });
    connect(balancar, &QPushButton::clicked, this, [this] {
        if (m_sim)
            m_sim->balanca()->oscilar(true);
    });
    connect(estabilizar, &QPushButton::clicked, this, [this] {
        if (m_sim)
            m_sim->balanca()->estabilizar();
    });
    connect(esvaziar, &QPushButton::clicked, this, [this] {
        if (m_sim)
            m_sim->balanca()->esvaziar();
    });
    // Choosing a code only copies it into the field, where it can still be edited; nothing is sent
    // until the button or Enter. textActivated fires for the operator's choice, not for changes
    // made by the program.
    connect(m_codigos, &QComboBox::textActivated, m_codigo, &QLineEdit::setText);
    // One handler serves the button and the Enter key, so both trim and check the code alike.
    auto lerCodigo = [this] {
        const QString c = m_codigo->text().trimmed();
        if (!m_sim)
            return;
        if (c.isEmpty()) {
            avisar(QStringLiteral("Informe o código de barras."));
            return;
        }
        avisar(m_sim->leitor()->lerCodigo(c) ? QStringLiteral("Lido: ") + c
                                             : QStringLiteral("O leitor não enviou: ") + c);
    };
    connect(ler, &QPushButton::clicked, this, lerCodigo);
    connect(m_codigo, &QLineEdit::returnPressed, this, lerCodigo);
    auto enviarPh = [this] {
        double ph = 0;
        if (!m_sim)
            return;
        // Both ends of the scale are allowed: "0" and "14" are sent, "14,1" and unreadable text
        // are refused. The order matters, as ph is meaningful only once numero() has returned
        // true.
        if (!numero(m_ph->text(), &ph) || ph < 0 || ph > 14) {
            avisar(QStringLiteral("pH inválido: ") + m_ph->text());
            return;
        }
        avisar(m_sim->phmetro()->enviarPH(ph) ? QStringLiteral("pH enviado: ") + brasil().toString(ph, 'f', 2)
                                              : QStringLiteral("O pH-metro não enviou."));
    };
    connect(enviar, &QPushButton::clicked, this, enviarPh);
    auto enviarTag = [this] {
        const QString t = m_tag->text().trimmed();
        if (!m_sim)
            return;
        if (t.isEmpty()) {
            avisar(QStringLiteral("Informe a tag."));
            return;
        }
        avisar(m_sim->antena()->lerTag(t) ? QStringLiteral("Tag lida: ") + t
                                          : QStringLiteral("A antena não enviou: ") + t);
    };
    connect(lerTag, &QPushButton::clicked, this, enviarTag);
    connect(m_tag, &QLineEdit::returnPressed, this, enviarTag);
    connect(m_ph, &QLineEdit::returnPressed, this, enviarPh);
}

void StationPanel::abrirDispositivos(const Opcoes &opcoes)
{
    m_sim = std::make_unique<sim::StationSimulator>();
    // Queued because closing the panel destroys the simulator that emits this signal; it must have
    // returned from the emit before that happens.
    connect(m_sim.get(), &sim::StationSimulator::sairPedido, this, &QWidget::close, Qt::QueuedConnection);
    sim::ScaleSimulator *balanca = m_sim->balanca();
    using Linha = sim::ScaleSimulator::Linha;
    sim::ScaleSimulator::Formato f, fTcp;
    if (!formatoDoLayout(opcoes.layout, &f))
        m_falhas << QStringLiteral("layout desconhecido: ") + opcoes.layout;
    // Without a layout of its own, the network line sends the same frames as the serial one.
    const QString layoutTcp = opcoes.layoutTcp.isEmpty() ? opcoes.layout : opcoes.layoutTcp;
    if (!formatoDoLayout(layoutTcp, &fTcp))
        m_falhas << QStringLiteral("layout desconhecido: ") + layoutTcp;
    m_decimais = f.decimais;
    balanca->setFormato(Linha::Pty, f);
    balanca->setFormato(Linha::Tcp, fTcp);
    // An interval of zero or less is raised to 1 ms.
    balanca->setIntervalo(qMax(1, opcoes.intervaloMs));
    balanca->definirPeso(0, true);

    // The base class gives the port name and path for the report, while the call that opens the
    // device is passed in by the caller. A failure is only recorded, so the devices after it are
    // still opened.
    auto abrir = [this](const QString &rotulo, sim::SimulatedDevice *d, const QString &porta, auto abrirPty) {
        if (abrirPty(porta))
            m_dispositivos << QStringLiteral("%1 %2 %3").arg(rotulo, d->nomePorta(), d->caminho());
        else
            m_falhas << QStringLiteral("%1 %2: pseudo-terminal ou mapa de dispositivos").arg(rotulo, porta);
    };
    abrir(QStringLiteral("Leitor"), m_sim->leitor(), opcoes.leitor,
          [this](const QString &p) { return m_sim->leitor()->abrirPty(p); });
    abrir(QStringLiteral("pH-metro"), m_sim->phmetro(), opcoes.ph,
          [this](const QString &p) { return m_sim->phmetro()->abrirPty(p); });
    if (!opcoes.itensBalanca.isEmpty()) {
        // Each result is a line of text: after "ok " the rest, from the fourth character,
        // describes the opened scale; otherwise the first five characters are cut off and the
        // remainder is reported.
        for (const QString &r : m_sim->abrirBalancasDaEstacao(opcoes.itensBalanca)) {
            if (r.startsWith(QLatin1String("ok ")))
                m_dispositivos << QStringLiteral("Balança ") + r.mid(3);
            else if (r.contains(QLatin1String("127.0.0.1:"))) // a port taken on this machine: the
                m_avisos << QStringLiteral("Balança TCP: ") + r.mid(5); // network scale is just off
            else
                m_falhas << QStringLiteral("Balança: ") + r.mid(5);
        }
        m_portaTcp = balanca->portaTcp();
        // Takes the decimals of the line actually in use: the network format when the scale has no
        // port name, the serial one otherwise. The load display and the messages round to this
        // many places.
        m_decimais = balanca->formato(balanca->nomePorta().isEmpty() ? Linha::Tcp : Linha::Pty).decimais;
    } else {
        abrir(QStringLiteral("Balança"), balanca, opcoes.balanca,
              [balanca](const QString &p) { return balanca->abrirPty(p); });
        // A negative port means no network scale. A port asked for explicitly counts as a failure
        // when it is taken, unlike one from the station's scale items, which is only a warning.
        if (opcoes.portaTcp >= 0) {
            m_portaTcp = balanca->abrirTcp(quint16(opcoes.portaTcp));
            if (m_portaTcp)
                m_dispositivos << QStringLiteral("Balança TCP 127.0.0.1:%1").arg(m_portaTcp);
            else
                m_falhas << QStringLiteral("Balança TCP 127.0.0.1:%1: porta ocupada").arg(opcoes.portaTcp);
        }
    }
    if (!opcoes.antena.isEmpty())
        abrir(QStringLiteral("Antena RFID"), m_sim->antena(), opcoes.antena,
              [this](const QString &p) { return m_sim->antena()->abrirPty(p); });
    // The group holds two independent parts: it appears when either the antenna or the light is
    // configured, and the lines below then hide the part that is not.
    m_grupoRfid->setVisible(!opcoes.antena.isEmpty() || opcoes.portaSemaforo >= 0);
    m_tag->setVisible(!opcoes.antena.isEmpty());
    m_lerTag->setVisible(!opcoes.antena.isEmpty());
    m_semaforo->setVisible(opcoes.portaSemaforo >= 0);
    if (opcoes.portaSemaforo >= 0) {
        // The commands are set before the port opens, so the first request already finds them.
        m_sim->semaforo()->setComandos(opcoes.cmdVermelho, opcoes.cmdVerde, opcoes.cmdApagar);
        m_portaSemaforo = m_sim->semaforo()->abrirTcp(quint16(opcoes.portaSemaforo));
        if (m_portaSemaforo) // a port taken on this machine leaves the light off, the panel usable
            m_dispositivos << QStringLiteral("Semáforo http://127.0.0.1:%1").arg(m_portaSemaforo);
        else
            m_avisos << QStringLiteral("Semáforo 127.0.0.1:%1: porta ocupada").arg(opcoes.portaSemaforo);
    }
    // The parent is the group box, since adding the text field to its layout made it a child;
    // hiding the box takes the title and frame with it.
    m_etiquetas->parentWidget()->setVisible(!opcoes.impressora.isEmpty());
    if (!opcoes.impressora.isEmpty()) {
        abrir(QStringLiteral("Impressora"), m_sim->impressora(), opcoes.impressora,
              [this](const QString &p) { return m_sim->impressora()->abrirPty(p); });
        connect(m_sim->impressora(), &sim::LabelPrinterSimulator::trabalhoConcluido, this,
                [this](int numero, const QString &origem, const QByteArray &dados) {
                    // The label text is substituted last, so a percent sign followed by a digit
                    // inside a label is not taken for a placeholder. The byte count is that of the
                    // raw data, not of the readable text.
                    m_etiquetas->appendPlainText(QStringLiteral("etiqueta %1 %2 %3 bytes\n%4\n")
                                                     .arg(numero)
                                                     .arg(origem)
                                                     .arg(dados.size())
                                                     .arg(sim::LabelPrinterSimulator::textoLegivel(dados).trimmed()));
                });
    }
    if (!opcoes.controle.isEmpty()) {
        if (m_sim->escutarControle(opcoes.controle))
            m_dispositivos << QStringLiteral("Controle ") + m_sim->caminhoControle();
        else
            m_falhas << QStringLiteral("Controle %1: socket local").arg(opcoes.controle);
    }
}

// Zero is accepted as an empty hook, a negative weight is not. On false the message is already
// shown and the caller has only to stop.
bool StationPanel::lerPeso(double *peso)
{
    if (!numero(m_peso->text(), peso) || *peso < 0) {
        avisar(QStringLiteral("Peso inválido: ") + m_peso->text());
        return false;
    }
    return true;
}

void StationPanel::atualizarLeitura()
{
    // Reached when parar() calls this after destroying the simulators; it leaves a final text
    // instead of the last reading.
    if (!m_sim) {
        m_leitura->setText(QStringLiteral("Simuladores parados"));
        m_semaforo->setText(QStringLiteral("Semáforo parado"));
        m_semaforo->setStyleSheet(QString());
        return;
    }
    // isVisibleTo() asks whether the label would show if the panel did, so the light is also set
    // during construction, before the panel is on screen.
    if (m_semaforo->isVisibleTo(this)) {
        // A light whose port could not be opened is shown as off.
        const QString cor = m_portaSemaforo ? m_sim->semaforo()->cor() : QStringLiteral("apagado");
        // The last colour is kept as a property of the label, so the style sheet is set again only
        // on a change and not on each tick. At first the property is missing and reads as empty,
        // which differs from a colour name and forces the first update.
        if (m_semaforo->property("cor").toString() != cor) {
            m_semaforo->setProperty("cor", cor);
            m_semaforo->setText(QStringLiteral("Semáforo: ") + cor);
            m_semaforo->setStyleSheet(cor == QLatin1String("vermelho") ? QStringLiteral("background: #d32f2f; color: white;")
                                      : cor == QLatin1String("verde")  ? QStringLiteral("background: #2e7d32; color: white;")
                                                                       : QStringLiteral("background: #616161; color: white;"));
        }
    }
    const sim::ScaleSimulator *b = m_sim->balanca();
    // With one decimal, a stable load of 125.5 kg after 42 frames reads "Carga 125,5 kg · estável
    // · 42 quadros enviados".
    m_leitura->setText(QStringLiteral("Carga %1 kg · %2 · %3 quadros enviados")
                           .arg(brasil().toString(b->peso(), 'f', m_decimais),
                                b->estavel() ? QStringLiteral("estável") : QStringLiteral("oscilando"))
                           .arg(b->quadrosEnviados()));
}

void StationPanel::avisar(const QString &texto)
{
    m_mensagem->setText(texto);
}

// Runs from both closeEvent() and the destructor; the second call finds m_sim empty and returns.
void StationPanel::parar()
{
    if (!m_sim)
        return;
    // The simulators go first, so the refresh at the end sees the null pointer and writes the
    // stopped texts.
    m_sim.reset();
    for (QWidget *w : std::as_const(m_controles))
        w->setEnabled(false);
    // The timer is created after the devices are opened, so it is checked before it is stopped.
    if (m_relogio)
        m_relogio->stop();
    atualizarLeitura();
}

void StationPanel::closeEvent(QCloseEvent *evento)
{
    // Closing only hides a widget by default, so the devices are shut here and do not wait for the
    // panel to be destroyed.
    parar();
    QWidget::closeEvent(evento);
}

} // namespace zorla

/*
 * Opens, closes and probes the serial ports and socket link of the station's scale and readers,
 * from the settings in a TParametrizacaoPeriferico record. Opening first closes the component,
 * which saves an open port's settings to "PORT.INI", then takes settings from the record or, when
 * Parametrizado is false, from that file. A throwaway open tests the device before the component
 * opens it for good. Both readers share one routine driven by a table of field pointers, while the
 * scale may also be a ClientSocket. Scale detection reads candidate ports through the scale's own
 * ComPort, leaves the one that answers open and passes a changed name to the database.
 */
#include "devices/PortasEstacao.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "devices/ClientSocket.h"
#include "devices/ComDataPacket.h"
#include "devices/ComPort.h"
#include "devices/DeviceMap.h"
#include "devices/IniFile.h"
#include "dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QThread>

#include <algorithm>
#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorla {

namespace {

const QString kArquivoPortas = QStringLiteral("PORT.INI");

QString mensagemIndisponivel(const QString &nome)
{
    return QCoreApplication::translate("zorla::PortasEstacao", "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(nome);
}

void avisar(const QString &texto)
{
    Dialogs::warning(texto, legendaAdvertencia());
}

void avisarDispositivoDesconhecido()
{
    avisar(QCoreApplication::translate("zorla::PortasEstacao", "Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
}

// Uses the effective user, the same identity pastaPropria compares owners with. A user without a
// name in the password database is given as the number, so the folder name built from it still
// differs per user.
QString nomeUsuario()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(geteuid());
}

// A folder we own, not a link someone else planted in a shared temporary folder.
bool pastaPropria(const QString &caminho)
{
    struct stat st;
    const QByteArray c = QFile::encodeName(caminho);
    // lstat describes a link itself, where stat would describe its target; a link leading to one
    // of our own folders therefore fails S_ISDIR. A missing path fails here too.
    if (lstat(c.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// The results of mkpath and chmod are not looked at: the closing pastaPropria call decides, and it
// is false when the folder could not be made. An existing folder keeps its mode and only has its
// kind and owner checked.
bool criarPastaPrivada(const QString &caminho)
{
    if (!QFileInfo::exists(caminho)) {
        QDir().mkpath(caminho);
        ::chmod(QFile::encodeName(caminho).constData(), 0700);
    }
    return pastaPropria(caminho);
}

// Callers append a file name directly to the result, so the slash has to be there: "/srv/w"
// becomes "/srv/w/", and "/srv/w/" stays as it is.
QString comBarra(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// The framer's stop strings come from the ERP as text; the packets are bytes.
bool abrirPortaComPacote(ComPort *serial, ComDataPacket *pacote, const QString &inicio, const QString &fim)
{
    // The packet gets its port and strings before the line opens, so the first bytes are already
    // cut with this device's strings. The scale passes a null packet and is read without a framer.
    if (pacote) {
        pacote->setComPort(serial);
        pacote->setStartString(inicio);
        pacote->setStopString(fim);
    }
    if (!serial->open())
        return false;
    serial->clearBuffers(true, true);
    return true;
}

} // namespace

QString legendaAdvertencia()
{
    return QCoreApplication::translate("zorla::PortasEstacao", ".:: Advertência ::.");
}

// Picks the first usable of three places: ZORLA_WORK_DIR, a per-user folder under the system's
// temporary folder, then one under the home folder. The result ends in a slash whichever is
// chosen; "/srv/zorla//" in the variable gives "/srv/zorla/".
QString pastaTemporaria()
{
    const QString env = qEnvironmentVariable("ZORLA_WORK_DIR");
    if (!env.trimmed().isEmpty()) {
        QDir().mkpath(env);
        return comBarra(QDir::cleanPath(env));
    }
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty()) {
        // The user name keeps two users of one machine apart: with "/tmp" and user "op1" this is
        // "/tmp/QUILLORA-op1". If that path turns out to be a link, a plain file or someone else's
        // folder, the home folder is used instead.
        const QString p = QDir::cleanPath(temp + QStringLiteral("/QUILLORA-") + nomeUsuario());
        if (criarPastaPrivada(p))
            return comBarra(p);
    }
    const QString reserva = QDir::cleanPath(QDir::homePath() + QStringLiteral("/.zorla/QUILLORA"));
    QDir().mkpath(reserva);
    return comBarra(reserva);
}

// Tests by really opening the device, so a port held by another program, or by a ComPort of this
// one, counts as unavailable. Callers must close their own port first. The answer holds only for
// that moment, which is why the later open() is checked as well.
bool portaSerialDisponivel(const QString &nome)
{
    const QString caminho = DeviceMap::resolver(nome);
    if (caminho.isEmpty())
        return false;
    QSerialPort p;
    p.setPortName(caminho);
    if (!p.open(QIODevice::ReadWrite))
        return false;
    p.close();
    return true;
}

// Only the rate differs from ComPort's starting settings, so the scale begins at 2400 baud, 8 data
// bits, no parity and one stop bit. The object name selects the "PORT.INI" section: change it and
// settings saved earlier are no longer found.
ComPort *criarPortaBalanca(QObject *parent, const QString &nome)
{
    auto *p = new ComPort(parent);
    p->setObjectName(nome);
    p->setBaudRate(ComPort::BaudRate::Br2400);
    p->setOutCtsFlow(false);
    return p;
}

ComPort *criarPortaLeitor(QObject *parent, const QString &nome)
{
    auto *p = new ComPort(parent);
    p->setObjectName(nome);
    p->setBaudRate(ComPort::BaudRate::Br9600);
    p->setOutCtsFlow(true);
    return p;
}

// Same settings as the other reader; the object name alone sets them apart and gives each its own
// "PORT.INI" section.
ComPort *criarPortaLeitorPH(QObject *parent, const QString &nome)
{
    return criarPortaLeitor(parent, nome);
}

// Rates and data bits that are not recognised leave the port's present setting alone, so the
// outcome can depend on what the port held before the call.
void configurarPortaSerial(ComPort &porta, int baud, int bitsDados, double bitsParada,
                           TParidadePeriferico paridade, TControleFluxo fluxo, bool listaLeitor)
{
    ComPort::BaudRate taxa;
    // taxa has no value until baudRateFromNumber returns true, so it may be read only inside this
    // branch.
    if (ComPort::baudRateFromNumber(baud, &taxa)) {
        // Readers accept a shorter list of rates than the scale. With listaLeitor set, 57600 is
        // ignored and a port at 9600 stays at 9600; without it, 57600 is applied.
        const bool aceita = !listaLeitor
            || (baud == 2400 || baud == 4800 || baud == 9600 || baud == 14400 || baud == 19200 || baud == 38400);
        if (aceita)
            porta.setBaudRate(taxa);
    }
    switch (bitsDados) {
    case 5: porta.setDataBits(ComPort::DataBits::Five); break;
    case 6: porta.setDataBits(ComPort::DataBits::Six); break;
    case 7: porta.setDataBits(ComPort::DataBits::Seven); break;
    case 8: porta.setDataBits(ComPort::DataBits::Eight); break;
    default: break;
    }
    // There is no leave-as-is case here: a value other than 1 and 1.5 selects two stop bits.
    // Comparing doubles with == works because 1.0 and 1.5 are both exact in binary.
    if (bitsParada == 1.0)
        porta.setStopBits(ComPort::StopBits::One);
    else if (bitsParada == 1.5)
        porta.setStopBits(ComPort::StopBits::OneAndHalf);
    else
        porta.setStopBits(ComPort::StopBits::Two);
    // Neither this switch nor the next has a default, so a value outside the listed ones keeps the
    // port's current parity or flow control.
    switch (paridade) {
    case ppNenhum: porta.setParity(ComPort::Parity::None); break;
    case ppPar: porta.setParity(ComPort::Parity::Even); break;
    case ppImpar: porta.setParity(ComPort::Parity::Odd); break;
    case ppMarca: porta.setParity(ComPort::Parity::Mark); break;
    case ppEspaco: porta.setParity(ComPort::Parity::Space); break;
    }
    switch (fluxo) {
    case cfNenhum: porta.setFlowControl(ComPort::FlowControl::None); break;
    case cfHardware: porta.setFlowControl(ComPort::FlowControl::Hardware); break;
    case cfSoftware: porta.setFlowControl(ComPort::FlowControl::Software); break;
    }
}

void gravarConfiguracaoPorta(QObject *componente, const QString &pasta, const QString &arquivo)
{
    auto *serial = qobject_cast<ComPort *>(componente);
    if (!serial)
        return;
    try {
        const QString dir = pasta.trimmed().isEmpty() ? pastaTemporaria() : comBarra(pasta);
        // The constructor reads the existing file, so save() writes the other devices' sections
        // back along with this one. Starting from an empty IniFile would lose them.
        IniFile ini(dir + arquivo);
        serial->storeSettings(ini);
        ini.save();
    } catch (...) {
        // The station goes on with its devices; the next close tries again.
    }
}

// A null component matches neither cast and nothing happens. A serial port that is not connected
// returns before the save, so settings that were never opened do not overwrite those in
// "PORT.INI".
void fecharPorta(QObject *componente)
{
    if (auto *serial = qobject_cast<ComPort *>(componente)) {
        if (!serial->connected())
            return;
        // Saving and clearing both come before close(): the settings written are those the line
        // was running with, and the buffers belong to the open device.
        gravarConfiguracaoPorta(serial, QString(), kArquivoPortas);
        serial->clearBuffers(true, true);
        serial->close();
    } else if (auto *cliente = qobject_cast<ClientSocket *>(componente)) {
        if (cliente->state() != QAbstractSocket::UnconnectedState)
            cliente->close();
    }
}

bool abrirPortaBalanca(QObject *componente, TParametrizacaoPeriferico registro)
{
    const QString pasta = pastaTemporaria();
    // Has to come before the availability test below, which would otherwise find the device locked
    // by this very component. It also saves the old settings before new ones replace them.
    fecharPorta(componente);

    if (auto *serial = qobject_cast<ComPort *>(componente)) {
        if (registro.Parametrizado) {
            serial->setPort(registro.PortaComunicacao);
            configurarPortaSerial(*serial, registro.BitsSegundos, registro.BitsDados, registro.BitsParada,
                                  registro.Paridade, registro.ControleFluxo, false);
        } else {
            serial->loadSettings(IniFile(pasta + kArquivoPortas));
        }
        // An empty name in the record ends the attempt quietly; the warning is kept for a named
        // port that cannot be opened.
        if (registro.PortaComunicacao.isEmpty())
            return false;
        if (!portaSerialDisponivel(registro.PortaComunicacao)) {
            avisar(mensagemIndisponivel(registro.PortaComunicacao));
            return false;
        }
        return abrirPortaComPacote(serial, nullptr, QString(), QString());
    }

    if (auto *cliente = qobject_cast<ClientSocket *>(componente)) {
        cliente->close();
        QThread::msleep(250);
        cliente->setHost(registro.balancaIP);
        cliente->setPort(registro.balancaPortaTcp());
        if (!cliente->open()) {
            avisar(QCoreApplication::translate("zorla::PortasEstacao", "Não foi possível abrir a porta de comunicação \"%1:%2\n%3")
                       .arg(registro.balancaIP)
                       .arg(registro.balancaPortaTcp())
                       .arg(cliente->errorString()));
        }
        // True is returned only for an open serial port. On the socket path the result is false
        // even after open() succeeded; verificarConexaoBalancaIP is what waits for the link and
        // reports it.
        return false;
    }

    avisarDispositivoDesconhecido();
    return false;
}

namespace {

// Pointers to the record's members, so one routine can serve both readers. The initialisers are
// positional, and several neighbours share a type: swapping baud with dados, or inicio with fim,
// would still compile and silently use the wrong field.
struct CamposLeitor
{
    QString TParametrizacaoPeriferico::*porta;
    int32_t TParametrizacaoPeriferico::*baud;
    int32_t TParametrizacaoPeriferico::*dados;
    double TParametrizacaoPeriferico::*parada;
    TParidadePeriferico TParametrizacaoPeriferico::*paridade;
    TControleFluxo TParametrizacaoPeriferico::*fluxo;
    QString TParametrizacaoPeriferico::*inicio;
    QString TParametrizacaoPeriferico::*fim;
};

// The record is taken by value because the port name may be replaced below; the caller's copy does
// not change.
bool abrirPortaComFramer(QObject *porta, ComDataPacket *pacote, TParametrizacaoPeriferico registro,
                         const CamposLeitor &c)
{
    const QString pasta = pastaTemporaria();
    fecharPorta(porta);
    auto *serial = qobject_cast<ComPort *>(porta);
    if (!serial) {
        avisarDispositivoDesconhecido();
        return false;
    }
    if (!registro.Parametrizado) {
        serial->loadSettings(IniFile(pasta + kArquivoPortas));
        // The name comes from "PORT.INI" here, so the availability test and any warning speak of
        // the port that will really be opened. The start and stop strings still come from the
        // record in both cases.
        registro.*c.porta = serial->port();
    }
    const QString nome = registro.*c.porta;
    if (!portaSerialDisponivel(nome)) {
        avisar(mensagemIndisponivel(nome));
        return false;
    }
    if (registro.Parametrizado) {
        serial->setPort(nome);
        configurarPortaSerial(*serial, registro.*c.baud, registro.*c.dados, registro.*c.parada,
                              registro.*c.paridade, registro.*c.fluxo, true);
    }
    return abrirPortaComPacote(serial, pacote, registro.*c.inicio, registro.*c.fim);
}

} // namespace

bool abrirPortaLeitor(QObject *porta, ComDataPacket *pacote, TParametrizacaoPeriferico registro)
{
    using R = TParametrizacaoPeriferico;
    return abrirPortaComFramer(porta, pacote, std::move(registro),
                               {&R::PortaComunicacaoLeitor, &R::BitsSegundosLeitor, &R::BitsDadosLeitor,
                                &R::BitsParadaLeitor, &R::ParidadeLeitor, &R::ControleFluxoLeitor,
                                &R::StringInicioLeitor, &R::StringFimLeitor});
}

bool abrirPortaLeitorPH(QObject *porta, ComDataPacket *pacote, TParametrizacaoPeriferico registro)
{
    using R = TParametrizacaoPeriferico;
    return abrirPortaComFramer(porta, pacote, std::move(registro),
                               {&R::PortaComunicacaoLeitorPH, &R::BitsSegundosLeitorPH, &R::BitsDadosLeitorPH,
                                &R::BitsParadaLeitorPH, &R::ParidadeLeitorPH, &R::ControleFluxoLeitorPH,
                                &R::StringInicioLeitorPH, &R::StringFimLeitorPH});
}

bool verificarConexaoBalancaIP(ClientSocket *cliente)
{
    if (!cliente)
        return false;
    // Two rounds of 300 ms with the event loop running, so the connection can complete; a link
    // that is up sooner is reported at once.
    for (int rodada = 0; rodada < 2 && !cliente->isActive(); ++rodada) {
        QDeadlineTimer prazo(300);
        while (!prazo.hasExpired() && !cliente->isActive()) {
            // Runs pending events, user input included, so other handlers may execute before this
            // function returns.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents returns at once when nothing is pending; the short sleep keeps the
            // loop from using a full processor while it waits.
            if (!cliente->isActive())
                QThread::msleep(5);
        }
    }
    if (cliente->isActive())
        return true;
    avisar(mensagemIndisponivel(cliente->host() + QLatin1Char(':') + QString::number(cliente->port())));
    return false;
}

// Leaves the port open under `nome` when the open succeeds, whether or not data came; the next
// call closes it first. An empty text means either that it did not open or that it stayed silent.
QString lerPortaSerial(ComPort *porta, const QString &nome)
{
    if (!porta)
        return QString();
    porta->close();
    porta->setPort(nome);
    if (!porta->open())
        return QString();
    QByteArray lido;
    // Up to 31 reads of 4 ms each, so a silent port costs about 124 ms. The first bytes to arrive
    // end the wait.
    for (int i = 0; i < 31 && lido.isEmpty(); ++i)
        lido = porta->lerDireto(1024, 4);
    // Latin-1 turns each byte into one character, so bytes that are not plain text still give a
    // non-empty answer.
    return QString::fromLatin1(lido);
}

// Any received byte counts as an answer; the content is not examined. The port in use is tried
// first, then COM1 to COM20, then the USB adapters, and the first to answer stays open.
void detectarPortaBalanca(const TParametrizacaoPeriferico &registro, ComPort *porta, Connection *conexao)
{
    if (registro.detectar_porta_serial != 1 || !porta)
        return;
    QStringList sondados{DeviceMap::resolver(porta->port())};
    // When the present port answers, nomeEncontrado stays empty, both searches are skipped and
    // nothing is written to the database.
    QString lido = lerPortaSerial(porta, porta->port());
    QString nomeEncontrado;
    for (int i = 1; i <= 20 && lido.isEmpty(); ++i) {
        const QString nome = QStringLiteral("COM%1").arg(i);
        sondados << DeviceMap::resolver(nome);
        lido = lerPortaSerial(porta, nome);
        if (!lido.isEmpty())
            nomeEncontrado = nome;
    }
    // USB adapters have no numbered name: probe each one not probed above, by its stable path,
    // and give the one that answers a name of its own in the device map for the ERP to store.
    if (lido.isEmpty()) {
        for (const QString &adaptador : DeviceMap::adaptadoresSeriais()) {
            // Compares devices rather than texts: a COM name mapped to a tty path and an adapter's
            // by-id link can lead to the same hardware, which has then been probed already.
            if (std::any_of(sondados.cbegin(), sondados.cend(),
                            [&](const QString &s) { return DeviceMap::mesmoDispositivo(s, adaptador); }))
                continue;
            lido = lerPortaSerial(porta, adaptador);
            if (lido.isEmpty())
                continue;
            const QString nome = DeviceMap::nomeParaDispositivo(adaptador);
            // The name is empty when the device map could not be written. The port then stays open
            // on the adapter's path, and no name goes to the database.
            if (!nome.isEmpty()) {
                porta->setPort(nome); // open already, on the very path the name leads to
                nomeEncontrado = nome;
            }
            break;
        }
    }
    if (lido.isEmpty()) {
        Dialogs::warning(QCoreApplication::translate("zorla::PortasEstacao", "Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                                           "conectada na Estação de Trabalho!!"));
        return;
    }
    // The database is called only when the search found a name different from the one the record
    // already holds.
    if (!nomeEncontrado.isEmpty() && nomeEncontrado != registro.PortaComunicacao)
        setarPortaSerialBalanca(registro, nomeEncontrado, conexao);
}

void setarPortaSerialBalanca(const TParametrizacaoPeriferico &registro, const QString &nome, Connection *conexao)
{
    if (nome.trimmed().isEmpty())
        return;
    // Without a connection, Query is built with its default constructor. A blank name has returned
    // by now, so it cannot replace the stored port.
    std::unique_ptr<Query> q = conexao ? std::make_unique<Query>(*conexao) : std::make_unique<Query>();
    q->setSql(QStringLiteral("CALL pkg_parametro_balanca_item.setar_porta_serial_balanca("
                             ":p_id_parametro_balanca_item, :p_porta)"));
    q->setParam(QStringLiteral("p_id_parametro_balanca_item"), registro.id_parametro_balanca_item.toDouble());
    q->setParam(QStringLiteral("p_porta"), nome);
    q->exec();
}

} // namespace zorla

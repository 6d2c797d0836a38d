/*
 * Turns text commands into calls on the six device simulators and gives each an answer that starts
 * with "ok" or "erro". A line reaches comando from a direct caller or from the local control
 * socket, is split into words, and the first matching branch calls the device and returns. The
 * devices may live in a thread of their own, so the constructor moves them there before it starts
 * and the destructor closes their lines before it stops. The same scales can also be set up from
 * station records, read from the database or built from KEY=VALUE words, which become the layout
 * of a serial or TCP line.
 */
#include "StationSimulator.h"

#include "BarcodeReaderSimulator.h"
#include "LabelPrinterSimulator.h"
#include "PhMeterSimulator.h"
#include "RfidAntennaSimulator.h"
#include "ScaleSimulator.h"
#include "SignalLightSimulator.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QThread>

namespace zorla::sim {

namespace {

// Accepts a decimal comma or point, so "12,5" and "12.5" both give 12.5. A thousands separator
// next to a decimal one fails, since "1.234,5" becomes "1.234.5". *v is written even on failure
// (then 0), so callers must test the result before using it.
bool numero(const QString &t, double *v)
{
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *v = s.toDouble(&ok);
    return ok;
}

// Reads a switch word in any letter case. For a word it does not know it returns false and leaves
// *v as it was.
bool ligado(const QString &t, bool *v)
{
    const QString s = t.trimmed().toLower();
    if (s == QLatin1String("on") || s == QLatin1String("1") || s == QLatin1String("sim")) {
        *v = true;
        return true;
    }
    if (s == QLatin1String("off") || s == QLatin1String("0") || s == QLatin1String("nao")) {
        *v = false;
        return true;
    }
    return false;
}

// "tty" / "tcp" in front of a layout command picks one line; without it both take the layout.
bool lerLinha(QStringList &p, ScaleSimulator::Linha *linha, bool *ambas)
{
    *ambas = true;
    // p.at(0) is the command itself, so the line name can only be the second word. Without one,
    // *linha is not written and *ambas stays true.
    if (p.size() > 1 && (p.at(1) == QLatin1String("tty") || p.at(1) == QLatin1String("tcp"))) {
        *ambas = false;
        *linha = p.at(1) == QLatin1String("tty") ? ScaleSimulator::Linha::Pty : ScaleSimulator::Linha::Tcp;
        // Removing the word puts the layout name or the first field at index 1 in both forms:
        // "scale-layout tty sequence" becomes "scale-layout sequence".
        p.removeAt(1);
    }
    return true;
}

// Gives the layout words that the help lists for scale-layout, so a name shown by status can be
// typed back. The switch has no default, which lets a compiler that warns on unhandled enumerators
// point here when a layout is added.
QString nomeDoLayout(ScaleSimulator::Layout l)
{
    switch (l) {
    case ScaleSimulator::Layout::Posicional: return QStringLiteral("positional");
    case ScaleSimulator::Layout::Sequencial: return QStringLiteral("sequence");
    case ScaleSimulator::Layout::Colchetes: return QStringLiteral("bracketed");
    }
    return QString();
}

} // namespace

// Fills *r field by field as the words are read. Fields not named keep what *r held before, a
// repeated key takes its last value, and after a failure the fields ahead of the bad word are
// already set.
bool StationSimulator::registroDeCampos(const QStringList &campos, TParametrizacaoPeriferico *r, QString *erro)
{
    using R = TParametrizacaoPeriferico;
    // Maps a column name to the member it sets, so another int32_t column needs just one more row.
    // Members of other types cannot be in this table and have branches of their own in the loop.
    static const QList<std::pair<const char *, int32_t R::*>> inteiros = {
        {"INICIO_STRING", &R::CaracterInicio},
        {"FIM_STRING", &R::CaracterFim},
        {"POSICOES_ESTAB", &R::PosicoesInicioEstab},
        {"POSICOES_PESO", &R::PosicoesInicioPeso},
        {"TAMANHO_STRING", &R::TamanhoString},
        {"NUMERO_DECIMAIS", &R::NumeroDecimais},
        {"UTILIZA_ESTABILIZACAO_BALANCA", &R::UtilizaEstabilizacaoBalanca},
        {"QUANTIDADE_VERIFICACAO_PESO", &R::QuantidadeVerificacaoPeso},
        {"FORMA_ENVIO_PESO", &R::FormaEnvioPeso},
        {"POSICAO_INICIO_SEQ_PESAGEM", &R::PosicaoInicioIndicadorPesagem},
        {"TAMANHO_SEQ_PESAGEM", &R::TamanhoIndicadorPesagem},
        {"TAMANHO_BUFFER", &R::TamanhoBuffer},
    };
    for (const QString &campo : campos) {
        const QString chave = campo.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        // Takes everything after the first "=", so a value may itself contain one. A word without
        // "=" gives an empty value, which fails as a number below.
        const QString valor = campo.section(QLatin1Char('='), 1).trimmed();
        // The one text column, so it is handled before the number check. Only the first character
        // counts, and an empty value is accepted.
        if (chave == QLatin1String("CARACTER_ESTAB")) {
            r->CaracterEstab = valor.left(1);
            continue;
        }
        // The value is checked before the key is looked up, so "FOO=x" answers "value of FOO" and
        // only "FOO=3" answers "unknown field FOO".
        bool ok = false;
        const int n = valor.toInt(&ok);
        if (!ok) {
            *erro = QStringLiteral("value of ") + chave;
            return false;
        }
        // Stored through an int16_t cast, apart from the table, whose rows must point to int32_t
        // members.
        if (chave == QLatin1String("PROTOCOLO_CAPTURA_PESO")) {
            r->protocoloCapturaPeso = int16_t(n);
            continue;
        }
        auto it = std::find_if(inteiros.cbegin(), inteiros.cend(),
                               [&](const auto &par) { return chave == QLatin1String(par.first); });
        if (it == inteiros.cend()) {
            *erro = QStringLiteral("unknown field ") + chave;
            return false;
        }
        r->*(it->second) = n;
    }
    return true;
}

// Works in two passes: first it collects the item ids in order, then it loads the full record of
// each over the same connection. An unknown station gives an empty list.
QList<TParametrizacaoPeriferico> StationSimulator::balancasDaEstacao(Connection &conexao, int empresa,
                                                                       const QString &estacao)
{
    QList<qlonglong> ids;
    {
        // The inner block ends the query before the loader below uses the same connection.
        Query q(conexao);
        // An item with a null padrao counts as 1 and so ranks ahead of those with 0, and equal
        // ones follow their id. The order matters because abrirBalancasDaEstacao plays the first
        // usable item of each kind.
        q.setSql(QStringLiteral("select pbi.id_parametro_balanca_item\n"
                                "  from zorla_pcp.parametro_balanca_item pbi\n"
                                "  join zorla_pcp.parametro_balanca p on p.id_parametro_balanca = pbi.id_parametro_balanca\n"
                                " where p.codigo_empresa = :EMPRESA and p.estacao = :ESTACAO\n"
                                " order by coalesce(pbi.padrao, 1) desc, pbi.id_parametro_balanca_item"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("ESTACAO"), estacao);
        q.open();
        for (; !q.eof(); q.next())
            ids << q.value(0).toLongLong();
    }
    QList<TParametrizacaoPeriferico> r;
    for (qlonglong id : std::as_const(ids))
        r << carregarParametrizacaoPeriferico(empresa, estacao, int(id), &conexao);
    return r;
}

QStringList StationSimulator::abrirBalancasDaEstacao(const QList<TParametrizacaoPeriferico> &itens)
{
    QStringList r;
    bool serial = false, tcp = false;
    for (const TParametrizacaoPeriferico &item : itens) {
        const ScaleSimulator::Formato f = ScaleSimulator::formatoDoRegistro(item);
        if (item.balancaComunicacao == QLatin1String("S") && !serial && !item.PortaComunicacao.isEmpty()) {
            // The slot is taken before the line is opened, so when opening fails a later serial
            // item is not tried in its place. An item with an empty port name does not get here
            // and leaves the slot free.
            serial = true;
            // The layout is set before the line opens, so whatever goes out from the opening on
            // already has this item's layout.
            m_balanca->setFormato(ScaleSimulator::Linha::Pty, f);
            r << (m_balanca->abrirPty(item.PortaComunicacao)
                      ? QStringLiteral("ok %1 %2").arg(m_balanca->nomePorta(), m_balanca->caminho())
                      : QStringLiteral("erro %1: pseudo-terminal").arg(item.PortaComunicacao));
        } else if (item.balancaComunicacao == QLatin1String("I") && !tcp && item.balancaPortaTcp() > 0) {
            tcp = true;
            m_balanca->setFormato(ScaleSimulator::Linha::Tcp, f);
            const quint16 porta = m_balanca->abrirTcp(item.balancaPortaTcp());
            r << (porta ? QStringLiteral("ok 127.0.0.1:%1").arg(porta)
                        : QStringLiteral("erro 127.0.0.1:%1: listen").arg(item.balancaPortaTcp()));
        }
    }
    // Reached when no item qualified; a line that failed to open has already left its own answer.
    if (r.isEmpty())
        r << QStringLiteral("erro no scale item of the station");
    return r;
}

// The devices are created without a parent because Qt refuses to move an object that has one to
// another thread. Nothing else owns them, so the destructor deletes them by hand.
StationSimulator::StationSimulator(bool threadPropria, QObject *parent)
    : QObject(parent)
    , m_balanca(new ScaleSimulator)
    , m_leitor(new BarcodeReaderSimulator)
    , m_ph(new PhMeterSimulator)
    , m_impressora(new LabelPrinterSimulator)
    , m_antena(new RfidAntennaSimulator)
    , m_semaforo(new SignalLightSimulator)
{
    // Without a thread of their own the devices stay in the creating thread, where naThread calls
    // straight through, and they need that thread's event loop for their timers and sockets.
    if (threadPropria) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("station-sim"));
        m_balanca->moveToThread(m_thread);
        m_leitor->moveToThread(m_thread);
        m_ph->moveToThread(m_thread);
        m_impressora->moveToThread(m_thread);
        m_antena->moveToThread(m_thread);
        m_semaforo->moveToThread(m_thread);
        // Started after the moves. From here on, calls that go through naThread wait until the
        // device thread's event loop has run them.
        m_thread->start();
    }
}

StationSimulator::~StationSimulator()
{
    // Lines, timers and the TCP server go away in the devices' own thread.
    m_balanca->parar();
    // The closes must come while the device thread still runs its event loop, because a blocking
    // queued call into a stopped thread would wait forever.
    m_balanca->fecharTcp();
    m_balanca->fecharPty();
    m_leitor->fecharPty();
    m_ph->fecharPty();
    m_impressora->fecharTcp();
    m_impressora->fecharPty();
    m_antena->fecharPty();
    m_semaforo->fecharTcp();
    if (m_thread) {
        m_thread->quit();
        // Once the wait returns, no device code is running, so the objects can be deleted from
        // this thread.
        m_thread->wait();
    }
    delete m_balanca;
    delete m_leitor;
    delete m_ph;
    delete m_impressora;
    delete m_antena;
    delete m_semaforo;
}

// The words here are matched to the comparisons in comando by hand only, so a new or renamed
// command has to be changed in both places.
QString StationSimulator::ajuda()
{
    return QStringLiteral(
        "scale-pty COM3 | scale-tcp [port] | scale-interval MS\n"
        "scale-layout [tty|tcp] positional|sequence|bracketed | scale-format [tty|tcp] COLUMN=VALUE ...\n"
        "load KG [SWING_FRAMES] | empty [SWING_FRAMES] | swing on|off | settle | weight KG stable|unstable\n"
        "silent on|off | script KG:s|u:FRAMES ... | frame\n"
        "reader-pty COM4 | code TEXT\n"
        "ph-pty COM5 | ph VALUE | ph-raw TEXT\n"
        "printer-pty LPT1 | printer-tcp [port] | printer-pause on|off | printer-idle MS\n"
        "printer-state ok|paper-out|head-open|pause\n"
        "labels | label [N] | labels-clear\n"
        "rfid-pty COM7 | tag TEXT\n"
        "light-tcp [port] | light | light-mode ok|refuse|hang|error|redirect | light-cmds RED GREEN OFF\n"
        "light-delay MS | light-log\n"
        "unplug scale|scale-tcp|reader|ph|rfid|printer | plug (the same)\n"
        "status | help | quit");
}

// The command word is compared in lower case while its arguments keep their case. A branch that
// rejects its arguments returns before it calls the device, so a refused command changes nothing.
QString StationSimulator::comando(const QString &linha)
{
    const QStringList p = linha.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A blank line is answered like any other, so a client that counts answers stays in step.
    if (p.isEmpty())
        return QStringLiteral("ok");
    const QString c = p.first().toLower();
    // value() gives an empty string for a missing word, so the branches test for empty or a failed
    // parse instead of checking the word count.
    const QString arg1 = p.value(1);
    // The rest of the line with its inner spacing, which the split into p loses: "code AB  12"
    // gives "AB  12" with both spaces. Commands that take free text use this and not arg1.
    const QString resto = linha.trimmed().section(QLatin1Char(' '), 1).trimmed();
    double v = 0;
    bool b = false;
    auto erro = [](const QString &m) { return QStringLiteral("erro ") + m; };

    if (c == QLatin1String("help"))
        return QStringLiteral("ok\n") + ajuda();
    if (c == QLatin1String("quit") || c == QLatin1String("exit")) {
        // The signal goes out before the answer is returned, so a directly connected slot runs
        // before the caller can write the "ok".
        emit sairPedido();
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("status")) {
        // Each arg() fills the lowest placeholders still open, so the calls must follow the
        // numbering. Every value is fetched by a separate call, so with the devices in their own
        // thread a frame may go out between two of them and the counts need not be from one
        // instant.
        return QStringLiteral("ok scale=%1 %2 tcp=%3 load=%4 stable=%5 seq=%6 frames=%7 reader=%8 %9 ph=%10 %11"
                              " layout=%12 tcp-layout=%13 printer=%14 %15 printer-tcp=%16 labels=%17"
                              " rfid=%18 %19 light=%20 %21 %22")
            .arg(m_balanca->nomePorta(), m_balanca->caminho())
            .arg(m_balanca->portaTcp())
            .arg(m_balanca->peso())
            .arg(m_balanca->estavel() ? 1 : 0)
            .arg(m_balanca->sequencia())
            .arg(m_balanca->quadrosEnviados())
            .arg(m_leitor->nomePorta(), m_leitor->caminho(), m_ph->nomePorta(), m_ph->caminho())
            .arg(nomeDoLayout(m_balanca->formato(ScaleSimulator::Linha::Pty).layout),
                 nomeDoLayout(m_balanca->formato(ScaleSimulator::Linha::Tcp).layout),
                 m_impressora->nomePorta(), m_impressora->caminho())
            .arg(m_impressora->portaTcp())
            .arg(m_impressora->quantidadeTrabalhos())
            .arg(m_antena->nomePorta(), m_antena->caminho())
            .arg(m_semaforo->portaTcp())
            .arg(m_semaforo->cor(), SignalLightSimulator::nomeDoModo(m_semaforo->modo()));
    }
    // Unplugging keeps the name or port of the line, and plugging opens it again under the same
    // one, so the station finds the device where it was.
    if (c == QLatin1String("unplug") || c == QLatin1String("plug")) {
        const bool desligar = c == QLatin1String("unplug");
        const QString d = arg1.toLower();
        // Handled apart because desligarPty and nomeDesligado cover only the pseudo-terminal; the
        // TCP port is remembered here.
        if (d == QLatin1String("scale-tcp")) {
            if (desligar) {
                if (m_balanca->portaTcp() == 0)
                    return erro(QStringLiteral("the scale is not on TCP"));
                // Read before fecharTcp, while the server still has a port to report. Zero in this
                // member means that nothing was unplugged.
                m_portaTcpDesligada = m_balanca->portaTcp();
                m_balanca->fecharTcp();
                return QStringLiteral("ok");
            }
            if (m_portaTcpDesligada == 0)
                return erro(QStringLiteral("the TCP scale was not unplugged"));
            const quint16 porta = m_balanca->abrirTcp(m_portaTcpDesligada);
            return porta ? QStringLiteral("ok 127.0.0.1:%1").arg(porta) : erro(QStringLiteral("listen"));
        }
        // The casts give the branches one common type, which pointers to different derived classes
        // do not have. The signal light is not among the names, so "unplug light" gets the list of
        // accepted ones.
        SimulatedDevice *dispositivo = d == QLatin1String("scale") ? static_cast<SimulatedDevice *>(m_balanca)
            : d == QLatin1String("reader")  ? static_cast<SimulatedDevice *>(m_leitor)
            : d == QLatin1String("ph")      ? static_cast<SimulatedDevice *>(m_ph)
            : d == QLatin1String("rfid")    ? static_cast<SimulatedDevice *>(m_antena)
            : d == QLatin1String("printer") ? static_cast<SimulatedDevice *>(m_impressora)
                                            : nullptr;
        if (!dispositivo)
            return erro(QStringLiteral("scale|scale-tcp|reader|ph|rfid|printer"));
        if (desligar) {
            // An empty port name means no pseudo-terminal is open, either never opened or already
            // unplugged.
            if (dispositivo->nomePorta().isEmpty())
                return erro(QStringLiteral("no line to unplug"));
            dispositivo->desligarPty();
            return QStringLiteral("ok");
        }
        // Plugging needs a remembered name and no open line, so a second "plug" in a row is
        // refused. abrirPty is not virtual in SimulatedDevice, so the scale and the printer must
        // be called through their own types to get their own versions.
        const QString nome = dispositivo->nomeDesligado();
        if (nome.isEmpty() || !dispositivo->nomePorta().isEmpty())
            return erro(QStringLiteral("not unplugged"));
        // Each device's own opener: the scale streams again, the printer reads again.
        const bool aberto = dispositivo == m_balanca ? m_balanca->abrirPty(nome)
                          : dispositivo == m_impressora ? m_impressora->abrirPty(nome)
                                                        : dispositivo->abrirPty(nome);
        if (!aberto)
            return erro(QStringLiteral("pseudo-terminal"));
        return QStringLiteral("ok %1 %2").arg(dispositivo->nomePorta(), dispositivo->caminho());
    }
    if (c == QLatin1String("scale-pty")) {
        if (arg1.isEmpty() || !m_balanca->abrirPty(arg1))
            return erro(QStringLiteral("pseudo-terminal"));
        return QStringLiteral("ok %1 %2").arg(m_balanca->nomePorta(), m_balanca->caminho());
    }
    if (c == QLatin1String("scale-tcp")) {
        // A missing, non-numeric or too large port becomes 0 ("70000" does not fit 16 bits). The
        // answer carries the port that abrirTcp returns, and a 0 from it is reported as a failure.
        const quint16 porta = m_balanca->abrirTcp(quint16(arg1.toUShort()));
        return porta ? QStringLiteral("ok 127.0.0.1:%1").arg(porta) : erro(QStringLiteral("listen"));
    }
    if (c == QLatin1String("scale-layout") || c == QLatin1String("scale-format")) {
        // A copy, because lerLinha removes the line word from the list.
        QStringList q = p;
        ScaleSimulator::Linha linha = ScaleSimulator::Linha::Pty;
        bool ambas = true;
        lerLinha(q, &linha, &ambas);
        ScaleSimulator::Formato f;
        if (c == QLatin1String("scale-layout")) {
            if (!ScaleSimulator::formatoDoNome(q.value(1), &f))
                return erro(QStringLiteral("layout"));
        } else {
            // Starts from a fresh record, so columns not named take that record's defaults and not
            // the scale's present format. A full format has to be given in one command.
            TParametrizacaoPeriferico r;
            QString motivo;
            // With no fields at all motivo is still empty, which selects the general "fields"
            // answer.
            if (q.size() < 2 || !registroDeCampos(q.mid(1), &r, &motivo))
                return erro(motivo.isEmpty() ? QStringLiteral("fields") : motivo);
            f = ScaleSimulator::formatoDoRegistro(r);
        }
        if (ambas)
            m_balanca->setFormato(f);
        else
            m_balanca->setFormato(linha, f);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("scale-interval")) {
        // toInt gives 0 for missing or non-numeric text, so this one test refuses those along with
        // zero and negative times.
        const int ms = arg1.toInt();
        if (ms <= 0)
            return erro(QStringLiteral("interval"));
        m_balanca->setIntervalo(ms);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("load")) {
        if (!numero(arg1, &v))
            return erro(QStringLiteral("weight"));
        // Without a second argument the load swings for 6 frames: "load 12,5" calls carregar(12.5,
        // 6). A count that is not a number is passed as 0.
        m_balanca->carregar(v, p.size() > 2 ? p.at(2).toInt() : 6);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("empty")) {
        m_balanca->esvaziar(p.size() > 1 ? arg1.toInt() : 3);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("swing")) {
        if (!ligado(arg1, &b))
            return erro(QStringLiteral("on|off"));
        m_balanca->oscilar(b);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("settle")) {
        m_balanca->estabilizar();
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("weight")) {
        if (!numero(arg1, &v))
            return erro(QStringLiteral("weight"));
        // Only the first letter of the word is looked at, and a missing word counts as stable.
        m_balanca->definirPeso(v, p.value(2, QStringLiteral("stable")).startsWith(QLatin1Char('s')));
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("silent")) {
        if (!ligado(arg1, &b))
            return erro(QStringLiteral("on|off"));
        m_balanca->silenciar(b);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("script")) {
        // The steps are gathered first and handed over together, so a bad step leaves the scale's
        // current behaviour untouched.
        QList<ScaleSimulator::Passo> passos;
        for (int i = 1; i < p.size(); ++i) {
            const QStringList x = p.at(i).split(QLatin1Char(':'));
            ScaleSimulator::Passo passo;
            if (!numero(x.value(0), &passo.peso))
                return erro(QStringLiteral("step ") + p.at(i));
            // The parts after the weight are optional: "12,5:u:3" is 12.5 unstable for 3 frames,
            // and "12,5" alone is stable for 1 frame.
            passo.estavel = !x.value(1).startsWith(QLatin1Char('u'));
            // Raises zero, negative and non-numeric counts to 1, so each step lasts at least one
            // frame.
            passo.quadros = qMax(1, x.value(2, QStringLiteral("1")).toInt());
            passos << passo;
        }
        if (passos.isEmpty())
            return erro(QStringLiteral("steps"));
        m_balanca->roteiro(passos);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("frame")) {
        m_balanca->enviarAgora();
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("reader-pty") || c == QLatin1String("ph-pty")) {
        // Both use the opener of SimulatedDevice here and in "plug". If one of them gets an
        // abrirPty of its own, both places must call it through its own type.
        SimulatedDevice *d = c.startsWith(QLatin1String("reader")) ? static_cast<SimulatedDevice *>(m_leitor)
                                                                   : static_cast<SimulatedDevice *>(m_ph);
        if (arg1.isEmpty() || !d->abrirPty(arg1))
            return erro(QStringLiteral("pseudo-terminal"));
        return QStringLiteral("ok %1 %2").arg(d->nomePorta(), d->caminho());
    }
    if (c == QLatin1String("code")) {
        if (resto.isEmpty())
            return erro(QStringLiteral("code"));
        return m_leitor->lerCodigo(resto) ? QStringLiteral("ok") : erro(QStringLiteral("reader line"));
    }
    if (c == QLatin1String("ph")) {
        if (!numero(arg1, &v))
            return erro(QStringLiteral("ph"));
        return m_ph->enviarPH(v) ? QStringLiteral("ok") : erro(QStringLiteral("pH line"));
    }
    if (c == QLatin1String("ph-raw")) {
        // Sends the text as typed, without the number check of "ph", so malformed readings can be
        // tried. The line end is added here, so an empty text sends just CR LF. Characters outside
        // Latin-1 do not survive the conversion.
        return m_ph->enviarTexto(resto.toLatin1() + "\r\n") ? QStringLiteral("ok") : erro(QStringLiteral("pH line"));
    }
    if (c == QLatin1String("printer-pty")) {
        if (arg1.isEmpty() || !m_impressora->abrirPty(arg1))
            return erro(QStringLiteral("pseudo-terminal"));
        return QStringLiteral("ok %1 %2").arg(m_impressora->nomePorta(), m_impressora->caminho());
    }
    if (c == QLatin1String("printer-tcp")) {
        const quint16 porta = m_impressora->abrirTcp(quint16(arg1.toUShort()));
        return porta ? QStringLiteral("ok 127.0.0.1:%1").arg(porta) : erro(QStringLiteral("listen"));
    }
    if (c == QLatin1String("printer-pause")) {
        if (!ligado(arg1, &b))
            return erro(QStringLiteral("on|off"));
        m_impressora->pausar(b);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("printer-state")) {
        LabelPrinterSimulator::Estado estado;
        if (!LabelPrinterSimulator::estadoDeTexto(arg1, &estado))
            return erro(QStringLiteral("ok|paper-out|head-open|pause"));
        m_impressora->setEstado(estado);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("printer-idle")) {
        const int ms = arg1.toInt();
        if (ms <= 0)
            return erro(QStringLiteral("idle time"));
        m_impressora->setFimPorSilencio(ms);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("labels")) {
        // A local copy of the list, so a label that arrives meanwhile does not disturb the loop.
        const auto trabalhos = m_impressora->trabalhos();
        QString r = QStringLiteral("ok %1 labels").arg(trabalhos.size());
        for (const auto &t : trabalhos)
            r += QStringLiteral("\n%1 %2 %3 bytes").arg(t.numero).arg(t.origem).arg(t.dados.size());
        return r;
    }
    if (c == QLatin1String("label")) {
        const auto trabalhos = m_impressora->trabalhos();
        if (trabalhos.isEmpty())
            return erro(QStringLiteral("no label received"));
        // Without an argument the latest label is shown. N is the number that "labels" prints and
        // not a position in the list. The local variable hides the function numero in this branch.
        const int numero = arg1.isEmpty() ? trabalhos.last().numero : arg1.toInt();
        const auto it = std::find_if(trabalhos.cbegin(), trabalhos.cend(), [&](const auto &t) { return t.numero == numero; });
        if (it == trabalhos.cend())
            return erro(QStringLiteral("no label ") + arg1);
        QString texto = LabelPrinterSimulator::textoLegivel(it->dados);
        // Trailing line ends are cut so the answer does not finish in blank lines. The byte count
        // below is still that of the raw data.
        while (texto.endsWith(QLatin1Char('\n')))
            texto.chop(1);
        // The text is appended with + and not through arg(), so a "%1" inside a label is left as
        // it is.
        return QStringLiteral("ok label %1 %2 %3 bytes\n").arg(it->numero).arg(it->origem).arg(it->dados.size()) + texto;
    }
    if (c == QLatin1String("labels-clear")) {
        m_impressora->limparTrabalhos();
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("rfid-pty")) {
        if (arg1.isEmpty() || !m_antena->abrirPty(arg1))
            return erro(QStringLiteral("pseudo-terminal"));
        return QStringLiteral("ok %1 %2").arg(m_antena->nomePorta(), m_antena->caminho());
    }
    if (c == QLatin1String("tag")) {
        if (resto.isEmpty())
            return erro(QStringLiteral("tag"));
        return m_antena->lerTag(resto) ? QStringLiteral("ok") : erro(QStringLiteral("antenna line"));
    }
    if (c == QLatin1String("light-tcp")) {
        const quint16 porta = m_semaforo->abrirTcp(quint16(arg1.toUShort()));
        return porta ? QStringLiteral("ok 127.0.0.1:%1").arg(porta) : erro(QStringLiteral("listen"));
    }
    if (c == QLatin1String("light"))
        return QStringLiteral("ok ") + m_semaforo->cor();
    if (c == QLatin1String("light-mode")) {
        SignalLightSimulator::Modo modo;
        if (!SignalLightSimulator::modoDoNome(arg1, &modo))
            return erro(QStringLiteral("ok|refuse|hang|error|redirect"));
        return m_semaforo->setModo(modo) ? QStringLiteral("ok") : erro(QStringLiteral("listen"));
    }
    if (c == QLatin1String("light-cmds")) {
        // Each number has its own flag because 0 is accepted as a command number and could not be
        // told from a failed parse. A missing word fails too, so all three are required.
        bool ok1 = false, ok2 = false, ok3 = false;
        const int vermelho = arg1.toInt(&ok1), verde = p.value(2).toInt(&ok2), apagar = p.value(3).toInt(&ok3);
        if (!ok1 || !ok2 || !ok3)
            return erro(QStringLiteral("RED GREEN OFF"));
        m_semaforo->setComandos(vermelho, verde, apagar);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("light-delay")) {
        // Zero is a valid delay here, unlike for the intervals, so the parse flag must tell it
        // from text that is not a number.
        bool okMs = false;
        const int ms = arg1.toInt(&okMs);
        if (!okMs || ms < 0)
            return erro(QStringLiteral("delay"));
        m_semaforo->setAtrasoMs(ms);
        return QStringLiteral("ok");
    }
    if (c == QLatin1String("light-log")) {
        QStringList numeros;
        // Negative entries are shown as "?", so 3, -1, 5 answers "ok 3 ? 5".
        for (int n : m_semaforo->pedidos())
            numeros << (n < 0 ? QStringLiteral("?") : QString::number(n));
        // Trimmed because an empty log would otherwise leave a space after "ok".
        return (QStringLiteral("ok ") + numeros.join(QLatin1Char(' '))).trimmed();
    }
    return erro(QStringLiteral("unknown command: ") + c);
}

// Answers each command line in the thread of this object, through the same comando that direct
// callers use. False when the socket cannot be opened.
bool StationSimulator::escutarControle(const QString &caminho)
{
    // The server is built and connected once; connecting on each call would handle new connections
    // more than once.
    if (!m_controle) {
        m_controle = new QLocalServer(this);
        // Must be set before listen to take effect. It limits the socket to the user who runs the
        // simulator.
        m_controle->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_controle, &QLocalServer::newConnection, this, [this] {
            // Takes all waiting connections, since several may have queued up by the time the
            // signal is handled.
            while (QLocalSocket *s = m_controle->nextPendingConnection()) {
                // The sockets are children of the server, so without this each closed one would
                // stay until the server goes.
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    // A line that arrived in part stays buffered until its end comes, and several
                    // lines in one packet are answered in order.
                    while (s->canReadLine()) {
                        const QString linha = QString::fromUtf8(s->readLine()).trimmed();
                        QString r = comando(linha);
                        // Indents the later lines of a long answer, such as that of "labels", so a
                        // client can tell them from the start of the next answer, which begins at
                        // the margin with "ok" or "erro".
                        r.replace(QLatin1Char('\n'), QLatin1String("\n  "));
                        s->write(r.toUtf8() + '\n');
                        s->flush(); // "quit" may end us before the event loop would send it
                    }
                });
            }
        });
    }
    // On Unix a run that ended abruptly leaves its socket file behind, and listen would then fail
    // because the name is taken.
    QLocalServer::removeServer(caminho);
    return m_controle->listen(caminho);
}

// The full path of the control socket, or an empty string while nothing is listening.
QString StationSimulator::caminhoControle() const
{
    return m_controle && m_controle->isListening() ? m_controle->fullServerName() : QString();
}

} // namespace zorla::sim

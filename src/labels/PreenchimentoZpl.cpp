/*
 * Cuts a label template into literal pieces, column markers and slots for an added ^FH, then joins
 * them with the values of one row. The constructor reads the literal text with a small state
 * machine, and a marker takes as its context the state it is found in, so filling never parses ZPL
 * again. A cut is not changed after construction, which lets cortado() share it from a small cache
 * per thread. preencher() checks the values first and builds the text afterwards. Pieces and m_fds
 * are tied by index: a data marker and the ^FH slot of its field name the same entry.
 */
#include "labels/PreenchimentoZpl.h"

#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace zorla {

namespace {

bool controle(char16_t c) { return c < 0x20 || c == 0x7F; }

// Characters that may serve as the escape character of an added ^FH, in order of preference:
// none is a hexadecimal digit, a blank or a default prefix.
const QString kCandidatosEscape = QStringLiteral("_\\#|@!$%&*+=?/;:");

// ^CI character sets of several bytes a character (Asian code pages, UTF-16), where a byte of a
// character sent as UTF-8 could be read together with the next one, a prefix included.
const QList<int> kCodigosMultibyte = {14, 15, 16, 17, 24, 25, 26, 29, 30};

// Pads to two digits but does not cut longer ones, so a byte has to arrive as 0 to 255: a line
// feed gives "0A" and "^" gives "5E".
QString hex2(unsigned valor) { return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper(); }

// What a marker inside the parameters of a command may hold, by command and parameter (from 0).
// Positions, sizes, quantities and counts are numbers; everything not listed is a plain parameter.
enum class Numerico { Nao, Inteiro, Decimal, ComSinal };

// The name comes without its prefix and in upper case, as the constructor collects it. In
// "^FO50,<<Y>>" one comma has been passed, so the marker is parameter 1 of FO and has to be a
// number.
Numerico numerico(const QString &nome, int parametro)
{
    static const std::map<QString, QList<int>> inteiros = {
        {QStringLiteral("FO"), {0, 1, 2}}, {QStringLiteral("FT"), {0, 1, 2}}, {QStringLiteral("LH"), {0, 1}},
        {QStringLiteral("PW"), {0}},       {QStringLiteral("LL"), {0}},       {QStringLiteral("PQ"), {0, 1, 2}},
        {QStringLiteral("BY"), {0, 2}},    {QStringLiteral("GB"), {0, 1, 2, 4}}, {QStringLiteral("FB"), {0, 1, 2, 4}},
        {QStringLiteral("BC"), {1}},       {QStringLiteral("B3"), {2}},       {QStringLiteral("BE"), {1}},
        {QStringLiteral("BQ"), {1, 2}},    {QStringLiteral("FN"), {0}},       {QStringLiteral("SN"), {0, 1}},
        {QStringLiteral("GC"), {0, 1}},    {QStringLiteral("GD"), {0, 1, 2}}, {QStringLiteral("GE"), {0, 1, 2}},
    };
    if (nome == u"BY" && parametro == 1)
        return Numerico::Decimal;
    if ((nome == u"LS" || nome == u"LT" || nome == u"MD") && parametro == 0)
        return Numerico::ComSinal;
    // ^A plus the font's name: orientation, height, width.
    if (nome.size() == 2 && nome.at(0) == u'A' && (parametro == 1 || parametro == 2))
        return Numerico::Inteiro;
    // A command or parameter missing from the table is not refused here: it falls to Nao, which
    // verificar() later limits to a short set of plain characters.
    const auto it = inteiros.find(nome);
    return it != inteiros.end() && it->second.contains(parametro) ? Numerico::Inteiro : Numerico::Nao;
}

// Commands whose parameter changes how everything after it is read.
bool semValor(const QString &nome)
{
    // The template is parsed before any value is known, so a value here could make the contexts
    // already given to later markers wrong. Only an empty value keeps them true.
    return nome == u"CI" || nome == u"CC" || nome == u"CT" || nome == u"CD" || nome == u"FH";
}

// Makes a value fit to show in an error message: control characters become blanks, and a value of
// 41 characters or more is cut to 40 plus an ellipsis.
QString mostrado(const QString &valor)
{
    QString s = valor.left(40);
    for (QChar &c : s)
        if (controle(c.unicode()))
            c = u' ';
    return valor.size() > 40 ? s + QStringLiteral("…") : s;
}

} // namespace

// Leaves coluna and fh at -1, which is how the other methods tell literal text from a marker or a
// slot.
PreenchimentoZpl::Pedaco PreenchimentoZpl::literal(const QString &texto)
{
    Pedaco p;
    p.literal = texto;
    return p;
}

// The returned pointer shares ownership, so a caller can go on using its cut after the slot has
// been given to another template. The slots are thread_local, so no lock is needed.
std::shared_ptr<const PreenchimentoZpl> PreenchimentoZpl::cortado(const QString &modelo, const QStringList &colunas,
                                                                 const QString &idLayout)
{
    struct Lembrado
    {
        QString modelo;
        QStringList colunas;
        QString idLayout;
        std::shared_ptr<const PreenchimentoZpl> cortado;
    };
    constexpr int kLembrados = 4;
    thread_local Lembrado lembrados[kLembrados];
    thread_local int proximo = 0;
    for (const Lembrado &l : lembrados) {
        // The pointer is tested first because an unused slot holds empty strings: an empty
        // template with no columns and no id would match it and get a null pointer back.
        if (l.cortado && l.modelo == modelo && l.colunas == colunas && l.idLayout == idLayout)
            return l.cortado;
    }
    auto novo = std::make_shared<const PreenchimentoZpl>(modelo, colunas, idLayout);
    lembrados[proximo] = {modelo, colunas, idLayout, novo};
    // The slots are replaced in the order they were filled, not by last use: the fifth different
    // template takes the place of the first, even if that one was just found.
    proximo = (proximo + 1) % kLembrados;
    return novo;
}

// Works in three passes: split the template at the markers, walk the pieces to learn each marker's
// context, then split the literals again where a ^FH may have to go. The third pass has to wait
// for the second, because the escape character depends on the whole text of the field and on every
// prefix the template chooses.
PreenchimentoZpl::PreenchimentoZpl(const QString &modelo, const QStringList &colunas, const QString &idLayout)
    : m_colunas(colunas), m_idLayout(idLayout)
{
    // 1. Literal text and markers.
    struct Marcador
    {
        QString texto;
        int coluna;
        bool unicode;
    };
    QList<Marcador> marcadores;
    for (int c = 0; c < colunas.size(); ++c) {
        const QString simples = QStringLiteral("<<") + colunas.at(c) + QStringLiteral(">>");
        const QString unicode = QStringLiteral("<<UNICODE ") + colunas.at(c) + QStringLiteral(">>");
        if (modelo.contains(simples, Qt::CaseSensitive))
            marcadores.append({simples, c, false});
        if (modelo.contains(unicode, Qt::CaseSensitive))
            marcadores.append({unicode, c, true});
    }
    QList<Pedaco> brutos;
    qsizetype inicioLiteral = 0;
    qsizetype i = 0;
    // With no marker to look for, the loop is skipped and the whole template becomes one literal
    // piece.
    while (!marcadores.isEmpty() && (i = modelo.indexOf(QLatin1String("<<"), i)) >= 0) {
        const Marcador *achado = nullptr;
        for (const Marcador &m : marcadores) {
            if (QStringView(modelo).mid(i).startsWith(m.texto, Qt::CaseInsensitive)) {
                achado = &m;
                break;
            }
        }
        if (!achado) {
            // Moves on by one character, not two, so that overlapping brackets are still found: in
            // "<<<A>>" nothing matches at 0, but "<<A>>" matches at 1 and the first "<" stays
            // literal.
            ++i;
            continue;
        }
        if (i > inicioLiteral)
            brutos.append(literal(modelo.mid(inicioLiteral, i - inicioLiteral)));
        Pedaco m;
        m.coluna = achado->coluna;
        m.unicode = achado->unicode;
        brutos.append(m);
        i += achado->texto.size();
        inicioLiteral = i;
    }
    if (inicioLiteral < modelo.size())
        brutos.append(literal(modelo.mid(inicioLiteral)));

    // 2. Where each marker stands, reading the literal text as the printer reads it.
    enum class Estado { Fora, Nome, Parametros, Dados, Comentario };
    QChar formato = u'^';
    QChar controleP = u'~';
    QChar delimitador = u',';
    // Prefixes are only added here, never removed. After a ^CC the old prefix still counts as
    // special in values, and a prefix chosen late in the template also counts for markers that
    // stand before it.
    m_prefixos = QStringLiteral("^~");
    Estado estado = Estado::Fora;
    QChar prefixoCmd;
    QString nome;
    int parametro = 0;
    QString parametrosTexto;
    bool esperaCaractere = false; // ^CC, ^CT, ^CD, ^FH: the next character is the parameter
    bool campoFh = false;
    QChar campoEscape = u'_';
    bool campo128 = false;
    bool multibyte = false;
    struct Fd
    {
        int pedaco;
        qsizetype posicao; // of the ^FD's prefix in that piece
        QString literal;   // the ^FD's own data
        bool usado = false;
        DadosCampo dados;
    };
    QList<Fd> fds;
    int fdAtual = -1;
    std::pair<int, qsizetype> pendente{0, 0};
    // Runs when the next prefix arrives, since only then are the parameters complete, and before
    // the name and parameters are cleared. For "^BCN,100,Y,N,N,A" the sixth parameter is "A", so
    // campo128 becomes false; when the mode is left out the value is empty and campo128 becomes
    // true.
    const auto fimComando = [&] {
        if (estado == Estado::Parametros) {
            const QStringList ps = parametrosTexto.split(delimitador);
            if (prefixoCmd == formato && nome == u"CI")
                multibyte = kCodigosMultibyte.contains(ps.value(0).trimmed().toInt());
            if (prefixoCmd == formato && nome == u"BC")
                campo128 = ps.value(5).trimmed().toUpper() != u"A";
        }
        fdAtual = -1;
    };
    // The state lives outside this loop, so a command may run across several pieces. In
    // "^FO<<X>>,<<Y>>" the comma between the markers is literal text, and it makes X parameter 0
    // and Y parameter 1.
    for (int p = 0; p < brutos.size(); ++p) {
        Pedaco &pedaco = brutos[p];
        if (pedaco.coluna >= 0) {
            const QString comando = prefixoCmd + nome;
            pedaco.comando = comando;
            pedaco.parametro = parametro + 1;
            switch (estado) {
            case Estado::Fora:
            case Estado::Comentario:
                pedaco.contexto = Contexto::Texto;
                break;
            // A value here would become part of the command's name, so it gets the same context as
            // the commands that take none.
            case Estado::Nome:
                pedaco.contexto = Contexto::SemValor;
                break;
            case Estado::Dados:
                pedaco.contexto = Contexto::Dados;
                pedaco.dados = fdAtual;
                fds[fdAtual].usado = true;
                break;
            case Estado::Parametros:
                if (esperaCaractere || semValor(nome)) {
                    pedaco.contexto = Contexto::SemValor;
                } else {
                    switch (numerico(nome, parametro)) {
                    case Numerico::Inteiro: pedaco.contexto = Contexto::Numero; break;
                    case Numerico::Decimal: pedaco.contexto = Contexto::Decimal; break;
                    case Numerico::ComSinal: pedaco.contexto = Contexto::ComSinal; break;
                    case Numerico::Nao: pedaco.contexto = Contexto::Parametro; break;
                    }
                }
                break;
            }
            continue;
        }
        const QString &texto = pedaco.literal;
        for (qsizetype k = 0; k < texto.size(); ++k) {
            const QChar c = texto.at(k);
            // Tested in each state, so a prefix also ends field data and comments, not just
            // parameters.
            const bool prefixo = c == formato || c == controleP;
            // For ^FH the character is optional: in "^FH^FD" the second "^" starts a command and
            // the escape stays "_", while "^FH\^FD" selects the backslash. After ^CC, ^CT or ^CD
            // even a current prefix is taken as the parameter.
            if (esperaCaractere && !(prefixo && nome == u"FH")) {
                esperaCaractere = false;
                if (nome == u"CC")
                    formato = c;
                else if (nome == u"CT")
                    controleP = c;
                else if (nome == u"CD")
                    delimitador = c;
                else
                    campoEscape = c;
                if (nome == u"CC" || nome == u"CT")
                    m_prefixos += c;
                continue;
            }
            esperaCaractere = false;
            if (prefixo) {
                fimComando();
                estado = Estado::Nome;
                prefixoCmd = c;
                nome.clear();
                parametro = 0;
                parametrosTexto.clear();
                // A possible ^FD: where its prefix is, in case ^FH must go before it.
                pendente = {p, k};
                continue;
            }
            switch (estado) {
            case Estado::Nome: {
                // Line breaks inside a name are skipped, so a name split over two lines is still
                // recognised.
                if (c == u'\r' || c == u'\n')
                    break;
                nome += c.toUpper();
                // A name is two characters long. In "^A0N,30" the name is therefore "A0" and "N"
                // already belongs to parameter 0, which puts the height in parameter 1.
                if (nome.size() < 2)
                    break;
                estado = Estado::Parametros;
                const bool formatoCmd = prefixoCmd == formato;
                if (formatoCmd && (nome == u"FD" || nome == u"FV")) {
                    estado = Estado::Dados;
                    fdAtual = int(fds.size());
                    // Copies what is in force at this moment, because a later ^CC, ^CI or ^FS
                    // changes these variables. The position is that of the prefix, kept with its
                    // own piece since a marker may stand between the prefix and the name.
                    fds.append({pendente.first, pendente.second, QString(), false, {}});
                    Fd &fd = fds.last();
                    fd.dados.inserir = !campoFh;
                    fd.dados.escape = campoFh ? campoEscape : QChar();
                    fd.dados.prefixo = formato;
                    fd.dados.multibyte = multibyte;
                    fd.dados.codigo128 = campo128;
                }
                if (formatoCmd && nome == u"FX")
                    estado = Estado::Comentario;
                if (nome == u"CC" || nome == u"CT" || nome == u"CD")
                    esperaCaractere = true;
                if (formatoCmd && nome == u"FH") {
                    campoFh = true;
                    campoEscape = u'_';
                    esperaCaractere = true;
                }
                // ^FH and ^BC hold for one field only, so both flags end here; multibyte is left
                // alone because ^CI stays in force for the fields that follow.
                if (formatoCmd && (nome == u"FS" || nome == u"XA" || nome == u"XZ")) {
                    campoFh = false;
                    campo128 = false;
                }
                break;
            }
            case Estado::Parametros:
                if (c == delimitador)
                    ++parametro;
                if (c != u'\r' && c != u'\n')
                    parametrosTexto += c;
                break;
            case Estado::Dados:
                fds[fdAtual].literal += c;
                break;
            case Estado::Fora:
            case Estado::Comentario:
                break;
            }
        }
    }

    // 3. A ^FH slot before every ^FD that holds a value and has no ^FH of its own, with an escape
    // character that ^FD's own text does not use (so the template's text reads as it did).
    std::map<int, QList<std::pair<qsizetype, int>>> cortes; // piece -> (position, fd)
    for (int f = 0; f < fds.size(); ++f) {
        Fd &fd = fds[f];
        if (fd.usado && fd.dados.inserir) {
            for (QChar c : kCandidatosEscape) {
                // For "^FDA_1<<X>>" the "_" is already in the field's text, where an added ^FH
                // would make it start an escape, so the backslash is taken.
                if (!fd.literal.contains(c) && !m_prefixos.contains(c)) {
                    fd.dados.escape = c;
                    break;
                }
            }
            cortes[fd.pedaco].append({fd.posicao, f});
        }
        // Fields without a marker are added too, so that the indexes stored in the pieces stay
        // valid in m_fds.
        m_fds.append(fd.dados);
    }

    for (int p = 0; p < brutos.size(); ++p) {
        Pedaco pedaco = brutos.at(p);
        if (pedaco.coluna >= 0) {
            m_pedacos.append(pedaco);
            continue;
        }
        const auto it = cortes.find(p);
        if (it == cortes.end()) {
            m_pedacos.append(pedaco);
            continue;
        }
        QList<std::pair<qsizetype, int>> lista = it->second;
        // The cuts need ascending positions, since inicio only moves forward. For "^FO10,10^FD"
        // with a slot at 8 the result is "^FO10,10", the slot, "^FD".
        std::sort(lista.begin(), lista.end());
        qsizetype inicio = 0;
        for (const auto &[posicao, fd] : lista) {
            if (posicao > inicio)
                m_pedacos.append(literal(pedaco.literal.mid(inicio, posicao - inicio)));
            Pedaco slot;
            slot.fh = fd;
            m_pedacos.append(slot);
            inicio = posicao;
        }
        if (inicio < pedaco.literal.size())
            m_pedacos.append(literal(pedaco.literal.mid(inicio)));
    }
}

QString PreenchimentoZpl::valorDaColuna(const Pedaco &p, const QStringList &valores) const
{
    // A row with fewer values than columns gives an empty text for the missing ones. A UNICODE
    // marker is decoded here, so the checks and the escaping both see the decoded characters.
    const QString valor = valores.value(p.coluna);
    return p.unicode ? hexParaTexto(valor) : valor;
}

// Returns when the value may stand at the marker and throws Falha otherwise. An empty value passes
// in every context.
void PreenchimentoZpl::verificar(const Pedaco &p, const QString &valor) const
{
    // "12345678" passes and "123456789" or "-5" does not; the signed pattern accepts "-5". The
    // decimal one takes "2.5" but not "2,5", as the comma would start another parameter.
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{0,8}$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{0,2}(\\.[0-9]{0,2})?$"));
    static const QRegularExpression comSinal(QStringLiteral("^-?[0-9]{0,8}$"));
    static const QRegularExpression parametro(QStringLiteral("^[A-Za-z0-9 .+\\-]{0,64}$"));
    const QString coluna = m_colunas.value(p.coluna);
    const auto recusar = [&](const QString &aceita) {
        throw Falha(QCoreApplication::translate("zorla::PreenchimentoZpl", "O campo %1 do Layout Etiqueta (%2) está no parâmetro %3 do comando %4, que só "
                                   "aceita %5: o valor \"%6\" não pode ser impresso. Por favor verifique.")
                        .arg(coluna, m_idLayout)
                        .arg(p.parametro)
                        .arg(p.comando, aceita, mostrado(valor)));
    };
    switch (p.contexto) {
    case Contexto::Dados:
        // Nothing is refused in field data, because preencher() escapes what the printer would
        // otherwise act on.
        return;
    case Contexto::Numero:
        if (!inteiro.match(valor).hasMatch())
            recusar(QCoreApplication::translate("zorla::PreenchimentoZpl", "um número inteiro"));
        return;
    case Contexto::ComSinal:
        if (!comSinal.match(valor).hasMatch())
            recusar(QCoreApplication::translate("zorla::PreenchimentoZpl", "um número inteiro"));
        return;
    case Contexto::Decimal:
        if (!decimal.match(valor).hasMatch())
            recusar(QCoreApplication::translate("zorla::PreenchimentoZpl", "um número"));
        return;
    case Contexto::Parametro:
        if (!parametro.match(valor).hasMatch())
            recusar(QCoreApplication::translate("zorla::PreenchimentoZpl", "letras e algarismos"));
        return;
    case Contexto::SemValor:
        if (!valor.isEmpty())
            throw Falha(QCoreApplication::translate("zorla::PreenchimentoZpl", "O campo %1 do Layout Etiqueta (%2) está no comando %3, que não aceita valores "
                                       "da consulta: o valor \"%4\" não pode ser impresso. Por favor verifique.")
                            .arg(coluna, m_idLayout, p.comando, mostrado(valor)));
        return;
    case Contexto::Texto:
        // Commas and accented letters are accepted here, unlike in a parameter.
        for (const QChar c : valor) {
            if (controle(c.unicode()) || m_prefixos.contains(c))
                throw Falha(QCoreApplication::translate("zorla::PreenchimentoZpl", "O campo %1 do Layout Etiqueta (%2) está fora dos dados de um campo, onde "
                                           "um valor não pode ter comandos da impressora nem caracteres de controle: "
                                           "o valor \"%3\" não pode ser impresso. Por favor verifique.")
                                .arg(coluna, m_idLayout, mostrado(valor)));
        }
        return;
    }
}

QString PreenchimentoZpl::preencher(const QStringList &valores) const
{
    // The values first: which fields need their ^FH, and every refusal before any text is built.
    QList<bool> escapa(m_fds.size(), false);
    // The ^FH slot comes before the values of its field, so whether it is needed has to be known
    // for all of them before any text is written. One value that needs escaping switches the whole
    // field.
    for (const Pedaco &p : m_pedacos) {
        if (p.coluna < 0)
            continue;
        const QString valor = valorDaColuna(p, valores);
        verificar(p, valor);
        // Comes after verificar() on purpose: a field already marked can skip the scan below, but
        // not the check.
        if (p.contexto != Contexto::Dados || escapa.at(p.dados))
            continue;
        const DadosCampo &d = m_fds.at(p.dados);
        for (const QChar c : valor) {
            const char16_t u = c.unicode();
            // A ">" in a Code 128 field also marks the field, since its rewriting as "><" is done
            // only in the escaping branch below.
            if (controle(u) || u == u'^' || u == u'~' || m_prefixos.contains(c) || c == d.escape
                || (d.multibyte && u >= 0x80) || (d.codigo128 && u == u'>')) {
                escapa[p.dados] = true;
                break;
            }
        }
    }

    QString texto;
    for (const Pedaco &p : m_pedacos) {
        if (p.fh >= 0) {
            // A slot whose field needs no escaping writes nothing, so that label keeps the
            // template's text unchanged. Fields with their own ^FH have no slot and are only
            // escaped.
            if (escapa.at(p.fh))
                texto += m_fds.at(p.fh).prefixo + QStringLiteral("FH") + m_fds.at(p.fh).escape;
            continue;
        }
        if (p.coluna < 0) {
            texto += p.literal;
            continue;
        }
        const QString valor = valorDaColuna(p, valores);
        if (p.contexto != Contexto::Dados || !escapa.at(p.dados)) {
            texto += valor;
            continue;
        }
        const DadosCampo &d = m_fds.at(p.dados);
        // With "_" as the escape, "A^B" becomes "A_5EB". The escape character is itself escaped,
        // as "_5F", or the printer would read the two characters after it as a code.
        for (qsizetype i = 0; i < valor.size(); ++i) {
            const QChar c = valor.at(i);
            const char16_t u = c.unicode();
            if (d.codigo128 && u == u'>') {
                texto += QStringLiteral("><");
            } else if (controle(u) || u == u'^' || u == u'~' || m_prefixos.contains(c) || c == d.escape) {
                texto += d.escape + hex2(u);
            } else if (u >= 0x80 && d.multibyte) {
                // The character's UTF-8 bytes (a surrogate pair together), each escaped.
                const qsizetype n = c.isHighSurrogate() && i + 1 < valor.size() && valor.at(i + 1).isLowSurrogate() ? 2 : 1;
                // With "_" as the escape, "é" gives "_C3_A9". The cast matters where char is
                // signed: 0xC3 would be negative and turn into eight digits instead of two.
                for (const char b : valor.mid(i, n).toUtf8())
                    texto += d.escape + hex2(static_cast<unsigned char>(b));
                // Skips the second half of a surrogate pair, already written with the first; the
                // loop itself adds the other step.
                i += n - 1;
            } else {
                texto += c;
            }
        }
    }
    return texto;
}

} // namespace zorla

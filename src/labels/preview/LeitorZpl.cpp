/*
 * Walks the ZPL bytes once and cuts them into commands, each a prefix, a name of up to two letters
 * and the text up to the next prefix. Field data and comments are kept whole and decoded; other
 * text is split at commas. The character set and the ^FH escape character are state carried from
 * one command to the next, so commands must be read in order.
 */
#include "labels/preview/LeitorZpl.h"

namespace {

// Upper half of code page 850, the printer's character set until ^CI28 selects UTF-8.
const char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

QString decodificar(const QByteArray &bytes, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes);
    QString s;
    s.reserve(bytes.size());
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up positive where char is signed; byte 0x87 then reads
        // entry 7 of the table.
        const auto b = static_cast<unsigned char>(c);
        s += b < 0x80 ? QChar(b) : QChar(kCp850[b - 0x80]);
    }
    return s;
}

bool prefixo(char c) { return c == '^' || c == '~'; }

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// ^FH: the escape character followed by two hexadecimal digits is that byte. An escape not
// followed by two digits stays as it is.
QByteArray decodificarHex(const QByteArray &dados, char escape)
{
    QByteArray r;
    r.reserve(dados.size());
    for (qsizetype i = 0; i < dados.size(); ++i) {
        // Both digits must lie inside the data, so a cut-off escape at the end is copied as it is.
        // With '_' as escape, "_C3" gives 12 * 16 + 3 = 195.
        if (dados.at(i) == escape && i + 2 < dados.size() && valorHex(dados.at(i + 1)) >= 0 && valorHex(dados.at(i + 2)) >= 0) {
            r.append(char(valorHex(dados.at(i + 1)) * 16 + valorHex(dados.at(i + 2))));
            // With the loop's own step this passes both digits, so a decoded byte is not taken for
            // a new escape.
            i += 2;
        } else {
            r.append(dados.at(i));
        }
    }
    return r;
}

} // namespace

QList<ComandoZpl> LeitorZpl::ler(const QByteArray &zpl)
{
    QList<ComandoZpl> comandos;
    // Stays in force until the next ^CI, even across ^XZ, unlike the escape character below.
    bool utf8 = false;
    // ^FH of the field being read: its escape character, or 0 when the field has none.
    char escapeHex = 0;
    int linha = 1;
    qsizetype inicioLinha = 0;
    qsizetype i = 0;
    const qsizetype n = zpl.size();
    // Moves i to fim and keeps the line count and line start in step; text that may hold line
    // breaks has to be passed through it, or later positions would be wrong.
    auto avancarAte = [&](qsizetype fim, QByteArray *coletado) {
        for (; i < fim; ++i) {
            const char c = zpl.at(i);
            if (c == '\n') {
                ++linha;
                inicioLinha = i + 1;
            }
            if (coletado && c != '\r' && c != '\n')
                coletado->append(c);
        }
    };
    while (i < n) {
        if (!prefixo(zpl.at(i))) {
            avancarAte(i + 1, nullptr);
            continue;
        }
        ComandoZpl cmd;
        cmd.prefixo = QChar::fromLatin1(zpl.at(i));
        cmd.linha = linha;
        cmd.coluna = int(i - inicioLinha) + 1;
        ++i;
        QByteArray nome;
        // A line break inside the name is skipped, and a prefix ends it early, so a name may have
        // one letter or none.
        while (i < n && nome.size() < 2 && !prefixo(zpl.at(i))) {
            const char c = zpl.at(i);
            avancarAte(i + 1, nullptr);
            if (c != '\r' && c != '\n')
                nome.append(c);
        }
        cmd.nome = QString::fromLatin1(nome).toUpper();
        // A prefix character ends even field data, so a literal '^' gets into a field only as an
        // escape such as "_5E".
        qsizetype fim = i;
        while (fim < n && !prefixo(zpl.at(fim)))
            ++fim;
        QByteArray resto;
        avancarAte(fim, &resto);
        if (cmd.nome == u"FD" || cmd.nome == u"FV") {
            // Escapes become bytes before the character set is applied, because one UTF-8
            // character may be written as several escapes, as in "_C3_A7".
            cmd.dados = decodificar(escapeHex && cmd.prefixo == u'^' ? decodificarHex(resto, escapeHex) : resto, utf8);
        } else if (cmd.nome == u"FX") {
            cmd.dados = decodificar(resto, utf8);
        } else {
            const QString texto = QString::fromLatin1(resto);
            // Splitting an empty string would give one empty parameter, so the list is left empty
            // instead.
            if (!texto.isEmpty())
                cmd.parametros = texto.split(u',');
            if (cmd.nome == u"CI")
                utf8 = cmd.inteiro(0, 0) == 28;
            if (cmd.prefixo == u'^' && cmd.nome == u"FH")
                escapeHex = resto.isEmpty() ? '_' : resto.at(0);
            // The escape character lasts for one field; the end of the field or a format boundary
            // drops it.
            if (cmd.prefixo == u'^' && (cmd.nome == u"FS" || cmd.nome == u"XA" || cmd.nome == u"XZ"))
                escapeHex = 0;
        }
        comandos.append(cmd);
    }
    return comandos;
}

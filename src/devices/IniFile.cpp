/*
 * Holds an INI file as a list of lines, each with its raw text and, for headers and keys, the
 * parsed parts, so comments, blank lines and order survive a rewrite. A key line does not record
 * its section; it belongs to the nearest header above it, which makes positions in the list
 * matter. Lookups scan the list and ignore case, and edits stay in memory until save(). toText
 * writes only the raw text, so an edit has to change it together with the parsed parts.
 */
#include "devices/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace zorla {

IniFile::IniFile(const QString &caminho)
    : m_caminho(caminho)
{
    // The result is not checked: a file that does not exist yet gives an empty list, which can be
    // filled and saved.
    load();
}

bool IniFile::load()
{
    // Cleared before the file is opened, so a failed load leaves an empty object and a reload
    // discards unsaved edits.
    m_linhas.clear();
    QFile f(m_caminho);
    if (m_caminho.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    fromText(f.readAll());
    return true;
}

void IniFile::fromText(const QByteArray &texto)
{
    m_linhas.clear();
    // One CRLF anywhere makes the whole file CRLF on the next save, and so does a text with no
    // line break at all.
    m_quebra = texto.contains("\r\n") || !texto.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    const QString todo = QString::fromUtf8(texto);
    QStringList linhas = todo.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece: "a", break, "b", break splits into "a", "b"
    // and "". Keeping it would add a blank line at each load and save.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QString l : std::as_const(linhas)) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        Linha linha;
        linha.texto = l;
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            linha.tipo = Linha::Secao;
            linha.secao = t.mid(1, t.size() - 2).trimmed();
        } else if (!t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='))) {
            // Splits at the first equals sign, so a value may contain more of them: "A=B=C" is key
            // A with value "B=C".
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            linha.tipo = Linha::Chave;
            linha.chave = t.left(eq).trimmed();
            QString v = t.mid(eq + 1).trimmed();
            // A value wrapped in matching quotes is read without them.
            if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\'')))
                && v.endsWith(v.at(0)))
                v = v.mid(1, v.size() - 2);
            linha.valor = v;
            // A line such as "=x" has no name to look up; it is kept as raw text only.
            if (linha.chave.isEmpty())
                linha.tipo = Linha::Outra;
        }
        m_linhas.append(linha);
    }
}

QByteArray IniFile::toText() const
{
    QByteArray r;
    for (const Linha &l : m_linhas) {
        r += l.texto.toUtf8();
        r += m_quebra;
    }
    return r;
}

bool IniFile::save() const
{
    if (m_caminho.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and commit() moves it over the old one, so readers find
    // either the old or the new content whole. A failed write makes commit() return false and
    // leaves the old file in place, which is why the result of write() is not tested.
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(toText());
    return f.commit();
}

qsizetype IniFile::acharSecao(const QString &secao) const
{
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].tipo == Linha::Secao && m_linhas[i].secao.compare(secao, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Returns the index just past the section's last line: the next header, or the list size for the
// last section. An empty section gives cabecalho + 1.
qsizetype IniFile::fimSecao(qsizetype cabecalho) const
{
    qsizetype i = cabecalho + 1;
    while (i < m_linhas.size() && m_linhas[i].tipo != Linha::Secao)
        ++i;
    return i;
}

// The first match in file order wins when a key is repeated. Keys above the first header belong to
// no section and are not found.
qsizetype IniFile::acharChave(const QString &secao, const QString &chave) const
{
    // Every section of that name counts, as a hand-edited file may repeat one.
    for (qsizetype s = 0; s < m_linhas.size(); ++s) {
        if (m_linhas[s].tipo != Linha::Secao || m_linhas[s].secao.compare(secao, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype fim = fimSecao(s);
        for (qsizetype i = s + 1; i < fim; ++i) {
            if (m_linhas[i].tipo == Linha::Chave && m_linhas[i].chave.compare(chave, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

bool IniFile::sectionExists(const QString &secao) const
{
    return acharSecao(secao) >= 0;
}

bool IniFile::valueExists(const QString &secao, const QString &chave) const
{
    return acharChave(secao, chave) >= 0;
}

QString IniFile::readString(const QString &secao, const QString &chave, const QString &padrao) const
{
    const qsizetype i = acharChave(secao, chave);
    // padrao stands in for a missing key only; a key with nothing after the equals sign gives the
    // empty text.
    return i < 0 ? padrao : m_linhas[i].valor;
}

int IniFile::readInteger(const QString &secao, const QString &chave, int padrao) const
{
    const qsizetype i = acharChave(secao, chave);
    if (i < 0)
        return padrao;
    bool ok = false;
    const int v = m_linhas[i].valor.toInt(&ok);
    // Text that is not entirely an integer, such as "12kg", or one too large for an int also gives
    // padrao.
    return ok ? v : padrao;
}

QStringList IniFile::sections() const
{
    QStringList r;
    for (const Linha &l : m_linhas) {
        // A repeated section is listed once, in the spelling of its first header.
        if (l.tipo == Linha::Secao && !r.contains(l.secao, Qt::CaseInsensitive))
            r << l.secao;
    }
    return r;
}

QStringList IniFile::keys(const QString &secao) const
{
    QStringList r;
    for (qsizetype s = 0; s < m_linhas.size(); ++s) {
        if (m_linhas[s].tipo != Linha::Secao || m_linhas[s].secao.compare(secao, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype fim = fimSecao(s);
        for (qsizetype i = s + 1; i < fim; ++i) {
            if (m_linhas[i].tipo == Linha::Chave && !r.contains(m_linhas[i].chave, Qt::CaseInsensitive))
                r << m_linhas[i].chave;
        }
    }
    return r;
}

void IniFile::writeString(const QString &secao, const QString &chave, const QString &valor)
{
    // Line breaks would split the entry; the stations' files never hold them.
    QString v = valor;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));

    Linha nova;
    nova.tipo = Linha::Chave;
    nova.chave = chave;
    nova.valor = v;
    nova.texto = chave + QLatin1Char('=') + v;

    const qsizetype i = acharChave(secao, chave);
    if (i >= 0) {
        nova.chave = m_linhas[i].chave; // keep the spelling already in the file
        // The line is rebuilt from key and value, so spaces and quotes around the old value are
        // lost: Port = "COM3" set to COM4 becomes Port=COM4.
        nova.texto = nova.chave + QLatin1Char('=') + v;
        m_linhas[i] = nova;
        return;
    }
    qsizetype s = acharSecao(secao);
    if (s < 0) {
        // A blank line between sections, as the stations' files have.
        if (!m_linhas.isEmpty() && !m_linhas.last().texto.trimmed().isEmpty()) {
            Linha vazia;
            m_linhas.append(vazia);
        }
        Linha cab;
        cab.tipo = Linha::Secao;
        cab.secao = secao;
        cab.texto = QLatin1Char('[') + secao + QLatin1Char(']');
        m_linhas.append(cab);
        m_linhas.append(nova);
        return;
    }
    // After the section's last key (blank lines at its end stay at its end).
    qsizetype pos = fimSecao(s);
    // With the header at 4, keys at 5 and 6, a blank at 7 and the next header at 8, pos goes from
    // 8 to 7 and the blank moves down. The s + 1 bound keeps the entry below its own header.
    while (pos > s + 1 && m_linhas[pos - 1].tipo == Linha::Outra && m_linhas[pos - 1].texto.trimmed().isEmpty())
        --pos;
    m_linhas.insert(pos, nova);
}

void IniFile::writeInteger(const QString &secao, const QString &chave, int valor)
{
    writeString(secao, chave, QString::number(valor));
}

void IniFile::deleteKey(const QString &secao, const QString &chave)
{
    qsizetype i;
    // Removes every duplicate, or the next one would take over as the key's value. The search
    // restarts each time because a removal shifts the later indexes.
    while ((i = acharChave(secao, chave)) >= 0)
        m_linhas.removeAt(i);
}

void IniFile::eraseSection(const QString &secao)
{
    qsizetype s;
    // Takes the header and all lines up to the next header, comments included, and repeats for
    // further sections of the same name.
    while ((s = acharSecao(secao)) >= 0)
        m_linhas.remove(s, fimSecao(s) - s);
}

} // namespace zorla

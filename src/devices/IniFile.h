#pragma once

#include <QString>
#include <QStringList>
#include <QList>

namespace zorla {

// The station's INI files ("PORT.INI", the device choice file, the device map) in the format
// the plant's stations have always used: "[Section]" lines, "key=value" lines, ';' comments.
// Section and key names compare without regard to case; values are kept as written. Lines this
// class does not touch (comments, unknown keys, other sections) are written back unchanged and
// in their order, so an engineer's hand edits survive. Written with CR LF line ends, as the
// stations' files always were (files read with LF keep LF).
// Changes stay in memory until save(); save() replaces the file atomically.
class IniFile
{
public:
    IniFile() = default;
    // Reads the file when it exists (a missing or unreadable file is an empty INI).
    explicit IniFile(const QString &caminho);

    QString fileName() const { return m_caminho; }
    bool load();
    // False when the file could not be written.
    bool save() const;

    bool sectionExists(const QString &secao) const;
    bool valueExists(const QString &secao, const QString &chave) const;
    QString readString(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    int readInteger(const QString &secao, const QString &chave, int padrao = 0) const;
    QStringList sections() const;
    QStringList keys(const QString &secao) const;

    void writeString(const QString &secao, const QString &chave, const QString &valor);
    void writeInteger(const QString &secao, const QString &chave, int valor);
    void deleteKey(const QString &secao, const QString &chave);
    void eraseSection(const QString &secao);

    // The whole text as save() would write it.
    QByteArray toText() const;
    void fromText(const QByteArray &texto);

private:
    struct Linha
    {
        QString texto;   // the line as read (without its line end)
        QString secao;   // for section header lines: the name
        QString chave;   // for key lines: the key as written
        QString valor;   // for key lines: the value
        enum Tipo { Outra, Secao, Chave } tipo = Outra;
    };
    qsizetype acharSecao(const QString &secao) const;
    qsizetype acharChave(const QString &secao, const QString &chave) const;
    qsizetype fimSecao(qsizetype cabecalho) const;

    QString m_caminho;
    QList<Linha> m_linhas;
    QByteArray m_quebra = "\r\n";
};

} // namespace zorla

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zorla {

class Connection;

// Walks one station's chain of weighing evidence, oldest first, and tells the first broken link:
// an entry whose content no longer gives its hash (edited), a missing position (deleted), an
// entry that does not follow the one before it (reordered, or the one before was replaced).
// Every hash is recomputed here, with Qt's SHA-256, from the stored columns and the serialisation
// documented in erp/README.md; nothing of the ERP's own hash functions is asked, so a server
// function replaced to give the stored hashes back hides no edit.
//
// A chain cut at its end (the newest entries deleted) still reads as whole: nothing after the
// cut names what was there.
class TCadeiaEvidencia
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TCadeiaEvidencia)

public:

    enum class Situacao { Integra, Alterada, Removida, ForaDeOrdem };

    struct Resultado
    {
        Situacao situacao = Situacao::Integra;
        int entradas = 0;              // entries read
        qlonglong sequencia = 0;       // position of the first broken link (0 when whole)
        qlonglong idEvidencia = 0;     // its entry key (0 when the entry itself is missing)
        QString mensagem;              // what the check tells, in the plant's words

        bool integra() const { return situacao == Situacao::Integra; }
    };

    // The stored columns of one entry as the serialisation takes them: each a text, or null
    // (a null QString), in the documented order.
    struct Campos
    {
        QString tipo;
        QStringList cabecalho;            // "evidencia-pesagem/1" up to observacao
        QVector<QStringList> quadros;     // per frame: bytes in hex, arrival ms, weight, "1"/"0"
        QStringList segundaVia;           // second copy only: printer, labels, hash of the bytes
        QString hashAnterior;
    };

    // The canonical text of an entry and its hex SHA-256.
    static QString textoCanonico(const Campos &campos);
    static QString hash(const Campos &campos);

    static QString sqlCadeia();
    static Resultado verificar(Connection &conexao, const QString &nomeTerminal);
};

} // namespace zorla

#pragma once

#include "errors/Guard.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zorla {

// A printer that did not take a label within its port's time limit (paper out, paused, held by
// flow control): the label was not printed, and the text says so in the operator's words.
class PortaParada : public Falha
{
public:
    using Falha::Falha;
};

// Shows one message of a label writer to the operator and waits until it is acknowledged: the
// label job passes its synchronous display (font size in points, always with the error sound).
using AvisoEtiqueta = std::function<void(const QString &texto, int tamanhoFonte)>;

// The four ways a label reaches a floor printer: a port or path opened as a file (logical names
// such as "LPT1" or "COM3" resolved through the station's device map), a raw job on a print queue
// of the spooler (CUPS), a print file handed to the spooler byte for byte, and the printer's text
// device ("TSPRN"). Writers to one port are serialized by the caller (the label job's lock).
class SaidaImpressora
{
public:
    // One new-format label text (UTF-8 bytes and a line end). Throws Falha with the operator's
    // message when the target cannot be opened, written or closed, or when the spooler queue that
    // took it is stopped (it waits there); an empty text sends nothing.
    static void EnviarImpressora(const QString &texto, const QString &alvo);
    // The labels of one print, in order, as EnviarImpressora sends each: a port or path is opened
    // once for them all and each label is one write, landing as if the target had been opened for
    // it (a file holds the last label, a device receives them one after the other); the spooler
    // and the text device take one job per label. The first label that fails throws, as
    // EnviarImpressora does; the ones before it stay sent.
    static void EnviarImpressora(const QStringList &textos, const QString &alvo);
    // The text as one raw document on the first queue whose name contains `impressora` (case
    // ignored), which then becomes the current printer; else on the current printer. Reports nothing.
    static void EnviarSpoolerRaw(const QString &impressora, const QString &texto);
    // An old-format print file (Windows-1252) sent to a target; true means failure (the messages
    // were shown through aviso).
    static bool imprimirArquivoPorta(const QString &arquivo, const QString &alvo, const AvisoEtiqueta &aviso);
    // An old-format print file copied byte for byte to the spooler; 0 on success, else the
    // spooler's error code (the messages were shown through aviso).
    static int imprimirArquivoSpooler(const QString &arquivo, const QString &impressora, const AvisoEtiqueta &aviso);

    // The queue a raw send to "GENERIC" goes to: the first whose name holds "Generic", else the
    // current printer's (or the default destination); empty when there is none.
    static QString filaGeneric();

    // EnviarSpoolerRaw that tells the queue's name when the queue that took the text is stopped
    // (the job waits in it), else empty.
    static QString enviarRaw(const QString &impressora, const QString &texto);

    // A port that did not take a label within the port's time limit (the label was not printed).
    static QString mensagemPortaParada(const QString &alvo);

    // The module's current printer (a CUPS queue name); empty means the spooler's default.
    static QString impressoraAtual();
    static void setImpressoraAtual(const QString &fila);
};

} // namespace zorla

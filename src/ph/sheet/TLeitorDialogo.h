#pragma once

#include "devices/TParametrizacaoPeriferico.h"

#include <QObject>
#include <QString>

namespace zorla {

class ComDataPacket;
class ComPort;

// The barcode reader of a dialog opened over the pH sheet. A serial reader ("S") is read on the
// sheet's own port, which the sheet closes while the dialog is up: it is opened here when the
// dialog shows and closed again however the dialog goes away (done, or destroyed without it), so
// the sheet always gets its port back. A keyboard reader types into the dialog's field and no
// port is opened.
class TLeitorDialogo : public QObject
{
    Q_OBJECT
public:
    TLeitorDialogo(const TParametrizacaoPeriferico &estacao, QObject *parent);
    ~TLeitorDialogo() override;

    // The port and its packet framer, under the sheet's "PORT.INI" section ("ComPortLeitor").
    ComPort *porta() const { return m_porta; }
    ComDataPacket *pacote() const { return m_pacote; }

    bool serial() const;
    // The dialog is shown: a serial reader's port is opened and whatever was half read before
    // the dialog is dropped, since it is not a code of this dialog.
    void abrir();
    // The dialog closes: a serial reader's port goes back to the sheet.
    void fechar();
    // After a code was handled: what the reader sent meanwhile is dropped and null characters
    // are kept again. Never fails.
    void descartarRecebido();

signals:
    // One packet from the reader, as it arrived (the dialog trims it and decides whether to take it).
    void codigoLido(const QString &texto);

private:
    TParametrizacaoPeriferico m_estacao;
    ComPort *m_porta = nullptr;
    ComDataPacket *m_pacote = nullptr;
};

} // namespace zorla

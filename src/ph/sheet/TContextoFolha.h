#pragma once

class QWidget;

namespace zorla {

class TCapturaPesagem;
class TDispositivosPesagem;
class TEscolhaBalanca;
class TIdentificacaoRfid;
class TItensDigitacaoPH;

// What the dialogs opened over the pH sheet (reversal, write-off, second copy, weighing evidence,
// RFID antenna and tag link) use of it: its halves and their session, the weighing loop, the
// station's devices and choices, and the window they open over. The sheet's screen implements it
// and owns everything it hands out, for as long as the sheet is open.
class TContextoFolha
{
public:
    // The window the dialogs are modal over.
    virtual QWidget *janela() = 0;
    // The halves of the chamber opening; their connection is the sheet's (the module's) session.
    virtual TItensDigitacaoPH &itens() const = 0;
    virtual TCapturaPesagem &captura() const = 0;
    virtual TDispositivosPesagem &dispositivos() const = 0;
    virtual TEscolhaBalanca &escolhaBalanca() const = 0;
    virtual TIdentificacaoRfid &rfid() const = 0;
    // The company of the chamber opening's production line.
    virtual int empresaLinha() const = 0;
    // Looks up the active tendal order of the chosen line again (the capture takes its key);
    // false when the line has none.
    virtual bool buscarOPTendalAtiva() = 0;
    // A row of the halves' grid is selected (the second copy starts only then).
    virtual bool linhaEscolhida() const = 0;

protected:
    ~TContextoFolha() = default;
};

} // namespace zorla

#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace zorla {

class Connection;
class DataSet;
class DBCheckBox;
class DBDateTimeEdit;
class DBEdit;
class TLampada;

// The pH sheet's header ("pnlCabecalho"): the chamber opening's fields, bound to the list's
// current row (line, slaughter date, chamber, closing and opening, collection, the quality
// inspector and maturation), and the device lamps under them. A typed inspector code brings the
// inspector's name.
class TCabecalhoFolha : public QWidget
{
    Q_OBJECT
public:
    TCabecalhoFolha(DataSet &abertura, Connection &conexao, QWidget *parent);

    // A caption for a field, its buddy.
    static QLabel *rotulo(QWidget *pai, const QString &texto, QWidget *parceiro = nullptr);

    DBEdit *edtDescricaoLinha = nullptr;
    DBEdit *edtDataAbate = nullptr;
    DBEdit *edtCodigoCamara = nullptr;
    DBEdit *edtDescricaoCamara = nullptr;
    QToolButton *btnPesquisaCamara = nullptr;
    QLabel *lblCamara = nullptr;
    DBDateTimeEdit *edtDataFechamento = nullptr;
    DBEdit *edtSequenciaFechamento = nullptr;
    DBDateTimeEdit *edtDataAbertura = nullptr;
    DBEdit *edtSequenciaAbertura = nullptr;
    DBDateTimeEdit *edtDataInicioColeta = nullptr;
    DBDateTimeEdit *edtDataFimColeta = nullptr;
    DBEdit *edtCodigoEntidade = nullptr;
    DBEdit *edtNomeEntidade = nullptr;
    QToolButton *btnPesquisaInspetor = nullptr;
    DBCheckBox *chkMaturacao = nullptr;
    TLampada *ComLed3 = nullptr;
    QLabel *lblStatusLeitor = nullptr;
    TLampada *ComLedPH = nullptr;
    QLabel *lblStatusLeitorPH = nullptr;
    TLampada *ComLedBalanca = nullptr;
    QLabel *lblStatusBalanca = nullptr;
    TLampada *ComLedAntena = nullptr;
    QLabel *lblStatusAntena = nullptr;
};

} // namespace zorla

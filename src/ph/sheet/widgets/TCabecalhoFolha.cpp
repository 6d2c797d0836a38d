/*
 * Builds the header of the pH sheet: fields bound to one data set, two search buttons and four
 * device lamps with their captions. The constructor first creates and binds the widgets, then
 * places them in a grid of six columns, and last attaches the lookup of the inspector's name.
 * Values travel through the data set, so a name written there reaches its field by the binding.
 * The search buttons and lamps are only created and placed here; their behaviour is left to the
 * owner of the header.
 */
#include "ph/sheet/widgets/TCabecalhoFolha.h"

#include "ph/sheet/widgets/TLampada.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DatabaseRoutines.h"
#include "forms/widgets/DBCheckBox.h"
#include "forms/widgets/DBDateTimeEdit.h"
#include "forms/widgets/DBEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zorla {

// The label belongs to pai, which deletes it. The buddy is optional because a lamp's caption has
// no input field to lead to.
QLabel *TCabecalhoFolha::rotulo(QWidget *pai, const QString &texto, QWidget *parceiro)
{
    auto *l = new QLabel(texto, pai);
    if (parceiro)
        l->setBuddy(parceiro);
    return l;
}

// The data set and the connection are not owned, and callbacks set below go on using them after
// construction, so both must outlive the header.
TCabecalhoFolha::TCabecalhoFolha(DataSet &abertura, Connection &conexao, QWidget *parent)
    : QWidget(parent)
{
    DataSet *cab = &abertura;
    QWidget *cabecalho = this;
    setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cabecalho);
    g->setContentsMargins(0, 0, 0, 0);
    // Local helper for the bound text fields, so that name, field and read-only state are set the
    // same way for each. It is used only during construction, which makes capturing the locals by
    // reference sound.
    auto dbEdit = [&](const QString &nome, const QString &campo, bool somenteLeitura) {
        auto *e = new DBEdit(cabecalho);
        e->setObjectName(nome);
        e->setDataSource(cab, campo);
        e->setSomenteLeitura(somenteLeitura);
        return e;
    };
    auto dbData = [&](const QString &nome, const QString &campo) {
        auto *e = new DBDateTimeEdit(DBDateTimeEdit::Tipo::DataHora, cabecalho);
        e->setObjectName(nome);
        e->setDataSource(cab, campo);
        // The current time comes from the database server, so stations whose clocks differ still
        // record times on one scale. The lambda outlives the constructor, but conexao refers to
        // the caller's object and not to a local.
        e->agora = [&conexao] { return obterDataHoraServidor(&conexao); };
        return e;
    };
    // Qt takes the default Tab order from the order of creation, so moving these lines changes how
    // the operator steps through the header, even though the grid below fixes the positions. The
    // fields also have to exist before the labels that take them as buddies.
    edtDescricaoLinha = dbEdit(QStringLiteral("edtDescricaoLinha"), QStringLiteral("DESCRICAO_LINHA"), true);
    edtDataAbate = dbEdit(QStringLiteral("edtDataAbate"), QStringLiteral("DATA_ABATE"), true);
    edtCodigoCamara = dbEdit(QStringLiteral("edtCodigoCamara"), QStringLiteral("CODIGO_CAMARA"), false);
    // Read-only because it describes the code typed beside it; edtNomeEntidade stands in the same
    // relation to edtCodigoEntidade.
    edtDescricaoCamara = dbEdit(QStringLiteral("edtDescricaoCamara"), QStringLiteral("DESCRICAO_CAMARA"), true);
    btnPesquisaCamara = new QToolButton(cabecalho);
    btnPesquisaCamara->setObjectName(QStringLiteral("btnPesquisaCamara"));
    btnPesquisaCamara->setText(QStringLiteral("..."));
    edtDataFechamento = dbData(QStringLiteral("edtDataFechamento"), QStringLiteral("DATA_FECHAMENTO_CAMARA"));
    edtSequenciaFechamento = dbEdit(QStringLiteral("edtSequenciaFechamento"), QStringLiteral("SEQUENCIA_FECHAMENTO"), false);
    edtDataAbertura = dbData(QStringLiteral("edtDataAbertura"), QStringLiteral("DATA_ABERTURA_CAMARA"));
    edtSequenciaAbertura = dbEdit(QStringLiteral("edtSequenciaAbertura"), QStringLiteral("SEQUENCIA_ABERTURA"), false);
    edtDataInicioColeta = dbData(QStringLiteral("edtDataInicioColeta"), QStringLiteral("DATA_INICIO_COLETA"));
    edtDataFimColeta = dbData(QStringLiteral("edtDataFimColeta"), QStringLiteral("DATA_FIM_COLETA"));
    edtCodigoEntidade = dbEdit(QStringLiteral("edtCodigoEntidade"), QStringLiteral("CODIGO_ENTIDADE"), false);
    edtNomeEntidade = dbEdit(QStringLiteral("edtNomeEntidade"), QStringLiteral("NOME_ENTIDADE"), true);
    btnPesquisaInspetor = new QToolButton(cabecalho);
    btnPesquisaInspetor->setObjectName(QStringLiteral("btnPesquisaInspetor"));
    btnPesquisaInspetor->setText(QStringLiteral("..."));
    chkMaturacao = new DBCheckBox(tr("Maturação"), cabecalho);
    chkMaturacao->setObjectName(QStringLiteral("chkMaturacao"));
    // The two stored values are given before the field is bound, so the box can already translate
    // the field's content when it is attached.
    chkMaturacao->ValueChecked = QStringLiteral("1");
    chkMaturacao->ValueUnchecked = QStringLiteral("0");
    chkMaturacao->setDataSource(cab, QStringLiteral("MATURACAO"));
    // Each lamp is paired with a caption that is kept in a member and given an object name, so its
    // text can be reached later. Most field labels below are created in place and not kept.
    ComLed3 = new TLampada(QStringLiteral("ComLed3"), cabecalho);
    lblStatusLeitor = rotulo(cabecalho, tr("Status Conexão Leitor Código Barra"));
    lblStatusLeitor->setObjectName(QStringLiteral("lblStatusLeitor"));
    ComLedPH = new TLampada(QStringLiteral("ComLedPH"), cabecalho);
    lblStatusLeitorPH = rotulo(cabecalho, tr("Status Conexão Leitor PH"));
    lblStatusLeitorPH->setObjectName(QStringLiteral("lblStatusLeitorPH"));
    ComLedBalanca = new TLampada(QStringLiteral("ComLedBalanca"), cabecalho);
    lblStatusBalanca = rotulo(cabecalho, tr("Status Conexão Balança"));
    lblStatusBalanca->setObjectName(QStringLiteral("lblStatusBalanca"));
    ComLedAntena = new TLampada(QStringLiteral("ComLedAntena"), cabecalho);
    lblStatusAntena = rotulo(cabecalho, tr("Status Conexão Antena RFID"));
    lblStatusAntena->setObjectName(QStringLiteral("lblStatusAntena"));

    g->addWidget(rotulo(cabecalho, tr("Linha de Produção"), edtDescricaoLinha), 0, 0);
    // The last two numbers are row span and column span: 1 and 3 from column 1 cover columns 1 to
    // 3, so the next label starts at column 4. A changed span has to leave room for the rest of
    // its row.
    g->addWidget(edtDescricaoLinha, 0, 1, 1, 3);
    g->addWidget(rotulo(cabecalho, tr("Data Abate"), edtDataAbate), 0, 4);
    g->addWidget(edtDataAbate, 0, 5);
    // Unlike the other field labels, this one is kept in a member, so it can still be reached once
    // the header is built.
    lblCamara = rotulo(cabecalho, tr("Câmara"), edtCodigoCamara);
    g->addWidget(lblCamara, 1, 0);
    g->addWidget(edtCodigoCamara, 1, 1);
    g->addWidget(btnPesquisaCamara, 1, 2);
    // The button takes column 2, so the description runs over columns 3 to 5 and ends level with
    // the fields above and below.
    g->addWidget(edtDescricaoCamara, 1, 3, 1, 3);
    g->addWidget(rotulo(cabecalho, tr("Data/Hora Fechamento"), edtDataFechamento), 2, 0);
    g->addWidget(edtDataFechamento, 2, 1, 1, 3);
    g->addWidget(rotulo(cabecalho, tr("Sequência Fechamento"), edtSequenciaFechamento), 2, 4);
    g->addWidget(edtSequenciaFechamento, 2, 5);
    g->addWidget(rotulo(cabecalho, tr("Data/Hora Abertura"), edtDataAbertura), 3, 0);
    g->addWidget(edtDataAbertura, 3, 1, 1, 3);
    g->addWidget(rotulo(cabecalho, tr("Sequência Abertura"), edtSequenciaAbertura), 3, 4);
    g->addWidget(edtSequenciaAbertura, 3, 5);
    g->addWidget(rotulo(cabecalho, tr("Data Início Coleta"), edtDataInicioColeta), 4, 0);
    g->addWidget(edtDataInicioColeta, 4, 1, 1, 3);
    g->addWidget(rotulo(cabecalho, tr("Data Final Coleta"), edtDataFimColeta), 4, 4);
    g->addWidget(edtDataFimColeta, 4, 5);
    g->addWidget(rotulo(cabecalho, tr("Inspetor de Qualidade"), edtCodigoEntidade), 5, 0);
    g->addWidget(edtCodigoEntidade, 5, 1);
    g->addWidget(btnPesquisaInspetor, 5, 2);
    // Spans columns 3 and 4 only, which leaves column 5 of this row to the check box.
    g->addWidget(edtNomeEntidade, 5, 3, 1, 2);
    g->addWidget(chkMaturacao, 5, 5);
    // The lamps get a row layout of their own, so that their widths do not follow the grid's
    // columns. The stretch at the end takes up the spare width and keeps each lamp next to its
    // caption.
    auto *leds = new QHBoxLayout;
    leds->addWidget(ComLed3);
    leds->addWidget(lblStatusLeitor);
    leds->addSpacing(16);
    leds->addWidget(ComLedPH);
    leds->addWidget(lblStatusLeitorPH);
    leds->addSpacing(16);
    leds->addWidget(ComLedBalanca);
    leds->addWidget(lblStatusBalanca);
    leds->addSpacing(16);
    leds->addWidget(ComLedAntena);
    leds->addWidget(lblStatusAntena);
    leds->addStretch(1);
    // Spans all six columns, 0 to 5. Adding the layout to the grid also hands over its ownership.
    g->addLayout(leds, 6, 0, 1, 6);

    // The inspector typed by code: the name is the ERP's.
    edtCodigoEntidade->onExit = [cab, &conexao](QWidget *) {
        // cab is captured by value because the local pointer ends with the constructor, while the
        // data set it points to lives on.
        DataSet &h = *cab;
        const QVariant codigo = h.value(QStringLiteral("CODIGO_ENTIDADE"));
        // Null and empty text both count as no code: no lookup is made and NOME_ENTIDADE stays as
        // it is. Otherwise the name is looked up by the code and written to the data set, not to
        // the widget.
        if (!codigo.isNull() && !codigo.toString().isEmpty())
            h.setValue(QStringLiteral("NOME_ENTIDADE"),
                       buscarValor(QStringLiteral("ZORLA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                   QStringLiteral("CODIGO_ENTIDADE"), codigo, QString(), &conexao));
    };
}

} // namespace zorla

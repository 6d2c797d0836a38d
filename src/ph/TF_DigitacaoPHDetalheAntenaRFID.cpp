/*
 * Lets the user pick an RFID antenna from a list held by the shared TEscolhaBalanca object, which
 * also keeps the chosen key as text. executar() is the way in: it runs the dialog modally and
 * compares the key before and after. The constructor fills the combo, showEvent() selects the
 * stored antenna, cmbAntenasCloseUp() copies a pick into the shared object straight away, and
 * gravar() writes the key to the INI file on the first closing path that reaches it.
 */
#include "TF_DigitacaoPHDetalheAntenaRFID.h"

#include "TCapturaPesagem.h"
#include "TEscolhaBalanca.h"
#include "TF_DigitacaoPHDetalhe.h"
#include "TIdentificacaoRfid.h"

#include "db/DataSet.h"
#include "devices/IniFile.h"
#include "errors/Guard.h"
#include "forms/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zorla {

void TF_DigitacaoPHDetalheAntenaRFID::executar(TF_DigitacaoPHDetalhe &folha)
{
    if (!folha.captura().pesagemAberta()) {
        Dialogs::warning(QStringLiteral("É Necessário Abrir a Pesagem!"));
        return;
    }
    TEscolhaBalanca &escolha = folha.escolhaBalanca();
    // A copy, because the dialog changes escolha.antenaRFID in place and the old key is needed for
    // the comparison below.
    const QString anterior = escolha.antenaRFID;
    {
        TF_DigitacaoPHDetalheAntenaRFID dialogo(escolha, &folha);
        dialogo.exec();
    }
    if (escolha.antenaRFID != anterior)
        folha.rfid().antenaAlterada();
}

TF_DigitacaoPHDetalheAntenaRFID::TF_DigitacaoPHDetalheAntenaRFID(TEscolhaBalanca &escolha, QWidget *parent)
    : TF_Single_Form5(parent), m_escolha(escolha)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheAntenaRFID"));
    setWindowTitle(tr("Configuração Antena RFID "));
    auto *l = new QVBoxLayout(Panel_Client);
    grpAntena = new QGroupBox(tr("Antena"), Panel_Client);
    grpAntena->setObjectName(QStringLiteral("grpAntena"));
    auto *g = new QVBoxLayout(grpAntena);
    cmbAntenas = new QComboBox(grpAntena);
    cmbAntenas->setObjectName(QStringLiteral("cmbAntenas"));
    g->addWidget(cmbAntenas);
    l->addWidget(grpAntena);
    l->addStretch(1);
    resize(380, 150);

    DataSet &lista = m_escolha.antenas();
    if (lista.isActive()) {
        const int chave = lista.fieldByName(QStringLiteral("ID_ANTENA_RFID")).index();
        const int nome = lista.fieldByName(QStringLiteral("DESCRICAO")).index();
        for (int i = 0; i < lista.recordCount(); ++i)
            cmbAntenas->addItem(lista.valueAt(i, nome).toString(), lista.valueAt(i, chave));
    }
    // activated() answers only to the user, so the setCurrentIndex() in showEvent() does not come
    // back here as a pick.
    connectGuarded(cmbAntenas, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbAntenasCloseUp(); });
}

void TF_DigitacaoPHDetalheAntenaRFID::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    if (event->spontaneous())
        return;
    guarded([this] {
        bool ok = false;
        // An empty or non-numeric key leaves ok false, and the combo then stays on the entry it
        // has.
        const qlonglong chave = m_escolha.antenaRFID.toLongLong(&ok);
        DataSet &lista = m_escolha.antenas();
        if (ok && lista.isActive())
            lista.locate(QStringLiteral("ID_ANTENA_RFID"), chave);
        const int i = ok ? cmbAntenas->findData(chave) : -1;
        if (i >= 0)
            cmbAntenas->setCurrentIndex(i);
    });
}

void TF_DigitacaoPHDetalheAntenaRFID::cmbAntenasCloseUp()
{
    const QVariant chave = cmbAntenas->currentData();
    DataSet &lista = m_escolha.antenas();
    // The pick counts only if the list can be moved to it; otherwise the former antenna stays.
    if (!chave.isValid() || !lista.isActive() || !lista.locate(QStringLiteral("ID_ANTENA_RFID"), chave.toLongLong()))
        return;
    m_escolha.antenaRFID = QString::number(lista.value(QStringLiteral("ID_ANTENA_RFID")).toLongLong());
}

void TF_DigitacaoPHDetalheAntenaRFID::gravar()
{
    if (m_gravado)
        return;
    // Set before the write: closeEvent() and done() both come here, and one closing may pass
    // through both.
    m_gravado = true;
    guarded([this] {
        IniFile ini(TEscolhaBalanca::caminhoArquivo());
        ini.writeString(TEscolhaBalanca::secao(), QStringLiteral("ANTENARFID"), m_escolha.antenaRFID);
        ini.save();
    });
}

void TF_DigitacaoPHDetalheAntenaRFID::closeEvent(QCloseEvent *event)
{
    gravar();
    TF_Single_Form5::closeEvent(event);
}

void TF_DigitacaoPHDetalheAntenaRFID::done(int r)
{
    gravar();
    TF_Single_Form5::done(r);
}

} // namespace zorla

/*
 * Lets the operator pick the RFID antenna and restarts the sheet's tag reading when the pick
 * differs from before. The key shown, chosen and saved is the text in the shared TEscolhaBalanca,
 * and the base dialog works through the three overrides below. The antenna list is shared too, and
 * its current row matters: TIdentificacaoRfid takes the antenna from that row when it starts.
 */
#include "ph/rfid/TF_DigitacaoPHDetalheAntenaRFID.h"

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TEscolhaBalanca.h"
#include "ph/sheet/TContextoFolha.h"
#include "ph/rfid/TIdentificacaoRfid.h"

#include "db/DataSet.h"
#include "devices/IniFile.h"
#include "dialogs/Dialogs.h"

#include <QComboBox>

namespace zorla {

void TF_DigitacaoPHDetalheAntenaRFID::executar(TContextoFolha &folha)
{
    if (!folha.captura().pesagemAberta()) {
        Dialogs::warning(tr("É Necessário Abrir a Pesagem!"));

        return;
    }
    TEscolhaBalanca &escolha = folha.escolhaBalanca();
    const QString anterior = escolha.antenaRFID;
    {
        // The inner block destroys the dialog before the antenna line is reopened; an unchanged
        // key leaves the running line and the last tag alone.
        TF_DigitacaoPHDetalheAntenaRFID dialogo(escolha, folha.janela());
        dialogo.exec();
    }
    if (escolha.antenaRFID != anterior)
        folha.rfid().antenaAlterada();
}

TF_DigitacaoPHDetalheAntenaRFID::TF_DigitacaoPHDetalheAntenaRFID(TEscolhaBalanca &escolha, QWidget *parent)
    : TF_EscolhaDispositivo(escolha, escolha.antenas(), QStringLiteral("ID_ANTENA_RFID"), QStringLiteral("DESCRICAO"),
                            tr("Antena"), QStringLiteral("grpAntena"), QStringLiteral("cmbAntenas"), parent)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheAntenaRFID"));
    setWindowTitle(tr("Configuração Antena RFID "));
    grpAntena = m_grupo;
    cmbAntenas = m_lista;
}

// A stored key that is not a number, such as an empty text, leaves the list row and the drop-down
// as they are.
void TF_DigitacaoPHDetalheAntenaRFID::mostrarEscolha()
{
    bool ok = false;
    const qlonglong chave = m_escolha.antenaRFID.toLongLong(&ok);
    DataSet &lista = m_escolha.antenas();
    if (ok && lista.isActive())
        lista.locate(QStringLiteral("ID_ANTENA_RFID"), chave);
    const int i = ok ? cmbAntenas->findData(chave) : -1;
    if (i >= 0)
        cmbAntenas->setCurrentIndex(i);
}

// A key the list does not hold leaves the previous choice standing; a successful locate also moves
// the shared list to the chosen row.
void TF_DigitacaoPHDetalheAntenaRFID::escolher(const QVariant &chave)
{
    DataSet &lista = m_escolha.antenas();
    if (!lista.isActive() || !lista.locate(QStringLiteral("ID_ANTENA_RFID"), chave.toLongLong()))
        return;
    m_escolha.antenaRFID = QString::number(lista.value(QStringLiteral("ID_ANTENA_RFID")).toLongLong());
}

void TF_DigitacaoPHDetalheAntenaRFID::gravarEscolha()
{
    IniFile ini(TEscolhaBalanca::caminhoArquivo());
    ini.writeString(TEscolhaBalanca::secao(), QStringLiteral("ANTENARFID"), m_escolha.antenaRFID);
    ini.save();
}

} // namespace zorla

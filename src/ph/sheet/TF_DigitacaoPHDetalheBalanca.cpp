/*
 * Binds the generic device dialog to the scale list. The base builds the drop-down and decides
 * when the overrides run, while the scale in use lives in the shared TEscolhaBalanca, not in the
 * widgets.
 */
#include "ph/sheet/TF_DigitacaoPHDetalheBalanca.h"

#include "ph/sheet/TEscolhaBalanca.h"

#include <QComboBox>

namespace zorla {

TF_DigitacaoPHDetalheBalanca::TF_DigitacaoPHDetalheBalanca(TEscolhaBalanca &escolha, QWidget *parent)
    : TF_EscolhaDispositivo(escolha, escolha.balancas(), QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"),
                            QStringLiteral("NOME_MODELO_BALANCA"), tr("Balança"), QStringLiteral("grpBalanca"),
                            QStringLiteral("cmbBalancas"), parent)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheBalanca"));
    setWindowTitle(tr("Configuração Balança"));
    grpBalanca = m_grupo;
    cmbBalancas = m_lista;
}

void TF_DigitacaoPHDetalheBalanca::mostrarEscolha()
{
    m_escolha.escolher(m_escolha.balanca);
    // findData gives -1 when the current scale is not listed; the drop-down then keeps the entry
    // it had.
    const int i = cmbBalancas->findData(m_escolha.itemAtual());
    if (i >= 0)
        cmbBalancas->setCurrentIndex(i);
}

void TF_DigitacaoPHDetalheBalanca::escolher(const QVariant &chave)
{
    m_escolha.escolher(QString::number(chave.toLongLong()));
    // Taken from itemAtual rather than from chave, so balanca holds the item m_escolha settled on.
    m_escolha.balanca = QString::number(m_escolha.itemAtual());
}

void TF_DigitacaoPHDetalheBalanca::gravarEscolha()
{
    m_escolha.gravarBalanca();
}

} // namespace zorla

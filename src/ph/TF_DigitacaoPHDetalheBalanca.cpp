/*
 * Lets the user pick a scale from the list of the shared TEscolhaBalanca object and leaves the
 * choice in its balanca field. The constructor fills the combo, showEvent() selects the current
 * item, and a pick goes through escolher() before the key is kept. Closing by either path calls
 * gravar(), which has the shared object store the choice once per dialog.
 */
#include "TF_DigitacaoPHDetalheBalanca.h"

#include "TEscolhaBalanca.h"

#include "db/DataSet.h"
#include "errors/Guard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zorla {

TF_DigitacaoPHDetalheBalanca::TF_DigitacaoPHDetalheBalanca(TEscolhaBalanca &escolha, QWidget *parent)
    : TF_Single_Form5(parent), m_escolha(escolha)
{
    setObjectName(QStringLiteral("F_DigitacaoPHDetalheBalanca"));
    setWindowTitle(tr("Configuração Balança"));
    auto *l = new QVBoxLayout(Panel_Client);
    grpBalanca = new QGroupBox(tr("Balança"), Panel_Client);
    grpBalanca->setObjectName(QStringLiteral("grpBalanca"));
    auto *g = new QVBoxLayout(grpBalanca);
    cmbBalancas = new QComboBox(grpBalanca);
    cmbBalancas->setObjectName(QStringLiteral("cmbBalancas"));
    g->addWidget(cmbBalancas);
    l->addWidget(grpBalanca);
    l->addStretch(1);
    resize(380, 150);

    DataSet &lista = m_escolha.balancas();
    if (lista.isActive()) {
        const int chave = lista.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).index();
        const int nome = lista.fieldByName(QStringLiteral("NOME_MODELO_BALANCA")).index();
        for (int i = 0; i < lista.recordCount(); ++i)
            cmbBalancas->addItem(lista.valueAt(i, nome).toString(), lista.valueAt(i, chave));
    }
    connectGuarded(cmbBalancas, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbBalancasCloseUp(); });
}

void TF_DigitacaoPHDetalheBalanca::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    if (event->spontaneous())
        return;
    guarded([this] {
        // The stored key is applied first and the combo is then matched to itemAtual(), so it
        // shows the item the shared object settled on.
        m_escolha.escolher(m_escolha.balanca);
        const int i = cmbBalancas->findData(m_escolha.itemAtual());
        if (i >= 0)
            cmbBalancas->setCurrentIndex(i);
    });
}

void TF_DigitacaoPHDetalheBalanca::cmbBalancasCloseUp()
{
    const QVariant chave = cmbBalancas->currentData();
    if (!chave.isValid())
        return;
    m_escolha.escolher(QString::number(chave.toLongLong()));
    // Read back from itemAtual() and not from the combo, so the key kept is that of the item now
    // in force.
    m_escolha.balanca = QString::number(m_escolha.itemAtual());
}

void TF_DigitacaoPHDetalheBalanca::gravar()
{
    if (m_gravado)
        return;
    // Set before the write, so the second of the two closing paths does not store again.
    m_gravado = true;
    guarded([this] { m_escolha.gravarBalanca(); });
}

void TF_DigitacaoPHDetalheBalanca::closeEvent(QCloseEvent *event)
{
    gravar();
    TF_Single_Form5::closeEvent(event);
}

void TF_DigitacaoPHDetalheBalanca::done(int r)
{
    gravar();
    TF_Single_Form5::done(r);
}

} // namespace zorla

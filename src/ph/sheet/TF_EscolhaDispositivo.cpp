/*
 * Fills a drop-down from a dataset once, at construction, and turns dialog events into calls that
 * subclasses implement. Showing leads to mostrarEscolha, a pick goes through listaFechada to
 * escolher, and closing reaches gravarEscolha through gravar.
 */
#include "ph/sheet/TF_EscolhaDispositivo.h"

#include "db/DataSet.h"
#include "errors/Guard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zorla {

TF_EscolhaDispositivo::TF_EscolhaDispositivo(TEscolhaBalanca &escolha, DataSet &lista, const QString &campoChave,
                                             const QString &campoNome, const QString &grupo,
                                             const QString &nomeGrupo, const QString &nomeLista, QWidget *parent)
    : TF_Single_Form5(parent), m_escolha(escolha)
{
    auto *l = new QVBoxLayout(Panel_Client);
    m_grupo = new QGroupBox(grupo, Panel_Client);
    m_grupo->setObjectName(nomeGrupo);
    auto *g = new QVBoxLayout(m_grupo);
    m_lista = new QComboBox(m_grupo);
    m_lista->setObjectName(nomeLista);
    g->addWidget(m_lista);
    l->addWidget(m_grupo);
    l->addStretch(1);
    resize(380, 150);

    // With a closed list the drop-down stays empty, and listaFechada then finds no key to pass on.
    if (lista.isActive()) {
        const int chave = lista.fieldByName(campoChave).index();
        const int nome = lista.fieldByName(campoNome).index();
        for (int i = 0; i < lista.recordCount(); ++i)
            m_lista->addItem(lista.valueAt(i, nome).toString(), lista.valueAt(i, chave));
    }
    // activated fires only on user interaction, so a setCurrentIndex made in mostrarEscolha does
    // not come back as a pick.
    connectGuarded(m_lista, qOverload<int>(&QComboBox::activated), this, [this](int) { listaFechada(); });
}

void TF_EscolhaDispositivo::listaFechada()
{
    const QVariant chave = m_lista->currentData();
    if (chave.isValid())
        escolher(chave);
}

void TF_EscolhaDispositivo::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing; reloading
    // then is needless.
    if (event->spontaneous())
        return;
    guarded([this] { mostrarEscolha(); });
}

void TF_EscolhaDispositivo::gravar()
{
    if (m_gravado)
        return;
    // Set before writing, since closeEvent and done may both run for one closing; a failed write
    // is not repeated by the second.
    m_gravado = true;
    guarded([this] { gravarEscolha(); });
}

void TF_EscolhaDispositivo::closeEvent(QCloseEvent *event)
{
    gravar();
    TF_Single_Form5::closeEvent(event);
}

void TF_EscolhaDispositivo::done(int r)
{
    gravar();
    TF_Single_Form5::done(r);
}

} // namespace zorla

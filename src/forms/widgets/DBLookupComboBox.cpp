/*
 * Fills a combo with one entry per row of a list dataset, the list field as its text and the key
 * field as its item data, and keeps it in step with the bound field. Picking an entry writes its
 * key at once; leaving the combo goes through sair, which writes only a choice still pending and
 * then runs the exit rule.
 */
#include "forms/widgets/DBLookupComboBox.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "errors/Guard.h"

#include <QFocusEvent>

namespace zorla {

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent)
    , DataAwareControl(this)
{
    // activated fires for a choice made by the user, not for setCurrentIndex, so refilling the
    // list or reading the field does not count as a change.
    connect(this, &QComboBox::activated, this, [this] {
        m_alteradoPeloUsuario = true;
        guarded([this] { gravarCampo(); });
    });
}

void DBLookupComboBox::setListSource(DataSet *listSource, const QString &keyField, const QString &listField)
{
    m_lista = listSource;
    m_keyField = keyField;
    m_listField = listField;
    // Refilling leaves the combo with no entry selected, so lerCampo must follow to find the
    // field's key in the new rows.
    connect(listSource, &DataSet::reset, this, [this] { guarded([this] { carregarLista(); lerCampo(); }); });
    carregarLista();
    lerCampo();
}

void DBLookupComboBox::carregarLista()
{
    m_lendo = true;
    clear();
    if (m_lista && m_lista->isActive()) {
        Field *k = m_lista->findField(m_keyField);
        Field *t = m_lista->findField(m_listField);
        if (k && t)
            for (int r = 0; r < m_lista->recordCount(); ++r)
                addItem(m_lista->valueAt(r, t->index()).toString(), m_lista->valueAt(r, k->index()));
    }
    setCurrentIndex(-1);
    m_lendo = false;
}

QVariant DBLookupComboBox::chave() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DBLookupComboBox::lerCampo()
{
    Field *f = field();
    m_lendo = true;
    int idx = -1;
    // Keys are compared as text, so a number 7 matches a key "7". A key absent from the list shows
    // blank and leaves the field's value as it is.
    if (f && !f->isNull())
        for (int i = 0; i < count(); ++i)
            if (itemData(i).toString() == f->value().toString()) {
                idx = i;
                break;
            }
    setCurrentIndex(idx);
    setEnabled(!(f && f->isReadOnly()));
    m_lendo = false;
    m_alteradoPeloUsuario = false;
}

void DBLookupComboBox::gravarCampo()
{
    Field *f = field();
    if (!f || !m_alteradoPeloUsuario)
        return;
    m_alteradoPeloUsuario = false;
    const QVariant k = chave();
    if (k.isNull() ? f->isNull() : (!f->isNull() && f->value().toString() == k.toString()))
        return;
    f->setValue(k);
}

void DBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    sair(event->reason());
}

} // namespace zorla

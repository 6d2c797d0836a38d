#pragma once

#include "forms/widgets/DataAwareControl.h"

#include <QComboBox>

namespace zorla {

class DataSet;

// Drop-down that shows a lookup list (listField of listSource's rows) and writes the chosen row's
// keyField into the bound field. The list dataset belongs to the screen; the combo re-reads it
// when it reopens.
class DBLookupComboBox : public QComboBox, public DataAwareControl
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setListSource(DataSet *listSource, const QString &keyField, const QString &listField);
    void carregarLista();

    // Key of the shown entry (null when none).
    QVariant chave() const;

    void gravarCampo() override;
    void lerCampo() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    DataSet *m_lista = nullptr;
    QString m_keyField;
    QString m_listField;
};

} // namespace zorla

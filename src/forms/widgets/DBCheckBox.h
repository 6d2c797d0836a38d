#pragma once

#include "forms/widgets/DataAwareControl.h"

#include <QCheckBox>
#include <QVariant>

namespace zorla {

// Check box bound to a field that holds one of two values (1/0, 'S'/'N'); any other value shows
// unchecked. Toggling writes the field at once.
class DBCheckBox : public QCheckBox, public DataAwareControl
{
    Q_OBJECT
public:
    explicit DBCheckBox(const QString &text = QString(), QWidget *parent = nullptr);

    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;

    void gravarCampo() override;
    void lerCampo() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace zorla

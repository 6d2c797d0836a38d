#pragma once

#include "forms/widgets/DataAwareControl.h"

#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;
class QToolButton;

namespace zorla {

// Date or date-time field editor with a "clear" button (the field becomes null) and a "now"
// button (the station's current date and time). The buttons take no focus, so pressing them is
// not leaving the control. A null value shows blank.
class DBDateTimeEdit : public QWidget, public DataAwareControl
{
    Q_OBJECT
public:
    enum class Tipo { Data, DataHora };

    explicit DBDateTimeEdit(Tipo tipo = Tipo::DataHora, QWidget *parent = nullptr);

    QDateTimeEdit *editor() const { return m_editor; }
    QToolButton *botaoLimpar() const { return m_limpar; }
    QToolButton *botaoAgora() const { return m_agora; }

    // Null when blank.
    QDateTime valor() const;
    void setValor(const QDateTime &valor);

    // Where "now" comes from (tests fix it); the local clock by default.
    std::function<QDateTime()> agora;

    void gravarCampo() override;
    void lerCampo() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Tipo m_tipo;
    QDateTimeEdit *m_editor;
    QToolButton *m_limpar;
    QToolButton *m_agora;
};

} // namespace zorla

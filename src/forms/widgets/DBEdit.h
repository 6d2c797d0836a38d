#pragma once

#include "forms/widgets/DataAwareControl.h"

#include <QLineEdit>

namespace zorla {

// Text edit bound to a field. Shows the field's text (asString); leaving it writes the text back
// (an empty text is null) and runs the exit rule. Upper/lower case as the field's screen wants.
class DBEdit : public QLineEdit, public DataAwareControl
{
    Q_OBJECT
public:
    enum class Caixa { Normal, Maiusculas, Minusculas };

    explicit DBEdit(QWidget *parent = nullptr);

    void setCaixa(Caixa caixa) { m_caixa = caixa; }
    // Read-only on its screen whatever its field allows (a value shown beside the one typed):
    // reading the field again does not make it editable.
    void setSomenteLeitura(bool sim);
    Caixa caixa() const { return m_caixa; }

    void gravarCampo() override;
    void lerCampo() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Caixa m_caixa = Caixa::Normal;
    bool m_somenteLeitura = false;
};

} // namespace zorla

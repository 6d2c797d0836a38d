#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zorla {

class PreviaTeclado;

// OK / Cancel dialog. OK takes the focus off the focused control first, so an edit in progress
// reaches its field (a control that refuses to let go keeps the dialog open); Cancel always
// closes. Descendants put their controls into Panel_Client.
class TFilter5 : public QDialog
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QWidget *Panel_Client = nullptr;
    QWidget *Panel_Botoes = nullptr;
    QPushButton *SpeedButton2 = nullptr; // "&OK"
    QPushButton *SpeedButton1 = nullptr; // "&Cancela"

    virtual void OKClick();
    virtual void CancelaClick();

protected:
    virtual bool previaTecla(QKeyEvent *event, QWidget *target);
    void setPreviaTeclado(bool ligada) { m_previaLigada = ligada; }

private:
    PreviaTeclado *m_previa;
    bool m_previaLigada = true;
};

} // namespace zorla

#pragma once

#include <QDialog>

class QFrame;
class QToolButton;
class QVBoxLayout;

namespace zorla {

class BarraFerramentas;

// Fixed-border window centred on the screen with the white tool bar strip. No behaviour of its
// own; descendants put their controls into Panel_Client.
class TF_Global_Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    QWidget *Panel_ToolBar = nullptr;
    QWidget *Panel_TopToolBar = nullptr;
    QWidget *ToolBar1 = nullptr;
    QFrame *Bevel_Panel = nullptr;
    QWidget *Panel_Client = nullptr;

    BarraFerramentas &barra() { return *m_barra; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    BarraFerramentas *m_barra;
};

} // namespace zorla

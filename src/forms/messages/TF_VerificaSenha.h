#pragma once

#include "forms/templates/TFilter5.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace zorla {

class Connection;

// Proves a user and password (a supervisor's permission) by opening a real second database
// session with them on the server and database of the module's connection. The caller shows
// it modally and reads Conectou. The password is used only for that attempt: never kept,
// logged or shown.
class TF_VerificaSenha : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);
    ~TF_VerificaSenha() override;

    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr; // "Digite o nome do usuário e a senha"
    QLineEdit *Usuario = nullptr;
    QLineEdit *Senha = nullptr;

    bool Conectou = false;
    bool encerra_item = false;

    // The second session while it is connected (until the window is freed).
    Connection &Database_Login() { return *m_login; }

    void OKClick() override;
    void CancelaClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Connection> m_login;
};

} // namespace zorla

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace hostshell {

// Operator login: user and password for the shell's session. The password lives only in the
// edit field and in the settings copy handed to the session, which clears it after connecting.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LoginDialog(const QString &target, const QString &user, QWidget *parent = nullptr);

    QString user() const;
    QString password() const;
    void setError(const QString &message);

private:
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLabel *m_error;
};

} // namespace hostshell

#include "forms/messages/TF_VerificaSenha.h"

#include "db/Connection.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace zorla {

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : TFilter5(parent)
    , m_login(std::make_unique<Connection>())
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));
    setPreviaTeclado(false);

    Image1 = new QLabel(Panel_Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    Label3 = new QLabel(tr("Digite o nome do usuário e a senha"), Panel_Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    Usuario = new QLineEdit(Panel_Client);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(Panel_Client);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);

    auto *form = new QFormLayout;
    form->addRow(tr("Usuário"), Usuario);
    form->addRow(tr("Senha"), Senha);
    auto *direita = new QVBoxLayout;
    direita->addWidget(Label3);
    direita->addLayout(form);
    auto *h = new QHBoxLayout(Panel_Client);
    h->setContentsMargins(12, 12, 12, 8);
    h->addWidget(Image1, 0, Qt::AlignTop);
    h->addLayout(direita, 1);

    // The user box shows names in capitals (the role is the name in small letters). The password
    // is kept exactly as typed: the original's database ignored the case of passwords and its box
    // stored small letters; PostgreSQL's passwords are case-sensitive, so a forced case would lock
    // out every operator whose password has a capital.
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);
    resize(380, 170);
}

TF_VerificaSenha::~TF_VerificaSenha() = default;

bool TF_VerificaSenha::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        auto *edit = qobject_cast<QLineEdit *>(watched);
        const QString t = k->text();
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && edit) {
            if (edit == Usuario)
                Senha->setFocus(Qt::TabFocusReason);
            else
                guarded([this] { OKClick(); });
            return true;
        }
        if (edit == Usuario && !t.isEmpty() && t.at(0).isLetter()
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Usuario->insert(t.toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == Usuario) {
        Usuario->setText(Usuario->text().toUpper());
    }
    return TFilter5::eventFilter(watched, event);
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    if (event->spontaneous())
        return;
    guarded([this] { Usuario->setText(obterUsuarioBanco().toUpper()); });
    Conectou = false;
    Senha->setFocus(Qt::OtherFocusReason);
}

void TF_VerificaSenha::OKClick()
{
    try {
        Connection &modulo = Connection::named(Connection::defaultName());
        {
            Query q(modulo);
            q.setSql(QStringLiteral("SELECT /*PRG #4760*/ 1"));
            q.open();
        }
        m_login->close();
        // PostgreSQL folds unquoted role names to lower case as the ERP's users were upper case:
        // the name typed (shown in capitals) is the role's lower-case name.
        QByteArray conninfo = modulo.conninfoFor(Usuario->text().trimmed().toLower(), Senha->text());
        struct Apaga
        {
            QByteArray &b;
            ~Apaga() { b.fill('\0'); }
        } apaga{conninfo};
        m_login->open(conninfo);
    } catch (...) {
        // Wrong user or password, unknown server, lost connection: all end in the same message.
    }
    if (m_login->isConnected()) {
        Conectou = true;
        done(QDialog::Accepted);
        return;
    }
    Conectou = false;
    Dialogs::error(tr("Senha e usuário não combinam !"));
    Senha->setFocus(Qt::OtherFocusReason);
}

void TF_VerificaSenha::CancelaClick()
{
    Conectou = false;
    TFilter5::CancelaClick();
}

} // namespace zorla

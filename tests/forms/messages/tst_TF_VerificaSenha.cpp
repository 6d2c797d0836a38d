// The password confirmation against a real login role of the test cluster: the typed user and
// password open a second session, the password exactly as typed.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "dialogs/Dialogs.h"
#include "forms/messages/TF_VerificaSenha.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <libpq-fe.h>

using namespace zorla;

// The role is created once for the run, and each test builds its own dialog and logs in through
// digitar. The default connection is opened before a dialog exists; the session a dialog opens
// itself is read back through Database_Login().
class VerificaSenhaTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<Connection> conexao;
    // All in small letters, because the box shows it in capitals while PQuser must give back this
    // very spelling.
    QString papel;

    // The user's way in: the name typed in small letters into "Usuário", Enter, the password, Enter.
    void digitar(TF_VerificaSenha &senha, const QString &usuario, const QString &segredo)
    {
        // The box comes prefilled with the session's user, so it is emptied before the name is
        // typed.
        QTest::mouseClick(senha.Usuario, Qt::LeftButton);
        QTest::keyClick(senha.Usuario, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(senha.Usuario, Qt::Key_Delete);
        QTest::keyClicks(senha.Usuario, usuario);
        QTest::keyClick(senha.Usuario, Qt::Key_Return);
        // The next keys are sent straight to Senha and would arrive without focus too, so only
        // this check proves that Enter moved on. A failed QVERIFY leaves this helper, not the test
        // that called it.
        QVERIFY(senha.Senha->hasFocus());
        // Emptied first, so an earlier refused attempt cannot mix with the new one.
        QTest::keyClick(senha.Senha, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(senha.Senha, Qt::Key_Delete);
        QTest::keyClicks(senha.Senha, segredo);
        QTest::keyClick(senha.Senha, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        db = std::make_unique<test::TestDatabase>(QStringLiteral("verifica_senha"));
        conexao = std::make_unique<Connection>(Connection::defaultName());
        conexao->open(db->conninfo());
        // Login roles are cluster-wide: a name of this run only, dropped at the end. The password
        // has capitals, as an operator's may.
        papel = QStringLiteral("t_supervisor_%1").arg(QCoreApplication::applicationPid());
        // Process ids come round again, so a role left by an interrupted run is dropped before
        // this one is created.
        db->exec(QStringLiteral("drop role if exists %1; create role %1 login password 'Segredo7X'").arg(papel));
    }

    void cleanupTestCase()
    {
        // The role is dropped through db, so db goes last.
        conexao.reset();
        db->exec(QStringLiteral("drop role if exists %1").arg(papel));
        db.reset();
    }

    void init()
    {
        // Shown texts outlive a test; without this, the message of a refused row would be counted
        // in the next one.
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Dialogs::setPresenter(nullptr);
    }

    void passwordKeptAsTyped_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("conecta");
        QTest::newRow("the password with its capitals confirms") << "Segredo7X" << true;
        QTest::newRow("the same letters in small letters are refused") << "segredo7x" << false;
        QTest::newRow("the same letters in capitals are refused") << "SEGREDO7X" << false;
    }

    void passwordKeptAsTyped()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, conecta);
        TF_VerificaSenha senha;
        senha.show();
        QVERIFY(QTest::qWaitForWindowActive(&senha));
        // The dialog proposes the current user in capitals and waits in the password box.
        QCOMPARE(senha.Usuario->text(), db->scalar(QStringLiteral("select session_user")).toUpper());
        QVERIFY(senha.Senha->hasFocus());

        digitar(senha, papel, digitada);
        QCOMPARE(senha.Usuario->text(), papel.toUpper());
        QCOMPARE(senha.Conectou, conecta);
        // A confirmed password closes the dialog, a refused one leaves it open for another try.
        QCOMPARE(senha.isVisible(), !conecta);
        if (conecta) {
            QCOMPARE(senha.Senha->text(), digitada);
            // The name went up in capitals on screen, yet the session belongs to the role in small
            // letters.
            QCOMPARE(QString::fromUtf8(PQuser(senha.Database_Login().handle())), papel);
            QVERIFY(Dialogs::shownTexts().isEmpty());
        } else {
            QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
            QVERIFY(senha.Senha->hasFocus());
        }
    }

    void wrongPasswordTwiceThenRight()
    {
        TF_VerificaSenha senha;
        senha.show();
        QVERIFY(QTest::qWaitForWindowActive(&senha));
        for (int tentativa = 1; tentativa <= 2; ++tentativa) {
            digitar(senha, papel, QStringLiteral("errada"));
            // One more message per refusal: 1 after the first try, 2 after the second.
            QCOMPARE(Dialogs::shownTexts().size(), tentativa);
            QVERIFY(!senha.Conectou);
            QVERIFY(senha.isVisible());
            QVERIFY(senha.Senha->hasFocus());
        }
        digitar(senha, papel, QStringLiteral("Segredo7X"));
        QVERIFY(senha.Conectou);
        QVERIFY(!senha.isVisible());
        // Still the two refusals: the confirmed try adds no message.
        QCOMPARE(Dialogs::shownTexts().size(), 2);
    }
};

QTEST_MAIN(VerificaSenhaTest)
#include "tst_TF_VerificaSenha.moc"

// The OK / Cancel dialog template driven by mouse and keys: Cancel closes whatever the focused
// control thinks of its value.
#include "forms/templates/TFilter5.h"
#include "forms/widgets/TNumEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace zorla;

class TFilter5Test : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void cancelWithOutOfRangeEdit_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("click on Cancela") << "clique";
        QTest::newRow("Esc") << "esc";
    }

    // A break percentage of 95 where at most 90 is allowed: the edit refuses to let the focus go,
    // yet the user must be able to give up.
    void cancelWithOutOfRangeEdit()
    {
        QFETCH(QString, como);
        TFilter5 dlg;
        auto *quebra = new TNumEdit(dlg.Panel_Client);
        quebra->setObjectName(QStringLiteral("edtQuebra"));
        quebra->setMinValue(0);
        quebra->setMaxValue(90);
        auto *outro = new QLineEdit(dlg.Panel_Client);
        auto *l = new QVBoxLayout(dlg.Panel_Client);
        l->addWidget(quebra);
        l->addWidget(outro);
        QSignalSpy foraDaFaixa(quebra, &TNumEdit::outOfRange);

        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::mouseClick(quebra, Qt::LeftButton);
        QTRY_VERIFY(quebra->hasFocus());
        QTest::keyClicks(quebra, QStringLiteral("95"));
        // The edit really refuses: leaving it by Tab keeps the focus there.
        QTest::keyClick(quebra, Qt::Key_Tab);
        QVERIFY(quebra->hasFocus());
        QCOMPARE(foraDaFaixa.count(), 1);

        if (como == QLatin1String("clique"))
            QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
        else
            QTest::keyClick(quebra, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Giving up is not leaving the edit: no second complaint about the value.
        QCOMPARE(foraDaFaixa.count(), 1);
    }

    void okStillWaitsForAValidValue()
    {
        TFilter5 dlg;
        auto *quebra = new TNumEdit(dlg.Panel_Client);
        quebra->setMinValue(0);
        quebra->setMaxValue(90);
        (new QVBoxLayout(dlg.Panel_Client))->addWidget(quebra);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::mouseClick(quebra, Qt::LeftButton);
        QTest::keyClicks(quebra, QStringLiteral("95"));
        QTest::mouseClick(dlg.SpeedButton2, Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        QVERIFY(quebra->hasFocus());
        QTest::keyClicks(quebra, QStringLiteral("9")); // the refused text is selected: typing replaces it
        QTest::mouseClick(dlg.SpeedButton2, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(quebra->value(), 9.0);
    }
};

QTEST_MAIN(TFilter5Test)
#include "tst_TFilter5.moc"

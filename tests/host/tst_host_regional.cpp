// The module's language and formats on a workstation that speaks neither: the process runs with
// LANG=C (decimal point, English Qt), and the module, once the host hands its session over, shows
// Qt's own buttons in the module's language and numbers in the plant's formats; LibExit gives the
// process its own back.
#include "TestDatabase.h"
#include "dialogs/Dialogs.h"
#include "host/ModuleHost.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

using namespace zorla;
using zorla::test::TestDatabase;

namespace {

// The standard buttons' texts of a question box made now, outside the module's facade.
QPair<QString, QString> botoesDeUmaPerguntaQualquer()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
}

} // namespace

class HostRegionalTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    PGconn *m_conn = nullptr;

    // A hand-over row, written in the session the host is about to hand over (each session sees
    // only its own rows).
    void linhaBDE(const QString &nome, const QString &valor)
    {
        const QByteArray n = "*BDE*" + nome.toUtf8();
        const QByteArray v = valor.toUtf8();
        const char *valores[] = {n.constData(), v.constData()};
        PGresult *r = PQexecParams(m_conn,
                                   "insert into zorla.zorla_session (name, c_value, n_value) "
                                   "values ($1, $2, (select count(*) from zorla.zorla_session))",
                                   2, nullptr, valores, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QByteArray erro = PQresultErrorMessage(r);
        PQclear(r);
        QVERIFY2(ok, erro.constData());
    }

private slots:
    void initTestCase()
    {
        // The machine's own: what the test's main set up before the application existed.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(botoesDeUmaPerguntaQualquer().first, QStringLiteral("&Yes"));
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_conn = m_db->openRaw();
    }

    void cleanup()
    {
        ModuleHost::LibExit();
        PQfinish(m_conn);
        m_conn = nullptr;
        m_db.reset();
        // Nothing of the module stays in the process.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(botoesDeUmaPerguntaQualquer(), qMakePair(QStringLiteral("&Yes"), QStringLiteral("&No")));
    }

    // A question of the module, shown as the operator sees it: its buttons in the module's language.
    void botoesNoIdiomaDoModulo_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("sim");
        QTest::addColumn<QString>("nao");
        QTest::newRow("1 Portuguese") << QStringLiteral("1") << QStringLiteral("&Sim") << QStringLiteral("&Não");
        QTest::newRow("no language given: Portuguese") << QString() << QStringLiteral("&Sim") << QStringLiteral("&Não");
        QTest::newRow("2 Spanish") << QStringLiteral("2") << QStringLiteral("&Sí") << QStringLiteral("&No");
        QTest::newRow("3 English") << QStringLiteral("3") << QStringLiteral("&Yes") << QStringLiteral("&No");
    }
    void botoesNoIdiomaDoModulo()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, sim);
        QFETCH(QString, nao);
        if (!idioma.isNull())
            linhaBDE(QStringLiteral("LANGUAGE"), idioma);
        ModuleHost::DBSync(m_conn);
        Dialogs::clearNextAnswers();

        QString textoSim, textoNao;
        QObject contexto;
        QTimer::singleShot(0, &contexto, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            textoSim = box->button(QMessageBox::Yes)->text();
            textoNao = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        const auto resposta = Dialogs::confirm(QStringLiteral("Deseja gravar as alterações?"));
        QCOMPARE(resposta, Dialogs::Answer::No);
        QCOMPARE(textoSim, sim);
        QCOMPARE(textoNao, nao);
    }

    // pH and weight as the station shows them, whatever the workstation's locale: the plant's
    // formats, from the host's "LOCALE" or pt_BR.
    void formatosDaPlanta_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("ph");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("data");
        QTest::newRow("no setting: pt_BR") << QString() << QString() << QStringLiteral("6,85")
                                           << QStringLiteral("1250,500") << QStringLiteral("15/03/2026");
        QTest::newRow("Spanish-speaking operator, plant still pt_BR")
            << QStringLiteral("2") << QString() << QStringLiteral("6,85") << QStringLiteral("1250,500")
            << QStringLiteral("15/03/2026");
        QTest::newRow("unknown name: pt_BR") << QString() << QStringLiteral("xx_YY") << QStringLiteral("6,85")
                                             << QStringLiteral("1250,500") << QStringLiteral("15/03/2026");
        QTest::newRow("plant set to en_US") << QString() << QStringLiteral("en_US") << QStringLiteral("6.85")
                                            << QStringLiteral("1250.500") << QStringLiteral("3/15/26");
    }
    void formatosDaPlanta()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, locale);
        QFETCH(QString, ph);
        QFETCH(QString, peso);
        QFETCH(QString, data);
        if (!idioma.isNull())
            linhaBDE(QStringLiteral("LANGUAGE"), idioma);
        if (!locale.isNull())
            linhaBDE(QStringLiteral("LOCALE"), locale);
        ModuleHost::DBSync(m_conn);

        // The pH column of the sheet's grid, over a row read from the database.
        Connection conexao(QStringLiteral("regional"));
        conexao.adoptHandle(m_conn);
        DataSet ds(conexao);
        ds.setSql({QStringLiteral("select 6.85::numeric valor_ph")});
        ds.open();
        DataSetModel modelo(&ds);
        DataSetModel::Column c;
        c.field = QStringLiteral("VALOR_PH");
        c.displayFormat = QStringLiteral("0.00;(0.00)");
        modelo.setColumns({c});
        QCOMPARE(modelo.index(0, 0).data().toString(), ph);
        ds.close();
        conexao.detachHandle();

        // The weighing display.
        QCOMPARE(TCapturaPesagem::formatarPeso(1250.5), peso);
        QCOMPARE(QLocale().toString(QDate(2026, 3, 15), QLocale::ShortFormat), data);
    }
};

int main(int argc, char **argv)
{
    // A workstation with no regional settings of its own, before Qt reads them.
    for (const char *v : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(v);
    setenv("LANG", "C", 1);
    QApplication app(argc, argv);
    HostRegionalTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_host_regional.moc"

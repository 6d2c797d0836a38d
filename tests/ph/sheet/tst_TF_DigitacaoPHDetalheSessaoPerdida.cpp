// The shift goes on through a lost database session: the station's backend terminated, the
// server restarted (on a cluster of the test's own, since the shared one serves other tests),
// and the session killed inside a confirmation's transaction. The real sheet offscreen, the
// station's devices on pseudo-terminals, the real server read back by sessions of its own.
#include "ClusterTeste.h"
#include "phsheet_bancada.h"

#include "db/DatabaseRoutines.h"
#include "db/AvisosSessao.h"
#include "db/Connection.h"
#include "errors/Guard.h"
#include "errors/TF_Erro.h"
#include "ph/sheet/TCapturaPesagem.h"

#include <QPlainTextEdit>

#include <libpq-fe.h>
#include <QPushButton>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

const QString kRestabelecida = QStringLiteral(
    "A conexão com o banco de dados caiu e já foi restabelecida. A operação em andamento não foi concluída: repita-a.");

enum class Servidor { Compartilhado, Proprio, PrimarioComStandby };

// The sheet on the test plant, its session on the shared cluster, on one of the test's own, or
// on a primary with a synchronous standby (both named in the station's hosts, read-write wanted).
struct EstacaoSessao
{
    QTemporaryDir pasta;
    TestDatabase db;
    std::unique_ptr<ClusterTeste> cluster;
    std::unique_ptr<ClusterTeste> standby;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<DataSet> main;
    std::unique_ptr<TListaAberturaCamara> lista;
    std::unique_ptr<sim::StationSimulator> simulador;
    std::unique_ptr<TF_DigitacaoPHDetalhe> folha;

    explicit EstacaoSessao(Servidor servidor)
    {
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        qputenv("ClientName", "ESTACAO-TESTE");
        carregarPlanta(db);
        QByteArray info = db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador")));
        if (servidor == Servidor::Proprio) {
            cluster = std::make_unique<ClusterTeste>();
            QVERIFY2(cluster->iniciar(), qPrintable(cluster->ultimoErro()));
            QVERIFY2(cluster->copiarBanco(db, QStringLiteral("planta")), qPrintable(cluster->ultimoErro()));
            info = cluster->conninfo(QStringLiteral("planta"), QStringLiteral("zorla_operador"));
        } else if (servidor == Servidor::PrimarioComStandby) {
            cluster = std::make_unique<ClusterTeste>();
            QVERIFY2(cluster->iniciar(), qPrintable(cluster->ultimoErro()));
            QVERIFY2(cluster->copiarBanco(db, QStringLiteral("planta")), qPrintable(cluster->ultimoErro()));
            ClusterTeste::Opcoes s;
            s.primario = cluster.get();
            // Promoted, it must not wait for a standby of its own.
            s.configuracao = {QStringLiteral("cluster_name = 'standby1'"), QStringLiteral("synchronous_standby_names = ''")};
            standby = std::make_unique<ClusterTeste>(s);
            QVERIFY2(standby->iniciar(), qPrintable(standby->ultimoErro()));
            // Synchronous once the standby streams: a commit the station saw is on both servers.
            QVERIFY(cluster->exec(QStringLiteral("alter system set synchronous_standby_names = 'standby1';"
                                                 "select pg_reload_conf();")));
            QTRY_COMPARE_WITH_TIMEOUT(cluster->scalar(QStringLiteral("select sync_state from pg_stat_replication")),
                                      QStringLiteral("sync"), 20000);
            info = QStringLiteral("host=%1,%2 port=%3,%4 dbname=planta user=zorla_operador target_session_attrs=read-write")
                       .arg(cluster->socket(), standby->socket())
                       .arg(cluster->porta())
                       .arg(standby->porta())
                       .toUtf8();
        }
        simulador = std::make_unique<sim::StationSimulator>(true);
        simulador->balanca()->setFormato(formatoBalancaTeste());
        simulador->balanca()->setIntervalo(20);
        simulador->balanca()->definirPeso(0, true);
        QVERIFY(simulador->balanca()->abrirPty(QStringLiteral("COM3")));
        QVERIFY(simulador->leitor()->abrirPty(QStringLiteral("COM4")));
        QVERIFY(simulador->phmetro()->abrirPty(QStringLiteral("COM5")));

        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->open(info + " application_name=estacao-sessao");
        main = std::make_unique<DataSet>(*conexao);
        lista = std::make_unique<TListaAberturaCamara>(*main, *conexao);
        lista->abrirLinhas();
        // Today as the product sees it: the ERP server's date.
        lista->pesquisar(1, obterDataHoraServidor(conexao.get()).date());
        QVERIFY(lista->prepararPlanilha());
        main->edit();
        folha = std::make_unique<TF_DigitacaoPHDetalhe>(*lista);
        folha->MainTable = main.get();
        folha->show();
        QVERIFY(QTest::qWaitForWindowExposed(folha.get()));
        QApplication::setActiveWindow(folha.get());
        QTRY_VERIFY(folha->pnlCabecalho->ComLed3->property("ativo").toBool());
    }

    ~EstacaoSessao()
    {
        Dialogs::clearNextAnswers();
        Dialogs::setNextAnswer(Dialogs::Answer::No);
        if (folha)
            folha->close();
        Dialogs::clearNextAnswers();
        folha.reset();
    }

    // "net|active quartering records" of a half, read by a session of its own.
    QString estado(qlonglong id, int banda)
    {
        const QString sql = QStringLiteral(
            "select i.peso_liquido::text || '|' || (select count(*) from zorla_pcp.quarteio q"
            "   where q.id_registro_abate = i.id_registro_abate and q.banda = i.banda and q.data_estorno is null)"
            "  from zorla_pec.historico_abertura_camara_item i where i.id_registro_abate = %1 and i.banda = %2")
                                .arg(id).arg(banda);
        if (standby && !primarioNoAr)
            return standby->scalar(sql, QStringLiteral("planta"));
        return cluster ? cluster->scalar(sql, QStringLiteral("planta")) : db.scalar(sql);
    }

    bool primarioNoAr = true;

    void lerEtiqueta(qlonglong id, int banda)
    {
        TF_DigitacaoPHDetalhe &f = *folha;
        if (!f.captura().pesagemAberta())
            QTest::keyClick(&f, Qt::Key_F1);
        simulador->balanca()->definirPeso(0, true);
        QTest::qWait(150);
        simulador->leitor()->lerCodigo(codigoCarcaca(id, banda));
    }

    // A half weighed as the floor does it: read, the load settling, F5.
    void pesar(qlonglong id, int banda, double bruto)
    {
        lerEtiqueta(id, banda);
        QTRY_COMPARE(folha->lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
        QTest::qWait(150);
        simulador->balanca()->definirPeso(bruto, true);
        QTRY_VERIFY(folha->btnConfirma->isEnabled());
        QTest::keyClick(folha.get(), Qt::Key_F5);
    }

    // The next half read after the session went down: the failed read tells the operator, once,
    // in the module's words; the half is read again and weighed on the new session.
    void pesarDepoisDaQueda(qlonglong id, int banda, double bruto)
    {
        lerEtiqueta(id, banda);
        QTRY_VERIFY(Dialogs::shownTexts().contains(kRestabelecida));
        QTRY_VERIFY(!conexao->sessaoPerdida());
        pesar(id, banda, bruto);
        QTRY_COMPARE(folha->lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
    }
};

int vezes(const QStringList &textos, const QString &texto)
{
    return int(textos.count(texto));
}

} // namespace

class PhSheetSessaoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The error window's road, as DBSync installs it (its answers are recorded, not waited on).
        Guard::setHandler([](const DescricaoFalha &f) { TF_Erro::instancia()->Translate(f); });
    }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
    }

    void backendEncerradoEntreDuasPesagens()
    {
        EstacaoSessao e(Servidor::Compartilhado);
        e.pesar(kAnimal, 1, 300.5);
        QTRY_COMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));

        e.db.exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity"
                                 " where application_name = 'estacao-sessao' and datname = current_database()"));
        e.pesarDepoisDaQueda(kAnimal, 2, 310);
        QTRY_COMPARE(e.estado(kAnimal, 2), QStringLiteral("297.500|1"));
        QCOMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));
        QCOMPARE(vezes(Dialogs::shownTexts(), kRestabelecida), 1);
        QCOMPARE(e.conexao->geracao(), quint64(1));
        // The sheet's rows are those of the new session, and its devices never closed.
        QVERIFY(e.folha->pnlCabecalho->ComLed3->property("ativo").toBool());
        QCOMPARE(e.folha->itens().itens().fieldByName(QStringLiteral("PESO_LIQUIDO")).isNull(), false);
    }

    void servidorReiniciadoEntreDuasPesagens()
    {
        EstacaoSessao e(Servidor::Proprio);
        e.pesar(kAnimal, 1, 300.5);
        QTRY_COMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));

        QVERIFY2(e.cluster->reiniciar(), qPrintable(e.cluster->ultimoErro()));
        e.pesarDepoisDaQueda(kAnimal, 2, 310);
        QTRY_COMPARE(e.estado(kAnimal, 2), QStringLiteral("297.500|1"));
        QCOMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));
        QCOMPARE(vezes(Dialogs::shownTexts(), kRestabelecida), 1);
    }

    void servidorForaDoArMostraContagemSemEmpilhar()
    {
        EstacaoSessao e(Servidor::Proprio);
        e.pesar(kAnimal, 1, 300.5);
        QTRY_COMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));
        QVERIFY(e.cluster->parar());
        // Three halves read while the server is down: one message, then only the countdown.
        for (int banda : {2, 1, 2})
            e.lerEtiqueta(kAnimal + banda, banda);
        QTRY_VERIFY(e.conexao->sessaoPerdida());
        const QString semConexao = QStringLiteral("A conexão com o banco de dados caiu. A estação tenta reconectar sozinha; "
                                                  "aguarde a conexão voltar e repita a operação.");
        QTRY_COMPARE(vezes(Dialogs::shownTexts(), semConexao), 1);
        QTest::qWait(1500);
        QCOMPARE(vezes(Dialogs::shownTexts(), semConexao), 1);
        QVERIFY(AvisosSessao::instancia()->aguardandoCount() > 0);

        QVERIFY(e.cluster->iniciar());
        QTRY_VERIFY_WITH_TIMEOUT(!e.conexao->sessaoPerdida(), 10000);
        e.pesar(kAnimal, 2, 310);
        QTRY_COMPARE(e.estado(kAnimal, 2), QStringLiteral("297.500|1"));
        QCOMPARE(vezes(Dialogs::shownTexts(), kRestabelecida), 0);
    }

    // The plant's primary goes down mid-shift and its synchronous standby is promoted: the
    // station goes on with the new primary without a restart; every weighing it committed is
    // there, none twice.
    void failoverParaOStandbyPromovido()
    {
        EstacaoSessao e(Servidor::PrimarioComStandby);
        e.pesar(kAnimal, 1, 300.5);
        QTRY_COMPARE(e.folha->lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
        e.pesar(kAnimal + 1, 1, 280);
        QTRY_COMPARE(e.folha->lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));

        QVERIFY(e.cluster->parar(QStringLiteral("immediate")));
        e.primarioNoAr = false;
        QVERIFY2(e.standby->promover(), qPrintable(e.standby->ultimoErro()));
        e.pesarDepoisDaQueda(kAnimal, 2, 310);
        QTRY_COMPARE(e.estado(kAnimal, 2), QStringLiteral("297.500|1"));
        QCOMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));
        QCOMPARE(e.estado(kAnimal + 1, 1), QStringLiteral("267.500|1"));
        QCOMPARE(e.standby->scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio where data_estorno is null"),
                                   QStringLiteral("planta")),
                 QStringLiteral("3"));
        QCOMPARE(QString::fromUtf8(PQport(e.conexao->handle())), QString::number(e.standby->porta()));
        QCOMPARE(vezes(Dialogs::shownTexts(), kRestabelecida), 1);
    }

    void sessaoMortaAntesDoCommitDaConfirmacao()
    {
        EstacaoSessao e(Servidor::Compartilhado);
        // The ERP stores the weighing and then the session dies, before the module commits.
        e.db.exec(QStringLiteral(
            "alter procedure pkg_quarteio.gera_quarteio_aut_abert_camara(numeric, numeric, numeric, numeric, numeric, numeric)"
            " rename to gera_real;"
            "create procedure pkg_quarteio.gera_quarteio_aut_abert_camara(p_item numeric, p_bruto numeric, p_liquido numeric,"
            " p_tara numeric, p_registro numeric, p_banda numeric) language plpgsql as $$ begin"
            "  call pkg_quarteio.gera_real(p_item, p_bruto, p_liquido, p_tara, p_registro, p_banda);"
            "  perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); end $$;"
            "grant execute on procedure pkg_quarteio.gera_quarteio_aut_abert_camara(numeric, numeric, numeric, numeric, numeric, numeric)"
            " to public;"));
        e.pesar(kAnimal, 1, 300.5);
        const QString naoGravada = QStringLiteral(
            "A conexão com o banco de dados caiu durante a confirmação. A pesagem desta carcaça não foi gravada: "
            "leia a etiqueta e pese-a novamente.");
        QTRY_VERIFY(Dialogs::shownTexts().contains(naoGravada));
        QCOMPARE(e.estado(kAnimal, 1), QStringLiteral("0.000|0"));
        QVERIFY(!Dialogs::shownTexts().contains(kRestabelecida));

        // The ERP is well again: the same half is weighed once more, and stored once.
        e.db.exec(QStringLiteral(
            "drop procedure pkg_quarteio.gera_quarteio_aut_abert_camara(numeric, numeric, numeric, numeric, numeric, numeric);"
            "alter procedure pkg_quarteio.gera_real(numeric, numeric, numeric, numeric, numeric, numeric)"
            " rename to gera_quarteio_aut_abert_camara;"));
        Dialogs::clearShown();
        e.pesar(kAnimal, 1, 300.5);
        QTRY_COMPARE(e.folha->lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
        QCOMPARE(e.estado(kAnimal, 1), QStringLiteral("288.000|1"));
    }
};

QTEST_MAIN(PhSheetSessaoTest)
#include "tst_TF_DigitacaoPHDetalheSessaoPerdida.moc"

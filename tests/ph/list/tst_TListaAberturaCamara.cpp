// The chamber closing list's data and save rules against the ERP schema: the search creating the
// openings, the release and maturation guards with their warnings, and the work every post does
// (lookups, update, maturation block) even when only a print mark changed.
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "ph/list/TListaAberturaCamara.h"
#include "chamberlist_planta.h"

#include <QtTest>

#include <libpq-fe.h>

#include <memory>

using namespace zorla;

namespace {

// Exercises the list's rules with no form: the fixture loads the plant, opens a raw libpq handle,
// lends it to a Connection and stacks a DataSet and a TListaAberturaCamara on top. The tests
// search through lista, edit and post through main, then compare the row in memory with what sql()
// reads through db. That second path shows what was really stored, and db.exec plays the other
// user who changes rows behind the list. Each test body builds its own Ambiente, so no openings
// carry over from one test or data row to the next.
struct Ambiente
{
    test::TestDatabase db;
    // Lent to conexao between adoptHandle and detachHandle; the fixture itself closes it with
    // PQfinish.
    PGconn *raw = nullptr;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<DataSet> main;
    std::unique_ptr<TListaAberturaCamara> lista;

    Ambiente()
    {
        db.exec(QString::fromUtf8(kPlanta));
        raw = db.openRaw();
        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->adoptHandle(raw);
        main = std::make_unique<DataSet>(*conexao);
        lista = std::make_unique<TListaAberturaCamara>(*main, *conexao);
        // Fills the line data set up front, so linhasOferecidas can walk it without another call.
        lista->abrirLinhas();
        // Shown texts and queued answers are static in Dialogs and outlive a test. Left over, they
        // would break the checks that compare the complete list of warnings.
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
    }
    ~Ambiente()
    {
        // Users go before what they use: the list, then its data set, then the connection. The
        // handle is detached before the Connection is destroyed because PQfinish closes it right
        // after.
        lista.reset();
        main.reset();
        conexao->detachHandle();
        conexao.reset();
        PQfinish(raw);
    }
    QString sql(const QString &s) const { return db.scalar(s); }
    // Makes the chamber's opening the current row, which setValue, post and prepararPlanilha then
    // work on. Callers check the result, since a failed locate would leave the test editing some
    // other row.
    bool irPara(qlonglong idCamara)
    {
        return main->locate(QStringLiteral("id_camara"), idCamara);
    }
};

} // namespace

// The slots ending in _data feed the slot of the same name, which Qt runs once per row. Being a
// Q_OBJECT class in a .cpp file, it needs the .moc include at the end.
class TestChamberListRegras : public QObject
{
    Q_OBJECT
private slots:
    // Openings are per chamber, not per half: animals 1 and 2 have both halves at addresses 1000
    // and 2000, which gives one opening for chamber 100 and one for 200. Repeating the search must
    // find those two again, so both the list and the table are counted.
    void pesquisaCriaAberturasUmaVez()
    {
        Ambiente a;
        a.lista->pesquisar(10, a.db.hoje());
        QCOMPARE(a.main->recordCount(), 2);
        a.lista->pesquisar(10, a.db.hoje());
        QCOMPARE(a.main->recordCount(), 2);
        QCOMPARE(a.sql("select count(*) from zorla_pec.historico_abertura_camara"), QStringLiteral("2"));
        QCOMPARE(a.main->value(QStringLiteral("descricao_camara")).toString(), QStringLiteral("Camara 01"));
        QCOMPARE(a.lista->empresaLinha(), 1);
        // Another day of the same line has nothing slaughtered: nothing created, nothing listed.
        a.lista->pesquisar(10, a.db.hoje().addDays(-1));
        QVERIFY(a.main->isEmpty());
        QCOMPARE(a.sql("select count(*) from zorla_pec.historico_abertura_camara"), QStringLiteral("2"));
    }

    void linhasOferecidas()
    {
        Ambiente a;
        // Only slaughter lines; the session company's lines first.
        QStringList descricoes;
        // The reference is kept across the later abrirLinhas calls, so the checks below rely on
        // the list reloading this same data set and leaving it on its first row.
        DataSet &l = a.lista->Q_LinhaProducao();
        for (l.first(); !l.eof(); l.next())
            descricoes << l.value(QStringLiteral("descricao")).toString();
        QCOMPARE(descricoes, (QStringList{QStringLiteral("Abate Dois"), QStringLiteral("Abate Um")}));
        // The company is session state, so it has to be set through the list's own connection and
        // not through db.
        a.conexao->execute(QStringLiteral("CALL pkg_zorla.set_empresa(2)"));
        a.lista->abrirLinhas();
        QCOMPARE(l.value(QStringLiteral("descricao")).toString(), QStringLiteral("Abate Dois"));
        a.conexao->execute(QStringLiteral("CALL pkg_zorla.set_empresa(1)"));
        a.lista->abrirLinhas();
        // This is the telling case: company 2 gives the same first line as plain description
        // order, while company 1 has to move Abate Um ahead of Abate Dois.
        QCOMPARE(l.value(QStringLiteral("descricao")).toString(), QStringLiteral("Abate Um"));
    }

    void liberadaAcompanhaLinha()
    {
        Ambiente a;
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(!a.lista->utilizaLiberacaoCamara());
        a.lista->pesquisar(20, a.db.hoje().addDays(-3));
        QVERIFY(a.lista->utilizaLiberacaoCamara());
        QCOMPARE(a.lista->empresaLinha(), 2);
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(!a.lista->utilizaLiberacaoCamara());
    }

    void desfazerLiberacao_data()
    {
        // SQL text holding the last three values of the carcass insert: slaughter date, A-half
        // address, B-half address.
        QTest::addColumn<QString>("carcaca");
        QTest::addColumn<bool>("recusado");
        // Addresses: 3000/3001 in chamber 300 (the released one), 1000 in chamber 100.
        QTest::newRow("B half addressed there today is refused")
            << "current_date, 1000, 3001" << true;
        QTest::newRow("A half addressed there today is refused")
            << "current_date, 3000, 1000" << true;
        QTest::newRow("carcass slaughtered later than today is refused")
            << "current_date + 1, 1000, 3001" << true;
        // Yesterday is later than the opening's own day, three days ago, yet it does not block.
        // The guard therefore measures against today, not against the date searched.
        QTest::newRow("carcass slaughtered yesterday does not block")
            << "current_date - 1, 3000, 3001" << false;
        QTest::newRow("carcass in another chamber does not block")
            << "current_date, 1000, 1000" << false;
    }

    // Takes back a release while one more carcass is in the plant. The carcass blocks if either
    // half is addressed in the chamber and it was slaughtered today or later. A refusal must
    // restore the row as well as stop the save.
    void desfazerLiberacao()
    {
        QFETCH(QString, carcaca);
        QFETCH(bool, recusado);
        Ambiente a;
        a.lista->pesquisar(20, a.db.hoje().addDays(-3));
        QVERIFY(a.irPara(300));
        // Released earlier by someone else.
        const QString id = a.main->value(QStringLiteral("id_historico_abertura_camara")).toString();
        // Written straight to the table with a user other than the session's, so a refused change
        // that stamped erp_admin over the release would show up.
        a.db.exec(QStringLiteral("update zorla_pec.historico_abertura_camara set liberada = 1, "
                                 "data_liberacao = localtimestamp(0), usuario_liberacao = 'quem' "
                                 "where id_historico_abertura_camara = ") + id);
        // Loads the release into main. Without this second search the row would still hold the
        // unreleased values, and setting 0 would not undo anything.
        a.lista->pesquisar(20, a.db.hoje().addDays(-3));
        QVERIFY(a.irPara(300));
        // Inserted after the search, so the guard can only see it by asking the database at post
        // time.
        a.db.exec(QStringLiteral("insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, "
                                 "id_lote_abate, sequencia_abate, data_abate, id_endereco_almoxarifado, "
                                 "id_endereco_almoxarifado_b) values (9, 2, 2, 9, %1)").arg(carcaca));

        a.main->setValue(QStringLiteral("liberada"), 0);
        bool abortou = false;
        // A refusal leaves post() as an Abort. Other exceptions are not caught here and fail the
        // test.
        try {
            a.main->post();
        } catch (const Abort &) {
            abortou = true;
        }
        QCOMPARE(abortou, recusado);
        // Holds for both outcomes: a refused release is cancelled back to Browse, unlike a refused
        // maturation change, which stays in Edit.
        QCOMPARE(a.main->state(), DataSet::State::Browse);
        // The coalesce is needed because in SQL joining text with a null gives null, which would
        // hide the liberada value once the user is cleared.
        const QString noBanco = a.sql(
            QStringLiteral("select liberada || '/' || coalesce(usuario_liberacao, '-') from "
                           "zorla_pec.historico_abertura_camara where id_historico_abertura_camara = ") + id);
        if (recusado) {
            QCOMPARE(Dialogs::shownTexts(), QStringList{TListaAberturaCamara::avisoLiberacao});
            QCOMPARE(a.main->value(QStringLiteral("liberada")).toInt(), 1);
            QCOMPARE(noBanco, QStringLiteral("1/quem"));
        } else {
            QVERIFY(Dialogs::shownTexts().isEmpty());
            // Undoing the release also clears who released it and when, in the table and in the
            // current row.
            QCOMPARE(noBanco, QStringLiteral("0/-"));
            QVERIFY(a.main->value(QStringLiteral("data_liberacao")).isNull());
        }
    }

    void liberarGravaQuandoEQuem()
    {
        Ambiente a;
        a.lista->pesquisar(20, a.db.hoje().addDays(-3));
        QVERIFY(a.irPara(300));
        a.main->setValue(QStringLiteral("liberada"), 1);
        a.main->post();
        const QString id = a.main->value(QStringLiteral("id_historico_abertura_camara")).toString();
        // The stamp is made at post and compared slightly later, so the time is checked within 60
        // seconds instead of for equality. The comparison joins the text as true.
        QCOMPARE(a.sql(QStringLiteral("select liberada || '/' || usuario_liberacao || '/' || "
                                      "(abs(extract(epoch from data_liberacao - localtimestamp(0))) < 60) "
                                      "from zorla_pec.historico_abertura_camara "
                                      "where id_historico_abertura_camara = ") + id),
                 QStringLiteral("1/erp_admin/true"));
        // The user is visible in the row straight after the post, without a new search.
        QCOMPARE(a.main->value(QStringLiteral("usuario_liberacao")).toString(), QStringLiteral("erp_admin"));
    }

    // The two flags go into the box's lote_entrada row and ordemVenda into item_tabela_pcp. The
    // latter is SQL text so that a row can pass null. An empty aviso means the change must be
    // accepted.
    void alterarMaturacao_data()
    {
        QTest::addColumn<int>("expedido");
        QTest::addColumn<int>("cancelado");
        QTest::addColumn<QString>("ordemVenda");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("expedited carcass refuses")
            << 1 << 0 << "55" << TListaAberturaCamara::avisoMaturacaoExpedidas;
        QTest::newRow("deboned carcass refuses")
            << 0 << 1 << "55" << TListaAberturaCamara::avisoMaturacaoDesossadas;
        // Both conditions hold here, so this row fixes the precedence: one warning only, and it is
        // the one about expedition.
        QTest::newRow("expedited and deboned warns about the expedition")
            << 1 << 1 << "55" << TListaAberturaCamara::avisoMaturacaoExpedidas;
        // Both flags are set, yet the change passes: without a sales order behind the production
        // order they do not count.
        QTest::newRow("box of an order without sales order does not block")
            << 1 << 1 << "null" << QString();
        QTest::newRow("box neither expedited nor deboned does not block")
            << 0 << 0 << "55" << QString();
    }

    // The guard has to follow a chain from the opening to the sale: half rows of the opening,
    // quarteio for the same animal and half, box 9000, its weighing, production order 1, then the
    // order table whose item names the sales order. The inserts below build that chain for one
    // half, which is enough to block the whole chamber.
    void alterarMaturacao()
    {
        QFETCH(int, expedido);
        QFETCH(int, cancelado);
        QFETCH(QString, ordemVenda);
        QFETCH(QString, aviso);
        Ambiente a;
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(a.irPara(100));
        // Creates the opening's half rows, here two for animal 1. They tie the chamber to the
        // quartered half, so this must come before the maturation change.
        QVERIFY(a.lista->prepararPlanilha());
        const QString id = a.main->value(QStringLiteral("id_historico_abertura_camara")).toString();
        QCOMPARE(a.sql(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item "
                                      "where id_historico_abertura_camara = ") + id),
                 QStringLiteral("2"));
        // Half 2 of animal 1 was quartered into box 9000, deboned for order 1.
        a.db.exec(QStringLiteral(
            "insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)"
            "  values (1, 1, 10, 'D', localtimestamp(0));"
            "insert into zorla_pcp.item_tabela_pcp (id_tabela_pcp, id_ordem_venda) values (1, %3);"
            "insert into zorla_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) values (1, 1);"
            "insert into zorla_pcp.lote_entrada (id_lote_entrada, expedido, cancelado) values (9000, %1, %2);"
            "insert into zorla_pec.pesagem_desossa (id_lote_entrada, id_ordem_producao) values (9000, 1);"
            "insert into zorla_pcp.quarteio (id_registro_abate, banda, id_lote_entrada, peso_bruto, peso_liquido)"
            "  values (1, 2, 9000, 100, 100);")
                      .arg(expedido).arg(cancelado).arg(ordemVenda));

        a.main->setValue(QStringLiteral("maturacao"), 1);
        bool abortou = false;
        try {
            a.main->post();
        } catch (const Abort &) {
            abortou = true;
        }
        const QString noBanco = a.sql(QStringLiteral("select maturacao from zorla_pec.historico_abertura_camara "
                                                     "where id_historico_abertura_camara = ") + id);
        if (aviso.isEmpty()) {
            QVERIFY(!abortou);
            QVERIFY(Dialogs::shownTexts().isEmpty());
            QCOMPARE(noBanco, QStringLiteral("1"));
        } else {
            QVERIFY(abortou);
            QCOMPARE(Dialogs::shownTexts(), QStringList{aviso});
            // The row stays in edit with the user's value; nothing reached the database.
            QCOMPARE(a.main->state(), DataSet::State::Edit);
            QCOMPARE(a.main->value(QStringLiteral("maturacao")).toInt(), 1);
            QCOMPARE(noBanco, QStringLiteral("0"));
        }
    }

    // A print mark is saved like any other edit, so its post resolves the codes again, writes the
    // loaded row back and runs the maturation block. The changes made in between give each of
    // these steps a visible trace.
    void marcaDeImpressaoRodaTudo()
    {
        Ambiente a;
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(a.irPara(100));
        QVERIFY(a.lista->prepararPlanilha());
        const QString id = a.main->value(QStringLiteral("id_historico_abertura_camara")).toString();
        // Behind the list's back: the inspector code 77 now names another entity, another session
        // changed the closing sequence, and a half carries a pH outside the limits that the ERP
        // has not classified yet.
        a.db.exec(QStringLiteral(
            "update zorla_pec.historico_abertura_camara set id_entidade_funcionario = 70 "
            " where id_historico_abertura_camara = %1;").arg(id));
        // Brings inspector code 77 into the loaded row. The post looks up the inspector by this
        // code, so it has to be there before the entities are changed.
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(a.irPara(100));
        QCOMPARE(a.main->value(QStringLiteral("codigo_entidade")).toInt(), 77);
        a.db.exec(QStringLiteral(
            "update zorla_ven.entidade set codigo_entidade = 78 where id_entidade = 70;"
            "insert into zorla_ven.entidade (id_entidade, codigo_entidade, nome) values (71, 77, 'Inspetor Novo');"
            "update zorla_pec.historico_abertura_camara set sequencia_fechamento = 99, id_camara = 400"
            " where id_historico_abertura_camara = %1;"
            "update zorla_pec.historico_abertura_camara_item set valor_ph = 7.5, desclassificado_ph = 0"
            " where id_historico_abertura_camara = %1 and banda = 1;").arg(id));

        a.lista->alternarImpressao();

        QCOMPARE(a.main->value(QStringLiteral("imprimir")).toInt(), 1);
        QCOMPARE(a.main->state(), DataSet::State::Browse);
        QVERIFY(!a.main->updatesPending());
        // Entity 71 now owns code 77, so the lookup moves the inspector from 70 to 71. The chamber
        // code still loaded is 1, which puts 100 back over 400, and the empty closing sequence in
        // the row overwrites 99.
        QCOMPARE(a.sql(QStringLiteral("select id_entidade_funcionario || '/' || id_camara || '/' || "
                                      "coalesce(sequencia_fechamento::text, '-') "
                                      "from zorla_pec.historico_abertura_camara where id_historico_abertura_camara = ")
                       + id),
                 QStringLiteral("71/100/-"));
        // The half with pH 7.5 was stored as 0; the block run by the post has classified it.
        QCOMPARE(a.sql(QStringLiteral("select desclassificado_ph from zorla_pec.historico_abertura_camara_item "
                                      "where id_historico_abertura_camara = %1 and banda = 1").arg(id)),
                 QStringLiteral("1"));
    }

    // The user edits codigo_camara, and the post turns it into id_camara. Code 42 is not in the
    // plant and must store null, not keep chamber 100 or fail. Code 4 finds chamber 400 even
    // though that chamber has no address.
    void camaraSemCodigoOuInexistente_data()
    {
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("empty code clears the chamber") << QVariant() << "-";
        QTest::newRow("unknown code leaves no chamber") << QVariant(42) << "-";
        QTest::newRow("known code finds the chamber") << QVariant(4) << "400";
    }

    void camaraSemCodigoOuInexistente()
    {
        QFETCH(QVariant, codigo);
        QFETCH(QString, esperado);
        Ambiente a;
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(a.irPara(100));
        const QString id = a.main->value(QStringLiteral("id_historico_abertura_camara")).toString();
        a.main->setValue(QStringLiteral("codigo_camara"), codigo);
        a.main->post();
        QCOMPARE(a.sql(QStringLiteral("select coalesce(id_camara::text, '-') from zorla_pec.historico_abertura_camara "
                                      "where id_historico_abertura_camara = ") + id),
                 esperado);
    }

    // Row ids are taken in list order, leaving the cursor on the second row, so the single toggle
    // marks dois and not um.
    void marcacaoEmMassa()
    {
        Ambiente a;
        a.lista->pesquisar(10, a.db.hoje());
        const qlonglong um = a.main->value(QStringLiteral("id_historico_abertura_camara")).toLongLong();
        a.main->next();
        const qlonglong dois = a.main->value(QStringLiteral("id_historico_abertura_camara")).toLongLong();
        a.lista->alternarImpressao();
        QCOMPARE(a.lista->marcados(), QList<qlonglong>{dois});
        // Inverting works on each id by its own state: dois goes from 1 to 0 and um from 0 to 1.
        // The calls below pass no ids and cover the whole list.
        a.lista->marcarImpressao(TListaAberturaCamara::Marcacao::Inverter, {dois, um});
        QCOMPARE(a.lista->marcados(), QList<qlonglong>{um});
        a.lista->marcarImpressao(TListaAberturaCamara::Marcacao::Selecionar);
        // The ids come back in list order, um before dois.
        QCOMPARE(a.lista->marcados(), (QList<qlonglong>{um, dois}));
        a.lista->marcarImpressao(TListaAberturaCamara::Marcacao::Desmarcar);
        QVERIFY(a.lista->marcados().isEmpty());
        // Marks are lost at the next search.
        a.lista->marcarImpressao(TListaAberturaCamara::Marcacao::Selecionar);
        a.lista->pesquisar(10, a.db.hoje());
        QVERIFY(a.lista->marcados().isEmpty());
    }
};

// Runs on a QCoreApplication, so tests here must not create widgets; the warnings are checked
// through Dialogs::shownTexts instead.
QTEST_GUILESS_MAIN(TestChamberListRegras)
#include "tst_TListaAberturaCamara.moc"

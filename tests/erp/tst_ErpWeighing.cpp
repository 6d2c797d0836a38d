// Chilled weighing of carcass halves through the ERP: the weights land on the half row and the
// quartering record is created in the same step; a half is never weighed twice, also when
// stations race for it; reversal brings the half back to "not weighed".

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace zorla::test;

namespace {

// The arguments, in order, are the half row id, gross, net, tare, animal and half number. Kind,
// user and terminal are not among them: they reach the routine only through the half row, so a
// call without the post before it carries none.
const QString kCall = QStringLiteral(
    "call pkg_quarteio.gera_quarteio_aut_abert_camara($1, $2, $3, $4, $5, $6)");

// What the pH sheet posts on the half row before it calls the weighing routine.
const QString kPostRow = QStringLiteral(
    "update zorla_pec.historico_abertura_camara_item"
    "   set usuario_pesagem = session_user, tipo_pesagem = $2, nome_terminal = $3, id_tabela_pcp_tendal = 500"
    " where id_hist_abertura_camara_item = $1");

// One carcass half as the two tables know it: item finds the half row of the opening, animal and
// banda find the quartering records. The three are independent values, which refusedWeighing uses
// to send an item with an animal or half it does not belong to.
struct Half
{
    qlonglong item = 0;
    qlonglong animal = 0;
    int banda = 0;
};

// Only the row id is read from the database; animal and banda are kept as given, so later steps
// can pass them to the routines without another query.
Half halfOf(ErpSession &s, qlonglong opening, qlonglong animal, int banda)
{
    Half h;
    h.animal = animal;
    h.banda = banda;
    h.item = s.one(QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                  " where id_historico_abertura_camara = $1 and id_registro_abate = $2 and banda = $3"),
                   {opening, animal, banda})
                 .toLongLong();
    return h;
}

// One weighing as the sheet makes it: post the row, call the routine, commit (or roll back).
ErpSession::Result weigh(ErpSession &s, const Half &h, const QString &kind, double net, double tare = 2.5)
{
    // The post and the call share one transaction, so a refused call also takes back the user,
    // kind and terminal that the post has just written.
    s.must(QStringLiteral("begin"));
    s.must(kPostRow, {h.item, kind, QStringLiteral("BALANCA-01")});
    // Gross is derived, never passed in: net 101.25 with tare 2.5 goes out as 103.75. A refusal
    // comes back in the result because the tests need its SQLSTATE and text.
    const auto r = s.run(kCall, {h.item, tare + net, net, tare, h.animal, h.banda});
    // After an error PostgreSQL rejects further statements until the transaction ends, so the
    // rollback is also what lets the same session weigh again.
    s.must(r.ok ? QStringLiteral("commit") : QStringLiteral("rollback"));
    return r;
}

// Reversed records stay in the table with data_estorno filled, so the null test is what separates
// the valid weighing from its history.
int activeRecords(ErpSession &s, const Half &h)
{
    return s.one(QStringLiteral("select count(*) from zorla_pcp.quarteio"
                                " where id_registro_abate = $1 and banda = $2 and data_estorno is null"),
                 {h.animal, h.banda})
        .toInt();
}

} // namespace

// The tests weigh in sessions of their own, as operator or supervisor, and mostly check through
// m_admin. The checking session is another connection, so it sees committed work only.
class tst_ErpWeighing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void weighingStoresWeightsAndRecord();
    void refusedWeighing_data();
    void refusedWeighing();
    void writeOffAgainReplacesItsRecord();
    void reversalClearsTheHalf();
    void reversalWithoutWeighingIsRefused();
    void raceForOneHalf_data();
    void raceForOneHalf();
    void stationsWeighingDifferentHalvesAllSucceed();

private:
    // Declared before the session, so that the default destruction order also closes m_admin
    // first.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_admin;
    qlonglong m_opening = 0;
};

// Qt Test runs this before each test function and each data row. The tests therefore use fixed
// animal numbers without regard to one another, and the last one counts the whole quartering table
// without a filter.
void tst_ErpWeighing::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_weighing"));
    m_admin = std::make_unique<ErpSession>(m_db->conninfo());
    createPlant(*m_admin, 8);
    m_opening = openChamberOne(*m_admin);
}

// The session ends before the database object goes, because PostgreSQL refuses a plain drop of a
// database that still has a connection.
void tst_ErpWeighing::cleanup()
{
    m_admin.reset();
    m_db.reset();
}

void tst_ErpWeighing::weighingStoresWeightsAndRecord()
{
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const Half h = halfOf(op, m_opening, 3, 2);
    const auto r = weigh(op, h, QStringLiteral("B"), 101.25, 2.5);
    QVERIFY2(r.ok, qPrintable(r.message));

    const auto row = m_admin->must(QStringLiteral(
        "select peso_bruto, peso_liquido, tara, tipo_pesagem, usuario_pesagem, nome_terminal, data_pesagem is not null"
        "  from zorla_pec.historico_abertura_camara_item where id_hist_abertura_camara_item = $1"), {h.item}).rows.value(0);
    // Values are compared as text: weights carry three decimals, so 101.25 + 2.5 reads "103.750",
    // and a boolean reads "t".
    QCOMPARE(row, (QStringList{"103.750", "101.250", "2.500", "B", kOperador, "BALANCA-01", "t"}));

    const auto rec = m_admin->must(QStringLiteral(
        "select id_hist_abertura_camara_item, origem, tipo_pesagem, peso_bruto, peso_liquido, tara, id_tabela_pcp,"
        "       usuario_criacao, nome_terminal, data_estorno"
        "  from zorla_pcp.quarteio where id_registro_abate = 3 and banda = 2")).rows;
    QCOMPARE(rec.size(), 1);
    // The 500 was never an argument of the call: it is the value kPostRow left on the half row,
    // and kind and terminal come the same way. The empty last entry is the null data_estorno.
    QCOMPARE(rec.first(), (QStringList{QString::number(h.item), "H", "B", "103.750", "101.250", "2.500", "500",
                                       kOperador, "BALANCA-01", QString()}));
    // The other half of the animal is untouched.
    QCOMPARE(activeRecords(*m_admin, halfOf(*m_admin, m_opening, 3, 1)), 0);
}

// The half row sent is that of animal 5, half 1 in each case. The animal and banda columns hold
// what is passed beside it, so any value other than 5 and 1 makes the call contradict the row.
void tst_ErpWeighing::refusedWeighing_data()
{
    QTest::addColumn<QString>("before");      // weighing already made on the half: "", "B" or "M"
    QTest::addColumn<QString>("kind");        // kind of the refused weighing
    QTest::addColumn<qlonglong>("animal");    // animal passed with the half row of animal 5
    QTest::addColumn<int>("banda");
    QTest::addColumn<double>("net");
    QTest::addColumn<QString>("message");

    // These three rows cover the repeated weighings that are refused: B after B, B after M and M
    // after B. The remaining pair, M after M, is accepted and has its own test,
    // writeOffAgainReplacesItsRecord.
    QTest::newRow("scale weighing of a weighed half") << "B" << "B" << 5LL << 1 << 99.0 << "Carcaça já pesada";
    QTest::newRow("scale weighing of a written-off half") << "M" << "B" << 5LL << 1 << 99.0 << "Carcaça já pesada";
    QTest::newRow("write-off of a scale-weighed half") << "B" << "M" << 5LL << 1 << 99.0 << "Carcaça já pesada";
    QTest::newRow("half row of another animal") << "" << "B" << 6LL << 1 << 99.0 << "não pertence ao registro de abate 6";
    QTest::newRow("half row of the other half") << "" << "B" << 5LL << 2 << 99.0 << "não pertence ao registro de abate 5 banda 2";
    // With net 0 the gross equals the tare, 2.5 each, so the arithmetic is consistent and only the
    // missing net weight can be refused.
    QTest::newRow("no weight") << "" << "B" << 5LL << 1 << 0.0 << "peso líquido";
    // Half 3 also fails to match the row, which is half 1. Expecting the message about the invalid
    // half fixes which of the two refusals the caller gets.
    QTest::newRow("half 3") << "" << "B" << 5LL << 3 << 99.0 << "Banda 3 inválida";
}

void tst_ErpWeighing::refusedWeighing()
{
    QFETCH(QString, before);
    QFETCH(QString, kind);
    QFETCH(qlonglong, animal);
    QFETCH(int, banda);
    QFETCH(double, net);
    QFETCH(QString, message);

    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const Half h = halfOf(op, m_opening, 5, 1);
    // The earlier weighing uses 80 and the refused one 99 or 0, so the weight found at the end
    // tells which of them was kept.
    if (!before.isEmpty())
        QVERIFY(weigh(op, h, before, 80.0).ok);

    // Only animal and banda change; item still points at the row of animal 5. The post, which
    // searches by item, therefore succeeds and the refusal has to come from the routine.
    Half wrong = h;
    wrong.animal = animal;
    wrong.banda = banda;
    const auto r = weigh(op, wrong, kind, net);
    QVERIFY(!r.ok);
    // P0001 is the state of a plain RAISE EXCEPTION in PL/pgSQL. A constraint that stopped the
    // weighing would give another state, such as 23505 for a duplicate key.
    QCOMPARE(r.sqlState, QStringLiteral("P0001"));
    QVERIFY2(r.message.contains(message), qPrintable(r.message));

    // Nothing of the refused weighing stays: the first weighing (if any) is intact.
    QCOMPARE(activeRecords(*m_admin, h), before.isEmpty() ? 0 : 1);
    // A half that was never weighed holds 0.000 here, not null.
    QCOMPARE(m_admin->one(QStringLiteral("select peso_liquido from zorla_pec.historico_abertura_camara_item"
                                         " where id_hist_abertura_camara_item = $1"), {h.item}),
             before.isEmpty() ? QStringLiteral("0.000") : QStringLiteral("80.000"));
}

// A second M weighing is accepted: the first record is marked as reversed and a new one becomes
// the active record, while the half row takes the new weight.
void tst_ErpWeighing::writeOffAgainReplacesItsRecord()
{
    ErpSession sup(m_db->conninfoAs(kSupervisor, kSupervisorPassword));
    const Half h = halfOf(sup, m_opening, 2, 1);
    QVERIFY(weigh(sup, h, QStringLiteral("M"), 90.0).ok);
    const auto again = weigh(sup, h, QStringLiteral("M"), 85.5);
    QVERIFY2(again.ok, qPrintable(again.message));

    const auto recs = m_admin->must(QStringLiteral(
        "select tipo_pesagem, peso_liquido, data_estorno is null, usuario_estorno from zorla_pcp.quarteio"
        " where id_registro_abate = 2 and banda = 1 order by id_quarteio")).rows;
    // Ordering by id puts the replaced record first. It keeps its 90.000 and gains the name of the
    // user whose second weighing reversed it; the new record has no reversal user.
    QCOMPARE(recs, (QList<QStringList>{{"M", "90.000", "f", kSupervisor}, {"M", "85.500", "t", QString()}}));
    QCOMPARE(m_admin->one(QStringLiteral("select peso_liquido from zorla_pec.historico_abertura_camara_item"
                                         " where id_hist_abertura_camara_item = $1"), {h.item}),
             QStringLiteral("85.500"));
}

void tst_ErpWeighing::reversalClearsTheHalf()
{
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const Half h = halfOf(op, m_opening, 4, 2);
    QVERIFY(weigh(op, h, QStringLiteral("B"), 100.0).ok);

    op.must(QStringLiteral("begin"));
    // The reversal receives no row id: it has to find both the record and the half row from animal
    // and half number.
    op.must(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara($1, $2)"), {h.animal, h.banda});
    op.must(QStringLiteral("commit"));

    QCOMPARE(activeRecords(*m_admin, h), 0);
    // Comparing the full list proves that the record is marked and not deleted, and that the
    // reversal adds no second row.
    QCOMPARE(m_admin->must(QStringLiteral("select usuario_estorno, data_estorno is not null from zorla_pcp.quarteio"
                                          " where id_registro_abate = 4 and banda = 2")).rows,
             (QList<QStringList>{{kOperador, "t"}}));
    const auto row = m_admin->must(QStringLiteral(
        "select peso_bruto, peso_liquido, tara, tipo_pesagem, usuario_pesagem, nome_terminal, id_tabela_pcp_tendal"
        "  from zorla_pec.historico_abertura_camara_item where id_hist_abertura_camara_item = $1"), {h.item}).rows.value(0);
    // The weights go back to zero, while kind, user, terminal and table id become null, which
    // reads as an empty string here.
    QCOMPARE(row, (QStringList{"0.000", "0.000", "0.000", QString(), QString(), QString(), QString()}));

    // A reversed half is weighed again like a new one.
    QVERIFY(weigh(op, h, QStringLiteral("B"), 97.0).ok);
    // The count stays at one because the earlier record of this half is reversed and no longer
    // counts as active.
    QCOMPARE(activeRecords(*m_admin, h), 1);
}

// Nothing has been weighed since init, so animal 1, half 1 has no active record to reverse and the
// routine must refuse instead of doing nothing.
void tst_ErpWeighing::reversalWithoutWeighingIsRefused()
{
    const auto r = m_admin->run(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(1, 1)"));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QStringLiteral("Não existe pesagem ativa")), qPrintable(r.message));
}

void tst_ErpWeighing::raceForOneHalf_data()
{
    QTest::addColumn<bool>("postRowFirst");
    // The sheet posts the half row before the call: the row lock already queues the second
    // station. A bare call must be queued by the routine's own lock, not by the unique index.
    QTest::newRow("sheet posts the row, then calls") << true;
    // Nothing posts a terminal in this case, so the final check expects "-" for it. The user is
    // expected in both cases, so the routine must record it by itself.
    QTest::newRow("bare routine calls") << false;
}

// Two threads, each with its own connection, weigh the same half. They only store their results;
// the checks wait until both have ended, since a failing QVERIFY merely returns from the function
// it stands in and would not stop the test from inside a thread.
void tst_ErpWeighing::raceForOneHalf()
{
    QFETCH(bool, postRowFirst);
    const QByteArray conninfo = m_db->conninfoAs(kOperador, kOperadorPassword);

    // A half can be raced for only once, as the winner leaves it weighed, so each repetition takes
    // another animal.
    for (qlonglong animal = 1; animal <= 3; ++animal) {
        const Half h = halfOf(*m_admin, m_opening, animal, 1);
        std::barrier sync(2);
        ErpSession::Result results[2];
        auto station = [&](int i) {
            ErpSession s(conninfo);
            // Limits the wait to far more than the 300 ms hold, yet a lock that is never released
            // ends in an error instead of a hanging test.
            s.must(QStringLiteral("set lock_timeout = '20s'"));
            s.must(QStringLiteral("begin"));
            // Waiting here, with the connection made and the transaction begun, keeps the login
            // time from deciding the race.
            sync.arrive_and_wait();
            if (postRowFirst) {
                const auto post = s.run(kPostRow, {h.item, QStringLiteral("B"), QStringLiteral("BALANCA-0%1").arg(i)});
                if (!post.ok) {
                    results[i] = post;
                    s.run(QStringLiteral("rollback"));
                    return;
                }
            }
            // Each station sends its own weight: 100.0 net for station 0, 101.0 for station 1. The
            // stored weight then shows whose weighing was kept.
            results[i] = s.run(kCall, {h.item, 102.5 + i, 100.0 + i, 2.5, h.animal, h.banda});
            // Hold the transaction open so the other station has to wait for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            s.run(results[i].ok ? QStringLiteral("commit") : QStringLiteral("rollback"));
            // The transaction has ended by now, so this update commits by itself. It runs after
            // the winner's commit and tries to wipe user and terminal, which the last check
            // expects to survive.
            if (!results[i].ok) {
                // The refused station's recovery: it posts its copy of the row with the weighing
                // user and terminal cleared (and a pH typed meanwhile).
                s.run(QStringLiteral("update zorla_pec.historico_abertura_camara_item"
                                     "   set usuario_pesagem = null, nome_terminal = null, tipo_pesagem = 'B', valor_ph = 5.77"
                                     " where id_hist_abertura_camara_item = $1"), {h.item});
            }
        };
        std::thread a(station, 0), b(station, 1);
        a.join();
        b.join();

        // Inequality means exactly one success; two successes and two refusals both fail here.
        QVERIFY2(results[0].ok != results[1].ok,
                 qPrintable(QStringLiteral("animal %1: %2 / %3").arg(animal).arg(results[0].message, results[1].message)));
        const int winner = results[0].ok ? 0 : 1;
        const auto &loser = results[1 - winner];
        // A loser stopped by the unique index would report 23505 and one that ran out of waiting
        // time 55P03. P0001 shows that it waited and was then refused by the routine.
        QCOMPARE(loser.sqlState, QStringLiteral("P0001"));
        QVERIFY2(loser.message.contains(QStringLiteral("Carcaça já pesada")), qPrintable(loser.message));
        QCOMPARE(activeRecords(*m_admin, h), 1);
        QCOMPARE(m_admin->one(QStringLiteral("select peso_liquido from zorla_pcp.quarteio"
                                             " where id_registro_abate = $1 and banda = 1"), {animal}),
                 QString::number(100.0 + winner, 'f', 3));
        // The half row keeps the winner's weighing; only the pH of the recovery post is taken.
        QCOMPARE(m_admin->must(QStringLiteral("select peso_liquido, usuario_pesagem, coalesce(nome_terminal, '-'), valor_ph"
                                              "  from zorla_pec.historico_abertura_camara_item"
                                              " where id_hist_abertura_camara_item = $1"), {h.item}).rows.value(0),
                 (QStringList{QString::number(100.0 + winner, 'f', 3), kOperador,
                              postRowFirst ? QStringLiteral("BALANCA-0%1").arg(winner) : QStringLiteral("-"),
                              QStringLiteral("5.77")}));
    }
}

// Eight stations weigh one half each while another thread keeps calling the reclassification of
// the same opening. No one competes for the same half, so any refusal, deadlock or lock timeout is
// a failure.
void tst_ErpWeighing::stationsWeighingDifferentHalvesAllSucceed()
{
    const QByteArray conninfo = m_db->conninfoAs(kOperador, kOperadorPassword);
    // Both halves of animals 1..4: stations also meet on the same animal.
    std::vector<Half> halves;
    for (qlonglong animal = 1; animal <= 4; ++animal)
        for (int banda = 1; banda <= 2; ++banda)
            halves.push_back(halfOf(*m_admin, m_opening, animal, banda));
    const int stations = int(halves.size());
    QCOMPARE(stations, 8);

    // Nine parties: the eight stations and the list thread, which must start together with them.
    std::barrier sync(stations + 1);
    // Sized before the threads start, so each station writes to its own element and the vector
    // never reallocates under them.
    std::vector<ErpSession::Result> results(stations);
    std::atomic<bool> weighing{true};
    std::vector<std::thread> threads;
    for (int i = 0; i < stations; ++i) {
        // The index is captured by value because the loop goes on changing it; everything else is
        // captured by reference and outlives the joins below.
        threads.emplace_back([&, i] {
            ErpSession s(conninfo);
            s.must(QStringLiteral("set lock_timeout = '20s'"));
            sync.arrive_and_wait();
            // First weighing of the opening sets its opening time, as the sheet does.
            s.run(QStringLiteral("update zorla_pec.historico_abertura_camara"
                                 "   set data_abertura_camara = coalesce(data_abertura_camara, localtimestamp(0))"
                                 " where id_historico_abertura_camara = $1"), {m_opening});
            // Begun only after the header update, which has therefore committed by itself. Inside
            // this transaction its row lock would be held to the end and the stations would queue
            // on the header.
            s.run(QStringLiteral("begin"));
            const Half &h = halves[i];
            auto r = s.run(kPostRow, {h.item, QStringLiteral("B"), QStringLiteral("BALANCA-%1").arg(i)});
            if (r.ok)
                r = s.run(kCall, {h.item, 52.5 + i, 50.0 + i, 2.5, h.animal, h.banda});
            // Keeps the transactions open long enough to overlap with one another and with the
            // reclassification.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            results[i] = r;
            s.run(r.ok ? QStringLiteral("commit") : QStringLiteral("rollback"));
        });
    }
    // Meanwhile the list reclassifies the opening again and again.
    ErpSession::Result reclass;
    std::thread list([&] {
        ErpSession s(conninfo);
        s.must(QStringLiteral("set lock_timeout = '20s'"));
        sync.arrive_and_wait();
        while (weighing) {
            // Each round overwrites the last result, so the loop must stop at the first failure or
            // a later success would hide it.
            reclass = s.run(QStringLiteral("call pkg_historico_abertura_camara.desclass_ph_tempo_maturacao($1)"), {m_opening});
            if (!reclass.ok)
                break;
        }
    });
    for (auto &t : threads)
        t.join();
    // Cleared only when all stations are done, so the list runs during the whole weighing; it must
    // happen before the join, which would otherwise never return.
    weighing = false;
    list.join();

    for (int i = 0; i < stations; ++i)
        QVERIFY2(results[i].ok, qPrintable(QStringLiteral("station %1: %2 %3").arg(i).arg(results[i].sqlState, results[i].message)));
    QVERIFY2(reclass.ok, qPrintable(reclass.message));
    QCOMPARE(m_admin->one(QStringLiteral("select count(*) from zorla_pcp.quarteio where data_estorno is null")),
             QStringLiteral("8"));
    QCOMPARE(m_admin->one(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item"
                                         " where id_historico_abertura_camara = $1 and peso_liquido > 0"), {m_opening}),
             QStringLiteral("8"));
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_ErpWeighing)
#include "tst_ErpWeighing.moc"

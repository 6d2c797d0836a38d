// When the sheet's anomaly group reads the current half's anomalies, without a window: the
// chamber list's row handed over as "&Preencher Planilha" hands it, the halves, the anomaly
// register and its schedule on the test plant, the current half moved as the grid moves it.
#include "phsheet_estacao.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "ph/corrections/TAnomaliasCarcaca.h"
#include "ph/list/TListaAberturaCamara.h"
#include "ph/sheet/TAgendaAnomalias.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <QLocale>
#include <QSignalSpy>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

// One manual anomaly per half of the first three animals, per half ("A"/"B"): half 1 of animal
// n has reason "A<n>", half 2 "B<n>".
QString preparo()
{
    QString sql = QStringLiteral(
        "insert into zorla_pec.motivo_desclassificacao (sigla, descricao, ativo, visib_camara, visib_ph) values"
        " ('A0', 'A0', 1, 1, 0), ('A1', 'A1', 1, 1, 0), ('A2', 'A2', 1, 1, 0),"
        " ('B0', 'B0', 1, 1, 0), ('B1', 'B1', 1, 1, 0), ('B2', 'B2', 1, 1, 0);"
        "update zorla_pec.parametros set utiliza_desclassificacao_banda = 1;");
    for (int n = 0; n < 3; ++n)
        for (const char *letra : {"A", "B"})
            sql += QStringLiteral("insert into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                                  " motivo_desclassificacao, resultado_classificacao, ponto_controle, banda, manual)"
                                  " values (nextval('zorla_pec.sq_historico_anomalia'), %1, '%2%3', 'NE', 'CAM', '%2', 1);")
                       .arg(kAnimal + n).arg(QLatin1String(letra)).arg(n);
    return sql;
}

struct Folha
{
    Connection conexao{QStringLiteral("Data_Base")};
    DataSet main{conexao};
    TListaAberturaCamara lista{main, conexao};
    TItensDigitacaoPH itens{conexao};
    TAnomaliasCarcaca anomalias{itens, lista};
    TAgendaAnomalias agenda{anomalias, itens.itens(), conexao};

    explicit Folha(const TestDatabase &db)
    {
        conexao.open(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
        lista.abrirLinhas();
        lista.pesquisar(1, db.hoje());
        QVERIFY(lista.prepararPlanilha());
        main.edit();
        itens.setCabecalho(&main);
        itens.abrir();
        anomalias.utilizaDesclassificacaoBanda = 1;
    }

    int linha(qlonglong id, int banda)
    {
        DataSet &ds = itens.itens();
        const int fId = ds.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
        const int fBanda = ds.fieldByName(QStringLiteral("BANDA")).index();
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.valueAt(i, fId).toLongLong() == id && ds.valueAt(i, fBanda).toInt() == banda)
                return i;
        return -1;
    }
    void irPara(qlonglong id, int banda) { itens.itens().setCurrentRow(linha(id, banda)); }

    // The reasons the group lists; "closed" while it shows nothing.
    QString motivos()
    {
        DataSet &h = anomalias.Q_HistoricoAnomalia();
        if (!h.isActive())
            return QStringLiteral("closed");
        QStringList r;
        const int f = h.fieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).index();
        for (int i = 0; i < h.recordCount(); ++i)
            r << h.valueAt(i, f).toString();
        return r.join(QLatin1Char(','));
    }
};

} // namespace

class TstAgendaAnomalias : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Before the sheet is first shown (the company's letter rule not known yet) moving through
    // halves reads nothing; the show reads the current half at once, and from then on every
    // move is followed.
    void nadaAntesDeAtivar()
    {
        TestDatabase db;
        carregarPlanta(db);
        db.exec(preparo());
        Folha f(db);
        QSignalSpy lidas(&f.agenda, &TAgendaAnomalias::atualizada);
        f.irPara(kAnimal + 1, 2);
        QTest::qWait(50);
        QCOMPARE(lidas.count(), 0);
        QCOMPARE(f.motivos(), QStringLiteral("closed"));

        f.agenda.ativar();
        QCOMPARE(lidas.count(), 1);
        QCOMPARE(f.motivos(), QStringLiteral("B1"));
        f.irPara(kAnimal + 2, 1);
        QTRY_COMPARE(f.motivos(), QStringLiteral("A2"));
        QCOMPARE(lidas.count(), 2);
    }

    // A walk or a weighing that passes through several halves in one go reads once, for the half
    // it stops on, once the event that moved it is over.
    void umaLeituraPorEvento()
    {
        TestDatabase db;
        carregarPlanta(db);
        db.exec(preparo());
        Folha f(db);
        f.agenda.ativar();
        QCOMPARE(f.motivos(), QStringLiteral("A0"));
        QSignalSpy lidas(&f.agenda, &TAgendaAnomalias::atualizada);
        const quint64 antes = f.conexao.statementCount();
        for (int n = 0; n < 3; ++n)
            for (int banda : {1, 2})
                f.irPara(kAnimal + n, banda);
        f.irPara(kAnimal + 1, 1);
        // nothing read while the walk is still running
        QCOMPARE(f.conexao.statementCount(), antes);
        QCOMPARE(f.motivos(), QStringLiteral("A0"));
        QTRY_COMPARE(f.motivos(), QStringLiteral("A1"));
        QTest::qWait(50);
        QCOMPARE(lidas.count(), 1);
    }

    // While another action owns the session's transaction (its message box is up) the list is
    // not read, so no statement of the group lands in that action; once the action is over the
    // half it left current is read.
    void esperaATransacaoDeOutraAcao_data()
    {
        QTest::addColumn<bool>("confirmada");
        QTest::newRow("the action commits") << true;
        QTest::newRow("the action rolls back") << false;
    }
    void esperaATransacaoDeOutraAcao()
    {
        QFETCH(bool, confirmada);
        TestDatabase db;
        carregarPlanta(db);
        db.exec(preparo());
        Folha f(db);
        f.agenda.ativar();
        QSignalSpy lidas(&f.agenda, &TAgendaAnomalias::atualizada);
        f.conexao.startTransaction();
        const quint64 antes = f.conexao.statementCount();
        f.irPara(kAnimal + 2, 2);
        QTest::qWait(400);
        QCOMPARE(f.conexao.statementCount(), antes);
        QCOMPARE(lidas.count(), 0);
        QCOMPARE(f.motivos(), QStringLiteral("A0"));
        if (confirmada)
            f.conexao.commit();
        else
            f.conexao.rollback();
        QTRY_COMPARE(f.motivos(), QStringLiteral("B2"));
        QCOMPARE(lidas.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstAgendaAnomalias)
#include "tst_TAgendaAnomalias.moc"

// The "Itens" grid's model without a window, edited as a grid edits it (setData with the roles a
// view sends) on the test plant: what a user may change in a half's row, and where it lands.
#include "phsheet_estacao.h"

#include "dialogs/Dialogs.h"
#include "ph/sheet/TConferenciaParBandas.h"
#include "ph/sheet/TModeloItensPH.h"

#include <QLocale>

using namespace zorla;
using namespace zorla::test;

namespace {

const char *kOperador = "zorla_operador";
const QString kSenhaOperador = TestDatabase::demoPassword(QStringLiteral("zorla_operador"));
const qlonglong kAnimal = 12345678;

// The grid: the columns the sheet shows that a user can change.
struct Grade
{
    Estacao estacao;
    TConferenciaParBandas par;
    TModeloItensPH modelo;
    bool digitaPH = true;

    explicit Grade(const TestDatabase &db)
        : estacao(db.conninfoAs(QString::fromLatin1(kOperador), kSenhaOperador), QStringLiteral("Data_Base"),
                  QStringLiteral("ESTACAO-TESTE")),
          par(estacao.itens.itens()), modelo(estacao.itens, &par)
    {
        modelo.digitacaoPH = [this] { return digitaPH; };
        modelo.addCheckBoxColumn(QStringLiteral("SELECIONADO"), QStringLiteral("..."));
        modelo.addColumn(QStringLiteral("LOTE_SEQ_BANDA"), QStringLiteral("Lote/Sequência/Banda")).readOnly = true;
        modelo.addColumn(QStringLiteral("VALOR_PH"), QStringLiteral("pH"));
        modelo.addCheckBoxColumn(QStringLiteral("CONFERIR_PESAGEM"), QStringLiteral("Conferir"));
    }

    int linha(qlonglong id, int banda) const
    {
        const DataSet &ds = const_cast<Estacao &>(estacao).itens.itens();
        const int fId = ds.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
        const int fBanda = ds.fieldByName(QStringLiteral("BANDA")).index();
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.valueAt(i, fId).toLongLong() == id && ds.valueAt(i, fBanda).toInt() == banda)
                return i;
        return -1;
    }
    QModelIndex celula(qlonglong id, int banda, const QString &campo) const
    {
        return modelo.index(linha(id, banda), modelo.columnOf(campo));
    }
    bool marcar(qlonglong id, int banda)
    {
        return modelo.setData(celula(id, banda, QStringLiteral("SELECIONADO")), int(Qt::Checked), Qt::CheckStateRole);
    }
};

QString phGravado(const TestDatabase &db, qlonglong id, int banda)
{
    return db.scalar(QStringLiteral("select coalesce(valor_ph::text, 'null') from zorla_pec.historico_abertura_camara_item"
                                    " where id_registro_abate = %1 and banda = %2").arg(id).arg(banda));
}

} // namespace

class TstModeloItensPH : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { Dialogs::clearShown(); Dialogs::clearNextAnswers(); }

    // The pH cell takes typing only where the station types pH, and never on a marked half
    // (a mark is the choice of a later action, not the half being measured).
    void phEditavel_data()
    {
        QTest::addColumn<bool>("digitaPH");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<bool>("editavel");
        QTest::newRow("station types pH, half not marked: editable") << true << false << true;
        QTest::newRow("station types pH, half marked: not editable") << true << true << false;
        QTest::newRow("pH comes from the meter: not editable") << false << false << false;
    }
    void phEditavel()
    {
        QFETCH(bool, digitaPH);
        QFETCH(bool, marcada);
        QFETCH(bool, editavel);
        TestDatabase db;
        carregarPlanta(db);
        Grade g(db);
        g.digitaPH = digitaPH;
        if (marcada)
            QVERIFY(g.marcar(kAnimal, 2));
        const QModelIndex ph = g.celula(kAnimal, 2, QStringLiteral("VALOR_PH"));
        QCOMPARE(bool(g.modelo.flags(ph) & Qt::ItemIsEditable), editavel);
        QCOMPARE(g.modelo.setData(ph, QStringLiteral("5,8"), Qt::EditRole), editavel);
        QCOMPARE(phGravado(db, kAnimal, 2), editavel ? QStringLiteral("5.80") : QStringLiteral("null"));
        // the other half of the animal is untouched either way
        QCOMPARE(phGravado(db, kAnimal, 1), QStringLiteral("null"));
    }

    // A pH typed into a half's row is stored on that half, however it is typed, even when the
    // row was not the current one (the grid moves onto it first).
    void phDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("decimal comma of the station") << "6,15" << "6.15";
        QTest::newRow("decimal point") << "5.9" << "5.90";
        QTest::newRow("blanks around") << " 6,0 " << "6.00";
    }
    void phDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        TestDatabase db;
        carregarPlanta(db);
        Grade g(db);
        DataSet &ds = g.estacao.itens.itens();
        QCOMPARE(ds.currentRow(), g.linha(kAnimal, 1));
        QVERIFY(g.modelo.setData(g.celula(kAnimal + 3, 2, QStringLiteral("VALOR_PH")), digitado, Qt::EditRole));
        QCOMPARE(ds.currentRow(), g.linha(kAnimal + 3, 2));
        QCOMPARE(phGravado(db, kAnimal + 3, 2), gravado);
        QCOMPARE(phGravado(db, kAnimal, 1), QStringLiteral("null"));
        QCOMPARE(g.celula(kAnimal + 3, 2, QStringLiteral("VALOR_PH")).data(Qt::EditRole).toDouble(), gravado.toDouble());

        // emptied again: the half has no pH
        QVERIFY(g.modelo.setData(g.celula(kAnimal + 3, 2, QStringLiteral("VALOR_PH")), QString(), Qt::EditRole));
        QCOMPARE(phGravado(db, kAnimal + 3, 2), QStringLiteral("null"));
        QCOMPARE(Dialogs::shownTexts(), QStringList());
    }

    // Marks are the screen's: ticking one half keeps the marks already made, stores nothing,
    // and a cell that takes no input refuses it.
    void marcasSeSomam()
    {
        TestDatabase db;
        carregarPlanta(db);
        Grade g(db);
        const QString antes = impressaoItens(db);
        QVERIFY(g.marcar(kAnimal, 1));
        QVERIFY(g.marcar(kAnimal + 2, 2));
        QVERIFY(g.marcar(kAnimal + 5, 1));
        for (const auto &[id, banda] : {std::pair{kAnimal, 1}, {kAnimal + 2, 2}, {kAnimal + 5, 1}})
            QCOMPARE(g.celula(id, banda, QStringLiteral("SELECIONADO")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(g.celula(kAnimal, 2, QStringLiteral("SELECIONADO")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!g.modelo.setData(g.celula(kAnimal, 1, QStringLiteral("LOTE_SEQ_BANDA")), QStringLiteral("X"), Qt::EditRole));
        QCOMPARE(impressaoItens(db), antes);
    }

    // "Conferir" goes through the half's save rules: on a half not yet quartered it is stored
    // for the whole animal; once the animal is quartered it is refused with its warning and
    // nothing is stored.
    void conferir_data()
    {
        QTest::addColumn<bool>("quarteada");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("not quartered: stored on both halves") << false << "1/1" << QStringList();
        QTest::newRow("quartered: refused")
            << true << "0/0" << QStringList{"Operação não permitida! Carcaça já foi quarteada ou conferida a pesagem!"};
    }
    void conferir()
    {
        QFETCH(bool, quarteada);
        QFETCH(QString, gravado);
        QFETCH(QStringList, avisos);
        TestDatabase db;
        carregarPlanta(db);
        if (quarteada)
            pesarPorFora(db, kAnimal + 1, 1);
        Grade g(db);
        const bool aceito = g.modelo.setData(g.celula(kAnimal + 1, 2, QStringLiteral("CONFERIR_PESAGEM")),
                                             int(Qt::Checked), Qt::CheckStateRole);
        QCOMPARE(aceito, !quarteada);
        QCOMPARE(db.scalar(QStringLiteral("select string_agg(coalesce(conferir_pesagem, 0)::text, '/' order by banda)"
                                          "  from zorla_pec.historico_abertura_camara_item where id_registro_abate = %1")
                               .arg(kAnimal + 1)),
                 gravado);
        QCOMPARE(Dialogs::shownTexts(), avisos);
    }
};

QTEST_GUILESS_MAIN(TstModeloItensPH)
#include "tst_TModeloItensPH.moc"

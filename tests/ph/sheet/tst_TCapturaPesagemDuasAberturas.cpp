// A half that hangs in two chamber openings (moved to another chamber after the first opening was
// filled, which the ERP allows) weighed at the same moment by two stations, each from the sheet
// of its own opening, a hundred times: one stores, the other gets the ERP's ordinary refusal,
// and no round ends in a deadlock.
#include "phsheet_estacao.h"

#include "dialogs/Dialogs.h"

#include <QLocale>

#include <atomic>
#include <latch>
#include <thread>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;
const int kRodadas = 100;

// Chamber 20 of the same line and day, holding every half of chamber 10 a second time.
const char *kSegundaAbertura = R"SQL(
insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa) values (2, 20, 'CAMARA 20', 1);
insert into zorla_pec.historico_abertura_camara (id_linha_producao, id_camara, data_abate)
select id_linha_producao, 2, data_abate from zorla_pec.historico_abertura_camara where id_camara = 1;
insert into zorla_pec.historico_abertura_camara_item (id_historico_abertura_camara, id_registro_abate, banda, id_destino_abate)
select h.id_historico_abertura_camara, i.id_registro_abate, i.banda, i.id_destino_abate
  from zorla_pec.historico_abertura_camara_item i, zorla_pec.historico_abertura_camara h
 where h.id_camara = 2 order by i.id_hist_abertura_camara_item;
)SQL";

} // namespace

class TstPhSheetDuasAberturas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void duasEstacoesDuasAberturasSemImpasse()
    {
        TestDatabase db;
        carregarPlanta(db);
        db.exec(QString::fromUtf8(kSegundaAbertura));
        const qlonglong segunda = db.scalar(QStringLiteral(
            "select id_historico_abertura_camara from zorla_pec.historico_abertura_camara where id_camara = 2")).toLongLong();
        Estacao a(db.conninfoAs(QStringLiteral("zorla_operador"), QStringLiteral("operador.demo")),
                  QStringLiteral("Estacao_A"), QStringLiteral("ESTACAO-A"));
        Estacao b(db.conninfoAs(QStringLiteral("zorla_supervisor"), QStringLiteral("supervisor.demo")),
                  QStringLiteral("Estacao_B"), QStringLiteral("ESTACAO-B"), segunda);
        QVERIFY(a.cabecalho.value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong() != segunda);
        std::atomic<int> gravadas[2] = {0, 0};
        int i = 0;
        for (Estacao *e : {&a, &b}) {
            e->captura.pesagemAutomatica = true;
            connect(&e->captura, &TCapturaPesagem::pesagemGravada, this, [&gravadas, i] { ++gravadas[i]; },
                    Qt::DirectConnection);
            ++i;
        }
        Dialogs::clearShown();

        int impasses = 0;
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            const int banda = 1 + rodada % 2;
            // F1 twice: the weighing opens on the rows as they are now, then the half is read
            for (Estacao *e : {&a, &b}) {
                if (e->captura.pesagemAberta())
                    e->captura.alternarPesagem();
                e->captura.alternarPesagem();
                e->ler(codigoCarcaca(kAnimal, banda));
                QVERIFY(e->captura.leuEtiqueta);
            }
            const int antesA = gravadas[0], antesB = gravadas[1];
            const int mensagensAntes = Dialogs::shown().size();

            // both halves settle on their scales at the same moment
            std::latch largada(2);
            auto pesar = [&largada](Estacao *e) {
                largada.arrive_and_wait();
                e->captura.aplicarLeituraBalanca(352.4, true);
            };
            std::thread ta(pesar, &a), tb(pesar, &b);
            ta.join();
            tb.join();

            const QList<Dialogs::Request> mostradas = Dialogs::shown().mid(mensagensAntes);
            for (const Dialogs::Request &m : mostradas)
                impasses += m.text.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive)
                    || m.text.contains(QStringLiteral("impasse"), Qt::CaseInsensitive);
            const int novas = (gravadas[0] - antesA) + (gravadas[1] - antesB);
            QVERIFY2(novas == 1, qPrintable(QStringLiteral("round %1: %2 stored; %3").arg(rodada).arg(novas)
                                                .arg(mostradas.isEmpty() ? QString() : mostradas.last().text)));
            QCOMPARE(mostradas.size(), 1);
            QVERIFY2(mostradas.first().text.startsWith(QStringLiteral("Erro ao Executar a pesagem : Carcaça já pesada!")),
                     qPrintable(mostradas.first().text));
            QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio where id_registro_abate = %1"
                                              " and banda = %2 and data_estorno is null").arg(kAnimal).arg(banda)),
                     QStringLiteral("1"));
            QVERIFY(!a.conexao.inTransaction());
            QVERIFY(!b.conexao.inTransaction());
            // reversed, so the next round weighs it again
            db.exec(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(%1, %2)").arg(kAnimal).arg(banda));
        }
        QCOMPARE(impasses, 0);
        QCOMPARE(gravadas[0] + gravadas[1], kRodadas);
    }
};

QTEST_GUILESS_MAIN(TstPhSheetDuasAberturas)
#include "tst_TCapturaPesagemDuasAberturas.moc"

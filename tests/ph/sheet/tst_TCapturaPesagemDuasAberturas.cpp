// A half that hangs in two chamber openings (moved to another chamber after the first opening was
// filled, which the ERP allows) weighed at the same moment by two stations, each from the sheet
// of its own opening, a hundred times: one stores, the other gets the ERP's ordinary refusal,
// and no round ends in a deadlock. And the first weighings of two chambers not yet opened, each
// station opening its own chamber through the list's save rules (the ERP then reclassifies and
// locks every half of that opening), on halves that hang in both openings: both store, none
// deadlocks, and each opening is stored once.
#include "phsheet_estacao.h"

#include "db/DatabaseRoutines.h"
#include "dialogs/Dialogs.h"
#include "ph/list/TListaAberturaCamara.h"

#include <QDate>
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

// A station whose header is the chamber list's row, saved by the list's rules (lookups, guards,
// the update and the ERP's reclassification of the whole opening), as on the floor.
struct EstacaoLista
{
    Connection conexao;
    DataSet main;
    TListaAberturaCamara lista;
    TItensDigitacaoPH itens;
    TLinhasTendal linhas;
    TCapturaPesagem captura;
    qlonglong idAbertura;

    EstacaoLista(const QByteArray &conninfo, const QString &nomeConexao, const QString &terminal, qlonglong abertura)
        : conexao(nomeConexao), main(conexao), lista(main, conexao), itens(conexao), linhas(conexao), captura(itens),
          idAbertura(abertura)
    {
        conexao.open(conninfo);
        itens.setCabecalho(&main);
        linhas.abrir(1);
        captura.pesagemVisivel = true;
        captura.pesagemAutomatica = true;
        captura.nomeTerminal = terminal;
        captura.taraPadrao = 10;
        captura.buscarOPTendalAtiva = [this] {
            const bool ok = linhas.buscarOPTendalAtiva();
            captura.id_tabela_pcp = linhas.idTabelaPcp();
            return ok;
        };
    }

    // The list searched for the day and its opening's sheet shown, weighing opened (F1).
    void abrirFolha()
    {
        lista.abrirLinhas();
        // Today as the product sees it: the ERP server's date.
        lista.pesquisar(1, obterDataHoraServidor(&conexao).date());
        QVERIFY(main.locate(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), idAbertura));
        QVERIFY(lista.prepararPlanilha());
        main.edit();
        itens.abrir();
        if (captura.pesagemAberta())
            captura.alternarPesagem();
        captura.alternarPesagem();
    }

    void ler(const QString &codigo)
    {
        int id = 0, banda = 0;
        captura.identificarCarcaca(codigo, id, banda);
    }
};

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
        Estacao a(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))),
                  QStringLiteral("Estacao_A"), QStringLiteral("ESTACAO-A"));
        Estacao b(db.conninfoAs(QStringLiteral("zorla_supervisor"), TestDatabase::demoPassword(QStringLiteral("zorla_supervisor"))),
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

    void primeirasPesagensDuasAberturasSemImpasse()
    {
        TestDatabase db;
        carregarPlanta(db);
        db.exec(QString::fromUtf8(kSegundaAbertura));
        db.exec(QStringLiteral(
            "create table public.gravacao_abertura (id_historico_abertura_camara bigint);"
            "create function public.conta_gravacao_abertura() returns trigger language plpgsql security definer as $$"
            " begin insert into public.gravacao_abertura values (new.id_historico_abertura_camara); return new; end $$;"
            "create trigger conta_gravacao_abertura after update on zorla_pec.historico_abertura_camara for each row"
            " execute function public.conta_gravacao_abertura();"));
        const qlonglong primeira = db.scalar(QStringLiteral(
            "select id_historico_abertura_camara from zorla_pec.historico_abertura_camara where id_camara = 1")).toLongLong();
        const qlonglong segunda = db.scalar(QStringLiteral(
            "select id_historico_abertura_camara from zorla_pec.historico_abertura_camara where id_camara = 2")).toLongLong();
        EstacaoLista a(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))),
                       QStringLiteral("Estacao_A"), QStringLiteral("ESTACAO-A"), primeira);
        EstacaoLista b(db.conninfoAs(QStringLiteral("zorla_supervisor"), TestDatabase::demoPassword(QStringLiteral("zorla_supervisor"))),
                       QStringLiteral("Estacao_B"), QStringLiteral("ESTACAO-B"), segunda);
        std::atomic<int> gravadas = 0;
        for (EstacaoLista *e : {&a, &b})
            connect(&e->captura, &TCapturaPesagem::pesagemGravada, this, [&gravadas] { ++gravadas; }, Qt::DirectConnection);

        const int rodadas = 8;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            // both chambers not opened yet; A weighs one animal's half from the first opening and B
            // another animal's from the second, both halves hanging in both openings
            db.exec(QStringLiteral("update zorla_pec.historico_abertura_camara set data_abertura_camara = null;"
                                   "truncate public.gravacao_abertura;"));
            const qlonglong animalA = kAnimal + (rodada % 4) * 2, animalB = animalA + 1;
            const int banda = 1 + (rodada / 4) % 2;
            a.abrirFolha();
            b.abrirFolha();
            a.ler(codigoCarcaca(animalA, banda));
            b.ler(codigoCarcaca(animalB, banda));
            QVERIFY(a.captura.leuEtiqueta);
            QVERIFY(b.captura.leuEtiqueta);
            Dialogs::clearShown();
            const int antes = gravadas;

            std::latch largada(2);
            auto pesar = [&largada](EstacaoLista *e) {
                largada.arrive_and_wait();
                e->captura.aplicarLeituraBalanca(352.4, true);
            };
            std::thread ta(pesar, &a), tb(pesar, &b);
            ta.join();
            tb.join();

            QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rodada)
                                                                .arg(Dialogs::shown().isEmpty() ? QString() : Dialogs::shown().last().text)));
            QCOMPARE(gravadas - antes, 2);
            QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio where data_estorno is null"
                                              " and (id_registro_abate, banda) in ((%1, %3), (%2, %3))").arg(animalA).arg(animalB).arg(banda)),
                     QStringLiteral("2"));
            // each opening stored once, with its opening time
            QCOMPARE(db.scalar(QStringLiteral("select string_agg(id_historico_abertura_camara::text, ',' order by id_historico_abertura_camara)"
                                              "  from public.gravacao_abertura")),
                     QStringLiteral("%1,%2").arg(std::min(primeira, segunda)).arg(std::max(primeira, segunda)));
            QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara"
                                              " where data_abertura_camara is null")), QStringLiteral("0"));
            QVERIFY(!a.conexao.inTransaction());
            QVERIFY(!b.conexao.inTransaction());
            for (qlonglong animal : {animalA, animalB})
                db.exec(QStringLiteral("call pkg_quarteio.estorna_quart_aut_abert_camara(%1, %2)").arg(animal).arg(banda));
        }
        QCOMPARE(int(gravadas), 2 * rodadas);
    }
};

QTEST_GUILESS_MAIN(TstPhSheetDuasAberturas)
#include "tst_TCapturaPesagemDuasAberturas.moc"

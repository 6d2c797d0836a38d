// The weighing evidence and the half-pair check on the pH sheet as the floor uses them: the real
// sheet offscreen, the scale and reader on pseudo-terminals, the real database. What one weighing,
// write-off and reversal leave in the station's chain, that the chain check finds an edited,
// deleted or reordered entry at the right place, that the station's role cannot change the
// evidence, that two sessions of one station keep one chain, that a failed confirmation leaves no
// entry; and when a pair of halves raises its message and its mark.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "forms/widgets/TNumEdit.h"
#include "ph/evidence/TCadeiaEvidencia.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TConferenciaParBandas.h"
#include "ph/evidence/TEvidenciaPesagem.h"
#include "ph/corrections/TF_DigitacaoPHDetalheBaixaManual.h"
#include "ph/corrections/TF_DigitacaoPHDetalheEstorno.h"
#include "ph/evidence/TF_EvidenciaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <QCheckBox>
#include <QColor>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <libpq-fe.h>

#include <atomic>
#include <thread>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;
const QString kEstacao = QStringLiteral("ESTACAO-TESTE");
const QString kAvisoPar = QStringLiteral("Verifique o par de bandas!");
// The reversal looks the half's label up through the species' product.
const QString kProduto = QStringLiteral(
    "insert into zorla_ven.produto (sequencial_produto, codigo_produto, descricao)"
    " values (900, 123, 'MEIA CARCACA BOVINA');"
    "update zorla_pec.especie_gado set sequencial_produto = 900;");

QString evidencias(const TestDatabase &db, const QString &onde = QStringLiteral("true"))
{
    return db.scalar(QStringLiteral("select count(*) from zorla_pcp.evidencia_pesagem where %1").arg(onde));
}

QString itemDe(const TestDatabase &db, qlonglong id, int banda)
{
    return db.scalar(QStringLiteral("select id_hist_abertura_camara_item from zorla_pec.historico_abertura_camara_item"
                                    " where id_registro_abate = %1 and banda = %2").arg(id).arg(banda));
}

// The half weighed on the sheet: weighing open, the hook emptied, the half read, the load
// settling, then F5 (or the automatic confirmation).
void pesar(BancadaFolha &b, qlonglong id, int banda, double bruto, bool f5 = true)
{
    TF_DigitacaoPHDetalhe &f = *b.folha;
    if (!f.captura().pesagemAberta())
        QTest::keyClick(&f, Qt::Key_F1);
    b.simulador->balanca()->definirPeso(0, true);
    QTest::qWait(150);
    b.simulador->leitor()->lerCodigo(codigoCarcaca(id, banda));
    QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Pesagem Carcaça..."));
    QTest::qWait(150); // the empty hook is seen before the half
    b.simulador->balanca()->definirPeso(bruto, true);
    if (f5) {
        QTRY_VERIFY(f.btnConfirma->isEnabled());
        QTest::keyClick(&f, Qt::Key_F5);
        QTRY_COMPARE(f.lblMensagemLeitura->text(), QStringLiteral("Aguardando Leitura da Carcaça..."));
    }
}

// The half row posted as the sheet posts it before the ERP's weighing routine: weighed on the
// scale of `estacao` by the session's user. Returns the row's key.
qlonglong postarPesagem(Connection &c, const QString &estacao, qlonglong animal, int banda)
{
    Query linha(c);
    linha.setSql(QStringLiteral("update zorla_pec.historico_abertura_camara_item"
                                "   set tipo_pesagem = 'B', usuario_pesagem = session_user, nome_terminal = :estacao"
                                " where id_registro_abate = :animal and banda = :banda returning id_hist_abertura_camara_item"));
    linha.setParam(QStringLiteral("estacao"), estacao);
    linha.setParam(QStringLiteral("animal"), animal);
    linha.setParam(QStringLiteral("banda"), banda);
    linha.open();
    return linha.value(0).toLongLong();
}

// A half weighed by a station and its entry on the station's chain, stored as a station does:
// its own session, one transaction holding the posted half row, the ERP's weighing record and
// the evidence of it.
qlonglong registrarEntrada(Connection &c, const QString &estacao, qlonglong animal, int banda, double liquido)
{
    c.startTransaction();
    const qlonglong item = postarPesagem(c, estacao, animal, banda);
    TCapturaPesagem::registrarPesagem(c, item, liquido + 12.5, liquido, 12.5, animal, banda);
    TEvidenciaPesagem::Registro r;
    r.nomeTerminal = estacao;
    r.item = item;
    r.bruto = liquido + 12.5;
    r.liquido = liquido;
    r.tara = 12.5;
    TQuadrosBalanca::Quadro q;
    q.bruto = QByteArray("\x02" "E0350000" "\x03");
    q.chegadaMs = 1765800000123;
    q.peso = 350;
    q.estavel = true;
    r.quadros = {q};
    const qlonglong id = TEvidenciaPesagem::registrar(c, r);
    c.commit();
    return id;
}

QColor corDaLinha(const BancadaFolha &b, qlonglong id, int banda)
{
    const QModelIndex i = b.folha->modeloItens->index(b.linha(id, banda), 1);
    return b.folha->modeloItens->data(i, Qt::BackgroundRole).value<QColor>();
}

} // namespace

class TstPhSheetEvidencia : public QObject
{
    Q_OBJECT

    enum Adulteracao { Nenhuma, PesoEditado, EntradaApagada, OrdemTrocada, EntradaRefeitaComHash, FuncaoDoServidorTrocada };
    enum Falha { ErpRecusaQuarteio, EvidenciaRecusada };

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Dialogs::setModalWait(0);
    }
    void cleanup()
    {
        Dialogs::setModalWait(0);
        ExecucaoModal::setRunner(nullptr);
    }

    // A weighing confirmed with F5 stores one entry: the half, its quartering record, the station,
    // the scale item, the weights, the user, and the last frames exactly as the scale sent them,
    // the confirmed one last, parsed and stable, in arrival order; F9 shows it with a whole chain.
    void pesagemGuardaQuadrosDaBalanca()
    {
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        const qint64 antes = QDateTime::currentMSecsSinceEpoch();
        pesar(b, kAnimal, 1, 350);
        const qint64 depois = QDateTime::currentMSecsSinceEpoch();
        const QString item = itemDe(b.db, kAnimal, 1);

        QCOMPARE(evidencias(b.db), QStringLiteral("1"));
        QCOMPARE(b.db.scalar(QStringLiteral(
                     "select concat_ws('|', e.tipo, e.nome_terminal, e.sequencia, e.id_hist_abertura_camara_item,"
                     " e.id_registro_abate, e.banda, e.id_quarteio = q.id_quarteio, e.id_parametro_balanca_item,"
                     " e.peso_bruto, e.tara, e.peso_liquido, e.usuario, e.usuario_banco)"
                     "  from zorla_pcp.evidencia_pesagem e join zorla_pcp.quarteio q"
                     "    on q.id_hist_abertura_camara_item = e.id_hist_abertura_camara_item and q.data_estorno is null")),
                 QStringLiteral("B|%1|1|%2|%3|1|t|11|350.000|12.500|337.500|zorla_operador|zorla_operador")
                     .arg(kEstacao, item).arg(kAnimal));

        // the frames: at most the ring's eight, arrival in order and within the weighing, every
        // parsed weight one the scale sent, the last one the confirmed load as its bytes went out
        const QStringList quadros = b.db.scalar(QStringLiteral(
            "select string_agg(concat_ws(';', encode(quadros_bruto[i], 'hex'), quadros_chegada_ms[i],"
            "       coalesce(quadros_peso[i]::text, '-'), quadros_estavel[i]), '|' order by i)"
            "  from zorla_pcp.evidencia_pesagem, generate_subscripts(quadros_bruto, 1) i")).split(QLatin1Char('|'));
        QVERIFY2(quadros.size() >= 2 && quadros.size() <= 8, qPrintable(quadros.join(QLatin1Char(' '))));
        qint64 anterior = antes;
        for (const QString &q : quadros) {
            const QStringList c = q.split(QLatin1Char(';'));
            const qint64 chegada = c.at(1).toLongLong();
            QVERIFY2(chegada >= anterior && chegada <= depois, qPrintable(q));
            anterior = chegada;
            QVERIFY2(c.at(2) == QLatin1String("-") || c.at(2) == QLatin1String("0.000")
                         || c.at(2) == QLatin1String("350.000"),
                     qPrintable(q));
        }
        const QStringList ultimo = quadros.last().split(QLatin1Char(';'));
        QCOMPARE(ultimo.at(0), QString::fromLatin1(b.simulador->balanca()->quadro(350, true).toHex()));
        QCOMPARE(ultimo.at(2), QStringLiteral("350.000"));
        QCOMPARE(ultimo.at(3), QStringLiteral("t"));

        // F9 on the weighed half: its entry, its frames, the chain whole
        b.simulador->balanca()->definirPeso(0, true);
        QTest::keyClick(&f, Qt::Key_F1);
        b.clicarLinha(kAnimal, 1);
        // what the window showed: entries, the confirmed net, frames, the last frame's text, chain
        QStringList visto;
        bool fechou = false;
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            auto *e = qobject_cast<TF_EvidenciaPesagem *>(&d);
            if (!e)
                return QDialog::Rejected;
            d.show();
            const int n = e->grdQuadros->rowCount();
            visto << QString::number(e->grdEntradas->rowCount()) << e->grdEntradas->item(0, 6)->text()
                  << QString::number(n) << (n > 0 ? e->grdQuadros->item(n - 1, 3)->text() : QString())
                  << e->lblCadeia->text();
            QTest::mouseClick(e->btnFechar, Qt::LeftButton);
            fechou = !d.isVisible();
            return d.result();
        });
        QVERIFY(f.btnEvidencia->isVisible() && f.btnEvidencia->isEnabled());
        QTest::keyClick(&f, Qt::Key_F9);
        QCOMPARE(visto, (QStringList{QStringLiteral("1"), QStringLiteral("337,500"), QString::number(quadros.size()),
                                     QStringLiteral("<STX>E0350000<ETX>"),
                                     QStringLiteral("Cadeia da estação ESTACAO-TESTE: íntegra, 1 entrada.")}));
        QVERIFY(fechou);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // A write-off records its evidence (no frames, and the entry says so), and a reversal adds an
    // entry naming the weighing it takes back; nothing earlier changes, and the chain stays whole.
    void baixaEEstornoGuardamEvidencia()
    {
        BancadaFolha b(kProduto);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        pesar(b, kAnimal, 1, 310);
        const QString primeira = b.db.scalar(QStringLiteral("select id_evidencia_pesagem || '/' || hash"
                                                            " from zorla_pcp.evidencia_pesagem"));

        // the reversal of the last weighing, F2 then F5 on the dialog
        QTimer::singleShot(0, &f, [&] {
            auto *d = qobject_cast<TF_DigitacaoPHDetalheEstorno *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QApplication::setActiveWindow(d);
            QTRY_COMPARE(d->edtNumeroSerie->text(), QString::number(kAnimal));
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            QTest::keyClick(d, Qt::Key_F5);
        });
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("peso_liquido")), QStringLiteral("0.000"));
        QCOMPARE(b.db.scalar(QStringLiteral(
                     "select concat_ws('|', e.tipo, e.sequencia, e.id_evidencia_estornada, e.peso_liquido,"
                     " e.id_quarteio = (select id_quarteio from zorla_pcp.quarteio where data_estorno is not null))"
                     "  from zorla_pcp.evidencia_pesagem e where e.sequencia = 2")),
                 QStringLiteral("E|2|%1|297.500|t").arg(primeira.section(QLatin1Char('/'), 0, 0)));
        QCOMPARE(b.db.scalar(QStringLiteral("select id_evidencia_pesagem || '/' || hash from zorla_pcp.evidencia_pesagem"
                                            " where sequencia = 1")),
                 primeira);

        // the manual write-off of the same half, at the password of the supervisor
        QTest::keyClick(&f, Qt::Key_F1);
        b.clicarLinha(kAnimal, 1);
        QTest::keyClick(f.grdItens, Qt::Key_Home);
        QTest::keyClick(f.grdItens, Qt::Key_Space);
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            d.setResult(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            if (!QTest::qWaitForWindowActive(&d))
                qWarning("the window did not become active");
            if (auto *s = qobject_cast<TF_VerificaSenha *>(&d)) {
                QTest::keyClick(s->Usuario, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(s->Usuario, QStringLiteral("zorla_supervisor"));
                QTest::keyClick(s->Usuario, Qt::Key_Return);
                QTest::keyClicks(s->Senha, TestDatabase::demoPassword(QStringLiteral("zorla_supervisor")));
                QTest::keyClick(s->Senha, Qt::Key_Return);
            } else if (auto *w = qobject_cast<TF_DigitacaoPHDetalheBaixaManual *>(&d)) {
                QTest::keyClicks(w->edtQuebra, QStringLiteral("2"));
                QTest::mouseClick(w->edtJustificativa->viewport(), Qt::LeftButton);
                QTest::keyClicks(w->edtJustificativa, QStringLiteral("balanca parada"));
                Dialogs::setNextAnswer(Dialogs::Answer::Yes);
                QTest::mouseClick(w->btnOk, Qt::LeftButton);
            }
            if (d.isVisible())
                d.reject();
            return d.result();
        });
        QTest::keyClick(&f, Qt::Key_F4);
        ExecucaoModal::setRunner(nullptr);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("tipo_pesagem")), QStringLiteral("M"));
        QCOMPARE(b.db.scalar(QStringLiteral(
                     "select concat_ws('|', tipo, sequencia, cardinality(quadros_bruto), id_parametro_balanca_item is null,"
                     " peso_liquido, usuario, usuario_banco, observacao like '%nenhum quadro%')"
                     "  from zorla_pcp.evidencia_pesagem where sequencia = 3")),
                 QStringLiteral("M|3|0|t|138.180|zorla_supervisor|zorla_operador|t"));
        const TCadeiaEvidencia::Resultado r = TCadeiaEvidencia::verificar(*b.conexao, kEstacao);
        QVERIFY2(r.integra(), qPrintable(r.mensagem));
        QCOMPARE(r.entradas, 3);
        b.fechar();
    }

    // The check walks the chain and stops at the first broken link, whatever a superuser did
    // behind the station's back (with the guard trigger switched off for the session).
    void cadeiaAcusaPrimeiroElo_data()
    {
        QTest::addColumn<int>("adulteracao");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<int>("sequencia");
        QTest::newRow("untouched chain is whole") << int(Nenhuma) << int(TCadeiaEvidencia::Situacao::Integra) << 0;
        QTest::newRow("edited weight of entry 2") << int(PesoEditado) << int(TCadeiaEvidencia::Situacao::Alterada) << 2;
        QTest::newRow("deleted entry 2") << int(EntradaApagada) << int(TCadeiaEvidencia::Situacao::Removida) << 2;
        QTest::newRow("entries 2 and 3 swapped") << int(OrdemTrocada) << int(TCadeiaEvidencia::Situacao::Alterada) << 2;
        QTest::newRow("entry 2 edited and its hash recomputed")
            << int(EntradaRefeitaComHash) << int(TCadeiaEvidencia::Situacao::ForaDeOrdem) << 3;
        QTest::newRow("entry 2 edited and the server's hash functions give the stored hashes back")
            << int(FuncaoDoServidorTrocada) << int(TCadeiaEvidencia::Situacao::Alterada) << 2;
    }
    void cadeiaAcusaPrimeiroElo()
    {
        QFETCH(int, adulteracao);
        QFETCH(int, situacao);
        QFETCH(int, sequencia);
        TestDatabase db;
        carregarPlanta(db);
        Connection c(QStringLiteral("estacao"));
        c.open(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
        for (int i = 0; i < 4; ++i)
            registrarEntrada(c, kEstacao, kAnimal + i, 1, 300 + i);
        // another station's chain is not this one's business
        registrarEntrada(c, QStringLiteral("OUTRA"), kAnimal, 2, 280);

        const QString semGuarda = QStringLiteral("set session_replication_role = replica; ");
        const QString entrada2 = QStringLiteral("nome_terminal = '%1' and sequencia = 2").arg(kEstacao);
        switch (adulteracao) {
        case PesoEditado:
            db.exec(semGuarda + QStringLiteral("update zorla_pcp.evidencia_pesagem set peso_liquido = 290 where ") + entrada2);
            break;
        case EntradaApagada:
            db.exec(semGuarda + QStringLiteral("delete from zorla_pcp.evidencia_pesagem where ") + entrada2);
            break;
        case OrdemTrocada:
            db.exec(semGuarda + QStringLiteral(
                "update zorla_pcp.evidencia_pesagem set sequencia = -2 where nome_terminal = '%1' and sequencia = 2;"
                "update zorla_pcp.evidencia_pesagem set sequencia = 2 where nome_terminal = '%1' and sequencia = 3;"
                "update zorla_pcp.evidencia_pesagem set sequencia = 3 where nome_terminal = '%1' and sequencia = -2")
                        .arg(kEstacao));
            break;
        case EntradaRefeitaComHash:
            db.exec(semGuarda + QStringLiteral("update zorla_pcp.evidencia_pesagem set peso_liquido = 290 where ") + entrada2
                    + QStringLiteral("; update zorla_pcp.evidencia_pesagem e set hash = pkg_evidencia_pesagem.hash_calculado(e)"
                                     " where ") + entrada2);
            break;
        case FuncaoDoServidorTrocada:
            db.exec(QStringLiteral(
                "create or replace function pkg_evidencia_pesagem.hash_calculado(e zorla_pcp.evidencia_pesagem)"
                " returns text language sql stable as $$ select e.hash $$;"
                "create or replace function pkg_evidencia_pesagem.texto_canonico(e zorla_pcp.evidencia_pesagem)"
                " returns text language sql stable as $$ select e.hash $$;"));
            db.exec(semGuarda + QStringLiteral("update zorla_pcp.evidencia_pesagem set peso_liquido = 290 where ") + entrada2);
            QCOMPARE(db.scalar(QStringLiteral("select count(*) from zorla_pcp.evidencia_pesagem e"
                                              " where e.hash <> pkg_evidencia_pesagem.hash_calculado(e)")),
                     QStringLiteral("0"));
            break;
        default:
            break;
        }
        const TCadeiaEvidencia::Resultado r = TCadeiaEvidencia::verificar(c, kEstacao);
        QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(r.sequencia, qlonglong(sequencia));
        if (adulteracao == Nenhuma)
            QCOMPARE(r.entradas, 4);
        QVERIFY(TCadeiaEvidencia::verificar(c, QStringLiteral("OUTRA")).integra());
    }

    // The station's role reads the evidence and cannot change it by any way round the routine;
    // the owner cannot either while the guard is on.
    void evidenciaNaoSeAltera_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("superusuario");
        const QString upd = QStringLiteral("update zorla_pcp.evidencia_pesagem set peso_liquido = 1");
        const QString del = QStringLiteral("delete from zorla_pcp.evidencia_pesagem");
        QTest::newRow("station updates") << upd << false;
        QTest::newRow("station deletes") << del << false;
        QTest::newRow("station truncates") << QStringLiteral("truncate zorla_pcp.evidencia_pesagem") << false;
        QTest::newRow("station inserts a forged entry") << QStringLiteral(
            "insert into zorla_pcp.evidencia_pesagem (nome_terminal, sequencia, tipo, data_registro,"
            " id_hist_abertura_camara_item, id_registro_abate, banda, usuario_banco, hash_anterior, hash)"
            " values ('ESTACAO-TESTE', 2, 'B', now(), 1, 1, 1, 'x', 'x', 'x')") << false;
        QTest::newRow("owner updates with the guard on") << upd << true;
        QTest::newRow("owner deletes with the guard on") << del << true;
    }
    void evidenciaNaoSeAltera()
    {
        QFETCH(QString, comando);
        QFETCH(bool, superusuario);
        TestDatabase db;
        carregarPlanta(db);
        Connection c(QStringLiteral("estacao"));
        c.open(db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador"))));
        registrarEntrada(c, kEstacao, kAnimal, 1, 300);
        const QString antes = db.scalar(QStringLiteral("select md5(string_agg(e::text, ',')) from zorla_pcp.evidencia_pesagem e"));
        if (superusuario) {
            PGconn *raw = db.openRaw();
            PGresult *res = PQexec(raw, comando.toUtf8().constData());
            QCOMPARE(PQresultStatus(res), PGRES_FATAL_ERROR);
            PQclear(res);
            PQfinish(raw);
        } else {
            Query q(c);
            q.setSql(comando);
            QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
            if (c.inTransaction())
                c.rollback();
        }
        QCOMPARE(db.scalar(QStringLiteral("select md5(string_agg(e::text, ',')) from zorla_pcp.evidencia_pesagem e")), antes);
        // the station reads it
        Query l(c);
        l.setSql(QStringLiteral("select count(*) n from zorla_pcp.evidencia_pesagem"));
        l.open();
        QCOMPARE(l.value(QStringLiteral("n")).toInt(), 1);
    }

    // Two sessions of the same station storing entries at the same moment, each inside a
    // transaction that lasts a while after the entry: they queue, and the station keeps one chain.
    void duasSessoesUmaCadeia()
    {
        TestDatabase db;
        carregarPlanta(db);
        const QByteArray conninfo = db.conninfoAs(QStringLiteral("zorla_operador"), TestDatabase::demoPassword(QStringLiteral("zorla_operador")));
        std::atomic<int> falhas{0};
        // Session n weighs half n of each of the eight animals.
        auto sessao = [&](int n) {
            try {
                Connection c(QStringLiteral("sessao%1").arg(n));
                c.open(conninfo);
                for (int i = 0; i < 8; ++i) {
                    c.startTransaction();
                    TEvidenciaPesagem::Registro r;
                    r.nomeTerminal = kEstacao;
                    r.item = postarPesagem(c, kEstacao, kAnimal + i, n);
                    r.liquido = 300 + n;
                    r.bruto = r.liquido;
                    TCapturaPesagem::registrarPesagem(c, r.item, r.bruto, r.liquido, 0, kAnimal + i, n);
                    TEvidenciaPesagem::registrar(c, r);
                    QThread::msleep(15); // the rest of the confirmation, under the chain's lock
                    c.commit();
                }
            } catch (...) {
                ++falhas;
            }
        };
        std::thread a(sessao, 1);
        std::thread b(sessao, 2);
        a.join();
        b.join();
        QCOMPARE(falhas.load(), 0);
        Connection c(QStringLiteral("verificacao"));
        c.open(conninfo);
        const TCadeiaEvidencia::Resultado r = TCadeiaEvidencia::verificar(c, kEstacao);
        QVERIFY2(r.integra(), qPrintable(r.mensagem));
        QCOMPARE(r.entradas, 16);
        QCOMPARE(evidencias(db, QStringLiteral("peso_liquido = 301")), QStringLiteral("8"));
    }

    // A confirmation that fails leaves no entry, and an entry the ERP refuses fails the whole
    // confirmation: the weighing and its evidence are one transaction.
    void falhaNaoDeixaEvidencia_data()
    {
        QTest::addColumn<int>("falha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("ERP refuses the quartering record") << int(ErpRecusaQuarteio)
            << QStringLiteral("Erro ao Executar a pesagem : falha simulada no quarteio");
        QTest::newRow("ERP refuses the evidence entry") << int(EvidenciaRecusada)
            << QStringLiteral("Erro ao Executar a pesagem : falha simulada na evidencia");
    }
    void falhaNaoDeixaEvidencia()
    {
        QFETCH(int, falha);
        QFETCH(QString, mensagem);
        const QString tabela = falha == ErpRecusaQuarteio ? QStringLiteral("zorla_pcp.quarteio")
                                                          : QStringLiteral("zorla_pcp.evidencia_pesagem");
        const QString texto = falha == ErpRecusaQuarteio ? QStringLiteral("falha simulada no quarteio")
                                                         : QStringLiteral("falha simulada na evidencia");
        BancadaFolha b(QStringLiteral(
            "create function public.falha() returns trigger language plpgsql as $$"
            " begin raise exception '%1'; end $$;"
            "create trigger falha before insert on %2 for each row execute function public.falha();").arg(texto, tabela));
        MOSTRAR_FOLHA(b);
        const QString itensAntes = impressaoItens(b.db);
        pesar(b, kAnimal, 1, 350, false);
        QTRY_VERIFY(b.folha->btnConfirma->isEnabled());
        QTest::keyClick(b.folha.get(), Qt::Key_F5);
        QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        QCOMPARE(evidencias(b.db), QStringLiteral("0"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("0"));
        QCOMPARE(impressaoItens(b.db), itensAntes);
        b.fechar();
    }

    // The pair rule on each side of its limits: a difference at a limit is not above it, an empty
    // limit checks nothing, a pair is judged only with both halves weighed (pH: both read).
    void comparacaoDoPar_data()
    {
        QTest::addColumn<double>("pesoA");
        QTest::addColumn<double>("pesoB");
        QTest::addColumn<QVariant>("phA");
        QTest::addColumn<QVariant>("phB");
        QTest::addColumn<QVariant>("limitePeso");
        QTest::addColumn<QVariant>("limitePH");
        QTest::addColumn<bool>("pesoAcima");
        QTest::addColumn<bool>("phAcima");
        const QVariant nulo;
        QTest::newRow("weights exactly 10% apart at a 10% limit") << 95.0 << 105.0 << nulo << nulo << QVariant(10) << nulo << false << false;
        QTest::newRow("weights a gram beyond a 10% limit") << 95.0 << 105.011 << nulo << nulo << QVariant(10) << nulo << true << false;
        QTest::newRow("heavier half first gives the same") << 105.011 << 95.0 << nulo << nulo << QVariant(10) << nulo << true << false;
        QTest::newRow("weights within a fractional limit") << 100.0 << 102.0 << nulo << nulo << QVariant(2.5) << nulo << false << false;
        QTest::newRow("weight limit empty checks nothing") << 50.0 << 150.0 << nulo << nulo << nulo << QVariant(0.3) << false << false;
        QTest::newRow("one half not weighed") << 0.0 << 150.0 << QVariant(5.5) << QVariant(6.5) << QVariant(1) << QVariant(0.3) << false << false;
        QTest::newRow("pH gap exactly at the limit") << 140.0 << 141.0 << QVariant(5.80) << QVariant(6.10) << nulo << QVariant(0.30) << false << false;
        QTest::newRow("pH gap a hundredth beyond") << 140.0 << 141.0 << QVariant(5.80) << QVariant(6.11) << nulo << QVariant(0.30) << false << true;
        QTest::newRow("pH of one half not read") << 140.0 << 141.0 << QVariant(5.80) << nulo << nulo << QVariant(0.10) << false << false;
        QTest::newRow("pH limit empty checks nothing") << 140.0 << 141.0 << QVariant(5.0) << QVariant(7.0) << QVariant(5) << nulo << false << false;
        QTest::newRow("both beyond") << 100.0 << 130.0 << QVariant(5.5) << QVariant(6.5) << QVariant(5) << QVariant(0.5) << true << true;
    }
    void comparacaoDoPar()
    {
        QFETCH(double, pesoA);
        QFETCH(double, pesoB);
        QFETCH(QVariant, phA);
        QFETCH(QVariant, phB);
        QFETCH(QVariant, limitePeso);
        QFETCH(QVariant, limitePH);
        QFETCH(bool, pesoAcima);
        QFETCH(bool, phAcima);
        const TConferenciaParBandas::Comparacao c = TConferenciaParBandas::comparar(
            pesoA, pesoB, phA, phB, TConferenciaParBandas::limitesDe(limitePeso, limitePH));
        QCOMPARE(c.pesoAcima, pesoAcima);
        QCOMPARE(c.phAcima, phAcima);
    }

    // The second half of an animal weighed on the sheet: beyond the company's limit the weighing
    // is stored, one floor message asks for a look at the pair, and both rows carry the mark, also
    // after the rows are read again; within the limit or with the limits empty, neither.
    void parNaFolha_data()
    {
        QTest::addColumn<QString>("limites");
        QTest::addColumn<double>("segunda");
        QTest::addColumn<bool>("acima");
        QTest::newRow("halves 16% apart, limit 5%") << QStringLiteral("5") << 300.0 << true;
        QTest::newRow("halves 1.5% apart, limit 5%") << QStringLiteral("5") << 345.0 << false;
        QTest::newRow("halves 16% apart, limits empty") << QStringLiteral("null") << 300.0 << false;
    }
    void parNaFolha()
    {
        QFETCH(QString, limites);
        QFETCH(double, segunda);
        QFETCH(bool, acima);
        BancadaFolha b(QStringLiteral("update zorla_pec.parametros set diferenca_peso_bandas = %1;").arg(limites));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        const QColor semMarca = corDaLinha(b, kAnimal, 1);
        pesar(b, kAnimal, 1, 350);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        pesar(b, kAnimal, 2, segunda);
        QCOMPARE(b.item(kAnimal, 2, QStringLiteral("peso_liquido")), QStringLiteral("%1").arg(segunda - 12.5, 0, 'f', 3));
        const QStringList mostradas = Dialogs::shownTexts();
        if (acima) {
            QCOMPARE(mostradas.size(), 1);
            QVERIFY2(mostradas.first().startsWith(kAvisoPar), qPrintable(mostradas.first()));
            QVERIFY2(mostradas.first().contains(QStringLiteral("337,500 kg x 287,500 kg")), qPrintable(mostradas.first()));
        } else {
            QCOMPARE(mostradas, QStringList());
        }
        // the mark, on both halves of the animal only, and again after the rows are read anew
        for (int leitura = 0; leitura < 2; ++leitura) {
            QCOMPARE(corDaLinha(b, kAnimal, 1) != semMarca, acima);
            QCOMPARE(corDaLinha(b, kAnimal, 2) != semMarca, acima);
            QCOMPARE(corDaLinha(b, kAnimal + 1, 1), semMarca);
            QTest::keyClick(&f, Qt::Key_F1); // closing and opening the weighing reads the rows again
            QTest::keyClick(&f, Qt::Key_F1);
        }
        b.fechar();
    }

    // Under automatic weighing the pair message is up while the scale keeps sending the loaded
    // half and another half's code is read: one message, nothing else confirmed or taken.
    void avisoDoParNaoEmpilha()
    {
        BancadaFolha b(QStringLiteral("update zorla_pec.parametros set diferenca_peso_bandas = 5;"));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::mouseClick(f.chkPesagemAutomatica, Qt::LeftButton, {}, QPoint(6, f.chkPesagemAutomatica->height() / 2));
        QVERIFY(f.chkPesagemAutomatica->isChecked());
        pesar(b, kAnimal, 1, 350, false);
        QTRY_COMPARE(b.item(kAnimal, 1, QStringLiteral("peso_liquido")), QStringLiteral("337.500"));
        QTRY_VERIFY(!f.captura().ocupado());

        Dialogs::setModalWait(800);
        // once the pair's message is up, another half's code is read
        QTimer leitura;
        leitura.setInterval(20);
        connect(&leitura, &QTimer::timeout, &f, [&] {
            if (Dialogs::shown().isEmpty())
                return;
            leitura.stop();
            b.simulador->leitor()->lerCodigo(codigoCarcaca(kAnimal + 1, 1));
        });
        leitura.start();
        pesar(b, kAnimal, 2, 300, false);
        QTRY_VERIFY_WITH_TIMEOUT(!Dialogs::shown().isEmpty(), 10000);
        QTest::qWait(1200);
        Dialogs::setModalWait(0);
        b.simulador->balanca()->definirPeso(0, true);
        QTRY_VERIFY_WITH_TIMEOUT(!f.captura().ocupado(), 20000);
        QTest::qWait(200);

        const QStringList mostradas = Dialogs::shownTexts();
        QVERIFY2(mostradas.size() == 1 && mostradas.first().startsWith(kAvisoPar), qPrintable(mostradas.join(QStringLiteral(" | "))));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio")), QStringLiteral("2"));
        QCOMPARE(evidencias(b.db), QStringLiteral("2"));
        // the code read under the message was not taken
        QVERIFY(f.lblMensagemLeitura->text() != QStringLiteral("Aguardando Pesagem Carcaça..."));
        b.fechar();
    }

    // F9 on a station set to Spanish or English: the evidence window of a weighed half, its grid
    // headers, the entry's kind and the chain's verdict speak that language.
    void textosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("cadeia");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Evidencia del Pesaje") << QStringLiteral("Pesaje en la balanza")
            << QStringLiteral("Cadena de la estación %1: íntegra, 1 entrada.").arg(kEstacao);
        QTest::newRow("English") << 3 << QStringLiteral("Weighing Evidence") << QStringLiteral("Scale weighing")
            << QStringLiteral("Chain of station %1: intact, 1 entry.").arg(kEstacao);
    }
    void textosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, titulo);
        QFETCH(QString, tipo);
        QFETCH(QString, cadeia);
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        // Weighed in Portuguese (the weighing helper reads the sheet's Portuguese prompts), then the
        // station switched to the language before the window opens.
        pesar(b, kAnimal, 1, 350);
        TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        b.simulador->balanca()->definirPeso(0, true);

        QTest::keyClick(&f, Qt::Key_F1);
        b.clicarLinha(kAnimal, 1);

        QString tituloVisto, tipoVisto, cadeiaVista, fora;
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            auto *e = qobject_cast<TF_EvidenciaPesagem *>(&d);
            if (!e)
                return QDialog::Rejected;
            d.show();
            tituloVisto = d.windowTitle();
            tipoVisto = e->grdEntradas->rowCount() > 0 ? e->grdEntradas->item(0, 2)->text() : QString();
            cadeiaVista = e->lblCadeia->text();
            fora = textos.foraDoCatalogo(e).join(u'\n');
            QTest::mouseClick(e->btnFechar, Qt::LeftButton);
            return d.result();
        });
        QTest::keyClick(&f, Qt::Key_F9);
        ExecucaoModal::setRunner(nullptr);
        const QStringList mostradas = Dialogs::shownTexts();
        b.fechar();

        QCOMPARE(tituloVisto, titulo);
        QCOMPARE(fora, QString());
        QCOMPARE(tipoVisto, tipo);
        QCOMPARE(cadeiaVista, cadeia);
        QCOMPARE(mostradas, QStringList());
    }
};

QTEST_MAIN(TstPhSheetEvidencia)

#include "tst_TEvidenciaPesagem.moc"

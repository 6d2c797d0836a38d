// The carcass label second copy ("F3-2a &Via Etq. Garrão") on the pH sheet as the floor uses it:
// halves ticked in the grid, F3, the password confirmation against the real login roles, the
// port and the pieces and halves chosen in the dialog, the labels arriving at a simulated label
// printer on a pseudo-terminal of the device map (the real label engine, its jobs on their
// threads) and what the session wrote read back from the database.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "LabelPrinterSimulator.h"

#include "db/Connection.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "labels/PassosProducao.h"
#include "labels/PortaImpressora.h"
#include "devices/DeviceMap.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/carcaca/EtiquetaCarcaca.h"
#include "labels/preview/RenderizadorZpl.h"
#include "ph/evidence/TCadeiaEvidencia.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/secondcopy/TF_MensagemEtiqueta.h"
#include "ph/secondcopy/TF_PreviaEtiqueta.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/secondcopy/TSegundaViaCarcaca.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QCryptographicHash>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <QElapsedTimer>
#include <QKeyEvent>

#include <atomic>
#include <functional>
#include <thread>

#include <libpq-fe.h>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678; // badge "C1"
const QString kSupervisor = QStringLiteral("zorla_supervisor");

// The plant's carcass label: one label per half and piece of the animal of the badge, as ZPL.
// The half column holds letters or numbers.
QString plantaComLayout(bool bandaEmLetras, int copias, bool novoLayout = true)
{
    const QString bandas = bandaEmLetras ? QStringLiteral("('A'), ('B')") : QStringLiteral("(1), (2)");
    return QStringLiteral(
               "update zorla_pcp.parametro_balanca set resolucao_impressora_zebra = 1;\n"
               "with l as (insert into zorla_ven.layout_exp (descricao, sql, ativo, novo_layout, layout_etiqueta)\n"
               "  values ('GARRAO', $q$select r.cracha, b.banda, o.origem from zorla_pec.registro_abate r\n"
               " cross join (values %1) b(banda) cross join (values (1), (2), (3)) o(origem)\n"
               " where substr(r.cracha, 1, 4) = substr(cast(:CRACHA as varchar), 1, 4)\n"
               "   and r.data_abate = cast(:DATA_ABATE as timestamp) and r.codigo_empresa = cast(:EMPRESA as integer)\n"
               " order by b.banda, o.origem$q$, 1, %3, '^XA^FD<<cracha>>-<<banda>>-<<origem>>^FS^XZ')\n"
               "  returning id_layout_exp)\n"
               "update zorla_pec.parametros set layout_etiqueta_classificacao = (select id_layout_exp from l),\n"
               "       quantidade_etiquetas = %2;\n")
        .arg(bandas)
        .arg(copias)
        .arg(novoLayout ? 1 : 0);
}

// One line per label of an old-format carcass layout: the badge, trimmed.
const QString kLinhaDoCracha = QStringLiteral(
    "with r as (insert into zorla_ven.layout_exp_registro (id_layout_exp, ordem, fixo)\n"
    "  select max(layout_etiqueta_classificacao), 1, 0 from zorla_pec.parametros returning id_layout_exp_registro)\n"
    "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome,\n"
    "       elimina_espaco_vazio)\n"
    "select id_layout_exp_registro, 1, 'V', null, 10, 'cracha', 'CRACHA', 1 from r");

// The plant's carcass label with its barcode (the half's carcass code plus the piece), with a
// template for each printer resolution: 203 dpi on a 609-dot label, 300 dpi on a 900-dot one.
QString plantaComBarras(int resolucao, int copias)
{
    return QStringLiteral(
               "update zorla_pcp.parametro_balanca set resolucao_impressora_zebra = %1;\n"
               "with l as (insert into zorla_ven.layout_exp (descricao, sql, ativo, novo_layout, layout_etiqueta,\n"
               "                                             layout_etiqueta_300dpi)\n"
               "  values ('GARRAO ZPL', $q$select 'R' || lpad(r.id_registro_abate::text, 13, '0') || b.banda || o.origem as codigo,\n"
               "       r.cracha, case b.banda when 1 then 'A' else 'B' end as banda, o.origem\n"
               "  from zorla_pec.registro_abate r\n"
               " cross join (values (1), (2)) b(banda) cross join (values (1), (2), (3)) o(origem)\n"
               " where substr(r.cracha, 1, 4) = substr(cast(:CRACHA as varchar), 1, 4)\n"
               "   and r.data_abate = cast(:DATA_ABATE as timestamp) and r.codigo_empresa = cast(:EMPRESA as integer)\n"
               " order by b.banda, o.origem$q$, 1, 1,\n"
               "  '^XA^PW609^LL406^FO20,20^A0N,30,30^FD<<cracha>> <<banda>> <<origem>>^FS"
               "^FO20,80^BY2^BCN,100,Y,N,N^FD<<codigo>>^FS^XZ',\n"
               "  '^XA^PW900^LL600^FO30,30^A0N,45,45^FD<<cracha>> <<banda>> <<origem>>^FS"
               "^FO30,120^BY3^BCN,150,Y,N,N^FD<<codigo>>^FS^XZ')\n"
               "  returning id_layout_exp)\n"
               "update zorla_pec.parametros set layout_etiqueta_classificacao = (select id_layout_exp from l),\n"
               "       quantidade_etiquetas = %2;\n")
        .arg(resolucao)
        .arg(copias);
}

// What a print leaves in the ERP: box numbers taken, IN-list rows, layout use, box rows and the
// slaughter register's marks.
QString rastrosImpressao(const TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select (select last_value || '/' || is_called from zorla_pcp.sq_numero_caixa)"
        " || ' in:' || (select count(*) from zorla.clausula_in_dados)"
        " || ' uso:' || (select coalesce(max(data_utilizacao)::text, '-') from zorla_ven.layout_exp)"
        " || ' caixas:' || (select count(*) from zorla_pcp.lote_entrada)"
        " || ' marcas:' || (select coalesce(sum(coalesce(imprimiu, 0) + coalesce(segunda_via, 0)), 0)"
        "                    from zorla_pec.registro_abate)"));
}

// The Code 128 symbols zbarimg reads in a picture, one per line; empty without zbarimg.
QString codigosLidos(const QImage &imagem)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        return QString();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta.png"));
    if (!imagem.save(arquivo))
        return QStringLiteral("(picture not saved)");
    QProcess p;
    p.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                      QStringLiteral("-Scode128.enable"), arquivo});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The user at the windows that F3 opens.
struct Operador
{
    QString login = kSupervisor;
    std::function<void(TF_MensagemEtiqueta &)> naEscolha;
    std::function<void(TF_PreviaEtiqueta &)> naPrevia;
    int janelas = 0;
    int escolhasAbertas = 0;

    void atender()
    {
        ExecucaoModal::setRunner([this](QDialog &d) -> int {
            ++janelas;
            d.setResult(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            if (!QTest::qWaitForWindowActive(&d))
                qWarning("the window did not become active");
            if (auto *s = qobject_cast<TF_VerificaSenha *>(&d)) {
                QTest::keyClick(s->Usuario, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(s->Usuario, login);
                QTest::keyClick(s->Usuario, Qt::Key_Return);
                QTest::keyClicks(s->Senha, TestDatabase::demoPassword(login));
                QTest::keyClick(s->Senha, Qt::Key_Return);
            } else if (auto *m = qobject_cast<TF_MensagemEtiqueta *>(&d)) {
                ++escolhasAbertas;
                if (naEscolha)
                    naEscolha(*m);
            } else if (auto *v = qobject_cast<TF_PreviaEtiqueta *>(&d)) {
                if (naPrevia)
                    naPrevia(*v);
            }
            if (d.isVisible())
                d.reject();
            return d.result();
        });
    }
    ~Operador() { ExecucaoModal::setRunner(nullptr); }
};

// The dialog as the user works it: the port picked with the arrow keys from the first entry,
// boxes unticked by a click, OK clicked.
void escolher(TF_MensagemEtiqueta &m, const QString &porta, const QList<QCheckBox *> &desmarcar)
{
    QCOMPARE(m.windowTitle(), QStringLiteral("Mensagem"));
    QVERIFY(m.pnlPecasBandas->isVisible());
    QVERIFY(m.cmbPorta->hasFocus());
    QCOMPARE(m.cmbPorta->currentText(), QStringLiteral("PRN"));
    while (m.cmbPorta->currentText() != porta && m.cmbPorta->currentIndex() < m.cmbPorta->count() - 1)
        QTest::keyClick(m.cmbPorta, Qt::Key_Down);
    for (QCheckBox *c : desmarcar) {
        QVERIFY(c->isChecked());
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
        QVERIFY(!c->isChecked());
    }
    QTest::mouseClick(m.btnOk, Qt::LeftButton);
}

int marca(const BancadaFolha &b, qlonglong id, int banda)
{
    const DataSet &ds = b.folha->itens().itens();
    return ds.valueAt(b.linha(id, banda), ds.fieldByName(QStringLiteral("SELECIONADO")).index()).toInt();
}

// Ticks a half in the "Itens" grid: its row clicked, Home to the mark column, Space.
void marcar(BancadaFolha &b, qlonglong id, int banda)
{
    TF_DigitacaoPHDetalhe &f = *b.folha;
    b.clicarLinha(id, banda);
    QTest::keyClick(f.grdItens, Qt::Key_Home);
    QTest::keyClick(f.grdItens, Qt::Key_Space);
    QCOMPARE(marca(b, id, banda), 1);
}

// The labels the printer got, "badge-half-piece" each, once `quantas` arrived and every job ended.
void etiquetasImpressas(sim::LabelPrinterSimulator &impressora, int quantas, QStringList *etiquetas)
{
    const auto ler = [&] {
        etiquetas->clear();
        QByteArray todos;
        for (const auto &t : impressora.trabalhos())
            todos += t.dados;
        static const QRegularExpression fd(QStringLiteral("\\^FD([^^]*)\\^FS"));
        for (auto m = fd.globalMatch(QString::fromUtf8(todos)); m.hasNext();)
            *etiquetas << m.next().captured(1);
        return etiquetas->size() >= quantas;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ler(), 20000);
    QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(20000));
    QTest::qWait(300); // the printer's quiet time: nothing more comes
    ler();
}

// The choice as the session wrote it, "key:value" in key order.
QString escolhaGravada(const TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select coalesce(string_agg(chave || ':' || coalesce(caracter, numero::text), ' ' order by chave, caracter, numero), '-')"
        "  from zorla.clausula_in_dados where chave in (1, 2, 3)"));
}

QStringList pisos()
{
    QStringList r;
    for (const Dialogs::Request &m : Dialogs::shown())
        if (m.kind == Dialogs::Kind::FloorMessage) {
            r << m.text;
            if (m.fontSize != 27 || !m.errorSound)
                r << QStringLiteral("(not font 27 with the error sound)");
        }
    return r;
}

// After the command the sheet is at work again: reader open, display reset, nothing pending.
void folhaDeVolta(TF_DigitacaoPHDetalhe &f)
{
    QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());
    QVERIFY(!f.captura().Pesando);
    QVERIFY(!f.itens().conexao().inTransaction());
}

} // namespace

class TstPhSheetSegundaVia : public QObject
{
    Q_OBJECT

    std::unique_ptr<BancadaFolha> m_b;
    PassosEtiqueta m_passos; // the job steps the tests run with unless one installs others

    sim::LabelPrinterSimulator &impressora() { return *m_b->simulador->impressora(); }

    void abrir(const QString &preparar)
    {
        m_b = std::make_unique<BancadaFolha>(preparar);
        impressora().setFimPorSilencio(100);
        QVERIFY(impressora().abrirPty(QStringLiteral("LPT1")));
        MOSTRAR_FOLHA(*m_b);
        QVERIFY(m_b->folha->btnSegundaVia->isVisible());
        QVERIFY(m_b->folha->btnSegundaVia->isEnabled());
    }

    // The sheet on a plant whose layout prints barcodes at station resolution `resolucao`, half
    // 2 of the animal ticked, no message shown yet.
    void abrirComBarras(int resolucao)
    {
        abrir(plantaComBarras(resolucao, 2));
        if (QTest::currentTestFailed())
            return;
        // The host's session works for company 1: the station's printer row is found by it.
        m_b->conexao->execute(QStringLiteral("call pkg_zorla.set_empresa(1)"));
        marcar(*m_b, kAnimal, 2);
        Dialogs::clearShown();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_passos.marcarImpressaoRegistroAbate = &EtiquetaCarcaca::marcarImpressaoRegistroAbate;
        TGeraEtiquetaTesteira::setPassos(m_passos);
        TGeraEtiquetaTesteira::setEspera([](int) {});
    }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Dialogs::setModalWait(0);
    }
    void cleanup()
    {
        QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(20000));
        if (m_b)
            m_b->fechar();
        m_b.reset();
        TGeraEtiquetaTesteira::setPassos(m_passos);
    }
    void cleanupTestCase()
    {
        TGeraEtiquetaTesteira::setPassos({});
        TGeraEtiquetaTesteira::setEspera({});
    }

    // Halves ticked but no row selected in the grid: F3 does nothing at all.
    void semLinhaSelecionadaNadaAcontece()
    {
        abrir(plantaComLayout(true, 1));
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        marcar(*m_b, kAnimal, 2);
        // the selected row clicked again with Ctrl: no row is selected any more
        const QModelIndex i = f.modeloItens->index(m_b->linha(kAnimal, 2), f.modeloItens->columnOf(QStringLiteral("LOTE_SEQ_BANDA")));
        QTest::mouseClick(f.grdItens->viewport(), Qt::LeftButton, Qt::ControlModifier, f.grdItens->visualRect(i).center());
        QVERIFY(!f.grdItens->selectionModel()->hasSelection());
        QCOMPARE(marca(*m_b, kAnimal, 1) + marca(*m_b, kAnimal, 2), 2);
        Dialogs::clearShown();
        const quint64 comandos = m_b->conexao->statementCount();
        Operador o;
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.janelas, 0);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        QCOMPARE(m_b->conexao->statementCount(), comandos);
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("-"));
        QTest::qWait(300);
        QCOMPARE(impressora().quantidadeTrabalhos(), 0);
        folhaDeVolta(f);
    }

    // Both halves of one animal ticked: one label job per half, each with the layout's copies of
    // every chosen label of the animal; the user's row is current again afterwards.
    void duasBandasDuasTarefasDeNCopias()
    {
        abrir(plantaComLayout(true, 2));
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        marcar(*m_b, kAnimal, 2);
        m_b->clicarLinha(kAnimal + 3, 1);
        Dialogs::clearShown();
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            escolher(m, QStringLiteral("LPT1"), {m.chkDianteiro, m.chkPontaAgulha});
        };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.escolhasAbertas, 1);
        QCOMPARE(pisos(), QStringList{TSegundaViaCarcaca::mensagemSucesso()});
        // two jobs x two copies x (halves A and B, piece 1)
        QStringList esperadas;
        for (int i = 0; i < 4; ++i)
            esperadas << QStringLiteral("C1-A-1") << QStringLiteral("C1-B-1");
        QStringList impressas;
        etiquetasImpressas(impressora(), 8, &impressas);
        QCOMPARE(impressas, esperadas);
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("1:1 2:A 2:B 3:1 3:2"));
        QCOMPARE(f.itens().itens().currentRow(), m_b->linha(kAnimal + 3, 1));
        folhaDeVolta(f);
    }

    // Only half B in the dialog: key 2 holds "B" and key 3 holds 2, and the label query's half
    // column is filtered through the key of its kind.
    void somenteBandaB_data()
    {
        QTest::addColumn<bool>("letras");
        QTest::addColumn<QString>("b");
        QTest::newRow("half column of letters") << true << QStringLiteral("B");
        QTest::newRow("half column of numbers") << false << QStringLiteral("2");
    }
    void somenteBandaB()
    {
        QFETCH(bool, letras);
        QFETCH(QString, b);
        abrir(plantaComLayout(letras, 1));
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 2);
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) { escolher(m, QStringLiteral("LPT1"), {m.chkBandaA}); };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("1:1 1:2 1:3 2:B 3:2"));
        QStringList impressas;
        etiquetasImpressas(impressora(), 3, &impressas);
        QCOMPARE(impressas,
                 (QStringList{QStringLiteral("C1-%1-1").arg(b), QStringLiteral("C1-%1-2").arg(b), QStringLiteral("C1-%1-3").arg(b)}));
        folhaDeVolta(f);
    }

    // Who is refused: no employee row, or no permission. Nothing is chosen or printed.
    void usuarioRecusado_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("login");
        QTest::newRow("no employee row")
            << QStringLiteral("delete from zorla_rh.funcionario where username = 'zorla_supervisor';") << kSupervisor;
        QTest::newRow("employee without the permission") << QString() << QStringLiteral("zorla_operador");
    }
    void usuarioRecusado()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, login);
        abrir(plantaComLayout(true, 1) + preparo);
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        Dialogs::clearShown();
        Operador o;
        o.login = login;
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.janelas, 1);
        QCOMPARE(pisos(), QStringList{TSegundaViaCarcaca::mensagemSemPermissao()});
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("-"));
        QTest::qWait(300);
        QCOMPARE(impressora().quantidadeTrabalhos(), 0);
        folhaDeVolta(f);
    }

    // The dialog refuses an empty piece or half choice and stays open; nothing is written.
    void dialogoRecusaEscolhaVazia_data()
    {
        QTest::addColumn<bool>("pecas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no piece") << true << QStringLiteral("É necessário informar uma das peças para realizar a impressão!");
        QTest::newRow("no half") << false << QStringLiteral("É necessário informar uma das bandas para realizar a impressão!");
    }
    void dialogoRecusaEscolhaVazia()
    {
        QFETCH(bool, pecas);
        QFETCH(QString, mensagem);
        abrir(plantaComLayout(true, 1));
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        Dialogs::clearShown();
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            const QList<QCheckBox *> caixas = pecas ? QList<QCheckBox *>{m.chkTraseiro, m.chkDianteiro, m.chkPontaAgulha}
                                                    : QList<QCheckBox *>{m.chkBandaA, m.chkBandaB};
            escolher(m, QStringLiteral("LPT1"), caixas);
            QVERIFY(m.isVisible());
            QCOMPARE(Dialogs::shown().size(), 1);
            QCOMPARE(Dialogs::shown().first().kind, Dialogs::Kind::Information);
            QCOMPARE(Dialogs::shown().first().caption, QStringLiteral("..::Informação::.."));
            QCOMPARE(Dialogs::shown().first().text, mensagem);
            QTest::keyClick(&m, Qt::Key_Escape);
        };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.escolhasAbertas, 1);
        QCOMPARE(pisos(), QStringList());
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("-"));
        folhaDeVolta(f);
    }

    // Each half handed over leaves its entry in the station's weighing evidence, in the command's
    // own transaction: the half, the supervisor who logged in for it, the port, the labels sent
    // with their copies and the SHA-256 of exactly the bytes the printer received; the chain
    // stays whole.
    void segundaViaFicaNaEvidencia()
    {
        abrir(plantaComLayout(true, 2));
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 2);
        Dialogs::clearShown();
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) { escolher(m, QStringLiteral("LPT1"), {m.chkDianteiro}); };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(pisos(), QStringList{TSegundaViaCarcaca::mensagemSucesso()});
        // two copies x (halves A and B) x (pieces 1 and 2)
        QStringList impressas;
        etiquetasImpressas(impressora(), 8, &impressas);
        QCOMPARE(impressas.size(), 8);
        QByteArray recebidos;
        for (const auto &t : impressora().trabalhos())
            recebidos += t.dados;
        QCOMPARE(m_b->db.scalar(QStringLiteral(
                     "select string_agg(concat_ws('|', tipo, nome_terminal, id_registro_abate, banda, usuario,"
                     " usuario_banco, impressora, etiquetas, hash_impressao), ' / ')"
                     "  from zorla_pcp.evidencia_pesagem")),
                 QStringLiteral("S|ESTACAO-TESTE|%1|2|zorla_supervisor|zorla_operador|LPT1|8|%2")
                     .arg(kAnimal)
                     .arg(QString::fromLatin1(QCryptographicHash::hash(recebidos, QCryptographicHash::Sha256).toHex())));
        const TCadeiaEvidencia::Resultado cadeia = TCadeiaEvidencia::verificar(*m_b->conexao, QStringLiteral("ESTACAO-TESTE"));
        QVERIFY2(cadeia.integra(), qPrintable(cadeia.mensagem));
        folhaDeVolta(f);
    }

    // The printer on the chosen serial line says, asked its host status, that it cannot print:
    // the second copy is refused with that state and nothing is written or started.
    void impressoraQueNaoPodeImprimirRecusa_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("paper out") << QStringLiteral("paper-out")
                                   << QStringLiteral("A impressora da porta LPT1 está sem papel.\nColoque papel na "
                                                     "impressora e imprima novamente.");
        QTest::newRow("head open") << QStringLiteral("head-open")
                                   << QStringLiteral("A impressora da porta LPT1 está com a cabeça de impressão "
                                                     "aberta.\nFeche a cabeça e imprima novamente.");
        QTest::newRow("paused") << QStringLiteral("pause")
                                << QStringLiteral("A impressora da porta LPT1 está em pausa.\nRetire a impressora da "
                                                  "pausa e imprima novamente.");
    }
    void impressoraQueNaoPodeImprimirRecusa()
    {
        QFETCH(QString, estado);
        QFETCH(QString, mensagem);
        abrir(plantaComLayout(true, 1));
        sim::LabelPrinterSimulator::Estado e;
        QVERIFY(sim::LabelPrinterSimulator::estadoDeTexto(estado, &e));
        impressora().setEstado(e);
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        Dialogs::clearShown();
        const QString antes = rastrosImpressao(m_b->db);
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) { escolher(m, QStringLiteral("LPT1"), {}); };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(pisos(), QStringList{mensagem});
        QCOMPARE(impressora().consultasEstado(), 1);
        QCOMPARE(rastrosImpressao(m_b->db), antes);
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("-"));
        QVERIFY(TGeraEtiquetaTesteira::aguardarTrabalhos(5000));
        QVERIFY(!impressora().esperarTrabalhos(1, 400));
        folhaDeVolta(f);

        // Ready again: the same second copy prints.
        impressora().setEstado(sim::LabelPrinterSimulator::Estado::Pronta);
        Dialogs::clearShown();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(pisos(), QStringList{QStringLiteral("Etiqueta Gerada com Sucesso!")});
        QStringList impressas;
        etiquetasImpressas(impressora(), 6, &impressas);
        QCOMPARE(impressas, (QStringList{QStringLiteral("C1-A-1"), QStringLiteral("C1-A-2"), QStringLiteral("C1-A-3"),
                                         QStringLiteral("C1-B-1"), QStringLiteral("C1-B-2"), QStringLiteral("C1-B-3")}));
        folhaDeVolta(f);
    }

    // The label printer stops reading while the jobs of a second copy print: the sheet goes on
    // answering the operator's keys at once, and once the printer reads again every label
    // arrives whole.
    void impressoraParadaNaoPrendeAFolha()
    {
        abrir(plantaComLayout(true, 1));
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        marcar(*m_b, kAnimal, 2);
        impressora().pausar(true);
        QTest::qWait(50);
        Dialogs::clearShown();
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) { escolher(m, QStringLiteral("LPT1"), {}); };
        o.atender();
        QElapsedTimer tempo;
        tempo.start();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(pisos(), QStringList{QStringLiteral("Etiqueta Gerada com Sucesso!")});
        QVERIFY2(tempo.elapsed() < 3000, qPrintable(QString::number(tempo.elapsed())));

        // A key to the grid, as the keyboard delivers it: answered within a second.
        const int linha = f.grdItens->currentIndex().row();
        QCoreApplication::postEvent(f.grdItens, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::postEvent(f.grdItens, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
        QTRY_VERIFY_WITH_TIMEOUT(f.grdItens->currentIndex().row() != linha, 1000);
        QVERIFY(TGeraEtiquetaTesteira::trabalhosEmAndamento() > 0);
        QCOMPARE(impressora().quantidadeTrabalhos(), 0);

        impressora().pausar(false);
        QStringList impressas;
        // one job per half, each with every label of the animal, one job after the other
        const QStringList animal{QStringLiteral("C1-A-1"), QStringLiteral("C1-A-2"), QStringLiteral("C1-A-3"),
                                 QStringLiteral("C1-B-1"), QStringLiteral("C1-B-2"), QStringLiteral("C1-B-3")};
        etiquetasImpressas(impressora(), 12, &impressas);
        QCOMPARE(impressas, animal + animal);
        QCOMPARE(pisos(), QStringList{QStringLiteral("Etiqueta Gerada com Sucesso!")});
        folhaDeVolta(f);
    }

    // Two second copies in a row, each with its own choice, while the printer has stopped
    // reading (the first one's jobs still waiting): each job prints the choice of the F3 that
    // started it, whatever the session's IN-list says by the time it runs.
    void cadaSegundaViaImprimeSuaEscolha()
    {
        abrir(plantaComLayout(true, 1));
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        impressora().pausar(true);
        QTest::qWait(50);
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            if (o.escolhasAbertas == 1)
                escolher(m, QStringLiteral("LPT1"), {m.chkDianteiro, m.chkPontaAgulha}); // piece 1 only
            else
                escolher(m, QStringLiteral("LPT1"), {m.chkTraseiro, m.chkPontaAgulha}); // piece 3 only
        };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.escolhasAbertas, 2);
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("1:3 2:A 2:B 3:1 3:2"));
        impressora().pausar(false);
        QStringList impressas;
        etiquetasImpressas(impressora(), 4, &impressas);
        impressas.sort();
        QCOMPARE(impressas, (QStringList{QStringLiteral("C1-A-1"), QStringLiteral("C1-A-3"), QStringLiteral("C1-B-1"),
                                         QStringLiteral("C1-B-3")}));
        folhaDeVolta(f);
    }

    // An old-format second copy to a printer that stops reading: the sheet is held for the
    // port's time limit only, never with its transaction open; the operator hears the port's
    // message alone, and nothing of the label comes out later.
    void formatoAntigoEmImpressoraParada()
    {
        abrir(plantaComLayout(true, 1, false));
        m_b->db.exec(kLinhaDoCracha);
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        PortaImpressora::setPrazoEscritaMs(2000);
        impressora().pausar(true);
        QTest::qWait(50);
        Dialogs::clearShown();

        // What the session is doing while the printer holds the label, seen from another session.
        std::atomic<bool> fim{false};
        std::atomic<int> emTransacao{0};
        std::atomic<int> amostras{0};
        std::thread observador([&] {
            PGconn *c = m_b->db.openRaw();
            while (!fim) {
                PGresult *r = PQexec(c, "select count(*) from pg_stat_activity where datname = current_database()"
                                        " and state like 'idle in transaction%'");
                if (PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) != "0")
                    ++emTransacao;
                PQclear(r);
                ++amostras;
                QThread::msleep(100);
            }
            PQfinish(c);
        });
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            escolher(m, QStringLiteral("LPT1"), {});
            emTransacao = 0; // from the dialog's end on: the command's own
            amostras = 0;
        };
        o.atender();
        QElapsedTimer tempo;
        tempo.start();
        QTest::keyClick(&f, Qt::Key_F3);
        const qint64 duracao = tempo.elapsed();
        fim = true;
        observador.join();
        PortaImpressora::setPrazoEscritaMs(0);

        QCOMPARE(pisos(), QStringList{QStringLiteral(
                              "A impressora da porta LPT1 não recebeu a etiqueta em 2 segundos: a etiqueta não foi "
                              "impressa.\nVerifique se a impressora está ligada, com papel e fora de pausa, e imprima "
                              "novamente.")});
        QVERIFY2(duracao >= 1900 && duracao < 6000, qPrintable(QString::number(duracao)));
        QVERIFY(amostras >= 10);
        // The reading of the label is a few statements; the wait for the printer is 2 s.
        QVERIFY2(emTransacao <= 2, qPrintable(QString::number(emTransacao)));
        impressora().pausar(false);
        QVERIFY(!impressora().esperarTrabalhos(1, 600));
        folhaDeVolta(f);
    }

    // An old-format second copy whose port cannot be opened: the print's error alone (a half was
    // ticked, so no word of a missing selection), nothing sent.
    void formatoAntigoPortaQueNaoAbre()
    {
        abrir(plantaComLayout(true, 1, false));
        m_b->db.exec(kLinhaDoCracha);
        QVERIFY(DeviceMap::registrar(QStringLiteral("COM3"), QStringLiteral("/nonexistent/ttyZ3")));
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        Dialogs::clearShown();
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) { escolher(m, QStringLiteral("COM3"), {}); };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(pisos(), QStringList{QStringLiteral("Erro na Impressão da Etiqueta!")});
        QVERIFY(!impressora().esperarTrabalhos(1, 300));
        folhaDeVolta(f);
    }

    // A company without a carcass layout: the warning, then the loop's error alone (a half was
    // ticked, so no word of a missing selection); the choice is still kept for the next jobs.
    void semLayoutAvisaEPara()
    {
        abrir(QStringLiteral("update zorla_pec.parametros set layout_etiqueta_classificacao = null;"));
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        marcar(*m_b, kAnimal, 2);
        Dialogs::clearShown();
        Operador o;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) { escolher(m, QStringLiteral("LPT1"), {}); };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(Dialogs::shownTexts(),
                 (QStringList{QStringLiteral("É necessário informar o layout e quantidade de etiquetas a ser impressa no "
                                             "programa \"Parâmetros Compra de Gado\" !"),
                              QStringLiteral("Erro na Impressão da Etiqueta!")}));
        QCOMPARE(Dialogs::shown().first().kind, Dialogs::Kind::Warning);
        QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("1:1 1:2 1:3 2:A 2:B 3:1 3:2"));
        folhaDeVolta(f);
    }

    // "Visualizar" (or F9) in the dialog shows the first ticked half's label as the station's
    // printer will print it, for the pieces and halves ticked at that moment, and leaves nothing
    // behind: no box number, no choice, no layout use, no open transaction. Cancelling the dialog
    // afterwards prints nothing; OK prints exactly the label that was shown.
    void previaMostraAEtiquetaSemGravar_data()
    {
        QTest::addColumn<int>("resolucao");
        QTest::addColumn<int>("pontosPorMm");
        QTest::addColumn<bool>("tecla");
        QTest::addColumn<bool>("confirmar");
        QTest::newRow("203 dpi station, F9, then cancelled: nothing printed or kept") << 1 << 8 << true << false;
        QTest::newRow("300 dpi station, button, then OK: prints the label shown") << 2 << 12 << false << true;
    }
    void previaMostraAEtiquetaSemGravar()
    {
        QFETCH(int, resolucao);
        QFETCH(int, pontosPorMm);
        QFETCH(bool, tecla);
        QFETCH(bool, confirmar);
        // The module's own job steps: a print takes a box number for every label.
        TGeraEtiquetaTesteira::setPassos(PassosProducao::passos());
        abrirComBarras(resolucao);
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        const QString antes = rastrosImpressao(m_b->db);

        QImage mostrada;
        QString quantidade;
        int previas = 0;
        Operador o;
        o.naPrevia = [&](TF_PreviaEtiqueta &v) {
            ++previas;
            QCOMPARE(v.windowTitle(), QStringLiteral("Visualizar Etiqueta"));
            // shown only after everything the fill wrote was undone
            QVERIFY(!m_b->conexao->inTransaction());
            QCOMPARE(rastrosImpressao(m_b->db), antes);
            mostrada = v.desenho().imagem;
            quantidade = v.lblQuantidade->text();
            QVERIFY(!v.lblImagem->pixmap().isNull());
            QVERIFY(v.lblTamanho->isVisible());
            QVERIFY(!v.lblNaoDesenhados->isVisible());
            QVERIFY(!v.lblRecusados->isVisible());
            QVERIFY(!v.btnProxima->isVisible()); // one label: half B, piece 3
            QTest::mouseClick(v.btnFechar, Qt::LeftButton);
        };
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            QVERIFY(m.btnVisualizar->isVisible());
            while (m.cmbPorta->currentText() != QLatin1String("LPT1"))
                QTest::keyClick(m.cmbPorta, Qt::Key_Down);
            for (QCheckBox *c : {m.chkBandaA, m.chkTraseiro, m.chkPontaAgulha})
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
            if (tecla)
                QTest::keyClick(&m, Qt::Key_F9);
            else
                QTest::mouseClick(m.btnVisualizar, Qt::LeftButton);
            QCOMPARE(previas, 1);
            QVERIFY(m.isVisible());
            if (confirmar)
                QTest::mouseClick(m.btnOk, Qt::LeftButton);
            else
                QTest::keyClick(&m, Qt::Key_Escape);
        };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.escolhasAbertas, 1);
        QCOMPARE(previas, 1);
        QVERIFY(!mostrada.isNull());
        // the station's resolution: the template of that resolution at one dot per pixel
        QCOMPARE(mostrada.width(), resolucao == 1 ? 609 : 900);
        QVERIFY2(quantidade.startsWith(QStringLiteral("Quantidade: 2 ")), qPrintable(quantidade));

        if (confirmar) {
            QStringList impressas;
            etiquetasImpressas(impressora(), 4, &impressas); // 2 copies x (text, barcode)
            QByteArray todos;
            for (const auto &t : impressora().trabalhos())
                todos += t.dados;
            const QString texto = QString::fromUtf8(todos);
            const QString primeira = texto.left(texto.indexOf(QStringLiteral("^XZ")) + 3);
            QCOMPARE(RenderizadorZpl::renderizarTexto(primeira, pontosPorMm).imagem, mostrada);
            QVERIFY(rastrosImpressao(m_b->db) != antes); // the job took its box numbers
        } else {
            QTest::qWait(300);
            QCOMPARE(impressora().quantidadeTrabalhos(), 0);
            QCOMPARE(pisos(), QStringList());
            QCOMPARE(rastrosImpressao(m_b->db), antes);
            QCOMPARE(escolhaGravada(m_b->db), QStringLiteral("-"));
        }
        folhaDeVolta(f);

        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg is not installed: the barcode was not read back");
        // half B (2) of the animal, piece Dianteiro (3)
        QCOMPARE(codigosLidos(mostrada), QStringLiteral("R000001234567823"));
    }

    // No preview where it could not show what prints: an old-format layout, or none at all.
    void semPreviaSemLayoutZpl_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::newRow("old-format layout") << plantaComLayout(true, 1, false);
        QTest::newRow("company without a carcass layout")
            << QStringLiteral("update zorla_pec.parametros set layout_etiqueta_classificacao = null;");
    }
    void semPreviaSemLayoutZpl()
    {
        QFETCH(QString, preparo);
        abrir(preparo);
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        marcar(*m_b, kAnimal, 1);
        Operador o;
        int janelasNaEscolha = -1;
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            QVERIFY(m.btnOk->isVisible());
            QVERIFY(!m.btnVisualizar->isVisible());
            janelasNaEscolha = o.janelas;
            QTest::keyClick(&m, Qt::Key_F9);
            QCOMPARE(o.janelas, janelasNaEscolha);
            QTest::keyClick(&m, Qt::Key_Escape);
        };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(o.escolhasAbertas, 1);
        QVERIFY(janelasNaEscolha > 0);
        folhaDeVolta(f);
    }

    // F3 on a station set to Spanish or English: the label window, its message when no piece is
    // ticked, and the label preview (F9) speak that language.
    void textosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("tituloEscolha");
        QTest::addColumn<QString>("tituloPrevia");
        QTest::addColumn<QString>("semPeca");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Mensaje") << QStringLiteral("Ver Etiqueta")
                                 << QStringLiteral("¡Elija una de las piezas para imprimir!");
        QTest::newRow("English") << 3 << QStringLiteral("Message") << QStringLiteral("Label Preview")
                                 << QStringLiteral("Choose one of the pieces to print!");
    }
    void textosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, tituloEscolha);
        QFETCH(QString, tituloPrevia);
        QFETCH(QString, semPeca);
        TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        abrirComBarras(1);
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPHDetalhe &f = *m_b->folha;
        const QString antes = rastrosImpressao(m_b->db);

        // What the windows showed, compared once they are gone.
        QString vistoEscolha, vistoPrevia;
        QStringList fora, mensagens;
        Operador o;
        o.naPrevia = [&](TF_PreviaEtiqueta &v) {
            vistoPrevia = v.windowTitle();
            fora << textos.foraDoCatalogo(&v);
            QTest::mouseClick(v.btnFechar, Qt::LeftButton);
        };
        o.naEscolha = [&](TF_MensagemEtiqueta &m) {
            vistoEscolha = m.windowTitle();
            // the ports are the station's names and the halves their letters, alike in every language
            fora << textos.foraDoCatalogo(&m, TF_MensagemEtiqueta::portas() << QStringLiteral("A") << QStringLiteral("B"));

            while (m.cmbPorta->currentText() != QLatin1String("LPT1"))
                QTest::keyClick(m.cmbPorta, Qt::Key_Down);
            QTest::keyClick(&m, Qt::Key_F9);
            for (QCheckBox *c : {m.chkTraseiro, m.chkDianteiro, m.chkPontaAgulha})
                if (c->isChecked())
                    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
            QTest::mouseClick(m.btnOk, Qt::LeftButton);
            mensagens = Dialogs::shownTexts();
            QTest::keyClick(&m, Qt::Key_Escape);
        };
        o.atender();
        QTest::keyClick(&f, Qt::Key_F3);
        folhaDeVolta(f);

        QCOMPARE(o.escolhasAbertas, 1);
        QCOMPARE(vistoEscolha, tituloEscolha);
        QCOMPARE(vistoPrevia, tituloPrevia);
        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(mensagens, QStringList{semPeca});
        QCOMPARE(rastrosImpressao(m_b->db), antes);
    }
};

QTEST_MAIN(TstPhSheetSegundaVia)
#include "tst_TSegundaViaCarcaca.moc"

// The anomaly register of the pH sheet as the floor uses it: halves marked with the mouse, the
// reason chosen in the real multiple-selection search, "Incluir Anomalia" and "Excluir Anomalia"
// clicked, questions answered through the dialog facade, and the database read back by a second
// session. Per half or per animal, marked or current half, the expedition guard, the ERP's
// reclassification on removal, and an action that fails half way storing nothing.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "dialogs/ExecucaoModal.h"
#include "forms/search/TF_PesquisaMultiplaSelecao.h"
#include "ph/corrections/TAnomaliasCarcaca.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QComboBox>
#include <QToolButton>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678;

// The plant's reasons: two for the chamber, one for both points, one for pH only, one retired.
const QString kMotivos = QStringLiteral(
    "insert into zorla_pec.motivo_desclassificacao (sigla, descricao, ativo, visib_camara, visib_ph) values"
    " ('HEM', 'HEMATOMA', 1, 1, 0), ('CON', 'CONTUSÃO', 1, 1, 0), ('CAR', 'CARNE ESCURA (DFD)', 1, 1, 1),"
    " ('PHA', 'PH ACIMA DO LIMITE', 1, 0, 1), ('CAL', 'CALO DE CASQUEIRO (FORA DE USO)', 0, 1, 1);");

QString preparo(int porBanda, const QString &mais = QString())
{
    return kMotivos
        + QStringLiteral("update zorla_pec.parametros set utiliza_desclassificacao_banda = %1;").arg(porBanda) + mais;
}

// An anomaly recorded before the sheet opened.
QString anomalia(qlonglong animal, const QString &motivo, const QString &letra, int manual = 1,
                 const QString &ponto = QStringLiteral("CAM"))
{
    return QStringLiteral("insert into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                          " motivo_desclassificacao, resultado_classificacao, ponto_controle, banda, manual)"
                          " values (nextval('zorla_pec.sq_historico_anomalia'), %1, '%2', 'NE', '%5', '%3', %4);")
        .arg(animal)
        .arg(motivo, letra)
        .arg(manual)
        .arg(ponto);
}

// Every anomaly stored: "animal:reason:letter:result:point:manual", in a fixed order.
QString anomalias(const TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select coalesce(string_agg(id_registro_abate || ':' || motivo_desclassificacao || ':' || banda || ':'"
        "       || resultado_classificacao || ':' || ponto_controle || ':' || manual, ','"
        "       order by id_registro_abate, banda, motivo_desclassificacao), '')"
        "  from zorla_pec.historico_anomalia"));
}

QString a(qlonglong animal, const QString &motivo, const QString &letra, const QString &ponto = QStringLiteral("CAM"))
{
    return QStringLiteral("%1:%2:%3:NE:%4:1").arg(animal).arg(motivo, letra, ponto);
}

// A click on the check box drawn in a grid cell.
void clicarCaixa(QTableView *grade, const QModelIndex &i)
{
    grade->scrollTo(i);
    QStyleOptionViewItem opt;
    opt.initFrom(grade->viewport());
    opt.rect = grade->visualRect(i);
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grade);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa.center());
}

// The user ticks a half's "..." mark.
void marcar(BancadaFolha &b, qlonglong animal, int banda)
{
    TF_DigitacaoPHDetalhe &f = *b.folha;
    const int linha = b.linha(animal, banda);
    QVERIFY(linha >= 0);
    const QModelIndex i = f.modeloItens->index(linha, f.modeloItens->columnOf(QStringLiteral("SELECIONADO")));
    clicarCaixa(f.grdItens, i);
    QTRY_COMPARE(i.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// The reasons the anomaly grid shows.
QStringList motivosNaGrade(const TF_DigitacaoPHDetalhe &f)
{
    QStringList r;
    for (int i = 0; i < f.modeloAnomalias->rowCount(); ++i)
        r << f.modeloAnomalias->index(i, 1).data().toString();
    return r;
}

// The user picks an anomaly of the grid.
void clicarAnomalia(TF_DigitacaoPHDetalhe &f, const QString &motivo)
{
    QTRY_VERIFY(motivosNaGrade(f).contains(motivo));
    const QModelIndex i = f.modeloAnomalias->index(int(motivosNaGrade(f).indexOf(motivo)), 1);
    QTest::mouseClick(f.grdAnomalias->viewport(), Qt::LeftButton, {}, f.grdAnomalias->visualRect(i).center());
    QCOMPARE(f.anomalias().Q_HistoricoAnomalia().value(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).toString(), motivo);
}

// The reason choice, answered by the user in the real dialog: the named reasons ticked and
// "&OK" pressed, or "&Cancela". What the dialog offered and showed is kept.
struct EscolhaMotivos
{
    QStringList oferecidos;
    int aberturas = 0;
    bool painel2Visivel = true;
    bool tabelaVisivel = true;

    void responder(const QStringList &siglas, bool cancelar = false)
    {
        ExecucaoModal::setRunner([this, siglas, cancelar](QDialog &dlg) -> int {
            auto *d = qobject_cast<TF_PesquisaMultiplaSelecao *>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            dlg.show();
            dlg.activateWindow();
            if (!QTest::qWaitForWindowExposed(&dlg))
                return int(QDialog::Rejected);
            ++aberturas;
            painel2Visivel = d->Panel2->isVisible();
            tabelaVisivel = d->ToolButton2->isVisible();
            oferecidos.clear();
            DataSetModel *m = d->DS_Query;
            for (int r = 0; r < m->rowCount(); ++r)
                oferecidos << m->index(r, 1).data().toString();
            for (const QString &s : siglas) {
                const int r = int(oferecidos.indexOf(s));
                if (r >= 0)
                    clicarCaixa(d->cxGrid1DBTableView1, m->index(r, 0));
            }
            QTest::mouseClick(cancelar ? d->B_Cancela : d->B_OK, Qt::LeftButton);
            // the window system gives the sheet back its activation once the dialog is gone
            if (dlg.parentWidget())
                QApplication::setActiveWindow(dlg.parentWidget()->window());
            return dlg.result();
        });
    }
};

} // namespace

class TstPhSheetAnomalias : public QObject
{
    Q_OBJECT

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
        ExecucaoModal::setRunner(nullptr);
        Dialogs::clearNextAnswers();
    }

    // The group on screen, read-only, following the half the user is on: a half lists its own
    // manual anomalies (the slaughter floor's are not the sheet's), an animal-wide company lists
    // those of every half; the first half's show up as the sheet opens.
    void listaDaLinhaAtual_data()
    {
        QTest::addColumn<int>("porBanda");
        QTest::addColumn<QStringList>("naMeia1");
        QTest::addColumn<QStringList>("naMeia2");
        QTest::newRow("per half: each half lists its own") << 1 << QStringList{"HEM"} << QStringList{"CAR"};
        QTest::newRow("per animal: every half lists the animal's") << 0 << QStringList{"HEM", "CAR"}
                                                                   << QStringList{"HEM", "CAR"};
    }
    void listaDaLinhaAtual()
    {
        QFETCH(int, porBanda);
        QFETCH(QStringList, naMeia1);
        QFETCH(QStringList, naMeia2);
        BancadaFolha b(preparo(porBanda,
                               anomalia(kAnimal, QStringLiteral("HEM"), QStringLiteral("A"))
                                   + anomalia(kAnimal, QStringLiteral("CON"), QStringLiteral("A"), 0,
                                              QStringLiteral("CAL"))
                                   + anomalia(kAnimal, QStringLiteral("CAR"), QStringLiteral("B"))));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(f.grpDesclassificacao->isVisible());
        QCOMPARE(f.grpDesclassificacao->title(), QStringLiteral("Desclassificação"));
        QStringList titulos;
        for (int c = 0; c < f.modeloAnomalias->columnCount(); ++c)
            titulos << f.modeloAnomalias->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Ponto ", "Motivo Desclassificação", "Resultado Desclassificação"}));
        QVERIFY(f.rbCamara->isChecked());
        for (QPushButton *botao : {f.btnIncluirAnomalia, f.btnExcluirAnomalia})
            QVERIFY(botao->isVisible());
        QCOMPARE(f.btnIncluirAnomalia->toolTip(), QStringLiteral("Incluir Anomalia"));
        QCOMPARE(f.btnExcluirAnomalia->toolTip(), QStringLiteral("Excluir Anomalia"));
        QCOMPARE(f.btnIncluirAnomalia->text(), QStringLiteral("Incluir Anomalia"));
        QCOMPARE(f.btnExcluirAnomalia->text(), QStringLiteral("Excluir Anomalia"));

        // the sheet opens on half 1 of the first animal
        QCOMPARE(f.itens().itens().value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong(), kAnimal);
        QCOMPARE(motivosNaGrade(f), naMeia1);
        QCOMPARE(f.modeloAnomalias->index(0, 0).data().toString(), QStringLiteral("CAM"));
        QCOMPARE(f.modeloAnomalias->index(0, 2).data().toString(), QStringLiteral("NE"));
        QVERIFY(f.btnExcluirAnomalia->isEnabled());
        b.clicarLinha(kAnimal, 2);
        QTRY_COMPARE(motivosNaGrade(f), naMeia2);
        b.clicarLinha(kAnimal + 1, 1);
        QTRY_COMPARE(motivosNaGrade(f), QStringList());
        QVERIFY(!f.btnExcluirAnomalia->isEnabled());
        QVERIFY(f.btnIncluirAnomalia->isEnabled());
        b.clicarLinha(kAnimal, 1);
        QTRY_COMPARE(motivosNaGrade(f), naMeia1);

        // the grid edits nothing: a double click and typed keys leave the anomaly as it was
        const QModelIndex celula = f.modeloAnomalias->index(0, 1);
        QVERIFY(!(f.modeloAnomalias->flags(celula) & Qt::ItemIsEditable));
        QTest::mouseDClick(f.grdAnomalias->viewport(), Qt::LeftButton, {}, f.grdAnomalias->visualRect(celula).center());
        QTest::keyClicks(f.grdAnomalias, QStringLiteral("XYZ"));
        QTest::keyClick(f.grdAnomalias, Qt::Key_Delete);
        QTest::keyClick(f.grdAnomalias, Qt::Key_Return);
        QCOMPARE(f.anomalias().Q_HistoricoAnomalia().state(), DataSet::State::Browse);
        QCOMPARE(anomalias(b.db).count(QStringLiteral("HEM")), 1);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // A half with more anomalies than the group shows at once: at the sheet's size the first
    // four rows lie whole inside the grid, and the halves' grid still shows its rows.
    void quatroAnomaliasInteiras()
    {
        QString cinco;
        for (const char *motivo : {"HEM", "CON", "CAR", "PHA", "CAL"})
            cinco += anomalia(kAnimal, QLatin1String(motivo), QStringLiteral("A"));
        BancadaFolha b(preparo(1, cinco));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTRY_COMPARE(f.modeloAnomalias->rowCount(), 5);
        const QRect visivel = f.grdAnomalias->viewport()->rect();
        for (int linha = 0; linha < 4; ++linha) {
            const QRect celula = f.grdAnomalias->visualRect(f.modeloAnomalias->index(linha, 1));
            QVERIFY2(visivel.contains(celula), qPrintable(QStringLiteral("row %1 at %2..%3, the grid shows 0..%4")
                                                              .arg(linha + 1).arg(celula.top()).arg(celula.bottom())
                                                              .arg(visivel.bottom())));
        }
        const QRect primeiraMeia = f.grdItens->visualRect(f.modeloItens->index(0, 1));
        QVERIFY(f.grdItens->viewport()->rect().contains(primeiraMeia));
        b.fechar();
    }

    // The reason choice offers the reasons of the chosen control point that the half (or, per
    // animal, the animal) has not got yet, whoever recorded them; retired reasons never. A
    // reason added through it is stored at that point and is not offered again.
    void motivosOferecidos_data()
    {
        QTest::addColumn<int>("porBanda");
        QTest::addColumn<int>("banda");
        QTest::addColumn<bool>("pontoPH");
        QTest::addColumn<QStringList>("oferecidos");
        QTest::newRow("per half: the half's own reasons, the floor's included, are left out")
            << 1 << 1 << false << QStringList{"CAR"};
        QTest::newRow("per half: the other half's reasons are offered") << 1 << 2 << false << QStringList{"CON", "HEM"};
        QTest::newRow("per animal: a reason on either half is left out") << 0 << 2 << false << QStringList();
        QTest::newRow("pH point offers the pH reasons") << 1 << 1 << true << QStringList{"CAR", "PHA"};
    }
    void motivosOferecidos()
    {
        QFETCH(int, porBanda);
        QFETCH(int, banda);
        QFETCH(bool, pontoPH);
        QFETCH(QStringList, oferecidos);
        BancadaFolha b(preparo(porBanda,
                               anomalia(kAnimal, QStringLiteral("HEM"), QStringLiteral("A"))
                                   + anomalia(kAnimal, QStringLiteral("CON"), QStringLiteral("A"), 0,
                                              QStringLiteral("CAL"))
                                   + anomalia(kAnimal, QStringLiteral("CAR"), QStringLiteral("B"))));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.clicarLinha(kAnimal, banda);
        if (pontoPH)
            QTest::mouseClick(f.rbPH, Qt::LeftButton, {}, QPoint(6, f.rbPH->height() / 2));
        const QString antes = anomalias(b.db);

        // looked at and cancelled: nothing stored
        EscolhaMotivos escolha;
        escolha.responder({QStringLiteral("CAR")}, true);
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
        QCOMPARE(escolha.aberturas, 1);
        QCOMPARE(escolha.oferecidos, oferecidos);
        QVERIFY(!escolha.painel2Visivel);
        QVERIFY(!escolha.tabelaVisivel);
        QCOMPARE(anomalias(b.db), antes);
        if (oferecidos.isEmpty()) {
            QCOMPARE(Dialogs::shownTexts(), QStringList());
            b.fechar();
            return;
        }

        const QString escolhido = oferecidos.constLast();
        escolha.responder({escolhido});
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
        const QString letra = TAnomaliasCarcaca::letraBanda(banda, porBanda);
        QVERIFY2(anomalias(b.db).contains(a(kAnimal, escolhido, letra, pontoPH ? "PH" : "CAM")), qPrintable(anomalias(b.db)));
        QTRY_VERIFY(motivosNaGrade(f).contains(escolhido));

        escolha.responder({}, true);
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
        QStringList restantes = oferecidos;
        restantes.removeAll(escolhido);
        QCOMPARE(escolha.oferecidos, restantes);
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // Several halves marked: after a Yes each marked half takes the reasons, per half with its
    // own letter, per animal once for the animal (also when only its half 2 is marked); a reason
    // a half already has is skipped; No stores nothing. The bar runs over every half row.
    // On a station set to Spanish or English the reason choice titles its columns and offers its
    // fields in that language, the description preselected.
    void motivosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("campoDescricao");
        QTest::newRow("es") << 2 << QStringLiteral("Descripción");
        QTest::newRow("en") << 3 << QStringLiteral("Description");
    }
    void motivosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, campoDescricao);
        test::TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        BancadaFolha b(preparo(1));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        b.clicarLinha(kAnimal, 1);
        QStringList fora;
        QStringList campos;
        QString campo;
        ExecucaoModal::setRunner([&](QDialog &dlg) -> int {
            auto *d = qobject_cast<TF_PesquisaMultiplaSelecao *>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                return int(QDialog::Rejected);
            fora << textos.foraDoCatalogo(&dlg);
            campo = d->ComboBox1->currentText();
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                campos << d->ComboBox1->itemText(i);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(campo, campoDescricao);
        QCOMPARE(campos.size(), 2);
    }

    void incluirNasMarcadas_data()
    {
        QTest::addColumn<int>("porBanda");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("marcas");
        QTest::addColumn<QStringList>("motivos");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("esperado");
        const QString m1 = QString::number(kAnimal) + QStringLiteral("/1");
        const QString m2 = QString::number(kAnimal) + QStringLiteral("/2");
        const QString outra2 = QString::number(kAnimal + 3) + QStringLiteral("/2");
        QTest::newRow("per animal: both halves marked give one AB anomaly")
            << 0 << QString() << QStringList{m1, m2} << QStringList{"HEM"} << true << QStringList{a(kAnimal, "HEM", "AB")};
        QTest::newRow("per half: both halves marked give one A and one B anomaly")
            << 1 << QString() << QStringList{m1, m2} << QStringList{"HEM"} << true
            << QStringList{a(kAnimal, "HEM", "A"), a(kAnimal, "HEM", "B")};
        QTest::newRow("per animal: a half 2 marked alone still reaches its animal")
            << 0 << QString() << QStringList{m1, outra2} << QStringList{"HEM", "CON"} << true
            << QStringList{a(kAnimal, "CON", "AB"), a(kAnimal, "HEM", "AB"), a(kAnimal + 3, "CON", "AB"),
                           a(kAnimal + 3, "HEM", "AB")};
        QTest::newRow("per half: a reason the half already has is skipped")
            << 1 << anomalia(kAnimal, QStringLiteral("HEM"), QStringLiteral("A")) << QStringList{m1, m2}
            << QStringList{"HEM", "CON"} << true
            << QStringList{a(kAnimal, "CON", "A"), a(kAnimal, "HEM", "A"), a(kAnimal, "CON", "B"), a(kAnimal, "HEM", "B")};
        QTest::newRow("No to the question stores nothing")
            << 1 << QString() << QStringList{m1, m2} << QStringList{"HEM"} << false << QStringList();
    }
    void incluirNasMarcadas()
    {
        QFETCH(int, porBanda);
        QFETCH(QString, antes);
        QFETCH(QStringList, marcas);
        QFETCH(QStringList, motivos);
        QFETCH(bool, sim);
        QFETCH(QStringList, esperado);
        BancadaFolha b(preparo(porBanda, antes));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        for (const QString &m : marcas)
            marcar(b, m.section(QLatin1Char('/'), 0, 0).toLongLong(), m.section(QLatin1Char('/'), 1).toInt());
        const QString ultima = marcas.constLast();
        const qlonglong animalAtual = ultima.section(QLatin1Char('/'), 0, 0).toLongLong();
        const int bandaAtual = ultima.section(QLatin1Char('/'), 1).toInt();
        QCOMPARE(f.itens().itens().value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong(), animalAtual);
        QList<int> valores;
        int maximo = -1;
        bool visivel = true;
        connect(f.pbProgresso, &QProgressBar::valueChanged, this, [&](int v) {
            valores << v;
            maximo = f.pbProgresso->maximum();
            visivel = visivel && f.pbProgresso->isVisible();
        });

        EscolhaMotivos escolha;
        escolha.responder(motivos);
        Dialogs::setNextAnswer(sim ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);

        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Deseja inserir esta Anomalia para todos os resgistros selecionados ?")});
        QCOMPARE(anomalias(b.db), esperado.join(QLatin1Char(',')));
        QVERIFY(!b.conexao->inTransaction());
        QVERIFY(!f.pbProgresso->isVisible());
        if (sim) {
            const int linhas = f.modeloItens->rowCount();
            QCOMPARE(maximo, linhas);
            QVERIFY(visivel);
            QCOMPARE(valores.constLast(), linhas);
        } else {
            QVERIFY(valores.isEmpty());
        }
        // back on the half the user was on, its list read again
        QCOMPARE(f.itens().itens().value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong(), animalAtual);
        QCOMPARE(f.itens().itens().value(QStringLiteral("BANDA")).toInt(), bandaAtual);
        QCOMPARE(f.grdItens->currentIndex().row(), b.linha(animalAtual, bandaAtual));
        if (sim)
            QTRY_VERIFY(motivosNaGrade(f).contains(motivos.constFirst()));
        b.fechar();
    }

    // Adding to eight marked halves costs the round trips of adding to two, and so does removing:
    // a station over a WAN pays every trip, so every half's list and guard travel with the
    // transaction's start and every write with the commit.
    void idasNaoCrescemComAsMarcadas()
    {
        BancadaFolha b(preparo(1));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        const auto marcarAnimais = [&](const QList<qlonglong> &animais) {
            for (qlonglong id : animais) {
                marcar(b, id, 1);
                marcar(b, id, 2);
            }
            // the list of the half the user ended on is read before the action, not during it
            QTest::qWait(20);
        };
        const auto incluir = [&](const QList<qlonglong> &animais, const QString &motivo) {
            marcarAnimais(animais);
            EscolhaMotivos escolha;
            escolha.responder({motivo});
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            const quint64 antes = b.conexao->roundTripCount();
            QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
            return b.conexao->roundTripCount() - antes;
        };
        const auto excluir = [&](const QList<qlonglong> &animais, const QString &motivo) {
            marcarAnimais(animais);
            clicarAnomalia(f, motivo);
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            const quint64 antes = b.conexao->roundTripCount();
            QTest::mouseClick(f.btnExcluirAnomalia, Qt::LeftButton);
            return b.conexao->roundTripCount() - antes;
        };
        const QList<qlonglong> quatro{kAnimal + 1, kAnimal + 2, kAnimal + 3, kAnimal + 4};
        const quint64 inclusaoDuas = incluir({kAnimal}, QStringLiteral("HEM"));
        const quint64 inclusaoOito = incluir(quatro, QStringLiteral("CON"));
        QCOMPARE(inclusaoOito, inclusaoDuas);
        QStringList esperado{a(kAnimal, "HEM", "A"), a(kAnimal, "HEM", "B")};
        for (qlonglong id : quatro)
            esperado << a(id, "CON", "A") << a(id, "CON", "B");
        QCOMPARE(anomalias(b.db), esperado.join(QLatin1Char(',')));

        const quint64 exclusaoOito = excluir(quatro, QStringLiteral("CON"));
        const quint64 exclusaoDuas = excluir({kAnimal}, QStringLiteral("HEM"));
        QCOMPARE(exclusaoOito, exclusaoDuas);
        QCOMPARE(anomalias(b.db), QString());
        QVERIFY(!b.conexao->inTransaction());
        b.fechar();
    }

    // With a single half marked, adding and removing act on the half the user is on; the
    // marked half keeps what it had, and nothing is asked.
    void umaMarcaAgeNaLinhaAtual()
    {
        BancadaFolha b(preparo(1, anomalia(kAnimal, QStringLiteral("HEM"), QStringLiteral("A"))));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        marcar(b, kAnimal, 1);
        b.clicarLinha(kAnimal + 2, 2);
        QTRY_COMPARE(motivosNaGrade(f), QStringList());

        EscolhaMotivos escolha;
        escolha.responder({QStringLiteral("HEM")});
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
        QCOMPARE(anomalias(b.db), QStringList({a(kAnimal, "HEM", "A"), a(kAnimal + 2, "HEM", "B")}).join(','));

        b.clicarLinha(kAnimal + 2, 2);
        marcar(b, kAnimal, 1); // the reopen took the marks away
        b.clicarLinha(kAnimal + 2, 2);
        clicarAnomalia(f, QStringLiteral("HEM"));
        QTest::mouseClick(f.btnExcluirAnomalia, Qt::LeftButton);
        QCOMPARE(anomalias(b.db), a(kAnimal, "HEM", "A"));
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        QTRY_COMPARE(motivosNaGrade(f), QStringList());
        QVERIFY(!f.btnExcluirAnomalia->isEnabled());
        // the disabled button hands the keyboard to the halves' grid, not to the header
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grdItens));
        b.fechar();
    }

    // A half already shipped, or deboned or cancelled, takes no anomaly: its own message, once,
    // and nothing stored, also for the marked halves walked before it.
    void guardaDeExpedicao_data()
    {
        QTest::addColumn<int>("expedido");
        QTest::addColumn<int>("cancelado");
        QTest::addColumn<bool>("comOutraMarcada");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("shipped half") << 1 << 0 << false
            << QStringLiteral("Operação não permitida! Carcaça já foi Expedida!");
        QTest::newRow("deboned or cancelled half") << 0 << 1 << false
            << QStringLiteral("Operação não permitida! Carcaça já foi Desossada ou Cancelada no Sistema!");
        QTest::newRow("shipped half among the marked undoes the halves before it and is named")
            << 1 << 0 << true << QStringLiteral("Operação não permitida! Carcaça já foi Expedida!\nBanda 01-0006-2");
    }
    void guardaDeExpedicao()
    {
        QFETCH(int, expedido);
        QFETCH(int, cancelado);
        QFETCH(bool, comOutraMarcada);
        QFETCH(QString, aviso);
        // half 2 of animal +5 went into box 9000, deboned for a sales order
        BancadaFolha b(preparo(
            1,
            QStringLiteral(
                "insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)"
                "  values (501, 1, 1, 'D', localtimestamp(0));"
                "insert into zorla_pcp.item_tabela_pcp (id_tabela_pcp, id_ordem_venda) values (501, 77);"
                "insert into zorla_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) values (1, 501);"
                "insert into zorla_pcp.lote_entrada (id_lote_entrada, expedido, cancelado) values (9000, %1, %2);"
                "insert into zorla_pec.pesagem_desossa (id_lote_entrada, id_ordem_producao) values (9000, 1);"
                "insert into zorla_pcp.quarteio (id_registro_abate, banda, id_lote_entrada, peso_bruto, peso_liquido)"
                "  values (%3, 2, 9000, 100, 100);")
                .arg(expedido)
                .arg(cancelado)
                .arg(kAnimal + 5)));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        if (comOutraMarcada) {
            marcar(b, kAnimal, 1);
            marcar(b, kAnimal + 5, 2);
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
        } else {
            b.clicarLinha(kAnimal + 5, 2);
        }
        EscolhaMotivos escolha;
        escolha.responder({QStringLiteral("HEM"), QStringLiteral("CON")});
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);

        QStringList mostradas{aviso};
        if (comOutraMarcada)
            mostradas.prepend(QStringLiteral("Deseja inserir esta Anomalia para todos os resgistros selecionados ?"));
        QCOMPARE(Dialogs::shownTexts(), mostradas);
        QCOMPARE(anomalias(b.db), QString());
        QVERIFY(!b.conexao->inTransaction());
        QVERIFY(!f.pbProgresso->isVisible());
        QCOMPARE(f.anomalias().Q_HistoricoAnomalia().state(), DataSet::State::Browse);
        QTRY_COMPARE(motivosNaGrade(f), QStringList());

        // the sheet goes on: another half takes the reason
        b.clicarLinha(kAnimal + 1, 1);
        Dialogs::clearShown();
        escolha.responder({QStringLiteral("HEM")});
        QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
        QCOMPARE(anomalias(b.db), a(kAnimal + 1, "HEM", "A"));
        QCOMPARE(Dialogs::shownTexts(), QStringList());
        b.fechar();
    }

    // Removing an anomaly has the ERP reclassify the half it disqualified: both halves for a
    // whole-animal anomaly (half 0), the one half otherwise; the sheet shows the new status.
    void exclusaoReclassifica_data()
    {
        QTest::addColumn<int>("porBanda");
        QTest::addColumn<QStringList>("letras");
        QTest::addColumn<bool>("marcarAmbas");
        QTest::addColumn<QStringList>("statusAntes");
        QTest::newRow("per animal: an AB anomaly removed brings both halves back")
            << 0 << QStringList{"AB"} << false << QStringList{"NE", "NE"};
        QTest::newRow("per half: an A anomaly removed brings half 1 back")
            << 1 << QStringList{"A"} << false << QStringList{"NE", "EX"};
        QTest::newRow("per half: both halves marked lose the reason and come back")
            << 1 << QStringList{"A", "B"} << true << QStringList{"NE", "NE"};
    }
    void exclusaoReclassifica()
    {
        QFETCH(int, porBanda);
        QFETCH(QStringList, letras);
        QFETCH(bool, marcarAmbas);
        QFETCH(QStringList, statusAntes);
        QString mais;
        for (const QString &l : letras)
            mais += anomalia(kAnimal, QStringLiteral("HEM"), l);
        // another animal's anomaly of the same reason stays
        mais += anomalia(kAnimal + 1, QStringLiteral("HEM"), TAnomaliasCarcaca::letraBanda(1, porBanda));
        mais += QStringLiteral("call pkg_registro_abate.classifica_ph(%1, 0);").arg(kAnimal);
        BancadaFolha b(preparo(porBanda, mais));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        auto status = [&](int banda) { return b.item(kAnimal, banda, QStringLiteral("resultado_classificacao")); };
        auto statusNaGrade = [&](int banda) {
            return f.modeloItens->index(b.linha(kAnimal, banda), f.modeloItens->columnOf(QStringLiteral("RESULTADO_CLASSIFICACAO")))
                .data()
                .toString();
        };
        QCOMPARE(QStringList({status(1), status(2)}), statusAntes);
        QCOMPARE(QStringList({statusNaGrade(1), statusNaGrade(2)}), statusAntes);

        if (marcarAmbas) {
            marcar(b, kAnimal, 1);
            marcar(b, kAnimal, 2);
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
        } else {
            b.clicarLinha(kAnimal, 1);
        }
        clicarAnomalia(f, QStringLiteral("HEM"));
        QTest::mouseClick(f.btnExcluirAnomalia, Qt::LeftButton);

        QCOMPARE(Dialogs::shownTexts(), marcarAmbas ? QStringList{QStringLiteral("Deseja Excluir esta Anomalia para todos os resgistros selecionados ?")} : QStringList());
        QCOMPARE(anomalias(b.db), a(kAnimal + 1, "HEM", TAnomaliasCarcaca::letraBanda(1, porBanda)));
        QCOMPARE(QStringList({status(1), status(2)}), QStringList({"EX", "EX"}));
        QCOMPARE(QStringList({statusNaGrade(1), statusNaGrade(2)}), QStringList({"EX", "EX"}));
        QVERIFY(!b.conexao->inTransaction());
        QTRY_COMPARE(motivosNaGrade(f), QStringList());
        b.fechar();
    }

    // A database failure half way through an action rolls all of it back and is told with the
    // action's prefix and the server's words; the list shows what the database holds.
    void falhaDesfazAcao_data()
    {
        QTest::addColumn<bool>("inclusao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("adding: the second reason fails after the first was inserted")
            << true << QStringLiteral("Erro falha simulada na anomalia");
        QTest::newRow("removing: the ERP fails to reclassify after the delete")
            << false << QStringLiteral("Erro: falha simulada na classificação");
    }
    void falhaDesfazAcao()
    {
        QFETCH(bool, inclusao);
        QFETCH(QString, mensagem);
        const QString antes = anomalia(kAnimal, QStringLiteral("CAR"), QStringLiteral("A"))
            + QStringLiteral("call pkg_registro_abate.classifica_ph(%1, 0);").arg(kAnimal)
            + QStringLiteral(
                  "create function public.falha_anomalia() returns trigger language plpgsql as $$"
                  " begin raise exception 'falha simulada na anomalia'; end $$;"
                  "create trigger falha_anomalia before insert on zorla_pec.historico_anomalia for each row"
                  " when (new.motivo_desclassificacao = 'HEM') execute function public.falha_anomalia();"
                  "create function public.falha_classificacao() returns trigger language plpgsql as $$"
                  " begin raise exception 'falha simulada na classificação'; end $$;"
                  "create trigger falha_classificacao before update on zorla_pec.historico_abertura_camara_item"
                  " for each row when (new.id_registro_abate = %1"
                  "   and new.resultado_classificacao is distinct from old.resultado_classificacao)"
                  " execute function public.falha_classificacao();")
                  .arg(kAnimal);
        BancadaFolha b(preparo(1, antes));
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        const QString armazenadas = anomalias(b.db);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("resultado_classificacao")), QStringLiteral("NE"));
        b.clicarLinha(kAnimal, 1);
        if (inclusao) {
            // back on half 1 afterwards, where the walk inserted CON before HEM failed (the
            // dialog hands the ticked reasons over in its order)
            marcar(b, kAnimal, 2);
            marcar(b, kAnimal, 1);
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            EscolhaMotivos escolha;
            escolha.responder({QStringLiteral("HEM"), QStringLiteral("CON")});
            QTest::mouseClick(f.btnIncluirAnomalia, Qt::LeftButton);
            QCOMPARE(Dialogs::shownTexts(), QStringList({QStringLiteral("Deseja inserir esta Anomalia para todos os resgistros selecionados ?"), mensagem}));
        } else {
            clicarAnomalia(f, QStringLiteral("CAR"));
            QTest::mouseClick(f.btnExcluirAnomalia, Qt::LeftButton);
            QCOMPARE(Dialogs::shownTexts(), QStringList{mensagem});
        }
        QCOMPARE(anomalias(b.db), armazenadas);
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("resultado_classificacao")), QStringLiteral("NE"));
        QVERIFY(!b.conexao->inTransaction());
        QVERIFY(!f.pbProgresso->isVisible());
        QCOMPARE(f.itens().itens().value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong(), kAnimal);
        QCOMPARE(motivosNaGrade(f), QStringList{"CAR"});
        b.fechar();
    }
};

QTEST_MAIN(TstPhSheetAnomalias)
#include "tst_TAnomaliasCarcaca.moc"

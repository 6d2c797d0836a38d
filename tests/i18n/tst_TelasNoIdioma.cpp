// The station in Spanish and in English, opened the way the shell opens it: the shell's own session
// code hands over its session with the language setting, the module shows the chamber closing list;
// the list, the pH sheet (before and after F1) and the printout dialog are walked widget by widget,
// and the three printed sheets are read back from the PDF the printer received. Every text a user
// can read must be a translation of that language's catalogue, data of the plant, or a number.
#include "HostSession.h"
#include "ShellSettings.h"
#include "ServidorImpressaoTeste.h"
#include "TextosDoIdioma.h"
#include "phsheet_bancada.h"

#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "errors/Guard.h"
#include "forms/widgets/BandedHeaderView.h"
#include "host/ModuleHost.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "db/DataSetModel.h"
#include "reports/ImpressoraAtual.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include <libpq-fe.h>

#include <functional>
#include <memory>

using namespace zorla;
using namespace zorla::test;

namespace {

struct Achado
{
    QString onde;
    QString texto;
};

// Where a widget sits, by the object names a tester finds it with.
QString caminho(const QObject *o)
{
    QStringList partes;
    for (; o; o = o->parent())
        if (!o->objectName().isEmpty())
            partes.prepend(o->objectName());
    return partes.join(u'/');
}

void acrescentar(QList<Achado> &achados, const QString &onde, QString texto)
{
    if (Qt::mightBeRichText(texto))
        texto = QTextDocumentFragment::fromHtml(texto).toPlainText();
    if (!TextosDoIdioma::comoSeLe(texto).isEmpty())
        achados << Achado{onde, texto};
}

void colherAcoes(QList<Achado> &achados, const QString &onde, const QList<QAction *> &acoes)
{
    for (QAction *a : acoes) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QString aqui = onde + QStringLiteral("/") + (a->objectName().isEmpty() ? a->text() : a->objectName());
        acrescentar(achados, aqui + QStringLiteral(" [action]"), a->text());
        // Qt makes the tool tip of an action from its text when none is set (without the
        // accelerator and the "...").
        QString semReticencias = a->text();
        semReticencias.remove(QStringLiteral("..."));
        if (TextosDoIdioma::comoSeLe(a->toolTip()) != TextosDoIdioma::comoSeLe(semReticencias))
            acrescentar(achados, aqui + QStringLiteral(" [action tool tip]"), a->toolTip());
        if (a->menu())
            colherAcoes(achados, aqui, a->menu()->actions());
    }
}

void colherVisao(QList<Achado> &achados, const QString &onde, QAbstractItemView *v)
{
    QAbstractItemModel *m = v->model();
    if (!m)
        return;
    auto *tabela = qobject_cast<QTableView *>(v);
    QHeaderView *h = tabela ? tabela->horizontalHeader() : nullptr;
    const auto colunaVisivel = [&](int c) { return !tabela || !tabela->isColumnHidden(c); };
    if (h && h->isVisible()) {
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!colunaVisivel(c))
                continue;
            const QString col = QStringLiteral("%1 [header %2]").arg(onde).arg(c);
            acrescentar(achados, col, m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            acrescentar(achados, col, m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
        }
        if (auto *bandas = qobject_cast<BandedHeaderView *>(h))
            for (const BandedHeaderView::Band &b : bandas->bands())
                acrescentar(achados, onde + QStringLiteral(" [band]"), b.caption);
    }
    const QModelIndex raiz = v->rootIndex();
    for (int r = 0; r < m->rowCount(raiz); ++r)
        for (int c = 0; c < m->columnCount(raiz); ++c) {
            if (!colunaVisivel(c))
                continue;
            const QModelIndex i = m->index(r, c, raiz);
            const QString cel = QStringLiteral("%1 [cell %2,%3]").arg(onde).arg(r).arg(c);
            acrescentar(achados, cel, i.data(Qt::DisplayRole).toString());
            acrescentar(achados, cel, i.data(Qt::ToolTipRole).toString());
        }
}

// Every text the user can read in a window as it stands: titles, captions, buttons, group boxes,
// tabs, tool tips, placeholders, drop-down items, grid headers, bands and cells, and the actions
// of its buttons, menus and keys.
QList<Achado> colher(QWidget *janela)
{
    QList<Achado> achados;
    QList<QWidget *> widgets{janela};
    widgets += janela->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->isVisible() || qobject_cast<QMenu *>(w))
            continue;
        const QString onde = caminho(w) + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className())
                             + QStringLiteral(")");
        if (w->isWindow())
            acrescentar(achados, onde + QStringLiteral(" [title]"), w->windowTitle());
        acrescentar(achados, onde + QStringLiteral(" [tool tip]"), w->toolTip());
        colherAcoes(achados, onde, w->actions());
        if (auto *l = qobject_cast<QLabel *>(w))
            acrescentar(achados, onde, l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            acrescentar(achados, onde, b->text());
        if (auto *b = qobject_cast<QToolButton *>(w); b && b->menu())
            colherAcoes(achados, onde, b->menu()->actions());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            acrescentar(achados, onde, g->title());
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            acrescentar(achados, onde, e->text());
            acrescentar(achados, onde + QStringLiteral(" [placeholder]"), e->placeholderText());
        }
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                acrescentar(achados, onde + QStringLiteral(" [item]"), c->itemText(i));
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i) {
                acrescentar(achados, onde + QStringLiteral(" [tab]"), t->tabText(i));
                acrescentar(achados, onde + QStringLiteral(" [tab tool tip]"), t->tabToolTip(i));
            }
        // A header is read with its grid.
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && !qobject_cast<QHeaderView *>(w))
            colherVisao(achados, onde, v);
    }
    // Context menus are not shown until asked for; their actions are read where they are.
    for (QMenu *menu : janela->findChildren<QMenu *>())
        colherAcoes(achados, caminho(menu), menu->actions());
    return achados;
}

// Each text outside the catalogue, as "where: "text"" lines.
QStringList foraDoCatalogo(const TextosDoIdioma &idioma, const QList<Achado> &achados)
{
    QStringList fora;
    for (const Achado &a : achados) {
        const QString r = idioma.foraDoCatalogo(a.texto);
        if (!r.isEmpty())
            fora << QStringLiteral("  %1: \"%2\"").arg(a.onde, a.texto.simplified());
    }
    fora.removeDuplicates();
    return fora;
}

// The row's language (the host's number) and its catalogue's texts; the catalogue is null, and
// the test failed, when it cannot be read.
struct IdiomaDaLinha
{
    QString idioma;
    QString catalogo;
    std::unique_ptr<TextosDoIdioma> textos;
};

IdiomaDaLinha idiomaDaLinha()
{
    QFETCH(QString, idioma);
    QFETCH(QString, catalogo);
    QString erro;
    auto textos = std::make_unique<TextosDoIdioma>(catalogo, &erro);
    if (!erro.isEmpty()) {
        QTest::qFail(qPrintable(erro), __FILE__, __LINE__);
        textos.reset();
    }
    return {idioma, catalogo, std::move(textos)};
}

// Runs what the operator does and gives back what the messages it raised said (captions and
// texts), each answered with OK as the operator answers it; `fora` notes an action that raised
// none.
QList<Achado> mensagensDe(const QString &oQue, const std::function<void()> &acao, QStringList &fora)
{
    QList<Achado> mensagens;
    Dialogs::setRecording(true);
    const qsizetype antes = Dialogs::shown().size();
    Dialogs::setNextAnswer(Dialogs::Answer::Ok);
    acao();
    if (!QTest::qWaitFor([&] { return Dialogs::shown().size() > antes; }, 5000))
        fora << QStringLiteral("  no message after %1").arg(oQue);
    for (const Dialogs::Request &r : Dialogs::shown().mid(antes)) {
        acrescentar(mensagens, QStringLiteral("message caption"), r.caption);
        acrescentar(mensagens, QStringLiteral("message"), r.text);
    }
    Dialogs::clearNextAnswers();
    Dialogs::setRecording(false);
    return mensagens;
}

// Every value the plant's rows hold in the tables its SQL fills and in the chamber openings and
// half rows the ERP made from them, and the session's user: what the screens show as data (not
// numbers, not pictures such as the company's logo).
QStringList dadosDaPlanta(const TestDatabase &db, const QString &sql)
{
    QSet<QString> tabelas{QStringLiteral("zorla_pec.historico_abertura_camara"),
                          QStringLiteral("zorla_pec.historico_abertura_camara_item")};
    static const QRegularExpression insert(QStringLiteral("insert into\\s+([a-z_]+\\.[a-z_]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const auto &m : insert.globalMatch(sql))
        tabelas << m.captured(1).toLower();
    QStringList valores{QStringLiteral("zorla_operador")};
    for (const QString &t : std::as_const(tabelas))
        valores += db.scalar(QStringLiteral("select string_agg(distinct v, chr(31)) from (select (jsonb_each_text(to_jsonb(t))).value v"
                                            " from %1 t) x where v !~ '^[0-9.: -]*$' and length(v) < 400").arg(t))
                       .split(QChar(31), Qt::SkipEmptyParts);
    return valores;
}

QString lerArquivo(const QString &caminhoRelativo)
{
    QFile f(TestDatabase::sourceDir() + caminhoRelativo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A click where a user clicks a check box: on its box and label.
void clicarCaixa(QAbstractButton *botao)
{
    QStyleOptionButton opcao;
    opcao.initFrom(botao);
    opcao.text = botao->text();
    const QRect area = botao->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opcao, botao);
    QTest::mouseClick(botao, Qt::LeftButton, {}, area.center());
}

// The calendar of a date field, opened with a click on its arrow as a user opens it: its texts
// (month and day names) while it is up, then closed with Escape.
QList<Achado> colherCalendario(QDateTimeEdit *campo)
{
    QList<Achado> achados;
    if (!campo) {
        achados << Achado{QStringLiteral("date field"), QStringLiteral("date field not found")};
        return achados;
    }
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 6, campo->height() / 2));
    QWidget *calendario = QApplication::activePopupWidget();
    if (!calendario) {
        achados << Achado{caminho(campo), QStringLiteral("calendar did not open")};
        return achados;
    }
    achados = colher(calendario);
    QTest::keyClick(calendario, Qt::Key_Escape);
    return achados;
}

// The shell's session for the operator, with the station's language, handed to the module; the
// list shown, its first search made. Failures that escape a handler are kept in `falhas` (DBSync
// installs the error window as their handler; the test takes them instead).
struct EstacaoNoShell
{
    hostshell::HostSession sessao;
    TF_DigitacaoPH *lista = nullptr;
    QStringList falhas;

    EstacaoNoShell(const TestDatabase &db, const QString &idioma)
    {
        PGconn *admin = db.openRaw();
        hostshell::ShellSettings s;
        s.host = QString::fromUtf8(PQhost(admin));
        s.port = QString::fromUtf8(PQport(admin));
        PQfinish(admin);
        s.database = db.name();
        s.user = QStringLiteral("zorla_operador");
        s.password = TestDatabase::demoPassword(s.user);
        s.language = idioma;
        s.company = QStringLiteral("1");
        QString erro;
        QVERIFY2(sessao.open(s, &erro), qPrintable(erro));
        QVERIFY2(sessao.writeHandOverRows(&erro), qPrintable(erro));
        ModuleHost::DBSync(sessao.handle());
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Guard::setHandler([this](const DescricaoFalha &f) { falhas << f.textoBruto; });
        ModuleHost::Ex_F_DigitacaoPH(false);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("F_DigitacaoPH") && w->isVisible())
                lista = qobject_cast<TF_DigitacaoPH *>(w);
        QVERIFY(lista);
        QVERIFY(QTest::qWaitForWindowExposed(lista));
        // The plant's only slaughter line is chosen and searched when the list shows.
        QTRY_VERIFY(lista->DS_MainTable->rowCount() > 0);
    }
    ~EstacaoNoShell()
    {
        ExecucaoModal::setRunner(nullptr);
        ModuleHost::LibExit();
        // The handler points into this object.
        Guard::setHandler({});
        sessao.close();
    }

    template<typename T>
    T *achar(const QString &nome) const
    {
        T *w = lista->findChild<T *>(nome);
        if (!w)
            qWarning("%s not found on the list", qPrintable(nome));
        return w;
    }

    // A click on a cell of the list's grid.
    void clicarCelula(int linha, int coluna) const
    {
        auto *grade = achar<QTableView>(QStringLiteral("cxGrid1"));
        QVERIFY(grade && grade->model() && grade->model()->rowCount() > linha);
        const QModelIndex i = grade->model()->index(linha, coluna);
        grade->scrollTo(i);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
    }
};

} // namespace

class TelasNoIdiomaTest : public QObject
{
    Q_OBJECT

private slots:
    void listaEFolha_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("catalogo");
        QTest::newRow("Spanish") << QStringLiteral("2") << QStringLiteral("es");
        QTest::newRow("English") << QStringLiteral("3") << QStringLiteral("en");
    }
    void listaEFolha()
    {
        const IdiomaDaLinha linha = idiomaDaLinha();
        if (!linha.textos)
            return;
        TextosDoIdioma &textos = *linha.textos;

        // The sheet's bench: the test plant with its station's reader, pH meter and scale.
        QTemporaryDir pasta;
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        qputenv("ClientName", "ESTACAO-TESTE");
        TestDatabase db;
        carregarPlanta(db);
        textos.acrescentarDados(dadosDaPlanta(db, lerArquivo(QStringLiteral("/tests/ph/fixtures/phsheet_planta.sql"))));
        sim::StationSimulator simulador(true);
        simulador.balanca()->setFormato(formatoBalancaTeste());
        simulador.balanca()->definirPeso(0, true);
        QVERIFY(simulador.balanca()->abrirPty(QStringLiteral("COM3")));
        QVERIFY(simulador.leitor()->abrirPty(QStringLiteral("COM4")));
        QVERIFY(simulador.phmetro()->abrirPty(QStringLiteral("COM5")));

        // The company releases its chambers: the list shows the release column.
        db.exec(QStringLiteral("update zorla_pec.parametros set utiliza_liberacao_camara = 1 where codigo_empresa = 1"));

        EstacaoNoShell e(db, linha.idioma);
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPH *lista = e.lista;
        QStringList fora = foraDoCatalogo(textos, colher(e.lista));
        // Released with a click, then the release undone while today's carcasses hang in the
        // chamber: refused with a warning.
        const int liberada = lista->DS_MainTable->columnOf(QStringLiteral("LIBERADA"));
        e.clicarCelula(0, liberada);
        fora += foraDoCatalogo(textos, mensagensDe(QStringLiteral("undoing the release"), [&] { e.clicarCelula(0, liberada); }, fora));
        fora += foraDoCatalogo(textos, colherCalendario(e.achar<QDateTimeEdit>(QStringLiteral("edtDataAbate"))));

        bool folhaVista = false;
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            if (d.objectName() != QLatin1String("F_DigitacaoPHDetalhe"))
                return QDialog::Rejected;
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return QDialog::Rejected;
            QApplication::setActiveWindow(&d);
            auto *leitor = d.findChild<QLabel *>(QStringLiteral("ComLed3"));
            // Ready once the reader's lamp is lit.
            if (!QTest::qWaitFor([&] { return leitor && leitor->property("ativo").toBool(); }, 10000))
                return QDialog::Rejected;
            folhaVista = true;
            fora += foraDoCatalogo(textos, colher(&d));
            if (auto *abertura = d.findChild<QWidget *>(QStringLiteral("edtDataAbertura")))
                fora += foraDoCatalogo(textos, colherCalendario(abertura->findChild<QDateTimeEdit *>()));
            // F1 opens the weighing: its group, its key's new caption and the code field.
            QTest::keyClick(&d, Qt::Key_F1);
            fora += foraDoCatalogo(textos, colher(&d));
            // Floor messages, each answered as the operator answers it: a pH measured before any
            // half was read, a code whose key does not fit a slaughter record.
            QList<Achado> mensagens;
            mensagens += mensagensDe(QStringLiteral("a pH before any half"), [&] { simulador.phmetro()->enviarPH(5.8); }, fora);
            mensagens += mensagensDe(QStringLiteral("a code with a key too long"),
                                     [&] { simulador.leitor()->lerCodigo(QStringLiteral("R999999999999911")); }, fora);
            fora += foraDoCatalogo(textos, mensagens);
            fora += foraDoCatalogo(textos, colher(&d));
            QTest::keyClick(&d, Qt::Key_F1);
            Dialogs::setNextAnswer(Dialogs::Answer::No);
            d.close();
            Dialogs::clearNextAnswers();
            return QDialog::Rejected;
        });
        e.clicarCelula(0, 0);
        QTest::mouseClick(e.achar<QToolButton>(QStringLiteral("B_Altera")), Qt::LeftButton);
        ExecucaoModal::setRunner(nullptr);
        QVERIFY(folhaVista);
        QVERIFY2(e.falhas.isEmpty(), qPrintable(e.falhas.join(u'\n')));

        fora.removeDuplicates();
        // The whole list in the log: QtTest cuts a long failure message.
        if (!fora.isEmpty())
            qWarning().noquote() << fora.join(u'\n');
        QVERIFY2(fora.isEmpty(), qPrintable(QStringLiteral("%1 texts outside the %2 catalogue:\n%3")
                                                .arg(fora.size()).arg(linha.catalogo, fora.join(u'\n'))));
    }

    // The record map as collection sheet, the filled record map and the check sheet, each printed
    // from the list through its dialog: the dialog, the preview and every stretch of the printed
    // page.
    void planilhas_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("catalogo");
        QTest::addColumn<bool>("preenchida");
        QTest::addColumn<bool>("checagem");
        for (const auto &[nome, idioma, catalogo] : {std::tuple{"Spanish", "2", "es"}, std::tuple{"English", "3", "en"}}) {
            QTest::addRow("%s collection sheet", nome) << QString::fromLatin1(idioma) << QString::fromLatin1(catalogo) << false << false;
            QTest::addRow("%s filled sheet", nome) << QString::fromLatin1(idioma) << QString::fromLatin1(catalogo) << true << false;
            QTest::addRow("%s check sheet", nome) << QString::fromLatin1(idioma) << QString::fromLatin1(catalogo) << true << true;
        }
    }
    void planilhas()
    {
        QFETCH(bool, preenchida);
        QFETCH(bool, checagem);
        const IdiomaDaLinha linha = idiomaDaLinha();
        if (!linha.textos)
            return;
        TextosDoIdioma &textos = *linha.textos;

        ServidorImpressaoTeste servidor;
        ImpressoraAtual::limpar();
        TestDatabase db;
        const QString planta = lerArquivo(QStringLiteral("/tests/ph/printouts/planilhas_planta.sql"));
        QVERIFY(!planta.isEmpty());
        db.exec(planta);
        // What the user types into "Destino" is data too; the maker's name in the footer and the
        // acronyms of the federal inspection and its procedures read the same in every language.
        const QString destino = QStringLiteral("UE/CHINA");
        textos.acrescentarDados(dadosDaPlanta(db, planta) << destino << QStringLiteral("QUILLORA Software")
                                << QStringLiteral("SIF") << QStringLiteral("PSO") << QStringLiteral("PHS"));

        EstacaoNoShell e(db, linha.idioma);
        if (QTest::currentTestFailed())
            return;
        TF_DigitacaoPH *lista = e.lista;
        // The print column of the first chamber, ticked with a click.
        const int imprimir = lista->DS_MainTable->columnOf(QStringLiteral("IMPRIMIR"));
        e.clicarCelula(0, imprimir);

        QStringList fora;
        bool dialogoVisto = false;
        bool previaVista = false;
        ExecucaoModal::setRunner([&](QDialog &d) -> int {
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return QDialog::Rejected;
            fora += foraDoCatalogo(textos, colher(&d));
            if (d.objectName() == QLatin1String("F_Preview")) {
                previaVista = true;
                return QDialog::Rejected;
            }
            dialogoVisto = true;
            auto *checagemCaixa = d.findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
            auto *destinoCampo = d.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            auto *visualiza = d.findChild<QAbstractButton *>(QStringLiteral("B_Visualiza"));
            auto *imprime = d.findChild<QAbstractButton *>(QStringLiteral("B_Imprime"));
            auto *sair = d.findChild<QAbstractButton *>(QStringLiteral("B_Sair"));
            if (!checagemCaixa || !destinoCampo || !visualiza || !imprime || !sair)
                return QDialog::Rejected;
            if (checagem) {
                clicarCaixa(checagemCaixa);
                QTest::keyClicks(destinoCampo, destino);
                fora += foraDoCatalogo(textos, colher(&d));
            }
            // The preview first (its window read as it opens), then the printer.
            QTest::mouseClick(visualiza, Qt::LeftButton);
            QTest::mouseClick(imprime, Qt::LeftButton);
            QTest::mouseClick(sair, Qt::LeftButton);
            return d.result();
        });
        const int antes = servidor.ultimoTrabalho();
        QTest::mouseClick(e.achar<QToolButton>(preenchida ? QStringLiteral("B_Print") : QStringLiteral("B_Filtro")),
                          Qt::LeftButton);
        ExecucaoModal::setRunner(nullptr);
        QVERIFY(dialogoVisto);
        QVERIFY(previaVista);
        QVERIFY2(e.falhas.isEmpty(), qPrintable(e.falhas.join(u'\n')));
        const auto trabalho = servidor.esperarTrabalho(ServidorImpressaoTeste::filaRelatorios(), antes);
        QVERIFY2(trabalho.concluido, "nothing printed");
        const QString texto = ServidorImpressaoTeste::textoPdf(trabalho.saida);
        QVERIFY(!texto.trimmed().isEmpty());

        for (const QString &f : textos.foraDoCatalogoNaPagina(texto))
            fora << QStringLiteral("  ") + f;
        // The document's name goes to the spooler: the user sees it in the print queue.
        for (const QString &f : textos.foraDoCatalogoNaPagina(trabalho.titulo))
            fora << QStringLiteral("  document name, ") + f;
        fora.removeDuplicates();
        if (!fora.isEmpty())
            qWarning().noquote() << texto << fora.join(u'\n');
        QVERIFY2(fora.isEmpty(), qPrintable(QStringLiteral("%1 texts outside the %2 catalogue (job \"%3\"):\n%4")
                                                .arg(fora.size()).arg(linha.catalogo, trabalho.titulo, fora.join(u'\n'))));
    }
};

QTEST_MAIN(TelasNoIdiomaTest)
#include "tst_TelasNoIdioma.moc"

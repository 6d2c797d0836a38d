// The manual write-off of marked halves ("F4-Baixar &Carcaça") on the pH sheet as the floor uses
// it: F4, the password confirmation against the real login roles, the write-off dialog typed
// into, the real database read back by another session. What is stored for a percentage, who may
// write off, where the walk stops, that a half the ERP refuses stores nothing of itself while the
// others go on, and that a write-off racing a scale weighing of the same half leaves one of them.
#include "phsheet_bancada.h"
#include "TextosIdioma.h"

#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "forms/widgets/TNumEdit.h"
#include "ph/corrections/TBaixaManualCarcaca.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/corrections/TF_DigitacaoPHDetalheBaixaManual.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include <libpq-fe.h>

#include <functional>
#include <thread>

using namespace zorla;
using namespace zorla::test;

namespace {

const qlonglong kAnimal = 12345678; // hot weights: half 1 141 kg, half 2 142 kg (+1 kg per animal after it)
const QString kPergunta = QStringLiteral("Confirma a atualização dos Pesos Resfriados das carcaças selecionadas?");
const QString kSupervisor = QStringLiteral("zorla_supervisor");
const QString kOperador = QStringLiteral("zorla_operador");

// The user at the two windows that F4 opens.
struct Usuario
{
    QString login = kSupervisor;
    QString senha = TestDatabase::demoPassword(kSupervisor);
    bool desistirDaSenha = false;
    // What the user does in the write-off dialog (it is shown and active).
    std::function<void(TF_DigitacaoPHDetalheBaixaManual &)> naBaixa;
    // What the user looks at in the password window before answering it.
    std::function<void(TF_VerificaSenha &)> naSenha;

    QString usuarioProposto; // what "Usuário" held when the password window came up
    int baixasAbertas = 0;

    void atender()
    {
        ExecucaoModal::setRunner([this](QDialog &d) -> int {
            d.setResult(QDialog::Rejected);
            d.show();
            QApplication::setActiveWindow(&d);
            if (!QTest::qWaitForWindowActive(&d))
                qWarning("the window did not become active");
            if (auto *s = qobject_cast<TF_VerificaSenha *>(&d)) {
                if (naSenha)
                    naSenha(*s);
                digitarSenha(*s);
            }
            else if (auto *w = qobject_cast<TF_DigitacaoPHDetalheBaixaManual *>(&d)) {
                ++baixasAbertas;
                if (naBaixa)
                    naBaixa(*w);
            }
            if (d.isVisible())
                d.reject();
            return d.result();
        });
    }

    void digitarSenha(TF_VerificaSenha &s)
    {
        usuarioProposto = s.Usuario->text();
        if (!desistirDaSenha) {
            QTest::mouseClick(s.Usuario, Qt::LeftButton);
            QTest::keyClick(s.Usuario, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(s.Usuario, Qt::Key_Delete);
            QTest::keyClicks(s.Usuario, login);
            QTest::keyClick(s.Usuario, Qt::Key_Return);
            QTest::keyClick(s.Senha, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(s.Senha, Qt::Key_Delete);
            QTest::keyClicks(s.Senha, senha);
            QTest::keyClick(s.Senha, Qt::Key_Return);
        }
        // a refused password is given up on
        if (s.isVisible())
            QTest::mouseClick(s.SpeedButton1, Qt::LeftButton);
    }

    ~Usuario() { ExecucaoModal::setRunner(nullptr); }
};

// Whether the last "&Ok" closed the write-off dialog.
bool fechouSozinha = false;

// Types the percentage and the justification, and presses "&Ok" answering the question.
void preencherEConfirmar(TF_DigitacaoPHDetalheBaixaManual &w, const QString &teclasQuebra, const QString &justificativa,
                         Dialogs::Answer resposta = Dialogs::Answer::Yes)
{
    // the dialog opens on the percentage, its text selected
    QVERIFY(w.edtQuebra->hasFocus());
    QVERIFY(w.edtQuebra->hasSelectedText());
    QTest::keyClicks(w.edtQuebra, teclasQuebra);
    QTest::mouseClick(w.edtJustificativa->viewport(), Qt::LeftButton);
    QVERIFY(w.edtJustificativa->hasFocus());
    QTest::keyClicks(w.edtJustificativa, justificativa);
    Dialogs::setNextAnswer(resposta);
    QVERIFY(w.btnOk->isVisible() && w.btnOk->isEnabled());
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    fechouSozinha = !w.isVisible();
}

int marca(const BancadaFolha &b, qlonglong id, int banda)
{
    const DataSet &ds = b.folha->itens().itens();
    return ds.valueAt(b.linha(id, banda), ds.fieldByName(QStringLiteral("SELECIONADO")).index()).toInt();
}

// Marks a half in the "Itens" grid: its row clicked, Home to the mark column, Space.
void marcar(BancadaFolha &b, qlonglong id, int banda)
{
    TF_DigitacaoPHDetalhe &f = *b.folha;
    b.clicarLinha(id, banda);
    QTest::keyClick(f.grdItens, Qt::Key_Home);
    QCOMPARE(f.grdItens->currentIndex().column(), f.modeloItens->columnOf(QStringLiteral("SELECIONADO")));
    QTest::keyClick(f.grdItens, Qt::Key_Space);
    QCOMPARE(marca(b, id, banda), 1);
}

QVariant naFolha(const BancadaFolha &b, qlonglong id, int banda, const QString &campo)
{
    const DataSet &ds = b.folha->itens().itens();
    return ds.valueAt(b.linha(id, banda), ds.fieldByName(campo).index());
}

// What a write-off stores on a half, as the database holds it.
QString baixaGravada(const BancadaFolha &b, qlonglong id, int banda)
{
    return b.item(id, banda, QStringLiteral(
        "concat_ws('/', peso_liquido, peso_bruto, tara, tipo_pesagem, quebra_manual, usuario_baixa, nome_terminal,"
        " id_tabela_pcp_tendal, justificativa, case when data_baixa is not null then 'com data' end)"));
}

QString quarteioAtivo(const TestDatabase &db, qlonglong id, int banda)
{
    return db.scalar(QStringLiteral(
        "select coalesce(string_agg(concat_ws('/', tipo_pesagem, peso_liquido, peso_bruto, usuario_criacao), ','), '-')"
        "  from zorla_pcp.quarteio where id_registro_abate = %1 and banda = %2 and data_estorno is null").arg(id).arg(banda));
}

QString linhaNoBanco(const TestDatabase &db, qlonglong id, int banda)
{
    return db.scalar(QStringLiteral("select t::text from zorla_pec.historico_abertura_camara_item t"
                                    " where id_registro_abate = %1 and banda = %2").arg(id).arg(banda));
}

// Halves whose weighing is mixed: weights without an active quartering record or the reverse, a
// row whose weighing kind or net differs from its record's, write-off data on a half that is not
// written off or missing on one that is.
QString misturas(const TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select count(*) from zorla_pec.historico_abertura_camara_item i"
        "  left join zorla_pcp.quarteio q on q.id_registro_abate = i.id_registro_abate and q.banda = i.banda"
        "        and q.data_estorno is null"
        " where (q.id_quarteio is null) <> (i.peso_liquido = 0)"
        "    or (q.id_quarteio is not null and (q.tipo_pesagem is distinct from i.tipo_pesagem"
        "                                       or q.peso_liquido <> i.peso_liquido))"
        "    or (coalesce(i.tipo_pesagem, '-') = 'M') <> (i.usuario_baixa is not null)"
        "    or (coalesce(i.tipo_pesagem, '-') = 'M') <> (i.quebra_manual is not null)"
        "    or (coalesce(i.tipo_pesagem, '-') = 'M') <> (i.data_baixa is not null)"));
}

QString quarteios(const TestDatabase &db)
{
    return db.scalar(QStringLiteral("select count(*) from zorla_pcp.quarteio"));
}

// The tare field of the sheet, typed after F8.
void digitarTara(TF_DigitacaoPHDetalhe &f, const QString &tara)
{
    QTest::keyClick(&f, Qt::Key_F8);
    QVERIFY(f.edtTara->hasFocus());
    QTest::keyClick(f.edtTara, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.edtTara, tara);
}

// After the write-off the sheet is at work again: reader open, display reset, refresh on.
void folhaDeVolta(TF_DigitacaoPHDetalhe &f)
{
    QTRY_VERIFY(f.pnlCabecalho->ComLed3->property("ativo").toBool());
    QVERIFY(f.itens().atualizandoPH);
    QVERIFY(!f.captura().Pesando);
    QVERIFY(!f.btnConfirma->isEnabled());
    QVERIFY(!f.itens().conexao().inTransaction());
}

} // namespace

class TstPhSheetBaixa : public QObject
{
    Q_OBJECT

    enum Foco { NenhumFoco, FocoQuebra, FocoJustificativa };

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        Dialogs::clearShown();
        Dialogs::clearNextAnswers();
        Dialogs::setModalWait(0);
        fechouSozinha = false;
    }

    // One half written off with a percentage: net = slaughter weight - percentage, gross = the
    // sheet's tare + net, recorded by the user who confirmed the password (the sheet's session is
    // the operator's); a refused entry stores nothing and keeps the dialog open on the field to
    // correct.
    void quebraEJustificativa_data()
    {
        QTest::addColumn<QString>("teclasQuebra");
        QTest::addColumn<QString>("justificativa");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");
        QTest::addColumn<QString>("gravado"); // empty: nothing stored

        const int sim = int(Dialogs::Answer::Yes);
        const QString sufixo = QStringLiteral("/zorla_supervisor/ESTACAO-TESTE/500/Queda no trilho/com data");
        QTest::newRow("0 % stores the slaughter weight as chilled weight")
            << "0" << "Queda no trilho" << true << sim << QString() << int(NenhumFoco)
            << QStringLiteral("141.000/153.500/12.500/M/0.00") + sufixo;
        QTest::newRow("90 % stores a tenth of the slaughter weight")
            << "90" << "Queda no trilho" << true << sim << QString() << int(NenhumFoco)
            << QStringLiteral("14.100/26.600/12.500/M/90.00") + sufixo;
        QTest::newRow("12,48 % keeps both decimals")
            << "12,48" << "Queda no trilho" << true << sim << QString() << int(NenhumFoco)
            << QStringLiteral("123.403/135.903/12.500/M/12.48") + sufixo;
        QTest::newRow("90,01 % is refused")
            << "90,01" << "Queda no trilho" << true << sim
            << QStringLiteral("É Necessário Informar a Quebra entre os percentuais de 0 a 90!") << int(FocoQuebra) << QString();
        QTest::newRow("a negative percentage is refused")
            << "5-" << "Queda no trilho" << true << sim
            << QStringLiteral("É Necessário Informar a Quebra entre os percentuais de 0 a 90!") << int(FocoQuebra) << QString();
        QTest::newRow("a justification of blanks is refused")
            << "10" << "   " << true << sim
            << QStringLiteral("É Necessário Informar uma Justificativa!") << int(FocoJustificativa) << QString();
        QTest::newRow("No to the question stores nothing")
            << "10" << "Queda no trilho" << true << int(Dialogs::Answer::No) << QString() << int(NenhumFoco) << QString();
        QTest::newRow("nothing marked")
            << "10" << "Queda no trilho" << false << sim << TBaixaManualCarcaca::mensagemSemSelecao() << int(NenhumFoco)
            << QString();
    }
    void quebraEJustificativa()
    {
        QFETCH(QString, teclasQuebra);
        QFETCH(QString, justificativa);
        QFETCH(bool, marcada);
        QFETCH(int, resposta);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);
        QFETCH(QString, gravado);

        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QVERIFY(f.btnBaixarCarcaca->isVisible());
        digitarTara(f, QStringLiteral("12,5"));
        if (marcada)
            marcar(b, kAnimal, 1);
        b.clicarLinha(kAnimal + 3, 2);
        const QString itensAntes = impressaoItens(b.db);
        Dialogs::clearShown();

        const bool guarda = !gravado.isEmpty();
        const bool fechaSozinha = guarda || !marcada;
        Usuario u;
        u.naBaixa = [&](TF_DigitacaoPHDetalheBaixaManual &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Baixa de Carcaça Manual"));
            preencherEConfirmar(w, teclasQuebra, justificativa, Dialogs::Answer(resposta));
            if (w.isVisible()) {
                // still open on what the user has to correct; nothing of it stored
                QWidget *esperado = foco == FocoQuebra ? static_cast<QWidget *>(w.edtQuebra)
                    : foco == FocoJustificativa        ? static_cast<QWidget *>(w.edtJustificativa)
                                                       : nullptr;
                if (esperado)
                    QCOMPARE(QApplication::focusWidget(), esperado);
                QCOMPARE(impressaoItens(b.db), itensAntes);
                QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
                QVERIFY(!w.isVisible());
            }
        };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);

        QCOMPARE(u.usuarioProposto, kOperador.toUpper());
        QCOMPARE(u.baixasAbertas, 1);
        QCOMPARE(fechouSozinha, fechaSozinha);
        QStringList esperadas{kPergunta};
        if (!mensagem.isEmpty())
            esperadas << mensagem;
        QCOMPARE(Dialogs::shownTexts(), esperadas);
        if (guarda) {
            QCOMPARE(baixaGravada(b, kAnimal, 1), gravado);
            const QString liquido = gravado.section(QLatin1Char('/'), 0, 0);
            const QString bruto = gravado.section(QLatin1Char('/'), 1, 1);
            QCOMPARE(quarteioAtivo(b.db, kAnimal, 1),
                     QStringLiteral("M/%1/%2/zorla_operador").arg(liquido, bruto));
            // the sheet shows what was stored, the half no longer marked
            QCOMPARE(naFolha(b, kAnimal, 1, QStringLiteral("PESO_LIQUIDO")).toDouble(), liquido.toDouble());
            QCOMPARE(marca(b, kAnimal, 1), 0);
            QCOMPARE(quarteios(b.db), QStringLiteral("1"));
        } else {
            QCOMPARE(impressaoItens(b.db), itensAntes);
            QCOMPARE(quarteios(b.db), QStringLiteral("0"));
            QCOMPARE(marca(b, kAnimal, 1), marcada ? 1 : 0);
        }
        QCOMPARE(misturas(b.db), QStringLiteral("0"));
        // back on the half the user was on
        QCOMPARE(f.itens().itens().currentRow(), b.linha(kAnimal + 3, 2));
        folhaDeVolta(f);
        b.fechar();
    }

    // Each half written off is one round trip, however many are marked: its transaction travels
    // whole, so a station over a WAN waits one trip per half and nothing more.
    void umaIdaPorMeia()
    {
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        digitarTara(f, QStringLiteral("12,5"));
        const auto baixar = [&](const QList<qlonglong> &animais) {
            for (qlonglong id : animais) {
                marcar(b, id, 1);
                marcar(b, id, 2);
            }
            quint64 idas = 0;
            Usuario u;
            u.naBaixa = [&](TF_DigitacaoPHDetalheBaixaManual &w) {
                const quint64 antes = b.conexao->roundTripCount();
                preencherEConfirmar(w, QStringLiteral("10"), QStringLiteral("Queda no trilho"));
                idas = b.conexao->roundTripCount() - antes;
            };
            u.atender();
            QTest::keyClick(&f, Qt::Key_F4);
            return idas;
        };
        QCOMPARE(baixar({kAnimal}), quint64(2));
        QCOMPARE(baixar({kAnimal + 1, kAnimal + 2, kAnimal + 3}), quint64(6));
        QCOMPARE(quarteios(b.db), QStringLiteral("8"));
        QCOMPARE(misturas(b.db), QStringLiteral("0"));
        folhaDeVolta(f);
        b.fechar();
    }

    // A refused percentage typed last (the box keeps the focus through the refusal) is selected
    // whole, so the percentage typed next replaces it.
    void quebraRecusadaEhRedigitada()
    {
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        marcar(b, kAnimal, 1);
        Dialogs::clearShown();
        Usuario u;
        u.naBaixa = [](TF_DigitacaoPHDetalheBaixaManual &w) {
            QTest::mouseClick(w.edtJustificativa->viewport(), Qt::LeftButton);
            QTest::keyClicks(w.edtJustificativa, QStringLiteral("Queda"));
            QTest::mouseClick(w.edtQuebra, Qt::LeftButton);
            QTest::keyClicks(w.edtQuebra, QStringLiteral("95"));
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            QTest::mouseClick(w.btnOk, Qt::LeftButton);
            QVERIFY(w.isVisible());
            QVERIFY(w.edtQuebra->hasFocus());
            QTest::keyClicks(w.edtQuebra, QStringLiteral("90"));
            Dialogs::setNextAnswer(Dialogs::Answer::Yes);
            QTest::mouseClick(w.btnOk, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(Dialogs::shownTexts(),
                 (QStringList{kPergunta, QStringLiteral("É Necessário Informar a Quebra entre os percentuais de 0 a 90!"),
                              kPergunta}));
        QCOMPARE(b.item(kAnimal, 1, QStringLiteral("peso_liquido || '/' || quebra_manual")), QStringLiteral("14.100/90.00"));
        b.fechar();
    }

    // Only a user who proves the password and holds the permission reaches the dialog.
    void quemPodeBaixar_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("desistir");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("an operator without the permission")
            << kOperador << false << QStringList{QStringLiteral("Usuário sem permissão para esta operação!")};
        QTest::newRow("the password window cancelled") << kSupervisor << true << QStringList();
    }
    void quemPodeBaixar()
    {
        QFETCH(QString, login);
        QFETCH(bool, desistir);
        QFETCH(QStringList, mensagens);
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        marcar(b, kAnimal, 1);
        const QString itensAntes = impressaoItens(b.db);
        Dialogs::clearShown();

        Usuario u;
        u.login = login;
        u.senha = TestDatabase::demoPassword(login);
        u.desistirDaSenha = desistir;
        u.naBaixa = [](TF_DigitacaoPHDetalheBaixaManual &w) {
            preencherEConfirmar(w, QStringLiteral("10"), QStringLiteral("Queda"));
        };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);

        QCOMPARE(u.baixasAbertas, 0);
        QCOMPARE(Dialogs::shownTexts(), mensagens);
        QCOMPARE(impressaoItens(b.db), itensAntes);
        QCOMPARE(marca(b, kAnimal, 1), 1);
        folhaDeVolta(f);
        b.fechar();
    }

    // A half weighed on the scale among the marked ones stops the walk there: the halves before it
    // are written off, it keeps its weighing, the ones after it stay as they were, still marked.
    void balancaInterrompeBaixa()
    {
        BancadaFolha b;
        pesarPorFora(b.db, kAnimal + 1, 1);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        marcar(b, kAnimal, 2);
        marcar(b, kAnimal + 1, 1);
        marcar(b, kAnimal + 2, 1);
        const QString pesadaAntes = linhaNoBanco(b.db, kAnimal + 1, 1);
        const QString depoisAntes = linhaNoBanco(b.db, kAnimal + 2, 1);
        Dialogs::clearShown();

        Usuario u;
        u.naBaixa = [](TF_DigitacaoPHDetalheBaixaManual &w) {
            preencherEConfirmar(w, QStringLiteral("10"), QStringLiteral("Queda"));
        };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);

        QVERIFY(fechouSozinha);
        QCOMPARE(Dialogs::shownTexts(), (QStringList{kPergunta, TBaixaManualCarcaca::mensagemRegistrosBaixados()}));
        QCOMPARE(b.item(kAnimal, 2, QStringLiteral("peso_liquido || '/' || tipo_pesagem")), QStringLiteral("127.800/M"));
        QCOMPARE(marca(b, kAnimal, 2), 0);
        QCOMPARE(linhaNoBanco(b.db, kAnimal + 1, 1), pesadaAntes);
        QCOMPARE(quarteioAtivo(b.db, kAnimal + 1, 1), QStringLiteral("B/288.000/300.000/erp_admin"));
        QCOMPARE(linhaNoBanco(b.db, kAnimal + 2, 1), depoisAntes);
        QCOMPARE(quarteioAtivo(b.db, kAnimal + 2, 1), QStringLiteral("-"));
        QCOMPARE(marca(b, kAnimal + 1, 1), 1);
        QCOMPARE(marca(b, kAnimal + 2, 1), 1);
        QCOMPARE(quarteios(b.db), QStringLiteral("2"));
        QCOMPARE(misturas(b.db), QStringLiteral("0"));
        folhaDeVolta(f);
        b.fechar();
    }

    // A half that fails is rolled back whole (its row, the ERP's record, the justification),
    // reported once in the floor window's smaller letters, shown as the database holds it and left
    // marked; every other marked half is written off.
    void falhaDeUmaBandaNaoPara_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("the ERP refuses a net weight above its maximum")
            << QStringLiteral("update zorla_pec.carcaca_pesagem set peso1 = 1500 where id_carcaca_pesagem = 102")
            << QStringLiteral("Erro: Valor inválido para o peso líquido da carcaça: 1.500,000 kg (máximo 1.000,000 kg).");
        QTest::newRow("the justification is refused after the ERP stored the weighing")
            << QStringLiteral(
                   "create function public.falha_justificativa() returns trigger language plpgsql as $$"
                   " begin raise exception 'falha simulada na justificativa'; end $$;"
                   "create trigger falha_justificativa before update of justificativa"
                   " on zorla_pec.historico_abertura_camara_item for each row"
                   " when (new.id_registro_abate = %1 and new.banda = 1) execute function public.falha_justificativa();")
                   .arg(kAnimal + 1)
            << QStringLiteral("Erro: falha simulada na justificativa");
    }
    void falhaDeUmaBandaNaoPara()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, mensagem);
        BancadaFolha b(preparo);
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        QTest::mouseClick(f.btnSelecionarTodos, Qt::LeftButton);
        const int metades = f.modeloItens->rowCount();
        QCOMPARE(metades, 16);
        const QString falhaAntes = linhaNoBanco(b.db, kAnimal + 1, 1);
        Dialogs::clearShown();

        Usuario u;
        u.naBaixa = [](TF_DigitacaoPHDetalheBaixaManual &w) {
            preencherEConfirmar(w, QStringLiteral("0"), QStringLiteral("Queda"));
        };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);

        QVERIFY(fechouSozinha);
        QCOMPARE(Dialogs::shownTexts(), (QStringList{kPergunta, mensagem}));
        QCOMPARE(Dialogs::shown().last().kind, Dialogs::Kind::FloorMessage);
        QCOMPARE(Dialogs::shown().last().fontSize, 16);
        QCOMPARE(linhaNoBanco(b.db, kAnimal + 1, 1), falhaAntes);
        QCOMPARE(quarteioAtivo(b.db, kAnimal + 1, 1), QStringLiteral("-"));
        QCOMPARE(b.db.scalar(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item"
                                            " where tipo_pesagem = 'M' and justificativa = 'Queda'")),
                 QString::number(metades - 1));
        QCOMPARE(quarteios(b.db), QString::number(metades - 1));
        // the halves after the failing one were written off too
        QCOMPARE(b.item(kAnimal + 7, 2, QStringLiteral("peso_liquido || '/' || tipo_pesagem")), QStringLiteral("149.000/M"));
        // the failing half shows what the database holds, and stays marked for another try
        QCOMPARE(naFolha(b, kAnimal + 1, 1, QStringLiteral("PESO_LIQUIDO")).toDouble(), 0.0);
        QVERIFY(naFolha(b, kAnimal + 1, 1, QStringLiteral("TIPO_PESAGEM")).isNull());
        QVERIFY(naFolha(b, kAnimal + 1, 1, QStringLiteral("USUARIO_BAIXA")).isNull());
        QCOMPARE(marca(b, kAnimal + 1, 1), 1);
        QCOMPARE(marca(b, kAnimal + 7, 2), 0);
        QCOMPARE(misturas(b.db), QStringLiteral("0"));
        folhaDeVolta(f);
        b.fechar();
    }

    // The write-off and another station's scale weighing of the same half reach the database at
    // the same moment (both wait on a third session's lock of the half): the one that asked first
    // stores, the other is refused in the operator's words and stores nothing, and the sheet that
    // lost shows the winner's weighing.
    void corridaComBalanca_data()
    {
        QTest::addColumn<bool>("baixaPrimeiro");
        QTest::newRow("the write-off asks first") << true;
        QTest::newRow("the scale weighing asks first") << false;
    }
    void corridaComBalanca()
    {
        QFETCH(bool, baixaPrimeiro);
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        Estacao outra(b.db.conninfoAs(kSupervisor, TestDatabase::demoPassword(kSupervisor)), QStringLiteral("Estacao_B"),
                      QStringLiteral("ESTACAO-B"));
        outra.captura.pesagemAutomatica = true;
        outra.captura.alternarPesagem();
        outra.ler(codigoCarcaca(kAnimal, 1));
        QVERIFY(outra.captura.leuEtiqueta);
        marcar(b, kAnimal, 1);
        QCOMPARE(f.edtTara->text(), QStringLiteral("10,000"));
        Dialogs::clearShown();

        PGconn *trava = b.db.openRaw();
        QVERIFY(trava);
        PGresult *r = PQexec(trava, QStringLiteral("begin; select 1 from zorla_pec.historico_abertura_camara_item"
                                                   " where id_registro_abate = %1 and banda = 1 for update").arg(kAnimal)
                                        .toUtf8().constData());
        QCOMPARE(PQresultStatus(r), PGRES_TUPLES_OK);
        PQclear(r);

        Usuario u;
        u.naBaixa = [&](TF_DigitacaoPHDetalheBaixaManual &w) {
            std::thread balanca([&] {
                if (baixaPrimeiro)
                    QThread::msleep(300);
                outra.captura.aplicarLeituraBalanca(340, true);
            });
            std::thread soltar([&] {
                QThread::msleep(900);
                PQclear(PQexec(trava, "commit"));
            });
            if (!baixaPrimeiro)
                QThread::msleep(300);
            preencherEConfirmar(w, QStringLiteral("10"), QStringLiteral("Corrida"));
            balanca.join();
            soltar.join();
        };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);
        PQfinish(trava);

        QVERIFY(fechouSozinha);
        const QStringList mostradas = Dialogs::shownTexts();
        QCOMPARE(mostradas.size(), 2);
        QVERIFY(mostradas.contains(kPergunta));
        const QString recusa = mostradas.at(mostradas.at(0) == kPergunta ? 1 : 0);
        const QString gravado = b.item(kAnimal, 1, QStringLiteral("concat_ws('/', peso_liquido, tipo_pesagem, usuario_baixa, nome_terminal)"));
        if (baixaPrimeiro) {
            QVERIFY2(recusa.startsWith(QStringLiteral("Erro ao Executar a pesagem : Carcaça já pesada!")), qPrintable(recusa));
            QCOMPARE(gravado, QStringLiteral("126.900/M/zorla_supervisor/ESTACAO-TESTE"));
            // gross: the sheet's tare (the company's, 10 kg) plus the net
            QCOMPARE(quarteioAtivo(b.db, kAnimal, 1), QStringLiteral("M/126.900/136.900/zorla_operador"));
        } else {
            QVERIFY2(recusa.startsWith(QStringLiteral("Erro: Carcaça já pesada!")), qPrintable(recusa));
            QCOMPARE(gravado, QStringLiteral("327.500/B/ESTACAO-B"));
            QCOMPARE(quarteioAtivo(b.db, kAnimal, 1), QStringLiteral("B/327.500/340.000/zorla_supervisor"));
            QCOMPARE(b.item(kAnimal, 1, QStringLiteral("justificativa is null")), QStringLiteral("true"));
            // the sheet that lost shows the weighing that won
            QCOMPARE(naFolha(b, kAnimal, 1, QStringLiteral("PESO_LIQUIDO")).toDouble(), 327.5);
            QCOMPARE(naFolha(b, kAnimal, 1, QStringLiteral("TIPO_PESAGEM")).toString(), QStringLiteral("B"));
        }
        QCOMPARE(quarteios(b.db), QStringLiteral("1"));
        QCOMPARE(misturas(b.db), QStringLiteral("0"));
        QVERIFY(!outra.conexao.inTransaction());
        folhaDeVolta(f);
        b.fechar();
    }

    // F4 on a station set to Spanish or English: the password window, the write-off dialog and
    // the question and message of a write-off with no half marked speak that language.
    void textosNoIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("Spanish") << 2 << QStringLiteral("Baja Manual de Canal")
            << QStringList{QStringLiteral("¿Confirma la actualización de los pesos enfriados de las canales seleccionadas?"),
                           QStringLiteral("¡Seleccione los registros para dar de baja!")};
        QTest::newRow("English") << 3 << QStringLiteral("Manual Carcass Write-off")
            << QStringList{QStringLiteral("Update the chilled weights of the selected carcasses?"),
                           QStringLiteral("Select the records to write off!")};
    }
    void textosNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, titulo);
        QFETCH(QStringList, mensagens);
        TextosIdioma textos(idioma);
        QVERIFY2(textos.carregado(), qPrintable(textos.erro()));
        BancadaFolha b;
        MOSTRAR_FOLHA(b);
        TF_DigitacaoPHDetalhe &f = *b.folha;
        digitarTara(f, QStringLiteral("12,5"));
        b.clicarLinha(kAnimal, 1);
        const QString itensAntes = impressaoItens(b.db);

        // What each window showed outside the catalogue, compared once the sheet is closed.
        QStringList fora;
        QString tituloVisto;
        Usuario u;
        u.naBaixa = [&](TF_DigitacaoPHDetalheBaixaManual &w) {
            tituloVisto = w.windowTitle();
            fora << textos.foraDoCatalogo(&w);
            preencherEConfirmar(w, QStringLiteral("10"), QStringLiteral("x"));
        };
        u.naSenha = [&](TF_VerificaSenha &s) { fora << textos.foraDoCatalogo(&s); };
        u.atender();
        QTest::keyClick(&f, Qt::Key_F4);
        const QStringList mostradas = Dialogs::shownTexts();
        const QString itensDepois = impressaoItens(b.db);
        b.fechar();

        QCOMPARE(u.baixasAbertas, 1);
        QCOMPARE(tituloVisto, titulo);
        QCOMPARE(fora.join(u'\n'), QString());
        QCOMPARE(mostradas, mensagens);
        QCOMPARE(itensDepois, itensAntes);
    }
};

QTEST_MAIN(TstPhSheetBaixa)
#include "tst_TF_DigitacaoPHDetalheBaixaManual.moc"

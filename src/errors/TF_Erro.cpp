/*
 * Presents a failure in one reused modal window and keeps its technical text for the clipboard.
 * Translate is the way in: failures tagged by the online accounting go to the inconsistency
 * screen, a repeated notice of the same lost session is only logged, and other failures fill Memo1
 * and sMensagemTecnica before Dialogs::show is called. The facade's presenter then comes back to
 * exibir, which displays what Memo1 holds, so the fields must be filled before the request is
 * sent.
 */
#include "errors/TF_Erro.h"

#include "errors/TraducaoErro.h"
#include "db/AvisosSessao.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"
#include "log/Log.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace zorla {

namespace {
// Hands out the pointer by reference, so that instancia() can fill it and liberar() can set it
// back to null.
TF_Erro *&unica()
{
    static TF_Erro *f = nullptr;
    return f;
}
} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
    setModal(true);

    Image1 = new QLabel(this); // the background is painted by the window itself
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    // The label spans the whole window, so mouse events have to pass through it.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: transparent; }"));
    // Replaces the editor's built-in context menu: the right click now only emits
    // customContextMenuRequested, which opens PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("QPushButton { color: navy; font-weight: bold; }"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // The button and the menu actions were created without text; this gives them their captions.
    traduzir();
}

void TF_Erro::traduzir()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(event);
}


// The window has no parent, so liberar() is what frees it. A call after liberar() makes a new one.
TF_Erro *TF_Erro::instancia()
{
    if (!unica())
        unica() = new TF_Erro;
    return unica();
}

void TF_Erro::liberar()
{
    // Deleting null does nothing, so a second call in a row is harmless.
    delete unica();
    unica() = nullptr;
}

void TF_Erro::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient g(0, 0, 150, 0);
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(70, 110, 190));
    p.fillRect(QRect(0, 0, 145, height()), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 145, height()), Qt::AlignCenter, QStringLiteral("ZORLA"));
    p.setPen(QColor(0, 0, 128));
    // A one-pixel pen draws drawRect one pixel beyond the width and height it is given. For the
    // 479 by 208 window the rectangle is therefore 478 by 207, which keeps the right and bottom
    // borders inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TF_Erro::keyPressEvent(QKeyEvent *event)
{
    // Escape is caught here because QDialog would reject on it; this way it ends with Accepted, as
    // the button does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        SpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QApplication::clipboard()->setText(TraducaoErro::informacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}

// The window is centred again on each showing, since the available area may have changed. Without
// a primary screen it stays where it was.
int TF_Erro::exibir()
{
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    return ExecucaoModal::executar(*this);
}

void TF_Erro::Translate(const DescricaoFalha &falha)
{
    // Tested before anything else, so an accounting failure neither touches the message fields nor
    // asks the ERP for a text.
    if (TraducaoErro::ehContabilizacaoOnline(falha.textoBruto)) {
        contabilizacaoOnline(falha.detalhe);
        return;
    }
    // A lost session is told once, however many actions fail until it is back: the countdown
    // window shows the rest.
    if (falha.sessaoPerdida && !AvisosSessao::instancia()->primeiroAviso(falha.episodio)) {
        qCInfo(logScreens).noquote() << "lost session already told; not shown again:" << falha.comando.left(120);
        return;
    }
    // The language is read at every failure: the host may not be running its event loop when
    // its hand-over switches the language, and then no change of language reaches this window.
    traduzir();
    // Set before the ERP is asked, because that query can throw and the raw text is then already
    // kept.
    sMensagemTecnica = TraducaoErro::mensagemTecnica(falha);
    Memo1->setPlainText(TraducaoErro::mensagemErro(falha));

    qCWarning(logScreens).noquote() << "error window:" << Memo1->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '))
                                    << "| technical:" << QString(sMensagemTecnica).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    // The answer is ignored, as this window only informs. With a queued answer, or with no
    // presenter installed, show returns without opening it.
    Dialogs::Request r;
    r.kind = Dialogs::Kind::FailureMessage;
    r.caption = windowTitle();
    r.text = Memo1->toPlainText();
    Dialogs::show(r);
}

namespace {
// A function-local static exists from its first use, so the screen can install itself at any
// moment, even before an error window exists.
TF_Erro::TelaInconsistencias &telaInconsistencias()
{
    static TF_Erro::TelaInconsistencias tela;
    return tela;
}
} // namespace

void TF_Erro::setTelaInconsistencias(TelaInconsistencias tela)
{
    telaInconsistencias() = std::move(tela);
}

// Records the inconsistencies, shows them, empties the table, and only then passes on a failure of
// the screen.
void TF_Erro::contabilizacaoOnline(const QString &detalhe)
{
    // Stands outside the try: if recording fails, the exception leaves at once and neither the
    // screen nor the emptying runs.
    TraducaoErro::gravarInconsistencias(detalhe);
    std::exception_ptr falha;
    try {
        // Calling an empty std::function throws, so with no screen installed the step is skipped.
        if (telaInconsistencias())
            telaInconsistencias()(QApplication::activeModalWidget());
    } catch (...) {
        falha = std::current_exception();
    }
    // The table is emptied also when the screen failed: the next failure must not list these.
    TraducaoErro::zerarInconsistencias();
    // Rethrown last so that the table is emptied first. If the emptying itself throws, its
    // exception is the one the caller gets.
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace zorla

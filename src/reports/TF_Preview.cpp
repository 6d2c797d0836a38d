/*
 * Runs a report onto a private preview printer and shows the resulting pages in a modal window for
 * paging, zooming and printing. Execute binds the report and opens the window; the viewer then
 * asks for its pages, gerar runs the report to draw them, and previewChanged refreshes the page
 * box and status line. Paging buttons and the keys of the page box lead to mostrarPagina or rolar,
 * which move the scroll bars of the viewer's inner view. An exception caught in gerar waits in
 * m_falha until the modal loop has ended and Execute can rethrow it.
 */
#include "reports/TF_Preview.h"

#include "errors/Guard.h"
#include "forms/templates/BarraFerramentas.h"
#include "dialogs/ExecucaoModal.h"
#include "forms/widgets/TNumEdit.h"
#include "reports/ImpressaoRelatorio.h"
#include "reports/Relatorio.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zorla {

namespace {

// Zoom box items, in order.
enum Zoom { LarguraPagina, PaginaInteira, TamanhoNormal, Z10, Z25, Z50, Z75, Z100, Z150 };

// Page buttons refuse the focus so that a click leaves it in the page number box. That box is
// where the paging keys are filtered, and losing the focus would also trigger the jump to the
// typed page before the button's own move.
QToolButton *botaoPagina(QWidget *pai, const QString &nome, QStyle::StandardPixmap icone, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Construction order matters: the buttons exist before the menu items that are tied to them, and
// the viewer exists before its inner view is searched for.
TF_Preview::TF_Preview(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_barra(new BarraFerramentas(this))
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));

    B_Sair = m_barra->botao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    B_Imprime = m_barra->botao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));

    GB_Paginacao = new QGroupBox(tr("Paginação"), m_barra->ToolBar1);
    GB_Paginacao->setObjectName(QStringLiteral("GB_Paginacao"));
    B_Primeira = botaoPagina(GB_Paginacao, QStringLiteral("B_Primeira"), QStyle::SP_MediaSkipBackward, tr("Primeira página"));
    B_Anterior = botaoPagina(GB_Paginacao, QStringLiteral("B_Anterior"), QStyle::SP_MediaSeekBackward, tr("Página anterior"));
    NumEdit1 = new TNumEdit(GB_Paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    B_Proxima = botaoPagina(GB_Paginacao, QStringLiteral("B_Proxima"), QStyle::SP_MediaSeekForward, tr("Próxima página"));
    B_Ultima = botaoPagina(GB_Paginacao, QStringLiteral("B_Ultima"), QStyle::SP_MediaSkipForward, tr("Última página"));
    auto *lp = new QHBoxLayout(GB_Paginacao);
    lp->setContentsMargins(4, 2, 4, 2);
    for (QWidget *w : {static_cast<QWidget *>(B_Primeira), static_cast<QWidget *>(B_Anterior),
                       static_cast<QWidget *>(NumEdit1), static_cast<QWidget *>(B_Proxima),
                       static_cast<QWidget *>(B_Ultima)})
        lp->addWidget(w);

    GB_Zoom = new QGroupBox(tr("Zoom"), m_barra->ToolBar1);
    GB_Zoom->setObjectName(QStringLiteral("GB_Zoom"));
    AdrockComboBox1 = new QComboBox(GB_Zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    // The items must keep the order of the Zoom enum, because zoomEscolhido receives only the
    // index: index 4, for example, is Z25 and shows "25%".
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                               QStringLiteral("100%"), QStringLiteral("150%")});
    auto *lz = new QHBoxLayout(GB_Zoom);
    lz->setContentsMargins(4, 2, 4, 2);
    lz->addWidget(AdrockComboBox1);

    // The boxes sit on the tool bar after the buttons.
    auto *lb = static_cast<QHBoxLayout *>(m_barra->ToolBar1->layout());
    lb->addWidget(GB_Paginacao);
    lb->addWidget(GB_Zoom);
    m_barra->fim();

    // The preview's own device: pages are recorded for the screen and never sent anywhere.
    m_previa = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previa->setOutputFormat(QPrinter::PdfFormat);
    // The viewer only borrows the printer; m_previa keeps the ownership.
    ppViewer1 = new QPrintPreviewWidget(m_previa.get(), this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // This mode puts the pages in a single column. paginaNaVista depends on that, since it numbers
    // pages by their top edges and pages side by side would tie.
    ppViewer1->setViewMode(QPrintPreviewWidget::SinglePageView);
    ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    // The viewer offers no access to its scroll area, so the view is looked up among its children.
    // The pointer may stay null, and the methods that use it test for that.
    m_vista = ppViewer1->findChild<QGraphicsView *>();
    if (m_vista)
        m_vista->setFocusPolicy(Qt::NoFocus);

    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFrameShape(QFrame::StyledPanel);
    L_Status->setFrameShadow(QFrame::Sunken);
    L_Status->setContentsMargins(4, 1, 4, 1);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_barra->Panel_ToolBar);
    l->addWidget(ppViewer1, 1);
    l->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Imprime1"), tr("Imprime"),
                                      QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    IrParaPagina1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("IrParaPagina1"), tr("Ir para página ..."),
                                           QKeySequence(Qt::CTRL | Qt::Key_G), nullptr);
    Zoom1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Zoom1"), tr("Zoom"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Z), nullptr);
    Sair1 = BarraFerramentas::item(this, PopupMenu1, QStringLiteral("Sair1"), tr("Sair"),
                                   QKeySequence(Qt::Key_Escape), B_Sair);
    BarraFerramentas::ligarMenu(this, PopupMenu1);
    // The pages' view keeps right clicks for itself; the menu must open over the pages too.
    if (m_vista) {
        m_vista->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_vista, &QWidget::customContextMenuRequested, PopupMenu1,
                [this](const QPoint &p) { PopupMenu1->popup(m_vista->mapToGlobal(p)); });
    }

    connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { close(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) { imprimir(); });
    connectGuarded(IrParaPagina1, &QAction::triggered, this, [this](bool) {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        // Selecting the text lets the next digits typed replace the old page number.
        NumEdit1->selectAll();
    });
    connectGuarded(Zoom1, &QAction::triggered, this, [this](bool) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connectGuarded(B_Primeira, &QToolButton::clicked, this, [this](bool) { mostrarPagina(1, false); });
    // Stepping past either end is harmless because mostrarPagina clamps: from page 1 this asks for
    // page 0 and gets page 1.
    connectGuarded(B_Anterior, &QToolButton::clicked, this, [this](bool) { mostrarPagina(paginaAtual() - 1, false); });
    connectGuarded(B_Proxima, &QToolButton::clicked, this, [this](bool) { mostrarPagina(paginaAtual() + 1, false); });
    connectGuarded(B_Ultima, &QToolButton::clicked, this, [this](bool) { mostrarPagina(totalPaginas(), false); });
    // The activated signal reports only a choice made by the user, so the setCurrentIndex call in
    // showEvent does not come back through here.
    connectGuarded(AdrockComboBox1, &QComboBox::activated, this, [this](int i) { zoomEscolhido(i); });
    // Generation catches its own failures: they must outlive the window (see gerar).
    connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { gerar(p); });
    connectGuarded(ppViewer1, &QPrintPreviewWidget::previewChanged, this, [this] { atualizarPagina(); });
    NumEdit1->installEventFilter(this);
    resize(900, 700);
}

TF_Preview::~TF_Preview()
{
    // The filter goes first so that a focus change during destruction cannot reach irParaPagina
    // while parts of the window are already gone.
    NumEdit1->removeEventFilter(this);
    delete m_barra;
}

int TF_Preview::Execute(Relatorio &Report)
{
    m_relatorio = &Report;
    m_falha = nullptr;
    Executed = false;
    // The page layout has to be on the printer before the window opens, because showing the window
    // makes the viewer generate the pages with it.
    m_previa->setPageLayout(Report.layoutPagina());
    m_previa->setDocName(Report.nomeDocumento());
    // Without a window manager to honour the maximised state, the window still covers the screen.
    if (QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    const int resultado = ExecucaoModal::executar(*this);
    // The report belongs to the caller and may not outlive this call. With the pointer null, gerar
    // and imprimir return without touching it.
    m_relatorio = nullptr;
    if (m_falha) {
        // The member is emptied before the throw, so the window does not keep the exception alive
        // or look failed afterwards.
        std::exception_ptr falha = m_falha;
        m_falha = nullptr;
        std::rethrow_exception(falha);
    }
    return resultado;
}

int TF_Preview::paginaAtual() const
{
    return ppViewer1->currentPage();
}

int TF_Preview::totalPaginas() const
{
    return ppViewer1->pageCount();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Ignoring them keeps the zoom and page the user had chosen.
    if (event->spontaneous())
        return;
    // The viewer generated the pages while the window's children were being shown.
    AdrockComboBox1->setCurrentIndex(LarguraPagina);
    ppViewer1->fitToWidth();
    NumEdit1->setFocus(Qt::OtherFocusReason);
    atualizarPagina();
}

// Draws the whole report on the viewer's printer each time the viewer asks for pages. Exceptions
// are stored here instead of travelling through Qt's signal and event code.
void TF_Preview::gerar(QPrinter *impressora)
{
    // After a failure the viewer may ask again before the queued close runs; the report is not
    // started a second time and the first exception is kept.
    if (!m_relatorio || m_falha)
        return;
    m_gerando = true;
    L_Status->setText(tr("Gerando o relatório..."));
    try {
        m_relatorio->imprimir(*impressora);
        // Reached only when the report finished without throwing. The print button does nothing
        // until then.
        Executed = true;
    } catch (...) {
        // The window goes away and Execute hands the failure to its caller, whose error
        // presentation shows it once; a half-generated preview is never left on screen.
        m_falha = std::current_exception();
        // The close is queued because this runs inside the viewer's own paint request; done is
        // called once control is back in the event loop.
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
    }
    m_gerando = false;
}

void TF_Preview::atualizarPagina()
{
    const int total = totalPaginas();
    const int atual = paginaAtual();
    // When the focused box already shows the right page it is left alone, which preserves the
    // user's cursor and selection.
    if (!NumEdit1->hasFocus() || NumEdit1->value() != atual)
        NumEdit1->setValue(atual);
    if (m_falha)
        return;
    L_Status->setText(total > 0 ? tr("Página %1 de %2").arg(atual).arg(total) : tr("Nenhuma página"));
}

void TF_Preview::irParaPagina()
{
    const int total = totalPaginas();
    if (total <= 0)
        return;
    // Out-of-range input goes to the nearest page: in a 12 page report, 40 becomes 12 and 0
    // becomes 1.
    const int pagina = std::clamp(int(NumEdit1->value()), 1, total);
    mostrarPagina(pagina, false);
    // mostrarPagina has just written the page the viewer counts as current, which at a small zoom
    // can differ from the one asked for. The box is set again to show the requested page.
    NumEdit1->setValue(pagina);
}

// Gives the page's rectangle in pixels of the visible area, so a top of 0 touches the upper edge
// and a negative top is scrolled out above it. The result is null when there is no view or scene,
// or when the page number is out of range.
QRectF TF_Preview::paginaNaVista(int pagina) const
{
    if (!m_vista || !m_vista->scene())
        return QRectF();
    // The viewer's scene holds one item per page, laid out top to bottom.
    QList<QGraphicsItem *> paginas;
    for (QGraphicsItem *item : m_vista->scene()->items())
        if (!item->parentItem())
            paginas << item;
    // The scene returns its items in stacking order, which says nothing about page order, so the
    // pages are sorted by their top edges.
    std::sort(paginas.begin(), paginas.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    if (pagina < 1 || pagina > paginas.size())
        return QRectF();
    return m_vista->mapFromScene(paginas.at(pagina - 1)->sceneBoundingRect()).boundingRect();
}

void TF_Preview::mostrarPagina(int pagina, bool fimDaPagina)
{
    const int total = totalPaginas();
    if (total <= 0 || !m_vista)
        return;
    pagina = std::clamp(pagina, 1, total);
    const QRectF r = paginaNaVista(pagina);
    if (r.isNull()) {
        // Without a rectangle to aim at, the viewer's own paging is used, and fimDaPagina has no
        // effect.
        ppViewer1->setCurrentPage(pagina);
        return;
    }
    // A small margin keeps the page's edge visible against the background.
    const int margem = 10;
    QScrollBar *sb = m_vista->verticalScrollBar();
    const int altura = m_vista->viewport()->height();
    // The distance is relative to the current scroll position. In a view 600 pixels high, a page
    // top at 250 scrolls by 240 and lands 10 below the upper edge; for the page end, a bottom at
    // 1400 scrolls by 1400 - 600 + 10 = 810 and lands at 590. The scroll bar itself limits the
    // value to its range.
    sb->setValue(sb->value() + int(fimDaPagina ? r.bottom() - altura + margem : r.top() - margem));
    if (!fimDaPagina)
        m_vista->horizontalScrollBar()->setValue(m_vista->horizontalScrollBar()->value() + int(r.left()) - margem);
    // The viewer counts as current the page that covers most of the view; keep the box in step.
    atualizarPagina();
}

// A negative count moves up or left. The scroll bar stops at its ends, so callers need no range
// check.
void TF_Preview::rolar(int passos, bool vertical)
{
    if (!m_vista)
        return;
    QScrollBar *sb = vertical ? m_vista->verticalScrollBar() : m_vista->horizontalScrollBar();
    sb->setValue(sb->value() + passos * sb->singleStep());
}

void TF_Preview::zoomEscolhido(int indice)
{
    switch (indice) {
    case LarguraPagina: ppViewer1->fitToWidth(); break;
    case PaginaInteira: ppViewer1->fitInView(); break;
    case TamanhoNormal:
    case Z100: ppViewer1->setZoomFactor(1.0); break;
    case Z10: ppViewer1->setZoomFactor(0.10); break;
    case Z25: ppViewer1->setZoomFactor(0.25); break;
    case Z50: ppViewer1->setZoomFactor(0.50); break;
    case Z75: ppViewer1->setZoomFactor(0.75); break;
    case Z150: ppViewer1->setZoomFactor(1.50); break;
    default: break;
    }
    // The focus returns to the page box because the paging keys work only there.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == NumEdit1) {
        if (event->type() == QEvent::KeyPress) {
            bool tratada = false;
            // tratada is set only if tratarTecla returns normally; otherwise it stays false and
            // the key follows its usual way to the box.
            guarded([&] { tratada = tratarTecla(static_cast<QKeyEvent *>(event)); });
            if (tratada)
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent *>(event)->reason();
            // Opening a menu or switching to another window does not mean the user has finished
            // typing, so neither causes a jump. The same holds for focus lost while the window is
            // hidden.
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && isVisible())
                guarded([this] { irParaPagina(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true for a key that has been dealt with, which stops it from reaching the line edit or
// the dialog's default handling of Enter.
bool TF_Preview::tratarTecla(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int total = totalPaginas();
    const int atual = paginaAtual();
    const int altura = m_vista ? m_vista->viewport()->height() : 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        irParaPagina();
        NumEdit1->selectAll();
        return true;
    case Qt::Key_PageUp: {
        const QRectF r = paginaNaVista(atual);
        // With the page top at 10 the start of the page is visible, so the previous page's end is
        // shown; with the top at -300 there is more to read above, and the view only scrolls.
        if (!r.isNull() && r.top() >= 0 && atual > 1)
            mostrarPagina(atual - 1, true);
        else
            rolar(-10, true);
        return true;
    }
    case Qt::Key_PageDown: {
        const QRectF r = paginaNaVista(atual);
        // In a view 600 pixels high, a page bottom at 590 is fully visible and leads to the next
        // page, while a bottom at 900 only scrolls. The last page can only scroll.
        if (!r.isNull() && r.bottom() <= altura && atual < total)
            mostrarPagina(atual + 1, false);
        else
            rolar(10, true);
        return true;
    }
    case Qt::Key_Home:
        mostrarPagina(ctrl ? 1 : atual, false);
        return true;
    case Qt::Key_End:
        // The second argument is false with Ctrl, so Ctrl+End shows the top of the last page,
        // while End alone shows the bottom of the current one.
        mostrarPagina(ctrl ? total : atual, !ctrl);
        return true;
    case Qt::Key_Up: rolar(-1, true); return true;
    case Qt::Key_Down: rolar(1, true); return true;
    case Qt::Key_Left: rolar(-1, false); return true;
    case Qt::Key_Right: rolar(1, false); return true;
    default: break;
    }
    // The line edit claims Ctrl+Z (undo) for itself; in this box it means the zoom box.
    if (ctrl && event->key() == Qt::Key_Z) {
        Zoom1->trigger();
        return true;
    }
    return false;
}

void TF_Preview::imprimir()
{
    // Printing is refused until one generation has succeeded.
    if (!m_relatorio || !Executed)
        return;
    // The report is run again on a separate printer; the pages recorded for the screen are not
    // reused.
    std::unique_ptr<QPrinter> impressora = ImpressaoRelatorio::novaImpressora();
    if (!ImpressaoRelatorio::configurar(*impressora, this))
        return;
    L_Status->setText(tr("Imprimindo..."));
    // The destructor puts the page text back in the status line even when printing throws. It is
    // set up after the printer dialog, so cancelling there changes nothing.
    struct Restaura
    {
        TF_Preview *janela;
        ~Restaura() { janela->atualizarPagina(); }
    } restaura{this};
    ImpressaoRelatorio::imprimir(*m_relatorio, *impressora);
}

} // namespace zorla

#pragma once

#include <QDialog>

#include <exception>
#include <memory>

class QAction;
class QComboBox;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace zorla {

class BarraFerramentas;
class Relatorio;
class TNumEdit;

// Preview window: a report's pages on screen (ppViewer1, all pages one under the other), with
// paging, the page number box, zoom, printing and a status line. Created for one Execute.
//
// The report is generated when the window opens; a failure while generating closes the window
// and Execute rethrows it, so the caller's error presentation shows it once.
//
// Keys in the page number box (which holds the focus): Page Up / Page Down scroll ten steps, or
// move to the previous page's bottom / next page's top when the page edge is already in view;
// Ctrl+Home / Ctrl+End first and last page; Home / End top and bottom of the page; arrows one
// step. Enter, or leaving the box, goes to the page typed. Ctrl+P prints, Ctrl+G comes back to
// the page number, Ctrl+Z goes to the zoom box, Esc closes.
class TF_Preview : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    QPrintPreviewWidget *ppViewer1 = nullptr;
    QToolButton *B_Sair = nullptr;
    QToolButton *B_Imprime = nullptr;
    QGroupBox *GB_Paginacao = nullptr;
    QToolButton *B_Primeira = nullptr;
    QToolButton *B_Anterior = nullptr;
    QToolButton *B_Proxima = nullptr;
    QToolButton *B_Ultima = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    QGroupBox *GB_Zoom = nullptr;
    QComboBox *AdrockComboBox1 = nullptr;
    QLabel *L_Status = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Imprime1 = nullptr;
    QAction *IrParaPagina1 = nullptr;
    QAction *Zoom1 = nullptr;
    QAction *Sair1 = nullptr;

    // The report has been generated for the viewer.
    bool Executed = false;

    // Attaches the report to the viewer and shows the window modally (maximised). Rethrows a
    // failure of the report's generation after the window closed.
    int Execute(Relatorio &Report);

    // The report being shown (during Execute).
    Relatorio *relatorio() const { return m_relatorio; }
    int paginaAtual() const;
    int totalPaginas() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gerar(QPrinter *impressora);
    void irParaPagina();
    void mostrarPagina(int pagina, bool fimDaPagina);
    void rolar(int passos, bool vertical);
    QRectF paginaNaVista(int pagina) const;
    bool tratarTecla(QKeyEvent *event);
    void zoomEscolhido(int indice);
    void atualizarPagina();
    void imprimir();

    BarraFerramentas *m_barra;
    std::unique_ptr<QPrinter> m_previa; // the preview's own device; never reaches a queue
    QGraphicsView *m_vista = nullptr;
    Relatorio *m_relatorio = nullptr;
    std::exception_ptr m_falha;
    bool m_gerando = false;
};

} // namespace zorla

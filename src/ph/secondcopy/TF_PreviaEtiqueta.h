#pragma once

#include "labels/carcaca/EtiquetaCarcaca.h"
#include "labels/preview/RenderizadorZpl.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zorla {

// "Visualizar Etiqueta": the labels a second copy of one half will print, drawn at the station
// printer's resolution, one at a time: the picture scaled to the window, the label's size in mm,
// how many the printer will print, and what the picture leaves out (commands it cannot draw,
// fields the printer would refuse). Read-only: it holds the filled labels, nothing of the session.
class TF_PreviaEtiqueta : public QDialog
{
    Q_OBJECT
public:
    TF_PreviaEtiqueta(const EtiquetaCarcaca::Previa &previa, QWidget *parent = nullptr);

    // The label shown (0-based) and its picture at the printer's resolution, one dot per pixel.
    int atual() const { return m_atual; }
    const RenderizadorZpl::Resultado &desenho() const { return m_desenho; }

    QLabel *lblImagem = nullptr;
    QLabel *lblEtiqueta = nullptr;   // "Etiqueta 1 de 6"
    QLabel *lblTamanho = nullptr;
    QLabel *lblQuantidade = nullptr;
    QLabel *lblNaoDesenhados = nullptr; // "Comandos não desenhados: ...", only when there are some
    QLabel *lblRecusados = nullptr;     // fields the printer would refuse, only when there are some
    QLabel *lblObservacao = nullptr;    // box number note, nothing-to-print reasons
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnProxima = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void mostrar(int indice);

    EtiquetaCarcaca::Previa m_previa;
    int m_pontosPorMm = 0;
    int m_atual = -1;
    RenderizadorZpl::Resultado m_desenho;
};

} // namespace zorla

#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zorla {

// The countdown of a lost database session that did not come back at once: a small window that
// stays above the screens without blocking them (no modal pile, Sair still works), says when the
// next attempt is, and goes away by itself when the session is back. Made by the error presenter
// (DBSync) and freed with it.
class TF_ConexaoPerdida : public QWidget
{
    Q_OBJECT
public:
    explicit TF_ConexaoPerdida(QWidget *parent = nullptr);

    static QString textoContagem(int segundos);
    static QString textoTentando();

    QLabel *lblContagem = nullptr;
    QPushButton *btnTentarAgora = nullptr;

private:
    void aguardando(int segundos);
    void restabelecida();
};

} // namespace zorla

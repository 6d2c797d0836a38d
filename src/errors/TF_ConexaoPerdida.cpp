/*
 * Shows a small top-level window that counts down to the next reconnection attempt while a
 * database session is lost. AvisosSessao drives it by signals: aguardando sets the text and brings
 * the window up, restabelecida hides it again. The button works the other way and asks
 * AvisosSessao to try at once. The connections go through connectGuarded, so an exception in their
 * bodies does not reach Qt.
 */
#include "errors/TF_ConexaoPerdida.h"

#include "db/AvisosSessao.h"
#include "errors/Guard.h"
#include "log/Log.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace zorla {

TF_ConexaoPerdida::TF_ConexaoPerdida(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ConexaoPerdida"));
    setWindowTitle(tr("Conexão com o banco de dados"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("QWidget#F_ConexaoPerdida { background: #7a0000; }"
                                 "QLabel { color: white; font-weight: bold; font-size: 16pt; }"));
    auto *l = new QHBoxLayout(this);
    lblContagem = new QLabel(this);
    lblContagem->setObjectName(QStringLiteral("lblContagem"));
    btnTentarAgora = new QPushButton(tr("&Tentar agora"), this);
    btnTentarAgora->setObjectName(QStringLiteral("btnTentarAgora"));
    l->addWidget(lblContagem, 1);
    l->addWidget(btnTentarAgora);

    AvisosSessao *avisos = AvisosSessao::instancia();
    // The first signal argument is dropped, so waits of different sessions share the one label and
    // the latest signal sets it.
    connectGuarded(avisos, &AvisosSessao::aguardando, this, [this](quintptr, int segundos) { aguardando(segundos); });
    connectGuarded(avisos, &AvisosSessao::restabelecida, this, [this] { restabelecida(); });
    connectGuarded(btnTentarAgora, &QPushButton::clicked, this, [] { AvisosSessao::instancia()->tentarAgora(); });
}

QString TF_ConexaoPerdida::textoContagem(int segundos)
{
    return tr("Sem conexão com o banco de dados. Nova tentativa em %1 s.").arg(segundos);
}

QString TF_ConexaoPerdida::textoTentando()
{
    return tr("Sem conexão com o banco de dados. Reconectando...");
}

void TF_ConexaoPerdida::aguardando(int segundos)
{
    // With 5 the label reads "Nova tentativa em 5 s."; with 0 or less it reads "Reconectando...".
    lblContagem->setText(segundos > 0 ? textoContagem(segundos) : textoTentando());
    // Sizing, placing and logging happen only when the window comes up; later ticks change the
    // text alone.
    if (!isVisible()) {
        qCInfo(logScreens).noquote() << "countdown shown:" << lblContagem->text();
        adjustSize();
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect a = s->availableGeometry();
            move(a.center().x() - width() / 2, a.top() + 8);
        }
        show();
    }
}

void TF_ConexaoPerdida::restabelecida()
{
    // A count still above zero keeps the window up.
    if (AvisosSessao::instancia()->aguardandoCount() > 0 || !isVisible())
        return;
    qCInfo(logScreens, "countdown closed: database session back");
    hide();
}

} // namespace zorla

#include "forms/messages/SomEstacao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace zorla {

namespace {
QString &pastaFixada()
{
    static QString p;
    return p;
}
} // namespace

void SomEstacao::setPasta(const QString &pasta)
{
    pastaFixada() = pasta;
}

QString SomEstacao::pasta()
{
    if (!pastaFixada().isEmpty())
        return pastaFixada();
    const QString env = qEnvironmentVariable("ZORLA_SOUND_DIR");
    if (!env.isEmpty())
        return env;
    const QString daEstacao = QDir::home().filePath(QStringLiteral("work"));
#ifdef ZORLA_SOUNDS_INSTALLED_DIR
    // A station without a sound folder of its own plays the sounds installed with the module.
    if (!QFileInfo::exists(daEstacao) && QFileInfo::exists(QStringLiteral(ZORLA_SOUNDS_INSTALLED_DIR)))
        return QStringLiteral(ZORLA_SOUNDS_INSTALLED_DIR);
#endif
    return daEstacao;
}

QString SomEstacao::arquivo(const QString &nomeArquivo)
{
    // The names were written for a case-insensitive file system ("Erro.wav", "erro.wav").
    QDir dir(pasta());
    const QString exato = dir.filePath(nomeArquivo);
    if (QFileInfo::exists(exato))
        return exato;
    const QStringList nomes = dir.entryList(QDir::Files);
    for (const QString &n : nomes)
        if (n.compare(nomeArquivo, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return QString();
}

SomEstacao::Resultado SomEstacao::tocar(const QString &nomeArquivo)
{
    const QString caminho = arquivo(nomeArquivo);
    if (caminho.isEmpty()) {
        QApplication::beep();
        return Resultado::Bipe;
    }
    try {
        // One player per file, kept for the life of the application: a sound must outlive the
        // window that asked for it.
        static QHash<QString, QSoundEffect *> players;
        QSoundEffect *&player = players[caminho];
        if (!player) {
            player = new QSoundEffect(qApp);
            player->setSource(QUrl::fromLocalFile(caminho));
        }
        player->play();
    } catch (...) {
    }
    return Resultado::Tocado;
}

} // namespace zorla

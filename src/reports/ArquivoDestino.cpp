#include "reports/ArquivoDestino.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zorla {

ArquivoDestino::ArquivoDestino(const QString &destino)
    : m_destino(QFileInfo(destino).absoluteFilePath())
{
    const QFileInfo info(m_destino);
    QTemporaryFile t(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    t.setAutoRemove(false);
    if (!t.open()) {
        m_erro = t.errorString();
        return;
    }
    m_temporario = t.fileName();
    t.close();
}

ArquivoDestino::~ArquivoDestino()
{
    if (!m_temporario.isEmpty())
        QFile::remove(m_temporario);
}

bool ArquivoDestino::concluir()
{
    if (m_temporario.isEmpty())
        return false;
    // rename(2) replaces an existing file in one step; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(m_temporario).constData(), QFile::encodeName(m_destino).constData()) != 0) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The temporary file was private to this user; the target gets the usual permissions.
    QFile::setPermissions(m_destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    m_temporario.clear();
    return true;
}

} // namespace zorla

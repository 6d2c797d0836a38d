#pragma once

#include <QString>

namespace zorla {

// Writing a file so that it is either whole or not there: the content goes to a temporary file
// in the target's own folder (same file system, so the final rename is atomic), which replaces
// the target only when concluir() is called. Without concluir() the temporary file is removed;
// an existing target is never touched by a failed write.
class ArquivoDestino
{
public:
    explicit ArquivoDestino(const QString &destino);
    ~ArquivoDestino();
    ArquivoDestino(const ArquivoDestino &) = delete;
    ArquivoDestino &operator=(const ArquivoDestino &) = delete;

    // False when the target's folder cannot be written (missing, no permission).
    bool preparado() const { return !m_temporario.isEmpty(); }
    // Where to write; it exists, empty, when preparado().
    QString temporario() const { return m_temporario; }
    // Puts the written file in the target's place. False (and the target untouched) on failure.
    bool concluir();
    QString erro() const { return m_erro; }

private:
    QString m_destino;
    QString m_temporario;
    QString m_erro;
};

} // namespace zorla

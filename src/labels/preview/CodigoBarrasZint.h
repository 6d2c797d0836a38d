#pragma once

#include <QString>
#include <QVector>

// The modules of one barcode symbol as libzint encodes it, without quiet zones or
// human-readable text: the renderer draws bars, ratio and interpretation line itself, at the
// printer's module width.
class CodigoBarrasZint
{
public:
    enum class Simbologia { Code128Auto, Code128B, Code39, Ean13, QrCode };

    // opcao: Code 39, 1 adds the mod-43 check character; QR, error correction 1 (L) to 4 (H).
    static CodigoBarrasZint codificar(Simbologia simbologia, const QString &dados, int opcao = 0);

    bool valido() const { return m_erro.isEmpty(); }
    QString erro() const { return m_erro; }
    int linhas() const { return m_modulos.size(); }
    int largura() const { return m_largura; }
    bool modulo(int linha, int coluna) const { return m_modulos.at(linha).at(coluna); }
    // The text libzint would print under the symbol (EAN-13 with its check digit).
    QString textoLegivel() const { return m_texto; }

private:
    QVector<QVector<bool>> m_modulos;
    int m_largura = 0;
    QString m_texto;
    QString m_erro;
};

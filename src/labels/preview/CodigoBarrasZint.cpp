/*
 * Encodes one text through libzint and copies the modules, width and readable text into a value
 * that no longer depends on the library's symbol. A failure returns early with only the message
 * set, which is what valido() tests, so callers check it before reading modules.
 */
#include "labels/preview/CodigoBarrasZint.h"

#include <zint.h>

#include <memory>

CodigoBarrasZint CodigoBarrasZint::codificar(Simbologia simbologia, const QString &dados, int opcao)
{
    CodigoBarrasZint r;
    // The deleter frees the symbol on every return, the error ones included.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    if (!s) {
        r.m_erro = QStringLiteral("libzint sem memória");
        return r;
    }
    switch (simbologia) {
    case Simbologia::Code128Auto: s->symbology = BARCODE_CODE128; break;
    case Simbologia::Code128B: s->symbology = BARCODE_CODE128B; break;
    case Simbologia::Code39:
        s->symbology = BARCODE_CODE39;
        s->option_2 = opcao == 1 ? 1 : 0;
        break;
    case Simbologia::Ean13: s->symbology = BARCODE_EANX; break;
    case Simbologia::QrCode:
        s->symbology = BARCODE_QRCODE;
        s->option_1 = opcao;
        s->input_mode = UNICODE_MODE;
        break;
    }
    const QByteArray bytes = dados.toUtf8();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                   int(bytes.size()));
    // Codes below ZINT_ERROR are warnings: libzint still built the symbol, so it is kept.
    if (rc >= ZINT_ERROR) {
        r.m_erro = QString::fromUtf8(s->errtxt);
        return r;
    }
    r.m_largura = s->width;
    r.m_texto = QString::fromUtf8(reinterpret_cast<const char *>(s->text));
    r.m_modulos.resize(s->rows);
    for (int y = 0; y < s->rows; ++y) {
        QVector<bool> &linha = r.m_modulos[y];
        // Module 10, for example, is bit 2 of byte 1: 10 >> 3 is 1 and 10 & 7 is 2.
        linha.resize(s->width);
        // libzint keeps each row bit-packed, least significant bit first.
        for (int x = 0; x < s->width; ++x)
            linha[x] = (s->encoded_data[y][x >> 3] >> (x & 7)) & 1;
    }
    return r;
}

/*
 * Splits a label code into slaughter key, half and origin, stopping at the first check that fails,
 * whose status and message go back in the result. Nothing is kept between calls, and the key is
 * filled in only after the last check, so a refused code carries key 0.
 */
#include "ph/sheet/TCodigoBarrasCarcaca.h"

#include <algorithm>

namespace zorla {

TCodigoBarrasCarcaca::Resultado TCodigoBarrasCarcaca::analisar(const QString &codigo, Banda forma)
{
    Resultado r;
    const QString c = codigo.trimmed();
    // Positions count from 1; one past the end gives an empty string, which fails the digit test,
    // so short codes need no length check before this.
    auto pos = [&c](int p) { return p <= c.size() ? c.mid(p - 1, 1) : QString(); };
    auto digito = [](const QString &s) { return !s.isEmpty() && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('9'); };
    const bool letra = forma == Banda::DigitoOuLetra;

    const QString p15 = pos(15);
    if (!letra && !digito(p15)) {
        r.situacao = Situacao::Invalido;
        r.mensagem = tr("Código de Barras inválido! ");
        return r;
    }
    if (digito(p15))
        r.banda = p15.toInt();
    else if (letra && p15 == QLatin1String("A"))
        r.banda = 1;
    else if (letra && p15 == QLatin1String("B"))
        r.banda = 2;

    if (codigo.size() != 16 || pos(1) != QLatin1String("R")) {
        r.situacao = Situacao::Tamanho;
        r.mensagem = tr("O Código de Barras deve ter 16 posições! ");
        return r;
    }

    // A letter where a number stands, or a key past the ERP's integer, is a bad read like any
    // other: the floor message, never a conversion failure in the error window.
    const QString p16 = pos(16);
    const int origem = digito(p16) ? p16.toInt() : 0;
    if (origem < 1 || origem > 3) {
        r.situacao = Situacao::Origem;
        r.mensagem = tr("Código de Barras com Origem (%1) Inválida!").arg(p16);
        return r;
    }
    if (r.banda != 1 && r.banda != 2) {
        r.situacao = Situacao::Banda;
        r.mensagem = tr("Código de Barras com Banda (%1) Inválida!").arg(p15);
        return r;
    }
    // Positions 2 to 14: in R000000001234521 they read 0000000012345, so the key is 12345, the
    // half 2 and the origin 1.
    const QString chave = c.mid(1, 13);
    bool chaveOk = std::all_of(chave.cbegin(), chave.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    const qlonglong id = chaveOk ? chave.toLongLong(&chaveOk) : 0;
    if (!chaveOk || id > 2147483647LL) {
        r.situacao = Situacao::Invalido;
        r.mensagem = tr("Código de Barras inválido! ");
        return r;
    }
    r.idRegistroAbate = int(id);
    r.situacao = Situacao::Valido;
    return r;
}

} // namespace zorla

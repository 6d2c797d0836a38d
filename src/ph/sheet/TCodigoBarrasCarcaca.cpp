#include "ph/sheet/TCodigoBarrasCarcaca.h"

namespace zorla {

int converterInteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    bool digitos = i < t.size();
    for (int j = i; j < t.size(); ++j)
        digitos = digitos && t.at(j) >= QLatin1Char('0') && t.at(j) <= QLatin1Char('9');
    bool ok = false;
    const qlonglong v = digitos ? t.toLongLong(&ok) : 0;
    if (!digitos || !ok || v > 2147483647LL || v < -2147483648LL)
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return int(v);
}

TCodigoBarrasCarcaca::Resultado TCodigoBarrasCarcaca::analisar(const QString &codigo, Banda forma)
{
    Resultado r;
    const QString c = codigo.trimmed();
    auto pos = [&c](int p) { return p <= c.size() ? c.mid(p - 1, 1) : QString(); };
    auto digito = [](const QString &s) { return !s.isEmpty() && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('9'); };
    const bool letra = forma == Banda::DigitoOuLetra;

    const QString p15 = pos(15);
    if (!letra && !digito(p15)) {
        r.situacao = Situacao::Invalido;
        r.mensagem = QStringLiteral("Código de Barras inválido! ");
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
        r.mensagem = QStringLiteral("O Código de Barras deve ter 16 posições! ");
        return r;
    }

    const QString p16 = pos(16);
    const int origem = letra ? (digito(p16) ? p16.toInt() : 0) : converterInteiro(p16);
    if (origem < 1 || origem > 3) {
        r.situacao = Situacao::Origem;
        r.mensagem = QStringLiteral("Código de Barras com Origem (") + p16 + QStringLiteral(") Inválida!");
        return r;
    }
    if (r.banda != 1 && r.banda != 2) {
        r.situacao = Situacao::Banda;
        r.mensagem = QStringLiteral("Código de Barras com Banda (") + p15 + QStringLiteral(") Inválida!");
        return r;
    }
    r.idRegistroAbate = converterInteiro(c.mid(1, 13));
    r.situacao = Situacao::Valido;
    return r;
}

} // namespace zorla

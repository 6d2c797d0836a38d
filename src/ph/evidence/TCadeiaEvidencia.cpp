#include "ph/evidence/TCadeiaEvidencia.h"

#include "db/Connection.h"
#include "db/Query.h"

namespace zorla {

QString TCadeiaEvidencia::sqlCadeia()
{
    return QStringLiteral(
        "select /*PRG# 8011*/ e.id_evidencia_pesagem, e.sequencia, e.hash_anterior, e.hash,\n"
        "       pkg_evidencia_pesagem.hash_calculado(e) hash_calculado\n"
        "  from zorla_pcp.evidencia_pesagem e\n"
        " where e.nome_terminal = :nome_terminal\n"
        " order by e.sequencia, e.id_evidencia_pesagem");
}

TCadeiaEvidencia::Resultado TCadeiaEvidencia::verificar(Connection &conexao, const QString &nomeTerminal)
{
    Resultado r;
    Query q(conexao);
    q.setSql(sqlCadeia());
    q.setParam(QStringLiteral("nome_terminal"), nomeTerminal);
    q.open();
    QString anterior(64, QLatin1Char('0'));
    qlonglong esperada = 1;
    auto quebra = [&r](Situacao s, qlonglong sequencia, qlonglong id, const QString &texto) {
        r.situacao = s;
        r.sequencia = sequencia;
        r.idEvidencia = id;
        r.mensagem = texto;
        return r;
    };
    for (; !q.eof(); q.next()) {
        const qlonglong id = q.value(QStringLiteral("id_evidencia_pesagem")).toLongLong();
        const qlonglong seq = q.value(QStringLiteral("sequencia")).toLongLong();
        const QString hash = q.value(QStringLiteral("hash")).toString();
        ++r.entradas;
        if (q.value(QStringLiteral("hash_calculado")).toString() != hash)
            return quebra(Situacao::Alterada, seq, id,
                          QStringLiteral("Entrada %1 (evidência %2) alterada: o conteúdo não confere com o hash gravado.")
                              .arg(seq)
                              .arg(id));
        if (seq != esperada) {
            if (seq > esperada)
                return quebra(Situacao::Removida, esperada, 0,
                              seq == esperada + 1
                                  ? QStringLiteral("Entrada %1 removida: a cadeia passa da entrada %2 para a %3.")
                                        .arg(esperada).arg(esperada - 1).arg(seq)
                                  : QStringLiteral("Entradas %1 a %2 removidas: a cadeia passa da entrada %3 para a %4.")
                                        .arg(esperada).arg(seq - 1).arg(esperada - 1).arg(seq));
            return quebra(Situacao::ForaDeOrdem, seq, id,
                          QStringLiteral("Entrada %1 (evidência %2) repetida na cadeia.").arg(seq).arg(id));
        }
        if (q.value(QStringLiteral("hash_anterior")).toString() != anterior)
            return quebra(Situacao::ForaDeOrdem, seq, id,
                          QStringLiteral("Entrada %1 (evidência %2) não segue a entrada anterior da cadeia.")
                              .arg(seq)
                              .arg(id));
        anterior = hash;
        ++esperada;
    }
    r.mensagem = r.entradas == 1 ? QStringLiteral("íntegra, 1 entrada.")
                                 : QStringLiteral("íntegra, %1 entradas.").arg(r.entradas);
    return r;
}

} // namespace zorla

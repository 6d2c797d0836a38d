/*
 * Recomputes the hash chain of one station from its database rows and reports the first place
 * where it breaks. The check reads the rows in chain order, gathers those of one entry into a set
 * of fields, turns them into one canonical text and compares its SHA-256 with the stored one.
 * Position and link to the entry before are then checked against two running values, the next
 * expected position and the last hash. The order in which fields are appended is part of the hash,
 * so changing it makes stored entries read as altered.
 */
#include "ph/evidence/TCadeiaEvidencia.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QCryptographicHash>

namespace zorla {

namespace {

// One field: its length in characters, ":", the text, ";"; a null is "~;".
QString campo(const QString &valor)
{
    // Null and empty text must hash differently: null gives "~;" while empty gives "0:;".
    if (valor.isNull())
        return QStringLiteral("~;");
    // The length counts Unicode code points, not UTF-16 units, so a character outside the basic
    // plane counts as one. The prefix fixes where a field ends: "ab" and "c" give "2:ab;1:c;",
    // while "a" and "bc" give "1:a;2:bc;".
    return QString::number(valor.toUcs4().size()) + QLatin1Char(':') + valor + QLatin1Char(';');
}

// A column as text; SQL null stays a null QString (an empty text is not a null).
QString texto(const Query &q, const QString &coluna)
{
    if (q.isNull(coluna))
        return QString();
    const QString v = q.value(coluna).toString();
    // An empty column may arrive as a null QString; it is made empty but not null here, or campo
    // would write it as "~;".
    return v.isNull() ? QStringLiteral("") : v;
}

} // namespace

QString TCadeiaEvidencia::textoCanonico(const Campos &c)
{
    QString t;
    for (const QString &v : c.cabecalho)
        t += campo(v);
    // The frame count goes in before the frames, so frame fields cannot be taken for the fields
    // that follow. An entry without frames adds "1:0;".
    t += campo(QString::number(c.quadros.size()));
    for (const QStringList &quadro : c.quadros)
        for (const QString &v : quadro)
            t += campo(v);
    // Other types leave these fields out altogether instead of writing them as nulls.
    if (c.tipo == QLatin1String("S"))
        for (const QString &v : c.segundaVia)
            t += campo(v);
    t += campo(c.hashAnterior);
    return t;
}

QString TCadeiaEvidencia::hash(const Campos &campos)
{
    // toHex gives 64 lower-case digits, and verificar compares them as text, so the stored hash
    // must be lower case too.
    return QString::fromLatin1(
        QCryptographicHash::hash(textoCanonico(campos).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Numbers are cast to text by the server, so they enter the hash as PostgreSQL writes them,
// without passing through a double on the client.
QString TCadeiaEvidencia::sqlCadeia()
{
    // Plain columns and the server's built-in conversions only: one row per frame (one row with
    // no frame for an entry without frames), in chain order.
    return QStringLiteral(
        "select /*PRG# 8011*/ e.id_evidencia_pesagem::text id, e.nome_terminal, e.sequencia::text sequencia, e.tipo,\n"
        "       (extract(epoch from e.data_registro) * 1000)::bigint::text data_ms,\n"
        "       e.id_hist_abertura_camara_item::text item, e.id_registro_abate::text registro, e.banda::text banda,\n"
        "       e.id_quarteio::text quarteio, e.id_parametro_balanca_item::text item_balanca,\n"
        "       e.id_evidencia_estornada::text estornada, e.peso_bruto::text bruto, e.peso_liquido::text liquido,\n"
        "       e.tara::text tara, e.usuario, e.usuario_banco, e.observacao, e.impressora,\n"
        "       e.etiquetas::text etiquetas, e.hash_impressao, e.hash_anterior, e.hash,\n"
        "       f.i quadro, encode(e.quadros_bruto[f.i], 'hex') quadro_bruto,\n"
        "       e.quadros_chegada_ms[f.i]::text quadro_chegada, e.quadros_peso[f.i]::text quadro_peso,\n"
        "       case e.quadros_estavel[f.i] when true then '1' when false then '0' end quadro_estavel\n"
        "  from zorla_pcp.evidencia_pesagem e\n"
        "  left join lateral generate_subscripts(e.quadros_bruto, 1) f(i) on true\n"
        " where e.nome_terminal = :nome_terminal\n"
        " order by e.sequencia, e.id_evidencia_pesagem, f.i");
}

// Stops at the first break, so later ones are not reported. A station without entries gives
// Integra with 0 entries.
TCadeiaEvidencia::Resultado TCadeiaEvidencia::verificar(Connection &conexao, const QString &nomeTerminal)
{
    Resultado r;
    Query q(conexao);
    q.setSql(sqlCadeia());
    q.setParam(QStringLiteral("nome_terminal"), nomeTerminal);
    q.open();
    // The first entry has none before it: it must carry 64 zeros as its previous hash and stand at
    // position 1.
    QString anterior(64, QLatin1Char('0'));
    qlonglong esperada = 1;
    auto quebra = [&r](Situacao s, qlonglong sequencia, qlonglong id, const QString &texto) {
        r.situacao = s;
        r.sequencia = sequencia;
        r.idEvidencia = id;
        r.mensagem = texto;
        return r;
    };
    // There is no q.next() at the end of this loop: the frame loop inside moves past the entry's
    // rows and leaves the query on the first row of the next entry. The entry's own columns must
    // therefore be read before it.
    while (!q.eof()) {
        const QString idTexto = texto(q, QStringLiteral("id"));
        const qlonglong id = idTexto.toLongLong();
        const qlonglong seq = q.value(QStringLiteral("sequencia")).toLongLong();
        const QString hash = texto(q, QStringLiteral("hash"));
        Campos campos;
        campos.tipo = texto(q, QStringLiteral("tipo"));
        campos.cabecalho << QStringLiteral("evidencia-pesagem/1") << idTexto << texto(q, QStringLiteral("nome_terminal"))
                         << texto(q, QStringLiteral("sequencia")) << campos.tipo << texto(q, QStringLiteral("data_ms"))
                         << texto(q, QStringLiteral("item")) << texto(q, QStringLiteral("registro"))
                         << texto(q, QStringLiteral("banda")) << texto(q, QStringLiteral("quarteio"))
                         << texto(q, QStringLiteral("item_balanca")) << texto(q, QStringLiteral("estornada"))
                         << texto(q, QStringLiteral("bruto")) << texto(q, QStringLiteral("liquido"))
                         << texto(q, QStringLiteral("tara")) << texto(q, QStringLiteral("usuario"))
                         << texto(q, QStringLiteral("usuario_banco")) << texto(q, QStringLiteral("observacao"));
        campos.segundaVia << texto(q, QStringLiteral("impressora")) << texto(q, QStringLiteral("etiquetas"))
                          << texto(q, QStringLiteral("hash_impressao"));
        const QString hashAnterior = texto(q, QStringLiteral("hash_anterior"));
        campos.hashAnterior = hashAnterior;
        // The entry's frames are the rows that follow with the same key.
        for (; !q.eof() && texto(q, QStringLiteral("id")) == idTexto; q.next()) {
            // A null subscript is the single row the left join gives an entry without frames; it
            // must not count as a frame.
            if (!q.isNull(QStringLiteral("quadro")))
                campos.quadros.append({texto(q, QStringLiteral("quadro_bruto")), texto(q, QStringLiteral("quadro_chegada")),
                                       texto(q, QStringLiteral("quadro_peso")), texto(q, QStringLiteral("quadro_estavel"))});
        }
        ++r.entradas;
        // Content comes first because the position and the previous hash are themselves hashed: an
        // edited sequencia is reported as an alteration, not as a gap.
        if (TCadeiaEvidencia::hash(campos) != hash)
            return quebra(Situacao::Alterada, seq, id,
                          tr("Entrada %1 (evidência %2) alterada: o conteúdo não confere com o hash gravado.")
                              .arg(seq)
                              .arg(id));
        // With 4 expected and 6 found, entries 4 to 5 are reported as removed, between 3 and 6.
        // The key stays 0 because the missing entry has no row to take it from.
        if (seq != esperada) {
            if (seq > esperada)
                return quebra(Situacao::Removida, esperada, 0,
                              seq == esperada + 1
                                  ? tr("Entrada %1 removida: a cadeia passa da entrada %2 para a %3.")
                                        .arg(esperada).arg(esperada - 1).arg(seq)
                                  : tr("Entradas %1 a %2 removidas: a cadeia passa da entrada %3 para a %4.")
                                        .arg(esperada).arg(seq - 1).arg(esperada - 1).arg(seq));
            return quebra(Situacao::ForaDeOrdem, seq, id,
                          tr("Entrada %1 (evidência %2) repetida na cadeia.").arg(seq).arg(id));
        }
        // An entry replaced together with its own hash passes the content check; the break shows
        // here, at the entry after it.
        if (hashAnterior != anterior)
            return quebra(Situacao::ForaDeOrdem, seq, id,
                          tr("Entrada %1 (evidência %2) não segue a entrada anterior da cadeia.")
                              .arg(seq)
                              .arg(id));
        anterior = hash;
        ++esperada;
    }
    r.mensagem = r.entradas == 1 ? tr("íntegra, 1 entrada.")
                                 : tr("íntegra, %1 entradas.").arg(r.entradas);
    return r;
}

} // namespace zorla

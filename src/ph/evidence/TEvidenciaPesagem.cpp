/*
 * Stores weighing evidence through the ERP's routines and reads back the entries of one half.
 * Weighings, write-offs and reversals share one statement, filled in one place and either run
 * alone or sent together with the action's last statements and its commit; second copies have a
 * routine of their own. Frames go out as one JSON text and come back as parallel PostgreSQL
 * arrays, which are split and joined again by index. No transaction is started here and no failure
 * is caught, so both are left to the caller.
 */
#include "ph/evidence/TEvidenciaPesagem.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/QueryPipeline.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace zorla {

namespace {

// These letters are the ones descricaoTipo reads back. Second copies have no value here because
// they are stored through registrarSegundaVia.
QString tipoSql(TEvidenciaPesagem::Tipo t)
{
    switch (t) {
    case TEvidenciaPesagem::Tipo::Balanca:
        return QStringLiteral("B");
    case TEvidenciaPesagem::Tipo::BaixaManual:
        return QStringLiteral("M");
    case TEvidenciaPesagem::Tipo::Estorno:
        return QStringLiteral("E");
    }
    return QString();
}

// Weights go to the ERP to the gram, as the evidence keeps them.
QVariant peso(double kg)
{
    // 12.3456 becomes 12.346. NaN and infinity become null, since they are not weights.
    return std::isfinite(kg) ? QVariant(std::round(kg * 1000.0) / 1000.0) : QVariant();
}

// A PostgreSQL array as text ("{a,b}"): the access layer reads arrays as their text form.
QStringList elementos(const QVariant &valor)
{
    QString t = valor.toString().trimmed();
    // A null column or a text without braces gives an empty list, the same as an array without
    // elements.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')))
        return {};
    t = t.mid(1, t.size() - 2);
    // Without this test "{}" would give one empty element, because the last append below runs
    // unconditionally.
    if (t.isEmpty())
        return {};
    QStringList r;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (aspas) {
            // Inside quotes a backslash makes the next character literal, and a comma is plain
            // text: {"a\"b","c,d"} gives a"b and c,d.
            if (c == QLatin1Char('\\') && i + 1 < t.size())
                atual += t.at(++i);
            else if (c == QLatin1Char('"'))
                aspas = false;
            else
                atual += c;
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            r.append(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last element has no comma after it, so it is added here: for "1,2" the loop adds 1 and
    // this line adds 2.
    r.append(atual);
    return r;
}

} // namespace

// A select, because the routine hands back the new entry's key; it is therefore run with open and
// not with exec.
QString TEvidenciaPesagem::sqlRegistrar()
{
    return QStringLiteral(
        "select /*PRG# 8011*/ pkg_evidencia_pesagem.registrar(:nome_terminal, :tipo, :id_hist_abertura_camara_item,\n"
        "       :id_quarteio, :id_parametro_balanca_item, :peso_bruto, :peso_liquido, :tara, :usuario,\n"
        "       :observacao, :quadros) id_evidencia_pesagem");
}

QString TEvidenciaPesagem::sqlRegistrarSegundaVia()
{
    return QStringLiteral(
        "select /*PRG# 8011*/ pkg_evidencia_pesagem.registrar_segunda_via(:nome_terminal, :id_hist_abertura_camara_item,\n"
        "       :usuario_autorizacao, :impressora, :etiquetas, :hash_impressao, :observacao) id_evidencia_pesagem");
}

qlonglong TEvidenciaPesagem::registrarSegundaVia(Connection &conexao, const SegundaVia &s)
{
    Query q(conexao);
    q.setSql(sqlRegistrarSegundaVia());
    q.setParam(QStringLiteral("nome_terminal"), s.nomeTerminal);
    q.setParam(QStringLiteral("id_hist_abertura_camara_item"), s.item);
    q.setParam(QStringLiteral("usuario_autorizacao"), s.usuarioAutorizacao);
    q.setParam(QStringLiteral("impressora"), s.impressora);
    q.setParam(QStringLiteral("etiquetas"), s.etiquetas);
    // The printed bytes themselves are not sent, just their SHA-256 as 64 hex digits.
    q.setParam(QStringLiteral("hash_impressao"),
               QString::fromLatin1(QCryptographicHash::hash(s.bytes, QCryptographicHash::Sha256).toHex()));
    q.setParam(QStringLiteral("observacao"), s.observacao.isEmpty() ? QVariant() : QVariant(s.observacao));
    q.open();
    return q.value(QStringLiteral("id_evidencia_pesagem")).toLongLong();
}

// The hex array is rebuilt in ordinality order so that its elements line up with the other three
// arrays; entradasDoItem pairs the four by index alone.
QString TEvidenciaPesagem::sqlEntradasDoItem()
{
    // Frames come as parallel arrays; the bytes as hex, so no client decoding of bytea arrays.
    return QStringLiteral(
        "select /*PRG# 8011*/ e.id_evidencia_pesagem, e.nome_terminal, e.sequencia, e.tipo, e.data_registro,\n"
        "       e.id_quarteio, e.id_parametro_balanca_item, e.id_evidencia_estornada, e.peso_bruto,\n"
        "       e.peso_liquido, e.tara, e.usuario, e.observacao, e.hash,\n"
        "       (select array_agg(encode(b, 'hex') order by n) from unnest(e.quadros_bruto) with ordinality u(b, n))::text quadros_hex,\n"
        "       e.quadros_chegada_ms::text quadros_chegada_ms, e.quadros_peso::text quadros_peso,\n"
        "       e.quadros_estavel::text quadros_estavel\n"
        "  from zorla_pcp.evidencia_pesagem e\n"
        " where e.id_hist_abertura_camara_item = :id_hist_abertura_camara_item\n"
        " order by e.data_registro, e.id_evidencia_pesagem");
}

// Keeps the frames in the order given; an empty list gives "[]". A frame without a weight gets a
// JSON null, which keeps it apart from one that read 0.
QString TEvidenciaPesagem::quadrosJson(const QVector<TQuadrosBalanca::Quadro> &quadros)
{
    QJsonArray a;
    for (const TQuadrosBalanca::Quadro &q : quadros) {
        QJsonObject o;
        // Hex, because a frame may hold control characters or bytes that are not valid UTF-8.
        o.insert(QStringLiteral("bruto"), QString::fromLatin1(q.bruto.toHex()));
        o.insert(QStringLiteral("chegada_ms"), q.chegadaMs);
        // Three decimals as text: the ERP reads it as an exact number, not through a double.
        o.insert(QStringLiteral("peso"), q.peso ? QJsonValue(QString::number(*q.peso, 'f', 3)) : QJsonValue());
        o.insert(QStringLiteral("estavel"), q.estavel);
        a.append(o);
    }
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// Fills the statement without running it. A weighing or write-off sends the item and the weights;
// a reversal sends the quartering record it takes back, with the item and weights null even if the
// caller set them.
void TEvidenciaPesagem::prepararRegistro(Query &q, const Registro &r)
{
    q.setSql(TEvidenciaPesagem::sqlRegistrar());
    q.setParam(QStringLiteral("nome_terminal"), r.nomeTerminal);
    q.setParam(QStringLiteral("tipo"), tipoSql(r.tipo));
    const bool estorno = r.tipo == TEvidenciaPesagem::Tipo::Estorno;
    q.setParam(QStringLiteral("id_hist_abertura_camara_item"), estorno ? QVariant() : r.item);
    q.setParam(QStringLiteral("id_quarteio"), estorno ? QVariant(r.idQuarteioEstornado) : QVariant());
    // 0 stands for no scale item and goes as null, so it is not taken for a key.
    q.setParam(QStringLiteral("id_parametro_balanca_item"), r.itemBalanca != 0 ? QVariant(r.itemBalanca) : QVariant());
    q.setParam(QStringLiteral("peso_bruto"), estorno ? QVariant() : peso(r.bruto));
    q.setParam(QStringLiteral("peso_liquido"), estorno ? QVariant() : peso(r.liquido));
    q.setParam(QStringLiteral("tara"), estorno ? QVariant() : peso(r.tara));
    q.setParam(QStringLiteral("usuario"), r.usuario);
    q.setParam(QStringLiteral("observacao"), r.observacao.isEmpty() ? QVariant() : QVariant(r.observacao));
    q.setParam(QStringLiteral("quadros"), TEvidenciaPesagem::quadrosJson(r.quadros));
}

// Does not commit: the entry lasts only if the caller's open transaction does.
qlonglong TEvidenciaPesagem::registrar(Connection &conexao, const Registro &r)
{
    Query q(conexao);
    prepararRegistro(q, r);
    q.open();
    return q.value(QStringLiteral("id_evidencia_pesagem")).toLongLong();
}

// The order matters: the entry first, then `depois` in list order, and the commit last so that it
// covers them all. The queries in `depois` must already have their SQL and parameters set, and
// they remain the caller's. The new entry's key is not returned; use registrar when it is needed.
void TEvidenciaPesagem::registrarEConfirmar(Connection &conexao, const Registro &r, const QList<Query *> &depois)
{
    // Declared before the pipeline, so they are destroyed after it.
    Query entrada(conexao), confirmacao(conexao);
    prepararRegistro(entrada, r);
    QueryPipeline envio(conexao);
    envio.open(entrada);
    for (Query *q : depois)
        envio.exec(*q);
    // With no transaction open, no COMMIT is added.
    if (conexao.inTransaction()) {
        confirmacao.setSql(QStringLiteral("COMMIT"));
        envio.exec(confirmacao);
    }
    envio.run();
}

// A half without entries gives an empty vector.
QVector<TEvidenciaPesagem::Entrada> TEvidenciaPesagem::entradasDoItem(Connection &conexao, const QVariant &item)
{
    QVector<Entrada> r;
    Query q(conexao);
    q.setSql(sqlEntradasDoItem());
    q.setParam(QStringLiteral("id_hist_abertura_camara_item"), item);
    q.open();
    for (; !q.eof(); q.next()) {
        Entrada e;
        e.id = q.value(QStringLiteral("id_evidencia_pesagem")).toLongLong();
        e.nomeTerminal = q.value(QStringLiteral("nome_terminal")).toString();
        e.sequencia = q.value(QStringLiteral("sequencia")).toLongLong();
        e.tipo = q.value(QStringLiteral("tipo")).toString();
        e.dataRegistro = q.value(QStringLiteral("data_registro")).toDateTime();
        // A null key reads as 0 here and in the two lines below, which matches the 0 for none in
        // Registro.
        e.idQuarteio = q.value(QStringLiteral("id_quarteio")).toLongLong();
        e.itemBalanca = q.value(QStringLiteral("id_parametro_balanca_item")).toLongLong();
        e.idEvidenciaEstornada = q.value(QStringLiteral("id_evidencia_estornada")).toLongLong();
        // The weights stay QVariant so that a null, as a reversal sends, can be told from a stored
        // 0 kg.
        e.bruto = q.value(QStringLiteral("peso_bruto"));
        e.liquido = q.value(QStringLiteral("peso_liquido"));
        e.tara = q.value(QStringLiteral("tara"));
        e.usuario = q.value(QStringLiteral("usuario")).toString();
        e.observacao = q.value(QStringLiteral("observacao")).toString();
        e.hash = q.value(QStringLiteral("hash")).toString();
        const QStringList hex = elementos(q.value(QStringLiteral("quadros_hex")));
        const QStringList chegada = elementos(q.value(QStringLiteral("quadros_chegada_ms")));
        const QStringList pesos = elementos(q.value(QStringLiteral("quadros_peso")));
        const QStringList estavel = elementos(q.value(QStringLiteral("quadros_estavel")));
        // The hex array sets the number of frames. The other lists are read with value(i), which
        // gives an empty text past their end, so a shorter array yields defaults and not an
        // out-of-range access.
        for (int i = 0; i < hex.size(); ++i) {
            TQuadrosBalanca::Quadro f;
            f.bruto = QByteArray::fromHex(hex.at(i).toLatin1());
            f.chegadaMs = chegada.value(i).toLongLong();
            const QString p = pesos.value(i);
            // PostgreSQL writes a null element as a bare NULL. The weight is then left unassigned,
            // so the frame does not appear as 0 kg.
            if (!p.isEmpty() && p.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
                f.peso = p.toDouble();
            // Boolean elements come as t or f in the array's text; a null or missing one counts as
            // not stable.
            f.estavel = estavel.value(i) == QLatin1String("t");
            e.quadros.append(f);
        }
        r.append(e);
    }
    return r;
}

// For display, not for getting the bytes back: a "<" in the frame is copied as is. The bytes 02 31
// 32 0D give "<STX>12<CR>".
QString TEvidenciaPesagem::textoLegivel(const QByteArray &bruto)
{
    QString r;
    for (const char ch : bruto) {
        // Plain char may be signed; without the cast a byte such as FF would be negative and would
        // not print as two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case 2:
            r += QStringLiteral("<STX>");
            break;
        case 3:
            r += QStringLiteral("<ETX>");
            break;
        case 13:
            r += QStringLiteral("<CR>");
            break;
        case 10:
            r += QStringLiteral("<LF>");
            break;
        default:
            // Everything outside 32 to 126 is shown as two lower-case hex digits, padded with
            // zero: 5 gives <05> and 127 gives <7f>.
            if (c >= 32 && c < 127)
                r += QLatin1Char(char(c));
            else
                r += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0'));
        }
    }
    return r;
}

QString TEvidenciaPesagem::descricaoTipo(const QString &tipo)
{
    if (tipo == QLatin1String("B"))
        return tr("Pesagem na balança");
    if (tipo == QLatin1String("M"))
        return tr("Baixa manual");
    if (tipo == QLatin1String("E"))
        return tr("Estorno");
    if (tipo == QLatin1String("S"))
        return tr("Segunda via da etiqueta");
    // An unknown letter is shown as it is, so an entry of another type still appears with
    // something to identify it.
    return tipo;
}

} // namespace zorla

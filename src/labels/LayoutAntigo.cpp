#include "labels/LayoutAntigo.h"

#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "forms/search/TF_PesquisaGlobalSql.h"
#include "labels/TextoValor.h"

#include <QCoreApplication>

namespace zorla {

namespace {

// PostgreSQL type oids of the data query's columns that the builders tell apart.
enum : unsigned {
    CharOid = 18, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, TextOid = 25, Float4Oid = 700,
    Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082, TimestampOid = 1114,
    TimestamptzOid = 1184, NumericOid = 1700
};

// The column kinds of the original's field types. The short/long text split was the database's
// VARCHAR against its large objects; here every string type is short text, and other types that
// travel as text (json, xml, uuid, arrays) are the "other" kind that gives no expression.
enum class TipoColuna { Numero, DataHora, Texto, Outro };

TipoColuna tipoColuna(unsigned oid)
{
    switch (oid) {
    case Int2Oid: case Int4Oid: case Int8Oid: case Float4Oid: case Float8Oid: case NumericOid:
        return TipoColuna::Numero;
    case DateOid: case TimestampOid: case TimestamptzOid:
        return TipoColuna::DataHora;
    case TextOid: case VarcharOid: case BpcharOid: case NameOid: case CharOid:
        return TipoColuna::Texto;
    default:
        return TipoColuna::Outro;
    }
}

// A text as an SQL string literal, written by the search builder's routine (an escape-string
// literal when it holds a backslash, so it reads the same whatever standard_conforming_strings
// says). The original's empty text was the database's NULL, and that matters: RPAD(NULL, 5) is
// NULL where RPAD('', 5) would be five blanks.
QString literal(const QString &texto)
{
    if (texto.isEmpty())
        return QStringLiteral("NULL");
    return TF_PesquisaGlobalSql::literalTexto(texto);
}

// A text value of the data query as it goes into a line of printer commands (EPL style, one
// command a line, text data between double quotes): control characters become blanks, so a value
// cannot end its line and start a command of its own, and the backslash and the double quote are
// escaped as the printer language writes them inside quotes (\\ and \"), so a value cannot close
// its text and add parameters. Padding comes first, so cutting a field to its width never splits
// an escape; trimming comes after, so a line break at an end goes with the blanks. Written with CHR() and a bracket class: no backslash in the statement.
QString dadoImpressora(const QString &e)
{
    return QStringLiteral("REPLACE(REPLACE(REGEXP_REPLACE(%1, '[[:cntrl:]]', ' ', 'g'), CHR(92), CHR(92) || CHR(92)), "
                          "CHR(34), CHR(92) || CHR(34))")
        .arg(e);
}

QString identificador(const QString &nome)
{
    QString s = nome;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Decimal comma and group point, whatever the server's own numeric locale (erp/sql/40_labels.sql:
// to_char with a third argument).
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

struct Coluna
{
    QString nome; // as the database spells it
    TipoColuna tipo = TipoColuna::Outro;
};

Coluna colunaDe(const Query &dados, const QString &conteudo)
{
    const int i = dados.fieldIndex(conteudo.trimmed());
    if (i < 0)
        throw DbError(QCoreApplication::translate("zorla::LayoutAntigo", "Campo \"%1\" não encontrado no comando SQL da etiqueta.").arg(conteudo));
    return {dados.fieldName(i), tipoColuna(dados.result()->columnOid(i))};
}

QString alias(const LayoutAntigo::Campo &campo, bool unicode)
{
    // Quoted, so the names come back as written ("X1UNICODE" is looked for in upper case).
    return identificador(QLatin1Char('X') + QString::number(campo.ordemRegistro)
                         + (unicode ? QStringLiteral("UNICODE") : QString()));
}

// Number and date-time expressions. The column is cast so that one to_char form serves every
// integer, float and numeric column (numeric, exact for bigint keys) and every date and timestamp.
QString numero(const QString &c, const QString &f)
{
    return QStringLiteral("TO_CHAR(%1::numeric, %2, %3)").arg(c, f, kNls);
}

QString dataHora(const QString &c, const QString &f)
{
    return QStringLiteral("TO_CHAR(%1::timestamp, %2)").arg(c, f);
}

QString rpad(const QString &e, int w)
{
    return QStringLiteral("RPAD(%1, %2)").arg(e).arg(w);
}

QString trim(const QString &e)
{
    return QStringLiteral("TRIM(%1)").arg(e);
}

bool ehValor(const QString &tipo)
{
    return tipo == QLatin1String("V") || tipo == QLatin1String("U");
}

} // namespace

LayoutAntigo::Campo LayoutAntigo::Campo::daLinha(const Query &campos)
{
    Campo c;
    c.ordemRegistro = campos.value(QStringLiteral("ORDEM_REGISTRO")).toInt();
    c.tipo = campos.value(QStringLiteral("TIPO")).toString(); // exactly "V" or "U"; anything else is constant
    c.formato = campos.value(QStringLiteral("FORMATO")).toString();
    c.tamanho = campos.value(QStringLiteral("TAMANHO")).toInt();
    c.conteudo = campos.value(QStringLiteral("CONTEUDO")).toString();
    c.nome = campos.value(QStringLiteral("NOME")).toString();
    if (campos.fieldIndex(QStringLiteral("ELIMINA_ESPACO_VAZIO")) >= 0)
        c.eliminaEspacoVazio = campos.value(QStringLiteral("ELIMINA_ESPACO_VAZIO")).toInt();
    if (campos.fieldIndex(QStringLiteral("FIXO")) >= 0)
        c.fixo = campos.value(QStringLiteral("FIXO")).toInt();
    return c;
}

QString LayoutAntigo::sqlCampos()
{
    return QStringLiteral(
        "SELECT /*PRG #8214*/ r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, l.ORDEM,\n"
        "       l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO\n"
        "  FROM ZORLA_VEN.LAYOUT_EXP_CAMPO l\n"
        "  JOIN zorla_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro\n"
        " WHERE r.id_layout_exp = :id_layout_exp\n"
        " ORDER BY r.ordem, l.ordem");
}

QString LayoutAntigo::sqlCamposReduzido()
{
    return QStringLiteral(
        "SELECT /*PRG# 7570*/ R.ORDEM ORDEM_REGISTRO, L.ID_LAYOUT_EXP_CAMPO, L.ID_LAYOUT_EXP_REGISTRO, L.ORDEM,\n"
        "       L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO, L.NOME\n"
        "  FROM ZORLA_VEN.LAYOUT_EXP_CAMPO L\n"
        "  JOIN ZORLA_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO\n"
        " WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
        " ORDER BY R.ORDEM, L.ORDEM");
}

QString LayoutAntigo::expressaoCampo(const Campo &campo, const Query &dados)
{
    const bool fixo = campo.fixo == 1;
    const bool apara = campo.eliminaEspacoVazio == 1;
    const int w = campo.tamanho;
    const QString f = literal(campo.formato);
    QString e;
    if (!ehValor(campo.tipo)) {
        const QString k = literal(campo.conteudo);
        e = apara ? trim(k) : (fixo ? rpad(k, w) : k);
    } else {
        const Coluna col = colunaDe(dados, campo.conteudo);
        const QString c = identificador(col.nome);
        switch (col.tipo) {
        case TipoColuna::Numero:
            e = apara ? trim(numero(c, f)) : (fixo ? rpad(trim(numero(c, f)), w) : numero(c, f));
            break;
        case TipoColuna::DataHora:
            e = apara ? trim(dataHora(c, f)) : (fixo ? rpad(dataHora(c, f), w) : dataHora(c, f));
            break;
        case TipoColuna::Texto:
            e = apara ? trim(dadoImpressora(c)) : dadoImpressora(fixo ? rpad(c, w) : c);
            break;
        case TipoColuna::Outro:
            return QString();
        }
    }
    return e + QLatin1Char(' ') + alias(campo, campo.tipo == QLatin1String("U"));
}

QString LayoutAntigo::expressaoCampoReduzido(const Campo &campo, const Query &dados)
{
    const int w = campo.tamanho;
    QString e;
    if (campo.tipo != QLatin1String("V")) {
        e = rpad(literal(campo.conteudo), w);
    } else {
        const Coluna col = colunaDe(dados, campo.conteudo);
        const QString c = identificador(col.nome);
        const QString f = literal(campo.formato);
        switch (col.tipo) {
        case TipoColuna::Numero:
            e = rpad(trim(numero(c, f)), w);
            break;
        case TipoColuna::DataHora:
            e = rpad(dataHora(c, f), w);
            break;
        case TipoColuna::Texto:
            e = dadoImpressora(rpad(c, w));
            break;
        case TipoColuna::Outro:
            return QString();
        }
    }
    return e + QLatin1Char(' ') + alias(campo, false);
}

namespace {

bool acrescentar(QString &selecao, const QString &expressao)
{
    if (expressao.isEmpty())
        return false;
    selecao += selecao.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(",\n");
    selecao += expressao;
    return true;
}

} // namespace

bool LayoutAntigo::montarCampoLayout(QString &selecao, const Campo &campo, const Query &dados)
{
    return acrescentar(selecao, expressaoCampo(campo, dados));
}

bool LayoutAntigo::montarCampoLayoutReduzido(QString &selecao, const Campo &campo, const Query &dados)
{
    return acrescentar(selecao, expressaoCampoReduzido(campo, dados));
}

QString LayoutAntigo::consultaExterna(const QString &selecao, const QString &sqlDados)
{
    // The data query closes on a line of its own (a last line that is a "--" comment must not
    // swallow the parenthesis), and PostgreSQL wants a name for a subquery in FROM.
    QString dados = sqlDados;
    while (!dados.isEmpty() && (dados.back().isSpace() || dados.back() == QLatin1Char(';')))
        dados.chop(1);
    const QString de = dados + QStringLiteral("\n) LAYOUT_DADOS");
    if (selecao.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + de;
    return selecao + QStringLiteral("   FROM (") + de;
}

QString LayoutAntigo::grupoColuna(const QString &nome)
{
    const int i = nome.indexOf(QLatin1Char('_'));
    return i < 0 ? nome : nome.left(i);
}

QString LayoutAntigo::aparar(const QString &texto)
{
    int inicio = 0;
    int fim = int(texto.size());
    while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QStringList LayoutAntigo::linhas(const Query &externa)
{
    QStringList saida;
    const auto rs = externa.result();
    if (!rs)
        return saida;
    const int colunas = rs->columnCount();
    QStringList grupos;
    for (int c = 0; c < colunas; ++c)
        grupos << grupoColuna(rs->columnName(c));
    for (int r = 0; r < rs->rowCount(); ++r) {
        QString linha;
        for (int c = 0; c < colunas; ++c) {
            const QString texto = textoValor(rs->value(r, c));
            if (c == 0) {
                linha = texto;
            } else if (grupos.at(c) == grupos.at(c - 1)) {
                linha += texto;
            } else {
                saida << aparar(linha);
                linha = texto;
            }
        }
        if (colunas > 0)
            saida << aparar(linha);
    }
    return saida;
}

QString LayoutAntigo::dadoImpressoraTexto(const QString &valor)
{
    QString r;
    r.reserve(valor.size());
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F)
            r += QLatin1Char(' ');
        else if (u == u'\\' || u == u'"')
            r += QLatin1Char('\\') + c;
        else
            r += c;
    }
    return r;
}

QString LayoutAntigo::textoUnico(const Query &externa)
{
    QString texto;
    const auto rs = externa.result();
    if (!rs)
        return texto;
    const int colunas = rs->columnCount();
    QList<bool> unicode;
    for (int c = 0; c < colunas; ++c)
        unicode << rs->columnName(c).contains(QLatin1String("UNICODE"));
    for (int r = 0; r < rs->rowCount(); ++r) {
        for (int c = 0; c < colunas; ++c) {
            const QString valor = textoValor(rs->value(r, c));
            texto += unicode.at(c) ? dadoImpressoraTexto(hexParaTexto(valor)) : valor;
        }
    }
    return texto;
}

} // namespace zorla

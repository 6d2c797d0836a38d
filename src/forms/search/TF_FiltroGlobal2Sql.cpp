/*
 * Turns the rows of a criteria grid into the WHERE lines of a list query and hands the new text to
 * the list once the database has accepted it. aplicar() drives the work: tiposDe() turns the open
 * dataset's columns into a lookup, montar() cuts the old filter off the current text and writes a
 * new one with values from literal(), textoTeste() gives the text for a trial, and textoFinal()
 * the text the list keeps. The dataset has to be open at the start, because the lookup is read
 * from its result. The operator words are keys shared by the drop-down, the translation, the SQL
 * lookup and montar()'s comparisons, so their spelling must agree in all of them.
 */
#include "forms/search/TF_FiltroGlobal2Sql.h"

#include "forms/search/TF_PesquisaGlobalSql.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QHash>
#include <QCoreApplication>
#include <QRegularExpression>


namespace zorla {

// Sources of the messages; shown in the module's language.
const QString TF_FiltroGlobal2Sql::mensagemErroCriterio =
    QStringLiteral(QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "Erro no Critério de Seleção!"));
const QString TF_FiltroGlobal2Sql::mensagemDataInvalida =
    QStringLiteral(QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"));

namespace {

// One operator: the word stored in the criteria rows and the SQL it stands for. Several words may
// share one SQL operator, as CONTENDO, INICIADO and FINALIZADO share LIKE, so the SQL alone does
// not tell which was chosen.
struct Operador
{
    // Untranslated key, also the source text for the translation; changing it breaks the match
    // with montar() and with rows that hold the old word.
    const char *palavra;
    const char *sql;
};

// Sorted as the drop-down shows them.
const Operador kOperadores[] = {
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "CONTENDO"), "LIKE"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "DENTRO"), "IN"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "DIFERENTE"), "<>"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "ENTRE"), "BETWEEN"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "FINALIZADO"), "LIKE"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "IGUAL"), "="},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "INICIADO"), "LIKE"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "MAIOR"), ">"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "MAIOR IGUAL"), ">="},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "MENOR"), "<"},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "MENOR IGUAL"), "<="},
    {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "NULO"), "IS NULL"},
};
// montar() compares with its own "E" and "OU" when it picks AND or OR, so a new connector has to
// be added there as well.
const char *const kConectores[] = {QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "E"),
                                    QT_TRANSLATE_NOOP("zorla::TF_FiltroGlobal2Sql", "OU")};

// Reads day/month/year with one or two digits for day and month and exactly four for the year. The
// pattern fixes the shape and QDate the calendar: 5/3/2024 is read, 5/3/24 fails the pattern, and
// 31/2/2024 passes it but is no valid date.
std::optional<QDate> lerData(const QString &valor)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    if (!forma.match(valor).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(valor, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

// Translation happens only for display; a word that is not in the table comes back unchanged, so
// an odd or empty cell still shows what it holds.
QString TF_FiltroGlobal2Sql::nomeOperador(const QString &operador)
{
    for (const auto &o : kOperadores)
        if (operador == QLatin1String(o.palavra))
            return QCoreApplication::translate("zorla::TF_FiltroGlobal2Sql", o.palavra);
    return operador;
}

// Works as nomeOperador() does, for the two connectors.
QString TF_FiltroGlobal2Sql::nomeConector(const QString &conector)
{
    for (const char *c : kConectores)
        if (conector == QLatin1String(c))
            return QCoreApplication::translate("zorla::TF_FiltroGlobal2Sql", c);
    return conector;
}

// Gives the untranslated words, since these are what the rows store and operadorSql() looks up;
// nomeOperador() supplies the text to show.
QStringList TF_FiltroGlobal2Sql::operadores()
{
    QStringList l;
    for (const auto &o : kOperadores)
        l << QString::fromLatin1(o.palavra);
    return l;
}

// Surrounding blanks are ignored but letter case counts. montar() takes the empty result as an
// invalid criterion.
QString TF_FiltroGlobal2Sql::operadorSql(const QString &palavra)
{
    const QString p = palavra.trimmed();
    for (const auto &o : kOperadores)
        if (p == QLatin1String(o.palavra))
            return QString::fromLatin1(o.sql);
    return QString();
}

// The only way a typed value becomes SQL text, apart from the LIKE patterns of text columns, which
// montar() builds itself. A nullopt with dataInvalida still false means a bad number, so the
// caller can choose between the two messages.
std::optional<QString> TF_FiltroGlobal2Sql::literal(const QString &valor, TipoColuna tipo,
                                                   bool *dataInvalida)
{
    // Cleared first, so a flag left over from an earlier value cannot be taken for this one; the
    // pointer may be null.
    if (dataInvalida)
        *dataInvalida = false;
    switch (tipo) {
    case TipoColuna::Texto:
        return TF_PesquisaGlobalSql::literalTexto(valor);
    case TipoColuna::Data: {
        const auto d = lerData(valor.trimmed());
        if (!d) {
            if (dataInvalida)
                *dataInvalida = true;
            return std::nullopt;
        }
        // The date is written from the parsed QDate and not from the typed text, so 5/3/2024 goes
        // out as 05/03/2024 and nothing else the user typed gets into the SQL.
        return QLatin1String("TO_DATE('") + d->toString(QStringLiteral("dd/MM/yyyy"))
               + QLatin1String("', 'DD-MM-YYYY')");
    }
    case TipoColuna::Numero: {
        // Plain decimal numbers only, with either decimal separator (the plant types commas).
        static const QRegularExpression numero(
            QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
        // A sign, digits and one separator at most: 1.234,5 is refused because it has two, and so
        // is an empty value.
        const QString v = valor.trimmed();
        if (!numero.match(v).hasMatch())
            return std::nullopt;
        QString n = v;
        // Brings the accepted forms to one SQL spelling: "12," becomes "12." and then "12", and
        // "-,5" becomes "-.5" and then "-0.5".
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
        if (n.startsWith(QLatin1Char('.')) || n.startsWith(QLatin1String("-."))
            || n.startsWith(QLatin1String("+.")))
            n.insert(n.indexOf(QLatin1Char('.')), QLatin1Char('0'));
        return n;
    }
    }
    return std::nullopt;
}

// Works on copies and touches no dataset. Both the old filter and the ordering are cut off first,
// so applying filters repeatedly replaces the filter part instead of piling it up. With no
// criteria the result is the text without a filter, which is how a filter gets removed.
TF_FiltroGlobal2Sql::Resultado TF_FiltroGlobal2Sql::montar(const QStringList &textoAtual,
                                                           const QList<CriterioFiltro> &criterios,
                                                           const TipoDe &tipoDe)
{
    using S = TF_PesquisaGlobalSql;
    Resultado r;
    QStringList texto = textoAtual;
    // The ordering is cut before the filter marker is looked for; it follows the filter in the
    // text and would otherwise be erased along with it. The last marker line counts.
    const int o = S::ultimaLinhaCom(texto, S::marcadorOrderBy);
    if (o >= 0) {
        r.ordem = texto.mid(o);
        texto.erase(texto.begin() + o, texto.end());
    }
    const int w = S::ultimaLinhaCom(texto, S::marcadorWhere);
    if (w >= 0)
        texto.erase(texto.begin() + w, texto.end());

    // A bad row only sets this flag and the loop goes on, so an unreadable date in a later row is
    // still reported as a date problem, which takes precedence over the general message.
    bool invalido = false;
    for (int i = 0; i < criterios.size(); ++i) {
        const CriterioFiltro &c = criterios.at(i);
        const QString palavra = c.operador.trimmed();
        const QString op = operadorSql(palavra);
        const QString campo = c.campo.trimmed();
        // An empty tipoDe counts as a query without columns, which makes each row invalid.
        const std::optional<Coluna> coluna = tipoDe ? tipoDe(campo) : std::nullopt;

        QString conector;
        // The first row has nothing before it to connect to, so its connector is not even checked.
        if (i > 0) {
            const QString k = c.conector.trimmed();
            if (k == QLatin1String("E"))
                conector = QStringLiteral("AND");
            else if (k == QLatin1String("OU"))
                conector = QStringLiteral("OR");
            else
                invalido = true;
        }
        // Without an operator or a column type no literal can be formed, so the row adds no line.
        if (op.isEmpty() || !coluna) {
            invalido = true;
            continue;
        }
        const TipoColuna *tipo = &coluna->tipo;

        // Lets the branches below join literals as plain strings. A bad number sets invalido and
        // yields an empty string, while a bad date leaves the whole build at once through the
        // throw, caught below.
        auto lit = [&](const QString &valor) -> QString {
            bool dataRuim = false;
            const auto l = literal(valor, *tipo, &dataRuim);
            if (dataRuim)
                throw Resultado::Situacao::DataInvalida;
            if (!l) {
                invalido = true;
                return QString();
            }
            return *l;
        };

        const QString v1 = c.valor1.trimmed();
        QString parteValor;
        try {
            if (palavra == QLatin1String("NULO")) {
                // no value part
            } else if (palavra == QLatin1String("ENTRE")) {
                // Both bounds pass through the same literal rules, so on a number column 1 and 2,5
                // give "1 AND 2.5".
                parteValor = lit(v1) + QLatin1String(" AND ") + lit(c.valor2.trimmed());
            } else if (palavra == QLatin1String("DENTRO")) {
                QStringList itens;
                // A comma always separates items here, so decimals need a point: "1.5, 2" on a
                // number column gives (1.5, 2), while "1,5" gives (1, 5).
                for (const QString &item : v1.split(QLatin1Char(',')))
                    itens << lit(item.trimmed());
                parteValor = QLatin1Char('(') + itens.join(QLatin1String(", ")) + QLatin1Char(')');
            } else if (op == QLatin1String("LIKE")) {
                // Typed wildcards are escaped before the operator's own % signs are added, so only
                // the added ones act as wildcards: abc becomes abc% for INICIADO, %abc for
                // FINALIZADO and %abc% for CONTENDO.
                const QString e = S::escaparLike(v1);
                const QString comSinais = palavra == QLatin1String("INICIADO")
                                              ? e + QLatin1Char('%')
                                          : palavra == QLatin1String("FINALIZADO")
                                              ? QLatin1Char('%') + e
                                              : QLatin1Char('%') + e + QLatin1Char('%');
                // Only a text column takes the wildcards; for other types the value must fit the
                // column, and LIKE on it then fails the trial run like any mistyped criterion.
                parteValor = *tipo == TipoColuna::Texto ? S::literalTexto(comSinais) : lit(v1);
            } else {
                parteValor = lit(v1);
            }
        } catch (Resultado::Situacao s) {
            // The half-built text is emptied so that no caller can use it; temCriterios is not
            // reset.
            r.situacao = s;
            r.texto.clear();
            r.ordem.clear();
            return r;
        }

        // The marker goes in with the first usable row. The next call finds this line again and
        // cuts the filter from there on.
        if (!r.temCriterios) {
            texto << S::marcadorWhere << QStringLiteral("WHERE ");
            r.temCriterios = true;
        }
        // Uses the column name from the lookup, not the one typed in the row. A second row joined
        // by "E" starts with AND and the first starts with blanks, so each criterion takes one
        // line.
        texto << conector + QLatin1String("  ") + S::identificador(coluna->nome) + QLatin1Char(' ') + op
                     + QLatin1Char(' ') + parteValor;
    }
    r.texto = texto;
    if (invalido)
        r.situacao = Resultado::Situacao::CriterioInvalido;
    return r;
}

// Without criteria there is no WHERE line to extend, so the added condition has to open one
// itself. The ordering part is left out of the trial.
QStringList TF_FiltroGlobal2Sql::textoTeste(const Resultado &r)
{
    QStringList l = r.texto;
    l << (r.temCriterios ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    return l;
}

// The ordering lines return with their marker, so the next montar() can split the text again.
QStringList TF_FiltroGlobal2Sql::textoFinal(const Resultado &r)
{
    return r.texto + r.ordem;
}

// Keys are lower-case names, so a criterion finds its column in any letter case. A field is taken
// only if the result has a column of the same name at the same index; screen-only fields have no
// column to filter on.
TF_FiltroGlobal2Sql::TipoDe TF_FiltroGlobal2Sql::tiposDe(const DataSet &mainTable)
{
    // The dataset spells its field names in capitals; the text needs the column's own name as the
    // server gave it (unquoted names come back in small letters).
    const auto resultado = mainTable.query().result();
    QHash<QString, Coluna> tipos;
    for (Field *f : mainTable.fields()) {
        // When names repeat, the first column taken keeps the name.
        const QString nome = f->name().toLower();
        if (tipos.contains(nome) || f->isScreenOnly() || !resultado
            || f->index() >= resultado->columnCount()
            || resultado->columnName(f->index()).compare(f->name(), Qt::CaseInsensitive) != 0)
            continue;
        const QString nomeReal = resultado->columnName(f->index());
        switch (f->type()) {
        case QMetaType::QString:
        case QMetaType::QChar:
            tipos.insert(nome, {nomeReal, TipoColuna::Texto});
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            tipos.insert(nome, {nomeReal, TipoColuna::Data});
            break;
        default:
            if (f->isNumeric())
                tipos.insert(nome, {nomeReal, TipoColuna::Numero});
            break;
        }
    }
    // The map is captured by value, so the function stays usable after the dataset is closed, but
    // it describes the columns as they were when it was made.
    return [tipos](const QString &campo) -> std::optional<Coluna> {
        const auto it = tipos.constFind(campo.trimmed().toLower());
        if (it == tipos.constEnd())
            return std::nullopt;
        return *it;
    };
}

TF_FiltroGlobal2Sql::Resultado::Situacao
TF_FiltroGlobal2Sql::aplicar(DataSet &mainTable, const QList<CriterioFiltro> &criterios)
{
    using S = Resultado::Situacao;
    // Built from the list's current text, which may already hold an earlier filter and ordering.
    const Resultado r = montar(mainTable.sql(), criterios, tiposDe(mainTable));
    if (r.situacao == S::DataInvalida) {
        Dialogs::error(QCoreApplication::translate("zorla::TF_FiltroGlobal2Sql", mensagemDataInvalida.toUtf8().constData()));
        return S::DataInvalida;
    }

    bool aceito = r.situacao == S::Montado;
    if (aceito) {
        Connection &conexao = mainTable.connection();
        // The trial uses a separate Query on the same connection, so the list keeps its rows open
        // until the new text has been accepted.
        Query qryTeste(conexao);
        qryTeste.setSql(textoTeste(r));
        // The trial text still holds the list's own parameters, which need the list's values for
        // it to run as the list will.
        for (const QString &nome : qryTeste.paramNames())
            qryTeste.setParam(nome, mainTable.param(nome));
        // A refused trial must not spoil a transaction the session is in.
        const bool emTransacao = conexao.inTransaction();
        if (emTransacao)
            conexao.execute(QStringLiteral("SAVEPOINT qry_teste_filtro"));
        try {
            qryTeste.open();
            qryTeste.close();
            if (emTransacao)
                conexao.execute(QStringLiteral("RELEASE SAVEPOINT qry_teste_filtro"));
        } catch (const DbError &) {
            aceito = false;
            // Undoes only what came after the savepoint, so the session's earlier work in the
            // transaction stays and further statements can run.
            if (emTransacao)
                conexao.execute(QStringLiteral("ROLLBACK TO SAVEPOINT qry_teste_filtro"));
        }
    }
    if (!aceito) {
        Dialogs::error(QCoreApplication::translate("zorla::TF_FiltroGlobal2Sql", mensagemErroCriterio.toUtf8().constData()));
        return S::CriterioInvalido;
    }

    // The parameter values stay with the dataset across the change of text.
    mainTable.close();
    mainTable.setSql(textoFinal(r));
    mainTable.open();
    return S::Montado;
}

} // namespace zorla

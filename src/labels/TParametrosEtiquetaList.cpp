#include "labels/TParametrosEtiquetaList.h"

#include "db/DatabaseRoutines.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "errors/Guard.h"
#include "labels/SaidaImpressora.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TextoValor.h"

#include <QStringList>

namespace zorla {

namespace {

// The ZPL template cut once per print into its literal pieces and the markers the label query's
// columns fill, so every row is one pass over the pieces and no value is ever searched again:
// a value holding "<<", ">>", quotes or control characters lands in the text as it is and cannot
// turn into (or break) another column's marker.
//
// Which markers count: a column's marker is filled when the template holds it in the column's own
// letter case; once it does, copies in any other case are filled too. "<<UNICODE col>>" takes the
// column's hexadecimal UTF-16LE text decoded. Where two markers could start at the same place the
// earlier column wins, and a column's plain marker before its UNICODE one.
class ModeloEtiqueta
{
public:
    ModeloEtiqueta(const QString &modelo, const ResultSet &linhas)
    {
        struct Marcador
        {
            QString texto;
            int coluna;
            bool unicode;
        };
        QList<Marcador> marcadores;
        for (int c = 0; c < linhas.columnCount(); ++c) {
            const QString nome = linhas.columnName(c);
            const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
            const QString unicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
            if (modelo.contains(simples, Qt::CaseSensitive))
                marcadores.append({simples, c, false});
            if (modelo.contains(unicode, Qt::CaseSensitive))
                marcadores.append({unicode, c, true});
        }
        qsizetype inicioLiteral = 0;
        qsizetype i = 0;
        while (!marcadores.isEmpty() && (i = modelo.indexOf(QLatin1String("<<"), i)) >= 0) {
            const Marcador *achado = nullptr;
            for (const Marcador &m : marcadores) {
                if (QStringView(modelo).mid(i).startsWith(m.texto, Qt::CaseInsensitive)) {
                    achado = &m;
                    break;
                }
            }
            if (!achado) {
                ++i;
                continue;
            }
            if (i > inicioLiteral)
                m_pedacos.append({modelo.mid(inicioLiteral, i - inicioLiteral), -1, false});
            m_pedacos.append({QString(), achado->coluna, achado->unicode});
            i += achado->texto.size();
            inicioLiteral = i;
        }
        if (inicioLiteral < modelo.size())
            m_pedacos.append({modelo.mid(inicioLiteral), -1, false});
    }

    QString preencher(const ResultSet &linhas, int linha) const
    {
        QString texto;
        for (const Pedaco &p : m_pedacos) {
            if (p.coluna < 0) {
                texto += p.literal;
                continue;
            }
            const QString valor = textoValor(linhas.value(linha, p.coluna));
            texto += p.unicode ? hexParaTexto(valor) : valor;
        }
        return texto;
    }

private:
    struct Pedaco
    {
        QString literal;
        int coluna = -1; // -1: literal text
        bool unicode = false;
    };
    QList<Pedaco> m_pedacos;
};

Query::ParamType tipoParametro(int tipoDados, bool *ok)
{
    *ok = true;
    switch (tipoDados) {
    case TParametrosEtiqueta::Texto: return Query::ParamType::Text;
    case TParametrosEtiqueta::Inteiro: return Query::ParamType::Integer;
    case TParametrosEtiqueta::Flutuante: return Query::ParamType::Float;
    case TParametrosEtiqueta::DataHora: return Query::ParamType::DateTime;
    default:
        *ok = false;
        return Query::ParamType::Untyped;
    }
}

} // namespace

TParametrosEtiquetaList::TParametrosEtiquetaList(const QString &nomeConexao)
    : m_nomeConexao(nomeConexao)
{
}

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &entrada)
{
    m_entradas.push_back(entrada);
    return Count() - 1;
}

const TParametrosEtiqueta &TParametrosEtiquetaList::Get(int indice) const
{
    return m_entradas.at(size_t(indice));
}

const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    for (const TParametrosEtiqueta &e : m_entradas) {
        if (e.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

bool TParametrosEtiquetaList::Imprimir(const QString &portaImpressora, const QString &sqlSubstituta,
                                       const QString &resolucao, double idLayout)
{
    // 9. One filled template per row, each sent on its own and its use recorded.
    const Preenchidas preenchidas = Preencher(sqlSubstituta, resolucao, idLayout);
    const SessaoEtiqueta sessao(m_nomeConexao);
    const qlonglong idRegistro = qRound64(idLayout);
    for (const QString &etiqueta : preenchidas.etiquetas) {
        SaidaImpressora::EnviarImpressora(etiqueta, portaImpressora);
        auto uso = sessao.usar();
        setarDataUtilizacaoLayout(m_nomeConexao, idRegistro);
    }
    return true;
}

TParametrosEtiquetaList::Preenchidas TParametrosEtiquetaList::Preencher(const QString &sqlSubstituta,
                                                                        const QString &resolucao, double idLayout)
{
    const SessaoEtiqueta sessao(m_nomeConexao);
    Connection &conexao = sessao.conexao();
    const QString id = numeroCurto(idLayout);

    // 1. The station's printer resolution; a station without a row prints at 203 dpi.
    QString codigoResolucao = resolucao;
    if (codigoResolucao.isEmpty()) {
        const QString estacao = obterNomeTerminal();
        auto uso = sessao.usar();
        Query q(conexao);
        // The session's company read in the same statement (obterEmpresaAtual's function).
        q.setSql(QStringLiteral("select /*PRG #8214*/ resolucao_impressora_zebra\n"
                                "  from zorla_pcp.parametro_balanca\n"
                                " where codigo_empresa = coalesce(pkg_zorla.get_empresa(), 0)\n"
                                "   and estacao = :estacao"));
        q.setParam(QStringLiteral("estacao"), estacao, Query::ParamType::Text);
        q.open();
        codigoResolucao = q.eof() ? QStringLiteral("1") : textoValor(q.value(0));
    }

    // 2. The layout, new format only.
    QString sqlLayout;
    QString zpl203, zpl300, zpl600;
    {
        auto uso = sessao.usar();
        Query q(conexao);
        q.setSql(QStringLiteral("SELECT /*PRG #8214*/ L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi,\n"
                                "       L.LAYOUT_ETIQUETA_600dpi\n"
                                "  FROM ZORLA_VEN.LAYOUT_EXP L\n"
                                " WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                                "   AND L.NOVO_LAYOUT = 1"));
        q.setParam(QStringLiteral("ID_LAYOUT_EXP"), idLayout, Query::ParamType::Float);
        q.open();
        if (q.eof())
            throw Falha(QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
        sqlLayout = q.value(0).toString();
        zpl203 = q.value(1).toString();
        zpl300 = q.value(2).toString();
        zpl600 = q.value(3).toString();
    }

    // 3, 4. The columns the print needs must be filled.
    if (sqlLayout.trimmed().isEmpty())
        throw Falha(QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                        .arg(id));
    const auto zplVazio = [&](const char *dpi) {
        return Falha(QStringLiteral("O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.")
                         .arg(QLatin1String(dpi), id));
    };
    if (codigoResolucao == QLatin1String("1") && zpl203.trimmed().isEmpty())
        throw zplVazio("203 dpi");
    if (codigoResolucao == QLatin1String("2") && zpl300.trimmed().isEmpty())
        throw zplVazio("300 dpi");
    if (codigoResolucao == QLatin1String("3") && zpl600.trimmed().isEmpty())
        throw zplVazio("600 dpi");

    // 5. Any other resolution code leaves no template: the rows are read, nothing goes out.
    QString modelo;
    if (codigoResolucao == QLatin1String("1"))
        modelo = zpl203;
    else if (codigoResolucao == QLatin1String("2"))
        modelo = zpl300;
    else if (codigoResolucao == QLatin1String("3"))
        modelo = zpl600;

    // 6-8. The label query and its parameters, every one of them foreseen by the list.
    Query etiquetas(conexao);
    etiquetas.setSql(sqlSubstituta.isEmpty() ? sqlLayout : sqlSubstituta);
    const QStringList parametros = etiquetas.paramNames();
    for (const QString &nome : parametros) {
        if (!GetParam(nome))
            throw Falha(QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na "
                                       "Rotina de Impressão")
                            .arg(nome, id));
    }
    for (const QString &nome : parametros) {
        const TParametrosEtiqueta *entrada = GetParam(nome);
        if (!entrada)
            throw Falha(QStringLiteral("O parâmetro [%1] não foi declarado na lista de parâmetros. Por favor verifique.")
                            .arg(nome));
        bool tipoConhecido = false;
        const Query::ParamType tipo = tipoParametro(entrada->tipoDados, &tipoConhecido);
        try {
            if (!tipoConhecido)
                throw DbError(QStringLiteral("Tipo de dados %1 desconhecido.").arg(entrada->tipoDados));
            etiquetas.setParam(nome, entrada->valor, tipo);
        } catch (const DbError &) {
            throw Falha(QStringLiteral("Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                            .arg(nome, textoValor(entrada->valor))
                            .arg(entrada->tipoDados));
        }
    }

    {
        auto uso = sessao.usar();
        etiquetas.open();
    }
    const auto linhas = etiquetas.result();
    const ModeloEtiqueta preenchimento(modelo, *linhas);
    Preenchidas preenchidas;
    preenchidas.resolucao = codigoResolucao;
    for (int r = 0; r < linhas->rowCount(); ++r)
        preenchidas.etiquetas.append(preenchimento.preencher(*linhas, r));
    return preenchidas;
}

} // namespace zorla

/*
 * Loads the station's scales and antennas and puts each list on the row remembered in the
 * station's INI file. carregar binds company and station, opens both lists, reads the two saved
 * keys and lets posicionar find or create the choice. The current row of m_balancas decides which
 * scale is used, while the text in balanca is what gets saved; escolher moves only the row, so its
 * caller must update and save the text.
 */
#include "ph/sheet/TEscolhaBalanca.h"

#include "db/LeiturasAntecipadas.h"
#include "db/Query.h"

#include "db/Connection.h"
#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"

namespace zorla {

namespace {

// Gives a key one spelling for the file: null becomes empty, the text 007 becomes 7, and a value
// that is not a whole number keeps its own text.
QString chaveDe(const QVariant &v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? QString::number(n) : v.toString();
}

// Moves `lista` to the row whose `campo` equals the remembered key, or, with no key yet, takes
// the first row's key and writes it to the file.
void posicionar(DataSet &lista, const QString &campo, QString &chave, const QString &chaveIni)
{
    lista.first();
    // A remembered key that is not a number skips the search and stays on the first row, just like
    // one that is no longer listed.
    if (!chave.isEmpty()) {
        bool ok = false;
        const qlonglong n = chave.toLongLong(&ok);
        if (ok && !lista.locate(campo, n))
            lista.first();
        return;
    }
    // With an empty list an empty key is written, so the next load again counts as having no
    // choice and takes the first row then available.
    chave = lista.isEmpty() ? QString() : chaveDe(lista.value(campo));
    IniFile ini(TEscolhaBalanca::caminhoArquivo());
    ini.writeString(TEscolhaBalanca::secao(), chaveIni, chave);
    ini.save();
}

} // namespace

TEscolhaBalanca::TEscolhaBalanca(Connection &conexao, QObject *parent)
    : QObject(parent), m_conexao(conexao), m_balancas(conexao, this), m_antenas(conexao, this)
{
    // The left joins keep a station record that has no scale items; its item key becomes 0, and
    // carregar still returns true for it.
    m_balancas.setObjectName(QStringLiteral("Q_Parametro_Balanca"));
    m_balancas.setSql(QStringLiteral(
        "select /*PRG# 8011*/ p.*, b.nome_modelo_balanca, coalesce(b.rotina, 'F') rotina,\n"
        "       coalesce(pbi.id_parametro_balanca_item, 0) id_parametro_balanca_item\n"
        "  from zorla_pcp.parametro_balanca p\n"
        "  left join zorla_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca\n"
        "  left join zorla_pcp.balanca b on b.id_balanca = pbi.id_balanca\n"
        " where p.codigo_empresa = :codigo_empresa and p.estacao = :estacao\n"
        " order by pbi.padrao desc"));
    m_antenas.setObjectName(QStringLiteral("Q_Antena"));
    m_antenas.setSql(QStringLiteral(
        "select /*PRG# 8011*/ a.descricao, pa.id_antena_rfid, pa.padrao\n"
        "  from zorla_pcp.parametro_balanca_rfid pa\n"
        "  join zorla_pcp.antena_rfid a on a.id_antena_rfid = pa.id_antena_rfid\n"
        "  join zorla_pcp.parametro_balanca p on p.id_parametro_balanca = pa.id_parametro_balanca\n"
        " where p.estacao = :nome_estacao and p.codigo_empresa = :codigo_empresa\n"
        " order by pa.padrao desc"));
}

QString TEscolhaBalanca::caminhoArquivo()
{
    return pastaTemporaria() + nomeArquivo();
}

void TEscolhaBalanca::anteciparCarregar(LeiturasAntecipadas &antecipadas, int codigoEmpresa, const QString &estacao) const
{
    // The statement text is taken from the data sets themselves, so the early read and the later
    // open in carregar cannot drift apart.
    antecipadas.ler([&](Query &q) {
        q.setSql(m_antenas.query().sql());
        q.setParam(QStringLiteral("nome_estacao"), estacao);
        q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    });
    antecipadas.ler([&](Query &q) {
        q.setSql(m_balancas.query().sql());
        q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
        q.setParam(QStringLiteral("estacao"), estacao);
    });
}

bool TEscolhaBalanca::carregar(int codigoEmpresa, const QString &estacao)
{
    m_antenas.close();
    // The station's record of the sheet's company only: a station kept for several companies
    // would list each antenna once per company.
    m_antenas.setParam(QStringLiteral("nome_estacao"), estacao);
    m_antenas.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    m_antenas.open();
    m_antenas.first();
    m_balancas.close();
    m_balancas.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    m_balancas.setParam(QStringLiteral("estacao"), estacao);
    m_balancas.open();
    m_balancas.first();

    // Both keys are read before posicionar runs, since that may write the file through an IniFile
    // of its own; this one is never saved.
    const IniFile ini(caminhoArquivo());
    antenaRFID = ini.readString(secao(), QStringLiteral("ANTENARFID"));
    balanca = ini.readString(secao(), QStringLiteral("BALANCA"));

    posicionar(m_antenas, QStringLiteral("ID_ANTENA_RFID"), antenaRFID, QStringLiteral("ANTENARFID"));
    posicionar(m_balancas, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), balanca, QStringLiteral("BALANCA"));
    // Only the scales decide the result: a station without antennas still counts as configured.
    return !m_balancas.isEmpty();
}

qlonglong TEscolhaBalanca::itemAtual() const
{
    if (!m_balancas.isActive() || m_balancas.isEmpty())
        return 0;
    return m_balancas.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toLongLong();
}

bool TEscolhaBalanca::escolher(const QString &chave)
{
    bool ok = false;
    const qlonglong n = chave.toLongLong(&ok);
    return ok && m_balancas.locate(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), n);
}

// Saves the member's text, not the current row's key, so balanca must be set first.
void TEscolhaBalanca::gravarBalanca()
{
    IniFile ini(caminhoArquivo());
    ini.writeString(secao(), QStringLiteral("BALANCA"), balanca);
    ini.save();
}

} // namespace zorla

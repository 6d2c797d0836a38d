#pragma once
// One pH station on the test plant (tests/ph/phsheet_planta.sql), without its window: its own
// database session, the chamber opening as the list would hand it over, the half rows, the
// tendal lines and the weighing loop.

#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TLinhasTendal.h"

#include "db/Connection.h"
#include "db/DataSet.h"

#include "TestDatabase.h"

#include <QFile>
#include <QTest>

namespace zorla::test {

inline void carregarPlanta(const TestDatabase &db)
{
    QFile f(TestDatabase::sourceDir() + QStringLiteral("/tests/ph/phsheet_planta.sql"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    db.exec(QString::fromUtf8(f.readAll()));
}

// Barcode of a half: "R", the 13-digit key, the half and origin 1.
inline QString codigoCarcaca(qlonglong id, int banda, int origem = 1)
{
    return QStringLiteral("R%1%2%3").arg(id, 13, 10, QLatin1Char('0')).arg(banda).arg(origem);
}

// Another station weighed the half (the ERP routine called directly, committed).
inline void pesarPorFora(const TestDatabase &db, qlonglong id, int banda)
{
    db.exec(QStringLiteral(
        "do $$ declare v bigint; begin"
        " select id_hist_abertura_camara_item into v from zorla_pec.historico_abertura_camara_item"
        "  where id_registro_abate = %1 and banda = %2 order by 1 limit 1;"
        " call pkg_quarteio.gera_quarteio_aut_abert_camara(v, 300, 288, 12, %1, %2); end $$").arg(id).arg(banda));
}

// Every half row of the plant, as one fingerprint (a test compares it before and after).
inline QString impressaoItens(const TestDatabase &db)
{
    return db.scalar(QStringLiteral(
        "select md5(string_agg(t::text, ',' order by id_hist_abertura_camara_item))"
        "  from zorla_pec.historico_abertura_camara_item t"));
}

// The chamber opening as the list's dataset holds it: saved at every post.
// idAbertura 0: the plant's first opening.
inline void prepararCabecalho(DataSet &cab, qlonglong idAbertura = 0)
{
    cab.setObjectName(QStringLiteral("MainTable"));
    if (idAbertura == 0) {
        cab.setSql(QStringLiteral("select h.* from zorla_pec.historico_abertura_camara h order by 1 limit 1"));
    } else {
        cab.setSql(QStringLiteral("select h.* from zorla_pec.historico_abertura_camara h"
                                  " where h.id_historico_abertura_camara = :id"));
        cab.setParam(QStringLiteral("id"), idAbertura);
    }
    UpdateSql u;
    u.modifySql = QStringLiteral(
        "update zorla_pec.historico_abertura_camara set data_abertura_camara = :data_abertura_camara,\n"
        "       data_inicio_coleta = :data_inicio_coleta, data_fim_coleta = :data_fim_coleta\n"
        " where id_historico_abertura_camara = :old_id_historico_abertura_camara");
    cab.setUpdateSql(u);
    cab.afterPost = [](DataSet &ds) {
        ds.applyUpdates();
        ds.commitUpdates();
    };
}

struct Estacao
{
    Connection conexao;
    DataSet cabecalho;
    TItensDigitacaoPH itens;
    TLinhasTendal linhas;
    TCapturaPesagem captura;

    Estacao(const QByteArray &conninfo, const QString &nomeConexao, const QString &terminal, qlonglong idAbertura = 0)
        : conexao(nomeConexao), cabecalho(conexao), itens(conexao), linhas(conexao), captura(itens)
    {
        conexao.open(conninfo);
        prepararCabecalho(cabecalho, idAbertura);
        cabecalho.open();
        cabecalho.edit(); // the sheet edits the list's row
        itens.setCabecalho(&cabecalho);
        itens.abrir();
        linhas.abrir(1);
        captura.pesagemVisivel = true;
        captura.nomeTerminal = terminal;
        captura.taraPadrao = 10;
        captura.buscarOPTendalAtiva = [this] {
            const bool ok = linhas.buscarOPTendalAtiva();
            captura.id_tabela_pcp = linhas.idTabelaPcp();
            return ok;
        };
    }

    void ler(const QString &codigo)
    {
        int id = 0, banda = 0;
        captura.identificarCarcaca(codigo, id, banda);
    }
};

} // namespace zorla::test

/*
 * Builds the database surroundings that label tests run in and offers helpers to fill and inspect
 * them. A fixture object loads the plant script through the test database, opens one more raw
 * libpq session and lends it to the module's connection, which sets the company on it. The layout
 * helpers insert through that lent connection, while the usage count goes through the test
 * database object. The free functions below need no fixture: they read back a written file and the
 * recorded dialog messages.
 */
#pragma once
// The label tests' database: a fresh ERP clone with the label plant (etiquetas_planta.sql), the
// module's connection "Data_Base" sharing one session as the host hands it over, the station
// named ETIQUETAS-TESTE and the session's company 1; and helpers that store layouts.

#include "db/Connection.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include "TestDatabase.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <libpq-fe.h>

namespace zorla::test {

// Members are destroyed in reverse order, after the destructor body: the connection goes before
// the database, so the raw session is already closed when the database object is torn down.
struct BaseEtiquetas
{
    TestDatabase db;
    PGconn *raw = nullptr;
    Connection conn{QStringLiteral("Data_Base")};

    BaseEtiquetas()
    {
        QFile f(TestDatabase::sourceDir() + QStringLiteral("/tests/labels/etiquetas_planta.sql"));
        if (f.open(QIODevice::ReadOnly))
            db.exec(QString::fromUtf8(f.readAll()));
        raw = db.openRaw();
        conn.adoptHandle(raw);
        // The company is state of the session, so this has to run on the adopted handle and after
        // adoptHandle.
        conn.execute(QStringLiteral("call pkg_zorla.set_empresa(1)"));
    }
    ~BaseEtiquetas()
    {
        // The connection gives up the handle before PQfinish frees it, otherwise it would still
        // hold a dangling pointer when it is destroyed itself.
        conn.detachHandle();
        PQfinish(raw);
    }

    // The station's name, as obterNomeTerminal reads it (a remote-desktop client name).
    static void definirEstacao(const QByteArray &nome = "etiquetas-teste") { qputenv("ClientName", nome); }
    // The plant's regional settings: decimal comma, day-first dates.
    static void definirRegiao() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // A new-format layout; returns its id.
    qlonglong layoutNovo(const QString &sql, const QString &zpl203, const QString &zpl300 = QString(),
                         const QString &zpl600 = QString(), const QVariant &novoLayout = 1, int ativo = 1)
    {
        Query q(conn);
        // The insert returns the new key as a row, which is why it is opened like a query and not
        // merely executed.
        q.setSql(QStringLiteral(
            "insert into zorla_ven.layout_exp (descricao, sql, ativo, novo_layout, layout_etiqueta,\n"
            "       layout_etiqueta_300dpi, layout_etiqueta_600dpi)\n"
            "values ('LAYOUT NOVO', :sql, :ativo, :novo, :z203, :z300, :z600) returning id_layout_exp"));
        q.setParam(QStringLiteral("sql"), sql, Query::ParamType::Text);
        q.setParam(QStringLiteral("ativo"), ativo, Query::ParamType::Integer);
        // A QVariant lets a caller store null here as well as 0 or 1; the explicit type keeps the
        // parameter typed in that case.
        q.setParam(QStringLiteral("novo"), novoLayout, Query::ParamType::Integer);
        q.setParam(QStringLiteral("z203"), zpl203, Query::ParamType::Text);
        q.setParam(QStringLiteral("z300"), zpl300, Query::ParamType::Text);
        q.setParam(QStringLiteral("z600"), zpl600, Query::ParamType::Text);
        q.open();
        return q.value(0).toLongLong();
    }

    // An old-format layout: records "fixo" flags in order, fields as
    // "record|tipo|formato|tamanho|conteudo|elimina" (formato may be empty).
    qlonglong layoutAntigo(const QString &sql, const QList<int> &registrosFixos, const QStringList &campos,
                           const QVariant &novoLayout = 0, int ativo = 1, const QString &descricao = QStringLiteral("LAYOUT ANTIGO"))
    {
        Query q(conn);
        q.setSql(QStringLiteral("insert into zorla_ven.layout_exp (descricao, sql, ativo, novo_layout)\n"
                                "values (:descricao, :sql, :ativo, :novo) returning id_layout_exp"));
        q.setParam(QStringLiteral("descricao"), descricao, Query::ParamType::Text);
        q.setParam(QStringLiteral("sql"), sql, Query::ParamType::Text);
        q.setParam(QStringLiteral("ativo"), ativo, Query::ParamType::Integer);
        q.setParam(QStringLiteral("novo"), novoLayout, Query::ParamType::Integer);
        q.open();
        const qlonglong id = q.value(0).toLongLong();
        QList<qlonglong> registros;
        // Records are numbered from 1 in list order: flags {1, 0} give record 1 with fixo 1 and
        // record 2 with fixo 0. Their keys are kept in the same order for the fields below.
        for (int i = 0; i < registrosFixos.size(); ++i) {
            Query r(conn);
            r.setSql(QStringLiteral("insert into zorla_ven.layout_exp_registro (id_layout_exp, ordem, fixo)\n"
                                    "values (:id, :ordem, :fixo) returning id_layout_exp_registro"));
            r.setParam(QStringLiteral("id"), id);
            r.setParam(QStringLiteral("ordem"), i + 1);
            r.setParam(QStringLiteral("fixo"), registrosFixos.at(i));
            r.open();
            registros << r.value(0).toLongLong();
        }
        QHash<int, int> ordemCampo;
        for (const QString &c : campos) {
            // The first five parts must be present; only the sixth may be left out and then counts
            // as 0. A conteudo cannot itself contain the bar, since the split would cut it.
            const QStringList p = c.split(QLatin1Char('|'));
            const int registro = p.at(0).toInt();
            Query i(conn);
            i.setSql(QStringLiteral(
                "insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho,\n"
                "       conteudo, nome, elimina_espaco_vazio)\n"
                "values (:reg, :ordem, :tipo, :formato, :tamanho, :conteudo, :nome, :elimina)"));
            // The record number in the field text counts from 1, the key list from 0, so the
            // number must lie between 1 and the count of flags.
            i.setParam(QStringLiteral("reg"), registros.at(registro - 1));
            // Each record has its own counter, starting at 0 on first use: fields for records 1,
            // 2, 1 get ordem 1, 1, 2. The name further down reads the counter after this
            // increment, so ordem and CAMPO number agree.
            i.setParam(QStringLiteral("ordem"), ++ordemCampo[registro]);
            i.setParam(QStringLiteral("tipo"), p.at(1));
            // An empty part is stored as null, not as an empty string.
            i.setParam(QStringLiteral("formato"), p.at(2).isEmpty() ? QVariant() : QVariant(p.at(2)),
                       Query::ParamType::Text);
            i.setParam(QStringLiteral("tamanho"), p.at(3).toInt());
            i.setParam(QStringLiteral("conteudo"), p.at(4).isEmpty() ? QVariant() : QVariant(p.at(4)),
                       Query::ParamType::Text);
            i.setParam(QStringLiteral("nome"), QStringLiteral("CAMPO%1").arg(ordemCampo[registro]));
            i.setParam(QStringLiteral("elimina"), p.value(5, QStringLiteral("0")).toInt());
            i.exec();
        }
        return id;
    }

    int usosLayout(qlonglong id) const
    {
        return db.scalar(QStringLiteral("select count(*) from public.uso_layout where id_layout_exp = %1").arg(id)).toInt();
    }
};

// What a file target holds; empty when it cannot be read.
inline QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Floor messages recorded by the dialog facade since the last clear.
inline QList<Dialogs::Request> mensagensDoChao()
{
    QList<Dialogs::Request> r;
    for (const Dialogs::Request &m : Dialogs::shown())
        if (m.kind == Dialogs::Kind::FloorMessage)
            r << m;
    return r;
}

} // namespace zorla::test

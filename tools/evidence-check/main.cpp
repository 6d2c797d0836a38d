// evidence-check: walks the chain of weighing evidence of one station (or of every station) in the
// ERP database and reports, per station, "ok N entries" or the first broken link: an edited entry,
// a deleted one, or one out of order. Every hash is recomputed here with Qt's SHA-256 over the
// serialisation documented in erp/README.md, from the stored columns alone: the check never asks
// the server that keeps the chain to hash anything, so a server function replaced to hand the
// stored hashes back hides no edit. Exit status 0 when every chain checked is whole, 1 when one
// is broken, 2 when the database cannot be read.
//
//   evidence-check [--db CONNINFO] [STATION...]
//
// CONNINFO is a libpq connection string; without it the PG* variables of the environment apply
// (`eval "$(erp/db env)"` and PGDATABASE=erp_demo for the demo plant).
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "ph/evidence/TCadeiaEvidencia.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace zorla;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QByteArray conninfo;
    QStringList estacoes;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--db") && i + 1 < args.size()) {
            conninfo = args.at(++i).toUtf8();
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::printf("usage: evidence-check [--db CONNINFO] [STATION...]\n");
            return 0;
        } else {
            estacoes << a;
        }
    }
    try {
        Connection conexao(QStringLiteral("evidence-check"));
        conexao.open(conninfo);
        if (estacoes.isEmpty()) {
            Query q(conexao);
            q.setSql(QStringLiteral("select distinct nome_terminal from zorla_pcp.evidencia_pesagem order by 1"));
            q.open();
            for (; !q.eof(); q.next())
                estacoes << q.value(0).toString();
            if (estacoes.isEmpty()) {
                std::printf("no weighing evidence stored\n");
                return 0;
            }
        }
        int quebradas = 0;
        for (const QString &estacao : estacoes) {
            const TCadeiaEvidencia::Resultado r = TCadeiaEvidencia::verificar(conexao, estacao);
            if (r.integra()) {
                std::printf("%s: ok %d entries\n", qPrintable(estacao), r.entradas);
            } else {
                ++quebradas;
                std::printf("%s: BROKEN at entry %lld: %s\n", qPrintable(estacao), r.sequencia,
                            r.mensagem.toLocal8Bit().constData());
            }
        }
        return quebradas == 0 ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "evidence-check: %s\n", e.message().toLocal8Bit().constData());
        return 2;
    }
}

#pragma once

#include <QByteArray>
#include <QString>

namespace zorla {

class Connection;
class Query;

// An old-format carcass label printed by the pH sheet itself, without a label job: the layout's
// fields over the label query with the sheet's reduced builder (every field padded), the rows in
// line mode, all copies in one open-write-close of the printer target. "TSPRN" is the printer's
// text device; any other target is a port of the station's device map or a path, written in the
// station's ANSI code page. Runs on the caller's thread and takes no label lock.
class ImpressaoDiretaCarcaca
{
public:
    // `dados` is the label query (unfiltered), open with its parameters: its columns type the
    // fields, and its parameters are the outer query's. The layout's use is recorded whatever
    // the print came to. A target that cannot be opened, written or closed, or a layout that
    // cannot be built, is thrown (Falha or DbError) after the output was closed. Returns the bytes
    // written; `etiquetas` (when given) gets the labels written, one per row of the outer query
    // and copy.
    static QByteArray imprimir(Connection &conexao, double idLayout, int copias, const QString &sqlFiltrado,
                               const Query &dados, const QString &porta, int *etiquetas = nullptr);

    // The outer query of the layout's fields over the filtered label query.
    static QString montarConsulta(Connection &conexao, double idLayout, const QString &sqlFiltrado, const Query &dados);
};

} // namespace zorla

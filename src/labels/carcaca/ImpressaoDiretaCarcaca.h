#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorla {

class Connection;
class Query;

// An old-format carcass label printed by the pH sheet itself, without a label job: the layout's
// fields over the label query with the sheet's reduced builder (every field padded), the rows in
// line mode, all copies in one open-write-close of the printer target. "TSPRN" is the printer's
// text device; any other target is a port of the station's device map or a path, written in the
// station's ANSI code page. Takes no label lock.
//
// Reading the lines and sending them are two steps, so a caller's transaction never stays open
// while a printer is written to: the lines are read inside it (preparar), sent once it has ended
// (enviar). The send waits for a printer that stops taking data for the port's time limit only.
class ImpressaoDiretaCarcaca
{
public:
    // One half's labels, read and not yet sent.
    struct Pendente
    {
        QString porta;
        QByteArray bytes; // every copy, as the target gets them
        int etiquetas = 0; // labels, one per row of the outer query and copy
    };

    // `dados` is the label query (unfiltered), open with its parameters: its columns type the
    // fields, and its parameters are the outer query's. The layout's use is recorded whatever
    // the reading came to. A layout that cannot be built is thrown (Falha or DbError).
    static Pendente preparar(Connection &conexao, double idLayout, int copias, const QString &sqlFiltrado,
                             const Query &dados, const QString &porta);
    // Sends every copy in one open-write-close. A target that cannot be opened, written or closed
    // is thrown as Falha, one that does not take the data within the port's time limit as
    // PortaParada, with the operator's message (and logged); nothing of it counts as printed.
    static void enviar(const Pendente &impressao);

    // Both at once (no transaction of the caller's spans the send when it has none open). Returns
    // the bytes written; `etiquetas` (when given) gets the labels written.
    static QByteArray imprimir(Connection &conexao, double idLayout, int copias, const QString &sqlFiltrado,
                               const Query &dados, const QString &porta, int *etiquetas = nullptr);

    // The outer query of the layout's fields over the filtered label query.
    static QString montarConsulta(Connection &conexao, double idLayout, const QString &sqlFiltrado, const Query &dados);
};

} // namespace zorla

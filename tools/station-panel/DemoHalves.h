#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorla {

// Carcass half barcodes of the demo plant, for the panel's reader drop-down.
class DemoHalves
{
public:
    // "R", the 13-digit slaughter record key, the half (1 or 2) and the origin (1: hind quarter).
    static QString codigo(qlonglong idRegistroAbate, int banda, int origem = 1);

    // Up to `maximo` barcodes: halves of the chamber openings still waiting for their pH first
    // (latest opening first); before the station has asked the ERP for any opening, the halves of
    // the last slaughter day. Empty with `erro` set when the database cannot be read.
    static QStringList codigos(const QByteArray &conninfo, int maximo, QString *erro = nullptr);
};

} // namespace zorla

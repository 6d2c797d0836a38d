#pragma once

#include <QLoggingCategory>

// One category per subsystem, so IT can filter the station's log (QT_LOGGING_RULES or the
// journal's field QT_CATEGORY) by what failed. Messages never carry a password or a connection
// string that holds one.
Q_DECLARE_LOGGING_CATEGORY(logDb)        // "zorla.db": statements refused, session lost and restored
Q_DECLARE_LOGGING_CATEGORY(logSession)   // "zorla.session": host hand-over, reconnects, module load/exit
Q_DECLARE_LOGGING_CATEGORY(logDevices)   // "zorla.devices": scales, reader, pH meter, RFID, signal light
Q_DECLARE_LOGGING_CATEGORY(logLabels)    // "zorla.labels": label layouts, label jobs
Q_DECLARE_LOGGING_CATEGORY(logPrinters)  // "zorla.printers": ports, spooler queues, printer status
Q_DECLARE_LOGGING_CATEGORY(logScreens)   // "zorla.screens": every failure shown to an operator
Q_DECLARE_LOGGING_CATEGORY(logReports)   // "zorla.reports": printouts, previews, exports

#include "log/Log.h"

Q_LOGGING_CATEGORY(logDb, "zorla.db")
Q_LOGGING_CATEGORY(logSession, "zorla.session")
Q_LOGGING_CATEGORY(logDevices, "zorla.devices")
Q_LOGGING_CATEGORY(logLabels, "zorla.labels")
Q_LOGGING_CATEGORY(logPrinters, "zorla.printers")
Q_LOGGING_CATEGORY(logScreens, "zorla.screens")
Q_LOGGING_CATEGORY(logReports, "zorla.reports")

#pragma once

#include <QString>

namespace zorla {

// The station's device map: which device file stands behind a port name stored in the ERP
// ("COM3", "LPT1", "PRN"). Entries live in the section [DeviceMap] of "DEVICEMAP.INI" in the
// working folder (pastaTemporaria), one "NAME=/dev/..." line each; the device simulators write
// their pseudo-terminals there. Without an entry: COMn is /dev/ttyS{n-1}, LPTn /dev/usb/lp{n-1},
// PRN is LPT1; an absolute path is used as it is; any other name is left to the serial library
// (which looks it up under /dev).
class DeviceMap
{
public:
    static QString arquivo();
    static QString secao() { return QStringLiteral("DeviceMap"); }

    static QString resolver(const QString &nome);
    // Adds or replaces an entry (under a lock file: several simulators may start together).
    static bool registrar(const QString &nome, const QString &caminho);
    static bool remover(const QString &nome);
};

} // namespace zorla

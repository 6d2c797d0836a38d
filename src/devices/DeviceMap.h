#pragma once

#include <QString>
#include <QStringList>

namespace zorla {

// The station's device map: which device file stands behind a port name stored in the ERP
// ("COM3", "LPT1", "PRN"). Entries live in the section [DeviceMap] of "DEVICEMAP.INI" in the
// working folder (pastaTemporaria), one "NAME=/dev/..." line each; the device simulators write
// their pseudo-terminals there. Without an entry: COMn is /dev/ttyS{n-1}, LPTn /dev/usb/lp{n-1},
// PRN is LPT1; an absolute path is used as it is; any other name is left to the serial library
// (which looks it up under /dev).
// USB serial adapters (ttyUSB*, ttyACM*), most of the floor's hardware, get no fixed name: the
// scale search finds them and gives the one that answered a port name of its own in the map,
// pointing at its stable path under serial/by-id, so the name the ERP stores keeps leading to
// the same adapter after a restart, whatever tty number the system gives it then.
class DeviceMap
{
public:
    static QString arquivo();
    static QString secao() { return QStringLiteral("DeviceMap"); }

    static QString resolver(const QString &nome);
    // Adds or replaces an entry (under a lock file: several simulators may start together).
    static bool registrar(const QString &nome, const QString &caminho);
    static bool remover(const QString &nome);

    // The folder the adapters appear in: $ZORLA_DEV_DIR when set (tests point it at a folder of
    // links to pseudo-terminals), else /dev.
    static QString pastaDispositivos();
    // The USB serial adapters present now, each once, by its stable path (the serial/by-id link
    // that leads to it, else its tty path): by-id links first, then ttyUSB* and ttyACM* that no
    // link names, in name order (ttyUSB2 before ttyUSB10).
    static QStringList adaptadoresSeriais();
    // The port name standing for `caminho` in the map: the first entry holding that very path,
    // else a new entry "COMn" (n from 21 up: beyond the numbered names the search
    // probes, so an onboard port is never hidden) pointing at `caminho`. Empty when the map
    // cannot be written.
    static QString nomeParaDispositivo(const QString &caminho);
    // Same device: both names lead (through links) to one existing file.
    static bool mesmoDispositivo(const QString &caminhoA, const QString &caminhoB);
};

} // namespace zorla

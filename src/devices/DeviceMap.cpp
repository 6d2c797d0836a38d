/*
 * Turns stored port names into device paths and maintains the INI file that holds the mapping.
 * Nothing is cached: resolver loads the file afresh for a name it has to look up, so it sees
 * entries other processes have saved. It takes no lock, as save() replaces the file in one step,
 * whereas alterar and nomeParaDispositivo hold a lock file from before the load until after the
 * save.
 */
#include "devices/DeviceMap.h"

#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>

namespace zorla {

QString DeviceMap::arquivo()
{
    return pastaTemporaria() + QStringLiteral("DEVICEMAP.INI");
}

QString DeviceMap::resolver(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return n;
    const IniFile ini(arquivo());
    // An entry wins over the built-in rules below and is not resolved again: COM5 mapped to "COM3"
    // gives the text "COM3", not /dev/ttyS2.
    const QString mapeado = ini.readString(secao(), n).trimmed();
    if (!mapeado.isEmpty())
        return mapeado;
    // Goes through the map once more, so an entry for LPT1 also applies to PRN.
    if (n.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0)
        return resolver(QStringLiteral("LPT1"));

    static const QRegularExpression padrao(QStringLiteral("^(COM|LPT)([0-9]{1,3})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = padrao.match(n);
    if (m.hasMatch()) {
        // COM3 gives /dev/ttyS2. COM0 fits the pattern but has no device number below it, so it
        // falls through and is returned unchanged, as is COM1000.
        const int numero = m.captured(2).toInt();
        if (numero >= 1) {
            if (m.captured(1).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
            return QStringLiteral("/dev/usb/lp%1").arg(numero - 1);
        }
    }
    return n;
}

namespace {

// A null caminho means remove the entry.
bool alterar(const QString &nome, const QString *caminho)
{
    const QString arq = DeviceMap::arquivo();
    QLockFile trava(arq + QStringLiteral(".lock"));
    trava.setStaleLockTime(5000);
    // Taken before the file is read, because save() rewrites all of it: two processes starting
    // from the same old content would lose one of their entries. Gives up after five seconds.
    if (!trava.tryLock(5000))
        return false;
    IniFile ini(arq);
    if (caminho)
        ini.writeString(DeviceMap::secao(), nome.trimmed().toUpper(), *caminho);
    else
        ini.deleteKey(DeviceMap::secao(), nome.trimmed());
    return ini.save();
}

} // namespace

bool DeviceMap::registrar(const QString &nome, const QString &caminho)
{
    return alterar(nome, &caminho);
}

bool DeviceMap::remover(const QString &nome)
{
    return alterar(nome, nullptr);
}

QString DeviceMap::pastaDispositivos()
{
    const QString env = qEnvironmentVariable("ZORLA_DEV_DIR").trimmed();
    return QDir::cleanPath(env.isEmpty() ? QStringLiteral("/dev") : env);
}

bool DeviceMap::mesmoDispositivo(const QString &caminhoA, const QString &caminhoB)
{
    const QString a = QFileInfo(caminhoA).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so without the first test two missing devices
    // would count as the same one.
    return !a.isEmpty() && a == QFileInfo(caminhoB).canonicalFilePath();
}

namespace {

// Device files and links (dangling ones too: an adapter pulled out leaves nothing to probe, and
// canonicalFilePath drops them below).
QStringList entradas(const QString &pasta, const QStringList &filtros)
{
    QStringList r;
    const QDir dir(pasta);
    for (const QString &n : dir.entryList(filtros, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        r << dir.filePath(n);
    QCollator ordem;
    ordem.setNumericMode(true);
    std::sort(r.begin(), r.end(), [&](const QString &a, const QString &b) { return ordem.compare(a, b) < 0; });
    return r;
}

} // namespace

QStringList DeviceMap::adaptadoresSeriais()
{
    const QString raiz = pastaDispositivos();
    QStringList r;
    QStringList canonicos;
    // The first path to reach a device is the one kept, so the by-id links have to be offered
    // before the tty names. A link to ttyUSB0 records that file, and ttyUSB0 itself is then
    // skipped.
    auto incluir = [&](const QString &caminho) {
        const QString c = QFileInfo(caminho).canonicalFilePath();
        if (c.isEmpty() || canonicos.contains(c))
            return;
        canonicos << c;
        r << caminho;
    };
    for (const QString &link : entradas(raiz + QStringLiteral("/serial/by-id"), {}))
        incluir(link);
    for (const QString &tty : entradas(raiz, {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}))
        incluir(tty);
    return r;
}

QString DeviceMap::nomeParaDispositivo(const QString &caminho)
{
    const QString arq = arquivo();
    QLockFile trava(arq + QStringLiteral(".lock"));
    trava.setStaleLockTime(5000);
    if (!trava.tryLock(5000))
        return QString();
    IniFile ini(arq);
    const QStringList chaves = ini.keys(secao());
    for (const QString &k : chaves) {
        const QString destino = ini.readString(secao(), k).trimmed();
        // Compares the text alone, so a tty path and the by-id link leading to it count as
        // different entries.
        if (destino == caminho)
            return k.trimmed().toUpper();
    }
    // Takes the lowest free number: with COM21 and COM23 present, the new entry is COM22. The lock
    // held since the load keeps another process from choosing the same one.
    int n = 21;
    while (ini.valueExists(secao(), QStringLiteral("COM%1").arg(n)))
        ++n;
    const QString nome = QStringLiteral("COM%1").arg(n);
    ini.writeString(secao(), nome, caminho);
    return ini.save() ? nome : QString();
}

} // namespace zorla

#include "devices/DeviceMap.h"

#include "devices/IniFile.h"
#include "devices/PortasEstacao.h"

#include <QLockFile>
#include <QRegularExpression>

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
    const QString mapeado = ini.readString(secao(), n).trimmed();
    if (!mapeado.isEmpty())
        return mapeado;
    if (n.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0)
        return resolver(QStringLiteral("LPT1"));

    static const QRegularExpression padrao(QStringLiteral("^(COM|LPT)([0-9]{1,3})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = padrao.match(n);
    if (m.hasMatch()) {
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

bool alterar(const QString &nome, const QString *caminho)
{
    const QString arq = DeviceMap::arquivo();
    QLockFile trava(arq + QStringLiteral(".lock"));
    trava.setStaleLockTime(5000);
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

} // namespace zorla

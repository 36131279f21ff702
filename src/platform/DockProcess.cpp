#include "DockProcess.h"

#include "AtomicFile.h"
#include "MacRoot.h"

#include <limits>

QString DockProcess::identifierPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/launchd/com.apple.Dock.agent.pid"));
}

std::optional<qint32> DockProcess::processIdentifier()
{
    Result<QByteArray> bytes = AtomicFile::read(identifierPath(), 64);
    if (!bytes)
        return std::nullopt;
    const QByteArray text = bytes->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

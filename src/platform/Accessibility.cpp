#include "Accessibility.h"

#include "AtomicFile.h"
#include "DockProcess.h"
#include "MacRoot.h"
#include "Numbers.h"
#include "PropertyList.h"

#include <QDir>
#include <limits>

namespace {

constexpr qint64 trustFileLimit = 64 * 1024;

const QString trustedKey = QStringLiteral("trusted");
const QString promptCountKey = QStringLiteral("promptCount");

// The trust dictionary; an empty map for a missing file, nothing for one that cannot be read.
std::optional<QVariantMap> readTrust()
{
    Result<QByteArray> bytes = AtomicFile::read(Accessibility::trustPath(), trustFileLimit);
    if (!bytes)
        return bytes.error().code == FileError::Code::ReadNoSuchFile ? std::optional<QVariantMap>(QVariantMap())
                                                                     : std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

bool trusted(const std::optional<QVariantMap>& trust)
{
    if (!trust)
        return false;
    const QVariant value = trust->value(trustedKey);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

QString Accessibility::directory()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/accessibility"));
}

QString Accessibility::trustPath()
{
    return directory() + QStringLiteral("/trust.plist");
}

QString Accessibility::dockTreePath()
{
    return directory() + QStringLiteral("/dock-tree.plist");
}

bool Accessibility::isProcessTrusted()
{
    return trusted(readTrust());
}

bool Accessibility::isProcessTrustedWithPrompt()
{
    std::optional<QVariantMap> trust = readTrust();
    if (trusted(trust))
        return true;
    // A file that cannot be read is left as it is.
    if (!trust)
        return false;
    const std::optional<double> shown = PropertyList::number(trust->value(promptCountKey));
    const qlonglong count = shown ? Numbers::clampedInteger(*shown, 0, std::numeric_limits<qint32>::max() - 1) : 0;
    trust->insert(promptCountKey, count + 1);
    const std::optional<QByteArray> xml = PropertyList::toXml(*trust);
    if (xml && QDir().mkpath(directory()))
        AtomicFile::write(trustPath(), *xml);
    return false;
}

std::optional<QString> Accessibility::treePath(qint32 processIdentifier)
{
    const std::optional<qint32> dock = DockProcess::processIdentifier();
    if (!dock || *dock != processIdentifier)
        return std::nullopt;
    return dockTreePath();
}

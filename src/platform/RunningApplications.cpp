/*
 * Keeps the list of running applications in a property-list file. listed() reads the file
 * leniently, list() adds the Dock when no entry names it, and write() replaces the content.
 * Nothing is cached, so each call goes back to the file.
 */
#include "RunningApplications.h"

#include "AtomicFile.h"
#include "DockProcess.h"
#include "MacRoot.h"
#include "Numbers.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Indexed by ActivationPolicy's numeric value in write(), so the order must follow the enum:
// accessory is 1 and selects "accessory".
const QString policyNames[] = {QStringLiteral("regular"), QStringLiteral("accessory"), QStringLiteral("prohibited")};

// Demands a real string; a number is not converted, and a missing key gives nothing.
std::optional<QString> stringEntry(const QVariantMap& entry, const QString& key)
{
    const QVariant value = entry.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QString RunningApplications::listPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/running-applications.plist"));
}

QList<RunningApplications::Application> RunningApplications::list()
{
    QList<Application> applications = listed();
    // An entry without an identifier never matches, while a Dock entry marked terminated does and
    // keeps the running one from being added.
    const bool listsDock = std::any_of(applications.cbegin(), applications.cend(), [](const Application& app) {
        return app.bundleIdentifier == QStringLiteral("com.apple.dock");
    });
    if (!listsDock) {
        if (const std::optional<qint32> pid = DockProcess::processIdentifier()) {
            applications.append({QStringLiteral("com.apple.dock"),
                                 QStringLiteral("/System/Library/CoreServices/Dock.app"), QStringLiteral("Dock"),
                                 ActivationPolicy::accessory, false, *pid});
        }
    }
    return applications;
}

QList<RunningApplications::Application> RunningApplications::listed()
{
    Result<QByteArray> bytes = AtomicFile::read(listPath(), 4 * 1024 * 1024);
    if (!bytes)
        return {};
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantList)
        return {};
    QList<Application> applications;
    for (const QVariant& item : root->toList()) {
        // A malformed entry is skipped and the others are kept.
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = item.toMap();
        Application app;
        app.bundleIdentifier = stringEntry(entry, QStringLiteral("bundleIdentifier"));
        app.bundlePath = stringEntry(entry, QStringLiteral("bundlePath"));
        app.localizedName = stringEntry(entry, QStringLiteral("localizedName"));
        const std::optional<QString> policy = stringEntry(entry, QStringLiteral("activationPolicy"));
        // A missing or unknown policy matches neither name and leaves the default, regular.
        if (policy == policyNames[1])
            app.activationPolicy = ActivationPolicy::accessory;
        else if (policy == policyNames[2])
            app.activationPolicy = ActivationPolicy::prohibited;
        app.terminated = entry.value(QStringLiteral("terminated")).toBool();
        // Without a number the identifier stays 0; otherwise 0 and 4194304 are passed as the
        // bounds for it.
        if (const std::optional<double> pid = PropertyList::number(entry.value(QStringLiteral("processIdentifier"))))
            app.processIdentifier = Numbers::clampedInteger(*pid, 0, 4194304);
        applications.append(app);
    }
    return applications;
}

// Pass entries from listed() when changing the file: those from list() may include the added Dock,
// which would then be stored and stop list() from asking DockProcess.
bool RunningApplications::write(const QList<Application>& applications)
{
    QVariantList list;
    for (const Application& app : applications) {
        QVariantMap entry;
        // Absent optionals leave their key out, and listed() reads a missing key back as absent.
        if (app.bundleIdentifier)
            entry.insert(QStringLiteral("bundleIdentifier"), *app.bundleIdentifier);
        if (app.bundlePath)
            entry.insert(QStringLiteral("bundlePath"), *app.bundlePath);
        if (app.localizedName)
            entry.insert(QStringLiteral("localizedName"), *app.localizedName);
        entry.insert(QStringLiteral("activationPolicy"), policyNames[static_cast<int>(app.activationPolicy)]);
        entry.insert(QStringLiteral("terminated"), app.terminated);
        entry.insert(QStringLiteral("processIdentifier"), app.processIdentifier);
        list.append(entry);
    }
    const std::optional<QByteArray> xml = PropertyList::toXml(list);
    // The folder is created first because it may not exist before the first write.
    if (!xml || !QDir().mkpath(QFileInfo(listPath()).absolutePath()))
        return false;
    return AtomicFile::write(listPath(), *xml).ok();
}

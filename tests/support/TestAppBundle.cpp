/*
 * Lays out an application bundle in a temporary folder and adds login item helpers, either as a
 * bare Info.plist or with a script that really runs. The folder member is declared before the
 * environment variable, whose value is built from the folder's path; swapping them would read the
 * path too early. The registry function is separate from the bundle and writes where AppService
 * looks for its records.
 */
#include "TestAppBundle.h"

#include "Scripts.h"
#include "platform/AppService.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Creates missing parent folders and replaces earlier content.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

TestAppBundle::TestAppBundle()
{
    QDir().mkpath(path() + QStringLiteral("/Contents"));
}

void TestAppBundle::addLoginItem(const QString& bundleName, const QString& bundleIdentifier) const
{
    const QVariantMap info{{QStringLiteral("CFBundleIdentifier"), bundleIdentifier},
                           {QStringLiteral("CFBundlePackageType"), QStringLiteral("APPL")}};
    // bundleName becomes the folder's name unchanged, so a suffix such as .app has to be part of
    // it.
    writeFile(path() + QStringLiteral("/Contents/Library/LoginItems/") + bundleName +
                  QStringLiteral("/Contents/Info.plist"),
              PropertyList::toXml(info).value());
}

QString TestAppBundle::loginItemPath(const QString& bundleName) const
{
    return path() + QStringLiteral("/Contents/Library/LoginItems/") + bundleName;
}

void TestAppBundle::addLoginItemApp(const QString& bundleName, const QString& bundleIdentifier,
                                    const QString& startedLog) const
{
    // The executable's name has to match the script written to MacOS/widget below.
    const QVariantMap info{{QStringLiteral("CFBundleIdentifier"), bundleIdentifier},
                           {QStringLiteral("CFBundleExecutable"), QStringLiteral("widget")},
                           {QStringLiteral("CFBundlePackageType"), QStringLiteral("APPL")}};
    const QString contents = loginItemPath(bundleName) + QStringLiteral("/Contents");
    writeFile(contents + QStringLiteral("/Info.plist"), PropertyList::toXml(info).value());
    // The trap comes before the log line, so once the line is there a TERM ends the script with
    // status 0. The loop does not look at its own file, so deleting the bundle does not stop it.
    writeScript(contents + QStringLiteral("/MacOS/widget"),
                QStringLiteral("trap 'exit 0' TERM\necho $$ >> '%1'\nwhile :; do sleep 0.05; done\n").arg(startedLog));
}

void writeLoginItemRegistry(const QVariantMap& statuses)
{
    // Keys are bundle identifiers and each gets a record file of its own; records of identifiers
    // not in the map stay as they are.
    for (auto it = statuses.constBegin(); it != statuses.constEnd(); ++it) {
        const QVariantMap record{{QStringLiteral("status"), it.value()}};
        writeFile(AppService::loginItem(it.key()).recordPath(), PropertyList::toXml(record).value());
    }
}

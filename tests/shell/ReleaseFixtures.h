/*
 * Builds release list JSON from the inside out, with asset objects going into a release and
 * releases into a compact byte array, ready to be served as a response body. Separately, a guard
 * object writes a temporary bundle and points an environment variable at it for as long as it
 * lives.
 */
#pragma once

#include "platform/PropertyList.h"
#include "support/EnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

// Release list JSON as the REST interface sends it, and an application bundle whose Info.plist a test chooses.
namespace ReleaseFixtures {

// Only the file name is percent-encoded; the tag goes into the path as it is.
inline QString downloadAddress(const QString& tag, const QString& name)
{
    return QStringLiteral("https://github.com/varnokit/dock-vantrel/releases/download/") + tag + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// The address is a JSON value rather than a string, so a test can also pass null or another type.
inline QJsonObject asset(const QString& name, const QJsonValue& address)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("browser_download_url"), address}};
}

// A release with one accepted asset named after its tag and build.
inline QJsonObject release(const QString& tag, bool prerelease, const QString& body, QJsonArray assets = {})
{
    // An empty array counts as none given, so this function cannot make a release without assets.
    if (assets.isEmpty()) {
        QString version = tag.mid(1);
        version.remove(QStringLiteral("-beta"));
        // A build number counts only at the very start of the body: tag v1.2.0-beta with "Build
        // 45\nNotes" gives Dock.Vantrel.1.2.0.build.45.installer.zip.
        const qsizetype at = body.indexOf(QStringLiteral("Build "));
        const QString build = at == 0 ? body.mid(6).section(QLatin1Char('\n'), 0, 0) : QString();
        const QString name = QStringLiteral("Dock.Vantrel.") + version +
                             (build.isEmpty() ? QString() : QStringLiteral(".build.") + build) +
                             QStringLiteral(".installer.zip");
        assets.append(asset(name, downloadAddress(tag, name)));
    }
    return {{QStringLiteral("tag_name"), tag},
            {QStringLiteral("prerelease"), prerelease},
            {QStringLiteral("body"), body.isNull() ? QJsonValue() : QJsonValue(body)},
            {QStringLiteral("draft"), false},
            {QStringLiteral("assets"), assets}};
}

inline QByteArray list(const QJsonArray& releases)
{
    return QJsonDocument(releases).toJson(QJsonDocument::Compact);
}

// DOCK_VANTREL_BUNDLE names a fresh bundle with the given Info.plist until the object goes away.
class TestBundle
{
public:
    explicit TestBundle(const QVariantMap& info)
    {
        // QFile creates the file but not its folders, so they must exist first.
        QDir().mkpath(m_dir.path() + QStringLiteral("/Contents/Resources"));
        QFile file(m_dir.path() + QStringLiteral("/Contents/Info.plist"));
        if (file.open(QIODevice::WriteOnly))
            file.write(PropertyList::toXml(info).value_or(QByteArray()));
    }
    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

private:
    // Must stay above m_variable, whose initialiser reads the path.
    QTemporaryDir m_dir;
    EnvironmentVariable m_variable{"DOCK_VANTREL_BUNDLE", m_dir.path()};
};

} // namespace ReleaseFixtures

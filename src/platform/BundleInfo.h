#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// A bundle on the stand-in Mac and its Contents/Info.plist, read as an XML property list of at most
// maximumInfoSize bytes.
class BundleInfo
{
public:
    static constexpr qint64 maximumInfoSize = 1024 * 1024;

    // Nothing when the bundle cannot be opened: the path is not a directory.
    static std::optional<BundleInfo> open(const QString& macPath);
    // The same for a bundle at a real path outside the root: the application's own bundle and the helper apps in it.
    static std::optional<BundleInfo> openAtRealPath(const QString& path);

    const QString& path() const { return m_path; }
    // Empty when Info.plist is missing, too large or not a property-list dictionary.
    const QVariantMap& infoDictionary() const { return m_info; }
    // The value under key when it is a non-empty string.
    std::optional<QString> string(const QString& key) const;
    // CFBundleIdentifier.
    std::optional<QString> bundleIdentifier() const { return string(QStringLiteral("CFBundleIdentifier")); }

private:
    BundleInfo(QString path, QVariantMap info) : m_path(std::move(path)), m_info(std::move(info)) {}

    QString m_path;
    QVariantMap m_info;
};

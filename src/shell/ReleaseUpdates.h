#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>
#include <utility>
#include <variant>

// Newer releases read from the release repository's list on the GitHub REST interface. Keeps no state.
class ReleaseUpdates
{
public:
    enum class Channel
    {
        beta = 0,
        stable = 1,
    };

    struct Asset
    {
        QString name;
        std::optional<QUrl> browserDownloadUrl;

        static std::optional<Asset> fromJson(const QJsonValue& value);
    };

    struct Release
    {
        QString tagName;
        bool prerelease = false;
        std::optional<QString> body;
        QList<Asset> assets;

        static std::optional<Release> fromJson(const QJsonValue& value);

        // The version as shown to the user ("1.4.0", "1.4.0 Beta", or the tag when it follows no convention).
        QString version() const;
        std::optional<std::pair<QString, Channel>> releaseVersion() const;
        // From a first body line "Build <n>"; 0 when there is none.
        qint64 buildNumber() const;
        // The first asset that is an installer of this release at its expected address on the download host.
        std::optional<QUrl> downloadURL() const;
        QString notes() const;
    };

    struct Update
    {
        Release release;
        QUrl downloadURL;
    };

    struct Error
    {
        enum class Code
        {
            transport,
            badServerResponse,
            cannotParseResponse,
            decoding,
            badEndpoint,
            cancelled,
        };
        Code code = Code::transport;
        QString detail;
    };

    // What a check found: a newer release, nothing newer, or the reason it failed.
    class Outcome
    {
    public:
        Outcome() = default;
        Outcome(std::optional<Update> update) : m_state(std::move(update)) {}
        Outcome(Error error) : m_state(std::move(error)) {}

        bool ok() const { return std::holds_alternative<std::optional<Update>>(m_state); }
        const std::optional<Update>& update() const { return std::get<std::optional<Update>>(m_state); }
        const Error& error() const { return std::get<Error>(m_state); }

    private:
        std::variant<std::optional<Update>, Error> m_state;
    };

    static QString downloadHost() { return QStringLiteral("github.com"); }
    static QString repositoryOwner() { return QStringLiteral("varnokit"); }
    static QString repositoryName() { return QStringLiteral("dock-vantrel"); }

    // The Info.plist's "DockVantrelReleaseChannel": "beta" is the beta channel, anything else stable.
    static Channel installedChannel();
    static QString displayVersion(Channel channel, const QString& version);

    // The address of the release list. Nothing when the configured address is not HTTPS (plain HTTP only to
    // the loopback address) or carries more than a scheme, host and port.
    static std::optional<QUrl> endpoint();

    // The newest release in the list that ranks above the installed version, channel and build.
    static Outcome newerRelease(const QByteArray& data, const QString& version, qint64 build, Channel channel);

    // Opens the update's address in the browser, only when it is still the release's accepted address.
    static bool openDownload(const Update& update);

    // A whole decimal number with an optional leading sign; nothing for anything else or an overflow.
    static std::optional<qint64> decimalInteger(const QString& text);

private:
    static std::optional<std::array<qint64, 3>> versionParts(const QString& version);
    static bool acceptsDownloadAddress(const QUrl& url, const QString& tagName, const QString& assetName);
};

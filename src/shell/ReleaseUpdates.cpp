/*
 * Turns the JSON of a release list into the one update worth offering, or an error. endpoint()
 * builds the address to fetch, and newerRelease() parses the answer, ranks each usable release by
 * a five-number key and keeps the highest one above the installed key that also has an acceptable
 * installer. openDownload() works out that installer's address again before the browser gets it.
 * The tag, the prerelease flag and the first line of the body together decide a release's rank, so
 * the three must agree with the conventions read here.
 */
#include "ReleaseUpdates.h"

#include "model/AppSettings.h"
#include "model/Json.h"
#include "platform/AppBundle.h"
#include "platform/UrlOpener.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextBoundaryFinder>

namespace {

const QString betaSuffix = QStringLiteral("-beta");

bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// A line of spaces counts as non-empty. Since CR and LF each end a line, the empty piece between
// them is skipped: "\r\nBuild 7\r\n" gives "Build 7". Text made only of line breaks gives an empty
// string.
QString firstNonEmptyLine(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isNewline(text.at(end)))
            ++end;
        if (end > start)
            return text.mid(start, end - start);
        start = end + 1;
    }
    return {};
}

// The first count user-perceived characters.
QString leadingCharacters(const QString& text, int count)
{
    // Cutting at grapheme boundaries keeps a surrogate pair or a letter with its combining accent
    // whole, which a cut by QChar count would not.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (graphemes.toNextBoundary() != -1) {
        if (++seen == count)
            return text.left(graphemes.position());
    }
    return text;
}

bool isLoopback(const QString& host)
{
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<ReleaseUpdates::Asset> ReleaseUpdates::Asset::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    Asset asset;
    asset.name = reader.string("name");
    const std::optional<QString> address = reader.optionalString("browser_download_url");
    if (!reader.ok())
        return std::nullopt;
    // A missing address is allowed and only keeps the asset from being chosen in downloadURL(). An
    // invalid one rejects the asset, hence its release, and hence the whole list in
    // newerRelease().
    if (address) {
        const QUrl url(*address, QUrl::StrictMode);
        if (!url.isValid())
            return std::nullopt;
        asset.browserDownloadUrl = url;
    }
    return asset;
}

std::optional<ReleaseUpdates::Release> ReleaseUpdates::Release::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    Release release;
    release.tagName = reader.string("tag_name");
    release.prerelease = reader.boolean("prerelease");
    release.body = reader.optionalString("body");
    const QJsonValue assets = reader.required("assets");
    if (!reader.ok() || !assets.isArray())
        return std::nullopt;
    for (const QJsonValue& element : assets.toArray()) {
        std::optional<Asset> asset = Asset::fromJson(element);
        if (!asset)
            return std::nullopt;
        release.assets.append(*asset);
    }
    return release;
}

QString ReleaseUpdates::Release::version() const
{
    if (!tagName.startsWith(QLatin1Char('v')))
        return tagName;
    const QString rest = tagName.mid(1);
    if (!prerelease)
        return rest;
    // A prerelease tagged v1.4.0-beta becomes "1.4.0 Beta"; one tagged v1.4.0-rc1 falls through
    // and shows its full tag.
    if (rest.endsWith(betaSuffix))
        return rest.chopped(betaSuffix.size()) + QStringLiteral(" Beta");
    return tagName;
}

std::optional<std::pair<QString, ReleaseUpdates::Channel>> ReleaseUpdates::Release::releaseVersion() const
{
    // The number is returned as text and not checked for three parts; newerRelease() does that
    // check for itself through versionParts().
    if (!tagName.startsWith(QLatin1Char('v')))
        return std::nullopt;
    const QString rest = tagName.mid(1);
    if (!prerelease)
        return std::pair(rest, Channel::stable);
    if (rest.endsWith(betaSuffix))
        return std::pair(rest.chopped(betaSuffix.size()), Channel::beta);
    return std::nullopt;
}

qint64 ReleaseUpdates::Release::buildNumber() const
{
    if (!body)
        return 0;
    const QString line = firstNonEmptyLine(*body);
    const QString prefix = QStringLiteral("Build ");
    if (!line.startsWith(prefix))
        return 0;
    // The rest of the line must be a number and nothing more: "Build 1200" gives 1200, while
    // "Build 1200 final", "Build 0" and "Build -3" all give 0.
    const std::optional<qint64> number = decimalInteger(line.mid(prefix.size()));
    return number && *number >= 1 ? *number : 0;
}

std::optional<QUrl> ReleaseUpdates::Release::downloadURL() const
{
    const qint64 build = buildNumber();
    // The closing dot keeps build 1200 from matching a file of build 12001. With build 0, meaning
    // none was stated, the mark is not required.
    const QString buildMark = QStringLiteral(".build.") + QString::number(build) + QLatin1Char('.');
    for (const Asset& asset : assets) {
        QString name = asset.name.toLower();
        name.replace(QLatin1Char(' '), QLatin1Char('.'));
        if (!name.startsWith(QLatin1String("dock.vantrel.")))
            continue;
        if (!name.endsWith(QLatin1String(".installer.zip")) && !name.endsWith(QLatin1String(".pkg")))
            continue;
        if (build > 0 && !name.contains(buildMark))
            continue;
        // The address is compared with the asset's name as listed, not with the lowercased and
        // dotted copy used for matching.
        if (asset.browserDownloadUrl && acceptsDownloadAddress(*asset.browserDownloadUrl, tagName, asset.name))
            return asset.browserDownloadUrl;
    }
    return std::nullopt;
}

QString ReleaseUpdates::Release::notes() const
{
    const QString trimmed = body.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("See the release page for details.");
    return leadingCharacters(trimmed, 900);
}

ReleaseUpdates::Channel ReleaseUpdates::installedChannel()
{
    const QVariant value = AppBundle::infoDictionary().value(QStringLiteral("DockVantrelReleaseChannel"));
    if (value.typeId() == QMetaType::QString && value.toString() == QLatin1String("beta"))
        return Channel::beta;
    return Channel::stable;
}

QString ReleaseUpdates::displayVersion(Channel channel, const QString& version)
{
    return channel == Channel::beta ? version + QStringLiteral(" Beta") : version;
}

std::optional<QUrl> ReleaseUpdates::endpoint()
{
    const QString configured = AppSettings::releaseListHost();
    QUrl url(configured, QUrl::StrictMode);
    // A lone "/" is accepted as an empty path. Any other path is refused, since setPath() below
    // would silently replace it.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return std::nullopt;
    if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && isLoopback(url.host())))
        return std::nullopt;
    url.setPath(QStringLiteral("/repos/") + repositoryOwner() + QLatin1Char('/') + repositoryName() +
                QStringLiteral("/releases"));
    // One page of 100 is the most GitHub returns at a time, and no further page is requested, so
    // releases beyond it are not considered.
    url.setQuery(QStringLiteral("per_page=100"));
    return url;
}

std::optional<std::array<qint64, 3>> ReleaseUpdates::versionParts(const QString& version)
{
    const QStringList pieces = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (pieces.size() != 3)
        return std::nullopt;
    std::array<qint64, 3> parts{};
    for (int i = 0; i < 3; ++i) {
        const QString& piece = pieces.at(i);
        if (piece.isEmpty())
            return std::nullopt;
        // Digits are checked by hand because toLongLong() also accepts signs and surrounding
        // spaces. "1.4.0" gives {1, 4, 0}; "1.4", "1..0", "1.+4.0" and a part too large for 64
        // bits give nothing.
        for (QChar c : piece) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        bool ok = false;
        parts[static_cast<std::size_t>(i)] = piece.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return parts;
}

std::optional<qint64> ReleaseUpdates::decimalInteger(const QString& text)
{
    qsizetype start = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Catches both empty text and a sign with no digits after it.
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool ReleaseUpdates::acceptsDownloadAddress(const QUrl& url, const QString& tagName, const QString& assetName)
{
    // The port must be absent, so even an explicit :443 is refused.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != downloadHost() || url.port() != -1 ||
        !url.userName().isEmpty() || !url.password().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    // The browser opens the decoded path, so that is the one compared; "." and ".." steps would lead elsewhere.
    const QString path = url.path(QUrl::FullyDecoded);
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral("..")))
        return false;
    const QString expected = QLatin1Char('/') + repositoryOwner() + QLatin1Char('/') + repositoryName() +
                             QStringLiteral("/releases/download/") + tagName + QLatin1Char('/') + assetName;
    return path == expected;
}

ReleaseUpdates::Outcome ReleaseUpdates::newerRelease(const QByteArray& data, const QString& version, qint64 build,
                                                     Channel channel)
{
    const std::optional<std::array<qint64, 3>> installed = versionParts(version);
    if (!installed)
        return Error{Error::Code::cannotParseResponse, QStringLiteral("The installed version is not three numbers.")};
    // Arrays compare from left to right, so version outweighs channel and channel outweighs build.
    // With beta as 0 and stable as 1, stable 1.4.0 build 1200, {1,4,0,1,1200}, ranks above beta
    // 1.4.0 build 1210, {1,4,0,0,1210}.
    std::array<qint64, 5> best = {(*installed)[0], (*installed)[1], (*installed)[2], static_cast<qint64>(channel),
                                  build};

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return Error{Error::Code::decoding, QStringLiteral("The release list is not a JSON array.")};
    QList<Release> releases;
    for (const QJsonValue& element : document.array()) {
        std::optional<Release> release = Release::fromJson(element);
        // One malformed release fails the whole check, unlike a release with an unfamiliar tag,
        // which the loop below merely skips.
        if (!release)
            return Error{Error::Code::decoding, QStringLiteral("A release in the list is malformed.")};
        releases.append(std::move(*release));
    }

    std::optional<Update> result;
    for (const Release& release : releases) {
        if (!release.tagName.startsWith(QLatin1Char('v')))
            continue;
        QString number = release.tagName.mid(1);
        // The same values as Channel, since this is compared with the installed channel in the
        // key.
        qint64 flag = 1;
        if (release.prerelease) {
            // A stable installation is never offered a beta, while a beta installation is offered
            // both kinds.
            if (!number.endsWith(betaSuffix) || channel == Channel::stable)
                continue;
            number.chop(betaSuffix.size());
            flag = 0;
        }
        const std::optional<std::array<qint64, 3>> parts = versionParts(number);
        if (!parts)
            continue;
        const std::array<qint64, 5> key = {(*parts)[0], (*parts)[1], (*parts)[2], flag, release.buildNumber()};
        // Strictly greater, so the installed release itself is no update, and of two releases with
        // equal keys the first in the list stays.
        if (!(best < key))
            continue;
        const std::optional<QUrl> address = release.downloadURL();
        if (!address)
            continue;
        result = Update{release, *address};
        // Raised only once an installer was found, so a higher release without one does not hide a
        // lower one that can be installed.
        best = key;
    }
    return result;
}

bool ReleaseUpdates::openDownload(const Update& update)
{
    // Worked out anew from the release's assets, so an Update whose address differs from that
    // result opens nothing and returns false.
    const std::optional<QUrl> accepted = update.release.downloadURL();
    if (!accepted || *accepted != update.downloadURL)
        return false;
    return UrlOpener::open(*accepted);
}

/*
 * Checks the rules that turn a release list into an offered download, without any network. JSON
 * built by the fixtures goes through ReleaseUpdates::newerRelease() with an installed version,
 * build and channel, and the Outcome holds an error, an update or neither. Further tests take
 * single steps on their own: reading build numbers, versions and notes from a Release, finding the
 * channel and the endpoint, and opening the download. The endpoint and channel tests set up a
 * TestRoot or TestBundle before they call, because those functions read their surroundings and
 * take no arguments.
 */
#include "ReleaseFixtures.h"
#include "model/AppSettings.h"
#include "shell/ReleaseUpdates.h"
#include "support/OpenedUrls.h"
#include "support/TestRoot.h"

#include <QTest>

using namespace ReleaseFixtures;
using Channel = ReleaseUpdates::Channel;
using Code = ReleaseUpdates::Error::Code;

class TestReleaseUpdates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with its rows by the _data suffix, so the two have to be renamed
    // together.
    void selectsTheNewestAcceptedRelease_data();
    void selectsTheNewestAcceptedRelease();
    void checksTheDownloadAddress_data();
    void checksTheDownloadAddress();
    void malformedListsFail_data();
    void malformedListsFail();
    void installedVersionMustBeThreeNumbers_data();
    void installedVersionMustBeThreeNumbers();
    void readsBuildNumbers_data();
    void readsBuildNumbers();
    void derivesVersions_data();
    void derivesVersions();
    void cutsNotes();
    void readsTheChannel();
    void endpointFollowsTheSetting_data();
    void endpointFollowsTheSetting();
    void opensOnlyTheCheckedAddress();
};

void TestReleaseUpdates::selectsTheNewestAcceptedRelease_data()
{
    QTest::addColumn<QByteArray>("releases");
    QTest::addColumn<QString>("version");
    QTest::addColumn<qint64>("build");
    QTest::addColumn<Channel>("channel");
    QTest::addColumn<QString>("expected"); // the offered download address, empty for none

    // A release built without an asset list gets a default asset. The expected addresses show its
    // name: the version without v and -beta, plus the build when the body states one.
    const QString zip140b21 =
        downloadAddress(QStringLiteral("v1.4.0"), QStringLiteral("Dock.Vantrel.1.4.0.build.21.installer.zip"));
    // The versions are equal, so the build decides: 21 from the first line of the body is above
    // the installed 20.
    QTest::addRow("same version with a higher build is offered")
        << list({release(QStringLiteral("v1.4.0"), false, QStringLiteral("Build 21\nFixes"))}) << "1.4.0" << qint64(20)
        << Channel::stable << zip140b21;
    QTest::addRow("same version and build is not offered")
        << list({release(QStringLiteral("v1.4.0"), false, QStringLiteral("Build 20\nFixes"))}) << "1.4.0" << qint64(20)
        << Channel::stable << QString();
    QTest::addRow("beta is ignored by a stable install")
        << list({release(QStringLiteral("v1.5.0-beta"), true, QStringLiteral("Build 1"))}) << "1.4.0" << qint64(0)
        << Channel::stable << QString();
    QTest::addRow("beta is offered to a beta install")
        << list({release(QStringLiteral("v1.5.0-beta"), true, QStringLiteral("Build 1"))}) << "1.4.0" << qint64(0)
        << Channel::beta
        << downloadAddress(QStringLiteral("v1.5.0-beta"), QStringLiteral("Dock.Vantrel.1.5.0.build.1.installer.zip"));
    // The channel is compared before the build. The installed beta has build 30 and the stable
    // release only build 25, but the stable release is still an upgrade.
    QTest::addRow("stable ranks above a beta of the same version")
        << list({release(QStringLiteral("v1.5.0"), false, QStringLiteral("Build 25"))}) << "1.5.0" << qint64(30)
        << Channel::beta
        << downloadAddress(QStringLiteral("v1.5.0"), QStringLiteral("Dock.Vantrel.1.5.0.build.25.installer.zip"));
    const QString spaced = QStringLiteral("Dock Vantrel 1.5.0.build.31.installer.zip");
    // The asset's name and the end of its address both keep the spaces; only the comparison with
    // the app's dotted name treats them as dots.
    const QJsonArray spacedAsset = {asset(spaced, downloadAddress(QStringLiteral("v1.5.0"), spaced))};
    QTest::addRow("asset name with spaces reads as dots")
        << list({release(QStringLiteral("v1.5.0"), false, QStringLiteral("Build 31"), spacedAsset)}) << "1.4.0"
        << qint64(20) << Channel::stable << downloadAddress(QStringLiteral("v1.5.0"), spaced);
    // The body says build 32 while the asset name says build 31, so the asset does not belong to
    // this release and nothing is left to offer.
    QTest::addRow("asset of another build is refused")
        << list({release(QStringLiteral("v1.5.0"), false, QStringLiteral("Build 32"), spacedAsset)}) << "1.4.0"
        << qint64(20) << Channel::stable << QString();
    const QJsonArray noAsset = {asset(QStringLiteral("Source.zip"), QStringLiteral("https://github.com/x"))};
    // v1.6.0 has no usable asset. If it counted as the best release before its assets were
    // checked, v1.5.0 would lose to it and nothing would be offered.
    QTest::addRow("release without an accepted asset does not raise the bar")
        << list({release(QStringLiteral("v1.6.0"), false, QString(), noAsset),
                 release(QStringLiteral("v1.5.0"), false, QString())})
        << "1.4.0" << qint64(0) << Channel::stable
        << downloadAddress(QStringLiteral("v1.5.0"), QStringLiteral("Dock.Vantrel.1.5.0.installer.zip"));
    // The highest version stands in the middle, so taking simply the first or the last newer
    // release would fail.
    QTest::addRow("newest wins whatever the order")
        << list({release(QStringLiteral("v1.5.0"), false, QString()),
                 release(QStringLiteral("v1.7.0"), false, QString()),
                 release(QStringLiteral("v1.6.0"), false, QString())})
        << "1.4.0" << qint64(0) << Channel::stable
        << downloadAddress(QStringLiteral("v1.7.0"), QStringLiteral("Dock.Vantrel.1.7.0.installer.zip"));
    const QString pkg = QStringLiteral("dock.vantrel.1.5.0.pkg");
    // Both releases are v1.5.0 without a build number, so they tie. The first has a pkg and the
    // second the default zip, which lets the address tell which one won; a later release has to be
    // strictly higher to replace an earlier one.
    QTest::addRow("first of equal releases wins")
        << list({release(QStringLiteral("v1.5.0"), false, QString(),
                         {asset(pkg, downloadAddress(QStringLiteral("v1.5.0"), pkg))}),
                 release(QStringLiteral("v1.5.0"), false, QString())})
        << "1.4.0" << qint64(0) << Channel::stable << downloadAddress(QStringLiteral("v1.5.0"), pkg);
    // As text, 1.10.0 would sort below 1.9.0, because the character 1 comes before 9.
    QTest::addRow("numbers compare as numbers")
        << list({release(QStringLiteral("v1.10.0"), false, QString())}) << "1.9.0" << qint64(0) << Channel::stable
        << downloadAddress(QStringLiteral("v1.10.0"), QStringLiteral("Dock.Vantrel.1.10.0.installer.zip"));
    // The version outranks the build, so build 99 of 1.3.9 does not beat build 1 of 1.4.0.
    QTest::addRow("older release is not offered")
        << list({release(QStringLiteral("v1.3.9"), false, QStringLiteral("Build 99"))}) << "1.4.0" << qint64(1)
        << Channel::stable << QString();
    // The install is on the beta channel and the release is marked as a prerelease, so it is the
    // -rc1 ending that rules it out.
    QTest::addRow("release candidate is skipped") << list({release(QStringLiteral("v1.5.0-rc1"), true, QString())})
                                                  << "1.4.0" << qint64(0) << Channel::beta << QString();
    QTest::addRow("tag without v is skipped") << list({release(QStringLiteral("1.5.0"), false, QString())}) << "1.4.0"
                                              << qint64(0) << Channel::stable << QString();
    // The tag ending and the prerelease mark have to agree. A mismatch skips the release without
    // making the list an error.
    QTest::addRow("beta tag not marked as prerelease is skipped")
        << list({release(QStringLiteral("v1.5.0-beta"), false, QString())}) << "1.4.0" << qint64(0) << Channel::beta
        << QString();
    QTest::addRow("empty list offers nothing")
        << QByteArray("[]") << "1.4.0" << qint64(0) << Channel::stable << QString();
}

void TestReleaseUpdates::selectsTheNewestAcceptedRelease()
{
    QFETCH(QByteArray, releases);
    QFETCH(QString, version);
    QFETCH(qint64, build);
    QFETCH(Channel, channel);
    QFETCH(QString, expected);

    const ReleaseUpdates::Outcome outcome = ReleaseUpdates::newerRelease(releases, version, build, channel);
    // Having nothing to offer is a success without an update, so ok() has to hold for the rows
    // with an empty address too.
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.update().has_value(), !expected.isEmpty());
    if (outcome.update())
        QCOMPARE(outcome.update()->downloadURL, QUrl(expected));
}

void TestReleaseUpdates::checksTheDownloadAddress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonValue>("address");
    QTest::addColumn<bool>("accepted");

    const QString name = QStringLiteral("Dock.Vantrel.1.5.0.pkg");
    const QString base = QStringLiteral("https://github.com/varnokit/dock-vantrel/releases/download/v1.5.0/");
    QTest::addRow("expected address") << name << QJsonValue(base + name) << true;
    // The app's name is matched without regard to case, as long as the address ends in the same
    // spelling as the asset's name.
    QTest::addRow("upper-case name") << QStringLiteral("DOCK.VANTREL.1.5.0.PKG")
                                     << QJsonValue(base + QStringLiteral("DOCK.VANTREL.1.5.0.PKG")) << true;
    QTest::addRow("percent-encoded name compares decoded")
        << QStringLiteral("Dock Vantrel 1.5.0.pkg") << QJsonValue(base + QStringLiteral("Dock%20Vantrel%201.5.0.pkg"))
        << true;
    QTest::addRow("query string") << name << QJsonValue(base + name + QStringLiteral("?x=1")) << false;
    // QUrl tells an empty query from an absent one, so a bare question mark is enough to refuse
    // the address.
    QTest::addRow("empty query") << name << QJsonValue(base + name + QStringLiteral("?")) << false;
    QTest::addRow("fragment") << name << QJsonValue(base + name + QStringLiteral("#top")) << false;
    QTest::addRow("another host")
        << name
        << QJsonValue(QStringLiteral("https://objects.example.com/varnokit/dock-vantrel/releases/download/v1.5.0/") +
                      name)
        << false;
    QTest::addRow("plain HTTP")
        << name
        << QJsonValue(QStringLiteral("http://github.com/varnokit/dock-vantrel/releases/download/v1.5.0/") + name)
        << false;
    // Unlike the asset name, the path before it has to match in case: Varnokit is not varnokit.
    QTest::addRow("path differs by case")
        << name
        << QJsonValue(QStringLiteral("https://github.com/Varnokit/dock-vantrel/releases/download/v1.5.0/") + name)
        << false;
    // 443 is the default port of HTTPS, but an address that spells it out is still refused.
    QTest::addRow("port")
        << name
        << QJsonValue(QStringLiteral("https://github.com:443/varnokit/dock-vantrel/releases/download/v1.5.0/") + name)
        << false;
    QTest::addRow("user")
        << name
        << QJsonValue(QStringLiteral("https://me@github.com/varnokit/dock-vantrel/releases/download/v1.5.0/") + name)
        << false;
    // The release under test is v1.5.0, so an address inside the v1.4.0 folder does not belong to
    // it.
    QTest::addRow("another tag")
        << name
        << QJsonValue(QStringLiteral("https://github.com/varnokit/dock-vantrel/releases/download/v1.4.0/") + name)
        << false;
    // A null address only makes the asset unusable and the list stays valid, whereas
    // malformedListsFail() expects an empty string to fail the whole list.
    QTest::addRow("address missing") << name << QJsonValue() << false;
    QTest::addRow("name not of the app") << QStringLiteral("Other.1.5.0.pkg")
                                         << QJsonValue(base + QStringLiteral("Other.1.5.0.pkg")) << false;
    QTest::addRow("disk image") << QStringLiteral("Dock.Vantrel.1.5.0.dmg")
                                << QJsonValue(base + QStringLiteral("Dock.Vantrel.1.5.0.dmg")) << false;
    // The name begins with the app's name and ends in .pkg, so checking both ends would let it
    // pass. Its four steps up remove dock.vantrel., v1.5.0, download and releases from the path,
    // which then leads out of the release's folder.
    const QString climbing = QStringLiteral("dock.vantrel./../../../../other/repo/releases/download/v1/x.pkg");
    QTest::addRow("dot steps out of the release") << climbing << QJsonValue(base + climbing) << false;
    // The encoding turns the slashes into %2F, so the path has no real steps, yet its decoded end
    // equals the asset name. It has to be refused all the same.
    QTest::addRow("encoded dot steps out of the release")
        << climbing << QJsonValue(base + QString::fromLatin1(QUrl::toPercentEncoding(climbing))) << false;
}

void TestReleaseUpdates::checksTheDownloadAddress()
{
    QFETCH(QString, name);
    QFETCH(QJsonValue, address);
    QFETCH(bool, accepted);

    // The only release is newer than the installed 1.4.0 and has this one asset, so the asset's
    // name and address alone decide whether there is an update.
    const QByteArray releases = list({release(QStringLiteral("v1.5.0"), false, QString(), {asset(name, address)})});
    const ReleaseUpdates::Outcome outcome =
        ReleaseUpdates::newerRelease(releases, QStringLiteral("1.4.0"), 0, Channel::stable);
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.update().has_value(), accepted);
    if (accepted)
        QCOMPARE(outcome.update()->downloadURL, QUrl(address.toString()));
}

void TestReleaseUpdates::malformedListsFail_data()
{
    // These rows expect the whole list to be rejected, in contrast to well-formed releases with
    // unsuitable tags or assets, which are merely skipped.
    QTest::addColumn<QByteArray>("releases");

    QTest::addRow("not JSON") << QByteArray("[{\"tag_name\": ");
    QTest::addRow("an object, not a list") << QByteArray(R"({"tag_name": "v1.5.0"})");
    QTest::addRow("tag missing") << QByteArray(R"([{"prerelease": false, "assets": []}])");
    QTest::addRow("tag null") << QByteArray(R"([{"tag_name": null, "prerelease": false, "assets": []}])");
    QTest::addRow("prerelease as a string")
        << QByteArray(R"([{"tag_name": "v1.5.0", "prerelease": "no", "assets": []}])");
    QTest::addRow("assets missing") << QByteArray(R"([{"tag_name": "v1.5.0", "prerelease": false}])");
    QTest::addRow("body a number") << QByteArray(
        R"([{"tag_name": "v1.5.0", "prerelease": false, "body": 3, "assets": []}])");
    // The null address would be acceptable here; the missing name is what breaks the list.
    QTest::addRow("asset without a name")
        << QByteArray(R"([{"tag_name": "v1.5.0", "prerelease": false, "assets": [{"browser_download_url": null}]}])");
    // A space inside the host name makes the address invalid for QUrl.
    QTest::addRow("address that does not parse") << QByteArray(
        R"([{"tag_name": "v1.5.0", "prerelease": false, "assets": [{"name": "a", "browser_download_url": "https://git hub.com/a"}]}])");
    QTest::addRow("empty address") << QByteArray(
        R"([{"tag_name": "v1.5.0", "prerelease": false, "assets": [{"name": "a", "browser_download_url": ""}]}])");
    QTest::addRow("address a number") << QByteArray(
        R"([{"tag_name": "v1.5.0", "prerelease": false, "assets": [{"name": "a", "browser_download_url": 7}]}])");
    // The good release comes first, so an update could already have been found. The list must
    // still fail as a whole and not offer what was read before the bad entry.
    QTest::addRow("one bad release among good ones")
        << list({release(QStringLiteral("v1.5.0"), false, QString()), QJsonObject{{QStringLiteral("tag_name"), 1}}});
}

void TestReleaseUpdates::malformedListsFail()
{
    QFETCH(QByteArray, releases);
    const ReleaseUpdates::Outcome outcome =
        ReleaseUpdates::newerRelease(releases, QStringLiteral("1.4.0"), 0, Channel::stable);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error().code, Code::decoding);
}

void TestReleaseUpdates::installedVersionMustBeThreeNumbers_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("1.2") << "1.2" << false;
    QTest::addRow("1.2.3.4") << "1.2.3.4" << false;
    QTest::addRow("1..3") << "1..3" << false;
    QTest::addRow("1.2.3a") << "1.2.3a" << false;
    QTest::addRow("v1.2.3") << "v1.2.3" << false;
    // QString's number conversion accepts a leading plus sign, so the pieces need a stricter check
    // than a successful conversion. Build numbers differ: readsBuildNumbers() expects "Build +7"
    // to give 7.
    QTest::addRow("signed piece") << "1.+2.3" << false;
    // The last piece has 20 digits, while the largest signed 64-bit number has 19.
    QTest::addRow("piece beyond 64 bits") << "1.2.99999999999999999999" << false;
    QTest::addRow("01.2.3 reads as 1.2.3") << "01.2.3" << true;
}

void TestReleaseUpdates::installedVersionMustBeThreeNumbers()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);
    // v1.2.4 is just above 1.2.3, so the accepted version has to lead to an update and not merely
    // to a result without an error.
    const QByteArray releases = list({release(QStringLiteral("v1.2.4"), false, QString())});
    const ReleaseUpdates::Outcome outcome = ReleaseUpdates::newerRelease(releases, version, 0, Channel::stable);
    // An unreadable installed version has an error code of its own, which keeps it apart from a
    // broken list, reported as Code::decoding.
    QCOMPARE(outcome.ok(), accepted);
    if (accepted)
        QVERIFY(outcome.update());
    else
        QCOMPARE(outcome.error().code, Code::cannotParseResponse);
}

void TestReleaseUpdates::readsBuildNumbers_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<qint64>("build");

    QTest::addRow("no body") << QString() << qint64(0);
    // Empty lines are passed over, and the first line with text decides.
    QTest::addRow("empty lines first") << "\n\nBuild 7\nmore text" << qint64(7);
    QTest::addRow("carriage returns") << "\r\nBuild 7\r\nmore" << qint64(7);
    QTest::addRow("leading plus sign") << "Build +7" << qint64(7);
    QTest::addRow("colon after Build") << "Build: 7" << qint64(0);
    QTest::addRow("lower-case build") << "build 7" << qint64(0);
    QTest::addRow("two spaces") << "Build  7" << qint64(0);
    QTest::addRow("text after the number") << "Build 7 beta" << qint64(0);
    QTest::addRow("nothing after Build") << "Build " << qint64(0);
    // 0 also stands for "no build number", so zero, negative, overflowing and unreadable numbers
    // cannot be told apart from a missing one.
    QTest::addRow("zero") << "Build 0" << qint64(0);
    QTest::addRow("negative") << "Build -3" << qint64(0);
    QTest::addRow("overflow") << "Build 99999999999999999999" << qint64(0);
    // The first line with text is "Notes", so the build line after it is not searched for.
    QTest::addRow("not the first line") << "Notes\nBuild 7" << qint64(0);
}

void TestReleaseUpdates::readsBuildNumbers()
{
    QFETCH(QString, body);
    QFETCH(qint64, build);
    ReleaseUpdates::Release release;
    release.tagName = QStringLiteral("v1.0.0");
    // A null string in a row stands for a release without a body, so the member is left unset.
    // Testing isEmpty() instead would also skip a body that is present but empty.
    if (!body.isNull())
        release.body = body;
    QCOMPARE(release.buildNumber(), build);
}

void TestReleaseUpdates::derivesVersions_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("prerelease");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("number"); // of releaseVersion, empty for none
    QTest::addColumn<Channel>("channel");

    QTest::addRow("stable") << "v1.4.0" << false << "1.4.0"
                            << "1.4.0" << Channel::stable;
    // version() is the text for display with the word Beta, while releaseVersion() gives the bare
    // number and the channel separately.
    QTest::addRow("beta") << "v1.4.0-beta" << true << "1.4.0 Beta"
                          << "1.4.0" << Channel::beta;
    // The -rc1 ending is not understood, so version() falls back to the whole tag with its v, and
    // releaseVersion() has no value.
    QTest::addRow("release candidate") << "v1.4.0-rc1" << true << "v1.4.0-rc1" << QString() << Channel::beta;
    QTest::addRow("no v prefix") << "1.4.0" << false << "1.4.0" << QString() << Channel::stable;
    // Without the prerelease mark only the v is removed and -beta stays in the number.
    // releaseVersion() still returns a value here, so having one does not prove that the text is
    // three numbers.
    QTest::addRow("beta tag not a prerelease") << "v1.4.0-beta" << false << "1.4.0-beta"
                                               << "1.4.0-beta" << Channel::stable;
}

void TestReleaseUpdates::derivesVersions()
{
    QFETCH(QString, tag);
    QFETCH(bool, prerelease);
    QFETCH(QString, version);
    QFETCH(QString, number);
    QFETCH(Channel, channel);
    ReleaseUpdates::Release release;
    release.tagName = tag;
    release.prerelease = prerelease;
    QCOMPARE(release.version(), version);
    const auto parsed = release.releaseVersion();
    QCOMPARE(parsed.has_value(), !number.isEmpty());
    // Rows with an empty number end above, so the channel they name is not compared.
    if (parsed) {
        QCOMPARE(parsed->first, number);
        QCOMPARE(parsed->second, channel);
    }
}

void TestReleaseUpdates::cutsNotes()
{
    ReleaseUpdates::Release release;
    // A release without a body gets a fixed sentence, and so does one whose body is only white
    // space.
    QCOMPARE(release.notes(), QStringLiteral("See the release page for details."));
    release.body = QStringLiteral("   \n  ");
    QCOMPARE(release.notes(), QStringLiteral("See the release page for details."));
    release.body = QStringLiteral("\n  Fixed the Dock.\n\n");
    QCOMPARE(release.notes(), QStringLiteral("Fixed the Dock."));
    // Notes are cut after 900 characters, with no mark to show that text is gone.
    release.body = QString(2000, QLatin1Char('n'));
    QCOMPARE(release.notes(), QString(900, QLatin1Char('n')));
    // A character made of several code units is kept whole.
    const QString thumbs = QStringLiteral("👍🏽");
    // The emoji is one visible character made of two code points, or four UTF-16 code units. The
    // 899 letters and the emoji make 900 characters but 903 code units, so a cut at 900 units
    // would split the emoji. Only "tail" may be dropped.
    release.body = QString(899, QLatin1Char('a')) + thumbs + QStringLiteral("tail");
    QCOMPARE(release.notes(), QString(899, QLatin1Char('a')) + thumbs);
}

void TestReleaseUpdates::readsTheChannel()
{
    {
        // The blocks end the life of one TestBundle before the next is constructed, so their
        // values do not overlap.
        TestBundle bundle({{QStringLiteral("DockVantrelReleaseChannel"), QStringLiteral("beta")}});
        QCOMPARE(ReleaseUpdates::installedChannel(), Channel::beta);
    }
    {
        // The value has to be exactly "beta". Another spelling, a value that is not a string and a
        // missing key lead to the stable channel, so an install does not get betas by mistake.
        TestBundle bundle({{QStringLiteral("DockVantrelReleaseChannel"), QStringLiteral("Beta")}});
        QCOMPARE(ReleaseUpdates::installedChannel(), Channel::stable);
    }
    {
        TestBundle bundle({{QStringLiteral("DockVantrelReleaseChannel"), true}});
        QCOMPARE(ReleaseUpdates::installedChannel(), Channel::stable);
    }
    {
        TestBundle bundle({});
        QCOMPARE(ReleaseUpdates::installedChannel(), Channel::stable);
    }
    QCOMPARE(ReleaseUpdates::displayVersion(Channel::beta, QStringLiteral("1.4.0")), QStringLiteral("1.4.0 Beta"));
    QCOMPARE(ReleaseUpdates::displayVersion(Channel::stable, QStringLiteral("1.4.0")), QStringLiteral("1.4.0"));
}

void TestReleaseUpdates::endpointFollowsTheSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("endpoint"); // empty for none

    const QString path = QStringLiteral("/repos/varnokit/dock-vantrel/releases?per_page=100");
    QTest::addRow("absent") << QVariant() << QStringLiteral("https://api.github.com") + path;
    // A value of the wrong type counts as absent and gives the default host. A string that cannot
    // be used gives no endpoint instead, so a mistyped mirror does not quietly turn into a request
    // to the public host.
    QTest::addRow("not a string") << QVariant(7) << QStringLiteral("https://api.github.com") + path;
    QTest::addRow("HTTPS mirror with a port") << QVariant(QStringLiteral("https://mirror.example:8443"))
                                              << QStringLiteral("https://mirror.example:8443") + path;
    // The loopback address may use plain HTTP, which the tests with a local server depend on. The
    // closing slash is dropped, or the path would begin with two.
    QTest::addRow("plain HTTP on the loopback address")
        << QVariant(QStringLiteral("http://127.0.0.1:8080/")) << QStringLiteral("http://127.0.0.1:8080") + path;
    // The same setting makes ReleaseListRequest end with Code::badEndpoint in
    // unusableAddressFails().
    QTest::addRow("plain HTTP elsewhere") << QVariant(QStringLiteral("http://mirror.example")) << QString();
    QTest::addRow("with a path") << QVariant(QStringLiteral("https://mirror.example/api")) << QString();
    QTest::addRow("with a user") << QVariant(QStringLiteral("https://me@mirror.example")) << QString();
    QTest::addRow("with a query") << QVariant(QStringLiteral("https://mirror.example?x")) << QString();
    QTest::addRow("another scheme") << QVariant(QStringLiteral("ftp://mirror.example")) << QString();
    // Without a scheme, "mirror" parses as a relative path, so the URL is valid but has no host.
    QTest::addRow("no host") << QVariant(QStringLiteral("mirror")) << QString();
}

void TestReleaseUpdates::endpointFollowsTheSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(QString, endpoint);
    TestRoot root;
    QVariantMap values;
    // An invalid QVariant means the key is left out of the preferences, which are still written,
    // only empty.
    if (setting.isValid())
        values.insert(AppSettings::name(AppSettings::Key::releaseListHost), setting);
    root.writePreferences(QStringLiteral("local.varnokit"), values);
    const std::optional<QUrl> url = ReleaseUpdates::endpoint();
    QCOMPARE(url.has_value(), !endpoint.isEmpty());
    if (url)
        QCOMPARE(url->toString(), endpoint);
}

void TestReleaseUpdates::opensOnlyTheCheckedAddress()
{
    // Declared before the first openDownload() call, so that the addresses it passes on are
    // recorded from the start.
    const OpenedUrls opened;
    const QByteArray releases = list({release(QStringLiteral("v1.5.0"), false, QString())});
    ReleaseUpdates::Outcome outcome =
        ReleaseUpdates::newerRelease(releases, QStringLiteral("1.4.0"), 0, Channel::stable);
    QVERIFY(outcome.ok() && outcome.update());
    // A copy, so that the outcome keeps the untouched update for the second attempt below.
    ReleaseUpdates::Update update = *outcome.update();
    QVERIFY(ReleaseUpdates::openDownload(update));
    QCOMPARE(opened.urls(), QList<QUrl>{update.downloadURL});

    // The release still lists its proper asset, but the download address no longer belongs to it.
    // openDownload() has to check again and not rely on newerRelease() having done so.
    update.downloadURL = QUrl(QStringLiteral("https://elsewhere.example/Dock.Vantrel.1.5.0.installer.zip"));
    QVERIFY(!ReleaseUpdates::openDownload(update));
    update = *outcome.update();
    // Now the download address is the proper one and the asset it came from has changed. The
    // update is refused here too, so the two have to agree at the moment of opening.
    update.release.assets.first().browserDownloadUrl = QUrl(QStringLiteral("http://github.com/x.pkg"));
    QVERIFY(!ReleaseUpdates::openDownload(update));
    // Still the one address from the first call: a refused update must return false and also open
    // nothing.
    QCOMPARE(opened.urls().size(), 1);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestReleaseUpdates)
#include "tst_ReleaseUpdates.moc"

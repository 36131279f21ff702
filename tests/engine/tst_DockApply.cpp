#include "BuiltApp.h"
#include "engine/Backend.h"
#include "engine/NativeThemeBinaries.h"
#include "icons/IconFixtures.h"
#include "model/AccessRestoration.h"
#include "model/DockLayout.h"
#include "model/DockPreset.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/AppearanceHelper.h"
#include "support/Images.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>
#include <memory>

Q_DECLARE_METATYPE(DockThemeDetails)

// Each test runs on a copy of the default stand-in Mac (ready for native theming) with the built bundle.
class TestDockApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void plainLookWithNothingToWrite();
    void invalidLookChangesNothing();
    void tintNeedsAccessibility();
    void tintAloneIsNotNative();
    void blockedReadinessChangesNothing();
    void helperGetsTheLooksOptions();
    void classicShelfNeverLeavesAnInvisibleDock_data();
    void classicShelfNeverLeavesAnInvisibleDock();
    void helperFailureRollsBackExactly();
    void rollbackThatCannotBeWritten_data();
    void rollbackThatCannotBeWritten();
    void rollbackWhoseRestartFails();
    void writeFailure();
    void spacers_data();
    void spacers();
    void resetKeysFollowTheirRecords();
    void catalogLifetime();
    void oldCatalogEntriesThatAreNoFolders();
    void skippedIconsAreReported();
    void refusedArtworkFolderIsNamed_data();
    void refusedArtworkFolderIsNamed();
    void currentDockPID();
    void currentDockPIDFromLaunchctlPrint_data();
    void currentDockPIDFromLaunchctlPrint();
    void appliedDockPID_data();
    void appliedDockPID();

private:
    QString dockFile() const { return PreferenceDomain(DockLayout::domain()).filePath(); }
    QByteArray dockBytes() const;
    QVariantMap dockValues() const { return PropertyList::fromXml(dockBytes()).value_or(QVariant()).toMap(); }
    static QList<QStringList> helperRuns() { return AppearanceHelper::runs(); }
    QString dockPid() const
    {
        return readText(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Dock.agent.pid")))
            .trimmed();
    }
    static void failHelper(const QString& body) { AppearanceHelper::replace(body); }
    QStringList catalogs() const;
    void laterApplyKeepsTheUsersKeys();

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<BuiltApp> m_app;
};

void TestDockApply::init()
{
    m_root = std::make_unique<TestRoot>();
    QVERIFY(copyTemplate(m_root->root()));
    m_app = std::make_unique<BuiltApp>();
    m_root->writePreferences(QStringLiteral("com.apple.dock"), {{QStringLiteral("tilesize"), 48.0},
                                                                {QStringLiteral("autohide"), true},
                                                                {QStringLiteral("persistent-apps"), QVariantList()}});
}

void TestDockApply::cleanup()
{
    m_app.reset();
    m_root.reset();
}

QByteArray TestDockApply::dockBytes() const
{
    QFile file(dockFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestDockApply::catalogs() const
{
    return QDir(MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork"))
        .entryList({QStringLiteral("DockIconCatalog-*")}, QDir::Dirs);
}

void TestDockApply::plainLookWithNothingToWrite()
{
    const QString before = dockPid();
    QCOMPARE(Backend::updateDock(DockStyle(), {}, false, {}, false),
             (ActionResult{true, QStringLiteral("Dock appearance saved.")}));
    QCOMPARE(dockPid(), before);

    QCOMPARE(Backend::updateDock(DockStyle()), (ActionResult{true, QStringLiteral("Dock restarted.")}));
    QVERIFY(dockPid() != before);
    QVERIFY(helperRuns().isEmpty());
}

void TestDockApply::invalidLookChangesNothing()
{
    const QByteArray before = dockBytes();
    DockStyle style;
    style.radius = 49;
    style.layout = DockLayout{32};
    QCOMPARE(Backend::updateDock(style),
             (ActionResult{false, QStringLiteral("The theme contains settings outside the supported range.")}));
    QCOMPARE(dockBytes(), before);
}

void TestDockApply::tintNeedsAccessibility()
{
    // The stand-in Dock's Accessibility tree is not trusted: the probe child answers 1.
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->useTint = true;
    style.layout = DockLayout{32};
    const QByteArray before = dockBytes();
    QCOMPARE(Backend::updateDock(style),
             (ActionResult{false, QStringLiteral("Allow Dock Vantrel in System Settings → Privacy & Security → "
                                                 "Accessibility so the tint can follow the Dock. Then apply again.")}));
    QCOMPARE(dockBytes(), before);
}

void TestDockApply::tintAloneIsNotNative()
{
    // A probe that can read the Dock, and a helper that must not run.
    const QString probe = m_root->path(QStringLiteral("probe"));
    writeScript(probe, QStringLiteral("[ \"$1\" = --check-dock-access ] && exit 0\nexit 1\n"));
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(probe));
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/csrutil")),
                QStringLiteral("echo 'System Integrity Protection status: enabled.'\n"));
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->useTint = true;
    style.details->tint = QStringLiteral("112233");
    QCOMPARE(Backend::updateDock(style), (ActionResult{true, QStringLiteral("Dock restarted.")}));
    QVERIFY(helperRuns().isEmpty());
}

void TestDockApply::blockedReadinessChangesNothing()
{
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/csrutil")),
                QStringLiteral("echo 'System Integrity Protection status: enabled.'\n"));
    const QByteArray before = dockBytes();
    DockStyle style;
    style.glass = Glass::clear;
    style.layout = DockLayout{32};
    const ActionResult result = Backend::updateDock(style);
    QVERIFY(!result.success);
    QVERIFY2(result.message.endsWith(QStringLiteral(". See Getting Started and SIP in Help.")),
             qPrintable(result.message));
    QVERIFY(!result.message.contains(QStringLiteral("..")));
    QCOMPARE(dockBytes(), before);
    QVERIFY(helperRuns().isEmpty());
}

void TestDockApply::helperGetsTheLooksOptions()
{
    DockStyle style;
    style.radius = 0;
    style.layout = DockLayout{36, DockEdge::left};
    style.runningIndicators = false;
    style.details = DockThemeDetails();
    style.details->useTint = true; // the tint flag alone never makes a look native, but it rides along
    style.details->hideLabels = true;
    const QString probe = m_root->path(QStringLiteral("probe"));
    writeScript(probe, QStringLiteral("exit 0\n"));
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(probe));

    const ActionResult result = Backend::updateDock(style);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(Backend::appliedDockPID(result.message), std::optional<qint32>(dockPid().toInt()));
    const QList<QStringList> runs = helperRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0], (QStringList{QStringLiteral("--glass"), QStringLiteral("system"), QStringLiteral("--radius"),
                                   QStringLiteral("0"), QStringLiteral("--opacity"), QStringLiteral("100"),
                                   QStringLiteral("--separator"), QStringLiteral("100"),
                                   QStringLiteral("--border-width"), QStringLiteral("0.0"), QStringLiteral("--border"),
                                   QStringLiteral("E4EFFC"), QStringLiteral("--hide-labels")}));
    const QVariantMap dock = dockValues();
    QCOMPARE(dock.value(QStringLiteral("tilesize")).toDouble(), 36.0);
    QCOMPARE(dock.value(QStringLiteral("orientation")).toString(), QStringLiteral("left"));
    QCOMPARE(dock.value(QStringLiteral("show-process-indicators")), QVariant(false));
    QCOMPARE(dock.value(QStringLiteral("autohide")), QVariant(false));
}

void TestDockApply::classicShelfNeverLeavesAnInvisibleDock_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::addRow("drawn shelf replaces the glass") << true;
    QTest::addRow("undrawn shelf keeps the glass") << false;
}

void TestDockApply::classicShelfNeverLeavesAnInvisibleDock()
{
    QFETCH(bool, drawn);
    DockStyle style = DockPresets::appearance(DockPreset::classic, Glass::system);
    if (!drawn)
        style.details = DockThemeDetails::classicShelfAround(QByteArray());
    const ActionResult result = Backend::updateDock(style);
    QVERIFY2(result.success, qPrintable(result.message));
    const QList<QStringList> runs = helperRuns();
    QCOMPARE(runs.size(), 1);
    const QStringList& arguments = runs[0];
    const qsizetype opacity = arguments.indexOf(QStringLiteral("--opacity"));
    QVERIFY(opacity >= 0);
    QCOMPARE(arguments.value(opacity + 1), drawn ? QStringLiteral("0") : QStringLiteral("100"));
    QCOMPARE(arguments.contains(QStringLiteral("--image")), drawn);
}

void TestDockApply::helperFailureRollsBackExactly()
{
    failHelper(QStringLiteral("echo 'The Dock could not be patched.'\nexit 1"));
    const QVariantMap before = dockValues();
    const QString pid = dockPid();
    DockStyle style;
    style.glass = Glass::opaque;
    style.layout = DockLayout{100, DockEdge::right, false, true, DockBehavior()};
    QCOMPARE(Backend::updateDock(style), (ActionResult{false, QStringLiteral("The Dock could not be patched.")}));
    QVERIFY(PropertyList::equal(dockValues(), before));
    QVERIFY(dockPid() != pid); // restarted to load the prior layout
    for (const QString& key : DockLayout::resetKeys())
        QVERIFY2(!UserDefaults::standard().contains(AccessRestoration::recordKey(DockLayout::domain(), key)),
                 qPrintable(key));
}

void TestDockApply::rollbackThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addRow("the helper leaves the file unreadable") << false;
    QTest::addRow("the helper leaves the preferences folder read-only") << true;
}

void TestDockApply::rollbackThatCannotBeWritten()
{
    QFETCH(bool, readOnlyFolder);
    const QString folder = MacRoot::preferencesDirectory();
    failHelper((readOnlyFolder ? QStringLiteral("chmod 0500 '%1'\n").arg(folder)
                               : QStringLiteral("printf 'garbage' > '%1'\n").arg(dockFile())) +
               QStringLiteral("echo 'Patch failed.'\nexit 1"));
    DockStyle style;
    style.glass = Glass::clear;
    style.layout = DockLayout{40};
    ActionResult result;
    {
        const IconFixtures::OrdinaryUser user;
        if (!user.ok())
            QSKIP("Running as root without the right to lower its own permission checks");
        result = Backend::updateDock(style);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result,
             (ActionResult{false, QStringLiteral("Patch failed. The prior Dock layout couldn’t be restored.")}));
    if (readOnlyFolder)
        QCOMPARE(dockValues().value(QStringLiteral("tilesize")).toDouble(), 40.0);
    // The process reads what the file holds, not the snapshot that never reached it.
    QVERIFY(PropertyList::equal(PreferenceDomain(DockLayout::domain()).values(), dockValues()));
    laterApplyKeepsTheUsersKeys();
}

void TestDockApply::rollbackWhoseRestartFails()
{
    failHelper(QStringLiteral("echo 'Patch failed.'\nexit 1"));
    const QString launchctl = MacRoot::path(QStringLiteral("/bin/launchctl"));
    QFile::rename(launchctl, launchctl + QStringLiteral(".real"));
    writeScript(launchctl, QStringLiteral("[ \"$1\" = kickstart ] && { echo 'Operation not permitted'; exit 1; }\n"
                                          "exec '%1.real' \"$@\"\n")
                               .arg(launchctl));
    const QVariantMap before = dockValues();
    DockStyle style;
    style.glass = Glass::clear;
    style.layout = DockLayout{40};
    QCOMPARE(Backend::updateDock(style),
             (ActionResult{false, QStringLiteral("Patch failed. Restart the Dock to reload its prior layout.")}));
    QVERIFY(PropertyList::equal(dockValues(), before));
}

void TestDockApply::writeFailure()
{
    m_root->writeFile(dockFile(), "not a property list");
    DockStyle style;
    style.layout = DockLayout{40};
    QCOMPARE(Backend::updateDock(style), (ActionResult{false, QStringLiteral("Couldn’t save the Dock layout.")}));
    QCOMPARE(dockBytes(), QByteArray("not a property list"));
    QVERIFY(PreferenceDomain(DockLayout::domain()).values().isEmpty());
    laterApplyKeepsTheUsersKeys();
}

// After a failed apply the user puts the Dock's file right; the next apply changes only its own key.
void TestDockApply::laterApplyKeepsTheUsersKeys()
{
    const QVariantMap users{{QStringLiteral("tilesize"), 56.0},
                            {QStringLiteral("orientation"), QStringLiteral("left")},
                            {QStringLiteral("autohide"), false},
                            {QStringLiteral("magnification"), true}};
    m_root->writePreferences(QStringLiteral("com.apple.dock"), users);
    DockStyle indicators;
    indicators.runningIndicators = false;
    QCOMPARE(Backend::updateDock(indicators), (ActionResult{true, QStringLiteral("Dock restarted.")}));
    QVariantMap expected = users;
    expected.insert(QStringLiteral("show-process-indicators"), false);
    QVERIFY(PropertyList::equal(dockValues(), expected));
}

void TestDockApply::spacers_data()
{
    QTest::addColumn<QVariant>("pinned");
    QTest::addColumn<QList<DockSpacer>>("spacers");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariant>("after");
    const QVariantMap app{
        {QStringLiteral("tile-type"), QStringLiteral("file-tile")},
        {QStringLiteral("tile-data"), QVariantMap{{QStringLiteral("file-label"), QStringLiteral("Notes")}}}};
    const QVariantMap spacer{{QStringLiteral("tile-type"), QStringLiteral("spacer-tile")},
                             {QStringLiteral("tile-data"), QVariantMap()}};
    const QVariantMap flexible{{QStringLiteral("tile-type"), QStringLiteral("flex-spacer-tile")},
                               {QStringLiteral("tile-data"), QVariantMap()}};
    const QVariantMap oddTile{{QStringLiteral("tile-type"), 3}};
    QTest::addRow("remove with none pinned list missing")
        << QVariant() << QList<DockSpacer>() << true << QStringLiteral("Dock restarted.") << QVariant();
    QTest::addRow("spacer wanted, pinned list missing")
        << QVariant() << QList<DockSpacer>{DockSpacer::standard} << false
        << QStringLiteral("Couldn’t read the Dock’s pinned items.") << QVariant();
    QTest::addRow("spacer wanted, pinned list of another type")
        << QVariant(QStringLiteral("apps")) << QList<DockSpacer>{DockSpacer::small} << false
        << QStringLiteral("Couldn’t read the Dock’s pinned items.") << QVariant(QStringLiteral("apps"));
    QTest::addRow("remove old spacers, append new ones")
        << QVariant(QVariantList{app, spacer, QVariantMap(), oddTile})
        << QList<DockSpacer>{DockSpacer::flexible, DockSpacer::standard} << true << QStringLiteral("Dock restarted.")
        << QVariant(QVariantList{app, QVariantMap(), oddTile, flexible, spacer});
    QTest::addRow("append keeps existing spacers")
        << QVariant(QVariantList{spacer}) << QList<DockSpacer>{DockSpacer::flexible} << false
        << QStringLiteral("Dock restarted.") << QVariant(QVariantList{spacer, flexible});
}

void TestDockApply::spacers()
{
    QFETCH(QVariant, pinned);
    QFETCH(QList<DockSpacer>, spacers);
    QFETCH(bool, remove);
    QFETCH(QString, message);
    QFETCH(QVariant, after);
    QVariantMap dock{{QStringLiteral("tilesize"), 48.0}};
    if (pinned.isValid())
        dock.insert(QStringLiteral("persistent-apps"), pinned);
    m_root->writePreferences(QStringLiteral("com.apple.dock"), dock);
    const ActionResult result = Backend::updateDock(DockStyle(), spacers, remove);
    QCOMPARE(result.message, message);
    QVERIFY(PropertyList::equal(dockValues().value(QStringLiteral("persistent-apps")), after));
}

void TestDockApply::resetKeysFollowTheirRecords()
{
    DockStyle style;
    style.layout = DockLayout{30, DockEdge::left, true};
    QVERIFY(Backend::updateDock(style).success);
    // Someone else moves the Dock back to the bottom; the size still holds what the application wrote.
    PreferenceDomain dock(DockLayout::domain());
    dock.setValue(QStringLiteral("orientation"), QStringLiteral("bottom"));
    QVERIFY(dock.synchronize());

    QVERIFY(Backend::updateDock(DockStyle(), {}, false, DockLayout::resetKeys()).success);
    const QVariantMap values = dockValues();
    QCOMPARE(values.value(QStringLiteral("tilesize")).toDouble(), 48.0);                        // back to the original
    QCOMPARE(values.value(QStringLiteral("autohide")), QVariant(true));                         // back to the original
    QCOMPARE(values.value(QStringLiteral("orientation")).toString(), QStringLiteral("bottom")); // left alone
    QVERIFY(!values.contains(QStringLiteral("magnification")));
}

void TestDockApply::catalogLifetime()
{
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->allIconRadiusPercent = 30;
    const QString stranger = MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork/DockIconCatalog-keep-me");

    ActionResult result = Backend::updateDock(style);
    QVERIFY2(result.success, qPrintable(result.message));
    const QStringList first = catalogs();
    QCOMPARE(first.size(), 1);
    const QList<QStringList> runs = helperRuns();
    const qsizetype option = runs.last().indexOf(QStringLiteral("--dock-icon-directory"));
    QVERIFY(option > 0);
    QVERIFY(runs.last()[option + 1].endsWith(first[0]));
    QVERIFY(QFile::exists(runs.last()[option + 1] + QStringLiteral("/icon-com.apple.finder")));
    QVERIFY(QDir().mkpath(stranger));

    failHelper(QStringLiteral("echo no\nexit 1"));
    QVERIFY(!Backend::updateDock(style).success);
    QCOMPARE(catalogs(), (QStringList{first[0], QStringLiteral("DockIconCatalog-keep-me")}));

    QVERIFY(copyTemplate(m_root->root()));
    result = Backend::updateDock(style);
    QVERIFY(result.success);
    const QStringList second = catalogs();
    QCOMPARE(second.size(), 2);
    QVERIFY(!second.contains(first[0]));
    QVERIFY(second.contains(QStringLiteral("DockIconCatalog-keep-me")));

    // An apply without a catalog removes none.
    style.details->allIconRadiusPercent.reset();
    style.glass = Glass::clear;
    QVERIFY(Backend::updateDock(style).success);
    QCOMPARE(catalogs(), second);
}

void TestDockApply::oldCatalogEntriesThatAreNoFolders()
{
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->allIconRadiusPercent = 30;
    const QString artwork = MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork");
    QVERIFY(QDir().mkpath(artwork));
    QVERIFY(QFile::setPermissions(artwork, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString precious = m_root->path(QStringLiteral("elsewhere/precious.txt"));
    m_root->writeFile(precious, "keep");
    const QString linked =
        artwork + QStringLiteral("/DockIconCatalog-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QVERIFY(QFile::link(QFileInfo(precious).absolutePath(), linked));
    const QString file =
        artwork + QStringLiteral("/DockIconCatalog-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    m_root->writeFile(file, "old");

    const ActionResult result = Backend::updateDock(style);
    QVERIFY2(result.success, qPrintable(result.message));
    QVERIFY(!QFileInfo(linked).isSymLink());
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(readText(precious), QStringLiteral("keep"));
}

void TestDockApply::refusedArtworkFolderIsNamed_data()
{
    QTest::addColumn<DockThemeDetails>("details");
    DockThemeDetails shaped;
    shaped.allIconRadiusPercent = 30;
    QTest::addRow("icon catalog") << shaped;
    DockThemeDetails background;
    background.artwork = pngBytes(8, 8);
    QTest::addRow("background image") << background;
}

void TestDockApply::refusedArtworkFolderIsNamed()
{
    QFETCH(DockThemeDetails, details);
    const QString artwork = MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork");
    const QString elsewhere = m_root->path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, artwork));
    const QByteArray before = dockBytes();
    DockStyle style;
    style.details = details;

    const ActionResult result = Backend::updateDock(style);
    QCOMPARE(result.message, QStringLiteral("Couldn’t prepare the Dock artwork or theme settings. The artwork folder "
                                            "“%1” can’t be used because it is a symbolic link, not a folder.")
                                 .arg(artwork));
    QVERIFY(!result.success);
    QVERIFY(helperRuns().isEmpty());
    QCOMPARE(dockBytes(), before);
    QVERIFY(QDir(elsewhere).isEmpty());
}

void TestDockApply::skippedIconsAreReported()
{
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->allIconRadiusPercent = 30;
    // A pinned app that is not installed has no image to make an icon from.
    m_root->writePreferences(QStringLiteral("com.apple.dock"),
                             {{QStringLiteral("persistent-apps"),
                               QVariantList{QVariantMap{{QStringLiteral("tile-type"), QStringLiteral("file-tile")},
                                                        {QStringLiteral("tile-data"),
                                                         QVariantMap{{QStringLiteral("bundle-identifier"),
                                                                      QStringLiteral("com.example.Gone")}}}}}}});
    const ActionResult result = Backend::updateDock(style);
    QVERIFY(result.success);
    QVERIFY2(result.message.endsWith(
                 QStringLiteral("). 1 app icons didn’t fit in this Dock theme or had no readable artwork.")),
             qPrintable(result.message));
}

void TestDockApply::currentDockPID()
{
    const std::optional<qint32> reported = Backend::currentDockPID();
    QVERIFY(reported);
    QCOMPARE(*reported, dockPid().toInt());
}

void TestDockApply::currentDockPIDFromLaunchctlPrint_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<std::optional<qint32>>("pid");
    QTest::addRow("malformed and spaced lines before the identifier")
        << QStringLiteral("printf 'gui/501/com.apple.Dock.agent = {\\n\\tstate = running\\n\\tpid = x\\n"
                          "\\tpid =  7\\n\\tpid = 812\\n}\\n'\n")
        << std::optional<qint32>(812);
    QTest::addRow("a failed print") << QStringLiteral("echo 'pid = 5'; exit 113\n") << std::optional<qint32>();
    QTest::addRow("a negative identifier") << QStringLiteral("printf '\\tpid = -5\\n'\n") << std::optional<qint32>();
    QTest::addRow("identifier zero") << QStringLiteral("printf '\\tpid = 0\\n'\n") << std::optional<qint32>();
    QTest::addRow("zero before a positive identifier")
        << QStringLiteral("printf '\\tpid = 0\\n\\tpid = 812\\n'\n") << std::optional<qint32>(812);
}

void TestDockApply::currentDockPIDFromLaunchctlPrint()
{
    QFETCH(QString, script);
    QFETCH(std::optional<qint32>, pid);
    writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")), script);
    QCOMPARE(Backend::currentDockPID(), pid);
}

void TestDockApply::appliedDockPID_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::optional<qint32>>("pid");
    QTest::addRow("identifier at the end")
        << QStringLiteral("Dock appearance applied (PID 812).") << std::optional<qint32>(812);
    QTest::addRow("earlier parenthesis") << QStringLiteral("Applied (glass) (PID 9)") << std::optional<qint32>(9);
    QTest::addRow("nothing between PID and parenthesis") << QStringLiteral("Applied (PID )") << std::optional<qint32>();
    QTest::addRow("no closing parenthesis") << QStringLiteral("Applied (PID 812") << std::optional<qint32>();
    QTest::addRow("later parenthesised part") << QStringLiteral("Applied (PID 812) (again)") << std::optional<qint32>();
    QTest::addRow("no parenthesis") << QStringLiteral("Dock restarted.") << std::optional<qint32>();
    QTest::addRow("not a number") << QStringLiteral("Applied (PID 8x2)") << std::optional<qint32>();
    QTest::addRow("out of range") << QStringLiteral("Applied (PID 99999999999)") << std::optional<qint32>();
    QTest::addRow("space before the number") << QStringLiteral("Applied (PID  812)") << std::optional<qint32>();
    QTest::addRow("space after the number") << QStringLiteral("Applied (PID 812 )") << std::optional<qint32>();
    QTest::addRow("identifier zero") << QStringLiteral("Applied (PID 0)") << std::optional<qint32>();
    QTest::addRow("a negative identifier") << QStringLiteral("Applied (PID -5)") << std::optional<qint32>();
}

void TestDockApply::appliedDockPID()
{
    QFETCH(QString, message);
    QFETCH(std::optional<qint32>, pid);
    QCOMPARE(Backend::appliedDockPID(message), pid);
}

QTEST_GUILESS_MAIN(TestDockApply)
#include "tst_DockApply.moc"

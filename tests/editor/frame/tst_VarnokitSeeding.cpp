#include "EditorFixture.h"
#include "engine/DeveloperAccess.h"
#include "extras/DockHoverPreviews.h"
#include "model/AppSettings.h"
#include "model/ProfileLibrary.h"
#include "platform/GroupDatabase.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(WindowCornerChoice)

namespace {

QList<DockProfile> sampleProfiles(const QString& name)
{
    return {{QUuid::createUuid(), name, DockStyle::tahoe()}};
}

QByteArray encoded(const QList<DockProfile>& profiles)
{
    return ProfileLibrary::encode(profiles).value();
}

void writeProfileFile(const TestRoot& root, const QByteArray& bytes)
{
    root.writeFile(ProfileLibrary::libraryURL().value(), bytes);
}

} // namespace

class TestVarnokitSeeding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowCorners_data();
    void windowCorners();
    void finderSidebar_data();
    void finderSidebar();
    void profiles_data();
    void profiles();
    void draftLayoutAndBehaviourFromTheDock();
    void startupSetupAndDeveloperAccessFromTheEngine();
    void standardServicesReadDeveloperAccess();
    void constantFieldsAndStoredDefaults();
    void storedSettingsPersist();
    void setupSheetClosedRemembersAndRereads();
    void storeProfilesSavesAndReports();
    void storeProfilesKeepsTheListOnAnError();
    void firstRunLoadsTheSavedLook_data();
    void firstRunLoadsTheSavedLook();
    void firstRunWithThePreviewsAsksForAccessibilityOnce_data();
    void firstRunWithThePreviewsAsksForAccessibilityOnce();
};

void TestVarnokitSeeding::windowCorners_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<WindowCornerChoice>("choice");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QVariant>("applied"); // invalid: none

    QTest::addRow("absent is the system default")
        << QVariant() << WindowCornerChoice::systemDefault << 26.0 << QVariant();
    QTest::addRow("7.6 rounds to subtle") << QVariant(7.6) << WindowCornerChoice::subtle << 8.0 << QVariant(7.6);
    QTest::addRow("0.4 rounds to sharp") << QVariant(0.4) << WindowCornerChoice::sharp << 0.0 << QVariant(0.4);
    QTest::addRow("26 is rounded") << QVariant(26) << WindowCornerChoice::rounded << 26.0 << QVariant(26.0);
    QTest::addRow("25.5 rounds away from zero to rounded")
        << QVariant(25.5) << WindowCornerChoice::rounded << 26.0 << QVariant(25.5);
    QTest::addRow("100 is custom clamped to 48")
        << QVariant(100) << WindowCornerChoice::custom << 48.0 << QVariant(100.0);
    QTest::addRow("12 is custom") << QVariant(12) << WindowCornerChoice::custom << 12.0 << QVariant(12.0);
    QTest::addRow("-1 is custom with 0, not the system default")
        << QVariant(-1) << WindowCornerChoice::custom << 0.0 << QVariant(-1.0);
    QTest::addRow("text is the system default")
        << QVariant(QStringLiteral("26")) << WindowCornerChoice::systemDefault << 26.0 << QVariant();
    QTest::addRow("beyond the integer range is custom and clamped")
        << QVariant(1e300) << WindowCornerChoice::custom << 48.0 << QVariant(1e300);
    QTest::addRow("far below zero is custom with 0")
        << QVariant(-1e300) << WindowCornerChoice::custom << 0.0 << QVariant(-1e300);
}

void TestVarnokitSeeding::windowCorners()
{
    QFETCH(QVariant, stored);
    TestRoot root;
    if (stored.isValid())
        root.writePreferences(PreferenceDomain::anyApplicationName(),
                              {{QStringLiteral("NSConvolutionOverride1"), stored}});
    QVERIFY(PreferenceDomain(PreferenceDomain::anyApplicationName()).synchronize());

    const auto editor = EditorFixture::editor();
    QTEST(editor->state().systemAppearance.windowCornerChoice, "choice");
    QTEST(editor->state().systemAppearance.windowRadius, "radius");
    QFETCH(QVariant, applied);
    QCOMPARE(editor->state().systemAppearance.appliedWindowRadius,
             applied.isValid() ? std::optional<double>(applied.toDouble()) : std::nullopt);
}

void TestVarnokitSeeding::finderSidebar_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<double>("radius");
    QTest::addRow("9.5 is kept as it is") << QVariant(9.5) << true << 9.5;
    QTest::addRow("60 is clamped to the largest radius, 32") << QVariant(60) << true << 32.0;
    QTest::addRow("a negative radius is clamped to 0") << QVariant(-4.5) << true << 0.0;
    QTest::addRow("infinity is clamped to 32") << QVariant(std::numeric_limits<double>::infinity()) << true << 32.0;
    QTest::addRow("minus infinity is clamped to 0")
        << QVariant(-std::numeric_limits<double>::infinity()) << true << 0.0;
    QTest::addRow("NaN is no radius and gives 12")
        << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << 12.0;
    QTest::addRow("missing gives 12") << QVariant() << false << 12.0;
    QTest::addRow("text gives 12") << QVariant(QStringLiteral("9")) << false << 12.0;
}

void TestVarnokitSeeding::finderSidebar()
{
    QFETCH(QVariant, stored);
    TestRoot root;
    if (stored.isValid())
        root.writePreferences(QStringLiteral("com.apple.finder"),
                              {{QStringLiteral("NSSplitViewItemGlassMinimumCornerRadius"), stored}});
    QVERIFY(PreferenceDomain(QStringLiteral("com.apple.finder")).synchronize());

    const auto editor = EditorFixture::editor();
    QTEST(editor->state().systemAppearance.customSidebar, "custom");
    QTEST(editor->state().systemAppearance.sidebarRadius, "radius");
}

void TestVarnokitSeeding::profiles_data()
{
    QTest::addColumn<QByteArray>("file");         // empty: no file
    QTest::addColumn<QByteArray>("defaultsData"); // empty: none
    QTest::addColumn<QString>("expected");        // the one profile's name; empty: no profiles

    const QByteArray fromFile = encoded(sampleProfiles(QStringLiteral("From the file")));
    const QByteArray fromDefaults = encoded(sampleProfiles(QStringLiteral("From the defaults")));
    QTest::addRow("the profile file") << fromFile << fromDefaults << QStringLiteral("From the file");
    QTest::addRow("no file falls back to the defaults data")
        << QByteArray() << fromDefaults << QStringLiteral("From the defaults");
    QTest::addRow("invalid JSON in the file does not fall back")
        << QByteArray("[{not json") << fromDefaults << QString();
    QTest::addRow("neither gives an empty list") << QByteArray() << QByteArray() << QString();
    QTest::addRow("undecodable defaults data gives an empty list")
        << QByteArray() << QByteArray("{\"name\": 1}") << QString();
}

void TestVarnokitSeeding::profiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, defaultsData);
    QFETCH(QString, expected);
    TestRoot root;
    if (!file.isEmpty())
        writeProfileFile(root, file);
    if (!defaultsData.isEmpty())
        QVERIFY(UserDefaults::standard().set(QStringLiteral("dockProfiles"), defaultsData));

    const auto editor = EditorFixture::editor();
    if (expected.isEmpty()) {
        QVERIFY(editor->state().profiles.list.isEmpty());
    } else {
        QCOMPARE(editor->state().profiles.list.size(), 1);
        QCOMPARE(editor->state().profiles.list.first().name, expected);
        QCOMPARE(editor->state().profiles.list.first().style, DockStyle::tahoe());
    }
    // Loading writes nothing back.
    if (file.isEmpty())
        QVERIFY(!QFile::exists(ProfileLibrary::libraryURL().value()));
}

void TestVarnokitSeeding::draftLayoutAndBehaviourFromTheDock()
{
    TestRoot root;
    root.writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 40},
                                                 {QStringLiteral("orientation"), QStringLiteral("right")},
                                                 {QStringLiteral("autohide-delay"), 1.5},
                                                 {QStringLiteral("show-process-indicators"), false}});
    QVERIFY(PreferenceDomain(DockLayout::domain()).synchronize());

    const auto editor = EditorFixture::editor();
    QCOMPARE(editor->state().dock.layout.size, 40);
    QCOMPARE(editor->state().dock.layout.edge, DockEdge::right);
    QCOMPARE(editor->state().dock.behavior.revealDelay, 1.5);
    QVERIFY(!editor->state().dock.behavior.indicators);
    // The applied settings keep their constant start until the Dock page refreshes them.
    QCOMPARE(editor->state().dock.applied, AppliedDockSettings());
}

void TestVarnokitSeeding::startupSetupAndDeveloperAccessFromTheEngine()
{
    TestRoot root;
    DockVantrelSetup intel = EditorFixture::readyMac();
    intel.hardware = RecoveryHardware::intel;
    DockStartup::State startup;
    startup.enabled = true;
    startup.detail = QStringLiteral("On. Apply to Dock to update the saved appearance.");
    VarnokitServices services = EditorFixture::services(intel, startup);
    services.developerAccessAllowed = [] {
        return true;
    };

    const auto editor = EditorFixture::editor(services);
    QCOMPARE(editor->state().setup, intel);
    QCOMPARE(editor->state().setup.featureBlock(), QStringLiteral("Advanced settings require Apple silicon"));
    QCOMPARE(editor->state().startup, startup);
    QVERIFY(editor->state().developerAccessAllowed);
}

void TestVarnokitSeeding::standardServicesReadDeveloperAccess()
{
    TestRoot root;
    QVERIFY(copyTemplate(MacRoot::root()));
    root.writeFile(MacRoot::path(QStringLiteral("/private/var/stand-in/developer-mode")), "enabled\n");
    root.writeFile(GroupDatabase::databasePath(),
                   QStringLiteral("staff:*:20:\nadmin:*:80:other,%1\n").arg(MacRoot::loginName()).toUtf8());
    QVERIFY(DeveloperAccess::allowsWithoutPassword());

    VarnokitServices services = EditorFixture::services();
    services.developerAccessAllowed = VarnokitServices::standard().developerAccessAllowed;
    QVERIFY(EditorFixture::editor(services)->state().developerAccessAllowed);
}

void TestVarnokitSeeding::constantFieldsAndStoredDefaults()
{
    TestRoot root;
    const auto editor = EditorFixture::editor();
    const VarnokitState& state = editor->state();
    QVERIFY(!editor->busy());
    QCOMPARE(state.status, QString());
    QVERIFY(state.succeeded);
    QVERIFY(!state.showSetup);
    QCOMPARE(state.welcome.welcomeStyle, DockPreset::apple);
    QCOMPARE(state.dock.details, DockThemeDetails());
    QCOMPARE(state.dock.appliedDockAppearance, std::nullopt);
    QCOMPARE(state.dock.dockPane, DockPane::appearance);
    QCOMPARE(state.dock.runningIndicators, std::nullopt);
    QVERIFY(state.dock.pendingSpacers.isEmpty());
    QCOMPARE(state.systemAppearance.finderFocus, SystemAppearancePageState::FinderFocus::sidebar);

    const AppSettings& settings = editor->settings();
    QVERIFY(!settings.hasSeenSetup());
    QVERIFY(!settings.hideStartupReminder());
    QCOMPARE(settings.dockRadius(), 19.0);
    QVERIFY(!settings.customDockRadius());
    QCOMPARE(settings.glass(), Glass::system);
    QVERIFY(!settings.customFileRadius());
    QCOMPARE(settings.fileRadius(), 6.0);
    QVERIFY(!settings.finderSelectionMayBeApplied());
    QCOMPARE(settings.lastIndividualDockIcon(), QString());
    QVERIFY(settings.dockIconGridView());
    QVERIFY(editor->setupIsOnboarding());
}

void TestVarnokitSeeding::storedSettingsPersist()
{
    TestRoot root;
    {
        const auto editor = EditorFixture::editor();
        editor->settings().setDockRadius(30.5);
        editor->settings().setGlass(Glass::clear);
        editor->settings().setDockIconGridView(false);
        editor->settings().setLastIndividualDockIcon(QStringLiteral("com.apple.Safari"));
    }
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::fileRadius), QStringLiteral("wide")));
    QVERIFY(UserDefaults::standard().synchronize());
    const auto editor = EditorFixture::editor();
    QCOMPARE(editor->settings().dockRadius(), 30.5);
    QCOMPARE(editor->settings().glass(), Glass::clear);
    QVERIFY(!editor->settings().dockIconGridView());
    QCOMPARE(editor->settings().lastIndividualDockIcon(), QStringLiteral("com.apple.Safari"));
    // A value of another type reads as the default.
    QCOMPARE(editor->settings().fileRadius(), 6.0);
}

void TestVarnokitSeeding::setupSheetClosedRemembersAndRereads()
{
    TestRoot root;
    int reads = 0;
    VarnokitServices services = EditorFixture::services();
    services.readSetup = [&reads] {
        DockVantrelSetup setup = EditorFixture::readyMac();
        setup.sip = ++reads == 1 ? SIPStatus::enabled : SIPStatus::disabled;
        return setup;
    };
    const auto editor = EditorFixture::editor(services);
    QCOMPARE(editor->state().setup.sip, SIPStatus::enabled);
    editor->state().showSetup = true;

    editor->setupSheetClosed();
    QVERIFY(!editor->state().showSetup);
    QVERIFY(editor->settings().hasSeenSetup());
    QVERIFY(!editor->setupIsOnboarding());
    QTRY_COMPARE(editor->state().setup.sip, SIPStatus::disabled);
    QCOMPARE(UserDefaults::standard().boolean(AppSettings::name(AppSettings::Key::hasSeenSetup)), true);
}

void TestVarnokitSeeding::storeProfilesSavesAndReports()
{
    TestRoot root;
    const auto editor = EditorFixture::editor();
    const QList<DockProfile> profiles = sampleProfiles(QStringLiteral("Evening"));
    QVERIFY(editor->storeProfiles(profiles, QStringLiteral("Saved “Evening”.")));
    QCOMPARE(editor->state().profiles.list, profiles);
    QCOMPARE(editor->state().status, QStringLiteral("Saved “Evening”."));
    QVERIFY(editor->state().succeeded);
    QCOMPARE(ProfileLibrary::load(), profiles);
}

void TestVarnokitSeeding::storeProfilesKeepsTheListOnAnError()
{
    TestRoot root;
    const QList<DockProfile> earlier = sampleProfiles(QStringLiteral("Morning"));
    writeProfileFile(root, encoded(earlier));
    const auto editor = EditorFixture::editor();
    QCOMPARE(editor->state().profiles.list, earlier);

    // A file where the profile file's folder should be: nothing can be written there.
    const QString folder = QFileInfo(ProfileLibrary::libraryURL().value()).absolutePath();
    const QString aside = folder + QStringLiteral(" aside");
    QVERIFY(QDir().rename(folder, aside));
    root.writeFile(folder, "not a folder");
    QVERIFY(!editor->storeProfiles(sampleProfiles(QStringLiteral("Evening")), QStringLiteral("Saved.")));
    QCOMPARE(editor->state().profiles.list, earlier);
    QVERIFY(!editor->state().succeeded);
    QVERIFY(!editor->state().status.isEmpty());
    QVERIFY(editor->state().status != QStringLiteral("Saved."));
    QCOMPARE(ProfileLibrary::decode(readText(aside + QStringLiteral("/Dock Themes.json")).toUtf8()), earlier);
}

QTEST_GUILESS_MAIN(TestVarnokitSeeding)
#include "tst_VarnokitSeeding.moc"

void TestVarnokitSeeding::firstRunLoadsTheSavedLook_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("tint");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("overlay"); // the tint overlay shown at the end

    QTest::addRow("no saved look keeps the stored settings") << false << false << true << false;
    QTest::addRow("a saved look without a tint shows no overlay") << true << false << true << false;
    QTest::addRow("a saved tint comes back once the Dock can be read") << true << true << true << true;
    QTest::addRow("a saved tint stays off while the Dock cannot be read") << true << true << false << false;
}

void TestVarnokitSeeding::firstRunLoadsTheSavedLook()
{
    QFETCH(bool, saved);
    QFETCH(bool, tint);
    QFETCH(bool, readable);
    QFETCH(bool, overlay);
    TestRoot root;
    DockStyle look = DockStyle::tahoe();
    DockThemeDetails details;
    details.useTint = tint;
    details.tint = QStringLiteral("AA3300");
    details.tintOpacity = 50;
    look.details = details;

    VarnokitServices services = EditorFixture::services();
    int savedReads = 0;
    services.lastAppliedAppearance = [&savedReads, saved, look]() -> std::optional<DockStyle> {
        ++savedReads;
        return saved ? std::optional<DockStyle>(look) : std::nullopt;
    };
    services.canReadDock = [readable] {
        return readable;
    };
    QList<std::optional<QColor>> tints;
    services.setTint = [&tints](const std::optional<QColor>& color, std::optional<double>) {
        tints.append(color);
    };
    const auto editor = EditorFixture::editor(std::move(services));
    const DockDraft::Settings stored = editor->draftSettings();

    editor->firstRun();
    editor->firstRun();
    QCOMPARE(savedReads, 1);
    if (!saved) {
        QVERIFY(!editor->state().dock.appliedDockAppearance);
        QCOMPARE(editor->draftSettings().dockRadius, stored.dockRadius);
        QCOMPARE(editor->draftSettings().customDockRadius, stored.customDockRadius);
    } else {
        QCOMPARE(editor->state().dock.appliedDockAppearance, std::optional<DockStyle>(look));
        QCOMPARE(editor->currentStyle().radius, look.radius);
        QVERIFY(!editor->hasDockDraft());
    }
    // The Dock's tree is read on the thread pool; its answer arrives through the event loop.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QTRY_COMPARE(editor->state().dock.hasAppliedTint, overlay);
    QCOMPARE(tints.size(), overlay ? 1 : 0);
    if (overlay)
        QCOMPARE(tints.first()->name(), u"#aa3300"_qs);
}

void TestVarnokitSeeding::firstRunWithThePreviewsAsksForAccessibilityOnce_data()
{
    QTest::addColumn<bool>("previewsOn");
    QTest::addRow("previews on") << true;
    QTest::addRow("previews off") << false;
}

// The previews read their permissions and the saved tint waits for the Dock's tree: one probe answers both.
void TestVarnokitSeeding::firstRunWithThePreviewsAsksForAccessibilityOnce()
{
    QFETCH(bool, previewsOn);
    TestRoot root;
    DockStyle look = DockStyle::tahoe();
    DockThemeDetails details;
    details.useTint = true;
    look.details = details;
    auto probes = std::make_shared<std::atomic<int>>(0);
    const auto probe = [probes] {
        ++*probes;
        return true;
    };
    VarnokitServices services = EditorFixture::services();
    services.lastAppliedAppearance = [look] {
        return std::optional<DockStyle>(look);
    };
    services.canReadDock = probe;
    services.setTint = [](const std::optional<QColor>&, std::optional<double>) {
    };
    DockHoverPreviews previews;
    previews.setAccessibilityProbe(probe);
    Varnokit editor(nullptr, {}, {}, nullptr, &previews, services);
    QTRY_VERIFY(!editor.state().checkingSetup);

    // As the window's first showing does.
    previews.setEnabled(previewsOn);
    editor.firstRun();
    QTRY_VERIFY(editor.state().dock.hasAppliedTint);
    QVERIFY(previews.hasAccessibility());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(probes->load(), 1);
    previews.setEnabled(false);
}

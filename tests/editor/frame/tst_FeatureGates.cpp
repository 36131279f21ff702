/*
 * Checks which native features the editor locks for a given state of the Mac, and that the status
 * label and the control groups show the same reason. The gate tests alter a test Mac, build an
 * editor that reads its readiness from it, and compare the editor's lock reasons with widgets made
 * on that editor. The Mac has to be altered before the editor is made, because readiness is a
 * snapshot that stays in force until the setup sheet closes. An absent reason means unlocked,
 * which the data table writes as an empty string.
 */
#include "EditorFixture.h"
#include "editor/frame/FeatureGates.h"
#include "editor/frame/FeatureRequirement.h"
#include "editor/frame/NativeFeatureControls.h"
#include "editor/frame/SecurityStatus.h"
#include "platform/MacRoot.h"
#include "shell/SetupMac.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// One way this Mac can fall short of native theming, made on a stand-in Mac with its own tools.
enum class Shortfall
{
    none,
    sipEnabled,
    sipCustom,
    sipUnreadable,
    intel,
    macOSTooOld,
    noDeveloperTools,
    unsupportedDock,
    unsupportedFinder,
};

// Overwrites the system version file. The version goes into the XML as it is, so it must be plain
// text without markup characters; the build number stays the same whatever version is passed.
void writeVersion(const SetupMac& mac, const QByteArray& version)
{
    mac.root().writeFile(MacRoot::path(QStringLiteral("/System/Library/CoreServices/SystemVersion.plist")),
                         R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>ProductBuildVersion</key>
	<string>25E100</string>
	<key>ProductName</key>
	<string>macOS</string>
	<key>ProductVersion</key>
	<string>)" + version +
                             R"(</string>
</dict>
</plist>
)");
}

// Applies one shortfall to a Mac that is otherwise ready, so a lock seen afterwards has a single
// cause. Call it before the editor is built, or the editor's snapshot will not show the change.
void fallShort(const SetupMac& mac, Shortfall shortfall)
{
    switch (shortfall) {
    case Shortfall::none:
        break;
    case Shortfall::sipEnabled:
        mac.setSip("enabled");
        break;
    case Shortfall::sipCustom:
        mac.setSip("custom");
        break;
    // An answer that matches none of the known states; the expected result is a lock saying the
    // status could not be verified, not an unlocked editor.
    case Shortfall::sipUnreadable:
        mac.setSip("garbled");
        break;
    case Shortfall::intel:
        mac.setHardware(RecoveryHardware::intel);
        break;
    case Shortfall::macOSTooOld:
        writeVersion(mac, "26.4");
        break;
    case Shortfall::noDeveloperTools:
        mac.setDeveloperTools(false);
        break;
    case Shortfall::unsupportedDock:
        mac.removeDock();
        break;
    // Deleting the Finder's executable is enough to make its build unsupported, while the Dock's
    // stays in place, so the two gates can be told apart.
    case Shortfall::unsupportedFinder:
        QFile::remove(MacRoot::path(NativeThemeBinaries::executable(NativeThemeBinaries::Target::finder)));
        break;
    }
}

// The editor as the window makes it, its readiness read from the stand-in Mac's tools.
std::unique_ptr<Varnokit> editorOnThisMac()
{
    // Takes the usual test services and replaces the setup reader. The reader runs again on each
    // call, so a later refresh sees what the Mac has become since.
    VarnokitServices services = EditorFixture::services();
    services.readSetup = [] {
        return DockVantrelSetup::read();
    };
    return EditorFixture::editor(std::move(services));
}

} // namespace

Q_DECLARE_METATYPE(Shortfall)

class TestFeatureGates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gatesOnThisMac_data();
    void gatesOnThisMac();
    void gatesFollowAReplacedSnapshot();
    void requirementIsAnnouncedWithItsTitle();
};

void TestFeatureGates::gatesOnThisMac_data()
{
    QTest::addColumn<Shortfall>("shortfall");
    QTest::addColumn<QString>("dock"); // empty: not locked
    QTest::addColumn<QString>("finder");
    // The label tells the SIP state alone, so it reads "SIP is disabled" even in rows where
    // something else locks the features.
    QTest::addColumn<QString>("sipLabel");

    const QString sipOn = QStringLiteral("Unavailable with SIP enabled");
    const QString off = QStringLiteral("SIP is disabled");
    QTest::addRow("a ready Mac locks nothing") << Shortfall::none << QString() << QString() << off;
    QTest::addRow("SIP enabled locks both")
        << Shortfall::sipEnabled << sipOn << sipOn << QStringLiteral("SIP is enabled");
    QTest::addRow("a custom SIP configuration locks both")
        << Shortfall::sipCustom << QStringLiteral("Unavailable with this SIP configuration")
        << QStringLiteral("Unavailable with this SIP configuration")
        << QStringLiteral("SIP uses a custom configuration");
    QTest::addRow("SIP that cannot be read locks both")
        << Shortfall::sipUnreadable << QStringLiteral("SIP status could not be verified")
        << QStringLiteral("SIP status could not be verified") << QStringLiteral("SIP status is unavailable");
    QTest::addRow("an Intel Mac locks both")
        << Shortfall::intel << QStringLiteral("Advanced settings require Apple silicon")
        << QStringLiteral("Advanced settings require Apple silicon") << off;
    // The installed version becomes part of the reason, so 26.4 here must match the version that
    // fallShort writes.
    QTest::addRow("macOS 26.4 is too old for either")
        << Shortfall::macOSTooOld
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS 26.4.")
        << QStringLiteral("Native Finder effects haven’t been verified for the installed Finder on macOS 26.4.") << off;
    QTest::addRow("no developer tools locks both")
        << Shortfall::noDeveloperTools << QStringLiteral("Requires Apple’s Command Line Tools")
        << QStringLiteral("Requires Apple’s Command Line Tools") << off;
    QTest::addRow("an unsupported Dock build locks the Dock only")
        << Shortfall::unsupportedDock
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS 27.0.")
        << QString() << off;
    QTest::addRow("an unsupported Finder build locks the Finder only")
        << Shortfall::unsupportedFinder << QString()
        << QStringLiteral("Native Finder effects haven’t been verified for the installed Finder on macOS 27.0.") << off;
}

void TestFeatureGates::gatesOnThisMac()
{
    QFETCH(Shortfall, shortfall);
    QFETCH(QString, dock);
    QFETCH(QString, finder);
    QFETCH(QString, sipLabel);
    SetupMac mac;
    QVERIFY(mac.ready());
    fallShort(mac, shortfall);
    const auto editor = editorOnThisMac();
    // Turns a table cell into what the gates return: "" becomes no value, other text becomes an
    // optional holding it.
    const auto reason = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional(text);
    };

    QCOMPARE(editor->lockedFeatures(), reason(dock));
    QCOMPARE(editor->lockedFinderSelection(), reason(finder));

    SecurityStatus status(editor.get());
    QCOMPARE(status.text(), sipLabel);
    // The tool tip follows the Dock's gate. With an unsupported Finder build the Dock is unlocked,
    // so the general help is shown although the Finder is locked.
    QCOMPARE(status.toolTip(), dock.isEmpty() ? FeatureGates::requirementsHelp : dock);

    // Each group follows its own gate; the note shows only while its group is locked.
    for (bool forFinder : {false, true}) {
        const QString& expected = forFinder ? finder : dock;
        // The third argument asks for a note; the last one picks the Finder's gate instead of the
        // Dock's.
        NativeFeatureControls group(editor.get(), QStringLiteral("File selection corners"), true, forFinder);
        QCOMPARE(group.block(), reason(expected));
        QCOMPARE(group.controls()->isEnabled(), expected.isEmpty());
        // The group is not shown on screen in this test, so isVisible would be false in every row.
        // isHidden tells whether the note itself was hidden.
        QCOMPARE(group.note()->isHidden(), expected.isEmpty());
        QCOMPARE(group.note()->text(), expected);
    }
}

void TestFeatureGates::gatesFollowAReplacedSnapshot()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    const auto editor = editorOnThisMac();
    // Both widgets are made while the lock holds and are kept, so the checks at the end show that
    // they update themselves.
    SecurityStatus status(editor.get());
    NativeFeatureControls group(editor.get(), QStringLiteral("Background"), false, false);
    // A group made without a note returns null here, so callers have to test it before use.
    QVERIFY(!group.note());
    QVERIFY(!group.controls()->isEnabled());

    // Turned off in Recovery; the snapshot is read again when the setup sheet goes away.
    mac.setSip("disabled");
    // The Mac has changed but the editor still answers from its old snapshot.
    QCOMPARE(editor->lockedFeatures(), QStringLiteral("Unavailable with SIP enabled"));
    editor->setupSheetClosed();
    // The new snapshot may arrive through the event loop, hence the waiting compare. The checks
    // after it do not wait, so the widgets must be up to date as soon as the gate is.
    QTRY_COMPARE(editor->lockedFeatures(), std::nullopt);
    QVERIFY(group.controls()->isEnabled());
    QCOMPARE(status.text(), QStringLiteral("SIP is disabled"));
    QCOMPARE(status.toolTip(), FeatureGates::requirementsHelp);
}

void TestFeatureGates::requirementIsAnnouncedWithItsTitle()
{
    const auto editor = EditorFixture::editor();
    const QString reason = QStringLiteral("Unavailable with SIP enabled");
    FeatureRequirement note(editor.get(), QStringLiteral("File selection corners"), reason);
    QCOMPARE(note.text(), reason);
    QCOMPARE(note.accessibleName(),
             QStringLiteral("File selection corners. Unavailable with SIP enabled. Show requirements."));
    QVERIFY(!note.isHidden());

    QSignalSpy requested(editor.get(), &Varnokit::requirementsRequested);
    // One click must both raise the request and mark the setup sheet as shown, and raise the
    // request just once.
    note.click();
    QCOMPARE(requested.count(), 1);
    QVERIFY(editor->state().showSetup);

    // Without a reason the note hides and drops its accessible name, so no outdated requirement is
    // left for a screen reader.
    note.setReason(std::nullopt);
    QVERIFY(note.isHidden());
    QVERIFY(note.accessibleName().isEmpty());
}

QTEST_MAIN(TestFeatureGates)
#include "tst_FeatureGates.moc"

#include "StartupFixture.h"
#include "engine/Backend.h"
#include "model/DockLayout.h"
#include "model/WidgetIconStyle.h"
#include "platform/ImageFile.h"
#include "platform/PreferenceDomain.h"
#include "platform/UserDefaults.h"
#include "support/Looks.h"

#include <QRandomGenerator>
#include <QTest>

using State = DockStartup::State;
Q_DECLARE_METATYPE(DockStyle)

namespace {

const QString offDetail = QStringLiteral("Turn on Reapply at Login to register Dock Vantrel’s background helper.");
const QString refused = QStringLiteral("The operation couldn’t be completed. (Operation not permitted)");

DockStyle standardOnly()
{
    DockStyle style;
    style.layout = DockLayout{40};
    return style;
}

// A valid look whose JSON is larger than the store reads back: the most per-app icons a look may hold, each with
// incompressible artwork just under the artwork size limit.
DockStyle oversizedLook()
{
    QImage noise(600, 600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    const QByteArray png = ImageFile::encodePng(noise).value_or(QByteArray());
    DockStyle look = Looks::native(20);
    look.details = DockThemeDetails();
    look.details->appIcons = Looks::appIcons(DockAppIcon::limit, DockArtwork{QStringLiteral("Noise"), png});
    return look;
}

} // namespace

class TestDockStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<StartupFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void turningOn_data();
    void turningOn();
    void turningOff();
    void failureBelongsToItsBootSession();
    void manualApplyWithoutReapplyAtLogin();
    void standardSettingsOnlyRememberTheWholeLook();
    void preservingTheNativeLookTakesOnlyTheTint();
    void manualApplyRenewsTheRecord();
    void failedApplySavesNothing();
    void appendedSentences_data();
    void appendedSentences();
    void noDockIdentifierLeavesTheRecordWithout();
    void recordsTooLargeToReadBackAreNotStored();
    void reapplySaved();
    void symbolicLinkInPlaceOfTheLock();

private:
    StartupFixture& f() { return *m_fixture; }
    std::unique_ptr<StartupFixture> m_fixture;
};

void TestDockStartup::turningOn_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<DockStyle>("look");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<State>("state");

    const DockStyle native = Looks::native(20);
    QTest::addRow("standard settings only")
        << "allow" << standardOnly() << true << "Reapply at Login is on. Apply a Dock appearance to save it." << true
        << State{true, false, std::nullopt, QStringLiteral("On. Apply a custom Dock appearance to save it for login.")};
    QTest::addRow("native look") << "allow" << native << true
                                 << "Your applied Dock appearance will be restored at login or after the Dock restarts."
                                 << true
                                 << State{true, false, std::nullopt,
                                          QStringLiteral("On. Apply to Dock to update the saved appearance.")};
    QTest::addRow("waiting for approval")
        << "approve" << native << true << "Approve Dock Vantrel in Login Items & Extensions." << true
        << State{true, true, std::nullopt,
                 QStringLiteral("Allow Dock Vantrel in Login Items & Extensions to finish setup.")};
    QTest::addRow("registration refused") << "refuse" << native << false << refused << false << State();
    QTest::addRow("registered but not enabled")
        << "ignore" << native << false << "macOS didn’t enable the background helper." << false << State();
    QTest::addRow("look out of range") << "allow" << Looks::native(49) << false
                                       << "The current appearance has settings outside the supported range." << false
                                       << State();
}

void TestDockStartup::turningOn()
{
    QFETCH(QString, policy);
    QFETCH(DockStyle, look);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    QFETCH(State, state);

    f().setPolicy(policy);
    const qint32 pid = f().dockPid();
    QCOMPARE(DockStartup::setEnabled(true, look), (ActionResult{success, message}));
    QCOMPARE(f().store().configured(), kept);
    QCOMPARE(DockStartup::state(), state);
    if (!kept)
        return;
    const DockStartupRecord record = f().record().value();
    QCOMPARE(record.appearance, look.runtimeAppearance());
    QCOMPARE(record.lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")));
    QCOMPARE(record.lastDockPID, std::optional<qint32>(pid));
    QVERIFY(!record.failure);
    if (!record.appearance)
        QVERIFY(!readText(f().store().recordPath()).contains(QStringLiteral("appearance")));
}

void TestDockStartup::turningOff()
{
    QVERIFY(DockStartup::setEnabled(true, Looks::native(10)).success);
    QCOMPARE(DockStartup::agent().status(), AppService::Status::enabled);
    QCOMPARE(DockStartup::setEnabled(false, DockStyle()),
             (ActionResult{true, QStringLiteral("Automatic Dock reapplying is off.")}));
    QVERIFY(!f().store().configured());
    QCOMPARE(DockStartup::agent().status(), AppService::Status::notRegistered);
    QCOMPARE(DockStartup::state(), State());
    // A record left behind without a registered agent.
    f().writeRecord(DockStartupRecord());
    QCOMPARE(DockStartup::state(), State(false, false, std::nullopt, offDetail));
    // Off again: nothing to unregister.
    QVERIFY(DockStartup::setEnabled(false, DockStyle()).success);

    // Unregistering fails after the record is gone.
    QVERIFY(DockStartup::setEnabled(true, Looks::native(10)).success);
    f().setPolicy(QStringLiteral("refuse"));
    QCOMPARE(DockStartup::setEnabled(false, DockStyle()), (ActionResult{false, refused}));
    QVERIFY(!f().store().configured());
}

void TestDockStartup::failureBelongsToItsBootSession()
{
    QVERIFY(DockStartup::setEnabled(true, Looks::native(10)).success);
    DockStartupRecord record = f().record().value();
    record.mark(QStringLiteral("BOOT-1"), 400, QStringLiteral("The Dock could not be patched."));
    f().writeRecord(record);
    const State failed = DockStartup::state();
    QCOMPARE(failed.loginFailure, std::optional<QString>(QStringLiteral("The Dock could not be patched.")));
    QCOMPARE(failed.detail,
             QStringLiteral("Your Dock look wasn’t reapplied after login, so the Dock kept its previous "
                            "settings. Choose Reapply Now to try again. The Dock could not be patched."));
    f().setBoot(QStringLiteral("BOOT-2"));
    QCOMPARE(DockStartup::state(),
             State(true, false, std::nullopt, QStringLiteral("On. Apply to Dock to update the saved appearance.")));

    // A record that does not decode reads as off.
    f().root().writeFile(f().store().recordPath(), "{");
    QCOMPARE(DockStartup::state(), State());
}

void TestDockStartup::manualApplyWithoutReapplyAtLogin()
{
    DockStyle look = Looks::native(12);
    look.details = DockThemeDetails();
    look.details->allIconRadiusPercent = 30;
    const ActionResult result = DockStartup::applyManually(look);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(f().helperRuns().size(), 1);
    QCOMPARE(f().store().readAppliedAppearance(), std::optional<DockStyle>(look.savedAppearance()));
    QCOMPARE(WidgetIconStyle::current(), std::optional<WidgetIconStyle>(WidgetIconStyle{std::nullopt, 30}));
    QVERIFY(!f().store().configured());
}

void TestDockStartup::standardSettingsOnlyRememberTheWholeLook()
{
    DockStyle look = Looks::native(12);
    look.layout = DockLayout{36};
    const ActionResult result = DockStartup::applyManually(look, {}, false, false, {}, true);
    QCOMPARE(result, (ActionResult{true, QStringLiteral("Dock restarted.")}));
    QVERIFY(f().helperRuns().isEmpty());
    QCOMPARE(PreferenceDomain(DockLayout::domain()).value(QStringLiteral("tilesize")).toDouble(), 36.0);
    QCOMPARE(f().store().readAppliedAppearance(), std::optional<DockStyle>(look.savedAppearance()));
}

void TestDockStartup::preservingTheNativeLookTakesOnlyTheTint()
{
    QVERIFY(DockStartup::applyManually(Looks::native(20)).success);
    QVERIFY(DockStartup::setEnabled(true, Looks::native(20)).success);
    const QString pidBefore = readText(f().standIn(QStringLiteral("launchd/com.apple.Dock.agent.pid")));
    // The tint needs the Dock to be readable: a probe that says it is.
    const QString probe = f().root().path(QStringLiteral("probe"));
    writeScript(probe, QStringLiteral("exit 0\n"));
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(probe));

    DockStyle tint;
    tint.details = DockThemeDetails();
    tint.details->useTint = true;
    tint.details->tint = QStringLiteral("AA3311");
    QCOMPARE(DockStartup::applyManually(tint, {}, false, true),
             (ActionResult{true, QStringLiteral("Dock appearance saved.")}));
    QCOMPARE(readText(f().standIn(QStringLiteral("launchd/com.apple.Dock.agent.pid"))), pidBefore);
    QCOMPARE(f().helperRuns().size(), 1);

    const DockStyle expected = Looks::native(20).replacingTint(tint);
    QCOMPARE(f().store().readAppliedAppearance(), std::optional<DockStyle>(expected));
    const DockStartupRecord record = f().record().value();
    QCOMPARE(record.appearance, expected.runtimeAppearance());
    QVERIFY(record.usesTint());
}

void TestDockStartup::manualApplyRenewsTheRecord()
{
    QVERIFY(DockStartup::setEnabled(true, Looks::native(20)).success);
    DockStartupRecord failed = f().record().value();
    failed.mark(QStringLiteral("OLD"), 1, QStringLiteral("Failed before."));
    f().writeRecord(failed);

    const ActionResult result = DockStartup::applyManually(Looks::native(30));
    QVERIFY2(result.success, qPrintable(result.message));
    const DockStartupRecord record = f().record().value();
    QCOMPARE(record.appearance, Looks::native(30).runtimeAppearance());
    QCOMPARE(record.lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")));
    QCOMPARE(record.lastDockPID, Backend::appliedDockPID(result.message));
    QCOMPARE(record.lastDockPID, std::optional<qint32>(f().dockPid()));
    QVERIFY(!record.failure);
}

void TestDockStartup::failedApplySavesNothing()
{
    QVERIFY(DockStartup::setEnabled(true, Looks::native(20)).success);
    const QByteArray record = readText(f().store().recordPath()).toUtf8();
    f().restartingHelper(true, 1);
    DockStyle look = Looks::native(5);
    look.details = DockThemeDetails();
    look.details->allIconRadiusPercent = 30;
    QCOMPARE(DockStartup::applyManually(look), (ActionResult{false, QStringLiteral("The Dock could not be patched.")}));
    QVERIFY(!QFileInfo::exists(f().store().appliedAppearancePath()));
    QVERIFY(!UserDefaults::standard().contains(WidgetIconStyle::key));
    QCOMPARE(readText(f().store().recordPath()).toUtf8(), record);
}

void TestDockStartup::appendedSentences_data()
{
    QTest::addColumn<bool>("appliedBlocked");
    QTest::addColumn<bool>("recordBroken");
    QTest::addColumn<QString>("appended");
    QTest::addRow("last applied look unsaved") << true << false << " The last applied appearance couldn’t be saved.";
    QTest::addRow("record unreadable") << false << true << " The startup appearance couldn’t be saved.";
    QTest::addRow("both, last applied first")
        << true << true << " The last applied appearance couldn’t be saved. The startup appearance couldn’t be saved.";
}

void TestDockStartup::appendedSentences()
{
    QFETCH(bool, appliedBlocked);
    QFETCH(bool, recordBroken);
    QFETCH(QString, appended);
    QVERIFY(DockStartup::setEnabled(true, Looks::native(20)).success);
    if (appliedBlocked)
        QVERIFY(QDir().mkpath(f().store().appliedAppearancePath())); // a folder where the file goes
    if (recordBroken)
        f().root().writeFile(f().store().recordPath(), R"({"lastDockPID":"400"})");

    const ActionResult result = DockStartup::applyManually(Looks::native(30));
    QVERIFY(result.success);
    const qint32 pid = f().dockPid();
    QCOMPARE(result.message, QStringLiteral("Dock appearance applied (PID %1).").arg(pid) + appended);
    if (recordBroken)
        QCOMPARE(readText(f().store().recordPath()), QStringLiteral(R"({"lastDockPID":"400"})"));
}

void TestDockStartup::noDockIdentifierLeavesTheRecordWithout()
{
    QVERIFY(DockStartup::setEnabled(true, Looks::native(20)).success);
    f().restartingHelper(false);
    // launchd cannot name the Dock's process either.
    writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")),
                QStringLiteral("[ \"$1\" = print ] && exit 113\nexit 0\n"));
    QCOMPARE(DockStartup::applyManually(Looks::native(30)),
             (ActionResult{true, QStringLiteral("Dock appearance applied.")}));
    const DockStartupRecord record = f().record().value();
    QVERIFY(!record.lastDockPID);
    QVERIFY(record.shouldApply(400, QStringLiteral("BOOT-1")));
}

void TestDockStartup::recordsTooLargeToReadBackAreNotStored()
{
    const DockStyle large = oversizedLook();
    QVERIFY(large.valid());
    QVERIFY(large.savedAppearance().encoded().value_or(QByteArray()).size() > DockStartupStore::recordLimit);

    QCOMPARE(DockStartup::setEnabled(true, large),
             (ActionResult{false, QStringLiteral("The file couldn’t be saved.")}));
    QVERIFY(!f().store().configured());
    QCOMPARE(DockStartup::state(), State());

    QVERIFY(DockStartup::applyManually(Looks::native(20)).success);
    QVERIFY(DockStartup::setEnabled(true, Looks::native(20)).success);
    const QByteArray record = readText(f().store().recordPath()).toUtf8();
    const QByteArray applied = readText(f().store().appliedAppearancePath()).toUtf8();
    const ActionResult result = DockStartup::applyManually(large);
    QVERIFY(result.success);
    QVERIFY2(result.message.endsWith(QStringLiteral(
                 " The last applied appearance couldn’t be saved. The startup appearance couldn’t be saved.")),
             qPrintable(result.message));
    QCOMPARE(readText(f().store().recordPath()).toUtf8(), record);
    QCOMPARE(readText(f().store().appliedAppearancePath()).toUtf8(), applied);
    QCOMPARE(DockStartup::lastAppliedAppearance(), std::optional<DockStyle>(Looks::native(20)));
    QCOMPARE(f().record().value().appearance, Looks::native(20).runtimeAppearance());
}

void TestDockStartup::reapplySaved()
{
    const QString nothing = QStringLiteral("There’s no saved Dock look to reapply. Apply one from Dock Vantrel first.");
    QCOMPARE(DockStartup::reapplySaved(), (ActionResult{false, nothing}));
    QVERIFY(DockStartup::applyManually(standardOnly()).success);
    QCOMPARE(DockStartup::reapplySaved(), (ActionResult{false, nothing})); // no native part

    // No last applied file that reads back: the record's look is reapplied.
    QVERIFY(DockStartup::setEnabled(true, Looks::native(44)).success);
    QVERIFY(QFile::remove(f().store().appliedAppearancePath()));
    const ActionResult result = DockStartup::reapplySaved();
    QCOMPARE(
        result,
        (ActionResult{true,
                      QStringLiteral("Your Dock look is back. Dock appearance applied (PID %1).").arg(f().dockPid())}));
    QCOMPARE(f().helperRuns().size(), 1);
    QVERIFY(f().helperRuns().first().contains(QStringLiteral("--radius 44")));
    QCOMPARE(DockStartup::lastAppliedAppearance(), std::optional<DockStyle>(Looks::native(44)));

    f().restartingHelper(true, 1);
    QCOMPARE(DockStartup::reapplySaved(), (ActionResult{false, QStringLiteral("The Dock could not be patched.")}));
}

void TestDockStartup::symbolicLinkInPlaceOfTheLock()
{
    QVERIFY(QDir().mkpath(f().store().directory()));
    QVERIFY(QFile::link(f().root().path(QStringLiteral("elsewhere")), f().store().lockPath()));
    const QByteArray dock = readText(PreferenceDomain(DockLayout::domain()).filePath()).toUtf8();
    const ActionResult result = DockStartup::applyManually(standardOnly());
    QVERIFY(!result.success);
    QVERIFY2(result.message.contains(QString::fromLocal8Bit(std::strerror(ELOOP))), qPrintable(result.message));
    QCOMPARE(readText(PreferenceDomain(DockLayout::domain()).filePath()).toUtf8(), dock);
    QVERIFY(!DockStartup::setEnabled(true, Looks::native(20)).success);
    QVERIFY(!DockStartup::reapplySaved().success);
}

QTEST_GUILESS_MAIN(TestDockStartup)
#include "tst_DockStartup.moc"

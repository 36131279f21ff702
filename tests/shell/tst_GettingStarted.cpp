#include "SetupMac.h"
#include "editor/kit/ProminentButton.h"
#include "model/AppSettings.h"
#include "platform/UserDefaults.h"
#include "shell/DockVantrelColorScheme.h"
#include "shell/DockVantrelIcon.h"
#include "shell/GettingStarted.h"
#include "shell/GettingStartedText.h"
#include "support/LayoutChecks.h"
#include "support/OpenedUrls.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

const QString verifyPending = QStringLiteral("macOS 27.0 (27A100) · This Dock executable has no compatibility record.");

// The sheet's current content; an earlier one stays hidden until the next rebuild.
const QWidget& body(const QWidget& sheet)
{
    return *sheet.findChild<QWidget*>(QStringLiteral("body"));
}

// The label of the given object name in the sheet's content, when it has one.
QLabel* shownLabel(const QWidget& sheet, const QString& name)
{
    return body(sheet).findChild<QLabel*>(name);
}

QWidget* shownWidget(const QWidget& sheet, const QString& name)
{
    return body(sheet).findChild<QWidget*>(name);
}

QAbstractButton* copyButton(const QWidget& sheet, const QString& command)
{
    for (QAbstractButton* button : body(sheet).findChildren<QAbstractButton*>(QStringLiteral("copy"))) {
        if (button->accessibleName() == GettingStartedText::copyAccessibleName(command))
            return button;
    }
    return nullptr;
}

void useScheme(bool dark)
{
    QApplication::setPalette(DockVantrelColorScheme::palette(dark));
}

// What the sheet shows of one of its widgets, as drawn inside the whole sheet.
QImage shown(QWidget& sheet, const QWidget* part)
{
    return sheet.grab(QRect(part->mapTo(&sheet, QPoint(0, 0)), part->size())).toImage();
}

int countPixels(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

void expandAll(const QWidget& sheet)
{
    for (const char* name : {"compatibilityGroupToggle", "recoveryGroupToggle", "reenableGroupToggle"})
        body(sheet).findChild<QToolButton*>(QString::fromLatin1(name))->setChecked(true);
}

} // namespace

class TestGettingStarted : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The process's one DockVantrelIcon takes the bundle named when it is first used: the built one.
    void initTestCase()
    {
        qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(builtBundle()));
        (void)DockVantrelIcon::shared();
        qunsetenv("DOCK_VANTREL_BUNDLE");
    }
    void textVariants_data();
    void textVariants();
    void sheetShowsTheSnapshotsSections();
    void checkAgainFollowsTheInstalledTools();
    void copyPutsExactlyTheCommandOnThePasteboard();
    void reminderCheckboxWritesTheSettingAtOnce();
    void headerShowsTheBundleIconWhenNoneIsSet();
    void linksOpenThroughTheOpener();
    void commandRowsAndTheShieldFollowTheSchemeInUse();
    void detailsAreaGrowsToItsMaximumHeight();
    void continueIsTheProminentDefault();
    void screenshot();
    void cleanup() { useScheme(false); }
};

void TestGettingStarted::textVariants_data()
{
    QTest::addColumn<bool>("intel");
    QTest::addColumn<QByteArray>("sip");
    QTest::addColumn<bool>("tools");
    QTest::addColumn<bool>("versionKnown");
    QTest::addColumn<bool>("dockPresent");
    QTest::addColumn<bool>("onboarding");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("systemLine");
    QTest::addColumn<QString>("requirement"); // empty: no requirement line
    QTest::addColumn<bool>("recovery");
    QTest::addColumn<bool>("toolsHint");
    QTest::addColumn<int>("reenableSteps");
    QTest::addColumn<bool>("checkbox");
    QTest::addColumn<QString>("dockRow");

    const QString normal = QStringLiteral("System Integrity Protection Requirements");
    const QString silicon = QStringLiteral("Apple silicon · macOS 27.0");
    const QString sipOff = QStringLiteral("Advanced settings require SIP to be disabled.");
    QTest::addRow("SIP enabled on a supported Mac: requirement, Recovery steps and checkbox")
        << false << QByteArray("enabled") << true << true << true << false << normal << silicon << sipOff << true
        << false << 0 << true << QStringLiteral("Unavailable with SIP enabled");
    QTest::addRow("onboarding changes only the title")
        << false << QByteArray("enabled") << true << true << true << true << QStringLiteral("Welcome to Dock Vantrel")
        << silicon << sipOff << true << false << 0 << true << QStringLiteral("Unavailable with SIP enabled");
    QTest::addRow("custom SIP configuration asks for SIP off")
        << false << QByteArray("custom") << true << true << true << false << normal << silicon << sipOff << true
        << false << 0 << true << QStringLiteral("Unavailable with this SIP configuration");
    QTest::addRow("SIP disabled without the tools: tools line, hint and checkbox")
        << false << QByteArray("disabled") << false << true << true << false << normal << silicon
        << QStringLiteral("Advanced settings require Apple’s Command Line Tools.") << true << true << 0 << true
        << QStringLiteral("Requires Apple’s Command Line Tools");
    QTest::addRow("SIP disabled with the tools: nothing more needed")
        << false << QByteArray("disabled") << true << true << true << false << normal << silicon << QString() << true
        << false << 0 << false << QStringLiteral("Advanced effects available");
    QTest::addRow("Intel: no Recovery group, no requirement, unnumbered steps, checkbox")
        << true << QByteArray("enabled") << true << true << true << false << normal
        << QStringLiteral("Intel · macOS 27.0") << QString() << false << false << 3 << true
        << QStringLiteral("Advanced settings require Apple silicon");
    QTest::addRow("Intel without the tools shows no tools hint")
        << true << QByteArray("disabled") << false << true << true << false << normal
        << QStringLiteral("Intel · macOS 27.0") << QString() << false << false << 3 << true
        << QStringLiteral("Advanced settings require Apple silicon");
    QTest::addRow("unknown version reads Unknown and supports nothing")
        << false << QByteArray("enabled") << true << false << true << false << normal
        << QStringLiteral("Apple silicon · macOS Unknown") << QString() << false << false << 3 << true
        << QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS .");
    QTest::addRow("only the Finder supported: Recovery group and requirement, checkbox for the Dock")
        << false << QByteArray("enabled") << true << true << false << false << normal << silicon << sipOff << true
        << false << 0 << true
        << QStringLiteral("macOS 27.0 (27A100) · Couldn’t determine native Dock compatibility. Unavailable with SIP "
                          "enabled.");
}

void TestGettingStarted::textVariants()
{
    QFETCH(bool, intel);
    QFETCH(QByteArray, sip);
    QFETCH(bool, tools);
    QFETCH(bool, versionKnown);
    QFETCH(bool, dockPresent);
    QFETCH(bool, onboarding);

    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setHardware(intel ? RecoveryHardware::intel : RecoveryHardware::appleSilicon);
    mac.setSip(sip);
    mac.setDeveloperTools(tools);
    if (!versionKnown)
        mac.breakVersion();
    if (!dockPresent)
        mac.removeDock();

    const GettingStartedText text(DockVantrelSetup::read(), onboarding);
    QTEST(text.title(), "title");
    QTEST(text.systemLine(), "systemLine");
    QFETCH(QString, requirement);
    QCOMPARE(text.requirementLine(), requirement.isEmpty() ? std::nullopt : std::optional<QString>(requirement));
    QTEST(text.supportsNativeTheming(), "recovery");
    QTEST(text.showsDeveloperToolsHint(), "toolsHint");
    QTEST(int(text.reenableSteps().size()), "reenableSteps");
    QTEST(text.showsReminderCheckbox(), "checkbox");
    QTEST(text.compatibilityRows().value(0).description, "dockRow");
    QCOMPARE(text.compatibilityRows().value(0).title, QStringLiteral("Dock themes and icon effects"));
    QCOMPARE(text.compatibilityRows().value(1).title, QStringLiteral("Finder file-selection corners"));

    const RecoveryHardware hardware = intel ? RecoveryHardware::intel : RecoveryHardware::appleSilicon;
    QCOMPARE(text.recoveryHeading(), QStringLiteral("Turn off SIP on ") + hardware.rawValue());
    QCOMPARE(text.recoverySteps(), hardware.steps() << QStringLiteral("In Recovery, choose Utilities → Terminal."));
    QCOMPARE(text.reenableIntro(), QStringLiteral("Start in macOS Recovery using the steps for ") +
                                       hardware.rawValue() + QStringLiteral(", then open Utilities → Terminal."));
    if (!text.reenableSteps().isEmpty())
        QCOMPARE(text.reenableSteps(), hardware.steps());
}

void TestGettingStarted::sheetShowsTheSnapshotsSections()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    GettingStarted sheet(false);

    QCOMPARE(shownLabel(sheet, QStringLiteral("title"))->text(),
             QStringLiteral("System Integrity Protection Requirements"));
    QCOMPARE(shownLabel(sheet, QStringLiteral("sipLabel"))->text(), QStringLiteral("SIP is enabled"));
    QCOMPARE(shownLabel(sheet, QStringLiteral("requirementLine"))->text(),
             QStringLiteral("Advanced settings require SIP to be disabled."));
    QVERIFY(shownWidget(sheet, QStringLiteral("recoveryGroup")));
    QVERIFY(!shownWidget(sheet, QStringLiteral("developerToolsHint")));
    QVERIFY(shownWidget(sheet, QStringLiteral("reminder")));
    QVERIFY(body(sheet).findChildren<QLabel*>(QStringLiteral("reenableStep")).isEmpty());

    // Every group starts collapsed and opens on its toggle.
    const auto steps = body(sheet).findChildren<QLabel*>(QStringLiteral("recoveryStep"));
    QCOMPARE(steps.size(), 4);
    QVERIFY(!steps.first()->isVisibleTo(&sheet));
    body(sheet).findChild<QToolButton*>(QStringLiteral("recoveryGroupToggle"))->click();
    QVERIFY(steps.first()->isVisibleTo(&sheet));
    QVERIFY(copyButton(sheet, GettingStartedText::disableCommand));
    QVERIFY(copyButton(sheet, GettingStartedText::enableCommand));
    QVERIFY(!copyButton(sheet, GettingStartedText::installToolsCommand));

    // Continue closes the sheet as its default action.
    auto* proceed = body(sheet).findChild<QPushButton*>(QStringLiteral("continue"));
    QVERIFY(proceed->isDefault());
    sheet.show();
    proceed->click();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QVERIFY(!sheet.isVisible());
}

void TestGettingStarted::checkAgainFollowsTheInstalledTools()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setDeveloperTools(false);
    GettingStarted sheet(false);
    QCOMPARE(shownLabel(sheet, QStringLiteral("requirementLine"))->text(),
             QStringLiteral("Advanced settings require Apple’s Command Line Tools."));
    QVERIFY(shownWidget(sheet, QStringLiteral("developerToolsHint")));
    QVERIFY(copyButton(sheet, GettingStartedText::installToolsCommand));
    QVERIFY(shownWidget(sheet, QStringLiteral("reminder")));
    body(sheet).findChild<QToolButton*>(QStringLiteral("recoveryGroupToggle"))->click();

    mac.setDeveloperTools(true);
    body(sheet).findChild<QPushButton*>(QStringLiteral("checkAgain"))->click();
    QVERIFY(!shownLabel(sheet, QStringLiteral("requirementLine")));
    QVERIFY(!shownWidget(sheet, QStringLiteral("developerToolsHint")));
    QVERIFY(!shownWidget(sheet, QStringLiteral("reminder")));
    QCOMPARE(shownLabel(sheet, QStringLiteral("compatibility"))->text(), QStringLiteral("Advanced effects available"));
    // The expanded group stays expanded across the new snapshot.
    QVERIFY(shownLabel(sheet, QStringLiteral("recoveryStep"))->isVisibleTo(&sheet));
}

void TestGettingStarted::copyPutsExactlyTheCommandOnThePasteboard()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    GettingStarted sheet;
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier text"));
    copyButton(sheet, GettingStartedText::disableCommand)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("csrutil disable"));
    copyButton(sheet, GettingStartedText::enableCommand)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("csrutil enable"));
}

void TestGettingStarted::reminderCheckboxWritesTheSettingAtOnce()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    GettingStarted sheet;
    auto* reminder = sheet.findChild<QCheckBox*>(QStringLiteral("reminder"));
    QVERIFY(!reminder->isChecked());
    reminder->click();
    QCOMPARE(UserDefaults::standard().boolean(AppSettings::name(AppSettings::Key::hideStartupReminder)), true);
    // A new sheet reads the stored choice back.
    GettingStarted again;
    QVERIFY(again.findChild<QCheckBox*>(QStringLiteral("reminder"))->isChecked());
}

void TestGettingStarted::headerShowsTheBundleIconWhenNoneIsSet()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    QGuiApplication::setWindowIcon(QIcon());
    GettingStarted sheet(true);
    QLabel* icon = shownLabel(sheet, QStringLiteral("appIcon"));
    QVERIFY(icon);
    QCOMPARE(icon->size(), QSize(62, 62));
    const QImage drawn = icon->pixmap().toImage();
    QVERIFY(!drawn.isNull());
    QVERIFY(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).alpha() > 0);
}

void TestGettingStarted::linksOpenThroughTheOpener()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    OpenedUrls opened;
    GettingStarted sheet(true);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    for (const QString& name : {QStringLiteral("recoveryGuide"), QStringLiteral("sipInstructions")}) {
        QLabel* link = shownLabel(sheet, name);
        QVERIFY(link);
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Tab);
        QTest::keyClick(link, Qt::Key_Return);
    }
    QCOMPARE(opened.urls(),
             (QList<QUrl>{QUrl(GettingStarted::recoveryGuideAddress), QUrl(GettingStarted::sipInstructionsAddress)}));
}

void TestGettingStarted::commandRowsAndTheShieldFollowTheSchemeInUse()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    useScheme(false);
    GettingStarted sheet(false);
    expandAll(sheet);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    for (bool dark : {true, false, true}) {
        useScheme(dark);
        QCoreApplication::processEvents();
        const QPalette scheme = DockVantrelColorScheme::palette(dark);
        auto* details = body(sheet).findChild<QScrollArea*>(QStringLiteral("details"));
        const QColor ink = scheme.color(QPalette::WindowText);
        for (QWidget* row : body(sheet).findChildren<QWidget*>(QStringLiteral("commandRow"))) {
            details->ensureWidgetVisible(row, 0, 0);
            auto* command = row->findChild<QLabel*>(QStringLiteral("command"));
            // The text is drawn in the scheme's text colour, so it stands out from the row in both schemes.
            const QImage text = shown(sheet, command);
            QVERIFY2(countPixels(text, [&](const QColor& c) { return near(c, ink, 40); }) > 20,
                     qPrintable(command->text() + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"))));
            // The row's shade is the text colour at 5.5 % over the window.
            const QColor window = scheme.color(QPalette::Window);
            const QColor shade(int(window.red() * 0.945 + ink.red() * 0.055),
                               int(window.green() * 0.945 + ink.green() * 0.055),
                               int(window.blue() * 0.945 + ink.blue() * 0.055));
            const QImage background = shown(sheet, row);
            QVERIFY2(
                near(background.pixelColor(4, background.height() / 2), shade, 3),
                qPrintable(background.pixelColor(4, background.height() / 2).name() + QLatin1Char(' ') + shade.name()));
        }
        QWidget* shield = body(sheet).findChild<QWidget*>(QStringLiteral("sipSymbol"));
        QVERIFY(shield);
        details->ensureWidgetVisible(shield, 0, 0);
        QVERIFY(countPixels(shown(sheet, shield), [&](const QColor& c) { return near(c, ink, 60); }) > 10);
    }
}

void TestGettingStarted::detailsAreaGrowsToItsMaximumHeight()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    mac.setDeveloperTools(false);
    GettingStarted sheet(true);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCoreApplication::processEvents();
    auto* details = body(sheet).findChild<QScrollArea*>(QStringLiteral("details"));
    QVERIFY(details);
    // Collapsed, everything fits: the area is as tall as its content and nothing scrolls.
    QVERIFY2(details->height() < 430, qPrintable(QString::number(details->height())));
    QCOMPARE(details->verticalScrollBar()->maximum(), 0);
    QVERIFY(sheet.rect().contains(QRect(details->mapTo(&sheet, QPoint(0, 0)), details->size())));

    expandAll(sheet);
    QCoreApplication::processEvents();
    QCOMPARE(details->height(), 430);
    QVERIFY(details->verticalScrollBar()->maximum() > 0);
    auto* proceed = body(sheet).findChild<QPushButton*>(QStringLiteral("continue"));
    QVERIFY(sheet.rect().contains(QRect(proceed->mapTo(&sheet, QPoint(0, 0)), proceed->size())));

    // Closing the groups again brings the sheet back to its content.
    for (QToolButton* toggle : body(sheet).findChildren<QToolButton*>())
        toggle->setChecked(false);
    QCoreApplication::processEvents();
    QVERIFY(details->height() < 430);
    QCOMPARE(details->verticalScrollBar()->maximum(), 0);
}

void TestGettingStarted::continueIsTheProminentDefault()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    GettingStarted sheet(false);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    auto* proceed = qobject_cast<ProminentButton*>(body(sheet).findChild<QPushButton*>(QStringLiteral("continue")));
    QVERIFY(proceed);
    QVERIFY(proceed->isDefault());
    QCOMPARE(proceed->role(), ProminentButton::Role::standard);
    for (bool dark : {false, true}) {
        useScheme(dark);
        QCoreApplication::processEvents();
        const QImage drawn = shown(sheet, proceed);
        const QColor accent = DockVantrelColorScheme::palette(dark).color(QPalette::Highlight);
        // Filled with the accent colour, under its white text.
        const int filled = countPixels(drawn, [&](const QColor& c) { return near(c, accent, 8); });
        QVERIFY2(filled > drawn.width() * drawn.height() / 2, qPrintable(QString::number(filled)));
        QVERIFY(countPixels(drawn, [](const QColor& c) { return near(c, Qt::white, 30); }) > 10);
    }
}

void TestGettingStarted::screenshot()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    mac.setSip("enabled");
    mac.setDeveloperTools(false);
    for (bool dark : {false, true}) {
        useScheme(dark);
        GettingStarted sheet(true);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QString scheme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        LayoutChecks::verifyTextsWhole(sheet);
        LayoutChecks::verifyWidgetsWhole(sheet);
        QVERIFY(Screenshots::save(sheet.grab().toImage(), QStringLiteral("GettingStarted") + scheme));
        expandAll(sheet);
        QCoreApplication::processEvents();
        LayoutChecks::verifyTextsWhole(sheet);
        LayoutChecks::verifyWidgetsWhole(sheet);
        QVERIFY(Screenshots::save(sheet.grab().toImage(), QStringLiteral("GettingStarted-expanded") + scheme));
        // Switched while open: what a Light/Dark change does to a sheet on screen.
        useScheme(!dark);
        QCoreApplication::processEvents();
        LayoutChecks::verifyTextsWhole(sheet);
        LayoutChecks::verifyWidgetsWhole(sheet);
        QVERIFY(Screenshots::save(sheet.grab().toImage(),
                                  QStringLiteral("GettingStarted-expanded") + scheme + QStringLiteral("-switched")));
    }
}

QTEST_MAIN(TestGettingStarted)
#include "tst_GettingStarted.moc"

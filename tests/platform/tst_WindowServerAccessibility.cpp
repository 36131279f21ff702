/*
 * Runs AXUIElement against X servers that the tests start themselves, and checks what it reports
 * for applications and windows. A test brings up the server, then a test root with the trust
 * setting, then its windows, and only then builds elements from the process identifier and window
 * numbers. Results are checked both through the element and through WindowList or
 * ApplicationActivation, so a success code alone is not enough. The last test starts no server and
 * pins down the errors that remain.
 */
#include "platform/AXUIElement.h"
#include "platform/ApplicationActivation.h"
#include "platform/WindowList.h"
#include "support/AccessibilityTrust.h"
#include "support/EnvironmentVariable.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QTest>

using Error = AXUIElement::Error;

namespace {

const QString windowsAttribute = QStringLiteral("AXWindows");
const QString focusedWindowAttribute = QStringLiteral("AXFocusedWindow");

// What a test hands AXFocusedWindow in place of one of the app's window elements.
enum class FocusValue
{
    // One of the app's real window numbers paired with a different process identifier, so only the
    // process part can give it away.
    sameNumberOfAnotherProcess,
    applicationElement,
    nullElement,
    // The bare quint32 in the variant, not wrapped in an element.
    plainWindowNumber,
    title,
};

} // namespace

// QFETCH and addColumn carry the enum as a metatype. The macro specialises a Qt template and must
// stand at global scope, so the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(FocusValue)

class TestWindowServerAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appListsItsWindowsFrontmostFirst();
    void focusingAWindowActivatesTheApp();
    void focusedWindowTakesOnlyAnElementOfTheAppsWindows_data();
    void focusedWindowTakesOnlyAnElementOfTheAppsWindows();
    void untrustedProcessReadsNothing();
    void closedWindowIsInvalid();
    void withoutXServerTheAppIsUnknown();
};

// The windows are created as Back, Front, Away, with indexes 0, 1, 2. Later ones lie above earlier
// ones and Away is unmapped, so the expected order is 1, 0, 2: mapped windows from the front
// backwards, then the unmapped one.
void TestWindowServerAccessibility::appListsItsWindowsFrontmostFirst()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    TestWindows windows({{QStringLiteral("Back"), 0xd02020, QRect(10, 20, 300, 200)},
                         {QStringLiteral("Front"), 0x20a020, QRect(400, 20, 320, 210)},
                         {QStringLiteral("Away"), 0x2020d0, QRect(10, 300, 340, 220)}});
    QVERIFY(windows.isReady());
    // The unmapped window must stay in the list, at its end, and report itself as minimized.
    QVERIFY(windows.setMapped(2, false));

    const AXUIElement app = AXUIElement::application(windows.processIdentifier());
    QCOMPARE(app.stringAttribute(QStringLiteral("AXRole")), QStringLiteral("AXApplication"));
    const std::optional<QList<AXUIElement>> listed = app.elementsAttribute(windowsAttribute);
    // A failed QVERIFY returns from the test, so the optional is not dereferenced below when the
    // read gave nothing.
    QVERIFY(listed);
    QCOMPARE(listed->size(), 3);
    QCOMPARE(listed->at(0).windowNumber(), windows.ids().at(1));
    QCOMPARE(listed->at(1).windowNumber(), windows.ids().at(0));
    QCOMPARE(listed->at(2).windowNumber(), windows.ids().at(2));
    const AXUIElement& front = listed->at(0);
    QCOMPARE(front.stringAttribute(QStringLiteral("AXRole")), QStringLiteral("AXWindow"));
    QCOMPARE(front.stringAttribute(QStringLiteral("AXSubrole")), QStringLiteral("AXStandardWindow"));
    QCOMPARE(front.stringAttribute(QStringLiteral("AXTitle")), QStringLiteral("Front"));
    QCOMPARE(front.bounds(), std::optional<QRectF>(QRectF(400, 20, 320, 210)));
    QCOMPARE(front.attribute(QStringLiteral("AXMinimized")), std::optional<QVariant>(false));
    QCOMPARE(listed->at(2).attribute(QStringLiteral("AXMinimized")), std::optional<QVariant>(true));
    // The parent travels inside a QVariant and is compared by value, so an element read back must
    // equal one built directly.
    QCOMPARE(front.attribute(QStringLiteral("AXParent"))->value<AXUIElement>(), app);
    // The process is trusted and the window exists, so the refusal concerns the action itself.
    QCOMPARE(front.performAction(QStringLiteral("AXPress")), Error::actionUnsupported);
}

// Back is created first and so starts beneath Front. That makes the raise visible in the stacking
// order as well as in the attributes.
void TestWindowServerAccessibility::focusingAWindowActivatesTheApp()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    const TestWindows windows({{QStringLiteral("Back"), 0xd02020, QRect(10, 20, 300, 200)},
                               {QStringLiteral("Front"), 0x20a020, QRect(400, 20, 320, 210)}});
    QVERIFY(windows.isReady());
    const AXUIElement app = AXUIElement::application(windows.processIdentifier());
    QVariant focused;
    // Showing windows does not focus them: until one is activated the app has no focused window,
    // which is noValue and not a failure of the call.
    QCOMPARE(app.copyAttributeValue(focusedWindowAttribute, focused), Error::noValue);
    QCOMPARE(app.attribute(QStringLiteral("AXFrontmost")), std::optional<QVariant>(false));

    const AXUIElement back = AXUIElement::window(windows.processIdentifier(), windows.ids().at(0));
    QCOMPARE(app.setAttributeValue(focusedWindowAttribute, QVariant::fromValue(back)), Error::success);

    QCOMPARE(app.attribute(focusedWindowAttribute)->value<AXUIElement>(), back);
    QCOMPARE(back.attribute(QStringLiteral("AXMain")), std::optional<QVariant>(true));
    QVERIFY(ApplicationActivation::isActive(windows.processIdentifier()));
    // With an empty list, value(0) yields 0 instead of asserting, so a missing window shows up as
    // a failed comparison.
    QCOMPARE(WindowList::onScreenWindowNumbers().value(0), windows.ids().at(0));
    // Another process's window is no window of this app.
    QCOMPARE(app.setAttributeValue(focusedWindowAttribute, QVariant::fromValue(AXUIElement::window(1, 5))),
             Error::illegalArgument);
}

// The rows hold an enum rather than the values themselves, because the process identifier and
// window numbers exist only once the test has put up its windows.
void TestWindowServerAccessibility::focusedWindowTakesOnlyAnElementOfTheAppsWindows_data()
{
    QTest::addColumn<FocusValue>("value");
    QTest::addRow("the window's number under another process") << FocusValue::sameNumberOfAnotherProcess;
    QTest::addRow("the application element") << FocusValue::applicationElement;
    QTest::addRow("the null element") << FocusValue::nullElement;
    QTest::addRow("the window's number as a plain number") << FocusValue::plainWindowNumber;
    QTest::addRow("the window's title") << FocusValue::title;
}

// A refused value must also change nothing: after the error the app still has no focused window
// and the stacking order is as before.
void TestWindowServerAccessibility::focusedWindowTakesOnlyAnElementOfTheAppsWindows()
{
    QFETCH(FocusValue, value);
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    const TestWindows windows({{QStringLiteral("Back"), 0xd02020, QRect(10, 20, 300, 200)},
                               {QStringLiteral("Front"), 0x20a020, QRect(400, 20, 320, 210)}});
    QVERIFY(windows.isReady());
    const qint32 pid = windows.processIdentifier();
    const quint32 back = windows.ids().at(0);
    const AXUIElement app = AXUIElement::application(pid);
    // Taken before the call, as the reference for the comparison at the end.
    const QList<quint32> stacking = WindowList::onScreenWindowNumbers();

    QVariant given;
    switch (value) {
    case FocusValue::sameNumberOfAnotherProcess:
        // Back's number is right and the process is off by one, so a check on the number alone
        // would wrongly accept it.
        given = QVariant::fromValue(AXUIElement::window(pid + 1, back));
        break;
    case FocusValue::applicationElement:
        given = QVariant::fromValue(app);
        break;
    case FocusValue::nullElement:
        given = QVariant::fromValue(AXUIElement());
        break;
    case FocusValue::plainWindowNumber:
        given = QVariant::fromValue(back);
        break;
    case FocusValue::title:
        given = QStringLiteral("Back");
        break;
    }
    QCOMPARE(app.setAttributeValue(focusedWindowAttribute, given), Error::illegalArgument);
    QVariant focused;
    QCOMPARE(app.copyAttributeValue(focusedWindowAttribute, focused), Error::noValue);
    QCOMPARE(WindowList::onScreenWindowNumbers(), stacking);
}

// The server and the window are both there, so apiDisabled can come only from the trust setting.
// Reading, acting and writing are each tried, since each has its own entry point.
void TestWindowServerAccessibility::untrustedProcessReadsNothing()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, false);
    const TestWindows windows({{QStringLiteral("Only"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());
    const AXUIElement app = AXUIElement::application(windows.processIdentifier());
    QVariant value;
    QCOMPARE(app.copyAttributeValue(windowsAttribute, value), Error::apiDisabled);
    const AXUIElement window = AXUIElement::window(windows.processIdentifier(), windows.ids().at(0));
    QCOMPARE(window.performAction(QStringLiteral("AXRaise")), Error::apiDisabled);
    QCOMPARE(window.setAttributeValue(QStringLiteral("AXMain"), true), Error::apiDisabled);
}

void TestWindowServerAccessibility::closedWindowIsInvalid()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    // Held by pointer so that the window can be closed in the middle of the test while its element
    // lives on.
    auto windows = std::make_unique<TestWindows>(
        QList<TestWindows::Window>{{QStringLiteral("Only"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows->isReady());
    // Copied out now because the object that knows it is destroyed before the last check.
    const qint32 pid = windows->processIdentifier();
    const AXUIElement window = AXUIElement::window(pid, windows->ids().at(0));
    // Shows that the element worked while the window was open, so the later error is due to the
    // closing.
    QVERIFY(window.stringAttribute(QStringLiteral("AXTitle")));
    windows.reset();

    QVariant value;
    QCOMPARE(window.copyAttributeValue(QStringLiteral("AXTitle"), value), Error::invalidUIElement);
    QCOMPARE(window.performAction(QStringLiteral("AXRaise")), Error::invalidUIElement);
    // With its only window gone, the application element is invalid too.
    QCOMPARE(AXUIElement::application(pid).copyAttributeValue(windowsAttribute, value), Error::invalidUIElement);
}

// The two kinds of element answer differently without a server: the application is
// invalidUIElement, while the window gives cannotComplete.
void TestWindowServerAccessibility::withoutXServerTheAppIsUnknown()
{
    TestRoot root;
    AccessibilityTrust::write(root, true);
    const EnvironmentVariable display("DISPLAY", QString());
    QVariant value;
    QCOMPARE(AXUIElement::application(12345).copyAttributeValue(windowsAttribute, value), Error::invalidUIElement);
    QCOMPARE(AXUIElement::window(12345, 77).copyAttributeValue(QStringLiteral("AXTitle"), value),
             Error::cannotComplete);
}

// A QCoreApplication needs no display, and none is there yet when main starts: the servers come up
// inside the tests.
QTEST_GUILESS_MAIN(TestWindowServerAccessibility)
#include "tst_WindowServerAccessibility.moc"

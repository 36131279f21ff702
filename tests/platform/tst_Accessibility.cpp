#include "platform/AXUIElement.h"
#include "platform/Accessibility.h"
#include "platform/DockProcess.h"
#include "platform/PropertyList.h"
#include "platform/Screens.h"
#include "support/AccessibilityTrust.h"
#include "support/Scripts.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <unistd.h>

using Error = AXUIElement::Error;
Q_DECLARE_METATYPE(AXUIElement::Error)

namespace {

constexpr qint32 dockPid = 412;

using StandInDockTree::point;
using StandInDockTree::size;

QVariantMap dockTree()
{
    const QVariantList tiles{StandInDockTree::appTile(QStringLiteral("Finder"), QRectF(304, 834, 60, 62)),
                             StandInDockTree::appTile(QStringLiteral("Safari"), QRectF(370, 834, 60, 62))};
    return StandInDockTree::dockWithTiles(QRectF(300, 830, 200, 70), tiles, QStringLiteral("Dock"));
}

// A trusted process and a running Dock with the given tree.
void standardMac(const TestRoot& root, const QVariantMap& tree = dockTree())
{
    AccessibilityTrust::write(root, true);
    StandInDockTree::runDock(root, dockPid);
    StandInDockTree::write(root, tree);
}

AXUIElement child(const AXUIElement& element, const QString& attribute, qsizetype index)
{
    const std::optional<QList<AXUIElement>> list = element.elementsAttribute(attribute);
    return list && index < list->size() ? list->at(index) : AXUIElement();
}

AXUIElement firstTile()
{
    return child(child(AXUIElement::application(dockPid), QStringLiteral("AXChildren"), 0),
                 QStringLiteral("AXChildren"), 0);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryValueForm();
    void failedReadsGiveNothing_data();
    void failedReadsGiveNothing();
    void bounds_data();
    void bounds();
    void elementsFollowTheRewrittenTree();
    void parentIsTheHoldingElement();
    void elementAtPosition();
    void promptIsCountedAndNeverSpoilsTheFile();
    void dockProcessIdentifier_data();
    void dockProcessIdentifier();
    void dockProcessFollowsLaunchctl();
    void screensFromTheFile();
    void malformedScreensGiveNone_data();
    void malformedScreensGiveNone();
    void screensFallBackToQt();
};

void TestAccessibility::readsEveryValueForm()
{
    TestRoot root;
    QVariantMap tree = dockTree();
    tree.insert(QStringLiteral("AXFrame"), QVariantMap{{QStringLiteral("kind"), QStringLiteral("rect")},
                                                       {QStringLiteral("x"), 1},
                                                       {QStringLiteral("y"), 2.5},
                                                       {QStringLiteral("width"), 3},
                                                       {QStringLiteral("height"), 4}});
    tree.insert(QStringLiteral("AXURL"),
                QVariantMap{{QStringLiteral("kind"), QStringLiteral("url")},
                            {QStringLiteral("url"), QStringLiteral("file:///Applications/Safari.app/")}});
    tree.insert(QStringLiteral("AXFrontmost"), false);
    tree.insert(QStringLiteral("AXCount"), 7);
    standardMac(root, tree);

    const AXUIElement dock = AXUIElement::application(dockPid);
    QCOMPARE(dock.processIdentifier(), dockPid);
    QCOMPARE(dock.stringAttribute(QStringLiteral("AXTitle")), QStringLiteral("Dock"));
    QCOMPARE(dock.attribute(QStringLiteral("AXFrame")), QVariant(QRectF(1, 2.5, 3, 4)));
    QCOMPARE(dock.attribute(QStringLiteral("AXURL")),
             QVariant(QUrl(QStringLiteral("file:///Applications/Safari.app/"))));
    QCOMPARE(dock.attribute(QStringLiteral("AXFrontmost")), QVariant(false));
    QCOMPARE(PropertyList::number(dock.attribute(QStringLiteral("AXCount")).value()), 7.0);

    const std::optional<QVariant> children = dock.attribute(QStringLiteral("AXChildren"));
    QVERIFY(children && children->typeId() == QMetaType::QVariantList);
    QCOMPARE(children->toList().size(), 1);
    const AXUIElement list = children->toList().first().value<AXUIElement>();
    QCOMPARE(list.processIdentifier(), dockPid);
    QCOMPARE(list.attribute(QStringLiteral("AXPosition")), QVariant(QPointF(300, 830)));
    QCOMPARE(list.attribute(QStringLiteral("AXSize")), QVariant(QSizeF(200, 70)));
    const std::optional<QList<AXUIElement>> tiles = list.elementsAttribute(QStringLiteral("AXVisibleChildren"));
    QVERIFY(tiles);
    QCOMPARE(tiles->size(), 2);
    QCOMPARE(tiles->at(1).stringAttribute(QStringLiteral("AXTitle")), QStringLiteral("Safari"));
    QCOMPARE(tiles->at(1).stringAttribute(QStringLiteral("AXSubrole")), QStringLiteral("AXApplicationDockItem"));
}

void TestAccessibility::failedReadsGiveNothing_data()
{
    QTest::addColumn<QByteArray>("trust");
    QTest::addColumn<QByteArray>("pidFile");
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<Error>("error");

    const QByteArray trusted = AccessibilityTrust::bytes(true);
    const QByteArray pid = "412\n";
    QVariantMap tree = dockTree();
    tree.insert(QStringLiteral("AXBadPoint"), QVariantMap{{QStringLiteral("kind"), QStringLiteral("point")},
                                                          {QStringLiteral("x"), QStringLiteral("left")},
                                                          {QStringLiteral("y"), 1}});
    tree.insert(QStringLiteral("AXOdd"), QVariantMap{{QStringLiteral("kind"), QStringLiteral("colour")}});
    tree.insert(QStringLiteral("AXNested"), QVariantList{QVariantList{1}});
    const QByteArray good = PropertyList::toXml(tree).value();
    const QString title = QStringLiteral("AXTitle");

    QTest::addRow("no trust file") << QByteArray() << pid << good << title << Error::apiDisabled;
    QTest::addRow("not trusted") << AccessibilityTrust::bytes(false) << pid << good << title << Error::apiDisabled;
    QTest::addRow("trust given as a string")
        << AccessibilityTrust::bytes(QStringLiteral("YES")) << pid << good << title << Error::apiDisabled;
    QTest::addRow("corrupt trust file") << QByteArray("<plist><dict><key>trusted") << pid << good << title
                                        << Error::apiDisabled;
    QTest::addRow("no Dock running") << trusted << QByteArray() << good << title << Error::invalidUIElement;
    QTest::addRow("identifier is not a number")
        << trusted << QByteArray("Dock\n") << good << title << Error::invalidUIElement;
    QTest::addRow("element of an earlier Dock")
        << trusted << QByteArray("413\n") << good << title << Error::invalidUIElement;
    QTest::addRow("no tree file") << trusted << pid << QByteArray() << title << Error::cannotComplete;
    QTest::addRow("corrupt tree") << trusted << pid << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>") << title
                                  << Error::cannotComplete;
    QTest::addRow("tree is not a dictionary")
        << trusted << pid << PropertyList::toXml(QVariantList{1}).value() << title << Error::cannotComplete;
    QTest::addRow("missing attribute") << trusted << pid << good << QStringLiteral("AXHelp")
                                       << Error::attributeUnsupported;
    QTest::addRow("point with a text coordinate")
        << trusted << pid << good << QStringLiteral("AXBadPoint") << Error::failure;
    QTest::addRow("unknown kind of value") << trusted << pid << good << QStringLiteral("AXOdd") << Error::failure;
    QTest::addRow("array inside an array") << trusted << pid << good << QStringLiteral("AXNested") << Error::failure;
}

void TestAccessibility::failedReadsGiveNothing()
{
    QFETCH(QByteArray, trust);
    QFETCH(QByteArray, pidFile);
    QFETCH(QByteArray, tree);
    QFETCH(QString, attribute);
    QFETCH(Error, error);
    TestRoot root;
    if (!trust.isEmpty())
        root.writeFile(Accessibility::trustPath(), trust);
    if (!pidFile.isEmpty())
        root.writeFile(DockProcess::identifierPath(), pidFile);
    if (!tree.isEmpty())
        root.writeFile(Accessibility::dockTreePath(), tree);

    const AXUIElement dock = AXUIElement::application(dockPid);
    QVariant value(QStringLiteral("untouched"));
    QCOMPARE(dock.copyAttributeValue(attribute, value), error);
    QCOMPARE(value, QVariant(QStringLiteral("untouched")));
    QCOMPARE(dock.attribute(attribute), std::nullopt);
    QCOMPARE(AXUIElement().attribute(QStringLiteral("AXTitle")), std::nullopt);
}

void TestAccessibility::bounds_data()
{
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<QVariant>("extent");
    QTest::addColumn<QRectF>("expected"); // null: no bounds

    const QVariant good = point(10, -20.5);
    QTest::addRow("point and size") << good << QVariant(size(60, 62)) << QRectF(10, -20.5, 60, 62);
    QTest::addRow("no position") << QVariant() << QVariant(size(60, 62)) << QRectF();
    QTest::addRow("no size") << good << QVariant() << QRectF();
    QTest::addRow("position is a size") << QVariant(size(1, 2)) << QVariant(size(60, 62)) << QRectF();
    QTest::addRow("size is a point") << good << QVariant(point(60, 62)) << QRectF();
    QTest::addRow("position is text") << QVariant(QStringLiteral("{10, 20}")) << QVariant(size(60, 62)) << QRectF();
    QTest::addRow("size is a number") << good << QVariant(60) << QRectF();
    QTest::addRow("position without a kind is an element")
        << QVariant(QVariantMap{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}}) << QVariant(size(60, 62))
        << QRectF();
    QTest::addRow("size with a Boolean width") << good
                                               << QVariant(QVariantMap{{QStringLiteral("kind"), QStringLiteral("size")},
                                                                       {QStringLiteral("width"), true},
                                                                       {QStringLiteral("height"), 2}})
                                               << QRectF();
    QTest::addRow("zero width") << good << QVariant(size(0, 62)) << QRectF();
    QTest::addRow("zero height") << good << QVariant(size(60, 0)) << QRectF();
    QTest::addRow("negative height") << good << QVariant(size(60, -62)) << QRectF();
}

void TestAccessibility::bounds()
{
    QFETCH(QVariant, position);
    QFETCH(QVariant, extent);
    QFETCH(QRectF, expected);
    TestRoot root;
    QVariantMap tree = dockTree();
    tree.remove(QStringLiteral("AXChildren"));
    if (position.isValid())
        tree.insert(QStringLiteral("AXPosition"), position);
    if (extent.isValid())
        tree.insert(QStringLiteral("AXSize"), extent);
    standardMac(root, tree);

    const std::optional<QRectF> bounds = AXUIElement::application(dockPid).bounds();
    if (expected.isNull())
        QCOMPARE(bounds, std::nullopt);
    else
        QCOMPARE(bounds, expected);
}

void TestAccessibility::elementsFollowTheRewrittenTree()
{
    TestRoot root;
    standardMac(root);
    const AXUIElement finder = firstTile();
    QCOMPARE(finder.bounds(), QRectF(304, 834, 60, 62));

    // The same shape with the Dock moved: the element reads the new place.
    QVariantMap tree = dockTree();
    QVariantMap list = tree.value(QStringLiteral("AXChildren")).toList().first().toMap();
    const QVariantList moved{StandInDockTree::appTile(QStringLiteral("Finder"), QRectF(4, 100, 62, 60))};
    list.insert(QStringLiteral("AXChildren"), moved);
    tree.insert(QStringLiteral("AXChildren"), QVariantList{list});
    StandInDockTree::write(root, tree);
    QCOMPARE(finder.bounds(), QRectF(4, 100, 62, 60));

    const AXUIElement second = child(child(AXUIElement::application(dockPid), QStringLiteral("AXChildren"), 0),
                                     QStringLiteral("AXVisibleChildren"), 1);
    QVERIFY(!second.isNull());
    list.insert(QStringLiteral("AXVisibleChildren"), moved);
    tree.insert(QStringLiteral("AXChildren"), QVariantList{list});
    StandInDockTree::write(root, tree);
    QVariant value;
    QCOMPARE(second.copyAttributeValue(QStringLiteral("AXTitle"), value), Error::invalidUIElement);

    // A restarted Dock has a new identifier: elements of the old one are gone.
    root.writeFile(DockProcess::identifierPath(), "500\n");
    QCOMPARE(finder.copyAttributeValue(QStringLiteral("AXTitle"), value), Error::invalidUIElement);
    QCOMPARE(AXUIElement::application(500).stringAttribute(QStringLiteral("AXTitle")), QStringLiteral("Dock"));
}

void TestAccessibility::parentIsTheHoldingElement()
{
    TestRoot root;
    standardMac(root);
    const AXUIElement dock = AXUIElement::application(dockPid);
    const AXUIElement list = child(dock, QStringLiteral("AXChildren"), 0);
    const std::optional<QVariant> parent = firstTile().attribute(QStringLiteral("AXParent"));
    QVERIFY(parent);
    QVERIFY(parent->value<AXUIElement>() == list);
    QVERIFY(list.attribute(QStringLiteral("AXParent"))->value<AXUIElement>() == dock);
    QVariant value;
    QCOMPARE(dock.copyAttributeValue(QStringLiteral("AXParent"), value), Error::noValue);
}

void TestAccessibility::elementAtPosition()
{
    TestRoot root;
    standardMac(root);
    const AXUIElement dock = AXUIElement::application(dockPid);
    AXUIElement found;
    QCOMPARE(dock.copyElementAtPosition(400, 850, found), Error::success);
    QCOMPARE(found.stringAttribute(QStringLiteral("AXTitle")), QStringLiteral("Safari"));
    QCOMPARE(found.processIdentifier(), dockPid);

    // Between two tiles the list itself is there; the right and bottom edges belong to the next thing.
    QCOMPARE(dock.copyElementAtPosition(367, 850, found), Error::success);
    QCOMPARE(found.stringAttribute(QStringLiteral("AXRole")), QStringLiteral("AXList"));
    QCOMPARE(dock.copyElementAtPosition(364, 850, found), Error::success);
    QCOMPARE(found.stringAttribute(QStringLiteral("AXRole")), QStringLiteral("AXList"));

    const AXUIElement before = found;
    QCOMPARE(dock.copyElementAtPosition(10, 10, found), Error::noValue);
    QCOMPARE(dock.copyElementAtPosition(std::numeric_limits<float>::quiet_NaN(), 10, found), Error::illegalArgument);
    QVERIFY(found == before);

    AccessibilityTrust::write(root, false);
    QCOMPARE(dock.copyElementAtPosition(400, 850, found), Error::apiDisabled);
}

void TestAccessibility::promptIsCountedAndNeverSpoilsTheFile()
{
    TestRoot root;
    QVERIFY(!Accessibility::isProcessTrusted());
    QVERIFY(!Accessibility::isProcessTrustedWithPrompt());
    QVERIFY(!Accessibility::isProcessTrustedWithPrompt());
    const auto count = [] {
        QFile file(Accessibility::trustPath());
        if (!file.open(QIODevice::ReadOnly))
            return QVariant();
        return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap().value(QStringLiteral("promptCount"));
    };
    QCOMPARE(count(), QVariant(qlonglong(2)));
    QVERIFY(!Accessibility::isProcessTrusted());

    root.writePlist(Accessibility::trustPath(),
                    QVariantMap{{QStringLiteral("trusted"), true}, {QStringLiteral("promptCount"), 2}});
    QVERIFY(Accessibility::isProcessTrustedWithPrompt());
    QCOMPARE(count(), QVariant(qlonglong(2)));

    const QByteArray corrupt("<plist><dict><key>trusted</key><tr");
    root.writeFile(Accessibility::trustPath(), corrupt);
    QVERIFY(!Accessibility::isProcessTrustedWithPrompt());
    QCOMPARE(readText(Accessibility::trustPath()).toUtf8(), corrupt);

    const QByteArray withNul = QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>trusted</key>"
                                          "<true/><key>note</key><string>a|b</string></dict></plist>")
                                   .replace('|', '\0');
    root.writeFile(Accessibility::trustPath(), withNul);
    QVERIFY(!Accessibility::isProcessTrusted());
    QVERIFY(!Accessibility::isProcessTrustedWithPrompt());
    QCOMPARE(readText(Accessibility::trustPath()).toUtf8(), withNul);
}

void TestAccessibility::dockProcessIdentifier_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("expected"); // 0: not running

    QTest::addRow("as launchctl writes it") << QByteArray("412\n") << 412;
    QTest::addRow("without a line break") << QByteArray("77") << 77;
    QTest::addRow("empty file") << QByteArray("") << 0;
    QTest::addRow("word") << QByteArray("running\n") << 0;
    QTest::addRow("negative") << QByteArray("-5\n") << 0;
    QTest::addRow("zero") << QByteArray("0\n") << 0;
    QTest::addRow("beyond 32 bits") << QByteArray("4294967708\n") << 0;
    QTest::addRow("two numbers") << QByteArray("412 413\n") << 0;
}

void TestAccessibility::dockProcessIdentifier()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, expected);
    TestRoot root;
    QCOMPARE(DockProcess::processIdentifier(), std::nullopt);
    root.writeFile(DockProcess::identifierPath(), contents);
    if (expected == 0)
        QCOMPARE(DockProcess::processIdentifier(), std::nullopt);
    else
        QCOMPARE(DockProcess::processIdentifier(), expected);
}

void TestAccessibility::dockProcessFollowsLaunchctl()
{
    const QString launchctl = qEnvironmentVariable("DOCK_VANTREL_BIN") + QStringLiteral("/mac-template/bin/launchctl");
    if (!QFile::exists(launchctl))
        QSKIP("The template of a plain Mac has no launchctl.");
    TestRoot root;
    QDir().mkpath(root.path(QStringLiteral("bin")));
    QVERIFY(QFile::copy(launchctl, root.path(QStringLiteral("bin/launchctl"))));
    const QString target = QStringLiteral("gui/%1/com.apple.Dock.agent").arg(::getuid());
    for (int restart = 0; restart < 2; ++restart) {
        QProcess kickstart;
        kickstart.start(root.path(QStringLiteral("bin/launchctl")),
                        {QStringLiteral("kickstart"), QStringLiteral("-kp"), target});
        QVERIFY(kickstart.waitForFinished(10000));
        QCOMPARE(kickstart.exitCode(), 0);
        const int printed = QString::fromUtf8(kickstart.readAllStandardOutput()).trimmed().toInt();
        QVERIFY(printed > 0);
        QCOMPARE(DockProcess::processIdentifier(), printed);
    }
}

void TestAccessibility::screensFromTheFile()
{
    TestRoot root;
    const QVariantList screens{
        QVariantMap{{QStringLiteral("frame"), QVariantMap{{QStringLiteral("x"), 0},
                                                          {QStringLiteral("y"), 0},
                                                          {QStringLiteral("width"), 1440},
                                                          {QStringLiteral("height"), 900}}},
                    {QStringLiteral("visibleFrame"), QVariantMap{{QStringLiteral("x"), 0},
                                                                 {QStringLiteral("y"), 70},
                                                                 {QStringLiteral("width"), 1440},
                                                                 {QStringLiteral("height"), 805}}}},
        QVariantMap{{QStringLiteral("frame"), QVariantMap{{QStringLiteral("x"), 1440},
                                                          {QStringLiteral("y"), -100.5},
                                                          {QStringLiteral("width"), 1280},
                                                          {QStringLiteral("height"), 800}}}}};
    root.writePlist(Screens::listPath(), screens);
    const QList<Screens::Screen> expected{{QRectF(0, 0, 1440, 900), QRectF(0, 70, 1440, 805)},
                                          {QRectF(1440, -100.5, 1280, 800), QRectF(1440, -100.5, 1280, 800)}};
    QCOMPARE(Screens::list(), expected);

    QVERIFY(Screens::write({expected.at(1)}));
    QCOMPARE(Screens::list(), QList<Screens::Screen>{expected.at(1)});
}

void TestAccessibility::malformedScreensGiveNone_data()
{
    QTest::addColumn<QByteArray>("contents");
    const auto entry = [](const QVariant& frame) {
        return PropertyList::toXml(
                   QVariantList{QVariantMap{{QStringLiteral("frame"), QVariantMap{{QStringLiteral("x"), 0},
                                                                                  {QStringLiteral("y"), 0},
                                                                                  {QStringLiteral("width"), 800},
                                                                                  {QStringLiteral("height"), 600}}}},
                                QVariantMap{{QStringLiteral("frame"), frame}}})
            .value();
    };
    QTest::addRow("corrupt file") << QByteArray("<plist><array><dict>");
    QTest::addRow("a dictionary, not a list") << PropertyList::toXml(QVariantMap()).value();
    QTest::addRow("second screen with a text frame") << entry(QStringLiteral("{{800, 0}, {800, 600}}"));
    QTest::addRow("second screen of zero height") << entry(QVariantMap{{QStringLiteral("x"), 800},
                                                                       {QStringLiteral("y"), 0},
                                                                       {QStringLiteral("width"), 800},
                                                                       {QStringLiteral("height"), 0}});
    QTest::addRow("second screen with a text width")
        << entry(QVariantMap{{QStringLiteral("x"), 800},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), QStringLiteral("800")},
                             {QStringLiteral("height"), 600}});
}

void TestAccessibility::malformedScreensGiveNone()
{
    QFETCH(QByteArray, contents);
    TestRoot root;
    root.writeFile(Screens::listPath(), contents);
    QCOMPARE(Screens::list(), QList<Screens::Screen>());
}

void TestAccessibility::screensFallBackToQt()
{
    TestRoot root;
    QScreen* primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    const QList<Screens::Screen> screens = Screens::list();
    QCOMPARE(screens.size(), QGuiApplication::screens().size());
    const QRect geometry = primary->geometry();
    QCOMPARE(screens.first().frame, QRectF(geometry.x(), 0, geometry.width(), geometry.height()));
}

QTEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"

#include "engine/DockShelfTint.h"
#include "engine/DockShelfTintPanel.h"
#include "platform/Accessibility.h"
#include "platform/DockProcess.h"
#include "platform/Screens.h"
#include "support/AccessibilityTrust.h"
#include "support/Scripts.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

const QRectF primaryScreen(0, 0, 1440, 900);
// Right of the primary screen and 100 points higher at its bottom.
const QRectF secondScreen(1440, 100, 1280, 800);

using StandInDockTree::dock;
using StandInDockTree::size;

// A bottom Dock whose second tile is as thick as the list and starts 6 points lower.
const QRectF bottomList(300, 820, 840, 70);
const QList<QRectF> bottomTiles{QRectF(304, 834, 60, 62), QRectF(370, 826, 60, 69.5)};
const QRect bottomShelf(300, 826, 840, 70);

const QRectF leftList(0, 200, 70, 500);
const QList<QRectF> leftTiles{QRectF(4, 270, 70, 60)};
const QRect leftShelf(4, 200, 70, 500);

void writeScreens(const QList<QRectF>& frames)
{
    QList<Screens::Screen> screens;
    for (const QRectF& frame : frames)
        screens.append({frame, frame});
    QVERIFY(Screens::write(screens));
}

// A trusted process, a running Dock with this tree and the two screens.
void standardMac(const TestRoot& root, const QVariantMap& tree)
{
    AccessibilityTrust::write(root, true);
    StandInDockTree::runDock(root, 412);
    StandInDockTree::write(root, tree);
    writeScreens({primaryScreen, secondScreen});
}

QString executable()
{
    return qEnvironmentVariable("DOCK_VANTREL_BIN") + QStringLiteral("/dock-vantrel");
}

} // namespace

class TestDockShelfTint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shelfFrame_data();
    void shelfFrame();
    void findsTheShelf_data();
    void findsTheShelf();
    void cornerRadius_data();
    void cornerRadius();

    void panelFollowsTheShelf();
    void panelWaitsForTheShelfToBeOnScreen();
    void restartedDockIsFollowed();
    void lostTrustHidesThePanel();
    void noColourRemovesThePanel();
    void laterColourShowsAtOnce();
    void panelIsClickThroughAndClear();
    void paintsTheTint_data();
    void paintsTheTint();

    void probeMode_data();
    void probeMode();
    void canReadDockTakesTheChildsAnswer_data();
    void canReadDockTakesTheChildsAnswer();
    void canReadDockPassesTheOneArgument();
    void canReadDockStartsARelativePathByItsAbsolutePath();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestDockShelfTint::init()
{
    m_root = std::make_unique<TestRoot>();
}

void TestDockShelfTint::cleanup()
{
    DockShelfTint::shared().set(std::nullopt, std::nullopt);
    m_root.reset();
}

void TestDockShelfTint::shelfFrame_data()
{
    QTest::addColumn<QList<QRectF>>("screens");
    QTest::addColumn<QRectF>("list");
    QTest::addColumn<QList<QRectF>>("tiles");
    QTest::addColumn<QRectF>("expected"); // AppKit coordinates; null: hidden

    const QList<QRectF> both{primaryScreen, secondScreen};
    const QList<QRectF> thin{QRectF(304, 834, 60, 62)};
    QTest::addRow("bottom Dock without a tile as thick keeps the list frame")
        << both << QRectF(300, 830, 840, 70) << thin << QRectF(300, 0, 840, 70);
    QTest::addRow("bottom Dock takes the top of the first tile as thick as the list")
        << both << bottomList << bottomTiles << QRectF(300, 4, 840, 70);
    QTest::addRow("a tile one point thinner is not as thick")
        << both << bottomList << QList<QRectF>{QRectF(304, 826, 60, 69)} << QRectF(300, 10, 840, 70);
    QTest::addRow("a tile without bounds is skipped")
        << both << bottomList << QList<QRectF>{QRectF(), QRectF(370, 826, 60, 70)} << QRectF(300, 4, 840, 70);
    QTest::addRow("left Dock compares widths") << both << leftList << leftTiles << QRectF(4, 200, 70, 500);
    QTest::addRow("right Dock compares widths")
        << both << QRectF(1370, 200, 70, 500) << QList<QRectF>{QRectF(1360, 260, 70.5, 60)}
        << QRectF(1360, 200, 70, 500);
    QTest::addRow("wholly on the second screen")
        << both << QRectF(1700, 730, 600, 70) << QList<QRectF>{} << QRectF(1700, 100, 600, 70);
    QTest::addRow("touching the screen's edges is on it")
        << QList<QRectF>{primaryScreen} << QRectF(0, 830, 1440, 70) << thin << QRectF(0, 0, 1440, 70);

    QTest::addRow("partly below the bottom edge") << both << QRectF(300, 840, 840, 70) << thin << QRectF();
    QTest::addRow("partly beyond the left edge") << both << QRectF(-10, 200, 70, 500) << thin << QRectF();
    QTest::addRow("partly beyond the right edge")
        << QList<QRectF>{primaryScreen} << QRectF(1380, 200, 70, 500) << thin << QRectF();
    QTest::addRow("partly above the top edge") << both << QRectF(0, -5, 70, 500) << thin << QRectF();
    QTest::addRow("across two screens") << both << QRectF(1400, 400, 80, 400) << thin << QRectF();
    QTest::addRow("moved off screen by a tile as thick")
        << both << QRectF(300, 830, 840, 70) << QList<QRectF>{QRectF(304, 834, 60, 70)} << QRectF();
    QTest::addRow("no screens") << QList<QRectF>{} << bottomList << bottomTiles << QRectF();
}

void TestDockShelfTint::shelfFrame()
{
    QFETCH(QList<QRectF>, screens);
    QFETCH(QRectF, list);
    QFETCH(QList<QRectF>, tiles);
    QFETCH(QRectF, expected);
    // A list without visible tiles hides the panel, so every row has one somewhere on the shelf.
    QList<QRectF> visible = tiles;
    if (visible.isEmpty())
        visible.append(QRectF(list.x() + 4, list.y() + 4, 40, 40));
    standardMac(*m_root, dock(list, visible));
    QList<Screens::Screen> screenList;
    for (const QRectF& frame : screens)
        screenList.append({frame, frame});

    const std::optional<QRectF> frame = DockShelfTint::shelfFrame(AXUIElement::application(412), screenList);
    if (expected.isNull())
        QCOMPARE(frame, std::nullopt);
    else
        QCOMPARE(frame, expected);
}

void TestDockShelfTint::findsTheShelf_data()
{
    QTest::addColumn<QVariantMap>("tree");
    QTest::addColumn<bool>("found");

    const QVariantMap good = dock(bottomList, bottomTiles);
    const QVariantMap shelf = good.value(QStringLiteral("AXChildren")).toList().first().toMap();
    const auto withChildren = [&good](const QVariant& children) {
        QVariantMap tree = good;
        tree.insert(QStringLiteral("AXChildren"), children);
        return tree;
    };
    const auto withShelf = [&withChildren, &shelf](const QString& key, const QVariant& value) {
        QVariantMap changed = shelf;
        if (value.isValid())
            changed.insert(key, value);
        else
            changed.remove(key);
        return withChildren(QVariantList{changed});
    };
    QVariantMap roleless = shelf;
    roleless.remove(QStringLiteral("AXRole"));
    QVariantMap group = shelf;
    group.insert(QStringLiteral("AXRole"), QStringLiteral("AXGroup"));

    QTest::addRow("the list") << good << true;
    QTest::addRow("children without a role and of another role are passed over")
        << withChildren(QVariantList{roleless, group, shelf}) << true;
    QTest::addRow("no list among the children") << withChildren(QVariantList{roleless, group}) << false;
    QTest::addRow("children are not a list") << withChildren(QStringLiteral("AXList")) << false;
    QTest::addRow("a child that is not an element") << withChildren(QVariantList{shelf, 4}) << false;
    QTest::addRow("no visible tiles") << withShelf(QStringLiteral("AXVisibleChildren"), QVariantList{}) << false;
    QTest::addRow("visible tiles unreadable") << withShelf(QStringLiteral("AXVisibleChildren"), QVariant()) << false;
    QTest::addRow("list without a size") << withShelf(QStringLiteral("AXSize"), QVariant()) << false;
    QTest::addRow("list of zero height") << withShelf(QStringLiteral("AXSize"), size(840, 0)) << false;
}

void TestDockShelfTint::findsTheShelf()
{
    QFETCH(QVariantMap, tree);
    QFETCH(bool, found);
    standardMac(*m_root, tree);
    const std::optional<QRectF> frame =
        DockShelfTint::shelfFrame(AXUIElement::application(412), {{primaryScreen, primaryScreen}});
    QCOMPARE(frame.has_value(), found);
    if (found)
        QCOMPARE(*frame, QRectF(300, 4, 840, 70));
}

void TestDockShelfTint::cornerRadius_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<double>("radius"); // negative: automatic
    QTest::addColumn<double>("expected");

    QTest::addRow("radius 0 gives square corners") << QRectF(0, 0, 800, 60) << 0.0 << 0.0;
    QTest::addRow("radius 100 on a 60-point shelf is half its thickness") << QRectF(0, 0, 800, 60) << 100.0 << 30.0;
    QTest::addRow("radius 12 is kept") << QRectF(0, 0, 800, 60) << 12.0 << 12.0;
    QTest::addRow("automatic is a third of the thickness") << QRectF(0, 0, 800, 60) << -1.0 << 20.0;
    QTest::addRow("vertical shelf measures its width") << QRectF(0, 0, 45, 600) << -1.0 << 15.0;
}

void TestDockShelfTint::cornerRadius()
{
    QFETCH(QRectF, frame);
    QFETCH(double, radius);
    QFETCH(double, expected);
    QCOMPARE(DockShelfTint::cornerRadius(frame, radius < 0 ? std::nullopt : std::optional<double>(radius)), expected);
}

void TestDockShelfTint::panelFollowsTheShelf()
{
    standardMac(*m_root, dock(bottomList, bottomTiles));
    DockShelfTint& tint = DockShelfTint::shared();
    const QColor colour(200, 40, 40, 128);
    tint.set(colour, std::nullopt);
    QVERIFY(tint.isTracking());
    const DockShelfTintPanel* panel = tint.panel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), bottomShelf);
    QCOMPARE(panel->frame(), QRectF(300, 4, 840, 70));
    QCOMPARE(panel->color(), colour);
    QCOMPARE(panel->cornerRadius(), 70.0 / 3);

    // The Dock moves to the left edge.
    StandInDockTree::write(*m_root, dock(leftList, leftTiles));
    QTRY_COMPARE_WITH_TIMEOUT(panel->geometry(), leftShelf, 1000);
    QVERIFY(panel->isVisible());

    // Partly off the screen, then back.
    StandInDockTree::write(*m_root, dock(QRectF(-10, 200, 70, 500), QList<QRectF>{}));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 1000);
    QCOMPARE(tint.panel(), panel);
    StandInDockTree::write(*m_root, dock(bottomList, bottomTiles));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 1000);
    QCOMPARE(panel->geometry(), bottomShelf);
}

void TestDockShelfTint::panelWaitsForTheShelfToBeOnScreen()
{
    standardMac(*m_root, dock(QRectF(300, 840, 840, 70), {QRectF(304, 844, 60, 62)}));
    DockShelfTint& tint = DockShelfTint::shared();
    tint.set(QColor(0, 0, 255), 10.0);
    QVERIFY(tint.isTracking());
    QVERIFY(!tint.panel() || !tint.panel()->isVisible());

    StandInDockTree::write(*m_root, dock(bottomList, bottomTiles));
    QTRY_VERIFY_WITH_TIMEOUT(tint.panel() && tint.panel()->isVisible(), 1000);
    QCOMPARE(tint.panel()->geometry(), bottomShelf);
    QCOMPARE(tint.panel()->cornerRadius(), 10.0);
}

void TestDockShelfTint::restartedDockIsFollowed()
{
    standardMac(*m_root, dock(bottomList, bottomTiles));
    DockShelfTint& tint = DockShelfTint::shared();
    tint.set(QColor(0, 128, 0), std::nullopt);
    QVERIFY(tint.panel() && tint.panel()->isVisible());

    QVERIFY(QFile::remove(DockProcess::identifierPath()));
    QTRY_VERIFY_WITH_TIMEOUT(!tint.panel()->isVisible(), 1000);
    // The new Dock process answers only to an element made for it.
    StandInDockTree::runDock(*m_root, 530);
    QTRY_VERIFY_WITH_TIMEOUT(tint.panel()->isVisible(), 1000);
}

void TestDockShelfTint::lostTrustHidesThePanel()
{
    standardMac(*m_root, dock(bottomList, bottomTiles));
    DockShelfTint& tint = DockShelfTint::shared();
    tint.set(QColor(0, 128, 0), std::nullopt);
    QVERIFY(tint.panel() && tint.panel()->isVisible());
    AccessibilityTrust::write(*m_root, false);
    QTRY_VERIFY_WITH_TIMEOUT(!tint.panel()->isVisible(), 1000);
}

void TestDockShelfTint::noColourRemovesThePanel()
{
    standardMac(*m_root, dock(bottomList, bottomTiles));
    DockShelfTint& tint = DockShelfTint::shared();
    tint.set(QColor(10, 20, 30), 8.0);
    QVERIFY(tint.panel());
    tint.set(std::nullopt, std::nullopt);
    QCOMPARE(tint.panel(), nullptr);
    QVERIFY(!tint.isTracking());
    // No further pass brings it back.
    QTest::qWait(3 * DockShelfTint::trackerIntervalMs);
    QCOMPARE(tint.panel(), nullptr);
}

void TestDockShelfTint::laterColourShowsAtOnce()
{
    standardMac(*m_root, dock(bottomList, bottomTiles));
    DockShelfTint& tint = DockShelfTint::shared();
    tint.set(QColor(255, 0, 0), 10.0);
    const DockShelfTintPanel* panel = tint.panel();
    QVERIFY(panel);
    tint.set(QColor(0, 0, 255, 100), 100.0);
    QCOMPARE(tint.panel(), panel);
    QCOMPARE(panel->color(), QColor(0, 0, 255, 100));
    QCOMPARE(panel->cornerRadius(), 35.0);
}

void TestDockShelfTint::panelIsClickThroughAndClear()
{
    DockShelfTintPanel panel;
    const Qt::WindowFlags flags = panel.flags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTransparentForInput));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY((flags & Qt::WindowType_Mask) == Qt::Tool);
    QCOMPARE(panel.format().alphaBufferSize(), 8);
}

void TestDockShelfTint::paintsTheTint_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("cornerPainted");
    QTest::addRow("rounded corners stay clear") << 20.0 << false;
    QTest::addRow("radius 0 paints the corner") << 0.0 << true;
}

void TestDockShelfTint::paintsTheTint()
{
    QFETCH(double, radius);
    QFETCH(bool, cornerPainted);
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QColor colour(0, 0, 255, 128);
    {
        QPainter painter(&image);
        DockShelfTintPanel::paint(painter, image.size(), colour, radius);
    }
    const QColor centre = image.pixelColor(60, 30);
    QVERIFY(qAbs(centre.alpha() - 128) <= 1);
    QVERIFY(qAbs(centre.blue() - 255) <= 2);
    QCOMPARE(centre.red(), 0);
    QCOMPARE(image.pixelColor(0, 0).alpha() > 0, cornerPainted);
}

void TestDockShelfTint::probeMode_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("status");
    QTest::addRow("trusted and the Dock's children readable") << QStringLiteral("good") << 0;
    QTest::addRow("the children's value is not inspected") << QStringLiteral("text children") << 0;
    QTest::addRow("not trusted") << QStringLiteral("untrusted") << 1;
    QTest::addRow("no trust file") << QStringLiteral("no trust file") << 1;
    QTest::addRow("no Dock running") << QStringLiteral("no Dock") << 1;
    QTest::addRow("unreadable tree") << QStringLiteral("corrupt tree") << 1;
    QTest::addRow("no tree") << QStringLiteral("no tree") << 1;
    QTest::addRow("Dock without children") << QStringLiteral("childless") << 1;
}

void TestDockShelfTint::probeMode()
{
    QFETCH(QString, setup);
    QFETCH(int, status);
    QVariantMap tree = dock(bottomList, bottomTiles);
    if (setup == QLatin1String("text children"))
        tree.insert(QStringLiteral("AXChildren"), QStringLiteral("none"));
    if (setup == QLatin1String("childless"))
        tree.remove(QStringLiteral("AXChildren"));
    standardMac(*m_root, tree);
    if (setup == QLatin1String("untrusted"))
        AccessibilityTrust::write(*m_root, false);
    if (setup == QLatin1String("no trust file"))
        QVERIFY(QFile::remove(Accessibility::trustPath()));
    if (setup == QLatin1String("no Dock"))
        QVERIFY(QFile::remove(DockProcess::identifierPath()));
    if (setup == QLatin1String("corrupt tree"))
        m_root->writeFile(Accessibility::dockTreePath(), "<?xml version=\"1.0\"?><plist><dict><key>AXChildren");
    if (setup == QLatin1String("no tree"))
        QVERIFY(QFile::remove(Accessibility::dockTreePath()));

    QProcess probe;
    probe.start(executable(), {DockShelfTint::permissionCheckArgument});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), status);
    QCOMPARE(DockShelfTint::canReadDock(executable()), status == 0);
}

void TestDockShelfTint::canReadDockTakesTheChildsAnswer_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("answer");
    QTest::addRow("exit status 0") << QStringLiteral("exit 0\n") << true;
    QTest::addRow("exit status 1") << QStringLiteral("exit 1\n") << false;
    QTest::addRow("killed by a signal") << QStringLiteral("kill -KILL $$\n") << false;
    QTest::addRow("a lot of output is discarded")
        << QStringLiteral("head -c 4000000 /dev/zero\nhead -c 4000000 /dev/zero >&2\nexit 0\n") << true;
    QTest::addRow("not a program") << QString() << false;
}

void TestDockShelfTint::canReadDockTakesTheChildsAnswer()
{
    QFETCH(QString, body);
    QFETCH(bool, answer);
    const QString path = m_root->path(QStringLiteral("probe"));
    if (body.isEmpty())
        m_root->writeFile(path, "not a script");
    else
        writeScript(path, body);
    QCOMPARE(DockShelfTint::canReadDock(path), answer);
    QVERIFY(!DockShelfTint::canReadDock(m_root->path(QStringLiteral("missing"))));
    QVERIFY(!DockShelfTint::canReadDock(QString()));
}

void TestDockShelfTint::canReadDockPassesTheOneArgument()
{
    const QString path = m_root->path(QStringLiteral("probe"));
    const QString record = m_root->path(QStringLiteral("arguments"));
    writeScript(path, QStringLiteral("printf '%s|' \"$#\" \"$@\" > '%1'\nexit 0\n").arg(record));
    QVERIFY(DockShelfTint::canReadDock(path));
    QCOMPARE(readText(record), QStringLiteral("1|--check-dock-access|"));
}

void TestDockShelfTint::canReadDockStartsARelativePathByItsAbsolutePath()
{
    const QString record = m_root->path(QStringLiteral("started-as"));
    writeScript(m_root->path(QStringLiteral("bin/probe")),
                QStringLiteral("printf '%s' \"$0\" > '%1'\nexit 0\n").arg(record));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root->root()));
    const bool answer = DockShelfTint::canReadDock(QStringLiteral("bin/probe"));
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(answer);
    const QFileInfo startedAs(readText(record));
    QVERIFY2(startedAs.isAbsolute(), qPrintable(startedAs.filePath()));
    QCOMPARE(startedAs.canonicalFilePath(), QFileInfo(m_root->path(QStringLiteral("bin/probe"))).canonicalFilePath());
}

QTEST_MAIN(TestDockShelfTint)
#include "tst_DockShelfTint.moc"

/*
 * Drives a disclosure group with simulated mouse and keyboard input and checks that its header
 * stays in step with a bool reached through an EditorBinding. A click must write the bool, and the
 * header must then report the new state. The look test compares pixel images of two headers, so
 * style, palette, title and size have to match between them before the images mean anything.
 */
#include "editor/kit/DisclosureGroup.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace {

// Both lambdas hold a reference to value, so the bool has to outlive the group that receives the
// binding.
EditorBinding<bool> bound(bool& value)
{
    return {[&value] { return value; },
            [&value](const bool& on) {
                value = on;
            }};
}

} // namespace

class TestDisclosureGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One fixed style for the whole run keeps the pixel comparisons independent of the desktop's
    // own style.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void clickFlipsTheBinding();
    void usedHeaderKeepsItsFlatLook_data();
    void usedHeaderKeepsItsFlatLook();
};

void TestDisclosureGroup::clickFlipsTheBinding()
{
    bool expanded = false;
    DisclosureGroup group(QStringLiteral("Advanced Background"), bound(expanded));
    group.contentLayout()->addWidget(new QLabel(QStringLiteral("Inside")));
    group.show();
    QVERIFY(!group.isExpanded());
    QTest::mouseClick(group.header(), Qt::LeftButton);
    QVERIFY(expanded);
    QVERIFY(group.isExpanded());
    QCOMPARE(group.header()->arrowType(), Qt::DownArrow);
    QTest::mouseClick(group.header(), Qt::LeftButton);
    QVERIFY(!expanded);
    QVERIFY(!group.isExpanded());
    QCOMPARE(group.header()->arrowType(), Qt::RightArrow);
}

void TestDisclosureGroup::usedHeaderKeepsItsFlatLook_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDisclosureGroup::usedHeaderKeepsItsFlatLook()
{
    QFETCH(bool, dark);
    // Two open groups: one opened by its binding, one by a click whose pointer stays over its header.
    QWidget window;
    window.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    window.setAutoFillBackground(true);
    auto* row = new QHBoxLayout(&window);
    bool openedBefore = true;
    bool clicked = false;
    auto* untouched = new DisclosureGroup(QStringLiteral("Advanced Background"), bound(openedBefore), &window);
    auto* used = new DisclosureGroup(QStringLiteral("Advanced Background"), bound(clicked), &window);
    row->addWidget(untouched);
    row->addWidget(used);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton* header = used->header();
    // QImage equality includes the dimensions, so headers of unequal size would fail the later
    // comparison whatever they draw.
    QCOMPARE(header->size(), untouched->header()->size());
    const QImage closed = header->grab().toImage();

    QTest::mouseMove(header);
    // The enter event comes through the event loop, so hover is polled for.
    QTRY_VERIFY(header->underMouse());
    QCOMPARE(header->grab().toImage(), closed);
    QTest::mousePress(header, Qt::LeftButton);
    QVERIFY(header->isDown());
    // The click fires on release, so the group is still closed here and the closed image remains
    // the right reference.
    QCOMPARE(header->grab().toImage(), closed);
    QTest::mouseRelease(header, Qt::LeftButton);
    QVERIFY(clicked);
    QVERIFY(header->underMouse());
    const QImage after = header->grab().toImage();
    // Still hovered and just clicked, this header must equal one opened by its binding alone;
    // leftover hover or press drawing would show up as a difference.
    QCOMPARE(after, untouched->header()->grab().toImage());
    // Reached with the keyboard it shows its focus, and only that.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    untouched->header()->setFocus(Qt::OtherFocusReason);
    // Tab, unlike the setFocus call before it, marks the window as navigated by keyboard, which
    // the check on WA_KeyboardFocusChange relies on.
    QTest::keyClick(untouched->header(), Qt::Key_Tab);
    QVERIFY(header->hasFocus());
    QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
    QVERIFY(header->grab().toImage() != after);
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? QStringLiteral("disclosure-header-focused-dark")
                                                            : QStringLiteral("disclosure-header-focused-light")));
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? QStringLiteral("disclosure-header-used-dark")
                                                            : QStringLiteral("disclosure-header-used-light")));
}

QTEST_MAIN(TestDisclosureGroup)
#include "tst_DisclosureGroup.moc"

#include "preview/DockPreviewWidget.h"
#include "support/TestRoot.h"

#include <QAccessible>
#include <QTest>

class TestDockPreviewWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hoverTracksTheTileUnderThePointer();
    void heightFollowsTheSample();
};

void TestDockPreviewWidget::hoverTracksTheTileUnderThePointer()
{
    TestRoot root;
    DockLayout layout;
    layout.magnify = true;
    DockPreviewWidget widget(DockStyle(), layout, true);
    widget.resize(600, 136);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.accessibleName(), QStringLiteral("Dock preview"));

    // Safari: the second tile of a bottom Dock of size 64 (tiles 49.92 points, 6 apart, shelf padding 7).
    const double shelfLeft = (600 - (5 * 49.92 + 1 + 5 * 6 + 14)) / 2;
    const QPoint safari(int(shelfLeft + 7 + 49.92 + 6 + 25), 136 - 14 - 7 - 25);
    QTest::mouseMove(&widget, safari);
    QTRY_COMPARE(widget.preview().hoveredIcon(), std::optional<QString>(QStringLiteral("safari")));
    // The enlargement animates to 1.22 in 0.14 seconds.
    QTRY_COMPARE(widget.preview().tileScale(QStringLiteral("safari")), 1.22);

    // Into the gap between the tiles, then out of the sample: nothing is hovered.
    QTest::mouseMove(&widget, QPoint(safari.x(), 20));
    QTRY_VERIFY(!widget.preview().hoveredIcon());
    QTRY_COMPARE(widget.preview().tileScale(QStringLiteral("safari")), 1.0);

    // With reduced motion the change is immediate.
    widget.change([](DockPreview& preview) { preview.setReduceMotion(true); });
    QTest::mouseMove(&widget, safari);
    QTRY_VERIFY(widget.preview().hoveredIcon());
    QCOMPARE(widget.preview().tileScale(QStringLiteral("safari")), 1.22);
}

void TestDockPreviewWidget::heightFollowsTheSample()
{
    TestRoot root;
    DockPreviewWidget widget(DockStyle(), DockLayout(), false);
    QCOMPARE(widget.height(), 136);
    widget.change([](DockPreview& preview) { preview.setShowsWindow(true); });
    QCOMPARE(widget.height(), 211);
    widget.change([](DockPreview& preview) { preview.setMiniature(true); });
    QCOMPARE(widget.height(), 43);
}

QTEST_MAIN(TestDockPreviewWidget)
#include "tst_DockPreviewWidget.moc"

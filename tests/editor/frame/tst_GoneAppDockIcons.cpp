#include "DockApplyFixture.h"
#include "model/DockAppIcon.h"
#include "support/Images.h"

#include <QTest>

// A draft whose per-app entries name an app that is no longer installed, applied from the Dock Icons page: the
// rest of the icon style reaches the Dock, the entry is left out of it, and the status line says so.
class TestGoneAppDockIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void applyLeavesOutTheGoneAppAndSaysSo();
};

void TestGoneAppDockIcons::applyLeavesOutTheGoneAppAndSaysSo()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.allIconRadiusPercent = 30;
        // Artwork a loaded profile brought for an app that has since been removed, with a shape of its own.
        details.appIcons = QList<DockAppIcon>{
            {u"com.example.Gone"_qs, u"Gone"_qs, DockArtwork{u"Gone art"_qs, pngBytes(32, 32, Qt::red)}, 40, false}};
    });
    editor.applyDockIconStyle();
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QVERIFY2(editor.state().status.endsWith(u" Left out the Dock icon of “Gone”, which is no longer installed."_qs),
             qPrintable(editor.state().status));
    const std::optional<DockStyle> saved = mac.savedLook();
    QVERIFY(saved && saved->details);
    QCOMPARE(saved->details->allIconRadiusPercent, std::optional(30));
    QVERIFY(saved->details->appIcons.value_or(QList<DockAppIcon>()).isEmpty());
}

QTEST_MAIN(TestGoneAppDockIcons)
#include "tst_GoneAppDockIcons.moc"

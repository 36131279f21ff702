/*
 * Stages a picture on the icon page, applies it, checks where it arrived and then restores it,
 * once for the full Trash and once for an app's tile in the Dock. PageOverEngine owns the page and
 * its window and borrows the fixture's editor, so the fixture has to be built first and outlive
 * it. Both tests wait for loaded() before they touch a control, and for applied() before they read
 * the editor's state.
 */
#include "AppIconsFixture.h"
#include "editor/appicons/AppIconsPage.h"
#include "editor/appicons/AppIconsView.h"
#include "editor/appicons/TrashArtworkCards.h"
#include "editor/frame/DockApplyFixture.h"
#include "editor/kit/SegmentedPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace AppIconsFixture;

// The App Icons page over an editor whose Apply runs the real engine on a copy of the plain stand-in Mac: the
// Trash and Dock artwork chosen on the page reach the applied look, the helper and the saved look, and the page's
// reset takes them away again.
class TestAppIconsDockArtwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function, so pool work still going ends before the next test starts.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void trashArtworkReachesTheAppliedLook();
    void dockOnlyArtworkReachesTheAppliedLook();
};

namespace {

class PageOverEngine
{
public:
    // The function given to the page returns a default DockTrashAppearance, which keeps that input
    // the same on each run.
    explicit PageOverEngine(DockApplyFixture& mac)
        : m_mac(mac), m_page(mac.editor(), [] { return DockTrashAppearance{}; })
    {
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_page.makeContent(&m_window));
        m_window.resize(1000, 720);
        m_window.show();
        // A window that is not exposed gives a warning and the test goes on.
        if (!QTest::qWaitForWindowExposed(&m_window))
            qWarning("The window was not exposed.");
        m_page.selected();
    }

    AppIconLibrary& library() { return m_page.library(); }
    AppIconsView& view() { return *m_page.view(); }
    bool loaded()
    {
        return QTest::qWaitFor([this] { return library().loaded(); }, 20000);
    }
    // Idle is all this tells: it is also true when no apply has begun, and after a failed one.
    // Callers therefore check busy() beforehand or state().succeeded afterwards.
    bool applied()
    {
        return QTest::qWaitFor([this] { return !m_mac.editor().busy(); }, 60000);
    }

    void chooseFilter(AppIconFilter filter)
    {
        auto* picker = view().findChild<SegmentedPicker*>(QStringLiteral("appIconsFilter"));
        // The segment is found by the filter's position in allCases(), so the picker has to list
        // its filters in that order.
        QTest::mouseClick(picker->segment(int(AppIconFilters::allCases().indexOf(filter))), Qt::LeftButton);
    }

    // The visible button under within whose text is text.
    static QAbstractButton* button(QWidget* within, const QString& text)
    {
        // Pending events run first, so the search sees the widgets as the last action left them.
        QApplication::processEvents();
        for (QAbstractButton* button : within->findChildren<QAbstractButton*>()) {
            if (button->text() == text && button->isVisibleTo(within))
                return button;
        }
        return nullptr;
    }

    static QStringList texts(QWidget* within)
    {
        QStringList list;
        for (const QLabel* label : within->findChildren<QLabel*>())
            if (label->isVisibleTo(within) && !label->text().isEmpty())
                list.append(label->text());
        return list;
    }

private:
    DockApplyFixture& m_mac;
    AppIconsPage m_page;
    // Declared after the page, so it is destroyed before it and takes the page's content along
    // while the page still exists.
    QWidget m_window;
};

// The argument after name: for a run of "--a", "x" and the name "--a", indexOf gives 0 and
// value(1) gives "x". A missing name and a name at the very end both give an empty string.
QString option(const QStringList& run, const QString& name)
{
    const qsizetype at = run.indexOf(name);
    return at < 0 ? QString() : run.value(at + 1);
}

} // namespace

void TestAppIconsDockArtwork::trashArtworkReachesTheAppliedLook()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    PageOverEngine page(mac);
    const QString picture = pictureFile(mac.root(), u"Bin.png"_qs, Qt::green, {128, 128});
    // The second panel answers with the picture's path, so the Choose Image click needs no dialog.
    page.library().setPanels({{}, [&](const QString&) { return picture; }, {}, {}});
    QVERIFY(page.loaded());
    page.chooseFilter(AppIconFilter::trash);

    QWidget* full = page.view().trashCards()->card(TrashIconState::full);
    QTest::mouseClick(PageOverEngine::button(full, u"Choose Image…"_qs), Qt::LeftButton);
    // Asked for again after the click, so the check does not rest on the earlier card still being
    // there.
    full = page.view().trashCards()->card(TrashIconState::full);
    QVERIFY(PageOverEngine::texts(full).contains(u"Bin.png"_qs));
    QTest::mouseClick(PageOverEngine::button(full, u"Apply Icon"_qs), Qt::LeftButton);
    // The click has already made the editor busy, which is what gives the wait on the next line
    // something to wait for.
    QVERIFY(editor.busy());
    QVERIFY(page.applied());
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));

    const std::optional<DockStyle>& applied = editor.state().dock.appliedDockAppearance;
    QVERIFY(applied && applied->details && applied->details->trashFull);
    QCOMPARE(applied->details->trashFull->name, u"Bin.png"_qs);
    QVERIFY(!applied->details->trashEmpty);
    const std::optional<DockStyle> saved = mac.savedLook();
    QVERIFY(saved && saved->details && saved->details->trashFull);
    // The saved look carries the picture's own bytes, not just its name: decoded, the centre has
    // to be the green the file was painted with.
    QCOMPARE(centreOf(*ImageFile::decode(saved->details->trashFull->data)), QColor(Qt::green));
    QVERIFY(!option(mac.helperRuns().last(), u"--trash-full"_qs).isEmpty());
    // The draft took it too, and the card says what the Dock shows now.
    QVERIFY(editor.state().dock.details.trashFull);
    QVERIFY(page.library().trashDrafts().isEmpty());
    full = page.view().trashCards()->card(TrashIconState::full);
    QVERIFY(PageOverEngine::texts(full).contains(u"Customized icon"_qs));

    QTest::mouseClick(PageOverEngine::button(full, u"Restore Original"_qs), Qt::LeftButton);
    QVERIFY(page.applied());
    // Restoring clears this one field; the applied look and its details remain and can still be
    // dereferenced.
    QVERIFY(!editor.state().dock.appliedDockAppearance->details->trashFull);
    full = page.view().trashCards()->card(TrashIconState::full);
    QVERIFY(PageOverEngine::texts(full).contains(u"Original icon"_qs));
    QVERIFY(!PageOverEngine::button(full, u"Restore Original"_qs));
}

void TestAppIconsDockArtwork::dockOnlyArtworkReachesTheAppliedLook()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    makeGallery();
    PageOverEngine page(mac);
    const QString picture = pictureFile(mac.root(), u"Sunset.png"_qs, QColor(0xff, 0x80, 0x20));
    QVERIFY(page.loaded());
    const AppIconEntry app = *entryAt(page.library(), owned);
    QVERIFY(page.library().stage(picture, app));
    // No tile is clicked first: staging through the library is enough for the bottom row to offer
    // this button.
    QTest::mouseClick(PageOverEngine::button(page.view().firstRow(), u"Dock Only"_qs), Qt::LeftButton);
    QVERIFY(page.applied());
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    const QList<DockAppIcon> icons = editor.state().dock.appliedDockAppearance->details->appIcons.value();
    QCOMPARE(icons.size(), 1);
    QCOMPARE(icons.first().bundleIdentifier, u"local.owned"_qs);
    QCOMPARE(icons.first().artwork.name, u"Sunset.png"_qs);
    // The Finder icon is untouched; the tile shows the Dock artwork and the draft is gone.
    QVERIFY(!app.hasCustomIcon());
    QVERIFY(page.library().drafts().isEmpty());
    QVERIFY(page.library().tileState(app).isCustomized);
    QVERIFY(page.button(page.view().firstRow(), u"Restore Dock Icon"_qs));

    // The page's reset takes the Dock's icon artwork back to Apple's.
    page.library().restoreArtwork();
    // The library's own work is waited for first and the editor's after it, since the reset passes
    // through both.
    QTRY_VERIFY(!page.library().applying());
    QVERIFY(page.applied());
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    // After a reset the icon list may be absent or present and empty; value_or lets both count as
    // no artwork.
    QVERIFY(editor.state().dock.appliedDockAppearance->details->appIcons.value_or(QList<DockAppIcon>()).isEmpty());
    // Gives the owner write access again, which deleting the contents of a directory needs.
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

QTEST_MAIN(TestAppIconsDockArtwork)
#include "tst_AppIconsDockArtwork.moc"

/*
 * Works the icon gallery through its real widgets and reads the outcome back from the library, the
 * tiles' states, the settings and the icon files. A test makes its root and apps first, then a
 * PageWindow, and waits for loaded() before it looks for tiles. An action goes from a widget to
 * the page's library and comes back as changed tiles, a new bottom row or a status text, so the
 * helpers look widgets up afresh on each call. PageWindow owns the editor, the page and the
 * window, while one OrdinaryUser is shared by the whole run.
 */
#include "AppIconsFixture.h"
#include "editor/appicons/AppIconGrid.h"
#include "editor/appicons/AppIconTile.h"
#include "editor/appicons/AppIconsPage.h"
#include "editor/appicons/AppIconsView.h"
#include "editor/appicons/TrashArtworkCards.h"
#include "editor/frame/EditorFixture.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/AppSettings.h"
#include "platform/UrlOpener.h"
#include "support/LayoutChecks.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

using namespace AppIconsFixture;

// The App Icons page as a user drives it, in a window over an editor: filter, search, select, stage, apply and
// restore with the mouse and keyboard; the tiles' drops and accessible texts; the Trash cards; its look in light
// and dark.
class TestAppIconsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_user.reset(); }
    void userSetsAndRestoresAnIcon();
    void tabReachesEveryTileAndSpaceSelects();
    void dropsOfOneImageStage();
    void filterAndSearchFollowTheirRules();
    void hiddenSelectionShowsTheHint();
    void storedTileWidthIsClamped();
    void longGalleryScrollsToItsLastTile();
    void pageTakesNoInputWhileTheEditorIsBusy();
    void namesFromOutsideShowAsPlainText();
    void resetAsksFirstThenRestores();
    void lockedAppIsShownInFinder();
    void screenshots_data();
    void screenshots();

private:
    // Held from initTestCase() to cleanupTestCase(), so all the tests in between run with the same
    // permissions.
    std::unique_ptr<OrdinaryUser> m_user;
};

namespace {

// The page in a window over an editor of a Mac that is ready for native theming.
class PageWindow
{
public:
    // The editor is declared before the page and the page before the window. They are built in
    // that order and destroyed in reverse, so the page has its editor for as long as it lives.
    explicit PageWindow(QSize size = {1000, 720}, const QPalette& palette = QApplication::palette())
        : m_editor(EditorFixture::editor()), m_page(*m_editor, [] { return DockTrashAppearance{}; })
    {
        // Set before the content is made, so the child widgets inherit these colours.
        m_window.setPalette(palette);
        m_window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_page.makeContent(&m_window));
        m_window.resize(size);
        m_window.show();
        // The window has to be active, not merely shown: QApplication::focusWidget() gives null
        // without an active window, and the keyboard tests send their keys to that widget.
        QApplication::setActiveWindow(&m_window);
        if (!QTest::qWaitForWindowActive(&m_window))
            qWarning("The window was not made active.");
        m_page.selected();
    }

    // Runs the event loop until the library has loaded, for 20 seconds at most, and returns false
    // when the time is up.
    bool loaded()
    {
        return QTest::qWaitFor([this] { return m_page.library().loaded(); }, 20000);
    }
    Varnokit& editor() { return *m_editor; }
    AppIconLibrary& library() { return m_page.library(); }
    AppIconsView& view() { return *m_page.view(); }
    QWidget& window() { return m_window; }

    // Searches the tiles now in the grid, so an app that the filter or the search hides gives null
    // just as an unknown name does. Of two apps with the same name the first is returned.
    AppIconTile* tile(const QString& name)
    {
        for (AppIconTile* tile : view().grid()->tiles()) {
            if (tile->state().app.name() == name)
                return tile;
        }
        return nullptr;
    }

    // The visible button of the bottom bar's first row with that text.
    QAbstractButton* rowButton(const QString& text)
    {
        // Lets pending events finish first, because choosing a picture or selecting a tile can
        // replace the row and its buttons.
        QApplication::processEvents();
        for (QAbstractButton* button : view().firstRow()->findChildren<QAbstractButton*>()) {
            if (button->text() == text && button->isVisible())
                return button;
        }
        return nullptr;
    }

    // An absent label, a hidden one and an empty one all give an empty string, so comparing with
    // QString() means that no message is shown.
    QString status()
    {
        auto* label = view().findChild<QLabel*>(QStringLiteral("appIconsStatus"));
        return label && label->isVisible() ? label->text() : QString();
    }

    void chooseFilter(AppIconFilter filter)
    {
        auto* picker = view().findChild<SegmentedPicker*>(QStringLiteral("appIconsFilter"));
        QTest::mouseClick(picker->segment(int(AppIconFilters::allCases().indexOf(filter))), Qt::LeftButton);
    }

private:
    std::unique_ptr<Varnokit> m_editor;
    AppIconsPage m_page;
    QWidget m_window;
};

// Acts out a drop on the middle of target without a real drag. What is reported through accepted
// is the answer to the drop itself, not to the drag entering.
void drop(QWidget* target, const QList<QUrl>& urls, bool* accepted)
{
    QMimeData data;
    data.setUrls(urls);
    // The enter event has to come first: QApplication passes a drop on to the widget that accepted
    // the enter, and to no widget if none did.
    QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(target->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    *accepted = event.isAccepted();
}

} // namespace

void TestAppIconsPage::initTestCase()
{
    // Before any pool thread starts, so discovery reads the permissions as an ordinary user would.
    m_user = std::make_unique<OrdinaryUser>();
    // A skip in initTestCase skips all the tests of the class. Root passes permission checks, so
    // the read-only apps would look writable and the results would mean nothing.
    if (!m_user->ok())
        QSKIP("Running as root without the right to lower its own permission checks");
}

void TestAppIconsPage::userSetsAndRestoresAnIcon()
{
    TestRoot root;
    makeGallery();
    // The app starts with a blue custom icon. Applying turns it red and restoring has to bring
    // back blue, which shows that the earlier icon was kept and not simply removed.
    writeBytes(FileIcons::customIconPath(owned), png(solidImage(64, 64, Qt::blue)));
    PageWindow page;
    const QString picture = pictureFile(root, u"Red.png"_qs, Qt::red);
    QStringList prompts;
    // Stands in for the image dialog: it notes the prompt it was given and answers with the red
    // picture.
    page.library().setPanels({{},
                              [&](const QString& prompt) {
                                  prompts.append(prompt);
                                  return picture;
                              },
                              {},
                              {}});
    QVERIFY(page.loaded());
    QCOMPARE(page.library().filterSelection(), AppIconFilter::all);
    // With no app selected the bottom row has no button for choosing an image.
    QVERIFY(page.rowButton(u"Choose Image…"_qs) == nullptr);

    page.chooseFilter(AppIconFilter::editable);
    // Choosing a filter also writes it to the settings, under its title.
    QCOMPARE(AppSettings::appIconGalleryFilter(), u"Editable"_qs);
    // The search ignores case: "own" finds "Owned", and the one tile left is that app's.
    QTest::keyClicks(page.view().searchField(), u"own"_qs);
    QCOMPARE(page.view().grid()->tiles().size(), 1);
    QTest::mouseClick(page.tile(u"Owned"_qs), Qt::LeftButton);
    QCOMPARE(page.library().selection(), std::optional(QUrl::fromLocalFile(owned)));

    QAbstractButton* choose = page.rowButton(u"Choose Image…"_qs);
    // Pressed from the keyboard, so that the focus is inside the row when the draft replaces it.
    // The choose pointer is not used after the key press, since its button may be gone by then.
    choose->setFocus();
    QTest::keyClick(choose, Qt::Key_Space);
    QCOMPARE(prompts, QStringList{u"Choose an image for Owned."_qs});
    // The row made anew for the draft keeps the keyboard in it.
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->text(), u"Discard"_qs);
    QVERIFY(page.tile(u"Owned"_qs)->state().isPending);
    QVERIFY(page.rowButton(u"Discard"_qs));
    QVERIFY(page.rowButton(u"Dock Only"_qs));
    QTest::mouseClick(page.rowButton(u"Apply to App"_qs), Qt::LeftButton);
    // Read straight after the click, with no wait: writing an app's own icon is finished by the
    // time the click returns.
    QCOMPARE(page.status(), u"Updated the Owned icon."_qs);
    QCOMPARE(customIconColour(owned), QColor(Qt::red));

    QTest::mouseClick(page.rowButton(u"Restore App Icon"_qs), Qt::LeftButton);
    QCOMPARE(page.status(), u"Restored the original Owned icon."_qs);
    // The icon the app had before the application changed it is back.
    QCOMPARE(customIconColour(owned), QColor(Qt::blue));
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::tabReachesEveryTileAndSpaceSelects()
{
    TestRoot root;
    makeGallery();
    PageWindow page;
    QVERIFY(page.loaded());
    const QList<AppIconTile*> tiles = page.view().grid()->tiles();
    QCOMPARE(tiles.size(), 5);
    tiles.first()->setFocus();
    QList<QString> reached{tiles.first()->state().app.name()};
    for (int i = 1; i < tiles.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, so each Tab starts from
        // the tile the last one reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* tile = qobject_cast<AppIconTile*>(QApplication::focusWidget());
        QVERIFY2(tile, "Tab left the gallery before its last tile");
        reached.append(tile->state().app.name());
    }
    // Tab follows the alphabetical order of the names: "Café" comes before "Calendar" because f
    // sorts before l.
    QCOMPARE(reached, (QList<QString>{u"Café"_qs, u"Calendar"_qs, u"Installed"_qs, u"Locked"_qs, u"Owned"_qs}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(page.library().selection(), std::optional(QUrl::fromLocalFile(owned)));

    // A tile with no status is described by its plain tooltip, with no markup read out.
    for (const QString& name : reached) {
        const QString description =
            QAccessible::queryAccessibleInterface(page.tile(name))->text(QAccessible::Description);
        QVERIFY2(!description.contains(u'<'), qPrintable(description));
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(page.tile(u"Calendar"_qs));
    QCOMPARE(accessible->text(QAccessible::Name), u"Calendar"_qs);
    // This Mac's Dock is not known to the compatibility catalog: the requirement follows the protection.
    QCOMPARE(accessible->text(QAccessible::Value),
             u"Protected macOS app · Dock only · Dock artwork · "_qs + *page.editor().lockedFeatures());
    QCOMPARE(accessible->text(QAccessible::Description), u"Selects this icon for editing"_qs);
    QVERIFY(accessible->actionInterface());
    // The press action of assistive technology has to do what a mouse click does: select the tile
    // and report it as selected.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(page.library().selection(), std::optional(page.tile(u"Calendar"_qs)->state().app.url()));
    QVERIFY(accessible->state().selected);
    // A control that Tab can reach needs a name a screen reader can speak. The casts limit this to
    // buttons, line edits and sliders, leaving out containers such as scroll areas, and a failure
    // prints the control's object name.
    for (QWidget* control : page.view().findChildren<QWidget*>()) {
        if (control->isVisible() && control->focusPolicy() & Qt::TabFocus &&
            (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
             qobject_cast<QSlider*>(control)))
            QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
    }
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::dropsOfOneImageStage()
{
    TestRoot root;
    makeGallery();
    PageWindow page;
    QVERIFY(page.loaded());
    const QUrl picture = QUrl::fromLocalFile(pictureFile(root, u"Red.png"_qs, Qt::red));
    // Starts as true, so the first check passes only if drop() really reports a refusal.
    bool accepted = true;
    // Two files are refused as a whole, even though both are the same picture; the first is not
    // taken on its own.
    drop(page.tile(u"Owned"_qs), {picture, picture}, &accepted);
    QVERIFY(!accepted);
    QVERIFY(page.library().drafts().isEmpty());
    drop(page.tile(u"Owned"_qs), {picture}, &accepted);
    QVERIFY(accepted);
    QVERIFY(page.library().drafts().contains(QUrl::fromLocalFile(owned)));
    QVERIFY(page.tile(u"Owned"_qs)->state().isPending);

    page.chooseFilter(AppIconFilter::trash);
    // The Trash cards keep the same rule: two pictures are refused and leave no draft behind.
    QWidget* card = page.view().trashCards()->card(TrashIconState::empty);
    drop(card, {picture, picture}, &accepted);
    QVERIFY(!accepted);
    QVERIFY(page.library().trashDrafts().isEmpty());
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::filterAndSearchFollowTheirRules()
{
    TestRoot root;
    makeGallery();
    PageWindow page;
    QVERIFY(page.loaded());
    // Puts a message on show, so that typing in the search field has something to clear.
    page.library().setMessage(u"Updated the Owned icon."_qs, false);
    // Three blanks match as an empty search does, so all five tiles stay.
    QTest::keyClicks(page.view().searchField(), u"   "_qs);
    QCOMPARE(page.status(), QString());
    QCOMPARE(page.view().grid()->tiles().size(), 5);
    page.chooseFilter(AppIconFilter::customized);
    QCOMPARE(page.view().emptyTitle(), u"No Matching Custom Icons"_qs);
    // Blanks filter nothing, yet they are a search.
    QCOMPARE(page.view().emptyDescription(), u"Try a different search."_qs);
    // Going to the folders empties the search, blanks included, and brings up the button that adds
    // a folder.
    page.chooseFilter(AppIconFilter::folders);
    QCOMPARE(page.library().search(), QString());
    QVERIFY(page.view().findChild<QWidget*>(u"appIconsAddFolder"_qs)->isVisible());
    // The Trash has no gallery to search, refresh or resize, so those controls go, while the
    // security control stays.
    page.chooseFilter(AppIconFilter::trash);
    QVERIFY(!page.view().searchField()->isVisible());
    QVERIFY(!page.view().findChild<QWidget*>(u"appIconsRefresh"_qs)->isVisible());
    QVERIFY(!page.view().findChild<QWidget*>(u"appIconsSize"_qs)->isVisible());
    QVERIFY(page.view().findChild<QWidget*>(u"appIconsSecurity"_qs)->isVisible());
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::hiddenSelectionShowsTheHint()
{
    TestRoot root;
    makeGallery();
    PageWindow page;
    QVERIFY(page.loaded());
    QTest::mouseClick(page.tile(u"Owned"_qs), Qt::LeftButton);
    QCOMPARE(page.view().firstRow()->objectName(), u"appIconInspector"_qs);
    // "Caf" leaves Café in the grid and hides Owned. The row then changes from the inspector to
    // the hint although the library still holds the selection, as the last comparison shows.
    QTest::keyClicks(page.view().searchField(), u"Caf"_qs);
    QCOMPARE(page.view().firstRow()->objectName(), u"appIconsHint"_qs);
    // The cast relies on the object name checked just above; QCOMPARE leaves the test if the row
    // is not the hint.
    QCOMPARE(static_cast<QLabel*>(page.view().firstRow())->text(),
             u"Choose Editable to find icons you can customize."_qs);
    QCOMPARE(page.library().selection(), std::optional(QUrl::fromLocalFile(owned)));
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::storedTileWidthIsClamped()
{
    TestRoot root;
    makeGallery();
    // Stored before the page is made, so the page meets the oversized width when it first reads
    // the setting.
    AppSettings::setIconGalleryTileWidth(1e9);
    PageWindow page;
    QVERIFY(page.loaded());
    // The width of 1e9 is cut to 140, and the icon takes 0.54 of it: 75.6. At the slider's 80
    // further down the icon is 43.2.
    QCOMPARE(page.tile(u"Owned"_qs)->state().iconSize, 140 * 0.54);
    QVERIFY(page.tile(u"Owned"_qs)->width() < 400);
    auto* slider = page.view().findChild<QSlider*>(u"appIconsSize"_qs);
    QCOMPARE(slider->value(), 140);
    // Moving the slider stores the width and resizes the tiles at once, so both are compared
    // without waiting.
    slider->setValue(80);
    QCOMPARE(AppSettings::iconGalleryTileWidth(), 80.0);
    QCOMPARE(page.tile(u"Owned"_qs)->state().iconSize, 80 * 0.54);
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::longGalleryScrollsToItsLastTile()
{
    TestRoot root;
    // Two-digit numbers make the order by name the same as the order by number, "App 02" before
    // "App 10". The hue is i * 9, at most 39 * 9 = 351, which stays within the 359 that fromHsv
    // allows.
    for (int i = 0; i < 40; ++i)
        ::makeBundle(u"/Applications/App %1.app"_qs.arg(i, 2, 10, QLatin1Char('0')),
                     {{u"CFBundleIdentifier"_qs, u"com.example.app%1"_qs.arg(i)}}, QColor::fromHsv(i * 9, 200, 220));
    PageWindow page({700, 520});
    QVERIFY(page.loaded());
    AppIconGrid* grid = page.view().grid();
    QCOMPARE(grid->tiles().size(), 40);
    QScrollArea* scroll = page.view().galleryScroll();
    // The grid is as wide as the viewport, so nothing has to scroll sideways, and its height is
    // what heightForWidth asks for at that width. A shorter grid would cut off the last rows.
    QCOMPARE(grid->width(), scroll->viewport()->width());
    QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    AppIconTile* last = grid->tiles().last();
    QVERIFY(last->geometry().bottom() < grid->height());
    // Tab from the first tile to the last brings it into view.
    grid->tiles().first()->setFocus();
    // 39 presses lead from the first of the 40 tiles to the last.
    for (int i = 1; i < 40; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), last);
    // The tile's rectangle in the viewport's coordinates. Checking that it is contained, and not
    // just that it overlaps, shows that the tile was scrolled fully into view.
    const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    QVERIFY(scroll->viewport()->rect().contains(shown));

    // A narrower window takes fewer columns and more rows.
    const int columns = grid->columns();
    page.window().resize(420, 520);
    // The new size reaches the grid through later events, so the column count is polled.
    QTRY_VERIFY(grid->columns() < columns);
    QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
}

void TestAppIconsPage::pageTakesNoInputWhileTheEditorIsBusy()
{
    TestRoot root;
    PageWindow page;
    QVERIFY(page.loaded());
    // Starts at zero, so the action below blocks in acquire() and keeps the editor busy until this
    // test releases it. That works because perform() runs the action away from this thread; here
    // it would block the test itself.
    QSemaphore release;
    page.editor().perform(u"Updating the Dock…"_qs, {}, [&release] {
        release.acquire();
        return ActionResult{true, u"Done."_qs};
    });
    // Asked relative to the window, so the answer is about the page's own content being disabled
    // and not about the window.
    QVERIFY(!page.view().isEnabledTo(&page.window()));
    release.release();
    QTRY_VERIFY(page.view().isEnabledTo(&page.window()));
}

void TestAppIconsPage::namesFromOutsideShowAsPlainText()
{
    TestRoot root;
    const QString marked = u"/Applications/<b>Bold.app"_qs;
    ::makeBundle(marked, {{u"CFBundleIdentifier"_qs, u"local.bold"_qs}}, Qt::darkGreen);
    ::makeBundle(u"/Applications/R&D.app"_qs, {{u"CFBundleIdentifier"_qs, u"local.rnd"_qs}}, Qt::darkBlue);
    PageWindow page;
    QVERIFY(page.loaded());
    // An "&" in a name is no keyboard shortcut to its tile.
    AppIconTile* ampersand = page.tile(u"R&D"_qs);
    QVERIFY(ampersand);
    QVERIFY(ampersand->shortcut().isEmpty());
    QTest::keyClick(&page.window(), Qt::Key_D, Qt::AltModifier);
    QVERIFY(!page.library().selectedEntry());
    AppIconTile* tile = page.tile(u"<b>Bold"_qs);
    QVERIFY(tile);
    // The tooltip is rich text, so the name has to be escaped in it: read as HTML, it must give
    // back the name with its angle brackets. Unescaped, the bold tag would vanish and leave
    // "Bold".
    QCOMPARE(QTextDocumentFragment::fromHtml(tile->toolTip()).toPlainText(), u"<b>Bold"_qs);
    QCOMPARE(QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name), u"<b>Bold"_qs);
    QTest::mouseClick(tile, Qt::LeftButton);
    auto* name = page.view().firstRow()->findChild<QLabel*>(u"appIconInspectorName"_qs);
    // A label left to detect the format itself could take such a name for markup, so the format is
    // checked along with the text.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), u"<b>Bold"_qs);
    // A picture whose file name looks like markup, staged: its name line and tooltip show it as it is.
    QVERIFY(page.library().stage(pictureFile(root, u"<i>Art.png"_qs, Qt::red), *entryAt(page.library(), marked)));
    QApplication::processEvents();
    const QList<QLabel*> labels = page.view().firstRow()->findChildren<QLabel*>();
    // Found by its exact text, because the label for the picture's name appears in the row once
    // the draft is staged.
    const auto art = std::find_if(labels.begin(), labels.end(),
                                  [](const QLabel* label) { return label->text() == u"<i>Art.png"_qs; });
    QVERIFY(art != labels.end());
    QCOMPARE((*art)->textFormat(), Qt::PlainText);
    QCOMPARE(QTextDocumentFragment::fromHtml((*art)->toolTip()).toPlainText(), u"<i>Art.png"_qs);
    page.library().apply(page.library().drafts().first().image, *entryAt(page.library(), marked));
    auto* status = page.view().findChild<QLabel*>(u"appIconsStatus"_qs);
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QCOMPARE(page.status(), u"Updated the <b>Bold icon."_qs);
}

void TestAppIconsPage::resetAsksFirstThenRestores()
{
    TestRoot root;
    makeGallery();
    PageWindow page;
    QVERIFY(page.loaded());
    // Gives the app a custom icon, so a reset that goes ahead has something to remove and a
    // refused one has something to leave alone.
    QVERIFY(entryAt(page.library(), owned)->setIcon(solidImage(16, 16, Qt::red)));
    auto* reset = page.view().findChild<QAbstractButton*>(u"appIconsReset"_qs);
    // The refusal comes first and must leave the icon in place; the second round then confirms on
    // the same page.
    for (const bool confirm : {false, true}) {
        QTest::mouseClick(reset, Qt::LeftButton);
        QMessageBox* box = nullptr;
        // The click returns while the dialog is open, so the dialog is looked up by name and
        // waited for.
        QTRY_VERIFY((box = page.window().findChild<QMessageBox*>(u"appIconsResetDialog"_qs)) && box->isVisible());
        QCOMPARE(box->text(), u"Reset all icon artwork?"_qs);
        QAbstractButton* answer = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            // Picked by role, since the order of a message box's buttons depends on the platform:
            // the destructive one confirms, the reject one cancels.
            if (box->buttonRole(button) == (confirm ? QMessageBox::DestructiveRole : QMessageBox::RejectRole))
                answer = button;
        }
        QVERIFY(answer);
        if (confirm)
            QCOMPARE(answer->text(), u"Reset to Apple Defaults"_qs);
        answer->click();
        // The dialog has to be gone before the next round, or that round could find the old one
        // under the same name.
        QTRY_VERIFY(!page.window().findChild<QMessageBox*>(u"appIconsResetDialog"_qs));
        if (!confirm)
            QVERIFY(entryAt(page.library(), owned)->hasCustomIcon());
    }
    // The restoring ends some time after the dialog closes, so its message is polled, and the icon
    // is checked once the message is there.
    QTRY_COMPARE(page.status(), u"Restored original app and folder icons."_qs);
    QVERIFY(!entryAt(page.library(), owned)->hasCustomIcon());
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::lockedAppIsShownInFinder()
{
    TestRoot root;
    makeGallery();
    QList<QUrl> opened;
    // Collects the address in place of opening it, and returns true to report that it was opened.
    UrlOpener::setHandler([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    PageWindow page;
    QVERIFY(page.loaded());
    // This editor's Mac blocks native theming: the read-only app can take no picture at all.
    QVERIFY(page.library().inputs().dockRequirement);
    QTest::mouseClick(page.tile(u"Locked"_qs), Qt::LeftButton);
    QAbstractButton* choose = page.rowButton(u"Choose Dock Image…"_qs);
    // The button is there but disabled, so the user sees the choice even though it cannot be used.
    QVERIFY(choose && !choose->isEnabled());
    QTest::mouseClick(page.rowButton(u"Show in Finder"_qs), Qt::LeftButton);
    // What opens is the Applications folder of the home directory, not the app's own bundle.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(MacRoot::path(MacPath::homePath() + u"/Applications"_qs))});
    // A protected app offers no Finder window.
    QTest::mouseClick(page.tile(u"Calendar"_qs), Qt::LeftButton);
    QVERIFY(!page.rowButton(u"Show in Finder"_qs));
    // The handler holds a reference to the local list opened, so it is removed before that list
    // goes away.
    UrlOpener::setHandler({});
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconsPage::screenshots_data()
{
    // One column with two rows, so screenshots() runs once with the light palette and once with
    // the dark one.
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestAppIconsPage::screenshots()
{
    QFETCH(bool, dark);
    const QString scheme = dark ? u"dark"_qs : u"light"_qs;
    TestRoot root;
    makeGallery();
    // Written before the page loads, so the gallery is pictured with an app that already has a
    // custom icon.
    writeBytes(FileIcons::customIconPath(cafe), png(solidImage(64, 64, QColor(0xe0, 0x60, 0x30))));
    PageWindow page({1000, 720}, dark ? Palettes::dark() : QApplication::style()->standardPalette());
    QVERIFY(page.loaded());
    // Icons arrive after the list has loaded; without this wait the picture could be taken before
    // Owned has its icon.
    QTRY_VERIFY(!page.library().workspaceIcon(QUrl::fromLocalFile(owned)).isNull());
    QVERIFY(page.library().stage(pictureFile(root, u"Sunset.png"_qs, QColor(0xff, 0x80, 0x20)),
                                 *entryAt(page.library(), owned)));
    QApplication::processEvents();
    // Checked before each picture is saved, so a text that is cut off fails the test in either
    // palette.
    LayoutChecks::verifyTextsWhole(page.view());
    const QByteArray bin = qgetenv("DOCK_VANTREL_BIN");
    qunsetenv("DOCK_VANTREL_BIN");
    QVERIFY(Screenshots::save(page.window().grab().toImage(), u"app-icons-gallery-"_qs + scheme));

    // A Dock-only app while native theming is blocked: the requirement link in the inspector.
    AppIconLibrary::Inputs inputs = page.library().inputs();
    inputs.dockRequirement = u"Turn off System Integrity Protection to change Dock artwork"_qs;
    page.library().setInputs(inputs);
    page.library().select(*entryAt(page.library(), lockedPath()));
    QApplication::processEvents();
    LayoutChecks::verifyTextsWhole(page.view());
    QVERIFY(Screenshots::save(page.window().grab().toImage(), u"app-icons-inspector-"_qs + scheme));

    // The requirement is lifted again, so the Trash cards are pictured as they look when Dock
    // artwork can be changed.
    inputs.dockRequirement.reset();
    page.library().setInputs(inputs);
    page.chooseFilter(AppIconFilter::trash);
    page.library().stageTrash(pictureFile(root, u"Bin.png"_qs, QColor(0x30, 0xa0, 0x60)), TrashIconState::full);
    QApplication::processEvents();
    LayoutChecks::verifyTextsWhole(page.view());
    QVERIFY(Screenshots::save(page.window().grab().toImage(), u"app-icons-trash-"_qs + scheme));
    qputenv("DOCK_VANTREL_BIN", bin);
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

QTEST_MAIN(TestAppIconsPage)
#include "tst_AppIconsPage.moc"

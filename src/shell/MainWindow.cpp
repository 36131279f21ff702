/*
 * Builds the editor window around one Varnokit object and keeps the views in step with it through
 * signals. The constructor binds the settings and section to the editor, lays out the sidebar,
 * page stack and status block, and connects the signals. Work that waits for a visible window is
 * in contentAppeared(), run by the first showEvent(). The setup, recovery, welcome and sample
 * sheets share one pattern: a non-null pointer means the sheet is open, and its finished signal
 * sets the pointer back to null.
 */
#include "MainWindow.h"

#include "AppleDefaultsRecoverySheet.h"
#include "DockVantrelAbout.h"
#include "DockVantrelApp.h"
#include "DockVantrelIcon.h"
#include "EditorPages.h"
#include "EditorSidebar.h"
#include "GettingStarted.h"
#include "MainWindowCommands.h"
#include "MainWindowWatch.h"
#include "UpdateAlert.h"
#include "editor/dock/DockPage.h"
#include "editor/frame/EditorConfirmations.h"
#include "editor/frame/EditorStatusLine.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DockIconEffectControls.h"
#include "editor/previews/WindowPreviewsPage.h"
#include "editor/profiles/ProfileSheets.h"
#include "editor/welcome/WelcomeSheet.h"
#include "editor/widgets/DockWidgetsPage.h"
#include "engine/DockStartup.h"
#include "model/DockThemeDetails.h"
#include "platform/NotificationCenter.h"
#include "preview/DockAppearanceSample.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/MacPreviewMedia.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <utility>

namespace {

// The caller names T and the lambdas' types are deduced, so a getter and setter pair becomes an
// EditorBinding in one call.
template <typename T, typename Get, typename Set> EditorBinding<T> bound(Get get, Set set)
{
    return {std::move(get), std::move(set)};
}

} // namespace

MainWindow::MainWindow(DockVantrelApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Dock Vantrel"));
    setObjectName(QStringLiteral("mainWindow"));
    AppSettings& settings = app.settings();
    // The bindings go by position and three of them are bool, so two swapped entries would still
    // compile and join a control to the wrong setting. The lambdas hold references to app and its
    // settings, which must outlive the editor.
    const Varnokit::Bindings bindings{
        bound<EditorSection>([&app] { return app.section(); },
                             [&app](const EditorSection& section) { app.setSection(section); }),
        bound<DockVantrelAppearance>(
            [&settings] { return settings.appearance(); },
            [&settings](const DockVantrelAppearance& value) { settings.setAppearance(value); }),
        bound<bool>([&settings] { return settings.showsMenuBarIcon(); },
                    [&settings](const bool& value) { settings.setShowsMenuBarIcon(value); }),
        bound<bool>([&settings] { return settings.automaticUpdates(); },
                    [&settings](const bool& value) { settings.setAutomaticUpdates(value); }),
        bound<bool>([&settings] { return settings.showHoverPreviews(); },
                    [&settings](const bool& value) { settings.setShowHoverPreviews(value); }),
    };
    UpdateChecks& checks = app.updateChecks();
    m_editor = new Varnokit(
        &app.updateCheck(), [&checks] { checks.requestUpdateCheck(); }, bindings, &app.dockWidgets(),
        &app.hoverPreviews(), VarnokitServices::standard(), this);

    // Made before the sidebar, which takes a reference to it.
    m_pageList = std::make_unique<EditorPages>(app, *m_editor);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("editorSplit"));
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    m_sidebar = new EditorSidebar(*m_editor, *m_pageList, split);
    split->addWidget(m_sidebar);

    auto* content = new QWidget(split);
    content->setObjectName(QStringLiteral("mainColumn"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(content);
    // Sections whose pages come later show the application's name and nothing that stands for a page.
    auto* title = new QLabel(QStringLiteral("Dock Vantrel"), m_pages);
    title->setObjectName(QStringLiteral("neutralContent"));
    title->setAlignment(Qt::AlignCenter);
    // font() gives a copy, so the change shows only after setFont(). A 13-point font becomes 20.8
    // points.
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    m_neutral = title;
    m_pages->addWidget(m_neutral);
    new EditorConfirmations(m_editor, this);
    m_profileSheets = new ProfileSheets(m_editor, this);
    column->addWidget(m_pages, 1);
    // The status block: a divider and the status line, there only while they have something to say.
    m_statusBlock = new QWidget(content);
    m_statusBlock->setObjectName(QStringLiteral("statusBlock"));
    auto* block = new QVBoxLayout(m_statusBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(0);
    auto* divider = new QFrame(m_statusBlock);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    block->addWidget(divider);
    block->addWidget(new EditorStatusLine(m_editor, m_statusBlock));
    column->addWidget(m_statusBlock);
    split->addWidget(content);
    // With factors 0 and 1, extra width from resizing the window goes to the main column and the
    // sidebar keeps its own.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    setCentralWidget(split);

    MainWindowCommands::install(*menuBar(), app);
    // The larger value wins in each direction: a hint of 800 × 600 gives a minimum of 800 × 660.
    // This comes after the menus and the central widget are in place, so that the hint counts
    // them.
    setMinimumSize(QSize(smallestWidth, smallestHeight).expandedTo(minimumSizeHint()));
    resize(idealWidth, idealHeight);
    split->setSizes({EditorSidebar::idealWidth, idealWidth - EditorSidebar::idealWidth});

    connect(&app, &DockVantrelApp::sectionChanged, this, &MainWindow::showSection);
    connect(&app, &DockVantrelApp::failureReported, this,
            [this](const QString& status) { m_editor->setStatus(status, false); });
    connect(&app, &DockVantrelApp::appleDefaultsRecoveryRequested, this, &MainWindow::presentRecovery);
    // This reapply happens outside the editor, so its result is handed over as a change made
    // elsewhere.
    connect(&app.loginDelegate(), &DockTintLoginDelegate::reapplyFinished, m_editor,
            [this](bool success, const QString& message) {
                m_editor->dockChangedElsewhere({success, message});
            });
    connect(m_editor, &Varnokit::requirementsRequested, this, &MainWindow::presentSetup);
    connect(m_editor, &Varnokit::setupArrived, this, &MainWindow::setupArrived);
    connect(m_editor, &Varnokit::stateChanged, this, &MainWindow::editorChanged);
    connect(m_editor, &Varnokit::statusChanged, this, &MainWindow::followStatus);
    connect(m_editor, &Varnokit::busyChanged, this, &MainWindow::followStatus);
    // Notifications of other names arrive here too, hence the comparison.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString& name) {
        if (name == DockVantrelApp::showSetupNotification)
            presentSetup();
    });
    // The signals connected above tell only of later changes, so the section and status that hold
    // already are taken up by hand.
    showSection();
    followStatus();
}

// Members are destroyed before the base class deletes the child widgets. Left to Qt, the stack and
// its views would therefore outlive m_pageList.
MainWindow::~MainWindow()
{
    // The pages' views go before the page objects they call back.
    delete m_pages;
    m_pages = nullptr;
}

QWidget* MainWindow::create(DockVantrelApp& app)
{
    return new MainWindow(app);
}

// The cast gives null both when no window is open and when the window is of another class.
MainWindow* MainWindow::of(const DockVantrelApp& app)
{
    return qobject_cast<MainWindow*>(app.mainWindow());
}

// m_contents also holds the content of pages visited earlier, so being in it does not mean being
// shown; m_shown decides.
QWidget* MainWindow::shownContent(EditorSection section) const
{
    return m_shown && m_shown->section() == section ? m_contents.value(m_shown) : nullptr;
}

DockVantrelAbout* MainWindow::aboutPage() const
{
    return qobject_cast<DockVantrelAbout*>(shownContent(EditorSection::about));
}

QWidget* MainWindow::dockPage() const
{
    return shownContent(EditorSection::dock);
}

WindowPreviewsPanel* MainWindow::windowPreviewsPage() const
{
    const auto* page = dynamic_cast<const WindowPreviewsPage*>(m_shown);
    return page ? page->panel() : nullptr;
}

DockWidgetsPanel* MainWindow::widgetsPage() const
{
    const auto* page = dynamic_cast<const DockWidgetsPage*>(m_shown);
    return page ? page->panel() : nullptr;
}

// Asks the page list rather than m_shown, so the bar is found even while another section is
// selected.
QWidget* MainWindow::dockActionBar() const
{
    const auto* page = dynamic_cast<const DockPage*>(m_pageList->page(EditorSection::dock));
    return page ? page->actionBar() : nullptr;
}

QWidget* MainWindow::settingsPage() const
{
    return shownContent(EditorSection::settings);
}

// Keeps a fixed order: the new content is on screen before the old page hears left(), then the new
// page hears selected(), and the editor follows last. A section without a page shows the neutral
// label and leaves m_shown null.
void MainWindow::showSection()
{
    EditorPage* page = m_pageList->page(m_app.section());
    QWidget* content = m_neutral;
    if (page) {
        content = m_contents.value(page);
        if (!content) {
            // Made when first selected. The window grows to hold it as it would have from the start.
            content = page->makeContent(m_pages);
            // Kept by page, so the next visit finds the same widget instead of making another.
            m_contents.insert(page, content);
            m_pages->addWidget(content);
            m_pages->updateGeometry();
            centralWidget()->updateGeometry();
            // The minimum only grows here: a page that brings the hint to 820 × 600 turns 760 ×
            // 660 into 820 × 660, and going back to a narrower page leaves it so.
            setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));
        }
    }
    m_pages->setCurrentWidget(content);
    // m_shown changes before the pages are told, so code run from left() or selected() already
    // sees the new page. When the same page is shown again, left() is skipped but selected() still
    // runs.
    EditorPage* previous = std::exchange(m_shown, page);
    if (previous && previous != page)
        previous->left();
    if (page)
        page->selected();
    m_editor->followSection(m_app.section());
}

// Both the busy and the status signal lead here, since either one alone is enough to keep the
// block up.
void MainWindow::followStatus()
{
    const bool shown = m_editor->busy() || !m_editor->state().status.isEmpty();
    // isVisibleTo() answers as if the window were on screen. isVisible() would be false until the
    // window is shown, and the comparison in the constructor's call would go wrong.
    if (shown == m_statusBlock->isVisibleTo(this))
        return;
    m_statusBlock->setVisible(shown);
    // The page gives up its room now, so that whatever is drawn next has the block in its place.
    m_statusBlock->parentWidget()->layout()->activate();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again each time the window is shown after being hidden. The flag is set
    // before the call, so a show event raised from within cannot start the content twice.
    if (!m_appeared) {
        m_appeared = true;
        contentAppeared();
    }
}

void MainWindow::contentAppeared()
{
    m_watch = new MainWindowWatch(m_app, *m_editor, this);
    // What the Dock page takes longest to get is got now, off the main thread, so that it shows whole at once.
    MacPreviewMedia::whenDesktopPhotoRead(this, [](const std::optional<QImage>&) {});
    QThreadPool::globalInstance()->start([] { DockThemeDetails::classicShelf(); });
    DockVantrelIcon::shared().start();
    // Hands the stored setting to the engine before the editor's first run.
    m_app.hoverPreviews().setEnabled(m_app.settings().showHoverPreviews());
    m_editor->firstRun();
    m_app.dockWidgets().startSelected(DockStartup::lastAppliedAppearance());
    m_app.updateChecks().runAutomaticCheck();
    if (m_app.updateCheck().showUpdateAlert())
        UpdateAlert::present(m_app.updateCheck(), this);
    // Comes last, so that listeners find the watch made and the first run called.
    Q_EMIT contentShown();
}

void MainWindow::presentSetup()
{
    if (m_setupSheet)
        return;
    // Set before the early return below: setupArrived() looks at this flag to know that a sheet is
    // owed once the snapshot is in.
    m_editor->state().showSetup = true;
    // While the start-up snapshot is on its way the sheet waits for it rather than taking one on this thread.
    if (m_editor->state().checkingSetup)
        return;
    openSetupSheet(new GettingStarted(m_editor->setupIsOnboarding(), this));
}

// Opens the sheet only if one was asked for and none is up, so a snapshot nobody waited for shows
// nothing. The sheet is given the snapshot that has just arrived.
void MainWindow::setupArrived()
{
    if (m_editor->state().showSetup && !m_setupSheet)
        openSetupSheet(new GettingStarted(m_editor->state().setup, m_editor->setupIsOnboarding(), this));
}

void MainWindow::openSetupSheet(GettingStarted* sheet)
{
    m_setupSheet = sheet;
    m_setupSheet->setWindowModality(Qt::WindowModal);
    m_setupSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_setupSheet, &QDialog::finished, this, [this] {
        // Cleared before the editor is told, so that whatever the editor does in answer finds no
        // open sheet. The dialog deletes itself on close, and a pointer left behind would dangle.
        m_setupSheet = nullptr;
        m_editor->setupSheetClosed();
    });
    m_setupSheet->show();
}

void MainWindow::presentRecovery()
{
    if (m_recoverySheet)
        return;
    m_recoverySheet = new AppleDefaultsRecoverySheet(this);
    m_recoverySheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_recoverySheet, &QDialog::finished, this, [this] { m_recoverySheet = nullptr; });
    connect(&m_recoverySheet->state(), &AppleDefaultsRecovery::settingsRestored, m_editor,
            [this](AppleDefaultsRecovery::Area area, const ActionResult& outcome) {
                // Restoring another area leaves the editor's Dock state alone, so only the Dock's
                // outcome is passed on.
                if (area == AppleDefaultsRecovery::Area::dock)
                    m_editor->dockChangedElsewhere(outcome);
            });
    m_recoverySheet->show();
}

// Runs on every stateChanged, often with nothing new for the sheets. Each sheet is therefore
// opened only while its pointer is null.
void MainWindow::editorChanged()
{
    m_editor->followStagedPreset();
    m_editor->followAppliedLook();
    if (m_editor->state().dock.samplePreset && !m_sampleSheet)
        presentPresetSample();
    followWelcome();
}

// Compares what the editor wants with what is open and acts only on a difference. Whether the
// editor or the user ends the sheet, the finished handler clears the pointer and tells the editor.
void MainWindow::followWelcome()
{
    const bool shown = m_editor->state().welcome.showWelcome;
    if (!shown && m_welcomeSheet) {
        m_welcomeSheet->close();
        return;
    }
    if (!shown || m_welcomeSheet)
        return;
    m_welcomeSheet = new WelcomeSheet(*m_editor, this);
    m_welcomeSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_welcomeSheet, &QDialog::finished, this, [this] {
        m_welcomeSheet = nullptr;
        m_editor->welcomeClosed();
    });
    m_welcomeSheet->open();
}

ProfileBrowser* MainWindow::profileBrowser() const
{
    return m_profileSheets->browser();
}

// Needs samplePreset to hold a value, as it is dereferenced unchecked; editorChanged() tests it
// before the call.
void MainWindow::presentPresetSample()
{
    const VarnokitState& state = m_editor->state();
    DockAppearanceSample::Options options;
    options.preset = *state.dock.samplePreset;
    options.layout = state.dock.layout;
    // The current style's own choice of indicators wins; the Dock's present behavior fills in when
    // the style has none.
    options.indicators = m_editor->currentStyle().runningIndicators.value_or(state.dock.behavior.indicators);
    options.icons = m_app.section() == EditorSection::icons;
    const DockIconsPageState& icons = state.dockIcons;
    if (options.icons && icons.dockIconsPane == DockIconsPane::individual && icons.selectedDockIconID) {
        // A copy, so the additional icon can be appended without changing the editor's state.
        QList<DockIconItem> items = icons.dockIconItems;
        if (icons.additionalDockIcon)
            items.append(*icons.additionalDockIcon);
        // The loop runs to the end, so if two items share the ID the last one wins, which is the
        // additional icon when it matches.
        for (const DockIconItem& item : items)
            if (item.id == *icons.selectedDockIconID)
                options.focusedItem = item;
    }
    // Lets the sample sheet ask for effect controls on its own theme: it supplies the reader,
    // writer and parent, and gets back a widget that follows the Trash's dark state.
    const DockAppearanceSample::EffectControls effectControls =
        [this](std::function<IconTheme()> read, std::function<void(const IconTheme&)> write, QWidget* parent) {
            auto* controls =
                new DockIconEffectControls(EditorBinding<IconTheme>{std::move(read), std::move(write)}, parent);
            controls->setDarkIcons(m_app.trashAppearance().dark);
            // With the controls as context, the connection ends when they are destroyed and the
            // lambda never reaches a dead widget.
            connect(&m_app, &DockVantrelApp::trashAppearanceChanged, controls,
                    [this, controls] { controls->setDarkIcons(m_app.trashAppearance().dark); });
            return controls;
        };
    m_sampleSheet = new DockAppearanceSample(options, effectControls, this);
    m_sampleSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sampleSheet, &QDialog::finished, this, [this] {
        m_sampleSheet = nullptr;
        // The preset must be gone before stateChanged goes out. That signal leads back to
        // editorChanged(), which would otherwise find a preset without a sheet and open the sample
        // again at once.
        m_editor->state().dock.samplePreset.reset();
        Q_EMIT m_editor->stateChanged();
    });
    m_sampleSheet->show();
}

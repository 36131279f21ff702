#pragma once

#include "editor/frame/EditorSection.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class AppleDefaultsRecoverySheet;
class DockAppearanceSample;
class DockVantrelApp;
class DockVantrelAbout;
class EditorPage;
class EditorSidebar;
class DockWidgetsPanel;
class EditorPages;
class GettingStarted;
class MainWindowWatch;
class ProfileBrowser;
class ProfileSheets;
class QStackedWidget;
class Varnokit;
class WelcomeSheet;
class WindowPreviewsPanel;

// The main window "Dock Vantrel": the editor's root made from the application's state, split into the sidebar and
// the main column, which shows the page of the selected section from the page list (EditorPages) where it has one,
// each made when first selected, above the status block while it has something to say; the commands, the welcome,
// setup, recovery and preset sample sheets, the profile sheets, the profile browser and the confirmations. At least
// 760 × 660 points, 880 × 730 at first. Made anew each time the window opens; its content starts its watches and
// the editor's first run when it is first shown.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int smallestWidth = 760;
    static constexpr int smallestHeight = 660;
    static constexpr int idealWidth = 880;
    static constexpr int idealHeight = 730;

    explicit MainWindow(DockVantrelApp& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The application's window factory.
    static QWidget* create(DockVantrelApp& app);
    // The application's main window while it is open and made by create; null otherwise.
    static MainWindow* of(const DockVantrelApp& app);

    Varnokit* editor() const { return m_editor; }
    // The About page while it is the selected one; null otherwise.
    DockVantrelAbout* aboutPage() const;
    // The Dock page while it is the selected one; null otherwise: the editor's Dock page, scrolling, above its
    // action bar.
    QWidget* dockPage() const;
    // The Window Previews or the Dock Widgets page while it is the selected one; null otherwise. Made anew each
    // time it is selected.
    WindowPreviewsPanel* windowPreviewsPage() const;
    DockWidgetsPanel* widgetsPage() const;
    // The action bar under the Dock page, made anew whenever the area its reset restores changes; null before the
    // page is made.
    QWidget* dockActionBar() const;
    // The Settings page in its scroll area while it is the selected one; null otherwise.
    QWidget* settingsPage() const;
    const MainWindowWatch* watch() const { return m_watch; }

    // Shows the setup and SIP sheet on this window, in onboarding mode until it has been closed once; while the
    // editor's start-up readiness snapshot is on its way, once it arrives, with that snapshot. However it goes
    // away, the editor remembers it as seen and takes a fresh readiness snapshot.
    void presentSetup();
    // Shows a new "Restore Apple Defaults" sheet; one at a time.
    void presentRecovery();
    GettingStarted* setupSheet() const { return m_setupSheet; }
    // The preset sample sheet, shown while the editor's samplePreset holds a preset; null otherwise.
    DockAppearanceSample* presetSampleSheet() const { return m_sampleSheet; }
    AppleDefaultsRecoverySheet* recoverySheet() const { return m_recoverySheet; }
    WelcomeSheet* welcomeSheet() const { return m_welcomeSheet; }
    ProfileBrowser* profileBrowser() const;
    EditorSidebar* sidebar() const { return m_sidebar; }
    // The divider and status line under the page.
    QWidget* statusBlock() const { return m_statusBlock; }

Q_SIGNALS:
    // The content appeared for the first time.
    void contentShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSection();
    // The content of the section's page while it is the selected one; null otherwise.
    QWidget* shownContent(EditorSection section) const;
    void contentAppeared();
    void setupArrived();
    void openSetupSheet(GettingStarted* sheet);
    void editorChanged();
    void followStatus();
    void followWelcome();
    void presentPresetSample();

    DockVantrelApp& m_app;
    Varnokit* m_editor = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_neutral = nullptr;
    std::unique_ptr<EditorPages> m_pageList;
    QHash<EditorPage*, QWidget*> m_contents;
    EditorPage* m_shown = nullptr;
    MainWindowWatch* m_watch = nullptr;
    GettingStarted* m_setupSheet = nullptr;
    AppleDefaultsRecoverySheet* m_recoverySheet = nullptr;
    DockAppearanceSample* m_sampleSheet = nullptr;
    WelcomeSheet* m_welcomeSheet = nullptr;
    ProfileSheets* m_profileSheets = nullptr;
    EditorSidebar* m_sidebar = nullptr;
    QWidget* m_statusBlock = nullptr;
    bool m_appeared = false;
};

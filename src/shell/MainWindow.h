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
class DockWidgetsPanel;
class EditorPages;
class GettingStarted;
class MainWindowWatch;
class QStackedWidget;
class Varnokit;
class WindowPreviewsPanel;

// The main window "Dock Vantrel": the editor's root made from the application's state, a plain page switch (until
// the editor has its sidebar), the page of the selected section from the page list (EditorPages) where it has one,
// each made when first selected, the status line, the commands, the setup, recovery and preset sample sheets, and
// the profile sheet and confirmations. Made anew each time the window opens; its content starts its watches when it
// is first shown.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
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
    bool m_appeared = false;
};

/*
 * Builds the Settings page as a column of cards whose controls read and write the editor.
 * makeContent wraps the panel in a scroll area, and settingsPanel fills it card by card. Controls
 * that mirror state share one refresh list, which runs once before the panel is returned. Some
 * switches go through the editor's bindings, while the widget switches call the widget set
 * directly and the startup reminder is kept in AppSettings.
 */
#include "SettingsPage.h"

#include "editor/frame/ActionControls.h"
#include "editor/frame/DockVantrelAppearancePicker.h"
#include "editor/frame/EditorCard.h"
#include "editor/frame/NativeThemeCompatibilityDetails.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/state/StartupRecovery.h"
#include "engine/DeveloperAccess.h"
#include "extras/DockWidgets.h"
#include "preview/DockVantrelPageTitle.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>
#include <vector>

using namespace PanelPieces;

namespace {

// The picker's titles and its choice binding are both built from this list, so a title and its
// value share an index: 0 is system, 1 light, 2 dark. Reordering it moves both together.
const QList<DockVantrelAppearance> appearances{DockVantrelAppearance::system, DockVantrelAppearance::light,
                                               DockVantrelAppearance::dark};

} // namespace

#include <QScrollArea>
#include <QVBoxLayout>

// The panel is made without a parent; the column hands it to padded, and setWidget hands padded to
// the scroll area, so deleting the returned widget deletes the whole page.
QWidget* SettingsPage::makeContent(QWidget* parent)
{
    QWidget* panel = settingsPanel(m_editor);
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(panel);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("settingsPage"));
    // Lets padded grow with the viewport; otherwise it would stay at its own size hint and the
    // cards would not fill the width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(padded);
    return scroll;
}

// The functions and click handlers below hold the editor by reference, so the editor has to
// outlive the panel. The parent may be null, in which case the caller owns the page until a layout
// or another widget takes it.
QWidget* SettingsPage::settingsPanel(Varnokit& editor, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("settingsPanel"));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    // Controls add to this list as they are made, and the loop at the end runs the functions in
    // that order.
    const Refreshes refreshes = refreshesOf(&editor, page);
    auto* controls = new ActionControls(&editor, page);
    stack->addWidget(new DockVantrelPageTitle(QStringLiteral("Settings")), 0, Qt::AlignLeft);

    auto* appearanceCard = new EditorCard(QStringLiteral("Appearance"));
    QStringList titles;
    for (DockVantrelAppearance appearance : appearances)
        titles.append(DockVantrelAppearances::rawValue(appearance));
    auto* picker = new SegmentedPicker(DockVantrelAppearancePicker::title, titles,
                                       SegmentedPicker::choiceBinding(appearances, editor.bindings().appearance), true);
    picker->setObjectName(QStringLiteral("appearancePicker"));
    refreshes->push_back([picker] { picker->refresh(); });
    appearanceCard->addContent(picker);
    stack->addWidget(appearanceCard);

    auto* menuBar = new EditorCard(QStringLiteral("Menu Bar"));
    menuBar->addContent(toggle(QStringLiteral("Show Dock Vantrel in the menu bar"), QStringLiteral("menuBarIcon"),
                               editor.bindings().showsMenuBarIcon, refreshes));
    menuBar->addContent(note(QStringLiteral("Dock appearance can still reapply at login when the icon is hidden."),
                             QStringLiteral("menuBarNote")));
    stack->addWidget(menuBar);

    auto* updates = new EditorCard(QStringLiteral("Software Updates"));
    updates->addContent(toggle(QStringLiteral("Automatically check for updates"), QStringLiteral("automaticUpdates"),
                               editor.bindings().automaticUpdates, refreshes));
    QPushButton* check = button(QStringLiteral("Check for Updates…"), QStringLiteral("checkForUpdates"));
    // The editor returns something to call, which can be empty; it is tested on each click, so a
    // click does nothing while there is none.
    QObject::connect(check, &QPushButton::clicked, &editor, [&editor] {
        if (editor.checkForUpdates())
            editor.checkForUpdates()();
    });
    updates->addContent(check);
    stack->addWidget(updates);

    auto* features = new EditorCard(QStringLiteral("Features"));
    features->addContent(toggle(QStringLiteral("Show live previews when hovering over Dock icons"),
                                QStringLiteral("hoverPreviews"), editor.bindings().showHoverPreviews, refreshes));
    features->addContent(note(QStringLiteral("Needs Accessibility and Screen Recording. Window Previews has the "
                                             "details."),
                              QStringLiteral("hoverPreviewsNote")));
    features->addContent(divider());
    auto* heading = new QLabel(QStringLiteral("Dock widgets"));
    QFont medium = heading->font();
    medium.setWeight(QFont::Medium);
    heading->setFont(medium);
    features->addContent(heading);
    // The lambdas copy kind, because the loop variable is gone by the time a switch is used. They
    // also ask the editor for the widget set on each call: without one the switch reads as off and
    // writing does nothing.
    for (DockWidget kind : DockWidget::allCases()) {
        // The widget set starts or stops the widget's app at once, outside the action runner.
        ReadableToggle* widget =
            toggle(kind.title(), QStringLiteral("widget-") + kind.rawValue(),
                   {[&editor, kind] { return editor.dockWidgets() && editor.dockWidgets()->selected().contains(kind); },
                    [&editor, kind](const bool& on) {
                        if (editor.dockWidgets())
                            editor.dockWidgets()->set(kind, on);
                    }},
                   refreshes);
        widget->setEnabled(editor.dockWidgets() != nullptr);
        features->addContent(widget);
    }
    QLabel* notice = note(QString(), QStringLiteral("widgetNotice"), 0.85);
    // A missing widget set and a set without a notice both give no text. The label is then emptied
    // as well as hidden, so an old notice cannot come back with it.
    refreshes->push_back([&editor, notice] {
        const std::optional<QString> text = editor.dockWidgets() ? editor.dockWidgets()->notice() : std::nullopt;
        notice->setText(text.value_or(QString()));
        notice->setVisible(text.has_value());
    });
    features->addContent(notice);
    stack->addWidget(features);

    auto* compatibility = new EditorCard(QStringLiteral("Compatibility"));
    auto* details = new NativeThemeCompatibilityDetails(editor.state().setup);
    details->setObjectName(QStringLiteral("compatibilityDetails"));
    // The details start from the setup as it is now, and this hands them the current one on each
    // later refresh.
    refreshes->push_back([&editor, details] { details->setSetup(editor.state().setup); });
    compatibility->addContent(details);
    // The setting stores hiding while the switch shows showing, so reading and writing both
    // negate: switching it on stores false.
    compatibility->addContent(toggle(QStringLiteral("Show requirements at startup"), QStringLiteral("startupReminder"),
                                     {[] { return !AppSettings::hideStartupReminder(); },
                                      [](const bool& show) {
                                          AppSettings::setHideStartupReminder(!show);
                                      }},
                                     refreshes));
    stack->addWidget(compatibility);

    auto* startupCard = new EditorCard(QStringLiteral("Startup"));
    ReadableToggle* reapply = reapplyAtLogin(&editor, page, refreshes);
    startupCard->addContent(reapply);
    startupCard->addContent(note(QStringLiteral("Custom Dock looks live in the running Dock. This brings yours back "
                                                "after a restart, a logout, or a Dock restart."),
                                 QStringLiteral("startupNote")));
    QPushButton* loginItems = button(QStringLiteral("Open Login Items & Extensions"), QStringLiteral("openLoginItems"));
    QObject::connect(loginItems, &QPushButton::clicked, &editor, [] { DockStartup::openLoginItems(); });
    // The button is there only while the startup state asks for approval; otherwise it is hidden
    // and the card closes up around it.
    refreshes->push_back([&editor, loginItems] { loginItems->setVisible(editor.state().startup.needsApproval); });
    startupCard->addContent(loginItems);
    startupCard->addContent(editor.startupRecovery());
    // Reads as off without a widget set, the same as when the set does not start at login.
    ReadableToggle* widgetsAtLogin =
        toggle(QStringLiteral("Start enabled widgets at login"), QStringLiteral("widgetsAtLogin"),
               {[&editor] { return editor.dockWidgets() && editor.dockWidgets()->startsAtLogin(); },
                [&editor](const bool& on) {
                    if (editor.dockWidgets())
                        editor.dockWidgets()->setStartsAtLogin(on);
                }},
               refreshes);
    // Starting at login means nothing without a selected widget, so the switch is disabled then
    // and its tooltip tells how to enable it. The tooltip is emptied once a widget is selected;
    // the stored choice is not touched here.
    refreshes->push_back([&editor, widgetsAtLogin] {
        const bool none = !editor.dockWidgets() || editor.dockWidgets()->selected().isEmpty();
        widgetsAtLogin->setEnabled(!none);
        widgetsAtLogin->setToolTip(none ? QStringLiteral("Enable a widget on the Dock Widgets page to use this option.")
                                        : QString());
    });
    startupCard->addContent(widgetsAtLogin);
    QPushButton* widgetLogin = button(QStringLiteral("Open Login Items…"), QStringLiteral("openWidgetLoginItems"));
    QObject::connect(widgetLogin, &QPushButton::clicked, &editor, [&editor] {
        if (editor.dockWidgets())
            editor.dockWidgets()->openLoginSettings();
    });
    // This follows the widget set's own approval, apart from the startup approval that shows the
    // other login items button.
    refreshes->push_back([&editor, widgetLogin] {
        widgetLogin->setVisible(editor.dockWidgets() && editor.dockWidgets()->needsLoginApproval());
    });
    startupCard->addContent(widgetLogin);
    stack->addWidget(startupCard);

    auto* reset = new EditorCard(QStringLiteral("Reset Everything"));
    reset->addContent(note(QStringLiteral("Undo Dock Vantrel’s changes to the Dock, icon styles and artwork, Finder "
                                          "corners, and app window corners. Settings you changed yourself stay, as "
                                          "do pinned apps, spacers, widgets, and profiles. The Dock and Finder "
                                          "restart."),
                           QStringLiteral("resetEverythingNote")));
    QPushButton* resetButton = button(QStringLiteral("Reset Everything…"), QStringLiteral("resetEverything"));
    QPalette destructive = resetButton->palette();
    // Without a colour group the role is set for the active, inactive and disabled states alike,
    // so the text keeps this red (215, 55, 46) in each of them.
    destructive.setColor(QPalette::ButtonText, QColor(0xd7, 0x37, 0x2e));
    resetButton->setPalette(destructive);
    // A click resets nothing by itself; it only raises showResetEverything. The flag is written
    // straight into the state, so stateChanged has to be emitted here, and after the write, or
    // listeners would read the old value.
    QObject::connect(resetButton, &QPushButton::clicked, &editor, [&editor] {
        editor.state().showResetEverything = true;
        Q_EMIT editor.stateChanged();
    });
    controls->add(resetButton);
    reset->addContent(resetButton);
    stack->addWidget(reset);

    QPushButton* permissions = button(QStringLiteral("Permissions & Security…"), QStringLiteral("permissions"));
    // Moves the editor to the permissions section by writing the section binding; no page is
    // opened from here.
    QObject::connect(permissions, &QPushButton::clicked, &editor,
                     [&editor] { editor.bindings().section.write(EditorSection::permissions); });
    stack->addWidget(permissions, 0, Qt::AlignLeft);
    // Takes up the spare height, so the cards stay together at the top when the window is taller
    // than they are.
    stack->addStretch(1);

    // Runs last, once the controls sit in their cards: Qt opens a widget without a parent as a
    // window of its own when it is made visible, and several of these functions call setVisible.
    // It also gives the notice, tooltips and hidden buttons their first state.
    for (const std::function<void()>& refresh : *refreshes)
        refresh();
    return page;
}

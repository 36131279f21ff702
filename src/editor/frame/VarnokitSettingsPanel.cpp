#include "ActionControls.h"
#include "DockVantrelAppearancePicker.h"
#include "EditorCard.h"
#include "NativeThemeCompatibilityDetails.h"
#include "PanelPieces.h"
#include "Varnokit.h"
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

const QList<DockVantrelAppearance> appearances{DockVantrelAppearance::system, DockVantrelAppearance::light,
                                               DockVantrelAppearance::dark};

QPushButton* button(const QString& title, const QString& name)
{
    // "&" stands for itself, not for a shortcut.
    auto* made = new QPushButton(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    made->setObjectName(name);
    made->setAccessibleName(title);
    return made;
}

} // namespace

QWidget* Varnokit::settingsPanel(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("settingsPanel"));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    const Refreshes refreshes = refreshesOf(this, page);
    auto* controls = new ActionControls(this, page);
    stack->addWidget(new DockVantrelPageTitle(QStringLiteral("Settings")), 0, Qt::AlignLeft);

    auto* appearanceCard = new EditorCard(QStringLiteral("Appearance"));
    QStringList titles;
    for (DockVantrelAppearance appearance : appearances)
        titles.append(DockVantrelAppearances::rawValue(appearance));
    auto* picker = new SegmentedPicker(DockVantrelAppearancePicker::title, titles,
                                       SegmentedPicker::choiceBinding(appearances, m_bindings.appearance), true);
    picker->setObjectName(QStringLiteral("appearancePicker"));
    refreshes->push_back([picker] { picker->refresh(); });
    appearanceCard->addContent(picker);
    stack->addWidget(appearanceCard);

    auto* menuBar = new EditorCard(QStringLiteral("Menu Bar"));
    menuBar->addContent(toggle(QStringLiteral("Show Dock Vantrel in the menu bar"), QStringLiteral("menuBarIcon"),
                               m_bindings.showsMenuBarIcon, refreshes));
    menuBar->addContent(note(QStringLiteral("Dock appearance can still reapply at login when the icon is hidden."),
                             QStringLiteral("menuBarNote")));
    stack->addWidget(menuBar);

    auto* updates = new EditorCard(QStringLiteral("Software Updates"));
    updates->addContent(toggle(QStringLiteral("Automatically check for updates"), QStringLiteral("automaticUpdates"),
                               m_bindings.automaticUpdates, refreshes));
    QPushButton* check = button(QStringLiteral("Check for Updates…"), QStringLiteral("checkForUpdates"));
    connect(check, &QPushButton::clicked, this, [this] {
        if (m_checkForUpdates)
            m_checkForUpdates();
    });
    updates->addContent(check);
    stack->addWidget(updates);

    auto* features = new EditorCard(QStringLiteral("Features"));
    features->addContent(toggle(QStringLiteral("Show live previews when hovering over Dock icons"),
                                QStringLiteral("hoverPreviews"), m_bindings.showHoverPreviews, refreshes));
    features->addContent(note(QStringLiteral("Needs Accessibility and Screen Recording. Window Previews has the "
                                             "details."),
                              QStringLiteral("hoverPreviewsNote")));
    features->addContent(divider());
    auto* heading = new QLabel(QStringLiteral("Dock widgets"));
    QFont medium = heading->font();
    medium.setWeight(QFont::Medium);
    heading->setFont(medium);
    features->addContent(heading);
    for (DockWidget kind : DockWidget::allCases()) {
        // The widget set starts or stops the widget's app at once, outside the action runner.
        ReadableToggle* widget =
            toggle(kind.title(), QStringLiteral("widget-") + kind.rawValue(),
                   {[this, kind] { return m_dockWidgets && m_dockWidgets->selected().contains(kind); },
                    [this, kind](const bool& on) {
                        if (m_dockWidgets)
                            m_dockWidgets->set(kind, on);
                    }},
                   refreshes);
        widget->setEnabled(m_dockWidgets != nullptr);
        features->addContent(widget);
    }
    QLabel* notice = note(QString(), QStringLiteral("widgetNotice"), 0.85);
    refreshes->push_back([this, notice] {
        const std::optional<QString> text = m_dockWidgets ? m_dockWidgets->notice() : std::nullopt;
        notice->setText(text.value_or(QString()));
        notice->setVisible(text.has_value());
    });
    features->addContent(notice);
    stack->addWidget(features);

    auto* compatibility = new EditorCard(QStringLiteral("Compatibility"));
    auto* details = new NativeThemeCompatibilityDetails(m_state.setup);
    details->setObjectName(QStringLiteral("compatibilityDetails"));
    refreshes->push_back([this, details] { details->setSetup(m_state.setup); });
    compatibility->addContent(details);
    compatibility->addContent(toggle(QStringLiteral("Show requirements at startup"), QStringLiteral("startupReminder"),
                                     {[] { return !AppSettings::hideStartupReminder(); },
                                      [](const bool& show) {
                                          AppSettings::setHideStartupReminder(!show);
                                      }},
                                     refreshes));
    stack->addWidget(compatibility);

    auto* startupCard = new EditorCard(QStringLiteral("Startup"));
    ReadableToggle* reapply = reapplyAtLogin(this, page, refreshes);
    startupCard->addContent(reapply);
    startupCard->addContent(note(QStringLiteral("Custom Dock looks live in the running Dock. This brings yours back "
                                                "after a restart, a logout, or a Dock restart."),
                                 QStringLiteral("startupNote")));
    QPushButton* loginItems = button(QStringLiteral("Open Login Items & Extensions"), QStringLiteral("openLoginItems"));
    connect(loginItems, &QPushButton::clicked, this, [] { DockStartup::openLoginItems(); });
    refreshes->push_back([this, loginItems] { loginItems->setVisible(m_state.startup.needsApproval); });
    startupCard->addContent(loginItems);
    startupCard->addContent(startupRecovery());
    ReadableToggle* widgetsAtLogin =
        toggle(QStringLiteral("Start enabled widgets at login"), QStringLiteral("widgetsAtLogin"),
               {[this] { return m_dockWidgets && m_dockWidgets->startsAtLogin(); },
                [this](const bool& on) {
                    if (m_dockWidgets)
                        m_dockWidgets->setStartsAtLogin(on);
                }},
               refreshes);
    refreshes->push_back([this, widgetsAtLogin] {
        const bool none = !m_dockWidgets || m_dockWidgets->selected().isEmpty();
        widgetsAtLogin->setEnabled(!none);
        widgetsAtLogin->setToolTip(none ? QStringLiteral("Enable a widget on the Dock Widgets page to use this option.")
                                        : QString());
    });
    startupCard->addContent(widgetsAtLogin);
    QPushButton* widgetLogin = button(QStringLiteral("Open Login Items…"), QStringLiteral("openWidgetLoginItems"));
    connect(widgetLogin, &QPushButton::clicked, this, [this] {
        if (m_dockWidgets)
            m_dockWidgets->openLoginSettings();
    });
    refreshes->push_back(
        [this, widgetLogin] { widgetLogin->setVisible(m_dockWidgets && m_dockWidgets->needsLoginApproval()); });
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
    destructive.setColor(QPalette::ButtonText, QColor(0xd7, 0x37, 0x2e));
    resetButton->setPalette(destructive);
    connect(resetButton, &QPushButton::clicked, this, [this] {
        m_state.showResetEverything = true;
        Q_EMIT stateChanged();
    });
    controls->add(resetButton);
    reset->addContent(resetButton);
    stack->addWidget(reset);

    QPushButton* permissions = button(QStringLiteral("Permissions & Security…"), QStringLiteral("permissions"));
    connect(permissions, &QPushButton::clicked, this, [this] { m_bindings.section.write(EditorSection::permissions); });
    stack->addWidget(permissions, 0, Qt::AlignLeft);
    stack->addStretch(1);

    for (const std::function<void()>& refresh : *refreshes)
        refresh();
    return page;
}

QWidget* Varnokit::startupRecovery(QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("startupRecovery"));
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rows = new QVBoxLayout(view);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto* controls = new ActionControls(this, view);
    const Refreshes refreshes = refreshesOf(this, view);

    auto* failure = new QWidget;
    failure->setObjectName(QStringLiteral("loginFailure"));
    auto* failureRow = new QHBoxLayout(failure);
    failureRow->setContentsMargins(0, 0, 0, 0);
    auto* symbol = new QLabel;
    const int side = symbol->fontMetrics().height();
    symbol->setPixmap(symbol->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto* failureText = new QLabel(StartupRecovery::failureText);
    failureText->setObjectName(QStringLiteral("loginFailureText"));
    failureText->setWordWrap(true);
    QSizePolicy wide = failureText->sizePolicy();
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    failureText->setSizePolicy(wide);
    failureRow->addWidget(symbol, 0, Qt::AlignTop);
    failureRow->addWidget(failureText, 1);
    rows->addWidget(failure);
    QPushButton* reapplyNow = button(StartupRecovery::reapplyNow, QStringLiteral("reapplyNow"));
    connect(reapplyNow, &QPushButton::clicked, this, &Varnokit::reapplySavedLook);
    controls->add(reapplyNow);
    rows->addWidget(reapplyNow, 0, Qt::AlignLeft);

    QLabel* accessNote = note(QString(), QStringLiteral("developerAccessNote"), 0.85);
    rows->addWidget(accessNote);
    QPushButton* access = button(QString(), QStringLiteral("developerAccess"));
    controls->add(access);
    rows->addWidget(access, 0, Qt::AlignLeft);
    auto allow = std::make_shared<bool>(true);
    connect(access, &QPushButton::clicked, this, [this, allow] {
        m_state.confirmDeveloperAccess = *allow;
        Q_EMIT stateChanged();
    });

    refreshes->push_back([this, view, failure, failureText, reapplyNow, accessNote, access, allow] {
        const StartupRecovery::Rows shown =
            StartupRecovery::rows({m_state.startup.enabled, m_state.startup.loginFailure,
                                   m_state.developerAccessAllowed, DeveloperAccess::changedByDockVantrel()});
        failure->setVisible(shown.failureHelp.has_value());
        failureText->setToolTip(shown.failureHelp.value_or(QString()));
        reapplyNow->setVisible(shown.failureHelp.has_value());
        accessNote->setText(shown.accessNote.value_or(QString()));
        accessNote->setVisible(shown.accessNote.has_value());
        access->setVisible(shown.accessButton.has_value());
        if (shown.accessButton) {
            access->setText(shown.accessButton->title);
            access->setAccessibleName(shown.accessButton->title);
            *allow = shown.accessButton->allow;
        }
        // Shown by the layout that takes it; a view without a parent would become a window.
        if (view->parentWidget() || shown.empty())
            view->setVisible(!shown.empty());
    });
    for (const std::function<void()>& refresh : *refreshes)
        refresh();
    return view;
}

void Varnokit::setStartupEnabled(bool on)
{
    if (busy())
        return;
    AppSettings::setDockStartupChosenByUser(true);
    const DockStyle look = m_state.dock.appliedDockAppearance.value_or(DockStyle());
    perform(
        QStringLiteral("Updating login settings…"), {},
        [set = m_services.setStartupEnabled, on, look] { return set ? set(on, look) : ActionResult{}; },
        [this] {
            if (m_services.startupState)
                m_state.startup = m_services.startupState();
            Q_EMIT stateChanged();
        });
}

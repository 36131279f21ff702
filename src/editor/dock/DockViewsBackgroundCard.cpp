/*
 * Assembles the background card from glass, tint and advanced sections and keeps it in step with
 * the editor. The editing controls write to the draft, either its theme details through bindings
 * or its settings through a copy, change and store, while the disclosure group writes page state.
 * One refresh lambda, run once at the end and then on each stateChanged, re-reads the draft and
 * updates values and enabled states.
 */
#include "DockViews.h"
#include "editor/dock/DockBackgroundControls.h"
#include "editor/frame/DraftBindings.h"
#include "editor/frame/NativeFeatureControls.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/BoundCheckBox.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DisclosureGroup.h"
#include "model/Glass.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using PanelPieces::divider;

// Gives a zero-margin column whose children are packed at the top. The widget has no parent yet,
// so the caller has to place it; its column is reached again through layout().
QWidget* stack(int spacing)
{
    auto* widget = new QWidget;
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->setAlignment(Qt::AlignTop);
    return widget;
}

// A row: the leading pieces, at least 4 points of flexible space, then the trailing one.
QWidget* row(const QList<QWidget*>& leading, QWidget* trailing)
{
    auto* widget = new QWidget;
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* piece : leading)
        line->addWidget(piece, 0, Qt::AlignVCenter);
    line->addSpacing(4);
    line->addStretch(1);
    line->addWidget(trailing, 0, Qt::AlignVCenter);
    return widget;
}

// Returns the pointer with its own type, so a control can be named inside the expression that
// makes it and still be used through its full interface.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

QWidget* DockViews::dockBackgroundCard(Varnokit& editor, QWidget* parent)
{
    DashboardCard* card = editor.dashboardCard(QStringLiteral("Background"), {}, parent);
    card->setObjectName(QStringLiteral("dockBackgroundCard"));
    using DraftBindings::detail;

    // Glass: native theming only.
    auto* glass = named(new NativeFeatureControls(&editor, QStringLiteral("Glass"), false, false), "glassSection");
    QWidget* glassStack = stack(6);
    auto* picker = named(new QComboBox, "glassStyle");
    picker->setAccessibleName(QStringLiteral("Glass Style"));
    // A row's index is the kind's position in allCases, which the handler and refresh both use to
    // convert between the two.
    for (Glass kind : Glasses::allCases())
        picker->addItem(Glasses::title(kind));
    // Qt sends activated only for a user's choice, so the index refresh sets does not come back as
    // an edit. An index outside the list, such as -1, falls back to Glass::system.
    QObject::connect(picker, &QComboBox::activated, &editor, [&editor](int index) {
        // Starts from the current settings each time, so storing the whole value back leaves the
        // other fields as they are.
        DockDraft::Settings settings = editor.draftSettings();
        settings.glass = Glasses::allCases().value(index, Glass::system);
        editor.setDraftSettings(settings);
    });
    auto* pickerTitle = new QLabel(QStringLiteral("Glass Style"));
    pickerTitle->setBuddy(picker);
    auto* pickerRow = new QWidget;
    auto* pickerLine = new QHBoxLayout(pickerRow);
    pickerLine->setContentsMargins(0, 0, 0, 0);
    pickerLine->addWidget(pickerTitle, 0, Qt::AlignVCenter);
    pickerLine->addWidget(picker, 0, Qt::AlignVCenter);
    pickerLine->addStretch(1);
    auto* showGlass =
        named(new BoundCheckBox(QStringLiteral("Show glass"),
                                {[&editor] { return DockBackgroundControls::showsGlass(editor.state().dock.details); },
                                 [&editor](const bool& on) {
                                     // One switch can change two fields, so both go through a
                                     // single edit: a hidden glass at opacity 0 comes back visible
                                     // at 100, one at 40 stays at 40.
                                     editor.editDraftDetails([on](DockThemeDetails& details) {
                                         DockBackgroundControls::setShowsGlass(details, on);
                                     });
                                 }}),
              "showGlass");
    glassStack->layout()->addWidget(pickerRow);
    glassStack->layout()->addWidget(showGlass);
    glass->addControl(glassStack);
    card->addContent(glass);
    card->addContent(divider());

    // Tint: drawn by the application, usable whatever native theming allows.
    auto* tint = named(new BoundCheckBox(QStringLiteral("Background tint"), detail(editor, &DockThemeDetails::useTint)),
                       "backgroundTint");
    DashboardColor* tintColor =
        named(editor.dashboardColor(QStringLiteral("Background tint"), detail(editor, &DockThemeDetails::tint)),
              "backgroundTintColor");
    card->addContent(row({tint}, tintColor));
    DashboardSlider* tintOpacity =
        named(editor.dashboardSlider(QStringLiteral("Tint opacity"), detail(editor, &DockThemeDetails::tintOpacity), 0,
                                     100, 1, QStringLiteral("%")),
              "tintOpacity");
    card->addContent(tintOpacity);
    card->addContent(tintPermissionStatus(editor));
    card->addContent(divider());

    // Advanced: native theming only.
    auto* advanced = named(new NativeFeatureControls(&editor, QStringLiteral("Advanced Background"), false, false),
                           "advancedSection");
    // The setter writes the page state directly, so it has to emit stateChanged itself; without
    // that the lambda below would not refresh the group.
    auto* group = named(new DisclosureGroup(QStringLiteral("Advanced Background"),
                                            {[&editor] { return editor.state().dock.showAdvancedDock; },
                                             [&editor](const bool& expanded) {
                                                 editor.state().dock.showAdvancedDock = expanded;
                                                 Q_EMIT editor.stateChanged();
                                             }}),
                        "advancedBackground");
    // This edits the same opacity that the Show glass switch reads: moving it to 0 makes that
    // switch read off, and 1 makes it read on unless the glass is hidden.
    DashboardSlider* glassOpacity =
        named(editor.dashboardSlider(QStringLiteral("Glass opacity"), detail(editor, &DockThemeDetails::opacity), 0,
                                     100, 1, QStringLiteral("%")),
              "glassOpacity");
    group->contentLayout()->addWidget(glassOpacity);
    QWidget* image = backgroundImageControls(editor);
    group->contentLayout()->addWidget(image);
    group->contentLayout()->addWidget(divider());
    auto* customRadius = named(new BoundCheckBox(QStringLiteral("Custom corner radius"),
                                                 {[&editor] { return editor.draftSettings().customDockRadius; },
                                                  [&editor](const bool& on) {
                                                      DockDraft::Settings settings = editor.draftSettings();
                                                      settings.customDockRadius = on;
                                                      editor.setDraftSettings(settings);
                                                  }}),
                               "customCornerRadius");
    group->contentLayout()->addWidget(customRadius);
    // The radius lives in the draft's settings, not its theme details, so it has its own getter
    // and setter. Its value is kept apart from the customDockRadius flag, so clearing the flag
    // here doesn't overwrite the radius.
    DashboardSlider* radius = named(editor.dashboardSlider(QStringLiteral("Corner radius"),
                                                           {[&editor] { return editor.draftSettings().dockRadius; },
                                                            [&editor](const double& value) {
                                                                DockDraft::Settings settings = editor.draftSettings();
                                                                settings.dockRadius = value;
                                                                editor.setDraftSettings(settings);
                                                            }},
                                                           0, AppSettings::maximumDockRadius, 1, QStringLiteral(" pt")),
                                    "cornerRadius");
    group->contentLayout()->addWidget(radius);
    DashboardSlider* borderWidth =
        named(editor.dashboardSlider(QStringLiteral("Border width"), detail(editor, &DockThemeDetails::borderWidth), 0,
                                     8, 0.5, QStringLiteral(" pt")),
              "borderWidth");
    group->contentLayout()->addWidget(borderWidth);
    auto* borderTitle = new QLabel(QStringLiteral("Border color"));
    DashboardColor* borderColor =
        named(editor.dashboardColor(QStringLiteral("Border color"), detail(editor, &DockThemeDetails::borderColor)),
              "borderColor");
    group->contentLayout()->addWidget(row({borderTitle}, borderColor));
    advanced->addControl(group);
    card->addContent(advanced);

    // The lambda outlives this function inside the connection, so the widget pointers are captured
    // by value; only the editor, which must outlive the card, is held by reference.
    const auto refresh = [&editor, picker, showGlass, tint, tintColor, tintOpacity, group, glassOpacity, customRadius,
                          radius, borderColor] {
        const DockDraft::Settings settings = editor.draftSettings();
        const DockBackgroundControls::Enabled enabled = DockBackgroundControls::enabled(
            editor.state().dock.details, settings.customDockRadius, editor.nativeBlocked());
        {
            // The inner braces end the blocking right after the index is set, so the picker can
            // signal again for the rest.
            const QSignalBlocker blocker(picker);
            picker->setCurrentIndex(int(Glasses::allCases().indexOf(settings.glass)));
        }
        // The switches and the group re-read their getters; the sliders and colour controls below
        // only get their enabled state here.
        showGlass->refresh();
        tint->refresh();
        customRadius->refresh();
        group->refresh();
        tintColor->setEnabled(enabled.tintColor);
        tintOpacity->setEnabled(enabled.tintOpacity);
        glassOpacity->setEnabled(enabled.glassOpacity);
        radius->setEnabled(enabled.radius);
        borderColor->setEnabled(enabled.borderColor);
    };
    // With the card as context, Qt drops the connection when the card goes, so the lambda cannot
    // run on deleted widgets.
    QObject::connect(&editor, &Varnokit::stateChanged, card, refresh);
    // The signal covers later changes only; this call sets the first state.
    refresh();
    return card;
}

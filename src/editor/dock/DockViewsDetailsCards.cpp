/*
 * Builds the Dock card that holds the running-indicator check box and, below it, the themed
 * indicator and separator controls. Each control works on the editor's draft through a binding, so
 * the draft is where the settings live. A change is announced by the editor's stateChanged signal,
 * on which one refresh function re-reads the check boxes and works out afresh which controls are
 * enabled. That function also runs once before the card is returned, so the card starts in step
 * with the draft.
 */
#include "DockViews.h"
#include "editor/dock/DockDetailsControls.h"
#include "editor/frame/DraftBindings.h"
#include "editor/frame/NativeFeatureControls.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/BoundCheckBox.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Pairs a getter and a setter over the draft's dock state. Both capture the editor by reference,
// so it must outlive whatever holds the binding. The setter stores the value before it emits
// stateChanged, because listeners re-read the draft when the signal arrives.
EditorBinding<bool> DockViews::runningIndicatorBinding(Varnokit& editor)
{
    return {[&editor] { return DockDetailsControls::runningIndicators(editor.state().dock); },
            [&editor](const bool& on) {
                DockDetailsControls::setRunningIndicators(editor.state().dock, on);
                Q_EMIT editor.stateChanged();
            }};
}

QWidget* DockViews::dockDetailsCards(Varnokit& editor, QWidget* parent)
{
    DashboardCard* card = editor.dashboardCard(QStringLiteral("Indicators & Separator"), {}, parent);
    card->setObjectName(QStringLiteral("dockDetailsCard"));
    using DraftBindings::detail;

    // A standard Dock setting: usable whatever native theming allows.
    auto* running = new BoundCheckBox(QStringLiteral("Show running indicators"), runningIndicatorBinding(editor));
    running->setObjectName(QStringLiteral("showRunningIndicators"));
    card->addContent(running);

    auto* native = new NativeFeatureControls(&editor, QStringLiteral("Indicators & Separator"), false, false);
    native->setObjectName(QStringLiteral("indicatorSection"));
    auto* stack = new QWidget;
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* colorRow = new QWidget;
    colorRow->setObjectName(QStringLiteral("indicatorColorRow"));
    auto* colorLine = new QHBoxLayout(colorRow);
    colorLine->setContentsMargins(0, 0, 0, 0);
    auto* customColor =
        new BoundCheckBox(QStringLiteral("Custom indicator color"), detail(editor, &DockThemeDetails::customIndicator));
    customColor->setObjectName(QStringLiteral("customIndicatorColor"));
    DashboardColor* color =
        editor.dashboardColor(QStringLiteral("Indicator color"), detail(editor, &DockThemeDetails::indicatorColor));
    color->setObjectName(QStringLiteral("indicatorColor"));
    colorLine->addWidget(customColor, 0, Qt::AlignVCenter);
    colorLine->addStretch(1);
    colorLine->addWidget(color, 0, Qt::AlignVCenter);
    column->addWidget(colorRow);

    auto* customSize = new BoundCheckBox(QStringLiteral("Custom indicator size"),
                                         detail(editor, &DockThemeDetails::customIndicatorSize));
    customSize->setObjectName(QStringLiteral("customIndicatorSize"));
    column->addWidget(customSize);
    DashboardSlider* size =
        editor.dashboardSlider(QStringLiteral("Indicator size"), detail(editor, &DockThemeDetails::indicatorSize), 1,
                               10, 0.5, QStringLiteral(" pt"));
    size->setObjectName(QStringLiteral("indicatorSize"));
    column->addWidget(size);
    DashboardSlider* separator =
        editor.dashboardSlider(QStringLiteral("Separator opacity"), detail(editor, &DockThemeDetails::separator), 0,
                               100, 1, QStringLiteral("%"));
    separator->setObjectName(QStringLiteral("separatorOpacity"));
    column->addWidget(separator);
    native->addControl(stack);
    card->addContent(native);

    // The enabled flags are computed together from the current draft and the native block, so one
    // pass never mixes old and new answers. The running-indicator box has no flag here and is only
    // refreshed.
    const auto refresh = [&editor, running, colorRow, customColor, color, customSize, size, separator] {
        const DockDetailsControls::Enabled enabled =
            DockDetailsControls::enabled(editor.state().dock, editor.nativeBlocked());
        running->refresh();
        customColor->refresh();
        customSize->refresh();
        // Disabling the row also disables both widgets inside it, since Qt children follow their
        // parent. The colour's own flag therefore matters only while the row is enabled.
        colorRow->setEnabled(enabled.indicatorColorRow);
        color->setEnabled(enabled.indicatorColor);
        customSize->setEnabled(enabled.indicatorSizeToggle);
        size->setEnabled(enabled.indicatorSize);
        separator->setEnabled(enabled.separator);
    };
    // The card is the connection's context, so the connection ends with it and the captured widget
    // pointers are not used after the card is destroyed.
    QObject::connect(&editor, &Varnokit::stateChanged, card, refresh);
    refresh();
    return card;
}

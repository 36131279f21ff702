/*
 * Builds the card for running indicators and the separator. The running indicator box works on the
 * Dock state through its own binding, while the other controls are bound to fields of the draft
 * details and sit together inside one native feature section. One refresh function, run at the end
 * of construction and again on stateChanged, updates the check boxes and decides which controls
 * can be used.
 */
#include "DraftBindings.h"
#include "NativeFeatureControls.h"
#include "Varnokit.h"
#include "editor/dock/DockDetailsControls.h"
#include "editor/kit/BoundCheckBox.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditorBinding<bool> Varnokit::runningIndicatorBinding()
{
    // The setter emits stateChanged itself, which is what brings the card's refresh function and
    // the rest of the editor up to date after a click.
    return {[this] { return DockDetailsControls::runningIndicators(m_state.dock); },
            [this](const bool& on) {
                DockDetailsControls::setRunningIndicators(m_state.dock, on);
                Q_EMIT stateChanged();
            }};
}

QWidget* Varnokit::dockDetailsCards(QWidget* parent)
{
    DashboardCard* card = dashboardCard(QStringLiteral("Indicators & Separator"), {}, parent);
    card->setObjectName(QStringLiteral("dockDetailsCard"));
    using DraftBindings::detail;

    // A standard Dock setting: usable whatever native theming allows.
    auto* running = new BoundCheckBox(QStringLiteral("Show running indicators"), runningIndicatorBinding());
    running->setObjectName(QStringLiteral("showRunningIndicators"));
    card->addContent(running);

    auto* native = new NativeFeatureControls(this, QStringLiteral("Indicators & Separator"), false, false);
    native->setObjectName(QStringLiteral("indicatorSection"));
    auto* stack = new QWidget;
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // Created without a parent: adding a widget to a layout installed on another widget makes it
    // that widget's child, so the stack comes to own the row.
    auto* colorRow = new QWidget;
    colorRow->setObjectName(QStringLiteral("indicatorColorRow"));
    auto* colorLine = new QHBoxLayout(colorRow);
    colorLine->setContentsMargins(0, 0, 0, 0);
    auto* customColor =
        new BoundCheckBox(QStringLiteral("Custom indicator color"), detail(*this, &DockThemeDetails::customIndicator));
    customColor->setObjectName(QStringLiteral("customIndicatorColor"));
    DashboardColor* color =
        dashboardColor(QStringLiteral("Indicator color"), detail(*this, &DockThemeDetails::indicatorColor));
    color->setObjectName(QStringLiteral("indicatorColor"));
    colorLine->addWidget(customColor, 0, Qt::AlignVCenter);
    colorLine->addStretch(1);
    colorLine->addWidget(color, 0, Qt::AlignVCenter);
    column->addWidget(colorRow);

    auto* customSize = new BoundCheckBox(QStringLiteral("Custom indicator size"),
                                         detail(*this, &DockThemeDetails::customIndicatorSize));
    customSize->setObjectName(QStringLiteral("customIndicatorSize"));
    column->addWidget(customSize);
    // From 1 to 10 in steps of 0.5 there are 19 sizes.
    DashboardSlider* size =
        dashboardSlider(QStringLiteral("Indicator size"), detail(*this, &DockThemeDetails::indicatorSize), 1, 10, 0.5,
                        QStringLiteral(" pt"));
    size->setObjectName(QStringLiteral("indicatorSize"));
    column->addWidget(size);
    DashboardSlider* separator =
        dashboardSlider(QStringLiteral("Separator opacity"), detail(*this, &DockThemeDetails::separator), 0, 100, 1,
                        QStringLiteral("%"));
    separator->setObjectName(QStringLiteral("separatorOpacity"));
    column->addWidget(separator);
    native->addControl(stack);
    card->addContent(native);

    // The pointers are captured by value because the function outlives this method. The check
    // boxes are refreshed here since they are created directly, whereas dashboardColor and
    // dashboardSlider have already connected their controls to stateChanged.
    const auto refresh = [this, running, colorRow, customColor, color, customSize, size, separator] {
        const DockDetailsControls::Enabled enabled = DockDetailsControls::enabled(m_state.dock, nativeBlocked());
        running->refresh();
        customColor->refresh();
        customSize->refresh();
        colorRow->setEnabled(enabled.indicatorColorRow);
        // A disabled row disables its children in Qt, so the color can be used only when both
        // flags are true: with the row false and the color true it stays grey.
        color->setEnabled(enabled.indicatorColor);
        customSize->setEnabled(enabled.indicatorSizeToggle);
        size->setEnabled(enabled.indicatorSize);
        separator->setEnabled(enabled.separator);
    };
    // With the card as context, the connection ends with the card and the captured controls are
    // not used after it.
    connect(this, &Varnokit::stateChanged, card, refresh);
    // Sets the first enabled states, which would otherwise wait for the next stateChanged.
    refresh();
    return card;
}

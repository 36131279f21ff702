/*
 * Builds the dashboard's cards and value controls and ties them to the editor's state. A control
 * is given a binding for its value, and stateChanged tells it to refresh or repaint, so code that
 * changes the state has to emit that signal. The control is the receiver of its connection, so Qt
 * drops the connection when the control is destroyed.
 */
#include "Varnokit.h"
#include "editor/kit/ColorHex.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ReadableToggle.h"
#include "preview/HexColor.h"

DashboardCard* Varnokit::dashboardCard(const QString& title, const QList<QWidget*>& content, QWidget* parent)
{
    auto* card = new DashboardCard(title, parent);
    // Pieces are added in list order; an empty list gives a card that the caller fills afterwards,
    // as dockDetailsCards does.
    for (QWidget* piece : content)
        card->addContent(piece);
    return card;
}

DashboardSlider* Varnokit::dashboardSlider(const QString& title, EditorBinding<double> value, double lower,
                                           double upper, double step, const QString& suffix, QWidget* parent)
{
    auto* row = new DashboardSlider(title, std::move(value), NumberRule(lower, upper, step), suffix, parent);
    connect(this, &Varnokit::stateChanged, row, &DashboardSlider::refresh);
    return row;
}

NumericValue* Varnokit::numericValue(const QString& title, EditorBinding<double> value, double lower, double upper,
                                     double step, const QString& suffix, QWidget* parent)
{
    auto* field = new NumericValue(title, std::move(value), NumberRule(lower, upper, step), suffix, parent);
    connect(this, &Varnokit::stateChanged, field, &NumericValue::refresh);
    return field;
}

ReadableToggle* Varnokit::readableToggle(const QString& title, EditorBinding<bool> isOn, QWidget* parent)
{
    auto* toggle = new ReadableToggle(title, std::move(isOn), parent);
    connect(this, &Varnokit::stateChanged, toggle, &ReadableToggle::refresh);
    return toggle;
}

DashboardColor* Varnokit::dashboardColor(const QString& title, EditorBinding<QString> hex, QWidget* parent)
{
    auto* well = new DashboardColor(title, std::move(hex), parent);
    // QWidget::update has several overloads, so the one without arguments has to be picked by
    // hand.
    connect(this, &Varnokit::stateChanged, well, qOverload<>(&QWidget::update));
    return well;
}

EditorBinding<QColor> Varnokit::colorBinding(EditorBinding<QString> hex)
{
    // Both functions hold their own copy of the hex binding, so the result may outlive the
    // parameter.
    return {[hex] { return HexColor::color(hex()); },
            [hex](const QColor& color) {
                // A color that ColorHex gives no text for is not written, and the stored hex stays
                // as it was.
                if (const std::optional<QString> text = ColorHex::hex(color))
                    hex.write(*text);
            }};
}

/*
 * Offers one percentage through two controls, tiles for the fixed shapes and a slider from 0 to
 * 100 inside a disclosure group. Both write to the same binding, which holds the value; refresh()
 * reads it back and moves both.
 */
#include "IconShapeSlider.h"

#include "DockIconsRules.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/ValueSlider.h"
#include "editor/kit/VisualChoices.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QList<VisualChoices::Option> shapeOptions()
{
    QList<VisualChoices::Option> options;
    for (const DockIconsRules::ShapeChoice& choice : DockIconsRules::shapeChoices())
        options.append({choice.name, choice.value, choice.cornerRadius});
    return options;
}

} // namespace

IconShapeSlider::IconShapeSlider(const QString& title, EditorBinding<int> value,
                                 const std::optional<SampleIconArtwork::Source>& sample, QWidget* parent)
    : QWidget(parent), m_value(std::move(value))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    m_choices = new VisualChoices(
        title, shapeOptions(), true, [this](int chosen) { m_value.write(chosen); }, this);
    m_choices->setSample(sample);
    column->addWidget(m_choices);

    m_slider = new ValueSlider(NumberRule(0, 100, 1), QString());
    m_slider->setObjectName(QStringLiteral("customShapeSlider"));
    m_slider->setAccessibleName(title);
    // The slider has no negative side, so a value of -40 rests at 0 while the text still says "40
    // percent squarer".
    m_slider->setShown([this] { return double(std::max(m_value(), 0)); });
    m_slider->setShownText([this] { return DockIconsRules::shapeValue(m_value()); });
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int position) { m_value.write(int(std::lround(m_slider->valueAt(position)))); });
    m_custom = new DisclosureGroup(DockIconsRules::customShape, m_slider, this);
    m_custom->setObjectName(QStringLiteral("customShape"));
    column->addWidget(m_custom);
    refresh();
}

void IconShapeSlider::refresh()
{
    const int value = m_value();
    m_choices->setSelected(value);
    // Moving the slider would otherwise emit valueChanged and write back to the binding: a stored
    // -40, clamped to 0 for display, could be overwritten with 0 by a mere refresh.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(m_slider->positionOf(std::max(value, 0)));
    m_slider->announce();
}

void IconShapeSlider::setSample(const std::optional<SampleIconArtwork::Source>& sample)
{
    m_choices->setSample(sample);
}

void IconShapeSlider::setDarkIcons(bool dark)
{
    m_choices->setDarkIcons(dark);
}

#pragma once

#include "editor/kit/EditorBinding.h"
#include "editor/kit/SampleIconArtwork.h"

#include <QWidget>
#include <optional>

class DisclosureGroup;
class ValueSlider;
class VisualChoices;

// An icon shape: the shape choices (Original, Squircle, Circle) with sample icons, and under "Custom Shape" a
// slider over 0…100 that shows a squarer shape as 0. Both write the bound percent; the widget keeps none.
class IconShapeSlider : public QWidget
{
    Q_OBJECT

public:
    IconShapeSlider(const QString& title, EditorBinding<int> value,
                    const std::optional<SampleIconArtwork::Source>& sample, QWidget* parent = nullptr);

    void refresh();
    void setSample(const std::optional<SampleIconArtwork::Source>& sample);
    void setDarkIcons(bool dark);
    VisualChoices* choices() const { return m_choices; }
    ValueSlider* slider() const { return m_slider; }
    DisclosureGroup* customShape() const { return m_custom; }

private:
    EditorBinding<int> m_value;
    VisualChoices* m_choices;
    DisclosureGroup* m_custom;
    ValueSlider* m_slider;
};

#pragma once

#include "SampleIconArtwork.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class PreviewChoiceButton;

// A row of labelled choice tiles, each standing for one value, the one equal to the selection marked. With shape
// tiles a tile shows a sample icon cut to its value's shape inside a rounded tile of the option's corner radius;
// without, only that rounded tile. The row is a group named by its title; a click hands the value to the action.
class VisualChoices : public QWidget
{
    Q_OBJECT

public:
    struct Option
    {
        QString name;
        int value = 0;
        double cornerRadius = 0;
    };

    VisualChoices(const QString& title, const QList<Option>& options, bool shapeTiles,
                  std::function<void(int value)> action, QWidget* parent = nullptr);

    void setSelected(std::optional<int> value);
    std::optional<int> selected() const { return m_selected; }
    // The icon the shape tiles' samples show; none: the default sample icon.
    void setSample(const std::optional<SampleIconArtwork::Source>& source);
    void setDarkIcons(bool dark);

    PreviewChoiceButton* button(int value) const;
    SampleIconArtwork* sample(int value) const;

private:
    QList<Option> m_options;
    QList<PreviewChoiceButton*> m_buttons;
    QList<SampleIconArtwork*> m_samples;
    std::optional<int> m_selected;
};

#pragma once

#include "PreviewChoiceSurface.h"

#include <QAbstractButton>

// A choice tile: a button whose content is its own layout of child widgets, drawn on PreviewChoiceSurface. It
// adds no padding; the whole rectangle, child widgets included, takes clicks and hover.
class PreviewChoiceButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PreviewChoiceButton(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const { return m_hovered; }

    // The surface for the button's present state.
    PreviewChoiceSurface surface() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    bool m_selected = false;
    bool m_hovered = false;
};

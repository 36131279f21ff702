#pragma once

#include "DockAppearanceSampleState.h"
#include "model/DockLayout.h"

#include <QDialog>
#include <functional>

class DockPreviewWidget;
class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

// The preset sample sheet: a preset's look on a sample Dock, with controls that edit only the sheet's own copy of
// it, dropped when the sheet closes. From the Dock Icons page it shows the icon shape and effect controls instead
// of the presets and the background controls. Window-modal over its parent.
class DockAppearanceSample : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        DockPreset preset = DockPreset::apple;
        DockLayout layout = DockLayout::defaults();
        bool indicators = true;
        // Opened from the Dock Icons page, with the app its per-app pane had selected.
        bool icons = false;
        std::optional<DockIconItem> focusedItem{};
    };

    // The icon effect controls, made by a page above this one: they read and write the theme they are given and
    // show each change they write.
    using EffectControls = std::function<QWidget*(std::function<IconTheme()> read,
                                                  std::function<void(const IconTheme&)> write, QWidget* parent)>;

    static constexpr int sheetWidth = 500;

    explicit DockAppearanceSample(const Options& options, const EffectControls& effectControls = {},
                                  QWidget* parent = nullptr);

    const DockAppearanceSampleState& sample() const { return m_sample; }
    DockPreviewWidget* dockPreview() const { return m_preview; }
    void choosePreset(DockPreset preset);
    // What the tint colour well does with a picked colour.
    void pickTint(const QColor& color);

private:
    void buildBackgroundControls(QLayout* column);
    void buildIconControls(QLayout* column, const EffectControls& effectControls);
    void edit(const std::function<void(DockAppearanceSampleState&)>& change);
    void refresh();
    void fitHeight();

    Options m_options;
    DockAppearanceSampleState m_sample;
    DockPreviewWidget* m_preview = nullptr;
    QSlider* m_radius = nullptr;
    QLabel* m_radiusText = nullptr;
    QSlider* m_opacity = nullptr;
    QLabel* m_opacityText = nullptr;
    QCheckBox* m_useTint = nullptr;
    QToolButton* m_tintWell = nullptr;
    QSlider* m_tintOpacity = nullptr;
    QLabel* m_tintOpacityText = nullptr;
    QLabel* m_tintOpacityTitle = nullptr;
    QSlider* m_iconShape = nullptr;
    QLabel* m_iconShapeText = nullptr;
};

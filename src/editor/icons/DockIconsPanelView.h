#pragma once

#include "model/DockStyle.h"

#include <QTimer>
#include <QWidget>

class DockIconEffectControls;
class DockIconIndividualPanel;
class DockPreviewWidget;
class IconShapeSlider;
class LockedAppearanceCard;
class QPushButton;
class SecurityStatus;
class SegmentedPicker;
class Varnokit;

// The Dock Icons page's panel: the header with the scope and "Icon Theme…", the locked card while native
// theming is blocked, the sample Dock with the draft's icon style, and either the cards of all icons (shape and
// colour; labels, badges and shadows) or the per-app panel. Disabled while an action runs; the Dock's items are
// read again each time it shows.
class DockIconsPanelView : public QWidget
{
    Q_OBJECT

public:
    explicit DockIconsPanelView(Varnokit* editor, QWidget* parent = nullptr);

    void refresh();
    DockPreviewWidget* sample() const { return m_sample; }
    IconShapeSlider* shapeSlider() const { return m_shape; }
    DockIconEffectControls* effectControls() const { return m_effect; }
    DockIconIndividualPanel* individualPanel() const { return m_individual; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeLockedCard();
    QWidget* makeAllIcons();
    QWidget* iconDetailControls();
    void readItems();
    const DockStyle& sampleStyle(const DockStyle& applied, const DockThemeDetails& draft, bool blocked);

    Varnokit* m_editor;
    SegmentedPicker* m_scope = nullptr;
    QPushButton* m_iconTheme = nullptr;
    SecurityStatus* m_security = nullptr;
    LockedAppearanceCard* m_locked = nullptr;
    DockPreviewWidget* m_sample = nullptr;
    QWidget* m_all = nullptr;
    IconShapeSlider* m_shape = nullptr;
    DockIconEffectControls* m_effect = nullptr;
    DockIconIndividualPanel* m_individual = nullptr;
    QList<std::function<void()>> m_refreshes;
    QTimer m_itemsRead;
    // The sample's look and what it was merged from: the merge reads installed apps' icons, so it runs only when
    // these change (or the page shows again), not at every refresh.
    struct SampleMerge
    {
        DockStyle applied;
        DockThemeDetails draft;
        bool blocked = false;
        DockStyle style;
    };
    std::optional<SampleMerge> m_sampleMerge;
};
